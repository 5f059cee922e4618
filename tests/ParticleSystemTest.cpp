// Particle simulation on the fixed frame clock, without drawing: repeatable
// runs under one seed, lifetimes, bursts and rate, the control calls, run-time
// changes of the start colour and lifetime, gravity and drag, the two
// simulation spaces, the emission shapes, and the scene-data fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "tests/FieldReadSupport.h"
#include "tests/FreshRuntime.h"

using namespace Engine;

namespace {

constexpr double kDt = 1.0 / 60.0;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintLevel(LogLevel::Error);
        TestSupport::ResetRuntime();
    }
    void TearDown() override {
        TestSupport::ResetRuntime();
        Log::SetPrintLevel(LogLevel::Info);
    }

    // A system configured before it wakes (so playOnAwake and seed apply),
    // with no emission unless the configuration adds some.
    static ParticleSystem* Make(const std::function<void(ParticleSystem&)>& configure, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create("Effect");
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0.0f;
        configure(*ps);
        go->SetActive(true);
        return ps;
    }
    static void Frames(int n) {
        TestSupport::StepFrames(kDt, n);
    }
};

// Positions of every particle after a fixed run of a busy system.
std::vector<Vec3> RunSeeded(uint64_t seed) {
    TestSupport::ResetRuntime();
    Random::Seed(seed);
    GameObject* go = GameObject::Create("Effect");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->rateOverTime = 40.0f;
    ps->startSpeed = MinMaxFloat(0.5f, 3.0f);
    ps->startLifetime = MinMaxFloat(1.0f, 2.0f);
    ps->startSize = MinMaxFloat(0.1f, 0.3f);
    ps->shape = ParticleShape::Sphere;
    ps->shapeRadius = 0.5f;
    ps->gravity = Vec3(0, -1, 0);
    go->SetActive(true);
    TestSupport::StepFrames(kDt, 90);
    std::vector<Vec3> out;
    for (const auto& p : ps->Particles()) out.push_back(p.position);
    return out;
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticlesAndAnotherSeedDoesNot) {
    const std::vector<Vec3> a = RunSeeded(42), b = RunSeeded(42), c = RunSeeded(43);
    ASSERT_GT(a.size(), 30u);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "particle " << i;
    bool differs = a.size() != c.size();
    for (size_t i = 0; !differs && i < a.size(); ++i) differs = a[i] != c[i];
    EXPECT_TRUE(differs) << "seed 43 repeated seed 42's particles";
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndAFinishedSystemStopsPlaying) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 0.2f;
        p.startLifetime = 0.5f;
        p.bursts = {{0.0f, 12, 1, 0.1f}};
    });
    EXPECT_TRUE(ps->IsPlaying());
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 12);
    Frames(20);  // 0.35 s
    EXPECT_EQ(ps->ParticleCount(), 12);
    EXPECT_FALSE(ps->IsEmitting()) << "the 0.2 s cycle is over";
    EXPECT_TRUE(ps->IsPlaying()) << "still showing its particles";
    EXPECT_TRUE(ps->IsAlive());
    Frames(10);  // 0.52 s: every particle has lived its 0.5 s
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesInEveryCycle) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.duration = 1.005f;
        p.startLifetime = 100.0f;
        p.bursts = {{0.0f, 5, 1, 0.0f}, {0.51f, 3, 2, 0.25f}};
    });
    struct Step {
        int frames;
        int count;
    };
    // Frame n covers [(n - 1) / 60, n / 60): the bursts at 0.51 and 0.76 s
    // fall in frames 31 and 46, the second cycle starts in frame 61 and
    // repeats them in frames 91 and 106.
    const Step steps[] = {{1, 5},  {29, 5}, {1, 8},  {14, 8},  {1, 11},
                          {14, 11}, {1, 16}, {29, 16}, {1, 19}, {15, 22}};
    int frame = 0;
    for (const Step& s : steps) {
        Frames(s.frames);
        frame += s.frames;
        EXPECT_EQ(ps->ParticleCount(), s.count) << "after frame " << frame;
    }
}

TEST_F(ParticleSystemTest, RateEmitsItsParticlesPerSecondAndMaxParticlesCapsThem) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 30.0f;
        p.startLifetime = 100.0f;
    });
    Frames(60);
    EXPECT_NEAR(ps->ParticleCount(), 30, 1);
    ParticleSystem* capped = Make([](ParticleSystem& p) {
        p.rateOverTime = 100.0f;
        p.startLifetime = 100.0f;
        p.maxParticles = 25;
    });
    Frames(60);
    EXPECT_EQ(capped->ParticleCount(), 25);
}

TEST_F(ParticleSystemTest, RateParticlesAreSpreadOverTheFrameByAge) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 600.0f;  // ten a frame
        p.startLifetime = 100.0f;
        p.startSpeed = 6.0f;
        p.shape = ParticleShape::Cone;
        p.shapeRadius = 0.0f;
        p.shapeAngle = 0.0f;
    });
    Frames(1);
    ASSERT_EQ(ps->ParticleCount(), 10);
    const auto& parts = ps->Particles();
    for (size_t i = 1; i < parts.size(); ++i) {
        EXPECT_LT(parts[i].age, parts[i - 1].age) << "born in order through the frame";
        EXPECT_NEAR(parts[i].position.y, parts[i].age * 6.0f, 1e-4f) << "moved for its age";
    }
    EXPECT_LE(parts.front().age, static_cast<float>(kDt));
}

TEST_F(ParticleSystemTest, PrewarmStartsALoopingSystemFull) {
    for (bool prewarm : {false, true}) {
        TestSupport::ResetRuntime();
        ParticleSystem* ps = Make([&](ParticleSystem& p) {
            p.duration = 3.0f;
            p.rateOverTime = 30.0f;
            p.startLifetime = 2.0f;
            p.prewarm = prewarm;
        });
        if (!prewarm) {
            EXPECT_EQ(ps->ParticleCount(), 0);
            continue;
        }
        EXPECT_NEAR(ps->ParticleCount(), 60, 2) << "a lifetime's worth of particles at once";
        float oldest = 0.0f;
        for (const auto& p : ps->Particles()) oldest = std::max(oldest, p.age);
        EXPECT_GT(oldest, 1.9f);
        EXPECT_TRUE(ps->IsEmitting());
    }
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishClearRemovesThemAndPlayRestarts) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 60.0f;
        p.startLifetime = 0.5f;
    });
    Frames(30);
    const int living = ps->ParticleCount();
    EXPECT_GT(living, 20);
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Frames(1);
    EXPECT_LE(ps->ParticleCount(), living) << "no births after Stop";
    Frames(30);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Frames(10);
    EXPECT_GT(ps->ParticleCount(), 0);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsPlaying()) << "Clear does not stop a looping system";
    Frames(10);
    EXPECT_GT(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystemsAndIsAliveCountsThem) {
    ParticleSystem* parent = Make([](ParticleSystem& p) { p.playOnAwake = false; });
    ParticleSystem* child = Make(
        [](ParticleSystem& p) {
            p.playOnAwake = false;
            p.rateOverTime = 60.0f;
            p.startLifetime = 0.3f;
        },
        parent->GetGameObject());
    EXPECT_FALSE(parent->IsAlive());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    Frames(10);
    EXPECT_GT(child->ParticleCount(), 0);
    parent->Stop();
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_TRUE(parent->IsAlive()) << "the child's particles are still living";
    EXPECT_FALSE(parent->IsAlive(false));
    Frames(30);
    EXPECT_FALSE(parent->IsAlive());
    parent->Play(false);
    EXPECT_FALSE(child->IsPlaying()) << "without children only the parent plays";
}

TEST_F(ParticleSystemTest, StartColourAndLifetimeChangedAtRunTimeApplyToNewParticles) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 60.0f;
        p.startLifetime = MinMaxFloat(1.0f, 2.0f);
        p.startColor = MinMaxColor(Color(1, 0, 0, 1), Color(0, 1, 0, 1));
    });
    Frames(10);
    const size_t before = ps->Particles().size();
    const Color dark(0.2f, 0.2f, 0.3f, 1.0f);
    ps->SetStartColor(dark);
    ps->SetStartLifetime(3.0f);
    EXPECT_FALSE(ps->startColor.random);
    EXPECT_EQ(ps->startLifetime.Pick(0.9f), 3.0f);
    Frames(10);
    const auto& parts = ps->Particles();
    ASSERT_GT(parts.size(), before);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i < before) {
            EXPECT_NE(parts[i].color, dark) << "born before the change";
            EXPECT_LE(parts[i].lifetime, 2.0f);
        } else {
            EXPECT_EQ(parts[i].color, dark);
            EXPECT_EQ(parts[i].lifetime, 3.0f);
        }
    }
}

TEST_F(ParticleSystemTest, GravityAndDragActOnVelocity) {
    struct Case {
        const char* what;
        Vec3 gravity;
        float drag, speed;
        float wantVelocityY;  // after one second
    };
    const Case cases[] = {
        {"falls", {0, -10, 0}, 0.0f, 0.0f, -10.0f},
        {"thrown up and slowed", {0, 0, 0}, 0.5f, 4.0f, 4.0f * std::pow(1.0f - 0.5f / 60.0f, 60.0f)},
    };
    for (const Case& c : cases) {
        TestSupport::ResetRuntime();
        ParticleSystem* ps = Make([&](ParticleSystem& p) {
            p.looping = false;
            p.duration = 0.01f;
            p.bursts = {{0.0f, 1, 1, 0.0f}};
            p.startLifetime = 10.0f;
            p.startSpeed = c.speed;
            p.shapeRadius = 0.0f;
            p.shapeAngle = 0.0f;
            p.gravity = c.gravity;
            p.drag = c.drag;
        });
        Frames(1);
        ASSERT_EQ(ps->ParticleCount(), 1) << c.what;
        const float v0 = ps->Particles()[0].velocity.y;
        Frames(60);
        EXPECT_NEAR(ps->Particles()[0].velocity.y, c.wantVelocityY + (v0 - c.speed), 0.05f) << c.what;
    }
}

TEST_F(ParticleSystemTest, DegenerateSettingsStayFiniteAndBounded) {
    // A looping cycle of no length still lasts 0.05 s: its burst fires about
    // 20 times a second, not every step of a long frame.
    ParticleSystem* quick = Make([](ParticleSystem& p) {
        p.duration = 0.0f;
        p.startLifetime = 100.0f;
        p.bursts = {{0.0f, 1, 1, 0.0f}};
        p.maxParticles = 100000;
    });
    quick->Simulate(1.0f);
    EXPECT_EQ(quick->ParticleCount(), 20);
    // An object scaled to nothing, simulating locally under gravity: its
    // particles keep finite positions.
    ParticleSystem* flat = Make([](ParticleSystem& p) {
        p.bursts = {{0.0f, 5, 1, 0.0f}};
        p.startLifetime = 10.0f;
        p.gravity = Vec3(0, -9.8f, 0);
    });
    flat->GetTransform()->SetLocalScale(Vec3(0.0f));
    Frames(30);
    ASSERT_EQ(flat->ParticleCount(), 5);
    for (const auto& p : flat->Particles())
        EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z));
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheObjectAndWorldParticlesStayBehind) {
    for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        TestSupport::ResetRuntime();
        ParticleSystem* ps = Make([&](ParticleSystem& p) {
            p.simulationSpace = space;
            p.bursts = {{0.0f, 1, 1, 0.0f}};
            p.startLifetime = 10.0f;
            p.startSpeed = 0.0f;
            p.shape = ParticleShape::Point;
        });
        ps->GetTransform()->SetPosition(Vec3(2, 0, 0));
        Frames(1);
        ps->GetTransform()->SetPosition(Vec3(5, 1, 0));
        Frames(1);
        ASSERT_EQ(ps->ParticleCount(), 1);
        const Vec3 p = ps->Particles()[0].position;
        if (space == ParticleSpace::Local) EXPECT_EQ(p, Vec3(0.0f)) << "stays at the object's origin";
        else EXPECT_EQ(p, Vec3(2, 0, 0)) << "stays where it was born";
    }
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimParticles) {
    struct Case {
        const char* what;
        ParticleShape shape;
        float thickness;
        std::function<void(const ParticleSystem::Particle&)> check;
    };
    const Case cases[] = {
        {"sphere surface", ParticleShape::Sphere, 0.0f,
         [](const ParticleSystem::Particle& p) {
             EXPECT_NEAR(glm::length(p.position), 1.0f, 1e-4f);
             EXPECT_GT(glm::dot(p.position, p.velocity), 0.0f) << "outward";
         }},
        {"sphere volume", ParticleShape::Sphere, 1.0f,
         [](const ParticleSystem::Particle& p) { EXPECT_LE(glm::length(p.position), 1.0f + 1e-4f); }},
        {"circle rim, flat", ParticleShape::Circle, 0.0f,
         [](const ParticleSystem::Particle& p) {
             EXPECT_EQ(p.position.z, 0.0f);
             EXPECT_EQ(p.velocity.z, 0.0f);
             EXPECT_NEAR(glm::length(p.position), 1.0f, 1e-4f);
         }},
        {"cone up within 30 degrees", ParticleShape::Cone, 1.0f,
         [](const ParticleSystem::Particle& p) {
             EXPECT_NEAR(p.position.y, 0.0f, 1e-6f);
             EXPECT_GE(glm::normalize(p.velocity).y, std::cos(30.0f * Mathf::Deg2Rad) - 1e-4f);
         }},
        {"box", ParticleShape::Box, 1.0f,
         [](const ParticleSystem::Particle& p) {
             EXPECT_LE(std::fabs(p.position.x), 1.0f);
             EXPECT_LE(std::fabs(p.position.y), 0.5f);
             EXPECT_LE(std::fabs(p.position.z), 0.25f);
             EXPECT_EQ(glm::normalize(p.velocity), Vec3(0, 1, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::ResetRuntime();
        ParticleSystem* ps = Make([&](ParticleSystem& p) {
            p.shape = c.shape;
            p.shapeRadius = 1.0f;
            p.shapeAngle = 30.0f;
            p.shapeBoxSize = Vec3(2.0f, 1.0f, 0.5f);
            p.shapeRadiusThickness = c.thickness;
            p.startSpeed = 1e-6f;  // aimed, but still where they were born
            p.startLifetime = 10.0f;
            p.bursts = {{0.0f, 200, 1, 0.0f}};
        });
        Frames(1);
        ASSERT_EQ(ps->ParticleCount(), 200);
        for (const auto& p : ps->Particles()) c.check(p);
    }
}

TEST_F(ParticleSystemTest, SceneDataFieldsReadConstantsRangesGradientsAndBursts) {
    GameObject* go = GameObject::Create("Effect");
    auto* ps = go->AddComponent<ParticleSystem>();
    TestSupport::StubFieldContext ctx;
    struct Field {
        const char* name;
        const char* json;
    };
    const Field fields[] = {
        {"startLifetime", "3"},
        {"startSpeed", "[1, 2]"},
        {"startColor", R"(["#FF0000", [0, 0, 1, 0.5]])"},
        {"startSize", "0.25"},
        {"colorOverLifetime", R"([{"time": 1, "color": "#FFFFFF00"}, {"time": 0, "color": "#FFFFFF"}])"},
        {"sizeOverLifetime", R"([{"time": 0, "value": 0}, {"time": 0.5, "value": 1}])"},
        {"bursts", R"([{"time": 0.5, "count": 7}, {"count": 2, "cycles": 3, "interval": 0.2}])"},
        {"simulationSpace", R"("World")"},
        {"shape", R"("Circle")"},
        {"blend", R"("Additive")"},
        {"gravity", "[0, -2, 0]"},
    };
    for (const Field& f : fields) EXPECT_TRUE(TestSupport::ReadField(*ps, f.name, f.json, ctx)) << f.name;
    EXPECT_TRUE(ctx.warnings.empty()) << ctx.warnings.front();
    EXPECT_EQ(ps->startLifetime, MinMaxFloat(3.0f));
    EXPECT_EQ(ps->startSpeed, MinMaxFloat(1.0f, 2.0f));
    EXPECT_EQ(ps->startColor, MinMaxColor(Color(1, 0, 0, 1), Color(0, 0, 1, 0.5f)));
    EXPECT_EQ(ps->colorOverLifetime.Evaluate(0.5f), Color(1, 1, 1, 0.5f)) << "keys sorted by time";
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.Evaluate(0.9f), 1.0f) << "flat after the last key";
    ASSERT_EQ(ps->bursts.size(), 2u);
    EXPECT_EQ(ps->bursts[0], (ParticleBurst{0.5f, 7, 1, 0.1f}));
    EXPECT_EQ(ps->bursts[1], (ParticleBurst{0.0f, 2, 3, 0.2f}));
    EXPECT_EQ(ps->simulationSpace, ParticleSpace::World);
    EXPECT_EQ(ps->shape, ParticleShape::Circle);
    EXPECT_EQ(ps->blend, BlendMode::Additive);

    // Wrong forms are refused or reported, and leave the defaults.
    ctx.warnings.clear();
    EXPECT_FALSE(TestSupport::ReadField(*ps, "startSpeed", R"("fast")", ctx));
    EXPECT_FALSE(TestSupport::ReadField(*ps, "startSize", "[1, 2, 3]", ctx));
    EXPECT_TRUE(TestSupport::ReadField(*ps, "bursts", R"([{"count": -4, "time": 1}])", ctx));
    EXPECT_EQ(ps->bursts[0], (ParticleBurst{1.0f, 10, 1, 0.1f}));
    EXPECT_FALSE(ctx.warnings.empty());
    ctx.warnings.clear();
    EXPECT_TRUE(TestSupport::ReadField(*ps, "colorOverLifetime", R"([{"time": 0}, {"time": 1, "color": "#000000"}])", ctx));
    EXPECT_EQ(ctx.warnings.size(), 1u) << "the key without a colour";
    EXPECT_EQ(ps->colorOverLifetime.keys.size(), 1u);
}

}  // namespace
