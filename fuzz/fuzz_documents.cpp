// Arbitrary bytes as a fetched document (parsed without exceptions, then read into the
// day and configuration records) and as a whole content file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Text.h"
#include "services/ContentFileDatabase.h"
#include "startup/ConfigData.h"
#include "startup/DayData.h"

namespace {

class QuietLog final : public hexaletra::Log {
public:
    std::size_t lines = 0;
    void info(std::string_view) override { ++lines; }
    void error(std::string_view line) override { lines += line.empty() ? 0 : 1; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace hexaletra;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    QuietLog log;

    const auto document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    const DayData day = DayData::fromDocument(document, &log);
    const ConfigData config = ConfigData::fromDocument(document, &log);
    // The records must survive the way back to UTF-8 and JSON text.
    (void)day.toDocument().dump();
    (void)config.toDocument().dump();
    (void)toUtf8(fromUtf8(bytes));

    ContentFileDatabase db = ContentFileDatabase::fromText(bytes, "fuzz", log);
    int answers = 0;
    for (const char* id : {"20220401", "DATA", ""}) {
        db.fetch("DAYS", id, [&](const DocumentAnswer& a) {
            ++answers;
            if (a.exists()) (void)DayData::fromDocument(a.fields, &log);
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
