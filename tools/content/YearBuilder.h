#pragma once
// Builds a year of day puzzles from an indexed word list: one main word of seven
// distinct plain letters a day (no main word and no letter set twice), a centre letter
// that gives the day a list of a playable size, the day's other words, and yesterday's
// words chained from the day before (the first day's yesterday is the last day; 1 March's
// is 28 February's). A day's list is edited: at most three forms with attached pronouns
// (the most common), and no lemma's forms above a fifth of the list (its rarest forms
// go); words of seven distinct letters always stay. No centre letter serves, and no word
// is on the list of, more than one day in ten.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/History.h"
#include "content/WordIndex.h"
#include "records/ConfigData.h"
#include "records/DayData.h"

namespace hexaletra {

// What the year knows of a word beyond its spelling (wordFormsText of the word list).
struct WordForm {
    int zipf100 = 0;                  // written Zipf value x 100; 0: unknown
    std::vector<std::string> lemmas;
    bool clitic = false;              // attached pronouns
    bool common = false;              // a common word: a day may edit out few of them
};
using WordForms = std::unordered_map<std::u16string, WordForm>;  // by folded form

// Reads wordFormsText; false with a message naming the line that is not one.
bool readWordForms(const std::string& text, WordForms& out, std::string& error);

struct BuildOptions {
    std::uint32_t seed = 1;
    std::size_t minWords = 30;  // the day's list, main word included
    std::size_t maxWords = 70;
    std::size_t shareLimit = 10;     // a centre letter, a word: on at most one day in this many
    std::size_t maxClitics = 3;      // forms with attached pronouns a day
    std::size_t lemmaShare = 5;      // a lemma's forms: at most one in this many of a day's words
    std::size_t maxCommonEdited = 1; // common words the editing may take off a chosen day's list
    WordForms forms;                 // empty: no editing of the days' lists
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

// The words of a day (main word included, in list order) after the editing above.
// `commonEdited`, when given, receives how many common words the editing took off.
std::vector<std::size_t> dayWords(const WordIndex& index, std::size_t mainWord, char16_t centre,
                                  const BuildOptions& options, std::size_t* commonEdited = nullptr);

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
