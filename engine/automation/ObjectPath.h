#pragma once
// The object at a path of names from a scene root ("Canvas/Popup/Hint"),
// inactive objects included, for the verbs that look at objects by path.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

// The first match, or null.
inline GameObject* FindAtPath(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (GameObject* r : World::Get().Roots()) {
        if (r->IsDestroyed() || r->GetName() != root) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->GetTransform()->Find(path.substr(slash + 1))) return t->GetGameObject();
    }
    return nullptr;
}

}  // namespace Engine
