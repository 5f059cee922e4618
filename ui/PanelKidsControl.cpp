/*
 * Runs the gate as a loop of sum, key press and wait. Awake puts up the first sum;
 * buttonNumberPressed compares the key with result, and a wrong one starts the
 * WaitAfterWrongAnswer routine, which asks a new sum or hides the gate. animationRun is the lock
 * between them: an accepted press sets it, and only the routine's path to a new sum clears it. A
 * hidden gate ends in OutAnimationEnd, unless a right answer with subscribers has already
 * destroyed the copy.
 */
#include "ui/PanelKidsControl.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "ui/LocalizationManager.h"
#include "ui/SoundManager.h"
#include "ui/UISound.h"

namespace Kavro::Framework {


void PanelKidsControl::Awake() {
    PanelBase::Awake();
    if (LocalizationManager* localization = LocalizationManager::Instance()) {
        const std::string title = localization->GetTextFromDictionary(TitleKey);
        // An empty lookup leaves the template's own title in place.
        if (!title.empty()) WritePartText(TextTitle.Get(), title);
    }
    BindButton(BottoneChiusura, [this] { CloseButtonClicked(); });
    GenerateNewOperation();
}

void PanelKidsControl::OnDestroy() {
    PanelBase::OnDestroy();
    OnClicked.Clear();
}

void PanelKidsControl::GenerateNewOperation() {
    // Range leaves out its upper bound. With a_ = 5 the second call is Range(1, 4), so b_ is 1 to
    // 3 and the answer 6 to 8; the sum never passes 8.
    a_ = Engine::Random::Range(1, 8);       // 1 .. 7
    b_ = Engine::Random::Range(1, 9 - a_);  // 1 .. 8 - a
    result = a_ + b_;
    WritePartText(TextOperation.Get(), std::to_string(a_) + "+" + std::to_string(b_) + "=");
}

void PanelKidsControl::buttonNumberPressed(int number) {
    // The return comes before the count, so a blocked press costs no attempt.
    if (animationRun) return;
    ++NumberOfAttempts;
    if (number != result) {
        if (Engine::Animator* animator = ContentAnimator.Get()) animator->SetTrigger(ShakeTrigger);
        PlayAnswer(AudioWrong);
        if (AudioShake) UISound::Play(source.Get(), AudioShake);
        animationRun = true;
        StartRoutine(WaitAfterWrongAnswer());
        return;
    }
    PlayAnswer(AudioRight);
    Post(true);
    // Stays set from here on, so further keys are ignored while the gate leaves.
    animationRun = true;
    Hide();
    if (OnClicked.HasSubscribers()) {
        OnClicked.Invoke(PossibleResponses::YES, this);
        DestroyPanel();
    }
}

Engine::Routine PanelKidsControl::WaitAfterWrongAnswer() {
    co_await Engine::WaitSeconds{WrongAnswerWait};
    // Closed meanwhile: its disappearing animation reports the end.
    if (IsLeaving()) co_return;
    // The third wrong answer makes this 3 > 2 and closes the gate; animationRun stays true, so the
    // keys remain dead while it goes.
    if (NumberOfAttempts > NumberMaxOfAttempts - 1) {
        Post(false);
        Hide();
        co_return;
    }
    GenerateNewOperation();
    animationRun = false;
}

void PanelKidsControl::CloseButtonClicked() {
    // A gate already on its way out is not hidden twice (the modal count
    // would drop twice).
    if (IsLeaving()) return;
    Hide();
}

void PanelKidsControl::OutAnimationEnd() {
    PanelBase::OutAnimationEnd();
    if (OnClicked.HasSubscribers()) OnClicked.Invoke(PossibleResponses::CLOSE, this);
    Post(false);
    DestroyPanel();
}

void PanelKidsControl::Post(bool endedOk) {
    if (EventManager* bus = EventManager::Instance())
        bus->PostNotification(endedOk ? &EventBase::evKidsControlEndedOk : &EventBase::evKidsControlClosed, EventTagName);
}

void PanelKidsControl::PlayAnswer(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (!clip) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->ReproduceSingleEffect(clip, 1.0f);
}

ENGINE_COMPONENT(PanelKidsControl) {
    t.Base<PanelBase>()
        .Field("TextTitle", &PanelKidsControl::TextTitle)
        .Field("TextOperation", &PanelKidsControl::TextOperation)
        .Field("AudioRight", &PanelKidsControl::AudioRight)
        .Field("AudioWrong", &PanelKidsControl::AudioWrong)
        .Field("AudioShake", &PanelKidsControl::AudioShake)
        .Method("buttonNumberPressed", &PanelKidsControl::buttonNumberPressed)
        .Method("CloseButtonClicked", &PanelKidsControl::CloseButtonClicked);
}

}  // namespace Kavro::Framework
