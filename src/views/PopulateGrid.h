#pragma once
// Today's word list: one row per word of the day, the word once found, "---" before.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace hexaletra {

class SceneObject;
class ParseWords;

class PopulateGrid final : public Component {
public:
    SceneObject* rowTemplate = nullptr;  // a row; its first child carries the row's label
    SceneObject* slideArea = nullptr;    // the scrollable content area
    std::vector<SceneObject*> wordsBoxes;
    int32_t numberToCreate = 0;
    bool populatedNow = false;
    ParseWords* parseWords = nullptr;
    // Called with the word's index when a row is pressed (the scene offers its meaning).
    std::function<void(std::size_t)> onRowPressed;

    void Populate();
    void updateWords();

    // Sizes a list's content area for `words` rows: left inset 30 units, 36 units of
    // height a word, and at least the whole of the last line where the area lays its
    // words out several to a line. Both word lists use it.
    static void fitContent(SceneObject* slideArea, int32_t words);
};

}  // namespace hexaletra
