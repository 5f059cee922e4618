/*
 * Keeps a script's event subscriptions in step with its lifecycle and runs its timed moves as
 * coroutines. Two flags carry the registration state between the hooks: HasBeenRegistered prevents
 * a second Register or Unregister in a row, and HasBeenDisabled tells a re-enable from the first
 * enable. The move and scale routines advance a fraction once per frame, ease it through
 * SmoothStepTowards and finish in PostFinished, which hands the optional event to the
 * EventManager.
 */
#include "framework/KavroBehaviour.h"

#include <limits>

#include "engine/core/Layers.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"

namespace Kavro::Framework {
namespace {

// Screen ratios between which FindFinalCoord interpolates: 4:3 and the
// widest phone ratio the layouts were designed for. The application's shared
// constants carry the same two values.
constexpr float SIZE_4_3 = 1.3333334f;
constexpr float SIZE_16_9 = 1.775f;

// Index of the layer named "NoChange" (-1 if the engine has none).
int NoChangeLayer() { return Engine::Layers::NameToLayer("NoChange"); }

// Smooth-step progress towards the end: exactly the end value once t >= 1.
Engine::Vec3 SmoothStepTowards(const Engine::Vec3& from, const Engine::Vec3& to, float t) {
    float k = Engine::Mathf::SmoothStep01(t);
    if (k >= 1.0f) return to;
    return from + (to - from) * k;
}

float StepFraction(float tempo) {
    // Infinity ends the motion at the first step. Dividing would give NaN for a zero tempo in a
    // frame of zero length, and t >= 1 would then never hold.
    if (tempo <= 0.0f) return std::numeric_limits<float>::infinity();
    return Engine::Time::DeltaTime() / tempo;
}

}  // namespace

// ----- registration protocol -----

void KavroBehaviour::Start() {
    if (!HasBeenRegistered) {
        Register();
        HasBeenRegistered = true;
    }
}

void KavroBehaviour::OnEnable() {
    // The first enable is left to Start. After a disable this registers at once, even if Start has
    // not run yet, and Start then skips because the flag is set.
    if (HasBeenDisabled && !HasBeenRegistered) {
        Register();
        HasBeenRegistered = true;
    }
    HasBeenDisabled = false;
}

void KavroBehaviour::OnDisable() {
    if (!HasBeenDisabled && HasBeenRegistered) {
        Unregister();
        HasBeenRegistered = false;
    }
    HasBeenDisabled = true;
}

void KavroBehaviour::OnApplicationQuit() {
    if (HasBeenRegistered) {
        Unregister();
        // With the flag cleared, an OnDisable that comes after the quit does not unregister again.
        HasBeenRegistered = false;
    }
}

// ----- timed helpers -----

Engine::Routine KavroBehaviour::DelayMethod(std::function<void()> action, float tempo) {
    co_await Engine::WaitSeconds{tempo};
    if (action) action();
}

// ev_type is held as a bare pointer while the routine is suspended, so the event must outlive the
// routine.
Engine::Routine KavroBehaviour::MoveToPosition(Engine::Vec3 startPosition, Engine::Vec3 nextPosition, float tempo,
                                               Engine::WeakRef<Engine::GameObject> target, const EventBase* ev_type) {
    // A target that was given but is already gone stays gone: never fall back
    // to this object then.
    if (!target.Raw()) target = GetGameObject();
    float t = 0;
    for (;;) {
        // Looked up anew after each suspension, as the object may have been destroyed in between.
        Engine::GameObject* go = target.Get();
        if (!go) break;
        // The first step already moves: with tempo 1 and frames of 0.25 s, t runs 0.25, 0.5, 0.75,
        // 1, and the event follows one frame after the fourth step.
        t += StepFraction(tempo);
        go->GetTransform()->SetPosition(SmoothStepTowards(startPosition, nextPosition, t));
        co_await Engine::NextFrame{};
        if (t >= 1.0f) break;
    }
    PostFinished(ev_type);
}

Engine::Routine KavroBehaviour::ScaleToValue(float delay, Engine::Vec3 startScale, Engine::Vec3 finalScale, float tempo,
                                             Engine::WeakRef<Engine::GameObject> target, const EventBase* ev_type) {
    co_await Engine::WaitSeconds{delay};
    if (!target.Raw()) target = GetGameObject();
    float t = 0;
    for (;;) {
        Engine::GameObject* go = target.Get();
        if (!go) break;
        t += StepFraction(tempo);
        go->GetTransform()->SetLocalScale(SmoothStepTowards(startScale, finalScale, t));
        co_await Engine::NextFrame{};
        if (t >= 1.0f) break;
    }
    PostFinished(ev_type);
}

void KavroBehaviour::PostFinished(const EventBase* ev_type) const {
    if (!ev_type) return;
    // Without an EventManager the event is dropped silently.
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(ev_type, EventTagName, nullptr, {});
}

// ----- hierarchy helpers -----

void KavroBehaviour::MoveToLayer(Engine::GameObject* root, int layer) { MoveToLayer(root, layer, NoChangeLayer()); }

void KavroBehaviour::MoveToLayer(Engine::GameObject* root, int layer, int keptLayer) {
    if (!root || root->IsDestroyed()) return;
    if (keptLayer < 0 || root->GetLayer() != keptLayer) root->SetLayer(layer);
    for (Engine::Transform* child : root->GetTransform()->Children()) MoveToLayer(child->GetGameObject(), layer, keptLayer);
}

float KavroBehaviour::FindFinalCoord(float min, float max) {
    float ratio = Engine::Screen::Aspect();
    // An aspect of 4:3 gives min and 1.775 gives max; 1.5 with min 0 and max 100 gives about 37.7.
    return min + (max - min) * ((ratio - SIZE_4_3) / (SIZE_16_9 - SIZE_4_3));
}

// ----- scene data -----

ENGINE_COMPONENT(KavroBehaviour) { t.Field("EventTagName", &KavroBehaviour::EventTagName); }

}  // namespace Kavro::Framework
