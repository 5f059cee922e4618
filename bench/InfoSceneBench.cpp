// The information scene in the app started in process:
//   BM_InfoLoad/<Body>    "InfoPlanet_Scene" built for the body and its first
//                         frame done, its resources already in use (budget
//                         20 ms on this machine)
//   BM_InfoFrame/<Body>   one frame of the app's own work after the opening:
//                         the spin, the gauges' elements, the panels' checks;
//                         no drawing (budget 1.5 ms of CPU on this machine)
//   BM_InfoFrame/<Body>/full  a whole frame with drawing: the main thread's CPU
//                         (the GL driver's work included; budget 0.5 ms x the
//                         machine scale) and the pixels its draws cover
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/InfoPlanetDataHandler.h"
#include "bench/BenchSupport.h"
#include "bench/BenchTable.h"
#include "bench/InProcessApp.h"
#include "bench/InfoSceneBench.h"
#include "engine/core/World.h"
#include "engine/scene/Scenes.h"

namespace Bench {
namespace {

constexpr const char* kInfo = "InfoPlanet_Scene";
constexpr double kLoadBudget = 0.020;        // seconds, this machine
constexpr double kUpdateCpuBudget = 0.0015;  // seconds, this machine
constexpr double kMainThreadBudget = 0.0005;  // seconds per frame, at the reference machine
constexpr int kOpeningFrames = 300;          // 5 s at 60 frames a second: the opening is over

bool Remember(const std::string& body) {
    auto* info = Lumivarra::InfoPlanetDataHandler::Instance();
    if (!info) return false;
    info->SetPlanet(body);
    return true;
}

void InfoLoad(benchmark::State& state, const std::string& body) {
    if (!StartInProcessApp() || !Remember(body)) {
        state.SkipWithError("no window or no remembered body");
        return;
    }
    Engine::Scenes::LoadSceneImmediately(kInfo);  // the resources come into use
    AppFrame(true);
    const std::vector<double> times = TimeSceneLoads(state, kInfo, LoadKind::Warm);
    const double median = Median(times);
    Record("Warm load of InfoPlanet_Scene for " + body + " (build + first frame, median of " +
               std::to_string(times.size()) + ")",
           Ms(median), "≤ " + Ms(kLoadBudget), median <= kLoadBudget);
}

void InfoFrame(benchmark::State& state, const std::string& body, bool draw) {
    if (!StartInProcessApp() || !Remember(body)) {
        state.SkipWithError("no window or no remembered body");
        return;
    }
    Engine::Scenes::LoadSceneImmediately(kInfo);
    for (int i = 0; i < kOpeningFrames; ++i) Engine::World::Get().Step(1.0 / 60.0);
    const double median = Median(TimeFrames(state, draw));
    state.counters["cpu_ms"] = median * 1000;
    if (draw) {
        const double budget = kMainThreadBudget * MachineScale();
        Record("Frame of InfoPlanet_Scene for " + body + " with drawing: main-thread CPU (median)", Ms(median),
               "≤ " + Ms(budget), median <= budget);
        RecordInfo("Frame of InfoPlanet_Scene for " + body + ": pixels covered by its draws (fill work)", FrameCoverage());
    } else {
        Record("Frame of InfoPlanet_Scene for " + body + ", app work only: CPU per frame (median)", Ms(median),
               "≤ " + Ms(kUpdateCpuBudget), median <= kUpdateCpuBudget);
    }
}

}  // namespace

void RegisterInfoSceneBenchmarks() {
    for (const char* body : {"Sun", "Saturn"}) {
        const std::string b = body;
        benchmark::RegisterBenchmark(("BM_InfoLoad/" + b).c_str(), [b](benchmark::State& s) { InfoLoad(s, b); })
            ->UseManualTime()
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_InfoFrame/" + b).c_str(), [b](benchmark::State& s) { InfoFrame(s, b, false); })
            ->Iterations(300)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_InfoFrame/" + b + "/full").c_str(),
                                     [b](benchmark::State& s) { InfoFrame(s, b, true); })
            ->Iterations(120)
            ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace Bench
