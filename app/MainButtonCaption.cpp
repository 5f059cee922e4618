/*
 * Fades a caption's CanvasGroup in or out in answer to three events. OnEvent picks a target
 * opacity and a delay and hands both to FadeTo. A single routine handle serves both directions, so
 * a new fade replaces the one before it, even one still waiting out its delay.
 */
#include "app/MainButtonCaption.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/EventBase.h"

namespace Lumivarra {

using namespace Kavro::Framework;

void MainButtonCaption::Awake() {
    KavroBehaviour::Awake();
    group = Engine::WeakRef<Engine::CanvasGroup>(GetGameObject()->GetComponent<Engine::CanvasGroup>());
    if (Engine::CanvasGroup* g = group.Get()) g->alpha = 0.0f;
    else Engine::Log::Warning("MainButtonCaption '" + GetName() + "': no CanvasGroup on the object");
}

void MainButtonCaption::Register() {
    KavroBehaviour::Register();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evStartIntro, this);
        bus->AddListener(&EventBase::evDirectIntro, this);
        bus->AddListener(&EventBase::evButtonDisappear, this);
    }
}

void MainButtonCaption::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

void MainButtonCaption::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam&) {
    float target = 0.0f, delay = 0.0f;
    if (EventBase::evStartIntro.Equals(Event_Type) || EventBase::evDirectIntro.Equals(Event_Type)) {
        target = 1.0f;
        delay = ShowDelay;
    } else if (!EventBase::evButtonDisappear.Equals(Event_Type)) {
        // Leaves before StopRoutine, so an unrelated event does not cut off a running fade.
        return;
    }
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeTo(target, delay));
}

float MainButtonCaption::Alpha() const {
    const Engine::CanvasGroup* g = group.Get();
    return g ? g->alpha : 0.0f;
}

Engine::Routine MainButtonCaption::FadeTo(float target, float delay) {
    if (delay > 0.0f) co_await Engine::WaitSeconds{delay};
    // The default of 0.35 s gives about 2.86 per second, so frames of 0.02 s take 18 steps from 0
    // to 1. The rate is fixed, so a fade taken over at 0.5 needs half the time. A FadeTime of 0 or
    // less gives a rate so large that the first frame with any length finishes the fade.
    const float step = FadeTime > 0.0f ? 1.0f / FadeTime : 1e9f;
    // The group is fetched again each frame, and the routine ends if it is gone.
    while (Engine::CanvasGroup* g = group.Get()) {
        const float move = step * Engine::Time::DeltaTime();
        // min and max stop exactly on the target, which is what makes the equality test below
        // dependable.
        g->alpha = g->alpha < target ? std::min(target, g->alpha + move) : std::max(target, g->alpha - move);
        if (g->alpha == target) break;
        co_await Engine::NextFrame{};
    }
}

ENGINE_COMPONENT(MainButtonCaption) {
    t.Base<KavroBehaviour>().Field("ShowDelay", &MainButtonCaption::ShowDelay).Field("FadeTime", &MainButtonCaption::FadeTime);
}

}  // namespace Lumivarra
