// The letter pad of the game controller: copying the puzzle in, dealing the outer
// letters, and adding, removing and clearing the letters of the word line.

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "startup/Config.h"
#include "game/Game.h"
#include "startup/ParseWords.h"
#include "platform/Services.h"

namespace hexaletra {

namespace {

void show(TextLabel* label, const std::u16string& text)
{
    if (label) label->setText(text);
}

}  // namespace

void Game::initData()
{
    show(yearTXT, parseWords->yearData);
    show(infoDataTXT, parseWords->infoData);
    show(totalWordsTXT, parseWords->tWords);
    letters = parseWords->letters;
    centerTXT = parseWords->centerLetter;
    diccionario = &parseWords->words;
}

void Game::ShuffleLetters()
{
    // No guard: every call fades out and deals once its own fade-out completes.
    tweens().opacity(LettersGroup, 0.0f, Config::shuffleFadeOff).onComplete(whileAlive([this] { ShowLetters(); }));
}

void Game::ShowLetters()
{
    // A draw of more positions than there are letters could never end.
    const int32_t positions = std::clamp<int32_t>(dealLength, 0, static_cast<int32_t>(letters.size()));
    list.clear();
    for (int32_t i = 0; i < positions; ++i) {
        int32_t r = services().random->range(0, 6);
        while (std::find(list.begin(), list.end(), r) != list.end()) r = services().random->range(0, 6);
        list.push_back(r);
    }

    show(centerLT, centerTXT);
    const std::array<TextLabel*, 6> outer{LT01, LT02, LT03, LT04, LT05, LT06};
    for (std::size_t p = 0; p < outer.size() && p < list.size(); ++p)
        show(outer[p], letters[static_cast<std::size_t>(list[p])]);

    tweens().opacity(LettersGroup, 1.0f, Config::shuffleFadeOff);
}

void Game::addLetter(int numLetter)
{
    if (countLet >= maxLet || !theWord) return;
    // The centre tile, or an outer position that a deal has filled; anything else
    // (before the first deal, index 6) adds nothing, so countLet stays in step.
    const std::u16string* letter = nullptr;
    if (numLetter == 7)
        letter = &centerTXT;
    else if (numLetter >= 0 && static_cast<std::size_t>(numLetter) < list.size())
        letter = &letters[static_cast<std::size_t>(list[static_cast<std::size_t>(numLetter)])];
    if (!letter) return;
    ++countLet;
    theWord->text += *letter;
}

void Game::RemoveLetter()
{
    if (countLet <= 0 || !theWord) return;
    --countLet;
    if (!theWord->text.empty()) theWord->text.pop_back();
}

void Game::ClearWord()
{
    show(theWord, u"");
    countLet = 0;
}

}  // namespace hexaletra
