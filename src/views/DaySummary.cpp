#include "views/DaySummary.h"

#include "engine/Engine.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "progress/PlayerStats.h"
#include "puzzle/Ranks.h"
#include "views/ShowPopUP.h"

namespace hexaletra {

namespace {

void show(TextLabel* label, const std::u16string& text)
{
    if (label) label->setText(text);
}

std::u16string count(int32_t n, const char16_t* one, const char16_t* many)
{
    return toU16(n) + u" " + (n == 1 ? one : many);
}

}  // namespace

void DaySummary::Fill(const DayResult& day, int32_t streak, const std::u16string& heading)
{
    show(dayTXT, heading);
    show(wordsTXT, toU16(day.found) + u" de " + toU16(day.total) + u" palabras");
    show(pointsTXT, count(day.points, u"punto", u"puntos"));
    show(rankTXT, Ranks::name(day.rank));
    show(mainWordTXT, day.mainWordFound ? u"Palabra del día: encontrada" : u"Palabra del día: no encontrada");
    show(streakTXT, u"Racha: " + count(streak, u"día", u"días"));
}

void DaySummary::ShowToday()
{
    if (!stats) return;
    // Today's row may still be on its way to the save file (a word is saved a second later).
    const DayResult day = stats->today();
    if (day.total <= 0 || day.found < day.total) return;  // only a completed day
    std::vector<DayResult> days = services().save->loadDayResults();
    std::erase_if(days, [&](const DayResult& d) { return d.date == day.date; });
    days.push_back(day);
    Fill(day, PlayerStats::summarize(days, day.date).currentStreak, u"HOY");
    if (panel) panel->open();
}

void DaySummary::ShowYesterdayOnce()
{
    if (!stats) return;
    const std::string yesterday = PlayerStats::shiftKey(stats->todayKey(), -1);
    if (yesterday.empty()) return;
    SaveFile& save = *services().save;
    if (toUtf8(save.loadString(kShownKey, u"")) == yesterday) return;
    const std::vector<DayResult> days = save.loadDayResults();
    const std::optional<DayResult> day = [&]() -> std::optional<DayResult> {
        for (const DayResult& d : days)
            if (d.date == yesterday && d.found > 0) return d;
        return std::nullopt;
    }();
    if (!day) return;
    save.saveString(kShownKey, fromUtf8(yesterday));
    start(showYesterdayLater(*day, PlayerStats::summarize(days, yesterday).currentStreak));
}

Routine DaySummary::showYesterdayLater(DayResult day, int32_t streak)
{
    co_await wait(delay);
    Fill(day, streak, u"AYER");
    if (panel) panel->open();
}

void DaySummary::Hide()
{
    if (panel) panel->close();
}

}  // namespace hexaletra
