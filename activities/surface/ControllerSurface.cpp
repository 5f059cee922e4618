/*
 * Connects a surface controller to the event bus and gives it null-tolerant sound and particle
 * helpers. Register subscribes to the events the subclass names, and OnEvent sorts them into the
 * surface event and the rest. The helpers resolve a weak reference, let Missing report an empty
 * one, and return without effect in that case.
 */
#include "activities/surface/ControllerSurface.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;

void ControllerSurface::Register() {
    BaseSceneController::Register();
    EventManager* bus = EventManager::Instance();
    if (!bus) return;
    // The subclass overrides are called on each registration, so they must already give valid
    // events by then.
    bus->AddListener(SurfaceEvent(), this);
    for (const EventBase* e : OtherEvents()) bus->AddListener(e, this);
}

void ControllerSurface::Unregister() {
    BaseSceneController::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void ControllerSurface::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*,
                                const Kavro::Framework::EventParam&) {
    // The surface event is tested first, so it never reaches OnOtherEvent, even if OtherEvents
    // lists it too.
    if (Event_Type->Equals(SurfaceEvent())) OnSurfaceEvent();
    else OnOtherEvent(Event_Type);
}

std::string ControllerSurface::Who() const { return GetGameObject() ? GetGameObject()->GetName() : std::string("?"); }

bool ControllerSurface::Missing(const void* target, const char* field) {
    if (target) return false;
    // insert reports true only for a new name, so PlaySound and StopSound called with the same
    // field name share one warning.
    if (warned_.insert(field).second)
        Engine::Log::Warning("Surface controller on '" + Who() + "': '" + field +
                             "' is not set in the scene data; that part of the effect is skipped");
    return true;
}

void ControllerSurface::PlaySound(const Engine::WeakRef<Engine::AudioSource>& source, const char* field, float delay) {
    Engine::AudioSource* s = source.Get();
    if (Missing(s, field)) return;
    // The source itself handles a positive delay; zero or a negative value starts it now.
    if (delay > 0.0f) s->PlayDelayed(delay);
    else s->Play();
}

void ControllerSurface::StopSound(const Engine::WeakRef<Engine::AudioSource>& source, const char* field) {
    Engine::AudioSource* s = source.Get();
    if (Missing(s, field)) return;
    s->Stop();
}

void ControllerSurface::SetSoundVolume(const Engine::WeakRef<Engine::AudioSource>& source, const char* field, float volume) {
    Engine::AudioSource* s = source.Get();
    if (Missing(s, field)) return;
    s->SetVolume(volume);
}

Engine::Routine ControllerSurface::PlayParticlesAfter(Engine::WeakRef<Engine::ParticleSystem> system, float delay) {
    co_await Engine::WaitSeconds{delay};
    // The system may have been destroyed during the wait, so the routine's own weak reference is
    // resolved again here.
    if (Engine::ParticleSystem* p = system.Get()) p->Play();
}

void ControllerSurface::PlayParticles(const Engine::WeakRef<Engine::ParticleSystem>& system, const char* field, float delay) {
    Engine::ParticleSystem* p = system.Get();
    if (Missing(p, field)) return;
    // Unlike sounds, delayed particles need a routine on this controller to do the waiting.
    if (delay > 0.0f) StartRoutine(PlayParticlesAfter(system, delay));
    else p->Play();
}

void ControllerSurface::StopParticles(const Engine::WeakRef<Engine::ParticleSystem>& system, const char* field) {
    Engine::ParticleSystem* p = system.Get();
    if (Missing(p, field)) return;
    p->Stop();
}

ENGINE_COMPONENT(ControllerSurface) { t.Base<Kavro::Framework::BaseSceneController>(); }

}  // namespace Lumivarra
