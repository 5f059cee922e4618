// The panel manager and its panels on the real templates, in the controls
// test scene: the modal counter (four Show, two PopIn), non-modal panels, a
// modal panel leaving with its scene giving its count back, the
// no-connection notice, click panels answered by touch, the picture and
// waiting panels, the self-removing pause panel, missing templates, the
// message panel's touch switch, the transition-time panel switch, and the
// templates' child-sized layout and animation wiring.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/ImageData.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "input/TouchObject2D.h"
#include "tests/PanelTestSupport.h"
#include "ui/ButtonBase.h"
#include "ui/DisablingPanel.h"
#include "ui/PanelADV.h"
#include "ui/PanelConfig.h"
#include "ui/PanelMessage.h"
#include "ui/PanelOk.h"
#include "ui/PanelOkCancel.h"
#include "ui/PanelPause.h"
#include "ui/PanelWait.h"
#include "ui/SoundManager.h"
#include "ui/ToggleBase.h"
#include "ui/TouchDisabler.h"
#include "tests/TestContent.h"

using namespace Kavro::Framework;
using namespace PanelTest;
using Engine::GameObject;
using Engine::WeakRef;

namespace {

// The overlay of a panel and whether its veil is being shown.
bool OverlayDriven(PanelBase* panel) {
    // Reads the animator's FadeIn parameter rather than its current state, so the answer tells
    // whether the panel asked for the veil, not how far the fade has got. A missing animator
    // counts as not shown.
    Engine::Animator* overlay = panel->ObscureAnimator.Get();
    return overlay && overlay->GetBool("FadeIn");
}
// The panel component sits on the template's PanelContent child, so its parent is the root of the
// copy, the object that carries the (Clone) name.
GameObject* CopyOf(PanelBase* panel) { return panel->GetTransform()->GetParent()->GetGameObject(); }

class UIManagerTest : public PanelFixture {};

// Creating a panel is separate from showing it: after 30 frames with no Show the content is still
// Hidden and the modal counter is still 0.
TEST_F(UIManagerTest, StartUpMakesTheManagerAndAPanelIsACopyUnderTheCanvasNotYetShown) {
    PanelMessage* panel = UI()->CreatePanelMessage("Ciao");
    ASSERT_NE(panel, nullptr);
    GameObject* copy = CopyOf(panel);
    EXPECT_EQ(copy->GetName(), "PanelMessage(Clone)");
    EXPECT_EQ(copy->GetTransform()->GetParent()->GetGameObject(), Find("Canvas"));
    EXPECT_EQ(UIManager::Canvas.Get(), Find("Canvas"));
    EXPECT_EQ(panel->GetText(), "Ciao");
    EXPECT_EQ(panel->ObscurePanel.Get(), FindBelow(copy, "ObscurePanel"));
    Frame(30);
    EXPECT_EQ(panel->ContentAnimator->CurrentStateName(), "Hidden");
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);
}

TEST_F(UIManagerTest, FourModalShowsDriveTheOverlayOfTheFirstThreeOnlyAndCountBackToZero) {
    // Weak references, because each copy destroys itself after its Hide and a raw pointer would
    // then dangle.
    std::vector<WeakRef<PanelMessage>> panels;
    for (int i = 0; i < 4; ++i) {
        PanelMessage* p = UI()->CreatePanelMessage("Messaggio " + std::to_string(i));
        ASSERT_NE(p, nullptr);
        p->Show(true);
        // The counter rises inside Show itself; no frame has run yet. The fourth panel therefore
        // finds three already counted and leaves its overlay undriven.
        EXPECT_EQ(PanelBase::ModalPanelCounter, i + 1);
        panels.push_back(p);
    }
    Frame(40);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(panels[i]->IsModal);
        // Only the overlay is held back for the fourth panel; its content still reaches the Shown
        // state like the others.
        EXPECT_EQ(panels[i]->HasToBeAnimated, i < 3);
        EXPECT_EQ(OverlayDriven(panels[i].Get()), i < 3);
        EXPECT_EQ(panels[i]->ContentAnimator->CurrentStateName(), "Shown");
    }
    for (int i = 0; i < 4; ++i) panels[i]->Hide();
    // The count drops during Hide, before any animation has run, so four calls take it from 4 to 0
    // at once while the copies still exist.
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);
    // The panel whose Hide brought the counter to 0 drives its overlay again.
    EXPECT_TRUE(panels[3]->HasToBeAnimated);
    FramesUntil([] { return CountNamed("PanelMessage(Clone)") == 0; }, 60);
    EXPECT_EQ(CountNamed("PanelMessage(Clone)"), 0) << "every copy goes when its disappearing animation ends";
}

// PopIn has a lower limit than Show: the second popped panel already leaves its overlay undriven,
// where three shown panels drive theirs.
TEST_F(UIManagerTest, TwoModalPopInsDriveTheOverlayOfTheFirstOnly) {
    PanelOk* first = UI()->CreatePanelOk(nullptr, "Uno");
    PanelOk* second = UI()->CreatePanelOk(nullptr, "Due");
    first->PopIn(true);
    second->PopIn(true);
    EXPECT_EQ(PanelBase::ModalPanelCounter, 2);
    Frame(40);
    EXPECT_TRUE(first->HasToBeAnimated);
    EXPECT_TRUE(OverlayDriven(first));
    EXPECT_FALSE(second->HasToBeAnimated);
    EXPECT_FALSE(OverlayDriven(second));
    EXPECT_EQ(first->ContentAnimator->CurrentStateName(), "Popped");
    EXPECT_GE(Plays("Pop"), 1) << "popping in plays the pop sound";
    // Taken while both panels are alive, since the raw pointers cannot be used to find out whether
    // the copies have gone.
    WeakRef<PanelOk> a(first), b(second);
    a->PopOut(true);
    b->PopOut(true);
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);
    FramesUntil([&] { return !a && !b; }, 60);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(UIManagerTest, ANonModalPanelSwitchesItsOverlayOffAndLeavesTheCounterAlone) {
    PanelWait* panel = UI()->CreatePanelWait("Un momento", nullptr);
    panel->Show(false);
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);
    // The overlay object is switched off inside Show, before any frame, so no veil can flash up
    // behind a non-modal panel.
    EXPECT_FALSE(panel->ObscurePanel->IsActiveSelf());
    Frame(40);
    EXPECT_EQ(panel->ContentAnimator->CurrentStateName(), "Shown");
    panel->Hide();
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);
}

TEST_F(UIManagerTest, AModalPanelLeavingWithItsSceneGivesItsCountBackSoLaterOverlaysStillFade) {
    // Without the count given back, four panels left up would keep the
    // counter at 4 and no later overlay would ever fade in again.
    for (int i = 0; i < 4; ++i) UI()->CreatePanelMessage("Resto su")->Show(true);
    // The notice is modal too, which brings the count to 5 with the four messages.
    UI()->ShowNoConnectionPanel();
    EXPECT_EQ(PanelBase::ModalPanelCounter, 5);
    Frame(20);
    ASSERT_TRUE(Engine::Scenes::LoadScene("Test_SceneA"));
    // Gives the scene change frames in which to finish, so that the panels of the old scene have
    // been destroyed before the checks.
    Frame(2);
    EXPECT_EQ(Engine::Scenes::GetActiveSceneName(), "Test_SceneA");
    EXPECT_EQ(CountNamed("PanelMessage(Clone)"), 0);
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);

    // The notice's own delayed Hide finds its panel gone and does nothing.
    Seconds(3.5);
    // The wait of 3.5 s goes past the notice's three-second delay. A Hide that still acted on the
    // lost panel would take the counter below 0.
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);

    PanelMessage* next = UI()->CreatePanelMessage("Nuova scena");
    ASSERT_NE(next, nullptr);
    next->Show(true);
    Frame(30);
    // With the counter back at 0 this panel is the first modal one again, so it must drive its
    // overlay.
    EXPECT_TRUE(next->HasToBeAnimated);
    EXPECT_TRUE(OverlayDriven(next));
}

TEST_F(UIManagerTest, ThePausePanelRemovesItselfAtItsFirstFrameAndGivesItsCountBack) {
    GameObject* copy = UI()->CreatePanel("PanelPause");
    ASSERT_NE(copy, nullptr);
    WeakRef<GameObject> alive(copy);
    // CreatePanel returns the root of the copy, so the panel component is searched for below it;
    // true includes inactive children.
    copy->GetComponentInChildren<PanelPause>(true)->Show(true);
    EXPECT_EQ(PanelBase::ModalPanelCounter, 1);
    Frame(2);
    EXPECT_FALSE(alive);
    // Show had counted the panel and nobody calls Hide here, so its removal has to give the count
    // back.
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);
}

TEST_F(UIManagerTest, TheNoConnectionNoticeShowsTheItalianTextAndHidesItselfAfterThreeSeconds) {
    UI()->ShowNoConnectionPanel();
    std::vector<PanelMessage*> found = Engine::World::Get().FindObjectsOfType<PanelMessage>();
    ASSERT_EQ(found.size(), 1u);
    // Kept weakly so that the end of the test can see the notice disappear.
    WeakRef<PanelMessage> notice(found[0]);
    EXPECT_EQ(notice->GetText(), "Nessuna connessione a Internet.\nControlla la rete e riprova.");
    EXPECT_EQ(PanelBase::ModalPanelCounter, 1);
    // The two waits add up to 3.05 s and bracket the three-second delay: still up at 2.9 s,
    // leaving just after 3 s.
    Seconds(2.9);
    EXPECT_FALSE(notice->IsLeaving());
    EXPECT_EQ(Count("evShowPanel"), 1);
    Seconds(0.15);
    EXPECT_TRUE(notice->IsLeaving());
    // The count is given back as the notice starts leaving, while its disappearing animation is
    // still running.
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);
    FramesUntil([&] { return !notice; }, 60);
    EXPECT_FALSE(notice);
    // Checked once the notice has gone; one show event and one hide event make up its whole life.
    EXPECT_EQ(Count("evHidePanel"), 1);
}

// Which button answers what, on each click panel.
struct ClickCase {
    const char* panel;
    const char* button;
    PossibleResponses answer;
};

// Takes the panel fixture and adds a ClickCase parameter, so each button runs as a separate test
// in a scene of its own.
class ClickPanelTest : public UIManagerTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickPanelTest, ATapOnItsButtonAnswersOnceAndTheHandlerHidesIt) {
    const ClickCase& c = GetParam();
    std::vector<PossibleResponses> answers;
    // Each factory returns its own panel class and wants a callback of its own signature, so the
    // branches differ while the rest of the test works through the base pointer.
    PanelBase* panel = nullptr;
    const std::string name = c.panel;
    if (name == "PanelOk") {
        // The callback stores the answer and hides the panel it is handed. It captures answers by
        // reference, which outlives the panel because the test waits for the copy to go.
        panel = UI()->CreatePanelOk([&](PossibleResponses r, PanelOk* p) { answers.push_back(r); p->Hide(); }, "Pronto?");
    } else if (name == "PanelOkCancel") {
        panel = UI()->CreatePanelOkCancel([&](PossibleResponses r, PanelOkCancel* p) { answers.push_back(r); p->Hide(); }, "Sicuro?");
    } else if (name == "PanelADV") {
        panel = UI()->CreatePanelADV([&](PossibleResponses r, PanelADV* p) { answers.push_back(r); p->Hide(); },
                                     Engine::Resources::Load<Engine::Sprite>("Info/HowToTap"));
    } else {
        // Every name not matched above ends up here, so a new panel in the parameter list needs
        // its own branch or it would silently be tested as PanelConfig.
        panel = UI()->CreatePanelConfig([&](PossibleResponses r, PanelConfig* p) { answers.push_back(r); p->Hide(); });
    }
    ASSERT_NE(panel, nullptr);
    // The panel hides itself from its own callback and later disappears, so it is followed through
    // a weak reference from here on.
    WeakRef<PanelBase> alive(panel);
    panel->Show(true);
    // Lets the entrance animation finish, so the button is in its final place when it is tapped.
    Frame(40);
    GameObject* button = FindBelow(CopyOf(panel), c.button);
    ASSERT_NE(button, nullptr);
    Tap(button);
    // Fatal on purpose, since the next line reads the first element.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], c.answer);
    // A second tap while the panel leaves is not a second answer.
    if (alive) Tap(button);
    EXPECT_EQ(answers.size(), 1u);
    // Reaching exactly 0 also shows that Hide ran once: the second tap neither added an answer nor
    // took another count away.
    EXPECT_EQ(PanelBase::ModalPanelCounter, 0);
    FramesUntil([&] { return !alive; }, 60);
    EXPECT_FALSE(alive);
}

INSTANTIATE_TEST_SUITE_P(Panels, ClickPanelTest,
                         ::testing::Values(ClickCase{"PanelOk", "ButtonOk", PossibleResponses::YES},
                                           ClickCase{"PanelOkCancel", "ButtonOk", PossibleResponses::YES},
                                           ClickCase{"PanelOkCancel", "ButtonCancel", PossibleResponses::CANCEL},
                                           ClickCase{"PanelADV", "ButtonClose", PossibleResponses::CLOSE},
                                           ClickCase{"PanelConfig", "ButtonClose", PossibleResponses::CLOSE}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores. PanelOkCancel appears twice in the list, so the button
                             // is part of the name, as in PanelOkCancel_ButtonCancel.
                             return std::string(info.param.panel) + "_" + info.param.button;
                         });

TEST_F(UIManagerTest, AClickWithoutSubscriberDoesNothingAndADestroyedPanelDropsItsSubscriptions) {
    PanelOk* panel = UI()->CreatePanelOk(nullptr, "Nessuno ascolta");
    panel->Show(true);
    Frame(40);
    GameObject* button = FindBelow(CopyOf(panel), "ButtonOk");
    auto* base = button->GetComponent<ButtonBase>();
    // The panel subscribes to its button even when no callback was passed, so the missing callback
    // is dealt with when the click arrives.
    EXPECT_EQ(base->OnButtonReleased.Count(), 1);
    Tap(button);
    EXPECT_FALSE(panel->IsLeaving()) << "a click does not hide a panel by itself";
    // The modal count still stands at 1, because hiding is left to the callback and there is none
    // here.
    EXPECT_EQ(PanelBase::ModalPanelCounter, 1);
    panel->Hide();
}

TEST_F(UIManagerTest, PictureAndWaitingPanelsShowWhatTheyAreGiven) {
    auto picture = Engine::Resources::Load<Engine::Sprite>("Info/HowToPinch");
    PanelADV* adv = UI()->CreatePanelADV(nullptr, picture);
    ASSERT_NE(adv, nullptr);
    // Compares the loaded objects themselves, so the panel has to hold the very sprite it was
    // given.
    EXPECT_EQ(adv->GetImage(), picture);

    auto spinner = Engine::Resources::Load<Engine::Sprite>("UI/Spinner");
    // No sprite is passed for the animation, and the panel must still be made with its text.
    PanelWait* wait = UI()->CreatePanelWait("Attendere…", nullptr);
    EXPECT_EQ(wait->GetText(), "Attendere…");
    GameObject* animation = FindBelow(CopyOf(wait), "Animation");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetTransform()->GetParent()->GetGameObject()->GetName(), "Text");
    auto star = Engine::Resources::Load<Engine::Sprite>("UI/StarOn");
    // Replaces text and picture on an existing panel, before it has been shown.
    wait->SetContent("Ancora un attimo", star);
    EXPECT_EQ(wait->GetText(), "Ancora un attimo");
    EXPECT_EQ(animation->GetComponent<Engine::Image>()->sprite, star);
    // The spinner turns clockwise.
    wait->Show(true);
    Frame(15);
    // Turning clockwise lowers z, which may read as a negative angle or as one just under 360: -40
    // and 320 are the same turn. Both forms are accepted, and the one-degree margin rules out a
    // spinner that has not moved.
    float z = animation->GetTransform()->GetLocalEulerAngles().z;
    EXPECT_TRUE(z < -1.0f || z > 181.0f) << z;
}

TEST_F(UIManagerTest, AMissingTemplateOrCanvasIsLoggedAndMakesNothing) {
    // The check below searches the collected errors for a logged text, so logging has to be on
    // before the failing call.
    DLog::SetLogEnable(true);
    const int before = Engine::World::Get().ObjectCount();
    EXPECT_EQ(UI()->CreatePanel("PanelDoesNotExist"), nullptr);
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "ATTENZIONE: non è stato trovato alcun prefab per il pannello generico PanelDoesNotExist nella cartella "
                        "PanelPrefabs/"),
              errors.end());
    // An unchanged object count shows that the failed call left no half-built copy behind.
    EXPECT_EQ(Engine::World::Get().ObjectCount(), before);

    // An inactive canvas is treated like a missing one: the template exists, yet no copy is made.
    Find("Canvas")->SetActive(false);
    EXPECT_EQ(UI()->CreatePanelMessage("Senza interfaccia"), nullptr);
    EXPECT_EQ(CountNamed("PanelMessage(Clone)"), 0);
}

TEST_F(UIManagerTest, TheSceneBehindAMessageCannotBeTouchedUntilItHasGone) {
    GameObject* go = Engine::World::Get().CreateObject("Touchable");
    auto* touchable = go->AddComponent<TouchObject2D>();
    auto* disabler = Engine::World::Get().CreateObject("Disabler")->AddComponent<TouchDisabler>();
    // The disabler acts on the objects in this list, so the touchable has to be in it before the
    // message is shown.
    disabler->ToDisable.push_back(touchable);
    Frame();
    PanelMessage* message = UI()->CreatePanelMessage("Aspetta");
    WeakRef<PanelMessage> alive(message);
    message->Show(true);
    Frame(2);
    EXPECT_TRUE(touchable->DisableTouch);
    message->Hide();
    Frame(5);
    // Five frames after Hide the panel is still animating out, and touch must stay off for that
    // whole time and not merely until Hide is called.
    EXPECT_TRUE(touchable->DisableTouch) << "still leaving";
    FramesUntil([&] { return !alive; }, 60);
    // Read once the copy has been destroyed, which is the point where touch comes back.
    EXPECT_FALSE(touchable->DisableTouch);
}

TEST_F(UIManagerTest, DisablingPanelFollowsTheInformationTransitions) {
    GameObject* blocker = Engine::World::Get().CreateObject("StoppingTouches");
    // Starts inactive, so that the first check can pass only if the start event switched the
    // object on.
    blocker->SetActive(false);
    auto* panel = Engine::World::Get().CreateObject("Switch")->AddComponent<DisablingPanel>();
    panel->Panel = blocker;
    Frame();
    Post(EventBase::evStartInfoTransition);
    EXPECT_TRUE(blocker->IsActiveSelf());
    Post(EventBase::evEndInfoTransition);
    EXPECT_FALSE(blocker->IsActiveSelf());
}

TEST_F(UIManagerTest, PanelSoundsFollowTheEffectsSwitch) {
    UI()->CreatePanelMessage("Con suono")->Show(true);
    Frame(40);
    EXPECT_EQ(Plays("PanelIn"), 1);
    SoundManager::Instance()->SetEffectsOn(false);
    UI()->CreatePanelMessage("Senza suono")->Show(true);
    Frame(40);
    // Plays counts over the whole test, so a total still at 1 means that the second panel made no
    // sound.
    EXPECT_EQ(Plays("PanelIn"), 1);
}

// ----- the templates themselves -----

const char* const kPanels[] = {"PanelMessage", "PanelOk",     "PanelOkCancel",    "PanelADV",
                               "PanelWait",    "PanelConfig", "PanelKidsControl", "PanelPause"};

// Inspects the templates as loaded, without making copies, so a broken one is named by the trace
// even if no other test opens it.
TEST_F(UIManagerTest, EveryTemplateHasTheOverlayAndContentWithTheirAnimatorsAndPanelComponent) {
    for (const char* name : kPanels) {
        SCOPED_TRACE(name);
        GameObject* tpl = Engine::Resources::LoadTemplate(std::string("PanelPrefabs/") + name);
        ASSERT_NE(tpl, nullptr);
        // The two parts are found by name, so renaming either child in a template breaks this
        // test; CreatePanelMessage's copy is checked for ObscurePanel in the same way.
        Engine::Transform* overlay = tpl->GetTransform()->Find("ObscurePanel");
        Engine::Transform* content = tpl->GetTransform()->Find("PanelContent");
        ASSERT_NE(overlay, nullptr);
        ASSERT_NE(content, nullptr);
        auto* overlayAnimator = overlay->GetGameObject()->GetComponent<Engine::Animator>();
        auto* contentAnimator = content->GetGameObject()->GetComponent<Engine::Animator>();
        // Fatal, because the parameter lookups below go through both controllers.
        ASSERT_TRUE(overlayAnimator && overlayAnimator->controller);
        ASSERT_TRUE(contentAnimator && contentAnimator->controller);
        // FindParameter answers with an index, so 0 is a valid find and a negative value means
        // that the parameter is absent.
        EXPECT_GE(overlayAnimator->controller->FindParameter("FadeIn"), 0);
        EXPECT_GE(contentAnimator->controller->FindParameter("PanelIn"), 0);
        EXPECT_GE(contentAnimator->controller->FindParameter("Pop"), 0);
        EXPECT_GE(contentAnimator->controller->FindParameter("shake"), 0);
        // Asking for the base class finds whichever concrete panel the template carries on its
        // content.
        auto* panel = content->GetGameObject()->GetComponent<PanelBase>();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->AudioIn && panel->AudioOut) << "every panel sounds as it comes and goes";
        EXPECT_NE(overlay->GetGameObject()->GetComponent<Engine::Image>(), nullptr);
    }
}

// The clips drive the panels by calling methods by name from animation events. The end event of a
// disappearing clip must sit on its last frame, since the copy goes when that animation ends.
TEST_F(UIManagerTest, ThePanelClipsCallTheFourPhasesAndTheLastFrameOfEachDisappearanceEndsIt) {
    auto controller = Engine::AnimatorController::Load("PanelPrefabs/Anim/Panel");
    ASSERT_NE(controller, nullptr);
    struct Expect {
        const char* state;
        const char* first;
        const char* last;
    };
    for (const Expect& e : {Expect{"In", "InAnimationStart", "InAnimationEnd"}, Expect{"PopIn", "InAnimationStart", "InAnimationEnd"},
                            Expect{"Out", "OutAnimationStart", "OutAnimationEnd"},
                            Expect{"PopOut", "OutAnimationStart", "OutAnimationEnd"}}) {
        SCOPED_TRACE(e.state);
        int index = controller->FindState(e.state);
        ASSERT_GE(index, 0);
        auto clip = controller->States()[index].clip;
        ASSERT_NE(clip, nullptr);
        // With exactly two events, front and back cover them all, so an extra call slipped into a
        // clip fails here.
        ASSERT_EQ(clip->Events().size(), 2u);
        EXPECT_EQ(clip->Events().front().functionName, e.first);
        EXPECT_EQ(clip->Events().front().time, 0.0f);
        EXPECT_EQ(clip->Events().back().functionName, e.last);
        // The end event is placed exactly at the clip's length; earlier, the phase would end while
        // the panel is still moving.
        EXPECT_FLOAT_EQ(clip->Events().back().time, clip->Length());
        // The event holds just a method name, so the name must also be known to PanelBase's
        // registered type. Renaming a phase method means changing both the clips and the
        // registration.
        EXPECT_NE(Engine::ComponentRegistry::Of<PanelBase>()->FindMethod(e.first), nullptr);
        EXPECT_NE(Engine::ComponentRegistry::Of<PanelBase>()->FindMethod(e.last), nullptr);
    }
    // The sounds fit inside the clips that stop them.
    auto in = controller->States()[controller->FindState("In")].clip;
    auto out = controller->States()[controller->FindState("Out")].clip;
    auto pop = controller->States()[controller->FindState("PopIn")].clip;
    // Each sound may last at most as long as its clip, otherwise the end of the animation would
    // cut it off.
    EXPECT_LE(Engine::Resources::Load<Engine::AudioClip>("PanelPrefabs/Sounds/PanelIn")->Length(), in->Length());
    EXPECT_LE(Engine::Resources::Load<Engine::AudioClip>("PanelPrefabs/Sounds/PanelOut")->Length(), out->Length());
    EXPECT_LE(Engine::Resources::Load<Engine::AudioClip>("PanelPrefabs/Sounds/Pop")->Length(), pop->Length());
}

TEST_F(UIManagerTest, EveryTemplateIsLaidOutForChildrenBigControlsAndReadableText) {
    for (const char* name : kPanels) {
        SCOPED_TRACE(name);
        GameObject* tpl = Engine::Resources::LoadTemplate(std::string("PanelPrefabs/") + name);
        ASSERT_NE(tpl, nullptr);
        int controls = 0, texts = 0;
        // The walk includes inactive objects, so hidden controls are measured too. Returning true
        // at the end keeps it going into the children.
        tpl->VisitDepthFirst(true, [&](const GameObject* g) {
            const bool control = g->GetComponent<ButtonBase>() || g->GetComponent<ToggleBase>();
            if (control) {
                ++controls;
                Engine::Vec2 size = g->GetComponent<Engine::RectTransform>()->sizeDelta;
                // Tests the shorter side, so a wide but flat button of 300 by 100 fails.
                EXPECT_GE(std::min(size.x, size.y), 120.0f) << g->GetName();
            }
            if (auto* text = g->GetComponent<Engine::Text>()) {
                ++texts;
                EXPECT_GE(text->fontSize, 40.0f) << g->GetName();
                EXPECT_FALSE(text->raycastTarget) << g->GetName() << ": texts must not catch touches";
            }
            return true;
        });
        // A template in which the walk met neither texts nor controls would pass every check above
        // without testing anything.
        EXPECT_GT(texts + controls, 0);
    }
}

}  // namespace

// ----- the real binary, headless, with screenshots -----

namespace {

// Channels run from 0 to 255, so Sum goes up to 765 for white. The value -1 in each channel marks
// a picture that could not be read.
struct Pixel {
    int r = 0, g = 0, b = 0;
    int Sum() const { return r + g + b; }
};

class PanelScreenshotTest : public ::testing::Test {
protected:
    // Runs the program once for the whole suite; the tests then read the static status, output and
    // pictures, so none of them depends on another having run first.
    static void SetUpTestSuite() {
        namespace fs = std::filesystem;
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("lumivarra-panel-shots-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, so old pictures
        // cannot pass for new ones.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::create_directories(dir / "shots");
        // Every panel type and the gate, each once it is fully in, over the
        // controls scene; a held button; the gate shaking; the pause panel
        // (gone at once).
        std::ofstream(dir / "script.txt") << R"(frames 5
screenshot scene
touch down 1 320 580
frames 2
screenshot pressed
touch up 1 320 580
wait 0.5
panel Message
wait 1
screenshot message
hide-panels
wait 1
panel Ok pop
wait 1
screenshot ok
hide-panels
wait 1
panel OkCancel
wait 1
screenshot okcancel
hide-panels
wait 1
panel ADV show Backgrounds/Starfield
wait 1
screenshot adv
hide-panels
wait 1
panel Wait
wait 1.25
screenshot wait
hide-panels
wait 1
panel Config
wait 1
screenshot config
hide-panels
wait 1
panel Pause
wait 0.5
screenshot pause
tap-object ButtonGate
wait 1
screenshot gate
tap-object Key9
frames 8
screenshot gate_shake
quit
)";
        // The script file is already complete here, since its temporary stream closed at the end
        // of the statement above. With a fixed step of 0.02 s, a wait of 1 covers 50 frames, and
        // the fixed seed helps the pictures repeat. Error output is merged into the captured text.
        std::string cmd = std::string(LUMIVARRA_BINARY) + " --headless --fixed-dt 0.02 --seed 1 --lang it --scene Test_Panels --content " +
                          LUMIVARRA_CONTENT_DIR + TestContent::ExtraContentArgs() + " --data-dir " + (dir / "data").string() + " --script " +
                          (dir / "script.txt").string() + " --screenshot-dir " + (dir / "shots").string() + " 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        // If the process cannot be started, status stays at -1, and the assertion at the top of
        // each test reports it.
        if (!p) return;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
        // Called after the output has been read to its end, so the program cannot block on a full
        // pipe. pclose waits for it to finish and returns the raw wait status, from which the exit
        // code is taken; an end by signal becomes -1.
        int raw = pclose(p);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    static void TearDownTestSuite() {
        // With an error code, remove_all reports a failure through it instead of throwing, so
        // cleaning up cannot fail the suite.
        std::error_code ec;
        // Setting this environment variable to any value keeps the folder, so the pictures can be
        // looked at after a failure.
        if (!std::getenv("LUMIVARRA_KEEP_SHOTS")) std::filesystem::remove_all(dir, ec);
    }
    // The pixel at design point (x, y), origin top-left.
    static const Engine::ImageData& Image(const std::string& shot) {
        // Each picture is decoded at its first use and kept for the later pixel reads. References
        // into a std::map stay valid as more entries are added, so returning one is fine.
        static std::map<std::string, Engine::ImageData> decoded;
        auto it = decoded.find(shot);
        if (it == decoded.end()) {
            // The empty entry goes in before loading, so a file that cannot be read is remembered
            // as an empty image and not tried again. Callers test Empty for that.
            it = decoded.emplace(shot, Engine::ImageData()).first;
            Engine::ImageData::LoadFile((dir / "shots" / (shot + ".png")).string(), it->second);
        }
        return it->second;
    }
    static Pixel At(const std::string& shot, int x, int y) {
        const Engine::ImageData& image = Image(shot);
        if (image.Empty()) return {-1, -1, -1};
        // Rows follow one another with four bytes per pixel. In a picture 1920 wide, (200, 600)
        // starts at byte (600 * 1920 + 200) * 4 = 4608800. The coordinates are not checked, so
        // they must lie inside the picture.
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Mean of r + g + b over the rows [top, bottom) of a shot.
    static double Strip(const std::string& shot, int top, int bottom) {
        const Engine::ImageData& image = Image(shot);
        if (image.Empty()) return -1;
        double sum = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width; ++x) {
                const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
                sum += p[0] + p[1] + p[2];
            }
        // Dividing by the number of pixels gives a mean between 0 and 765, whatever the strip's
        // height. The strip must have at least one row.
        return sum / (static_cast<double>(bottom - top) * image.width);
    }
    static inline std::filesystem::path dir;
    static inline std::string output;
    // Holds -1 until the program has run and exited normally, so a run that never started cannot
    // look like success.
    static inline int status = -1;
};

TEST_F(PanelScreenshotTest, TheScriptRunsAndWritesEveryShot) {
    // Prints everything the program wrote when it fails, which is the main clue to a script that
    // stopped halfway.
    ASSERT_EQ(status, 0) << output;
    for (const char* shot : {"scene", "pressed", "message", "ok", "okcancel", "adv", "wait", "config", "pause", "gate", "gate_shake"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

TEST_F(PanelScreenshotTest, EveryPanelIsAWhiteCardOverADarkenedScene) {
    ASSERT_EQ(status, 0) << output;
    // The strip below every card, and a point just inside each card's left
    // edge, halfway down.
    struct Shot {
        const char* name;
        // Lies within 40 pixels of the card's left edge: the pixel at cardX must be white, and the
        // one 40 further left must already be outside.
        int cardX;
    };
    // The undarkened scene gives the reference, so the veil is judged by ratio: with a reference
    // mean of 400, a veiled strip has to stay under 300.
    const double below = Strip("scene", 1000, 1080);
    for (const Shot& shot : {Shot{"message", 400}, Shot{"ok", 400}, Shot{"okcancel", 350}, Shot{"adv", 350}, Shot{"wait", 550},
                             Shot{"config", 350}, Shot{"gate", 230}}) {
        SCOPED_TRACE(shot.name);
        EXPECT_LT(Strip(shot.name, 1000, 1080), below * 0.75) << "the veil darkens the scene";
        // Asks for more than 705 out of 765, that is an average above 235 in each channel, which
        // leaves room for slight shading of the card.
        EXPECT_GT(At(shot.name, shot.cardX, 540).Sum(), 3 * 235) << "white card";
        EXPECT_LT(At(shot.name, shot.cardX - 40, 540).Sum(), 3 * 200) << "outside the card";
    }
}

TEST_F(PanelScreenshotTest, TheHeldButtonIsShadedTheGateKeysAreIndigoAndThePausePanelNeverShows) {
    ASSERT_EQ(status, 0) << output;
    // The pill's face, left of its caption.
    const Pixel up = At("scene", 200, 600), down = At("pressed", 200, 600);
    // The margin of 30 on the summed channels keeps small rendering differences from passing as a
    // pressed look.
    EXPECT_LT(down.Sum(), up.Sum() - 30) << "the pressed look";
    // Key 5's face, left of its digit.
    const Pixel key = At("gate", 1290, 620);
    // Blue has to lead red clearly and also be bright in itself; a dark grey key would fail both
    // checks.
    EXPECT_GT(key.b, key.r + 40);
    EXPECT_GT(key.b, 150);
    // The shaking card has moved off its place: its left edge column differs.
    const Pixel still = At("gate", 214, 500), shaking = At("gate_shake", 214, 500);
    // The second picture is taken 8 frames after Key9 is tapped, 0.16 s at the fixed step, while
    // the card is still shaking. The sample lies at the card's left edge, where a small shift
    // changes the colour.
    EXPECT_NE(still.Sum(), shaking.Sum());
    // Nothing of the pause panel is left on screen.
    const Pixel scene = At("scene", 960, 790), pause = At("pause", 960, 790);
    // Compares the same spot before and after the pause panel came and went. A tolerance of 12 on
    // the sum allows about 4 per channel, far less than a white card or a veil would change.
    EXPECT_NEAR(pause.Sum(), scene.Sum(), 12);
}

}  // namespace
