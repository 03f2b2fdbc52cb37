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
    std::string lemma;  // of the first part: "dar" in "dar<vblex><imp>+me<prn><enc>"

    bool has(const std::string& tag) const;  // in any part
    bool isProperNoun() const { return has("np"); }
    bool hasClitic() const { return parts.size() > 1; }
    bool isVerb() const;
    // A verb form of the second person plural (vosotros: cantáis, cantad).
    bool isVosotros() const;
    // A form every player types when its lemma is common: a noun in the singular or the
    // plural, any form of an adjective, the infinitive, or the present, preterite or
    // imperfect indicative of a verb; with no attached pronoun.
    bool isOrdinaryForm() const;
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
    // Every reading carries an attached pronoun (ábrela, dímelo; not "mira" or "vale").
    bool onlyCliticForms() const;
    // Every reading is a vosotros form of a verb (apagad, matáis).
    bool onlyVosotrosForms() const;
    // Every reading is a verb form other than the ordinary ones, the participle and the
    // gerund: a future, a conditional, a subjunctive, an imperative (ataré, desharé).
    bool onlyOtherVerbForms() const;
    // The lemmas of the readings that are no proper nouns, each once.
    std::vector<std::string> lemmas() const;
};

// Parses one line of lt-proc's output; false when it is not one "^...$" unit.
bool parseAnalysis(const std::string& line, Analysis& out);

// Runs lt-proc on the analyser file with one word a line (UTF-8) and returns one
// analysis per word, in order. False with a message when the program cannot run or
// its output does not match the words.
bool analyseWords(const std::string& analyserFile, const std::vector<std::string>& words,
                  std::vector<Analysis>& out, std::string& error);

}  // namespace hexaletra
