#include "framework/JSONDrag.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Kavro::Framework {
namespace {

// The double nearest to the shortest decimal form of `f`, so that files read
// "0.1" rather than "0.10000000149011612" and still read back to `f`.
double ShortestDecimal(float f) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    if (res.ec == std::errc()) std::from_chars(buf, res.ptr, d);
    return d;
}

}  // namespace

void JSONDrag::SetJSONData(JsonNode& node) {
    JSONWrapper::SetJSONData(node);
    Engine::Vec3 p = GetTransform()->GetPosition();
    node["X"] = ShortestDecimal(p.x);
    node["Y"] = ShortestDecimal(p.y);
    node["Z"] = ShortestDecimal(p.z);
}

void JSONDrag::GetJSONData(const JsonNode& node) {
    JSONWrapper::GetJSONData(node);
    if (!node.is_object()) return;
    Engine::Vec3 p = GetTransform()->GetPosition();
    const char* keys[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        auto it = node.find(keys[i]);
        if (it == node.end() || !it->is_number()) continue;
        // Only a value a float can hold: anything else would be undefined
        // to convert and would throw the object out of the world.
        const double d = it->get<double>();
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) p[i] = static_cast<float>(d);
    }
    GetTransform()->SetPosition(p);
}

ENGINE_COMPONENT(JSONDrag) { t.Base<JSONWrapper>(); }

}  // namespace Kavro::Framework
