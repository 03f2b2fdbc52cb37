// The fixed cost of a frame of the real game, without a window: the engine's step, the walk
// of the object tree into a draw list (SceneRecorder::record, with the hidden commands left
// out) and the comparison with the last frame (operator== and partialRedraw, as the scene
// renderer makes them before drawing). The game scene is built headless on a day of the
// bundled year, as the scene tests build it, and text is measured with the real fonts
// (SDL_ttf), at the 540 x 960 window of the desktop game.
//
// Screens: home (the emblem pulsing), play at rest (the tips icon pulsing), play while typing
// ten keys a second (the day's words letter by letter, then deleted again).
//   BM_Frame     step + record + compare: what a moving frame costs before a pixel is drawn
//   BM_Step      the engine's step alone (the game's components, routines, tweens)
//   BM_Record    record alone, on the scene as it stands
//   BM_Compare   the comparison of two frames recorded one after the other
// With HEXALETRA_LIST_DUMP naming a file, BM_Frame writes the first 600 lists of each screen
// there, every field of every command, to compare the lists of two builds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "app/GameScene.h"
#include "engine/HeadlessDriver.h"
#include "render/SceneRecorder.h"
#include "sdl/TextRenderer.h"
#include "startup/Config.h"
#include "support/BundledContent.h"
#include "support/Doubles.h"

using namespace hexaletra;

namespace {

constexpr int kWidth = 540, kHeight = 960;

enum Screen { Home, Play, Typing };

// The game on one of its screens, with a recorder and the last frame recorded.
struct GameOnScreen {
    test::TestServices s;
    SceneOptions options;
    HeadlessDriver driver{s.services, 1.0f / 60.0f};
    TextRenderer text{nullptr, &s.log};
    SceneRecorder recorder{&text};
    DrawList list, last;
    std::u16string keys;  // what the typing screen types, in turn; '\b' deletes
    std::size_t nextKey = 0;
    int frame = 0;
    bool typing = false;

    explicit GameOnScreen(Screen screen)
    {
        for (const char* name : {"TouchLetter", "ClickButtons", "ShuffleBtn", "RemoveBtn", "OkBtn", "WinFeedback",
                                 "WinExtra", "Remove", "Popup"}) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = name;
            options.sounds[name] = clip;
        }
        s.calendar.set(2024, 3, 15, 12, 0, 0);  // the day 20230315 of the cycle
        s.http.pages[Config::checkInternetURL()] = HttpResult{true, "", 200, "ok"};
        s.db.put("CONFIG", "DATA",
                 {{"ADSTIME", 185}, {"ADSTIMEWEEKEND", 185}, {"ICONS", ""}, {"LANG", ""}, {"URL_AND", ""},
                  {"URL_IOS", ""}});
        const DayData day = test::bundledDay("20230315");
        s.db.put("DAYS", "20230315", day.toDocument());
        registerGameScene(driver.engine(), options);
        driver.load(kGameSceneName);
        driver.runUntil([this] { return !driver.find("fadeScreen")->activeSelf(); }, 20.0f);
        if (screen != Home) {
            driver.tap(driver.find("Button Play"));
            driver.run(1.0f);
        }
        typing = screen == Typing;
        // The main word and the list's first words, as bench/game_frame_cost.sh types them.
        std::u16string words = day.MAINWORD + u"," + day.DICCIO.substr(0, 40);
        for (std::size_t start = 0; start < words.size();) {
            const std::size_t end = std::min(words.find(u',', start), words.size());
            for (std::size_t i = start; i < end; ++i)
                keys += static_cast<char16_t>(words[i] >= u'A' && words[i] <= u'Z' ? words[i] - u'A' + u'a' : words[i]);
            keys.append(end - start, u'\b');
            start = end + 1;
        }
        driver.run(1.0f);
        recordInto(last);
    }

    // One frame of the engine; on the typing screen a key every sixth frame.
    void step()
    {
        if (typing && ++frame % 6 == 0) {
            const char16_t c = keys[nextKey++ % keys.size()];
            if (c == u'\b')
                driver.engine().keyDown(Key::Backspace);
            else
                driver.engine().textInput(std::u16string(1, c));
        }
        driver.step();
    }
    void recordInto(DrawList& out) { recorder.record(driver.engine(), kWidth, kHeight, out); }
    // The comparison the scene renderer makes: the same frame, or where it changed.
    std::size_t compare()
    {
        if (list == last) return 0;
        const auto frame = partialRedraw(last, list, true);
        return frame ? frame->areas.size() + 1 : 1;
    }
};

const char* screenName(Screen s) { return s == Home ? "home" : s == Play ? "play" : "typing"; }

// Every field of the list, floats exactly.
void dumpList(std::FILE* f, const DrawList& l)
{
    std::fprintf(f, "list %zu areas %zu\n", l.commands.size(), l.scrollAreas.size());
    for (const ScrollAreaFrame& a : l.scrollAreas) std::fprintf(f, " area %d %d %d %d %d\n", a.clip.x, a.clip.y, a.clip.w, a.clip.h, a.shiftY);
    for (const DrawCommand& c : l.commands) {
        const Transform& t = c.transform;
        std::fprintf(f, " %d box %a %a %a %a t %a %a %a %a %a %a clip %d %d %d %d rgba %a %a %a %a o %a s %d %d", static_cast<int>(c.kind),
                     c.box.left, c.box.top, c.box.right, c.box.bottom, t.a, t.b, t.c, t.d, t.e, t.f, c.clip.x, c.clip.y,
                     c.clip.w, c.clip.h, c.color.r, c.color.g, c.color.b, c.color.a, c.opacity, c.shiftY, c.scrollArea);
        std::fprintf(f, " shape %d %a %a %a %a %a %a %a pic %d text", static_cast<int>(c.shape), c.cornerRadius, c.outlineWidth,
                     c.outlineColor.r, c.outlineColor.g, c.outlineColor.b, c.outlineColor.a, c.pixelsPerUnit,
                     c.picture ? c.picture->width : -1);
        for (char16_t ch : c.text) std::fprintf(f, " %x", static_cast<unsigned>(ch));
        std::fprintf(f, " %d %d %d %d\n", c.bold ? 1 : 0, c.fontPixels, c.textWidth, c.textHeight);
    }
}

void BM_Frame(benchmark::State& state)
{
    GameOnScreen game(static_cast<Screen>(state.range(0)));
    state.SetLabel(screenName(static_cast<Screen>(state.range(0))));
    std::size_t commands = 0;
    static bool dumped[3] = {};
    const char* dumpFile = std::getenv("HEXALETRA_LIST_DUMP");
    if (std::FILE* dump = dumpFile && !dumped[state.range(0)] ? std::fopen(dumpFile, "a") : nullptr) {
        dumped[state.range(0)] = true;
        GameOnScreen other(static_cast<Screen>(state.range(0)));
        for (int i = 0; i < 600; ++i) {
            other.step();
            other.recordInto(other.list);
            std::fprintf(dump, "%s frame %d compare %zu\n", screenName(static_cast<Screen>(state.range(0))), i, other.compare());
            dumpList(dump, other.list);
            std::swap(other.list, other.last);
        }
        std::fclose(dump);
    }
    for (auto _ : state) {
        game.step();
        game.recordInto(game.list);
        benchmark::DoNotOptimize(game.compare());
        commands += game.list.commands.size();
        std::swap(game.list, game.last);
    }
    state.counters["commands"] = static_cast<double>(commands) / static_cast<double>(state.iterations());
}

void BM_Step(benchmark::State& state)
{
    GameOnScreen game(static_cast<Screen>(state.range(0)));
    state.SetLabel(screenName(static_cast<Screen>(state.range(0))));
    for (auto _ : state) game.step();
}

void BM_Record(benchmark::State& state)
{
    GameOnScreen game(static_cast<Screen>(state.range(0)));
    state.SetLabel(screenName(static_cast<Screen>(state.range(0))));
    for (auto _ : state) {
        game.recordInto(game.list);
        benchmark::DoNotOptimize(game.list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(game.list.commands.size());
}

void BM_Compare(benchmark::State& state)
{
    GameOnScreen game(static_cast<Screen>(state.range(0)));
    state.SetLabel(screenName(static_cast<Screen>(state.range(0))));
    game.step();
    game.recordInto(game.list);
    for (auto _ : state) benchmark::DoNotOptimize(game.compare());
}

void screens(benchmark::internal::Benchmark* b)
{
    b->Arg(Home)->Arg(Play)->Arg(Typing)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Frame)->Apply(screens);
BENCHMARK(BM_Step)->Apply(screens);
BENCHMARK(BM_Record)->Apply(screens);
BENCHMARK(BM_Compare)->Apply(screens);

}  // namespace
