/*
 * Matches a picture to the language code in use when the component starts. The codec turns each
 * scene entry into a code and a loaded sprite; Start then asks LocalizationManager for the current
 * code, looks it up through Find and hands the sprite to the object's renderer. The choice is made
 * once, so a later change of language does not reach a picture already shown.
 */
#include "ui/LocalizedSingleSprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framework/DLog.h"
#include "ui/LocalizationManager.h"

namespace Engine {

// {"localizedImage": sprite path, "language": short code}.
template <>
struct FieldCodec<Kavro::Framework::LocalizedSingleSprite::LclzSpriteElement> {
    using Element = Kavro::Framework::LocalizedSingleSprite::LclzSpriteElement;
    static std::string Expected() { return "{\"localizedImage\": sprite path, \"language\": short code}"; }
    // Fills a local element and moves it to out only at the end, so a rejected entry leaves out
    // untouched. Unknown keys only warn; a wrong type fails.
    static bool Read(const Json& value, Element& out, FieldContext& ctx) {
        if (!value.is_object()) return false;
        Element element;
        if (auto it = value.find("language"); it != value.end()) {
            if (!it->is_string()) return false;
            element.language = it->get<std::string>();
        }
        // A null or absent image is accepted and leaves the pointer null, whereas a null language
        // is rejected as not a string.
        if (auto it = value.find("localizedImage"); it != value.end() && !it->is_null()) {
            if (!it->is_string()) return false;
            element.localizedImage = ctx.Load<Engine::Sprite>(it->get<std::string>());
        }
        for (auto it = value.begin(); it != value.end(); ++it)
            if (it.key() != "language" && it.key() != "localizedImage") ctx.Warn("unknown key " + it.key());
        out = std::move(element);
        return true;
    }
};

}  // namespace Engine

namespace Kavro::Framework {

// Codes must match exactly: an entry for "en" does not serve "enusa".
const LocalizedSingleSprite::LclzSpriteElement* LocalizedSingleSprite::Find(const std::string& shortLanguage) const {
    for (const LclzSpriteElement& element : localizedImages)
        if (element.language == shortLanguage) return &element;
    return nullptr;
}

void LocalizedSingleSprite::Start() {
    KavroBehaviour::Start();
    LocalizationManager* localization = LocalizationManager::Instance();
    if (!localization) {
        DLog::warning("LocalizedSingleSprite: LocalizationManager assente", this);
        return;
    }
    const LclzSpriteElement* element = Find(localization->getShortLanguage());
    if (!element) return;
    Engine::GameObject* owner = GetGameObject();
    // The sprite renderer wins when the object has both components, and the UI image is then left
    // alone.
    if (auto* renderer = owner->GetComponent<Engine::SpriteRenderer>()) {
        renderer->SetSprite(element->localizedImage);
    } else if (auto* image = owner->GetComponent<Engine::Image>()) {
        image->sprite = element->localizedImage;
    } else {
        DLog::warning("LocalizedSingleSprite: nessuna immagine su questo oggetto", this);
    }
}

ENGINE_COMPONENT(LocalizedSingleSprite) {
    t.Base<KavroBehaviour>().Field("localizedImages", &LocalizedSingleSprite::localizedImages);
}

}  // namespace Kavro::Framework
