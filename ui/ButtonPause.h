#pragma once
// ButtonPause: a ButtonBase that alternates a pause picture (its own) and a
// play picture (the object "PlayImage", hidden at start) at every release
// that counts. Pausing itself is done by whoever listens to its released
// event.
#include "engine/core/Object.h"
#include "ui/ButtonBase.h"

namespace Engine {
class Image;
}

namespace Kavro::Framework {

// The pause / play button (see the header comment).
class ButtonPause : public ButtonBase {
public:
    static constexpr const char* PlayImageName = "PlayImage";

    // Found at start: the image of "PlayImage" (a child of the button, else
    // the first active scene object of that name). Not owned.
    Engine::WeakRef<Engine::Image> PlayImage;

    ButtonPause() = default;

    void Start() override;
    void ButtonReleased() override;
    // True while the play picture shows (the thing is paused).
    bool IsShowingPlay() const;
};

}  // namespace Kavro::Framework
