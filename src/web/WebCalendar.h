#pragma once
// The local clock and calendar in the browser: the page's Date for the time zone's
// arithmetic, the browser's Intl for the names of days and months (no ICU in the page).

#include "platform/Calendar.h"

namespace hexaletra {

class WebCalendar final : public Calendar {
public:
    DateTime now() override;
    DateTime addDays(const DateTime& t, int days) override;
    DateTime startOfDay(const DateTime& t) override;
    Weekday dayOfWeek(const DateTime& t) override;
    double secondsBetween(const DateTime& from, const DateTime& to) override;
    // The fields of ICU's patterns the game uses: yyyy, yy, MMMM, MMM, MM, M, dd, d, EEEE,
    // EEE, HH, H, mm, ss, and 'quoted' literals ('' is a quote); other letters are left out.
    std::u16string format(const DateTime& t, const std::u16string& pattern, const std::string& locale) override;
};

}  // namespace hexaletra
