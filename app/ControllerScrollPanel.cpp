#include "app/ControllerScrollPanel.h"

#include <cmath>

#include "app/Constants.h"
#include "app/ObjectRotation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using Kavro::Framework::DLog;
using Kavro::Framework::EventBase;
using Kavro::Framework::EventManager;

namespace {

// Indexed by body code, so the order must match TemplateNames: "Earth" is code 3 and reads the
// fourth entry, FAKE_SPEED_EARTH.
constexpr std::array<float, Constants::NUMBER_OF_BODIES> kSpinSpeeds = {
    Constants::FAKE_SPEED_SUN,     Constants::FAKE_SPEED_MERCURY, Constants::FAKE_SPEED_VENUS,
    Constants::FAKE_SPEED_EARTH,   Constants::FAKE_SPEED_MOON,    Constants::FAKE_SPEED_MARS,
    Constants::FAKE_SPEED_JUPITER, Constants::FAKE_SPEED_SATURN,  Constants::FAKE_SPEED_URANUS,
    Constants::FAKE_SPEED_NEPTUNE, Constants::FAKE_SPEED_PLUTO};

// The spin of a body model: on its root, or on the child that turns (a
// ringed planet's globe).
ObjectRotation* SpinOf(Engine::GameObject* body) {
    return body ? body->GetComponentInChildren<ObjectRotation>(true) : nullptr;
}

}  // namespace

void ControllerScrollPanel::Start() {
    BaseSceneController::Start();
    // EndDrag tests drops against these cached rectangles, so a collider assigned after Start has
    // no effect until they are looked up again.
    leftColl = Engine::WeakRef<Engine::RectTransform>(RectOf(LeftCollider.Get()));
    rightColl = Engine::WeakRef<Engine::RectTransform>(RectOf(RightCollider.Get()));
    if (!leftColl.Get() || !rightColl.Get())
        Engine::Log::Warning("ControllerScrollPanel: a drop area has no rectangle; drops there are refused");
}

Engine::RectTransform* ControllerScrollPanel::RectOf(Engine::GameObject* go) {
    return go ? go->GetComponent<Engine::RectTransform>() : nullptr;
}

// Adds the two cancel listeners on top of the base registration. Unregister must remove the same
// two, so a new event has to be added in both places.
void ControllerScrollPanel::Register() {
    BaseSceneController::Register();
    if (auto* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evCancelLeftPosPressed, this);
        bus->AddListener(&EventBase::evCancelRightPosPressed, this);
    }
}

void ControllerScrollPanel::Unregister() {
    BaseSceneController::Unregister();
    if (auto* bus = EventManager::Instance()) {
        bus->RemoveListener(&EventBase::evCancelLeftPosPressed, this);
        bus->RemoveListener(&EventBase::evCancelRightPosPressed, this);
    }
}

void ControllerScrollPanel::SendDelayedEvent(const EventBase* eventBase, float delay) {
    if (!eventBase) return;
    // The routine keeps just the pointer, so the event object must outlive the delay. The bus is
    // looked up when the delay ends, and nothing is posted if it is gone by then.
    StartRoutine(DelayMethod(
        [eventBase] {
            if (auto* bus = EventManager::Instance()) bus->PostNotification(eventBase);
        },
        delay));
}

void ControllerScrollPanel::OnBeginDrag(const std::shared_ptr<Engine::Sprite>& planet2D) {
    if (Engine::GameObject* go = PlanetToMove.Get()) {
        if (auto* image = go->GetComponent<Engine::Image>()) {
            image->sprite = planet2D;
            image->preserveAspect = true;
        }
        // The image stays hidden between drags through its mask's graphic; DeletePlanetToMove
        // switches it off again.
        if (auto* mask = go->GetComponent<Engine::Mask>()) mask->SetShowMaskGraphic(true);
    }
    // The hook runs even when PlanetToMove is unset, so derived scenes still learn of the drag.
    OnPostBeginDrag(planet2D);
}

void ControllerScrollPanel::OnDrag(const Engine::PointerEventData& eventData) {
    // The pointer position is used directly as a world position, which relies on PlanetToMove
    // living in an overlay canvas, where the two match.
    if (Engine::GameObject* go = PlanetToMove.Get())
        go->GetTransform()->SetPosition(Engine::Vec3(eventData.position.x, eventData.position.y, 0.0f));
    OnPostDrag(eventData);
}

// Nothing is destroyed here: the image is hidden and parked at the origin, ready for the next
// drag.
void ControllerScrollPanel::DeletePlanetToMove() {
    Engine::GameObject* go = PlanetToMove.Get();
    if (!go) return;
    if (auto* mask = go->GetComponent<Engine::Mask>()) mask->SetShowMaskGraphic(false);
    go->GetTransform()->SetPosition(Engine::Vec3(0.0f));
}

void ControllerScrollPanel::EndDrag(Engine::GameObject* planet3D, const Engine::PointerEventData& eventData) {
    // Runs before the checks below, so the dragged image disappears for refused drops as well.
    DeletePlanetToMove();
    if (!planet3D) return;
    const std::string name = planet3D->GetName();
    const bool onLeft = Engine::RectTransform::RectangleContainsScreenPoint(leftColl.Get(), eventData.position);
    // The left area wins where both contain the point, so a drop fills at most one plate.
    const bool onRight = !onLeft && Engine::RectTransform::RectangleContainsScreenPoint(rightColl.Get(), eventData.position);
    if (!onLeft && !onRight) return;
    // This must come before InstantiatePlanet, which removes the plate's present body; a refused
    // drop leaves that body in place.
    if (setPlanetCode(name) == Constants::CODE_EMPTY) {
        // Not a body of the table: nothing to weigh or size, so nothing is placed.
        Engine::Log::Warning("ControllerScrollPanel: '" + name + "' is not a body of the picker; the drop is refused");
        return;
    }
    // Has to precede Disable2dPlanet. When Earth is dropped on a plate that already holds Earth,
    // this call restores Earth's icon and the later one greys it again; in the other order the
    // icon would stay bright.
    InstantiatePlanet(planet3D, onLeft);
    // Sets the speed on the template itself; the copy gets its own inside InstantiatePlanet.
    if (ObjectRotation* spin = SpinOf(planet3D)) spin->planetSpeedRotation = getSpeedRotation(name);
    Disable2dPlanet(name);
    OnPostEndDrag(planet3D, eventData);
}

// Replaces a plate's content in a fixed order: announce, clear the old body, record the new code,
// then build the copy. A direct caller must pass a template whose name is in TemplateNames, since
// the name check is in EndDrag, and must grey the icon itself.
void ControllerScrollPanel::InstantiatePlanet(Engine::GameObject* planet3D, bool isLeft) {
    if (!planet3D) return;
    if (auto* bus = EventManager::Instance())
        bus->PostNotification(isLeft ? &EventBase::evActivateCancelLeft : &EventBase::evActivateCancelRight);
    // Tells the hooks of derived scenes which plate the current operation concerns.
    isLeftUpdating = isLeft;
    // References, so the assignments below write straight into the chosen plate's members.
    Engine::WeakRef<Engine::GameObject>& slot = isLeft ? planetLeftObject : planetRightObject;
    int& code = isLeft ? leftCode : rightCode;
    Engine::GameObject* box = (isLeft ? LeftBox : RightBox).Get();

    if (Engine::GameObject* old = slot.Get()) Engine::World::Get().Destroy(old);
    slot.Reset();
    // Uses the old code, so it must run before the next line overwrites it. On a first drop the
    // code is empty and there is no icon to restore.
    if (code != Constants::CODE_EMPTY) Enable2dPlanet(code);
    code = setPlanetCode(planet3D->GetName());

    const Engine::Vec3 at = box ? box->GetTransform()->GetPosition() : Engine::Vec3(0.0f);
    // The quaternion takes w first, so this is the identity: the copy starts unrotated at the
    // plate, or at the origin when the plate has no box.
    Engine::GameObject* copy = Engine::World::Get().Instantiate(planet3D, at, Engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!copy) return;
    slot = Engine::WeakRef<Engine::GameObject>(copy);
    if (box) copy->GetTransform()->SetParent(box->GetTransform(), true);
    // With w = 0 the half angle is 90 degrees, hence the half turn. The axis has length sqrt(525),
    // about 22.9, so normalizing gives roughly (0, 0.44, 0.22, 0.87); without it the quaternion
    // would not be a pure rotation.
    if (code == Constants::CODE_SATURN) {
        // A half turn about (10, 5, 20): the rings open towards the viewer.
        copy->GetTransform()->SetLocalRotation(glm::normalize(Engine::Quat(0.0f, 10.0f, 5.0f, 20.0f)));
    }
    // Set after parenting, so the 0.1 is relative to the box.
    copy->GetTransform()->SetLocalScale(Engine::Vec3(START_PLANET_SIZE));
    // The copy spins at the table's speed from its first drop on.
    if (ObjectRotation* spin = SpinOf(copy)) spin->planetSpeedRotation = getSpeedRotation(planet3D->GetName());
    DLog::write(planet3D->GetName() + (isLeft ? "_3D is instantiated on the LEFT!" : "_3D is instantiated on the RIGHT!"));
}

void ControllerScrollPanel::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*,
                                    const Kavro::Framework::EventParam&) {
    if (!Event_Type) return;
    if (Event_Type->Equals(&EventBase::evCancelLeftPosPressed)) EmptyPlate(true, Event_Type);
    else if (Event_Type->Equals(&EventBase::evCancelRightPosPressed)) EmptyPlate(false, Event_Type);
}

// Undoes a drop for one plate. The code is the test for occupancy, so a repeated cancel on an
// empty plate returns early and does not reach the hook.
void ControllerScrollPanel::EmptyPlate(bool isLeft, const EventBase* event) {
    int& code = isLeft ? leftCode : rightCode;
    if (code == Constants::CODE_EMPTY) return;
    isLeftUpdating = isLeft;
    // Needs the code that the next line clears.
    Enable2dPlanet(code);
    code = Constants::CODE_EMPTY;
    Engine::WeakRef<Engine::GameObject>& slot = isLeft ? planetLeftObject : planetRightObject;
    if (Engine::GameObject* old = slot.Get()) Engine::World::Get().Destroy(old);
    slot.Reset();
    // Called last, so the hook sees the plate already empty and can read isLeftUpdating to tell
    // which side it was.
    OnPostEventReceived(event);
}

// The array holds addresses of the members in body code order. The result can also be null for a
// valid code whose icon is not set in the scene, so callers test it.
Engine::Image* ControllerScrollPanel::IconOf(int planetCode) const {
    const Engine::WeakRef<Engine::Image>* icons[] = {&Sun2D,     &Mercury2D, &Venus2D,  &Earth2D,
                                                     &Moon2D,    &Mars2D,    &Jupiter2D, &Saturn2D,
                                                     &Uranus2D,  &Neptune2D, &Pluto2D};
    if (planetCode < 0 || planetCode >= Constants::NUMBER_OF_BODIES) return nullptr;
    return icons[planetCode]->Get();
}

void ControllerScrollPanel::Enable2dPlanet(int planetCode) {
    if (Engine::Image* icon = IconOf(planetCode)) icon->SetColor(enableColor);
}

void ControllerScrollPanel::Disable2dPlanet(const std::string& planetName) {
    if (Engine::Image* icon = IconOf(setPlanetCode(planetName))) icon->SetColor(disableColor);
}

int ControllerScrollPanel::setPlanetCode(const std::string& planetName) {
    // The match is exact and case-sensitive: "VenusWithout" gives 2, while "Venus" gives
    // CODE_EMPTY.
    for (int code = 0; code < static_cast<int>(TemplateNames.size()); ++code)
        if (planetName == TemplateNames[code]) return code;
    return Constants::CODE_EMPTY;
}

float ControllerScrollPanel::getSpeedRotation(const std::string& planetName) {
    const int code = setPlanetCode(planetName);
    // The check keeps CODE_EMPTY from being used as an index into kSpinSpeeds.
    return code == Constants::CODE_EMPTY ? 1.0f : kSpinSpeeds[code];
}

ENGINE_COMPONENT(ControllerScrollPanel) {
    // The plates' run-time members, such as leftCode and planetLeftObject, are not registered;
    // they start from their defaults and are filled by drops.
    t.Base<Kavro::Framework::BaseSceneController>()
        .Field("LeftCollider", &ControllerScrollPanel::LeftCollider)
        .Field("RightCollider", &ControllerScrollPanel::RightCollider)
        .Field("LeftBox", &ControllerScrollPanel::LeftBox)
        .Field("CenterBox", &ControllerScrollPanel::CenterBox)
        .Field("RightBox", &ControllerScrollPanel::RightBox)
        .Field("PlanetToMove", &ControllerScrollPanel::PlanetToMove)
        .Field("Sun2D", &ControllerScrollPanel::Sun2D)
        .Field("Mercury2D", &ControllerScrollPanel::Mercury2D)
        .Field("Venus2D", &ControllerScrollPanel::Venus2D)
        .Field("Earth2D", &ControllerScrollPanel::Earth2D)
        .Field("Moon2D", &ControllerScrollPanel::Moon2D)
        .Field("Mars2D", &ControllerScrollPanel::Mars2D)
        .Field("Jupiter2D", &ControllerScrollPanel::Jupiter2D)
        .Field("Saturn2D", &ControllerScrollPanel::Saturn2D)
        .Field("Uranus2D", &ControllerScrollPanel::Uranus2D)
        .Field("Neptune2D", &ControllerScrollPanel::Neptune2D)
        .Field("Pluto2D", &ControllerScrollPanel::Pluto2D)
        .Field("enableColor", &ControllerScrollPanel::enableColor)
        .Field("disableColor", &ControllerScrollPanel::disableColor);
}

}  // namespace Lumivarra
