// The persistent fade changer on the real "SingletonCanvas" template: fade
// timings and colours, the order of fade-in end, load and fade-out end, its
// back stack, dropped requests, loads made by the scene manager, and the
// guards against requests that would lock the application.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/FadeInPanel.h"
#include "framework/FadeOutPanel.h"
#include "framework/ObscurePanel.h"
#include "framework/PersistentCanvas.h"
#include "framework/SceneManager.h"
#include "tests/FrameworkTestScenes.h"

using namespace Engine;
using namespace Kavro::Framework;
using namespace FrameworkTest;

namespace {

// Frame count and panel opacity at every fade event.
class FadeWatcher : public KavroBehaviour, public EventManager::IListener {
public:
    // Runs parallel to frames: entry i of both lists belongs to the same event, so a test that
    // clears one must clear the other.
    std::vector<std::string> events;
    std::vector<uint64_t> frames;
    void OnEvent(const EventBase* ev, const std::string&, Component*, const EventParam&) override {
        events.push_back(ev->ToString());
        frames.push_back(Time::FrameCount());
    }
};

// Starts each test idle in scene A with a watcher already listening. A fatal failure in SetUp
// makes gtest skip the test body, so the tests use canvas without checking it again.
class FrameworkFadeTest : public FrameworkSceneFixture {
protected:
    void SetUp() override {
        FrameworkSceneFixture::SetUp();
        Boot(kSceneA);
        canvas = PersistentCanvas::Instance();
        ASSERT_NE(canvas, nullptr);
        GameObject* w = World::Get().CreateObject("FadeWatcher");
        // The watcher has to outlive scene changes: it is registered as a listener and the tests
        // read its lists after the load.
        World::Get().DontDestroyOnLoad(w);
        watcher = w->AddComponent<FadeWatcher>();
        EventManager::Instance()->AddListener(&EventBase::evFadeInCompleted, watcher);
        EventManager::Instance()->AddListener(&EventBase::evFadeOutCompleted, watcher);
        // Drops what was recorded while booting, so a test finds only its own scene changes in the
        // lists.
        loads.clear();
        loadTimes.clear();
    }
    Image* Panel() const { return canvas->GetObscurePanel(); }
    // Tells whether the panel object is active, not whether it can be seen: an active panel with
    // opacity 0 still counts as shown.
    bool PanelShown() const { return Panel() && Panel()->GetGameObject()->IsActiveInHierarchy(); }
    // A change that is waited out.
    void Fade(const std::string& scene, bool previous = false) {
        // Starts from fully transparent black, so this helper takes the longest cover time, the
        // whole way from opacity 0 to 1.
        canvas->TransitionIn(scene, Color(0, 0, 0, 0), previous);
        ASSERT_GT(FramesUntil([this] { return !canvas->IsTransitioning(); }), 0);
        // Catches a request that was dropped: the canvas would be idle then as well, but the old
        // scene would still be active.
        ASSERT_EQ(Scenes::GetActiveSceneName(), scene);
    }

    PersistentCanvas* canvas = nullptr;
    FadeWatcher* watcher = nullptr;
};

}  // namespace

TEST_F(FrameworkFadeTest, TheFirstFrameFindsTheFadePartsAndHidesThePanel) {
    ASSERT_NE(canvas->GetFadeInComponent(), nullptr);
    ASSERT_NE(canvas->GetFadeOutComponent(), nullptr);
    ASSERT_NE(Panel(), nullptr);
    // Both fade parts sit on the panel's own object, so activating or hiding that one object
    // affects the image and both fades together.
    EXPECT_EQ(canvas->GetFadeInComponent()->GetGameObject(), Panel()->GetGameObject());
    EXPECT_EQ(canvas->GetFadeOutComponent()->GetGameObject(), Panel()->GetGameObject());
    EXPECT_EQ(canvas->GetFadeInComponent()->Percentage, 1.0f);
    // The speed is opacity per second: at 2.0 the full way between 0 and 1 takes 0.5 s.
    EXPECT_EQ(canvas->GetFadeInComponent()->FadeSpeed, 2.0f);
    EXPECT_EQ(canvas->GetFadeOutComponent()->FadeSpeed, 2.0f);
    EXPECT_TRUE(Panel()->raycastTarget) << "the panel blocks the interface during a fade";
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(canvas->IsTransitioning());
    EXPECT_EQ(canvas->GetSceneToLoad(), "");
}

// Covering time, from the call to the frame at which the panel reaches full
// opacity, for the caller's starting colours; the fade back always takes 0.5 s.
struct TimingCase {
    const char* name;
    Color start;
    // Follows from the start as (1 - start.a) / FadeSpeed: (1 - 0) / 2 = 0.5 s and (1 - 0.85) / 2
    // = 0.075 s. A new case needs its value worked out the same way.
    double coverSeconds;
};

// Walks each case through a whole change frame by frame. The frame counts fit a step of 0.025 s,
// which moves the opacity by 0.05: 20 steps from transparent, 3 steps from 0.85.
TEST_F(FrameworkFadeTest, FadeTimingsFollowTheStartingOpacity) {
    const TimingCase cases[] = {
        {"transparent black", Color(0, 0, 0, 0), 0.5},
        {"white from 0.85 (main scene to menu)", Color(1, 1, 1, 0.85f), 0.075},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        watcher->events.clear();
        watcher->frames.clear();
        loads.clear();
        const std::string from = Scenes::GetActiveSceneName();
        // The cases share one canvas, so the second starts where the first ended. Swapping the
        // target gives each case a real scene change.
        const std::string to = from == kSceneA ? kSceneB : kSceneA;
        const uint64_t start = Time::FrameCount();
        canvas->TransitionIn(to, c.start, false);
        ASSERT_TRUE(PanelShown());
        EXPECT_TRUE(canvas->IsTransitioning());
        // The first step ran inside the call: one frame of opacity already.
        EXPECT_NEAR(Panel()->color.a, c.start.a + 2 * kDt, 1e-5);
        EXPECT_EQ(Panel()->color.r, c.start.r);
        EXPECT_EQ(Panel()->color.g, c.start.g);
        EXPECT_EQ(Panel()->color.b, c.start.b);

        // Adding 0.5 before the cast rounds to the nearest whole frame. Without it a quotient that
        // falls just under 3 or 20 in floating point would lose a frame.
        const int coverFrames = static_cast<int>(c.coverSeconds / kDt + 0.5);
        // One frame fewer than the cover time, because the call itself has already made the first
        // step: 1 + 19 steps of 0.05 reach opacity 1.
        Frames(coverFrames - 1);
        EXPECT_FLOAT_EQ(Panel()->color.a, 1.0f) << "opaque after " << c.coverSeconds << " s";
        EXPECT_TRUE(watcher->events.empty()) << "the end is posted at the next step";
        EXPECT_TRUE(loads.empty());
        Frame();
        ASSERT_EQ(watcher->events, std::vector<std::string>{"evFadeInCompleted"});
        EXPECT_EQ(watcher->frames[0] - start, static_cast<uint64_t>(coverFrames));
        EXPECT_EQ(Scenes::GetActiveSceneName(), from) << "the load happens at the next frame";
        // The pending name is already cleared when the fade-in end has been posted, although the
        // old scene is still the active one for this frame.
        EXPECT_EQ(canvas->GetSceneToLoad(), "");

        Frame();  // the new scene arrives behind the opaque panel; the fade back starts
        ASSERT_EQ(loads, std::vector<std::string>{to});
        // The load and the first step of the fade back share this frame, so the count for the way
        // back starts here with the opacity already at 0.95.
        const uint64_t arrival = Time::FrameCount();
        EXPECT_TRUE(PanelShown());
        EXPECT_NEAR(Panel()->color.a, 1.0f - 2 * kDt, 1e-5);
        // Nine more steps after the one on arrival make ten: 1 - 10 * 0.05 = 0.5.
        Frames(9);
        EXPECT_NEAR(Panel()->color.a, 0.5f, 1e-4) << "half way back after 0.25 s";
        ASSERT_GT(FramesUntil([this] { return watcher->events.size() == 2; }, 40), 0);
        EXPECT_EQ(watcher->events[1], "evFadeOutCompleted");
        // The step on arrival is the first of 20, so opacity 0 is reached 19 frames later and the
        // end is posted one frame after that.
        EXPECT_EQ(watcher->frames[1] - arrival, 20u) << "0.5 s of fading back, then the end";
        // Compared exactly: the fade has to finish on 0 itself, not on a small remainder of the
        // repeated subtraction.
        EXPECT_EQ(Panel()->color.a, 0.0f);
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(canvas->IsTransitioning());
        EXPECT_EQ(Scenes::GetActiveSceneName(), to);
    }
}

TEST_F(FrameworkFadeTest, AtSixtyFramesASecondTheFadeFromTransparentTakesHalfASecondToAFrame) {
    canvas->TransitionIn(kSceneB, Color(0, 0, 0, 0), false);
    double t0 = Time::TimeSinceStart();
    // Steps the world directly to choose another frame length. The limit of 100 frames ends the
    // loop if the event never comes, and the size check below then fails.
    for (int i = 0; i < 100 && watcher->events.empty(); ++i) World::Get().Step(1.0 / 60.0);
    ASSERT_EQ(watcher->events.size(), 1u);
    // The tolerance is one frame, since the end can only be noticed on a whole step.
    EXPECT_NEAR(Time::TimeSinceStart() - t0, 0.5, 1.0 / 60.0 + 1e-6);
}

TEST_F(FrameworkFadeTest, TheTraceShowsFadeInEndThenTheLoadThenFadeOutEnd) {
    std::vector<std::string> order;
    // Matches on the raw text of the trace lines and stores the matched key, so order ends up
    // holding just these three kinds of line in the order they were emitted.
    int id = Trace::AddListener([&order](const std::string& line) {
        for (const char* key : {"\"name\":\"evFadeInCompleted\"", "\"name\":\"evFadeOutCompleted\"", "\"type\":\"scene\""})
            if (line.find(key) != std::string::npos) order.push_back(key);
    });
    // The scene line is emitted by the test itself at the moment the loaded listener runs, which
    // places the load among the traced events.
    int sceneId = Scenes::AddLoadedListener([](const std::string& name) { Trace::Emit("scene", {{"name", name}}); });
    // A failed assertion inside Fade returns from Fade only, so the two removals below still run.
    // They must: the trace listener holds a reference to the local order.
    Fade(kSceneB);
    Trace::RemoveListener(id);
    Scenes::RemoveLoadedListener(sceneId);
    const std::vector<std::string> expected = {"\"name\":\"evFadeInCompleted\"", "\"type\":\"scene\"", "\"name\":\"evFadeOutCompleted\""};
    EXPECT_EQ(order, expected);
}

TEST_F(FrameworkFadeTest, BackTwiceAlongABCEmptiesTheStackAndAThirdBackDoesNothing) {
    Fade(kSceneB);
    Fade(kSceneC);
    ASSERT_EQ(canvas->SceneHistorical.size(), 2u);
    // An entry names the scene entered first and the scene it was entered from second. The
    // previous scene is the second name of the last entry, here B.
    EXPECT_EQ(canvas->SceneHistorical[0], SceneStructure(kSceneB, kSceneA));
    EXPECT_EQ(canvas->SceneHistorical[1], SceneStructure(kSceneC, kSceneB));
    EXPECT_EQ(canvas->GetPreviousSceneName(), kSceneB);

    canvas->BackToPreviousScene();
    EXPECT_TRUE(canvas->IsTransitioning());
    // The fade starts inside the call here too, so the panel already carries one step of opacity.
    EXPECT_EQ(Panel()->color, Color(0, 0, 0, 2 * kDt)) << "back moves fade from transparent black";
    ASSERT_GT(FramesUntil([this] { return !canvas->IsTransitioning(); }), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneB);
    canvas->BackToPreviousScene();
    ASSERT_GT(FramesUntil([this] { return !canvas->IsTransitioning(); }), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneA);
    EXPECT_TRUE(canvas->SceneHistorical.empty());
    EXPECT_EQ(canvas->GetPreviousSceneName(), "");

    loads.clear();
    // With nothing on the stack the call returns without starting a fade, and the 30 frames that
    // follow show that no load was merely delayed.
    canvas->BackToPreviousScene();
    EXPECT_FALSE(canvas->IsTransitioning());
    EXPECT_FALSE(PanelShown());
    Frames(30);
    EXPECT_TRUE(loads.empty());
}

TEST_F(FrameworkFadeTest, ABackMoveLeavesTheStackUnchanged) {
    Fade(kSceneB);
    // The third argument marks a back move. It only keeps a new entry from being added; the
    // existing entry stays, whereas BackToPreviousScene takes its entry off.
    Fade(kSceneC, true);
    ASSERT_EQ(canvas->SceneHistorical.size(), 1u);
    EXPECT_EQ(canvas->SceneHistorical[0], SceneStructure(kSceneB, kSceneA));
}

TEST_F(FrameworkFadeTest, ABackMoveToASceneThatDoesNotExistKeepsItsEntry) {
    Fade(kSceneB);
    // Puts an entry on the stack by hand, because an ordinary change to a scene that does not
    // exist would be refused and leave none.
    canvas->SceneHistorical.emplace_back(kSceneC, "Gone_Scene");
    errors.clear();
    canvas->BackToPreviousScene();
    EXPECT_FALSE(canvas->IsTransitioning());
    // The entry may be taken off only once the change is accepted; otherwise a refused back move
    // would lose a step of the history.
    ASSERT_EQ(canvas->SceneHistorical.size(), 2u);
    EXPECT_EQ(canvas->SceneHistorical[1], SceneStructure(kSceneC, "Gone_Scene"));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Gone_Scene"), std::string::npos) << errors.back();
}

TEST_F(FrameworkFadeTest, RequestsDuringAChangeAreDropped) {
    canvas->TransitionIn(kSceneB, Color(0, 0, 0, 0), false);
    Frames(3);
    canvas->TransitionIn(kSceneC, Color(1, 1, 1, 0.85f), false);
    canvas->BackToPreviousScene();
    // Only the request for B has left an entry. The dropped request added none and the dropped
    // back move removed none.
    EXPECT_EQ(canvas->SceneHistorical.size(), 1u);
    // The dropped request asked for white, so a red value of 1 here would mean it had overwritten
    // the running fade.
    EXPECT_EQ(Panel()->color.r, 0.0f) << "the running fade keeps its colour";
    ASSERT_GT(FramesUntil([this] { return !canvas->IsTransitioning(); }), 0);
    EXPECT_EQ(loads, std::vector<std::string>{kSceneB});
    // Also during the fade back.
    canvas->TransitionIn(kSceneC, Color(0, 0, 0, 0), false);
    // Three events: the fade-in end and fade-out end of the change to B, then the fade-in end of
    // the change to C.
    ASSERT_GT(FramesUntil([this] { return watcher->events.size() == 3; }), 0);  // C's fade-in ended
    Frames(3);                                                                    // C loaded, fading back
    canvas->TransitionIn(kSceneA, Color(0, 0, 0, 0), false);
    ASSERT_GT(FramesUntil([this] { return !canvas->IsTransitioning(); }), 0);
    // Gives a request that was queued instead of dropped the time to start, so the checks below
    // would notice it.
    Frames(30);
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneC);
    EXPECT_EQ(canvas->SceneHistorical.size(), 2u);
}

TEST_F(FrameworkFadeTest, ASceneManagerLoadShowsNoFade) {
    ASSERT_TRUE(SceneManager::Instance()->StartLoadingLevel(kSceneB, SceneManager::TransitionType::RAW, false));
    // Longer than a complete cover of 20 frames, so a fade started by this load would have posted
    // at least its first event.
    Frames(30);
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneB);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(watcher->events.empty());
    EXPECT_TRUE(canvas->SceneHistorical.empty());
}

TEST_F(FrameworkFadeTest, APercentageAtOrBelowTheStartRequestsTheLoadInsideTheCall) {
    // Percentage is the opacity at which the fade-in counts as finished. The start of 0.85 is
    // already past 0.5, so there is no step to wait for.
    canvas->GetFadeInComponent()->Percentage = 0.5f;
    canvas->TransitionIn(kSceneB, Color(1, 1, 1, 0.85f), false);
    ASSERT_EQ(watcher->events, std::vector<std::string>{"evFadeInCompleted"});
    EXPECT_EQ(Panel()->color.a, 0.85f) << "no raise";
    // Only the request is made inside the call; the load itself still waits for the next frame.
    Frame();
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneB);
    ASSERT_GT(FramesUntil([this] { return !canvas->IsTransitioning(); }), 0);
    EXPECT_FALSE(PanelShown());
}

TEST_F(FrameworkFadeTest, AChangeToAnUnknownSceneIsDroppedWithAnErrorLine) {
    canvas->TransitionIn("No_Such_Scene", Color(0, 0, 0, 0), false);
    EXPECT_FALSE(canvas->IsTransitioning());
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(canvas->SceneHistorical.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("No_Such_Scene"), std::string::npos);
    Fade(kSceneB);  // nothing was left blocked
}

TEST_F(FrameworkFadeTest, AStrayFadeInEndWhileIdleLoadsNothing) {
    // Posts the event without any change running. The handler has no scene to load and must
    // neither load nor report an error.
    EventManager::Instance()->PostNotification(&EventBase::evFadeInCompleted);
    Frames(3);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(Scenes::GetActiveSceneName(), kSceneA);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FrameworkFadeTest, FadeOutPanelFadeInRestartsAndFadeOutStacks) {
    // Both FadeIn and FadeOut of this part lower the opacity. They differ in what they do with a
    // fade that is already running.
    FadeOutPanel* out = canvas->GetFadeOutComponent();
    Panel()->GetGameObject()->SetActive(true);
    Panel()->color = Color(0, 0, 0, 1);
    out->FadeOut();
    out->FadeOut();  // a second one runs alongside
    // Each call makes its first step at once, and two fades take 2 * kDt each: 1 - 0.05 - 0.05 =
    // 0.9.
    EXPECT_NEAR(Panel()->color.a, 1.0f - 4 * kDt, 1e-5);
    out->FadeIn();  // stops the last one and starts anew
    // The restart makes one more immediate step, 0.9 - 0.05 = 0.85. No frame has passed between
    // these calls.
    EXPECT_NEAR(Panel()->color.a, 1.0f - 6 * kDt, 1e-5);
    out->StopFadeOut();
    EXPECT_FALSE(out->IsFading());
    // Hide the panel again: this is not a change.
    Panel()->GetGameObject()->SetActive(false);
}

TEST_F(FrameworkFadeTest, ObscurePanelCallsItsCallbackUntilOneIsDestroyed) {
    int calls = 0;
    // The callback is static, hence shared by all panels, and this one refers to the local calls.
    // It must be gone before the test returns.
    ObscurePanel::OnOutAnimationEnded = [&calls] { ++calls; };
    auto* panel = World::Get().CreateObject("ObscurePanel")->AddComponent<ObscurePanel>();
    panel->OutAnimationEnded();
    EXPECT_EQ(calls, 1);
    World::Get().DestroyImmediate(panel->GetGameObject());
    // Destroying a panel clears the shared callback, whichever panel it was meant for. A later
    // panel has to find it empty and skip it, since calling an empty std::function throws.
    EXPECT_FALSE(static_cast<bool>(ObscurePanel::OnOutAnimationEnded));
    auto* other = World::Get().CreateObject("ObscurePanel")->AddComponent<ObscurePanel>();
    other->OutAnimationEnded();  // nothing to call
    EXPECT_EQ(calls, 1);
}
