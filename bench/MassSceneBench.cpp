// The balance scene in the app started in process, both pans full (the Sun
// and Jupiter, fully tipped), a finger pulling the Mercury icon out of the list
// and moving it to and fro over the left pan:
//   BM_MassDragFrame/update  one frame of the app's own work: input and the
//                            event system (the drag), updates, routines, late
//                            updates (balance, spin, particles); no drawing
//                            (budget 1.5 ms of CPU on this machine)
//   BM_MassDragFrame/draw    the same frame drawn: main-thread CPU (shown)
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "activities/ControllerMass.h"
#include "app/Constants.h"
#include "bench/BenchSupport.h"
#include "bench/BenchTable.h"
#include "bench/InProcessApp.h"
#include "bench/MassSceneBench.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace Bench {
namespace {

constexpr const char* kMass = "Mass_Scene";
constexpr double kUpdateCpuBudget = 0.0015;  // seconds, this machine
constexpr double kDt = 1.0 / 60.0;

Engine::Vec2 Centre(Engine::GameObject* go) {
    return go->GetComponent<Engine::RectTransform>()->GetScreenRect().Center();
}

// Both pans full and settled, and a finger down on the Mercury icon, already
// pulled sideways. Returns the controller, or null.
Lumivarra::ControllerMass* Prepare() {
    Engine::Scenes::LoadSceneImmediately(kMass);
    for (int i = 0; i < 3; ++i) AppFrame(true);
    auto* mass = Engine::World::Get().FindObjectOfType<Lumivarra::ControllerMass>();
    if (!mass) return nullptr;
    for (auto [code, left] : {std::pair{Lumivarra::Constants::CODE_SUN, true},
                              std::pair{Lumivarra::Constants::CODE_JUPITER, false}}) {
        Engine::GameObject* t = Engine::Resources::LoadTemplate(std::string("ComparePlanets/") +
                                                                Lumivarra::ControllerScrollPanel::TemplateNames[code]);
        Engine::PointerEventData e;
        e.position = Centre((left ? mass->LeftCollider : mass->RightCollider).Get());
        if (t) mass->EndDrag(t, e);
    }
    for (int i = 0; i < 90; ++i) AppFrame(true);  // grown and tipped
    const Engine::Vec2 icon = Centre(mass->Mercury2D.Get()->GetGameObject());
    const float h = static_cast<float>(Engine::Screen::Height());
    Engine::Input::FeedTouch(Engine::Input::RawTouch::Down, 0, icon.x, h - icon.y);
    AppFrame(true);
    for (int i = 1; i <= 10; ++i) {
        Engine::Input::FeedTouch(Engine::Input::RawTouch::Move, 0, icon.x - 40.0f * i, h - icon.y);
        AppFrame(true);
    }
    return mass;
}

// The finger's next point: to and fro between the list and the left pan.
Engine::Vec2 FingerAt(int frame, Engine::Vec2 from, Engine::Vec2 to) {
    const float k = 0.5f - 0.5f * std::cos(static_cast<float>(frame) * 0.05f);
    return from + (to - from) * k;
}

void MassDragFrame(benchmark::State& state, bool draw) {
    if (!StartInProcessApp()) {
        state.SkipWithError("no window");
        return;
    }
    Lumivarra::ControllerMass* mass = Prepare();
    auto* pulled = mass ? mass->PlanetToMove.Get()->GetComponent<Engine::Mask>() : nullptr;
    if (!pulled || !pulled->GetShowMaskGraphic() || !mass->planetLeftObject.Get() || !mass->planetRightObject.Get()) {
        state.SkipWithError("the pans are not full or the icon is not pulled");
        return;
    }
    const Engine::Vec2 from = Centre(mass->Mercury2D.Get()->GetGameObject()) - Engine::Vec2(400, 0);
    const Engine::Vec2 to = Centre(mass->LeftCollider.Get());
    const float h = static_cast<float>(Engine::Screen::Height());
    std::vector<double> cpus;
    int frame = 0;
    for (auto _ : state) {
        const Engine::Vec2 p = FingerAt(frame++, from, to);
        Engine::Input::FeedTouch(Engine::Input::RawTouch::Move, 0, p.x, h - p.y);
        const double c0 = ThreadCpuSeconds();
        if (draw) {
            AppFrame(false);
        } else {
            // The app's frame without drawing: input and the event system, then the world.
            Engine::World::Get().BeginFrame(kDt);
            Engine::Input::BeginFrame(Engine::Time::TimeSinceStart(), Engine::Screen::Height());
            Engine::EventSystem::Process();
            Engine::World& w = Engine::World::Get();
            w.RunStarts();
            w.RunUpdates();
            w.RunRoutines();
            w.RunAnimation();
            w.RunLateUpdates();
        }
        cpus.push_back(ThreadCpuSeconds() - c0);
        if (draw) {
            state.PauseTiming();
            AppFrame(true);
            state.ResumeTiming();
        }
    }
    Engine::Input::FeedTouch(Engine::Input::RawTouch::Up, 0, to.x, h - to.y);
    AppFrame(true);
    const double median = Median(cpus);
    state.counters["cpu_ms"] = median * 1000;
    if (draw) {
        RecordInfo("Frame of Mass_Scene with drawing, an icon dragged over two full pans: main-thread CPU (median)",
                   Ms(median));
    } else {
        Record("Frame of Mass_Scene, an icon dragged over two full pans, app work only: CPU per frame (median)",
               Ms(median), "≤ " + Ms(kUpdateCpuBudget), median <= kUpdateCpuBudget);
    }
}

}  // namespace

void RegisterMassSceneBenchmarks() {
    benchmark::RegisterBenchmark("BM_MassDragFrame/update", [](benchmark::State& s) { MassDragFrame(s, false); })
        ->Iterations(300)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_MassDragFrame/draw", [](benchmark::State& s) { MassDragFrame(s, true); })
        ->Iterations(120)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace Bench
