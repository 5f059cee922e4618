#pragma once
// InfoAsteroidsTransformer: the layouts of the asteroid belt: normal where it stands at start at scale 1.1, small at (51.74, 1, -50) at 0.88.
#include "app/InfoPlanetTransformer.h"

namespace Lumivarra {

// Layouts of a special model (see the header comment).
class InfoAsteroidsTransformer : public InfoPlanetTransformer {
protected:
    void SetLayouts() override;
};

}  // namespace Lumivarra
