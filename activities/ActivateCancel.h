#pragma once
// ActivateCancel: shows a plate's cancel symbol when the plate is filled and
// hides it when the plate is cleared. It listens to the four plate events
// and reacts to its own two: ActivationEvent (the plate was filled) switches
// the symbol's renderer and its touch button on; DisableEvent (the cancel was
// pressed) switches them off and plays DeletePlanet. The left plate pairs
// "evActivateCancelLeft" with "evCancelLeftPosPressed", the right one
// "evActivateCancelRight" with "evCancelRightPosPressed".
#include <string>

#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class AudioSource;
class SpriteRenderer;
}  // namespace Engine

namespace Lumivarra {

class TouchButtonDimension;

// A plate's cancel symbol switch (see the header comment).
class ActivateCancel : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    // ----- scene data -----
    std::string ActivationEvent;
    std::string DisableEvent;
    Engine::WeakRef<Engine::SpriteRenderer> sRender;
    Engine::WeakRef<TouchButtonDimension> touch;
    Engine::WeakRef<Engine::AudioSource> DeletePlanet;

    // ----- run time -----
    const Kavro::Framework::EventBase* activationEvent = nullptr;
    const Kavro::Framework::EventBase* disableEvent = nullptr;
    bool activated = false;

    void Start() override;
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

private:
    void Show(bool shown);
};

}  // namespace Lumivarra
