#pragma once
// Builds a year of day puzzles from an indexed word list: one main word of seven
// distinct plain letters a day (no main word and no letter set twice), a centre letter
// that gives the day a list of a playable size, the day's other words, and yesterday's
// words chained from the day before (the first day's yesterday is the last day).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/History.h"
#include "content/WordIndex.h"
#include "records/ConfigData.h"
#include "records/DayData.h"

namespace hexaletra {

struct BuildOptions {
    std::uint32_t seed = 1;
    std::size_t minWords = 20;  // the day's list, main word included
    std::size_t maxWords = 80;
    std::vector<std::string> keys;               // the days to make, in order; empty: the whole cycle
    std::map<std::string, HistoryLine> history;  // by cycle key
    std::vector<std::u16string> preferred;       // main words to use before any other, where they fit
};

struct BuiltDay {
    std::string key;
    std::size_t mainWord = 0;        // index in the word index
    char16_t centre = 0;
    std::vector<std::size_t> words;  // the other words of the day, in list order
    std::size_t pangrams = 0;        // words that use all seven letters, the main word included
    DayData data;
};

struct Year {
    std::vector<BuiltDay> days;
};

// The day of `key` from a chosen main word and centre letter. The yesterday fields stay empty.
BuiltDay makeDay(const WordIndex& index, const std::string& key, std::size_t mainWord, char16_t centre,
                 const std::map<std::string, HistoryLine>& history);

// False with a message when the list cannot give enough days.
bool buildYear(const WordIndex& index, const BuildOptions& options, Year& year, std::string& error);

// The configuration the bundled year ships with.
ConfigData defaultConfig();

// The content file: CouchDB _bulk_docs form, one document a line, days then CONFIG:DATA.
std::string contentFile(const Year& year, const ConfigData& config);

}  // namespace hexaletra
