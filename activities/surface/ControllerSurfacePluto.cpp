/*
 * Shapes the sound of a fly-by on evSurfacePlutoNewHorizon. RunEffect starts DoubleBeep quietly
 * and leaves it to a routine that changes the volume in steps, plays TransitionNewHorizon on the
 * way and finally stops the beep.
 */
#include "activities/surface/ControllerSurfacePluto.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

ControllerSurfacePluto::ControllerSurfacePluto() { ReactivationButtonTime = 14.0f; }

const EventBase* ControllerSurfacePluto::SurfaceEvent() const { return &EventBase::evSurfacePlutoNewHorizon; }

void ControllerSurfacePluto::RunEffect() {
    // Set before the sound plays, so that it does not begin at whatever volume the source held
    // before.
    SetSoundVolume(DoubleBeep, "DoubleBeep", 0.05f);
    PlaySound(DoubleBeep, "DoubleBeep");
    StartRoutine(SetVolumeDoubleBeepNewHorizon());
}

std::vector<const EventBase*> ControllerSurfacePluto::OtherEvents() const {
    return {&EventBase::evBackToPrevious};
}

void ControllerSurfacePluto::OnOtherEvent(const EventBase* e) {
    if (e->Equals(&EventBase::evBackToPrevious)) {
        StopSound(DoubleBeep, "DoubleBeep");
        StopSound(TransitionNewHorizon, "TransitionNewHorizon");
    }
}

// Each wait counts from the step before it, so changing one moves the later steps too. Raising the
// 1.8 s wait to 2.0, for example, would move the peak of 0.25 from 4.9 s to 5.1 s and the stop
// from 10.6 s to 10.8 s. With the default 14 s the beep ends before the button returns.
Engine::Routine ControllerSurfacePluto::SetVolumeDoubleBeepNewHorizon() {
    co_await Engine::WaitSeconds{1.5f};
    SetSoundVolume(DoubleBeep, "DoubleBeep", 0.1f);
    co_await Engine::WaitSeconds{0.1f};
    PlaySound(TransitionNewHorizon, "TransitionNewHorizon");
    co_await Engine::WaitSeconds{1.5f};
    SetSoundVolume(DoubleBeep, "DoubleBeep", 0.17f);
    co_await Engine::WaitSeconds{1.8f};
    SetSoundVolume(DoubleBeep, "DoubleBeep", 0.25f);
    co_await Engine::WaitSeconds{1.5f};
    SetSoundVolume(DoubleBeep, "DoubleBeep", 0.15f);
    co_await Engine::WaitSeconds{1.5f};
    SetSoundVolume(DoubleBeep, "DoubleBeep", 0.1f);
    co_await Engine::WaitSeconds{1.2f};
    SetSoundVolume(DoubleBeep, "DoubleBeep", 0.05f);
    co_await Engine::WaitSeconds{1.5f};
    StopSound(DoubleBeep, "DoubleBeep");
}

ENGINE_COMPONENT(ControllerSurfacePluto) {
    t.Base<ControllerSurfaceTimed>()
        .Field("DoubleBeep", &ControllerSurfacePluto::DoubleBeep)
        .Field("TransitionNewHorizon", &ControllerSurfacePluto::TransitionNewHorizon);
}

}  // namespace Lumivarra
