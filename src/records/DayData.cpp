/*
 * Checks a day's JSON document against the required fields and the size limits, and converts it to
 * and from the record. problems() gathers every finding in a list instead of stopping at the
 * first, so one run can report several fields. fromDocument() does not apply the limits itself; a
 * caller that wants them enforced runs problems() on the document beforehand. The field names are
 * repeated in the checks, the reader and the writer, so a new field has to be added to each.
 */
#include "records/DayData.h"

#include <algorithm>

#include "platform/Text.h"
#include "records/RecordFields.h"

namespace hexaletra {

namespace {

// The length of `value` as compact JSON text, escapes aside, counted without recursion;
// the count stops once it passes `limit`.
std::size_t textSize(const nlohmann::json& value, std::size_t limit)
{
    // An estimate is enough for a limit: {"A":"xyz"} counts 2 for the braces, 1 + 4 for the key
    // and 3 + 2 for the text, 12 in all, against 11 real characters, because a comma is counted
    // after the last member too.
    std::size_t size = 0;
    // Values still to be counted wait in this list instead of on the call stack, so deeply nested
    // JSON cannot exhaust the stack. The pointers refer into `value`, which must stay unchanged
    // meanwhile.
    std::vector<const nlohmann::json*> pending{&value};
    while (!pending.empty() && size <= limit) {
        const nlohmann::json& v = *pending.back();
        pending.pop_back();
        if (v.is_object()) {
            size += 2;
            for (auto it = v.begin(); it != v.end(); ++it) {
                size += it.key().size() + 4;  // quotes, colon, comma
                pending.push_back(&it.value());
            }
        } else if (v.is_array()) {
            size += 2 + v.size();
            for (const auto& e : v) pending.push_back(&e);
        } else if (v.is_string()) {
            size += v.get_ref<const std::string&>().size() + 2;
        } else {
            size += 8;  // a number, true, false or null: a few characters
        }
    }
    return size;
}

}  // namespace

std::vector<RecordProblem> DayData::problems(const nlohmann::json& d)
{
    std::vector<RecordProblem> found;
    // The text fields the game plays and shows; DAY_ID is not read (the document's id is the key).
    static const char* const required[] = {"DICCIO", "HISTORY",   "MAINLETTER",    "MAINWORD",
                                           "YEAR",   "YESTERDAY", "YESTERDAYMAIN", "YLETTER"};
    for (const char* name : required)
        if (std::string problem = textFieldProblem(d, name); !problem.empty()) found.push_back({name, problem});
    // The remaining checks look fields up by name, which needs an object.
    if (!d.is_object()) return found;
    // The empty field name marks a problem of the document as a whole; the shift by 20 turns bytes
    // into MiB.
    if (textSize(d, DayLimits::documentBytes) > DayLimits::documentBytes)
        found.push_back({"", "is larger than " + std::to_string(DayLimits::documentBytes >> 20) + " MiB of JSON text"});
    static const char* const names[] = {"DAY_ID",    "YEAR",      "HISTORY",       "MAINLETTER", "MAINWORD",
                                        "DICCIO",    "YESTERDAY", "YESTERDAYMAIN", "YLETTER"};
    // DAY_ID is not required but is still held to the length limit. The loop variable is a
    // std::string so that the comparisons with "DICCIO" and "YESTERDAY" compare text, not
    // pointers.
    for (const std::string name : names) {
        auto field = d.find(name);
        // Missing or non-text fields have no length to measure; for the required ones the first
        // loop is the place that reports them.
        if (field == d.end() || !field->is_string()) continue;
        const std::string& text = field->get_ref<const std::string&>();
        // Measured in UTF-8 bytes, not letters: "Ñ" counts as 2.
        if (text.size() > DayLimits::fieldBytes) {
            found.push_back({name, "is " + std::to_string(text.size()) + " bytes long, a field holds at most " +
                                       std::to_string(DayLimits::fieldBytes)});
            continue;
        }
        // A list of entries joined by commas, and the main word before them.
        if (name == "DICCIO" || name == "YESTERDAY") {
            // Two commas separate three entries, and the main word makes four, hence the + 2.
            // Empty entries count as well.
            const auto words = static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 2;
            if (words > DayLimits::words)
                found.push_back({name, "has " + std::to_string(words) + " words with the main word, a day holds at most " +
                                           std::to_string(DayLimits::words)});
        }
    }
    return found;
}

DayData DayData::fromDocument(const nlohmann::json& d, Log* log)
{
    DayData r;
    r.DAY_ID = readTextField(d, "DayData", "DAY_ID", log);
    r.YEAR = readTextField(d, "DayData", "YEAR", log);
    r.HISTORY = readTextField(d, "DayData", "HISTORY", log);
    r.MAINLETTER = readTextField(d, "DayData", "MAINLETTER", log);
    r.MAINWORD = readTextField(d, "DayData", "MAINWORD", log);
    r.DICCIO = readTextField(d, "DayData", "DICCIO", log);
    r.YESTERDAY = readTextField(d, "DayData", "YESTERDAY", log);
    r.YESTERDAYMAIN = readTextField(d, "DayData", "YESTERDAYMAIN", log);
    r.YLETTER = readTextField(d, "DayData", "YLETTER", log);
    return r;
}

// Writes all nine fields, DAY_ID included, under the names that fromDocument() reads.
nlohmann::json DayData::toDocument() const
{
    return {{"DAY_ID", toUtf8(DAY_ID)},         {"YEAR", toUtf8(YEAR)},
            {"HISTORY", toUtf8(HISTORY)},       {"MAINLETTER", toUtf8(MAINLETTER)},
            {"MAINWORD", toUtf8(MAINWORD)},     {"DICCIO", toUtf8(DICCIO)},
            {"YESTERDAY", toUtf8(YESTERDAY)},   {"YESTERDAYMAIN", toUtf8(YESTERDAYMAIN)},
            {"YLETTER", toUtf8(YLETTER)}};
}

}  // namespace hexaletra
