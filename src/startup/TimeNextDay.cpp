#include "startup/TimeNextDay.h"

#include <cmath>

#include "engine/Engine.h"
#include "startup/Config.h"
#include "platform/Text.h"
#include "startup/DayLoader.h"

namespace hexaletra {

namespace {

std::u16string twoDigits(long long v)
{
    std::u16string s = toU16(v);
    return s.size() < 2 ? u"0" + s : s;
}

}  // namespace

void TimeNextDay::step(float frameTime)
{
    if (!readyUpdate) {
        if (!dayLoader || !dayLoader->readyGame) return;
        readyUpdate = true;
    }
    adsEverySeconds = static_cast<float>(dayLoader->adsTime);

    Calendar& calendar = *services().calendar;
    const DateTime now = calendar.now();
    today = calendar.startOfDay(now);
    // The next date's first instant, whatever its clock time. Where the clocks spring forward
    // at midnight a date starts at 01:00, and one day after that start is 01:00 of the date
    // after, an hour late. So: noon of today's date, one day on, then back to its start.
    const DateTime noon{now.year, now.month, now.day, 12, 0, 0, 0};
    tomorrow = calendar.startOfDay(calendar.addDays(noon, 1));
    // Whole hours, minutes and seconds of the time left, each cut, never rounded.
    const double left = calendar.secondsBetween(now, tomorrow);
    const long long whole = left > 0.0 ? static_cast<long long>(std::floor(left)) : 0;
    const long long hours = whole / 3600;
    const long long minutes = whole / 60 % 60;
    const long long seconds = whole % 60;
    if (timeTXT) timeTXT->setText(toU16(hours) + u":" + twoDigits(minutes) + u":" + twoDigits(seconds));
    engine().wakeWithin(left - static_cast<double>(whole) + 0.001);  // the next whole second

    if (hours == Config::hora && minutes == Config::mins && seconds == Config::secs && !newDayStarted_) {
        newDayStarted_ = true;
        if (newDay) newDay();
    }

    timer += frameTime;
    Adverts& ads = *services().ads;
    // Never while a press is held: the advert would take its release, and the press its
    // action. It shows in the frame of the release, over what the press opened.
    if (timer > adsEverySeconds && !engine().pressHeld() && ads.interstitialAvailable()) {
        timer = 0.0f;
        ads.showInterstitial(whileAlive([this] { InterstitialClosed(); }));
    }
}

void TimeNextDay::InterstitialClosed() { timer = 0.0f; }

}  // namespace hexaletra
