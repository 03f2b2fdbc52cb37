#pragma once
// The letter pad: the day's letters copied in, the deal of the outer letters, and the
// letters added to, removed from and cleared off the word line; with BORRAR, MEZCLAR and
// OK under it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hexaletra {

class Game;
class SceneObject;
struct TextLabel;

class LetterPad {
public:
    struct Views {
        TextLabel* yearTXT = nullptr;  // INICIO's lines of the day
        TextLabel* infoDataTXT = nullptr;
        TextLabel* totalWordsTXT = nullptr;
        TextLabel* centerLT = nullptr;
        TextLabel* LT01 = nullptr;  // outer position p shows LT0(p+1)
        TextLabel* LT02 = nullptr;
        TextLabel* LT03 = nullptr;
        TextLabel* LT04 = nullptr;
        TextLabel* LT05 = nullptr;
        TextLabel* LT06 = nullptr;
        SceneObject* LettersGroup = nullptr;  // with group opacity
        SceneObject* wordsPopup = nullptr;    // the word line's box
        TextLabel* theWord = nullptr;         // the word line
        SceneObject* delPopup = nullptr;      // BORRAR, MEZCLAR, OK
        SceneObject* shufflePopup = nullptr;
        SceneObject* okPopup = nullptr;
    };

    explicit LetterPad(Game& game);

    Views views;
    int32_t maxLet;  // PuzzleRules::maxLetters
    int32_t countLet = 0;
    std::array<std::u16string, 6> letters{u"A", u"B", u"C", u"D", u"E", u"F"};
    std::vector<int32_t> list;  // the deal: list[p] indexes `letters` for outer position p
    int32_t dealLength = 6;
    std::u16string centerTXT = u"M";
    const std::vector<std::u16string>* diccionario = nullptr;  // the very array `words()` of ParseWords

    void initData();
    void ShuffleLetters();
    void ShowLetters();
    void addLetter(int numLetter);
    void RemoveLetter();
    void ClearWord();

private:
    Game& game_;
};

}  // namespace hexaletra
