/*
 * Converts play state into day, settings and earlier documents and back, keeping no state between
 * calls. For saving, withProgress adds the current flags to the stored day and toJson writes it
 * out; for loading, dayFromJson checks the JSON and applyTo restores flags, tips and score. Points
 * and rows are recomputed from the word sets, and history, totalPoints and earlier build on that.
 * The day documents have to exist before earlier is called, since it takes out what they already
 * cover.
 */
#include "puzzle/ProgressDocuments.h"

#include <algorithm>
#include <map>

#include "platform/Text.h"
#include "puzzle/DayPuzzle.h"
#include "puzzle/Progress.h"
#include "puzzle/PuzzleRules.h"
#include "puzzle/Ranks.h"

namespace hexaletra {

namespace {

using nlohmann::json;

// Walks the set in its sorted order, so equal sets give identical lists. Starting from an explicit
// array makes an empty set come out as [] and not as null.
json words(const std::set<std::u16string>& set)
{
    json a = json::array();
    for (const std::u16string& w : set) a.push_back(toUtf8(w));
    return a;
}

// Returning false lets a reader report the reason and give up in one statement; a null `why` means
// the caller wants no reason.
bool fail(std::string* why, const std::string& text)
{
    if (why) *why = text;
    return false;
}

// Words go into `out` as they are read, so a failure halfway leaves the earlier ones there;
// dayFromJson then drops the whole document. Repeated words collapse in the set.
bool readWords(const json& j, const char* field, std::set<std::u16string>& out, std::string* why)
{
    const auto it = j.find(field);
    if (it == j.end()) return true;  // an older or sparser writer: none
    if (!it->is_array()) return fail(why, std::string("\"") + field + "\" is not a list");
    for (const json& w : *it) {
        if (!w.is_string()) return fail(why, std::string("\"") + field + "\" holds something that is not a word");
        out.insert(fromUtf8(w.get<std::string>()));
    }
    return true;
}

// Has to run before the other field lookups: it establishes that `j` is an object.
bool readType(const json& j, const char* type, std::string* why)
{
    if (!j.is_object()) return fail(why, "not a JSON object");
    const auto it = j.find("type");
    if (it == j.end() || !it->is_string() || it->get<std::string>() != type)
        return fail(why, std::string("not a document of type \"") + type + "\"");
    return true;
}

// Tests the shape only, eight ASCII digits. With that fixed width, comparing keys as text also
// puts them in date order.
bool isDateKey(const std::string& key)
{
    return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

json rowJson(const DayResult& r)
{
    return json{{"date", r.date},   {"found", r.found}, {"total", r.total},
                {"points", r.points}, {"rank", r.rank},  {"main", r.mainWordFound}};
}

// Leaves `out` untouched when it returns false. A number written with a fraction, such as 3.0, is
// refused as well as text.
template <typename T>
bool readNumber(const json& j, const char* field, T& out)
{
    const auto it = j.find(field);
    if (it == j.end() || !it->is_number_integer()) return false;
    out = it->get<T>();
    return true;
}

}  // namespace

std::int32_t ProgressDocuments::wordPoints(const std::u16string& word, const std::u16string& mainWord,
                                           const std::u16string& centre)
{
    // As the word check scores a typed (folded) word: the main word's bonus only when the
    // typed word equals the main word as written.
    const bool main = word == mainWord;
    // The outer letters are not stored in a day document, so they are derived again from its main
    // word and centre.
    const bool super = PuzzleRules::usesAllLetters(word, centre, DayPuzzle::outerOf(mainWord, centre));
    return PuzzleRules::points(word, main, super);
}

std::int32_t ProgressDocuments::points(const DayDocument& day)
{
    std::int32_t sum = 0;
    for (const std::u16string& w : day.found)
        if (!w.empty()) sum += wordPoints(w, day.mainWord, day.centre);
    return sum;
}

std::int32_t ProgressDocuments::foundCount(const DayDocument& day)
{
    // Counts the union of both sets: found {A, B} and revealed {B, C} give 2 + 1 = 3.
    std::int32_t n = static_cast<std::int32_t>(day.found.size());
    for (const std::u16string& w : day.revealed)
        if (!day.found.contains(w)) ++n;
    return n;
}

DayResult ProgressDocuments::dayRow(const DayDocument& day)
{
    DayResult row;
    row.date = day.date;
    row.total = day.listSize;
    // A list that has since grown or shrunk: never more found than the list held.
    row.found = day.listSize > 0 ? std::min(foundCount(day), day.listSize) : foundCount(day);
    // Points are not capped as the found count is: 12 typed words on a list of 10 give a row of 10
    // found, with the points of all 12.
    row.points = points(day);
    row.rank = Ranks::rankFor(row.found, Ranks::wordsPerRank(row.total), row.total);
    // The document keeps the main word with its accents while both sets hold folded words, so it
    // is folded before the lookup.
    const std::u16string main = PuzzleRules::fold(day.mainWord);
    row.mainWordFound = day.found.contains(main) || day.revealed.contains(main);
    return row;
}

std::vector<DayResult> ProgressDocuments::history(const std::vector<DayDocument>& days,
                                                  const std::vector<EarlierDocument>& earlier)
{
    // Keyed by date, which leaves one row per date and returns the rows oldest first.
    std::map<std::string, DayResult> byDate;
    for (const EarlierDocument& e : earlier)
        for (const DayResult& r : e.days) {
            // emplace inserts only when the date is new; otherwise `it` points at the row already
            // there. With 5 found stored, a row of 8 replaces it and another row of 5 does not.
            auto [it, fresh] = byDate.emplace(r.date, r);
            if (!fresh && r.found > it->second.found) it->second = r;
        }
    // Runs after the earlier rows because plain assignment overwrites: a day document wins even
    // over an earlier row with more words found.
    for (const DayDocument& d : days) byDate[d.date] = dayRow(d);
    std::vector<DayResult> rows;
    rows.reserve(byDate.size());
    for (auto& [date, row] : byDate) rows.push_back(row);
    return rows;
}

std::int32_t ProgressDocuments::totalPoints(const std::vector<DayDocument>& days,
                                            const std::vector<EarlierDocument>& earlier)
{
    // Summed in 64 bits so that many days cannot overflow before the clamp brings the total into 0
    // to INT32_MAX.
    std::int64_t sum = 0;
    for (const DayDocument& d : days) sum += points(d);
    for (const EarlierDocument& e : earlier) sum += e.points;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, INT32_MAX));
}

DayDocument ProgressDocuments::withProgress(DayDocument doc, const std::string& date, const DayPuzzle& day,
                                            const Progress& progress)
{
    // The list's details are replaced, not merged, so the points of words already stored are from
    // now on worked out with this main word and centre.
    doc.date = date;
    doc.mainWord = day.mainWord;
    doc.centre = day.centre;
    doc.listSize = day.size();
    const auto given = [&](std::int32_t i) {
        return std::find(progress.revealed.begin(), progress.revealed.end(), i) != progress.revealed.end();
    };
    for (std::int32_t i = 0; i < day.size(); ++i) {
        if (!progress.isFound(i)) continue;
        const std::u16string& w = day.folded[static_cast<std::size_t>(i)];
        // Keeps the two sets disjoint and the first kind final here: a word stored as revealed
        // stays without points even if the progress now counts it as typed.
        if (doc.found.contains(w) || doc.revealed.contains(w)) continue;
        (given(i) ? doc.revealed : doc.found).insert(w);
    }
    // Hints accumulate, whereas the tips are overwritten by the present switches.
    doc.hints.insert(progress.hints.begin(), progress.hints.end());
    doc.tips = progress.tips;
    return doc;
}

void ProgressDocuments::applyTo(const DayDocument& doc, const DayPuzzle& day, Progress& progress)
{
    for (std::int32_t i = 0; i < day.size(); ++i) {
        const std::u16string& w = day.folded[static_cast<std::size_t>(i)];
        const bool typed = doc.found.contains(w);
        if (!typed && !doc.revealed.contains(w)) continue;
        // Flags are only ever set here, so a word found in the progress but absent from the
        // document stays found.
        if (!progress.isFound(i)) progress.markFound(i, day.size());
        const bool listed = std::find(progress.revealed.begin(), progress.revealed.end(), i) != progress.revealed.end();
        // The revealed list is brought in line with the document: a word only revealed is listed
        // once, and a typed one is taken off, so a later withProgress files it as found.
        if (!typed && !listed) progress.revealed.push_back(i);
        if (typed && listed) std::erase(progress.revealed, i);
    }
    progress.tips = doc.tips;
    // Replaces the score instead of adding to it, so applying the same document twice changes
    // nothing. The sum covers the document's words that are not on this list too; totalScore is
    // left alone.
    progress.todayScore = points(doc);
}

IntArray ProgressDocuments::flagsFor(const DayDocument& doc, const std::u16string& mainWord,
                                     const std::vector<std::u16string>& others)
{
    IntArray flags;
    flags.reserve(others.size() + 1);
    // Takes words in display form and folds them itself, so callers pass yesterday's words as they
    // are.
    auto has = [&](const std::u16string& word) {
        const std::u16string w = PuzzleRules::fold(word);
        return doc.found.contains(w) || doc.revealed.contains(w);
    };
    // The main word takes flag 0, which puts others[i] at flag i + 1.
    flags.push_back(has(mainWord) ? 1 : 0);
    for (const std::u16string& w : others) flags.push_back(has(w) ? 1 : 0);
    return flags;
}

SettingsDocument ProgressDocuments::withSettings(SettingsDocument doc, bool sound, bool haptik, bool dark,
                                                 std::int64_t nowMs)
{
    // The pairs hold pointers into `doc`, the by-value copy that is returned, so the loop changes
    // that copy and not the caller's document.
    for (auto [setting, value] : {std::pair{&doc.sound, sound}, {&doc.haptik, haptik}, {&doc.dark, dark}}) {
        // An unchanged switch keeps its old time. Stamping it anyway would make an old choice look
        // newer than a real change on another device.
        if (setting->on == value) continue;
        setting->on = value;
        setting->changed = nowMs;
    }
    return doc;
}

EarlierDocument ProgressDocuments::earlier(const std::string& device, std::int32_t totalScore,
                                           const std::vector<DayResult>& rows, const std::vector<DayDocument>& days)
{
    EarlierDocument e;
    e.device = device;
    std::int32_t known = 0;
    for (const DayDocument& d : days) known += points(d);
    // Only the remainder is kept, so that totalPoints does not count documented days twice: a
    // total of 500 with 120 in documents leaves 380, and a total of 100 leaves 0.
    e.points = std::max(0, totalScore - known);
    for (const DayResult& r : rows) {
        // A date that has a document is left out whatever its row says, since history would let
        // the document win anyway.
        const bool covered = std::any_of(days.begin(), days.end(), [&](const DayDocument& d) { return d.date == r.date; });
        if (!covered) e.days.push_back(r);
    }
    return e;
}

json ProgressDocuments::toJson(const DayDocument& d)
{
    return json{{"_id", d.id()},
                {"type", "day"},
                {"date", d.date},
                {"main", toUtf8(d.mainWord)},
                {"centre", toUtf8(d.centre)},
                {"size", d.listSize},
                {"found", words(d.found)},
                {"revealed", words(d.revealed)},
                {"hints", words(d.hints)},
                {"tips", json::array({d.tips[0], d.tips[1], d.tips[2]})}};
}

json ProgressDocuments::toJson(const SettingsDocument& s)
{
    auto one = [](const Setting& v) { return json{{"on", v.on}, {"changed", v.changed}}; };
    return json{{"_id", SettingsDocument::id},
                {"type", "settings"},
                {"sound", one(s.sound)},
                {"haptik", one(s.haptik)},
                {"dark", one(s.dark)}};
}

json ProgressDocuments::toJson(const EarlierDocument& e)
{
    // An explicit array, so a device without earlier rows writes an empty list.
    json rows = json::array();
    for (const DayResult& r : e.days) rows.push_back(rowJson(r));
    return json{{"_id", e.id()}, {"type", "earlier"}, {"device", e.device}, {"points", e.points}, {"days", rows}};
}

std::optional<DayDocument> ProgressDocuments::dayFromJson(const json& j, std::string* why)
{
    if (!readType(j, "day", why)) return std::nullopt;
    DayDocument d;
    const auto date = j.find("date");
    if (date == j.end() || !date->is_string() || !isDateKey(date->get<std::string>())) {
        fail(why, "a day without a date");
        return std::nullopt;
    }
    d.date = date->get<std::string>();
    // Each pair ties a field name to the member it fills, so both texts pass the same check.
    for (auto [field, out] : {std::pair{"main", &d.mainWord}, {"centre", &d.centre}}) {
        const auto it = j.find(field);
        if (it == j.end() || !it->is_string()) {
            fail(why, std::string("\"") + field + "\" is not text");
            return std::nullopt;
        }
        *out = fromUtf8(it->get<std::string>());
    }
    if (!readNumber(j, "size", d.listSize) || d.listSize < 0) {
        fail(why, "\"size\" is not a number of words");
        return std::nullopt;
    }
    if (!readWords(j, "found", d.found, why) || !readWords(j, "revealed", d.revealed, why) ||
        !readWords(j, "hints", d.hints, why))
        return std::nullopt;
    // A word listed as both typed and revealed counts as typed, which keeps its points and
    // restores the rule that no word is in both sets.
    for (const std::u16string& w : d.found) d.revealed.erase(w);
    // Tips may be absent, and then all three stay available; when present they must be exactly
    // three booleans.
    if (const auto tips = j.find("tips"); tips != j.end()) {
        if (!tips->is_array() || tips->size() != 3 ||
            !std::all_of(tips->begin(), tips->end(), [](const json& t) { return t.is_boolean(); })) {
            fail(why, "\"tips\" is not three switches");
            return std::nullopt;
        }
        for (std::size_t i = 0; i < 3; ++i) d.tips[i] = (*tips)[i].get<bool>();
    }
    return d;
}

std::optional<SettingsDocument> ProgressDocuments::settingsFromJson(const json& j, std::string* why)
{
    if (!readType(j, "settings", why)) return std::nullopt;
    SettingsDocument s;
    for (auto [field, out] : {std::pair{"sound", &s.sound}, {"haptik", &s.haptik}, {"dark", &s.dark}}) {
        const auto it = j.find(field);
        if (it == j.end()) continue;  // never changed: the default
        // find is used only on an object; anything else gets end(), and the tests below stop at
        // !is_object() before `on` is read.
        const auto on = it->is_object() ? it->find("on") : it->end();
        if (!it->is_object() || on == it->end() || !on->is_boolean() || !readNumber(*it, "changed", out->changed)) {
            fail(why, std::string("\"") + field + "\" is not a switch with its change time");
            return std::nullopt;
        }
        // The change time is already stored by readNumber at this point; the value follows once
        // every test has passed.
        out->on = on->get<bool>();
    }
    return s;
}

std::optional<EarlierDocument> ProgressDocuments::earlierFromJson(const json& j, std::string* why)
{
    if (!readType(j, "earlier", why)) return std::nullopt;
    EarlierDocument e;
    const auto device = j.find("device");
    if (device == j.end() || !device->is_string() || !readNumber(j, "points", e.points) || e.points < 0) {
        fail(why, "an earlier record without its device or points");
        return std::nullopt;
    }
    e.device = device->get<std::string>();
    const auto days = j.find("days");
    // Days that are missing or not a list give a document with points and no rows, but a single
    // malformed row refuses the whole document.
    if (days != j.end() && days->is_array()) {
        for (const json& r : *days) {
            DayResult row;
            // Guards a row that is not an object in the same way: its date is looked up only once
            // the row is known to be one.
            const auto date = r.is_object() ? r.find("date") : r.end();
            if (!r.is_object() || date == r.end() || !date->is_string() || !isDateKey(date->get<std::string>()) ||
                !readNumber(r, "found", row.found) || !readNumber(r, "total", row.total) ||
                !readNumber(r, "points", row.points) || !readNumber(r, "rank", row.rank)) {
                fail(why, "a row of the earlier days is not a day");
                return std::nullopt;
            }
            row.date = date->get<std::string>();
            // The main-word mark is optional: missing or not a boolean, it reads as not found and
            // the row is still accepted.
            const auto main = r.find("main");
            row.mainWordFound = main != r.end() && main->is_boolean() && main->get<bool>();
            e.days.push_back(row);
        }
    }
    return e;
}

}  // namespace hexaletra
