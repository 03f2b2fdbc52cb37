/*
 * Fills a panel with one day's results and opens it: today's once the day is complete, or
 * yesterday's a single time. Both paths gather the day, the streak up to it and the missed words,
 * and pass them to Fill, which only sets texts. Yesterday's path waits in a routine before it
 * shows anything, so its data are gathered beforehand. A Missed without a value means the words
 * cannot be told, while an empty one means that none was missed.
 */
#include "views/DaySummary.h"

#include "engine/Engine.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "progress/GamePreferencesManager.h"
#include "progress/PlayerStats.h"
#include "startup/ParseWords.h"
#include "puzzle/Ranks.h"
#include "views/ShowPopUP.h"

namespace hexaletra {

namespace {

void show(TextLabel* label, const std::u16string& text)
{
    if (label) label->setText(text);
}

// 1 gives "1 punto", while 0 and 5 give "0 puntos" and "5 puntos".
std::u16string count(int32_t n, const char16_t* one, const char16_t* many)
{
    return toU16(n) + u" " + (n == 1 ? one : many);
}

}  // namespace

DaySummary::Missed DaySummary::missedToday() const
{
    if (!parseWords) return std::nullopt;
    const std::vector<std::u16string>& words = parseWords->day().display;
    std::vector<std::u16string> missed;
    // An index with no counterpart in display is skipped; a negative one turns into a huge value
    // in the cast and fails the same test.
    for (int32_t i : parseWords->puzzle().unfound())
        if (static_cast<std::size_t>(i) < words.size()) missed.push_back(words[static_cast<std::size_t>(i)]);
    return missed;
}

DaySummary::Missed DaySummary::missedYesterday() const
{
    if (!parseWords || !savegame || !savegame->ayerDB) return std::nullopt;
    // Flag 0 is yesterday's main word, flag i + 1 its word i.
    std::vector<std::u16string> missed;
    // A main word with no text is left out, as there would be nothing to list.
    if (!savegame->foundYesterday(0) && !parseWords->yesterdayMainWord().empty())
        missed.push_back(parseWords->yesterdayMainWord());
    for (std::size_t i = 0; i < parseWords->ywords().size(); ++i)
        if (!savegame->foundYesterday(i + 1)) missed.push_back(parseWords->ywords()[i]);
    return missed;
}

std::u16string DaySummary::missedTitle(const Missed& missed)
{
    if (!missed) return u"";
    if (missed->empty()) return u"¡NO TE FALTÓ NINGUNA!";
    if (missed->size() == 1) return u"TE FALTÓ 1 PALABRA";
    return u"TE FALTARON " + toU16(static_cast<int32_t>(missed->size())) + u" PALABRAS";
}

// SOL and DE NUEVO give "SOL · DE NUEVO", where the only ordinary space, and so the only place to
// break, is the one after the dot.
std::u16string DaySummary::missedList(const Missed& missed)
{
    std::u16string out;
    if (!missed) return out;
    // A line breaks only after a word's dot: a word and the dot after it stay together.
    for (const std::u16string& word : *missed)
        out += (out.empty() ? u"" : u"\u00A0· ") + replaceAll(word, u" ", u"\u00A0");
    return out;
}

void DaySummary::Fill(const DayResult& day, int32_t streak, const std::u16string& heading, const Missed& missed)
{
    show(dayTXT, heading);
    show(wordsTXT, toU16(day.found) + u" de " + toU16(day.total) + u" palabras");
    show(pointsTXT, count(day.points, u"punto", u"puntos"));
    show(rankTXT, Ranks::name(day.rank));
    show(mainWordTXT, day.mainWordFound ? u"Palabra del día: encontrada" : u"Palabra del día: no encontrada");
    show(streakTXT, u"Racha: " + count(streak, u"día", u"días"));
    show(missedTitleTXT, missedTitle(missed));
    show(missedTXT, missedList(missed));
}

void DaySummary::ShowToday()
{
    if (!stats) return;
    // Today's row may still be on its way to the save file (a word is saved a second later).
    const DayResult day = stats->today();
    // The total is tested on its own because 0 found of 0 would otherwise pass as complete.
    if (day.total <= 0 || day.found < day.total) return;  // only a completed day
    std::vector<DayResult> days = services().save->loadDayResults();
    // The saved row for today, if there is one, gives way to the live one, so the streak counts
    // the day once and with its latest figures.
    std::erase_if(days, [&](const DayResult& d) { return d.date == day.date; });
    days.push_back(day);
    Fill(day, PlayerStats::summarize(days, day.date).currentStreak, u"HOY", missedToday());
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
    // Marked before the wait starts, so another call during the delay stops at the check above. A
    // day with no word found has already returned and leaves no mark.
    save.saveString(kShownKey, fromUtf8(yesterday));
    start(showYesterdayLater(*day, PlayerStats::summarize(days, yesterday).currentStreak, missedYesterday()));
}

// The parameters are copies because the routine goes on after ShowYesterdayOnce has returned and
// its locals are gone.
Routine DaySummary::showYesterdayLater(DayResult day, int32_t streak, Missed missed)
{
    co_await wait(delay);
    Fill(day, streak, u"AYER", missed);
    if (panel) panel->open();
}

void DaySummary::Hide()
{
    if (panel) panel->close();
}

}  // namespace hexaletra
