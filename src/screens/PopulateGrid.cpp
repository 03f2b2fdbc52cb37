#include "screens/PopulateGrid.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "game/ParseWords.h"

namespace hexaletra {

void PopulateGrid::Populate()
{
    if (populatedNow) return;
    populatedNow = true;

    numberToCreate = parseWords->totalWords;
    wordsBoxes.assign(static_cast<std::size_t>(numberToCreate), nullptr);
    for (std::size_t i = 0; i < wordsBoxes.size(); ++i) {
        wordsBoxes[i] = engine().instantiate(*rowTemplate, object());
        wordsBoxes[i]->addClickable().onClick = [this, i] {
            if (onRowPressed) onRowPressed(i);
        };
    }
    updateWords();

    // Left inset 30 units, and 36 units of content height per word.
    slideArea->rect.setOffsetMin({30.0f, -36.0f * static_cast<float>(numberToCreate)});
}

void PopulateGrid::updateWords()
{
    const std::vector<int32_t>& found = *parseWords->acertadas;
    const std::vector<std::u16string>& shown = parseWords->realWords;
    for (std::size_t i = 0; i < wordsBoxes.size(); ++i) {
        SceneObject* text = wordsBoxes[i] ? wordsBoxes[i]->child(0) : nullptr;
        if (!text || !text->label()) continue;
        // A flag or a word missing from a short array reads as not found.
        const bool isFound = i < found.size() && found[i] != 0 && i < shown.size();
        text->label()->setText(isFound ? shown[i] : u"---");
    }
}

}  // namespace hexaletra
