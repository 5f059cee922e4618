#pragma once
// ControllerSurface: what every surface-scene controller shares. It listens
// for its body's surface event (and the other events the body's controller
// names) from its first frame until it is disabled, and hands each event to
// the subclass. Its helpers play and stop the scene's authored sounds and
// particle systems; a reference left empty in the scene data is logged once
// (naming the field) and skipped, so the scene keeps working.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/BaseSceneController.h"
#include "framework/EventManager.h"

namespace Engine {
class AudioSource;
class ParticleSystem;
}  // namespace Engine

namespace Lumivarra {

// Common base of the thirteen surface controllers (see the header comment).
class ControllerSurface : public Kavro::Framework::BaseSceneController,
                          public Kavro::Framework::EventManager::IListener {
public:
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

    // The body's surface event ("evSurfaceSunCME" ...).
    virtual const Kavro::Framework::EventBase* SurfaceEvent() const = 0;

protected:
    // The other events this controller listens for.
    virtual std::vector<const Kavro::Framework::EventBase*> OtherEvents() const { return {}; }
    virtual void OnSurfaceEvent() = 0;
    virtual void OnOtherEvent(const Kavro::Framework::EventBase*) {}

    // Starts the source now, or after `delay` seconds of mixed audio.
    void PlaySound(const Engine::WeakRef<Engine::AudioSource>& source, const char* field, float delay = 0.0f);
    void StopSound(const Engine::WeakRef<Engine::AudioSource>& source, const char* field);
    void SetSoundVolume(const Engine::WeakRef<Engine::AudioSource>& source, const char* field, float volume);
    // Plays the system (and its children) now or after `delay` seconds.
    void PlayParticles(const Engine::WeakRef<Engine::ParticleSystem>& system, const char* field, float delay = 0.0f);
    void StopParticles(const Engine::WeakRef<Engine::ParticleSystem>& system, const char* field);
    // The object's name for log lines.
    std::string Who() const;
    // Logs once per field that the scene data left it empty; true if so.
    bool Missing(const void* target, const char* field);

private:
    Engine::Routine PlayParticlesAfter(Engine::WeakRef<Engine::ParticleSystem> system, float delay);
    std::set<std::string> warned_;
};

}  // namespace Lumivarra
