/*
 * Takes the loading scene from the connectivity check to the start of the progress load.
 * CheckInternetConnection leads to GetData, which starts the configuration and day fetches side by
 * side; only the day decides when the game goes on. A day answer goes through onDayAnswer, or
 * onFallbackAnswer when the document does not exist, to handOver and startProgress. serverSearch
 * arms the watchdog in step(), which repeats the day fetch, and handedOver_ makes answers from
 * earlier fetches harmless once a day is taken or a reload has begun.
 */
#include "startup/DayLoader.h"

#include <algorithm>

#include "engine/Engine.h"
#include "startup/Config.h"
#include "platform/DocumentDatabase.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "progress/GamePreferencesManager.h"
#include "records/ConfigData.h"
#include "records/DayData.h"
#include "records/DayKeys.h"
#include "startup/ShowDate.h"

namespace hexaletra {

std::u16string DayLoader::clockDate() const { return getDate ? getDate->todayDate : std::u16string(); }

namespace {

// The loading line when the day cannot be played (the watchdog retries as for a failed fetch).
const std::u16string kMissingDayText =
    u"No se encuentran las palabras del día... lo intentaremos de nuevo en unos segundos.";
const std::u16string kBrokenDayText =
    u"Las palabras del día han llegado dañadas... lo intentaremos de nuevo en unos segundos.";

// True only when a is on a later calendar day; the time of day is ignored. 1 January 2024 is later
// than 31 December 2023 because the year decides before month and day are looked at.
bool laterDate(const DateTime& a, const DateTime& b)
{
    if (a.year != b.year) return a.year > b.year;
    if (a.month != b.month) return a.month > b.month;
    return a.day > b.day;
}

}  // namespace

void DayLoader::created()
{
    services().ads->initialize();
}

void DayLoader::firstRun()
{
    services().system->setScreenNeverSleeps();
    services().system->setFrameCap(60);
    start(CheckInternetConnection());
}

void DayLoader::setStatus(const std::u16string& text)
{
    if (iText) iText->setText(text);
}

// On failure it starts a fresh copy of itself after 3 + 2 seconds and ends, without a limit on the
// tries. db is set only after a good answer, just before GetData needs it.
Routine DayLoader::CheckInternetConnection()
{
    const HttpResult answer = co_await awaitResult<HttpResult>(
        [this](auto done) { services().http->get(Config::checkInternetURL(), done); });
    if (!answer.ok) {
        log().info("Connectivity check failed: " + answer.error);
        setStatus(u"No hay conectividad a internet... por favor, conecta tu dispositivo y lo intentaremos de "
                  u"nuevo, ¡gracias!");
        co_await wait(3.0f);
        setStatus(u"Buscando conexión...");
        co_await wait(2.0f);
        start(CheckInternetConnection());
        co_return;
    }
    setStatus(u"Preparando las palabras del día...");
    db = services().db;
    GetData();
}

void DayLoader::GetData()
{
    if (getDate) {
        todayNumber = getDate->todayDate;
        yesterdayNumber = getDate->yesterdayDate;
    } else {
        log().error("DayLoader: no ShowDate wired, the date keys keep their defaults");
    }
    todayDateNumber = todayNumber;
    // Characters 4 and 5 are the month: January to March fall in 2023, the rest in 2022.
    infiniteDate = cycleDocument(todayNumber);
    // The day fetch needs an id, so a date that gives no cycle document falls back to the default
    // day.
    if (infiniteDate.empty()) infiniteDate = defaultNumber;
    start(DoConfigWork());
    // Started under a name so that Retry can stop it.
    start("DoWork", DoWork());
}

// Runs beside the day fetch and never holds it up. A failed fetch leaves the values and the stored
// preferences as they were, while a document that does not exist resets the values and overwrites
// the preferences with empty texts.
Routine DayLoader::DoConfigWork()
{
    co_await wait(0.5f);
    if (!db) co_return;
    const DocumentAnswer answer =
        co_await awaitResult<DocumentAnswer>([this](auto done) { db->fetch("CONFIG", "DATA", done); });
    if (answer.failed()) {
        log().error("CONFIG:DATA fetch failed: " + answer.error);
        co_return;
    }
    if (answer.exists()) {
        const ConfigData config = ConfigData::fromDocument(answer.fields, &log());
        Calendar& calendar = *services().calendar;
        const Weekday day = calendar.dayOfWeek(calendar.now());
        const bool weekend = day == Weekday::Saturday || day == Weekday::Sunday;
        adsTime = config.advertInterval(weekend);
        // A difference from the raw field shows that advertInterval replaced the configured value.
        if (adsTime != (weekend ? config.ADSTIMEWEEKEND : config.ADSTIME))
            log().error(std::string("CONFIG:DATA: no usable ") + (weekend ? "ADSTIMEWEEKEND" : "ADSTIME") +
                        ", the interstitial interval is " + std::to_string(adsTime) + " s");
        icoURL = config.ICONS;
        langINFO = config.LANG;
        andURL = config.URL_AND;
        iosURL = config.URL_IOS;
    } else {
        adsTime = ConfigData::kDefaultAdvertInterval;
        icoURL.clear();
        langINFO.clear();
        andURL.clear();
        iosURL.clear();
    }
    PreferenceStore& prefs = *services().prefs;
    prefs.setString("icoURL", icoURL);
    prefs.setString("langINFO", langINFO);
    prefs.setString("andURL", andURL);
    prefs.setString("iosURL", iosURL);
}

Routine DayLoader::DoWork()
{
    co_await wait(1.0f);
    if (handedOver_) co_return;  // a late answer to an earlier fetch got there first
    // A file on the device is read, not fetched: the line keeps saying what happens.
    if (!db || db->remote()) setStatus(u"Conectando con el servidor...");
    // Armed before the fetch: if the answer came within the call, arming afterwards would undo the
    // handler's reset of the flag.
    serverSearch = true;
    fetchDay(infiniteDate, &DayLoader::onDayAnswer);
}

// The id travels with the answer, so a handler knows which document it got even if the members
// have changed since. Without a database no handler is called, and an armed watchdog is what tries
// again.
void DayLoader::fetchDay(const std::u16string& id, AnswerHandler onAnswer)
{
    if (!db) {
        log().error("DayLoader: no document database");
        return;
    }
    // An answer that comes after the scene is gone finds nobody.
    db->fetch("DAYS", toUtf8(id), whileAlive([this, onAnswer, id](const DocumentAnswer& answer) {
        (this->*onAnswer)(answer, id);
    }));
}

void DayLoader::onDayAnswer(const DocumentAnswer& answer, const std::u16string& id)
{
    if (handedOver_) {
        log().info("A late answer to the day fetch was ignored");
        return;
    }
    if (answer.failed()) {
        // The watchdog stays armed and repeats the fetch.
        log().error("DAYS:" + toUtf8(infiniteDate) + " fetch failed: " + answer.error);
        return;
    }
    // A document that does not exist is not an error here: today's progress key moves to the
    // default day, which is then fetched.
    if (!answer.exists()) {
        todayNumber = defaultNumber;
        LoadAlltheData();
        return;
    }
    if (!playable(answer, id)) return;  // as a failed fetch: the watchdog repeats it
    todayNumber = todayDateNumber;      // an earlier try may have moved it onto the fallback key
    serverSearch = false;
    handOver(answer, id);
}

void DayLoader::LoadAlltheData()
{
    // The watchdog rests during the fallback fetch and timer keeps its value. If 10 of 30 seconds
    // were used, a failed fallback arms it again with 20 left.
    serverSearch = false;
    fetchDay(todayNumber, &DayLoader::onFallbackAnswer);
}

void DayLoader::onFallbackAnswer(const DocumentAnswer& answer, const std::u16string& id)
{
    if (handedOver_) {
        log().info("A late answer to the fallback day fetch was ignored");
        return;
    }
    if (answer.failed()) {
        log().error("Error: data not completed");
        log().error("DAYS:" + toUtf8(todayNumber) + " fetch failed: " + answer.error);
        // Armed again, the watchdog retries the day fetch instead of leaving the loading screen up.
        serverSearch = true;
        return;
    }
    if (!answer.exists()) {
        // No day to play at all: a failure, shown, and retried like a failed fetch.
        log().error("DAYS:" + toUtf8(id) + " fetch failed: the fallback day is missing");
        setStatus(kMissingDayText);
        serverSearch = true;
        return;
    }
    if (!playable(answer, id)) return;  // as a failed fallback fetch
    handOver(answer, id);
}

// Arming matters most for the fallback day, where LoadAlltheData has switched the watchdog off.
bool DayLoader::playable(const DocumentAnswer& answer, const std::u16string& key)
{
    const std::string line = refusal(answer, key);
    if (line.empty()) return true;
    log().error(line);
    setStatus(kBrokenDayText);
    serverSearch = true;  // the watchdog repeats the fetch, as for a failed one
    return false;
}

// Has no side effects, so onYesterdayAnswer can use it without touching the loading line or the
// watchdog, as playable does.
std::string DayLoader::refusal(const DocumentAnswer& answer, const std::u16string& key)
{
    const std::vector<RecordProblem> problems = DayData::problems(answer.fields);
    if (problems.empty()) return {};
    std::string line = "DAYS:" + toUtf8(key) + " refused: ";
    for (std::size_t i = 0; i < problems.size(); ++i) {
        if (i > 0) line += "; ";
        if (!problems[i].field.empty()) line += problems[i].field + " ";
        line += problems[i].message;
    }
    return line;
}

// A caller that gets true must return at once, because the reload is already under way. Only a
// later date counts; a clock set back leaves the load alone.
bool DayLoader::dateMovedOn()
{
    if (!getDate) return false;
    Calendar& calendar = *services().calendar;
    const DateTime now = calendar.now();
    if (!laterDate(now, getDate->today)) return false;
    log().info("The date changed during the load (" + toUtf8(getDate->todayDate) + " to " +
               toUtf8(calendar.format(now, getDate->numFormat, "es-ES")) + "): the game starts again on it");
    // This also stops a DoWork still in its one-second wait from fetching again.
    handedOver_ = true;  // answers still to come are ignored
    serverSearch = false;
    start(ReloadOntoToday());
    return true;
}

Routine DayLoader::ReloadOntoToday()
{
    // Waiting a frame lets the answer handler or routine that found the new date return before its
    // scene is replaced.
    co_await nextFrame();
    engine().loadScene(engine().sceneName());
}

// DAY_ID stays empty. The three yesterday fields may come from another document than the rest,
// once onYesterdayAnswer has replaced them.
DayData DayLoader::record() const
{
    DayData day;
    day.YEAR = yearDB;
    day.HISTORY = historyDB;
    day.MAINLETTER = mainLetterDB;
    day.MAINWORD = mainWordDB;
    day.DICCIO = diccioDB;
    day.YESTERDAY = yesterdayDB;
    day.YESTERDAYMAIN = yesterdayMainDB;
    day.YLETTER = yLetter;
    return day;
}

// The date is checked before anything is copied, so a day that is already over never reaches the
// progress load. From here the progress starts directly, or after yesterday's own document was
// answered or given up.
void DayLoader::handOver(const DocumentAnswer& answer, const std::u16string& id)
{
    if (dateMovedOn()) return;
    const DayData day = DayData::fromDocument(answer.fields, &log());
    yearDB = day.YEAR;
    historyDB = day.HISTORY;
    mainLetterDB = day.MAINLETTER;
    mainWordDB = day.MAINWORD;
    diccioDB = day.DICCIO;
    yesterdayDB = day.YESTERDAY;
    yesterdayMainDB = day.YESTERDAYMAIN;
    yLetter = day.YLETTER;
    dayDocument = id;
    // Must be set before ownYesterdaysDocument, which compares against it to see whether a second
    // fetch is needed.
    yesterdayDocument = yesterdaysDocument(id);
    handedOver_ = true;
    serverSearch = false;
    const std::u16string own = ownYesterdaysDocument(id);
    if (own.empty()) {
        startProgress();
        return;
    }
    // The flag and the time limit are in place before the fetch, since an answer that found the
    // flag false would be ignored.
    yesterdayPending_ = true;
    start("WaitForYesterday", WaitForYesterday());
    fetchDay(own, &DayLoader::onYesterdayAnswer);
}

std::u16string DayLoader::ownYesterdaysDocument(const std::u16string& id) const
{
    // A document that is not today's in the cycle, such as the fallback day on another date, keeps
    // the list it carries.
    if (id != cycleDocument(todayDateNumber)) return {};
    const std::u16string own = cycleDocument(yesterdayNumber);
    return own.empty() || own == yesterdayDocument ? std::u16string() : own;
}

// Shares yesterdayPending_ with WaitForYesterday: whichever comes first clears it, and the other
// then does nothing, so the progress load starts once. A failed, missing or refused document does
// not stop the game; it only leaves the list already copied by handOver.
void DayLoader::onYesterdayAnswer(const DocumentAnswer& answer, const std::u16string& id)
{
    if (!yesterdayPending_) {
        log().info("A late answer to the fetch of DAYS:" + toUtf8(id) + " was ignored");
        return;
    }
    yesterdayPending_ = false;
    stop("WaitForYesterday");
    if (dateMovedOn()) return;
    // Without that document, yesterday's list is the one the day document carries.
    const std::string keeps = ": yesterday's list is that of DAYS:" + toUtf8(yesterdayDocument);
    if (answer.failed()) {
        log().error("DAYS:" + toUtf8(id) + " fetch failed: " + answer.error + keeps);
    } else if (!answer.exists()) {
        log().info("DAYS:" + toUtf8(id) + " does not exist" + keeps);  // content without a 29 February
    } else if (const std::string refused = refusal(answer, id); !refused.empty()) {
        log().error(refused + keeps);
    } else {
        const DayData day = DayData::fromDocument(answer.fields, &log());
        // That document is yesterday's own day, so its main fields are taken, not its YESTERDAY
        // ones, which belong to the day before.
        yesterdayDB = day.DICCIO;
        yesterdayMainDB = day.MAINWORD;
        yLetter = day.MAINLETTER;
        yesterdayDocument = id;
        log().info("Yesterday's list is that of DAYS:" + toUtf8(id));
    }
    startProgress();
}

Routine DayLoader::WaitForYesterday()
{
    co_await wait(waitingTime);
    if (!yesterdayPending_) co_return;
    yesterdayPending_ = false;
    if (dateMovedOn()) co_return;
    log().error("DAYS:" + toUtf8(cycleDocument(yesterdayNumber)) + " gave no answer within " +
                std::to_string(static_cast<int>(waitingTime)) + " s: yesterday's list is that of DAYS:" +
                toUtf8(yesterdayDocument));
    startProgress();
}

void DayLoader::startProgress()
{
    // Set before LoadPrefs, so it is already true for whatever that call sets off.
    readyGame = true;
    if (savegame)
        savegame->LoadPrefs();
    else
        log().error("DayLoader: no progress store wired, the game cannot start");
}

// Counts only while armed. A failed answer does not reset timer, so the next try comes when the
// running limit ends, not at once.
void DayLoader::step(float frameTime)
{
    if (!serverSearch) return;
    timer += frameTime;
    // Hands the engine the time left, 18 seconds at 12 of 30; max keeps it from going below zero
    // on the frame that passes the limit.
    engine().wakeWithin(std::max(0.0f, waitingTime - timer));
    if (timer > waitingTime) {
        log().error("SERVER FROZEN!!!!!!");
        setStatus(u"Reintentando conexión\u2026");
        // Disarmed until DoWork arms it again, so the pause before the new fetch does not count
        // towards its limit.
        serverSearch = false;
        timer = 0.0f;
        start(Retry());
    }
}

// The next fetch goes out 3 seconds after the limit: 2 here and 1 at the start of DoWork. An
// answer to the old fetch may still arrive meanwhile, and DoWork then finds handedOver_ set and
// ends.
Routine DayLoader::Retry()
{
    stop("DoWork");
    co_await wait(2.0f);
    start("DoWork", DoWork());
}

}  // namespace hexaletra
