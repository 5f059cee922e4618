#pragma once
// TouchTransform: a gesture calculator for up to two fingers. Its owner feeds
// it the beginning, moves and ends of the touches the owner accepted (it does
// not register with the InputManager itself); every move yields a
// translation, a rotation angle and a scale factor for that step.
//
// Dead zone: one finger pans only once its accumulated motion exceeds
// TransformThreshold (1 world unit), and the motion inside the zone is not
// replayed. Two fingers closer than MinTwoPointDistance act as one. Two
// fingers farther apart leave the zone once the translation of finger 1, the
// turning evidence or the spreading of the fingers exceeds 1 world unit; the
// step that leaves it through turning or spreading applies everything
// accumulated so far, later steps apply their own change. The zone starts
// again whenever at most one finger remains.
//
// Positions are world units through the main camera, at depth 0; angles in
// degrees. Because the InputManager delivers each finger separately, a
// frame in which both fingers move is computed in two steps.
#include <vector>

#include "engine/core/Math.h"
#include "framework/KavroBehaviour.h"
#include "input/MyPointer.h"
#include "input/MyTouch.h"

namespace Kavro::Framework {

// Two-finger gesture calculator (see the header comment).
class TouchTransform : public KavroBehaviour {
public:
    static constexpr float MinTwoPointDistance = 0.1f;  // world units
    static constexpr float TransformThreshold = 1.0f;   // world units
    static constexpr float MIN_FINAL_SCALE = 1.0f;      // range kept by manualUpdateTransform
    static constexpr float MAX_FINAL_SCALE = 3.0f;

    // The fingers, in order of arrival.
    std::vector<MyPointer> activePointers;
    // Results of the last step.
    Engine::Vec3 deltaPosition{0};
    float deltaRotation = 0.0f;  // degrees
    float deltaScale = 1.0f;
    Engine::Vec3 rotationAxis{0, 0, 1};
    // The dead zone has been left in the current gesture.
    bool isTransforming = false;
    // Working values of manualUpdateTransform; targetPosition is the centre
    // of rotation and scaling instead of the object's position while
    // targetPositionOverridden is set.
    Engine::Vec3 targetPosition{0};
    Engine::Vec3 targetScale{1};
    Engine::Quat targetRotation{1, 0, 0, 0};
    bool targetPositionOverridden = false;
    // Evidence accumulated inside the dead zone.
    Engine::Vec3 TranslationBuffer{0};  // world units
    float deltaRotationBuffer = 0.0f;   // world units
    float angleBuffer = 0.0f;           // degrees
    float deltaScalingBuffer = 0.0f;    // world units
    float scaleBuffer = 1.0f;

    TouchTransform() = default;

    // A new finger at the touch's world point.
    void Began(const MyTouch& t);
    // One step for the finger of `t`; writes back the translation, angle and
    // scale factor, and (with two fingers) the positions of fingers 1 and 2.
    // Nothing is written for an unknown finger.
    void Moved(const MyTouch& t, Engine::Vec3& deltaPos, float& deltaRot, float& deltaScl, Engine::Vec3& pos1,
               Engine::Vec3& pos2);
    // Removes the finger; with at most one left the gesture starts afresh.
    void Ended(const MyTouch& t);
    int getNumPoints() const { return static_cast<int>(activePointers.size()); }
    // Restarts the gesture state without removing fingers.
    void resetValues();
    // Applies the last step to the own object (scale kept within
    // MIN_FINAL_SCALE..MAX_FINAL_SCALE).
    void manualUpdateTransform();

    // Which pointers take part; both true whenever there are pointers.
    virtual bool relevantPointers1(const std::vector<MyPointer>& pointers);
    virtual bool relevantPointers2(const std::vector<MyPointer>& pointers);
    // Pointer i's position and previous position at depth 0.
    virtual Engine::Vec3 getPointPosition(int index);
    virtual Engine::Vec3 getPointPreviousPosition(int index);

    // Geometry helpers (see the header comment).
    Engine::Vec3 doOnePointTranslation(Engine::Vec3 previous, Engine::Vec3 current);
    Engine::Vec3 doTwoPointsTranslation(Engine::Vec3 oldPos1, Engine::Vec3 oldPos2, Engine::Vec3 newPos1,
                                        Engine::Vec3 newPos2, float dR, float dS);
    // Angle in degrees from (oldPos2 - oldPos1) to (newPos2 - newPos1),
    // negative when turning clockwise.
    static float doRotation(Engine::Vec3 oldPos1, Engine::Vec3 oldPos2, Engine::Vec3 newPos1, Engine::Vec3 newPos2);
    // Ratio of the new finger distance to the old one (1 when the old one is 0).
    static float doScaling(Engine::Vec3 oldPos1, Engine::Vec3 oldPos2, Engine::Vec3 newPos1, Engine::Vec3 newPos2);
    // Signed distances of two points from the line through lineStart and
    // lineEnd (0 when the line has no length).
    static void PointToLineDistance2(Engine::Vec3 lineStart, Engine::Vec3 lineEnd, Engine::Vec3 point1,
                                     Engine::Vec3 point2, float& dist1, float& dist2);
    // `point` rotated by dR degrees about rotationAxis and scaled by dS about
    // the centre (targetPosition or the object's position).
    Engine::Vec3 GetScaledRotated(Engine::Vec3 point, float dR, float dS);

private:
    Engine::Vec3 ToWorld(const MyTouch& t) const;
    int IndexOf(int fingerId) const;
    void EndGesture();
};

}  // namespace Kavro::Framework
