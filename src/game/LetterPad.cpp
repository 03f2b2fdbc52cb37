// The letter pad: copying the puzzle in, dealing the outer
// letters, and adding, removing and clearing the letters of the word line.

#include "game/LetterPad.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "game/Game.h"
#include "platform/Services.h"
#include "puzzle/PuzzleRules.h"
#include "startup/Config.h"
#include "startup/ParseWords.h"

namespace hexaletra {

namespace {

void show(TextLabel* label, const std::u16string& text)
{
    if (label) label->setText(text);
}

}  // namespace

LetterPad::LetterPad(Game& game) : maxLet(PuzzleRules::maxLetters), game_(game) {}

void LetterPad::initData()
{
    show(views.yearTXT, game_.parseWords->yearData());
    show(views.infoDataTXT, game_.parseWords->infoData());
    show(views.totalWordsTXT, game_.parseWords->tWords());
    letters = game_.parseWords->letters();
    centerTXT = game_.parseWords->centerLetter();
    diccionario = &game_.parseWords->words();
}

void LetterPad::ShuffleLetters()
{
    // No guard: every call fades out and deals once its own fade-out completes.
    game_.tweens().opacity(views.LettersGroup, 0.0f, Config::shuffleFadeOff).onComplete(game_.whileAlive([this] {
        ShowLetters();
    }));
}

void LetterPad::ShowLetters()
{
    // A draw of more positions than there are letters could never end.
    const int32_t positions = std::clamp<int32_t>(dealLength, 0, static_cast<int32_t>(letters.size()));
    list.clear();
    for (int32_t i = 0; i < positions; ++i) {
        int32_t r = game_.services().random->range(0, 6);
        while (std::find(list.begin(), list.end(), r) != list.end()) r = game_.services().random->range(0, 6);
        list.push_back(r);
    }

    show(views.centerLT, centerTXT);
    const std::array<TextLabel*, 6> outer{views.LT01, views.LT02, views.LT03, views.LT04, views.LT05, views.LT06};
    for (std::size_t p = 0; p < outer.size() && p < list.size(); ++p)
        show(outer[p], letters[static_cast<std::size_t>(list[p])]);

    game_.tweens().opacity(views.LettersGroup, 1.0f, Config::shuffleFadeOff);
}

void LetterPad::addLetter(int numLetter)
{
    if (countLet >= maxLet || !views.theWord) return;
    // The centre tile, or an outer position that a deal has filled; anything else
    // (before the first deal, index 6) adds nothing, so countLet stays in step.
    const std::u16string* letter = nullptr;
    if (numLetter == 7)
        letter = &centerTXT;
    else if (numLetter >= 0 && static_cast<std::size_t>(numLetter) < list.size())
        letter = &letters[static_cast<std::size_t>(list[static_cast<std::size_t>(numLetter)])];
    if (!letter) return;
    ++countLet;
    views.theWord->text += *letter;
}

void LetterPad::RemoveLetter()
{
    if (countLet <= 0 || !views.theWord) return;
    --countLet;
    if (!views.theWord->text.empty()) views.theWord->text.pop_back();
}

void LetterPad::ClearWord()
{
    show(views.theWord, u"");
    countLet = 0;
}

}  // namespace hexaletra
