#pragma once
// The player's progress kept as documents and synced with their own database, when the
// game has one to sync with (the sync and the local copies are the program's, wired by the
// scene builder; without them this component does nothing).
//
// The save file's keys stay what the game loads from and writes at every change; the
// documents are kept beside them. After the load and after each save, the day's progress
// and the switches are written into their documents (a word once found never leaves its
// document) and a sync is asked for; it runs while play goes on. When a sync brings
// changes, or at the load when the copies hold more than the keys (a sync that ended after
// the last save), today's words, tips and score, the total, the switches and the history
// of days are taken from the documents into the keys and onto the screen.
//
// The first time a save is turned into documents, what it knew of earlier days (the total
// and the history rows beyond today's) becomes this device's earlier-days record, so the
// total worked out from the documents is the total the save had.

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/Component.h"

namespace hexaletra {

class CouchSync;
class Game;
class GamePreferencesManager;
class LocalDocuments;
class PlayerStats;
class SyncAccount;

class ProgressSync final : public Component {
public:
    GamePreferencesManager* savegame = nullptr;
    Game* game = nullptr;
    PlayerStats* stats = nullptr;
    // The program's: they outlive the scene. With an account, its sync while the player is
    // signed in (none while signed out); else `sync`, fixed.
    SyncAccount* account = nullptr;
    CouchSync* sync = nullptr;
    LocalDocuments* local = nullptr;
    std::string device;  // this device's id, for its earlier-days record (with an account, the account's)

    void created() override;
    void destroyed() override;
    void step(float frameTime) override;

    // The progress store has loaded and the game has started.
    void Loaded();
    // The progress store has written a change.
    void Saved();

private:
    CouchSync* current() const;
    bool ready() const;
    void journal();
    void takeIn();
    bool applying_ = false;
};

}  // namespace hexaletra
