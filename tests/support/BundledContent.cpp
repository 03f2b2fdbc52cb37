/*
 * Finds a day by its `_id` in the bundled JSON, which is read and parsed on the first call and
 * kept for later ones.
 */
#include "support/BundledContent.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hexaletra::test {

DayData bundledDay(const std::string& key)
{
    static const nlohmann::json year = [] {
        std::ifstream in(HEXALETRA_SOURCE_DIR "/content/hexaletra.json");
        // Parsed without exceptions: a missing or malformed file gives a discarded value, which
        // is_object() below turns away.
        return nlohmann::json::parse(in, nullptr, false);
    }();
    if (year.is_object() && year.contains("docs"))
        for (const auto& doc : year["docs"])
            if (doc.value("_id", "") == "DAYS:" + key) return DayData::fromDocument(doc, nullptr);
    ADD_FAILURE() << "no day " << key << " in the bundled content";
    return {};
}

}  // namespace hexaletra::test
