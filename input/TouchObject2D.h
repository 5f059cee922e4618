#pragma once
// TouchObject2D: the base of every scene object that receives touches. It
// registers itself with the InputManager under its own priority and swallow
// flag (at its first frame and whenever it is re-enabled; it unregisters when
// disabled) and supplies the hit tests that decide whether a screen touch
// falls on the object's 2D hit shapes.
//
// Hit tests convert the touch's screen point (x, y, depth 0) through the
// camera of the object tagged "MainCamera" and use the x and y of the world
// point. The tests that respect the user interface (isTouchInsideWithRay,
// isTouch3DInsideCollider) refuse a touch, when swallowsCanvas is set, if it
// lands on an interface element or while an interface control is selected.
// DisableTouch makes every test fail; a destroyed object fails all but
// isTouchInsideThisCollider.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"
#include "input/ITouchable.h"
#include "input/MyTouch.h"

namespace Engine {
class Camera;
class Collider2D;
}  // namespace Engine

namespace Kavro::Framework {

// Touchable scene object base (see the header comment).
class TouchObject2D : public KavroBehaviour, public ITouchable {
public:
    // Scene data.
    int priority = 0;             // registration priority; higher is asked first
    bool swallowsTouch = false;   // an accepted touch is hidden from lower priorities
    bool swallowsCanvas = true;   // refuse touches over / during interface use
    bool DisableTouch = false;    // every hit test fails while set

    // Run time: the 2D hit shapes on the object itself, collected at the first
    // frame, and the main camera.
    std::vector<Engine::WeakRef<Engine::Collider2D>> thisColliders;
    Engine::WeakRef<Engine::Camera> mainCamera;
    // The current drag, world units.
    Engine::Vec3 delta{0};
    Engine::Vec3 initialTouchPosition{0};
    Engine::Vec3 initialObjectPosition{0};

    TouchObject2D() = default;

    void Start() override;
    void Register() override;
    void Unregister() override;

    // Store and pass on to the InputManager.
    void ModifyTouchProperties(int newPriority, bool newSwallow);
    void SetPriority(int newPriority);
    int GetPriority() const { return priority; }
    void SetSwallowsTouch(bool newSwallowsTouch);
    bool IsSwallowTouch() const { return swallowsTouch; }

    // Restarts the drag from the touch's world point (initialObjectPosition
    // unchanged).
    virtual void ResetPosition(MyTouch t);
    // Accepts a touch that hits the object (isTouchInsideWithRay) and starts a
    // drag from it.
    bool TouchBegan(MyTouch t) override;
    void TouchMoved(MyTouch t) override;
    void TouchEnded(MyTouch t) override;
    // A cancel is handled as an end.
    void TouchCanceled(MyTouch t) override;
    // Moves the object by the finger's offset from where the drag began.
    virtual void DragObject(MyTouch t);

    // Hit tests (see the header comment).
    bool isTouchInsideWithRay(const MyTouch& t) const;
    bool isTouchInsideThroughCanvas(const MyTouch& t) const;
    bool isTouchInsideThisCollider(const MyTouch& t, const Engine::Collider2D* collider) const;
    // Perspective views: the ray from the main camera through the touch, cut
    // with the plane z = `z` (world units; the distance is used even when the
    // ray points away from the plane).
    bool isTouch3DInsideCollider(const MyTouch& t, float z) const;

    // The touch's world point through mainCamera (screen depth 0); false,
    // with `out` untouched, when there is no camera.
    bool TouchToWorld(const MyTouch& t, Engine::Vec3& out) const;
    // The same, answering the origin when there is no camera.
    Engine::Vec3 TouchWorldPoint(const MyTouch& t) const;

protected:
    // True when the user-interface gate lets the touch through.
    bool PassesInterfaceGate(const MyTouch& t) const;
    // Shapes of thisColliders containing the world point (x, y), until one does.
    bool AnyColliderContains(Engine::Vec2 worldPoint) const;
};

}  // namespace Kavro::Framework
