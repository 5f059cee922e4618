// The solar-system menu in process, on the real "Menu_Scene", on a fixed
// frame clock: the return positions and where the strip starts, the scene
// each element opens with its caption and remembered values, the locked
// orbit scene's message, refused changes, the availability chain and the
// looks of locked elements, the quiz stars, the strip's drag, glide and
// limits at 16:9 and 4:3, tap versus drag on an element, and the small
// helpers (ResetMenuPositions, ResizeScale, ButtonPlanetsDisabler,
// CAMenuButtonInterface). Texts fit their boxes in Italian and English.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "activities/QuizPersistentDataHandler.h"
#include "app/AsteroidElementInitializer.h"
#include "app/ButtonPlanetsDisabler.h"
#include "app/CAMenuButtonInterface.h"
#include "app/CometElementInitializer.h"
#include "app/Constants.h"
#include "app/ControllerMenu.h"
#include "app/ControllerMenuButton.h"
#include "app/InfoPlanetDataHandler.h"
#include "app/MenuElementInitializer.h"
#include "app/NavigableBackgroundMenu.h"
#include "app/ObjectRotation.h"
#include "app/ObjectRotationAndMovement.h"
#include "app/QuizElement.h"
#include "app/ResetMenuPositions.h"
#include "app/ResizeScale.h"
#include "engine/anim/Animator.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/PersistentCanvas.h"
#include "tests/AppRunSupport.h"
#include "tests/FrameworkTestScenes.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizedSingleText.h"
#include "ui/PanelMessage.h"

using namespace Engine;
using namespace Kavro::Framework;
using namespace Lumivarra;
namespace fs = std::filesystem;

namespace {

// The elements of the strip in order, with the event each posts.
struct ElementRow {
    // Doubles as the lookup key in several places: the object's name under the strip, the Name of
    // its return position and, for a body, the value kept in currentPlanet.
    const char* name;
    const EventBase* event;
    const char* key;  // caption key ("" for the quizzes)
};
// The test of the dark looks takes index 0 as the Sun, and the return position test compares this
// table's length with the controller's list, so a new menu element needs a row here as well.
const ElementRow kElements[] = {
    {"Sun", &EventBase::evPlanetSunPressed, "sun_name"},
    {"Mercury", &EventBase::evPlanetMercuryPressed, "mercury_name"},
    {"Venus", &EventBase::evPlanetVenusPressed, "venus_name"},
    {"Earth", &EventBase::evPlanetEarthPressed, "earth_name"},
    {"Moon", &EventBase::evPlanetMoonPressed, "moon_name"},
    {"Quiz_1", &EventBase::evQuiz_1_Pressed, ""},
    {"Mars", &EventBase::evPlanetMarsPressed, "mars_name"},
    {"Asteroids", &EventBase::evAsteroidsPressed, "asteroids_name"},
    {"Jupiter", &EventBase::evPlanetJupiterPressed, "jupiter_name"},
    {"Quiz_2", &EventBase::evQuiz_2_Pressed, ""},
    {"Saturn", &EventBase::evPlanetSaturnPressed, "saturn_name"},
    {"Uranus", &EventBase::evPlanetUranusPressed, "uranus_name"},
    {"Neptune", &EventBase::evPlanetNeptunePressed, "neptune_name"},
    {"Pluto", &EventBase::evPlanetPlutoPressed, "pluto_name"},
    {"Comet", &EventBase::evCometPressed, "comet_name"},
    {"Quiz_3", &EventBase::evQuiz_3_Pressed, ""},
    {"Quiz_Finale", &EventBase::evQuiz_Finale_Pressed, ""},
};

// rfind with start 0 can only match at index 0, which makes this a prefix test: "Quiz_1" and
// "Quiz_Finale" pass.
bool IsQuiz(const std::string& name) { return name.rfind("Quiz_", 0) == 0; }

// A scene behind the menu's elements, until the real one exists.
constexpr const char* kStandIn = R"({ "objects": [
  { "name": "SceneController", "components": [ { "type": "BaseSceneController" } ] },
  { "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera" }, { "type": "AudioListener" } ] } ] })";

// Gives each test its own temporary content tree and empty preferences. The helpers fetch objects
// by lookup on each call, because a test may load the menu several times and a pointer taken
// before a load belongs to the earlier scene.
class MenuSceneTest : public FrameworkTest::FrameworkSceneFixture {
protected:
    // The content root and the preferences are in place before a test loads its first scene,
    // because the menu reads both while it starts.
    void SetUp() override {
        FrameworkSceneFixture::SetUp();
        // The process id keeps test processes that run side by side out of each other's files; the
        // removal that follows clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("lumivarra-menu-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        AppRunSupport::LinkContent(dir / "content");
        Resources::SetContentRoot((dir / "content").string());
        Preferences::Open((dir / "data").string());
        // Empty preferences are the first-run state, in which only the Sun is open. Tests that
        // need more set the preference that unlocks it.
        Preferences::DeleteAll();
        // A fixed language keeps captions and messages independent of the machine the tests run
        // on.
        LocalizationManager::SetDeviceLanguageProvider([] { return std::string("it"); });
        Screen::SetSize(1920, 1080);
    }
    // Puts back the process-wide settings a test may have changed, such as the 4:3 screen of the
    // limits test, and deletes the directory last, after the base fixture has finished with the
    // scene.
    void TearDown() override {
        LocalizationManager::SetDeviceLanguageProvider({});
        FrameworkSceneFixture::TearDown();
        Screen::SetSize(1920, 1080);
        fs::remove_all(dir);
    }

    // Stand-ins for the scenes the elements open (never written through a
    // link to a real scene); `missing` leaves those scenes out altogether.
    void SetTargets(bool missing) {
        // These are the three scenes the menu can change to: one for the bodies, one for the
        // quizzes and one for the orbit button. Call this before posting an event, as the
        // controller looks for the scene when it handles the tap.
        for (const char* name : {Constants::INFO_PLANET_SCENE, Constants::QUIZ_SCENE, Constants::PLANET_SCENE})
            AppRunSupport::ReplaceScene(dir / "content", name, missing ? "" : kStandIn);
    }

    // Loads the menu (as the first scene, or again) and runs its first frame.
    void LoadMenu() {
        // ASSERT only leaves this helper, not the test that called it: a failed load is recorded,
        // but the test goes on with whatever scene is active.
        ASSERT_TRUE(Scenes::LoadSceneImmediately(Constants::MENU_SCENE));
        // The components do their start work in this frame. Before it the strip is not yet at its
        // return position and the elements have not taken on their locked or open looks.
        Frame();
    }
    // The menu with its strip limits in place (0.3 s after the start).
    void LoadMenuSettled() {
        LoadMenu();
        // A frame is 0.025 s, so 14 frames are 0.35 s, just past the 0.3 s after which the strip
        // computes its limits. Until then minX and maxX are both 0.
        Frames(14);
    }
    static ControllerMenu* Menu() { return World::Get().FindObjectOfType<ControllerMenu>(); }
    static NavigableBackgroundMenu* Strip() { return World::Get().FindObjectOfType<NavigableBackgroundMenu>(); }
    static GameObject* Find(const std::string& name) { return GameObject::Find(name); }
    // Searches below the strip instead of in the whole scene and gives null for a name that is not
    // there. The strip itself must exist, so load the menu first.
    static GameObject* Element(const std::string& name) {
        Transform* t = Strip()->GetTransform()->Find(name);
        return t ? t->GetGameObject() : nullptr;
    }
    static float X(const std::string& name) { return Find(name)->GetTransform()->GetPosition().x; }
    // Delivery is immediate: the tests read the caption, the lock and the remembered names right
    // after this call, without a frame in between.
    static void Post(const EventBase* ev, const EventParam& param = {}) {
        EventManager::Instance()->PostNotification(ev, "", nullptr, param);
    }
    static std::string Caption() { return Find("Description")->GetComponent<Text>()->text; }
    static std::string Localized(const std::string& key) {
        return LocalizationManager::Instance()->GetTextFromDictionary(key);
    }
    // A touch at a world point (the camera's screen pixels, origin bottom-left).
    static MyTouch TouchAt(Vec2 world, int finger = 1) {
        MyTouch t;
        t.fingerId = finger;
        const Vec3 s = Camera::Main()->WorldToScreenPoint(Vec3(world, 0));
        t.position = Vec2(s.x, s.y);
        return t;
    }
    // Waits for the fade to the stand-in to finish.
    void FinishChange(const std::string& scene) {
        ASSERT_GT(FramesUntil([&] { return Scenes::GetActiveSceneName() == scene; }), 0) << scene;
        ASSERT_GE(FramesUntil([] { return !PersistentCanvas::Instance()->IsTransitioning(); }), 0) << "the fade ends";
    }

    fs::path dir;
};

}  // namespace

// ----- return positions and the start -----

TEST_F(MenuSceneTest, EverySeventeenElementsHasAReturnPositionInsideTheLimitsWithTheBackgroundAtAQuarter) {
    // Needs the settled menu: with the limits still at 0, every entry with a Structure other than
    // 0 would fail the range checks below.
    LoadMenuSettled();
    const std::vector<CorrectPosition>& posizioni = Menu()->posizioni;
    ASSERT_EQ(posizioni.size(), std::size(kElements));
    EXPECT_EQ(posizioni.front().Name, "Sun") << "the first entry is the default";
    NavigableBackgroundMenu* strip = Strip();
    for (const ElementRow& row : kElements) {
        SCOPED_TRACE(row.name);
        const CorrectPosition* p = Menu()->FindPosition(row.name);
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->Background, p->Structure * NavigableBackgroundMenu::backgroundMovement);
        EXPECT_GE(p->Structure, strip->minX - 1e-4f);
        EXPECT_LE(p->Structure, strip->maxX + 1e-4f);
        ASSERT_NE(Element(row.name), nullptr) << "an element named like its body or quiz";
        // The element is on screen when the strip is at its position.
        const float onScreen = Element(row.name)->GetTransform()->GetLocalPosition().x + p->Structure;
        // Half the visible width is 9.6 units, and one unit is kept free at the edge, so the
        // element's centre must lie within 8.6 of the middle. An element at local x 30 with
        // Structure -25 would land at 5 and pass.
        EXPECT_LT(std::fabs(onScreen), 9.6f - 1.0f);
    }
}

TEST_F(MenuSceneTest, TheStripStartsAtWhatWasOpenedLastOrStaysPutForAnUnknownName) {
    LoadMenu();
    struct Case {
        // A body's name is looked up directly, while "QUIZ" sends the lookup on to the quiz name.
        // A body therefore wins over a quiz left from before, as in the row with Comet and Quiz_2.
        const char* planet;
        const char* quiz;
        const char* at;      // expected entry, or null: the scene's own position
        const char* logged;  // warning expected
    };
    // Empty names fall back to the first entry, the Sun. An unknown name leaves the strip where
    // the scene has it, and the warning quotes the planet value: with "QUIZ" and Quiz_9 it names
    // QUIZ.
    const Case cases[] = {
        {"", "", "Sun", nullptr},
        {"Jupiter", "", "Jupiter", nullptr},
        {"QUIZ", "Quiz_2", "Quiz_2", nullptr},
        {"Comet", "Quiz_2", "Comet", nullptr},
        {"Vulcan", "", nullptr, "Cannot find position for: Vulcan"},
        {"QUIZ", "Quiz_9", nullptr, "Cannot find position for: QUIZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.planet) + "/" + c.quiz);
        // Both handlers keep their values across the load below, and the controller reads them as
        // the menu starts, so they have to be set first.
        InfoPlanetDataHandler::Instance()->SetPlanet(c.planet);
        QuizPersistentDataHandler::Instance()->SetQuiz(c.quiz);
        warnings.clear();
        LoadMenu();
        float want = 0.0f, wantBack = 0.0f;  // as the scene places them
        if (c.at) {
            const CorrectPosition* p = Menu()->FindPosition(c.at);
            ASSERT_NE(p, nullptr);
            want = p->Structure;
            wantBack = p->Background;
        }
        EXPECT_FLOAT_EQ(X("Strip"), want);
        EXPECT_FLOAT_EQ(X("Background"), wantBack);
        // The test of c.logged comes first in the predicate so that a row without a warning never
        // compares a string with a null pointer.
        const bool found = std::any_of(warnings.begin(), warnings.end(),
                                       [&](const std::string& w) { return c.logged && w == c.logged; });
        EXPECT_EQ(found, c.logged != nullptr);
        // A failed lookup must not leave the menu locked either, or no element could be opened
        // afterwards.
        EXPECT_FALSE(Menu()->lockEvent);
    }
}

// ----- choosing the next scene -----

TEST_F(MenuSceneTest, EachBodyOpensTheInformationSceneWithItsCaptionInCapitalsAndIsRememberedForTheWayBack) {
    SetTargets(false);
    LoadMenu();
    for (const ElementRow& row : kElements) {
        // Quizzes open another scene and carry their name as a parameter; they have their own
        // test.
        if (IsQuiz(row.name)) continue;
        SCOPED_TRACE(row.name);
        Post(row.event);
        const std::string localized = Localized(row.key);
        ASSERT_FALSE(localized.empty());
        EXPECT_EQ(Caption(), LocalizationManager::Instance()->ToUpper(localized));
        // Guards the check above: if the dictionary already held capitals, a missing conversion
        // would go unnoticed.
        EXPECT_NE(Caption(), localized) << "converted to capitals";
        EXPECT_EQ(InfoPlanetDataHandler::Instance()->currentPlanet, row.name);
        EXPECT_TRUE(Menu()->lockEvent);
        EXPECT_EQ(PersistentCanvas::Instance()->GetSceneToLoad(), Constants::INFO_PLANET_SCENE);
        // lockEvent is set by now, so the controller has to ignore this tap and keep the first
        // body's name.
        Post(&EventBase::evPlanetPlutoPressed);  // a second tap while the fade runs
        EXPECT_EQ(InfoPlanetDataHandler::Instance()->currentPlanet, row.name) << "only the first counts";
        // The fade must be over before the menu is loaded again, because the PersistentCanvas and
        // its transition outlive the scene.
        FinishChange(Constants::INFO_PLANET_SCENE);
        LoadMenu();
        EXPECT_FLOAT_EQ(X("Strip"), Menu()->FindPosition(row.name)->Structure) << "back at the element";
        EXPECT_EQ(Caption(), "");
    }
}

TEST_F(MenuSceneTest, AQuizIsRememberedThroughItsNameAndTheMenuComesBackToIt) {
    SetTargets(false);
    LoadMenu();
    // The parameter is what ends up in currentQuiz; the planet handler only gets the marker
    // "QUIZ", which tells the next menu start to look at the quiz name.
    Post(&EventBase::evQuiz_2_Pressed, EventParam("Quiz_2"));
    EXPECT_EQ(InfoPlanetDataHandler::Instance()->currentPlanet, "QUIZ");
    EXPECT_EQ(QuizPersistentDataHandler::Instance()->currentQuiz, "Quiz_2");
    EXPECT_EQ(Caption(), "") << "a quiz leaves the caption as it is";
    EXPECT_EQ(PersistentCanvas::Instance()->GetSceneToLoad(), Constants::QUIZ_SCENE);
    FinishChange(Constants::QUIZ_SCENE);
    LoadMenu();
    EXPECT_FLOAT_EQ(X("Strip"), Menu()->FindPosition("Quiz_2")->Structure);
    EXPECT_FLOAT_EQ(X("Background"), Menu()->FindPosition("Quiz_2")->Background);
}

TEST_F(MenuSceneTest, TwoQuickTapsOpenOnlyTheFirst) {
    SetTargets(false);
    LoadMenu();
    // All four posts fall into the same frame, so it is the lock set by the first one that stops
    // the others, not the fade or the scene change.
    Post(&EventBase::evPlanetSunPressed);
    Post(&EventBase::evPlanetMercuryPressed);
    Post(&EventBase::evQuiz_1_Pressed, EventParam("Quiz_1"));
    Post(&EventBase::evPlanetButtonPressed);
    EXPECT_EQ(InfoPlanetDataHandler::Instance()->currentPlanet, "Sun");
    EXPECT_EQ(QuizPersistentDataHandler::Instance()->currentQuiz, "");
    EXPECT_EQ(Caption(), LocalizationManager::Instance()->ToUpper(Localized("sun_name")));
    // 60 frames are 1.5 s, enough for the fade to finish. The count below then shows that the
    // refused taps did not queue a second load.
    Frames(60);
    EXPECT_EQ(loads.back(), Constants::INFO_PLANET_SCENE);
    EXPECT_EQ(std::count(loads.begin(), loads.end(), std::string(Constants::INFO_PLANET_SCENE)), 1);
}

TEST_F(MenuSceneTest, TheOrbitSceneShowsItsMessageForTwoAndAHalfSecondsUntilTheFinalQuizIsPassed) {
    SetTargets(false);
    LoadMenu();
    // Collects the messages afresh on each call, since they destroy themselves after leaving and
    // an old list would hold dead pointers.
    auto messages = [] {
        std::vector<PanelMessage*> out;
        for (PanelMessage* p : World::Get().FindObjectsOfType<PanelMessage>()) out.push_back(p);
        return out;
    };
    Post(&EventBase::evPlanetButtonPressed);
    ASSERT_EQ(messages().size(), 1u);
    PanelMessage* first = messages()[0];
    std::string warning = Localized("warningPlanetario");
    // The dictionary marks line breaks with "<br>" while the panel shows real newlines. Each pass
    // replaces the first mark still present (4 characters), and the loop ends when find reports
    // none.
    for (size_t at; (at = warning.find("<br>")) != std::string::npos;) warning.replace(at, 4, "\n");
    EXPECT_EQ(first->GetText(), warning);
    EXPECT_FALSE(first->GetText().empty());
    EXPECT_FALSE(Menu()->lockEvent) << "no scene change";
    EXPECT_FALSE(PersistentCanvas::Instance()->IsTransitioning());
    Frames(40);  // 1 s: a second tap makes its own message with its own timer
    Post(&EventBase::evPlanetButtonPressed);
    ASSERT_EQ(messages().size(), 2u);
    // Messages disappear during the frames below. A WeakRef then gives null where a plain pointer
    // would dangle, so each later check first asks whether the message is still there. The
    // controller's pm points to the newest message, here the second.
    WeakRef<PanelMessage> firstRef(first), secondRef(Menu()->pm.Get());
    ASSERT_NE(secondRef.Get(), first);
    // Frames since the first message: 40 + 58 = 98, or 2.45 s. The second was made at 1 s and is
    // only 1.45 s old.
    Frames(58);  // 2.45 s after the first
    ASSERT_TRUE(firstRef.Get());
    EXPECT_FALSE(firstRef.Get()->IsLeaving());
    Frames(3);  // 2.525 s
    // Either state is accepted, because the message may already have been destroyed by the time
    // its leave animation is looked at.
    EXPECT_TRUE(!firstRef.Get() || firstRef.Get()->IsLeaving()) << "the first hides after 2.5 s";
    ASSERT_TRUE(secondRef.Get());
    EXPECT_FALSE(secondRef.Get()->IsLeaving()) << "the second keeps its own time";
    // 141 frames, or 3.525 s, have now passed since the first message. That makes the second 2.525
    // s old, just past its own limit.
    Frames(40);
    EXPECT_TRUE(!secondRef.Get() || secondRef.Get()->IsLeaving());
    // Another 2 s lets both leave animations run out and the objects be destroyed.
    Frames(80);
    EXPECT_TRUE(messages().empty()) << "both gone";

    // The menu is not loaded again here: the controller reads this preference when the button is
    // pressed, unlike the elements, which settle their availability at the start.
    Preferences::SetInt("Quiz_Finale_Ok", 1);
    Post(&EventBase::evPlanetButtonPressed);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(Caption(), Localized("planetario")) << "not converted to capitals";
    EXPECT_NE(Caption(), LocalizationManager::Instance()->ToUpper(Localized("planetario")));
    EXPECT_EQ(PersistentCanvas::Instance()->GetSceneToLoad(), Constants::PLANET_SCENE);
    EXPECT_TRUE(Menu()->lockEvent);
    FinishChange(Constants::PLANET_SCENE);
}

TEST_F(MenuSceneTest, AChangeToAMissingSceneIsLoggedAndLeavesTheMenuOpen) {
    SetTargets(true);
    LoadMenu();
    for (const ElementRow& row : kElements) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, so that the message found below comes from this tap and not from
        // the one before.
        errors.clear();
        Post(row.event, IsQuiz(row.name) ? EventParam(row.name) : EventParam());
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.back().find("there is no scene"), std::string::npos) << errors.back();
        // The lock may only stay set when a change really starts. Otherwise one missing scene
        // would make the menu deaf to every later tap, and the next row of this loop would fail.
        EXPECT_FALSE(Menu()->lockEvent) << "the next tap still works";
        EXPECT_EQ(Caption(), "") << "no caption for a change that did not start";
        Frame();
    }
    EXPECT_EQ(Scenes::GetActiveSceneName(), Constants::MENU_SCENE);
}

// ----- availability -----

// The chain of content/README.md: each step sets one preference, as playing
// does, and opens exactly the next element.
TEST_F(MenuSceneTest, TheUnlockingChainOpensOneElementAfterAnotherUpToTheOrbitScene) {
    struct Step {
        // A body unlocks its successor with its own name as the key, a quiz with its name plus
        // "_Ok". The bare quiz name is a different key that holds the points of the last result.
        const char* pref;   // set before the visit ("" for the first run)
        const char* opens;  // the element that becomes available
    };
    const Step chain[] = {
        {"", "Sun"},           {"Sun", "Mercury"},      {"Mercury", "Venus"},    {"Venus", "Earth"},
        {"Earth", "Moon"},     {"Moon", "Quiz_1"},      {"Quiz_1_Ok", "Mars"},   {"Mars", "Asteroids"},
        {"Asteroids", "Jupiter"}, {"Jupiter", "Quiz_2"}, {"Quiz_2_Ok", "Saturn"}, {"Saturn", "Uranus"},
        {"Uranus", "Neptune"}, {"Neptune", "Pluto"},    {"Pluto", "Comet"},      {"Comet", "Quiz_3"},
        {"Quiz_3_Ok", "Quiz_Finale"}, {"Quiz_Finale_Ok", "ButtonPlanets"},
    };
    SetTargets(true);
    // Grows by one name per step and is never cleared, so each step also proves that the elements
    // opened earlier stay open and the later ones stay shut. At the third step it holds Sun,
    // Mercury and Venus.
    std::vector<std::string> open;
    for (const Step& step : chain) {
        SCOPED_TRACE(step.opens);
        // An empty key means the first run, where nothing is written.
        if (*step.pref) Preferences::SetInt(step.pref, 1);
        // The elements read the preferences when they start, so each step needs a new load to take
        // effect.
        LoadMenu();
        open.push_back(step.opens);
        for (const ElementRow& row : kElements) {
            const bool shouldBeOpen = std::find(open.begin(), open.end(), row.name) != open.end();
            GameObject* e = Element(row.name);
            EXPECT_EQ(e->GetComponent<MenuElementInitializer>()->IsAvailable(), shouldBeOpen) << row.name;
            // Checked apart from IsAvailable, because it is the disabled button component that
            // makes a locked element ignore touches.
            EXPECT_EQ(e->GetComponent<ControllerMenuButton>()->IsEnabled(), shouldBeOpen) << row.name;
        }
        const bool orbitOpen = std::string(step.opens) == "ButtonPlanets";
        const Color face = Find("ButtonPlanets")->GetComponent<Image>()->color;
        // The orbit button is not under the strip and has its own component; its face must have
        // the dark colour exactly as long as the final quiz is not passed.
        EXPECT_EQ(face == Find("ButtonPlanets")->GetComponent<ButtonPlanetsDisabler>()->DarkButton, !orbitOpen);
    }
}

TEST_F(MenuSceneTest, LockedElementsAreDarkAndSilentAndTheNewMarkerShowsOnUnvisitedOpenOnes) {
    // A stored 0 counts the same as no entry: the Sun is open from the start but not yet visited,
    // so it shows its marker.
    Preferences::SetInt("Sun", 0);
    LoadMenu();
    const ElementRow* sun = &kElements[0];
    EXPECT_TRUE(Find(sun->name)->GetTransform()->Find("New")->GetGameObject()->IsActiveSelf()) << "Sun never visited";
    auto* mercury = Element("Mercury")->GetComponent<MenuElementInitializer>();
    EXPECT_FALSE(mercury->IsAvailable());
    EXPECT_FALSE(mercury->controller.Get()->IsEnabled());
    // Compares colours and not material pointers, so the check holds whether or not the renderer
    // works on its own copy of the dark material.
    EXPECT_EQ(mercury->mRender.Get()->GetMaterial()->color, mercury->DarkMaterial->color);
    EXPECT_FALSE(mercury->BackgroundPlanet.Get()->IsActiveSelf());
    EXPECT_FALSE(mercury->objRotation.Get()->IsEnabled());
    EXPECT_EQ(mercury->PlanetName.Get()->color, mercury->LockedText);
    EXPECT_FALSE(mercury->Indicatore.Get()->IsActiveSelf()) << "no marker on a locked element";

    auto* comet = Element("Comet")->GetComponent<CometElementInitializer>();
    ASSERT_NE(comet, nullptr);
    // The comet's look comes from two particle systems, so being dark means their start colours
    // and not a mesh material. MinMaxColor wraps the plain colour into the type the system stores.
    EXPECT_EQ(comet->P1.Get()->startColor, MinMaxColor(comet->DarkColor1));
    EXPECT_EQ(comet->P2.Get()->startColor, MinMaxColor(comet->DarkColor2));
    auto* belt = Element("Asteroids")->GetComponent<AsteroidElementInitializer>();
    // Makes sure the loops below have something to check; with an empty list they would pass
    // without looking at a single rock.
    ASSERT_GT(belt->Renders.size(), 1u);
    for (auto& r : belt->Renders) EXPECT_EQ(r.Get()->GetMaterial()->color, belt->DarkMaterial->color);
    for (auto& m : belt->Rotations) EXPECT_FALSE(m.Get()->IsEnabled());
    auto* quiz = Element("Quiz_1")->GetComponent<MenuElementInitializer>();
    for (auto& star : Element("Quiz_1")->GetComponent<QuizElement>()->Stars)
        EXPECT_EQ(star.Get()->GetMaterial()->color, quiz->DarkMaterial->color);

    // Sun visited, Mercury open: the Sun's marker goes, Mercury's comes.
    Preferences::SetInt("Sun", 1);
    LoadMenu();
    EXPECT_FALSE(Element("Sun")->GetTransform()->Find("New")->GetGameObject()->IsActiveSelf());
    // The earlier pointer belonged to the scene that the load has just replaced, so it is fetched
    // again.
    mercury = Element("Mercury")->GetComponent<MenuElementInitializer>();
    EXPECT_TRUE(mercury->IsAvailable());
    EXPECT_TRUE(mercury->Indicatore.Get()->IsActiveSelf());
    EXPECT_EQ(mercury->PlanetName.Get()->color, mercury->VisibleText);
    EXPECT_TRUE(mercury->objRotation.Get()->IsEnabled());
    EXPECT_NE(mercury->mRender.Get()->GetMaterial()->color, mercury->DarkMaterial->color);
    // Visiting the body removes its own marker. The same preference opens Venus, the next element
    // of the chain.
    Preferences::SetInt("Mercury", 1);
    LoadMenu();
    EXPECT_FALSE(Element("Mercury")->GetComponent<MenuElementInitializer>()->Indicatore.Get()->IsActiveSelf());
}

TEST_F(MenuSceneTest, QuizStarsShowTheLastResultFromTheLeft) {
    // Three, four and five points give one, two and three stars, that is points minus 2. Below 3
    // and outside 0 to 5 the answer is no stars, so a stored 6 or -1 cannot index past the three
    // star slots.
    const int lit[] = {0, 0, 0, 1, 2, 3, 0, 0};  // points 0..5, then 6 and -1
    const int points[] = {0, 1, 2, 3, 4, 5, 6, -1};
    // Opens Quiz_1, which follows the Moon in the chain. A locked quiz shows dark stars and no
    // marker, whatever its points are.
    Preferences::SetInt("Moon", 1);
    for (size_t i = 0; i < std::size(points); ++i) {
        SCOPED_TRACE(points[i]);
        EXPECT_EQ(QuizElement::StarsForPoints(points[i]), lit[i]);
        Preferences::SetInt("Quiz_1", points[i]);
        EXPECT_EQ(QuizPersistentDataHandler::GetPointsByName("Quiz_1"), points[i]);
        LoadMenu();
        auto* quiz = Element("Quiz_1")->GetComponent<QuizElement>();
        ASSERT_EQ(quiz->Stars.size(), 3u);
        // Lit stars fill from the left: 4 points light stars 0 and 1 and leave star 2 off.
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(quiz->Stars[s].Get()->sprite, s < lit[i] ? quiz->StarOn : quiz->StarOff) << s;
        // The "new" marker of a quiz shows while its last result is 0.
        EXPECT_EQ(quiz->GetGameObject()->GetTransform()->Find("New")->GetGameObject()->IsActiveSelf(), points[i] == 0);
    }
}

// ----- the strip -----

TEST_F(MenuSceneTest, TheLimitsKeepTheStripsBoxOverTheWholeScreenAt16To9And4To3) {
    for (auto [w, h] : {std::pair{1920, 1080}, {1440, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        // Starts each screen size as a fresh run: without the reset, objects and singletons built
        // for the first size would still be around for the second.
        World::Get().Reset();
        SingletonRuns::ForgetAll();
        // The size has to be set before the load, because the limits are derived from the camera's
        // view once, shortly after the start.
        Screen::SetSize(w, h);
        LoadMenu();
        NavigableBackgroundMenu* strip = Strip();
        EXPECT_EQ(strip->minX, 0.0f) << "all 0 until 0.3 s after the start";
        EXPECT_EQ(strip->maxX, 0.0f);
        Frames(14);
        const Bounds box = strip->GetGameObject()->GetComponent<BoxCollider2D>()->GetBounds();
        const Camera* cam = Camera::Main();
        // The visible width is 19.2 units at both sizes, so the height changes instead: half of it
        // is 5.4 units at 16:9 and 7.2 at 4:3.
        const float halfHeight = cam->orthographicSize;
        // The strip stands at x = 0 here, so the box's world edges can be used directly. A box
        // from -10 to 52 would give maxX = 0.4 and minX = -42.4: moved by either amount, one edge
        // of the box just meets the edge of the screen.
        EXPECT_NEAR(strip->maxX, -9.6f - box.Min().x, 1e-3) << "left edges meet";
        EXPECT_NEAR(strip->minX, 9.6f - box.Max().x, 1e-3) << "right edges meet";
        EXPECT_NEAR(strip->maxY, -halfHeight - box.Min().y, 1e-3);
        EXPECT_NEAR(strip->minY, halfHeight - box.Max().y, 1e-3);
        // The vertical limits must enclose 0, the height the strip rests at. If they did not, the
        // box would be lower than the screen and leave a gap, which is most likely to show at 4:3.
        EXPECT_LE(strip->minY, 0.0f);
        EXPECT_GE(strip->maxY, 0.0f) << "the box covers the screen's height";
        EXPECT_LT(strip->minX, -40.0f);
    }
}

TEST_F(MenuSceneTest, ADragMovesTheStripAndTheBackgroundAtAQuarterAndStopsAtTheLimits) {
    LoadMenuSettled();
    NavigableBackgroundMenu* strip = Strip();
    ASSERT_TRUE(strip->TouchBegan(TouchAt({0, -3})));
    // The strip follows the finger one to one and the background at a quarter of that: -4 units
    // give -1.
    strip->TouchMoved(TouchAt({-4, -3}));
    EXPECT_NEAR(X("Strip"), -4.0f, 1e-3);
    EXPECT_NEAR(X("Background"), -1.0f, 1e-3);
    EXPECT_NEAR(Find("Strip")->GetTransform()->GetPosition().y, 0.0f, 1e-6) << "horizontal only";
    Frame();
    strip->TouchMoved(TouchAt({-4, 2}));
    EXPECT_NEAR(X("Strip"), -4.0f, 1e-3) << "a vertical move does not move the strip";
    Frame();
    // From the last touch at x = -4 this is a move of +13, which would carry the strip from -4 to
    // 9. It is cut to maxX, and the background follows the cut position, not the finger.
    strip->TouchMoved(TouchAt({9, -3}));
    EXPECT_EQ(X("Strip"), strip->maxX) << "held at the left limit";
    EXPECT_FLOAT_EQ(X("Background"), strip->maxX * 0.25f);
    strip->TouchEnded(TouchAt({9, -3}));
    EXPECT_TRUE(strip->_touchList.empty());

    // From the far end, a long drag past the right limit.
    strip->GetTransform()->SetPosition(Vec3(strip->minX + 2, 0, 0));
    Frame();
    ASSERT_TRUE(strip->TouchBegan(TouchAt({0, -3}, 2)));
    strip->TouchMoved(TouchAt({-9, -3}, 2));
    EXPECT_FLOAT_EQ(X("Strip"), strip->minX);
    EXPECT_FLOAT_EQ(X("Background"), strip->minX * 0.25f);
}

TEST_F(MenuSceneTest, AReleaseGlidesAtMostThreeUnitsPerSecondLessFivePercentAFrameAndSkipsStepsPastALimit) {
    LoadMenuSettled();
    NavigableBackgroundMenu* strip = Strip();
    // Far from both limits, so that only the speed rules decide how far the strip glides.
    strip->GetTransform()->SetPosition(Vec3(-20, 0, 0));
    ASSERT_TRUE(strip->TouchBegan(TouchAt({0, -3})));
    Frame();
    // The last drag step sets the glide speed. Its 5 units are above the cap of 3 units per
    // second, so the release starts at 3.
    strip->TouchMoved(TouchAt({-5, -3}));  // a long drag: 5 units
    const float x0 = X("Strip");
    EXPECT_NEAR(x0, -25.0f, 1e-3);
    strip->TouchEnded(TouchAt({-5, -3}));
    EXPECT_TRUE(strip->_isUnderInertia);
    Frame();
    // The slowdown is applied before the step: 3 * 0.95 = 2.85 units per second, which over one
    // frame of 0.025 s is 0.07125 units.
    EXPECT_NEAR(X("Strip") - x0, -2.85f * kDt, 1e-4) << "cut to 3, then 95 %";
    Frame();
    // The second frame slows down again, 2.85 * 0.95 = 2.7075, and the two steps add up to about
    // 0.139 units.
    EXPECT_NEAR(X("Strip") - x0, -(2.85f + 2.7075f) * kDt, 1e-4);
    const float bgRatio = X("Background") / X("Strip");
    EXPECT_NEAR(bgRatio, 0.25f, 1e-4);

    // A short drag glides at its own length per second.
    ASSERT_TRUE(strip->TouchBegan(TouchAt({0, -3})));
    EXPECT_TRUE(strip->_isUnderInertia) << "a new touch does not stop the glide";
    Frame();
    strip->TouchMoved(TouchAt({1, -3}));
    // The order matters to the player: resting a finger on a gliding strip lets it run on, and the
    // glide ends once the finger really moves it.
    EXPECT_FALSE(strip->_isUnderInertia) << "the first effective drag step does";
    strip->TouchEnded(TouchAt({1, -3}));
    const float x1 = X("Strip");
    Frame();
    // A drag of 1 unit is below the cap, so the speed is 1 * 0.95 and the step 0.02375 units.
    EXPECT_NEAR(X("Strip") - x1, 0.95f * kDt, 1e-4);

    // Next to the left limit a glide step that would cross it is skipped.
    strip->GetTransform()->SetPosition(Vec3(strip->maxX - 0.01f, 0, 0));
    // Sets the glide state by hand to get an exact speed next to the limit, which a simulated drag
    // could not give so directly.
    strip->_velocityDir = Vec3(3, 0, 0);
    strip->_isUnderInertia = true;
    Frame();
    // The step would be 0.07125 units with only 0.01 left. It is dropped as a whole and not
    // shortened, so the strip stays 0.01 before the limit.
    EXPECT_FLOAT_EQ(X("Strip"), strip->maxX - 0.01f);
    strip->_velocityDir = Vec3(0.3f, 0, 0);
    Frame();
    // 0.3 * 0.95 = 0.285 units per second makes a step of 0.007125, which fits into the remaining
    // 0.01. The skipped step therefore did not end the glide.
    EXPECT_NEAR(X("Strip"), strip->maxX - 0.01f + 0.285f * kDt, 1e-5) << "a later, smaller step still goes";
}

TEST_F(MenuSceneTest, ASecondFingerIsRefusedAndEndsWithoutAFingerDoNothing) {
    LoadMenuSettled();
    NavigableBackgroundMenu* strip = Strip();
    // No touch has begun yet, so both calls must find no matching finger and leave the strip
    // without a glide.
    strip->TouchEnded(TouchAt({0, -3}));
    strip->TouchCanceled(TouchAt({0, -3}));
    EXPECT_FALSE(strip->_isUnderInertia);
    ASSERT_TRUE(strip->TouchBegan(TouchAt({0, -3}, 1)));
    EXPECT_FALSE(strip->TouchBegan(TouchAt({3, -3}, 2)));
    EXPECT_EQ(strip->_touchList.size(), 1u);
    // Moves are matched by finger id. Finger 2 was never added to the list, so its move has no
    // entry to work on.
    strip->TouchMoved(TouchAt({5, -3}, 2));
    EXPECT_FLOAT_EQ(X("Strip"), 0.0f) << "the refused finger moves nothing";
    strip->TouchCanceled(TouchAt({0, -3}, 1));
    // A cancelled touch is treated like a release and starts the glide state, even though this
    // finger never moved.
    EXPECT_TRUE(strip->_isUnderInertia);
    EXPECT_TRUE(strip->_touchList.empty());
    // The list is empty again at this point, so the refusal comes from the position alone: y = 12
    // is above the box.
    EXPECT_FALSE(strip->TouchBegan(TouchAt({0, 12}, 3))) << "outside the strip's box";
}

TEST_F(MenuSceneTest, AFrameTimeOfZeroGivesAFiniteSpeedAndTheDragStillWorks) {
    LoadMenuSettled();
    NavigableBackgroundMenu* strip = Strip();
    strip->GetTransform()->SetPosition(Vec3(-10, 0, 0));
    ASSERT_TRUE(strip->TouchBegan(TouchAt({0, -3})));
    // Runs a frame that takes no time. A speed worked out as distance over frame time would divide
    // by zero here and become infinite.
    World::Get().Step(0.0);  // a paused clock
    ASSERT_EQ(Time::DeltaTime(), 0.0f);
    strip->TouchMoved(TouchAt({-2, -3}));
    ASSERT_EQ(strip->_touchList.size(), 1u);
    EXPECT_TRUE(std::isfinite(strip->_touchList[0].velocity));
    EXPECT_GT(strip->_touchList[0].velocity, 0.0f);
    // The position follows the finger's distance and not the speed, so the full 2 units arrive
    // although no time has passed.
    EXPECT_NEAR(X("Strip"), -12.0f, 1e-3);
    // The same point again gives distance 0. Together with a frame time of 0 this is the 0 / 0
    // case, which must yield 0 and not NaN.
    strip->TouchMoved(TouchAt({-2, -3}));  // no movement in this frame: no speed, no step
    EXPECT_EQ(strip->_touchList[0].velocity, 0.0f);
    strip->TouchEnded(TouchAt({-2, -3}));
    World::Get().Step(0.0);
    // An infinite or NaN speed would reach the position through the glide after the release, and
    // the strip could not recover from it.
    EXPECT_TRUE(std::isfinite(X("Strip")));
}

TEST_F(MenuSceneTest, AnElementPostsOnATapButNotAfterADragOfMoreThanATenthOfAUnit) {
    // With the target scenes left out, each accepted tap fails to change the scene. The menu stays
    // loaded and unlocked, so the same button can be used for all the cases.
    SetTargets(true);
    LoadMenuSettled();
    auto* sun = Element("Sun")->GetComponent<ControllerMenuButton>();
    const Vec2 at(Element("Sun")->GetTransform()->GetPosition());
    struct Case {
        float move;  // world units along x before the release
        bool posts;
    };
    // The rows lie on both sides of the 0.1 unit threshold: 0.09 still counts as a tap, 0.12 as a
    // drag. The last row taps again after two discarded touches, to show that nothing of them
    // remains.
    for (Case c : {Case{0.0f, true}, Case{0.09f, true}, Case{0.12f, false}, Case{2.0f, false}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.move);
        eventLines.clear();
        ASSERT_TRUE(sun->TouchBegan(TouchAt(at)));
        if (c.move > 0) sun->TouchMoved(TouchAt(at + Vec2(c.move, 0)));
        sun->TouchEnded(TouchAt(at + Vec2(c.move, 0)));
        EXPECT_EQ(EventIndex("evPlanetSunPressed") >= 0, c.posts);
        EXPECT_FALSE(sun->discardTouch) << "cleared for the next touch";
        Frame();
    }
    eventLines.clear();
    ASSERT_TRUE(sun->TouchBegan(TouchAt(at)));
    // No move is reported before this release, so the drag rule cannot be what stops the post; the
    // release point off the element has to do it alone.
    sun->TouchEnded(TouchAt(at + Vec2(5, 0)));
    EXPECT_EQ(EventIndex("evPlanetSunPressed"), -1) << "released off the element";
    EXPECT_FALSE(sun->TouchBegan(TouchAt(at + Vec2(4, 0)))) << "a touch beside it";

    auto* quiz = Element("Quiz_1")->GetComponent<QuizElement>();
    // Opens Quiz_1, since a locked element takes no touches. The load that follows replaces the
    // scene, so the quiz pointer is fetched again after it.
    Preferences::SetInt("Moon", 1);
    LoadMenuSettled();
    quiz = Element("Quiz_1")->GetComponent<QuizElement>();
    std::string param;
    // Listens for the quiz event beside the controller and keeps the parameter as text, which
    // shows what the button itself sends.
    struct Probe : EventManager::IListener {
        std::string* param;
        void OnEvent(const EventBase*, const std::string&, Component*, const EventParam& p) override {
            *param = p.ToText();
        }
    } probe;
    probe.param = &param;
    EventManager::Instance()->AddListener(&EventBase::evQuiz_1_Pressed, &probe);
    const Vec2 q(quiz->GetTransform()->GetPosition());
    ASSERT_TRUE(quiz->TouchBegan(TouchAt(q)));
    quiz->TouchEnded(TouchAt(q));
    EXPECT_EQ(param, "Quiz_1") << "a quiz posts its name";
    // The probe lives on the stack, and the event manager outlives this test body. It has to be
    // taken off the list before it goes out of scope, or a later post would call a dead object.
    EventManager::Instance()->RemoveListener(&probe);
}

// ----- helpers -----

TEST_F(MenuSceneTest, ResetMenuPositionsForgetsTheRememberedElementAndResizeScaleHalves) {
    LoadMenu();
    InfoPlanetDataHandler::Instance()->SetPlanet("Mars");
    QuizPersistentDataHandler::Instance()->SetQuiz("Quiz_3");
    GameObject* go = World::Get().CreateObject("Helpers");
    // Three different factors, so that halving each axis separately can be told from one value
    // being copied to all.
    go->GetTransform()->SetLocalScale(Vec3(2, 4, 6));
    go->AddComponent<ResetMenuPositions>();
    go->AddComponent<ResizeScale>();
    Frame();
    EXPECT_EQ(InfoPlanetDataHandler::Instance()->GetPlanet(), "");
    EXPECT_EQ(QuizPersistentDataHandler::Instance()->GetQuiz(), "");
    EXPECT_EQ(go->GetTransform()->GetLocalScale(), Vec3(1, 2, 3));
    Frame();
    EXPECT_EQ(go->GetTransform()->GetLocalScale(), Vec3(1, 2, 3)) << "once, at the start";
    LoadMenu();
    // With both names forgotten, the menu opens at its first entry and not at Mars or Quiz_3.
    EXPECT_FLOAT_EQ(X("Strip"), Menu()->posizioni.front().Structure);
}

namespace {
// Records the animation steps the base class takes.
class ProbeMenuButton : public CAMenuButtonInterface {
public:
    // Pairs each step with the engine time at which it ran, so the test can check both the order
    // and the delay.
    std::vector<std::pair<std::string, double>> steps;
    void PlayIntroAnimation() override { steps.emplace_back("intro", Time::TimeSinceStart()); }
    void PlayIdleAnimation() override {
        // The base version still runs, so the real animation calls are exercised along with the
        // recording.
        CAMenuButtonInterface::PlayIdleAnimation();
        steps.emplace_back("idle", Time::TimeSinceStart());
    }
    void PlayButtonTouchedAnimation() override {
        CAMenuButtonInterface::PlayButtonTouchedAnimation();
        steps.emplace_back("off", Time::TimeSinceStart());
    }
};
}  // namespace

TEST_F(MenuSceneTest, TheMenuButtonAnimationFollowsTheIntroAndTheLeaveEvents) {
    LoadMenu();
    GameObject* go = World::Get().CreateObject("MenuButton");
    go->AddComponent<Animator>();
    auto* button = go->AddComponent<ProbeMenuButton>();
    // Gives the button its start frame before the first event is posted; t0 is taken only
    // afterwards, so the delay is measured from the intro.
    Frame();
    const double t0 = Time::TimeSinceStart();
    Post(&EventBase::evStartIntro);
    // 70 frames are 1.75 s, which leaves room for the idle step to follow before the leave event
    // is posted. If IDLE_DELAY grows beyond that, this count has to grow too.
    Frames(70);
    Post(&EventBase::evButtonDisappear);
    ASSERT_EQ(button->steps.size(), 3u);
    EXPECT_EQ(button->steps[0].first, "intro");
    EXPECT_DOUBLE_EQ(button->steps[0].second, t0);
    EXPECT_EQ(button->steps[1].first, "idle");
    // Steps can only happen on a frame, so the idle step may miss the exact delay by up to half a
    // frame, 0.0125 s.
    EXPECT_NEAR(button->steps[1].second - t0, CAMenuButtonInterface::IDLE_DELAY, kDt / 2 + 1e-6);
    EXPECT_EQ(button->steps[2].first, "off");
}

TEST_F(MenuSceneTest, EveryTextOfTheMenuIsTranslatedAndFitsItsBoxAtAChildsSize) {
    for (const char* lang : {"it", "en"}) {
        SCOPED_TRACE(lang);
        // The language is chosen when the LocalizationManager starts, so the world and the
        // singletons are dropped for each one. Otherwise the second pass would check the first
        // language again.
        World::Get().Reset();
        SingletonRuns::ForgetAll();
        const std::string language = lang;
        // Captures a copy of the string, because the provider stays installed after this pass of
        // the loop has ended.
        LocalizationManager::SetDeviceLanguageProvider([language] { return language; });
        LoadMenu();
        Frames(2);
        int checked = 0;
        for (LocalizedSingleText* loc : World::Get().FindObjectsOfType<LocalizedSingleText>()) {
            Text* text = loc->GetGameObject()->GetComponent<Text>();
            ASSERT_NE(text, nullptr);
            SCOPED_TRACE(loc->Key);
            EXPECT_FALSE(text->text.empty()) << "missing in the language file";
            const Vec2 box = text->GetRectTransform()->GetSize();
            const TextLayout& layout = text->GetLayout(1.0f);
            ASSERT_GT(layout.lineCount, 0);
            EXPECT_LE(layout.preferredWidth, box.x + 0.5f);
            EXPECT_LE(layout.preferredHeight, box.y + 0.5f);
            // Catches a text that fits its box only because it was shrunk: the two size checks
            // above would pass, but a child could not read it.
            EXPECT_GE(layout.fontSizeUsed, 40.0f) << "children's text";
            ++checked;
        }
        // Without a minimum count the test would also pass if the lookup found no texts at all.
        // Lower it only when labels are really removed from the scene.
        EXPECT_GE(checked, 18) << "the labels and the hint";
        // The message and the caption texts, through the controller.
        for (const char* key : {"warningPlanetario", "planetario"}) EXPECT_FALSE(Localized(key).empty()) << key;
    }
}
