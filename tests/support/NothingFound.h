#pragma once
// A day's progress before its first find: a flag for each word of the list, none set.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "puzzle/DayPuzzle.h"
#include "puzzle/Progress.h"

namespace hexaletra::test {

inline Progress nothingFound(const DayPuzzle& day)
{
    Progress p;
    p.found = std::make_shared<std::vector<int32_t>>(static_cast<std::size_t>(day.size()), 0);
    return p;
}

}  // namespace hexaletra::test
