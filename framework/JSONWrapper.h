#pragma once
// JSONWrapper: turns its scene object, and recursively the children that also
// carry a JSONWrapper, into a JSON object and back:
//   {"name": <object name>, ...subclass keys..., "children": [<child docs>]}
// "children" is written only when the object has children, and holds the
// documents of the wrapper-carrying ones, in child order (inactive children
// included). Subclasses extend SetJSONData / GetJSONData and call the base.
#include <memory>

#include "framework/IJSONSerialization.h"
#include "framework/KavroBehaviour.h"

namespace Kavro::Framework {

// Serializable scene-object tree node.
class JSONWrapper : public KavroBehaviour, public IJSONSerialization {
public:
    static constexpr const char* ARRAY_OF_CHILDREN = "children";

    JSONWrapper();
    ~JSONWrapper() override;

    void Serialize(JsonNode node) override;
    void Deserialize(const JsonNode& node) override;
    // Base: "name" = the scene object's name.
    void SetJSONData(JsonNode& node) override;
    // Base: nothing.
    void GetJSONData(const JsonNode& node) override;

    // The last node written or read (null before the first).
    const JsonNode& HisNode() const { return *myNode; }
    // Copies start with a copy of the original's last node.
    void CopyNodeFrom(const JSONWrapper& source);

protected:
    std::unique_ptr<JsonNode> myNode;  // never null
};

}  // namespace Kavro::Framework
