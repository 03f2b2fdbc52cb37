/*
 * Turns date keys into document names by arithmetic on their digits. yesterdaysDocument steps back
 * in the real calendar first and folds the result into the cycle second, so an empty key from the
 * first step passes through as an empty name.
 */
#include "records/DayKeys.h"

namespace hexaletra {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The caller has checked that these characters exist and are digits.
int number(const std::u16string& key, std::size_t from, std::size_t length)
{
    int n = 0;
    for (std::size_t i = from; i < from + length; ++i) n = n * 10 + (key[i] - u'0');
    return n;
}

std::u16string digits(int n, std::size_t width)
{
    std::u16string s(width, u'0');
    for (std::size_t i = width; i-- > 0; n /= 10) s[i] = static_cast<char16_t>(u'0' + n % 10);
    return s;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

std::u16string cycleDocument(const std::u16string& dateKey)
{
    if (dateKey.size() < 8 || !isDigit(dateKey[4]) || !isDigit(dateKey[5])) return {};
    const int month = number(dateKey, 4, 2);
    return (month <= 3 ? u"2023" : u"2022") + dateKey.substr(4, 2) + dateKey.substr(6, 2);
}

std::u16string dayBefore(const std::u16string& dateKey)
{
    if (dateKey.size() != 8) return {};
    for (char16_t c : dateKey)
        if (!isDigit(c)) return {};
    int year = number(dateKey, 0, 4), month = number(dateKey, 4, 2), day = number(dateKey, 6, 2);
    if (month < 1 || month > 12 || day < 1) return {};
    // The year and month settle before the day, since the length of February depends on both:
    // "20240301" gives "20240229", "20230101" gives "20221231".
    if (--day == 0) {
        if (--month == 0) {
            month = 12;
            --year;
        }
        day = daysInMonth(year, month);
    }
    // Reached from 1 January of year 0000, whose year before has no four-digit form.
    if (year < 0) return {};
    return digits(year, 4) + digits(month, 2) + digits(day, 2);
}

std::u16string yesterdaysDocument(const std::u16string& document)
{
    // "20220401" steps back to "20220331", which the cycle holds as "20230331".
    return cycleDocument(dayBefore(document));
}

}  // namespace hexaletra
