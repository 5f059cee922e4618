// The information scene in process, on a fixed frame clock.
// Fading elements: the base fades and their state rules, the lines' stepped
// alphas, the sprite fade, the inner bar-and-label element, the disabler's
// touch switch and its left-panel / inner-view groups, the radius and axis
// gauges (targets, speeds, damping, the end of the opening).
// The real "InfoPlanet_Scene" for every body: visited flag, texts, symbol,
// inner view, model, tilt equal to the drawn axis, spin and finger rotation
// after the opening, light boost, the comet's and the belt's specials, the
// layouts and panels, the surface scene opened, and a missing or unknown
// remembered body.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AxisButton.h"
#include "app/ButtonInterno.h"
#include "app/ControllerInfoScene.h"
#include "app/InfoInnerElement.h"
#include "app/InfoLeftPanel.h"
#include "app/InfoMovingLine.h"
#include "app/InfoPlanetDataHandler.h"
#include "app/InfoPlanetTransformer.h"
#include "app/InfoUIDisabler.h"
#include "app/InfoUILines.h"
#include "app/InfoUIRadius.h"
#include "app/InfoUiAxis.h"
#include "app/ObjectRotation.h"
#include "app/OtherInfoPanel.h"
#include "app/PlanetInfo.h"
#include "app/RotationAroundPlanet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "framework/PersistentCanvas.h"
#include "input/TouchRotator.h"
#include "tests/FrameworkTestScenes.h"
#include "ui/LocalizationManager.h"

using namespace Engine;
using namespace Kavro::Framework;
using namespace Lumivarra;

namespace {

// Builds single fading elements by hand instead of loading a scene that holds them, then drives
// them by posting events and stepping fixed frames of 0.025 s. SetUp boots a scene first because
// Post needs an event manager to be there. The tests read progress straight from the images, texts
// and recorded events. Fade speeds follow one rule: a multiplier of 20 is 1 per second, so one
// unit is 0.05 per second.
class InfoElementsTest : public FrameworkTest::FrameworkSceneFixture {
protected:
    void SetUp() override {
        FrameworkSceneFixture::SetUp();
        Boot("Test_SceneA");
    }
    static void Post(const EventBase* ev) { EventManager::Instance()->PostNotification(ev); }
    // Puts the image on an object of its own, apart from the element that will fade it. Alpha and
    // fill are separate starting values, since some elements fade an image and others fill it as a
    // bar.
    static Image* NewImage(float alpha, float fill = 1.0f) {
        GameObject* g = World::Get().CreateObject("Img");
        Image* i = g->AddComponent<Image>();
        i->SetColor(Color(1, 1, 1, alpha));
        i->SetFillAmount(fill);
        return i;
    }
    static Text* NewText(float alpha) {
        GameObject* g = World::Get().CreateObject("Txt");
        Text* t = g->AddComponent<Text>();
        t->SetColor(Color(1, 1, 1, alpha));
        return t;
    }
    // T needs the lists, event names and StartVisible flag that are set here. The object is
    // inactive while they are filled in, so the component comes to life with its final settings
    // and not with its defaults. The order of the images matters to callers: the gauges treat the
    // last one as their bar.
    template <class T>
    static T* NewElement(std::vector<Image*> images, std::vector<Text*> texts, const char* appear,
                         const char* disappear, bool visible) {
        GameObject* g = World::Get().CreateObject("Element");
        g->SetActive(false);
        T* e = g->AddComponent<T>();
        for (Image* i : images) e->Immagini.emplace_back(i);
        for (Text* t : texts) e->Testi.emplace_back(t);
        e->EventAppearName = appear;
        e->EventDisappearName = disappear;
        e->StartVisible = visible;
        g->SetActive(true);
        Frame();  // first frame: subscribed
        return e;
    }
};

TEST_F(InfoElementsTest, BaseFadeFollowsTheStateRulesAndReversesFromWhereItStands) {
    Image* image = NewImage(0.0f);
    Text* text = NewText(0.0f);
    auto* e = NewElement<InfoUIElement>({image}, {text}, "evInfoUIAppear", "evInfoUIDisappear", false);
    // Invisible: a disappear event changes nothing.
    Post(&EventBase::evInfoUIDisappear);
    Frames(3);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.0f);
    EXPECT_EQ(e->state, InfoUIElement::InternalState::Invisible);
    // FadeMultiplierIn 20: 1 per second, so 0.5 after 20 steps of 0.025 s
    // (the first one runs as the event arrives).
    e->FadeMultiplierIn = 20.0f;
    Post(&EventBase::evInfoUIAppear);
    Frames(19);
    // The tolerance is just over one step of 0.025, so a fade that is one frame early or late
    // still passes.
    EXPECT_NEAR(image->GetColor().a, 0.5f, 0.03f);
    EXPECT_NEAR(text->GetColor().a, image->GetColor().a, 1e-5f);
    // A second appear is ignored; a disappear turns back from here.
    Post(&EventBase::evInfoUIAppear);
    e->FadeMultiplierOut = 20.0f;
    Post(&EventBase::evInfoUIDisappear);
    // Read after the post, so a first fade-out step taken as the event arrives is already
    // included.
    const float before = image->GetColor().a;
    Frames(5);
    EXPECT_LT(image->GetColor().a, before);
    // Five frames at 1 per second take about 0.125 off a value near 0.5. Staying above 0.2 shows
    // that the fade continues from where it stood and does not drop to zero.
    EXPECT_GT(image->GetColor().a, 0.2f);
    EXPECT_GT(FramesUntil([&] { return image->GetColor().a <= 0.0f && text->GetColor().a <= 0.0f; }), 0);
    // Then visible within about one second.
    Post(&EventBase::evInfoUIAppear);
    const int frames = FramesUntil([&] { return image->GetColor().a >= 1.0f; });
    // A full fade at 1 per second is about 40 frames, and the tolerance allows four frames either
    // way.
    EXPECT_NEAR(frames * kDt, 1.0, 0.1);
}

// Checks the staggered start of the lines, where a line's position in Render decides its first
// alpha. The multiplier is left at its default here, unlike in the tests that speed the fade up.
TEST_F(InfoElementsTest, LinesStepOneAlphaStepPerLinePerFrame) {
    std::vector<LineRenderer*> lines;
    GameObject* g = World::Get().CreateObject("Lines");
    g->SetActive(false);
    auto* e = g->AddComponent<InfoUILines>();
    for (int i = 0; i < 3; ++i) {
        GameObject* l = World::Get().CreateObject("Line");
        // Kept in the same order as Render, so lines[i] below is the element's line i.
        lines.push_back(l->AddComponent<LineRenderer>());
        e->Render.emplace_back(lines.back());
    }
    e->Immagini.emplace_back(NewImage(0.0f));
    e->EventAppearName = "evInfoUIAppear";
    e->EventDisappearName = "evInfoUIDisappear";
    g->SetActive(true);
    Frame();
    // The first step runs as the event arrives; after a frame of 0.02 s the
    // three lines start at 0, 0.001 and 0.002.
    World::Get().Step(0.02);
    Post(&EventBase::evInfoUIAppear);
    // One step is 0.02 s x 0.05 per second = 0.001, and line i starts i steps up, so the first
    // line is still exactly at zero and the third is at 0.002. No frame may run between the post
    // and these checks, or the alphas would move on.
    ASSERT_EQ(lines[0]->GetColorGradient().Evaluate(0.0f).a, 0.0f);
    EXPECT_NEAR(lines[1]->GetColorGradient().Evaluate(0.0f).a, 0.001f, 1e-6f);
    EXPECT_NEAR(lines[2]->GetColorGradient().Evaluate(1.0f).a, 0.002f, 1e-6f);
    // White at both ends.
    EXPECT_FLOAT_EQ(lines[2]->GetColorGradient().Evaluate(0.5f).r, 1.0f);
}

TEST_F(InfoElementsTest, MovingLineFadesItsMaterialBackToItsStartingAlpha) {
    GameObject* g = World::Get().CreateObject("Moving");
    g->SetActive(false);
    auto* sprite = g->AddComponent<SpriteRenderer>();
    // Set before the object is activated, because the element takes its upper limit from the
    // material when it starts. The check of maxAlpha below depends on this order.
    sprite->GetMaterial()->color.a = 0.6f;
    auto* e = g->AddComponent<InfoMovingLine>();
    e->EventAppearName = "evInfoUIAppear";
    e->EventDisappearName = "evInfoUIDisappear";
    e->StartVisible = true;
    e->FadeMultiplierIn = e->FadeMultiplierOut = 20.0f;
    g->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(e->maxAlpha, 0.6f);
    Post(&EventBase::evInfoUIDisappear);
    ASSERT_GT(FramesUntil([&] { return sprite->GetMaterial()->color.a <= 0.0f; }), 0);
    Post(&EventBase::evInfoUIAppear);
    const int frames = FramesUntil([&] { return sprite->GetMaterial()->color.a >= 0.6f; });
    // From 0 to 0.6 at 1 per second is 0.6 s, or 24 frames.
    EXPECT_NEAR(frames * kDt, 0.6, 0.06);
    // Five further frames would add 0.125 and reach about 0.72 if the fade did not stop. One step
    // of overshoot, 0.025, is allowed.
    Frames(5);
    EXPECT_LT(sprite->GetMaterial()->color.a, 0.6f + 0.03f) << "stops at the starting alpha";
}

// The phases run strictly one after the other on the way in: bar, label, then evEndInfoTransition.
// On the way out the bar and the label go together.
TEST_F(InfoElementsTest, InnerElementFillsThenShowsItsLabelThenEndsTheTransition) {
    Image* bar = NewImage(1.0f, 0.0f);
    Text* label = NewText(0.0f);
    auto* e = NewElement<InfoInnerElement>({bar}, {label}, "evAppearInnerInfo", "evDisapperInnerInfo", false);
    e->FadeMultiplierIn = e->FadeMultiplierOut = 20.0f;
    Post(&EventBase::evAppearInnerInfo);
    Frames(10);
    EXPECT_GT(bar->GetFillAmount(), 0.1f);
    EXPECT_EQ(label->GetColor().a, 0.0f) << "the label waits for the bar";
    // The event is the signal that both phases are over, so the bar and the label are checked once
    // it has been recorded.
    ASSERT_GT(FramesUntil([&] { return EventIndex("evEndInfoTransition") >= 0; }), 0);
    EXPECT_FLOAT_EQ(bar->GetFillAmount(), 1.0f);
    EXPECT_GE(label->GetColor().a, 1.0f);
    // Hiding: the label at twice the speed, the bar with it.
    Post(&EventBase::evDisapperInnerInfo);
    const int frames = FramesUntil([&] { return bar->GetFillAmount() <= 0.0f && label->GetColor().a <= 0.0f; });
    // At multiplier 20 the plain speed is 1 per second; twice that clears a full label in 0.5 s,
    // about 20 frames.
    EXPECT_NEAR(frames * kDt, 0.5, 0.08);
}

TEST_F(InfoElementsTest, InnerElementWithAnOpaqueLabelEndsRightAfterItsBar) {
    Image* bar = NewImage(1.0f, 0.0f);
    Text* label = NewText(1.0f);
    auto* e = NewElement<InfoInnerElement>({bar}, {label}, "evAppearInnerInfo", "evDisapperInnerInfo", false);
    e->FadeMultiplierIn = 20.0f;
    Post(&EventBase::evAppearInnerInfo);
    FramesUntil([&] { return bar->GetFillAmount() >= 1.0f; });
    // One frame is the whole allowance after the bar is full. A label that starts opaque has
    // nothing left to fade, so the end must not wait for a fade of its own.
    Frames(1);
    EXPECT_GE(EventIndex("evEndInfoTransition"), 0);
}

// Every case starts visible, posts the event that may switch the element off, then the one that
// brings it back. The third case is the negative one: an element of the inner-view group must
// ignore the left panel's events.
TEST_F(InfoElementsTest, DisablerSwitchesTouchesAndFollowsItsGroups) {
    struct Case {
        bool left, inner;
        const EventBase* off;
        const EventBase* on;
        bool reacts;
    };
    const Case cases[] = {
        {true, false, &EventBase::evDisableWithLeftIn, &EventBase::evEnableWithLeftOut, true},
        {false, true, &EventBase::evDisableWithInnerIn, &EventBase::evEnableWithInnerOut, true},
        {false, true, &EventBase::evDisableWithLeftIn, &EventBase::evEnableWithLeftOut, false},
        {true, false, &EventBase::evInfoUIDisappear, &EventBase::evInfoUIAppear, true},  // its own events
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.off->ToString());
        Image* image = NewImage(1.0f);
        image->raycastTarget = true;
        GameObject* g = World::Get().CreateObject("Disabler");
        g->SetActive(false);
        auto* e = g->AddComponent<InfoUIDisabler>();
        e->Immagini.emplace_back(image);
        e->EventAppearName = "evInfoUIAppear";
        e->EventDisappearName = "evInfoUIDisappear";
        e->StartVisible = true;
        e->DisableWithLeft = c.left;
        e->DisableWithInner = c.inner;
        e->FadeMultiplierIn = e->FadeMultiplierOut = 20.0f;
        g->SetActive(true);
        Frame();
        Post(c.off);
        Frames(2);
        // The touch switch is checked two frames after the event, long before a fade of one second
        // could end, so touches go off at the start of the fade and not at its end.
        EXPECT_EQ(image->raycastTarget, !c.reacts);
        EXPECT_EQ(e->state == InfoUIElement::InternalState::Invisible, c.reacts);
        // 60 frames are 1.5 s, longer than the one-second fade, so the element is fully hidden
        // before it is called back.
        Frames(60);
        Post(c.on);
        Frames(2);
        EXPECT_TRUE(image->raycastTarget);
        EXPECT_EQ(e->state, InfoUIElement::InternalState::Visible);
        // The element listens to events that later cases post as well, so it is destroyed and a
        // frame is run before the next one is built.
        World::Get().Destroy(g);
        Frame();
    }
}

// Three stages follow one another, each at its own number of steps: the images except the last,
// then the last image as a bar, then the text. The start is evSetPlanetInfo, not the appear event,
// although the element is created as visible.
TEST_F(InfoElementsTest, RadiusGaugeFadesItsImagesFillsItsBarThenShowsItsText) {
    Image* ring = NewImage(0.0f);
    Image* dot = NewImage(0.0f);
    Image* bar = NewImage(1.0f, 0.0f);
    Text* text = NewText(0.0f);
    auto* e = NewElement<InfoUIRadius>({ring, dot, bar}, {text}, "evInfoUIAppear", "evInfoUIDisappear", true);
    Post(&EventBase::evSetPlanetInfo);
    // Images at 10 steps: 0.5 per second; two seconds.
    const int fade = FramesUntil([&] { return ring->GetColor().a >= 1.0f; });
    EXPECT_NEAR(fade * kDt, 2.0, 0.1);
    EXPECT_FLOAT_EQ(bar->GetColor().a, 1.0f) << "the last image is not faded";
    // Read at the moment the ring is full: the bar may have just begun, but it must not have
    // filled alongside the images.
    EXPECT_LT(bar->GetFillAmount(), 0.01f);
    // Bar at one step: 20 s; text at two: 10 s.
    const int fill = FramesUntil([&] { return bar->GetFillAmount() >= 1.0f; }, 2000);
    EXPECT_NEAR(fill * kDt, 20.0, 0.2);
    EXPECT_LT(text->GetColor().a, 0.01f);
    const int show = FramesUntil([&] { return text->GetColor().a >= 1.0f; }, 1000);
    EXPECT_NEAR(show * kDt, 10.0, 0.2);
    (void)e;
}

// Axis gauge: fill target Degrees / 180, speed s / Lerp(4, 2, f) x damping,
// text at ten steps, then the end of the opening.
TEST_F(InfoElementsTest, AxisGaugeDrawsToItsDegreesAtItsSpeedAndEndsTheOpening) {
    struct Case {
        // The fill and divisor are written out by hand as a check on the two static functions. For
        // Mars, 25.19 / 180 = 0.1399, and the divisor slides from 4 towards 2 by that share: 4 - 2
        // x 0.1399 = 3.7201.
        float degrees, damping, fill, divisor;
    };
    const Case cases[] = {
        {177.36f, 1.0f, 0.9853f, 2.0293f},  // Venus: almost the half turn
        {25.19f, 0.5f, 0.1399f, 3.7201f},   // Mars: half speed
        {0.034f, 1.0f, 0.0002f, 3.9996f},   // Mercury: nearly nothing, the text follows at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Without this the end event recorded for the previous case would satisfy the wait further
        // down at once.
        eventLines.clear();
        EXPECT_NEAR(InfoUiAxis::TargetFill(c.degrees), c.fill, 1e-4f);
        EXPECT_NEAR(InfoUiAxis::SpeedDivisor(c.degrees), c.divisor, 1e-3f);
        Image* track = NewImage(1.0f);
        Image* arc = NewImage(1.0f, 0.0f);
        Text* text = NewText(0.0f);
        auto* e = NewElement<InfoUiAxis>({track, arc}, {text}, "evInfoUIAppear", "evInfoUIDisappear", true);
        e->Degrees = c.degrees;
        e->Smorzatura = c.damping;
        e->FadeMultiplierIn = 20.0f;  // s = 1 per second
        Post(&EventBase::evSetPlanetInfo);
        const int draw = FramesUntil([&] { return arc->GetFillAmount() >= c.fill; }, 4000);
        // Time is distance over speed. Venus takes 0.9853 x 2.0293 = 2.0 s, while Mars with
        // damping 0.5 takes 0.1399 x 3.7201 / 0.5 = 1.04 s.
        const double expected = c.fill / (1.0 / c.divisor * c.damping);
        EXPECT_NEAR(draw * kDt, expected, 0.06);
        // The arc has reached its target but the text has not faded in yet, so the opening must
        // not count as finished.
        EXPECT_EQ(EventIndex("evEndInfoPlanetInit"), -1);
        // Text at 10 x s: 0.1 s.
        const int end = FramesUntil([&] { return EventIndex("evEndInfoPlanetInit") >= 0; }, 100);
        EXPECT_NEAR(end * kDt, 0.1, 0.06);
        EXPECT_GE(text->GetColor().a, 1.0f);
        // The arc stops on a whole step, not exactly on its target. For Venus a step is 0.025 /
        // 2.0293 = 0.0123, and 80 of them give 0.9856 against 0.9853.
        EXPECT_NEAR(arc->GetFillAmount(), c.fill, 0.01f);
        // A gauge left alive would answer the next evSetPlanetInfo too and post an end event of
        // its own.
        World::Get().Destroy(e->GetGameObject());
        Frame();
    }
}

}  // namespace

namespace {

// One body of the information scene: its axis, damping, light boost, whether
// it has an inner view, and the object that tilts with the axis.
struct BodyCase {
    // One spelling serves several lookups: the remembered body, the preference key of the visited
    // flag, the model's name before "(Clone)" and, in lower case, the prefix of the text keys.
    const char* body;
    float degrees;
    float damping;  // what the axis gauge ends up with (the scene's 1 where none is set)
    // Added to a base intensity of 1, so Mars with 2 is expected at 3.
    float boost;
    bool inner;
    const char* tilted;  // path below the model ("" = the model)
};
const BodyCase kBodies[] = {
    {"Sun", 67.23f, 1.0f, 0, true, ""},         {"Mercury", 0.034f, 1.0f, 0, true, ""},
    {"Venus", 177.36f, 1.0f, 0, true, ""},      {"Earth", 23.44f, 0.5f, 1, true, ""},
    {"Moon", 6.687f, 1.0f, 1, true, ""},        {"Mars", 25.19f, 0.5f, 2, true, ""},
    {"Jupiter", 3.13f, 1.0f, 0, true, ""},      {"Saturn", 26.63f, 0.5f, 0, true, ""},
    {"Uranus", 97.77f, 1.0f, 0, true, ""},      {"Neptune", 28.32f, 0.5f, 0, true, ""},
    {"Pluto", 122.54f, 1.0f, 1, true, ""},      {"Comet", 52.0f, 1.0f, 0, false, "Nucleus"},
    {"Asteroids", 0.0f, 1.0f, 0, false, ""},
};

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because std::tower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Brings an angle into the range above -180 up to and including 180, so that equal directions
// compare as equal numbers: 355 becomes -5, and -180 becomes 180.
float Wrap180(float a) {
    while (a > 180.0f) a -= 360.0f;
    while (a <= -180.0f) a += 360.0f;
    return a;
}

class InfoPlanetSceneTest : public FrameworkTest::FrameworkSceneFixture {
protected:
    void SetUp() override {
        FrameworkSceneFixture::SetUp();
        // Comes before the boot so that the visited flags start out empty. Flags kept from earlier
        // runs would let the visited check pass without the scene having written them.
        UseFreshPreferences("lumivarra-info-");
        Boot("Test_SceneA");
    }
    // Opens the information scene for `body` (the menu's remembered value).
    ControllerInfoScene* Open(const std::string& body) {
        // The body has to be remembered before the load, because the scene chooses its content
        // from it. The event list is cleared before the load as well, so that events posted while
        // the scene starts are kept for the tests.
        InfoPlanetDataHandler::Instance()->SetPlanet(body);
        eventLines.clear();
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a pointer.
        EXPECT_TRUE(Scenes::LoadSceneImmediately("InfoPlanet_Scene"));
        Frame();
        return World::Get().FindObjectOfType<ControllerInfoScene>();
    }
    static void Post(const EventBase* ev) { EventManager::Instance()->PostNotification(ev); }
};

// Works in two phases for each body. Texts, symbol, light and the blocked state are checked just
// after the load; tilt, spin and finger rotation are checked once the opening has ended. The first
// group must stay ahead of the frame stepping, or the opening would already have changed what it
// looks at.
TEST_F(InfoPlanetSceneTest, EveryBodyOpensWithItsTextsModelTiltSpinAndFingerRotation) {
    for (const BodyCase& c : kBodies) {
        SCOPED_TRACE(c.body);
        const std::string b = Lower(c.body);
        ControllerInfoScene* ctrl = Open(c.body);
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(Preferences::GetInt(c.body, 0), 1) << "visited";
        LocalizationManager* loc = LocalizationManager::Instance();
        EXPECT_EQ(ctrl->Name.Get()->text, loc->ToUpper(loc->GetTextFromDictionary(b + "_name")));
        EXPECT_EQ(ctrl->TitleInfo.Get()->text, ctrl->Name.Get()->text);
        EXPECT_FALSE(ctrl->AxisText.Get()->text.empty());
        EXPECT_FALSE(ctrl->LeftInfoTop.Get()->text.empty());
        EXPECT_EQ(ctrl->LeftInfoCurios.Get()->text.find("<br>"), std::string::npos);
        EXPECT_NE(ctrl->Symbols[0].Get()->sprite, nullptr) << "symbol";
        EXPECT_EQ(ctrl->Symbols[1].Get()->sprite, ctrl->Symbols[0].Get()->sprite);
        EXPECT_FLOAT_EQ(ctrl->Directional.Get()->GetIntensity(), 1.0f + c.boost);
        // Inner view: under "Canvas" at index 6, every text filled.
        EXPECT_EQ(ctrl->ButtonInner.Get()->IsActiveSelf(), c.inner);
        if (c.inner) {
            GameObject* inner = ctrl->Inner.Get();
            ASSERT_NE(inner, nullptr);
            EXPECT_EQ(inner->GetTransform()->GetParent()->GetGameObject()->GetName(), "Canvas");
            EXPECT_EQ(inner->GetTransform()->GetSiblingIndex(), 6);
            int n = 0;
            for (Text* t : inner->GetComponentsInChildren<Text>(true)) {
                // Counted up before use because the text keys are numbered from 1. After the loop
                // n is the number of labels in the view, and key n + 1 must be missing, so a text
                // added without a matching label is noticed.
                ++n;
                EXPECT_FALSE(t->text.empty()) << b << "_inner_" << n;
            }
            EXPECT_GE(n, 3);
            EXPECT_EQ(loc->GetTextFromDictionary(b + "_inner_" + std::to_string(n + 1)), "") << "a layer without a view";
        }
        GameObject* model = ctrl->Planet.Get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetName(), std::string(c.body) + "(Clone)");
        ObjectRotation* spin = ctrl->rotateComponent.Get();
        ASSERT_NE(spin, nullptr);
        // The belt has no opening: evSetPlanetInfo is not posted, so the gauges do not start and
        // there is no end to wait for. The loop therefore moves on before the checks that depend
        // on one.
        if (std::string(c.body) == "Asteroids") {
            EXPECT_FALSE(Named("StoppingTouches")->IsActiveSelf()) << "switched off directly";
            EXPECT_FALSE(Named("Axis")->IsActiveSelf());
            EXPECT_FALSE(Named("Radius")->IsActiveSelf());
            EXPECT_FALSE(Named("InfoBottom")->IsActiveInHierarchy());
            EXPECT_EQ(EventIndex("evSetPlanetInfo"), -1);
            EXPECT_EQ(model->GetTransform()->GetParent(), nullptr) << "stays unparented";
            continue;
        }
        EXPECT_EQ(model->GetTransform()->GetParent()->GetGameObject(), ctrl->PlanetParent.Get());
        EXPECT_TRUE(Named("StoppingTouches")->IsActiveInHierarchy()) << "blocked while it opens";
        EXPECT_FALSE(spin->IsEnabled());
        EXPECT_FLOAT_EQ(ctrl->Axis.Get()->Degrees, c.degrees);
        EXPECT_FLOAT_EQ(ctrl->Axis.Get()->Smorzatura, c.damping);
        // The limit of 800 frames is 20 s of scene time.
        ASSERT_GT(FramesUntil([&] { return EventIndex("evEndInfoTransition") >= 0; }, 800), 0);
        EXPECT_TRUE(ctrl->endInit);
        EXPECT_FALSE(Named("StoppingTouches")->IsActiveSelf());
        Frames(2);
        // An empty path stands for the model itself; otherwise the tilt is looked up on a child,
        // as for the comet's nucleus.
        Transform* tilted = *c.tilted ? model->GetTransform()->Find(c.tilted) : model->GetTransform();
        ASSERT_NE(tilted, nullptr);
        const float angle = ctrl->AxisRotator.Get()->angle;
        // The arc stops at the first step past its target.
        const float step = 180.0f * float(kDt) * 1.0f / InfoUiAxis::SpeedDivisor(c.degrees) * c.damping;
        // The upper bound below allows one step of overshoot. For Mars that is 180 x 0.025 /
        // 3.7201 x 0.5 = 0.60, so the handle may stand between 25.18 and 25.80 degrees.
        EXPECT_GE(angle, c.degrees - 0.01f);
        EXPECT_LE(angle, c.degrees + step + 0.01f) << "the handle at the drawn axis";
        // The model turns opposite in sign to the handle. Both sides are wrapped because the same
        // tilt can read as -177.4 or 182.6. Venus, the largest, stays below 179.6 even with its
        // overshoot, so the comparison does not straddle the jump at 180.
        EXPECT_NEAR(Wrap180(tilted->GetEulerAngles().z), Wrap180(-angle), 0.05f) << "tilted as far as the axis";
        if (std::string(c.body) == "Saturn") {
            EXPECT_NEAR(Wrap180(model->GetTransform()->GetEulerAngles().x), -5.0f, 0.05f);
        }
        EXPECT_TRUE(spin->IsEnabled()) << "spins after the opening";
        ASSERT_NE(ctrl->rotator.Get(), nullptr);
        EXPECT_TRUE(ctrl->rotator.Get()->IsEnabled()) << "finger rotation after the opening";
        if (std::string(c.body) == "Comet") {
            EXPECT_FALSE(Named("InfoBottom")->IsActiveInHierarchy());
            EXPECT_FALSE(Named("ButtonInfoBottom")->IsActiveSelf());
            EXPECT_EQ(ctrl->Periodo.Get()->text, "") << "keeps its scene text";
        } else {
            EXPECT_FALSE(ctrl->Periodo.Get()->text.empty());
            EXPECT_FALSE(ctrl->Distanza.Get()->text.empty());
        }
    }
}

TEST_F(InfoPlanetSceneTest, LayoutsFollowTheLeftPanelAndTheInnerView) {
    ControllerInfoScene* ctrl = Open("Mars");
    // The layouts are tested from the resting state, so the opening has to be over first; 400
    // frames are 10 s.
    ASSERT_GT(FramesUntil([&] { return ctrl->endInit; }, 400), 0);
    Frames(2);
    Transform* model = ctrl->Planet.Get()->GetTransform();
    auto* tf = ctrl->Planet.Get()->GetComponent<InfoPlanetTransformer>();
    auto* left = World::Get().FindObjectOfType<InfoLeftPanel>();
    auto* bottom = World::Get().FindObjectOfType<OtherInfoPanel>();
    auto* inner = World::Get().FindObjectOfType<ButtonInterno>();
    ASSERT_TRUE(tf && left && bottom && inner);
    // The steps form one chain, each starting in the layout the previous one left, so reordering
    // them changes what is expected. The same event leads to different places: the left panel
    // event gives Small from Normal or Big, and Normal from Small.
    struct Step {
        const EventBase* ev;
        InfoPlanetTransformer::InternalState state;
        Vec3 pos;
        float scale;
        bool leftIn;
        bool disappearInner;  // evDisapperInnerInfo posted
    };
    using S = InfoPlanetTransformer::InternalState;
    const Step steps[] = {
        {&EventBase::evPanelInfoLeft, S::Small, {4, 0, -5}, 1.7f, true, false},
        {&EventBase::evPanelInfoLeft, S::Normal, {0, 0, -5}, 3.0f, false, false},
        {&EventBase::evButtonInternoPressed, S::Big, {-0.7f, -1.55f, -5}, 5.0f, false, false},
        {&EventBase::evPanelInfoLeft, S::Small, {4, 0, -5}, 1.7f, true, true},  // left panel while the inner view shows
        {&EventBase::evButtonInternoPressed, S::Big, {-0.7f, -1.55f, -5}, 5.0f, false, false},
        {&EventBase::evButtonInternoPressed, S::Normal, {0, 0, -5}, 3.0f, false, true},
    };
    // The bottom panel is open at the start of every step: each step closes it.
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        // The event toggles the panel, so it is posted only when the panel is closed; posting it
        // regardless could close an open one.
        if (bottom->state == OtherInfoPanel::InternalState::Outside) Post(&EventBase::evInfoBottomPressed);
        EXPECT_EQ(bottom->state, OtherInfoPanel::InternalState::Inside);
        // Forced to Off so that an On found after the left panel event comes from this step and is
        // not left over from an earlier one.
        inner->SetState(ButtonInterno::InternalState::Off);
        eventLines.clear();
        Post(s.ev);
        // No frame has run since the post, so the states and events checked here must change while
        // the notification is being delivered.
        EXPECT_EQ(tf->state, s.state);
        EXPECT_EQ(bottom->state, OtherInfoPanel::InternalState::Outside);
        EXPECT_EQ(left->state == InfoLeftPanel::InternalState::Inside, s.leftIn);
        EXPECT_EQ(EventIndex("evDisapperInnerInfo") >= 0, s.disappearInner);
        EXPECT_GE(EventIndex("evStartInfoTransition"), 0);
        if (s.ev == &EventBase::evPanelInfoLeft) {
            EXPECT_EQ(inner->state, ButtonInterno::InternalState::On);
        }
        Frames(44);  // 1.1 s
        EXPECT_NEAR(model->GetPosition().x, s.pos.x, 1e-3f);
        EXPECT_NEAR(model->GetPosition().y, s.pos.y, 1e-3f);
        EXPECT_NEAR(model->GetLocalScale().x, s.scale, 1e-3f);
        // The enlarged layout ends its move by calling in the inner view, and the end of the
        // transition comes later from that view. The other layouts end the transition themselves.
        EXPECT_GE(EventIndex(s.state == S::Big ? "evAppearInnerInfo" : "evEndInfoTransition"), 0);
        EXPECT_FLOAT_EQ(ctrl->rotateComponent.Get()->planetSpeedRotation, s.state == S::Big ? 0.0f : tf->currentRotation);
        // 120 more frames are 3 s. Touches come back once the inner view has finished, so checking
        // the blocker right after the move would be too early.
        if (s.state == S::Big) Frames(120);  // the inner view draws itself
        EXPECT_FALSE(Named("StoppingTouches")->IsActiveSelf()) << "touches back after every change";
        if (left->state == InfoLeftPanel::InternalState::Inside && s.state == S::Small) {
            EXPECT_TRUE(Named("GiantButton")->IsActiveSelf());
        }
    }
}

TEST_F(InfoPlanetSceneTest, TheSurfaceButtonOpensTheBodysSurfaceScene) {
    for (const char* body : {"Saturn", "Comet", "Asteroids"}) {
        SCOPED_TRACE(body);
        Open(body);
        Frames(2);
        // Opening the information scene is a load too, so the list is emptied to leave just what
        // the surface button causes.
        loads.clear();
        Post(&EventBase::evSurfacePressed);
        // The change fades out and loads the body's surface scene.
        const std::string surface = "Surface_Scene_" + std::string(body);
        EXPECT_GT(FramesUntil([&] { return !loads.empty() && loads.back() == surface; }), 0);
        Kavro::Framework::PersistentCanvas* canvas = Kavro::Framework::PersistentCanvas::Instance();
        ASSERT_NE(canvas, nullptr);
        // Waits for the fade to finish before the next body is opened, so that the next load does
        // not fall into a running transition.
        EXPECT_GT(FramesUntil([&] { return !canvas->IsTransitioning(); }), 0);
    }
}

TEST_F(InfoPlanetSceneTest, AMissingOrUnknownBodyLeavesTheWayBackOpen) {
    for (const char* body : {"", "QUIZ", "Titan"}) {
        SCOPED_TRACE(body);
        // Cleared for each name, so the logged error belongs to this one and not to the one
        // before.
        errors.clear();
        ControllerInfoScene* ctrl = Open(body);
        ASSERT_NE(ctrl, nullptr);
        Frames(2);
        EXPECT_FALSE(errors.empty()) << "logged";
        EXPECT_FALSE(Named("StoppingTouches")->IsActiveSelf()) << "not blocked";
        EXPECT_TRUE(Named("ButtonBack")->IsActiveInHierarchy());
        EXPECT_FALSE(Named("Axis")->IsActiveSelf());
        EXPECT_EQ(ctrl->Planet.Get(), nullptr);
        // A name without a body must not be stored as visited.
        EXPECT_FALSE(Preferences::HasKey(body));
    }
}

}  // namespace

namespace {

// The body text viewer: a text resource shown with its height from its
// length, a missing one named in the message, the camera pointed at the body.
TEST_F(InfoElementsTest, TextViewerShowsABodysTextOrAsksForTheMissingFile) {
    GameObject* cam = GameObject::FindWithTag("MainCamera");
    ASSERT_NE(cam, nullptr);
    auto* orbit = cam->AddComponent<RotationAroundPlanet>();
    // Carries the name passed to the viewer below, which is how the camera's target is found. Its
    // scale of 2 feeds the two distances: 2.5 x 2 = 5 for the orbit and 2 x 2.3 = 4.6 for the
    // closest zoom.
    GameObject* body = World::Get().CreateObject("Titan");
    body->GetTransform()->SetLocalScale(Vec3(2.0f));
    Text* content = NewText(1.0f);
    // The viewer writes the computed text height into this component's size.
    content->GetGameObject()->AddComponent<RectTransform>();
    Text* title = NewText(1.0f);
    auto* viewer = cam->AddComponent<PlanetInfo>();
    viewer->contentText = WeakRef<Text>(content);
    viewer->planetNameText = WeakRef<Text>(title);
    Frames(2);
    viewer->LoadTextToScrollBar("Titan");
    EXPECT_EQ(content->text, "Please add Titan.txt to Resources folder");
    EXPECT_EQ(title->text, "Titan");
    EXPECT_EQ(orbit->target.Get(), body->GetTransform());
    EXPECT_FLOAT_EQ(orbit->distance, 2.5f * 2.0f);
    EXPECT_FLOAT_EQ(orbit->minZoom, 2.0f * 2.3f);
    // A text that exists: the language file, 5 units per character.
    viewer->LoadTextToScrollBar("Languages/Localized_en");
    EXPECT_NE(content->text.find("sun_name"), std::string::npos);
    // At 5 units per character, a height above 1000 takes more than 200 characters.
    EXPECT_GT(content->GetGameObject()->GetComponent<RectTransform>()->GetSizeDelta().y, 1000.0f);
}

}  // namespace
