#pragma once
// FadeOutPanel: lowers the opacity of an interface image, frame by frame,
// down to 0, then posts evFadeOutCompleted. Used by PersistentCanvas on the
// same panel as its FadeInPanel.
//
// Fade step (the first runs inside the starting call, then one per frame):
// while the image's alpha is above 0, lower it by FadeSpeed x frame time
// (never below 0) and wait a frame; once it is 0, post evFadeOutCompleted (no
// tag, sender or parameter) and end. From alpha 1 with the defaults: 0.5 s.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Image;
}

namespace Kavro::Framework {

// The fade to transparent (see the header comment).
class FadeOutPanel : public KavroBehaviour {
public:
    // Scene data: the image whose opacity falls; Percentage is kept for
    // scene data and not used; the opacity change per second.
    Engine::WeakRef<Engine::Image> image;
    float Percentage = 0.0f;
    float FadeSpeed = 2.0f;

    // Starts a fade-out without stopping one that runs.
    void FadeOut();
    // Stops a running fade-out, then starts a new fade-out.
    void FadeIn();
    void StopFadeOut();
    // True while a fade-out routine started by FadeIn()/FadeOut() (the last
    // one) runs.
    bool IsFading() const;

private:
    Engine::Routine Fade();
    Engine::RoutineHandle RefFade;
};

}  // namespace Kavro::Framework
