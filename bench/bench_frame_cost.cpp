// CPU time per frame of the desktop loop on a still scene (the demo scene: header,
// word line, seven hexagonal tiles with letters, buttons, a list) against a bare SDL2
// loop that only clears and presents, all capped at 60 frames a second; and the same
// scene while it moves, for scale.
// Needs a display: run under xvfb-run (see docs/PERFORMANCE.md).
//
// bench/game_frame_cost.sh runs BM_BareLoop beside the real game as the reference: there
// HEXALETRA_BENCH_FRAMES sets its number of frames and HEXALETRA_FRAME_STATS names the
// file where it writes its counts about once a second, as the game does.

#include <SDL.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "app/SoundBank.h"
#include "engine/Engine.h"
#include "sdl/DesktopApp.h"
#include "services/DesktopLog.h"

using namespace hexaletra;

namespace {

constexpr int kFrames = 600;  // ten seconds at 60 frames a second

int bareLoopFrames()
{
    const char* frames = std::getenv("HEXALETRA_BENCH_FRAMES");
    const int n = frames ? std::atoi(frames) : 0;
    return n > 0 ? n : kFrames;
}

// "frames N presents N" into the stats file, about once a second.
void writeBareStats(const char* file, unsigned long long frames, double now, double& written)
{
    if (!file || now - written < 1.0) return;
    written = now;
    const std::string part = std::string(file) + ".part";
    if (FILE* f = std::fopen(part.c_str(), "w")) {
        std::fprintf(f, "frames %llu presents %llu\n", frames, frames);
        std::fclose(f);
        std::rename(part.c_str(), file);
    }
}

// The process's peak resident memory (VmHWM), kB; 0 where /proc does not tell.
double peakKilobytes()
{
    double kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %lf", &kb) == 1) break;
        std::fclose(f);
    }
    return kb;
}

// A bare SDL2 loop: poll events, clear, present, 60 frames a second. With state.range(0)
// it also draws, each frame, a blended, filtered 64 x 64 texture and a blended rectangle
// (the least a drawing program does), which is what makes Mesa's software rasteriser
// compile shaders: the reference for the memory of drawing at all.
void BM_BareLoop(benchmark::State& state)
{
    const bool draws = state.range(0) != 0;
    // The script beside it ends it with SIGTERM: left to SDL, that would become a quit event
    // the loop does not look at.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("Bare SDL2 loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name ? info.name : "?");
    SDL_Texture* texture = nullptr;
    if (draws) {
        std::vector<Uint32> pixels(64 * 64);
        for (int i = 0; i < 64 * 64; ++i) pixels[static_cast<std::size_t>(i)] = 0xFFFFFF00u | static_cast<Uint32>(i % 256);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, 64, 64);
        if (texture) {
            SDL_UpdateTexture(texture, nullptr, pixels.data(), 64 * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
    }
    const double period = 1.0 / 60.0, freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double deadline = static_cast<double>(SDL_GetPerformanceCounter()) / freq;
    const char* stats = std::getenv("HEXALETRA_FRAME_STATS");
    unsigned long long frames = 0;
    double written = 0.0;
    for (auto _ : state) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 22, 22, 26, 255);
        SDL_RenderClear(renderer);
        if (draws) {
            const SDL_Rect at{static_cast<int>(frames % 400), 100, 64, 64}, box{100, 300, 200, 120};
            SDL_RenderCopy(renderer, texture, nullptr, &at);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, 200, 120, 40, 160);
            SDL_RenderFillRect(renderer, &box);
        }
        SDL_RenderPresent(renderer);
        writeBareStats(stats, ++frames, static_cast<double>(SDL_GetPerformanceCounter()) / freq, written);
        deadline += period;
        const double wait = deadline - static_cast<double>(SDL_GetPerformanceCounter()) / freq;
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    state.counters["peak_kB"] = peakKilobytes();
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_BareLoop)
    ->ArgName("draws")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(bareLoopFrames())
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The demo scene in a desktop window, warmed up (textures made, caches full).
struct DemoWindow {
    DesktopLog log;
    DesktopApp app{log, options()};
    Services services;
    SoundBank sounds;
    std::unique_ptr<Engine> engine;
    std::string error;

    static DesktopApp::Options options()
    {
        DesktopApp::Options o;
        o.openAudio = false;
        o.openHaptics = false;
        return o;
    }
    // False (with the reason on the state) when there is no display.
    bool open(benchmark::State& state)
    {
        services.log = &log;
        services.system = &app.system();
        services.audio = &app.audio();
        engine = std::make_unique<Engine>(services);
        registerDemoScene(*engine, sounds);
        if (!app.open(&error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(app.renderer(), &info);
        state.SetLabel(info.name ? info.name : "?");
        engine->loadScene(kDemoScene);
        for (int i = 0; i < 10; ++i) app.frame(*engine);
        return true;
    }
};

void BM_StillScene(benchmark::State& state)
{
    DemoWindow w;
    if (!w.open(state)) return;
    for (auto _ : state) w.app.frame(*w.engine);
}
BENCHMARK(BM_StillScene)->Iterations(kFrames)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The same scene with its honeycomb turning: every frame is drawn anew and presented.
void BM_MovingScene(benchmark::State& state)
{
    DemoWindow w;
    if (!w.open(state)) return;
    SceneObject* honeycomb = w.engine->find("Honeycomb");
    for (auto _ : state) {
        honeycomb->rect.rotationZ += 1.0f;
        w.app.frame(*w.engine);
    }
}
BENCHMARK(BM_MovingScene)->Iterations(kFrames)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
