#include "content/ContentCheck.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "content/Cycle.h"
#include "content/UpperCase.h"
#include "content/WordIndex.h"
#include "puzzle/PuzzleRules.h"
#include "puzzle/Strings.h"
#include "platform/Json.h"
#include "platform/Text.h"
#include "records/ConfigData.h"
#include "records/DayData.h"
#include "records/RecordFields.h"

namespace hexaletra {

std::string Fault::text() const
{
    return document + (field.empty() ? "" : " " + field) + ": " + message;
}

namespace {

using json = nlohmann::json;

std::string utf8(char16_t c)
{
    return toUtf8(std::u16string(1, c));
}

class Checker {
public:
    explicit Checker(const std::vector<std::string>& cycle) : cycle_(cycle) {}

    std::vector<Fault> run(std::string_view text);

private:
    void fault(const std::string& doc, const std::string& field, const std::string& message)
    {
        faults_.push_back({doc, field, message});
    }
    // The field upper-cased as the game reads it (composed, see readTextField); nullopt when it is not text.
    std::optional<std::u16string> upperField(const json& doc, const char* name)
    {
        if (!textFieldProblem(doc, name).empty()) return std::nullopt;
        return upper_.toUpper(readTextField(doc, "DayData", name, nullptr));
    }
    void checkDay(const std::string& id, const json& doc, const std::string& previousId, const json* previous);
    void checkWords(const std::string& id, const std::vector<std::u16string>& entries, const std::u16string& mainWord,
                    std::uint32_t tiles, char16_t centre);
    void checkYesterday(const std::string& id, const json& doc, const std::string& previousId, const json& previous);
    void checkConfig(const json& doc);

    const std::vector<std::string>& cycle_;
    LatinUpperCase upper_;
    std::vector<Fault> faults_;
};

void Checker::checkDay(const std::string& id, const json& doc, const std::string& previousId, const json* previous)
{
    // The game's judge of a day covers the fields it reads; the content also carries DAY_ID.
    if (const std::string problem = textFieldProblem(doc, "DAY_ID"); !problem.empty()) fault(id, "DAY_ID", problem);
    for (const RecordProblem& p : DayData::problems(doc)) fault(id, p.field, p.message);

    const auto mainWord = upperField(doc, "MAINWORD");
    std::uint32_t tiles = 0;
    if (mainWord) {
        const std::set<char16_t> distinct(mainWord->begin(), mainWord->end());
        if (mainWord->size() != 7 || distinct.size() != 7) {
            std::string m = "has " + std::to_string(mainWord->size()) + " letters";
            if (distinct.size() != mainWord->size()) m += ", " + std::to_string(distinct.size()) + " distinct";
            fault(id, "MAINWORD", m + ", needs 7 distinct");
        }
        for (char16_t c : distinct) {
            if (Strings::RemoveDiacritics(std::u16string(1, c)) != std::u16string(1, c))
                fault(id, "MAINWORD", "accented letter " + utf8(c) + ": the tiles need plain letters");
            else if (!letterBit(c))
                fault(id, "MAINWORD", "\"" + utf8(c) + "\" is not a letter the tiles can type");
            else
                tiles |= letterBit(c);
        }
    }

    const auto centre = upperField(doc, "MAINLETTER");
    bool centreOk = false;
    if (centre) {
        if (centre->size() != 1) {
            fault(id, "MAINLETTER", "has " + std::to_string(centre->size()) + " characters, needs one letter");
        } else if (mainWord) {
            const auto n = std::count(mainWord->begin(), mainWord->end(), (*centre)[0]);
            if (n != 1)
                fault(id, "MAINLETTER",
                      utf8((*centre)[0]) + " occurs " + std::to_string(n) + " times in MAINWORD, needs exactly once");
            else
                centreOk = true;
        }
    }

    const auto diccio = upperField(doc, "DICCIO");
    if (diccio && mainWord && centreOk)
        checkWords(id, PuzzleRules::listEntries(*diccio), *mainWord, tiles, (*centre)[0]);
    if (previous) checkYesterday(id, doc, previousId, *previous);
}

void Checker::checkWords(const std::string& id, const std::vector<std::u16string>& entries,
                         const std::u16string& mainWord, std::uint32_t tiles, char16_t centre)
{
    const std::u16string mainFolded = Strings::RemoveDiacritics(mainWord);
    std::map<std::u16string, std::u16string> seen;  // folded form -> entry
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::u16string& entry = entries[i];
        if (entry.empty()) {
            fault(id, "DICCIO", "empty entry at position " + std::to_string(i + 1));
            continue;
        }
        const std::u16string folded = Strings::RemoveDiacritics(entry);
        std::string word = toUtf8(entry);
        if (folded != entry) word += " (folds to " + toUtf8(folded) + ")";

        std::set<char16_t> foreign;
        for (char16_t c : folded)
            if (!(letterBit(c) & tiles)) foreign.insert(c);
        for (char16_t c : foreign) fault(id, "DICCIO", word + ": \"" + utf8(c) + "\" is not one of the seven letters");
        if (folded.size() < static_cast<std::size_t>(PuzzleRules::minLength))
            fault(id, "DICCIO", word + " has " + std::to_string(folded.size()) + " letters, needs " + std::to_string(PuzzleRules::minLength) + " or more");
        if (folded.size() > static_cast<std::size_t>(PuzzleRules::maxLetters))
            fault(id, "DICCIO", word + " has " + std::to_string(folded.size()) + " letters, the word line holds " +
                                    std::to_string(PuzzleRules::maxLetters));
        if (folded.find(centre) == std::u16string::npos)
            fault(id, "DICCIO", word + " lacks the centre letter " + utf8(centre));
        if (folded == mainFolded) {
            fault(id, "DICCIO", word + " repeats the main word");
        } else if (auto [it, fresh] = seen.emplace(folded, entry); !fresh) {
            fault(id, "DICCIO", word + " repeats " + toUtf8(it->second) + " (the same word once folded)");
        }
    }
}

void Checker::checkYesterday(const std::string& id, const json& doc, const std::string& previousId,
                             const json& previous)
{
    const auto yesterday = upperField(doc, "YESTERDAY"), theirs = upperField(previous, "DICCIO");
    if (yesterday && theirs) {
        const auto mine = PuzzleRules::listEntries(*yesterday), want = PuzzleRules::listEntries(*theirs);
        if (mine.size() != want.size()) {
            fault(id, "YESTERDAY", "has " + std::to_string(mine.size()) + " words, DICCIO of " + previousId + " has " +
                                       std::to_string(want.size()));
        } else {
            for (std::size_t i = 0; i < mine.size(); ++i)
                if (mine[i] != want[i]) {
                    fault(id, "YESTERDAY", "word " + std::to_string(i + 1) + " is " + toUtf8(mine[i]) + ", in DICCIO of " +
                                               previousId + " it is " + toUtf8(want[i]));
                    break;
                }
        }
    }
    const struct {
        const char* mine;
        const char* theirs;
        const char* what;
    } pairs[] = {{"YESTERDAYMAIN", "MAINWORD", "the main word"}, {"YLETTER", "MAINLETTER", "the centre letter"}};
    for (const auto& p : pairs) {
        const auto a = upperField(doc, p.mine), b = upperField(previous, p.theirs);
        if (a && b && *a != *b)
            fault(id, p.mine, "is " + toUtf8(*a) + ", " + p.what + " of " + previousId + " is " + toUtf8(*b));
    }
}

void Checker::checkConfig(const json& doc)
{
    const json fields = ConfigData{}.toDocument();
    std::string firstList;
    std::size_t firstCount = 0;
    for (const auto& [name, value] : fields.items()) {
        const std::string problem =
            value.is_number() ? intFieldProblem(doc, name.c_str()) : textFieldProblem(doc, name.c_str());
        if (!problem.empty()) {
            fault(configId, name, problem);
            continue;
        }
        if (value.is_number()) continue;
        // The text fields are the promotion lists, entry k of each for the same app.
        const std::size_t n = split(fromUtf8(doc[name].get<std::string>()), u',').size();
        if (firstList.empty()) {
            firstList = name;
            firstCount = n;
        } else if (n != firstCount) {
            fault(configId, name, "has " + std::to_string(n) + " entries, " + firstList + " has " +
                                      std::to_string(firstCount) + ": the promotion lists go in parallel");
        }
    }
}

std::vector<Fault> Checker::run(std::string_view text)
{
    std::string why;
    const json root = parseJson(text, &why);
    if (root.is_discarded()) {
        fault("file", "", why);
        return faults_;
    }
    if (!root.is_object() || !root.contains("docs") || !root["docs"].is_array()) {
        fault("file", "docs", "missing: a content file is {\"docs\":[...]}");
        return faults_;
    }

    const std::set<std::string> cycle(cycle_.begin(), cycle_.end());
    std::map<std::string, const json*> days;  // by key
    const json* config = nullptr;
    std::vector<std::pair<std::string, const json*>> order;
    std::set<std::string> ids;
    const json& docs = root["docs"];
    for (std::size_t k = 0; k < docs.size(); ++k) {
        const json& doc = docs[k];
        const std::string where = "docs[" + std::to_string(k) + "]";
        if (!doc.is_object()) {
            fault(where, "", "is not an object");
            continue;
        }
        if (!doc.contains("_id") || !doc["_id"].is_string()) {
            fault(where, "_id", doc.contains("_id") ? "is not text" : "is missing");
            continue;
        }
        const std::string id = doc["_id"].get<std::string>();
        if (!ids.insert(id).second) {
            fault(id, "_id", "appears again at " + where);
            continue;
        }
        const std::string prefix = dayCollection;
        if (id == configId) {
            config = &doc;
            order.emplace_back(id, &doc);
        } else if (id.rfind(prefix, 0) == 0) {
            const std::string key = id.substr(prefix.size());
            if (!cycle.count(key)) {
                fault(id, "", "not a day of the cycle " + cycle_.front() + " to " + cycle_.back());
            } else {
                days[key] = &doc;
                order.emplace_back(id, &doc);
            }
        } else {
            fault(id, "", "not a document of the game (DAYS:yyyyMMdd or CONFIG:DATA)");
        }
    }

    for (const auto& [id, doc] : order) {
        if (doc == config) {
            checkConfig(*doc);
            continue;
        }
        const std::string key = id.substr(std::string(dayCollection).size());
        const std::string before = previousKey(cycle_, key);
        auto previous = days.find(before);
        checkDay(id, *doc, dayCollection + before, previous == days.end() ? nullptr : previous->second);
    }
    for (const std::string& key : cycle_)
        if (!days.count(key)) fault(dayCollection + key, "", "missing: every day of the cycle needs a document");
    if (!config) fault(configId, "", "missing");
    return faults_;
}

}  // namespace

std::vector<Fault> checkContent(std::string_view fileText, const std::vector<std::string>& cycle)
{
    return Checker(cycle).run(fileText);
}

std::vector<Fault> checkContent(std::string_view fileText)
{
    return checkContent(fileText, cycleKeys());
}

}  // namespace hexaletra
