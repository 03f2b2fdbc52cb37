#pragma once
// Readings of words from a morphological analyser: Apertium's Spanish analyser run
// through lt-proc (Debian's lttoolbox with apertium-spa-cat). Each input word gets
// its readings in the stream form "^word/lemma<tag><tag>/lemma<tag>+lemma<tag>$";
// an unknown word reads "^word/*word$".

#include <string>
#include <vector>

namespace hexaletra {

// One reading: the tags of each part ("dar<vblex><imp>+me<prn><enc>" has two parts).
struct Reading {
    std::vector<std::vector<std::string>> parts;

    bool has(const std::string& tag) const;  // in any part
    bool isProperNoun() const { return has("np"); }
    bool hasClitic() const { return parts.size() > 1; }
};

struct Analysis {
    std::vector<Reading> readings;  // none: the analyser does not know the word

    bool known() const { return !readings.empty(); }
    bool hasCommonReading() const;  // a reading that is not a proper noun
    bool hasProperNounReading() const;
    // Every reading an abbreviation or an acronym.
    bool onlyAbbreviation() const;
    // A reading of one part that is a noun, an adjective, an adverb, or an infinitive
    // or a participle of a verb.
    bool hasMainWordReading() const;
};

// Parses one line of lt-proc's output; false when it is not one "^...$" unit.
bool parseAnalysis(const std::string& line, Analysis& out);

// Runs lt-proc on the analyser file with one word a line (UTF-8) and returns one
// analysis per word, in order. False with a message when the program cannot run or
// its output does not match the words.
bool analyseWords(const std::string& analyserFile, const std::vector<std::string>& words,
                  std::vector<Analysis>& out, std::string& error);

}  // namespace hexaletra
