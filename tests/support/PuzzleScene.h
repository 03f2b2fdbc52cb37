#pragma once
// The puzzle's part of the game scene for tests and benchmarks: a loading component
// (hidden, so its start-up sequence stays still) holding the day's texts, a progress
// store holding the found-flags, and the puzzle component wired to both.

#include <cstdint>
#include <vector>

#include "records/DayData.h"

namespace hexaletra {
class SceneObject;
class DayLoader;
class GamePreferencesManager;
class ParseWords;
}  // namespace hexaletra

namespace hexaletra::test {

struct PuzzleScene {
    DayLoader* dayLoader = nullptr;
    GamePreferencesManager* savegame = nullptr;
    ParseWords* parse = nullptr;

    // Adds the three objects under `root`; call from a scene builder.
    static PuzzleScene build(SceneObject& root);
    // The day record's texts into the loading component, as the loading sequence copies them.
    void copyDay(const DayData& day) const;
    // A fresh found-flags array in the progress store.
    void setFlags(std::vector<int32_t> flags) const;
};

}  // namespace hexaletra::test
