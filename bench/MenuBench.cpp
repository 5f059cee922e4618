// The menu with everything open, in the app started in process:
//   BM_MenuLoad/warm     "Menu_Scene" built and its first frame done, its
//                        resources already in use (budget 20 ms on this machine)
//   BM_MenuFrame/update  one frame of the app's own work: touches, every
//                        body's spin, the comet's particles, the labels
//                        following the strip, a glide of the strip; no
//                        drawing (budget 1.5 ms of CPU on this machine)
//   BM_MenuFrame/full    a whole frame with drawing submitted (the GL
//                        driver's work included; for information)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/NavigableBackgroundMenu.h"
#include "bench/BenchSupport.h"
#include "bench/BenchTable.h"
#include "bench/InProcessApp.h"
#include "bench/MenuBench.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scenes.h"

namespace Bench {
namespace {

constexpr const char* kMenu = "Menu_Scene";
constexpr double kLoadBudget = 0.020;       // seconds, this machine
constexpr double kUpdateCpuBudget = 0.0015;  // seconds, this machine
constexpr int kWarmUpFrames = 60;

int LiveParticles() {
    int n = 0;
    for (Engine::ParticleSystem* ps : Engine::World::Get().FindObjectsOfType<Engine::ParticleSystem>())
        n += ps->ParticleCount();
    return n;
}

void MenuLoad(benchmark::State& state) {
    if (!StartInProcessApp()) {
        state.SkipWithError("no window");
        return;
    }
    OpenEverything();
    Engine::Scenes::LoadSceneImmediately(kMenu);  // the resources come into use
    AppFrame(true);
    std::vector<double> builds, withFrame, cpus;
    for (auto _ : state) {
        EmptyScene("bench-empty");
        AppFrame(true);
        const double t0 = WallSeconds(), c0 = ThreadCpuSeconds();
        const bool loaded = Engine::Scenes::LoadSceneImmediately(kMenu);
        const double built = WallSeconds() - t0;
        AppFrame(true);
        const double t = WallSeconds() - t0;
        cpus.push_back(ThreadCpuSeconds() - c0);
        if (!loaded) state.SkipWithError("scene did not load");
        state.SetIterationTime(built);
        builds.push_back(built);
        withFrame.push_back(t);
    }
    const std::string runs = " (median of " + std::to_string(builds.size()) + ")";
    const double median = Median(builds);
    Record("Warm load of Menu_Scene, everything open: the scene built" + runs, Ms(median), "≤ " + Ms(kLoadBudget),
           median <= kLoadBudget);
    RecordInfo("Warm load of Menu_Scene, everything open: built + first frame drawn, GPU finished" + runs,
               Ms(Median(withFrame)));
    RecordInfo("Warm load of Menu_Scene, everything open: main-thread CPU of build + first frame" + runs, Ms(Median(cpus)));
}

void MenuFrame(benchmark::State& state, bool draw) {
    if (!StartInProcessApp()) {
        state.SkipWithError("no window");
        return;
    }
    OpenEverything();
    Engine::Scenes::LoadSceneImmediately(kMenu);
    for (int i = 0; i < kWarmUpFrames; ++i) AppFrame(true);
    auto* strip = Engine::World::Get().FindObjectOfType<Lumivarra::NavigableBackgroundMenu>();
    // A slow glide back and forth keeps the strip, its labels and the
    // parallax layer moving inside the limits.
    const std::vector<double> cpus = TimeFrames(state, draw, [strip] {
        if (!strip) return;
        const float x = strip->GetTransform()->GetPosition().x;
        strip->_velocityDir = Engine::Vec3(x > strip->minX * 0.5f ? -2.0f : 2.0f, 0, 0);
        strip->_isUnderInertia = true;
    });
    const double median = Median(cpus);
    state.counters["cpu_ms"] = median * 1000;
    state.counters["particles"] = LiveParticles();
    if (draw) {
        RecordInfo("Frame of Menu_Scene with drawing, everything open: main-thread CPU (median)", Ms(median));
        RecordInfo("Frame of Menu_Scene, everything open: pixels covered by its draws (fill work)", FrameCoverage());
    } else {
        Record("Frame of Menu_Scene, app work only (" + std::to_string(LiveParticles()) +
                   " comet particles alive): CPU per frame (median)",
               Ms(median), "≤ " + Ms(kUpdateCpuBudget), median <= kUpdateCpuBudget);
    }
}

}  // namespace

void OpenEverything() {
    for (const char* key : {"Sun", "Mercury", "Venus", "Earth", "Moon", "Mars", "Asteroids", "Jupiter", "Saturn",
                            "Uranus", "Neptune", "Pluto", "Comet", "Quiz_1_Ok", "Quiz_2_Ok", "Quiz_3_Ok",
                            "Quiz_Finale_Ok"})
        Engine::Preferences::SetInt(key, 1);
}

void RegisterMenuBenchmarks() {
    benchmark::RegisterBenchmark("BM_MenuLoad/warm", MenuLoad)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MenuFrame/update", [](benchmark::State& s) { MenuFrame(s, false); })
        ->Iterations(300)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_MenuFrame/full", [](benchmark::State& s) { MenuFrame(s, true); })
        ->Iterations(120)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace Bench
