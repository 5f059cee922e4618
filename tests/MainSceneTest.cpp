// The app's front door in process, on a fixed frame clock: the constants
// table, the screen fitting of the camera and of backgrounds, the orbit
// speed factor, the sparkle effect, the splash's choice of scene, the first-start scene, and
// the main scene's intro, later visits, button animations, music button and
// scene changes (timings, colours, refusals), on the real scenes; and the
// information texts, which must fit their boxes in Italian and English.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CAMainButtonInterface.h"
#include "app/CameraSizeController.h"
#include "app/ChangeTitleLevel.h"
#include "app/Constants.h"
#include "app/ControllerMain.h"
#include "app/GlobalValues.h"
#include "app/MainButtonCaption.h"
#include "app/QuarveliniLogo.h"
#include "app/ScreenCover.h"
#include "app/SparkleEffect.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameManager.h"
#include "framework/PersistentCanvas.h"
#include "framework/SceneManager.h"
#include "input/TouchObject.h"
#include "tests/FrameworkTestScenes.h"
#include "tests/TextRoles.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizedSingleText.h"
#include "ui/SoundManager.h"
#include "tests/FreshRuntime.h"

using namespace Engine;
using namespace Kavro::Framework;
using namespace Lumivarra;
namespace fs = std::filesystem;

// ----- the constants table -----

TEST(ConstantsTest, TheBodyArraysFollowTheCodesAndTheSingleValues) {
    // The expected values are written out here by hand instead of being read back from Constants,
    // so a change to one row of the real tables fails against this copy.
    struct Body {
        int code;
        const char* name;
        const char* nameIt;
        float scale, weight;
    };
    const Body bodies[] = {
        {Constants::CODE_SUN, "Sun", "SOLE", 695.508f, 19890000.0f},
        {Constants::CODE_MERCURY, "Mercury", "MERCURIO", 2.439f, 3.33f},
        {Constants::CODE_VENUS, "Venus", "VENERE", 6.051f, 48.69f},
        {Constants::CODE_EARTH, "Earth", "TERRA", 6.378f, 59.72f},
        {Constants::CODE_MOON, "Moon", "LUNA", 1.737f, 0.73f},
        {Constants::CODE_MARS, "Mars", "MARTE", 3.397f, 6.4f},
        {Constants::CODE_JUPITER, "Jupiter", "GIOVE", 71.492f, 18987.0f},
        {Constants::CODE_SATURN, "Saturn", "SATURNO", 60.267f, 5685.0f},
        {Constants::CODE_URANUS, "Uranus", "URANO", 25.557f, 868.0f},
        {Constants::CODE_NEPTUNE, "Neptune", "NETTUNO", 24.766f, 1024.0f},
        {Constants::CODE_PLUTO, "Pluto", "PLUTONE", 1.188f, 0.13f},
    };
    // NAME_ARRAY_IT has to have one entry per row before the loop may index it with i, so a wrong
    // size ends the test here.
    ASSERT_EQ(Constants::NAME_ARRAY_IT.size(), std::size(bodies));
    for (size_t i = 0; i < std::size(bodies); ++i) {
        const Body& b = bodies[i];
        SCOPED_TRACE(b.name);
        // The arrays are indexed by code elsewhere in the test, as in SCALE_ARRAY[CODE_MOON], so a
        // body's code must equal its position. Inserting a body in the middle shifts every later
        // code and all the arrays together.
        EXPECT_EQ(b.code, static_cast<int>(i)) << "codes run 0 to 10 in table order";
        EXPECT_STREQ(Constants::NAME_ARRAY_IT[i], b.nameIt);
        // Exact comparison is right here: both sides are float constants that were never computed.
        EXPECT_EQ(Constants::SCALE_ARRAY[i], b.scale);
        EXPECT_EQ(Constants::WEIGHT_ARRAY[i], b.weight);
        // The name must lead to the code and the code back to the name, so the two lookups are
        // held to being each other's inverse for each body.
        EXPECT_STREQ(Constants::NameOfCode(b.code), b.name);
        EXPECT_EQ(Constants::CodeOfName(b.name), b.code);
    }
    EXPECT_STREQ(Constants::NAME_ARRAY_IT[Constants::CODE_MOON], "LUNA");
    EXPECT_EQ(Constants::SCALE_ARRAY[Constants::CODE_MOON], 1.737f);
    EXPECT_EQ(Constants::WEIGHT_ARRAY[Constants::CODE_SUN], 19890000.0f);
}

TEST(ConstantsTest, NoBodyCodeIsNeverAnIndexAndTheCometAndTheBeltHaveNoCode) {
    EXPECT_EQ(Constants::CODE_EMPTY, -1);
    // The three codes lie on both sides of the valid range 0 to 10: -1 is just below it, 11 just
    // above, 100 far above. Each gives an empty string, not a null pointer, so callers can compare
    // or print the result.
    for (int code : {Constants::CODE_EMPTY, 11, 100}) EXPECT_STREQ(Constants::NameOfCode(code), "") << code;
    // The lower-case "mars" shows that the lookup is case-sensitive, since "Mars" does have a
    // code.
    for (const char* name : {Constants::COMET, Constants::ASTEROIDS, "Vulcan", "mars"})
        EXPECT_EQ(Constants::CodeOfName(name), Constants::CODE_EMPTY) << name;
    // A null name is accepted and treated like an unknown one.
    EXPECT_EQ(Constants::CodeOfName(nullptr), Constants::CODE_EMPTY);
}

TEST(ConstantsTest, OrbitalSpeedsAreAThousandOverThePeriodInSinglePrecision) {
    struct Speed {
        const char* body;
        float value;
        float days;     // 0: does not orbit the Sun
        float printed;  // the value as commonly written
    };
    const Speed speeds[] = {
        {"Sun", Constants::SPEED_SUN, 0, 0},
        {"Mercury", Constants::SPEED_MERCURY, 88, 11.363636f},
        {"Venus", Constants::SPEED_VENUS, 225, 4.4444447f},
        {"Earth", Constants::SPEED_EARTH, 365, 2.739726f},
        {"Moon", Constants::SPEED_MOON, 0, 0},
        {"Mars", Constants::SPEED_MARS, 687, 1.4556041f},
        {"Jupiter", Constants::SPEED_JUPITER, 4380, 0.2283105f},
        {"Saturn", Constants::SPEED_SATURN, 10950, 0.091324203f},
        {"Uranus", Constants::SPEED_URANUS, 30660, 0.032615785f},
        {"Neptune", Constants::SPEED_NEPTUNE, 60225, 0.016604399f},
        {"Pluto", Constants::SPEED_PLUTO, 90520, 0.011047282f},
        {"Halley", Constants::SPEED_HALLEY, 75 * 365, 0.036529679f},
    };
    for (const Speed& s : speeds) {
        SCOPED_TRACE(s.body);
        // The volatile keeps the compiler from folding the division at build time, possibly with
        // other rounding. For Mercury 1000 / 88 gives 11.363636.
        volatile float days = s.days;  // computed at run time, in float
        // This comparison is exact to the last bit, while the next one allows a few units in the
        // last place because the printed value is rounded decimal text. Rows with 0 days expect a
        // speed of 0 and so never divide by zero.
        EXPECT_EQ(s.value, s.days > 0 ? 1000.0f / days : 0.0f);
        EXPECT_FLOAT_EQ(s.value, s.printed);
    }
}

TEST(ConstantsTest, AspectRatiosAreTheirSinglePrecisionValues) {
    EXPECT_EQ(Constants::SIZE_4_3, 1.3333334f);
    EXPECT_EQ(Constants::SIZE_16_10, 1.5f);
    EXPECT_EQ(Constants::SIZE_16_9, 1.775f);
    // 16 / 9 is about 1.7778, a little above the table's 1.775. The table's number is pinned as it
    // stands, so replacing it with the computed ratio fails here.
    EXPECT_NE(Constants::SIZE_16_9, 16.0f / 9.0f);
    EXPECT_EQ(Constants::DESIGN_WIDTH, 1920);
    EXPECT_EQ(Constants::DESIGN_HEIGHT, 1080);
    EXPECT_EQ(Constants::VolumeMainTheme, 0.18f);
}

// ----- camera fitting, orbit speed factor -----

TEST(CameraSizeControllerTest, TheWholeDesignAreaIsAlwaysInViewAndTheCameraRefitsWhenTheScreenChanges) {
    // size is the camera's orthographic size, half the height of the view in world units. The
    // design area is 19.2 by 10.8 units, so at 16:9 it is 5.4; at 1440x1080 the ratio is 1.3333
    // and 9.6 / 1.3333 gives 7.2.
    struct Case {
        int width, height;
        float size;
    };
    // Narrower than 16:9 the design width fills the screen; wider, the design height.
    const Case cases[] = {{1920, 1080, 5.4f}, {1440, 1080, 7.2f}, {1728, 1080, 6.0f}, {1920, 1200, 6.0f},
                          {2160, 1080, 5.4f}, {2400, 1080, 5.4f}, {3240, 1080, 5.4f}, {1080, 1080, 5.4f},
                          {1080, 1920, 5.4f}};
    TestSupport::ResetRuntime();
    // The screen gets its size before the kept camera exists, so that camera's first fit is
    // already the one the first case expects.
    Screen::SetSize(1920, 1080);
    GameObject* kept = World::Get().CreateObject("Kept");
    auto* keptCamera = kept->AddComponent<Camera>();
    kept->AddComponent<CameraSizeController>();
    World::Get().Step(0.02);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(CameraSizeController::SizeForAspect(Screen::Aspect()), c.size, 1e-5);
        GameObject* go = World::Get().CreateObject("Cam");
        auto* cam = go->AddComponent<Camera>();
        go->AddComponent<CameraSizeController>();
        // No frame has run since the component was added, so this can pass just when adding it
        // does the fitting. A camera that waited for its first update would show one frame at the
        // wrong size.
        EXPECT_NEAR(cam->orthographicSize, c.size, 1e-5) << "set at creation";
        World::Get().Destroy(go);
        World::Get().Step(0.02);
        // The kept camera was left at 3.0 by the case before, so it has to be fitted anew each
        // time. From 1728x1080 to 1920x1200 the ratio stays 1.6 and the size 6.0, yet the camera
        // must still come back from 3.0: the trigger is the change of pixels, not of ratio.
        EXPECT_NEAR(keptCamera->orthographicSize, c.size, 1e-5) << "refitted in the frame after the change";
        // A zoom between changes of size is left alone.
        keptCamera->orthographicSize = 3.0f;
        World::Get().Step(0.02);
        EXPECT_EQ(keptCamera->orthographicSize, 3.0f);
    }
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    Screen::SetSize(1920, 1080);
    TestSupport::ResetRuntime();
}

TEST(ScreenCoverTest, TheSpriteGrowsUniformlyUntilItContainsTheView) {
    struct Case {
        // size, pivot and position describe the picture in world units, with the pivot as a
        // fraction of its size; centre and half describe the view it has to cover.
        const char* what;
        Vec2 size, pivot, position, centre, half;
        float scale;
    };
    // The scale is the largest ratio, over the four sides, of the distance from the picture's
    // position to the view's edge and the picture's own reach on that side. With the camera moved
    // right by 2 the view's right edge is at 2 + 9.6 = 11.6 and the picture reaches 9.6, so the
    // scale is 11.6 / 9.6, about 1.21. For the one-unit picture the width asks for 9.6 / 0.5 =
    // 19.2 and the height for 10.8, and the larger wins.
    const Case cases[] = {
        {"16:9 view, 16:9 picture", {19.2f, 10.8f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {9.6f, 5.4f}, 1.0f},
        {"4:3 view: the height decides", {19.2f, 10.8f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {9.6f, 7.2f}, 7.2f / 5.4f},
        {"3:1 view: the width decides", {19.2f, 10.8f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {16.2f, 5.4f}, 16.2f / 9.6f},
        {"a camera moved right", {19.2f, 10.8f}, {0.5f, 0.5f}, {0, 0}, {2, 0}, {9.6f, 5.4f}, 11.6f / 9.6f},
        {"pivot at the bottom-left corner", {10, 10}, {0, 0}, {-5, -5}, {0, 0}, {5, 5}, 1.0f},
        {"a picture smaller than the view", {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {9.6f, 5.4f}, 19.2f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ScreenCover::ScaleToCover(c.size, c.pivot, c.position, c.centre, c.half), c.scale, 1e-4) << c.what;
}

// The title's lettering: the little ringed planet that dots the i sits
// centred over the i's stem (the planet's orange body against the stem's sky
// blue, in the picture the scene shows).
TEST(TitleArtTest, ThePlanetDottingTheISitsOverItsStem) {
    ImageData im;
    ASSERT_TRUE(ImageData::LoadFile(std::string(LUMIVARRA_CONTENT_DIR) + "/resources/Main/Title.png", im));
    // Gives the mean x of the matching pixels in a box, with y1 and x1 excluded. The box is in
    // pixels of the loaded image, so callers convert from drawing units first.
    auto centre = [&](int y0, int y1, int x0, int x1, auto match) {
        long sum = 0, n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Pixels are stored row by row at four bytes each, in the order red, green, blue,
                // alpha. The cast makes the index arithmetic size_t, so it cannot overflow int on
                // a large picture.
                const uint8_t* p = &im.rgba[(static_cast<size_t>(y) * im.width + x) * 4];
                // The alpha limit leaves out the soft edges of the lettering, whose blended
                // colours would blur the match.
                if (p[3] > 200 && match(p[0], p[1], p[2])) sum += x, ++n;
            }
        // Fifty matching pixels or fewer count as nothing found, so a few stray ones cannot pass
        // for a shape. The -1 can't be mistaken for a position, which is why the checks below ask
        // for a value above 0.
        return n > 50 ? static_cast<double>(sum) / n : -1.0;
    };
    // Places on the drawing (1600 x 560), whatever size the picture is rendered at.
    const double k = im.width / 1600.0;
    // Turns a place on the 1600-wide drawing into a pixel of the loaded picture: rendered 800
    // wide, k is 0.5 and 120 becomes 60.
    auto px = [k](int drawing) { return static_cast<int>(drawing * k); };
    // The planet: above the letters; the stem: the letters' middle band, between m and v.
    const double planet = centre(px(120), px(215), px(560), px(860),
                                 [](int r, int g, int b) { return r > 235 && g > 140 && g < 240 && b < 150; });
    const double stem = centre(px(280), px(330), px(660), px(760), [](int r, int, int b) { return b > 200 && r < 200 && b - r > 40; });
    ASSERT_GT(planet, 0) << "no planet found";
    ASSERT_GT(stem, 0) << "no stem found";
    // Both centres are divided by k, so the tolerance stays 6 units of the 1600-wide drawing at
    // whatever size the picture was rendered.
    EXPECT_NEAR(planet / k, stem / k, 6.0) << "on the drawing";
}

namespace {
// A speed slider stand-in.
class FakeSlider : public Component, public ISpeedControl {
public:
    // Public, so that the test can move the slider by plain assignment between frames.
    float value = 1.0f;
    float GetValue() const override { return value; }
};
}  // namespace

TEST(GlobalValuesTest, TheSpeedFactorFollowsTheSliderEveryFrame) {
    TestSupport::ResetRuntime();
    GameObject* cam = World::Get().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    auto* values = cam->AddComponent<GlobalValues>();
    // The lookup has to succeed as soon as the component is added, before any frame has run.
    EXPECT_EQ(GlobalValues::OnMainCamera(), values);
    World::Get().Step(0.02);
    EXPECT_EQ(values->globalPlanetRotationAroundSun, 1.0f) << "no slider: the default stays";
    GameObject* sliderObject = World::Get().CreateObject("Slider");
    auto* slider = sliderObject->AddComponent<FakeSlider>();
    // GlobalValues is handed the slider's object, not the component, so it has to find the
    // ISpeedControl on that object itself.
    values->solarSystemSpeedSlider = sliderObject;
    // Zero comes last on purpose as a value: it must be passed on like the others and not be taken
    // for a missing slider, which would leave the factor at 3.
    for (float v : {0.25f, 3.0f, 0.0f}) {
        slider->value = v;
        World::Get().Step(0.02);
        EXPECT_EQ(values->globalPlanetRotationAroundSun, v);
    }
    TestSupport::ResetRuntime();
}

// ----- the sparkle effect -----

namespace {
// World is one shared object, so the reset before and after each test keeps particles and effects
// of one test out of the next.
class SparkleEffectTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }
    static SparkleEffect* Make(int seed, float rate, int pool) {
        GameObject* go = World::Get().CreateObject("Effect");
        // The object stays inactive while the fields are filled in, so the effect wakes up with
        // the test's seed, rate and pool size. Were it active from the start, the pool would be
        // made before maxParticles was set.
        go->SetActive(false);
        auto* e = go->AddComponent<SparkleEffect>();
        e->seed = seed;
        e->rate = rate;
        e->maxParticles = pool;
        // With a lifetime of 1 s and a jitter of 0.2, particles live between 0.8 and 1.2 s. The
        // frame counts in the tests depend on these two limits.
        e->lifetime = 1.0f;
        e->lifetimeJitter = 0.2f;
        go->SetActive(true);
        return e;
    }
    // The pool's particles are child objects, and the active ones are those in use. The list
    // follows child order, so two effects can be compared entry by entry.
    static std::vector<Vec3> Positions(SparkleEffect* e) {
        std::vector<Vec3> out;
        for (Transform* t : e->GetTransform()->Children())
            if (t->GetGameObject()->IsActiveSelf()) out.push_back(t->GetLocalPosition());
        return out;
    }
    static void Step(int frames) {
        // Each step is 0.02 s, so 50 frames make one second.
        for (int i = 0; i < frames; ++i) World::Get().Step(0.02);
    }
};
}  // namespace

TEST_F(SparkleEffectTest, ItEmitsAtItsRateWithinItsPoolAndStopLetsTheLivingParticlesFinish) {
    SparkleEffect* e = Make(5, 10.0f, 32);
    EXPECT_EQ(e->GetTransform()->GetChildCount(), 32) << "the pool is made at creation";
    // The effect is awake but Play has not been called, so 0.2 s must pass without a single birth.
    Step(10);
    EXPECT_EQ(e->ParticleCount(), 0) << "not playing yet";
    e->Play();
    EXPECT_TRUE(e->IsPlaying());
    Step(25);  // 0.5 s at 10 a second, none old enough to die
    EXPECT_EQ(e->ParticleCount(), 5);
    for (const Vec3& p : Positions(e)) {
        // The oldest particle is at most 0.5 s old and has drifted at most speed * 0.5 outwards,
        // which is what the upper limit adds to the ring's outer edge.
        const float r = std::sqrt(p.x * p.x + p.y * p.y);
        EXPECT_GT(r, e->radius - e->thickness) << "born on the ring, drifting out";
        EXPECT_LT(r, e->radius + e->thickness + e->speed * 0.5f);
    }
    e->Stop();
    EXPECT_FALSE(e->IsPlaying());
    const int alive = e->ParticleCount();
    // The oldest particle is now about 0.52 s old, well below the shortest life of 0.8 s, so the
    // count can change here just if Stop failed to end the births or removed living particles.
    Step(1);
    EXPECT_EQ(e->ParticleCount(), alive) << "the living ones go on";
    // 60 frames are 1.2 s; with the frame before, even a particle born just ahead of Stop is over
    // 1.2 s old.
    Step(60);  // longer than any lifetime
    EXPECT_EQ(e->ParticleCount(), 0);

    // 500 a second over 0.6 s would be 300 births, far beyond the pool of 8. No particle reaches
    // 0.8 s by then, so the count is exactly 8 and not merely at most 8.
    SparkleEffect* busy = Make(6, 500.0f, 8);
    busy->Play();
    Step(30);
    EXPECT_EQ(busy->ParticleCount(), 8) << "never more than the pool";
    // Unlike Stop, Clear takes the living particles away at once. The children have to be switched
    // off too, not just the count set to zero, or they would remain in view.
    busy->Clear();
    EXPECT_EQ(busy->ParticleCount(), 0);
    EXPECT_TRUE(Positions(busy).empty());
}

TEST_F(SparkleEffectTest, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
    SparkleEffect* a = Make(9, 12.0f, 24);
    SparkleEffect* b = Make(9, 12.0f, 24);
    SparkleEffect* c = Make(10, 12.0f, 24);
    for (SparkleEffect* e : {a, b, c}) e->Play();
    // The three effects run interleaved in the same frames. The first two can match just if each
    // draws from its own random sequence; one shared generator would give them different numbers.
    Step(40);
    const std::vector<Vec3> pa = Positions(a), pb = Positions(b), pc = Positions(c);
    // With no particles at all the comparisons below would pass without testing anything.
    ASSERT_FALSE(pa.empty());
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t i = 0; i < pa.size(); ++i) EXPECT_EQ(pa[i], pb[i]);
    EXPECT_NE(pa, pc);
}

// ----- the scenes -----

namespace {

// The real content with stand-ins for the scenes behind the main buttons
// (a controller, a camera with the listener), so that their fades run.
class MainSceneTest : public FrameworkTest::FrameworkSceneFixture {
protected:
    void SetUp() override {
        FrameworkSceneFixture::SetUp();
        // The process id keeps test programs running side by side in separate folders; what an
        // earlier process with the same id left behind is removed first.
        dir = fs::temp_directory_path() / ("lumivarra-mainscene-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "content" / "scenes");
        fs::create_directories(dir / "data");
        // The resources are linked as one folder because no test changes them. The scenes are
        // linked file by file, so a test can remove or replace one in its own folder and leave the
        // real content as it is.
        fs::create_directory_symlink(fs::path(LUMIVARRA_CONTENT_DIR) / "resources", dir / "content" / "resources");
        for (const auto& e : fs::directory_iterator(fs::path(LUMIVARRA_CONTENT_DIR) / "scenes"))
            fs::create_symlink(e.path(), dir / "content" / "scenes" / e.path().filename());
        Resources::SetContentRoot((dir / "content").string());
        // Preferences go to the temporary folder, so the tests neither read nor overwrite those of
        // an installed app, and each test starts with none stored.
        Preferences::Open((dir / "data").string());
        Preferences::DeleteAll();
        // The language is fixed, so results do not depend on the machine the tests run on.
        LocalizationManager::SetDeviceLanguageProvider([] { return std::string("it"); });
        Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        LocalizationManager::SetDeviceLanguageProvider({});
        FrameworkSceneFixture::TearDown();
        // The folder goes last, after the runtime that reads from it is torn down. remove_all
        // deletes the symbolic links themselves and does not follow them, so the real content
        // stays.
        fs::remove_all(dir);
    }
    // Must be called before a test reaches one of these scenes, so the tests call it ahead of the
    // boot. A test without it gets the real scenes.
    void AddStandIns() {
        for (const char* name : {"Menu_Scene", "Mass_Scene", "Dimension_Scene"}) {
            const fs::path scene = dir / "content" / "scenes" / (std::string(name) + ".scene");
            fs::remove(scene);  // a link to the real scene: never write through it
            std::ofstream(scene) << R"({ "objects": [ { "name": "SceneController", "components": [ { "type": "BaseSceneController" } ] },
                   { "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera" }, { "type": "AudioListener" } ] } ] })";
        }
    }

    // Listeners run inside this call, which is why many tests check the result directly after
    // posting, without running a frame.
    static void Post(const EventBase& ev) { EventManager::Instance()->PostNotification(&ev); }
    // Adding 0.5 rounds to the nearest frame: s / kDt can come out a hair below a whole number,
    // and plain truncation would then lose a frame.
    static void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5)); }
    static GameObject* Find(const std::string& name) { return GameObject::Find(name); }
    // Looked up anew on each call, because loading a scene replaces the controller and a pointer
    // kept from before would be stale.
    static ControllerMain* Controller() { return World::Get().FindObjectOfType<ControllerMain>(); }
    // A missing object or animator gives "(none)", so the test fails with a readable comparison
    // instead of a crash.
    static std::string State(const std::string& object) {
        GameObject* go = Find(object);
        Animator* a = go ? go->GetComponent<Animator>() : nullptr;
        return a ? a->CurrentStateName() : "(none)";
    }
    static SparkleEffect* Effect(const std::string& name) { return Find(name)->GetComponent<SparkleEffect>(); }
    static AudioSource* Whoosh() { return Find("ButtonsUp")->GetComponent<AudioSource>(); }
    static int TitleOrder() { return Find("TitleSprite")->GetComponent<SpriteRenderer>()->GetSortingOrder(); }
    static bool Locked(const std::string& button) { return Find(button)->GetComponent<TouchObject>()->LockTouch; }
    // Frame time of the first event of that name, or -1.
    double EventTime(const std::string& name) const {
        // The search text includes the quotes on both sides of the name, so an event whose name
        // merely begins or ends the same way does not match.
        for (const std::string& line : eventLines)
            if (line.find("\"name\":\"" + name + "\"") != std::string::npos) {
                // The 4 is the length of the marker "t": with its two quotes and colon, so the
                // number starts right behind it; stod stops at the first character that is not
                // part of the number.
                const size_t at = line.find("\"t\":") + 4;
                return std::stod(line.substr(at));
            }
        return -1;
    }
    // Counts whole names over everything recorded so far. Tests that want the count from a certain
    // moment clear eventLines first.
    int EventCount(const std::string& name) const {
        int n = 0;
        for (const std::string& e : EventNames()) n += e == name ? 1 : 0;
        return n;
    }
    // Boots the main scene as the first of the run and lets its intro run to the idle look.
    void BootMainToIdle() {
        Boot(Constants::MAIN_SCENE);
        // Seven seconds take the scene past the sparkles' start at 5 s, which the tests that
        // expect the effects to be playing rely on.
        Seconds(7.0);
    }

    fs::path dir;
};

}  // namespace

TEST_F(MainSceneTest, TheSplashOpensTheFirstStartOnlyOnTheVeryFirstRunAfterThreeSeconds) {
    struct Case {
        const char* stored;  // "" = absent
        const char* next;
    };
    // A stored 0 counts the same as nothing stored; 1 alone among these skips the first-start
    // scene.
    const Case cases[] = {{"", "Info_Quarvelini_PrimoAvvio"}, {"0", "Info_Quarvelini_PrimoAvvio"}, {"1", "Main_Scene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("primo_avvio = '") + c.stored + "'");
        // Each case needs a run of its own, or the scene history would grow from case to case and
        // the size of 1 checked below would fail from the second on.
        TestSupport::ResetRuntime();
        Preferences::DeleteAll();
        if (*c.stored) Preferences::SetInt("primo_avvio", std::stoi(c.stored));
        // The choice is asked for directly first, then confirmed by letting the splash run, so a
        // failure tells a wrong choice from a wrong scene change.
        EXPECT_EQ(QuarveliniLogo::NextScene(), c.next);
        loads.clear();
        Boot("Splash");
        const double start = Time::TimeSinceStart();
        // The first load is the splash itself, the second the scene it opens. The limit of 200
        // frames turns a splash that never leaves into a failure instead of an endless loop.
        ASSERT_GT(FramesUntil([this] { return loads.size() == 2; }, 200), 0);
        EXPECT_EQ(loads[1], c.next);
        EXPECT_NEAR(loadTimes[1] - start, QuarveliniLogo::TIMER + kDt, kDt / 2) << "3 s, then the next frame";
        ASSERT_NE(SceneManager::Instance(), nullptr);
        ASSERT_EQ(SceneManager::Instance()->SceneHistorical.size(), 1u);
        EXPECT_EQ(SceneManager::Instance()->SceneHistorical.back().CurrentScene, c.next);
        EXPECT_EQ(SceneManager::Instance()->SceneHistorical.back().PreviousScene, "Splash");
        EXPECT_FALSE(PersistentCanvas::Instance()->IsTransitioning()) << "no fade out of the splash";
    }
}

TEST_F(MainSceneTest, ClosingTheFirstStartStoresItAndFadesToTheMainSceneWithNoWayBack) {
    Boot(Constants::INFO_SCENE_FIRST_START);
    // Showing the scene must store nothing: someone who quits before closing it gets it again at
    // the next start.
    EXPECT_FALSE(Preferences::HasKey("primo_avvio"));
    Post(EventBase::evBackToPrevious);
    // The preference is written as the event is handled, before the fade has run, so quitting
    // during the fade does not bring the scene back.
    EXPECT_EQ(Preferences::GetInt("primo_avvio", 0), 1);
    PersistentCanvas* canvas = PersistentCanvas::Instance();
    EXPECT_TRUE(canvas->IsTransitioning());
    EXPECT_EQ(canvas->GetSceneToLoad(), Constants::MAIN_SCENE);
    EXPECT_EQ(canvas->GetObscurePanel()->color.r, 0.0f) << "a fade to black";
    ASSERT_GT(FramesUntil([&] { return !canvas->IsTransitioning(); }), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), Constants::MAIN_SCENE);
    EXPECT_TRUE(canvas->SceneHistorical.empty()) << "nothing to go back to";
}

TEST_F(MainSceneTest, TheFirstVisitPlaysTheIntroWithButtonsAtTwoSecondsWhooshAtTwoPointFourAndSparklesAtFive) {
    Boot(Constants::MAIN_SCENE);  // its first frame has run
    ASSERT_NE(Controller(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->HasMainLoaded());
    EXPECT_FALSE(Find("IntroTimeline")->GetComponent<PlayableDirector>()->IsPlaying()) << "the intro starts next frame";
    EXPECT_EQ(State("Titolo"), "TitoloWait");
    Frame();
    // All times below are counted from this frame, in which the intro starts, and not from the
    // boot one frame earlier.
    const double start = Time::TimeSinceStart();
    EXPECT_TRUE(Find("IntroTimeline")->GetComponent<PlayableDirector>()->IsPlaying());
    EXPECT_TRUE(Whoosh()->IsPlaying()) << "a delayed start is pending";
    EXPECT_FLOAT_EQ(Whoosh()->GetVolume(), 0.2f);
    // evDirectIntro is the mark of a later visit without the intro, so it must not appear on the
    // first one.
    EXPECT_EQ(EventCount("evDirectIntro"), 0);
    for (const char* b : {"Esplora", "Masse", "Dimensioni"}) {
        EXPECT_EQ(State(b), "Hidden") << b;
        EXPECT_TRUE(Locked(b)) << b;
    }

    Seconds(2.0);
    EXPECT_NEAR(EventTime("evStartIntro") - start, 2.0, kDt / 2);
    for (const char* b : {"Esplora", "Masse", "Dimensioni"}) EXPECT_EQ(State(b), "Intro") << b;
    Seconds(0.3);
    EXPECT_EQ(State("Titolo"), "TitoloIdle") << "the intro's signal brought the title to the front";
    EXPECT_EQ(TitleOrder(), ChangeTitleLevel::FRONT_SORTING_ORDER);
    Seconds(1.2);  // 3.5 s
    // The button animation began with the event at 2.0 s and lasts 1.4 s, so at 3.5 s it has just
    // ended.
    for (const char* b : {"Esplora", "Masse", "Dimensioni"}) EXPECT_EQ(State(b), "Idle") << b << " 1.4 s after its intro";
    EXPECT_EQ(State("HologramBeam"), "BeamIdle");
    EXPECT_EQ(State("HologramDisc"), "DiscIdle");
    // The buttons already look idle but still refuse touches: the lock ends by its own delay at
    // 4.0 s and not with the animation at 3.4 s.
    EXPECT_TRUE(Locked("Esplora"));
    Seconds(0.6);  // 4.1 s
    for (const char* b : {"Esplora", "Masse", "Dimensioni"}) EXPECT_FALSE(Locked(b)) << b << " unlocked 2 s after the intro event";
    // At 4.1 s the buttons answer but the sparkles have not begun; the two are separate steps of
    // the intro.
    for (const char* e : {"ExploreEffect", "MassEffect", "DimensionEffect"}) EXPECT_FALSE(Effect(e)->IsPlaying()) << e;
    Seconds(0.9);  // 5.0 s
    for (const char* e : {"ExploreEffect", "MassEffect", "DimensionEffect"}) EXPECT_TRUE(Effect(e)->IsPlaying()) << e;
    for (const char* c : {"CaptionEsplora", "CaptionMasse", "CaptionDimensioni"})
        EXPECT_EQ(Find(c)->GetComponent<MainButtonCaption>()->Alpha(), 1.0f) << c;
    // The message is evaluated just when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MainSceneTest, ALaterVisitGoesStraightToTheIdleTitleAndTheButtonsWithoutSparkles) {
    BootMainToIdle();
    // The first visit's events are dropped, because its evStartIntro would otherwise spoil the
    // count of 0 at the end.
    eventLines.clear();
    // The scene is loaded again without a runtime reset, so the run still knows that the main
    // scene has been shown.
    ASSERT_TRUE(Scenes::LoadScene(Constants::MAIN_SCENE));
    Frame();  // the new copy arrives and runs its first frame
    EXPECT_EQ(EventCount("evDirectIntro"), 1) << "in the scene's first frame";
    EXPECT_EQ(State("Titolo"), "TitoloIdle");
    EXPECT_EQ(TitleOrder(), ChangeTitleLevel::FRONT_SORTING_ORDER);
    for (const char* b : {"Esplora", "Masse", "Dimensioni"}) EXPECT_FALSE(Locked(b)) << b << " answers at once";
    Frame();
    EXPECT_FALSE(Find("IntroTimeline")->GetComponent<PlayableDirector>()->IsPlaying());
    for (const char* b : {"Esplora", "Masse", "Dimensioni"}) EXPECT_EQ(State(b), "Intro") << b;
    Seconds(1.4);
    for (const char* b : {"Esplora", "Masse", "Dimensioni"}) EXPECT_EQ(State(b), "Idle") << b;
    // This goes beyond the 5 s at which the first visit's sparkles start, so a late start of the
    // intro would be noticed.
    Seconds(5.0);
    EXPECT_EQ(EventCount("evStartIntro"), 0);
    for (const char* e : {"ExploreEffect", "MassEffect", "DimensionEffect"}) EXPECT_FALSE(Effect(e)->IsPlaying()) << e;
    EXPECT_FALSE(Whoosh()->IsPlaying());
}

TEST_F(MainSceneTest, TheMainButtonsLeaveTogetherAndTheHologramStays) {
    BootMainToIdle();
    Post(EventBase::evButtonDisappear);
    // The animators take up the new state in their next update, so one frame has to run before the
    // states are read.
    Frame();
    for (const char* b : {"Esplora", "Masse", "Dimensioni"}) EXPECT_EQ(State(b), "Off") << b;
    EXPECT_EQ(State("HologramBeam"), "BeamIdle");
    EXPECT_EQ(State("HologramDisc"), "DiscIdle");
    // Half a second is enough for the leaving animation to finish, so size and caption opacity are
    // exactly 0 and not just close to it.
    Seconds(0.5);
    for (const char* b : {"Esplora", "Masse", "Dimensioni"})
        EXPECT_EQ(Find(b)->GetTransform()->GetLocalScale().x, 0.0f) << b << " has shrunk away";
    for (const char* c : {"CaptionEsplora", "CaptionMasse", "CaptionDimensioni"})
        EXPECT_EQ(Find(c)->GetComponent<MainButtonCaption>()->Alpha(), 0.0f) << c;
}

TEST_F(MainSceneTest, TheMusicButtonFlipsTheSwitchTheListenerAndTheFaceAndTwiceRestoresThem) {
    BootMainToIdle();
    SoundManager* sound = SoundManager::Instance();
    ControllerMain* main = Controller();
    Image* face = Find("ButtonAudio")->GetComponent<Image>();
    AudioListener* ear = main->GetListener();
    ASSERT_TRUE(sound && face && ear);
    ASSERT_EQ(face->sprite, main->ButtonAudioOn);
    // If both faces were the same sprite, the comparisons below would pass whether or not the
    // button changed anything.
    ASSERT_NE(main->ButtonAudioOn, main->ButtonAudioOff);
    EXPECT_TRUE(sound->IsPlayingMainTheme());

    Post(EventBase::evButtonAudioPressed);
    EXPECT_FALSE(sound->MusicOn());
    // The default of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(Preferences::GetInt("MusicOn", -1), 0);
    EXPECT_FALSE(ear->IsEnabled());
    // Checks across all listeners, so a second one left active in the scene would be found as
    // well.
    EXPECT_FALSE(AudioListener::AnyActive());
    EXPECT_EQ(face->sprite, main->ButtonAudioOff);
    EXPECT_FALSE(sound->IsPlayingMainTheme());

    Post(EventBase::evButtonAudioPressed);
    EXPECT_TRUE(sound->MusicOn());
    EXPECT_EQ(Preferences::GetInt("MusicOn", -1), 1);
    EXPECT_TRUE(ear->IsEnabled());
    EXPECT_EQ(face->sprite, main->ButtonAudioOn);
    EXPECT_TRUE(sound->IsPlayingMainTheme());
    EXPECT_FALSE(main->IsLeaving()) << "the music button is no scene choice";

    // A visit with the music off shows the silent face and a silent scene.
    Post(EventBase::evButtonAudioPressed);
    // The third press has left the music off, and the new copy of the scene must take that from
    // the stored state.
    ASSERT_TRUE(Scenes::LoadScene(Constants::MAIN_SCENE));
    Frame();
    // The image and the controller are looked up again, since face and main pointed into the copy
    // that has been replaced.
    EXPECT_EQ(Find("ButtonAudio")->GetComponent<Image>()->sprite, Controller()->ButtonAudioOff);
    EXPECT_FALSE(Controller()->GetListener()->IsEnabled());
}

TEST_F(MainSceneTest, MassesStopsTheSparklesAtOnceAndFadesToBlackToTheMassSceneOneSecondLater) {
    AddStandIns();
    BootMainToIdle();
    // Without this the checks after the press would also pass if the sparkles had never started.
    for (const char* e : {"ExploreEffect", "MassEffect", "DimensionEffect"}) ASSERT_TRUE(Effect(e)->IsPlaying()) << e;
    eventLines.clear();
    Post(EventBase::evButtonMassReleased);
    for (const char* e : {"ExploreEffect", "MassEffect", "DimensionEffect"}) EXPECT_FALSE(Effect(e)->IsPlaying()) << e;
    EXPECT_EQ(EventCount("evButtonDisappear"), 1) << "at once";
    EXPECT_TRUE(Whoosh()->IsPlaying());
    // The leaving whoosh is set to 0.15, the intro's to 0.2, so the choice must set the volume
    // again on the shared source.
    EXPECT_FLOAT_EQ(Whoosh()->GetVolume(), 0.15f);
    PersistentCanvas* canvas = PersistentCanvas::Instance();
    // One frame short of a second; the single frame after the check is then the one in which the
    // fade must begin.
    Seconds(1.0 - kDt);
    EXPECT_FALSE(canvas->IsTransitioning()) << "not before 1 s";
    Frame();
    ASSERT_TRUE(canvas->IsTransitioning());
    EXPECT_EQ(canvas->GetSceneToLoad(), Constants::MASS_SCENE);
    const Color c = canvas->GetObscurePanel()->color;
    EXPECT_EQ(c.r + c.g + c.b, 0.0f);
    // The cover gains opacity at 2 per second, so a fade from 0 to 1 takes half a second and the
    // first step brings it to 2 * kDt.
    EXPECT_NEAR(c.a, 2 * kDt, 1e-5) << "from transparent black, one step in";
    ASSERT_EQ(canvas->SceneHistorical.size(), 1u);
    EXPECT_EQ(canvas->SceneHistorical.back().CurrentScene, Constants::MASS_SCENE);
    EXPECT_EQ(canvas->SceneHistorical.back().PreviousScene, Constants::MAIN_SCENE);
    // The transition lasts until the new scene has been uncovered, so the wait ends with that
    // scene active and the fade over.
    ASSERT_GT(FramesUntil([&] { return !canvas->IsTransitioning(); }), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), Constants::MASS_SCENE);
}

TEST_F(MainSceneTest, DimensionsFadesToBlackToTheSizeSceneOneSecondLater) {
    AddStandIns();
    BootMainToIdle();
    Post(EventBase::evButtonDimensionReleased);
    EXPECT_FALSE(Effect("DimensionEffect")->IsPlaying());
    Seconds(1.0);
    PersistentCanvas* canvas = PersistentCanvas::Instance();
    ASSERT_TRUE(canvas->IsTransitioning());
    EXPECT_EQ(canvas->GetSceneToLoad(), Constants::DIMENSION_SCENE);
    EXPECT_EQ(canvas->GetObscurePanel()->color.r, 0.0f);
}

TEST_F(MainSceneTest, ExploreKeepsTheSparklesAndFadesToWhiteFromEightyFivePercentAfterFiveSeconds) {
    AddStandIns();
    BootMainToIdle();
    eventLines.clear();
    Post(EventBase::evButtonExplorePressed);
    EXPECT_TRUE(Find("ExploreTimeline")->GetComponent<PlayableDirector>()->IsPlaying());
    EXPECT_TRUE(Whoosh()->IsPlaying());
    EXPECT_FLOAT_EQ(Whoosh()->GetVolume(), 0.15f);
    // Masses sends the buttons away at once; Explore keeps them for the first second of its
    // sequence.
    EXPECT_EQ(EventCount("evButtonDisappear"), 0);
    const double start = Time::TimeSinceStart();
    Seconds(1.0);
    EXPECT_NEAR(EventTime("evButtonDisappear") - start, 1.0, kDt / 2);
    PersistentCanvas* canvas = PersistentCanvas::Instance();
    // With the second already run this stops one frame before 5 s.
    Seconds(4.0 - kDt);
    EXPECT_FALSE(canvas->IsTransitioning()) << "not before 5 s";
    for (const char* e : {"ExploreEffect", "MassEffect", "DimensionEffect"}) EXPECT_TRUE(Effect(e)->IsPlaying()) << e;
    // The flash belongs to the scene and the white cover to the canvas. One takes over from the
    // other at 0.85, so a different value here would show as a jump in brightness.
    const float flash = Find("Flash")->GetComponent<SpriteRenderer>()->color.a;
    EXPECT_NEAR(flash, 0.85f, 0.02f) << "the explore sequence ends on the fade's starting white";
    Frame();
    ASSERT_TRUE(canvas->IsTransitioning());
    EXPECT_EQ(canvas->GetSceneToLoad(), Constants::MENU_SCENE);
    const Color c = canvas->GetObscurePanel()->color;
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 1.0f);
    EXPECT_EQ(c.b, 1.0f);
    // The same rate of 2 per second as the fade to black, but starting from 0.85 instead of 0.
    EXPECT_NEAR(c.a, 0.85f + 2 * kDt, 1e-5);
    ASSERT_GT(FramesUntil([&] { return !canvas->IsTransitioning(); }), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), Constants::MENU_SCENE);
}

// Explore reads the menu ahead from the press, so its decoding and uploads
// spread over the five-second explore sequence instead of the five frames of
// the fade from white; the fade itself starts when it did. The information
// button pressed during the sequence has its own scene read ahead instead.
TEST_F(MainSceneTest, ExploreReadsTheMenuAheadFromThePress) {
    AddStandIns();
    BootMainToIdle();
    EXPECT_EQ(Scenes::PrefetchedScene(), "");
    Post(EventBase::evButtonExplorePressed);
    EXPECT_EQ(Scenes::PrefetchedScene(), Constants::MENU_SCENE) << "at the press";
    PersistentCanvas* canvas = PersistentCanvas::Instance();
    Seconds(5.0 - kDt);
    EXPECT_FALSE(canvas->IsTransitioning());
    EXPECT_EQ(Scenes::PrefetchedScene(), Constants::MENU_SCENE);
    Frame();
    ASSERT_TRUE(canvas->IsTransitioning());
    ASSERT_GT(FramesUntil([&] { return !canvas->IsTransitioning(); }), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), Constants::MENU_SCENE);

    // The second half starts from a fresh idle main scene, to press the information button half a
    // second into the sequence.
    BootMainToIdle();
    Post(EventBase::evButtonExplorePressed);
    Seconds(0.5);
    Post(EventBase::evButtonInfoPressed);
    // One scene is kept as the one being read ahead, so the information scene takes the place of
    // the menu.
    EXPECT_EQ(Scenes::PrefetchedScene(), Constants::INFO_SCENE);
    ASSERT_GT(FramesUntil([&] { return !canvas->IsTransitioning(); }), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), Constants::INFO_SCENE);
}

TEST_F(MainSceneTest, TheInfoButtonFadesToTheInformationSceneAtOnceAndItsBackButtonReturnsWithoutIntro) {
    BootMainToIdle();
    Post(EventBase::evButtonInfoPressed);
    PersistentCanvas* canvas = PersistentCanvas::Instance();
    ASSERT_TRUE(canvas->IsTransitioning());
    EXPECT_EQ(canvas->GetSceneToLoad(), Constants::INFO_SCENE);
    EXPECT_EQ(canvas->GetObscurePanel()->color.r, 0.0f);
    ASSERT_GT(FramesUntil([&] { return !canvas->IsTransitioning(); }), 0);
    ASSERT_EQ(Scenes::GetActiveSceneName(), Constants::INFO_SCENE);
    // Cleared so that the count of evDirectIntro below covers the return alone.
    eventLines.clear();
    Post(EventBase::evBackToPrevious);
    ASSERT_GT(FramesUntil([&] { return !canvas->IsTransitioning(); }), 0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), Constants::MAIN_SCENE);
    EXPECT_EQ(EventCount("evDirectIntro"), 1);
    // Going back takes the entry off the history instead of adding one for the main scene;
    // otherwise repeated visits would make it grow.
    EXPECT_TRUE(canvas->SceneHistorical.empty());
}

TEST_F(MainSceneTest, ASecondMainChoiceWhileTheFirstIsUnderWayStartsNothing) {
    AddStandIns();
    BootMainToIdle();
    Post(EventBase::evButtonMassReleased);
    ASSERT_TRUE(Controller()->IsLeaving());
    // 0.3 s lies inside the one-second wait between the choice and the fade, when IsTransitioning
    // is still false and just the leaving flag can refuse a second choice.
    Seconds(0.3);
    // The first choice has already posted its own evButtonDisappear, so the log is emptied to
    // count what the refused presses cause.
    eventLines.clear();
    for (const EventBase* ev : {&EventBase::evButtonExplorePressed, &EventBase::evButtonDimensionReleased})
        EventManager::Instance()->PostNotification(ev);
    EXPECT_FALSE(Find("ExploreTimeline")->GetComponent<PlayableDirector>()->IsPlaying());
    EXPECT_EQ(EventCount("evButtonDisappear"), 0);
    ASSERT_GT(FramesUntil([] { return Scenes::GetActiveSceneName() == Constants::MASS_SCENE; }), 0);
    ASSERT_EQ(loads.back(), Constants::MASS_SCENE);
    // The whole list of loads is searched, so a size scene opened for a moment and then replaced
    // would be found too.
    for (const std::string& l : loads) EXPECT_NE(l, Constants::DIMENSION_SCENE);
}

TEST_F(MainSceneTest, TheInfoButtonWorksDuringTheExploreSequenceAndTheMenuChangeIsThenRefused) {
    AddStandIns();
    BootMainToIdle();
    Post(EventBase::evButtonExplorePressed);
    Seconds(2.0);
    PersistentCanvas* canvas = PersistentCanvas::Instance();
    ASSERT_FALSE(canvas->IsTransitioning());
    Post(EventBase::evButtonInfoPressed);
    ASSERT_TRUE(canvas->IsTransitioning()) << "not held back by the explore sequence";
    EXPECT_EQ(canvas->GetSceneToLoad(), Constants::INFO_SCENE);
    ASSERT_GT(FramesUntil([] { return Scenes::GetActiveSceneName() == Constants::INFO_SCENE; }), 0);
    // Together with the 2 s before, this runs past the 5 s mark at which the explore sequence asks
    // for the menu, so the request has been made and refused by now.
    Seconds(4.0);
    EXPECT_EQ(Scenes::GetActiveSceneName(), Constants::INFO_SCENE);
    for (const std::string& l : loads) EXPECT_NE(l, Constants::MENU_SCENE);
}

TEST_F(MainSceneTest, AChangeToASceneThatDoesNotExistYetIsLoggedAndLeavesTheMainSceneWorking) {
    // This removes the link in the test's folder and not the real scene.
    fs::remove(dir / "content" / "scenes" / "Mass_Scene.scene");  // as if it had not been made yet
    BootMainToIdle();
    Post(EventBase::evButtonMassReleased);
    // The missing scene comes to light when the change is attempted, one second after the press.
    Seconds(1.0);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("no scene 'Mass_Scene'"), std::string::npos) << errors.back();
    EXPECT_FALSE(PersistentCanvas::Instance()->IsTransitioning());
    // The leaving flag has to be lifted after the failed change, or the main buttons would go on
    // refusing every further choice.
    EXPECT_FALSE(Controller()->IsLeaving());
    Post(EventBase::evButtonInfoPressed);
    ASSERT_GT(FramesUntil([] { return Scenes::GetActiveSceneName() == Constants::INFO_SCENE; }), 0);
}

TEST_F(MainSceneTest, ChangeLevelBringsTheTitleToTheFrontAndJumpsToItsIdleState) {
    BootMainToIdle();
    GameObject* title = Find("Titolo");
    // The title is put back to its look before the intro's signal, so ChangeLevel has both a state
    // and a sorting order to change.
    title->GetComponent<Animator>()->Play("TitoloWait");
    Find("TitleSprite")->GetComponent<SpriteRenderer>()->SetSortingOrder(1);
    title->GetComponent<ChangeTitleLevel>()->ChangeLevel();
    // The literal 6 pins the value itself; comparing with FRONT_SORTING_ORDER would follow any
    // change to the constant.
    EXPECT_EQ(TitleOrder(), 6);
    EXPECT_EQ(title->GetComponent<Animator>()->CurrentStateName(), "TitoloIdle");
    // ChangeLevel switches the state at once, but the sprite's opacity is written when the
    // animator next updates.
    Frame();
    EXPECT_EQ(Find("TitleSprite")->GetComponent<SpriteRenderer>()->color.a, 1.0f) << "the idle title is shown";
}

// Every text of the information scenes and of the main scene's captions is
// found in the language file and fits its box, in both languages, at a size
// a child (or a parent, for the parents' texts) can read.
TEST_F(MainSceneTest, EveryTextIsTranslatedAndFitsItsBoxInItalianAndEnglish) {
    for (const char* lang : {"it", "en"}) {
        for (const char* scene : {Constants::INFO_SCENE_FIRST_START, Constants::INFO_SCENE, Constants::MAIN_SCENE}) {
            SCOPED_TRACE(std::string(lang) + " " + scene);
            // Each pass starts a new run, so the scene is built in the language of this pass. The
            // provider is set after the reset and before the boot that uses it.
            TestSupport::ResetRuntime();
            const std::string language = lang;
            // The language is captured by value, so the provider stays valid after this pass ends
            // and until it is replaced or cleared.
            LocalizationManager::SetDeviceLanguageProvider([language] { return language; });
            Boot(scene);
            Frames(2);
            int checked = 0;
            for (LocalizedSingleText* loc : World::Get().FindObjectsOfType<LocalizedSingleText>()) {
                Text* text = loc->GetGameObject()->GetComponent<Text>();
                ASSERT_NE(text, nullptr) << loc->GetName();
                SCOPED_TRACE(loc->Key);
                EXPECT_FALSE(text->text.empty()) << "missing in the language file";
                RectTransform* rt = text->GetRectTransform();
                const Vec2 box = rt->GetSize();
                const TextLayout& layout = text->GetLayout(1.0f);
                // With no lines laid out the sizes would say nothing, and the limits below would
                // hold without testing the text.
                ASSERT_GT(layout.lineCount, 0) << "no font to measure with";
                // Half a unit of room absorbs rounding in the font measurements.
                EXPECT_LE(layout.preferredHeight, box.y + 0.5f);
                EXPECT_LE(layout.preferredWidth, box.x + 0.5f);
                std::string path;
                // Walks from the text up to the root and puts each name in front, giving a path
                // like Root/Panel/Label. TextRoles uses the path to decide the smallest font size
                // allowed.
                for (Transform* t = text->GetTransform(); t; t = t->GetParent())
                    path = t->GetGameObject()->GetName() + (path.empty() ? "" : "/" + path);
                EXPECT_GE(layout.fontSizeUsed, TextRoles::MinimumFor(path)) << path << ": readable for whom it is for";
                ++checked;
            }
            // A scene in which no texts were found would pass the loop untouched, so a least
            // number is demanded: 6 for the main scene, 10 for each information scene.
            EXPECT_GE(checked, std::string(scene) == Constants::MAIN_SCENE ? 6 : 10);
        }
    }
}
