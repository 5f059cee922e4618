/*
 * Converts a tree of scene objects to JSON and applies JSON to it again, walking both in child
 * order. Serialize lets the SetJSONData hook fill the object's own keys first, then recurses and
 * attaches the children's documents; Deserialize calls GetJSONData before it descends. Both leave
 * their result in myNode, which the next Serialize of a parent takes as the child's starting
 * document.
 */
#include "framework/JSONWrapper.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Kavro::Framework {

JSONWrapper::JSONWrapper() : myNode(std::make_unique<JsonNode>()) {}
JSONWrapper::~JSONWrapper() = default;

void JSONWrapper::Serialize(JsonNode node) {
    // Only an object can take the keys; anything else starts afresh.
    if (!node.is_object()) node = JsonNode::object();
    SetJSONData(node);
    Engine::Transform* own = GetTransform();
    if (own && own->GetChildCount() > 0) {
        JsonNode children = JsonNode::array();
        for (Engine::Transform* child : own->Children()) {
            JSONWrapper* jw = child->GetGameObject()->GetComponent<JSONWrapper>();
            if (!jw) continue;
            // The child starts from its own last node, passed by value, so keys that its hook does
            // not set survive; the finished document is then read back from myNode.
            jw->Serialize(*jw->myNode);
            children.push_back(*jw->myNode);
        }
        node[ARRAY_OF_CHILDREN] = std::move(children);
    }
    *myNode = std::move(node);
}

void JSONWrapper::Deserialize(const JsonNode& node) {
    if (node.is_null()) return;
    if (!node.is_object()) {
        // A document of another shape ([1], a number) is not one of ours:
        // reading fields from it is meaningless and keeping it would break
        // the next Serialize.
        Engine::Log::Error("JSONWrapper '" + GetName() + "': expected a JSON object, found " + node.type_name() +
                           "; ignored");
        return;
    }
    GetJSONData(node);
    *myNode = node;
    Engine::Transform* own = GetTransform();
    if (!own || own->GetChildCount() == 0) return;
    static const JsonNode kNone;
    const JsonNode* entries = nullptr;
    if (node.is_object()) {
        auto it = node.find(ARRAY_OF_CHILDREN);
        if (it != node.end() && it->is_array()) entries = &*it;
    }
    // k counts wrappers, not children: with A and C carrying one and B not, the array is [A, C]
    // and C must get entry 1. Wrappers beyond the end of the array get null, which Deserialize
    // ignores.
    size_t k = 0;
    for (Engine::Transform* child : own->Children()) {
        JSONWrapper* jw = child->GetGameObject()->GetComponent<JSONWrapper>();
        if (!jw) continue;
        jw->Deserialize(entries && k < entries->size() ? (*entries)[k] : kNone);
        ++k;
    }
}

void JSONWrapper::SetJSONData(JsonNode& node) { node["name"] = GetName(); }

void JSONWrapper::GetJSONData(const JsonNode&) {}

void JSONWrapper::CopyNodeFrom(const JSONWrapper& source) { *myNode = *source.myNode; }

ENGINE_COMPONENT(JSONWrapper) {
    t.Base<KavroBehaviour>().AfterClone([](JSONWrapper& copy, const JSONWrapper& source) { copy.CopyNodeFrom(source); });
}

}  // namespace Kavro::Framework
