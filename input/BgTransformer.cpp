/*
 * Pans, zooms and glides a background from touches. TouchBegan decides which fingers count, and
 * TouchMoved has the TouchTransform turn each finger step into deltas, which go to MoveTransform
 * for one finger and to Zoom for any step. TouchEnded hands over to Update, which repeats the last
 * pan step in _velocityDir while _isUnderInertia is set. SetLimits must run again whenever the
 * scale changes, because MoveTransform trusts the stored range.
 */
#include "input/BgTransformer.h"

#include <algorithm>
#include <cfloat>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "input/IZoomFollower.h"
#include "input/TouchTransform.h"

namespace Kavro::Framework {
namespace {

// The step along one axis that keeps position + step inside [lo, hi]; a
// position already outside may come back or stay, never go further out.
float LimitStep(float position, float step, float lo, float hi) {
    float target = position + step;
    // The range is widened to include the present position. With the range -2..2 and position 3, a
    // step of 1 gives 0, while a step of -0.5 is kept whole; from 1.5 a step of 1 is cut to 0.5.
    float allowedLo = std::min(lo, position);
    float allowedHi = std::max(hi, position);
    return std::clamp(target, allowedLo, allowedHi) - position;
}

}  // namespace


void BgTransformer::Start() {
    TouchObject2D::Start();
    SetLimits();
    // Without this component TouchBegan refuses every touch, so the background stays still.
    ChangeTransform = Engine::WeakRef<TouchTransform>(GetGameObject()->GetComponent<TouchTransform>());
    if (!ChangeTransform) DLog::error("BgTransformer: no TouchTransform on the object", this);
}

// The camera set in the scene wins; if its object is gone or has no Camera, the main camera is
// used. The result can be null, which SetLimits handles.
const Engine::Camera* BgTransformer::LimitsCamera() const {
    if (const Engine::GameObject* go = MainCamera.Get())
        if (const Engine::Camera* cam = go->GetComponent<Engine::Camera>()) return cam;
    return mainCamera.Get();
}

void BgTransformer::SetLimits() {
    const Engine::Camera* cam = LimitsCamera();
    const Engine::BoxCollider2D* box = GetGameObject()->GetComponent<Engine::BoxCollider2D>();
    if (!cam || !box) {
        DLog::warning("BgTransformer: no camera or box hit shape, the position is not limited", this);
        // This range never binds, but the MAX_DISTANCE radius in MoveTransform still applies.
        minX = minY = -FLT_MAX;
        maxX = maxY = FLT_MAX;
        return;
    }
    const Engine::Vec3 position = GetTransform()->GetPosition();
    // Distance of the background in front of the camera (perspective views).
    const float depth = std::max(0.0f, glm::dot(position - cam->GetTransform()->GetPosition(), cam->GetTransform()->Forward()));
    const Engine::Vec3 bottomLeft = cam->ViewportToWorldPoint(Engine::Vec3(0, 0, depth));
    const Engine::Vec3 topRight = cam->ViewportToWorldPoint(Engine::Vec3(1, 1, depth));
    const Engine::Bounds bounds = box->GetBounds();
    // Each limit is the position at which a box edge meets the same edge of the view. With a view
    // of -5..5 and a box of -8..8 at position 0, maxX is 3 and minX is -3. A box smaller than the
    // view, say -2..2, gives maxX -3 and minX 3, which is why MoveTransform sorts each pair.
    maxX = bottomLeft.x - bounds.Min().x + position.x;
    maxY = bottomLeft.y - bounds.Min().y + position.y;
    minX = topRight.x - bounds.Max().x + position.x;
    minY = topRight.y - bounds.Max().y + position.y;
}

bool BgTransformer::TouchBegan(MyTouch t) {
    TouchTransform* gesture = ChangeTransform.Get();
    if (!gesture) return false;
    // Read before Began is called, so it counts the fingers already held, without this one.
    const int fingers = gesture->getNumPoints();
    if (fingers >= 2) return false;
    if (fingers == 0 && !isTouchInsideWithRay(t)) return false;
    _isUnderInertia = false;
    gesture->Began(t);
    return true;
}

void BgTransformer::TouchMoved(MyTouch t) {
    TouchTransform* gesture = ChangeTransform.Get();
    if (!gesture) return;
    // Neutral values: whatever Moved leaves unwritten then means no motion, no turn and no zoom.
    deltaPosition = Engine::Vec3(0);
    deltaRotation = 0.0f;
    deltaScale = 1.0f;
    gesture->Moved(t, deltaPosition, deltaRotation, deltaScale, newPos1, newPos2);
    deltaPosition.z = 0.0f;
    if (gesture->getNumPoints() == 1) {
        deltaPosition *= Engine::Time::DeltaTime() * MovementSpeed;
        MoveTransform(deltaPosition, false);
        // Keeps the step as requested, even if MoveTransform shortened or refused it. Two-finger
        // steps leave the value alone.
        _velocityDir = deltaPosition;
    }
    Zoom();
}

void BgTransformer::Zoom() {
    Engine::Transform* tr = GetTransform();
    const float oldScale = tr->GetLocalScale().x;
    const float next = oldScale * deltaScale;
    // The step is dropped whole, not trimmed to the limit: scale 3.6 with factor 1.2 would be
    // 4.32, so the scale stays 3.6 and neither the event nor the follower is served.
    if (next < MIN_SCALE || next > MAX_SCALE) return;
    midPoint = Engine::Vec2((newPos1 + newPos2) * 0.5f);
    if (deltaScale != 1.0f) {
        const float depth = tr->GetPosition().z;
        if (Engine::GameObject* pivotObject = ScaleParent.Get()) {
            // Scale about the midpoint through the pivot, keeping world placements.
            Engine::Transform* pivot = pivotObject->GetTransform();
            Engine::Transform* parent = tr->GetParent();
            // The pivot has to reach the midpoint before the background becomes its child, or the
            // background would be carried along. Scaling the pivot then scales the child about
            // that point, and the return to the old parent keeps the result.
            pivot->SetPosition(Engine::Vec3(midPoint, 0.0f));
            tr->SetParent(pivot, true);
            pivot->SetLocalScale(pivot->GetLocalScale() * deltaScale);
            tr->SetParent(parent, true);
        } else {
            const Engine::Vec3 p = tr->GetPosition();
            // The same zoom without a pivot: the offset from the midpoint grows by the factor.
            // Midpoint 2, position 5 and factor 1.5 give 2 + 3 * 1.5 = 6.5.
            tr->SetPosition(Engine::Vec3(midPoint + (Engine::Vec2(p) - midPoint) * deltaScale, p.z));
            tr->SetLocalScale(tr->GetLocalScale() * deltaScale);
        }
        // The zoom never changes the depth.
        Engine::Vec3 p = tr->GetPosition();
        p.z = depth;
        tr->SetPosition(p);
        SetLimits();
    }
    // Read again after the change: going from scale 1 to 1.5 posts 0.5 as the difference, while
    // the follower gets the absolute 1.5.
    const float newScale = tr->GetLocalScale().x;
    if (EventManager* bus = EventManager::Instance())
        bus->PostNotification(&EventBase::evZoomModified, "", nullptr, EventParam(newScale - oldScale));
    if (Engine::GameObject* particles = ComParticles.Get())
        if (IZoomFollower* follower = particles->GetComponent<IZoomFollower>()) follower->SetZoomMultiplier(newScale);
}

void BgTransformer::TouchEnded(MyTouch t) {
    TouchTransform* gesture = ChangeTransform.Get();
    if (!gesture) return;
    gesture->Ended(t);
    // Lifting one of two fingers does not start a glide; the remaining finger goes on panning.
    if (gesture->getNumPoints() == 0) _isUnderInertia = true;
}

void BgTransformer::Update() {
    if (!_isUnderInertia) return;
    const float speed = glm::length(_velocityDir);
    // Only the length is capped, the direction stays: a speed of 6 is halved to 3, and the decay
    // makes it 2.85. The comparison also keeps a zero speed out of the division.
    if (speed > _maxVel) _velocityDir *= _maxVel / speed;
    _velocityDir *= GLIDE_DECAY;
    MoveTransform(_velocityDir * Engine::Time::DeltaTime(), true);
}

void BgTransformer::MoveTransform(Engine::Vec3 newPosition, bool inertia) {
    Engine::Transform* tr = GetTransform();
    const Engine::Vec3 position = tr->GetPosition();
    const float s = std::clamp(tr->GetLocalScale().x, 0.5f, 4.0f);
    const Engine::Vec2 target = Engine::Vec2(position) + Engine::Vec2(newPosition);
    // The radius grows with the scale, to 26 at scale 2. A step ending on or beyond it is dropped
    // whole, for pans and glides alike.
    if (glm::length(target) >= s * MAX_DISTANCE) return;
    // The closer the zoom, the less the far layer moves: 0.25 at scale 1, 0.0625 at scale 4. At
    // scale 0.5 the quotient 0.5 is clamped to 0.25.
    const float k = std::clamp(backgroundMovement / s, 0.05f, 0.25f);

    // The range, whichever way round the view and the background compare.
    const float loX = std::min(minX, maxX), hiX = std::max(minX, maxX);
    const float loY = std::min(minY, maxY), hiY = std::max(minY, maxY);
    Engine::Vec2 step(newPosition);
    if (inertia) {
        // If either axis would leave the range, a glide step is refused on both. The speed goes on
        // decaying in Update, so a later, shorter step may still fit.
        if (target.x < loX || target.x > hiX || target.y < loY || target.y > hiY) return;
    } else {
        step.x = LimitStep(position.x, step.x, loX, hiX);
        step.y = LimitStep(position.y, step.y, loY, hiY);
    }
    tr->SetPosition(Engine::Vec3(position.x + step.x, position.y + step.y, position.z));

    // Uses the step after limiting, so the far layer rests when the background is held at an edge.
    if (Engine::GameObject* far = Background.Get()) {
        Engine::Transform* bt = far->GetTransform();
        const Engine::Vec3 bp = bt->GetPosition();
        if (glm::length(Engine::Vec2(bp) + step) <= DISTANCE_CAMERA_BACKGROUND)
            bt->SetPosition(Engine::Vec3(bp.x + k * step.x, bp.y + k * step.y, bp.z));
    }
}

ENGINE_COMPONENT(BgTransformer) {
    t.Base<TouchObject2D>()
        .Field("Background", &BgTransformer::Background)
        .Field("MovementSpeed", &BgTransformer::MovementSpeed)
        .Field("MainCamera", &BgTransformer::MainCamera)
        .Field("ComParticles", &BgTransformer::ComParticles)
        .Field("ScaleParent", &BgTransformer::ScaleParent);
}

}  // namespace Kavro::Framework
