// hexaletra in the browser: the page's program. The page's script (site/page.js) has read
// the stored values, the bundled year and the settings before this starts.

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/Scenes.h"
#include "app/SoundBank.h"
#include "app/SplashScene.h"
#include "engine/Engine.h"
#include "startup/Config.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "services/ContentFileDatabase.h"
#include "overlays/MakeAdverts.h"
#include "services/MakeDocumentDatabase.h"
#include "sync/CouchSync.h"
#include "sync/LocalDocuments.h"
#include "sync/SyncAccount.h"
#include "web/BrowserStorage.h"
#include "web/WebApp.h"
#include "web/WebAudioOutput.h"
#include "web/WebCalendar.h"
#include "web/WebCredentialStore.h"
#include "web/WebHaptics.h"
#include "web/WebHttpClient.h"
#include "web/WebLinkOpener.h"
#include "web/WebLog.h"
#include "web/WebPreferenceStore.h"
#include "web/WebSaveFile.h"
#include "web/WebShareSheet.h"
#include "web/WebSystem.h"
#include "web/WebTextCase.h"

using namespace hexaletra;

namespace {

// A setting of the page ("db", "site", "ads", "syncServer", "motion": "reduce" or empty,
// "year": the bundled year's text); malloc'd.
EM_JS(char*, hx_setting, (const char* name), {
    const page = globalThis.hexaletraPage;
    const value = (page && page.settings && page.settings[UTF8ToString(name)]) || "";
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});

std::string setting(const char* name)
{
    char* value = hx_setting(name);
    std::string out = value ? value : "";
    std::free(value);
    return out;
}

// Everything the game runs with; lives as long as the page.
struct Page {
    WebLog log;
    BrowserStorage storage{log};
    WebSaveFile save{storage.save()};
    WebPreferenceStore prefs{storage.prefs()};
    WebHttpClient http{&log};
    WebCalendar calendar;
    WebTextCase text;
    WebLinkOpener links{log};
    WebAudioOutput audio;
    WebHaptics haptics;
    WebSystem system{log};
    Random random;
    std::unique_ptr<SoundBank> sounds;  // synthesised once the first frame is on the screen
    Settings settings;
    Services services;
    std::unique_ptr<DocumentDatabase> db;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Adverts> ads;
    std::unique_ptr<WebShareSheet> share;
    std::unique_ptr<WebApp> app;
    // The sync of the player's progress, signed in from AJUSTES.
    LocalDocuments copies{save, log};
    WebCredentialStore credentials{storage.credentials()};
    std::unique_ptr<SyncAccount> account;
};

Page* gPage = nullptr;

}  // namespace

int main()
{
    // The page's script speaks to the program from now on.
    EM_ASM({ globalThis.hexaletraPage.attach(Module); });
    gPage = new Page();  // the page's life: never freed
    Page& p = *gPage;
    p.settings.db = setting("db");
    p.settings.site = setting("site");
    p.settings.ads = setting("ads").empty() ? "house" : setting("ads");
    Config::setSite(p.settings.site);

    if (isDatabaseUrl(p.settings.db)) {
        p.db = makeDatabaseAt(p.settings.db, p.http, p.log);
    } else {
        p.settings.db = "hexaletra.json";
        p.log.info("Documents from the bundled year hexaletra.json");
        p.db = std::make_unique<ContentFileDatabase>(ContentFileDatabase::fromText(setting("year"), "hexaletra.json", p.log));
    }

    // The sync: the account kept in the page's IndexedDB, on the operator's server (the
    // setting, else the server of the database the days come from).
    {
        std::string seed;
        for (int i = 0; i < 16; ++i) seed += "0123456789abcdef"[p.random.range(0, 16)];
        std::string server = setting("syncServer");
        if (server.empty()) server = serverOf(p.settings.db);
        p.account = std::make_unique<SyncAccount>(p.http, p.credentials, p.copies, p.log, seed, server);
        p.account->resume();
    }

    Services& s = p.services;
    s.log = &p.log;
    s.prefs = &p.prefs;
    s.save = &p.save;
    s.db = p.db.get();
    s.http = &p.http;
    s.calendar = &p.calendar;
    s.links = &p.links;
    s.audio = &p.audio;
    s.system = &p.system;
    s.haptics = &p.haptics;
    s.text = &p.text;
    s.random = &p.random;
    p.engine = std::make_unique<Engine>(s);
    p.engine->tweens().setReducedMotion(setting("motion") == "reduce");
    p.system.attachEngine(p.engine.get());

    std::string error;
    p.ads = makeAdverts(p.settings.ads, *p.engine, &error);
    if (!p.ads) {
        p.log.error("adverts: " + error + "; none shown");
        p.ads = makeAdverts("none", *p.engine);
    }
    p.share = std::make_unique<WebShareSheet>(*p.engine, p.log);
    s.ads = p.ads.get();
    s.share = p.share.get();

    // The splash first; the sounds (a quarter of a second of synthesis here) and with them
    // the game's scenes come once the page shows its first frame, well before the splash ends.
    p.engine->registerScene(kSplashSceneName, buildSplashScene);
    const std::string first = kSplashSceneName;
    p.log.info("Hexaletra " HEXALETRA_VERSION " in the browser: content " + urlForLog(p.settings.db));
    p.app = std::make_unique<WebApp>(*p.engine);
    EM_ASM({ globalThis.hexaletraPage.resize(); });  // the canvas' size and safe area, now that there is a loop
    p.engine->loadScene(first);
    p.app->afterFirstFrame([] {
        Page& page = *gPage;
        page.sounds = std::make_unique<SoundBank>();
        registerGameScenes(*page.engine, GameAssets{&page.settings, page.sounds.get(), nullptr, &page.copies, "",
                                                    page.account.get()});
    });
    p.app->run();
    return 0;
}

// The page's script ------------------------------------------------------------------
extern "C" {

EMSCRIPTEN_KEEPALIVE void hexaletra_pointer(int phase, float x, float y)
{
    if (gPage && gPage->app) gPage->app->pointer(static_cast<WebApp::Pointer>(phase), x, y);
}

EMSCRIPTEN_KEEPALIVE void hexaletra_wheel(float x, float y, float steps)
{
    if (gPage && gPage->app) gPage->app->wheel(x, y, steps);
}

// 0 Backspace, 1 Enter, 2 Space, 3 Escape.
EMSCRIPTEN_KEEPALIVE void hexaletra_key(int key)
{
    static const Key keys[] = {Key::Backspace, Key::Enter, Key::Space, Key::Escape};
    if (gPage && gPage->app && key >= 0 && key < 4) gPage->app->key(keys[key]);
}

EMSCRIPTEN_KEEPALIVE void hexaletra_text(const char* utf8)
{
    if (gPage && gPage->app && utf8) gPage->app->text(fromUtf8(utf8));
}

EMSCRIPTEN_KEEPALIVE void hexaletra_access_press(double id)
{
    if (gPage && gPage->app) gPage->app->pressObject(id);
}

EMSCRIPTEN_KEEPALIVE double hexaletra_access_hit(float x, float y)
{
    return gPage && gPage->app ? gPage->app->objectAt(x, y) : 0.0;
}

EMSCRIPTEN_KEEPALIVE void hexaletra_access_type(double id, const char* utf8)
{
    if (gPage && gPage->app && utf8) gPage->app->typeInto(id, fromUtf8(utf8));
}

EMSCRIPTEN_KEEPALIVE void hexaletra_resize(int width, int height, int top, int right, int bottom, int left)
{
    if (gPage && gPage->app) gPage->app->resize(width, height, SafeArea{top, right, bottom, left});
}

// A hidden page draws no frames: the answers of a sync on its way are taken in by a timer.
static void pollWhileHidden(void*)
{
    if (!gPage || !gPage->account) return;
    CouchSync* sync = gPage->account->sync();
    if (!sync || sync->state() != CouchSync::State::Running) return;
    gPage->http.poll();
    emscripten_async_call(pollWhileHidden, nullptr, 100);
}

EMSCRIPTEN_KEEPALIVE void hexaletra_hidden()
{
    if (gPage && gPage->app) gPage->app->pageHidden();
    // What the quit save put into the documents goes up while the page may still run.
    if (gPage && gPage->account) {
        gPage->account->nudge();
        emscripten_async_call(pollWhileHidden, nullptr, 100);
    }
}

EMSCRIPTEN_KEEPALIVE void hexaletra_online()
{
    if (gPage && gPage->account) gPage->account->nudge();
}

EMSCRIPTEN_KEEPALIVE void hexaletra_shown()
{
    if (gPage && gPage->app) gPage->app->pageShown();
}

// Frames drawn, frames stepped, and the median, the 95th percentile and the longest of the
// lately stepped frames' step+draw in ms.
EMSCRIPTEN_KEEPALIVE double hexaletra_frames_drawn() { return gPage && gPage->app ? gPage->app->framesDrawn() : 0; }
EMSCRIPTEN_KEEPALIVE double hexaletra_frames_stepped() { return gPage && gPage->app ? gPage->app->framesStepped() : 0; }
EMSCRIPTEN_KEEPALIVE double hexaletra_work_p50() { return gPage && gPage->app ? gPage->app->workQuantile(0.5) : 0.0; }
EMSCRIPTEN_KEEPALIVE double hexaletra_work_p95() { return gPage && gPage->app ? gPage->app->workQuantile(0.95) : 0.0; }
EMSCRIPTEN_KEEPALIVE double hexaletra_work_max() { return gPage && gPage->app ? gPage->app->workQuantile(1.0) : 0.0; }
}
