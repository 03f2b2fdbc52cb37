/*
 * Reads the clock once and derives the header text and both date keys from that moment, so that
 * midnight passing between two readings cannot make them disagree.
 */
#include "startup/ShowDate.h"

#include "engine/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace hexaletra {

void ShowDate::created()
{
    Calendar& calendar = *services().calendar;
    const DateTime moment = calendar.now();
    today = moment;
    yesterday = calendar.addDays(moment, -1);
    if (mainClock) mainClock->setText(calendar.format(moment, myFormat, "es-ES"));
    todayDate = calendar.format(moment, numFormat, "es-ES");
    yesterdayDate = calendar.format(yesterday, numFormat, "es-ES");
    log().info("YESTERDAY: " + toUtf8(yesterdayDate) + " TODAY: " + toUtf8(todayDate));
}

}  // namespace hexaletra
