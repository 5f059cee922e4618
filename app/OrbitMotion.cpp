/*
 * Reads the ellipse from JSON and moves the object round it. Awake finds the line renderer and
 * draws a first orbit if there is a centre; Start picks the starting progress and launches
 * AnimateOrbit, which advances orbitProgress each frame, places the object and redraws the line.
 * Object and line both take their points from WorldPoint, so they share one curve. ChangePeriod
 * only writes orbitPeriod, which the routine reads on its next pass.
 */
#include "app/OrbitMotion.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/LineRenderer.h"

namespace Engine {

// {"xAxis": 3, "yAxis": 1.5}.
template <>
struct FieldCodec<Lumivarra::Ellipse> {
    static std::string Expected() { return "{\"xAxis\": x, \"yAxis\": y}"; }
    static bool Read(const Json& value, Lumivarra::Ellipse& out, FieldContext& ctx) {
        if (!value.is_object()) return false;
        // Filled aside and copied to out at the end, so a bad axis value leaves out untouched. A
        // missing axis keeps the value of a new Ellipse.
        Lumivarra::Ellipse e;
        for (auto it = value.begin(); it != value.end(); ++it) {
            bool ok = true;
            if (it.key() == "xAxis") ok = FieldCodec<float>::Read(it.value(), e.xAxis, ctx);
            else if (it.key() == "yAxis") ok = FieldCodec<float>::Read(it.value(), e.yAxis, ctx);
            else ctx.Warn("unknown key " + it.key());
            if (!ok) return false;
        }
        out = e;
        return true;
    }
};

}  // namespace Engine

namespace Lumivarra {

void OrbitMotion::Awake() {
    KavroBehaviour::Awake();
    lr = Engine::WeakRef<Engine::LineRenderer>(GetGameObject()->GetComponent<Engine::LineRenderer>());
    // Without a centre WorldPoint returns local points, which would draw the orbit about the world
    // origin.
    if (lr && orbitCenter) CalculateEllipse();
}

void OrbitMotion::Start() {
    KavroBehaviour::Start();
    if (!orbitCenter) {
        Engine::Log::Warning("OrbitMotion " + GetGameObject()->GetName() + ": no orbitCenter; the body stays where it is");
        orbitActive = false;
        return;
    }
    // Replaces any orbitProgress given in the scene data.
    orbitProgress = Engine::Random::Value();
    SetOrbitingObjectPosition();
    CalculateEllipse();
    StartRoutine(AnimateOrbit());
}

Engine::Vec3 OrbitMotion::ConvertPosition(Engine::Vec2 point, enPlane plane) {
    switch (plane) {
        case enPlane::XZ: return Engine::Vec3(point.x, 0.0f, point.y);
        case enPlane::YZ: return Engine::Vec3(0.0f, point.x, point.y);
        case enPlane::XY: break;
    }
    return Engine::Vec3(point.x, point.y, 0.0f);
}

Engine::Vec3 OrbitMotion::LocalPoint(float t) const { return ConvertPosition(orbitPath.Evaluate(t), rotationPlane); }

Engine::Vec3 OrbitMotion::WorldPoint(float t) const {
    const Engine::GameObject* centre = orbitCenter.Get();
    const Engine::Vec3 local = LocalPoint(t);
    return centre ? centre->GetTransform()->TransformPoint(local) : local;
}

void OrbitMotion::SetOrbitingObjectPosition() {
    if (!orbitCenter) return;
    GetTransform()->SetPosition(WorldPoint(orbitProgress));
}

void OrbitMotion::CalculateEllipse() {
    Engine::LineRenderer* line = lr.Get();
    if (!line || lineSegments <= 0) return;
    std::vector<Engine::Vec3> points(static_cast<size_t>(lineSegments) + 1);
    for (int i = 0; i < lineSegments; ++i)
        points[static_cast<size_t>(i)] = WorldPoint(static_cast<float>(i) / static_cast<float>(lineSegments));
    // Copying the first point closes the loop exactly. With lineSegments 4 the points lie at t =
    // 0, 0.25, 0.5 and 0.75, followed by the copy.
    points.back() = points.front();
    line->SetPositions(points);
}

Engine::Routine OrbitMotion::AnimateOrbit() {
    // Keeps the division below finite. It runs once, before the loop, so periods set later by
    // ChangePeriod are used as they are, and MinPeriod and MaxPeriod must keep them clear of 0.
    if (std::fabs(orbitPeriod) < MIN_PERIOD) orbitPeriod = orbitPeriod > 0.0f ? MIN_PERIOD : -MIN_PERIOD;
    for (;;) {
        if (!orbitActive) co_return;
        orbitProgress += (1.0f / orbitPeriod) * speedMultiplier * Engine::Time::DeltaTime();
        // fmod keeps the sign: 1.25 becomes 0.25 and -1.25 becomes -0.25. With a negative period
        // the progress, once below 0, stays between -1 and 0.
        orbitProgress = std::fmod(orbitProgress, 1.0f);
        SetOrbitingObjectPosition();
        CalculateEllipse();
        co_await Engine::NextFrame{};
    }
}

void OrbitMotion::ChangePeriod(float value) {
    // With MinPeriod 1 and MaxPeriod 10, a value of 0.75 gives -Lerp(1, 10, 0.25) = -3.25 s.
    // orbitProgress is kept, so the body does not jump.
    orbitPeriod = -Engine::Mathf::Lerp(MinPeriod, MaxPeriod, 1.0f - value);
}

ENGINE_COMPONENT(OrbitMotion) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Enum("rotationPlane", &OrbitMotion::rotationPlane,
              {{"XY", OrbitMotion::enPlane::XY}, {"XZ", OrbitMotion::enPlane::XZ}, {"YZ", OrbitMotion::enPlane::YZ}})
        .Field("orbitCenter", &OrbitMotion::orbitCenter)
        .Field("orbitPath", &OrbitMotion::orbitPath)
        .Field("speedMultiplier", &OrbitMotion::speedMultiplier)
        .Field("orbitProgress", &OrbitMotion::orbitProgress)
        .Field("orbitPeriod", &OrbitMotion::orbitPeriod)
        .Field("orbitActive", &OrbitMotion::orbitActive)
        .Field("MinPeriod", &OrbitMotion::MinPeriod)
        .Field("MaxPeriod", &OrbitMotion::MaxPeriod)
        .Field("lineSegments", &OrbitMotion::lineSegments)
        .Method("ChangePeriod", &OrbitMotion::ChangePeriod);
}

}  // namespace Lumivarra
