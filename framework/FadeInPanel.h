#pragma once
// FadeInPanel: raises the opacity of an interface image, frame by frame,
// until it reaches Percentage, then posts evFadeInCompleted. Used by
// PersistentCanvas on its full-screen panel.
//
// Fade step (the first runs inside FadeIn(), then one per frame): while the
// image's alpha is below Percentage, raise it by FadeSpeed x frame time
// (never past Percentage; red, green and blue are kept) and wait a frame;
// once it is not below, post evFadeInCompleted (no tag, sender or parameter)
// and end. So from alpha 0 with the defaults the panel is opaque after 0.5 s
// of frames and the event follows at the next step; a Percentage at or below
// the starting alpha posts inside FadeIn(). Without an image the event is
// posted at once (nothing to show, the change still happens).
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Image;
}

namespace Kavro::Framework {

// The fade to opaque (see the header comment).
class FadeInPanel : public KavroBehaviour {
public:
    // Scene data: the image whose opacity rises, the opacity at which the
    // fade ends (1: fully covering), and the opacity change per second.
    Engine::WeakRef<Engine::Image> image;
    float Percentage = 1.0f;
    float FadeSpeed = 2.0f;

    // Stops a running fade-in, then starts a new one.
    void FadeIn();
    void StopFadeIn();
    // True while a fade-in routine runs.
    bool IsFading() const;

private:
    Engine::Routine Fade();
    Engine::RoutineHandle RefFade;
};

}  // namespace Kavro::Framework
