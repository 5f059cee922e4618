#pragma once
// CurvePath: a chain of cubic Bézier segments in the plane, stored as one
// list of anchors and control points: anchors at 0, 3, 6, ...; segment i uses
// points 3i, 3i + 1, 3i + 2 and 3i + 3 (the next anchor; on a closed path the
// last segment returns to anchor 0 through the last two points). An open path
// of n segments has 3n + 1 points, a closed one 3n.
//
// Editing keeps the curve smooth: with AutoSetControlPoints on, the controls
// around an edited anchor are placed along the bisector of its neighbours at
// half their distances; with it off, moving an anchor carries its controls
// and moving a control mirrors the opposite one about their anchor.
// Followers walk it with GetNextInterpolatedPoint, which loops forever.
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace Lumivarra {

// Bézier path (see the header comment). A plain value stored with the scene.
class CurvePath {
public:
    std::vector<Engine::Vec2> points;
    bool isClosed = false;
    bool autoSetControlPoints = false;
    bool operator==(const CurvePath&) const = default;

    // No points (scene data fills them in).
    CurvePath() = default;
    // One open segment around `centre`: centre + (-1, 0), (-0.5, 0.5),
    // (0.5, -0.5), (1, 0).
    explicit CurvePath(Engine::Vec2 centre);

    Engine::Vec2& operator[](int i) { return points[static_cast<size_t>(i)]; }
    const Engine::Vec2& operator[](int i) const { return points[static_cast<size_t>(i)]; }

    bool IsClosed() const { return isClosed; }
    // Closing adds the two controls of the returning segment, opening removes them.
    void SetIsClosed(bool value);
    bool AutoSetControlPoints() const { return autoSetControlPoints; }
    // Switching it on re-places every control point.
    void SetAutoSetControlPoints(bool value);
    int NumPoints() const { return static_cast<int>(points.size()); }
    int NumSegments() const { return NumPoints() / 3; }

    // A new segment from the last anchor to `anchorPos`.
    void AddSegment(Engine::Vec2 anchorPos);
    // A new anchor inside segment `segmentIndex`.
    void SplitSegment(Engine::Vec2 anchorPos, int segmentIndex);
    // Removes the anchor at `anchorIndex` with its controls; refused when the
    // path would keep fewer than one segment (open) or two (closed).
    void DeleteSegment(int anchorIndex);
    // Anchor, control, control, next anchor of segment i.
    std::array<Engine::Vec2, 4> GetPointsInSegment(int i) const;
    void MovePoint(int i, Engine::Vec2 pos);

    // Points `spacing` world units apart along the curve, starting at point 0;
    // `resolution` sets how finely each segment is sampled (10 x resolution
    // samples per estimated unit of length).
    std::vector<Engine::Vec2> CalculateEvenlySpacedPoints(float spacing, float resolution = 1.0f) const;
    // Advances a follower by frame time x Speed / n along its segment (n: the
    // segment's sample count at resolution 0.5, about 5 per unit, so the
    // follower makes about Speed / 5 world units per second) and answers its
    // new point; past the end of a segment it restarts at the next, after the
    // last at the first.
    Engine::Vec2 GetNextInterpolatedPoint(float Speed, int& currentSegment, float& normalizedPosition) const;
    // (i + NumPoints) modulo NumPoints.
    int LoopIndex(int i) const;

    void AutoSetAllAffectedControlPoints(int updatedAnchorIndex);
    void AutoSetAllControlPoints();
    void AutoSetAnchorControlPoints(int anchorIndex);
    void AutoSetStartAndEndControls();

    // Estimated length of a segment: chord plus half the control net.
    static float EstimatedLength(const std::array<Engine::Vec2, 4>& p);
    // True when the point count fits an open (3n + 1) or closed (3n) path of
    // at least one segment.
    bool HasValidShape() const;
};

}  // namespace Lumivarra
