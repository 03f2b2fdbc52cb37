// The countdown and the new day in time zones whose clocks spring forward at midnight,
// on ICU's calendar of each zone (a desktop test: ICU is the desktop's calendar).

#include <gtest/gtest.h>

#include "engine/HeadlessDriver.h"
#include "game/Game.h"
#include "platform/Text.h"
#include "services/IcuCalendar.h"
#include "startup/DayLoader.h"
#include "startup/ShowDate.h"
#include "startup/TimeNextDay.h"
#include "support/CountdownScene.h"
#include "support/Doubles.h"
#include "support/PinnedIcuCalendar.h"
#include "support/StartupScene.h"

using namespace hexaletra;

namespace {

struct CountdownZones : test::CountdownScene {};

}  // namespace

// Where the clocks spring forward at midnight, a date begins at 01:00 (ICU's calendar of the
// zone): the countdown aims at the next date's first instant, whatever its clock time, so
// the short day lasts 23 hours on the countdown and the new day starts in its last second.
TEST_F(CountdownZones, CountsToTheFirstInstantOfTheNextDateWhereMidnightIsSkipped)
{
    struct Case {
        const char* zone;
        int year, month, day;  // the date whose midnight is skipped
    };
    const Case cases[] = {
        {"America/Santiago", 2024, 9, 8},
        {"America/Asuncion", 2024, 10, 6},
        {"America/Havana", 2024, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        test::PinnedIcuCalendar icu(c.zone);
        s.services.calendar = &icu;
        const DateTime before = icu.addDays({c.year, c.month, c.day, 12, 0, 0, 0}, -1);
        struct Moment {
            DateTime at;
            std::u16string text;
            bool newDay;
        };
        const Moment moments[] = {
            {{before.year, before.month, before.day, 23, 0, 0, 0}, u"1:00:00", false},
            {{before.year, before.month, before.day, 23, 59, 59, 500}, u"0:00:00", true},
            {{c.year, c.month, c.day, 1, 0, 0, 0}, u"23:00:00", false},  // its first instant
            {{c.year, c.month, c.day, 12, 0, 0, 0}, u"12:00:00", false},
            {{c.year, c.month, c.day, 23, 0, 0, 0}, u"1:00:00", false},
            {{c.year, c.month, c.day, 23, 59, 59, 500}, u"0:00:00", true},
        };
        for (const Moment& m : moments) {
            SCOPED_TRACE(testing::Message() << m.at.day << " " << m.at.hour << ":" << m.at.minute);
            icu.pinned = m.at;
            driver.load("Game");
            dayLoaded();
            driver.step();
            EXPECT_EQ(shown(), m.text);
            EXPECT_EQ(newDaySequences(), m.newDay ? 1 : 0);
        }

        // Frame by frame through the short day's end: the scene is built again on the next date.
        icu.pinned = {c.year, c.month, c.day, 23, 59, 58, 0};
        driver.load("Game");
        dayLoaded();
        const int builds = scene.builds;
        EXPECT_TRUE(driver.runUntil(
            [&] {
                icu.advanceSeconds(driver.frameTime());
                return scene.builds == builds + 1;
            },
            6.0f));
        EXPECT_EQ(scene.date->todayDate, toU16(c.year) + (c.month < 10 ? u"0" : u"") + toU16(c.month) +
                                             (c.day + 1 < 10 ? u"0" : u"") + toU16(c.day + 1));
        s.services.calendar = &s.calendar;
        driver.load("Game");
    }
}
