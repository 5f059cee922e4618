/*
 * Shows the text and title of one named body and hands the same name on to the camera set-up.
 * Start creates the PlanetSwitch that LoadTextToScrollBar later calls, so before Start a load
 * changes the texts but leaves the camera alone. Every target is held weakly and skipped when
 * gone.
 */
#include "app/PlanetInfo.h"

#include "app/PlanetSwitch.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Light.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextAsset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Lumivarra {

namespace {
// Characters (not bytes) of a UTF-8 text.
size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are skipped, so "è", two bytes long, counts
    // once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

void PlanetInfo::Start() {
    KavroBehaviour::Start();
    PlanetSwitch* sw = GetGameObject()->AddComponent<PlanetSwitch>();
    planetSwitch = Engine::WeakRef<PlanetSwitch>(sw);
    if (Engine::GameObject* sun = Engine::GameObject::Find("SunLight"))
        sw->SunLight = Engine::WeakRef<Engine::Light>(sun->GetComponent<Engine::Light>());
}

void PlanetInfo::LoadTextToScrollBar(const std::string& name) {
    std::shared_ptr<Engine::TextAsset> asset =
        Engine::Resources::Exists(name, Engine::ResourceKind::Text) ? Engine::Resources::LoadText(name) : nullptr;
    if (Engine::Text* content = contentText.Get()) {
        if (asset) {
            content->SetText(asset->text);
            if (auto* rect = content->GetGameObject()->GetComponent<Engine::RectTransform>()) {
                Engine::Vec2 size = rect->GetSizeDelta();
                // The height follows the character count alone: at dpi 5, a text of 1000
                // characters gets 5000 units.
                size.y = dpi * static_cast<float>(CharacterCount(asset->text));
                rect->SetSizeDelta(size);
            }
        } else {
            std::string message = MISSING_TEXT;
            // 3 is the length of "{0}". MISSING_TEXT must keep that marker, since replace throws
            // std::out_of_range when find returns npos.
            message.replace(message.find("{0}"), 3, name);
            content->SetText(message);
        }
    }
    if (Engine::Text* title = planetNameText.Get()) title->SetText(name);
    if (PlanetSwitch* sw = planetSwitch.Get()) sw->AssignPlanetCameraCoordinates(name);
}

ENGINE_COMPONENT(PlanetInfo) {
    t.Base<Kavro::Framework::KavroBehaviour>()
        .Field("contentText", &PlanetInfo::contentText)
        .Field("planetNameText", &PlanetInfo::planetNameText)
        .Field("dpi", &PlanetInfo::dpi)
        .Field("infoList", &PlanetInfo::infoList);
}

}  // namespace Lumivarra
