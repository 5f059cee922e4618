#pragma once
// PanelKidsControl: the parental gate. It asks for a sum a + b with an answer
// from 2 to 8 (shown as "3+4=") and offers number keys bound, in its
// template, to buttonNumberPressed(n).
//   - Every answer counts as an attempt.
//   - A right answer posts evKidsControlEndedOk and hides the gate; when
//     OnClicked has subscribers it is called with YES and the copy goes at
//     once.
//   - A wrong answer shakes the gate (trigger "shake"); for 1.2 seconds
//     presses are ignored and do not count; then a new sum is asked, or, at
//     the third attempt, evKidsControlClosed is posted and the gate hides.
//   - "ButtonClose" hides the gate (once: a gate already leaving is not
//     hidden again, so the modal count drops once).
//   - When its disappearing animation ends: OnClicked(CLOSE) if subscribed,
//     evKidsControlClosed, and the copy is destroyed.
// Its events carry its EventTagName, which its template sets to
// TagKidsControlPanel. The answer sounds play on the sound manager's effect
// channel (heard while the effects switch is on).
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/PanelBase.h"

namespace Engine {
class AudioClip;
class GameObject;
}  // namespace Engine

namespace Kavro::Framework {

// The parental gate ("PanelPrefabs/PanelKidsControl").
class PanelKidsControl : public PanelBase {
public:
    using ClickEvent = Multicast<PossibleResponses, PanelKidsControl*>;
    using ClickAction = ClickEvent::Callback;

    // The tag of the gate's events.
    static constexpr const char* TagKidsControlPanel = "PANEL_KIDS_CONTROL";
    static constexpr const char* BottoneChiusura = "ButtonClose";
    static constexpr const char* TitleKey = "kidscontrol_title";
    static constexpr const char* ShakeTrigger = "shake";
    static constexpr int NumberMaxOfAttempts = 3;
    // Seconds a wrong answer blocks the keys (the shake and a breath).
    static constexpr float WrongAnswerWait = 1.2f;

    // Scene data: objects carrying the title and the sum's UI texts.
    Engine::WeakRef<Engine::GameObject> TextTitle;
    Engine::WeakRef<Engine::GameObject> TextOperation;
    // Scene data: sounds of a right and a wrong answer (effect channel) and
    // of the shake (the gate's own source); each may be empty.
    std::shared_ptr<Engine::AudioClip> AudioRight;
    std::shared_ptr<Engine::AudioClip> AudioWrong;
    std::shared_ptr<Engine::AudioClip> AudioShake;

    int NumberOfAttempts = 0;
    // The expected answer.
    int result = 0;
    // Set while a wrong answer's shake runs, and once the gate is answered.
    bool animationRun = false;

    ClickEvent OnClicked;

    PanelKidsControl() = default;

    // Creation hook: the base's, the title, the close button, the first sum.
    void Awake() override;
    void OnDestroy() override;
    // A new sum: a from 1 to 7, b from 1 to 8 - a.
    void GenerateNewOperation();
    // A number key was released.
    void buttonNumberPressed(int number);
    void CloseButtonClicked();
    void OutAnimationEnd() override;

    // The first operand of the sum shown.
    int OperandA() const { return a_; }
    int OperandB() const { return b_; }

private:
    Engine::Routine WaitAfterWrongAnswer();
    void Post(bool endedOk);
    void PlayAnswer(const std::shared_ptr<Engine::AudioClip>& clip);

    int a_ = 0;
    int b_ = 0;
};

}  // namespace Kavro::Framework
