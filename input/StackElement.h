#pragma once
// StackElement: one focus layer of the TV remote: the objects carrying a tag,
// the focused one and the activated one.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {
class GameObject;
}

namespace Kavro::Framework {

// A layer of focusable objects (see the header comment).
class StackElement {
public:
    // Stores the tag and collects every active object carrying it, in
    // hierarchy order.
    explicit StackElement(std::string tag);

    std::string selectionTag;
    std::vector<Engine::WeakRef<Engine::GameObject>> selectableList;
    Engine::WeakRef<Engine::GameObject> currentSelectedItem;   // the focused object, or none
    Engine::WeakRef<Engine::GameObject> currentActivatedItem;  // the activated object, or none

    // Index of `object` in selectableList, or -1.
    int IndexOf(const Engine::GameObject* object) const;
};

}  // namespace Kavro::Framework
