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
};

}  // namespace hexaletra
