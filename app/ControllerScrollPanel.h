#pragma once
// ControllerScrollPanel: the body picker shared by the comparison scenes. A
// vertical list of flat body icons (each with an ItemDragHandler) scrolls;
// an icon pulled sideways follows the finger as PlanetToMove; dropped on the
// left or right drop area it puts a small copy of the body's template on
// that plate (LeftBox / RightBox), greys its icon and posts
// evActivateCancelLeft / evActivateCancelRight, so the plate's cancel button
// appears. evCancelLeftPosPressed / evCancelRightPosPressed empty a plate
// again and give its icon back.
//
// Bodies are known by their template's name (TemplateNames, codes 0..10 as
// in Constants). A template with any other name is refused at the drop: it is
// logged and nothing is placed (its icon stays available), so no code -1 ever
// reaches a table.
//
// The comparison scenes derive from it and fill four hooks, each called last
// in its operation: OnPostEventReceived (a plate was emptied by its cancel),
// OnPostBeginDrag, OnPostDrag and OnPostEndDrag (a copy was placed).
#include <array>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "framework/BaseSceneController.h"
#include "framework/EventManager.h"

namespace Engine {
class GameObject;
class Image;
class RectTransform;
struct Sprite;
}  // namespace Engine

namespace Kavro::Framework {
class EventBase;
}

namespace Lumivarra {

// The body picker controller (see the header comment).
class ControllerScrollPanel : public Kavro::Framework::BaseSceneController,
                              public Kavro::Framework::EventManager::IListener {
public:
    // Uniform local scale of a copy placed on a plate.
    static constexpr float START_PLANET_SIZE = 0.1f;
    // Template names by body code.
    static constexpr std::array<const char*, 11> TemplateNames = {
        "SunWithoutEffects", "Mercury", "VenusWithout", "Earth", "Moon", "Mars",
        "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"};

    // ----- scene data -----
    Engine::WeakRef<Engine::GameObject> LeftCollider, RightCollider;  // drop areas (UI rectangles)
    Engine::WeakRef<Engine::GameObject> LeftBox, CenterBox, RightBox;  // plates and the middle element
    Engine::WeakRef<Engine::GameObject> PlanetToMove;  // UI image with a mask, in an overlay canvas
    Engine::WeakRef<Engine::Image> Sun2D, Mercury2D, Venus2D, Earth2D, Moon2D, Mars2D, Jupiter2D, Saturn2D,
        Uranus2D, Neptune2D, Pluto2D;
    Engine::Color enableColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color disableColor{1.0f, 1.0f, 1.0f, 0.5f};

    // ----- run time -----
    Engine::WeakRef<Engine::GameObject> planetLeftObject, planetRightObject;
    Engine::WeakRef<Engine::RectTransform> leftColl, rightColl;
    bool isLeftUpdating = false;
    int leftCode = -1;
    int rightCode = -1;

    void Start() override;
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

    // Waits `delay` seconds, then posts the event (no tag, sender or parameter).
    void SendDelayedEvent(const Kavro::Framework::EventBase* eventBase, float delay);

    // The pull: the dragged image shows the icon, follows the finger, hides.
    void OnBeginDrag(const std::shared_ptr<Engine::Sprite>& planet2D);
    void OnDrag(const Engine::PointerEventData& eventData);
    void EndDrag(Engine::GameObject* planet3D, const Engine::PointerEventData& eventData);
    void DeletePlanetToMove();
    // Puts a copy of planet3D on the left or right plate (replacing what is there).
    void InstantiatePlanet(Engine::GameObject* planet3D, bool isLeft);

    // Icon colours by code / by template name; unknown codes and names do nothing.
    void Enable2dPlanet(int planetCode);
    void Disable2dPlanet(const std::string& planetName);
    // Body code of a template name, -1 for any other name.
    static int setPlanetCode(const std::string& planetName);
    // Spin speed (degrees per second) of a template name, 1 for any other name.
    static float getSpeedRotation(const std::string& planetName);

    // The icon of a code, or null.
    Engine::Image* IconOf(int planetCode) const;

protected:
    virtual void OnPostEventReceived(const Kavro::Framework::EventBase*) {}
    virtual void OnPostBeginDrag(const std::shared_ptr<Engine::Sprite>&) {}
    virtual void OnPostDrag(const Engine::PointerEventData&) {}
    virtual void OnPostEndDrag(Engine::GameObject*, const Engine::PointerEventData&) {}

private:
    static Engine::RectTransform* RectOf(Engine::GameObject* go);
    void EmptyPlate(bool isLeft, const Kavro::Framework::EventBase* event);
};

}  // namespace Lumivarra
