#pragma once
// InfoCometTransformer: the layouts of the comet (normal (0, 0, -50) at 10,
// small (4, 0, -50) at 5.88); its glow "Bagliore" also scales in one second
// to 5.5 (Normal) or 3.24 (Small).
#include "app/InfoPlanetTransformer.h"

namespace Lumivarra {

// Layouts of the comet (see the header comment).
class InfoCometTransformer : public InfoPlanetTransformer {
public:
    Engine::WeakRef<Engine::GameObject> Bagliore;
    float NormalLightScale = 5.5f;
    float SmallLightScale = 3.24f;

    void SetState(InternalState newState) override;

protected:
    void SetLayouts() override;
};

}  // namespace Lumivarra
