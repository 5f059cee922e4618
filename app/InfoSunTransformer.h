#pragma once
// InfoSunTransformer: the layouts of the Sun's model: normal 0.3, small 0.17, big 0.52 (the template is built for 0.3).
#include "app/InfoPlanetTransformer.h"

namespace Lumivarra {

// Layouts of a special model (see the header comment).
class InfoSunTransformer : public InfoPlanetTransformer {
protected:
    void SetLayouts() override;
};

}  // namespace Lumivarra
