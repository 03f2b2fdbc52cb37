/*
 * Converts between local date fields (DateTime) and ICU's moments (UDate, milliseconds since 1970)
 * by loading one side into a calendar object and reading the other back. That one calendar is
 * shared by all the methods and overwritten by each conversion, so an instance must not be used
 * from two threads at once, and fields must be read before the next conversion.
 */
#include "services/IcuCalendar.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace hexaletra {

struct IcuCalendar::Impl {
    std::unique_ptr<icu::TimeZone> zone;
    std::unique_ptr<icu::GregorianCalendar> calendar;

    void setFields(const DateTime& t)
    {
        // Drops what the previous call left, such as computed fields, which could otherwise
        // influence how the new ones resolve.
        calendar->clear();
        // ICU counts months from 0, so March (3) goes in as 2; fields() adds the 1 back.
        calendar->set(t.year, t.month - 1, t.day, t.hour, t.minute, t.second);
        calendar->set(UCAL_MILLISECOND, t.millisecond);
    }
    DateTime fields()
    {
        UErrorCode status = U_ZERO_ERROR;
        DateTime t;
        // The extended year runs on through the eras (1 BC is 0), where UCAL_YEAR would count from
        // 1 again.
        t.year = calendar->get(UCAL_EXTENDED_YEAR, status);
        t.month = calendar->get(UCAL_MONTH, status) + 1;
        t.day = calendar->get(UCAL_DATE, status);
        t.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
        t.minute = calendar->get(UCAL_MINUTE, status);
        t.second = calendar->get(UCAL_SECOND, status);
        t.millisecond = calendar->get(UCAL_MILLISECOND, status);
        return t;
    }
    UDate toUDate(const DateTime& t)
    {
        setFields(t);
        UErrorCode status = U_ZERO_ERROR;
        const UDate u = calendar->getTime(status);
        // A failed conversion gives 0.0, the same value as the start of 1970 in UTC.
        return U_SUCCESS(status) ? u : 0.0;
    }
    DateTime fromUDate(UDate u)
    {
        UErrorCode status = U_ZERO_ERROR;
        calendar->setTime(u, status);
        return fields();
    }
};

IcuCalendar::IcuCalendar(const std::string& zoneId) : impl_(std::make_unique<Impl>())
{
    // For an id it does not know, ICU returns its "unknown" zone, which behaves as GMT, rather
    // than null.
    impl_->zone.reset(zoneId.empty() ? icu::TimeZone::createDefault()
                                     : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
    UErrorCode status = U_ZERO_ERROR;
    impl_->calendar = std::make_unique<icu::GregorianCalendar>(*impl_->zone, icu::Locale("es", "ES"), status);
    // Dates before the Gregorian reform are not used; keep the arithmetic proleptic all the same.
    impl_->calendar->setGregorianChange(-8.64e15, status);
}

IcuCalendar::~IcuCalendar() = default;

DateTime IcuCalendar::now() { return impl_->fromUDate(icu::Calendar::getNow()); }

DateTime IcuCalendar::addDays(const DateTime& t, int days)
{
    impl_->setFields(t);
    UErrorCode status = U_ZERO_ERROR;
    // Moves the date field, not 24-hour steps: the clock time is kept across a daylight saving
    // change where it exists, and 31 January plus 1 becomes 1 February. Negative days go back.
    impl_->calendar->add(UCAL_DATE, days, status);
    return impl_->fields();
}

// Where clocks jump from 00:00 to 01:00, the missing midnight resolves to 01:00 of the same day.
DateTime IcuCalendar::startOfDay(const DateTime& t)
{
    DateTime midnight = t;
    midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
    // Normalised through the calendar, so that a day whose midnight does not exist starts when it can.
    return impl_->fromUDate(impl_->toUDate(midnight));
}

Weekday IcuCalendar::dayOfWeek(const DateTime& t)
{
    impl_->setFields(t);
    UErrorCode status = U_ZERO_ERROR;
    const int d = impl_->calendar->get(UCAL_DAY_OF_WEEK, status);  // 1 = Sunday
    // ICU's 1 to 7 become 0 to 6, so Wednesday (4) gives 3. A failure gives 0, the value for
    // Sunday.
    return static_cast<Weekday>(U_SUCCESS(status) ? d - 1 : 0);
}

double IcuCalendar::toEpochMilliseconds(const DateTime& t) { return impl_->toUDate(t); }

DateTime IcuCalendar::fromEpochMilliseconds(double milliseconds) { return impl_->fromUDate(milliseconds); }

double IcuCalendar::secondsBetween(const DateTime& from, const DateTime& to)
{
    // Real elapsed time, not a difference of clock readings: midnight to midnight over a day that
    // loses an hour is 82800 seconds. Negative when `to` is earlier.
    return (impl_->toUDate(to) - impl_->toUDate(from)) / 1000.0;
}

std::u16string IcuCalendar::format(const DateTime& t, const std::u16string& pattern, const std::string& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = icu::Locale::forLanguageTag(locale, status);
    if (U_FAILURE(status)) return {};
    icu::SimpleDateFormat formatter(icu::UnicodeString(pattern.data(), static_cast<int32_t>(pattern.size())), where,
                                    status);
    if (U_FAILURE(status)) return {};
    // The formatter deletes the calendar it adopts, so it gets a clone and ours stays alive.
    formatter.adoptCalendar(impl_->calendar->clone());  // our zone and proleptic rules
    icu::UnicodeString out;
    formatter.format(impl_->toUDate(t), out);
    // The length is passed because ICU's buffer need not end in a zero.
    return std::u16string(out.getBuffer(), static_cast<std::size_t>(out.length()));
}

}  // namespace hexaletra
