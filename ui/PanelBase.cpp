/*
 * Drives a panel from appearing to destruction. Show or PopIn sets animator flags; the animation
 * phase methods, registered by name at the end, play the sounds and raise the matching events;
 * Hide or PopOut clears the flags, and the end of the out animation can trigger DestroyPanel. All
 * panels share ModalPanelCounter, while heldCounts_ records how much of it this panel still owes.
 * Awake must come first, as it finds the animators, the audio source and the overlay.
 */
#include "ui/PanelBase.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/DLog.h"
#include "ui/ButtonBase.h"
#include "ui/LocalizedSingleText.h"
#include "ui/SoundPlayer.h"
#include "ui/UISound.h"
#include "engine/core/RuntimeResets.h"

namespace Kavro::Framework {


PanelBase::~PanelBase() = default;

void PanelBase::Awake() {
    KavroBehaviour::Awake();
    Engine::GameObject* go = GetGameObject();
    if (Engine::Transform* parent = go->GetTransform()->GetParent()) {
        // The overlay is looked up under the panel's parent, so it is a sibling of the panel and
        // not a part of it.
        if (Engine::Transform* overlay = parent->Find(OBSCURE_PANEL)) ObscurePanel = overlay->GetGameObject();
    }
    if (!ObscurePanel) DLog::warning("PanelBase: nessun ObscurePanel accanto al pannello", this);
    ContentAnimator = go->GetComponent<Engine::Animator>();
    if (Engine::GameObject* overlay = ObscurePanel.Get()) ObscureAnimator = overlay->GetComponent<Engine::Animator>();
    source = go->GetComponent<Engine::AudioSource>();
}

// ----- registration -----

void PanelBase::Register() {
    KavroBehaviour::Register();
    // The stored id doubles as a flag: non-zero means already subscribed, so repeated calls add no
    // second handler.
    if (!registeredDestroy_) registeredDestroy_ = OnOutAnimationEnded.Subscribe([this] { DestroyPanel(); });
}

void PanelBase::Unregister() {
    KavroBehaviour::Unregister();
    OnOutAnimationEnded.Unsubscribe(registeredDestroy_);
    // Back to zero, so that the next Register subscribes again.
    registeredDestroy_ = 0;
}

// Keeps its own id apart from Register's, so Unregister does not remove this subscription. When
// both exist DestroyPanel is called twice, and its IsDestroyed checks make the second call
// harmless.
void PanelBase::SubscribeDestroyAtCreation() {
    if (!creationDestroy_) creationDestroy_ = OnOutAnimationEnded.Subscribe([this] { DestroyPanel(); });
}

// ----- showing and hiding -----

void PanelBase::Show(bool modal) {
    if (modal) {
        ++ModalPanelCounter;
        ++heldCounts_;
        IsModal = true;
        // With three modal panels counted, a fourth raises the counter to 4 and turns the flag
        // off, so ShowObscurePanel leaves the overlay's animator alone.
        if (ModalPanelCounter > 3) HasToBeAnimated = false;
    } else if (Engine::GameObject* overlay = ObscurePanel.Get()) {
        overlay->SetActive(false);
    }
    leaving_ = false;
    popped_ = false;
    MakePanelAppear();
}

void PanelBase::MakePanelAppear() {
    ShowObscurePanel();
    SetContentBool(PanelInHash, true);
}

void PanelBase::Hide() {
    if (IsModal) {
        --ModalPanelCounter;
        if (heldCounts_ > 0) --heldCounts_;
        // Restored before the fade-out below, which does nothing while the flag is off: when the
        // last modal panel goes (1 to 0), the overlay does fade.
        if (ModalPanelCounter == 0) HasToBeAnimated = true;
    }
    leaving_ = true;
    MakePanelDisappear();
}

void PanelBase::MakePanelDisappear() {
    SetContentBool(PanelInHash, false);
    FadeOutObscurePanel();
}

void PanelBase::PopIn(bool modal) {
    if (modal) {
        ++ModalPanelCounter;
        ++heldCounts_;
        IsModal = true;
        // Stricter than Show: the second modal panel (counter 2) already skips the overlay fade.
        if (ModalPanelCounter > 1) HasToBeAnimated = false;
    } else if (Engine::GameObject* overlay = ObscurePanel.Get()) {
        overlay->SetActive(false);
    }
    leaving_ = false;
    // Must be set before the sound is chosen, because AppearSound picks AudioPop only for a popped
    // panel.
    popped_ = true;
    ShowObscurePanel();
    if (SoundPlayer* player = GetGameObject()->GetComponent<SoundPlayer>()) {
        if (AppearSound() && UISound::EffectsAllowed()) player->PlayAlreadySetClip(AppearSound());
    }
    SetContentBool(PopHash, true);
}

void PanelBase::PopOut(bool) {
    if (IsModal) {
        --ModalPanelCounter;
        if (heldCounts_ > 0) --heldCounts_;
        if (ModalPanelCounter == 0) HasToBeAnimated = true;
    }
    leaving_ = true;
    FadeOutObscurePanel();
    SetContentBool(PopHash, false);
}

void PanelBase::ShowObscurePanel() {
    if (!HasToBeAnimated) return;
    if (Engine::Animator* overlay = ObscureAnimator.Get()) overlay->SetBool(FadeInHash, true);
}

void PanelBase::FadeOutObscurePanel() {
    if (!HasToBeAnimated) return;
    if (Engine::Animator* overlay = ObscureAnimator.Get()) overlay->SetBool(FadeInHash, false);
}

void PanelBase::SetContentBool(const char* parameter, bool value) {
    Engine::Animator* animator = ContentAnimator.Get();
    if (!animator) {
        DLog::warning(std::string("PanelBase: nessun animator per ") + parameter, this);
        return;
    }
    animator->SetBool(parameter, value);
}

// ----- animation phases -----

const std::shared_ptr<Engine::AudioClip>& PanelBase::AppearSound() const {
    // A popped panel without an AudioPop clip falls back to AudioIn; the result may still be null,
    // so callers test it.
    return (popped_ && AudioPop) ? AudioPop : AudioIn;
}

void PanelBase::InAnimationStart() {
    // After PopIn the same clip is already playing on this source: playing it
    // again in the same frame only restarts it before anything was heard.
    if (AppearSound()) UISound::Play(source.Get(), AppearSound());
    OnInAnimationStarted.Invoke();
}

void PanelBase::InAnimationEnd() {
    if (AppearSound()) {
        // Cuts the clip off if it lasts longer than the animation.
        if (Engine::AudioSource* s = source.Get()) s->Stop();
    }
    OnInAnimationEnded.Invoke();
}

void PanelBase::OutAnimationStart() {
    if (AudioOut) UISound::Play(source.Get(), AudioOut);
    OnOutAnimationStarted.Invoke();
}

void PanelBase::OutAnimationEnd() {
    if (AudioOut) {
        if (Engine::AudioSource* s = source.Get()) s->Stop();
    }
    // Kept as the last step, since a subscriber may be DestroyPanel, which ends this panel.
    OnOutAnimationEnded.Invoke();
}

// ----- destruction -----

void PanelBase::DestroyPanel() {
    Engine::GameObject* go = GetGameObject();
    if (!go || go->IsDestroyed()) return;
    Engine::Transform* parent = go->GetTransform()->GetParent();
    // Destroys the parent rather than the panel alone, so the overlay beside it goes too. A panel
    // without a parent destroys just itself.
    Engine::GameObject* copy = parent ? parent->GetGameObject() : go;
    if (copy->IsDestroyed()) return;
    Engine::World::Get().Destroy(copy);
}

void PanelBase::OnDestroy() {
    KavroBehaviour::OnDestroy();
    // A modal panel that goes without being hidden (scene unloaded, copy
    // destroyed early) must not leave the counter high.
    if (heldCounts_ > 0) {
        // Gives back only this panel's share: with a counter of 3 and one count held, 2 remain.
        // After a matching Show and Hide nothing is held and this is skipped.
        ModalPanelCounter -= heldCounts_;
        if (ModalPanelCounter < 0) ModalPanelCounter = 0;
        heldCounts_ = 0;
    }
    // The handlers may capture this panel, so they must not stay on a button that outlives it. A
    // button already gone yields null and is passed over.
    for (auto& [button, id] : boundButtons_)
        if (ButtonBase* b = button.Get()) b->OnButtonReleased.Unsubscribe(id);
    boundButtons_.clear();
    OnInAnimationStarted.Clear();
    OnInAnimationEnded.Clear();
    OnOutAnimationStarted.Clear();
    OnOutAnimationEnded.Clear();
}

bool PanelBase::BindButton(const std::string& name, std::function<void()> onRelease) {
    Engine::GameObject* part = FindPart(name);
    ButtonBase* button = part ? part->GetComponent<ButtonBase>() : nullptr;
    if (!button) {
        DLog::error("PanelBase: nessun bottone " + name + " nel pannello", this);
        return false;
    }
    // The subscription id is kept with the button so that OnDestroy can remove exactly this
    // handler.
    boundButtons_.emplace_back(button, button->OnButtonReleased.Subscribe(std::move(onRelease)));
    return true;
}

Engine::GameObject* PanelBase::FindPart(const std::string& name) const {
    Engine::GameObject* found = nullptr;
    GetGameObject()->VisitDepthFirst(true, [&](const Engine::GameObject* g) {
        // The panel's own object is excluded, so a part may share its name. The cast is needed
        // because the visitor receives const pointers; callers get null when nothing matches.
        if (g != GetGameObject() && g->GetName() == name) found = const_cast<Engine::GameObject*>(g);
        return found == nullptr;
    });
    return found;
}

void PanelBase::WritePartText(Engine::GameObject* part, const std::string& text) const {
    Engine::Text* label = part ? part->GetComponent<Engine::Text>() : nullptr;
    if (!label) {
        DLog::warning("PanelBase: nessun testo in cui scrivere \"" + text + "\"", this);
        return;
    }
    // Only the line breaks are converted here: with toUpper false the language code is not used.
    label->SetText(LocalizedSingleText::Prepare(text, false, ""));
}

// Returns the text as displayed, so a "<br>" written through WritePartText comes back as a line
// feed. A missing part or label gives an empty string.
std::string PanelBase::ReadPartText(const Engine::GameObject* part) {
    const Engine::Text* label = part ? part->GetComponent<Engine::Text>() : nullptr;
    return label ? label->GetText() : std::string();
}

ENGINE_COMPONENT(PanelBase) {
    t.Base<KavroBehaviour>()
        .Field("AudioIn", &PanelBase::AudioIn)
        .Field("AudioOut", &PanelBase::AudioOut)
        .Field("AudioPop", &PanelBase::AudioPop)
        .Field("HasToBeAnimated", &PanelBase::HasToBeAnimated)
        .Method("InAnimationStart", &PanelBase::InAnimationStart)
        .Method("InAnimationEnd", &PanelBase::InAnimationEnd)
        .Method("OutAnimationStart", &PanelBase::OutAnimationStart)
        .Method("OutAnimationEnd", &PanelBase::OutAnimationEnd);
}

namespace {
// A fresh runtime shows no modal panel.
[[maybe_unused]] const bool g_resetRegistered =
    (Engine::RuntimeResets::Add("modal panels", Engine::RuntimeResets::kManagers, [] { PanelBase::ModalPanelCounter = 0; }), true);
}  // namespace

}  // namespace Kavro::Framework
