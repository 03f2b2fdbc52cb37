#pragma once
// ICU's calendar of a named time zone, with its clock held at a moment the test sets and
// moves: the real arithmetic of dates, days and clock changes, and a settable now.

#include <string>

#include "platform/Calendar.h"
#include "services/IcuCalendar.h"

namespace hexaletra::test {

class PinnedIcuCalendar : public Calendar {
public:
    explicit PinnedIcuCalendar(const std::string& zone = "UTC") : icu(zone) {}
    IcuCalendar icu;
    DateTime pinned;

    // Moves the held moment on by `seconds` of real time (across any clock change).
    void advanceSeconds(double seconds)
    {
        pinned = icu.fromEpochMilliseconds(icu.toEpochMilliseconds(pinned) + seconds * 1000.0);
    }
    DateTime now() override { return pinned; }
    DateTime addDays(const DateTime& t, int days) override { return icu.addDays(t, days); }
    DateTime startOfDay(const DateTime& t) override { return icu.startOfDay(t); }
    Weekday dayOfWeek(const DateTime& t) override { return icu.dayOfWeek(t); }
    double secondsBetween(const DateTime& a, const DateTime& b) override { return icu.secondsBetween(a, b); }
    std::u16string format(const DateTime& t, const std::u16string& p, const std::string& l) override
    {
        return icu.format(t, p, l);
    }
};

}  // namespace hexaletra::test
