// Two-finger gestures driven through the engine's input: the dead zones of
// the gesture calculator (one finger, two close fingers, spreading, signed
// turning, lifting a finger), and the background transformer's pan with
// parallax, zoom about the midpoint within its limits with evZoomModified,
// the glide's cap and decay, and the position limits.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "input/BgTransformer.h"
#include "input/IZoomFollower.h"
#include "input/TouchObject2D.h"
#include "input/TouchTransform.h"

using namespace Engine;
using namespace Kavro::Framework;
using InputTestSupport::InputFixture;

namespace {

// Feeds up to two accepted fingers to its TouchTransform and records every step.
class GestureProbe : public TouchObject2D {
public:
    // Holds what one Moved call reports. The defaults describe no motion (no shift, no turn,
    // factor 1), so any output that Moved leaves untouched reads as a still finger.
    struct Step {
        int finger = -1;
        Vec3 translation{0};
        float rotation = 0, scale = 1;
    };
    // Must be set before the first touch, since the touch handlers use it without a null check.
    // Probe() does so before it runs a frame.
    TouchTransform* gesture = nullptr;
    std::vector<Step> steps;
    bool TouchBegan(MyTouch t) override {
        // A third finger is refused before Began sees it, so the gesture holds at most two points.
        if (gesture->getNumPoints() >= 2) return false;
        gesture->Began(t);
        return true;
    }
    void TouchMoved(MyTouch t) override {
        // Adds one entry per finger and call, not per frame. With two fingers driven, each frame
        // appends two steps, finger 0 first, and the expected lists below rely on that order.
        Step s;
        s.finger = t.fingerId;
        Vec3 p1(0), p2(0);
        // Moved also fills two points, which these tests discard.
        gesture->Moved(t, s.translation, s.rotation, s.scale, p1, p2);
        steps.push_back(s);
    }
    void TouchEnded(MyTouch t) override { gesture->Ended(t); }
};

// Records the zoom multiplier it is told.
class ZoomFollower : public Component, public IZoomFollower {
public:
    float multiplier = 1;
    void SetZoomMultiplier(float m) override { multiplier = m; }
};

// Collects the parameters of evZoomModified.
class ZoomListener : public Component, public EventManager::IListener {
public:
    std::vector<float> changes;
    void OnEvent(const EventBase*, const std::string&, Component*, const EventParam& p) override {
        // A parameter that holds no float is recorded as -999, far from any real change of scale,
        // so the comparisons fail instead of a null pointer being read.
        changes.push_back(p.Get<float>() ? *p.Get<float>() : -999.0f);
    }
};

// Each test builds its objects through Probe() for the bare calculator or Background() for the
// full transformer, places fingers with DownAt, MoveTo and UpAt, and calls Frame() so that the
// input takes effect before results are read.
class GestureTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        Prepare();
    }
    // Called by SetUp and again for each table row, so no finger, dead zone or recorded event
    // carries over. Pointers obtained before the call belong to the previous world and must be
    // fetched anew.
    void Prepare() {
        FreshWorld();
        bus = AddEventManager();
        AddCamera();
        zoomEvents = GameObject::Create("ZoomListener")->AddComponent<ZoomListener>();
        bus->AddListener(&EventBase::evZoomModified, zoomEvents);
    }
    GestureProbe* Probe() {
        GameObject* go = GameObject::Create("Probe");
        // At 30 x 20 units the collider is larger than the 19.2 x 10.8 view, so the fingers stay
        // on it wherever the tests move them.
        go->AddComponent<BoxCollider2D>()->size = Vec2(30, 20);
        auto* probe = go->AddComponent<GestureProbe>();
        probe->gesture = go->AddComponent<TouchTransform>();
        Frame();
        return probe;
    }
    // A background of `size` world units at the origin (view: 19.2 x 10.8).
    BgTransformer* Background(Vec2 size, float scale = 1.0f, float speed = 60.0f) {
        GameObject* go = GameObject::Create("Bg");
        go->GetTransform()->SetLocalScale(Vec3(scale));
        // The local size is divided by the scale so that the world size is `size` whatever the
        // scale. A background of 60 x 40 at scale 0.3 gets a 200 x 133.3 collider, which scales
        // back to 60 x 40.
        go->AddComponent<BoxCollider2D>()->size = size / scale;
        go->AddComponent<TouchTransform>();
        auto* bg = go->AddComponent<BgTransformer>();
        bg->MovementSpeed = speed;
        far = GameObject::Create("Far");
        // The depth of 5 differs from the background's 0, so the pan test can tell that parallax
        // moves x and keeps z.
        far->GetTransform()->SetPosition(Vec3(0, 0, 5));
        bg->Background = WeakRef<GameObject>(far);
        bg->ScaleParent = WeakRef<GameObject>(GameObject::Create("Pivot"));
        GameObject* particles = GameObject::Create("Tail");
        follower = particles->AddComponent<ZoomFollower>();
        bg->ComParticles = WeakRef<GameObject>(particles);
        // All references are wired before this frame runs. The limits must be valid once it has
        // passed, because a test reads minX to maxY right after this returns.
        Frame();
        return bg;
    }
    static Vec3 Pos(const Component* c) { return c->GetTransform()->GetPosition(); }

    EventManager* bus = nullptr;
    ZoomListener* zoomEvents = nullptr;
    // Null until Background() runs, as is `follower`. Tests that only use Probe() must not touch
    // either.
    GameObject* far = nullptr;
    ZoomFollower* follower = nullptr;
};

// The member pointer lets one helper pick rotation or scale. Translation is nested in a vector, so
// the tests collect its x in loops of their own.
std::vector<float> Column(const std::vector<GestureProbe::Step>& steps, float GestureProbe::Step::*member) {
    std::vector<float> out;
    for (const auto& s : steps) out.push_back(s.*member);
    return out;
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance, const char* what) {
    // A size mismatch ends this helper before it can index past the shorter list, but the calling
    // test carries on, since a fatal assertion returns only from the function it stands in.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", step " << i;
}

}  // namespace

TEST_F(GestureTest, OneFingerPansOnlyOutsideTheDeadZoneAndNeverReplaysIt) {
    struct Case {
        const char* name;
        std::vector<float> moves;     // x offsets from the start, one per frame
        std::vector<float> expected;  // x translation of each step
    };
    // What counts is the net distance from the start, which must exceed 1. In the first row the
    // move to 1.0 still gives 0 and the one to 1.25 gives only its own 0.25. In the third row the
    // finger has travelled 1.8 by the third move but is just 0.6 away, so it is the move to -1.2
    // that first yields its step of -0.6.
    const Case cases[] = {
        {"a quarter unit per frame", {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f}, {0, 0, 0, 0, 0.25f, 0.25f}},
        {"back and forth within one unit", {0.6f, 0.6f, 0.0f, -0.6f, -0.3f}, {0, 0, 0, 0, 0}},
        {"beyond one unit from the start", {0.6f, 0.0f, -0.6f, -1.2f, -1.5f}, {0, 0, 0, -0.6f, -0.3f}},
    };
    for (const Case& c : cases) {
        Prepare();
        GestureProbe* probe = Probe();
        DownAt(0, {0, 0});
        // The touch needs a frame of its own, so that the gesture begins at the start position and
        // the first move is measured from there.
        Frame();
        for (float x : c.moves) {
            MoveTo(0, {x, 0});
            Frame();
        }
        ExpectNear(Column(probe->steps, &GestureProbe::Step::rotation), std::vector<float>(c.moves.size(), 0.0f), 1e-5f, c.name);
        ExpectNear(Column(probe->steps, &GestureProbe::Step::scale), std::vector<float>(c.moves.size(), 1.0f), 1e-5f, c.name);
        std::vector<float> dx;
        for (const auto& s : probe->steps) dx.push_back(s.translation.x);
        ExpectNear(dx, c.expected, 1e-4f, c.name);
    }
}

TEST_F(GestureTest, TwoFingersCloserThanATenthActLikeOne) {
    GestureProbe* probe = Probe();
    DownAt(0, {0, 0});
    DownAt(1, {0.05f, 0});
    Frame();
    const int frames = 36;
    // Both fingers shift by the same 0.03, which keeps them 0.05 apart throughout. At frame 33
    // they have moved 0.99, at frame 34 they have moved 1.02, and that leaves three frames outside
    // the zone.
    for (int i = 1; i <= frames; ++i) {
        MoveTo(0, {0.03f * i, 0});
        MoveTo(1, {0.03f * i + 0.05f, 0});
        Frame();
    }
    ASSERT_EQ(probe->steps.size(), 2u * frames);
    std::vector<float> dx, expected;
    for (const auto& s : probe->steps) {
        EXPECT_EQ(s.scale, 1.0f);
        EXPECT_EQ(s.rotation, 0.0f);
        dx.push_back(s.translation.x);
    }
    // Finger 1 carries the translation; it leaves the dead zone past 1 unit
    // (34 steps of 0.03), finger 2's steps add nothing.
    for (int i = 1; i <= frames; ++i) {
        expected.push_back(i >= 34 ? 0.03f : 0.0f);
        expected.push_back(0.0f);
    }
    ExpectNear(dx, expected, 1e-4f, "translation");
}

TEST_F(GestureTest, SpreadingOrTurningBeyondOneUnitStartsTheGestureSignedAccumulatorsDoNot) {
    struct Case {
        const char* name;
        Vec2 a, b;          // start of fingers 0 and 1
        Vec2 stepA, stepB;  // motion per frame
        int frames;
        std::vector<float> scale, rotation;  // per step, finger 0 then finger 1 each frame
    };
    // Finger 0 is handled before finger 1, so the distance grows by 0.3 per step: 2.3, 2.6, 2.9,
    // 3.2, 3.5, 3.8. The fourth step is the first with more than 1 unit of spread and reports 3.2
    // / 2 = 1.6. The last two report their own ratios.
    const float r3 = 3.5f / 3.2f, r4 = 3.8f / 3.5f;
    const float turned = std::atan2(1.2f, 2.0f) * Mathf::Rad2Deg;  // 3 steps of 0.4 up at a distance of 2
    const float turn4 = (std::atan2(1.6f, 2.0f) - std::atan2(1.2f, 2.0f)) * Mathf::Rad2Deg;
    // When turning opens the gesture, the angle arrives accumulated but the scale does not: the
    // sixth step reports about 31 degrees together with only its own ratio of about 1.08, not the
    // 1.17 gathered since the start.
    const float scale3 = std::hypot(2.0f, 1.2f) / std::hypot(2.0f, 0.8f);  // the step that leaves the zone
    const float scale4 = std::hypot(2.0f, 1.6f) / std::hypot(2.0f, 1.2f);
    // The pinch and clockwise rows also cover 1.2 units, by closing from 4 to 2.8 and by moving
    // 1.2 down, yet expect no effect. Only spreading and counter-clockwise turning open the
    // gesture through these accumulators.
    const Case cases[] = {
        {"spreading: the accumulated factor, then each step's ratio", {-1, 0}, {1, 0}, {-0.3f, 0}, {0.3f, 0}, 3,
         {1, 1, 1, 1.6f, r3, r4}, {0, 0, 0, 0, 0, 0}},
        {"pinching alone stays in the dead zone", {-2, 0}, {2, 0}, {0.2f, 0}, {-0.2f, 0}, 3,
         {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
        {"turning counter-clockwise: all the accumulated angle at once", {-1, 0}, {1, 0}, {0, 0}, {0, 0.4f}, 4,
         {1, 1, 1, 1, 1, scale3, 1, scale4}, {0, 0, 0, 0, 0, turned, 0, turn4}},
        {"turning clockwise stays in the dead zone", {-1, 0}, {1, 0}, {0, 0}, {0, -0.4f}, 3,
         {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Prepare();
        GestureProbe* probe = Probe();
        DownAt(0, c.a);
        DownAt(1, c.b);
        Frame();
        for (int i = 1; i <= c.frames; ++i) {
            MoveTo(0, c.a + c.stepA * float(i));
            MoveTo(1, c.b + c.stepB * float(i));
            Frame();
        }
        ExpectNear(Column(probe->steps, &GestureProbe::Step::scale), c.scale, 1e-3f, c.name);
        // Rotation is in degrees, hence the wider tolerance.
        ExpectNear(Column(probe->steps, &GestureProbe::Step::rotation), c.rotation, 2e-2f, c.name);
    }
}

TEST_F(GestureTest, LiftingOneOfTwoFingersRestartsTheDeadZone) {
    GestureProbe* probe = Probe();
    DownAt(0, {-1, 0});
    DownAt(1, {1, 0});
    Frame();
    for (int i = 1; i <= 3; ++i) {
        MoveTo(0, {-1 - 0.3f * i, 0});
        MoveTo(1, {1 + 0.3f * i, 0});
        Frame();
    }
    ASSERT_TRUE(probe->gesture->isTransforming);
    UpAt(1, {1.9f, 0});
    Frame();
    EXPECT_FALSE(probe->gesture->isTransforming);
    // Drops the steps of the spread, so that the list holds just the remaining finger's three
    // moves.
    probe->steps.clear();
    // The finger goes on from -1.9, where the spread left it. Its offsets of 0.4 and 0.8 fall
    // inside the new dead zone, and 1.2 leaves it with a step of 0.4. Had the zone not restarted,
    // the first move would already pan.
    for (int i = 1; i <= 3; ++i) {
        MoveTo(0, {-1.9f + 0.4f * i, 0});
        Frame();
    }
    std::vector<float> dx;
    for (const auto& s : probe->steps) dx.push_back(s.translation.x);
    ExpectNear(dx, {0, 0, 0.4f}, 1e-4f, "the remaining finger");
}

TEST_F(GestureTest, OneFingerPansTheBackgroundAfterTheDeadZoneWithParallaxAndZeroZoomEvents) {
    struct Case {
        float speed;
        float expectedX;
    };
    // The pan is the finger's step times speed / 60. Of the four steps of 0.5, two count, giving
    // 1.0 at speed 60 and 0.5 at speed 30.
    for (const Case& c : {Case{60, 1.0f}, Case{30, 0.5f}}) {
        Prepare();
        BgTransformer* bg = Background({40, 24}, 1.0f, c.speed);
        DownAt(0, {0, 0});
        Frame();
        for (int i = 1; i <= 4; ++i) {
            MoveTo(0, {0.5f * i, 0});
            Frame();
        }
        // Steps of 0.5: the first two stay in the dead zone.
        EXPECT_NEAR(Pos(bg).x, c.expectedX, 1e-4f) << "speed " << c.speed;
        EXPECT_NEAR(Pos(bg).y, 0.0f, 1e-5f);
        EXPECT_NEAR(far->GetTransform()->GetPosition().x, 0.25f * c.expectedX, 1e-4f) << "parallax at scale 1";
        EXPECT_NEAR(far->GetTransform()->GetPosition().z, 5.0f, 1e-6f);
        // Every moved step posts an event, those in the dead zone included, and a pure pan posts a
        // change of 0.
        ASSERT_EQ(zoomEvents->changes.size(), 4u);
        for (float change : zoomEvents->changes) EXPECT_EQ(change, 0.0f);
    }
}

TEST_F(GestureTest, TwoFingersZoomAboutTheirMidpointWithinTheScaleLimits) {
    struct Case {
        const char* name;
        float startScale;
        float startDistance, stepPerFinger;  // fingers spread (+) or pinch (-) about (2, 1)
        int frames;
    };
    // The first row ends at distance 4.4 and scale 2.2, clear of both limits. In the second, the
    // accumulated 1.6 would take 3.5 to 5.6, past 4. In the third, the fingers close from 8 to 2
    // without crossing, enough to push 0.3 below 0.25.
    const Case cases[] = {
        {"zoom in from 1", 1.0f, 2.0f, 0.3f, 4},
        {"zoom in stops below 4", 3.5f, 2.0f, 0.3f, 12},
        {"zoom out stops above 0.25", 0.3f, 8.0f, -0.3f, 10},
    };
    const Vec2 mid{2, 1};
    for (const Case& c : cases) {
        Prepare();
        BgTransformer* bg = Background({60, 40}, c.startScale);
        // Pinching needs the translation buffer: finger 0 leaves the dead zone by moving.
        DownAt(0, mid - Vec2(c.startDistance / 2, 0));
        DownAt(1, mid + Vec2(c.startDistance / 2, 0));
        Frame();
        int steps = 0;
        for (int i = 1; i <= c.frames; ++i) {
            const float half = c.startDistance / 2 + c.stepPerFinger * float(i);
            MoveTo(0, mid - Vec2(half, 0));
            MoveTo(1, mid + Vec2(half, 0));
            Frame();
            steps += 2;
        }
        const float scale = bg->GetTransform()->GetLocalScale().x;
        EXPECT_GE(scale, BgTransformer::MIN_SCALE) << c.name;
        EXPECT_LE(scale, BgTransformer::MAX_SCALE) << c.name;
        EXPECT_NE(scale, c.startScale) << c.name;
        // Events carry the change in scale, not the factor, so their sum must equal the total
        // change: 1.2 for the first row, from 1 to 2.2. The follower, by contrast, is told the
        // absolute scale.
        const float sum = std::accumulate(zoomEvents->changes.begin(), zoomEvents->changes.end(), 0.0f);
        EXPECT_NEAR(sum, scale - c.startScale, 1e-4f) << c.name << ": the events add up to the change";
        EXPECT_NEAR(Pos(bg).z, 0.0f, 1e-6f) << c.name;
        EXPECT_NEAR(follower->multiplier, scale, 1e-6f) << c.name;
        if (c.startScale == 1.0f) {
            EXPECT_EQ(static_cast<int>(zoomEvents->changes.size()), steps) << c.name << ": no step skipped";
        } else {
            EXPECT_LT(static_cast<int>(zoomEvents->changes.size()), steps) << c.name << ": steps beyond the limit are skipped";
        }
    }
}

TEST_F(GestureTest, TheGlideIsCappedAtThreeDecaysByFivePercentAFrameAndStopsAtTheLimit) {
    struct Case {
        const char* name;
        Vec2 size;     // background size
        float startX;  // background position
        float speed;   // MovementSpeed
        int moves;     // finger steps of 0.5 to the right (the first two in the dead zone)
        bool bounded;  // the glide runs into the position limit at x = 1
    };
    // The first row pans 5 units per counted step, so its glide starts at the cap. The second has
    // one counted step of 0.5 x 216 / 60 = 1.8, going from -1 to 0.8, which leaves 0.2 before the
    // edge.
    const Case cases[] = {
        {"open field, fast finger", {60, 40}, 0, 600, 4, false},
        {"up to the edge", {21.2f, 12.8f}, -1, 216, 3, true},
    };
    for (const Case& c : cases) {
        Prepare();
        BgTransformer* bg = Background(c.size, 1.0f, c.speed);
        bg->GetTransform()->SetPosition(Vec3(c.startX, 0, 0));
        bg->SetLimits();
        DownAt(0, {0, 0});
        Frame();
        for (int i = 1; i <= c.moves; ++i) {
            MoveTo(0, {0.5f * i, 0});
            Frame();
        }
        UpAt(0, {0.5f * c.moves, 0});
        // The first sample is taken before the next frame, so it is where the finger left the
        // background. The first difference is then the first glide step, which already includes
        // one decay by 0.95.
        std::vector<float> xs{Pos(bg).x};
        for (int i = 0; i < 240; ++i) {
            Frame();
            xs.push_back(Pos(bg).x);
        }
        const float dtf = static_cast<float>(dt);
        if (!c.bounded) {
            EXPECT_NEAR(xs[1] - xs[0], 3.0f * 0.95f * dtf, 1e-4f) << "capped at 3";
            EXPECT_NEAR(xs[2] - xs[1], 3.0f * 0.95f * 0.95f * dtf, 1e-4f);
            EXPECT_NEAR((xs[11] - xs[10]) / (xs[10] - xs[9]), 0.95f, 1e-3f);
        } else {
            EXPECT_NEAR(xs[0], 0.8f, 1e-4f) << "the finger left room for the glide";
            EXPECT_NEAR(xs[1] - xs[0], 1.8f * 0.95f * dtf, 1e-4f) << "below the cap";
            EXPECT_LE(xs.back(), bg->maxX + 1e-5f) << c.name;
            EXPECT_GT(xs.back(), bg->maxX - 0.03f) << c.name << ": it glides up to the edge";
        }
        // The next accepted touch ends the glide.
        const float before = Pos(bg).x;
        DownAt(0, {0, 0});
        Frame(5);
        EXPECT_NEAR(Pos(bg).x, before, 1e-6f) << c.name;
    }
}

TEST_F(GestureTest, EachZoomStepScalesAboutTheMidpointOfTheFingers) {
    BgTransformer* bg = Background({60, 40});
    // Finger 1 stays; finger 2 moves away, so every step has its own midpoint.
    const Vec2 a{-1, 1};
    const float d0 = 2.0f, step = 0.3f;
    const Vec3 marker(3, -2, 0);  // a background point, followed through the zoom
    // The background starts at the origin with scale 1, so the marker's local and world
    // coordinates agree here. Later the local point is transformed and compared with this
    // hand-computed track.
    Vec2 expected(marker);
    float expectedScale = 1.0f;
    DownAt(0, a);
    DownAt(1, a + Vec2(d0, 0));
    Frame();
    float previous = d0;
    for (int k = 1; k <= 6; ++k) {
        const float d = d0 + step * float(k);
        MoveTo(1, a + Vec2(d, 0));
        Frame();
        // The spread leaves the dead zone past 1 unit (the fourth step) with
        // the whole factor so far, then each step zooms by its own ratio.
        float r = 1.0f;
        // At k = 4 the distance is 3.2, so the factor is 1.6 about the midpoint (0.6, 1), which
        // sends the marker from (3, -2) to (4.44, -3.8).
        if (k == 4) r = d / d0;
        if (k > 4) r = d / previous;
        // Updated inside the dead zone too, so that k = 5 divides 3.5 by 3.2.
        previous = d;
        const Vec2 mid = a + Vec2(d / 2, 0);
        expected = mid + (expected - mid) * r;
        expectedScale *= r;
    }
    EXPECT_NEAR(bg->GetTransform()->GetLocalScale().x, expectedScale, 1e-4f);
    const Vec3 markerNow = bg->GetTransform()->TransformPoint(marker);
    EXPECT_NEAR(markerNow.x, expected.x, 1e-3f);
    EXPECT_NEAR(markerNow.y, expected.y, 1e-3f);
    EXPECT_NEAR(Pos(bg).z, 0.0f, 1e-6f) << "the zoom keeps the depth";
}

TEST_F(GestureTest, AFingerPanSlidesAlongTheLimitsAndNeverBeyondTheRadius) {
    // 21.2 x 12.8 in a 19.2 x 10.8 view: the position may range over [-1, 1] x [-1, 1].
    BgTransformer* bg = Background({21.2f, 12.8f});
    EXPECT_NEAR(bg->minX, -1.0f, 1e-4f);
    EXPECT_NEAR(bg->maxX, 1.0f, 1e-4f);
    EXPECT_NEAR(bg->minY, -1.0f, 1e-4f);
    EXPECT_NEAR(bg->maxY, 1.0f, 1e-4f);
    DownAt(0, {0, 0});
    Frame();
    // The first point lies 0.82 from the start, inside the dead zone. The second brings x to 0.8,
    // the third would bring it to 1.6 and is held at 1, while y gains 0.2 at each of the last four
    // points and ends at 0.8.
    const Vec2 path[] = {{0.8f, 0.2f}, {1.6f, 0.4f}, {2.4f, 0.6f}, {3.2f, 0.8f}, {4.0f, 1.0f}};
    for (Vec2 p : path) {
        MoveTo(0, p);
        Frame();
    }
    // x stops at the edge while y goes on.
    EXPECT_NEAR(Pos(bg).x, 1.0f, 1e-4f);
    EXPECT_NEAR(Pos(bg).y, 0.8f, 1e-4f);
    // Motion past the edge is not saved up. The finger returns by 0.8 and x drops from 1 straight
    // to 0.2, without first working off the 2.2 units lost at the edge.
    MoveTo(0, {3.2f, 1.0f});
    Frame();
    EXPECT_NEAR(Pos(bg).x, 0.2f, 1e-4f) << "back from the edge at once";
    UpAt(0, {3.2f, 1.0f});
    Frame();

    // No limits to speak of: the radius of 13 (at scale 1) still holds.
    Prepare();
    bg = Background({200, 200});
    DownAt(0, {-8, 0});
    Frame();
    // The finger runs from -8 to 8, inside the view. Nineteen steps of 0.8 count, 15.2 units in
    // all, which would pass the radius; sixteen of them reach 12.8, so the pan must end between 12
    // and 13.
    for (int i = 1; i <= 20; ++i) {
        MoveTo(0, {-8 + 0.8f * i, 0});
        Frame();
        ASSERT_LT(glm::length(Vec2(Pos(bg))), 13.0f);
    }
    EXPECT_GT(Pos(bg).x, 12.0f);
}

TEST_F(GestureTest, ZoomingWidensTheLimitsToTheNewSize) {
    BgTransformer* bg = Background({21.2f, 12.8f});
    const Vec2 mid{0, 0};
    DownAt(0, mid - Vec2(1, 0));
    DownAt(1, mid + Vec2(1, 0));
    Frame();
    for (int i = 1; i <= 4; ++i) {
        MoveTo(0, mid - Vec2(1 + 0.3f * i, 0));
        MoveTo(1, mid + Vec2(1 + 0.3f * i, 0));
        Frame();
    }
    const float scale = bg->GetTransform()->GetLocalScale().x;
    // Makes sure that a real zoom took place, as the limits would otherwise still be near their
    // old values of 1.
    ASSERT_GT(scale, 1.5f);
    // Half the scaled size minus half the view, 9.6 by 5.4. The spread from 2 to 4.4 gives scale
    // 2.2, so maxX becomes 23.32 - 9.6 = 13.72 and minY becomes -(14.08 - 5.4) = -8.68.
    EXPECT_NEAR(bg->maxX, 21.2f * scale / 2 - 9.6f, 1e-3f);
    EXPECT_NEAR(bg->minY, -(12.8f * scale / 2 - 5.4f), 1e-3f);
}
