#pragma once
// ControllerSinglePlanet: a tappable body of the orbit scene. A clean tap
// (the tap rules of ControllerMenuButton: begins and ends on the body, moved
// at most TAP_TOLERANCE) posts EventPressed with this component as the
// parameter and plays no sound. Where the hit shapes of several bodies
// overlap under the finger (two small bodies passing each other), only the
// one whose centre is nearest the finger posts. ChangeSelection shows or hides the body's
// highlight (the object of Selection; a body without one shows none).
#include "app/ControllerMenuButton.h"
#include "engine/core/Object.h"

namespace Engine {
class SpriteRenderer;
}

namespace Lumivarra {

// A selectable body (see the header comment).
class ControllerSinglePlanet : public ControllerMenuButton {
public:
    Engine::WeakRef<Engine::SpriteRenderer> Selection;  // the highlight around the body (optional)

    void ChangeSelection(bool selected);
    bool IsSelectionShown() const;
    void TouchEnded(Kavro::Framework::MyTouch t) override;
    // Whether no other active body that also holds `worldPoint` in its hit
    // shapes has its centre nearer to it than this one.
    bool IsNearestAt(Engine::Vec2 worldPoint) const;

protected:
    void PostPressed() override;
};

}  // namespace Lumivarra
