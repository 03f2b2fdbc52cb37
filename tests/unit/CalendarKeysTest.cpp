// Today's and yesterday's date keys and the header date, from the test clock and from
// ICU (zone fixed to UTC), and the ICU calendar and upper-casing services themselves.

#include <chrono>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "services/IcuCalendar.h"
#include "services/IcuTextCase.h"
#include "records/DayKeys.h"
#include "startup/ShowDate.h"
#include "support/Doubles.h"
#include "support/PinnedIcuCalendar.h"

using namespace hexaletra;

namespace {

using test::PinnedIcuCalendar;

// One moment and the three texts ShowDate must make of it: the yyyyMMdd keys of that day and the
// day before, and the Spanish weekday and date for the header.
struct KeyCase {
    DateTime moment;
    std::u16string today, yesterday, header;
};

// Starts of months and years make yesterday cross a boundary. 2024 and 2000 are leap years and
// give 29 February; 2023 and 2100 give the 28th, 2100 because it divides by 100 but not by 400.
const KeyCase kKeyCases[] = {
    {{2025, 1, 1, 10, 0, 0}, u"20250101", u"20241231", u"miércoles 1 de enero"},
    {{2024, 3, 1, 8, 30, 0}, u"20240301", u"20240229", u"viernes 1 de marzo"},
    {{2023, 3, 1, 8, 30, 0}, u"20230301", u"20230228", u"miércoles 1 de marzo"},
    {{2100, 3, 1, 0, 0, 0}, u"21000301", u"21000228", u"lunes 1 de marzo"},
    {{2000, 3, 1, 0, 0, 0}, u"20000301", u"20000229", u"miércoles 1 de marzo"},
    {{2024, 3, 15, 12, 0, 0}, u"20240315", u"20240314", u"viernes 15 de marzo"},
    {{2024, 4, 1, 23, 59, 59, 999}, u"20240401", u"20240331", u"lunes 1 de abril"},  // the last moment of a day
};

// Builds a scene with ShowDate on the given clock and returns what it produced.
void checkKeys(Calendar& calendar, const std::function<void(const DateTime&)>& setNow)
{
    // Each case gets its own services and driver, so the log checked below holds nothing from the
    // case before.
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(toUtf8(c.today));
        test::TestServices s;
        // The services take a bare pointer: the calendar belongs to the calling test and outlives
        // this round's driver.
        s.services.calendar = &calendar;
        // The clock must be set before the scene loads, since the results are read as soon as load
        // returns.
        setNow(c.moment);
        HeadlessDriver driver(s.services);
        ShowDate* date = nullptr;
        TextLabel* clock = nullptr;
        driver.engine().registerScene("Game", [&](Engine&, SceneObject& root) {
            SceneObject* header = root.addChild("Header");
            clock = &header->addLabel();
            date = header->addComponent<ShowDate>();
            date->mainClock = clock;
        });
        driver.load("Game");
        EXPECT_EQ(date->todayDate, c.today);
        EXPECT_EQ(date->yesterdayDate, c.yesterday);
        EXPECT_EQ(clock->text, c.header);
        EXPECT_EQ(date->yesterday.hour, c.moment.hour) << "the same clock time on the day before";
        // Stops the function when the count is wrong, because the next lines index the first
        // entry.
        ASSERT_EQ(s.log.lines.size(), 1u);
        EXPECT_FALSE(s.log.lines[0].error);
        EXPECT_EQ(s.log.lines[0].text, "YESTERDAY: " + toUtf8(c.yesterday) + " TODAY: " + toUtf8(c.today));
    }
}

}  // namespace

TEST(ShowDate, KeysFromTheTestClock)
{
    test::FakeCalendar calendar;
    checkKeys(calendar, [&](const DateTime& t) { calendar.current = t; });
}

TEST(ShowDate, KeysFromIcu)
{
    PinnedIcuCalendar calendar;
    checkKeys(calendar, [&](const DateTime& t) { calendar.pinned = t; });
}

TEST(IcuCalendar, DateArithmetic)
{
    IcuCalendar icu("UTC");
    // addDays moves the date and leaves the time of day as it was, down to the millisecond. Going
    // 366 days back from 1 March 2024 gives 1 March 2023, since 29 February 2024 lies between.
    EXPECT_EQ(icu.addDays({2024, 2, 28, 13, 14, 15, 16}, 1), (DateTime{2024, 2, 29, 13, 14, 15, 16}));
    EXPECT_EQ(icu.addDays({2023, 2, 28, 13, 14, 15, 16}, 1), (DateTime{2023, 3, 1, 13, 14, 15, 16}));
    EXPECT_EQ(icu.addDays({2024, 12, 31, 23, 59, 59, 999}, 1), (DateTime{2025, 1, 1, 23, 59, 59, 999}));
    EXPECT_EQ(icu.addDays({2025, 1, 1, 0, 0, 0, 0}, -1), (DateTime{2024, 12, 31, 0, 0, 0, 0}));
    EXPECT_EQ(icu.addDays({2024, 3, 1, 6, 0, 0, 0}, -366), (DateTime{2023, 3, 1, 6, 0, 0, 0}));
    EXPECT_EQ(icu.startOfDay({2024, 7, 9, 17, 45, 3, 250}), (DateTime{2024, 7, 9, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(icu.secondsBetween({2024, 4, 2, 23, 0, 0, 0}, {2024, 4, 3, 0, 0, 0, 0}), 3600.0);
    EXPECT_DOUBLE_EQ(icu.secondsBetween({2024, 4, 2, 23, 59, 59, 500}, {2024, 4, 3, 0, 0, 0, 0}), 0.5);
    // Two days and not one, because 2024 has a 29 February.
    EXPECT_DOUBLE_EQ(icu.secondsBetween({2024, 2, 28, 0, 0, 0, 0}, {2024, 3, 1, 0, 0, 0, 0}), 2 * 86400.0);

    const std::pair<DateTime, Weekday> weekdays[] = {
        {{2024, 4, 5}, Weekday::Friday},  {{2024, 4, 6}, Weekday::Saturday}, {{2024, 4, 7}, Weekday::Sunday},
        {{2024, 4, 8}, Weekday::Monday},  {{2000, 2, 29}, Weekday::Tuesday}, {{2023, 1, 1}, Weekday::Sunday},
    };
    for (auto& [date, expected] : weekdays) EXPECT_EQ(icu.dayOfWeek(date), expected) << date.day;
}

TEST(IcuCalendar, DaysAroundTheClockChangeAreShortOrLong)
{
    IcuCalendar madrid("Europe/Madrid");
    // Spring forward on 31 March 2024, fall back on 27 October 2024.
    EXPECT_DOUBLE_EQ(madrid.secondsBetween({2024, 3, 31}, {2024, 4, 1}), 23 * 3600.0);
    // The difference counts elapsed time, not the hours on the clock face: from midnight to
    // midnight it is 23 hours when one hour is skipped and 25 when one is repeated.
    EXPECT_DOUBLE_EQ(madrid.secondsBetween({2024, 10, 27}, {2024, 10, 28}), 25 * 3600.0);
    // The next midnight is the start of the day plus one calendar day. From 23:00 it is one hour
    // away; 24 fixed hours added to the start of this short day would end at 01:00 and give 7200
    // s.
    EXPECT_DOUBLE_EQ(madrid.secondsBetween({2024, 3, 31, 23, 0, 0}, madrid.addDays(madrid.startOfDay({2024, 3, 31, 23, 0, 0}), 1)),
                     3600.0);
    // Noon stays noon although only 23 hours pass between the two moments.
    EXPECT_EQ(madrid.addDays({2024, 3, 30, 12, 0, 0}, 1), (DateTime{2024, 3, 31, 12, 0, 0}));
}

TEST(IcuCalendar, NowIsTheSystemClock)
{
    IcuCalendar icu("UTC");
    const double before = std::chrono::duration<double, std::milli>(
                              std::chrono::system_clock::now().time_since_epoch()).count();
    // Goes from the clock to calendar fields and back to milliseconds, so an error in either
    // direction would show.
    const double now = icu.toEpochMilliseconds(icu.now());
    // The margin of two seconds leaves room for the time that passes between the two clock
    // readings.
    EXPECT_NEAR(now, before, 2000.0);
}

TEST(IcuCalendar, FormatsWithSpanishNames)
{
    IcuCalendar icu("UTC");
    const DateTime t{2024, 8, 3, 7, 5, 9};
    // Doubled pattern letters pad with a zero (August is 08, seven o'clock 07), a single d does
    // not (3), and text in quotes is copied as it stands.
    EXPECT_EQ(icu.format(t, u"yyyyMMdd", "es-ES"), u"20240803");
    EXPECT_EQ(icu.format(t, u"EEEE d 'de' MMMM 'de' yyyy", "es-ES"), u"sábado 3 de agosto de 2024");
    EXPECT_EQ(icu.format(t, u"HH:mm:ss", "es-ES"), u"07:05:09");
    EXPECT_EQ(icu.format({2024, 9, 18}, u"EEEE, d MMMM", "es-ES"), u"miércoles, 18 septiembre");
}

TEST(IcuTextCase, EachCharacterTakesItsSimpleUpperCase)
{
    IcuTextCase upper;
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"ñandú", u"ÑANDÚ"},
        {u"pingüino", u"PINGÜINO"},
        {u"Ärger ÿ", u"ÄRGER Ÿ"},
        {u"straße", u"STRAßE"},          // no one-character capital: kept, the length too
        {u"ﬁn", u"ﬁN"},                  // ligature without a simple mapping
        {u"ǆ", u"Ǆ"},
        {u"σς", u"ΣΣ"},
        {u"ıi", u"II"},
        {u"\xD801\xDC28", u"\xD801\xDC00"},  // outside the 16-bit range, as a surrogate pair
        {u"a\xD800" u"b", u"A\xD800" u"B"},   // a lone surrogate stays
        {u"", u""},
    };
    for (auto& [in, out] : cases) {
        EXPECT_EQ(upper.toUpper(in), out) << toUtf8(in);
        // Checked apart from the text to state the rule: upper-casing keeps the number of 16-bit
        // units. With ß turned into SS, "straße" would grow from 6 to 7.
        EXPECT_EQ(upper.toUpper(in).size(), in.size());
    }
}

TEST(DayKeys, DatesMapOntoTheContentCycle)
{
    using Key = std::u16string (*)(const std::u16string&);
    // The three functions share one signature, so one table can hold them by pointer; the name is
    // carried along only for the failure message.
    struct Case {
        const char* function;
        Key key;
        std::u16string in, out;
        const char* why;
    };
    // cycleDocument keeps month and day and changes the year: 2022 from April to December, 2023
    // from January to March. dayBefore follows the real calendar instead, leap years included.
    // Both answer a malformed date with an empty key, such as one with seven digits or a letter,
    // and dayBefore does so for month 00 too.
    const Case cases[] = {
        {"cycleDocument", cycleDocument, u"20240315", u"20230315", ""},
        {"cycleDocument", cycleDocument, u"20240401", u"20220401", ""},
        {"cycleDocument", cycleDocument, u"20241231", u"20221231", ""},
        {"cycleDocument", cycleDocument, u"20240229", u"20230229", "a document the cycle does not have"},
        {"cycleDocument", cycleDocument, u"2024xx02", u"", ""},
        {"cycleDocument", cycleDocument, u"", u"", ""},

        {"dayBefore", dayBefore, u"20240301", u"20240229", ""},
        {"dayBefore", dayBefore, u"20230301", u"20230228", ""},
        {"dayBefore", dayBefore, u"21000301", u"21000228", ""},
        {"dayBefore", dayBefore, u"20000301", u"20000229", ""},
        {"dayBefore", dayBefore, u"20250101", u"20241231", ""},
        {"dayBefore", dayBefore, u"20240402", u"20240401", ""},
        {"dayBefore", dayBefore, u"20240001", u"", ""},
        {"dayBefore", dayBefore, u"2024040", u"", ""},
        {"dayBefore", dayBefore, u"2024a402", u"", ""},

        // Each document carries the list of the cycle's day before it as yesterday's.
        {"yesterdaysDocument", yesterdaysDocument, u"20220402", u"20220401", ""},
        {"yesterdaysDocument", yesterdaysDocument, u"20220401", u"20230331", "the first day follows the last"},
        {"yesterdaysDocument", yesterdaysDocument, u"20230301", u"20230228", ""},
        {"yesterdaysDocument", yesterdaysDocument, u"20230101", u"20221231", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.key(c.in), c.out) << c.function << "(\"" << toUtf8(c.in) << "\") " << c.why;
}
