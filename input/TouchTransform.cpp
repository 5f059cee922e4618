/*
 * Turns the motion of one or two fingers into translation, rotation and scale steps for an object.
 * Began, Moved and Ended keep activePointers up to date, and Moved works out the step from the
 * previous and current points of the first two entries. Small motions collect in buffers until one
 * passes TransformThreshold; isTransforming then lets later steps through directly, until
 * EndGesture clears it. Moved only stores and returns the step: manualUpdateTransform applies it
 * and does not clear it, so calling it twice after one move applies that step twice.
 */
#include "input/TouchTransform.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"

namespace Kavro::Framework {
namespace {

// Depth is dropped so that lengths, angles and the sign of the cross product are all taken in the
// x-y plane.
Engine::Vec3 Flat(const Engine::Vec3& p) { return Engine::Vec3(p.x, p.y, 0.0f); }

}  // namespace

Engine::Vec3 TouchTransform::ToWorld(const MyTouch& t) const {
    const Engine::Camera* cam = Engine::Camera::Main();
    if (!cam) return Engine::Vec3(0);
    return cam->ScreenToWorldPoint(Engine::Vec3(t.position.x, t.position.y, 0.0f));
}

int TouchTransform::IndexOf(int fingerId) const {
    for (size_t i = 0; i < activePointers.size(); ++i)
        if (activePointers[i].ID == fingerId) return static_cast<int>(i);
    return -1;
}

// ----- geometry -----

float TouchTransform::doRotation(Engine::Vec3 oldPos1, Engine::Vec3 oldPos2, Engine::Vec3 newPos1, Engine::Vec3 newPos2) {
    Engine::Vec3 a = oldPos2 - oldPos1;
    Engine::Vec3 b = newPos2 - newPos1;
    float la = glm::length(a), lb = glm::length(b);
    // Fingers that coincide before or after the step define no angle, and dividing by the product
    // would fail.
    if (la * lb < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos has no result.
    float cosine = Engine::Mathf::Clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    float angle = std::acos(cosine) * Engine::Mathf::Rad2Deg;
    // Counter-clockwise is positive: a line turning from (1, 0) to (0, 1) has cross z = 1 and
    // gives +90.
    return glm::cross(a, b).z < 0.0f ? -angle : angle;
}

float TouchTransform::doScaling(Engine::Vec3 oldPos1, Engine::Vec3 oldPos2, Engine::Vec3 newPos1, Engine::Vec3 newPos2) {
    float oldDistance = glm::length(oldPos2 - oldPos1);
    // A ratio to a vanishing distance would explode, so it counts as no change. Otherwise fingers
    // going from 2 to 3 units apart give 1.5.
    if (oldDistance <= 1e-6f) return 1.0f;
    return glm::length(newPos2 - newPos1) / oldDistance;
}

void TouchTransform::PointToLineDistance2(Engine::Vec3 lineStart, Engine::Vec3 lineEnd, Engine::Vec3 point1,
                                          Engine::Vec3 point2, float& dist1, float& dist2) {
    float dx = lineEnd.x - lineStart.x;
    float dy = lineEnd.y - lineStart.y;
    float length = std::sqrt(dx * dx + dy * dy);
    if (length <= 1e-6f) {
        dist1 = dist2 = 0.0f;
        return;
    }
    // The distances are signed, negative to the left of the line's direction. For the line (0, 0)
    // to (4, 0), c is 0 and the point (1, 2) gives (0 + 0 - 4 * 2) / 4 = -2.
    float c = lineStart.y * lineEnd.x - lineStart.x * lineEnd.y;
    dist1 = (c + dy * point1.x - dx * point1.y) / length;
    dist2 = (c + dy * point2.x - dx * point2.y) / length;
}

Engine::Vec3 TouchTransform::GetScaledRotated(Engine::Vec3 point, float dR, float dS) {
    // The point is turned and scaled about the object's own position, unless targetPosition is
    // marked as the centre instead.
    Engine::Vec3 centre = targetPositionOverridden ? targetPosition : GetTransform()->GetPosition();
    Engine::Vec3 p = point - centre;
    if (dR != 0.0f) p = Engine::QuatAngleAxis(dR, rotationAxis) * p;
    // A factor of 0 is read as no scaling; multiplying by it would collapse the point onto the
    // centre.
    if (dS != 0.0f) p *= dS;
    return centre + p;
}

Engine::Vec3 TouchTransform::doOnePointTranslation(Engine::Vec3 previous, Engine::Vec3 current) {
    if (!isTransforming) {
        TranslationBuffer += current - previous;
        // Opposite motions cancel in the buffer, so a finger trembling in place does not start a
        // gesture. Once the limit is passed, the step that passed it is returned, without the
        // earlier ones.
        if (glm::dot(TranslationBuffer, TranslationBuffer) <= TransformThreshold * TransformThreshold) return Engine::Vec3(0);
        isTransforming = true;
    }
    return current - previous;
}

Engine::Vec3 TouchTransform::doTwoPointsTranslation(Engine::Vec3 oldPos1, Engine::Vec3, Engine::Vec3 newPos1, Engine::Vec3,
                                                    float dR, float dS) {
    if (!isTransforming) {
        TranslationBuffer += newPos1 - oldPos1;
        if (glm::dot(TranslationBuffer, TranslationBuffer) <= TransformThreshold * TransformThreshold) return Engine::Vec3(0);
        isTransforming = true;
        oldPos1 = newPos1 - TranslationBuffer;  // the accumulated motion is applied at once
    }
    // Turning and scaling about the centre would move the spot under the first finger; this shift
    // brings it back. With that finger still at (0, 0), the centre at (1, 0) and scale 1.5, the
    // spot goes to (-0.5, 0), so the result is (0.5, 0).
    return newPos1 - GetScaledRotated(oldPos1, dR, dS);
}

// ----- pointers -----

bool TouchTransform::relevantPointers1(const std::vector<MyPointer>& pointers) { return !pointers.empty(); }

bool TouchTransform::relevantPointers2(const std::vector<MyPointer>& pointers) { return !pointers.empty(); }

Engine::Vec3 TouchTransform::getPointPosition(int index) {
    if (index < 0 || index >= getNumPoints()) return Engine::Vec3(0);
    return Flat(activePointers[static_cast<size_t>(index)].Position);
}

Engine::Vec3 TouchTransform::getPointPreviousPosition(int index) {
    if (index < 0 || index >= getNumPoints()) return Engine::Vec3(0);
    return Flat(activePointers[static_cast<size_t>(index)].PreviousPosition);
}

// ----- the gesture -----

void TouchTransform::Began(const MyTouch& t) {
    MyPointer p;
    // Both positions start equal, so a new finger contributes no motion until it moves.
    p.Position = p.PreviousPosition = ToWorld(t);
    p.ID = t.fingerId;
    activePointers.push_back(p);
}

void TouchTransform::Moved(const MyTouch& t, Engine::Vec3& deltaPos, float& deltaRot, float& deltaScl, Engine::Vec3& pos1,
                           Engine::Vec3& pos2) {
    const int moved = IndexOf(t.fingerId);
    // For a finger that is not tracked, neither the stored step nor the caller's outputs are
    // touched.
    if (moved < 0) return;
    activePointers[static_cast<size_t>(moved)].Position = ToWorld(t);
    // A neutral step is stored first, so an early return below does not leave the last one to be
    // applied again.
    deltaPosition = Engine::Vec3(0);
    deltaRotation = 0.0f;
    deltaScale = 1.0f;

    Engine::Vec3 translation(0);
    float angle = 0.0f;
    float scale = 1.0f;
    if (getNumPoints() == 1) {
        if (!relevantPointers1(activePointers)) return;
        translation = doOnePointTranslation(getPointPreviousPosition(0), getPointPosition(0));
    } else {
        if (!relevantPointers2(activePointers)) return;
        // One finger moves per call. The other normally has equal previous and current points, so
        // its motion is counted in its own call.
        const Engine::Vec3 prev0 = getPointPreviousPosition(0), prev1 = getPointPreviousPosition(1);
        const Engine::Vec3 cur0 = getPointPosition(0), cur1 = getPointPosition(1);
        // The two points are reported only when at least two fingers are down; with one, the
        // caller's values remain.
        pos1 = cur0;
        pos2 = cur1;
        // With the fingers this close, a tiny motion would swing the angle and the ratio widely,
        // so the pair is treated as one finger.
        if (glm::length(cur1 - cur0) <= MinTwoPointDistance) {
            translation = doOnePointTranslation(prev0, cur0);
        } else {
            // Rotation.
            if (isTransforming) {
                angle = doRotation(prev0, prev1, cur0, cur1);
            } else {
                float dist1 = 0.0f, dist2 = 0.0f;
                PointToLineDistance2(prev0, prev1, cur0, cur1, dist1, dist2);
                deltaRotationBuffer += dist1 - dist2;
                angleBuffer += doRotation(prev0, prev1, cur0, cur1);
                if (deltaRotationBuffer >= TransformThreshold) {
                    isTransforming = true;
                    // The degrees held back so far are applied together with this step, so the
                    // object catches up with the fingers.
                    angle = angleBuffer;
                }
            }
            // Scale.
            if (isTransforming) {
                // This also runs when the rotation test just above has started the gesture, and
                // then uses the ratio of this step alone.
                scale = doScaling(prev0, prev1, cur0, cur1);
            } else {
                deltaScalingBuffer += glm::length(cur1 - cur0) - glm::length(prev1 - prev0);
                // Ratios combine by multiplication: steps of 1.1 and 1.2 make 1.32.
                scaleBuffer *= doScaling(prev0, prev1, cur0, cur1);
                if (deltaScalingBuffer >= TransformThreshold) {
                    isTransforming = true;
                    scale = scaleBuffer;
                }
            }
            // Translation.
            if (angle == 0.0f && scale == 1.0f) translation = doOnePointTranslation(prev0, cur0);
            else translation = doTwoPointsTranslation(prev0, prev1, cur0, cur1, angle, scale);
        }
    }
    deltaPosition = translation;
    deltaRotation = angle;
    deltaScale = scale;
    deltaPos = deltaPosition;
    deltaRot = deltaRotation;
    deltaScl = deltaScale;
    MyPointer& p = activePointers[static_cast<size_t>(moved)];
    // Done last, because the geometry above needs the old point; the next move is then measured
    // from here.
    p.PreviousPosition = p.Position;
}

void TouchTransform::EndGesture() {
    deltaPosition = Engine::Vec3(0);
    isTransforming = false;
    deltaRotation = 0.0f;
    deltaScale = 1.0f;
    TranslationBuffer = Engine::Vec3(0);
    deltaRotationBuffer = 0.0f;
    angleBuffer = 0.0f;
    deltaScalingBuffer = 0.0f;
    // This buffer is a product, so its neutral value is 1 and not 0.
    scaleBuffer = 1.0f;
}

void TouchTransform::Ended(const MyTouch& t) {
    const int index = IndexOf(t.fingerId);
    if (index < 0) return;
    // Later entries move down one place: when the first finger lifts, the second becomes the one
    // that drives translation.
    activePointers.erase(activePointers.begin() + index);
    // Going from two fingers to one also ends the gesture, so the remaining finger must pass the
    // threshold again before the object moves. Going from three to two lets it continue.
    if (getNumPoints() <= 1) EndGesture();
}

// The fingers stay in activePointers; only the step, the buffers and the started state are
// cleared.
void TouchTransform::resetValues() { EndGesture(); }

void TouchTransform::manualUpdateTransform() {
    Engine::Transform* tr = GetTransform();
    targetPosition = tr->GetPosition();
    targetRotation = tr->GetRotation();
    targetScale = tr->GetLocalScale();
    float next = targetScale.x * deltaScale;
    // Only x is checked against the limits, both inclusive. A step that would leave the range is
    // refused whole, while its rotation and translation still apply.
    if (next >= MIN_FINAL_SCALE && next <= MAX_FINAL_SCALE) targetScale *= deltaScale;
    // Multiplied from the left, the turn is about rotationAxis itself and not about that axis as
    // already rotated with the object.
    targetRotation = Engine::QuatAngleAxis(deltaRotation, rotationAxis) * targetRotation;
    Engine::Vec3 step = deltaPosition;
    step.z = 0.0f;
    targetPosition += step;
    tr->SetLocalScale(targetScale);
    tr->SetRotation(targetRotation);
    tr->SetPosition(targetPosition);
}

ENGINE_COMPONENT(TouchTransform) { t.Base<KavroBehaviour>().Field("rotationAxis", &TouchTransform::rotationAxis); }

}  // namespace Kavro::Framework
