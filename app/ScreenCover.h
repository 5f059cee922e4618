#pragma once
// ScreenCover: keeps a background sprite covering the whole view of the main
// camera at any screen shape, from a 4:3 tablet to a 3:1 desktop window. It
// scales its object uniformly (the picture keeps its proportions; what does
// not fit is cut at the edges) so that the sprite's rectangle, around the
// object's position, contains the camera's view, and follows the view after
// every change of screen size or camera size. For a root object without
// rotation, which is how backgrounds are placed.
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Camera;
class SpriteRenderer;
}  // namespace Engine

namespace Lumivarra {

class ScreenCover : public Kavro::Framework::KavroBehaviour {
public:
    void Start() override;
    void LateUpdate() override;
    // Scales the object now; false when there is no camera or no sprite.
    bool Cover();
    // The uniform scale that makes a sprite of `size` (world units at scale 1)
    // with `pivot` (0..1), placed at `position`, contain the view of
    // `halfExtent` around `centre`.
    static float ScaleToCover(Engine::Vec2 size, Engine::Vec2 pivot, Engine::Vec2 position, Engine::Vec2 centre,
                              Engine::Vec2 halfExtent);

private:
    Engine::WeakRef<Engine::Camera> camera_;
    Engine::Vec2 coveredHalfExtent_{0, 0};
    Engine::Vec2 coveredCentre_{0, 0};
};

}  // namespace Lumivarra
