#pragma once
// ControllerSurfaceJupiter: the controller of "Surface_Scene_Jupiter". The event only starts the button
// timer; the vortex itself is animated by CASurfaceObjects.
#include "activities/surface/ControllerSurfaceTimed.h"

namespace Lumivarra {

// The Jupiter surface controller (see the header comment).
class ControllerSurfaceJupiter : public ControllerSurfaceTimed {
public:
    ControllerSurfaceJupiter();
    const Kavro::Framework::EventBase* SurfaceEvent() const override;

protected:
    bool GuardsRepress() const override { return false; }
    void RunEffect() override;
};

}  // namespace Lumivarra
