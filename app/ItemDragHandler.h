#pragma once
// ItemDragHandler: sits on each icon of the body picker's list and decides,
// once a drag has moved 10 pixels from where it began, whether the finger
// scrolls the list (a drag within deltaAngle degrees of the vertical) or
// pulls the icon out (any other direction). Scrolling drags, wheel scrolls
// and every drag of a greyed icon (its body is on a plate) go on to the
// list's scroll view; a pull goes to the picker controller, which carries
// the icon under the finger and places the body at the drop.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {
class GameObject;
class ScrollRect;
struct Sprite;
}  // namespace Engine

namespace Lumivarra {

class ControllerScrollPanel;

// The scroll-or-pull decision of one list icon (see the header comment).
class ItemDragHandler : public Engine::Component,
                        public Engine::IBeginDragHandler,
                        public Engine::IDragHandler,
                        public Engine::IEndDragHandler,
                        public Engine::IScrollHandler {
public:
    // Distance in pixels a drag must move from its start before it is classified.
    static constexpr float DecisionPixels = 10.0f;

    // ----- scene data -----
    Engine::WeakRef<ControllerScrollPanel> Controller;
    Engine::WeakRef<Engine::ScrollRect> MainScroll;
    std::shared_ptr<Engine::Sprite> Object2D;       // shown under the finger
    Engine::WeakRef<Engine::GameObject> Object3D;   // the body's template; its name selects the body
    float deltaAngle = 35.0f;  // half width of the vertical band that scrolls, degrees

    // ----- run time -----
    Engine::Vec2 originalPosition{0.0f};
    bool isHoriz = false;
    bool decisionTaken = false;

    void OnBeginDrag(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& eventData) override;
    void OnEndDrag(const Engine::PointerEventData& eventData) override;
    void OnScroll(const Engine::PointerEventData& eventData) override;

    // Classifies a drag of `d` pixels from its start: false without a
    // decision below 10 pixels; otherwise takes the decision and answers
    // whether it is a pull.
    bool isHorizontal(Engine::Vec2 d);

private:
    // Whether the icon shows its body as placed (greyed).
    bool IsGreyed() const;
};

}  // namespace Lumivarra
