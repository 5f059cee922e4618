/*
 * Loads a curve path from scene data and makes sure the component holds one of valid shape. The
 * codec rejects values of the wrong type but tolerates a point list of the wrong length; Awake
 * then builds a path from the object's position if the one held is still not valid.
 */
#include "app/PathCreator.h"

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Engine {

// {"points": [[x, y], ...], "isClosed": bool, "autoSetControlPoints": bool}.
template <>
struct FieldCodec<Lumivarra::CurvePath> {
    static std::string Expected() {
        return "{\"points\": [[x, y], ...] (3n + 1 open, 3n closed), \"isClosed\": bool, \"autoSetControlPoints\": bool}";
    }
    static bool Read(const Json& value, Lumivarra::CurvePath& out, FieldContext& ctx) {
        if (!value.is_object()) return false;
        // Read into a local path, so that a failure at a later key leaves out unchanged.
        Lumivarra::CurvePath path;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.key() == "points") {
                if (!FieldCodec<std::vector<Vec2>>::Read(it.value(), path.points, ctx)) return false;
            } else if (it.key() == "isClosed") {
                if (!FieldCodec<bool>::Read(it.value(), path.isClosed, ctx)) return false;
            } else if (it.key() == "autoSetControlPoints") {
                if (!FieldCodec<bool>::Read(it.value(), path.autoSetControlPoints, ctx)) return false;
            } else {
                ctx.Warn("unknown key " + it.key());
            }
        }
        // A list that fits no path would make followers read past its end.
        if (!path.HasValidShape()) {
            // Judged after the loop because the count depends on isClosed: for n = 2 a closed path
            // takes 6 points, an open one 7.
            ctx.Warn(std::to_string(path.NumPoints()) + " points fit no " + (path.isClosed ? "closed" : "open") +
                     " path; the default path is used");
            // Counts as a successful read although out is not written, so the path it already held
            // stays.
            return true;
        }
        out = std::move(path);
        return true;
    }
};

}  // namespace Engine

namespace Lumivarra {

void PathCreator::Awake() {
    KavroBehaviour::Awake();
    if (!path.HasValidShape()) CreatePath();
}

// Replaces the whole path. A MovePlanet that has already copied the old one in its Start keeps
// following that copy.
void PathCreator::CreatePath() {
    const Engine::Vec3 p = GetTransform()->GetPosition();
    path = CurvePath(Engine::Vec2(p.x, p.y));
}

ENGINE_COMPONENT(PathCreator) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("path", &PathCreator::path)
        .Field("anchorCol", &PathCreator::anchorCol)
        .Field("controlCol", &PathCreator::controlCol)
        .Field("segmentCol", &PathCreator::segmentCol)
        .Field("selectedSegmentCol", &PathCreator::selectedSegmentCol)
        .Field("anchorDiameter", &PathCreator::anchorDiameter)
        .Field("controlDiameter", &PathCreator::controlDiameter)
        .Field("displayControlPoints", &PathCreator::displayControlPoints)
        .Method("CreatePath", &PathCreator::CreatePath);
}

}  // namespace Lumivarra
