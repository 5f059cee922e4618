/*
 * Translates layer names to numbers and back by searching one constant table; a number without an
 * entry, such as 3, gives an empty name, and matching is case-sensitive.
 */
#include "engine/scene/Layers.h"

#include <utility>

namespace Engine {
namespace {
constexpr std::pair<const char*, int> kLayers[] = {
    {"Default", 0}, {"TransparentFX", 1}, {"IgnoreRaycast", 2}, {"Water", 4},
    {"UI", 5},      {"NoChange", 8},      {"Background", 9},    {"Planets", 10},
};
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    for (auto& [n, layer] : kLayers)
        if (name == n) return layer;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    for (auto& [n, l] : kLayers)
        if (l == layer) return n;
    return "";
}

}  // namespace Engine
