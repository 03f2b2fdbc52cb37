/*
 * Runs the lt-proc program over a list of words and classifies what it says about them.
 * analyseWords() writes the words to a temporary file, one per line, waits for lt-proc and passes
 * each line of its output to parseAnalysis(), which makes readings of a lemma and one tag list per
 * joined part. An analysis belongs to its word only by position, so the line counts must agree.
 * The predicates then judge those tags: the "only" ones need every reading to match, the "has"
 * ones on Analysis a single one.
 */
#include "content/Morphology.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It stands outside the namespace so that it names
// the C library's variable.
extern char** environ;

namespace hexaletra {

// Searches every part, so a tag on an attached part counts too; isVosotros() and isOrdinaryForm()
// look for their tags in the first part alone.
bool Reading::has(const std::string& tag) const
{
    return std::any_of(parts.begin(), parts.end(),
                       [&](const auto& tags) { return std::find(tags.begin(), tags.end(), tag) != tags.end(); });
}

// The word class is the first tag of the first part, as "vblex" in "ver<vblex><inf>".
bool Reading::isVerb() const
{
    if (parts.empty() || parts.front().empty()) return false;
    const std::string& pos = parts.front().front();
    return pos == "vblex" || pos == "vbser" || pos == "vbhaver" || pos == "vbmod";
}

bool Reading::isVosotros() const
{
    if (!isVerb()) return false;
    const auto& tags = parts.front();
    return std::find(tags.begin(), tags.end(), "p2") != tags.end() && std::find(tags.begin(), tags.end(), "pl") != tags.end();
}

// A noun or adjective passes whatever its other tags; a verb needs one of the four listed. Tags
// vblex, ifi pass, while vblex, prs do not.
bool Reading::isOrdinaryForm() const
{
    if (hasClitic() || isProperNoun() || parts.empty() || parts.front().empty()) return false;
    const auto& tags = parts.front();
    const std::string& pos = tags.front();
    if (pos == "n" || pos == "adj") return true;
    if (!isVerb()) return false;
    for (const char* t : {"inf", "pri", "ifi", "pii"})
        if (std::find(tags.begin(), tags.end(), t) != tags.end()) return true;
    return false;
}

// all_of is true for an empty list, and an unknown word has no readings, so known() is asked first
// here and in the other "only" tests.
bool Analysis::onlyCliticForms() const
{
    return known() && std::all_of(readings.begin(), readings.end(), [](const Reading& r) { return r.hasClitic(); });
}

bool Analysis::onlyVosotrosForms() const
{
    return known() && std::all_of(readings.begin(), readings.end(), [](const Reading& r) { return r.isVosotros(); });
}

// One reading of another kind is enough to fail: a word with a vblex, prs reading passes alone,
// but not if it can also be a noun.
bool Analysis::onlyOtherVerbForms() const
{
    return known() && std::all_of(readings.begin(), readings.end(), [](const Reading& r) {
        return r.isVerb() && !r.hasClitic() && !r.isOrdinaryForm() && !r.has("pp") && !r.has("ger");
    });
}

// Keeps the order in which the lemmas first appear, each one once.
std::vector<std::string> Analysis::lemmas() const
{
    std::vector<std::string> out;
    for (const Reading& r : readings)
        if (!r.isProperNoun() && !r.lemma.empty() && std::find(out.begin(), out.end(), r.lemma) == out.end())
            out.push_back(r.lemma);
    return out;
}

// Not the opposite of hasProperNounReading(): a word with both kinds of reading satisfies both,
// and one without readings satisfies neither.
bool Analysis::hasCommonReading() const
{
    return std::any_of(readings.begin(), readings.end(), [](const Reading& r) { return !r.isProperNoun(); });
}

bool Analysis::hasProperNounReading() const
{
    return std::any_of(readings.begin(), readings.end(), [](const Reading& r) { return r.isProperNoun(); });
}

bool Analysis::onlyAbbreviation() const
{
    return known() && std::all_of(readings.begin(), readings.end(), [](const Reading& r) { return r.has("abbr"); });
}

// Differs from isOrdinaryForm() in taking adverbs and participles and in refusing conjugated verb
// forms. It reads parts.front() without a test, so a reading must have at least one part;
// parseAnalysis() ensures that, since splitAt() returns at least one piece.
bool Analysis::hasMainWordReading() const
{
    return std::any_of(readings.begin(), readings.end(), [](const Reading& r) {
        if (r.hasClitic() || r.isProperNoun()) return false;
        const auto& tags = r.parts.front();
        auto first = [&](const char* t) { return !tags.empty() && tags.front() == t; };
        auto any = [&](const char* t) { return std::find(tags.begin(), tags.end(), t) != tags.end(); };
        if (first("n") || first("adj") || first("adv")) return true;
        const bool verb = first("vblex") || first("vbser") || first("vbhaver") || first("vbmod");
        return verb && (any("inf") || any("pp"));
    });
}

namespace {

// "lemma<a><b>" gives {"a", "b"}.
std::vector<std::string> tagsOf(const std::string& part)
{
    std::vector<std::string> tags;
    for (std::size_t open = part.find('<'); open != std::string::npos; open = part.find('<', open + 1)) {
        const std::size_t close = part.find('>', open);
        if (close == std::string::npos) break;
        tags.push_back(part.substr(open + 1, close - open - 1));
    }
    return tags;
}

// Empty pieces are kept: n separators give n + 1 pieces, and an empty text gives one empty piece.
std::vector<std::string> splitAt(const std::string& text, char sep)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(sep, from)) != std::string::npos; from = at + 1)
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
    return out;
}

// A temporary file that is removed with the object.
struct TempFile {
    std::string path;
    // mkstemp creates the file and writes its final name over the X's. Only the name is needed, so
    // the descriptor is closed at once; path stays empty on failure, which the caller checks.
    TempFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "hexaletra-words-XXXXXX").string();
        const int fd = mkstemp(pattern.data());
        if (fd >= 0) {
            close(fd);
            path = pattern;
        }
    }
    ~TempFile()
    {
        if (!path.empty()) std::remove(path.c_str());
    }
    // A copy would remove the file while the other object still relied on it.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
};

}  // namespace

// "^casa/casa<n><f><sg>/casar<vblex><pri><p3><sg>$" gives two readings, with the lemmas "casa" and
// "casar"; the first field is the word itself and is skipped. False means a malformed line, not an
// unknown word.
bool parseAnalysis(const std::string& line, Analysis& out)
{
    out.readings.clear();
    if (line.size() < 3 || line.front() != '^' || line.back() != '$') return false;
    const std::string body = line.substr(1, line.size() - 2);
    if (body.find_first_of("^$") != std::string::npos) return false;  // more than one unit on the line
    const auto fields = splitAt(body, '/');
    if (fields.size() < 2) return false;
    if (fields.size() == 2 && !fields[1].empty() && fields[1][0] == '*') return true;  // unknown
    for (std::size_t i = 1; i < fields.size(); ++i) {
        Reading r;
        // In "dar<vblex><inf>+lo<prn><enc>" the lemma is "dar" and there are two parts, each with
        // its own tags. A field without tags becomes the lemma as a whole.
        r.lemma = fields[i].substr(0, fields[i].find('<'));
        for (const std::string& part : splitAt(fields[i], '+')) r.parts.push_back(tagsOf(part));
        out.readings.push_back(std::move(r));
    }
    return true;
}

// Use out only when this returns true: a failure midway can leave the first analyses in it.
bool analyseWords(const std::string& analyserFile, const std::vector<std::string>& words,
                  std::vector<Analysis>& out, std::string& error)
{
    out.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(analyserFile, ec)) {
        error = "no analyser at " + analyserFile + " (Debian package apertium-spa-cat)";
        return false;
    }
    TempFile input, output;
    if (input.path.empty() || output.path.empty()) {
        error = "cannot make a temporary file for the analyser";
        return false;
    }
    {
        // The enclosing block closes the stream, so the words are flushed to the file before
        // lt-proc opens it.
        std::ofstream in(input.path, std::ios::binary | std::ios::trunc);
        for (const std::string& w : words) {
            // A line break inside a word would also shift every later analysis to the wrong word.
            if (w.find_first_of("^$/<>{}[]\\@*+\n") != std::string::npos) {
                error = "cannot analyse \"" + w + "\": it holds a character the analyser's stream format reserves";
                return false;
            }
            in << w << '\n';
        }
        if (!in) {
            error = "cannot write " + input.path;
            return false;
        }
    }
    // No shell: the program and its arguments as they are.
    std::vector<std::string> args = {"lt-proc", analyserFile, input.path, output.path};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn; the
    // null entry ends the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Looks the program up in PATH. Failure is a nonzero return value, not -1.
    if (posix_spawnp(&pid, "lt-proc", nullptr, nullptr, argv.data(), environ) != 0) {
        error = "cannot start lt-proc (Debian package lttoolbox)";
        return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait while the child is still running, so only other errors
        // give up.
        if (errno != EINTR) {
            error = "lost lt-proc";
            return false;
        }
    }
    // A child killed by a signal has no exit status, hence the WIFEXITED test first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "lt-proc failed on " + analyserFile;
        return false;
    }
    std::ifstream result(output.path, std::ios::binary);
    std::string line;
    while (std::getline(result, line)) {
        if (line.empty()) continue;
        // Also keeps words[out.size()] in the message below within range.
        if (out.size() == words.size()) {
            error = "lt-proc gave more lines than words";
            return false;
        }
        Analysis a;
        if (!parseAnalysis(line, a)) {
            error = "lt-proc gave \"" + line + "\" for \"" + words[out.size()] + "\"";
            return false;
        }
        out.push_back(std::move(a));
    }
    // Too few lines would leave the last words without an analysis.
    if (out.size() != words.size()) {
        error = "lt-proc gave " + std::to_string(out.size()) + " analyses for " + std::to_string(words.size()) +
                " words";
        return false;
    }
    return true;
}

}  // namespace hexaletra
