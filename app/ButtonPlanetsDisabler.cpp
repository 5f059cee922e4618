/*
 * Tints a button's image once, at start, from a stored preference.
 */
#include "app/ButtonPlanetsDisabler.h"

#include "engine/platform/Preferences.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"

namespace Lumivarra {

void ButtonPlanetsDisabler::Start() {
    KavroBehaviour::Start();
    Engine::Image* image = imRender.Get();
    // Saved before the tint below, so NormalButton holds the untinted colour.
    if (image) NormalButton = image->GetColor();
    // A preference that was never stored reads as 0 and so counts as locked.
    checkPref = PrefsToCheck.empty() ? 0 : Engine::Preferences::GetInt(PrefsToCheck, 0);
    if (checkPref == 0 && image) image->SetColor(DarkButton);
}

ENGINE_COMPONENT(ButtonPlanetsDisabler) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("DarkButton", &ButtonPlanetsDisabler::DarkButton)
        .Field("imRender", &ButtonPlanetsDisabler::imRender)
        .Field("PrefsToCheck", &ButtonPlanetsDisabler::PrefsToCheck);
}

}  // namespace Lumivarra
