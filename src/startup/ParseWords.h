#pragma once
// The day's puzzle component: builds the puzzle model from the day record's texts that the
// loading component holds, and keeps its results under the names the scene reads: the
// word list in display and folded form, the centre and outer letters, the found-flags
// and yesterday's list.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "puzzle/DayPuzzle.h"
#include "puzzle/Puzzle.h"

namespace hexaletra {

class DayLoader;
class GamePreferencesManager;

class ParseWords final : public Component {
public:
    std::u16string yearData = u"1978";
    std::u16string infoData = u"blablablablablabla";
    std::u16string tWords = u"90";
    std::u16string centerLetter = u"M";
    std::u16string dayWord = u"MUSICAL";
    std::array<std::u16string, 6> letters{u"A", u"B", u"C", u"D", u"E", u"F"};
    std::vector<std::u16string> words;      // folded; Game::diccionario points here
    std::vector<std::u16string> realWords;  // display form
    // The found-flags: the same array object as GamePreferencesManager::words.
    std::shared_ptr<std::vector<int32_t>> acertadas = std::make_shared<std::vector<int32_t>>();
    int32_t totalWords = 0;
    int32_t countLetters = 0;               // characters of the main word
    std::vector<std::u16string> characters;  // the main word cut into one-character strings
    bool dayCompleted = false;
    int32_t countYesterdayWords = 0;
    std::vector<std::u16string> ywords;
    std::u16string yesterdayMainWord;
    std::u16string yesterdayLetter;
    int32_t aciertos = 0;
    DayLoader* dayLoader = nullptr;
    GamePreferencesManager* savegame = nullptr;
    int32_t sumWords = 0;

    void initData();
    void checkTotalDiscovered();

    // The day's model, as initData built it.
    const DayPuzzle& day() const { return day_; }
    // The day's rules over the progress store's progress.
    Puzzle puzzle() const;

private:
    DayPuzzle day_;
};

}  // namespace hexaletra
