#pragma once
// InfoMovingLine: an information-scene element that fades its sprite's
// material colour: up to the alpha the material had at start (maxAlpha) when
// appearing, down to 0 when disappearing, s x frame time per frame.
#include "app/InfoUIElement.h"

namespace Engine {
class SpriteRenderer;
}

namespace Lumivarra {

// Fading sprite material (see the header comment).
class InfoMovingLine : public InfoUIElement {
public:
    Engine::WeakRef<Engine::SpriteRenderer> render;
    float maxAlpha = 1.0f;

    void Start() override;
    Engine::Routine Show() override;
    Engine::Routine Hide() override;

private:
    float MaterialAlpha();
    void AddMaterialAlpha(float delta);
};

}  // namespace Lumivarra
