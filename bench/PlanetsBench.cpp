// The orbit scene at its fastest, in the app started in process:
//   BM_PlanetsFrame/update  one frame of the app's own work at 5.00x: every
//                           body on its orbit with its line recomputed, the
//                           spins, the belt, the comet on its path with its
//                           particles; no drawing (budget 1.5 ms of CPU on
//                           this machine)
//   BM_PlanetsFrame/full    a whole frame with every orbit line drawn (the GL
//                           driver's work included; for information)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/BenchTable.h"
#include "bench/InProcessApp.h"
#include "bench/PlanetsBench.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Slider.h"

namespace Bench {
namespace {

constexpr const char* kPlanets = "Planets_Scene";
constexpr double kUpdateCpuBudget = 0.0015;  // seconds, this machine
constexpr int kWarmUpFrames = 60;

// Loads the scene and puts its speed control at the top; the number of orbit lines drawn.
int OpenAtFullSpeed() {
    Engine::Scenes::LoadSceneImmediately(kPlanets);
    AppFrame(true);
    if (auto* slider = Engine::World::Get().FindObjectOfType<Engine::Slider>()) slider->SetValue(1.0f);
    for (int i = 0; i < kWarmUpFrames; ++i) AppFrame(true);
    int lines = 0;
    for (Engine::LineRenderer* line : Engine::World::Get().FindObjectsOfType<Engine::LineRenderer>())
        if (line->IsActiveAndEnabled() && line->GetPositionCount() > 1) ++lines;
    return lines;
}

void PlanetsFrame(benchmark::State& state, bool draw) {
    if (!StartInProcessApp()) {
        state.SkipWithError("no window");
        return;
    }
    const int lines = OpenAtFullSpeed();
    const double median = Median(TimeFrames(state, draw));
    state.counters["cpu_ms"] = median * 1000;
    state.counters["lines"] = lines;
    const std::string what = "Frame of Planets_Scene at 5.00x, " + std::to_string(lines) + " orbit lines";
    if (draw) {
        RecordInfo(what + " drawn: main-thread CPU (median)", Ms(median));
        RecordInfo("Frame of Planets_Scene at 5.00x: pixels covered by its draws (fill work)", FrameCoverage());
    } else {
        Record(what + ", app work only: CPU per frame (median)", Ms(median), "≤ " + Ms(kUpdateCpuBudget),
               median <= kUpdateCpuBudget);
    }
}

}  // namespace

void RegisterPlanetsBenchmarks() {
    benchmark::RegisterBenchmark("BM_PlanetsFrame/update", [](benchmark::State& s) { PlanetsFrame(s, false); })
        ->Iterations(300)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PlanetsFrame/full", [](benchmark::State& s) { PlanetsFrame(s, true); })
        ->Iterations(120)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace Bench
