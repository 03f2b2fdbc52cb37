#pragma once
// The verbs of hexaletra-content, apart from the command line that picks them.
// Each returns the program's exit code: 0 done, 1 faults found or the work failed,
// 2 a value the command line gave that cannot be used (publish's --db).

#include <cstdint>
#include <ostream>
#include <string>

#include "content/WordList.h"

namespace hexaletra {

constexpr int exitOk = 0, exitFailed = 1, exitUsage = 2;

struct BuildRequest {
    std::string words = "tools/content/words.txt";
    std::uint32_t seed = 0;
    std::string out;
    std::string history;  // optional CSV of date,year,text
    std::string prefer;   // optional list of main words to use first
    std::string forms;    // optional wordFormsText of the list: the days' lists are edited with it
};

struct WordsRequest {
    WordSourcePaths sources;
    WordRules rules;
    std::string out;       // the word list, one word a line
    std::string mainOut;   // the main words, one a line
    std::string formsOut;  // optional: each word's frequency, lemmas and attached pronouns (wordFormsText)
    std::string verdicts;  // optional: every entry of the frequency list with what became of it
};

int runBuild(const BuildRequest& request, std::ostream& out, std::ostream& err);
int runCheck(const std::string& file, std::ostream& out, std::ostream& err);
// Makes the word list and the main words from the installed sources.
int runWords(const WordsRequest& request, std::ostream& out, std::ostream& err);
// How well a content file's days match the frequency list: the share of its words in the
// list and in its top 20,000, and the common words that fit a day's letters but are not
// on its list.
int runMeasure(const std::string& file, const WordSourcePaths& sources, std::ostream& out, std::ostream& err);
// user/password apply when the URL carries none.
int runPublish(const std::string& file, const std::string& url, const std::string& user,
               const std::string& password, std::ostream& out, std::ostream& err);

}  // namespace hexaletra
