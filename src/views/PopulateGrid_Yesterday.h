#pragma once
// Yesterday's word list in the yesterday popup: the main word with its centre letter
// coloured, and yesterday's words, found ones drawn from the highlighted row template.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Parts.h"

namespace hexaletra {

class SceneObject;
class ParseWords;
class GamePreferencesManager;

class PopulateGrid_Yesterday final : public Component {
public:
    SceneObject* rowTemplate = nullptr;
    SceneObject* foundRowTemplate = nullptr;
    SceneObject* slideArea = nullptr;
    std::vector<SceneObject*> wordsBoxes;
    int32_t numberToCreate = 0;
    bool populatedNow = false;
    ParseWords* parseWords = nullptr;
    TextLabel* mainW = nullptr;
    GamePreferencesManager* savedData = nullptr;
    // Called with the word when a row of a word found yesterday is pressed.
    std::function<void(const std::u16string&)> onFoundPressed;

    void firstRun() override;
    void PaintMain();
    void Populate();
    void updateWords();
};

}  // namespace hexaletra
