/*
 * Implements the scalar, colour, rotation and plane helpers behind the engine's value types. Euler
 * conversion works as a pair: QuatFromEuler composes y * x * z, and EulerFromQuat reads the angles
 * back from that same matrix layout, so the two must change together. Degenerate axes and
 * directions are caught by small length thresholds before dividing or normalising.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Mathf {
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The equality test avoids dividing by zero. Reversed ranges work too: a = 20, b = 10, v = 15
// gives -5 / -10 = 0.5.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float SmoothStep01(float t) {
    t = Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}
float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target within reach prevents overshoot: with maxDelta 3, 0 towards 10 gives 3,
    // and 9 towards 10 gives 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
bool Approximately(float a, float b) {
    // The tolerance is relative for magnitudes above 1 and a fixed 1e-6 below, so comparisons near
    // zero still work.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace Mathf

Quat QuatAngleAxis(float degrees, const Vec3& axis) {
    float len = glm::length(axis);
    if (len < 1e-8f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * Mathf::Deg2Rad, axis / len);
}

Quat QuatFromEuler(const Vec3& d) {
    Quat qx = QuatAngleAxis(d.x, {1, 0, 0});
    Quat qy = QuatAngleAxis(d.y, {0, 1, 0});
    Quat qz = QuatAngleAxis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (a < 0) a += 360.0f;
    if (a >= 359.9999f) a = 0;  // keeps a read-back of a tiny negative angle at 0
    return a;
}

Vec3 EulerFromQuat(const Quat& qin) {
    // Inverse of q = qy * qx * qz: read the rotation matrix R = Ry Rx Rz.
    Quat q = glm::normalize(qin);
    glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
    // R(1,2) = -sin(x)
    float sx = -m[2][1];
    // Rounding can push the value slightly past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);  // R(0,2), R(2,2)
        z = std::atan2(m[0][1], m[1][1]);  // R(1,0), R(1,1)
    } else {
        // Gimbal lock: fold the y rotation into z.
        y = 0;
        // Near x = ±90 only a combination of y and z is recoverable. Euler (90, 30, 50) reads back
        // as (90, 0, 20), the same rotation.
        z = std::atan2(-m[1][0], m[0][0]);
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quat QuatLookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) < 1e-8f) return Quat(1, 0, 0, 0);
    Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-8f) r = glm::cross(Vec3(1, 0, 0), f);  // forward parallel to up
    r = glm::normalize(r);
    // f and r are perpendicular unit vectors, so u already has unit length.
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward (+z is forward)
    return glm::normalize(glm::quat_cast(m));
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Plane::Plane(const Vec3& inNormal, const Vec3& inPoint) {
    normal = glm::normalize(inNormal);
    distance = -glm::dot(normal, inPoint);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float vdot = glm::dot(ray.direction, normal);
    float ndot = -glm::dot(ray.origin, normal) - distance;
    if (std::fabs(vdot) < 1e-8f) {
        enter = 0;
        return false;
    }
    // enter counts multiples of the direction's length, matching Ray::GetPoint. From (0, 0, -10)
    // along +z to the plane z = 0 it is 10; along -z it is -10 and the result is false.
    enter = ndot / vdot;
    return enter > 0;
}

}  // namespace Engine
