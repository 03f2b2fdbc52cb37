#include "startup/DayData.h"

#include "platform/Text.h"
#include "startup/RecordFields.h"

namespace hexaletra {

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

std::string DayData::problems(const nlohmann::json& d)
{
    // The fields the game plays and shows; DAY_ID is not read (the document's id is the key).
    static const char* const kRequiredText[] = {"YEAR",     "HISTORY",   "MAINLETTER",    "MAINWORD",
                                                "DICCIO",   "YESTERDAY", "YESTERDAYMAIN", "YLETTER"};
    std::string found;
    for (const char* name : kRequiredText) {
        // An empty answer means the field is in order. All names are tried, so the line lists
        // every fault and not just the first.
        const std::string problem = textFieldProblem(d, name);
        if (problem.empty()) continue;
        if (!found.empty()) found += ", ";
        found += std::string("field ") + name + " " + problem;
    }
    return found;
}

nlohmann::json DayData::toDocument() const
{
    // nlohmann::json makes an object, not an array, of a list whose elements are all pairs
    // starting with a string.
    return {{"DAY_ID", toUtf8(DAY_ID)},         {"YEAR", toUtf8(YEAR)},
            {"HISTORY", toUtf8(HISTORY)},       {"MAINLETTER", toUtf8(MAINLETTER)},
            {"MAINWORD", toUtf8(MAINWORD)},     {"DICCIO", toUtf8(DICCIO)},
            {"YESTERDAY", toUtf8(YESTERDAY)},   {"YESTERDAYMAIN", toUtf8(YESTERDAYMAIN)},
            {"YLETTER", toUtf8(YLETTER)}};
}

}  // namespace hexaletra
