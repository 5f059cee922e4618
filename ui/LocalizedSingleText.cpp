/*
 * Fills a UI text once, at Start, from a dictionary key; Prepare is static so that other code,
 * such as PanelBase, can format text the same way.
 */
#include "ui/LocalizedSingleText.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/DLog.h"
#include "ui/LocalizationManager.h"

namespace Kavro::Framework {

// Breaks are replaced before upper-casing, since "<br>" would otherwise become "<BR>" and no
// longer match. For example "Hi<br>Bob" with toUpper gives "HI", a line feed, "BOB".
std::string LocalizedSingleText::Prepare(const std::string& text, bool toUpper, const std::string& shortLanguage) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 4, "<br>") == 0) {
            out += '\n';
            i += 4;
        } else {
            out += text[i++];
        }
    }
    return toUpper ? LocalizationManager::ToUpper(out, shortLanguage) : out;
}

void LocalizedSingleText::Start() {
    KavroBehaviour::Start();
    Engine::Text* label = GetGameObject() ? GetGameObject()->GetComponent<Engine::Text>() : nullptr;
    if (!label) {
        DLog::warning("LocalizedSingleText: nessun testo su questo oggetto (chiave " + Key + ")", this);
        return;
    }
    LocalizationManager* localization = LocalizationManager::Instance();
    if (!localization) {
        DLog::warning("LocalizedSingleText: LocalizationManager assente (chiave " + Key + ")", this);
        return;
    }
    // A missing key yields an empty text, so the label goes blank instead of keeping its scene
    // text.
    label->SetText(Prepare(localization->GetTextFromDictionary(Key), ToUpper, localization->getShortLanguage()));
}

ENGINE_COMPONENT(LocalizedSingleText) {
    t.Base<KavroBehaviour>().Field("Key", &LocalizedSingleText::Key).Field("ToUpper", &LocalizedSingleText::ToUpper);
}

}  // namespace Kavro::Framework
