/*
 * Fills the list of yesterday's words once, on the first run. The main word goes into its label
 * and is painted there, then rows are created, then their labels get the words. Each step reads
 * what the one before left behind: the label's text for the painting, the row vector for the
 * words.
 */
#include "views/PopulateGrid_Yesterday.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "startup/ParseWords.h"
#include "platform/Text.h"
#include "progress/GamePreferencesManager.h"
#include "views/PopulateGrid.h"

namespace hexaletra {

void PopulateGrid_Yesterday::firstRun()
{
    mainW->setText(parseWords->yesterdayMainWord());
    PaintMain();
    Populate();
    updateWords();
}

// Reads the word back from the label, so the label must hold the plain word, without colour tags,
// when this is called.
void PopulateGrid_Yesterday::PaintMain()
{
    const std::u16string& word = mainW->text;
    const std::u16string& letter = parseWords->yesterdayLetter();
    const std::size_t at = letter.empty() ? std::u16string::npos : word.find(letter);
    // A centre letter that is not in the word leaves the word unpainted.
    if (at == std::u16string::npos) return;
    // Only the first character of the match is taken, then each occurrence is wrapped: with "CASA"
    // and "A", the match is at 1 and both A's get the colour tags.
    const std::u16string character(1, word[at]);
    mainW->setText(replaceAll(word, character, u"<color=#EB284B>" + character + u"</color>"));
}

void PopulateGrid_Yesterday::Populate()
{
    // Rows are instantiated under this object, so a second pass would add a second set.
    if (populatedNow) return;
    populatedNow = true;

    numberToCreate = parseWords->countYesterdayWords();
    wordsBoxes.assign(static_cast<std::size_t>(numberToCreate), nullptr);
    // Row i pairs with flag i + 1: flag 0 is yesterday's main word. Rows past the
    // stored flags use the plain row template.
    for (std::size_t i = 0; i < wordsBoxes.size(); ++i) {
        const bool found = savedData->foundYesterday(i + 1);
        wordsBoxes[i] = engine().instantiate(found ? *foundRowTemplate : *rowTemplate, object());
        if (found)
            wordsBoxes[i]->addClickable().onClick = [this, i] {
                // The word is looked up at press time by the captured index, so the bound is
                // checked again then.
                if (onFoundPressed && i < parseWords->ywords().size()) onFoundPressed(parseWords->ywords()[i]);
            };
    }

    PopulateGrid::fitContent(slideArea, numberToCreate);
}

void PopulateGrid_Yesterday::updateWords()
{
    const std::vector<std::u16string>& words = parseWords->ywords();
    // Stops at the shorter of the two; rows beyond the words keep their template's text.
    for (std::size_t i = 0; i < wordsBoxes.size() && i < words.size(); ++i) {
        SceneObject* text = wordsBoxes[i] ? wordsBoxes[i]->child(0) : nullptr;
        if (text && text->label()) text->label()->setText(words[i]);
    }
}

}  // namespace hexaletra
