// hexaletra: the desktop game.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "app/Scenes.h"
#include "app/SplashScene.h"
#include "app/SoundBank.h"
#include "engine/Engine.h"
#include "startup/Config.h"
#include "platform/Random.h"
#include "sdl/DesktopApp.h"
#include "sdl/DesktopShareSheet.h"
#include "services/CurlHttpClient.h"
#include "services/DataFolderLock.h"
#include "services/DesktopLog.h"
#include "services/FileCredentialStore.h"
#include "services/IcuCalendar.h"
#include "services/IcuTextCase.h"
#include "overlays/MakeAdverts.h"
#include "services/MakeDocumentDatabase.h"
#include "overlays/ShareNotice.h"
#include "services/SqlitePreferenceStore.h"
#include "services/SqliteSaveFile.h"
#include "services/XdgLinkOpener.h"
#include "sync/CouchSync.h"
#include "sync/LocalDocuments.h"
#include "sync/SyncAccount.h"

using namespace hexaletra;

static std::string getEnvironment(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

namespace {

// The desktop's backends of the platform services for one run, built from the settings.
struct DesktopServices {
    SqliteSaveFile save;
    SqlitePreferenceStore prefs;
    CurlHttpClient http;
    std::unique_ptr<DocumentDatabase> db;
    IcuCalendar calendar;
    IcuTextCase text;
    XdgLinkOpener links;
    Random random;

    DesktopServices(const Settings& settings, DesktopLog& log)
        : save(settings.dataDir, &log), prefs(settings.dataDir, &log), http(&log), links(log)
    {
        // Local files only for the site the command line names (by default the bundled
        // one): addresses from documents and servers are http(s) only.
        if (urlScheme(settings.site) == "file") http.allowFilesUnder(settings.site);
        db = makeDocumentDatabase(settings.db, http, log, credentialsFromEnvironment());
        // The game's own page may be a file of the bundled site; no other file is opened.
        if (urlScheme(settings.webPage) == "file") links.allowLocalPage(settings.webPage);
    }

    // These and the window's own (audio, system, haptics); the adverts and the share
    // sheet come with the engine.
    Services wire(DesktopApp& app, Log& log)
    {
        Services services;
        services.log = &log;
        services.prefs = &prefs;
        services.save = &save;
        services.db = db.get();
        services.http = &http;
        services.calendar = &calendar;
        services.links = &links;
        services.audio = &app.audio();
        services.system = &app.system();
        services.haptics = &app.haptics();
        services.text = &text;
        services.random = &random;
        return services;
    }
};

// The sync of the player's progress: the account signed in from AJUSTES (kept in the
// data folder's credential file), or the database the settings name.
struct PlayerSync {
    LocalDocuments copies;
    FileCredentialStore credentials;
    std::unique_ptr<SyncAccount> account;

    PlayerSync(const Settings& settings, DesktopServices& backends, Log& log)
        : copies(backends.save, log), credentials(settings.dataDir, log)
    {
        std::string seed;
        for (int i = 0; i < 16; ++i) seed += "0123456789abcdef"[backends.random.range(0, 16)];
        account = std::make_unique<SyncAccount>(backends.http, credentials, copies, log, seed, settings.syncServer);
        if (settings.sync.empty()) {
            account->resume();
        } else {
            const DatabaseCredentials given = credentialsFromEnvironment("HEXALETRA_SYNC");
            account->useDatabase(settings.sync, given.user, given.password);
        }
    }

    // A sync on its way as the game closes gets a few seconds to end; the next start
    // finishes one cut short.
    void finishBeforeExit(HttpClient& http)
    {
        CouchSync* sync = account->sync();
        for (int i = 0; sync && sync->state() == CouchSync::State::Running && i < 500; ++i) {
            http.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

// What the command line answers without playing (an error, the help, the version): the
// exit status, or nothing when the game is to start.
std::optional<int> answerWithoutPlaying(const Settings& settings)
{
    if (!settings.error.empty()) {
        // The message repeats an argument, which may be an address with its password.
        std::fprintf(stderr, "hexaletra: %s\n%s", printableLine(settings.error).c_str(), usageText().c_str());
        return 2;
    }
    if (settings.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (settings.version) {
        std::printf("hexaletra %s\n", HEXALETRA_VERSION);
        return 0;
    }
    return std::nullopt;
}

// Whether this game may use the data folder: no other game has it, and its lock is held.
bool folderIsOurs(const Settings& settings, const DataFolderLock& folderLock, Log& log)
{
    if (folderLock.busy()) {
        log.error("hexaletra: another game is using the data folder " + settings.dataDir +
                  "; close it first, or start this one with another --data-dir");
        DesktopApp::showErrorBox("Hexaletra ya está abierto",
                                 "Hexaletra ya está abierto con estos datos: ciérralo antes de "
                                 "abrirlo otra vez, o abre este con otra carpeta (--data-dir).");
        return false;
    }
    // Without the lock nothing keeps a second game off the folder: not starting is safer.
    if (!folderLock.held()) {
        log.error("hexaletra: cannot lock the data folder " + settings.dataDir + " (" + folderLock.problem() +
                  "); not starting, since another game could then share it");
        return false;
    }
    return true;
}

bool openWindow(DesktopApp& app)
{
    std::string error;
    if (app.open(&error)) return true;
    std::fprintf(stderr,
                 "hexaletra: cannot open the game window: %s.\n"
                 "Start it from a desktop session, or without a screen under xvfb-run.\n",
                 error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    Settings settings = parseCommandLine(args, getEnvironment, "/proc/self/exe");
    if (const std::optional<int> status = answerWithoutPlaying(settings)) return *status;
    // The check address is fixed at its first use; the site is set before anything asks.
    Config::setSite(settings.site);

    DesktopLog log;
    log.verbose = settings.verbose;
    std::error_code ec;
    std::filesystem::create_directories(settings.dataDir, ec);
    // Before the log file is rewritten and the save file opened: a second game on the same
    // folder would overwrite the first one's finds.
    const DataFolderLock folderLock(settings.dataDir);
    if (!folderIsOurs(settings, folderLock, log)) return 1;
    if (!log.keepIn((std::filesystem::path(settings.dataDir) / "hexaletra.log").string()))
        log.error("log: cannot write " + settings.dataDir + "/hexaletra.log; the log goes to the terminal only");

    DesktopApp::Options options;
    options.cacheFolder = settings.cacheDir;
    DesktopApp app(log, options);
    if (!openWindow(app)) return 1;

    DesktopServices backends(settings, log);
    SqliteSaveFile& save = backends.save;
    Services services = backends.wire(app, log);
    // The player's own database (--sync): the progress documents beside the save's keys,
    // synced after the load and after each save.
    PlayerSync playerSync(settings, backends, log);
    std::unique_ptr<SoundBank> sounds;  // synthesised once the first frame is on the screen
    auto engine = std::make_unique<Engine>(services);

    // The adverts and the share notice draw their own panels over the scene.
    std::unique_ptr<Adverts> ads = makeAdverts(settings.ads, *engine);
    DesktopShareSheet share(*engine, log);
    // Saving that fails (a full disk, a folder that cannot be written) is told to the player once.
    save.onSavingFails = [e = engine.get(), &log] {
        log.error("saving fails: the player is told");
        showNotice(*e, "SaveNotice", u"No se puede guardar el progreso", 5.0f, 430.0f);
    };
    services.ads = ads.get();
    services.share = &share;
    // A link that does not open is told on the screen, not in the terminal only.
    backends.links.onFailure = [e = engine.get()] { showNotice(*e, "LinkNotice", u"No se pudo abrir el enlace", 3.0f, 430.0f); };

    // The splash first; the sounds (a tenth of a second of synthesis) and with them the
    // game's scenes come once the window shows the splash's first frame, well before it ends.
    const auto registerScenes = [&] {
        sounds = std::make_unique<SoundBank>();
        registerGameScenes(*engine, GameAssets{&settings, sounds.get(), nullptr, &playerSync.copies, "", playerSync.account.get()});
        registerDemoScene(*engine, *sounds);
    };
    std::string first = kSplashSceneName;
    // A developer setting: start on another registered scene (the backend's demo, for its test).
    if (const std::string start = getEnvironment("HEXALETRA_START_SCENE"); !start.empty()) {
        registerScenes();
        first = start;
    } else {
        engine->registerScene(kSplashSceneName, buildSplashScene);
        app.afterFirstFrame(registerScenes);
    }

    log.info("Hexaletra " HEXALETRA_VERSION ": content " + urlForLog(settings.db) + ", data " + settings.dataDir);
    engine->loadScene(first);
    // Leaving the window sends what this device has (each save has put it into the documents).
    app.onAway = [&playerSync] { playerSync.account->nudge(); };
    const int status = app.run(*engine);
    // The scene goes first: its components may still speak to the services on the way out.
    save.onSavingFails = nullptr;
    backends.links.onFailure = nullptr;
    app.onAway = nullptr;
    engine.reset();
    playerSync.finishBeforeExit(backends.http);
    return status;
}
