#pragma once
// The local clock and calendar from ICU: Gregorian dates in a time zone (the system's
// unless one is named), "es-ES" names when formatting.

#include <memory>
#include <string>

#include "platform/Calendar.h"

namespace hexaletra {

class IcuCalendar final : public Calendar {
public:
    // `zoneId` such as "Europe/Madrid" or "UTC"; empty means the system's zone.
    explicit IcuCalendar(const std::string& zoneId = {});
    ~IcuCalendar() override;
    IcuCalendar(const IcuCalendar&) = delete;
    IcuCalendar& operator=(const IcuCalendar&) = delete;

    DateTime now() override;
    DateTime addDays(const DateTime& t, int days) override;
    DateTime startOfDay(const DateTime& t) override;
    Weekday dayOfWeek(const DateTime& t) override;
    double secondsBetween(const DateTime& from, const DateTime& to) override;
    // An ICU pattern; empty text when the pattern or the locale cannot be used.
    std::u16string format(const DateTime& t, const std::u16string& pattern, const std::string& locale) override;

    // Milliseconds since 1970 of a local date and time in this calendar's zone.
    double toEpochMilliseconds(const DateTime& t);
    // The local date and time in this calendar's zone of a moment in milliseconds since 1970.
    DateTime fromEpochMilliseconds(double milliseconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hexaletra
