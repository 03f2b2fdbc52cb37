#pragma once
// The day's puzzle component: builds the puzzle model from the day record's texts that the
// loading component holds, and reads it out under the names the scene uses: the word
// list in display and folded form, the centre and outer letters, the found-flags and
// yesterday's list.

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
    // The day's texts, words and letters: read from the model (placeholders until the
    // first build).
    const std::u16string& yearData() const { return day_.year; }
    const std::u16string& infoData() const { return day_.history; }
    std::u16string tWords() const;  // the number of the day's words, as shown
    const std::u16string& centerLetter() const { return day_.centre; }
    const std::u16string& dayWord() const { return day_.mainWord; }
    // The outer letters in the order of the main word; a slot that gets none (a centre
    // letter twice, outside the day's contract) shows its placeholder.
    std::array<std::u16string, 6> letters() const;
    const std::vector<std::u16string>& words() const { return day_.folded; }  // Game's diccionario
    const std::vector<std::u16string>& realWords() const { return day_.display; }
    int32_t totalWords() const { return day_.size(); }
    int32_t countLetters() const { return static_cast<int32_t>(day_.mainWord.size()); }
    std::vector<std::u16string> characters() const;  // the main word cut into one-character strings
    const std::vector<std::u16string>& ywords() const { return day_.yesterday; }
    int32_t countYesterdayWords() const { return static_cast<int32_t>(day_.yesterday.size()); }
    const std::u16string& yesterdayMainWord() const { return day_.yesterdayMainWord; }
    const std::u16string& yesterdayLetter() const { return day_.yesterdayCentre; }
    // The found-flags: the progress store's very array.
    const std::shared_ptr<std::vector<int32_t>>& acertadas() const;

    bool dayCompleted = false;
    int32_t aciertos = 0;  // words found when the day was built
    int32_t sumWords = 0;  // words found at the last count
    DayLoader* dayLoader = nullptr;
    GamePreferencesManager* savegame = nullptr;

    void initData();
    void checkTotalDiscovered();

    // The day's model, as initData built it.
    const DayPuzzle& day() const { return day_; }
    // Builds on `day` in place of the loading component's record.
    void useDay(DayPuzzle day);
    // The day's rules over the progress store's progress.
    Puzzle puzzle() const;

private:
    DayPuzzle day_ = placeholderDay();
    bool built_ = false;
    std::shared_ptr<std::vector<int32_t>> noFlags_ = std::make_shared<std::vector<int32_t>>();  // without a store
    static DayPuzzle placeholderDay();
};

}  // namespace hexaletra
