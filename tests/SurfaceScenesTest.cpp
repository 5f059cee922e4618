// The thirteen surface scenes in process, on a fixed frame clock, driven as a
// child drives them: a tap on the action button posts the body's surface
// event; the effect's sounds start at their stated times (audio trace lines,
// a delayed start carrying its delay), its particle systems play, the button
// is hidden at once (the Earth's after half a second) and comes back after
// ReactivationButtonTime; a tap on the hidden button posts nothing, and a
// second surface event during the effect does nothing where the controller
// guards it; back stops the long sounds. Then the ramps of the rotating
// bands, Pluto's volume steps, Mercury's impact without a crater event, the
// Moon's switch and its state machine, a reference missing from the scene
// data, and the way in from the information scene and back to it.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "activities/statemachine/State.h"
#include "activities/statemachine/StateController.h"
#include "activities/surface/ControllerSurfaceAsteroids.h"
#include "activities/surface/ControllerSurfaceSaturn.h"
#include "activities/surface/ControllerSurfaceSun.h"
#include "app/InfoPlanetDataHandler.h"
#include "app/ObjectRotation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/FrameworkTestScenes.h"

using namespace Engine;
using namespace Kavro::Framework;
using namespace Lumivarra;
using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// One sound of an effect: its trace line (source "<object>/<label>",
// action) comes `at` seconds after the surface event; a delayed start names
// its delay.
struct SoundAt {
    const char* source;
    const char* action;
    double at;
    double delay;
};
// A particle system (path of names from a scene root) playing from `at`.
struct ParticlesAt {
    const char* path;
    double at;
};
struct SurfaceCase {
    const char* body;
    const char* event;
    double again;     // ReactivationButtonTime; < 0: the button stays (the Moon's switch)
    double hiddenAt;  // when the button goes
    bool guarded;     // a second event during the effect is ignored
    std::vector<SoundAt> sounds;
    std::vector<ParticlesAt> particles;
    const char* repostPlays;  // unguarded: the source a second event plays again
    std::vector<const char*> backStops;
    double backAt;  // when back is pressed in the back run
};

const std::vector<SurfaceCase> kCases = {
    {"Sun", "evSurfaceSunCME", 14, 0, true,
     {{"Explosion1/Explosion1", "play", 0, 0}, {"Explosion2/Explosion2", "play-delayed", 0, 1.5}},
     {{"Vicino", 0}, {"Lontano", 0}}, nullptr, {}, 0},
    {"Mercury", "evSurfaceMercuryCrater", 14, 0, true,
     {{"RockFall/Whoosh", "play", 0, 0}, {"Impact/Impact", "play", 1.6, 0}},
     {{"ShockWave", 1.7}, {"Smoke", 1.8}}, nullptr, {"Impact/Impact"}, 2.5},
    {"Venus", "evSurfaceVenusThunder", 6, 0, true,
     {{"Thunder1/Thunder1", "play", 0.35, 0}, {"Thunder3/Thunder3", "play", 2.45, 0}},
     {{"Sparks", 0.32}}, nullptr, {}, 0},
    {"Earth", "evSurfaceEarthRain", 16, 0.5, true, {{"Clouds/RainSound", "play-delayed", 0, 5}},
     {{"Rain", 3.5}}, nullptr, {"Clouds/RainSound"}, 6},
    {"Moon", "evSurfaceMoonLEM", -1, 0, false, {{"LemAudio/LemAudio", "play", 0, 0}},
     {{"Lander/Body/Reattore", 0}, {"Exhaust/Smoke", 0}, {"Exhaust/SmokeSoft", 0}}, nullptr, {"LemAudio/LemAudio"}, 2},
    {"Mars", "evSurfaceMarsRover", 14, 0, true,
     {{"FirstBeep/FirstBeep", "play", 0, 0}, {"SecondBeep/SecondBeep", "play-delayed", 0, 6.8}},
     {{"Rover/Body/Dust", 0}}, nullptr, {}, 0},
    {"Asteroids", "evSurfaceAsteroidsMoving", 14, 0, false, {{"Rumble/Rumble", "play", 0, 0}}, {{"Rumble/Dust", 0}},
     nullptr, {}, 0},
    {"Jupiter", "evSurfaceJupiterVortex", 14, 0, false, {{"Vortex/Storm", "play", 0, 0}}, {{"Vortex/Spiral", 0}},
     nullptr, {}, 0},
    {"Saturn", "evSurfaceSaturnRing", 14, 0, false, {{"Debris/Debris", "play", 0, 0}}, {{"Debris/Glints", 0}},
     nullptr, {}, 0},
    {"Uranus", "evSurfaceUranusFreezing", 14, 0, false, {{"FreezingAudio/FreezingAudio", "play-delayed", 0, 2}},
     {{"Frost/Crystals", 1.6}}, "FreezingAudio/FreezingAudio", {"FreezingAudio/FreezingAudio"}, 3},
    {"Neptune", "evSurfaceNeptuneWind", 14, 0, false, {{"Gust/Wind", "play", 0, 0}},
     {{"Nubi1", 0}, {"Nubi2", 0}, {"Nubi3", 0}, {"Gust/Streaks", 0}}, nullptr, {}, 0},
    {"Pluto", "evSurfacePlutoNewHorizon", 14, 0, false,
     {{"DoubleBeep/DoubleBeep", "play", 0, 0}, {"TransitionNewHorizon/TransitionNewHorizon", "play", 1.6, 0},
      {"DoubleBeep/DoubleBeep", "stop", 10.6, 0}},
     {{"Probe/Craft/Blink", 0}}, "DoubleBeep/DoubleBeep",
     {"DoubleBeep/DoubleBeep", "TransitionNewHorizon/TransitionNewHorizon"}, 2},
    {"Comet", "evSurfaceCometRosetta", 14, 0, false, {{"Probe/Beeps", "play", 0.5, 0}, {"Jets/Jets", "play", 1.0, 0}},
     {{"Jets/Gas", 1.0}}, nullptr, {}, 0},
};

constexpr double kTol = 0.026;       // one frame
constexpr double kTraceTol = 0.031;  // one frame and the trace's rounding to 0.01 s

class SurfaceScenesTest : public FrameworkTest::FrameworkSceneFixture {
protected:
    void SetUp() override {
        FrameworkSceneFixture::SetUp();
        dataDir = fs::temp_directory_path() / ("lumivarra-surface-" + std::to_string(::getpid()));
        fs::create_directories(dataDir);
        Preferences::Open(dataDir.string());
        Preferences::DeleteAll();
        Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        FrameworkSceneFixture::TearDown();
        fs::remove_all(dataDir);
    }
    static void Step(int n = 1) { TestSupport::StepFrames(kDt, n); }
    static void StepFor(double seconds) { Step(static_cast<int>(std::lround(seconds / kDt))); }
    void Open(const std::string& body) {
        ASSERT_TRUE(Scenes::LoadSceneImmediately("Surface_Scene_" + body));
        Step(2);
        audioLines.clear();
        eventLines.clear();
    }
    static GameObject* At(const std::string& path) {
        size_t slash = path.find('/');
        GameObject* go = nullptr;
        for (GameObject* root : World::Get().Roots())
            if (!root->IsDestroyed() && root->GetName() == path.substr(0, slash)) go = root;
        while (go && slash != std::string::npos) {
            const size_t next = path.find('/', slash + 1);
            const std::string name = path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
            GameObject* child = nullptr;
            for (Transform* t : go->GetTransform()->Children())
                if (t->GetGameObject()->GetName() == name) child = t->GetGameObject();
            go = child;
            slash = next;
        }
        return go;
    }
    // A finger down on the middle of a user-interface object and up a frame later.
    static void Tap(GameObject* go) {
        ASSERT_NE(go, nullptr);
        const Engine::Rect r = go->GetComponent<RectTransform>()->GetScreenRect();
        const float x = r.x + r.width * 0.5f, y = 1080.0f - (r.y + r.height * 0.5f);
        Input::FeedTouch(Input::RawTouch::Down, 1, x, y);
        Step();
        Input::FeedTouch(Input::RawTouch::Up, 1, x, y);
        Step();
    }
    std::vector<Json> Audio() const {
        std::vector<Json> out;
        for (const std::string& l : audioLines) out.push_back(Json::parse(l));
        return out;
    }
    double EventTime(const std::string& name) const {
        for (const std::string& l : eventLines) {
            Json j = Json::parse(l);
            if (j.value("name", "") == name) return j.value("t", -1.0);
        }
        return -1;
    }
    int CountEvents(const std::string& name) const {
        int n = 0;
        for (const std::string& l : eventLines) n += Json::parse(l).value("name", "") == name;
        return n;
    }
    fs::path dataDir;
};

TEST_F(SurfaceScenesTest, EveryBodysButtonPlaysItsEffectOnTimeHidesAndComesBack) {
    for (const SurfaceCase& c : kCases) {
        SCOPED_TRACE(c.body);
        Open(c.body);
        GameObject* button = At("Canvas/ActionButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsActiveSelf());
        std::map<std::string, ParticleSystem*> systems;
        std::map<std::string, double> firstPlaying;
        for (const ParticlesAt& p : c.particles) {
            GameObject* go = At(p.path);
            ASSERT_NE(go, nullptr) << p.path;
            systems[p.path] = go->GetComponent<ParticleSystem>();
            ASSERT_NE(systems[p.path], nullptr) << p.path;
            EXPECT_FALSE(systems[p.path]->IsPlaying()) << p.path;
        }
        Tap(button);
        ASSERT_GE(EventTime(c.event), 0) << "the button posted no " << c.event;
        const double t0 = Time::TimeSinceStart();  // the frame the finger lifted
        EXPECT_EQ(CountEvents(c.event), 1);
        double hidden = -1, shown = -1;
        const double end = (c.again > 0 ? c.again : 12.0) + 1.0;
        bool repostDone = false, tappedHidden = false;
        size_t linesBeforeRepost = 0;
        while (Time::TimeSinceStart() < t0 + end) {
            Step();
            const double t = Time::TimeSinceStart() - t0;
            if (hidden < 0 && !button->IsActiveSelf()) hidden = t;
            if (hidden >= 0 && shown < 0 && button->IsActiveSelf()) shown = t;
            for (auto& [path, ps] : systems)
                if (!firstPlaying.count(path) && ps->IsPlaying()) firstPlaying[path] = t;
            if (!tappedHidden && t >= 1.0 && c.again > 0) {
                // The hidden button cannot be pressed again.
                tappedHidden = true;
                Tap(button);
                EXPECT_EQ(CountEvents(c.event), 1) << "a tap on the hidden button posted the event";
            }
            if (!repostDone && t >= 3.0 && c.again > 0) {
                repostDone = true;
                linesBeforeRepost = audioLines.size();
                EventManager::Instance()->PostNotification(EventBase::FromName(c.event));
                std::vector<Json> lines = Audio();
                bool replayed = false;
                int started = 0;
                for (size_t i = linesBeforeRepost; i < lines.size(); ++i) {
                    const std::string action = lines[i].value("action", "");
                    started += action == "play" || action == "play-delayed";
                    replayed = replayed || (c.repostPlays && lines[i].value("source", "") == c.repostPlays);
                }
                if (c.guarded) {
                    EXPECT_EQ(started, 0) << "a guarded effect started again";
                }
                if (c.repostPlays) {
                    EXPECT_TRUE(replayed) << c.repostPlays << " did not start again";
                }
            }
        }
        // The button.
        if (c.again > 0) {
            EXPECT_NEAR(hidden, c.hiddenAt, kTol);
            EXPECT_NEAR(shown, c.again, kTol);
        } else {
            EXPECT_LT(hidden, 0) << "the switch must stay";
        }
        // The sounds: each stated line at its time (the first one of its kind).
        std::vector<Json> lines = Audio();
        for (const SoundAt& s : c.sounds) {
            double at = -1, delay = 0;
            for (const Json& j : lines)
                if (j.value("source", "") == s.source && j.value("action", "") == s.action &&
                    j.value("t", 0.0) >= t0 - 0.006) {
                    at = j.value("t", 0.0) - t0;
                    delay = std::stod(j.value("delay", std::string("0")));
                    break;
                }
            EXPECT_NEAR(at, s.at, kTraceTol) << s.source << " " << s.action;
            EXPECT_NEAR(delay, s.delay, 1e-3) << s.source;
        }
        for (const ParticlesAt& p : c.particles) {
            ASSERT_TRUE(firstPlaying.count(p.path)) << p.path << " never played";
            EXPECT_NEAR(firstPlaying[p.path], p.at, kTol) << p.path;
        }
        // Back during the effect stops the long sounds before the scene is left.
        if (!c.backStops.empty()) {
            Open(c.body);
            Tap(At("Canvas/ActionButton"));
            const double start = Time::TimeSinceStart();
            StepFor(c.backAt - (Time::TimeSinceStart() - start));
            const size_t before = audioLines.size();
            Tap(At("Canvas/ButtonBack"));
            ASSERT_GE(EventTime("evBackToPrevious"), 0);
            std::vector<Json> after = Audio();
            for (const char* source : c.backStops) {
                bool stopped = false;
                for (size_t i = before; i < after.size(); ++i)
                    stopped = stopped || (after[i].value("source", "") == source && after[i].value("action", "") == "stop");
                EXPECT_TRUE(stopped) << source << " kept playing after back";
            }
        }
    }
}

// A child presses again as soon as the button is back: the whole effect plays
// a second time, its sounds on the same times from the second press.
TEST_F(SurfaceScenesTest, EveryBodysEffectPlaysAgainWhenItsButtonIsBack) {
    for (const SurfaceCase& c : kCases) {
        if (c.again < 0) continue;  // the Moon's switch: tested on its own
        SCOPED_TRACE(c.body);
        Open(c.body);
        GameObject* button = At("Canvas/ActionButton");
        ASSERT_NE(button, nullptr);
        Tap(button);
        for (int i = 0; i < 2000 && button->IsActiveSelf(); ++i) Step();
        for (int i = 0; i < 2000 && !button->IsActiveSelf(); ++i) Step();
        ASSERT_TRUE(button->IsActiveSelf());
        audioLines.clear();
        Tap(button);
        EXPECT_EQ(CountEvents(c.event), 2) << "the second press posted nothing";
        const double t1 = Time::TimeSinceStart();
        double last = c.hiddenAt;
        for (const SoundAt& s : c.sounds) last = std::max(last, s.at);
        StepFor(last + 0.3);
        const std::vector<Json> lines = Audio();
        for (const SoundAt& s : c.sounds) {
            double at = -1;
            for (const Json& j : lines)
                if (j.value("source", "") == s.source && j.value("action", "") == s.action &&
                    j.value("t", 0.0) >= t1 - 0.006) {
                    at = j.value("t", 0.0) - t1;
                    break;
                }
            EXPECT_NEAR(at, s.at, kTraceTol) << s.source << " " << s.action << " on the second press";
        }
        EXPECT_FALSE(button->IsActiveSelf()) << "the button stayed during the replay";
    }
}

TEST_F(SurfaceScenesTest, TheBandsRampUpHoldAndStopAndASecondEventRestartsTheRamps) {
    struct Sample {
        double at;
        float factor;
    };
    const std::vector<Sample> samples = {{0.01, 0.04f}, {0.5, 0.08f}, {1.0, 0.13f}, {2.0, 0.3f}, {3.5, 0.75f},
                                         {4.0, 1.0f},   {8.4, 1.0f},  {8.5, 0.75f}, {10.0, 0.3f}, {11.5, 0.08f},
                                         {12.0, 0.0f},  {13.5, 0.0f}};
    struct Case {
        const char* body;
        const char* event;
        std::vector<const char*> bands;
        float speed;
    };
    for (const Case& c : {Case{"Saturn", "evSurfaceSaturnRing", {"Rings/Band1", "Rings/Band2"}, -12.0f},
                          Case{"Asteroids", "evSurfaceAsteroidsMoving", {"BeltTilt/Belt"}, 80.0f}}) {
        SCOPED_TRACE(c.body);
        Open(c.body);
        std::vector<ObjectRotation*> bands;
        for (const char* b : c.bands) bands.push_back(At(b)->GetComponent<ObjectRotation>());
        EventManager::Instance()->PostNotification(EventBase::FromName(c.event));
        const double t0 = Time::TimeSinceStart();
        for (const Sample& s : samples) {
            while (Time::TimeSinceStart() - t0 < s.at - 1e-6) Step();
            for (ObjectRotation* r : bands) EXPECT_NEAR(r->planetSpeedRotation, c.speed * s.factor, 1e-3) << s.at;
        }
        // Again, with a second event 2 s in: it drops the speed back and its
        // own ramp-up overwrites the first one's steps.
        EventManager::Instance()->PostNotification(EventBase::FromName(c.event));
        const double t1 = Time::TimeSinceStart();
        StepFor(2.0);
        EventManager::Instance()->PostNotification(EventBase::FromName(c.event));
        EXPECT_NEAR(bands[0]->planetSpeedRotation, c.speed * 0.04f, 1e-3);
        while (Time::TimeSinceStart() - t1 < 6.0 - 1e-6) Step();  // 4 s after the second
        EXPECT_NEAR(bands[0]->planetSpeedRotation, c.speed, 1e-3);
    }
}

TEST_F(SurfaceScenesTest, PlutosBeepSwellsAndFadesOnItsStepsAndStops) {
    Open("Pluto");
    AudioSource* beep = At("DoubleBeep")->GetComponent<AudioSource>();
    EventManager::Instance()->PostNotification(&EventBase::evSurfacePlutoNewHorizon);
    const double t0 = Time::TimeSinceStart();
    const std::vector<std::pair<double, float>> steps = {{0.0, 0.05f}, {1.5, 0.1f},  {3.1, 0.17f}, {4.9, 0.25f},
                                                         {6.4, 0.15f}, {7.9, 0.1f}, {9.1, 0.05f}};
    for (const auto& [at, volume] : steps) {
        while (Time::TimeSinceStart() - t0 < at + 0.01) Step();
        EXPECT_FLOAT_EQ(beep->GetVolume(), volume) << at;
        EXPECT_TRUE(beep->IsPlaying()) << at;
    }
    while (Time::TimeSinceStart() - t0 < 10.6 + 0.01) Step();
    EXPECT_FALSE(beep->IsPlaying());
}

TEST_F(SurfaceScenesTest, MercurysImpactComesWithTheRockEventEvenWithoutACraterEvent) {
    Open("Mercury");
    EventManager::Instance()->PostNotification(&EventBase::evMercuryEndRock);
    EXPECT_TRUE(At("Impact")->GetComponent<AudioSource>()->IsPlaying());
    StepFor(0.25);
    EXPECT_TRUE(At("ShockWave")->GetComponent<ParticleSystem>()->IsPlaying());
    EXPECT_TRUE(At("Smoke")->GetComponent<ParticleSystem>()->IsPlaying());
    EXPECT_TRUE(At("Canvas/ActionButton")->IsActiveSelf());
}

TEST_F(SurfaceScenesTest, TheMoonsSwitchTogglesTheEngineAndTheLandersStateMachine) {
    Open("Moon");
    GameObject* button = At("Canvas/ActionButton");
    auto* lander = At("Lander")->GetComponent<StatePattern::StateController>();
    Animator* look = At("Lander")->GetComponent<Animator>();
    ParticleSystem* reactor = At("Lander/Body/Reattore")->GetComponent<ParticleSystem>();
    AudioSource* sound = At("LemAudio")->GetComponent<AudioSource>();
    const char* states[] = {"LanderOn", "LanderOff", "LanderOn"};
    for (int i = 0; i < 3; ++i) {
        Tap(button);
        StepFor(0.2);
        const bool on = i % 2 == 0;
        EXPECT_EQ(lander->CurrentState()->name, states[i]) << i;
        EXPECT_EQ(look->CurrentStateName(), states[i]) << i;
        EXPECT_EQ(reactor->IsPlaying(), on) << i;
        EXPECT_EQ(sound->IsPlaying(), on) << i;
    }
    EXPECT_EQ(CountEvents("evSurfaceMoonLEM"), 3);
}

TEST_F(SurfaceScenesTest, AReferenceMissingFromTheSceneDataIsLoggedOnceAndSkipped) {
    Open("Sun");
    auto* sun = World::Get().FindObjectOfType<ControllerSurfaceSun>();
    ASSERT_NE(sun, nullptr);
    sun->Explosion2 = nullptr;
    sun->ReactivationButtonTime = 1.0f;
    warnings.clear();
    for (int i = 0; i < 2; ++i) {
        EventManager::Instance()->PostNotification(&EventBase::evSurfaceSunCME);
        StepFor(1.2);
    }
    int named = 0;
    for (const std::string& w : warnings) named += w.find("'Explosion2'") != std::string::npos;
    EXPECT_EQ(named, 1);
    int explosions = 0;
    for (const Json& j : Audio()) explosions += j.value("source", "") == "Explosion1/Explosion1" && j.value("action", "") == "play";
    EXPECT_EQ(explosions, 2);  // the rest of the effect played both times
    EXPECT_TRUE(At("Canvas/ActionButton")->IsActiveSelf());
}

TEST_F(SurfaceScenesTest, TheInformationScenesButtonLeadsHereAndBackLeadsToTheSameBody) {
    Open("Mars");  // the first scene of the run makes the persistent objects
    InfoPlanetDataHandler* data = InfoPlanetDataHandler::Instance();
    ASSERT_NE(data, nullptr);
    data->SetPlanet("Mars");
    ASSERT_TRUE(Scenes::LoadSceneImmediately("InfoPlanet_Scene"));
    StepFor(3.0);
    loads.clear();
    EventManager::Instance()->PostNotification(&EventBase::evSurfacePressed);
    for (int i = 0; i < 400 && (loads.empty() || loads.back() != "Surface_Scene_Mars"); ++i) Step();
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back(), "Surface_Scene_Mars");
    StepFor(2.0);
    Tap(At("Canvas/ButtonBack"));
    for (int i = 0; i < 400 && loads.back() != "InfoPlanet_Scene"; ++i) Step();
    EXPECT_EQ(loads.back(), "InfoPlanet_Scene");
    EXPECT_EQ(InfoPlanetDataHandler::Instance()->GetPlanet(), "Mars");
}

}  // namespace
