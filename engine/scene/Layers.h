#pragma once
// Named layers: the layer numbers (0..31) that scene data may give by name.
// Default 0, TransparentFX 1, IgnoreRaycast 2, Water 4, UI 5, NoChange 8,
// Background 9, Planets 10.
#include <string>

namespace Engine {

// The table of layer names.
class Layers {
public:
    static constexpr int kCount = 32;
    // The layer number of a name, or -1 when the name is unknown.
    static int NameToLayer(const std::string& name);
    // The name of a layer, or "" when it has none.
    static std::string LayerToName(int layer);
};

}  // namespace Engine
