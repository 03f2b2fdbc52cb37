#pragma once
// The year of puzzles bundled with the game, for tests that play real days.

#include <string>

#include "records/DayData.h"

namespace hexaletra::test {

// The day record of `key` ("20220401" …) in content/hexaletra.json; a test failure and an
// empty record when there is none.
DayData bundledDay(const std::string& key);

}  // namespace hexaletra::test
