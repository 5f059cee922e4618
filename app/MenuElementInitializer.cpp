/*
 * Decides once, in Start, from saved preferences whether a menu element is open or locked and
 * whether its marker is switched on. The object's name is the key of its own value and
 * PrefsToCheck is the key of the value it depends on, so renaming the object changes which
 * preference is read. The element named SUN has no dependency and is open in each case. A locked
 * element goes through DisableElement.
 */
#include "app/MenuElementInitializer.h"

#include "app/ControllerMenuButton.h"
#include "app/ObjectRotation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace Lumivarra {

void MenuElementInitializer::Start() {
    KavroBehaviour::Start();
    const std::string& name = GetGameObject()->GetName();
    checkMyPref = Engine::Preferences::GetInt(name, 0);
    if (name == SUN) {
        available_ = true;
        if (checkMyPref != 0) return;
        if (Engine::GameObject* marker = Indicatore.Get()) marker->SetActive(true);
        else Engine::Log::Error("MenuElementInitializer: the Sun element has no Indicatore");
        return;
    }
    // An empty PrefsToCheck counts as 0, so an element other than the Sun with no key set is
    // locked.
    checkPref = PrefsToCheck.empty() ? 0 : Engine::Preferences::GetInt(PrefsToCheck, 0);
    if (checkPref == 0) {
        available_ = false;
        DisableElement();
        return;
    }
    available_ = true;
    // The marker needs an own value of 0 and a dependency of exactly 1: with 2 the element is
    // open, but the marker is not switched on. Start has no step that switches it off, so the
    // scene has to supply it inactive.
    if (checkMyPref == 0 && checkPref == 1)
        if (Engine::GameObject* marker = Indicatore.Get()) marker->SetActive(true);
}

// Called only for locked elements; open ones keep the look the scene gave them. Each reference is
// checked by itself, so one left unset does not hold up the others.
void MenuElementInitializer::DisableElement() {
    if (ControllerMenuButton* c = controller.Get()) c->SetEnabled(false);
    // The dark material is checked too, so that leaving it unset keeps the present one instead of
    // assigning null.
    if (Engine::MeshRenderer* r = mRender.Get(); r && DarkMaterial) r->SetSharedMaterial(DarkMaterial);
    if (Engine::GameObject* back = BackgroundPlanet.Get()) back->SetActive(false);
    if (ObjectRotation* spin = objRotation.Get()) spin->SetEnabled(false);
    if (Engine::SpriteRenderer* icon = Pianetino.Get(); icon && DarkPianetino) icon->SetSharedMaterial(DarkPianetino);
    if (Engine::Text* label = PlanetName.Get()) label->SetColor(LockedText);
}

ENGINE_COMPONENT(MenuElementInitializer) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("controller", &MenuElementInitializer::controller)
        .Field("DarkMaterial", &MenuElementInitializer::DarkMaterial)
        .Field("NormalMaterial", &MenuElementInitializer::NormalMaterial)
        .Field("mRender", &MenuElementInitializer::mRender)
        .Field("BackgroundPlanet", &MenuElementInitializer::BackgroundPlanet)
        .Field("objRotation", &MenuElementInitializer::objRotation)
        .Field("Indicatore", &MenuElementInitializer::Indicatore)
        .Field("Pianetino", &MenuElementInitializer::Pianetino)
        .Field("DarkPianetino", &MenuElementInitializer::DarkPianetino)
        .Field("NormalPianetino", &MenuElementInitializer::NormalPianetino)
        .Field("PrefsToCheck", &MenuElementInitializer::PrefsToCheck)
        .Field("PlanetName", &MenuElementInitializer::PlanetName)
        .Field("VisibleText", &MenuElementInitializer::VisibleText)
        .Field("LockedText", &MenuElementInitializer::LockedText);
}

}  // namespace Lumivarra
