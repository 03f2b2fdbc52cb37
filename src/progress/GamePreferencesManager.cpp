#include "progress/GamePreferencesManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "platform/Services.h"
#include "platform/Text.h"
#include "progress/LoadedDay.h"
#include "progress/PlayerStats.h"
#include "records/DayData.h"
#include "records/DayKeys.h"

namespace hexaletra {

namespace {

std::string decimal(std::int64_t n) { return std::to_string(n); }

}  // namespace

void GamePreferencesManager::created()
{
    // A reloaded scene's store is gone: its part of the hook does nothing.
    auto save = whileAlive([this] { SavePrefs(); });  // which writes nothing before the load
    auto previous = std::move(engine().onQuit);
    engine().onQuit = [save, previous = std::move(previous)] {
        save();
        if (previous) previous();
    };
}

void GamePreferencesManager::show(TextLabel* label, int32_t score)
{
    if (label) label->setText(toU16(score));
}

// Writes ---------------------------------------------------------------------------------

void GamePreferencesManager::SavePrefs()
{
    if (!progressLoaded) {
        log().info("Progress not loaded yet: nothing saved");
        return;
    }
    services().save->transaction([this] {
        SaveSound();
        SaveHaptik();
        SaveDark();
        SaveScore();
        SaveHighScore();
        SaveWords();
    });
    synced();
}

void GamePreferencesManager::synced()
{
    if (saved) saved();
}

void GamePreferencesManager::SaveNewWords()
{
    if (!progressLoaded) {
        log().info("Progress not loaded yet: nothing saved");
        return;
    }
    services().save->transaction([this] {
        SaveScore();
        SaveHighScore();
        SaveWords();
        if (stats) stats->RecordToday();
    });
    synced();
}

void GamePreferencesManager::SaveSound() { services().save->saveBool("sound", SoundActive); }
void GamePreferencesManager::SaveHaptik() { services().save->saveBool("haptik", HaptikActive); }
void GamePreferencesManager::SaveDark() { services().save->saveBool("dark", DarkActive); }
void GamePreferencesManager::SaveTIP01()
{
    services().save->saveBool("tip01", progress.tips[0]);
    synced();
}
void GamePreferencesManager::SaveTIP02()
{
    services().save->saveBool("tip02", progress.tips[1]);
    synced();
}
void GamePreferencesManager::SaveTIP03()
{
    services().save->saveBool("tip03", progress.tips[2]);
    synced();
}

void GamePreferencesManager::SaveScore()
{
    if (progress.todayScore > 0) services().save->saveInt("todayScore", progress.todayScore);
}

void GamePreferencesManager::SaveHighScore()
{
    if (progress.totalScore > 0) services().save->saveInt("totalScore", progress.totalScore);
    log().info("HI-SCORE!!! " + decimal(progress.totalScore));
}

void GamePreferencesManager::SaveWords()
{
    const std::size_t length = progress.found ? progress.found->size() : 0;
    if (length > 0)
        services().save->saveIntArray("aciertos", *progress.found);
    else
        log().error("Found-flags: none in memory (an empty array), nothing saved: \"aciertos\" keeps its stored value");
}

// Switches -------------------------------------------------------------------------------

void GamePreferencesManager::setSoundInit(bool onOff)
{
    SoundActive = onOff;
    services().audio->setMasterVolume(onOff ? 1.0f : 0.0f);
}

void GamePreferencesManager::setHaptikInit(bool onOff)
{
    HaptikActive = onOff;
    services().haptics->setEnabled(onOff);
}

void GamePreferencesManager::setDarkInit(bool onOff) { DarkActive = onOff; }

void GamePreferencesManager::setSound(bool onOff)
{
    setSoundInit(onOff);
    SaveSound();
    synced();
}

void GamePreferencesManager::setHaptik(bool onOff)
{
    HaptikActive = onOff;
    services().haptics->setEnabled(onOff);
    if (onOff) services().haptics->playWarning();
    SaveHaptik();
    synced();
}

void GamePreferencesManager::setDark(bool onOff)
{
    DarkActive = onOff;
    SaveDark();
    synced();
    if (darkChanged) darkChanged(onOff);
}

// Load and day rollover ------------------------------------------------------------------

void GamePreferencesManager::CountWords()
{
    const std::u16string list = removeAll(u"MUSICAL," + (loadedDay ? loadedDay->wordList() : std::u16string()), u' ');
    totalWords = static_cast<int32_t>(split(list, u',').size());
}

// Today's flags need an entry for every word of today's list: the word check indexes them
// by word. A list that grew during the same date (new content) gets zeros for its new
// words. A list that is shorter keeps the flags beyond it, unused: flags loaded for a day
// are never saved shorter than they were loaded (the next start may have the longer list
// back).
void GamePreferencesManager::fitTodaysFlags()
{
    const auto wanted = static_cast<std::size_t>(totalWords);
    if (progress.found->size() == wanted) return;
    // No day holds more words than a day record may: flags beyond that can never be used,
    // and a save rewrites all of them at every find.
    const std::size_t bound = std::max(wanted, DayLimits::words);
    if (progress.found->size() > bound) {
        log().error("Found-flags: " + decimal(static_cast<std::int64_t>(progress.found->size())) + " stored for " +
                    decimal(totalWords) + " words of today's list; cut to " +
                    decimal(static_cast<std::int64_t>(bound)) + ", the most a day holds");
        progress.found->resize(bound);
        return;
    }
    if (progress.found->size() > wanted) {
        log().error("Found-flags: " + decimal(static_cast<std::int64_t>(progress.found->size())) + " stored for " +
                    decimal(totalWords) + " words of today's list; the ones beyond it are kept");
        return;
    }
    log().error("Found-flags: " + decimal(static_cast<std::int64_t>(progress.found->size())) + " stored for " +
                decimal(totalWords) + " words of today's list; resized to " + decimal(totalWords));
    progress.found->resize(wanted, 0);
}

// Whether the flags stored under `storedKey` are today's. The fallback key stands for every
// date that has no document of its own (29 February, a day the server lacks), so under it
// the date the flags were found on ("newDayDate") must be today's as well; a file without
// that date (written before it was kept) counts as another date.
bool GamePreferencesManager::isStoredDay(const std::u16string& storedKey, const std::u16string& todayKey,
                                         const std::u16string& dateKey)
{
    if (storedKey != todayKey) return false;
    if (todayKey != loadedDay->fallbackKey() || todayKey == dateKey) return true;
    SaveFile& save = *services().save;
    const std::u16string foundOn = save.exists("newDayDate") ? save.loadString("newDayDate") : std::u16string();
    if (foundOn == dateKey) return true;
    const std::string when = foundOn.empty() ? std::string("an unknown date") : toUtf8(foundOn);
    log().info("Flags of the fallback day found on " + when + ", not today (" + toUtf8(dateKey) + "): a new day");
    return false;
}

// Yesterday's flags, found on yesterday's own document, are shown against the list that
// the loading component took as yesterday's only when that list is theirs: not on the
// fallback day standing in for another date (its yesterday is 31 March), nor on 1 March
// after a 29 February whose own document could not be had (the cycle's 1 March carries
// 28 February's list).
bool GamePreferencesManager::yesterdaysListIsTheirs(const std::u16string& yesterdayKey)
{
    const std::u16string theirs = cycleDocument(yesterdayKey);
    const std::u16string shown = loadedDay->yesterdaysListDocument();
    if (!theirs.empty() && theirs == shown) return true;
    log().info("Yesterday's flags are of DAYS:" + toUtf8(theirs) + ", yesterday's list of DAYS:" +
               toUtf8(shown) + ": not paired");
    return false;
}

// The name of today's list: its main word, its length and a hash of its words (FNV-1a over
// the record's text), so two databases' lists for one date tell apart.
std::u16string GamePreferencesManager::listName() const
{
    const std::u16string list = loadedDay->mainWord() + u"," + loadedDay->wordList();
    std::uint32_t hash = 2166136261u;
    for (char16_t c : list) hash = (hash ^ c) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    return loadedDay->mainWord() + u"/" + toU16(totalWords) + u"/" + fromUtf8(hex);
}

// Flags stored for another list of the same date (the database changed between runs) are
// put aside under "aciertosOtraLista", with their list's name in "aciertosOtraListaNombre",
// and today's list starts from the flags put aside for it, or from none: another list's
// flags are never shown as found, and they are not lost. A file without a list name (of an
// earlier version) counts as today's list.
void GamePreferencesManager::pairFlagsWithList(bool freshFlags)
{
    SaveFile& save = *services().save;
    const std::u16string name = listName();
    const std::u16string stored = save.loadString("aciertosLista");
    if (freshFlags || stored.empty() || stored == name) {
        if (stored != name) save.saveString("aciertosLista", name);
        return;
    }
    const std::u16string asideName = save.loadString("aciertosOtraListaNombre");
    const IntArray aside = save.loadIntArray("aciertosOtraLista");
    save.saveIntArray("aciertosOtraLista", *progress.found);
    save.saveString("aciertosOtraListaNombre", stored);
    *progress.found = asideName == name && !aside.empty() ? aside : IntArray(static_cast<std::size_t>(totalWords), 0);
    save.saveIntArray("aciertos", *progress.found);
    save.saveString("aciertosLista", name);
    log().info("Found-flags of the list " + toUtf8(stored) + " put aside: today's list is " + toUtf8(name));
}

// The settings, the scores and the tips, each written with its default when the file
// has none.
void GamePreferencesManager::loadSettingsAndScores(SaveFile& save)
{
    if (!save.exists("sound")) save.saveBool("sound", soundDef);
    const bool sound = save.loadBool("sound", soundDef);
    SoundActive = sound;
    setSoundInit(sound);

    if (!save.exists("haptik")) save.saveBool("haptik", haptikDef);
    const bool haptik = save.loadBool("haptik", haptikDef);
    HaptikActive = haptik;
    setHaptikInit(haptik);

    if (!save.exists("dark")) save.saveBool("dark", darkDef);
    DarkActive = save.loadBool("dark", darkDef);

    if (!save.exists("todayScore")) save.saveInt("todayScore", todayScoreDef);
    progress.todayScore = save.loadInt("todayScore", todayScoreDef);
    show(todayScoreTXT, progress.todayScore);

    if (!save.exists("totalScore")) save.saveInt("totalScore", totScoreDef);
    progress.totalScore = save.loadInt("totalScore", totScoreDef);
    show(totalScoreTXT, progress.totalScore);

    for (auto [key, tip] :
         {std::pair{"tip01", &progress.tips[0]}, {"tip02", &progress.tips[1]}, {"tip03", &progress.tips[2]}}) {
        if (save.exists(key)) {
            *tip = save.loadBool(key, true);
        } else {
            *tip = true;
            save.saveBool(key, true);
        }
    }
}

// A stored day that is not today's rolls over: today's score and tips start again and
// today's flags become yesterday's.
void GamePreferencesManager::rollOverToToday(SaveFile& save, const std::u16string& todayKey,
                                             const std::u16string& dateKey)
{
    if (save.exists("newDay")) {
        today = save.loadString("newDay");
        log().info("--------------------> " + toUtf8(today) + " === " + toUtf8(todayKey));
        if (!isStoredDay(today, todayKey, dateKey)) {
            progress.todayScore = 0;
            show(todayScoreTXT, progress.todayScore);
            save.saveInt("todayScore", 0);
            progress.tips[0] = progress.tips[1] = progress.tips[2] = true;
            save.saveBool("tip01", true);
            save.saveBool("tip02", true);
            save.saveBool("tip03", true);
            if (save.exists("aciertosAYER")) {
                *progress.found = save.loadIntArray("aciertos", aciertosArray);
                save.saveIntArray("aciertosAYER", *progress.found);
                save.saveString("yesterday", today);
            } else {
                ayerDB = false;
                lastDayWords = std::vector<int32_t>(static_cast<std::size_t>(totalWords), 0);
                save.saveIntArray("aciertosAYER", lastDayWords);
                save.saveString("yesterday", todayKey);
            }
            save.deleteKey("aciertos");
            save.saveString("newDay", todayKey);
            save.saveString("newDayDate", dateKey);
            today = save.loadString("newDay");
        }
    } else {
        save.saveString("newDay", todayKey);
        save.saveString("newDayDate", dateKey);
        today = save.loadString("newDay");
    }
}

void GamePreferencesManager::loadTodaysFlags(SaveFile& save)
{
    const bool freshFlags = !save.exists("aciertos");
    if (freshFlags) {
        aciertosArray = std::vector<int32_t>(static_cast<std::size_t>(totalWords), 0);
        *progress.found = std::vector<int32_t>(static_cast<std::size_t>(totalWords), 0);
        save.saveIntArray("aciertos", aciertosArray);
    }
    *progress.found = save.loadIntArray("aciertos", aciertosArray);
    pairFlagsWithList(freshFlags);
    fitTodaysFlags();
}

void GamePreferencesManager::loadYesterdaysFlags(SaveFile& save, const std::u16string& todayKey,
                                                 const std::u16string& yesterdayKey)
{
    if (save.exists("aciertosAYER")) {
        savedYesterdayDate = save.loadString("yesterday");
        log().info(">>>>>>>(yesterday): " + toUtf8(savedYesterdayDate) + " --- " + toUtf8(yesterdayKey));
        if (savedYesterdayDate == yesterdayKey && yesterdaysListIsTheirs(yesterdayKey)) {
            lastDayWords = save.loadIntArray("aciertosAYER");
            ayerDB = true;
            log().info(">>>>>>>(LOAD yesterday) Words: " + decimal(static_cast<std::int64_t>(lastDayWords.size())));
        } else {
            ayerDB = false;
        }
    } else {
        ayerDB = false;
        lastDayWords = std::vector<int32_t>(static_cast<std::size_t>(totalWords), 0);
        save.saveIntArray("aciertosAYER", lastDayWords);
        save.saveString("yesterday", todayKey);
    }
}

void GamePreferencesManager::LoadPrefs()
{
    if (!loadedDay) {
        log().error("GamePreferencesManager: no loading component is wired; progress not loaded");
        return;
    }
    if (!progress.found) progress.found = std::make_shared<std::vector<int32_t>>();
    SaveFile& save = *services().save;
    const std::u16string todayKey = loadedDay->todayKey();
    const std::u16string yesterdayKey = loadedDay->yesterdayKey();
    const std::u16string dateKey = loadedDay->todayDateKey().empty() ? todayKey : loadedDay->todayDateKey();

    // One transaction: a process killed half-way through a rollover must not leave today's
    // flags deleted before "newDay" moved on, or the next start would roll over again and
    // store an empty array as yesterday's.
    save.transaction([&] {
        CountWords();
        log().info("Total Words: " + decimal(totalWords));

        loadSettingsAndScores(save);
        rollOverToToday(save, todayKey, dateKey);
        loadTodaysFlags(save);
        loadYesterdaysFlags(save, todayKey, yesterdayKey);
    });
    progressLoaded = true;

    if (loaded) loaded();
}

}  // namespace hexaletra
