// The parental gate on its real template, opened by a tap on the test
// scene's lock and answered by tapping its keys: sums from 2 to 8, a wrong,
// a wrong and a right answer opening it, three wrong answers closing it
// (evKidsControlClosed twice, never evKidsControlEndedOk), presses during
// the shake ignored and not counted, the close button, one gate at a time
// (also after a gate vanished with its scene), and the creator's callback.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/PanelTestSupport.h"
#include "ui/PanelKidsControl.h"

using namespace Kavro::Framework;
using namespace PanelTest;
using Engine::GameObject;
using Engine::WeakRef;

namespace {

// Tests reach the gate through touches on the booted scene, not by building the panel themselves.
// The expected answer is read from the gate's own fields, so no test depends on which sum the seed
// produces.
class ParentalGateTest : public PanelFixture {
protected:
    // Taps the scene's lock and waits for the gate to be up.
    PanelKidsControl* OpenByTap() {
        // The tap steps two frames, finger down and finger up, and the gate must exist by the end
        // of the second. A null result is left for the caller's ASSERT_NE to stop the test.
        Tap("ButtonGate");
        PanelKidsControl* gate = UI()->CurrentKidsControl();
        if (!gate) return nullptr;
        // Forty frames are about 0.67 s, enough for the appearing animation to reach "Shown", the
        // state a later test checks straight after this helper.
        Frame(40);
        return gate;
    }
    // Returns null when the gate has no such key. Tap then aims at -1000, far off the screen, so a
    // missing key shows up as a press that did nothing.
    GameObject* Key(PanelKidsControl* gate, int n) {
        return FindBelow(gate->GetGameObject(), "Key" + std::to_string(n));
    }
    // A key that is not the answer.
    static int Wrong(PanelKidsControl* gate) { return gate->result == 9 ? 1 : 9; }
    // Reads the label as the player sees it, so the shown text can be compared with the operands.
    std::string Operation(PanelKidsControl* gate) {
        return gate->TextOperation->GetComponent<Engine::Text>()->GetText();
    }
    // Counts inactive gates too but skips destroyed ones, so a gate still playing its leaving
    // animation is included.
    static int Gates() { return CountNamed("PanelKidsControl(Clone)"); }
};

TEST_F(ParentalGateTest, EverySumHasAnAnswerFromTwoToEightAndIsShownAsAPlusBEquals) {
    PanelKidsControl* gate = OpenByTap();
    ASSERT_NE(gate, nullptr);
    std::set<int> answers;
    for (uint64_t s = 0; s < 400; ++s) {
        // Reseeding with the loop number makes a failing sum repeatable.
        Engine::Random::Seed(s);
        gate->GenerateNewOperation();
        const int a = gate->OperandA(), b = gate->OperandB();
        EXPECT_GE(a, 1);
        EXPECT_LE(a, 7);
        EXPECT_GE(b, 1);
        EXPECT_EQ(gate->result, a + b);
        EXPECT_LE(gate->result, 8);
        EXPECT_EQ(Operation(gate), std::to_string(a) + "+" + std::to_string(b) + "=");
        answers.insert(gate->result);
    }
    // The range checks above would also pass if one sum came up again and again; comparing the
    // whole set proves that the seven sums are all reachable.
    EXPECT_EQ(answers, (std::set<int>{2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ParentalGateTest, TheLockOpensAModalGateWithItsLocalizedTitle) {
    PanelKidsControl* gate = OpenByTap();
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(UI()->CanActivateKidsControl);
    EXPECT_EQ(Count("evActivateKidsControl"), 1);
    // The counter rises while a modal panel is up and must be back at 0 once the gate starts to
    // leave, as the closing tests check.
    EXPECT_EQ(PanelBase::ModalPanelCounter, 1);
    EXPECT_EQ(gate->ContentAnimator->CurrentStateName(), "Shown");
    EXPECT_EQ(gate->TextTitle->GetComponent<Engine::Text>()->GetText(), "Chiedi a un adulto");
    EXPECT_EQ(gate->EventTagName, PanelKidsControl::TagKidsControlPanel);
}

TEST_F(ParentalGateTest, WrongWrongRightOpensTheGate) {
    PanelKidsControl* gate = OpenByTap();
    ASSERT_NE(gate, nullptr);
    // The gate destroys itself during this test, so its end is watched through a weak reference;
    // the raw pointer must not be read after the wait below.
    WeakRef<PanelKidsControl> alive(gate);
    for (int i = 0; i < 2; ++i) {
        Tap(Key(gate, Wrong(gate)));
        EXPECT_EQ(gate->NumberOfAttempts, i + 1);
        // 1.3 s is 78 frames, just past the 1.2 s in which a wrong answer blocks the keys. With a
        // shorter wait the next tap would be ignored and the attempt count would fall behind.
        Seconds(1.3);
    }
    EXPECT_EQ(Count("evKidsControlClosed"), 0);
    // The result is read at the moment of the tap, so the key is right even if the sum has changed
    // since the wrong answers.
    Tap(Key(gate, gate->result));
    EXPECT_EQ(gate->NumberOfAttempts, 3);
    ASSERT_EQ(Count("evKidsControlEndedOk"), 1);
    for (const Seen& s : seen) {
        if (s.name == "evKidsControlEndedOk") {
            EXPECT_EQ(s.tag, "PANEL_KIDS_CONTROL");
        }
    }
    // The gate is still on screen here, yet the manager already allows a new one: the permission
    // comes back with the answer, not with the destruction.
    EXPECT_TRUE(gate->IsLeaving());
    EXPECT_TRUE(UI()->CanActivateKidsControl);
    EXPECT_GE(Plays("GateRight"), 1);
    FramesUntil([&] { return !alive; }, 60);
    EXPECT_FALSE(alive);
    // Nobody subscribed: the end of the disappearing animation reports the close.
    EXPECT_EQ(Count("evKidsControlClosed"), 1);
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);
}

TEST_F(ParentalGateTest, ThreeWrongAnswersCloseTheGateWithTwoClosedEventsAndNeverEndedOk) {
    PanelKidsControl* gate = OpenByTap();
    ASSERT_NE(gate, nullptr);
    WeakRef<PanelKidsControl> alive(gate);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(alive);
        Tap(Key(gate, Wrong(gate)));
        EXPECT_EQ(gate->ContentAnimator->CurrentStateName(), "Shake");
        // No wait after the third answer, because the checks below must see the gate while its
        // last shake is still running.
        if (i < 2) Seconds(1.3);
    }
    EXPECT_EQ(gate->NumberOfAttempts, 3);
    EXPECT_EQ(Count("evKidsControlClosed"), 0) << "the third shake runs first";
    EXPECT_GE(Plays("GateWrong"), 3);
    EXPECT_GE(Plays("Shake"), 3);
    // 200 frames, about 3.3 s, leave room for the shake and then the disappearing animation.
    FramesUntil([&] { return !alive; }, 200);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Count("evKidsControlClosed"), 2);
    EXPECT_EQ(Count("evKidsControlEndedOk"), 0);
    EXPECT_TRUE(UI()->CanActivateKidsControl);
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);
}

TEST_F(ParentalGateTest, PressesDuringTheShakeAreIgnoredAndDoNotCount) {
    PanelKidsControl* gate = OpenByTap();
    ASSERT_NE(gate, nullptr);
    Tap(Key(gate, Wrong(gate)));
    ASSERT_TRUE(gate->animationRun);
    const int right = gate->result;
    // 30 frames into the 72-frame block, so both taps that follow land while the keys are still
    // dead.
    Seconds(0.5);
    Tap(Key(gate, right));
    Tap(Key(gate, Wrong(gate)));
    EXPECT_EQ(gate->NumberOfAttempts, 1);
    EXPECT_EQ(Count("evKidsControlEndedOk"), 0);
    EXPECT_FALSE(gate->IsLeaving());
    // With the 30 frames before and the four spent on taps, these 48 make 82 frames, about 1.37 s,
    // so the block is over.
    Seconds(0.8);
    EXPECT_FALSE(gate->animationRun) << "1.2 s after the wrong answer the keys work again";
    EXPECT_EQ(Operation(gate), std::to_string(gate->OperandA()) + "+" + std::to_string(gate->OperandB()) + "=");
    Tap(Key(gate, gate->result));
    EXPECT_EQ(gate->NumberOfAttempts, 2);
    EXPECT_EQ(Count("evKidsControlEndedOk"), 1);
}

TEST_F(ParentalGateTest, OnlyOneOpenGateAtATimeAndANewOneOnceTheOldOneIsAnswered) {
    PanelKidsControl* gate = OpenByTap();
    ASSERT_NE(gate, nullptr);
    Tap("ButtonGate");  // under the veil: the lock cannot be reached
    Post(EventBase::evActivateKidsControl);
    Post(EventBase::evActivateKidsControl);
    Frame();
    // One event came from the first tap and two from the posts; a fourth would mean that the tap
    // got through the veil.
    EXPECT_EQ(Count("evActivateKidsControl"), 3) << "the veil keeps the lock from being tapped again";
    EXPECT_EQ(Gates(), 1);
    WeakRef<PanelKidsControl> alive(gate);
    Tap(Key(gate, gate->result));
    EXPECT_TRUE(UI()->CanActivateKidsControl);
    // Answered and still leaving: a new gate comes up beside it.
    Post(EventBase::evActivateKidsControl);
    // No frame is stepped after the post: the bus calls its listeners at once, so the second gate
    // already exists.
    EXPECT_EQ(Gates(), 2);
    EXPECT_FALSE(UI()->CanActivateKidsControl);
    PanelKidsControl* second = UI()->CurrentKidsControl();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, gate);
    Post(EventBase::evActivateKidsControl);
    EXPECT_EQ(Gates(), 2) << "the new one is open: no third";
    FramesUntil([&] { return !alive; }, 60);
    EXPECT_EQ(Gates(), 1);
    // The old gate's end must not clear or replace the manager's pointer to the new one.
    EXPECT_EQ(UI()->CurrentKidsControl(), second);
    Post(EventBase::evActivateKidsControl);
    EXPECT_EQ(Gates(), 1);
}

TEST_F(ParentalGateTest, AGateThatVanishedWithItsSceneDoesNotBlockTheNextOne) {
    ASSERT_NE(OpenByTap(), nullptr);
    // Reloading the scene destroys the gate without the closing path that would reset the flag.
    // The next lock tap must work all the same, so the flag alone cannot decide whether a gate is
    // open.
    ASSERT_TRUE(Engine::Scenes::LoadScene(kScene));
    Frame(3);
    EXPECT_EQ(Gates(), 0);
    EXPECT_FALSE(UI()->CanActivateKidsControl) << "no closing event was posted";
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);
    PanelKidsControl* again = OpenByTap();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Gates(), 1);
}

TEST_F(ParentalGateTest, TheCloseButtonClosesItOnceEvenWhenTappedAgainWhileItLeaves) {
    PanelKidsControl* gate = OpenByTap();
    ASSERT_NE(gate, nullptr);
    WeakRef<PanelKidsControl> alive(gate);
    GameObject* close = FindBelow(gate->GetGameObject(), PanelKidsControl::BottoneChiusura);
    Tap(close);
    EXPECT_TRUE(gate->IsLeaving());
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);
    // The first tap has already stepped two frames, so the guard keeps the raw close pointer from
    // being used if the gate is gone.
    if (alive) Tap(close);
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);
    FramesUntil([&] { return !alive; }, 60);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Count("evKidsControlClosed"), 1);
    EXPECT_EQ(Count("evKidsControlEndedOk"), 0);
    EXPECT_TRUE(UI()->CanActivateKidsControl);
}

TEST_F(ParentalGateTest, ACreatorThatListensHearsYesAndTheGateGoesAtOnce) {
    PanelKidsControl* gate = OpenByTap();
    ASSERT_NE(gate, nullptr);
    WeakRef<PanelKidsControl> alive(gate);
    std::vector<PossibleResponses> answers;
    // Having a subscriber changes the ending: the gate is destroyed at once and no
    // evKidsControlClosed follows, unlike the unsubscribed case above. The weak reference must
    // still hold inside the callback.
    gate->OnClicked.Subscribe([&](PossibleResponses r, PanelKidsControl* p) {
        answers.push_back(r);
        EXPECT_EQ(p, alive.Get());
    });
    Tap(Key(gate, gate->result));
    EXPECT_FALSE(alive) << "destroyed at once, without the disappearing animation";
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], PossibleResponses::YES);
    // Half a second more gives a late closing event the chance to show up before the counts are
    // checked.
    Frame(30);
    EXPECT_EQ(Count("evKidsControlEndedOk"), 1);
    EXPECT_EQ(Count("evKidsControlClosed"), 0);
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);
    EXPECT_TRUE(UI()->CanActivateKidsControl);
}

TEST_F(ParentalGateTest, AKeyLooksPressedInTheFrameTheFingerLands) {
    PanelKidsControl* gate = OpenByTap();
    ASSERT_NE(gate, nullptr);
    GameObject* key = Key(gate, 5);
    Engine::Vec2 at = CentreOf(key);
    Down(3, at);
    // The finger is still down after this frame, so the pressed look must come from the touch
    // landing, not from the finished click.
    Frame();
    auto* image = key->GetComponent<Engine::Image>();
    ASSERT_NE(image->sprite, nullptr);
    // Compares pointers, which relies on Resources handing out the same sprite object for the same
    // path.
    EXPECT_EQ(image->sprite, Engine::Resources::Load<Engine::Sprite>("UI/KeyPressed"));
    EXPECT_LT(key->GetTransform()->GetLocalScale().x, 0.95f);
    Up(3, at);
    Frame(20);
    EXPECT_EQ(image->sprite, Engine::Resources::Load<Engine::Sprite>("UI/Key"));
}

}  // namespace
