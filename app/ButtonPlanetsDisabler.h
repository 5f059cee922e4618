#pragma once
// ButtonPlanetsDisabler: darkens a UI button's image at the scene's start
// while its preference (PrefsToCheck) is 0. It only changes the look; the
// orbit scene's lock is ControllerMenu's.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Image;
}

namespace Lumivarra {

// A button's locked look (see the header comment).
class ButtonPlanetsDisabler : public Kavro::Framework::KavroBehaviour {
public:
    Engine::Color DarkButton = Engine::Color(0.35f, 0.35f, 0.4f, 1.0f);
    Engine::Color NormalButton = Engine::Color::White();  // the image's colour at start
    Engine::WeakRef<Engine::Image> imRender;
    std::string PrefsToCheck;
    int checkPref = 0;

    void Start() override;
};

}  // namespace Lumivarra
