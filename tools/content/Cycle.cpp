/*
 * Builds the ordered list of day keys once and answers questions about its dates. cycleKeys() and
 * cycleKeyOf() share the month table and the rule that April to December belong to 2022 and
 * January to March to 2023. February has 28 days in the table, so each of them adds the 29th by
 * itself.
 */
#include "content/Cycle.h"

#include <algorithm>

namespace hexaletra {

static const char* const monthNames[12] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                           "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};  // 2022 and 2023

static std::string key(int year, int month, int day)
{
    auto two = [](int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); };
    return std::to_string(year) + two(month) + two(day);
}

const std::vector<std::string>& cycleKeys()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < 12; ++i) {
            // i = 0 gives 4, i = 8 gives 12 and i = 9 wraps to 1.
            const int month = (i + 3) % 12 + 1;  // April first
            const int year = month >= 4 ? 2022 : 2023;
            for (int d = 1; d <= monthDays[month - 1]; ++d) k.push_back(key(year, month, d));
            // Brings the 365 keys to 366, right after 28 February.
            if (month == 2) k.push_back(key(year, 2, 29));
        }
        return k;
    }();
    return keys;
}

std::optional<std::string> cycleKeyOf(int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > (month == 2 ? 29 : monthDays[month - 1])) return std::nullopt;
    return key(month >= 4 ? 2022 : 2023, month, day);
}

static bool digits(const std::string& s)
{
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool isLeapDayKey(const std::string& k)
{
    return k.size() == 8 && digits(k) && k.compare(4, 4, "0229") == 0;
}

// An unknown key gives an empty string, and the first key wraps to the last. For "20230301" the
// key before is "20230229", so it steps once more to "20230228"; "20230229" itself also gets
// "20230228".
std::string previousKey(const std::vector<std::string>& keys, const std::string& k)
{
    const auto at = std::find(keys.begin(), keys.end(), k);
    if (at == keys.end() || keys.empty()) return {};
    auto before = at == keys.begin() ? keys.end() - 1 : at - 1;
    // 1 March follows 28 February: the leap day is skipped.
    if (isLeapDayKey(*before) && !isLeapDayKey(k) && keys.size() > 2)
        before = before == keys.begin() ? keys.end() - 1 : before - 1;
    return *before;
}

std::string spanishDate(const std::string& k)
{
    // The digit test comes first so that stoi cannot throw.
    if (k.size() != 8 || !digits(k)) return {};
    const int month = std::stoi(k.substr(4, 2)), day = std::stoi(k.substr(6, 2));
    if (month < 1 || month > 12 || day < 1 || day > 31) return {};
    return std::to_string(day) + " de " + monthNames[month - 1];
}

}  // namespace hexaletra
