// hexaletra-content: makes the Spanish word list, builds a year of puzzles from it,
// measures and checks a content file, and publishes it to a CouchDB database.

#include <cstdlib>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>
#include <curl/curl.h>

#include "content/Commands.h"
#include "platform/Log.h"

using namespace hexaletra;

// An unset variable comes back as an empty string, so the caller can't tell it from one set to
// nothing.
static std::string environment(const char* name)
{
    const char* v = std::getenv(name);
    // getenv gives a null pointer for an unset name, and building a std::string from null is
    // undefined behaviour, hence the test.
    return v ? v : "";
}

namespace {

// The options of the word sources, shared by words and measure.
void addSourceOptions(CLI::App* cmd, WordSourcePaths& p)
{
    // CLI11 keeps a reference to each field of `p` and writes to it during the parse, so `p` must
    // outlive the app's parse. capture_default_str copies the field's present value into the help
    // text at this moment: a default changed after this call would still take effect, but --help
    // would show the old one.
    cmd->add_option("--package", p.package,
                    "src folder of @zxcvbn-ts/language-es-es (commonWords.json, "
                    "firstnames.json, lastnames.json)")
        ->capture_default_str();
    cmd->add_option("--written", p.written, "wordfreq's large_es.msgpack.gz: frequencies of written Spanish")
        ->capture_default_str();
    cmd->add_option("--added", p.addedByHand, "Words added by hand, one a line with # and the reason")
        ->capture_default_str();
    cmd->add_option("--dictionary", p.dictionary, "hunspell dictionary, without .aff/.dic")->capture_default_str();
    cmd->add_option("--english", p.english, "English word list, one word a line")->capture_default_str();
    cmd->add_option("--analyser", p.analyser, "Apertium Spanish analyser for lt-proc")->capture_default_str();
    cmd->add_option("--blocklist", p.offensive, "Offensive words, one a line")->capture_default_str();
    cmd->add_option("--removed", p.byHand, "Words removed by hand, one a line with # and the reason")
        ->capture_default_str();
    cmd->add_option("--names", p.namesByHand, "Names found by hand, one a line with # and the reason")
        ->capture_default_str();
    cmd->add_option("--not-main", p.notMain, "Words that are never a main word, one a line")->capture_default_str();
}

// The app owns the returned subcommand; the pointer is only for asking, after the parse, whether
// it was chosen. `build` is bound by reference and must stay in place until then.
CLI::App* addBuildCommand(CLI::App& app, BuildRequest& build)
{
    auto* buildCmd = app.add_subcommand("build", "Make the year of puzzles (every day from 1 April 2022 to 31 March "
                                                 "2023, and CONFIG:DATA) as one content file");
    buildCmd->add_option("--words", build.words, "Spanish word list, one word a line, UTF-8")
        ->capture_default_str();
    // Required, so a run can't fall back on a seed the user never saw; without it the parse fails
    // and nothing is built.
    buildCmd->add_option("--seed", build.seed, "Seed of the shuffle: the same seed and list give the same year")
        ->required();
    buildCmd->add_option("--out", build.out, "Content file to write")->required();
    // This option and the two after it may be left out; their fields then keep the value they had
    // in `build`, which is what runBuild sees.
    buildCmd->add_option("--history", build.history, "CSV of date,year,text rows for the days' YEAR and HISTORY");
    buildCmd->add_option("--prefer", build.prefer, "Main words to use before any other, one a line");
    buildCmd->add_option("--forms", build.forms,
                         "The words' frequencies, lemmas and attached pronouns (words --forms-out): each day "
                         "keeps at most three forms with attached pronouns and no lemma above a fifth of its list");
    return buildCmd;
}

CLI::App* addWordsCommand(CLI::App& app, WordsRequest& words)
{
    auto* wordsCmd = app.add_subcommand(
        "words", "Make the word list and the main words from the installed sources: the frequency list of "
                 "@zxcvbn-ts/language-es-es, the hunspell dictionary, the Spanish analyser and an English list");
    // These options write into the request's own `sources`, so runWords gets paths and rules in
    // one object.
    addSourceOptions(wordsCmd, words.sources);
    wordsCmd->add_option("--out", words.out, "Word list to write, one word a line")->required();
    wordsCmd->add_option("--main-out", words.mainOut, "Main words to write, one a line")->required();
    wordsCmd->add_option("--verdicts", words.verdicts, "Optional: every candidate with its verdict");
    wordsCmd->add_option("--forms-out", words.formsOut,
                         "Optional: each word's written frequency, lemmas and attached pronouns, for build --forms");
    // The four rule options start from the values already in `words.rules`, and the help shows
    // those values. For the two Zipf options a 0 is not a threshold but asks for one to be chosen.
    wordsCmd->add_option("--written-zipf", words.rules.writtenZipf,
                         "Written Zipf value that counts as known well enough (0: chosen from the lists)")
        ->capture_default_str();
    wordsCmd->add_option("--common-zipf", words.rules.commonZipf,
                         "Written Zipf value that counts as common (0: chosen from the lists)")
        ->capture_default_str();
    wordsCmd->add_option("--three-letter-rank", words.rules.threeLetterRank,
                         "Three-letter words must rank this high or higher")
        ->capture_default_str();
    wordsCmd->add_option("--main-rank", words.rules.mainWordRank, "Main words must rank this high or higher")
        ->capture_default_str();
    return wordsCmd;
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app{
        "hexaletra-content: builds, checks and publishes Hexaletra's puzzles.\n"
        "Exit codes: 0 done, 1 faults found or the work failed, 2 bad usage."};
    // Exactly one subcommand must be given. The dispatch at the end relies on this: when the first
    // four are ruled out, it can only be publish.
    app.require_subcommand(1);

    BuildRequest build;
    CLI::App* buildCmd = addBuildCommand(app, build);
    WordsRequest words;
    CLI::App* wordsCmd = addWordsCommand(app, words);

    std::string measureFile;
    // Kept apart from `words.sources`: both commands register the same option names, but each
    // fills its own paths.
    WordSourcePaths measureSources;
    auto* measureCmd = app.add_subcommand("measure", "How common a content file's words are, and which common words "
                                                     "its days leave out");
    measureCmd->add_option("FILE", measureFile, "Content file")->required();
    addSourceOptions(measureCmd, measureSources);

    std::string checkFile;
    auto* checkCmd = app.add_subcommand("check", "Check a content file; prints every fault with its document and "
                                                 "field");
    checkCmd->add_option("FILE", checkFile, "Content file")->required();

    std::string publishFile, db;
    auto* publishCmd = app.add_subcommand(
        "publish", "Upload a content file to a CouchDB database (created when missing); only what changed is "
                   "written. Credentials: userinfo in the URL, or HEXALETRA_DB_USER and HEXALETRA_DB_PASSWORD");
    publishCmd->add_option("FILE", publishFile, "Content file")->required();
    publishCmd->add_option("--db", db, "http(s) URL of the database, e.g. http://127.0.0.1:5984/hexaletra")
        ->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // The message may repeat an argument: a database address with its password, say.
        std::ostringstream out, err;
        // exit() sorts the text by kind: for --help it writes to `out` and returns 0, for a real
        // mistake it writes to `err` and returns a non-zero code. Both go to string streams first
        // so that the error text can be filtered before it is shown.
        const int code = app.exit(e, out, err);
        std::cout << out.str();
        // The message may span several lines; each is passed through printableLine by itself and
        // its line break is added again after it.
        std::istringstream lines(err.str());
        for (std::string line; std::getline(lines, line);) std::cerr << printableLine(line) << '\n';
        // CLI11 has its own code for each kind of error, such as 106 for a missing required
        // option. They all become exitUsage, which keeps to the exit codes promised in the help.
        return code == 0 ? exitOk : exitUsage;
    }

    // A subcommand converts to true when it was named on the command line.
    if (*buildCmd) return runBuild(build, std::cout, std::cerr);
    if (*wordsCmd) return runWords(words, std::cout, std::cerr);
    if (*measureCmd) return runMeasure(measureFile, measureSources, std::cout, std::cerr);
    if (*checkCmd) return runCheck(checkFile, std::cout, std::cerr);
    // Only publish reaches this point, so the other commands never start libcurl. The global
    // set-up must come before any other use of the library.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // The result is held in `rc` rather than returned at once, because the clean-up must run after
    // the upload has finished with libcurl.
    const int rc = runPublish(publishFile, db, environment("HEXALETRA_DB_USER"), environment("HEXALETRA_DB_PASSWORD"),
                              std::cout, std::cerr);
    curl_global_cleanup();
    return rc;
}
