// Per-frame cost of objects that do nothing: an empty scene (the surviving
// managers and interface only) plus N plain objects, 100 roots with N/100
// children each. The CPU column is the main thread's CPU per frame, drawing
// included (nothing of the idle objects is drawn).
//   BM_IdleObjects/N
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/BenchTable.h"
#include "bench/InProcessApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Bench {
namespace {

// 10,000 idle objects may add at most the main thread's whole frame budget.
constexpr double kPerObjectBudgetSeconds = 0.0005 / 10000;

std::map<int, double>& CpuPerFrame() {
    static std::map<int, double> m;
    return m;
}

void BM_IdleObjects(benchmark::State& state) {
    if (!StartInProcessApp()) {
        state.SkipWithError("no window");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    EmptyScene("bench-idle");
    const int roots = std::min(n, 100);
    for (int r = 0; r < roots; ++r) {
        Engine::GameObject* root = Engine::World::Get().CreateObject("Idle " + std::to_string(r));
        for (int c = 1; c < n / roots; ++c) Engine::World::Get().CreateObject("Idle child", root->GetTransform());
    }
    for (int i = 0; i < 10; ++i) AppFrame(false);
    double cpu = 0;
    int frames = 0;
    for (auto _ : state) {
        const double c0 = ThreadCpuSeconds();
        AppFrame(false);
        cpu += ThreadCpuSeconds() - c0;
        ++frames;
    }
    const double perFrame = frames ? cpu / frames : 0;
    CpuPerFrame()[n] = perFrame;
    state.counters["objects"] = Engine::World::Get().ObjectCount();
    state.counters["main_cpu_us"] = perFrame * 1e6;
    const auto base = CpuPerFrame().find(100);
    if (n > 100 && base != CpuPerFrame().end()) {
        const double perObject = (perFrame - base->second) / (n - 100);
        const double budget = kPerObjectBudgetSeconds * MachineScale();
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.0f ns per extra object (frame %s)", perObject * 1e9, Ms(perFrame).c_str());
        char budgetText[64];
        std::snprintf(budgetText, sizeof budgetText, "≤ %.0f ns", budget * 1e9);
        Record("Main-thread CPU per frame with " + std::to_string(n) + " idle objects, against 100", buf, budgetText,
               perObject <= budget);
    } else {
        RecordInfo("Main-thread CPU per frame with " + std::to_string(n) + " idle objects", Ms(perFrame));
    }
}
BENCHMARK(BM_IdleObjects)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Bench
