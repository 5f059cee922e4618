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
    return std::to_string(static_cast<long long>(std::trunc(percent))) + "%";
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
