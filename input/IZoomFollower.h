#pragma once
// IZoomFollower: a component whose effect follows the zoom of the background
// transformer (the comet's particle tail sets its Multiplier from it).
namespace Kavro::Framework {

// Told the background's new local scale after every zoom step.
class IZoomFollower {
public:
    virtual ~IZoomFollower() = default;
    virtual void SetZoomMultiplier(float multiplier) = 0;
};

}  // namespace Kavro::Framework
