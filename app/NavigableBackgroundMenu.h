#pragma once
// NavigableBackgroundMenu: the menu strip, dragged sideways by one finger.
//
// A drag step places the strip at its position when the finger went down
// plus the finger's world displacement since then (x only, clamped to
// [minX, maxX]); the background layer follows at a quarter of the strip's x
// (parallax). On release the strip glides with the whole displacement of
// the drag as its velocity (world units per second), cut to _maxVel and
// reduced by 5 % every frame; a glide step that would cross a limit is
// skipped. A second finger is refused while one drives the strip.
//
// The limits come from the strip's 2D box hit shape and the camera's view
// 0.3 s after the start (when the strip has been placed and the camera
// sized): the shape's edges can never move inside the screen's. Until then
// they are all 0.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "input/TouchObject2D.h"

namespace Engine {
class GameObject;
}

namespace Lumivarra {

// The draggable strip (see the header comment).
class NavigableBackgroundMenu : public Kavro::Framework::TouchObject2D {
public:
    // Parallax factor of the background.
    static constexpr float backgroundMovement = 0.25f;
    // Glide reduction per frame.
    static constexpr float GLIDE_FACTOR = 0.95f;
    // Seconds before the limits are taken.
    static constexpr float LIMITS_DELAY = 0.3f;

    // One finger on the strip.
    struct TouchListElement {
        Kavro::Framework::MyTouch touch;   // the touch when it began
        float velocity = 0.0f;             // screen pixels per second in the last move
        bool enabled = true;               // only an enabled finger moves the strip
        Engine::Vec2 initialScreenPosition{0};
        float initialTime = 0.0f;          // seconds since start
        Engine::Vec2 lastScreenPosition{0};

        TouchListElement() = default;
        explicit TouchListElement(const Kavro::Framework::MyTouch& t);
    };

    // ----- scene data -----
    Engine::WeakRef<Engine::GameObject> Background;
    float _maxVel = 3.0f;  // world units per second

    // ----- run time -----
    Engine::Vec3 worldDelta{0};
    Engine::Vec3 currentObjectPosition{0};
    Engine::Vec3 _velocityDir{0};
    bool _isUnderInertia = false;
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    std::vector<TouchListElement> _touchList;

    void Start() override;
    // The glide.
    void Update() override;

    bool TouchBegan(Kavro::Framework::MyTouch t) override;
    void TouchMoved(Kavro::Framework::MyTouch t) override;
    void TouchEnded(Kavro::Framework::MyTouch t) override;
    void TouchCanceled(Kavro::Framework::MyTouch t) override;
    void DragObject(Kavro::Framework::MyTouch t) override;

    // Stores the finger's speed and sorts the list fastest first.
    void SetVelocity(float velocity, int id);
    // Index in _touchList of the finger `id`, or -1.
    int SearchByID(int id) const;
    // Only the fastest finger stays enabled.
    void DisableSlowerTouches();
    // inertia false: newPosition is where the strip goes (x clamped, y and z
    // kept); true: newPosition is a glide step, skipped if it crosses a limit.
    void MoveTransform(Engine::Vec3 newPosition, bool inertia);
    void SetLimits();
    Engine::Routine InitialSettings();
};

}  // namespace Lumivarra
