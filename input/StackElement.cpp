/*
 * Gathers the objects carrying one tag into a focus layer, once at construction, and looks up
 * their places in it.
 */
#include "input/StackElement.h"

#include "engine/core/GameObject.h"

namespace Kavro::Framework {

StackElement::StackElement(std::string tag) : selectionTag(std::move(tag)) {
    // The parameter has already been moved from here, so the search must read selectionTag.
    for (Engine::GameObject* go : Engine::GameObject::FindGameObjectsWithTag(selectionTag)) selectableList.emplace_back(go);
}

int StackElement::IndexOf(const Engine::GameObject* object) const {
    // An expired reference yields null, so a null argument could otherwise match a dead entry.
    if (!object) return -1;
    for (size_t i = 0; i < selectableList.size(); ++i)
        if (selectableList[i].Get() == object) return static_cast<int>(i);
    return -1;
}

}  // namespace Kavro::Framework
