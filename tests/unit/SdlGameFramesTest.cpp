// The real game scene drawn by the scene renderer on SDL's software renderer, into a
// memory surface that keeps its pixels, over a scripted session: every frame that is drawn
// only where it changed is checked against a full redraw of the same frame, pixel for pixel,
// and a second surface that receives only the rectangles the renderer says it drew (what a
// present of those rectangles sends to the window) must show the same frame. Scrolled
// word lists move the pixels drawn and draw the rows that enter.
// With HEXALETRA_FRAME_DUMP set to a folder, the screens are written there as PPM files
// (to compare two builds of the renderer).

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "engine/HeadlessDriver.h"
#include "startup/Config.h"
#include "game/Game.h"
#include "sdl/SceneRenderer.h"
#include "support/Doubles.h"
#include "support/SurfacePixels.h"

using namespace hexaletra;

namespace {

const char* const kClipNames[] = {"TouchLetter", "ClickButtons", "ShuffleBtn", "RemoveBtn", "OkBtn",
                                  "WinFeedback", "WinExtra",     "Remove",     "Popup"};

// The words of a list long enough to scroll: `count` made of the letters after `first`.
std::string longList(std::string words, const std::string& first, const std::string& letters, int count)
{
    const auto n = static_cast<int>(letters.size());
    for (int i = 0; i < count; ++i)
        words += "," + first + letters[static_cast<std::size_t>(i % n)] + letters[static_cast<std::size_t>(i / n % n)] +
                 letters[static_cast<std::size_t>(i / (n * n) % n)];
    return words;
}

struct GameFrames : ::testing::Test {
    static constexpr int kWidth = 540, kHeight = 960;
    test::TestServices s;
    SceneOptions options;
    std::unique_ptr<HeadlessDriver> driver;
    SDL_Surface* surface = nullptr;
    SDL_Surface* window = nullptr;  // gets only the rectangles drawn, as a window does
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneRenderer> scene;

    void SetUp() override
    {
        for (const char* name : kClipNames) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = name;
            options.sounds[name] = clip;
        }
        s.calendar.set(2024, 3, 15, 12, 0, 0);
        s.http.pages[Config::checkInternetURL()] = HttpResult{true, "", 200, "ok"};
        s.db.put("CONFIG", "DATA",
                 {{"ADSTIME", 185}, {"ADSTIMEWEEKEND", 185}, {"ICONS", ""}, {"LANG", ""}, {"URL_AND", ""},
                  {"URL_IOS", ""}});
        s.db.put("DAYS", "20230315",
                 {{"DAY_ID", "15-03"},
                  {"YEAR", "1978"},
                  {"HISTORY", "Un día como hoy se escribió esta prueba."},
                  {"MAINLETTER", "T"},
                  {"MAINWORD", "CANTERO"},
                  {"DICCIO", longList("CONCENTRA,NOTA,TREN,TACÓN,CANTO,RECTA,TORO,ENCANTO,CONTAR", "T", "CANERO", 60)},
                  {"YESTERDAY", longList("SALUD,SOLAR,LUNA,ALMA,SALA,LOSA,MULA,SUMA,LUNAS,SOLA,MALO,ALUMNO", "L",
                                         "AUMNOS", 60)},
                  {"YESTERDAYMAIN", "ALUMNOS"},
                  {"YLETTER", "L"}});
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        window = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);  // copied as it is
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        scene = std::make_unique<SceneRenderer>(renderer, &s.log);
        scene->setBackBufferKept(true);
        scene->setCheckPartialFrames(true);
        scene->setMovePixels(true);
        driver = std::make_unique<HeadlessDriver>(s.services, 1.0f / 60.0f);
        registerGameScene(driver->engine(), options);
        driver->engine().onDraw = [this] {
            scene->draw(driver->engine());
            test::copyAreas(surface, window, scene->takeDrawnAreas());
        };
        driver->load(kGameSceneName);
        ASSERT_TRUE(driver->runUntil([this] { return !find("fadeScreen")->activeSelf(); }, 20.0f))
            << "the game did not start";
    }
    void TearDown() override
    {
        driver.reset();
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_FreeSurface(window);
    }

    SceneObject* find(std::string_view name) const
    {
        SceneObject* obj = driver->find(name);
        EXPECT_NE(obj, nullptr) << name;
        return obj;
    }

    // Pixels where the window differs from the surface drawn.
    long differingPixels() const { return test::differingPixels(surface, window); }

    // Writes the surface as a PPM file into the dump folder, when one is set.
    void dump(const std::string& name) const
    {
        const char* folder = std::getenv("HEXALETRA_FRAME_DUMP");
        if (!folder || !*folder) return;
        std::ofstream out(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
        out << "P6\n" << surface->w << " " << surface->h << "\n255\n";
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < surface->w; ++x) out.write(reinterpret_cast<const char*>(row + x * 4), 3);
        }
    }
};

TEST_F(GameFrames, FramesDrawnWhereTheyChangedMatchFullRedrawsOverASession)
{
    auto tap = [&](const char* name) {
        SceneObject* obj = find(name);
        if (obj) driver->tap(obj);
    };
    auto letters = [&] {
        for (const char* tile : {"TileCenter", "Tile01", "Tile02", "Tile03"}) {
            tap(tile);
            driver->run(0.15f);
        }
    };
    auto scroll = [&](const char* list) {
        SceneObject* content = find(list);
        if (!content || !content->parent()) return;
        const Rect r = driver->engine().rectOf(*content->parent());
        const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
        driver->engine().wheel(c, 2.0f);
        driver->run(0.3f);
        driver->engine().pointerDown(c);
        for (int i = 1; i <= 6; ++i) {
            driver->engine().pointerMove({c.x, c.y - 40.0f * static_cast<float>(i)});
            driver->step();
        }
        driver->engine().pointerUp({c.x, c.y - 240.0f});
        driver->run(0.3f);
        driver->engine().wheel(c, -1.0f);  // and back towards the start
    };
    struct Step {
        std::string name;
        std::function<void()> action;
    };
    const std::vector<Step> session = {
        {"home", [] {}},
        {"play", [&] { tap("Button Play"); }},
        {"typing", letters},
        {"delete", [&] { tap("delPopup"); }},
        {"shuffle", [&] { tap("shufflePopup"); }},
        {"check", [&] { tap("okPopup"); }},
        {"hints", [&] { tap("TipsIcon"); }},
        {"hint-closed", [&] { tap("TipsClose"); }},
        {"words", [&] { tap("Button Words"); }},
        {"words-scrolled", [&] { scroll("WordsContent"); }},
        {"yesterday", [&] { tap("YesterdayButton"); }},
        {"yesterday-scrolled", [&] { scroll("YesterdayContent"); }},
        {"yesterday-closed", [&] { tap("YesterdayWordsClose"); }},
        {"profile", [&] { tap("Button Profile"); }},
        {"home-again", [&] { tap("Button Home"); }},
    };
    for (const char* palette : {"light", "dark"}) {
        if (std::string(palette) == "dark") driver->engine().liveComponent<Game>()->palette.DarkModeONOFF(false);
        for (const Step& step : session) {
            SCOPED_TRACE(step.name + "-" + palette);
            step.action();
            driver->run(0.6f);
            dump(step.name + "-" + palette);
            EXPECT_EQ(scene->partialMismatches(), 0u);
            EXPECT_EQ(differingPixels(), 0) << "the rectangles drawn miss part of the change";
        }
    }
    // The pulses, presses and popups were drawn in part, not in full each time.
    EXPECT_GT(scene->partialRenders(), scene->renders() / 2);
    // The word lists scrolled by moving what was drawn.
    EXPECT_GT(scene->pixelMoves(), 0u);
    // The card and the popups' boxes were drawn as an opaque interior and a blended edge.
    EXPECT_GT(scene->panelsSplit(), 0u);
    EXPECT_EQ(s.log.errors(), 0);
}

}  // namespace
