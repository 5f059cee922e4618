#pragma once
// BackToPreviousScene: on evBackToPrevious, goes back numberOfBacks changes
// along the scene manager's back stack (SceneManager::BackToPreviousScene),
// once: later events are ignored while that change loads.
#include <string>

#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Kavro::Framework {

// A back step through the scene manager (see the header comment).
class BackToPreviousScene : public KavroBehaviour, public EventManager::IListener {
public:
    // Scene data: how many changes to go back.
    int numberOfBacks = 1;
    // Set once the back change was asked for.
    bool isLoading = false;

    BackToPreviousScene() = default;

    void Register() override;
    void Unregister() override;
    void OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const EventParam& Param) override;
};

}  // namespace Kavro::Framework
