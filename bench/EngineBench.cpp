// Engine benchmarks: process start to first frame, scene load, and per-frame
// CPU time of the engine check scene with 1,000 extra sprite objects.
//   build/lumivarra_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scenes.h"

namespace fs = std::filesystem;
using namespace Engine;

namespace {

fs::path Scratch() {
    static fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("lumivarra-bench-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// Wall time of a whole headless run that loads the check scene, draws one
// frame into a screenshot-free loop and quits.
void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    fs::path script = Scratch() / "first-frame.txt";
    std::ofstream(script) << "frames 1\nquit\n";
    std::string cmd = std::string(LUMIVARRA_BINARY) + " --headless --fixed-dt 0.0166667 --scene EngineTest --data-dir " +
                      (Scratch() / "data").string() + " --script " + script.string() + " > /dev/null 2>&1";
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        int status = std::system(cmd.c_str());
        auto t1 = std::chrono::steady_clock::now();
        if (status != 0) state.SkipWithError("the app did not exit cleanly");
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}
BENCHMARK(BM_ProcessStartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// In-process application shared by the benchmarks below.
bool StartApp() {
    static bool started = [] {
        AppConfig config;
        config.headless = true;
        config.fixedDt = 1.0 / 60.0;
        config.hasSeed = true;
        config.seed = 7;
        config.firstScene = "EngineTest";
        config.dataDir = (Scratch() / "data-inproc").string();
        return Application::Start(config);
    }();
    return started;
}

void BM_SceneLoad(benchmark::State& state) {
    if (!StartApp()) {
        state.SkipWithError("no headless context");
        return;
    }
    for (auto _ : state) {
        Scenes::LoadSceneImmediately("EngineTest");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

// One frame of the check scene plus 1,000 sprite objects: the update phases
// (Application::Frame) and drawing into an offscreen 1920x1080 target.
void BM_FrameWith1000Objects(benchmark::State& state) {
    if (!StartApp()) {
        state.SkipWithError("no headless context");
        return;
    }
    Scenes::LoadSceneImmediately("EngineTest");
    GameObject* star = GameObject::Find("Star Small");
    Random::Seed(3);
    for (int i = 0; i < 1000; ++i) {
        GameObject* copy = World::Get().Instantiate(star);
        copy->GetTransform()->SetPosition({Random::Range(-9.0f, 9.0f), Random::Range(-5.0f, 5.0f), 0.0f});
    }
    Application::Frame();
    auto target = RenderTarget::Create(1920, 1080);
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        Application::Frame();
        if (draw && target) {
            target->Bind();
            SceneRenderer::Render(1920, 1080);
            Renderer::Flush();
            target->Unbind();
        }
    }
    state.counters["objects"] = static_cast<double>(World::Get().ObjectCount());
}
BENCHMARK(BM_FrameWith1000Objects)->Arg(0)->Arg(1)->ArgName("draw")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
