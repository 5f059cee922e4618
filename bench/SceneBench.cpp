// Scene loads and frames of every real scene, in the app started in process.
//   BM_SceneLoad/<scene>/cold  build + first frame (GPU finished), resource cache emptied first
//   BM_SceneLoad/<scene>/warm  the same with the scene's resources already cached
//   BM_SceneLoad/<scene>/prefetched  cache emptied, then the scene read ahead (as
//                              under the fade before a change; not timed)
//   BM_SceneFrame/<scene>/finish:1  one steady frame, GPU finished before the clock stops
//   BM_SceneFrame/<scene>/finish:0  the same without the benchmark waiting for the GPU (the app
//                              itself waits for the frame before: one frame in flight)
// The frame rows cover the scenes reached later too (the planetarium, the
// balance, the sizes, a surface, a quiz), each opened as a child finds it
// and left to settle first; those have no load rows here.
// The CPU column is the main thread's CPU time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "activities/QuizPersistentDataHandler.h"
#include "bench/BenchSupport.h"
#include "bench/BenchTable.h"
#include "bench/InProcessApp.h"
#include "bench/SceneBench.h"
#include "engine/scene/Scenes.h"

namespace Bench {
namespace {

constexpr double kLoadBudgetSeconds = 0.020;      // per scene, at the reference machine
constexpr double kMainThreadBudgetSeconds = 0.0005;  // per frame, at the reference machine
constexpr double kFrameDeadline = 1.0 / 60.0;
constexpr int kLoadRuns = 5;
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 120;

// A scene measured frame by frame: what it needs before it opens, and the
// frames it takes to settle (its opening animations over).
struct FrameScene {
    const char* scene;
    void (*prepare)();
    int settleFrames;
};

void ChooseFirstQuiz() {
    if (auto* quiz = Lumivarra::QuizPersistentDataHandler::Instance()) quiz->SetQuiz("Quiz_1");
}

// Beyond the first scenes (RealScenes, which also have load rows).
const FrameScene kLaterScenes[] = {
    {"Planets_Scene", nullptr, 120},      {"Mass_Scene", nullptr, 120},       {"Dimension_Scene", nullptr, 120},
    {"Surface_Scene_Earth", nullptr, 120}, {"Quiz_Scene", ChooseFirstQuiz, 120},
};

void SceneLoad(benchmark::State& state, const std::string& scene, LoadKind kind) {
    if (!StartInProcessApp()) {
        state.SkipWithError("no window");
        return;
    }
    const std::vector<double> times = TimeSceneLoads(state, scene, kind);
    const double median = Median(times);
    const double budget = kLoadBudgetSeconds * MachineScale();
    std::string what = LoadKindName(kind);
    what[0] = static_cast<char>(what[0] - 'a' + 'A');
    Record(what + " load of " + scene + (kind == LoadKind::Prefetched ? " after its read-ahead" : "") +
               " (build + first frame, median of " +
               std::to_string(times.size()) + ")",
           Ms(median), "≤ " + Ms(budget), median <= budget);
}

void SceneFrame(benchmark::State& state, const FrameScene& frameScene, bool finish) {
    if (!StartInProcessApp()) {
        state.SkipWithError("no window");
        return;
    }
    const std::string scene = frameScene.scene;
    auto load = [&] {
        if (frameScene.prepare) frameScene.prepare();
        Engine::Scenes::LoadSceneImmediately(scene);
        for (int i = 0; i < frameScene.settleFrames; ++i) AppFrame(true);
    };
    load();
    std::vector<double> walls;
    double cpu = 0;
    int reloads = 0;
    for (auto _ : state) {
        if (Engine::Scenes::GetActiveSceneName() != scene) {
            state.PauseTiming();
            load();
            ++reloads;
            state.ResumeTiming();
        }
        const double w0 = WallSeconds(), c0 = ThreadCpuSeconds();
        AppFrame(finish);
        cpu += ThreadCpuSeconds() - c0;
        walls.push_back(WallSeconds() - w0);
    }
    const double median = Median(walls);
    const double worst = walls.empty() ? 0 : *std::max_element(walls.begin(), walls.end());
    const int over = static_cast<int>(std::count_if(walls.begin(), walls.end(), [](double w) { return w > kFrameDeadline; }));
    const double meanCpu = walls.empty() ? 0 : cpu / static_cast<double>(walls.size());
    state.counters["worst_ms"] = worst * 1000;
    state.counters["over_16.7ms"] = over;
    state.counters["main_cpu_ms"] = meanCpu * 1000;
    state.counters["reloads"] = reloads;
    // Without the benchmark's own wait the app still waits for the frame before
    // (it keeps at most one frame in flight), so this is its real frame pace.
    const std::string label = "Frame of " + scene + (finish ? ", GPU finished" : ", app pace (one frame in flight)");
    Record(label + ": median / worst wall (" + std::to_string(walls.size()) + " frames)",
           Ms(median) + " / " + Ms(worst), finish ? "worst ≤ 16.7 ms" : "", !finish || worst <= kFrameDeadline);
    if (finish) {
        Record("Frame of " + scene + ": frames over 16.7 ms", std::to_string(over), "0", over == 0);
        RecordInfo("Frame of " + scene + ": pixels covered by its draws (fill work)", FrameCoverage());
    } else {
        const double budget = kMainThreadBudgetSeconds * MachineScale();
        Record("Frame of " + scene + ": main-thread CPU per frame (mean)", Ms(meanCpu), "≤ " + Ms(budget), meanCpu <= budget);
    }
}

}  // namespace

void RegisterSceneBenchmarks() {
    for (int i = 0; i < RealSceneCount(); ++i) {
        const std::string scene = RealScenes()[i];
        for (LoadKind kind : {LoadKind::Cold, LoadKind::Prefetched, LoadKind::Warm})
            benchmark::RegisterBenchmark(("BM_SceneLoad/" + scene + "/" + LoadKindName(kind)).c_str(),
                                         [scene, kind](benchmark::State& s) { SceneLoad(s, scene, kind); })
                ->UseManualTime()
                ->Iterations(kLoadRuns)
                ->Unit(benchmark::kMillisecond);
    }
    std::vector<FrameScene> frameScenes;
    for (int i = 0; i < RealSceneCount(); ++i) frameScenes.push_back({RealScenes()[i], nullptr, kWarmUpFrames});
    frameScenes.insert(frameScenes.end(), std::begin(kLaterScenes), std::end(kLaterScenes));
    for (const FrameScene& frameScene : frameScenes) {
        const std::string scene = frameScene.scene;
        for (bool finish : {true, false})
            benchmark::RegisterBenchmark(("BM_SceneFrame/" + scene + (finish ? "/finish:1" : "/finish:0")).c_str(),
                                         [frameScene, finish](benchmark::State& s) { SceneFrame(s, frameScene, finish); })
                ->Iterations(kMeasuredFrames)
                ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace Bench
