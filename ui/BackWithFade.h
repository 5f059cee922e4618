#pragma once
// BackWithFade: the back action of a scene. evBackToPrevious (once; IsLoading
// then blocks repeats) and the back key (InputManager::onBackButton, while
// registered, reaching BackHandler directly) call BackHandler(): nothing
// while the fade changer runs a change; in "Main_Scene" the application
// quits; elsewhere the fade changer returns along its back stack.
#include <string>

#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Kavro::Framework {

// The faded back step (see the header comment).
class BackWithFade : public KavroBehaviour, public EventManager::IListener {
public:
    // The scene whose back action quits.
    static constexpr const char* MainSceneName = "Main_Scene";

    // Set once a back step was taken.
    bool IsLoading = false;

    BackWithFade() = default;

    void BackHandler();

    void Register() override;
    void Unregister() override;
    void OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const EventParam& Param) override;

private:
    int backKey_ = 0;
};

}  // namespace Kavro::Framework
