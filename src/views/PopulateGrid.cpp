#include "views/PopulateGrid.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "startup/ParseWords.h"

namespace hexaletra {

void PopulateGrid::Populate()
{
    if (populatedNow) return;
    populatedNow = true;

    numberToCreate = parseWords->totalWords();
    wordsBoxes.assign(static_cast<std::size_t>(numberToCreate), nullptr);
    for (std::size_t i = 0; i < wordsBoxes.size(); ++i) {
        wordsBoxes[i] = engine().instantiate(*rowTemplate, object());
        wordsBoxes[i]->addClickable().onClick = [this, i] {
            if (onRowPressed) onRowPressed(i);
        };
    }
    updateWords();
    fitContent(slideArea, numberToCreate);
}

void PopulateGrid::fitContent(SceneObject* slideArea, int32_t words)
{
    float height = 36.0f * static_cast<float>(words);
    // A last line that is not full still takes a line's height; without it the last
    // line would stick out below the content and never scroll into view.
    if (const GridLayout* grid = slideArea->grid(); grid && words > 0) {
        const int32_t columns = std::max(1, grid->columns);
        const int32_t lines = (words + columns - 1) / columns;
        const float gridHeight = grid->paddingTop + static_cast<float>(lines) * grid->cellSize.y +
                                 static_cast<float>(lines - 1) * grid->spacing.y;
        height = std::max(height, gridHeight);
    }
    slideArea->rect.setOffsetMin({30.0f, -height});
}

void PopulateGrid::updateWords()
{
    const std::vector<int32_t>& found = *parseWords->acertadas();
    const std::vector<std::u16string>& shown = parseWords->realWords();
    for (std::size_t i = 0; i < wordsBoxes.size(); ++i) {
        SceneObject* text = wordsBoxes[i] ? wordsBoxes[i]->child(0) : nullptr;
        if (!text || !text->label()) continue;
        // A flag or a word missing from a short array reads as not found.
        const bool isFound = i < found.size() && found[i] != 0 && i < shown.size();
        text->label()->setText(isFound ? shown[i] : u"---");
    }
}

}  // namespace hexaletra
