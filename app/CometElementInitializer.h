#pragma once
// CometElementInitializer: the comet's element; a locked comet also gives its
// two particle systems (coma and tail) the dark start colours.
#include "app/MenuElementInitializer.h"

namespace Engine {
class ParticleSystem;
}

namespace Lumivarra {

// The comet's availability (see the header comment).
class CometElementInitializer : public MenuElementInitializer {
public:
    Engine::WeakRef<Engine::ParticleSystem> P1;
    Engine::WeakRef<Engine::ParticleSystem> P2;
    Engine::Color DarkColor1 = Engine::Color(0.25f, 0.27f, 0.35f, 0.6f);
    Engine::Color DarkColor2 = Engine::Color(0.2f, 0.22f, 0.3f, 0.4f);

    void DisableElement() override;
};

}  // namespace Lumivarra
