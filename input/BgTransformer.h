#pragma once
// BgTransformer: a touchable background panned with one finger and zoomed
// with two, through the TouchTransform on the same object.
//
// - A first finger is accepted on the background's hit shapes (respecting the
//   user interface); a second one wherever it lands; a third is refused.
// - One finger pans: each step of the gesture times the frame time times
//   MovementSpeed. After the last finger lifts the background glides on with
//   the last step, capped at 3 and slowed by the factor 0.95 every frame,
//   until the next accepted touch.
// - Every step zooms by the gesture's scale factor about the point between
//   the two fingers, while the resulting local scale stays within
//   MIN_SCALE..MAX_SCALE (a step that would leave it is skipped), and posts
//   evZoomModified with the change of local scale x (0 for one-finger steps).
// - Limits: no move that takes the background MAX_DISTANCE x scale (scale
//   clamped to 0.5..4) or more from the origin. The position range
//   (minX..maxX, minY..maxY) keeps the view covered: a glide stops at its
//   edge, a finger pan is clamped to it per axis (so the background slides
//   along an edge) and never pushes a position that lies outside further
//   out. The range is computed at the first frame and again after every
//   zoom step, so it matches the current scale.
// - The far Background follows each step with the parallax factor
//   0.25 / scale (within 0.05..0.25) while it stays within
//   DISTANCE_CAMERA_BACKGROUND of the origin.
// World units and seconds throughout; depth is never changed by a pan.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "input/TouchObject2D.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Kavro::Framework {

class TouchTransform;

// Pan and zoom background (see the header comment).
class BgTransformer : public TouchObject2D {
public:
    static constexpr float MIN_SCALE = 0.25f;
    static constexpr float MAX_SCALE = 4.0f;
    static constexpr float MAX_DISTANCE = 13.0f;                // panning radius at scale 1, world units
    static constexpr float DISTANCE_CAMERA_BACKGROUND = 10.0f;  // radius within which the far background follows
    static constexpr float backgroundMovement = 0.25f;          // parallax factor at scale 1
    static constexpr float GLIDE_DECAY = 0.95f;                 // glide speed factor per frame

    // Scene data.
    Engine::WeakRef<Engine::GameObject> Background;   // far layer moved with parallax (optional)
    float MovementSpeed = 60.0f;                       // pan factor per second (60: 1:1 at 60 frames a second)
    Engine::WeakRef<Engine::GameObject> MainCamera;   // camera object for the limits (else the main camera)
    Engine::WeakRef<Engine::GameObject> ComParticles; // object whose IZoomFollower follows the zoom (optional)
    Engine::WeakRef<Engine::GameObject> ScaleParent;  // pivot helper of the zoom (optional)

    // Run time.
    Engine::WeakRef<TouchTransform> ChangeTransform;  // the own gesture calculator
    Engine::Vec3 deltaPosition{0};
    float deltaRotation = 0.0f;
    float deltaScale = 1.0f;
    Engine::Vec3 newPos1{0};
    Engine::Vec3 newPos2{0};
    Engine::Vec3 _velocityDir{0};
    bool _isUnderInertia = false;
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    float _maxVel = 3.0f;
    Engine::Vec2 midPoint{0};

    BgTransformer() = default;

    void Start() override;
    void Update() override;
    bool TouchBegan(MyTouch t) override;
    void TouchMoved(MyTouch t) override;
    // Also reached by a cancel.
    void TouchEnded(MyTouch t) override;

    // Computes the position range from the view's corners and the bounds of
    // the object's box hit shape (no limits without one).
    void SetLimits();
    // Moves the background by the displacement `newPosition` (x, y) within
    // the limits; `inertia` marks a glide step.
    void MoveTransform(Engine::Vec3 newPosition, bool inertia);

private:
    const Engine::Camera* LimitsCamera() const;
    void Zoom();
};

}  // namespace Kavro::Framework
