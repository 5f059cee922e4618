#pragma once
// DisablingPanel: shows a scene object while the information scene's
// transitions run: evStartInfoTransition activates Panel, evEndInfoTransition
// deactivates it (a touch blocker over the scene, for instance).
#include <string>

#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class GameObject;
}

namespace Kavro::Framework {

// The transition-time panel switch (see the header comment).
class DisablingPanel : public KavroBehaviour, public EventManager::IListener {
public:
    // Scene data: the object switched (not owned).
    Engine::WeakRef<Engine::GameObject> Panel;

    DisablingPanel() = default;

    void Register() override;
    void Unregister() override;
    void OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const EventParam& Param) override;
};

}  // namespace Kavro::Framework
