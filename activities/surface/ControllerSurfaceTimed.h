#pragma once
// ControllerSurfaceTimed: the surface controllers with an action button
// (every body but the Moon). On the surface event, unless isActive: the
// controllers that guard re-presses set isActive, the button is hidden at
// once (so a child cannot pile effects up; the Earth's hides itself after
// half a second instead), the body's effect runs and ReactiveButton shows
// the button again after ReactivationButtonTime and clears isActive.
#include "activities/surface/ControllerSurface.h"

namespace Engine {
class GameObject;
}

namespace Lumivarra {

class ObjectRotation;

// Surface controller with an action button (see the header comment).
class ControllerSurfaceTimed : public ControllerSurface {
public:
    // Scene data: seconds until the button comes back; the button.
    float ReactivationButtonTime = 14.0f;
    Engine::WeakRef<Engine::GameObject> Button;
    // While true the surface event is ignored.
    bool isActive = false;

    // Waits `delay` seconds, then isActive = false and the button is shown.
    Engine::Routine ReactiveButton(float delay);
    // Waits `delay` seconds, then isActive = true and the button is hidden.
    Engine::Routine DisableButton(float delay);

protected:
    void OnSurfaceEvent() override;
    // Whether the surface event sets isActive (guards re-presses).
    virtual bool GuardsRepress() const = 0;
    // Whether the button is hidden as the effect starts.
    virtual bool HidesButtonAtOnce() const { return true; }
    virtual void RunEffect() = 0;
    void ShowButton(bool shown);

    // Speed ramps of a rotating band (the ring debris, the asteroid belt),
    // in steps of half a second, each a factor of the current *speed:
    // up from 0.5 s to full speed at 4 s; down from 8.5 s to a standstill
    // at 12 s.
    Engine::Routine RampUp(Engine::WeakRef<ObjectRotation> band, const float* speed);
    Engine::Routine RampDown(Engine::WeakRef<ObjectRotation> band, const float* speed);
    // Sets the band's speed (logged once and skipped when it is not set).
    void SetBandSpeed(const Engine::WeakRef<ObjectRotation>& band, const char* field, float speed);
};

}  // namespace Lumivarra
