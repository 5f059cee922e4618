/*
 * Copies the axis handle's angle onto this object each frame until the event that ends the opening
 * arrives. That event is answered with a second one and sets endInit, which nothing here clears,
 * so the following ends for good.
 */
#include "app/AxisFollower.h"

#include "app/AxisButton.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;

void AxisFollower::TiltTo(Engine::Transform* target, float angle) {
    if (!target) return;
    Engine::Vec3 e = target->GetEulerAngles();
    // The sign matches AxisButton, which also turns its handle to -angle.
    e.z = -angle;
    target->SetEulerAngles(e);
}

void AxisFollower::Update() {
    // After the opening the object's rotation is left alone, so other code may turn it.
    if (endInit) return;
    if (AxisButton* handle = AxisRotator.Get()) TiltTo(GetTransform(), handle->angle);
}

void AxisFollower::Register() {
    KavroBehaviour::Register();
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(&EventBase::evEndInfoPlanetInit, this);
}

void AxisFollower::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void AxisFollower::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*,
                           const Kavro::Framework::EventParam&) {
    if (!Event_Type->Equals(&EventBase::evEndInfoPlanetInit)) return;
    // Posted before endInit is set, so a listener that runs during the post still sees this
    // follower as active.
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evEndInfoTransition, EventTagName, this);
    endInit = true;
}

ENGINE_COMPONENT(AxisFollower) {
    t.Base<Kavro::Framework::KavroBehaviour>().Field("AxisRotator", &AxisFollower::AxisRotator);
}

}  // namespace Lumivarra
