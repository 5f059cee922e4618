#include "app/ZoomText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using namespace Kavro::Framework;

void ZoomText::Start() {
    textComponent = Engine::WeakRef<Engine::Text>(GetGameObject()->GetComponent<Engine::Text>());
    if (!textComponent) Engine::Log::Warning("ZoomText " + GetGameObject()->GetName() + ": no Text to write");
    KavroBehaviour::Start();
}

void ZoomText::Register() {
    if (EventManager* bus = EventManager::Instance()) bus->AddListener(&EventBase::evZoomModified, this);
}

void ZoomText::Unregister() {
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

std::string ZoomText::Label(float percent) {
    // The sum of many small steps drifts in the last bits (a scale of exactly
    // 1.5 may add up to 149.99998): cut at a thousandth first, then take the
    // whole part, so the label reads the scale as it is.
    const double settled = std::round(static_cast<double>(percent) * 1000.0) / 1000.0;
    return std::to_string(static_cast<long long>(std::trunc(settled))) + "%";
}

void ZoomText::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam& Param) {
    if (!EventBase::evZoomModified.Equals(Event_Type)) return;
    const float* change = Param.Get<float>();
    if (!change) return;
    TextValue += *change * 100.0f;
    if (Engine::Text* t = textComponent.Get()) t->SetText(Label(TextValue));
}

ENGINE_COMPONENT(ZoomText) { t.Base<KavroBehaviour>().Field("TextValue", &ZoomText::TextValue); }

}  // namespace Lumivarra
