#include "web/WebSaveFile.h"

#include <optional>

#include "platform/Log.h"

namespace hexaletra {

namespace {

std::optional<std::int32_t> field(const nlohmann::json& record, const char* name, std::int64_t low, std::int64_t high)
{
    const auto it = record.find(name);
    if (it == record.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<std::int64_t>();
    if (v < low || v > high) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

bool isDateKey(const std::string& text)
{
    if (text.size() != 8) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

void WebSaveFile::saveDayResult(const DayResult& day)
{
    store_.putRecord(kDayPrefix + day.date, {{"found", day.found},
                                             {"total", day.total},
                                             {"points", day.points},
                                             {"rank", day.rank},
                                             {"main", day.mainWordFound}});
}

std::vector<DayResult> WebSaveFile::loadDayResults()
{
    constexpr std::int64_t kMax = 2147483647;
    std::vector<DayResult> days;
    for (const auto& [key, record] : store_.records(kDayPrefix)) {
        const std::string date = key.substr(std::string(kDayPrefix).size());
        const auto found = field(record, "found", 0, kMax);
        const auto total = field(record, "total", 0, kMax);
        const auto points = field(record, "points", 0, kMax);
        const auto rank = field(record, "rank", 0, 10);
        const auto main = record.find("main");
        if (!isDateKey(date) || !found || !total || !points || !rank || main == record.end() || !main->is_boolean() ||
            *found > *total) {
            if (log_) log_->error("save: the day history's \"" + key + "\" is not a day of ours; left out");
            continue;
        }
        days.push_back(DayResult{date, *found, *total, *points, *rank, main->get<bool>()});
    }
    return days;
}

}  // namespace hexaletra
