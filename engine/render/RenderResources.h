#pragma once
// The render module's resources: registers with Resources the loaders of
// sprites (with their .sprite.json sidecars), textures and materials, and the
// checks the content validator runs on them. Installed at start-up.
namespace Engine {

class RenderResources {
public:
    // Registers the loaders and checks; later calls do nothing.
    static void Install();
};

}  // namespace Engine
