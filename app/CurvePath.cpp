/*
 * Edits a chain of cubic Bézier segments held in one flat point list, and samples it for drawing
 * or for moving followers. Every edit relies on anchors sitting at multiples of 3, so points are
 * inserted and erased in threes, and closing or opening changes the count by two. With automatic
 * controls on, edits finish in the AutoSet methods, which recompute controls from neighbouring
 * anchors and treat the open ends last. Sampling works segment by segment through
 * GetPointsInSegment, and a follower's progress is kept by its caller.
 */
#include "app/CurvePath.h"

#include <cmath>

#include "app/Bezier.h"
#include "engine/core/Time.h"

namespace Lumivarra {

using Engine::Vec2;

namespace {
// Unit vector, or zero for a (near) zero vector.
Vec2 Normalized(Vec2 v) {
    const float len = glm::length(v);
    // Avoids dividing by a length near zero; callers then get a zero direction, which places a
    // control on its anchor.
    return len > 1e-5f ? v / len : Vec2(0.0f);
}
}  // namespace

CurvePath::CurvePath(Vec2 centre)
    : points{centre + Vec2(-1, 0), centre + Vec2(-0.5f, 0.5f), centre + Vec2(0.5f, -0.5f), centre + Vec2(1, 0)} {}

int CurvePath::LoopIndex(int i) const {
    const int n = NumPoints();
    if (n == 0) return 0;
    // The remainder of a negative number is negative in C++, hence the second step: with n = 6,
    // index -1 gives (-1 + 6) % 6 = 5. This also holds for indices more than one lap away.
    return ((i % n) + n) % n;
}

bool CurvePath::HasValidShape() const {
    const int n = NumPoints();
    // Open paths have 4, 7, 10... points, closed ones 3, 6, 9...
    return isClosed ? (n >= 3 && n % 3 == 0) : (n >= 4 && (n - 1) % 3 == 0);
}

void CurvePath::SetIsClosed(bool value) {
    if (isClosed == value) return;
    isClosed = value;
    const int n = NumPoints();
    if (isClosed) {
        if (n < 2) return;
        // Each new control mirrors the existing one across its anchor, so the join is smooth. Four
        // points become six: index 4 leaves the last anchor and index 5 leads back into anchor 0.
        points.push_back(points[n - 1] * 2.0f - points[n - 2]);
        points.push_back(points[0] * 2.0f - points[1]);
        if (autoSetControlPoints) {
            AutoSetAnchorControlPoints(0);
            // After the two additions the last anchor is third from the end: index 3 of 6.
            AutoSetAnchorControlPoints(NumPoints() - 3);
        }
    } else {
        if (n < 2) return;
        // The last two points of a closed path are the controls of the returning segment, so the
        // list ends on an anchor again.
        points.resize(points.size() - 2);
        if (autoSetControlPoints) AutoSetStartAndEndControls();
    }
}

void CurvePath::SetAutoSetControlPoints(bool value) {
    if (autoSetControlPoints == value) return;
    autoSetControlPoints = value;
    if (autoSetControlPoints) AutoSetAllControlPoints();
}

void CurvePath::AddSegment(Vec2 anchorPos) {
    const int n = NumPoints();
    if (n < 2) return;
    // Mirrors the last control so the curve leaves the old end smoothly. With control (2, 1) and
    // anchor (3, 0) it is (4, -1); for a new anchor at (6, 0) the second control lands halfway, at
    // (5, -0.5).
    const Vec2 c1 = points[n - 1] * 2.0f - points[n - 2];
    points.push_back(c1);
    points.push_back((c1 + anchorPos) * 0.5f);
    points.push_back(anchorPos);
    if (autoSetControlPoints) AutoSetAllAffectedControlPoints(NumPoints() - 1);
}

void CurvePath::SplitSegment(Vec2 anchorPos, int segmentIndex) {
    // Inserts between the segment's two controls, so each stays with its old anchor. In segment 0
    // the new points take indices 2, 3 and 4, with the anchor at 3.
    const int at = segmentIndex * 3 + 2;
    if (segmentIndex < 0 || at > NumPoints()) return;
    // The zero vectors are placeholders; both branches below compute the new anchor's controls.
    // The automatic branch also updates the neighbouring anchors.
    points.insert(points.begin() + at, {Vec2(0.0f), anchorPos, Vec2(0.0f)});
    if (autoSetControlPoints) AutoSetAllAffectedControlPoints(segmentIndex * 3 + 3);
    else AutoSetAnchorControlPoints(segmentIndex * 3 + 3);
}

void CurvePath::DeleteSegment(int anchorIndex) {
    if (NumSegments() <= 2 && (isClosed || NumSegments() <= 1)) return;
    if (anchorIndex < 0 || anchorIndex >= NumPoints() || anchorIndex % 3 != 0) return;
    auto erase = [this](int first) { points.erase(points.begin() + first, points.begin() + first + 3); };
    if (anchorIndex == 0) {
        // The next anchor becomes the first, and its incoming control, point 2, must move to the
        // end of the list, where a closed path keeps it. Point 2 is erased next, so the copy comes
        // first.
        if (isClosed) points[NumPoints() - 1] = points[2];
        erase(0);
    } else if (anchorIndex == NumPoints() - 1 && !isClosed) {
        // The last anchor of an open path has no outgoing control, so it goes with the two
        // controls of its segment.
        erase(anchorIndex - 2);
    } else {
        erase(anchorIndex - 1);
    }
}

std::array<Vec2, 4> CurvePath::GetPointsInSegment(int i) const {
    if (points.empty()) return {Vec2(0.0f), Vec2(0.0f), Vec2(0.0f), Vec2(0.0f)};
    // Wrapping closes the loop: with 6 points, segment 1 reads 3, 4, 5 and 0.
    return {points[LoopIndex(i * 3)], points[LoopIndex(i * 3 + 1)], points[LoopIndex(i * 3 + 2)],
            points[LoopIndex(i * 3 + 3)]};
}

void CurvePath::MovePoint(int i, Vec2 pos) {
    if (i < 0 || i >= NumPoints()) return;
    const bool anchor = i % 3 == 0;
    // Automatic mode owns the controls, so a request to move one is ignored.
    if (!anchor && autoSetControlPoints) return;
    const Vec2 deltaMove = pos - points[i];
    points[i] = pos;
    if (autoSetControlPoints) {
        AutoSetAllAffectedControlPoints(i);
        return;
    }
    const int n = NumPoints();
    if (anchor) {
        // On an open path the end anchors have one control; the tests keep LoopIndex from wrapping
        // to the far end.
        if (i + 1 < n || isClosed) points[LoopIndex(i + 1)] += deltaMove;
        if (i - 1 >= 0 || isClosed) points[LoopIndex(i - 1)] += deltaMove;
        return;
    }
    // Finds the anchor beside the moved control and the control across it: moving point 2 gives
    // anchor 3 and control 4, moving point 4 gives anchor 3 and control 2.
    const bool nextIsAnchor = (i + 1) % 3 == 0;
    const int correspondingControl = nextIsAnchor ? i + 2 : i - 2;
    const int anchorIndex = nextIsAnchor ? i + 1 : i - 1;
    if ((correspondingControl >= 0 && correspondingControl < n) || isClosed) {
        const Vec2 a = points[LoopIndex(anchorIndex)];
        const float dst = glm::length(a - points[LoopIndex(correspondingControl)]);
        const Vec2 dir = Normalized(a - pos);
        // The opposite control keeps its own distance and takes a new direction. With the anchor
        // at (0, 0), an opposite control 2 away and this one moved to (0, 3), it goes to (0, -2).
        points[LoopIndex(correspondingControl)] = a + dir * dst;
    }
}

void CurvePath::AutoSetAnchorControlPoints(int anchorIndex) {
    const int n = NumPoints();
    if (n == 0) return;
    const Vec2 anchorPos = points[LoopIndex(anchorIndex)];
    Vec2 dir(0.0f);
    float neighbourDistances[2] = {0.0f, 0.0f};
    if (anchorIndex - 3 >= 0 || isClosed) {
        const Vec2 offset = points[LoopIndex(anchorIndex - 3)] - anchorPos;
        dir += Normalized(offset);
        neighbourDistances[0] = glm::length(offset);
    }
    if (anchorIndex + 3 < n || isClosed) {
        const Vec2 offset = points[LoopIndex(anchorIndex + 3)] - anchorPos;
        dir -= Normalized(offset);
        // Negative because dir points towards the previous anchor, so the outgoing control ends up
        // on the other side. For anchor (0, 0) with neighbours (-2, 0) and (4, 0), dir is (-1, 0)
        // and the controls are (-1, 0) and (2, 0).
        neighbourDistances[1] = -glm::length(offset);
    }
    dir = Normalized(dir);
    for (int k = 0; k < 2; ++k) {
        const int controlIndex = anchorIndex + k * 2 - 1;
        if ((controlIndex >= 0 && controlIndex < n) || isClosed)
            points[LoopIndex(controlIndex)] = anchorPos + dir * neighbourDistances[k] * 0.5f;
    }
}

// An open end has a single neighbour and so no bisector; its control goes halfway to the segment's
// other control. It reads that control, so it must run after the inner anchors are done.
void CurvePath::AutoSetStartAndEndControls() {
    if (isClosed || NumPoints() < 4) return;
    const int n = NumPoints();
    points[1] = (points[0] + points[2]) * 0.5f;
    points[n - 2] = (points[n - 1] + points[n - 3]) * 0.5f;
}

void CurvePath::AutoSetAllAffectedControlPoints(int updatedAnchorIndex) {
    const int n = NumPoints();
    // Covers the anchor and one on each side, since their controls depend on its position: for 6,
    // anchors 3, 6 and 9. A closed path wraps, an open one skips those out of range.
    for (int i = updatedAnchorIndex - 3; i <= updatedAnchorIndex + 3; i += 3)
        if ((i >= 0 && i < n) || isClosed) AutoSetAnchorControlPoints(LoopIndex(i));
    AutoSetStartAndEndControls();
}

void CurvePath::AutoSetAllControlPoints() {
    for (int i = 0; i < NumPoints(); i += 3) AutoSetAnchorControlPoints(i);
    AutoSetStartAndEndControls();
}

float CurvePath::EstimatedLength(const std::array<Vec2, 4>& p) {
    const float controlNet = glm::length(p[0] - p[1]) + glm::length(p[1] - p[2]) + glm::length(p[2] - p[3]);
    return glm::length(p[0] - p[3]) + controlNet / 2.0f;
}

std::vector<Vec2> CurvePath::CalculateEvenlySpacedPoints(float spacing, float resolution) const {
    std::vector<Vec2> out;
    if (points.empty()) return out;
    out.push_back(points[0]);
    // A spacing of 0 or less would never stop adding points.
    if (!(spacing > 0.0f) || !(resolution > 0.0f)) return out;
    Vec2 previousPoint = points[0];
    // Carried over from segment to segment, so the spacing continues across anchors instead of
    // restarting there.
    float dstSinceLastEvenPoint = 0.0f;
    for (int segment = 0; segment < NumSegments(); ++segment) {
        const std::array<Vec2, 4> p = GetPointsInSegment(segment);
        const int divisions = std::max(1, static_cast<int>(std::ceil(EstimatedLength(p) * resolution * 10.0f)));
        float t = 0.0f;
        while (t <= 1.0f) {
            t += 1.0f / static_cast<float>(divisions);
            const Vec2 pointOnCurve = Bezier::EvaluateCubic(p[0], p[1], p[2], p[3], t);
            dstSinceLastEvenPoint += glm::length(previousPoint - pointOnCurve);
            // One sample step can span several spacings. With spacing 1 and 2.5 accumulated,
            // points are placed 1.5 and then 0.5 behind the sample, and 0.5 is carried on.
            while (dstSinceLastEvenPoint >= spacing) {
                const float overshoot = dstSinceLastEvenPoint - spacing;
                const Vec2 newEvenlySpacedPoint = pointOnCurve + Normalized(previousPoint - pointOnCurve) * overshoot;
                out.push_back(newEvenlySpacedPoint);
                dstSinceLastEvenPoint = overshoot;
                previousPoint = newEvenlySpacedPoint;
            }
            previousPoint = pointOnCurve;
        }
    }
    return out;
}

// The caller keeps currentSegment and normalizedPosition between calls, one pair per follower, and
// should start both at 0.
Vec2 CurvePath::GetNextInterpolatedPoint(float Speed, int& currentSegment, float& normalizedPosition) const {
    // Also makes the loop: after the last segment the index equals NumSegments() until the next
    // call resets it here.
    if (currentSegment >= NumSegments() || currentSegment < 0) currentSegment = 0;
    const std::array<Vec2, 4> p = GetPointsInSegment(currentSegment);
    // A segment whose points all coincide still takes one step.
    const int divisions = std::max(1, static_cast<int>(std::ceil(EstimatedLength(p) * 0.5f * 10.0f)));
    // Dividing by the sample count makes long segments take longer. An estimated length of 4 gives
    // 20 divisions, so Speed 10 and a 0.02 s frame add 0.01.
    normalizedPosition += Engine::Time::DeltaTime() * Speed / static_cast<float>(divisions);
    const Vec2 point = Bezier::EvaluateCubic(p[0], p[1], p[2], p[3], normalizedPosition);
    if (normalizedPosition > 1.0f) {
        // The excess over 1 is dropped, so each segment starts from its first anchor.
        normalizedPosition = 0.0f;
        ++currentSegment;
    }
    return point;
}

}  // namespace Lumivarra
