#pragma once
// AxisFollower: tilts its object with the axis handle (world z angle =
// -angle, x and y kept) every frame until the opening ends; on
// evEndInfoPlanetInit it posts evEndInfoTransition and stops following.
#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Lumivarra {

class AxisButton;

// Follows the axis handle during the opening (see the header comment).
class AxisFollower : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    Engine::WeakRef<AxisButton> AxisRotator;
    bool endInit = false;

    void Update() override;
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;
    // Sets the world z angle of `target` to -angle, keeping x and y.
    static void TiltTo(Engine::Transform* target, float angle);
};

}  // namespace Lumivarra
