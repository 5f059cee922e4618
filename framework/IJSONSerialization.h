#pragma once
// IJSONSerialization: an object that writes itself into a JSON node and reads
// itself back. JsonNode is nlohmann's ordered JSON value (keys keep their
// insertion order); a null node means "none". Only the forward declaration
// is included here; implementations include <nlohmann/json.hpp>.
#include <nlohmann/json_fwd.hpp>

namespace Kavro::Framework {

using JsonNode = nlohmann::ordered_json;

// Two-way JSON form of an object.
class IJSONSerialization {
public:
    virtual ~IJSONSerialization() = default;
    // Writes this object (and its parts) into `node` (a new object if null).
    virtual void Serialize(JsonNode node) = 0;
    // Reads this object (and its parts) back; a null node does nothing.
    virtual void Deserialize(const JsonNode& node) = 0;
    // Own fields only, into / from one node.
    virtual void SetJSONData(JsonNode& node) = 0;
    virtual void GetJSONData(const JsonNode& node) = 0;
};

}  // namespace Kavro::Framework
