/*
 * Turns the loading component's day record into a puzzle model and reads it out for the scene.
 * Until the first useDay the getters answer from a placeholder day; initData builds the real one
 * through useDay, which also counts the words already found, and checkTotalDiscovered repeats that
 * count later.
 */
#include "startup/ParseWords.h"

#include "platform/Services.h"
#include "platform/Text.h"
#include "progress/GamePreferencesManager.h"
#include "records/DayData.h"
#include "startup/DayLoader.h"

namespace hexaletra {

namespace {

const std::array<std::u16string, 6> kPlaceholderLetters{u"A", u"B", u"C", u"D", u"E", u"F"};

}  // namespace

DayPuzzle ParseWords::placeholderDay()
{
    DayPuzzle day;
    day.year = u"1978";
    day.history = u"blablablablablabla";
    day.centre = u"M";
    day.mainWord = u"MUSICAL";
    return day;
}

std::u16string ParseWords::tWords() const
{
    return built_ ? toU16(totalWords()) : u"90";
}

std::array<std::u16string, 6> ParseWords::letters() const
{
    std::array<std::u16string, 6> shown = kPlaceholderLetters;
    if (!built_) return shown;
    for (std::size_t i = 0; i < day_.outer.size() && i < shown.size(); ++i) shown[i] = day_.outer[i];
    return shown;
}

std::vector<std::u16string> ParseWords::characters() const
{
    std::vector<std::u16string> cut;
    for (char16_t c : day_.mainWord) cut.emplace_back(1, c);
    return cut;
}

const std::shared_ptr<std::vector<int32_t>>& ParseWords::acertadas() const
{
    return savegame ? savegame->progress.found : noFlags_;
}

// Needs savegame set, since it is dereferenced here without a test; useDay tests it first and
// counts 0 without a store.
Puzzle ParseWords::puzzle() const { return Puzzle(day_, savegame->progress); }

void ParseWords::initData()
{
    useDay(DayPuzzle::build(dayLoader->record(), *services().text));
}

void ParseWords::useDay(DayPuzzle day)
{
    day_ = std::move(day);
    built_ = true;
    sumWords = savegame ? puzzle().found() : 0;
    aciertos = sumWords;
}

void ParseWords::checkTotalDiscovered()
{
    sumWords = puzzle().found();
    // Only ever sets the flag: a later, lower count does not clear it.
    if (sumWords >= totalWords()) dayCompleted = true;
}

}  // namespace hexaletra
