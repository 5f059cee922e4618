// Scene changes as a child makes them, in the app started in process:
//   BM_SceneChange/<from>-><to>  the change requested the way the app does it
//        (the fade changer with the app's panel colour, or the splash's own
//        timed change without a fade; from the home screen, its button's
//        event, which starts the leaving sequence before the fade), then
//        every frame stepped until a second after the fade is over. The
//        figure is the main thread's CPU time of the worst of those frames
//        (the leaving sequence's among them): the fade, the load, the new
//        scene's first frame and what it does in its first second. The old
//        scene is a fresh visit of a session (the resource cache emptied and
//        the fonts reloaded before it was built), so what the two scenes do
//        not share is loaded by the change itself. Beside it, how far the
//        resident memory rose over the change above its level at the request
//        (the two scenes' art overlapping, what is read ahead).
// The frames run on the fixed 1/60 s clock, so each run steps the same frames;
// the app itself waits for the frame before (one frame in flight), which is
// sleep, not CPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Constants.h"
#include "app/InfoPlanetDataHandler.h"
#include "bench/BenchSupport.h"
#include "bench/BenchTable.h"
#include "bench/InProcessApp.h"
#include "bench/MenuBench.h"
#include "bench/SceneChangeBench.h"
#include "engine/core/Math.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ImageDecodePool.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Fonts.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "framework/PersistentCanvas.h"

namespace Bench {
namespace {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;
using Kavro::Framework::PersistentCanvas;

constexpr double kFrameDeadline = 1.0 / 60.0;
constexpr int kRuns = 3;
constexpr int kSettleFrames = 60;  // the old scene's own opening, before the request
constexpr int kAfterFrames = 60;   // a second of the new scene after its fade
constexpr int kMaxFrames = 900;    // a change that never ends stops here

struct Change {
    const char* from;
    const char* to;
    Engine::Color panel;  // the fade's colour and starting opacity, as the app asks for it
    bool fade;            // false: the splash's own change, no fade
    const char* body;     // the remembered body (information scene), or null
    const EventBase* press = nullptr;  // the button's event that asks for it (its leaving sequence first), or null
};

const Change kChanges[] = {
    {"Splash", "Info_Quarvelini_PrimoAvvio", Engine::Color(0, 0, 0, 0), false, nullptr},
    {"Info_Quarvelini_PrimoAvvio", "Main_Scene", Engine::Color(0, 0, 0, 0), true, nullptr},
    {"Main_Scene", "Info_Quarvelini", Engine::Color(0, 0, 0, 0), true, nullptr},
    {"Main_Scene", "Menu_Scene", Engine::Color(1, 1, 1, 0.85f), true, nullptr, &EventBase::evButtonExplorePressed},
    {"Menu_Scene", "Planets_Scene", Engine::Color(0, 0, 0, 0), true, nullptr},
    {"Menu_Scene", "InfoPlanet_Scene", Engine::Color(0, 0, 0, 0), true, "Sun"},
    {"Planets_Scene", "InfoPlanet_Scene", Engine::Color(0, 0, 0, 0), true, "Saturn"},
    {"Main_Scene", "Mass_Scene", Engine::Color(0, 0, 0, 0), true, nullptr, &EventBase::evButtonMassReleased},
    {"Main_Scene", "Dimension_Scene", Engine::Color(0, 0, 0, 0), true, nullptr, &EventBase::evButtonDimensionReleased},
};

struct Run {
    std::vector<double> cpu, wall;  // per frame, from the request on
    double residentAtRequest = 0;   // MiB
    double residentPeak = 0;        // MiB, the most resident after any frame of the change
    int loadFrame = -1;             // the frame in which the new scene became active
    bool ok = false;
};

// A fresh visit of `scene`: nothing cached, fonts without glyphs.
void FreshVisit(const Change& c, const std::string& scene) {
    EmptyScene("bench-empty");
    Engine::Resources::UnloadAll();
    Engine::Fonts::Clear();
    AppFrame(true);
    // A child who has seen everything (the menu shows every element); the
    // splash leads to the first-start scene only on a first start.
    OpenEverything();
    Engine::Preferences::SetInt(Lumivarra::Constants::FIRST_START, c.fade ? 1 : 0);
    if (c.body)
        if (auto* info = Lumivarra::InfoPlanetDataHandler::Instance()) info->SetPlanet(c.body);
    Engine::Scenes::LoadSceneImmediately(scene);
}

void StepFrame(Run& run) {
    const double w0 = WallSeconds(), c0 = ThreadCpuSeconds();
    AppFrame(false);
    run.cpu.push_back(ThreadCpuSeconds() - c0);
    run.wall.push_back(WallSeconds() - w0);
    run.residentPeak = std::max(run.residentPeak, ResidentMiB());
}

Run ChangeOnce(const Change& c) {
    Run run;
    FreshVisit(c, c.from);
    if (c.fade) {
        for (int i = 0; i < kSettleFrames; ++i) AppFrame(true);
        Engine::ImageDecodePool::WaitIdle();
        AppFrame(true);
        PersistentCanvas* canvas = PersistentCanvas::Instance();
        if (!canvas) return run;
        if (c.press) {
            EventManager* bus = EventManager::Instance();
            if (!bus) return run;
            bus->PostNotification(c.press);
        } else {
            canvas->TransitionIn(c.to, c.panel, false);
            if (!canvas->IsTransitioning()) return run;
        }
    } else {
        // The splash's first frame is the start-up's (measured there); its
        // change comes by itself after the logo's time.
        AppFrame(true);
    }
    run.residentAtRequest = run.residentPeak = ResidentMiB();
    int endFrame = -1;
    for (int i = 0; i < kMaxFrames; ++i) {
        StepFrame(run);
        if (run.loadFrame < 0 && Engine::Scenes::GetActiveSceneName() == c.to) run.loadFrame = i;
        PersistentCanvas* canvas = PersistentCanvas::Instance();
        const bool fading = canvas && canvas->IsTransitioning();
        if (run.loadFrame >= 0 && endFrame < 0 && !fading) endFrame = i;
        if (endFrame >= 0 && i - endFrame >= kAfterFrames) {
            run.ok = true;
            break;
        }
    }
    return run;
}

void SceneChange(benchmark::State& state, const Change& c) {
    if (!StartInProcessApp()) {
        state.SkipWithError("no window");
        return;
    }
    std::vector<double> worst, loadCpu, loadWall, worstWall, peakRise;
    std::vector<std::pair<double, int>> worstAndAt;  // each run's worst frame and where it was
    int over = 0, frames = 0;
    for (auto _ : state) {
        const Run run = ChangeOnce(c);
        if (!run.ok) {
            state.SkipWithError("the change did not happen");
            return;
        }
        const auto it = std::max_element(run.cpu.begin(), run.cpu.end());
        worst.push_back(*it);
        worstAndAt.emplace_back(*it, static_cast<int>(it - run.cpu.begin()) - run.loadFrame);
        over += static_cast<int>(std::count_if(run.cpu.begin(), run.cpu.end(), [](double t) { return t > kFrameDeadline; }));
        frames += static_cast<int>(run.cpu.size());
        loadCpu.push_back(run.cpu[run.loadFrame]);
        loadWall.push_back(run.wall[run.loadFrame]);
        worstWall.push_back(*std::max_element(run.wall.begin(), run.wall.end()));
        peakRise.push_back(run.residentPeak - run.residentAtRequest);
        state.SetIterationTime(*it);
    }
    const double median = Median(worst);
    // Where the worst frame of the median run was, counted from the load frame.
    std::sort(worstAndAt.begin(), worstAndAt.end());
    const int worstAt = worstAndAt[worstAndAt.size() / 2].second;
    state.counters["load_frame_cpu_ms"] = Median(loadCpu) * 1000;
    state.counters["worst_at"] = worstAt;
    state.counters["over_16.7ms"] = over;
    state.counters["peak_rise_mib"] = Median(peakRise);
    const std::string what = std::string("Change ") + c.from + " → " + c.to + (c.body ? std::string(" (") + c.body + ")" : "") +
                             (c.fade ? " through the fade" : " (the splash's own, no fade)") +
                             (c.press ? " from its button's press" : "");
    const std::string runs = " (median of " + std::to_string(worst.size()) + " runs)";
    auto at = [](int k) { return k == 0 ? std::string("the load frame") : "load frame " + std::string(k > 0 ? "+" : "") + std::to_string(k); };
    Record(what + ": main-thread CPU of the worst frame, request → 1 s after the fade" + runs,
           Ms(median) + " (" + at(worstAt) + ")", "≤ 16.7 ms", median <= kFrameDeadline);
    Record(what + ": frames over 16.7 ms of main-thread CPU", std::to_string(over) + " of " + std::to_string(frames), "0", over == 0);
    RecordInfo(what + ": the load frame, main-thread CPU / wall with the GPU's catch-up" + runs,
               Ms(Median(loadCpu)) + " / " + Ms(Median(loadWall)));
    RecordInfo(what + ": the worst frame's wall time" + runs, Ms(Median(worstWall)));
    char rise[32];
    std::snprintf(rise, sizeof rise, "%.1f MiB", Median(peakRise));
    RecordInfo(what + ": resident memory's peak over the change above its level at the request" + runs, rise);
}

}  // namespace

void RegisterSceneChangeBenchmarks() {
    for (const Change& c : kChanges) {
        const std::string name = std::string("BM_SceneChange/") + c.from + "->" + c.to + (c.body ? std::string("/") + c.body : "");
        benchmark::RegisterBenchmark(name.c_str(), [&c](benchmark::State& s) { SceneChange(s, c); })
            ->UseManualTime()
            ->Iterations(kRuns)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace Bench
