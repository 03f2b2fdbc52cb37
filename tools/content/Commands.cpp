#include "content/Commands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/ContentCheck.h"
#include "content/CouchClient.h"
#include "content/Cycle.h"
#include "content/Publish.h"
#include "content/UpperCase.h"
#include "content/YearBuilder.h"
#include "game/Strings.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace hexaletra {

namespace {

constexpr std::uintmax_t maxInput = 256u << 20;

bool readFile(const std::string& path, std::string& text, std::string& error)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot read " + path + ": it is a folder";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream s;
    char buf[1 << 16];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        s.write(buf, in.gcount());
        if (static_cast<std::uintmax_t>(s.tellp()) > maxInput) {
            error = path + " is larger than " + std::to_string(maxInput >> 20) + " MB";
            return false;
        }
    }
    text = s.str();
    return true;
}

// Writes beside the target and renames, so a failed run never leaves half a file.
bool writeFile(const std::string& path, const std::string& text, std::string& error)
{
    const std::string temp = path + ".tmp";
    {
        std::ofstream o(temp, std::ios::binary | std::ios::trunc);
        o << text;
        o.close();
        if (!o) {
            error = "cannot write " + temp;
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// One line of output. What it repeats may come from outside (a file's ids and words, a
// server's reasons, an address given on the command line): its control characters are
// escaped and no address keeps its password.
template <class... Parts>
void say(std::ostream& o, const Parts&... parts)
{
    std::ostringstream line;
    (line << ... << parts);
    o << printableLine(line.str()) << '\n';
}

std::vector<std::u16string> readPreferred(const std::string& text)
{
    LatinUpperCase upper;
    std::vector<std::u16string> words;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        words.push_back(Strings::RemoveDiacritics(upper.toUpper(fromUtf8(line))));
    }
    return words;
}

}  // namespace

int runBuild(const BuildRequest& request, std::ostream& out, std::ostream& err)
{
    const auto started = std::chrono::steady_clock::now();
    std::string error, text;
    if (!readFile(request.words, text, error)) {
        say(err, "build: ", error);
        return exitFailed;
    }
    std::istringstream list(text);
    const WordIndex index = WordIndex::read(list);

    BuildOptions options;
    options.seed = request.seed;
    if (!request.history.empty()) {
        std::string csv;
        if (!readFile(request.history, csv, error)) {
            say(err, "build: ", error);
            return exitFailed;
        }
        std::istringstream in(csv);
        if (!readHistory(in, options.history, error)) {
            say(err, "build: ", request.history, ": ", error);
            return exitFailed;
        }
    }
    if (!request.prefer.empty()) {
        std::string words;
        if (!readFile(request.prefer, words, error)) {
            say(err, "build: ", error);
            return exitFailed;
        }
        options.preferred = readPreferred(words);
    }

    Year year;
    if (!buildYear(index, options, year, error)) {
        say(err, "build: ", request.words, ": ", error);
        return exitFailed;
    }
    if (!writeFile(request.out, contentFile(year, defaultConfig()), error)) {
        say(err, "build: ", error);
        return exitFailed;
    }

    std::size_t least = SIZE_MAX, most = 0, total = 0, preferredUsed = 0;
    for (const BuiltDay& d : year.days) {
        const std::size_t n = d.words.size() + 1;
        least = std::min(least, n);
        most = std::max(most, n);
        total += n;
        const auto& main = index.words()[d.mainWord].folded;
        if (std::find(options.preferred.begin(), options.preferred.end(), main) != options.preferred.end())
            ++preferredUsed;
    }
    const auto& s = index.stats();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    say(out, "wrote ", request.out, ": ", year.days.size(), " days and ", configId, " (seed ", request.seed, ")");
    say(out, "  words a day: ", least, " to ", most, ", ", std::fixed, std::setprecision(1),
        static_cast<double>(total) / static_cast<double>(year.days.size()), " on average");
    say(out, "  list: ", s.lines, " lines, ", s.admitted, " words; left out ", s.notPlain, " names or abbreviations, ",
        s.notTypeable, " not typeable, ", s.length, " too short or long, ", s.sameFold,
        " with the folded form of an earlier word");
    if (!options.preferred.empty())
        say(out, "  main words from ", request.prefer, ": ", preferredUsed, " of ", options.preferred.size());
    say(out, "  in ", std::fixed, std::setprecision(2), seconds, " s");
    return exitOk;
}

int runCheck(const std::string& file, std::ostream& out, std::ostream& err)
{
    std::string text, error;
    if (!readFile(file, text, error)) {
        say(err, "check: ", error);
        return exitFailed;
    }
    const std::vector<Fault> faults = checkContent(text);
    for (const Fault& f : faults) say(out, f.text());
    if (!faults.empty()) {
        say(err, "check: ", file, ": ", faults.size(), faults.size() == 1 ? " fault" : " faults");
        return exitFailed;
    }
    say(out, file, ": no faults");
    return exitOk;
}

int runPublish(const std::string& file, const std::string& url, const std::string& user,
               const std::string& password, std::ostream& out, std::ostream& err)
{
    std::string text, error;
    const auto db = CouchClient::open(url, user, password, error);
    if (!db) {
        say(err, "publish: ", error);
        return exitUsage;
    }
    if (!readFile(file, text, error)) {
        say(err, "publish: ", error);
        return exitFailed;
    }
    // Players fetch what lands in the database: a file with faults goes nowhere.
    const std::vector<Fault> faults = checkContent(text);
    if (!faults.empty()) {
        for (const Fault& f : faults) say(err, f.text());
        say(err, "publish: ", file, " has ", faults.size(), " faults (see hexaletra-content check); nothing was uploaded");
        return exitFailed;
    }
    PublishReport report;
    if (!publish(*db, parseJson(text)["docs"], report, error)) {
        say(err, "publish: ", error);
        return exitFailed;
    }
    if (report.databaseCreated) say(out, "created the database ", db->url());
    say(out, "published ", file, " to ", db->url(), ": created ", report.created, ", updated ", report.updated,
        ", unchanged ", report.unchanged);
    for (const std::string& f : report.failures) say(err, "publish: refused ", f);
    if (!report.failures.empty()) {
        say(err, "publish: ", report.failures.size(), " documents were not written");
        return exitFailed;
    }
    return exitOk;
}

}  // namespace hexaletra
