#pragma once
// TouchDisabler: keeps the scene's touchables from reacting while a message
// panel is up: evShowPanel sets DisableTouch on every touchable of
// ToDisable, evHidePanel clears it again.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Kavro::Framework {

class TouchObject2D;

// The message-time touch switch (see the header comment).
class TouchDisabler : public KavroBehaviour, public EventManager::IListener {
public:
    // Scene data: the touchables switched (not owned; dead ones are skipped).
    std::vector<Engine::WeakRef<TouchObject2D>> ToDisable;

    TouchDisabler() = default;

    void Register() override;
    void Unregister() override;
    void OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const EventParam& Param) override;
};

}  // namespace Kavro::Framework
