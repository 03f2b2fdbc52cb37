// Arbitrary bytes as a fetched document (parsed as outside JSON, then read into the day and
// configuration records), as a whole content file, inside nesting around the limit of
// depth, as the words of day records at the limits of their sizes, and as a log line.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "services/ContentFileDatabase.h"
#include "records/ConfigData.h"
#include "records/DayData.h"

namespace {

using hexaletra::DayData;
using hexaletra::DayLimits;

class QuietLog final : public hexaletra::Log {
public:
    std::size_t lines = 0;
    void info(std::string_view) override { ++lines; }
    void error(std::string_view line) override { lines += line.empty() ? 0 : 1; }
};

// How deep arrays and objects nest in a parsed value, walked without recursion.
int depthOf(const nlohmann::json& value)
{
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        auto [v, depth] = pending.back();
        pending.pop_back();
        if (!v->is_structured()) continue;
        deepest = std::max(deepest, depth + 1);
        for (const auto& child : *v) pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

bool refused(const nlohmann::json& day, const char* field)
{
    for (const auto& p : DayData::problems(day))
        if (p.field == field) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace hexaletra;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    QuietLog log;

    const auto document = parseJson(bytes);
    if (!document.is_discarded() && depthOf(document) > kMaxJsonDepth) __builtin_trap();
    const DayData day = DayData::fromDocument(document, &log);
    const ConfigData config = ConfigData::fromDocument(document, &log);
    (void)DayData::problems(document);
    // The records must survive the way back to UTF-8 and JSON text.
    (void)day.toDocument().dump();
    (void)config.toDocument().dump();
    (void)toUtf8(fromUtf8(bytes));
    // A line for a log or a terminal keeps no control character of what came in.
    for (const char c : printableLine(bytes))
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) __builtin_trap();

    // The input between nesting levels around the limit: whatever parses stays within it.
    const std::size_t around = kMaxJsonDepth - 2 + (size > 0 ? data[0] % 6 : 0);
    const std::string wrapped = std::string(around, '[') + std::string(bytes) + std::string(around, ']');
    const auto deep = parseJson(wrapped);
    if (!deep.is_discarded() && depthOf(deep) > kMaxJsonDepth) __builtin_trap();

    // The input's text repeated to a field of exactly the limit, or one byte more (for one
    // input in four: these records are large).
    if (size > 0 && data[size - 1] % 4 == 0) {
        const bool over = data[0] & 1;
        std::string field(bytes);
        while (field.size() < DayLimits::fieldBytes + (over ? 1 : 0)) field += field;
        field.resize(DayLimits::fieldBytes + (over ? 1 : 0));
        nlohmann::json record = DayData{}.toDocument();
        record["HISTORY"] = field;
        if (refused(record, "HISTORY") != over) __builtin_trap();
        // And as entries of a word list of 999 to 1,001 words with the main word.
        std::string entry(bytes.substr(0, std::min<std::size_t>(size, 12)));
        std::erase(entry, ',');
        const std::size_t words = DayLimits::words - 1 + data[0] % 3;
        std::string list = entry;
        for (std::size_t i = 2; i < words; ++i) list += "," + entry;
        record = DayData{}.toDocument();
        record["DICCIO"] = list;
        const bool tooLong = list.size() > DayLimits::fieldBytes;
        if (refused(record, "DICCIO") != (tooLong || words > DayLimits::words)) __builtin_trap();
    }

    ContentFileDatabase db = ContentFileDatabase::fromText(bytes, "fuzz", log);
    int answers = 0;
    for (const char* id : {"20220401", "DATA", ""}) {
        db.fetch("DAYS", id, [&](const DocumentAnswer& a) {
            ++answers;
            if (a.exists()) {
                (void)DayData::fromDocument(a.fields, &log);
                (void)DayData::problems(a.fields);
            }
        });
        db.fetch("CONFIG", id, [&](const DocumentAnswer& a) {
            ++answers;
            if (a.exists()) (void)ConfigData::fromDocument(a.fields, &log);
        });
    }
    db.poll();
    if (answers != 6) __builtin_trap();  // every fetch is answered, whatever the file held
    return 0;
}
