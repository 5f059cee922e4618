#pragma once
// QuarveliniLogo: the splash scene's controller. Its creation hook is the
// scene-controller one (it starts the framework, since the splash is the
// app's first scene, and the scene's music); at its first frame it starts
// reading the next scene ahead and waits TIMER seconds with the publisher's
// logo on screen, then opens the
// first-start information ("Info_Quarvelini_PrimoAvvio") while the
// preference "primo_avvio" is 0 or absent, else the main scene, with an
// immediate scene change (no fade) through the scene manager.
#include <string>

#include "framework/BaseSceneController.h"

namespace Lumivarra {

// The splash controller (see the header comment).
class QuarveliniLogo : public Kavro::Framework::BaseSceneController {
public:
    // Seconds the logo stays on screen.
    static constexpr float TIMER = 3.0f;

    void Start() override;
    // Chooses the next scene and changes to it.
    void EndSplash();
    // The scene EndSplash opens for the current preferences.
    static std::string NextScene();
};

}  // namespace Lumivarra
