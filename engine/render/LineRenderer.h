#pragma once
// LineRenderer: a camera-facing polyline through a list of points (orbit
// lines, the information scenes' pointer lines), drawn with sprites.
//
// Points are world positions (useWorldSpace, the default) or positions in
// the object's space. The width runs from startWidth at the first point to
// endWidth at the last, and the colour is `color` times colorGradient, both
// by the share of the line's length (0 at the first point, 1 at the last).
// loop joins the last point back to the first (the gradient and width then
// end at the first point). An optional texture is stretched once along the
// line. Blending: Alpha or Additive; sorting as sprites (see BlendedRenderer).
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/BlendedRenderer.h"
#include "engine/render/Keyframes.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

class Texture;

class LineRenderer : public BlendedRenderer {
public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.05f;  // world units
    float endWidth = 0.05f;
    Color color = Color::White();
    Gradient colorGradient;  // empty: white
    std::shared_ptr<Texture> texture;  // null: plain colour
    BlendMode blend = BlendMode::Alpha;  // Alpha or Additive

    int GetPositionCount() const { return static_cast<int>(positions.size()); }
    // Grows with copies of the last point (or the origin), or truncates.
    void SetPositionCount(int count);
    // Out-of-range indices are logged and ignored (Get returns the origin).
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    void SetPositions(const Vec3* points, int count);
    void SetPositions(const std::vector<Vec3>& points) { positions = points; }
    void SetColorGradient(const Gradient& gradient) { colorGradient = gradient; }
    const Gradient& GetColorGradient() const { return colorGradient; }
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }

    // The centre of the points' bounds, in the world.
    Vec3 SortPoint() const override;
    bool HasContent() const override { return positions.size() >= 2; }
    void DrawBlended() override;

private:
    std::vector<Vec3> worldScratch_;
    std::vector<Color> colorScratch_;
    std::vector<float> widthScratch_;
};

}  // namespace Engine
