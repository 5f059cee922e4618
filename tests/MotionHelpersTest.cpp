// The camera and motion helpers on a fixed frame clock: Bézier evaluation and
// path editing, evenly spaced points and the path follower, the camera's
// moves, zooms and shake, the movers and spinners frame by frame, and the
// screen placements at 4:3, 16:9 and 21:9.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/AsteroidRotation.h"
#include "app/Bezier.h"
#include "app/CameraPrincipale.h"
#include "app/CameraShake.h"
#include "app/CameraSizeController.h"
#include "app/CircularMovement.h"
#include "app/CometParticles.h"
#include "app/EmitterController.h"
#include "app/CurvePath.h"
#include "app/GlobalValues.h"
#include "app/LinearMovement.h"
#include "app/LockChildRotation.h"
#include "app/LookAtTarget.h"
#include "app/MovePlanet.h"
#include "app/ObjectRotation.h"
#include "app/ObjectRotationAndMovement.h"
#include "app/PathCreator.h"
#include "app/PositionByScreenSize.h"
#include "app/RevealNightEarthTexture.h"
#include "app/RevealingLightRotation.h"
#include "app/RotateAround.h"
#include "app/SubEmitterController.h"
#include "app/ViewportPositioning.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"
#include "framework/Singleton.h"
#include "ui/SoundPlayer.h"

using namespace Engine;
using namespace Lumivarra;
using Kavro::Framework::CameraPrincipale;

namespace {

// The tolerance applies to each component separately. These are EXPECT checks, so a mismatch is
// reported from inside this helper and the test carries on; callers add SCOPED_TRACE where the
// line alone would not tell which check failed.
void ExpectVec2(Vec2 got, Vec2 want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}
// The default tolerance is ten times looser than for Vec2. Passing 0 demands exact equality, which
// the shake test uses for the restored position.
void ExpectVec3(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}
// Angle between two rotations, degrees.
float AngleBetween(Quat a, Quat b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // push the dot product of two equal rotations just above 1, where acos would give NaN, hence
    // the cap.
    const float d = std::min(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))));
    // The dot product is the cosine of half the angle. For rotations 90 degrees apart it is about
    // 0.7071, acos gives 45 degrees, and doubling gives 90.
    return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

// A clean world per test, a fixed frame clock and the log lines.
class MotionTest : public ::testing::Test {
protected:
    // The world and the singleton records outlive a test, so both are cleared before anything is
    // built. The fixed seed makes the random shakes and tumbles repeat from run to run.
    void SetUp() override {
        World::Get().Reset();
        Kavro::Framework::SingletonRuns::ForgetAll();
        Screen::SetSize(1920, 1080);
        Random::Seed(5);
        // The callback holds this fixture's pointer, so the id is kept for TearDown to unregister
        // it before the fixture is destroyed.
        logId_ = Log::AddListener([this](LogLevel, const std::string& text) { logs.push_back(text); });
    }
    // Undoes what tests change globally: the zoom test switches DLog on and the placement test
    // resizes the screen. The log listener goes first, so nothing logged during the reset is added
    // to the fixture.
    void TearDown() override {
        Log::RemoveListener(logId_);
        Kavro::Framework::DLog::SetLogEnable(false);
        World::Get().Reset();
        Kavro::Framework::SingletonRuns::ForgetAll();
        Screen::SetSize(1920, 1080);
    }
    // One call is one world step of dt seconds. Tests also rely on the step leaving its frame time
    // behind, because several methods are called directly between frames and use it.
    static void Frame(double dt) { World::Get().Step(dt); }
    // The object is made in the world and callers do not delete it. A test that resets the world
    // halfway has to make its objects again.
    static GameObject* Make(const std::string& name, Vec3 position = Vec3(0)) {
        GameObject* go = World::Get().CreateObject(name);
        go->GetTransform()->SetPosition(position);
        return go;
    }
    // The main camera, orthographic, 10 units in front of the z = 0 plane.
    static GameObject* MainCamera() {
        GameObject* cam = Make("Main Camera", Vec3(0, 0, -10));
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        return cam;
    }
    // Looks for the text anywhere in a line, among all lines since SetUp. The list is not cleared
    // during a test, so an earlier match still counts.
    bool Logged(const std::string& text) const {
        for (const std::string& l : logs)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> logs;

private:
    int logId_ = 0;
};

}  // namespace

// ----- Bézier and paths -----

TEST(BezierTest, EvaluatesByRepeatedInterpolationAndClampsT) {
    // At t = 0.5 the quadratic blends a-b to (0.5, 1) and b-c to (2, 2), then those two to (1.25,
    // 1.5). The cubic there is (a + 3b + 3c + d) / 8 = (2, 1.5).
    const Vec2 a(0, 0), b(1, 2), c(3, 2), d(4, 0);
    struct Case {
        float t;
        Vec2 quadratic, cubic;
    };
    // The quadratic uses only a, b and c, so it ends at c while the cubic ends at d. The rows with
    // t = -3 and t = 7 must give the same points as 0 and 1.
    const Case cases[] = {
        {0.0f, a, a},
        {0.5f, {1.25f, 1.5f}, {2.0f, 1.5f}},
        {0.25f, {0.5625f, 0.875f}, {0.90625f, 1.125f}},
        {1.0f, c, d},
        {-3.0f, a, a},
        {7.0f, c, d},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.t);
        ExpectVec2(Bezier::EvaluateQuadratic(a, b, c, k.t), k.quadratic);
        ExpectVec2(Bezier::EvaluateCubic(a, b, c, d, k.t), k.cubic);
    }
}

TEST(CurvePathTest, ANewPathIsOneOpenSegmentAroundItsCentre) {
    CurvePath path(Vec2(2, 3));
    ASSERT_EQ(path.NumPoints(), 4);
    EXPECT_EQ(path.NumSegments(), 1);
    EXPECT_FALSE(path.IsClosed());
    EXPECT_FALSE(path.AutoSetControlPoints());
    // Points are stored as anchor, control, control, anchor. Around the centre (2, 3) the anchors
    // lie one unit to each side and the controls half a unit across and half a unit up or down.
    const Vec2 want[] = {{1, 3}, {1.5f, 3.5f}, {2.5f, 2.5f}, {3, 3}};
    for (int i = 0; i < 4; ++i) ExpectVec2(path[i], want[i]);
}

TEST(CurvePathTest, ClosingMirrorsTheEndControlsAndOpeningRemovesThem) {
    CurvePath path(Vec2(0, 0));
    path.SetIsClosed(true);
    // Closing appends two controls and no anchor: 4 + 2 = 6 points, and the second segment reuses
    // both existing anchors.
    ASSERT_EQ(path.NumPoints(), 6);
    EXPECT_EQ(path.NumSegments(), 2) << "there and back";
    ExpectVec2(path[4], Vec2(1.5f, 0.5f));    // 2 x (1, 0) - (0.5, -0.5)
    ExpectVec2(path[5], Vec2(-1.5f, -0.5f));  // 2 x (-1, 0) - (-0.5, 0.5)
    // Segment 1 consists of points 3, 4, 5 and then 0: its last index wraps round to the start.
    const auto back = path.GetPointsInSegment(1);
    ExpectVec2(back[0], Vec2(1, 0));
    { SCOPED_TRACE("the last segment returns to anchor 0"); ExpectVec2(back[3], Vec2(-1, 0)); }
    path.SetIsClosed(true);
    EXPECT_EQ(path.NumPoints(), 6) << "setting the same value does nothing";
    path.SetIsClosed(false);
    EXPECT_EQ(path.NumPoints(), 4);
    // The path is open with 4 points again, so indices wrap modulo 4. In C++ -1 % 4 is -1, so the
    // expected value adds 4 before the second modulo: -1 gives 3, 9 gives 1.
    for (int i : {-1, 4, 5, 9}) EXPECT_EQ(path.LoopIndex(i), ((i % 4) + 4) % 4) << i;
}

TEST(CurvePathTest, AddSplitAndDeleteKeepTheAnchorControlLayout) {
    CurvePath path(Vec2(0, 0));
    // A new segment adds three points to an open path, two controls and the anchor, so 4 become 7
    // and the anchors stay at indices divisible by 3.
    path.AddSegment(Vec2(3, 0));
    ASSERT_EQ(path.NumPoints(), 7);
    ExpectVec2(path[4], Vec2(1.5f, 0.5f));   // 2 x last - second-to-last
    ExpectVec2(path[5], Vec2(2.25f, 0.25f)); // halfway to the new anchor
    ExpectVec2(path[6], Vec2(3, 0));

    // Segment 1 runs from anchor 3 to anchor 6. The split inserts three points between them, so
    // the new anchor takes index 6 and the old one moves to 9.
    path.SplitSegment(Vec2(2, 1), 1);
    ASSERT_EQ(path.NumPoints(), 10);
    EXPECT_EQ(path.NumSegments(), 3);
    ExpectVec2(path[6], Vec2(2, 1));
    // The new anchor's controls lie on the bisector of its neighbours, at half
    // their distances, on either side of it.
    const Vec2 toPrev = glm::normalize(path[3] - path[6]), toNext = glm::normalize(path[9] - path[6]);
    // With neighbours (1, 0) and (3, 0) around (2, 1), the difference of the unit directions
    // points along (-1, 0). Half of each distance is about 0.7071, so control 5 is near (1.2929,
    // 1) and control 7 near (2.7071, 1).
    const Vec2 dir = glm::normalize(toPrev - toNext);
    ExpectVec2(path[5], path[6] + dir * glm::length(path[3] - path[6]) * 0.5f);
    ExpectVec2(path[7], path[6] - dir * glm::length(path[9] - path[6]) * 0.5f);

    // Deleting an inner anchor takes the control on each side with it, points 5 to 7, so the end
    // anchor (3, 0) slides back to index 6.
    path.DeleteSegment(6);
    EXPECT_EQ(path.NumPoints(), 7);
    ExpectVec2(path[6], Vec2(3, 0));
    path.DeleteSegment(6);  // the last anchor of an open path takes its two controls
    EXPECT_EQ(path.NumPoints(), 4);
    ExpectVec2(path[3], Vec2(1, 0));
    path.DeleteSegment(0);
    EXPECT_EQ(path.NumPoints(), 4) << "an open path keeps its last segment";

    CurvePath ring(Vec2(0, 0));
    ring.SetIsClosed(true);
    ring.DeleteSegment(3);
    EXPECT_EQ(ring.NumPoints(), 6) << "a closed path keeps two segments";
    // With a third segment the ring has three points to spare, so deleting anchor 0 is accepted
    // this time and the count returns to 6.
    ring.AddSegment(Vec2(0, 2));
    ring.DeleteSegment(0);
    EXPECT_EQ(ring.NumPoints(), 6);
}

TEST(CurvePathTest, MovingAnAnchorCarriesItsControlsAndAControlMirrorsItsTwin) {
    CurvePath path(Vec2(0, 0));
    path.AddSegment(Vec2(3, 0));
    // Anchor 3 moves from (1, 0) by (0, 1), and both neighbouring controls shift by the same
    // amount: (0.5, -0.5) to (0.5, 0.5) and (1.5, 0.5) to (1.5, 1.5).
    path.MovePoint(3, Vec2(1, 1));
    ExpectVec2(path[2], Vec2(0.5f, 0.5f));
    ExpectVec2(path[4], Vec2(1.5f, 1.5f));
    // Control 4 moved: control 2 moves to the other side of anchor 3 at its
    // old distance (0.5 sqrt 2).
    path.MovePoint(4, Vec2(2, 1));
    // Control 4 now lies straight to the right of anchor (1, 1), so its twin must lie straight to
    // the left. The twin keeps its own distance of about 0.7071 and does not copy the new distance
    // of 1.
    ExpectVec2(path[2], Vec2(1 - 0.70710678f, 1));
    // The first control has no twin on an open path.
    const Vec2 before = path[0];
    path.MovePoint(1, Vec2(-2, 2));
    ExpectVec2(path[1], Vec2(-2, 2));
    ExpectVec2(path[0], before);

    path.SetAutoSetControlPoints(true);
    // Read after the switch, because turning automatic placement on repositions the controls; a
    // value taken earlier would not show whether MovePoint was refused.
    const Vec2 control = path[4];
    path.MovePoint(4, Vec2(9, 9));
    { SCOPED_TRACE("controls are not movable while placed automatically"); ExpectVec2(path[4], control); }
    // Open ends: the outer controls sit halfway between the end anchor and its
    // inner control.
    ExpectVec2(path[1], (path[0] + path[2]) * 0.5f);
    ExpectVec2(path[5], (path[6] + path[4]) * 0.5f);
}

TEST(CurvePathTest, EvenlySpacedPointsOnAStraightSegment) {
    CurvePath path;
    // Controls at one third and two thirds make x equal to t on this segment, so the expected
    // positions follow directly from the spacing.
    path.points = {{0, 0}, {1.0f / 3, 0}, {2.0f / 3, 0}, {1, 0}};
    const std::vector<Vec2> got = path.CalculateEvenlySpacedPoints(0.3f, 1.0f);
    // The remaining 0.1 after 0.9 is shorter than the spacing, so the end anchor itself gets no
    // point.
    const Vec2 want[] = {{0, 0}, {0.3f, 0}, {0.6f, 0}, {0.9f, 0}};
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) ExpectVec2(got[i], want[i], 1e-4f);
    EXPECT_EQ(path.CalculateEvenlySpacedPoints(0.0f).size(), 1u) << "a zero spacing stops at the first point";
}

TEST(CurvePathTest, EvenlySpacedPointsFollowACurveAtTheirSpacing) {
    CurvePath path(Vec2(0, 0));
    path.AddSegment(Vec2(3, 1));
    const std::vector<Vec2> got = path.CalculateEvenlySpacedPoints(0.25f, 4.0f);
    // The anchors alone are more than 4 units apart in sum, so a spacing of 0.25 must give well
    // over 10 points. The check also keeps the loop below from passing on an empty result.
    ASSERT_GT(got.size(), 10u);
    // Spacing is laid along the curve, while this measures the straight line between neighbours,
    // which is slightly shorter on a bend; the tolerance of 0.02 leaves room for that and for
    // sampling.
    for (size_t i = 1; i < got.size(); ++i) EXPECT_NEAR(glm::length(got[i] - got[i - 1]), 0.25f, 0.02f) << i;
}

TEST_F(MotionTest, TheFollowerStepsBySpeedOverTheSampleCountAndLoopsOverTheSegments) {
    CurvePath path;
    // Two straight segments of length 1 joined at anchor (1, 0), each with controls at its thirds,
    // so a position of 1/16 in a segment is also 1/16 of a unit in x.
    path.points = {{0, 0}, {1.0f / 3, 0}, {2.0f / 3, 0}, {1, 0}, {4.0f / 3, 0}, {5.0f / 3, 0}, {2, 0}};
    Frame(0.25);  // the frame time the follower reads
    // Each unit segment: L = 1 + 1/2, n = ceil(1.5 x 5) = 8; Speed 2 x 0.25 / 8 = 1/16.
    int segment = 5;  // beyond the last: restarts at 0
    // The caller keeps the segment and position, and each call advances them through references.
    // The same two variables must therefore be passed again for the follower to continue.
    float pos = 0.0f;
    Vec2 p = path.GetNextInterpolatedPoint(2.0f, segment, pos);
    EXPECT_EQ(segment, 0);
    EXPECT_FLOAT_EQ(pos, 1.0f / 16);
    ExpectVec2(p, Vec2(1.0f / 16, 0));
    // One call was made above, so this brings the total to 16 and pos to 16 x 1/16. That fraction
    // is exact in binary, so pos is exactly 1 and rounding cannot carry it past the end.
    for (int i = 2; i <= 16; ++i) path.GetNextInterpolatedPoint(2.0f, segment, pos);
    EXPECT_EQ(segment, 0) << "exactly 1 is not past the end";
    // The 17th step goes past 1: the excess is dropped, the segment's end is returned, and segment
    // and pos are set for the next call.
    p = path.GetNextInterpolatedPoint(2.0f, segment, pos);
    { SCOPED_TRACE("past the end the point is the segment's end"); ExpectVec2(p, Vec2(1, 0)); }
    EXPECT_EQ(segment, 1);
    EXPECT_EQ(pos, 0.0f);
    p = path.GetNextInterpolatedPoint(2.0f, segment, pos);
    ExpectVec2(p, Vec2(1 + 1.0f / 16, 0));
    segment = 1;
    pos = 0.99f;
    // 0.99 + 0.0625 is past the end, so the index moves on to 2, one beyond the last segment. It
    // is left there until the next call, which turns it into 0.
    path.GetNextInterpolatedPoint(2.0f, segment, pos);
    EXPECT_EQ(segment, 2);
    path.GetNextInterpolatedPoint(2.0f, segment, pos);
    EXPECT_EQ(segment, 0) << "after the last segment the first";
}

TEST_F(MotionTest, MovePlanetFollowsItsOrbitsPathAtDepthMinusTwoAndScalesItsSpeed) {
    GameObject* orbit = Make("Orbit");
    auto* creator = orbit->AddComponent<PathCreator>();
    creator->path.points = {{0, 0}, {1.0f / 3, 0}, {2.0f / 3, 0}, {1, 0}};
    GameObject* body = Make("Body", Vec3(5, 5, 5));
    auto* mover = body->AddComponent<MovePlanet>();
    mover->Speed = 2.0f;
    mover->Orbit = orbit;
    // Same arithmetic as the follower test: 2 x 0.25 / 8 = 1/16 per frame. The starting position
    // (5, 5, 5) is replaced completely, with z becoming -2.
    Frame(0.25);  // start: the first step (the start frame's time)
    ExpectVec3(body->GetTransform()->GetPosition(), Vec3(1.0f / 16, 0, -2));
    Frame(0.25);
    ExpectVec3(body->GetTransform()->GetPosition(), Vec3(2.0f / 16, 0, -2));
    // The factor applies to the configured Speed and the result goes into the separate field
    // speed: 2 x 0.5 = 1. The next step is then 0.5/16, which makes 2.5/16 in total.
    mover->UpdateSpeed(0.5f);
    EXPECT_EQ(mover->speed, 1.0f);
    Frame(0.25);
    ExpectVec3(body->GetTransform()->GetPosition(), Vec3(2.5f / 16, 0, -2));

    // Without an orbit the mover must leave its object where it is and report the missing
    // PathCreator in the log.
    GameObject* lost = Make("Lost", Vec3(1, 2, 3));
    lost->AddComponent<MovePlanet>();
    Frame(0.25);
    ExpectVec3(lost->GetTransform()->GetPosition(), Vec3(1, 2, 3));
    EXPECT_TRUE(Logged("Orbit has no PathCreator"));
}

TEST_F(MotionTest, APathCreatorWithoutAPathMakesOneAroundItsObject) {
    GameObject* go = Make("Orbit", Vec3(2, 3, 7));
    auto* creator = go->AddComponent<PathCreator>();
    // The path is there as soon as the component is added, before any frame. Only x and y of the
    // object's position are used; the depth of 7 plays no part.
    ASSERT_EQ(creator->path.NumPoints(), 4);
    ExpectVec2(creator->path[0], Vec2(1, 3));
    ExpectVec2(creator->path[3], Vec2(3, 3));
}

// ----- camera -----

TEST_F(MotionTest, CameraMovesBySmoothstepOfTimeAndPostsStoppedWhenTimeIsUp) {
    GameObject* cam = MainCamera();
    cam->GetTransform()->SetPosition(Vec3(0));
    cam->AddComponent<Kavro::Framework::EventManager>();
    auto* mover = cam->AddComponent<CameraPrincipale>();
    mover->EventTagName = "CamTag";
    std::vector<std::string> tags;
    struct Listener : Kavro::Framework::EventManager::IListener {
        // A local struct cannot use the enclosing function's local variables, so it gets a pointer
        // to the vector, set just after the definition.
        std::vector<std::string>* tags;
        void OnEvent(const Kavro::Framework::EventBase*, const std::string& Tag, Component*,
                     const Kavro::Framework::EventParam&) override {
            tags->push_back(Tag);
        }
    } listener;
    listener.tags = &tags;
    // This frame has to come before the move, because MoveToNextPosition takes its first step at
    // once using the last frame's 0.25 s.
    Frame(0.25);
    Kavro::Framework::EventManager::Instance()->AddListener(&Kavro::Framework::EventBase::evCameraStopped, &listener);

    mover->MoveToNextPosition(Vec3(10, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(mover->moveSpeed, 10.0f * 0.25f);
    // t = 0.25, 0.5, 0.75, 1: each step covers smoothstep(t) of what is left.
    const float xs[] = {1.5625f, 5.78125f, 9.3408203f, 10.0f};
    // smoothstep is t x t x (3 - 2t). At 0.25 it is 0.15625, so 1.5625 of 10; at 0.5 half of the
    // remaining 8.4375 is added, giving 5.78125; at 0.75 it covers 0.84375 of the rest, giving
    // 9.3408; at 1 all of it.
    EXPECT_NEAR(cam->GetTransform()->GetPosition().x, xs[0], 1e-4);
    for (int i = 1; i < 4; ++i) {
        Frame(0.25);
        EXPECT_NEAR(cam->GetTransform()->GetPosition().x, xs[i], 1e-4) << i;
    }
    EXPECT_TRUE(tags.empty());
    Frame(0.25);
    ASSERT_EQ(tags.size(), 1u) << "the frame after t reached 1";
    EXPECT_EQ(tags[0], "CamTag");

    // A longer tempo divides twice: the move ends on time, short of the target.
    cam->GetTransform()->SetPosition(Vec3(0));
    // Two seconds are eight steps of 0.25 s. The call itself takes the first, so the seventh frame
    // uses up the time and the eighth posts the second event.
    mover->MoveToNextPosition(Vec3(10, 0, 0), 2.0f);
    for (int i = 0; i < 8; ++i) Frame(0.25);
    EXPECT_EQ(tags.size(), 2u);
    EXPECT_LT(cam->GetTransform()->GetPosition().x, 10.0f);
    // The listener lives on this function's stack while the event manager was given its address,
    // so it must be removed before the function returns.
    Kavro::Framework::EventManager::Instance()->RemoveListener(&listener);
}

TEST_F(MotionTest, ZoomStepsAFixedAmountPerFrameAndRefusesTargetsOnTheWrongSide) {
    // The refusal messages are looked up in the collected log lines further down. TearDown
    // switches this off again.
    Kavro::Framework::DLog::SetLogEnable(true);
    GameObject* cam = MainCamera();
    auto* zoom = cam->AddComponent<CameraPrincipale>();
    Camera* camera = cam->GetComponent<Camera>();
    Frame(0.25);
    struct Case {
        bool in;
        float from, to;
        std::vector<float> sizes;  // after the call, then after each frame
    };
    // The step is the whole difference times frame time over duration, fixed at the call: 5 to 3
    // gives 2 x 0.25 / 1 = 0.5, and 5 to 3.25 gives 0.4375. The call takes the first step, and the
    // repeated last value shows that the size then stays put.
    const Case cases[] = {
        {true, 5.0f, 3.0f, {4.5f, 4.0f, 3.5f, 3.0f, 3.0f}},
        {true, 5.0f, 3.25f, {4.5625f, 4.125f, 3.6875f, 3.25f, 3.25f}},
        {false, 3.0f, 4.0f, {3.25f, 3.5f, 3.75f, 4.0f, 4.0f}},
        {true, 5.0f, 5.0f, {5.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        zoom->Reset(c.from);  // also ends the previous case's routine
        if (c.in) zoom->ZoomIn(c.to, 1.0f);
        else zoom->ZoomOut(c.to, 1.0f);
        EXPECT_NEAR(camera->orthographicSize, c.sizes[0], 1e-4);
        for (size_t i = 1; i < c.sizes.size(); ++i) {
            Frame(0.25);
            EXPECT_NEAR(camera->orthographicSize, c.sizes[i], 1e-4) << i;
        }
    }
    // A target between steps ends up to one step below it.
    zoom->Reset(5.0f);
    // The step is 1.9 x 0.25 = 0.475, which binary floats cannot hold exactly, so four steps need
    // not land exactly on 3.1. One further step would end at 2.625, still above the lower bound of
    // 2.6.
    zoom->ZoomIn(3.1f, 1.0f);
    for (int i = 0; i < 6; ++i) Frame(0.25);
    EXPECT_LT(camera->orthographicSize, 3.1f);
    EXPECT_GT(camera->orthographicSize, 3.1f - 0.5f);

    zoom->Reset(5.0f);
    // From size 5, zooming in to 6 or out to 4 goes the wrong way. The jump position is passed
    // here to show that it is ignored along with the refused zoom.
    zoom->ZoomIn(6.0f, 1.0f, Vec3(3, 3, -10));
    EXPECT_TRUE(Logged("Parametri non validi per zoom in"));
    zoom->ZoomOut(4.0f, 1.0f);
    EXPECT_TRUE(Logged("Parametri non validi per zoom out"));
    Frame(0.25);
    EXPECT_EQ(camera->orthographicSize, 5.0f);
    { SCOPED_TRACE("a refused zoom does not jump"); ExpectVec3(cam->GetTransform()->GetPosition(), Vec3(0, 0, -10)); }

    // An accepted zoom with a position moves the camera there at once, in the call and not in the
    // next frame.
    zoom->ZoomIn(1.0f, 1.0f, Vec3(2, 1, -10));
    ExpectVec3(cam->GetTransform()->GetPosition(), Vec3(2, 1, -10));
    zoom->MoveToNextPosition(Vec3(9, 9, -10), 1.0f);
    zoom->Reset(3.69f);
    EXPECT_EQ(camera->orthographicSize, CameraPrincipale::_defaultSize);
    // Read after Reset because the move's first step has already displaced the camera. Reset stops
    // the move where it is and does not bring the camera back.
    const Vec3 stopped = cam->GetTransform()->GetPosition();
    // Four frames make up the full second both routines were given, so a routine that was still
    // running would have changed the size or the position.
    for (int i = 0; i < 4; ++i) Frame(0.25);
    EXPECT_EQ(camera->orthographicSize, 3.69f) << "Reset ends the zoom";
    { SCOPED_TRACE("and the move"); ExpectVec3(cam->GetTransform()->GetPosition(), stopped); }
}

TEST_F(MotionTest, AShakeStaysWithinItsAmountAndRestoresTheSavedPosition) {
    GameObject* go = Make("Cam", Vec3(1, 2, -10));
    auto* shake = go->AddComponent<CameraShake>();
    shake->shakeDuration = 0.5f;
    shake->shakeAmountBig = 1.0f;
    shake->shakeAmountLow = 0.1f;
    EXPECT_EQ(shake->camTransform.Get(), go) << "its own object by default";
    Frame(0.1);
    for (bool big : {true, false}) {
        SCOPED_TRACE(big);
        shake->Shake(big);
        bool moved = false;
        // Checks the position right after the call and after each of three frames, all within the
        // 0.5 s duration. Movement is collected over these samples, because a single random offset
        // could be very small.
        for (int i = 0; i < 4; ++i) {
            const Vec3 p = go->GetTransform()->GetPosition();
            EXPECT_LE(glm::length(p - Vec3(1, 2, -10)), big ? 1.0f : 0.1f);
            moved = moved || glm::length(p - Vec3(1, 2, -10)) > 1e-4f;
            Frame(0.1);
        }
        EXPECT_TRUE(moved);
        // With the four frames above this makes 0.7 s, past the 0.5 s duration. The comparison
        // uses tolerance 0: the saved position is put back as it was, with no rounding left from
        // the offsets.
        for (int i = 0; i < 3; ++i) Frame(0.1);
        ExpectVec3(go->GetTransform()->GetPosition(), Vec3(1, 2, -10), 0);
    }
    // A second shake during the first saves the displaced position, which
    // both restore.
    shake->Shake(true);
    Frame(0.1);
    const Vec3 displaced = go->GetTransform()->GetPosition();
    shake->Shake(true);
    EXPECT_EQ(shake->originalPos, displaced);
    // One second outlasts both shakes. The object ends at the displaced position, not at (1, 2,
    // -10), because the second shake overwrote originalPos.
    for (int i = 0; i < 10; ++i) Frame(0.1);
    ExpectVec3(go->GetTransform()->GetPosition(), displaced, 0);
}

// ----- movers and spinners -----

TEST_F(MotionTest, SpinnersTurnAboutTheirOwnUpAxisAfterTheFrame) {
    GameObject* parent = Make("Tilted");
    // The tilted parent separates the body's own up axis from the world's. The checks below read
    // the local rotation, which stays a pure turn about local y only if the spin uses the body's
    // own axis.
    parent->GetTransform()->SetLocalEulerAngles(Vec3(0, 0, 90));
    GameObject* body = World::Get().CreateObject("Body", parent->GetTransform());
    auto* spin = body->AddComponent<ObjectRotation>();
    spin->planetSpeedRotation = 30.0f;
    Frame(0.5);
    EXPECT_NEAR(AngleBetween(body->GetTransform()->GetLocalRotation(), QuatAngleAxis(-15.0f, Vec3(0, 1, 0))), 0.0f, 1e-2);
    // The new speed replaces 30 and is not added to it. A positive speed turns the negative way:
    // -30 x 0.5 = -15 degrees, then -10 gives +5, which leaves -10.
    spin->UpdateSpeed(-10.0f);
    Frame(0.5);
    EXPECT_NEAR(AngleBetween(body->GetTransform()->GetLocalRotation(), QuatAngleAxis(-10.0f, Vec3(0, 1, 0))), 0.0f, 1e-2);

    GameObject* rock = Make("Rock");
    auto* asteroid = rock->AddComponent<AsteroidRotation>();
    asteroid->MinPeriod = 10.0f;
    asteroid->MaxPeriod = 50.0f;
    // The value blends from MaxPeriod down to MinPeriod: 0.25 gives 50 - 0.25 x 40 = 40, and 2 is
    // held at 1, giving 10. The first entry names the pair type so that the others can be plain
    // braces.
    for (auto [v, speed] : {std::pair{0.0f, 50.0f}, {1.0f, 10.0f}, {0.25f, 40.0f}, {2.0f, 10.0f}}) {
        asteroid->ChangePeriod(v);
        EXPECT_FLOAT_EQ(asteroid->planetSpeedRotation, speed) << v;
    }
}

TEST_F(MotionTest, TumblingGrowsEachAngleByItsOwnRandomAmountAndBlendsTowardsIt) {
    GameObject* rock = Make("Rock");
    auto* tumble = rock->AddComponent<ObjectRotationAndMovement>();
    tumble->Rotation_Speed = 10.0f;
    tumble->Rotation_Friction = 0.5f;
    tumble->Rotation_Smoothness = 4.0f;  // x 0.25 s: the whole way
    Frame(0.25);
    // Each angle grows by at most speed times friction, 10 x 0.5 = 5 degrees, in a frame. The
    // frame time does not enter this bound, only the blend.
    for (float a : {tumble->x, tumble->y, tumble->z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LE(a, 5.0f);
    }
    EXPECT_FALSE(tumble->x == tumble->y && tumble->y == tumble->z);
    EXPECT_NEAR(AngleBetween(rock->GetTransform()->GetRotation(), QuatFromEuler(Vec3(tumble->x, tumble->y, tumble->z))), 0.0f, 1e-2);

    tumble->Rotation_Smoothness = 2.0f;  // half way
    // Taken before the frame, since the frame both grows the angles and turns the object. The
    // target is read afterwards because the blend uses the new angles.
    const Quat from = rock->GetTransform()->GetRotation();
    Frame(0.25);
    const Quat target = QuatFromEuler(Vec3(tumble->x, tumble->y, tumble->z));
    // Halfway between two rotations, the normalised average equals the spherical blend. This needs
    // both quaternions to have the same sign, which holds here because the angles are small and
    // both w values are near 1.
    const Quat half = glm::normalize(Quat((from.w + target.w) / 2, (from.x + target.x) / 2, (from.y + target.y) / 2,
                                          (from.z + target.z) / 2));
    EXPECT_NEAR(AngleBetween(rock->GetTransform()->GetRotation(), half), 0.0f, 1e-2);
}

TEST_F(MotionTest, LinearMovementSwingsBetweenMinusTwoAndTwoJumpingToZeroAfterEachTurn) {
    GameObject* go = Make("Swing", Vec3(0.5f, 1, 0));
    auto* shape = go->AddComponent<CircleCollider2D>();
    auto* swing = go->AddComponent<LinearMovement>();
    swing->Speed = 2.0f;
    Frame(0.25);
    EXPECT_FALSE(shape->IsEnabled()) << "stopped at start, hit shape off";
    EXPECT_EQ(swing->X, 1.0f) << "0 means 1";
    Frame(0.25);
    EXPECT_EQ(go->GetTransform()->GetLocalPosition().x, 0.5f) << "does not move while stopped";
    swing->ActivateMovement();
    EXPECT_TRUE(shape->IsEnabled());
    // The steps are 2 x 0.25 = 0.5 and the swing starts from 1, not from the object's own 0.5, so
    // the first value is 1.5. On reaching 2 or -2 the next frame goes to 0 and the direction
    // reverses. All values are exact in binary, which allows EXPECT_EQ.
    const float xs[] = {1.5f, 2.0f, 0.0f, -0.5f, -1.0f, -1.5f, -2.0f, 0.0f, 0.5f};
    for (float want : xs) {
        Frame(0.25);
        EXPECT_EQ(go->GetTransform()->GetLocalPosition().x, want);
    }
    EXPECT_EQ(go->GetTransform()->GetLocalPosition().y, 1.0f);
    // Stopping leaves the object at 0.5 and switches the hit shape off again, just as it was
    // before activation.
    swing->StopMovement();
    EXPECT_FALSE(shape->IsEnabled());
    Frame(0.25);
    EXPECT_EQ(go->GetTransform()->GetLocalPosition().x, 0.5f);
}

TEST_F(MotionTest, CircularMovementWalksItsCircleInRadiansAndWrapsAfterAFullTurn) {
    GameObject* go = Make("Moon");
    auto* circle = go->AddComponent<CircularMovement>();
    circle->Radius = 2.0f;
    circle->startingAngle = Mathf::Pi / 2;
    Frame(0.5);
    { SCOPED_TRACE("placed at start, stopped"); ExpectVec3(go->GetTransform()->GetLocalPosition(), Vec3(0, 2, 0)); }
    Frame(0.5);
    ExpectVec3(go->GetTransform()->GetLocalPosition(), Vec3(0, 2, 0));
    circle->ActivateMovement();
    Frame(0.5);  // Speed 0 means 1 radian per second
    const float a = Mathf::Pi / 2 + 0.5f;
    ExpectVec3(go->GetTransform()->GetLocalPosition(), Vec3(2 * std::cos(a), 2 * std::sin(a), 0));
    // Adding 0.5 goes past a full turn by 0.4. The angle restarts at 0 and drops that remainder,
    // which puts the object at (2, 0).
    circle->angle = 2 * Mathf::Pi - 0.1f;
    Frame(0.5);
    EXPECT_EQ(circle->angle, 0.0f);
    ExpectVec3(go->GetTransform()->GetLocalPosition(), Vec3(2, 0, 0));
    circle->StopMovement();
    Frame(0.5);
    EXPECT_EQ(circle->angle, 0.0f);
}

TEST_F(MotionTest, RotateAroundOrbitsByTheSquaredFrameTimeAndSpinsByTheSpeedFactor) {
    GameObject* cam = MainCamera();
    cam->AddComponent<GlobalValues>()->globalPlanetRotationAroundSun = 2.0f;
    GameObject* sun = Make("Sun");
    GameObject* light = Make("Light", Vec3(0, 0, -5));
    GameObject* body = Make("Body", Vec3(10, 0, 0));
    auto* orbit = body->AddComponent<RotateAround>();
    orbit->centerMass = sun;
    orbit->revealingLight = light;
    orbit->rotationAroundSunDays = 182.625f;  // half a year: 2 x the Earth's rate
    orbit->planetSpeedRotation = 4.0f;
    Frame(0.5);
    // 182.625 / 365.25 = 0.5 of a year. The orbit rate divides by this value, which gives the
    // factor of 2 in the calculation below.
    EXPECT_FLOAT_EQ(orbit->rotationAroundPlanetSpeed, 0.5f);
    // The light is aimed at where the body stood before this frame's orbit step: from (0, 0, -5)
    // to (10, 0, 0) is (10, 0, 5). The step moves the body by about 0.17 in z, which would show up
    // at this tolerance.
    ExpectVec3(light->GetTransform()->Forward(), glm::normalize(Vec3(10, 0, 5)));
    // Orbit: 2 x 2 x 0.25 = 1 degree; spin: -0.5 x 4 x 2 = -4 degrees.
    const Vec3 want = QuatAngleAxis(1.0f, Vec3(0, 1, 0)) * Vec3(10, 0, 0);
    ExpectVec3(body->GetTransform()->GetPosition(), want);
    // The orbit turns the body along with its position, so its 1 degree adds to the -4 degrees of
    // spin and makes -3.
    EXPECT_NEAR(AngleBetween(body->GetTransform()->GetRotation(), QuatAngleAxis(-3.0f, Vec3(0, 1, 0))), 0.0f, 1e-2);
}

TEST_F(MotionTest, LookAtTurnsTowardsTheTargetAndLockedRotationsComeBackAfterTheFrame) {
    GameObject* target = Make("Target", Vec3(0, 0, 10));
    GameObject* eye = Make("Eye", Vec3(10, 0, 10));
    eye->AddComponent<LookAtTarget>()->Target = target;
    Frame(0.1);
    ExpectVec3(eye->GetTransform()->Forward(), Vec3(-1, 0, 0));

    GameObject* parent = Make("Parent");
    GameObject* label = World::Get().CreateObject("Label", parent->GetTransform());
    // The label is turned before its lock is added and the light after, so the light's case shows
    // that its lock takes the rotation at the first frame, not when it is added.
    label->GetTransform()->SetRotation(QuatAngleAxis(20.0f, Vec3(0, 0, 1)));
    label->AddComponent<LockChildRotation>();
    GameObject* light = World::Get().CreateObject("Light", parent->GetTransform());
    auto* lightLock = light->AddComponent<RevealingLightRotation>();
    light->GetTransform()->SetRotation(QuatAngleAxis(45.0f, Vec3(1, 0, 0)));  // after creation, before the first frame
    auto* spin = parent->AddComponent<ObjectRotation>();
    spin->planetSpeedRotation = 90.0f;
    for (int i = 0; i < 3; ++i) {
        Frame(0.25);
        EXPECT_NEAR(AngleBetween(label->GetTransform()->GetRotation(), QuatAngleAxis(20.0f, Vec3(0, 0, 1))), 0.0f, 1e-2);
        EXPECT_NEAR(AngleBetween(light->GetTransform()->GetRotation(), QuatAngleAxis(45.0f, Vec3(1, 0, 0))), 0.0f, 1e-2);
    }
    // Three frames at 90 degrees per second turn the parent by 67.5 degrees. This confirms that
    // the children kept their rotations under a parent that really moved.
    EXPECT_GT(AngleBetween(parent->GetTransform()->GetRotation(), Quat(1, 0, 0, 0)), 60.0f);
    EXPECT_NEAR(AngleBetween(lightLock->initRotation, QuatAngleAxis(45.0f, Vec3(1, 0, 0))), 0.0f, 1e-2);
}

TEST_F(MotionTest, TheNightSideLightSitsBehindTheEarthAndFeedsItsMaterial) {
    GameObject* light = Make("RevealingLight");
    // A quarter turn about y makes the light's forward differ from the default direction, so the
    // _LightDir check cannot pass with an unrotated vector.
    light->GetTransform()->SetRotation(QuatAngleAxis(90.0f, Vec3(0, 1, 0)));
    GameObject* earth = Make("Earth", Vec3(1, 2, 3));
    auto* mesh = earth->AddComponent<MeshRenderer>();
    mesh->SetSharedMaterial(std::make_shared<Material>());
    earth->AddComponent<RevealNightEarthTexture>();
    Frame(0.1);
    // The light is placed at the earth's position plus 4.3 along z: 3 + 4.3 = 7.3. Its own
    // rotation does not affect the placement.
    ExpectVec3(light->GetTransform()->GetPosition(), Vec3(1, 2, 7.3f));
    const Vec4 pos = mesh->GetMaterial()->GetVector("_LightPos");
    const Vec4 dir = mesh->GetMaterial()->GetVector("_LightDir");
    ExpectVec3(Vec3(pos), Vec3(1, 2, 7.3f));
    EXPECT_EQ(pos.w, 0.0f);
    ExpectVec3(Vec3(dir), light->GetTransform()->Forward());
    EXPECT_EQ(dir.w, 0.0f);
    World::Get().Destroy(light);
    Frame(0.1);
    Frame(0.1);  // the light gone: nothing to do, nothing breaks
    EXPECT_FALSE(earth->IsDestroyed());
}

// ----- the screen -----

TEST_F(MotionTest, ThePlacementsFollowTheFittedCameraAt4To3And16To9And21To9) {
    struct Case {
        int width, height;
        float size;  // half the visible height: the 1920 x 1080 design area always in view
    };
    // The design area is 19.2 x 10.8 units. At 4:3 the width decides: 19.2 / (4/3) / 2 = 7.2. At
    // 16:9 and 21:9 the height decides: 10.8 / 2 = 5.4, and the wider screen just shows more at
    // the sides.
    const Case cases[] = {{1440, 1080, 7.2f}, {1920, 1080, 5.4f}, {2520, 1080, 5.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        World::Get().Reset();
        // The size must be set before the camera gets its controller, because the fitted
        // orthographic size is checked straight after the component is added, with no frame in
        // between.
        Screen::SetSize(c.width, c.height);
        GameObject* cam = MainCamera();
        cam->AddComponent<CameraSizeController>();
        EXPECT_NEAR(cam->GetComponent<Camera>()->orthographicSize, c.size, 1e-4);

        GameObject* corner = Make("TopRight", Vec3(0, 0, 4));
        auto* byScreen = corner->AddComponent<PositionByScreenSize>();
        byScreen->PercentageX = 100;
        byScreen->PercentageY = 100;
        // The percentages are set after the component was added, so Awake is called by hand to
        // place the object with them.
        byScreen->Awake();
        // This gives 7.2 x 4/3 = 9.6, 5.4 x 16/9 = 9.6 and 5.4 x 21/9 = 12.6 units.
        const float halfWidth = c.size * static_cast<float>(c.width) / static_cast<float>(c.height);
        ExpectVec3(corner->GetTransform()->GetPosition(), Vec3(halfWidth, c.size, 4));
        GameObject* shifted = Make("Shifted");
        auto* offset = shifted->AddComponent<PositionByScreenSize>();
        offset->PercentageX = 25;
        offset->PercentageY = 0;
        offset->UseOffset = true;
        offset->OffsetX = 0.5f;
        offset->OffsetY = -1.0f;
        offset->Awake();
        // 25 percent is a quarter of the way from the left edge, so half of halfWidth left of the
        // centre, and 0 percent is the bottom edge. The offsets are added in world units: at 16:9,
        // -4.8 + 0.5 = -4.3 and -5.4 - 1 = -6.4.
        ExpectVec3(shifted->GetTransform()->GetPosition(), Vec3(-halfWidth / 2 + 0.5f, -c.size - 1.0f, 0));

        GameObject* marker = Make("Marker", Vec3(5, 5, 5));
        auto* viewport = marker->AddComponent<ViewportPositioning>();
        viewport->ViewportX = 1.0f;
        viewport->ViewportY = 0.0f;
        // Unlike the screen placement above, this one is checked after a frame. Viewport (1, 0) is
        // the bottom right corner, and the marker's old depth of 5 is replaced by -10 + 10 = 0.
        Frame(0.1);
        { SCOPED_TRACE("10 units in front of the camera"); ExpectVec3(marker->GetTransform()->GetPosition(), Vec3(halfWidth, -c.size, 0)); }
    }
}

// ----- particle helpers -----

TEST_F(MotionTest, TheEmitterSwitchPlaysAndStopsItsSystemAndStopsItWhenDisabled) {
    GameObject* go = Make("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->Stop();  // it played on waking
    auto* emitter = go->AddComponent<EmitterController>();
    emitter->pSystem = ps;
    Frame(0.1);
    EXPECT_FALSE(ps->IsPlaying());
    emitter->StartEmitter();
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(emitter->inPlay);
    emitter->StartEmitter();  // already playing: nothing changes
    EXPECT_TRUE(ps->IsPlaying());
    emitter->StopEmitter();
    EXPECT_FALSE(ps->IsPlaying());
    // The system is started again so that the stop seen below can only come from disabling the
    // component.
    emitter->StartEmitter();
    emitter->SetEnabled(false);
    EXPECT_FALSE(ps->IsPlaying()) << "disabling the switch stops the system";
}

TEST_F(MotionTest, TheCometsTailShowsOnlyWithinTheTrailDistanceTimesTheMultiplier) {
    GameObject* sun = Make("Sun");
    GameObject* comet = Make("Comet", Vec3(12, 0, 30));  // z does not count
    auto* tail = comet->AddComponent<ParticleSystem>();
    tail->Stop();  // it played on waking
    auto* trail = comet->AddComponent<CometParticles>();
    trail->Coda = tail;
    trail->target = sun;
    struct Case {
        float multiplier;
        Vec3 at;
        bool shows;
    };
    // The point (6, 6) is about 8.49 away, outside the limit although each axis alone would be
    // inside, so the true distance in the plane counts. The rows at 16.6 and 16.7 with multiplier
    // 2 place the base distance between 8.3 and 8.35.
    const Case cases[] = {
        {1.0f, {12, 0, 30}, false}, {1.0f, {8.3f, 0, 30}, true},   {1.0f, {6, 6, 0}, false},
        {2.0f, {12, 0, 30}, true},  {2.0f, {16.6f, 0, 0}, true},   {2.0f, {16.7f, 0, 0}, false},
        {1.0f, {0, -8, 5}, true},
    };
    // The cases share one comet, so their order matters: the tail is switched on, off and on
    // again, and stays on between the two neighbouring rows that both show it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.multiplier) + " at " + std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        trail->Multiplier = c.multiplier;
        comet->GetTransform()->SetPosition(c.at);
        Frame(0.1);
        EXPECT_EQ(trail->active, c.shows);
        EXPECT_EQ(tail->IsPlaying(), c.shows);
    }
}

TEST_F(MotionTest, ABurstOfNewParticlesPlaysThePopOnceAndAFadingSystemNone) {
    GameObject* go = Make("Fireworks");
    go->AddComponent<AudioSource>();
    auto* player = go->AddComponent<Kavro::Framework::SoundPlayer>();
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->Stop();
    // With no continuous emission, particles come only from the Emit call below, and with a
    // lifetime of 0.25 s they are gone within the four frames that follow.
    ps->rateOverTime = 0.0f;
    ps->startLifetime = MinMaxFloat(0.25f);
    auto* pops = go->AddComponent<SubEmitterController>();
    pops->scoppio = AudioClip::FromSamples("Pop", std::vector<float>(2 * 441, 0.1f));
    int plays = 0;
    // Counts sounds through the trace lines the audio code writes. The callback refers to the
    // local counter, so it has to be removed before the test ends.
    const int traceId = Trace::AddListener([&](const std::string& line) {
        if (line.find("\"type\":\"audio\"") != std::string::npos && line.find("\"action\":\"play\"") != std::string::npos) ++plays;
    });
    // The first frame lets the component find its player and record a count of 0, against which
    // the burst of 5 is then compared.
    Frame(0.1);
    EXPECT_EQ(pops->player.Get(), player);
    ps->Emit(5);
    Frame(0.1);
    EXPECT_EQ(plays, 1) << "more particles than at the last frame";
    EXPECT_EQ(pops->numberOfParticles, 5);
    for (int i = 0; i < 4; ++i) Frame(0.1);
    EXPECT_EQ(plays, 1) << "the particles dying plays nothing";
    EXPECT_EQ(pops->numberOfParticles, 0);
    Trace::RemoveListener(traceId);
}
