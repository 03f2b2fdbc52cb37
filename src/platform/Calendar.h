#pragma once
// The local clock and calendar. Served by ICU on the desktop.

#include <cstdint>
#include <string>

namespace hexaletra {

// A local civil date and time.
struct DateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

enum class Weekday { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class Calendar {
public:
    virtual ~Calendar() = default;
    virtual DateTime now() = 0;
    virtual DateTime addDays(const DateTime& t, int days) = 0;   // same clock time, other date
    virtual DateTime startOfDay(const DateTime& t) = 0;          // 00:00:00.000 of t's date
    virtual Weekday dayOfWeek(const DateTime& t) = 0;
    virtual double secondsBetween(const DateTime& from, const DateTime& to) = 0;
    // Formats with an ICU/.NET-style pattern ("yyyyMMdd", "EEEE d 'de' MMMM") under a locale ("es-ES").
    virtual std::u16string format(const DateTime& t, const std::u16string& pattern, const std::string& locale) = 0;
};

}  // namespace hexaletra
