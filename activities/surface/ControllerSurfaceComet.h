#pragma once
// ControllerSurfaceComet: the controller of "Surface_Scene_Comet". The event only starts the button
// timer; the probe's visit is animated by CASurfaceObjects.
#include "activities/surface/ControllerSurfaceTimed.h"

namespace Lumivarra {

// The Comet surface controller (see the header comment).
class ControllerSurfaceComet : public ControllerSurfaceTimed {
public:
    ControllerSurfaceComet();
    const Kavro::Framework::EventBase* SurfaceEvent() const override;

protected:
    bool GuardsRepress() const override { return false; }
    void RunEffect() override;
};

}  // namespace Lumivarra
