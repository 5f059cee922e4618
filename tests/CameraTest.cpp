// Camera: orthographic and perspective framing, the conversions between
// world, viewport and screen points, rays, matrices and camera lookup.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "tests/FieldReadSupport.h"
#include "tests/FreshRuntime.h"

using namespace Engine;

namespace {

using TestSupport::ReadField;
using TestSupport::StubFieldContext;

// Compares axis by axis, so a failure names the axis that is off. The default tolerance suits
// world units; callers pass 1e-2 for pixels and 1e-5 or 1e-6 for directions and viewport
// fractions.
void ExpectNear3(const Vec3& actual, const Vec3& expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    // The screen size is shared by the whole process, so it has to be read before SetSize replaces
    // it. The pixel numbers in these tests assume 1920 x 1080, a 16:9 frame, unless a test sets
    // another size itself.
    void SetUp() override {
        TestSupport::ResetRuntime();
        savedWidth_ = Screen::Width();
        savedHeight_ = Screen::Height();
        Screen::SetSize(1920, 1080);
    }
    // Puts back the size found in SetUp, so a test that changes it, such as the 4:3 one, does not
    // alter what later tests see.
    void TearDown() override {
        TestSupport::ResetRuntime();
        Screen::SetSize(savedWidth_, savedHeight_);
    }

    // The camera lives on a newly created object, and the returned pointer is good until that
    // object is destroyed or the runtime is reset. Tests that reset inside a loop therefore make a
    // new camera on each pass.
    static Camera* MakeCamera(const Vec3& position, bool orthographic, const char* name = "camera") {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = orthographic;
        return cam;
    }
    // orthographicSize is half the visible height: 5.4 shows 10.8 units over 1080 pixels, and 5.4
    // * 16 / 9 = 9.6 is the half width. Standing at z = -10 puts the world plane z = 0 at depth
    // 10, which the expected values below rely on.
    static Camera* DesignCamera() {
        Camera* cam = MakeCamera({0, 0, -10}, true);
        cam->orthographicSize = 5.4f;
        return cam;
    }

private:
    int savedWidth_ = 0, savedHeight_ = 0;
};

}  // namespace

TEST_F(CameraTest, OrthographicDesignCameraMapsScreenPixelsToTheDesignFrame) {
    Camera* cam = DesignCamera();
    struct Case {
        Vec2 screen;
        Vec2 world;
    };
    // Screen points start at the bottom left with y upwards. Pixel (480, 810) is a quarter across
    // and three quarters up, so x = -9.6 + 0.25 * 19.2 = -4.8 and y = -5.4 + 0.75 * 10.8 = 2.7.
    const Case cases[] = {
        {{960, 540}, {0, 0}},     {{0, 0}, {-9.6f, -5.4f}},     {{1920, 1080}, {9.6f, 5.4f}},
        {{1920, 0}, {9.6f, -5.4f}}, {{480, 810}, {-4.8f, 2.7f}}, {{100, 0}, {-8.6f, -5.4f}},  // 100 px per world unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen (" << c.screen.x << ", " << c.screen.y << ")");
        // Depth 0 lands on the camera's own plane with the right x and y.
        ExpectNear3(cam->ScreenToWorldPoint({c.screen, 0}), {c.world, -10});
        // Depth counts from the camera's own plane, not from the near plane: -10 + 10 = 0.
        ExpectNear3(cam->ScreenToWorldPoint({c.screen, 10}), {c.world, 0});
        // And back: z is the distance in front of the camera.
        ExpectNear3(cam->WorldToScreenPoint({c.world, 0}), {c.screen, 10}, 1e-2f);
        // World z = 5 is 5 - (-10) = 15 in front of the camera, while x and y stay the same
        // because an orthographic view does not shrink with distance. The tolerance is in pixels
        // here; 0.01 pixel is 0.0001 world units.
        ExpectNear3(cam->WorldToScreenPoint({c.world, 5}), {c.screen, 15}, 1e-2f);
    }
}

TEST_F(CameraTest, DefaultCameraIsTheOrthographicDesignFrameOverTheWholeScreen) {
    Camera* cam = MakeCamera({0, 0, -10}, true);
    // orthographicSize is left alone, so reaching (9.6, 5.4) at the top-right corner pins its
    // default to 5.4.
    ExpectNear3(cam->ViewportToWorldPoint({1, 1, 10}), {9.6f, 5.4f, 0});
    EXPECT_EQ(cam->rect, Rect(0, 0, 1, 1));
    // All 32 layer bits are set, so a new camera leaves no layer out.
    EXPECT_EQ(cam->cullingMask, 0xFFFFFFFFu);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Color);
    // Checks just the order of the two planes, so their default distances can change without
    // breaking this test.
    EXPECT_LT(cam->nearClipPlane, cam->farClipPlane);
}

TEST_F(CameraTest, OrthographicViewportCornersAndBack) {
    Camera* cam = DesignCamera();
    struct Case {
        Vec2 viewport;
        Vec2 world;
    };
    // Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right, whatever the
    // pixel size. The mixed corners (0, 1) and (1, 0) would catch swapped or flipped axes, which
    // the two diagonal corners alone could miss.
    const Case cases[] = {
        {{0, 0}, {-9.6f, -5.4f}}, {{1, 1}, {9.6f, 5.4f}}, {{0, 1}, {-9.6f, 5.4f}},
        {{1, 0}, {9.6f, -5.4f}},  {{0.5f, 0.5f}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "viewport (" << c.viewport.x << ", " << c.viewport.y << ")");
        ExpectNear3(cam->ViewportToWorldPoint({c.viewport, 10}), {c.world, 0});
        ExpectNear3(cam->WorldToViewportPoint({c.world, 0}), {c.viewport, 10}, 1e-5f);
        // Only x and y are scaled to pixels; the depth of 3 passes through unchanged.
        ExpectNear3(cam->ViewportToScreenPoint({c.viewport, 3}), {c.viewport.x * 1920, c.viewport.y * 1080, 3});
    }
}

TEST_F(CameraTest, NarrowerScreenShowsLessWidthAtTheSameSize) {
    Camera* cam = DesignCamera();
    // The size changes after the camera was made, so the conversions must use the current screen
    // and not an aspect stored at creation. The height stays at 5.4 each way and the width follows
    // it: 5.4 * 1440 / 1080 = 7.2.
    Screen::SetSize(1440, 1080);  // 4:3
    ExpectNear3(cam->ViewportToWorldPoint({0, 0, 10}), {-7.2f, -5.4f, 0});
    ExpectNear3(cam->ViewportToWorldPoint({1, 1, 10}), {7.2f, 5.4f, 0});
    ExpectNear3(cam->ScreenToWorldPoint({1440, 540, 0}), {7.2f, 0, -10});
    EXPECT_NEAR(cam->Aspect(), 4.0f / 3.0f, 1e-6f);
}

TEST_F(CameraTest, ViewportRectLimitsTheConversionsToItsPartOfTheScreen) {
    Camera* cam = DesignCamera();
    // The whole view is squeezed into the rect instead of being cropped. Half of 1920 by half of
    // 1080 is 960 x 540, so the aspect and the visible world area stay as they were, and viewport
    // (0, 0) moves to pixel (960, 540).
    cam->rect = {0.5f, 0.5f, 0.5f, 0.5f};  // top-right quarter, still 16:9
    EXPECT_EQ(cam->GetPixelRect(), Rect(960, 540, 960, 540));
    EXPECT_EQ(cam->PixelViewport(), (PixelRect{960, 540, 960, 540}));
    ExpectNear3(cam->ScreenToViewportPoint({960, 540, 2}), {0, 0, 2});
    ExpectNear3(cam->ScreenToViewportPoint({1920, 1080, 2}), {1, 1, 2});
    // Pixel (1440, 810) is the middle of the quarter, 960 + 480 and 540 + 270, so it maps to the
    // camera's centre.
    ExpectNear3(cam->ScreenToWorldPoint({1440, 810, 0}), {0, 0, -10});
    ExpectNear3(cam->ScreenToWorldPoint({960, 540, 0}), {-9.6f, -5.4f, -10});

    // Neither 0.1 nor 0.3 has an exact float form, so a product can fall just below a whole pixel.
    // Cutting off the fraction could then move an edge by one; the expected width is 768 - 192 =
    // 576.
    cam->rect = {0.1f, 0, 0.3f, 1};  // whole pixels: edges 192.0 and 768.0
    EXPECT_EQ(cam->PixelViewport(), (PixelRect{192, 0, 576, 1080}));
    cam->rect = {0, 0, 0.5f, 1};  // left half: aspect 960 / 1080
    EXPECT_NEAR(cam->Aspect(), 960.0f / 1080.0f, 1e-6f);
    // The half width shrinks with the rect's aspect, 5.4 * 960 / 1080 = 4.8, although the screen
    // itself is still 16:9.
    ExpectNear3(cam->ViewportToWorldPoint({1, 1, 10}), {5.4f * 960.0f / 1080.0f, 5.4f, 0});
}

TEST_F(CameraTest, OrthographicRaysAreParallelFromTheNearPlane) {
    Camera* cam = DesignCamera();
    Ray centre = cam->ScreenPointToRay({960, 540, 0});
    Ray corner = cam->ScreenPointToRay({0, 0, 0});
    // An orthographic ray starts on the near plane, straight in front of its own pixel. Different
    // pixels therefore give different origins but the same direction, the reverse of the
    // perspective case.
    ExpectNear3(centre.origin, {0, 0, -10 + cam->nearClipPlane});
    ExpectNear3(corner.origin, {-9.6f, -5.4f, -10 + cam->nearClipPlane});
    ExpectNear3(centre.direction, {0, 0, 1}, 1e-6f);
    ExpectNear3(corner.direction, {0, 0, 1}, 1e-6f);
}

TEST_F(CameraTest, PerspectiveCentreRayPointsAlongForwardAndDepthZeroIsTheCameraPosition) {
    Camera* cam = MakeCamera({0, 0, -10}, false);
    cam->fieldOfView = 60;
    Ray ray = cam->ScreenPointToRay({960, 540, 0});
    // A perspective ray starts at the camera position, not on the near plane, so distances along
    // it count from the camera.
    ExpectNear3(ray.origin, {0, 0, -10}, 1e-6f);
    ExpectNear3(ray.direction, {0, 0, 1}, 1e-6f);

    // Every screen point at depth 0 collapses to the camera position.
    for (Vec2 s : {Vec2(960, 540), Vec2(0, 0), Vec2(1920, 1080), Vec2(300, 900)}) {
        SCOPED_TRACE(testing::Message() << "screen (" << s.x << ", " << s.y << ")");
        ExpectNear3(cam->ScreenToWorldPoint({s, 0}), {0, 0, -10}, 1e-6f);
    }

    // A camera turned 90 degrees about y looks along world +x.
    cam->GetTransform()->SetEulerAngles({0, 90, 0});
    // A ray is a plain value that does not follow the camera, so it has to be asked for again
    // after the turn. At depth 4 the centre point has moved 4 along +x while z stays at -10.
    ray = cam->ScreenPointToRay({960, 540, 0});
    ExpectNear3(ray.direction, {1, 0, 0}, 1e-5f);
    ExpectNear3(cam->ScreenToWorldPoint({960, 540, 4}), {4, 0, -10}, 1e-4f);
}

TEST_F(CameraTest, PerspectiveViewportEdgesFollowTheVerticalFieldOfView) {
    Camera* cam = MakeCamera({0, 0, -10}, false);
    // The field of view is the full vertical angle, and tan(90 / 2) = 1. At depth 10 the view
    // reaches 10 up and 10 * 16 / 9 = 17.78 sideways.
    cam->fieldOfView = 90;  // half-height equals the distance
    ExpectNear3(cam->ViewportToWorldPoint({0.5f, 1, 10}), {0, 10, 0});
    ExpectNear3(cam->ViewportToWorldPoint({1, 0.5f, 10}), {10 * 16.0f / 9.0f, 0, 0});
    // World z = -5 is 5 in front of the camera, where the half height is 5 as well, so y = 5 lies
    // exactly on the top edge.
    ExpectNear3(cam->WorldToViewportPoint({0, 5, -5}), {0.5f, 1, 5}, 1e-5f);
}

TEST_F(CameraTest, PlaneRaycastFromAPerspectiveCameraGivesTheDistanceToTheHit) {
    Camera* cam = MakeCamera({0, 0, -10}, false);
    cam->fieldOfView = 60;
    // Built from a normal and a point on the plane. The normal points away from the camera, so
    // this also shows that a ray arriving from the back side counts as a hit, at 5 - (-10) = 15.
    Plane plane({0, 0, 1}, {0, 0, 5});

    float enter = 0;
    Ray centre = cam->ScreenPointToRay({960, 540, 0});
    EXPECT_TRUE(plane.Raycast(centre, enter));
    EXPECT_NEAR(enter, 15.0f, 1e-4f);
    ExpectNear3(centre.GetPoint(enter), {0, 0, 5});

    // Through the bottom-left pixel: the ray reaches depth 15 at the corner of
    // the view, (-15 tan30 * 16/9, -15 tan30).
    const float t = std::tan(30.0f * Mathf::Deg2Rad), aspect = 16.0f / 9.0f;
    Vec3 hit(-15 * t * aspect, -15 * t, 5);
    Ray corner = cam->ScreenPointToRay({0, 0, 0});
    EXPECT_TRUE(plane.Raycast(corner, enter));
    // The distance is measured along the slanted ray, not as depth. With t = 0.577 and t * aspect
    // = 1.026 it is 15 * sqrt(1 + 0.333 + 1.053), about 23.17. This works out only if the ray's
    // direction has length 1.
    EXPECT_NEAR(enter, glm::length(hit - Vec3(0, 0, -10)), 1e-3f);
    ExpectNear3(corner.GetPoint(enter), hit);

    // A plane behind the camera: no hit, but the signed distance is reported.
    Plane behind({0, 0, 1}, {0, 0, -20});
    EXPECT_FALSE(behind.Raycast(centre, enter));
    EXPECT_NEAR(enter, -10.0f, 1e-4f);
}

TEST_F(CameraTest, WorldToScreenAndBackReturnsTheSamePoint) {
    struct Case {
        const char* name;
        bool orthographic;
        Vec3 position;
        Vec3 euler;
        Rect rect;
    };
    const Case cases[] = {
        {"orthographic design camera", true, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        {"orthographic turned, moved, part of the screen", true, {1, 2, -8}, {10, 30, 15}, {0.25f, 0.1f, 0.5f, 0.8f}},
        {"perspective", false, {0, 0, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        {"perspective turned, moved, part of the screen", false, {-3, 1, -6}, {-20, 45, 5}, {0.1f, 0.3f, 0.6f, 0.5f}},
    };
    // Off-centre points at different depths, so an error in one axis or in the depth is not hidden
    // by symmetry.
    const Vec3 points[] = {{0, 0, 0}, {1.5f, -2, 3}, {-4, 3.5f, 1}, {2, 2, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty runtime, so cameras from earlier cases are gone before
        // the next one is made.
        TestSupport::ResetRuntime();
        Camera* cam = MakeCamera(c.position, c.orthographic);
        cam->GetTransform()->SetEulerAngles(c.euler);
        cam->rect = c.rect;
        cam->fieldOfView = 50;
        for (const Vec3& p : points) {
            SCOPED_TRACE(testing::Message() << "world (" << p.x << ", " << p.y << ", " << p.z << ")");
            Vec3 screen = cam->WorldToScreenPoint(p);
            // Stops here rather than going on, because a perspective view divides by the depth,
            // and a point at or behind the camera would make the comparisons below meaningless.
            ASSERT_GT(screen.z, 0) << "the point must be in front of the camera";
            ExpectNear3(cam->ScreenToWorldPoint(screen), p, 1e-3f);
            ExpectNear3(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, 1e-3f);
            // The screen point lies on the ray through it, at its own depth.
            Ray ray = cam->ScreenPointToRay(screen);
            // The cross product with a unit direction is as long as the point's distance from the
            // ray's line. It needs no distance along the ray, so the same check serves both
            // projections although their rays start in different places.
            Vec3 along = p - ray.origin;
            EXPECT_NEAR(glm::length(glm::cross(along, ray.direction)), 0.0f, 1e-3f);
        }
    }
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
    for (bool ortho : {true, false}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        TestSupport::ResetRuntime();
        Camera* cam = MakeCamera({2, -1, -7}, ortho);
        cam->GetTransform()->SetEulerAngles({15, -25, 10});
        cam->nearClipPlane = 0.5f;
        cam->farClipPlane = 50;
        // Both planes are set before the projection matrix is taken, since the depth checks below
        // depend on them.
        Mat4 view = cam->ViewMatrix(), proj = cam->ProjectionMatrix();
        for (const Vec3& p : {Vec3(0, 0, 0), Vec3(1, 2, 3), Vec3(-2, 0.5f, -1)}) {
            Vec3 expected = cam->WorldToViewportPoint(p);
            Vec4 eye = view * Vec4(p, 1);
            // The conversions give the distance in front of the camera as a positive number, while
            // eye space has it negative, hence the sign change.
            EXPECT_NEAR(-eye.z, expected.z, 1e-4f) << "eye space looks down -z";
            Vec4 clip = proj * eye;
            // Under perspective clip.w carries the depth, so the division is what makes far things
            // small; under the orthographic matrix it is 1 and changes nothing. The result runs
            // from -1 to 1 and is moved to the 0 to 1 viewport range below.
            Vec3 ndc = Vec3(clip) / clip.w;
            EXPECT_NEAR((ndc.x + 1) * 0.5f, expected.x, 1e-4f);
            EXPECT_NEAR((ndc.y + 1) * 0.5f, expected.y, 1e-4f);
        }
        // Depth runs from -1 at the near plane to +1 at the far plane.
        for (auto [distance, ndcZ] : {std::pair{0.5f, -1.0f}, std::pair{50.0f, 1.0f}}) {
            Vec3 p = cam->ViewportToWorldPoint({0.3f, 0.6f, distance});
            Vec4 clip = proj * view * Vec4(p, 1);
            EXPECT_NEAR(clip.z / clip.w, ndcZ, 1e-3f);
        }
    }
}

TEST_F(CameraTest, MainIsTheEnabledCameraOnTheFirstActiveObjectTaggedMainCamera) {
    // With no suitable camera the lookup gives null, so callers have to be ready for it.
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* untagged = MakeCamera({0, 0, 0}, true, "untagged");
    EXPECT_EQ(Camera::Main(), nullptr);

    // This object and the disabled one are made before "main" on purpose: as soon as either
    // becomes usable it must win by order, which the second half of the test relies on.
    Camera* inactive = MakeCamera({0, 0, 0}, true, "inactive");
    inactive->GetGameObject()->SetTag("MainCamera");
    inactive->GetGameObject()->SetActive(false);
    Camera* disabled = MakeCamera({0, 0, 0}, true, "disabled");
    disabled->GetGameObject()->SetTag("MainCamera");
    disabled->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera* main = MakeCamera({0, 0, 0}, true, "main");
    main->GetGameObject()->SetTag("MainCamera");
    Camera* later = MakeCamera({0, 0, 0}, true, "later");
    later->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), main);

    // Main must look again each time rather than keep its earlier answer, as activating an earlier
    // object changes the result at once.
    inactive->GetGameObject()->SetActive(true);
    EXPECT_EQ(Camera::Main(), inactive);
    // Destroy is deferred to the end of the frame, yet the lookup already has to pass over the
    // object.
    Destroy(inactive->GetGameObject());
    EXPECT_EQ(Camera::Main(), main);
    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), disabled);
    (void)untagged;
}

TEST_F(CameraTest, AllCamerasAreTheActiveEnabledOnesSortedByDepth) {
    Camera* a = MakeCamera({0, 0, 0}, true, "a");
    a->depth = 2;
    Camera* b = MakeCamera({0, 0, 0}, true, "b");
    b->depth = -1;
    Camera* c = MakeCamera({0, 0, 0}, false, "c");
    c->depth = 0;
    Camera* d = MakeCamera({0, 0, 0}, true, "d");
    d->depth = 0;  // same depth as c: keeps hierarchy order
    Camera* off = MakeCamera({0, 0, 0}, true, "off");
    off->SetEnabled(false);
    Camera* hidden = MakeCamera({0, 0, 0}, true, "hidden");
    hidden->GetGameObject()->SetActive(false);
    // Lower depth comes first: b (-1), c and d (both 0), then a (2). Keeping c before d needs a
    // stable sort. The perspective camera c is listed with the orthographic ones.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{b, c, d, a}));
}

TEST_F(CameraTest, SceneDataSetsEveryCameraSetting) {
    Camera* cam = MakeCamera({0, 0, -10}, true);
    EXPECT_EQ(cam->GetType(), ComponentRegistry::Find("Camera"));
    StubFieldContext ctx;
    EXPECT_TRUE(ReadField(*cam, "orthographic", "false", ctx));
    EXPECT_TRUE(ReadField(*cam, "orthographicSize", "7.2", ctx));
    EXPECT_TRUE(ReadField(*cam, "fieldOfView", "40", ctx));
    EXPECT_TRUE(ReadField(*cam, "nearClipPlane", "0.1", ctx));
    EXPECT_TRUE(ReadField(*cam, "farClipPlane", "200", ctx));
    // Three components are enough for a colour; the missing alpha becomes 1, as checked below.
    EXPECT_TRUE(ReadField(*cam, "backgroundColor", "[0.1, 0.2, 0.3]", ctx));
    EXPECT_TRUE(ReadField(*cam, "clearFlags", "\"Depth\"", ctx));
    EXPECT_TRUE(ReadField(*cam, "depth", "3", ctx));
    EXPECT_TRUE(ReadField(*cam, "rect", "[0, 0, 0.5, 1]", ctx));
    EXPECT_FALSE(cam->orthographic);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 7.2f);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.1f);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 200);
    EXPECT_EQ(cam->backgroundColor, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
    EXPECT_FLOAT_EQ(cam->depth, 3);
    EXPECT_EQ(cam->rect, Rect(0, 0, 0.5f, 1));
    // Refused input is reported through the return value alone, without a warning. The first two
    // numbers of a short rect must not be stored either, so the earlier value stays whole.
    EXPECT_FALSE(ReadField(*cam, "rect", "[0, 0]", ctx));
    EXPECT_FALSE(ReadField(*cam, "clearFlags", "\"Skybox\"", ctx));
    EXPECT_EQ(cam->rect, Rect(0, 0, 0.5f, 1)) << "a bad value leaves the field as it was";
    EXPECT_TRUE(ctx.warnings.empty());
}

TEST_F(CameraTest, CullingMaskReadsWordsNumbersAndLayerLists) {
    Camera* cam = MakeCamera({0, 0, -10}, true);
    struct Case {
        const char* json;
        bool ok;
        uint32_t mask;
        size_t warnings;
    };
    // A bare number is the mask itself, so 36 sets bits 2 and 5, and -1 sets all 32. A number
    // inside a list is a layer index, so 9 sets bit 9. An unknown name and the index 40, beyond
    // the 32 bits, each give a warning and are left out while the rest of the list is kept.
    const Case cases[] = {
        {"\"Nothing\"", true, 0u, 0},
        {"\"Everything\"", true, 0xFFFFFFFFu, 0},
        {"36", true, 36u, 0},
        {"-1", true, 0xFFFFFFFFu, 0},
        {"[\"Default\", \"UI\", 9]", true, (1u << 0) | (1u << 5) | (1u << 9), 0},
        {"[\"Planets\", \"NoSuchLayer\", 40]", true, 1u << 10, 2},
        {"\"All\"", false, 0xFFFFFFFFu, 0},
        {"1.5", false, 0xFFFFFFFFu, 0},
        {"true", false, 0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Set again for each case, so a refused value can be seen to leave the mask alone and no
        // bits carry over from the case before.
        cam->cullingMask = 0xFFFFFFFFu;
        StubFieldContext ctx;
        EXPECT_EQ(ReadField(*cam, "cullingMask", c.json, ctx), c.ok);
        EXPECT_EQ(cam->cullingMask, c.mask);
        EXPECT_EQ(ctx.warnings.size(), c.warnings);
    }
}
