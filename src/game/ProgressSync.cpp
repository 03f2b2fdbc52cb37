/*
 * Moves progress both ways between the save's keys and a set of JSON documents that a sync
 * exchanges with other devices. One direction merges the current progress and switches into the
 * documents; the other rebuilds the total, history, switches and today's words from them, then
 * refreshes the screen. A load runs both in that order and then asks for a sync, a save runs only
 * the first, and an incoming change only the second. A flag keeps the writes of the second
 * direction from being taken for new progress.
 */
#include "game/ProgressSync.h"

#include <chrono>

#include "engine/Engine.h"
#include "game/Game.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progress/GamePreferencesManager.h"
#include "progress/PlayerStats.h"
#include "puzzle/ProgressDocuments.h"
#include "startup/ParseWords.h"
#include "sync/CouchSync.h"
#include "sync/LocalDocuments.h"
#include "sync/SyncAccount.h"
#include "views/PopulateGrid.h"

namespace hexaletra {

namespace {

std::int64_t nowMs()
{
    // Wall-clock time, because the number goes into the settings document, which outlives this
    // run; a steady clock's zero point would mean nothing there.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

CouchSync* ProgressSync::current() const
{
    // With an account the fixed sync is never used, even when the account has none to give, so
    // callers must handle null.
    return account ? account->sync() : sync;
}

void ProgressSync::created()
{
    // The ids of the changed documents are ignored: takeIn reads every local copy again.
    const auto changed = whileAlive([this](const std::set<std::string>&) { takeIn(); });
    if (account) {
        account->onChanged = changed;
        // Signed in during play: the day's progress goes into its documents and up.
        account->onSignedIn = whileAlive([this] { Loaded(); });
    } else if (sync) {
        sync->onChanged = changed;
    }
}

void ProgressSync::destroyed()
{
    // The account and the sync outlive the scene, so the hooks set in created are taken off here.
    if (account) {
        account->onChanged = nullptr;
        account->onSignedIn = nullptr;
    } else if (sync) {
        sync->onChanged = nullptr;
    }
}

void ProgressSync::step(float frameTime)
{
    if (CouchSync* s = current()) s->step(frameTime);
}

bool ProgressSync::ready() const
{
    // While signed out this is false and nothing is journalled; the sign-in hook runs Loaded to
    // catch up. The day's key must not be empty because the day document's id is built from it.
    return current() && local && savegame && savegame->progressLoaded && game && game->parseWords && stats &&
           !stats->todayKey().empty();
}

void ProgressSync::Loaded()
{
    if (!ready()) return;
    // Must come before takeIn, which replaces the total with the one worked out from the
    // documents: progress not yet written into them would be missing from it.
    journal();
    takeIn();
    // A start found the connection (its check came through): a pause after failures ends.
    CouchSync* s = current();
    if (s->state() == CouchSync::State::Waiting)
        s->retryNow();
    else
        s->request();
}

void ProgressSync::Saved()
{
    // The saves that takeIn makes itself are not journalled again and ask for no further sync.
    if (applying_ || !ready()) return;
    journal();
    current()->request();
}

// The store's state into the documents.
void ProgressSync::journal()
{
    const std::string date = stats->todayKey();
    const std::string id = DayDocument::idFor(date);
    DayDocument stored;
    // A missing or unreadable copy leaves the empty document, and today's progress is merged into
    // that.
    if (const auto copy = local->get(id))
        if (auto doc = ProgressDocuments::dayFromJson(copy->doc)) stored = *doc;
    const DayDocument today =
        ProgressDocuments::withProgress(stored, date, game->parseWords->day(), savegame->progress);

    SettingsDocument settings;
    if (const auto copy = local->get(SettingsDocument::id))
        if (auto doc = ProgressDocuments::settingsFromJson(copy->doc)) settings = *doc;
    // A device that cannot vibrate has its haptics off without the player choosing it: that
    // is no change of the player's setting for their other devices.
    const bool haptik = services().haptics->canVibrate() ? savegame->HaptikActive : settings.haptik.on;
    settings = ProgressDocuments::withSettings(settings, savegame->SoundActive, haptik, savegame->DarkActive, nowMs());

    SaveFile& save = *services().save;
    save.transaction([&] {
        local->change(id, ProgressDocuments::toJson(today));
        local->change(SettingsDocument::id, ProgressDocuments::toJson(settings));
        const std::string deviceId = account ? account->device() : device;
        const std::string earlierId = EarlierDocument::idFor(deviceId);
        // Written only once per device id; a later call finds the record and leaves it alone.
        if (!local->get(earlierId)) {
            const EarlierDocument earlier =
                ProgressDocuments::earlier(deviceId, savegame->progress.totalScore, save.loadDayResults(), {today});
            local->change(earlierId, ProgressDocuments::toJson(earlier));
            log().info("Sync: the save's progress is now kept as documents (" + std::to_string(earlier.points) +
                       " points of earlier days)");
        }
    });
}

// The documents into the store and onto the screen.
void ProgressSync::takeIn()
{
    if (!ready()) return;
    std::vector<DayDocument> days;
    std::vector<EarlierDocument> earlier;
    std::optional<SettingsDocument> settings;
    for (const std::string& id : local->ids()) {
        const auto copy = local->get(id);
        if (!copy) continue;
        // The parsers are tried in turn, and a copy that none of them accepts is skipped.
        if (auto d = ProgressDocuments::dayFromJson(copy->doc)) days.push_back(*d);
        else if (auto e = ProgressDocuments::earlierFromJson(copy->doc)) earlier.push_back(*e);
        else if (auto s = ProgressDocuments::settingsFromJson(copy->doc)) settings = *s;
    }
    const std::string date = stats->todayKey();
    applying_ = true;
    services().save->transaction([&] {
        for (const DayDocument& d : days)
            if (d.date == date) ProgressDocuments::applyTo(d, game->parseWords->day(), savegame->progress);
        // The history of days: every device's days, those of the documents and the earlier ones.
        for (const DayResult& row : ProgressDocuments::history(days, earlier))
            if (row.found > 0) services().save->saveDayResult(row);
        savegame->progress.totalScore = ProgressDocuments::totalPoints(days, earlier);
        savegame->SaveScore();
        savegame->SaveHighScore();
        savegame->SaveWords();
        savegame->SaveTIP01();
        savegame->SaveTIP02();
        savegame->SaveTIP03();
        if (settings) {
            if (settings->sound.on != savegame->SoundActive) savegame->setSound(settings->sound.on);
            // A device that cannot vibrate keeps its own switch, matching what journal does in the
            // other direction.
            if (settings->haptik.on != savegame->HaptikActive && services().haptics->canVibrate())
                savegame->setHaptik(settings->haptik.on);
            if (settings->dark.on != savegame->DarkActive) savegame->setDark(settings->dark.on);
        }
    });
    applying_ = false;

    // What the screen shows of it.
    game->score.Score(savegame->progress.todayScore);
    game->score.HighScore(savegame->progress.totalScore);
    // Recounts the found words after the documents were applied; this can set dayCompleted but
    // never clears it.
    game->parseWords->checkTotalDiscovered();
    if (game->setWords) game->setWords->updateWords();
    game->score.refresh();
    stats->Reload();
}

}  // namespace hexaletra
