#pragma once
// Engine value types: 2/3/4-vectors, quaternions and matrices (glm), and a
// colour as four floats from 0 to 1. Angles are degrees unless a name says
// otherwise; positions are world units (19.2 across the design width).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Vec4 ToVec4() const { return {r, g, b, a}; }
    static Color Lerp(const Color& a, const Color& b, float t);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace Mathf {
constexpr float Pi = 3.14159265358979f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;
float Clamp01(float v);
float Clamp(float v, float lo, float hi);
float Lerp(float a, float b, float t);          // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);   // clamped to [0, 1]
float SmoothStep01(float t);                    // 3t^2 - 2t^3 with t clamped
float MoveTowards(float current, float target, float maxDelta);
bool Approximately(float a, float b);
}  // namespace Mathf

// Rotations from Euler angles in degrees. Applied in the order z, then x,
// then y (y outermost), so rewriting only z every frame leaves x and y as
// they were.
Quat QuatFromEuler(const Vec3& degrees);
Vec3 EulerFromQuat(const Quat& q);  // degrees, each in [0, 360)
Quat QuatAngleAxis(float degrees, const Vec3& axis);
Quat QuatLookRotation(const Vec3& forward, const Vec3& up = {0, 1, 0});
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);  // t clamped

// A plane and a ray, for screen-to-world picking. Raycast returns whether the
// ray hits in front of its origin, and always reports the signed distance
// (0 when parallel).
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
struct Plane {
    Vec3 normal{0, 0, 1};
    float distance = 0;  // plane: dot(normal, p) + distance = 0
    Plane() = default;
    Plane(const Vec3& inNormal, const Vec3& inPoint);
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace Engine
