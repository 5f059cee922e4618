// BM_SurfacePeak/<Body>  a frame of "Surface_Scene_<Body>" at its effect's
//                        peak, app work only (budget 1.5 ms of CPU on this
//                        machine), the particles alive reported beside it
// BM_SurfacePeak/full    the same for the busiest scene (the most particles
//                        at its peak) with drawing submitted (for information)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/BenchTable.h"
#include "bench/InProcessApp.h"
#include "bench/SurfaceBench.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scenes.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"

namespace Bench {
namespace {

constexpr double kUpdateCpuBudget = 0.0015;  // seconds, this machine
constexpr double kDt = 1.0 / 60.0;
constexpr int kMeasuredFrames = 30;

struct Peak {
    const char* body;
    const char* event;
    double at;  // seconds after the event: the effect at its fullest
};
// The busiest moment of each effect (most particles, every part playing).
const Peak kPeaks[] = {{"Sun", "evSurfaceSunCME", 1.6},           {"Mercury", "evSurfaceMercuryCrater", 2.0},
                       {"Venus", "evSurfaceVenusThunder", 2.5},    {"Earth", "evSurfaceEarthRain", 7.0},
                       {"Moon", "evSurfaceMoonLEM", 3.0},          {"Mars", "evSurfaceMarsRover", 4.0},
                       {"Asteroids", "evSurfaceAsteroidsMoving", 5.0}, {"Jupiter", "evSurfaceJupiterVortex", 4.0},
                       {"Saturn", "evSurfaceSaturnRing", 5.0},      {"Uranus", "evSurfaceUranusFreezing", 6.0},
                       {"Neptune", "evSurfaceNeptuneWind", 3.0},    {"Pluto", "evSurfacePlutoNewHorizon", 5.0},
                       {"Comet", "evSurfaceCometRosetta", 5.0}};

int LiveParticles() {
    int n = 0;
    for (Engine::ParticleSystem* ps : Engine::World::Get().FindObjectsOfType<Engine::ParticleSystem>())
        n += ps->ParticleCount();
    return n;
}

// Opens the scene, starts its effect and runs to its peak (not measured).
bool ToPeak(const Peak& p) {
    // The scene is loaded again on each call, so every iteration plays the effect from its
    // beginning.
    if (!Engine::Scenes::LoadSceneImmediately(std::string("Surface_Scene_") + p.body)) return false;
    for (int i = 0; i < 3; ++i) AppFrame(false);
    auto* bus = Kavro::Framework::EventManager::Instance();
    const auto* ev = Kavro::Framework::EventBase::FromName(p.event);
    // kPeaks holds event names as plain text, so a name EventBase does not know shows up only
    // here, at run time, and fails the benchmark.
    if (!bus || !ev) return false;
    bus->PostNotification(ev);
    // The world is stepped directly, without AppFrame, so the peak is reached in simulated time,
    // not real time: 2.0 s for Mercury is 120 steps of 1/60 s. The cast drops any fraction of a
    // step.
    for (int i = 0; i < static_cast<int>(p.at / kDt); ++i) Engine::World::Get().Step(kDt);
    return true;
}

// Written by SurfacePeak and read by SurfacePeakFull, so the order of the runs matters. If no
// SurfacePeak has run, index 0 (the Sun) is used.
int g_busiest = 0;       // index in kPeaks
// Starts below zero so that the first scene measured takes the lead even with no particles alive.
int g_mostParticles = -1;

// Brings one body's effect to its peak, then times kMeasuredFrames world steps per iteration.
// Three iterations give 90 samples; their median is held against the budget, so a few slow steps
// do not decide the verdict.
void SurfacePeak(benchmark::State& state, int index) {
    if (!StartInProcessApp()) {
        state.SkipWithError("no window");
        return;
    }
    const Peak& p = kPeaks[index];
    std::vector<double> cpus;
    int particles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!ToPeak(p)) {
            state.SkipWithError("scene did not load");
            return;
        }
        state.ResumeTiming();
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const double c0 = ThreadCpuSeconds();
            Engine::World::Get().Step(kDt);
            // The particles are counted after this reading, so the cost of counting stays out of
            // the samples, though it does fall within the benchmark's own timed section.
            cpus.push_back(ThreadCpuSeconds() - c0);
            particles = std::max(particles, LiveParticles());
        }
    }
    const double median = Median(cpus);
    state.counters["cpu_ms"] = median * 1000;
    state.counters["particles"] = particles;
    // Strictly greater, so on a tie the scene measured first stays the busiest.
    if (particles > g_mostParticles) {
        g_mostParticles = particles;
        g_busiest = index;
    }
    Record(std::string("Frame of Surface_Scene_") + p.body + " at its effect's peak (" + std::to_string(particles) +
               " particles alive), app work only: CPU per frame (median)",
           Ms(median), "≤ " + Ms(kUpdateCpuBudget), median <= kUpdateCpuBudget);
}

// Times whole AppFrame calls where SurfacePeak times bare world steps. The result is recorded for
// information, with no budget to pass.
void SurfacePeakFull(benchmark::State& state) {
    if (!StartInProcessApp()) {
        state.SkipWithError("no window");
        return;
    }
    const Peak& p = kPeaks[g_busiest];
    std::vector<double> cpus;
    for (auto _ : state) {
        state.PauseTiming();
        if (!ToPeak(p)) {
            state.SkipWithError("scene did not load");
            return;
        }
        AppFrame(true);
        state.ResumeTiming();
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const double c0 = ThreadCpuSeconds();
            AppFrame(false);
            cpus.push_back(ThreadCpuSeconds() - c0);
            // The AppFrame(true) between two samples is kept out of both the benchmark's timer and
            // the CPU samples. The effect is therefore followed over more frames than the 30
            // measured.
            state.PauseTiming();
            AppFrame(true);
            state.ResumeTiming();
        }
    }
    state.counters["cpu_ms"] = Median(cpus) * 1000;
    RecordInfo(std::string("Frame of Surface_Scene_") + p.body + " (the busiest) at its peak with drawing: main-thread CPU (median)",
               Ms(Median(cpus)));
}

}  // namespace

void RegisterSurfaceBenchmarks() {
    // The index is captured by value because the lambda runs after the loop variable is gone.
    for (int i = 0; i < static_cast<int>(std::size(kPeaks)); ++i)
        benchmark::RegisterBenchmark((std::string("BM_SurfacePeak/") + kPeaks[i].body).c_str(),
                                     [i](benchmark::State& s) { SurfacePeak(s, i); })
            ->Iterations(3)
            ->Unit(benchmark::kMicrosecond);
    // Registered last: benchmarks run in registration order by default, and this one needs the
    // g_busiest that the others settle.
    benchmark::RegisterBenchmark("BM_SurfacePeak/full", SurfacePeakFull)->Iterations(2)->Unit(benchmark::kMicrosecond);
}

}  // namespace Bench
