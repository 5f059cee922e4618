// Buttons, switches and back navigation on the controls test scene, driven
// by touches through the interface's event system: the pressed look in the
// frame the finger lands, released events and callbacks, a finger sliding
// off cancelling, non-interactable buttons, captions from the dictionary,
// fading a button out and in, the pause button's picture, the two-press
// button's timings, the sound switches showing and storing the user's
// choice (also across two runs of the real binary on one data folder), the
// quiz answer selector, and the back actions.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/PersistentCanvas.h"
#include "framework/SceneManager.h"
#include "tests/PanelTestSupport.h"
#include "ui/BackToPreviousScene.h"
#include "ui/BackWithFade.h"
#include "ui/BackWithMenu.h"
#include "ui/ButtonBase.h"
#include "ui/ButtonPause.h"
#include "ui/SafetyButton.h"
#include "ui/SoundManager.h"
#include "ui/ToggleEffects.h"
#include "ui/ToggleHandler.h"
#include "ui/ToggleMusic.h"
#include "tests/TestContent.h"

using namespace Kavro::Framework;
using namespace PanelTest;
using Engine::GameObject;
using Engine::Vec2;
using Engine::WeakRef;

// A quiz answer stand-in: counts the resets the selector asks for.
class FakeAnswer : public Engine::Component {
public:
    void Reset() { ++resets; }
    // Goes up by one for each call, so the tests can tell a single reset from a repeated one.
    int resets = 0;
};
// The answer reaches the selector as a plain Engine::Object, and the selector does not know this
// type. Registering the method by name is what makes Reset reachable from there.
ENGINE_COMPONENT(FakeAnswer) { t.Method("Reset", &FakeAnswer::Reset); }

namespace {

class ButtonsTest : public PanelFixture {
protected:
    // Find's result is used unchecked, so the name must exist in the test scene.
    ButtonBase* Button(const std::string& name) { return Find(name)->GetComponent<ButtonBase>(); }
    // Screen point well away from every control.
    static Vec2 Off() { return Vec2(960, 980); }
};

TEST_F(ButtonsTest, ThePressedLookShowsInTheFrameTheFingerLandsAndSpringsBackOnLift) {
    GameObject* go = Find("ButtonTest");
    auto* image = go->GetComponent<Engine::Image>();
    Vec2 at = CentreOf(go);
    Down(1, at);
    Frame();
    Engine::Animator* animator = go->GetComponent<Engine::Animator>();
    EXPECT_TRUE(animator->GetBool("PointerDown"));
    EXPECT_EQ(animator->CurrentStateName(), "Pressed");
    // The scale is checked after a single frame: a press animation that eased in over several
    // frames would not have reached 0.9 yet.
    EXPECT_FLOAT_EQ(go->GetTransform()->GetLocalScale().x, 0.9f) << "sunk already in the landing frame";
    EXPECT_LT(image->color.r, 0.85f) << "shaded already in the landing frame";
    // Holds the finger down a little longer, so the lift is tested from a settled pressed state.
    Frame(5);
    Up(1, at);
    Frame();
    EXPECT_FALSE(animator->GetBool("PointerDown"));
    EXPECT_EQ(animator->CurrentStateName(), "Released");
    // Thirty frames, half a second at 60 fps, give the release animation time to end. Scale and
    // colour must then be back at exactly their resting values, with no remainder of the press.
    Frame(30);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(go->GetTransform()->GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
}

TEST_F(ButtonsTest, ATapPlaysBothSoundsPostsTheReleasedEventOnceAndCallsBack) {
    ButtonBase* button = Button("ButtonTest");
    // Set after the scene has started, so the tag must be read when the event is posted and not
    // remembered from start-up.
    button->EventTagName = "PROVA";
    int pressed = 0, released = 0;
    button->OnButtonPressedDown.Subscribe([&] { ++pressed; });
    button->OnButtonReleased.Subscribe([&] { ++released; });
    Vec2 at = CentreOf(button->GetGameObject());
    Down(1, at);
    Frame();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 0);
    // The press has already played its sound and called its subscriber, but the game event must
    // wait, because the finger can still slide off.
    EXPECT_EQ(Count("evTap"), 0) << "the action comes with the lift";
    EXPECT_EQ(Plays("pressed"), 1);
    Up(1, at);
    Frame();
    EXPECT_EQ(released, 1);
    // An ASSERT, since the loop below checks the tag of each evTap it finds: with none it would
    // check nothing and pass.
    ASSERT_EQ(Count("evTap"), 1);
    for (const Seen& s : seen) {
        if (s.name == "evTap") {
            EXPECT_EQ(s.tag, "PROVA");
        }
    }
    EXPECT_EQ(Plays("released"), 1);
}

// Where the finger goes between landing on the button and lifting.
struct SlideCase {
    const char* name;
    // Moves the finger to the empty spot returned by Off before the lift.
    bool slideOff;
    // Brings it back over the button afterwards; without slideOff it would be just a small move on
    // the button.
    bool comeBack;
    // Copied to the button's field of the same name. True demands that the lift happens over the
    // button, false accepts a lift anywhere.
    bool releaseWithPointerOnMe;
    // Whether the lift should trigger the action: one callback and one event, or none of either.
    bool counts;
};

class SlideTest : public ButtonsTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, AFingerSlidingOffBeforeLiftingCancelsTheAction) {
    const SlideCase& c = GetParam();
    ButtonBase* button = Button("ButtonTest");
    button->ReleaseWithPointerOnMe = c.releaseWithPointerOnMe;
    int released = 0;
    button->OnButtonReleased.Subscribe([&] { ++released; });
    Vec2 at = CentreOf(button->GetGameObject());
    Down(2, at);
    Frame();
    // Follows the finger's last position, so that the lift is reported from where the last move
    // left it.
    Vec2 lift = at;
    if (c.slideOff) {
        // Leaves in two steps with a frame each, first 160 units from the centre and then the far
        // spot, like a real drag passing through intermediate positions.
        Move(2, at + Vec2(0, 160));
        Frame();
        Move(2, Off());
        Frame();
        lift = Off();
    }
    if (c.comeBack) {
        // Comes back 20 units beside the centre, so any point on the button counts and not just
        // the one where the finger landed.
        Move(2, at + Vec2(20, 0));
        Frame();
        lift = at + Vec2(20, 0);
    }
    Up(2, lift);
    Frame();
    EXPECT_EQ(released, c.counts ? 1 : 0);
    EXPECT_EQ(Count("evTap"), c.counts ? 1 : 0);
    // Checked for all rows: a cancelled press must clear PointerDown too, or the button would stay
    // sunk.
    EXPECT_FALSE(button->animator->GetBool("PointerDown")) << "the button springs back either way";
}

// The second and last rows make the same movement and differ only in the flag, which alone turns 0
// actions into 1. The row names become part of the test names, so they must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Buttons, SlideTest,
                         ::testing::Values(SlideCase{"LiftOnIt", false, false, true, true},
                                           SlideCase{"SlideOffAndLift", true, false, true, false},
                                           SlideCase{"SlideOffAndBack", true, true, true, true},
                                           SlideCase{"SlideOffAnywhereCounts", true, false, false, true}),
                         [](const ::testing::TestParamInfo<SlideCase>& info) { return std::string(info.param.name); });

TEST_F(ButtonsTest, ANonInteractableButtonPlaysNothingPostsNothingAndDoesNotSink) {
    ButtonBase* button = Button("ButtonTest");
    button->Interactable = false;
    // One counter for both callbacks: zero at the end means that neither press nor release was
    // announced.
    int calls = 0;
    button->OnButtonPressedDown.Subscribe([&] { ++calls; });
    button->OnButtonReleased.Subscribe([&] { ++calls; });
    Tap(button->GetGameObject());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Count("evTap"), 0);
    EXPECT_EQ(Plays("pressed") + Plays("released"), 0);
    EXPECT_NE(button->animator->CurrentStateName(), "Pressed");
}

TEST_F(ButtonsTest, ButtonSoundsFollowTheEffectsSwitch) {
    SoundManager::Instance()->SetEffectsOn(false);
    Tap("ButtonTest");
    // The tap still acts with effects off; the switch silences the sounds and nothing else.
    EXPECT_EQ(Count("evTap"), 1);
    EXPECT_EQ(Plays("pressed") + Plays("released"), 0);
}

TEST_F(ButtonsTest, CaptionsComeFromTheDictionaryAndAMissingKeyShowsNoLang) {
    EXPECT_EQ(FindBelow(Find("ButtonTest"), "Caption")->GetComponent<Engine::Text>()->GetText(), "Sì");

    // Logging is switched on before the button is made, because the test counts the error lines it
    // writes.
    DLog::SetLogEnable(true);
    GameObject* go = Engine::World::Get().CreateObject("Unnamed", Find("Canvas")->GetTransform());
    go->AddComponent<Engine::RectTransform>();
    go->AddComponent<Engine::Image>();
    // Both captions start with a placeholder text, so finding NO_LANG in them later proves that
    // each was overwritten.
    for (const char* child : {"Caption", "Shadow"}) {
        GameObject* c = Engine::World::Get().CreateObject(child, go->GetTransform());
        c->AddComponent<Engine::RectTransform>();
        c->AddComponent<Engine::Text>()->SetText("prima");
    }
    // Added once both captions exist, and given its key before the first frame, so start-up finds
    // everything in place.
    auto* button = go->AddComponent<ButtonBase>();
    button->LocalizationKey = "chiave_che_non_esiste";
    Frame();
    for (const char* child : {"Caption", "Shadow"})
        EXPECT_EQ(FindBelow(go, child)->GetComponent<Engine::Text>()->GetText(), ButtonBase::NO_LANG);
    int lines = 0;
    for (const std::string& e : errors)
        lines += e.find("Errore nella localizzaione di un bottone, problemi con la chiave chiave_che_non_esiste") == 0 ? 1 : 0;
    EXPECT_EQ(lines, 2) << "one line per caption";
}

TEST_F(ButtonsTest, AnInvisibleButtonTakesNoTapsAndAppearsAgainInAboutHalfASecond) {
    ButtonBase* button = Button("ButtonTest");
    auto* image = button->ImRender.Get();
    button->MakeInvisible();
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    // Fully transparent is not enough on its own: the tap must also find nothing to press.
    Tap(button->GetGameObject());
    EXPECT_EQ(Count("evTap"), 0);
    button->Appear();
    Seconds(0.25);
    // Halfway through a fade of half a second: 0.25 / 0.5 gives an alpha of 0.5, with the
    // tolerance allowing for whole frames.
    EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
    EXPECT_FALSE(image->raycastTarget) << "not pressable while it fades in";
    // Another quarter of a second (15 frames at 60 fps, give or take one).
    int frames = FramesUntil([&] { return image->raycastTarget; }, 60);
    // The limits are a little wider than the 15 frames expected, as the fade can end on a
    // neighbouring frame. Becoming pressable much earlier would mean taps on a half-faded button.
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 17);
    EXPECT_GE(image->color.a, 0.999f);
    Tap(button->GetGameObject());
    EXPECT_EQ(Count("evTap"), 1);
    // The button stays visible this time, so the count staying at 1 is due to the interaction
    // being stopped and not to the fade.
    button->StopInteraction();
    Tap(button->GetGameObject());
    EXPECT_EQ(Count("evTap"), 1);
}

TEST_F(ButtonsTest, ThePauseButtonSwapsToPlayOnEveryReleaseThatCounts) {
    auto* pause = Find("ButtonPause")->GetComponent<ButtonPause>();
    // Checked first, as without a play picture the swaps below would have nothing to show.
    ASSERT_NE(pause->PlayImage.Get(), nullptr);
    EXPECT_FALSE(pause->IsShowingPlay());
    Tap(pause->GetGameObject());
    EXPECT_TRUE(pause->IsShowingPlay());
    // A finger sliding off changes nothing, so the picture keeps telling the truth.
    Vec2 at = CentreOf(pause->GetGameObject());
    Down(1, at);
    Frame();
    Move(1, Off());
    Frame();
    Up(1, Off());
    Frame();
    EXPECT_TRUE(pause->IsShowingPlay());
    // The picture was still "play" after the cancelled press, so this counted release turns it
    // back to "pause".
    Tap(pause->GetGameObject());
    EXPECT_FALSE(pause->IsShowingPlay());
}

// ----- the two-press button -----

struct SafetyCase {
    const char* name;
    int taps;
    // Not used before the first tap. Each tap itself takes two frames on top of it.
    double gap;  // seconds between the lift of one tap and the next press
    // How many of the taps are expected to trigger the action.
    int acts;
    // Seen in these tests: 1 asleep, 2 pressed or armed, 3 just acted, 4 hidden.
    int finalState;  // "buttonState" 0.1 s after the last tap
};

class SafetyTest : public ButtonsTest, public ::testing::WithParamInterface<SafetyCase> {};

TEST_P(SafetyTest, ItActsOnlyOnTheReleaseOfASecondPressWithinTwoSeconds) {
    const SafetyCase& c = GetParam();
    auto* safety = Find("SafetyButton")->GetComponent<SafetyButton>();
    int released = 0;
    safety->OnButtonReleased.Subscribe([&](const std::string& optional) {
        // This callback takes a string, unlike the one of the plain button, and here it must
        // arrive empty.
        EXPECT_TRUE(optional.empty());
        ++released;
    });
    Vec2 at = CentreOf(safety->GetGameObject());
    for (int i = 0; i < c.taps; ++i) {
        if (i > 0) Seconds(c.gap);
        // Taken anew for each tap, because an earlier tap may already have acted. Only an increase
        // during this press counts as a failure.
        const int before = Count("evButtonInfoPressed");
        Down(1, at);
        Frame();
        EXPECT_EQ(Count("evButtonInfoPressed"), before) << "never on a press";
        Up(1, at);
        Frame();
    }
    Seconds(0.1);
    EXPECT_EQ(released, c.acts);
    // Callback and event are counted separately and must agree, so the action cannot reach one
    // kind of listener without the other.
    EXPECT_EQ(Count("evButtonInfoPressed"), c.acts);
    EXPECT_EQ(safety->animator->GetInteger("buttonState"), c.finalState);
    // Whatever happened, it falls asleep 2 s after the last release.
    Seconds(2.0);
    EXPECT_EQ(safety->internalState, SafetyButton::SafetyButtonStates::sleep);
    EXPECT_EQ(safety->animator->GetInteger("buttonState"), 1);
    EXPECT_EQ(Count("evButtonInfoPressed"), c.acts);
}

// With a gap of 1.0 s the second release acts and the state is 3. With 2.3 s the button has fallen
// asleep, so the second tap is a first one again: no action, state 2. Three taps 0.5 s apart give
// two actions, on the second and third release, so acting does not send the button back to sleep.
INSTANTIATE_TEST_SUITE_P(Buttons, SafetyTest,
                         ::testing::Values(SafetyCase{"OneTapNeverActs", 1, 0.0, 0, 2},
                                           SafetyCase{"SecondTapWithinTwoSecondsActs", 2, 1.0, 1, 3},
                                           SafetyCase{"SecondTapAfterTwoSecondsOnlyArmsAgain", 2, 2.3, 0, 2},
                                           SafetyCase{"AQuickThirdTapActsAgain", 3, 0.5, 2, 3}),
                         [](const ::testing::TestParamInfo<SafetyCase>& info) { return std::string(info.param.name); });

TEST_F(ButtonsTest, TheTwoPressButtonLooksPressedAtOnceAndHidesOutOfPlay) {
    auto* safety = Find("SafetyButton")->GetComponent<SafetyButton>();
    Vec2 at = CentreOf(safety->GetGameObject());
    Down(1, at);
    Frame();
    // The state is already 2 during the first press, in the landing frame, while the look is still
    // "Pressed"; "Armed" follows after the lift.
    EXPECT_EQ(safety->animator->GetInteger("buttonState"), 2);
    EXPECT_EQ(safety->animator->CurrentStateName(), "Pressed");
    EXPECT_FLOAT_EQ(safety->GetTransform()->GetLocalScale().x, 0.9f);
    Up(1, at);
    Frame(3);
    EXPECT_EQ(safety->animator->CurrentStateName(), "Armed");
    // Hidden while armed, the worst moment: if the armed state survived, the next tap alone would
    // act.
    safety->HideButton();
    EXPECT_EQ(safety->animator->GetInteger("buttonState"), 4);
    Frame(20);
    Tap(safety->GetGameObject());
    // Two taps, because one would do nothing even on a visible button.
    Tap(safety->GetGameObject());
    EXPECT_EQ(Count("evButtonInfoPressed"), 0);
    EXPECT_EQ(safety->internalState, SafetyButton::SafetyButtonStates::Hide);
    safety->ShowButton();
    // Shown again it is asleep and not armed, so the full two taps below are needed for the single
    // action.
    EXPECT_EQ(safety->internalState, SafetyButton::SafetyButtonStates::sleep);
    Frame();
    Tap(safety->GetGameObject());
    Tap(safety->GetGameObject());
    EXPECT_EQ(Count("evButtonInfoPressed"), 1);
}

// ----- the sound switches -----

TEST_F(ButtonsTest, SwitchesShowTheStoredChoiceAndStoreEveryTap) {
    auto* music = Find("ToggleMusic")->GetComponent<ToggleMusic>();
    auto* effects = Find("ToggleEffects")->GetComponent<ToggleEffects>();
    // Loaded from the same default paths the switches use, so the picture shown can be compared
    // with the exact sprite.
    auto on = Engine::Resources::Load<Engine::Sprite>(ToggleBase::DefaultOnPath);
    auto off = Engine::Resources::Load<Engine::Sprite>(ToggleBase::DefaultOffPath);
    EXPECT_TRUE(music->ToggleState);
    EXPECT_EQ(music->image->sprite, on);
    EXPECT_EQ(music->EffectiveToggleSound, Engine::Resources::Load<Engine::AudioClip>(ToggleBase::DefaultSoundPath));

    int offCalls = 0;
    music->OnToggleOff.Subscribe([&] { ++offCalls; });
    Tap(music->GetGameObject());
    EXPECT_FALSE(music->ToggleState);
    EXPECT_FALSE(music->animator->GetBool("ToggleOn"));
    EXPECT_EQ(music->image->sprite, off);
    EXPECT_EQ(offCalls, 1);
    EXPECT_FALSE(SoundManager::Instance()->MusicOn());
    // The default of -1 tells a choice stored as 0 from one that was never stored.
    EXPECT_EQ(Engine::Preferences::GetInt("MusicOn", -1), 0);
    // Switching the music off does not mute the click, since sounds depend on the effects switch
    // alone.
    EXPECT_EQ(Plays("released"), 1) << "the switch clicks (effects are on)";

    Tap(effects->GetGameObject());
    EXPECT_EQ(Engine::Preferences::GetInt("EffectsOn", -1), 0);
    Tap(effects->GetGameObject());
    // Off and on again, each step checked in the preferences, so the store must happen at every
    // tap and not just at the first.
    EXPECT_EQ(Engine::Preferences::GetInt("EffectsOn", -1), 1);
    Tap(music->GetGameObject());
    EXPECT_EQ(Engine::Preferences::GetInt("MusicOn", -1), 1);
    EXPECT_EQ(music->image->sprite, on);
}

class StoredSwitchesTest : public ButtonsTest {
protected:
    void SetUp() override {
        // Keeps the base SetUp from starting the scene. The switches read their state when they
        // start, so the preferences have to be written before Boot.
        bootScene = false;
        ButtonsTest::SetUp();
        // Different values for the two switches, so one reading the other's key would be noticed.
        Engine::Preferences::SetInt("MusicOn", 0);
        Engine::Preferences::SetInt("EffectsOn", 1);
        Boot();
    }
};

TEST_F(StoredSwitchesTest, ASwitchOpenedLaterShowsTheStoredMusicSwitch) {
    auto* music = Find("ToggleMusic")->GetComponent<ToggleMusic>();
    auto* effects = Find("ToggleEffects")->GetComponent<ToggleEffects>();
    // Read right after the boot, before any further frames; the animators get five frames to reach
    // the matching state.
    EXPECT_FALSE(music->ToggleState);
    EXPECT_TRUE(effects->ToggleState);
    Frame(5);
    EXPECT_EQ(music->animator->CurrentStateName(), "Off");
    EXPECT_EQ(effects->animator->CurrentStateName(), "On");
    // The switches inside the settings panel show the same.
    PanelConfig* config = UI()->CreatePanelConfig(nullptr);
    ASSERT_NE(config, nullptr);
    // The search starts at the parent of the config component's object, so a switch beside that
    // object is found too. It also keeps the scene's own ToggleMusic out of the result.
    auto* inPanel = FindBelow(config->GetTransform()->GetParent()->GetGameObject(), "ToggleMusic")->GetComponent<ToggleMusic>();
    EXPECT_FALSE(inPanel->ToggleState);
}

// Two runs of the real binary on one data folder: what the first run's taps
// stored, the second run's switches show.
TEST(SwitchesAcrossRestartTest, TheSwitchesKeepTheirStateAcrossTwoRunsOnTheSameDataFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folders.
    // Anything left under the same name is removed first, or old preferences would change the
    // first run.
    fs::path dir = fs::temp_directory_path() / ("lumivarra-switches-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // Runs the binary once with the given script, appends all it prints to output and returns its
    // exit code, or -1 if it could not be started or did not exit normally.
    auto run = [&](const std::string& script, std::string& output) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the binary opens it.
        std::ofstream(dir / "script.txt") << script;
        // The fixed time step and seed make both runs repeatable. The data folder stays the same
        // while the script changes, so the preferences are all that carries over. Error output is
        // joined to normal output to show up in a failure message.
        std::string cmd = std::string(LUMIVARRA_BINARY) + " --headless --fixed-dt 0.02 --seed 1 --scene Test_Panels --content " +
                          LUMIVARRA_CONTENT_DIR + TestContent::ExtraContentArgs() + " --data-dir " + (dir / "data").string() + " --script " +
                          (dir / "script.txt").string() + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
        // Called after reading to the end of the pipe, so the binary is never stuck on a full pipe
        // while the test waits for it.
        int raw = pclose(p);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    std::string first, second;
    // First run: both switches start on; one tap each turns them off.
    EXPECT_EQ(run("frames 3\ntap-object ToggleMusic\nframes 3\ntap-object ToggleEffects\nframes 3\n"
                  "expect-pref MusicOn 0\nexpect-pref EffectsOn 0\nquit\n",
                  first),
              0)
        << first;
    // Second run: had the switches started on again, one tap would store 0.
    EXPECT_EQ(run("frames 3\nexpect-pref MusicOn 0\ntap-object ToggleMusic\nframes 3\ntap-object ToggleEffects\nframes 3\n"
                  "expect-pref MusicOn 1\nexpect-pref EffectsOn 1\nquit\n",
                  second),
              0)
        << second;
    // Reached even when a run failed, because the checks above are EXPECTs and do not leave the
    // test.
    fs::remove_all(dir);
}

// ----- the quiz answer selector -----

class AnswerSelectorTest : public ButtonsTest {
protected:
    void SetUp() override {
        ButtonsTest::SetUp();
        // Made by hand after the scene has booted; the frame at the end lets the handler start
        // before a test posts events to it.
        handler = Engine::World::Get().CreateObject("ToggleHandler")->AddComponent<ToggleHandler>();
        for (int i = 0; i < 2; ++i) answers[i] = Engine::World::Get().CreateObject("Answer")->AddComponent<FakeAnswer>();
        Frame();
    }
    void Release(FakeAnswer* answer) {
        // Reports an answer's release the way the selector hears it, with the answer itself as the
        // event's parameter.
        EventManager::Instance()->PostNotification(&EventBase::evButtonAnswerReleased, "", nullptr,
                                                   EventParam(static_cast<Engine::Object*>(answer)));
    }
    ToggleHandler* handler = nullptr;
    FakeAnswer* answers[2] = {};
};

TEST_F(AnswerSelectorTest, NothingCountsBeforeTheQuizStartsAndOneAnswerStaysSelected) {
    // Neither the answer nor the check may have an effect until evStartQuiz has been posted.
    Release(answers[0]);
    Post(EventBase::evButtonCheckReleased);
    EXPECT_EQ(handler->currentSelected.Get(), nullptr);
    EXPECT_EQ(Count("evVerifyAnswer"), 0);

    Post(EventBase::evStartQuiz);
    Release(answers[0]);
    EXPECT_EQ(handler->currentSelected.Get(), answers[0]);
    Release(answers[1]);
    EXPECT_EQ(handler->currentSelected.Get(), answers[1]);
    // Choosing the second answer resets the first, which keeps at most one answer selected.
    EXPECT_EQ(answers[0]->resets, 1);
    Release(answers[1]);
    EXPECT_EQ(handler->currentSelected.Get(), nullptr) << "a second tap deselects";
    // Deselecting resets the answer as well. Its first selection did not, so the count is 1 and
    // not 2.
    EXPECT_EQ(answers[1]->resets, 1);
    Post(EventBase::evButtonCheckReleased);
    EXPECT_EQ(Count("evVerifyAnswer"), 0) << "the check with nothing selected does nothing";

    Release(answers[0]);
    Post(EventBase::evButtonCheckReleased);
    // The selection is set up again first, so this is the one check that posts evVerifyAnswer. It
    // also clears the selection and locks the buttons.
    EXPECT_EQ(Count("evVerifyAnswer"), 1);
    EXPECT_TRUE(handler->LockButtons);
    EXPECT_EQ(handler->currentSelected.Get(), nullptr);
    Release(answers[1]);
    EXPECT_EQ(handler->currentSelected.Get(), nullptr) << "locked until the next question starts";
}

// ----- back navigation -----

TEST_F(ButtonsTest, BackWithFadeReturnsAlongTheFadeStackAndASecondBackKeyDuringTheFadeIsIgnored) {
    PersistentCanvas* canvas = PersistentCanvas::Instance();
    ASSERT_NE(canvas, nullptr);
    canvas->TransitionIn("Test_SceneA", Engine::Color(0, 0, 0, 0), false);
    // Waits for both the scene and the end of the fade: a back key during this first fade would be
    // ignored and the test would never start its way back.
    ASSERT_GT(FramesUntil([&] { return Engine::Scenes::GetActiveSceneName() == "Test_SceneA" && !canvas->IsTransitioning(); }), 0);
    // Created after the change of scene, so it lives in Test_SceneA and handles the back key from
    // there.
    auto* back = Engine::World::Get().CreateObject("Back")->AddComponent<BackWithFade>();
    Frame();
    int loads = 0;
    // Added after arriving, so it counts only the loads of the way back and not the one that led
    // here.
    int id = Engine::Scenes::AddLoadedListener([&](const std::string&) { ++loads; });
    Engine::Input::FeedKey(Engine::KeyCode::Escape, true);
    Frame();
    Engine::Input::FeedKey(Engine::KeyCode::Escape, false);
    Frame();
    // The fade has to be running already, otherwise the second key press below would not test what
    // it is meant to.
    EXPECT_TRUE(canvas->IsTransitioning());
    Engine::Input::FeedKey(Engine::KeyCode::Escape, true);
    Frame();
    Engine::Input::FeedKey(Engine::KeyCode::Escape, false);
    EXPECT_GT(FramesUntil([&] { return !canvas->IsTransitioning(); }), 0);
    // The listener holds a reference to the local counter and must be removed before the test
    // ends. Only EXPECTs stand in between, so this line is reached even after a failure.
    Engine::Scenes::RemoveLoadedListener(id);
    EXPECT_EQ(Engine::Scenes::GetActiveSceneName(), kScene);
    // The right scene alone would not show a second change that was started and ended in the same
    // place; the number of loads does.
    EXPECT_EQ(loads, 1);
    (void)back;
}

TEST_F(ButtonsTest, BackToPreviousSceneGoesBackOnceAlongTheSceneManagerStack) {
    SceneManager* scenes = SceneManager::Instance();
    ASSERT_TRUE(scenes->StartLoadingLevel("Test_SceneA", SceneManager::TransitionType::RAW, false));
    ASSERT_GT(FramesUntil([&] { return Engine::Scenes::GetActiveSceneName() == "Test_SceneA" && !scenes->IsLoadingLevel(); }), 0);
    auto* back = Engine::World::Get().CreateObject("Back")->AddComponent<BackToPreviousScene>();
    Frame();
    int loads = 0;
    int id = Engine::Scenes::AddLoadedListener([&](const std::string&) { ++loads; });
    Post(EventBase::evBackToPrevious);
    // Posted again with no frame in between, so the first request must already have set isLoading
    // to hold off the second.
    Post(EventBase::evBackToPrevious);
    EXPECT_TRUE(back->isLoading);
    Frame(5);
    Engine::Scenes::RemoveLoadedListener(id);
    EXPECT_EQ(Engine::Scenes::GetActiveSceneName(), kScene);
    EXPECT_EQ(loads, 1);
}

TEST_F(ButtonsTest, BackWithMenuGoesBackOneChangeAlongTheSceneManagerStack) {
    SceneManager* scenes = SceneManager::Instance();
    ASSERT_TRUE(scenes->StartLoadingLevel("Test_SceneB", SceneManager::TransitionType::RAW, false));
    ASSERT_GT(FramesUntil([&] { return Engine::Scenes::GetActiveSceneName() == "Test_SceneB" && !scenes->IsLoadingLevel(); }), 0);
    auto* menu = Engine::World::Get().CreateObject("Menu")->AddComponent<BackWithMenu>();
    Frame();
    // Calls the handler directly, without a key press, so just the way back along the stack is
    // tested here.
    menu->MenuHandler();
    Frame(3);
    EXPECT_EQ(Engine::Scenes::GetActiveSceneName(), kScene);
}

// The back key in "Main_Scene" quits: the real binary ends at once, the
// script's later lines never run.
TEST(BackKeyInMainSceneTest, TheBackKeyInTheMainSceneQuitsTheApplication) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("lumivarra-backkey-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // The last line names a scene that is not the active one, so it fails if it is ever reached. A
    // successful exit therefore shows that the back key ended the run before it.
    std::ofstream(dir / "script.txt") << "frames 10\nexpect-scene Main_Scene\nkey back\nframes 5\nexpect-scene Nowhere\n";
    std::string cmd = std::string(LUMIVARRA_BINARY) + " --headless --fixed-dt 0.02 --seed 1 --scene Main_Scene --content " +
                      LUMIVARRA_CONTENT_DIR + " --data-dir " + (dir / "data").string() + " --script " + (dir / "script.txt").string() +
                      " 2>&1";
    std::string output;
    FILE* p = popen(cmd.c_str(), "r");
    // Without a pipe there is nothing to read or close, so the test stops here.
    ASSERT_NE(p, nullptr);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    int raw = pclose(p);
    // Needs a normal exit with code 0; being ended by a signal would not count as quitting.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << output;
    // Separate from the exit code: the text must be absent too, which also confirms that the run
    // really was in Main_Scene when the key was sent.
    EXPECT_EQ(output.find("expect failed"), std::string::npos) << output;
    fs::remove_all(dir);
}

}  // namespace
