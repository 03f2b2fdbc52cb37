#pragma once
// The game scene "Game": the four screens and their tabs, the letter pad, the word
// lists, every popup, the start-up cover, the components on them and every wire
// between them. Pure engine code, so tests build the real scene headless.

#include <map>
#include <string>

#include "platform/Types.h"

namespace hexaletra {

class CouchSync;
class Engine;
class LocalDocuments;
class SceneObject;
class SyncAccount;

// What the scene needs from outside.
struct SceneOptions {
    // Sound clips by the name of the SoundManager field they fill ("TouchLetter",
    // "ClickButtons", "ShuffleBtn", "RemoveBtn", "OkBtn", "WinFeedback", "WinExtra",
    // "Remove", "Popup"), and "Music" for the background music. Missing clips stay silent.
    std::map<std::string, AudioClipPtr> sounds;
    // Shown in the settings popup.
    std::u16string version = u"1.0.0";
    // The game's own web page: where the rate button goes off the phones.
    std::string webPage;
    // The sync of the player's progress with their database, when there is one: the
    // program's, outliving the scene. `device` is this device's id.
    CouchSync* sync = nullptr;
    LocalDocuments* syncCopies = nullptr;
    std::string device{};
    // The player's sync account (its sync replaces `sync`): AJUSTES offers the sign-in.
    SyncAccount* account = nullptr;
};

inline constexpr const char* kGameSceneName = "Game";

// Registers the scene named "Game" with the engine; loading it builds everything anew.
void registerGameScene(Engine& engine, const SceneOptions& options);
// What loading the scene does: builds every object and component under `root`.
void buildGameScene(Engine& engine, SceneObject& root, const SceneOptions& options);

}  // namespace hexaletra
