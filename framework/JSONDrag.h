#pragma once
// JSONDrag: a JSONWrapper that also stores its object's world position as
// "X", "Y", "Z" (world units).
#include "framework/JSONWrapper.h"

namespace Kavro::Framework {

// World-position JSON node.
class JSONDrag : public JSONWrapper {
public:
    void SetJSONData(JsonNode& node) override;
    // Sets the world position from "X", "Y", "Z"; a missing or non-numeric
    // coordinate keeps its current value.
    void GetJSONData(const JsonNode& node) override;
};

}  // namespace Kavro::Framework
