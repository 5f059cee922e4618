/*
 * Turns a control value into a speed factor label and writes it to the Text on the same object,
 * doing nothing if there is none.
 */
#include "app/TextUpdated.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace Lumivarra {

void TextUpdated::Start() {
    KavroBehaviour::Start();
    text = Engine::WeakRef<Engine::Text>(GetGameObject()->GetComponent<Engine::Text>());
    if (!text) Engine::Log::Warning("TextUpdated " + GetGameObject()->GetName() + ": no Text to write");
}

std::string TextUpdated::Label(float value) {
    char buf[32];
    // A value of 0.5 gives 0.1 + 4.9 * 0.5 = 2.55, shown as "2.55x".
    std::snprintf(buf, sizeof buf, "%.2fx", static_cast<double>(Engine::Mathf::Lerp(MIN_FACTOR, MAX_FACTOR, value)));
    return buf;
}

void TextUpdated::TextUpdate(float value) {
    // Looks again when the reference is empty, so a call that arrives before Start still finds the
    // label.
    if (!text) text = Engine::WeakRef<Engine::Text>(GetGameObject()->GetComponent<Engine::Text>());
    if (Engine::Text* t = text.Get()) t->SetText(Label(value));
}

ENGINE_COMPONENT(TextUpdated) {
    t.Base<Kavro::Framework::KavroBehaviour>().Method("TextUpdate", &TextUpdated::TextUpdate);
}

}  // namespace Lumivarra
