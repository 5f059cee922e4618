/*
 * Implements an on/off button whose state is shown by an animator flag and a sprite. Awake
 * resolves the sound and both sprites, finds the sibling components and shows the initial state
 * without raising an event. A click goes through Toggled, which flips the state, updates the
 * picture, plays the sound and then invokes the matching event. Pointer down and up affect only
 * the pressed look, not the state.
 */
#include "ui/ToggleBase.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "framework/DLog.h"
#include "ui/PressParts.h"
#include "ui/SoundManager.h"
#include "ui/UISound.h"

namespace Kavro::Framework {


ToggleBase::~ToggleBase() = default;

void ToggleBase::Awake() {
    KavroBehaviour::Awake();
    // Defaults go into separate Effective fields, so the scene's own fields keep what was set
    // there. An asset that can't be found is logged and stays null.
    EffectiveToggleSound = ToggleSound;
    if (!EffectiveToggleSound && Engine::Resources::Exists(DefaultSoundPath, Engine::ResourceKind::Clip))
        EffectiveToggleSound = Engine::Resources::Load<Engine::AudioClip>(DefaultSoundPath);
    if (!EffectiveToggleSound)
        DLog::error("ATTENZIONE: non è stata trovato alcun effetto audio di default per l'azione Toggle");
    EffectiveToggleOn = ToggleOn;
    if (!EffectiveToggleOn && Engine::Resources::Exists(DefaultOnPath, Engine::ResourceKind::Sprite))
        EffectiveToggleOn = Engine::Resources::Load<Engine::Sprite>(DefaultOnPath);
    if (!EffectiveToggleOn) DLog::error("ATTENZIONE: non è stata trovata alcuna sprite di default per lo stato toggleON");
    EffectiveToggleOff = ToggleOff;
    if (!EffectiveToggleOff && Engine::Resources::Exists(DefaultOffPath, Engine::ResourceKind::Sprite))
        EffectiveToggleOff = Engine::Resources::Load<Engine::Sprite>(DefaultOffPath);
    if (!EffectiveToggleOff) DLog::error("ATTENZIONE: non è stata trovata alcuna sprite di default per lo stato toggleOFF");

    Engine::GameObject* go = GetGameObject();
    animator = go->GetComponent<Engine::Animator>();
    image = go->GetComponent<Engine::Image>();
    source = go->GetComponent<Engine::AudioSource>();
    if (Engine::AudioSource* s = source.Get()) s->SetClip(EffectiveToggleSound);
    else DLog::warning("ToggleBase: nessuna sorgente audio per il suono del toggle", this);
    // Must come last, because ShowState uses the animator, image and sprites resolved above.
    ShowState(ToggleState);
}

void ToggleBase::ShowState(bool on) {
    if (Engine::Animator* a = animator.Get()) a->SetBool(ToggleOnID, on);
    if (Engine::Image* i = image.Get()) {
        const std::shared_ptr<Engine::Sprite>& picture = on ? EffectiveToggleOn : EffectiveToggleOff;
        // With no sprite for this state the image keeps its current picture instead of going
        // blank.
        if (picture) i->sprite = picture;
    }
}

void ToggleBase::Toggled() {
    ToggleState = !ToggleState;
    ShowState(ToggleState);
    if (Engine::AudioSource* s = source.Get()) {
        s->Stop();
        // With a SoundManager the effects switch decides whether the sound is heard, and its
        // volume is set to 1. Without one the source plays directly at its own volume, provided it
        // has a clip and is active.
        if (SoundManager* sound = SoundManager::Instance()) sound->ReproduceSingleEffect(s, 1.0f);
        else if (s->GetClip() && s->IsActiveAndEnabled()) s->Play();
    }
    // Listeners run last, so they find ToggleState and the picture already updated.
    if (ToggleState) OnToggleOn.Invoke();
    else OnToggleOff.Invoke();
}

void ToggleBase::SetPressed(bool pressed) { PressParts::SetAnimatorBool(animator.Get(), PointerDownID, pressed); }

void ToggleBase::OnPointerClick(const Engine::PointerEventData&) { Toggled(); }
void ToggleBase::OnPointerDown(const Engine::PointerEventData&) { SetPressed(true); }
void ToggleBase::OnPointerUp(const Engine::PointerEventData&) { SetPressed(false); }

ENGINE_COMPONENT(ToggleBase) {
    t.Base<KavroBehaviour>()
        .Field("ToggleOn", &ToggleBase::ToggleOn)
        .Field("ToggleOff", &ToggleBase::ToggleOff)
        .Field("ToggleSound", &ToggleBase::ToggleSound)
        .Field("ToggleState", &ToggleBase::ToggleState)
        .Method("Toggled", &ToggleBase::Toggled);
}

}  // namespace Kavro::Framework
