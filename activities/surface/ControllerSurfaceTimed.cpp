/*
 * Runs the button cycle shared by the derived controllers, and the speed ramps for rotating bands.
 * OnSurfaceEvent checks isActive, hides the button, calls the subclass's RunEffect and leaves
 * ReactiveButton to undo the state later. The ramps are coroutines for a subclass to start from
 * its effect.
 */
#include "activities/surface/ControllerSurfaceTimed.h"

#include "app/ObjectRotation.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {
namespace {

constexpr float kRampStep = 0.5f;
// Seven steps of 0.5 s and a last one to full speed take 4 s; kRampDown holds the same factors in
// reverse.
constexpr float kRampUp[] = {0.08f, 0.13f, 0.2f, 0.3f, 0.4f, 0.55f, 0.75f};
constexpr float kRampDown[] = {0.75f, 0.55f, 0.4f, 0.3f, 0.2f, 0.13f, 0.08f};
constexpr float kRampDownStart = 8.5f;

}  // namespace

void ControllerSurfaceTimed::ShowButton(bool shown) {
    if (Engine::GameObject* b = Button.Get()) b->SetActive(shown);
    else Missing(nullptr, "Button");
}

Engine::Routine ControllerSurfaceTimed::ReactiveButton(float delay) {
    co_await Engine::WaitSeconds{delay};
    isActive = false;
    ShowButton(true);
}

Engine::Routine ControllerSurfaceTimed::DisableButton(float delay) {
    co_await Engine::WaitSeconds{delay};
    isActive = true;
    ShowButton(false);
}

void ControllerSurfaceTimed::OnSurfaceEvent() {
    if (isActive) return;
    if (GuardsRepress()) isActive = true;
    if (HidesButtonAtOnce()) ShowButton(false);
    RunEffect();
    StartRoutine(ReactiveButton(ReactivationButtonTime));
}

void ControllerSurfaceTimed::SetBandSpeed(const Engine::WeakRef<ObjectRotation>& band, const char* field, float speed) {
    ObjectRotation* r = band.Get();
    if (Missing(r, field)) return;
    r->planetSpeedRotation = speed;
}

// The band is taken by value so that the coroutine keeps its own copy across the waits. Get is
// called again after each wait because the band may be gone by then; a step without a band is
// skipped silently.
Engine::Routine ControllerSurfaceTimed::RampUp(Engine::WeakRef<ObjectRotation> band, const float* speed) {
    for (float f : kRampUp) {
        co_await Engine::WaitSeconds{kRampStep};
        if (ObjectRotation* r = band.Get()) r->planetSpeedRotation = *speed * f;
    }
    co_await Engine::WaitSeconds{kRampStep};
    if (ObjectRotation* r = band.Get()) r->planetSpeedRotation = *speed;
}

Engine::Routine ControllerSurfaceTimed::RampDown(Engine::WeakRef<ObjectRotation> band, const float* speed) {
    co_await Engine::WaitSeconds{kRampDownStart};
    // Sets first and waits after, unlike RampUp: 0.75 at 8.5 s, 0.08 at 11.5 s, then zero at 12 s.
    for (float f : kRampDown) {
        if (ObjectRotation* r = band.Get()) r->planetSpeedRotation = *speed * f;
        co_await Engine::WaitSeconds{kRampStep};
    }
    if (ObjectRotation* r = band.Get()) r->planetSpeedRotation = 0.0f;
}

ENGINE_COMPONENT(ControllerSurfaceTimed) {
    t.Base<ControllerSurface>()
        .Field("ReactivationButtonTime", &ControllerSurfaceTimed::ReactivationButtonTime)
        .Field("Button", &ControllerSurfaceTimed::Button);
}

}  // namespace Lumivarra
