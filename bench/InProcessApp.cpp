/*
 * Runs the app inside the benchmark process and times its scene loads and frames.
 * StartInProcessApp has to succeed before the loading, frame and coverage helpers are used. Loads
 * are measured in wall time up to a finished GPU, frames in the calling thread's CPU time, and
 * both return raw samples for the caller to summarise.
 */
#include "bench/InProcessApp.h"

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <cstdio>

#include "bench/BenchSupport.h"
#include "engine/core/World.h"
#include "engine/core/Screen.h"
#include "engine/render/ImageDecodePool.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"

namespace Bench {

bool StartInProcessApp() {
    // The static keeps the first result, so a failed start is not retried and a stopped app is not
    // started again.
    static bool started = [] {
        Engine::AppConfig config;
        config.windowed = true;
        config.width = 1920;
        config.height = 1080;
        // The fixed step and seed keep runs comparable; the step matches the one TimeFrames uses
        // without drawing.
        config.fixedDt = 1.0 / 60.0;
        config.hasSeed = true;
        config.seed = 7;
        config.lang = "it-IT";
        config.firstScene = "Main_Scene";
        config.dataDir = Scratch() + "/data-inproc";
        return Engine::Application::Start(config);
    }();
    return started;
}

void StopInProcessApp() {
    if (Engine::Application::IsRunning()) Engine::Application::Shutdown();
}

void AppFrame(bool finish) {
    Engine::Application::Frame();
    if (finish) glFinish();
}

void EmptyScene(const std::string& name) { Engine::World::Get().ReplaceScene(name); }

const char* LoadKindName(LoadKind kind) {
    switch (kind) {
        case LoadKind::Warm: return "warm";
        case LoadKind::Cold: return "cold";
        case LoadKind::Prefetched: return "prefetched";
    }
    return "";
}

// Each time goes to the benchmark through SetIterationTime, so it must be registered with
// UseManualTime. Warm relies on the caller having loaded the scene once already.
std::vector<double> TimeSceneLoads(benchmark::State& state, const std::string& scene, LoadKind kind) {
    std::vector<double> times;
    for (auto _ : state) {
        EmptyScene("bench-empty");
        if (kind != LoadKind::Warm) Engine::Resources::UnloadAll();
        // Finishes the work of the emptied scene before the clock starts.
        AppFrame(true);
        if (kind == LoadKind::Prefetched) {
            Engine::Scenes::Prefetch(scene);
            // Waits out the image decoding so that none of it runs into the timed load.
            Engine::ImageDecodePool::WaitIdle();
        }
        const double t0 = WallSeconds();
        const bool loaded = Engine::Scenes::LoadSceneImmediately(scene);
        AppFrame(true);
        const double t = WallSeconds() - t0;
        if (!loaded) state.SkipWithError("scene did not load");
        state.SetIterationTime(t);
        times.push_back(t);
    }
    return times;
}

std::vector<double> TimeFrames(benchmark::State& state, bool draw, const std::function<void()>& beforeEach) {
    std::vector<double> cpus;
    for (auto _ : state) {
        if (beforeEach) beforeEach();
        const double c0 = ThreadCpuSeconds();
        if (draw) AppFrame(false);
        else Engine::World::Get().Step(1.0 / 60.0);
        cpus.push_back(ThreadCpuSeconds() - c0);
        // A drawn iteration advances the app by two frames, and beforeEach runs ahead of the
        // measured one only.
        if (draw) {
            state.PauseTiming();
            AppFrame(true);  // let the GPU catch up outside the measure
            state.ResumeTiming();
        }
    }
    return cpus;
}

std::string FrameCoverage() {
    Engine::Renderer::SetCoverageCounting(true);
    Engine::Application::Frame();
    // Read while counting is still on, straight after the counted frame.
    const Engine::RenderStats stats = Engine::Renderer::Stats();
    Engine::Renderer::SetCoverageCounting(false);
    glFinish();
    // At 1920x1080 this is 2,073,600, so 1,036,800 blended pixels print as 0.50.
    const double screen = static_cast<double>(Engine::Screen::Width()) * Engine::Screen::Height();
    char text[96];
    std::snprintf(text, sizeof text, "%.2f× the screen (opaque %.2f, blended %.2f)",
                  (stats.pixelsOpaque + stats.pixelsBlended) / screen, stats.pixelsOpaque / screen,
                  stats.pixelsBlended / screen);
    return text;
}

namespace {
const char* const kRealScenes[] = {"Splash", "Info_Quarvelini_PrimoAvvio", "Main_Scene", "Info_Quarvelini", "Menu_Scene"};
}
// The array has no null terminator; RealSceneCount gives its bound.
const char* const* RealScenes() { return kRealScenes; }
int RealSceneCount() { return static_cast<int>(sizeof kRealScenes / sizeof kRealScenes[0]); }

}  // namespace Bench
