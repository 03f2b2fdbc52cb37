/*
 * Does calendar arithmetic by sending a DateTime through the browser's Date and back. epochMs()
 * reads the fields as local time and gives milliseconds; fieldsOf() turns milliseconds into local
 * fields, so a day beyond the month's end comes back as a proper date. format() walks a pattern
 * from left to right and asks Intl for the names of months and weekdays. No state is kept between
 * calls.
 */
#include "web/WebCalendar.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/Text.h"

namespace hexaletra {

namespace {

// Local time: the fields of `ms` since the epoch (NaN: now) into out[0..6]; returns the weekday.
EM_JS(int, hx_date_fields, (double ms, int* out), {
    const d = isNaN(ms) ? new Date() : new Date(ms);
    const f = [d.getFullYear(), d.getMonth() + 1, d.getDate(), d.getHours(), d.getMinutes(), d.getSeconds(),
               d.getMilliseconds()];
    for (let i = 0; i < 7; i++) HEAP32[(out >> 2) + i] = f[i];
    return d.getDay();
});

// Milliseconds since the epoch of a local date and time (days may run over the month).
EM_JS(double, hx_date_ms, (int y, int mo, int d, int h, int mi, int s, int ms), {
    const t = new Date(2000, 0, 1);
    t.setFullYear(y, mo - 1, d);
    t.setHours(h, mi, s, ms);
    return t.getTime();
});

// The name of a weekday ("weekday") or month ("month"), long or short, under a locale; malloc'd UTF-8.
EM_JS(char*, hx_date_name, (double ms, const char* field, int longForm, const char* locale), {
    let text = "";
    try {
        // The key is set at run time because the caller picks the field: "month" with longForm
        // gives {month: "long"}.
        const options = {};
        options[UTF8ToString(field)] = longForm ? "long" : "short";
        // An empty locale falls back to es-ES. A malformed locale tag makes Intl throw, and the
        // name is then empty.
        text = new Intl.DateTimeFormat(UTF8ToString(locale) || "es-ES", options).format(new Date(ms));
    } catch (e) {
        text = "";
    }
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

double epochMs(const DateTime& t) { return hx_date_ms(t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond); }

DateTime fieldsOf(double ms, int* weekday = nullptr)
{
    int f[7] = {};
    const int w = hx_date_fields(ms, f);
    if (weekday) *weekday = w;
    return DateTime{f[0], f[1], f[2], f[3], f[4], f[5], f[6]};
}

std::u16string padded(int value, std::size_t width)
{
    // The width is a minimum: 7 at width 2 gives "07", while 2024 at width 1 stays "2024".
    std::u16string digits = toU16(value);
    while (digits.size() < width) digits.insert(digits.begin(), u'0');
    return digits;
}

std::u16string name(const DateTime& t, const char* field, bool longForm, const std::string& locale)
{
    char* text = hx_date_name(epochMs(t), field, longForm ? 1 : 0, locale.c_str());
    std::u16string out = fromUtf8(text ? text : "");
    // hx_date_name allocated the text with _malloc, so it is released here, after the copy.
    std::free(text);
    return out;
}

}  // namespace

// NaN is the sign by which hx_date_fields takes the current time.
DateTime WebCalendar::now() { return fieldsOf(__builtin_nan("")); }

DateTime WebCalendar::addDays(const DateTime& t, int days)
{
    DateTime moved = t;
    // The day may leave the month: 30 January plus 3 is day 33, which Date turns into 2 February.
    // Moving the day field instead of adding 24 hours keeps the clock time when daylight saving
    // starts or ends in between.
    moved.day += days;
    return fieldsOf(epochMs(moved));
}

DateTime WebCalendar::startOfDay(const DateTime& t)
{
    DateTime midnight = t;
    midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
    return fieldsOf(epochMs(midnight));
}

Weekday WebCalendar::dayOfWeek(const DateTime& t)
{
    int weekday = 0;
    fieldsOf(epochMs(t), &weekday);
    // getDay() counts from Sunday as 0, so the cast needs Weekday to be numbered the same way.
    return static_cast<Weekday>(weekday);
}

// This is elapsed time, so two midnights around a daylight saving change are not 86400 seconds
// apart; it is negative when `to` is the earlier one.
double WebCalendar::secondsBetween(const DateTime& from, const DateTime& to) { return (epochMs(to) - epochMs(from)) / 1000.0; }

std::u16string WebCalendar::format(const DateTime& t, const std::u16string& pattern, const std::string& locale)
{
    std::u16string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char16_t c = pattern[i];
        if (c == u'\'') {
            if (i + 1 < pattern.size() && pattern[i + 1] == u'\'') {
                out.push_back(u'\'');
                i += 2;
                continue;
            }
            // A quote that is not closed takes the rest of the pattern as literal text.
            const std::size_t end = pattern.find(u'\'', i + 1);
            out += pattern.substr(i + 1, (end == std::u16string::npos ? pattern.size() : end) - i - 1);
            i = end == std::u16string::npos ? pattern.size() : end + 1;
            continue;
        }
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letter) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The length of a run of one letter selects the form, so the whole run is consumed
        // together.
        std::size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        switch (c) {
        case u'y':
            // For 2024, "yy" gives "24" and "yyyy" gives "2024".
            out += n == 2 ? padded(t.year % 100, 2) : padded(t.year, n);
            break;
        case u'M':
            // For March, "M" gives "3" and "MM" gives "03"; three letters ask for the short name,
            // four or more for the long one.
            out += n >= 4 ? name(t, "month", true, locale) : n == 3 ? name(t, "month", false, locale) : padded(t.month, n);
            break;
        case u'd':
            out += padded(t.day, n);
            break;
        case u'E':
            out += name(t, "weekday", n >= 4, locale);
            break;
        case u'H':
            out += padded(t.hour, n);
            break;
        case u'm':
            out += padded(t.minute, n);
            break;
        case u's':
            out += padded(t.second, n);
            break;
        default:
            break;
        }
        i += n;
    }
    return out;
}

}  // namespace hexaletra
