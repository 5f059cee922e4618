/*
 * Turns a camera's settings and transform into view and projection matrices, pixel viewports, rays
 * and conversions between world, viewport and screen points. Viewport space, 0 to 1 across the
 * camera's rect, is the middle step: screen conversions go through it and the pixel rect, world
 * conversions through the pose and HalfExtent. Main and AllCameras look cameras up in the world
 * and keep the result until its structure version changes. The last part reads the camera's fields
 * from scene data and registers them.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Engine {

namespace {
// Below this size NonZero replaces a divisor, and Aspect treats the rect's height as zero.
constexpr float kTiny = 1e-6f;

// Keeps a divisor away from zero while preserving its sign.
float NonZero(float v) { return std::fabs(v) < kTiny ? (v < 0 ? -kTiny : kTiny) : v; }

// The defaults place a camera without a transform at the origin, unrotated.
struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

Pose PoseOf(const Camera& cam) {
    Pose p;
    if (const Transform* t = cam.GetTransform()) {
        p.position = t->GetPosition();
        p.rotation = t->GetRotation();
    }
    return p;
}

// Clip range made usable: perspective needs near > 0, both need far > near.
void ClipRange(const Camera& cam, float& nearZ, float& farZ) {
    nearZ = cam.nearClipPlane;
    farZ = cam.farClipPlane;
    // An orthographic camera keeps a zero or negative near plane.
    if (!cam.orthographic) nearZ = std::max(nearZ, 1e-4f);
    // Written as a negated test so that a NaN far plane is replaced too. Near 0.3 with far 0 gives
    // far 0.3001.
    if (!(farZ > nearZ + 1e-4f)) farZ = nearZ + 1e-4f;
}
}  // namespace

Rect Camera::GetPixelRect() const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

// Rounds the edges, not the size, so cameras side by side share a border. On a 101 pixel wide
// screen two halves meet at 50.5, rounded to 51, and get widths 51 and 50.
PixelRect Camera::PixelViewport() const {
    Rect r = GetPixelRect();
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.XMax())), y1 = static_cast<int>(std::lround(r.YMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

float Camera::Aspect() const {
    Rect r = GetPixelRect();
    return std::fabs(r.height) < kTiny ? Screen::Aspect() : r.width / r.height;
}

// Half the size of the view: in world units when orthographic, at distance 1 from the camera in
// perspective. A 90 degree field of view with aspect 2 gives (2, 1).
Vec2 Camera::HalfExtent() const {
    float halfHeight;
    if (orthographic) {
        halfHeight = NonZero(orthographicSize);
    } else {
        // The tangent of the half angle grows without bound towards 180 degrees, hence the upper
        // limit.
        float fov = Mathf::Clamp(fieldOfView, 1e-3f, 179.0f);
        halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    }
    return {halfHeight * Aspect(), halfHeight};
}

// The product applies right to left: move the camera to the origin, undo its rotation, then flip
// z. A point 10 units ahead ends at z = -10.
Mat4 Camera::ViewMatrix() const {
    Pose p = PoseOf(*this);
    // Our camera space has +z forward; GL eye space looks down -z.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::mat4_cast(glm::inverse(p.rotation)) * glm::translate(Mat4(1), -p.position);
}

Mat4 Camera::ProjectionMatrix() const {
    float nearZ, farZ;
    ClipRange(*this, nearZ, farZ);
    if (orthographic) {
        Vec2 half = HalfExtent();
        return glm::ortho(-half.x, half.x, -half.y, half.y, nearZ, farZ);
    }
    // The same clamp as in HalfExtent, so rendering and the point conversions agree.
    float fov = Mathf::Clamp(fieldOfView, 1e-3f, 179.0f);
    return glm::perspective(fov * Mathf::Deg2Rad, NonZero(Aspect()), nearZ, farZ);
}

// The returned z is the distance along the camera's forward axis, negative behind it. With
// perspective, half extent (1, 1) and a local point (2, 0, 4), half becomes 4 and x is 0.5 + 0.5 *
// 2 / 4 = 0.75.
Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    Pose p = PoseOf(*this);
    Vec3 local = glm::inverse(p.rotation) * (world - p.position);
    Vec2 half = HalfExtent();
    if (!orthographic) half *= NonZero(local.z);
    return {0.5f + 0.5f * local.x / NonZero(half.x), 0.5f + 0.5f * local.y / NonZero(half.y), local.z};
}

// Inverse of WorldToViewportPoint: viewport.z is a distance along the forward axis, not a depth
// buffer value.
Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    Pose p = PoseOf(*this);
    Vec2 half = HalfExtent();
    if (!orthographic) half *= viewport.z;  // z = 0 collapses to the camera position
    Vec3 local((viewport.x * 2.0f - 1.0f) * half.x, (viewport.y * 2.0f - 1.0f) * half.y, viewport.z);
    return p.position + p.rotation * local;
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    Rect r = GetPixelRect();
    return {(screen.x - r.x) / NonZero(r.width), (screen.y - r.y) / NonZero(r.height), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    Rect r = GetPixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// Ignores viewport.z. Orthographic rays are parallel and start on the near plane; perspective rays
// start at the camera itself, not at its near plane.
Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
    Pose p = PoseOf(*this);
    Ray ray;
    if (orthographic) {
        float nearZ, farZ;
        ClipRange(*this, nearZ, farZ);
        ray.origin = ViewportToWorldPoint({viewport.x, viewport.y, nearZ});
        ray.direction = p.rotation * Vec3(0, 0, 1);
    } else {
        ray.origin = p.position;
        // Depth 1 only picks a point on the ray; another positive depth gives the same direction.
        ray.direction = glm::normalize(ViewportToWorldPoint({viewport.x, viewport.y, 1.0f}) - p.position);
    }
    return ray;
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Camera* Camera::Main() {
    // Found again only when the world's structure (tags included) changed.
    static uint64_t version = ~uint64_t{0};
    // A null result is cached as well, so a world without a main camera is not searched on each
    // call.
    static Camera* cached = nullptr;
    if (version == World::Get().StructureVersion()) return cached;
    Camera* found = nullptr;
    World::Get().ForEachActive([&found](GameObject* go) {
        if (!go->CompareTag("MainCamera")) return true;
        for (auto& c : go->Components())
            if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && !cam->IsDestroyed() && cam->IsEnabled()) {
                found = cam;
                return false;
            }
        return true;
    });
    version = World::Get().StructureVersion();
    cached = found;
    return found;
}

std::vector<Camera*> Camera::AllCameras() {
    // Found again only when the world's structure changed; depth is read each call.
    static uint64_t version = ~uint64_t{0};
    static std::vector<Camera*> found;
    if (version != World::Get().StructureVersion()) {
        found = World::Get().FindObjectsOfType<Camera>();
        version = World::Get().StructureVersion();
    }
    // Filters a copy, so a disabled camera stays in the cached list and returns once enabled,
    // without a new search.
    std::vector<Camera*> cams = found;
    cams.erase(std::remove_if(cams.begin(), cams.end(), [](Camera* c) { return !c->IsEnabled(); }), cams.end());
    // Lowest depth first; the stable sort keeps cameras of equal depth in the order they were
    // found.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}


// Scene-data fields (the "enabled" flag is handled by the loader for every component).
namespace {
// "rect": [x, y, width, height] in screen fractions.
bool ReadCameraRect(Component& c, const Json& value, FieldContext& ctx) {
    Vec4 r;
    if (!FieldCodec<Vec4>::Read(value, r, ctx)) return false;
    // The vector's z and w carry width and height; the values are not limited to 0 to 1.
    static_cast<Camera&>(c).rect = Rect(r.x, r.y, r.z, r.w);
    return true;
}

// "cullingMask": "Everything", "Nothing", a whole-number bit mask (-1 is
// every layer), or a list of layers by name or number.
bool ReadCullingMask(Component& c, const Json& value, FieldContext& ctx) {
    // The forms are tried in turn: word, number, list. Another string fails at once, so a single
    // layer name must stand in a list.
    uint32_t& mask = static_cast<Camera&>(c).cullingMask;
    std::string word;
    if (FieldCodec<std::string>::Read(value, word, ctx)) {
        if (word == "Everything") mask = 0xFFFFFFFFu;
        else if (word == "Nothing") mask = 0;
        else return false;
        return true;
    }
    double number = 0;
    // Read as a double because the int codec refuses masks above 2147483647.
    if (FieldCodec<double>::Read(value, number, ctx)) {
        if (number != std::floor(number) || number < -2147483648.0 || number > 4294967295.0) return false;
        // A negative number goes through int32_t, since casting a negative double straight to
        // unsigned is undefined; -1 becomes 0xFFFFFFFF.
        mask = number < 0 ? static_cast<uint32_t>(static_cast<int32_t>(number)) : static_cast<uint32_t>(number);
        return true;
    }
    size_t count = 0;
    if (!JsonIsList(value, count)) return false;
    // Collected apart from the mask and stored at the end; an empty list gives 0, no layers.
    uint32_t layers = 0;
    for (size_t i = 0; i < count; ++i) {
        const Json& element = JsonListElement(value, i);
        int layer = -1;
        std::string name;
        if (!FieldCodec<int>::Read(element, layer, ctx) && FieldCodec<std::string>::Read(element, name, ctx))
            layer = Layers::NameToLayer(name);
        // The range check keeps the shift within 32 bits. [0, 5] gives 1 | 32 = 33; a bad element
        // is reported and skipped.
        if (layer >= 0 && layer < 32) layers |= 1u << layer;
        else ctx.Warn("element " + std::to_string(i) + ": unknown layer " + JsonShort(element));
    }
    mask = layers;
    return true;
}

}  // namespace

// Clone copies the fields listed here, so a member left out starts at its default in a copied
// camera.
ENGINE_COMPONENT(Camera) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Enum("clearFlags", &Camera::clearFlags,
              {{"Color", CameraClearFlags::Color}, {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing}})
        .Field("depth", &Camera::depth)
        .Custom("cullingMask", &Camera::cullingMask, "\"Everything\", \"Nothing\", a bit mask or a list of layers", &ReadCullingMask)
        .Custom("rect", &Camera::rect, "[x, y, width, height] from 0 to 1", &ReadCameraRect);
}

}  // namespace Engine
