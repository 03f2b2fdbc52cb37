/*
 * Turns stored day results into totals, streaks and a strip of recent days, and shows them on
 * labels and bars. RecordToday adds or replaces today's row and Reload drops the rows in memory;
 * both end in Refresh, which has summarize rebuild stats_ from days_ and then redraws. ShowDay
 * reads the strip in stats_, so it has something to show only after a Refresh. Date keys are eight
 * digits, year first, and are turned into day numbers for all calendar arithmetic.
 */
#include "progress/PlayerStats.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "progress/LoadedDay.h"
#include "puzzle/Puzzle.h"
#include "puzzle/Ranks.h"

namespace hexaletra {

namespace {

using std::chrono::sys_days;

// The day number of a date key, or nothing for a key that is no date.
std::optional<sys_days> dayOf(const std::string& key)
{
    // With eight digits guaranteed, the std::stoi calls below can neither throw nor overflow.
    if (key.size() != 8 || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{std::stoi(key.substr(0, 4))},
                                           std::chrono::month{static_cast<unsigned>(std::stoi(key.substr(4, 2)))},
                                           std::chrono::day{static_cast<unsigned>(std::stoi(key.substr(6, 2)))}};
    // Refuses digits that name no real day, such as 20230229 or a month 13.
    if (!date.ok()) return std::nullopt;
    return sys_days{date};
}

// The inverse of dayOf: zero padding keeps the key at eight digits, so 5 March 2024 becomes
// 20240305.
std::string keyOf(sys_days day)
{
    const std::chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// A stored row alone does not make a day played; it needs at least one found word.
bool played(const DayResult& day) { return day.found > 0; }

void show(TextLabel* label, const std::u16string& text)
{
    if (label) label->setText(text);
}

// "23 DIC" of a date key.
std::u16string shortDate(const std::string& key)
{
    static const char16_t* const kMonths[12] = {u"ENE", u"FEB", u"MAR", u"ABR", u"MAY", u"JUN",
                                                u"JUL", u"AGO", u"SEP", u"OCT", u"NOV", u"DIC"};
    const std::optional<sys_days> day = dayOf(key);
    // A key that is no date is shown as it stands. Past this point the month is 1 to 12, so the
    // table index is in range.
    if (!day) return fromUtf8(key);
    const std::chrono::year_month_day date{*day};
    return toU16(static_cast<unsigned>(date.day())) + u" " + kMonths[static_cast<unsigned>(date.month()) - 1];
}

}  // namespace

// Goes through day numbers, so month and year ends come out right: 20231231 shifted by 1 is
// 20240101. A key that is no date gives an empty string.
std::string PlayerStats::shiftKey(const std::string& key, int days)
{
    const std::optional<sys_days> day = dayOf(key);
    return day ? keyOf(*day + std::chrono::days{days}) : std::string();
}

// Works on its arguments alone. The rows may come in any order, since the map sorts them by day;
// it holds pointers into the caller's vector, which must stay unchanged during the call.
Statistics PlayerStats::summarize(const std::vector<DayResult>& days, const std::string& todayKey, int recentDays)
{
    Statistics s;
    std::map<sys_days, const DayResult*> byDay;
    const std::optional<sys_days> today = dayOf(todayKey);
    for (const DayResult& day : days) {
        const std::optional<sys_days> d = dayOf(day.date);
        if (!d) continue;
        // Rows after today, as a clock set back can leave, are counted but kept out of every other
        // figure. If todayKey is no date, no row is treated as future.
        if (today && *d > *today) {
            ++s.futureRows;
            continue;
        }
        byDay[*d] = &day;
        if (!played(day)) continue;
        ++s.daysPlayed;
        s.bestRank = std::max(s.bestRank, day.rank);
        if (day.mainWordFound) ++s.mainWords;
    }

    // The best run of consecutive played days.
    int32_t run = 0;
    std::optional<sys_days> previous;
    for (const auto& [d, day] : byDay) {
        if (!played(*day)) {
            run = 0;
            previous.reset();
            continue;
        }
        // Played days 1, 2, 3 and 5 give runs of 1, 2, 3 and then 1 again, so the best streak is
        // 3.
        run = previous && *previous + std::chrono::days{1} == d ? run + 1 : 1;
        previous = d;
        s.bestStreak = std::max(s.bestStreak, run);
    }

    // Without a valid today the totals and the best streak still stand, but the current streak and
    // the recent days have no day to count from.
    if (!today) return s;
    auto playedOn = [&](sys_days d) {
        auto it = byDay.find(d);
        return it != byDay.end() && played(*it->second);
    };
    // Today without a word yet does not break the streak: the day is not over.
    sys_days d = playedOn(*today) ? *today : *today - std::chrono::days{1};
    // Counts backwards to the first day that has no row or no found word. With the 10th to the
    // 12th played and nothing yet on the 13th, it starts at the 12th and counts 3.
    while (playedOn(d)) {
        ++s.currentStreak;
        d -= std::chrono::days{1};
    }

    // Oldest day first and today last. A day without a row still gets an entry, with no result, so
    // positions match calendar days and the bars can use the same index.
    for (int back = recentDays - 1; back >= 0; --back) {
        const sys_days at = *today - std::chrono::days{back};
        Statistics::Day entry{keyOf(at), std::nullopt};
        if (auto it = byDay.find(at); it != byDay.end()) entry.result = *it->second;
        s.recent.push_back(std::move(entry));
    }
    return s;
}

std::string PlayerStats::todayKey() const
{
    // The empty key is no date, so summarize then leaves out the current streak and the recent
    // days.
    if (!loadedDay) return {};
    // The clock's date: when today's document was missing the loading component plays the
    // fallback day under the fallback key, but the day played is still today.
    const std::u16string clock = loadedDay->clockDate();
    return toUtf8(clock.empty() ? loadedDay->todayKey() : clock);
}

DayResult PlayerStats::today() const
{
    // Before the puzzle and the progress are wired, the row carries only its date.
    if (!dayPuzzle || !progress) {
        DayResult day;
        day.date = todayKey();
        return day;
    }
    return Puzzle(*dayPuzzle, *progress).dayRow(todayKey());
}

// SaveNewWords calls this inside its save transaction, so the day's row is written together with
// the scores and found-flags.
void PlayerStats::RecordToday()
{
    const DayResult day = today();
    // A key that is no date, or a day without a found word, is not stored.
    if (!dayOf(day.date) || day.found <= 0) return;
    services().save->saveDayResult(day);
    // The history as it now stands, without reading the file again.
    auto it = std::find_if(days_.begin(), days_.end(), [&](const DayResult& d) { return d.date == day.date; });
    // Replacing the row of the same date keeps today from being counted again at each found word.
    if (it != days_.end())
        *it = day;
    else
        days_.push_back(day);
    Refresh();
}

// Searches the rows themselves, not the summary, so it also finds a row dated after today.
std::optional<DayResult> PlayerStats::resultOf(const std::string& date) const
{
    for (const DayResult& day : days_)
        if (day.date == date) return day;
    return std::nullopt;
}

void PlayerStats::Refresh()
{
    // The file is read only while no rows are in memory; later calls work on days_ as RecordToday
    // keeps it.
    if (days_.empty()) days_ = services().save->loadDayResults();
    stats_ = summarize(days_, todayKey());
    const Statistics& s = stats_;
    // Logged again only when the number changes, as Refresh runs after every recorded word.
    if (s.futureRows > 0 && s.futureRows != futureRowsTold_) {
        futureRowsTold_ = s.futureRows;
        log().error("Statistics: " + std::to_string(s.futureRows) + " day row(s) dated after today (" + todayKey() +
                    ") are left out");
    }
    show(daysPlayedTXT, toU16(s.daysPlayed));
    show(streakTXT, toU16(s.currentStreak));
    show(bestStreakTXT, toU16(s.bestStreak));
    show(bestRankTXT, s.bestRank < 0 ? u"—" : Ranks::name(s.bestRank));
    show(mainWordsTXT, toU16(s.mainWords));

    int latest = -1;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SceneObject* bar = bars[i];
        if (!bar) continue;
        // There may be more bars than recent days; a bar beyond them is drawn like a day without
        // words.
        const Statistics::Day* day = i < s.recent.size() ? &s.recent[i] : nullptr;
        const DayResult* r = day && day->result ? &*day->result : nullptr;
        // The test on total avoids a division by zero.
        const float share = r && r->total > 0 ? static_cast<float>(r->found) / static_cast<float>(r->total) : 0.0f;
        // A day without a word keeps a stub, so the strip reads as 30 days.
        const float height = r && played(*r) ? std::max(20.0f, barHeight * std::min(share, 1.0f)) : 4.0f;
        // With a barHeight of 100, 12 of 40 words gives 30, while 2 of 40 gives 5 and is raised to
        // 20, so a played day stands clear of the stub of 4.
        bar->rect.sizeDelta.y = height;
        // Adding half the height keeps the lower edge at barBottom whatever the height.
        bar->rect.anchoredPosition.y = barBottom + height / 2.0f;
        if (r && played(*r)) latest = static_cast<int>(i);
    }
    // The bars run from old to new, so latest is the most recent played day. Each Refresh puts the
    // detail label back to it, replacing a day chosen through ShowDay.
    if (latest >= 0)
        ShowDay(latest);
    else
        show(dayDetailTXT, u"Tus días aparecerán aquí.");
    log().info("Statistics: days played " + std::to_string(s.daysPlayed) + ", streak " +
               std::to_string(s.currentStreak) + ", best streak " + std::to_string(s.bestStreak) + ", best rank " +
               std::to_string(s.bestRank) + ", main words " + std::to_string(s.mainWords));
}

void PlayerStats::Reload()
{
    // Emptying the rows is what makes Refresh read the save file again.
    days_.clear();
    Refresh();
}

std::u16string PlayerStats::describe(const Statistics::Day& day) const
{
    // A day without a row and a row without found words read the same.
    if (!day.result || !played(*day.result)) return shortDate(day.date) + u": sin palabras";
    const DayResult& r = *day.result;
    return shortDate(day.date) + u": " + toU16(r.found) + u" de " + toU16(r.total) + u" palabras, " +
           Ranks::name(r.rank);
}

void PlayerStats::ShowDay(int index)
{
    // The index is a position in the recent days, the same as the bar's; one out of range leaves
    // the label as it was.
    if (index < 0 || index >= static_cast<int>(stats_.recent.size())) return;
    show(dayDetailTXT, describe(stats_.recent[static_cast<std::size_t>(index)]));
}

}  // namespace hexaletra
