#pragma once
// FirstStart: the first-start information scene's script. When the scene's
// close button posts evBackToPrevious it records that the first start is
// done (preference "primo_avvio" = 1) and fades to the main scene as a back
// move, so that nothing is pushed and this scene can never be returned to.
#include <string>

#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Lumivarra {

// The first-start scene script (see the header comment).
class FirstStart : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    // Subscribes to evBackToPrevious.
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;
};

}  // namespace Lumivarra
