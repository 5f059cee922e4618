// 2D hit shapes: point containment and world bounds of box, circle and
// polygon shapes under their objects' full transforms, and the enabled rule.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "tests/FieldReadSupport.h"
#include "tests/FreshRuntime.h"

using namespace Engine;

namespace {

using TestSupport::ReadField;
using TestSupport::StubFieldContext;

// One question to a shape: a world point and whether it should count as inside.
struct Probe {
    Vec2 point;
    bool inside;
};

// Where a shape sits: a parent transform and the shape object's local one.
struct Placement {
    // The test tables fill these members by position and leave off the tail, so their order
    // matters. What is left out means no move, no turn and a scale of 1, and {} places both
    // objects at the origin.
    Vec3 parentPosition{0};
    float parentRotationZ = 0;  // degrees
    Vec3 parentScale{1};
    Vec3 position{0};
    float rotationZ = 0;  // degrees
    Vec3 scale{1};
};

class Collider2DTest : public ::testing::Test {
protected:
    // Objects are left to the reset instead of being destroyed by each test; resetting before as
    // well keeps out anything a different suite left behind.
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // A parent and a child object placed as `p`; returns the child.
    static GameObject* Place(const Placement& p) {
        // Both transforms are set through their local values, so the child's world placement is
        // its own transform followed by the parent's. Using world setters on the child would
        // cancel the parent's effect that the tests want to see.
        GameObject* parent = GameObject::Create("parent");
        parent->GetTransform()->SetLocalPosition(p.parentPosition);
        parent->GetTransform()->SetLocalEulerAngles({0, 0, p.parentRotationZ});
        parent->GetTransform()->SetLocalScale(p.parentScale);
        GameObject* child = World::Get().CreateObject("shape", parent->GetTransform());
        child->GetTransform()->SetLocalPosition(p.position);
        child->GetTransform()->SetLocalEulerAngles({0, 0, p.rotationZ});
        child->GetTransform()->SetLocalScale(p.scale);
        return child;
    }

    static void ExpectProbes(const Collider2D& shape, const std::vector<Probe>& probes) {
        // Goes through all points even after a mismatch and prints the point, as the line number
        // alone would not tell them apart.
        for (const Probe& pr : probes)
            EXPECT_EQ(shape.OverlapPoint(pr.point), pr.inside) << "point (" << pr.point.x << ", " << pr.point.y << ")";
    }
};

void ExpectVec3Near(const Vec3& actual, const Vec3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

}  // namespace

TEST_F(Collider2DTest, BoxContainsExactlyThePointsOfItsTransformedOutline) {
    struct Case {
        const char* name;
        Placement placement;
        Vec2 size;
        Vec2 offset;
        std::vector<Probe> probes;
    };
    // Points on the outline count as inside, as (1, 0.5) shows for the 2x1 box. The other probes
    // sit just either side of an edge. In the skewed case (1.2, 0.7) gives 0.42 + 0.50 = 0.92 and
    // is inside, while (1.5, 0.8) gives 0.53 + 0.57 = 1.10 and is outside.
    const std::vector<Case> cases = {
        {"untransformed 2x1",
         {},
         {2, 1},
         {0, 0},
         {{{0, 0}, true}, {{0.99f, 0.49f}, true}, {{1, 0.5f}, true}, {{-1, -0.5f}, true},
          {{1.01f, 0}, false}, {{0, 0.51f}, false}, {{-1.5f, 0}, false}}},
        // Centre (3 + 0.5 * 2, 2) = (4, 2), half size (1 * 2, 0.5 * 3).
        {"parent moved and scaled, offset scales with it",
         {{3, 2, 0}, 0, {2, 3, 1}},
         {2, 1},
         {0.5f, 0},
         {{{4, 2}, true}, {{5.9f, 3.4f}, true}, {{2.1f, 0.6f}, true},
          {{6.1f, 2}, false}, {{4, 3.6f}, false}, {{1.9f, 2}, false}}},
        // Parent turned 90 degrees: the child at local (2, 0) sits at (0, 2)
        // and the box's long side runs along world y.
        {"parent rotated 90 degrees",
         {{0, 0, 0}, 90, {1, 1, 1}, {2, 0, 0}},
         {2, 1},
         {0, 0},
         {{{0, 2}, true}, {{0.45f, 2.9f}, true}, {{-0.45f, 1.1f}, true},
          {{0.6f, 2}, false}, {{0, 3.1f}, false}, {{0.9f, 2}, false}}},
        // A 2x2 square turned 45 degrees is the diamond |x| + |y| <= sqrt(2).
        {"box rotated 45 degrees",
         {{0, 0, 0}, 0, {1, 1, 1}, {0, 0, 0}, 45},
         {2, 2},
         {0, 0},
         {{{1.3f, 0}, true}, {{0, -1.4f}, true}, {{0.7f, 0.7f}, true},
          {{1, 1}, false}, {{0.8f, 0.8f}, false}, {{1.45f, 0}, false}}},
        // Rotated child under a parent stretched along x: the diamond becomes
        // |x| / 2.83 + |y| / 1.41 <= 1 (a skewed shape, still exact).
        {"rotated box under non-uniform parent scale",
         {{0, 0, 0}, 0, {2, 1, 1}, {0, 0, 0}, 45},
         {2, 2},
         {0, 0},
         {{{2.7f, 0}, true}, {{0, 1.4f}, true}, {{1.2f, 0.7f}, true},
          {{2.9f, 0}, false}, {{0, 1.5f}, false}, {{1.5f, 0.8f}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shapes from earlier cases are still in the world, which does no harm because
        // OverlapPoint asks this one shape alone.
        auto* box = Place(c.placement)->AddComponent<BoxCollider2D>();
        box->size = c.size;
        box->offset = c.offset;
        ExpectProbes(*box, c.probes);
    }
}

TEST_F(Collider2DTest, CircleRadiusScalesByTheLargerWorldScaleAndStaysRound) {
    struct Case {
        const char* name;
        Placement placement;
        float radius;
        Vec2 offset;
        std::vector<Probe> probes;
    };
    // The diagonal probes tell a circle from a box or an ellipse. With radius 2 about (3, 1),
    // (4.4, 2.4) is 1.98 away and inside, (4.5, 2.5) is 2.12 away and outside. For the mirrored
    // case the size of the scale counts without its sign: 0.5 * 3 = 1.5, so 1.4 is in and 1.6 is
    // out on both sides.
    const std::vector<Case> cases = {
        {"untransformed", {}, 0.5f, {0, 0},
         {{{0, 0}, true}, {{0.5f, 0}, true}, {{0.35f, 0.35f}, true}, {{0.36f, 0.36f}, false}, {{0, -0.51f}, false}}},
        // Centre (1 + 1 * 2, 1) = (3, 1); radius 0.5 * max(2, 4) = 2 in every direction.
        {"parent scaled (2, 4) and moved", {{1, 1, 0}, 0, {2, 4, 1}}, 0.5f, {1, 0},
         {{{3, 1}, true}, {{5, 1}, true}, {{3, 2.9f}, true}, {{4.4f, 2.4f}, true},
          {{5.1f, 1}, false}, {{4.5f, 2.5f}, false}, {{0.9f, 1}, false}}},
        // The offset (1, 0) is scaled to (2, 0), turned to (0, 2), moved to (1, 3).
        {"parent rotated 90 degrees", {{1, 1, 0}, 90, {2, 4, 1}}, 0.5f, {1, 0},
         {{{1, 3}, true}, {{1, 5}, true}, {{2.9f, 3}, true},
          {{1, 5.1f}, false}, {{3.1f, 3}, false}, {{1, 0.9f}, false}}},
        {"mirrored by a negative scale", {{0, 0, 0}, 0, {-3, 1, 1}}, 0.5f, {0, 0},
         {{{1.4f, 0}, true}, {{-1.4f, 0}, true}, {{0, 1.4f}, true}, {{0, 1.6f}, false}, {{-1.6f, 0}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* circle = Place(c.placement)->AddComponent<CircleCollider2D>();
        circle->radius = c.radius;
        circle->offset = c.offset;
        ExpectProbes(*circle, c.probes);
    }
}

TEST_F(Collider2DTest, PolygonContainsItsInteriorAndEdgesUnderTransforms) {
    struct Case {
        const char* name;
        Placement placement;
        std::vector<Vec2> points;
        std::vector<Probe> probes;
    };
    // The long edge is the line x + y = 2, so (1, 1) lies right on it and counts as inside.
    const std::vector<Vec2> triangle = {{0, 0}, {2, 0}, {0, 2}};
    // The notch is the square from (1, 1) to (2, 2). Treating the outline as convex, or using its
    // bounding box, would wrongly fill it.
    const std::vector<Vec2> lShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // For the last case, the child's offset makes local (x, y) into (1 + x, y), the scale (2 + 2x,
    // 2y), the turn (-2y, 2 + 2x), and the parent's position (5 - 2y, 7 + 2x). The probe (2, 10)
    // is then local (1.5, 1.5), inside the notch, and (4.5, 10) is local (1.5, 0.25), inside the
    // L.
    const std::vector<Case> cases = {
        {"triangle", {}, triangle,
         {{{0.5f, 0.5f}, true}, {{1, 1}, true}, {{0, 0}, true}, {{1.1f, 1.1f}, false}, {{-0.1f, 0.5f}, false}}},
        // A mirrored parent reverses the winding; the shape is flipped below y = 0.
        {"triangle mirrored in y and moved", {{10, 0, 0}, 0, {1, -1, 1}}, triangle,
         {{{10.5f, -0.5f}, true}, {{11, -1}, true}, {{10, 0}, true},
          {{10.5f, 0.5f}, false}, {{11.1f, -1.1f}, false}, {{9.9f, -0.1f}, false}}},
        {"concave L, the notch is outside", {}, lShape,
         {{{0.5f, 1.5f}, true}, {{1.5f, 0.5f}, true}, {{1, 1.5f}, true},
          {{1.5f, 1.5f}, false}, {{1.1f, 1.9f}, false}}},
        // Child at local (1, 0) of a parent at (5, 5) turned 90 degrees and
        // scaled 2: local (x, y) lands at (5 - 2y, 7 + 2x).
        {"L under parent rotation and scale", {{5, 5, 0}, 90, {2, 2, 1}, {1, 0, 0}}, lShape,
         {{{4, 8}, true}, {{4.5f, 10}, true}, {{2, 8}, true},
          {{2, 10}, false}, {{4, 6}, false}, {{0, 8}, false}, {{6, 8}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* poly = Place(c.placement)->AddComponent<PolygonCollider2D>();
        poly->points = c.points;
        ExpectProbes(*poly, c.probes);
    }
}

TEST_F(Collider2DTest, PolygonFillsASelfCrossingStarAndNeedsThreePoints) {
    // A five-pointed star drawn in one stroke (every second tip): the
    // non-zero winding rule fills the pentagon in the middle too.
    std::vector<Vec2> star;
    // Five tips are 72 degrees apart, so a step of 144 skips one each time: 90, 234, 18, 162 and
    // 306 degrees. All tips are at distance 1 from the centre, and the lines between them cross.
    for (int i = 0; i < 5; ++i) {
        float a = (90.0f + 144.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
        star.push_back({std::cos(a), std::sin(a)});
    }
    // The path goes round the centre twice. Counting crossings as even or odd would leave a hole
    // here; a winding number of 2 is not zero, so the point is inside.
    EXPECT_TRUE(PolygonCollider2D::PathContains(star, {0, 0}));
    EXPECT_TRUE(PolygonCollider2D::PathContains(star, {0, 0.8f}));   // inside the top tip
    EXPECT_FALSE(PolygonCollider2D::PathContains(star, {0.5f, 0.7f}));  // between two tips
    // The point lies exactly on the segment, where an edge would normally count as inside, but a
    // path with fewer than three points encloses nothing. An empty path is accepted and contains
    // nothing too.
    EXPECT_FALSE(PolygonCollider2D::PathContains({{0, 0}, {1, 1}}, {0.5f, 0.5f}));
    EXPECT_FALSE(PolygonCollider2D::PathContains({}, {0, 0}));

    auto* poly = GameObject::Create("line")->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {1, 0}};
    // The same rule seen through the component, whose points can be set to such a short path.
    EXPECT_FALSE(poly->OverlapPoint({0.5f, 0}));
}

TEST_F(Collider2DTest, DisabledInactiveOrDestroyedShapeContainsNothing) {
    struct Case {
        const char* name;
        Collider2D* (*make)(GameObject*);
    };
    // Lambdas without captures turn into plain function pointers. The return type is spelled out
    // because each would otherwise return its own shape type and not match the pointer to the
    // base.
    const Case cases[] = {
        {"box", [](GameObject* go) -> Collider2D* { return go->AddComponent<BoxCollider2D>(); }},
        {"circle", [](GameObject* go) -> Collider2D* { return go->AddComponent<CircleCollider2D>(); }},
        {"polygon", [](GameObject* go) -> Collider2D* { return go->AddComponent<PolygonCollider2D>(); }},
    };
    const Vec2 centre{0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = GameObject::Create("parent");
        GameObject* go = World::Get().CreateObject("shape", parent->GetTransform());
        Collider2D* shape = c.make(go);
        // The default shape has to cover the origin first; otherwise all the "contains nothing"
        // checks below would pass without proving anything. An assertion stops the test in that
        // case.
        ASSERT_TRUE(shape->OverlapPoint(centre));

        shape->SetEnabled(false);
        EXPECT_FALSE(shape->OverlapPoint(centre));
        EXPECT_FALSE(AnyShapeContains(go, centre));
        shape->SetEnabled(true);
        // Each state is switched back and checked again, so the next refusal can be blamed on the
        // next change alone.
        EXPECT_TRUE(shape->OverlapPoint(centre));

        go->SetActive(false);
        EXPECT_FALSE(shape->OverlapPoint(centre));
        go->SetActive(true);
        parent->SetActive(false);
        EXPECT_FALSE(shape->OverlapPoint(centre)) << "inactive parent";
        parent->SetActive(true);
        EXPECT_TRUE(shape->OverlapPoint(centre));

        Destroy(go);  // deferred: memory stays until the end of the frame
        EXPECT_FALSE(shape->OverlapPoint(centre));
        EXPECT_FALSE(AnyShapeContains(go, centre));

        // A template object is not part of the running scene, so even an enabled default shape on
        // it is not hit.
        GameObject* asset = World::Get().CreateAssetObject("template");
        EXPECT_FALSE(c.make(asset)->OverlapPoint(centre)) << "template object";
        World::Get().DestroyImmediate(asset);  // templates outlive World::Reset
    }
}

TEST_F(Collider2DTest, BoxBoundsFollowScaleOffsetPositionAndRotation) {
    GameObject* go = GameObject::Create("box");
    go->GetTransform()->SetPosition({3, -2, 5});
    go->GetTransform()->SetLocalScale({2, 4, 1});
    auto* box = go->AddComponent<BoxCollider2D>();
    box->size = {2, 1};
    box->offset = {0.5f, 0.25f};

    // Centre (3 + 0.5 * 2, -2 + 0.25 * 4) = (4, -1); half size (1 * 2, 0.5 * 4).
    Bounds b = box->GetBounds();
    ExpectVec3Near(b.center, {4, -1, 5});
    ExpectVec3Near(b.extents, {2, 2, 0});
    ExpectVec3Near(b.Min(), {2, -3, 5});
    ExpectVec3Near(b.Max(), {6, 1, 5});

    // Under a parent moved by (10, 0) and turned 90 degrees the box lies on its
    // side: width and height swap and the offset turns with it.
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetEulerAngles({0, 0, 90});
    // With false the local position, turn and scale are kept and the parent's transform is added
    // on top. Keeping the world placement instead would leave the bounds where they were.
    go->GetTransform()->SetParent(parent->GetTransform(), false);
    b = box->GetBounds();
    // Local centre (4, -1) turned 90 degrees is (1, 4), plus (10, 0).
    ExpectVec3Near(b.center, {11, 4, 5});
    ExpectVec3Near(b.extents, {2, 2, 0});  // 4 by 4 either way
    box->size = {2, 2};
    b = box->GetBounds();
    ExpectVec3Near(b.extents, {4, 2, 0});  // scaled (2, 4) it is 4 wide and 8 high; turned, 8 wide and 4 high

    // A 2x2 box turned 45 degrees spans sqrt(2) each way.
    GameObject* diamond = GameObject::Create("diamond");
    diamond->GetTransform()->SetEulerAngles({0, 0, 45});
    auto* square = diamond->AddComponent<BoxCollider2D>();
    square->size = {2, 2};
    // Half the diagonal of a square with side 2 is sqrt(2), so the world box around the turned
    // shape is larger than the shape itself.
    ExpectVec3Near(square->GetBounds().extents, {std::sqrt(2.0f), std::sqrt(2.0f), 0});

    // Bounds describe the geometry whether or not the shape is enabled.
    square->SetEnabled(false);
    // Unlike OverlapPoint, which answers false for a disabled shape, so a caller that cares must
    // check the enabled flag itself.
    ExpectVec3Near(square->GetBounds().extents, {std::sqrt(2.0f), std::sqrt(2.0f), 0});
}

TEST_F(Collider2DTest, CircleAndPolygonBoundsAreWorldBoxes) {
    GameObject* go = GameObject::Create("shapes");
    go->GetTransform()->SetPosition({1, 2, -3});
    go->GetTransform()->SetLocalScale({2, 0.5f, 1});
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->radius = 1;
    circle->offset = {1, 0};
    // The offset follows each axis, 1 + 1 * 2 = 3, but the radius takes the larger scale, 1 *
    // max(2, 0.5) = 2. The bounds are therefore 2 high each way too, although y is scaled by 0.5.
    Bounds cb = circle->GetBounds();
    ExpectVec3Near(cb.center, {3, 2, -3});
    ExpectVec3Near(cb.extents, {2, 2, 0});

    auto* poly = go->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {2, 0}, {0, 4}};
    // The polygon follows both scales: the far corner is (1 + 2 * 2, 2 + 4 * 0.5) = (5, 4). Its
    // bounds come from its own points and ignore the circle on the same object.
    Bounds pb = poly->GetBounds();
    ExpectVec3Near(pb.Min(), {1, 2, -3});
    ExpectVec3Near(pb.Max(), {5, 4, -3});
}

TEST_F(Collider2DTest, ObjectWithSeveralShapesIsHitWhenAnyContainsThePoint) {
    GameObject* go = GameObject::Create("two shapes");
    auto* box = go->AddComponent<BoxCollider2D>();  // 1x1 about the origin
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->offset = {3, 0};
    EXPECT_TRUE(AnyShapeContains(go, {0.2f, 0.2f}));
    EXPECT_TRUE(AnyShapeContains(go, {3.2f, 0.2f}));
    // A point in the gap: the shapes are tested one at a time, not as one box around both.
    EXPECT_FALSE(AnyShapeContains(go, {1.5f, 0}));

    // Switching off one shape must not take the other with it.
    box->SetEnabled(false);
    EXPECT_FALSE(AnyShapeContains(go, {0.2f, 0.2f}));
    EXPECT_TRUE(AnyShapeContains(go, {3.2f, 0.2f}));

    // Only the object's own shapes count, not its children's.
    GameObject* child = World::Get().CreateObject("child", go->GetTransform());
    child->AddComponent<BoxCollider2D>()->offset = {-5, 0};
    EXPECT_FALSE(AnyShapeContains(go, {-5, 0}));
    EXPECT_TRUE(AnyShapeContains(child, {-5, 0}));
    // A null object is allowed and counts as not hit, so callers need no check of their own.
    EXPECT_FALSE(AnyShapeContains(nullptr, {0, 0}));
}

TEST_F(Collider2DTest, OverlapPointAllListsActiveEnabledShapesInHierarchyOrder) {
    auto* first = GameObject::Create("first")->AddComponent<BoxCollider2D>();
    auto* disabled = GameObject::Create("disabled")->AddComponent<CircleCollider2D>();
    disabled->SetEnabled(false);
    GameObject* hidden = GameObject::Create("hidden");
    hidden->AddComponent<BoxCollider2D>();
    hidden->SetActive(false);
    GameObject* far = GameObject::Create("far");
    // Far enough away that neither of the points asked for below falls inside its box.
    far->GetTransform()->SetPosition({4, 0, 0});
    far->AddComponent<BoxCollider2D>();
    GameObject* layered = GameObject::Create("layered");
    layered->SetLayer(5);
    auto* onLayer5 = layered->AddComponent<CircleCollider2D>();
    auto* second = GameObject::Create("second")->AddComponent<PolygonCollider2D>();

    // The result follows the order in which the objects were made, mixing the shape types rather
    // than grouping them. Without a mask the shape on layer 5 is included.
    EXPECT_EQ(Collider2D::OverlapPointAll({0.1f, 0.1f}), (std::vector<Collider2D*>{first, onLayer5, second}));
    // The mask has one bit per layer; clearing bit 5 drops the shape on that layer and leaves the
    // order of the rest unchanged.
    EXPECT_EQ(Collider2D::OverlapPointAll({0.1f, 0.1f}, ~(1u << 5)), (std::vector<Collider2D*>{first, second}));
    EXPECT_TRUE(Collider2D::OverlapPointAll({2, 0}).empty());
}

TEST(BoundsTest, MinMaxContainsAndEncapsulate) {
    // The corners are sorted per axis. The centre is their average, (2 - 2) / 2 = 0 and (3 - 1) /
    // 2 = 1, and the extents are half the size.
    Bounds b = Bounds::FromMinMax({2, 3, 0}, {-2, -1, 0});  // corners in any order
    ExpectVec3Near(b.center, {0, 1, 0});
    ExpectVec3Near(b.extents, {2, 2, 0});
    ExpectVec3Near(b.Size(), {4, 4, 0});
    EXPECT_TRUE(b.Contains(Vec2(2, 3)));
    EXPECT_TRUE(b.Contains(Vec3(-2, -1, 0)));
    EXPECT_FALSE(b.Contains(Vec2(2.01f, 0)));
    EXPECT_FALSE(b.Contains(Vec3(0, 0, 0.5f)));  // zero depth: only z = 0
    EXPECT_TRUE(b.Contains(Vec2(0, 0)));          // the 2D question ignores z
    // The box grows just as far as the new point needs: the right side moves from 2 to 5 and the
    // back from 0 to 1, while the other sides stay. The centre therefore moves as well.
    b.Encapsulate({5, 0, 1});
    ExpectVec3Near(b.Min(), {-2, -1, 0});
    ExpectVec3Near(b.Max(), {5, 3, 1});
    EXPECT_TRUE(b.Intersects(Bounds({6, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({7, 0, 0}, {2, 2, 2})));
}

TEST(Collider2DRegistryTest, SceneDataSetsShapeFieldsIncludingTheSharedOffset) {
    // This is a plain test without the fixture, so it resets the runtime itself at both ends.
    TestSupport::ResetRuntime();
    StubFieldContext ctx;
    ASSERT_NE(ComponentRegistry::Find("Collider2D"), nullptr);
    // An abstract base is still registered, so it can be looked up by name, but Create gives null;
    // code that creates types from the registry has to expect that.
    EXPECT_EQ(ComponentRegistry::Find("Collider2D")->Create(), nullptr) << "the base is abstract";

    GameObject* go = GameObject::Create("shapes");
    auto* box = go->AddComponent<BoxCollider2D>();
    EXPECT_EQ(box->GetType(), ComponentRegistry::Find("BoxCollider2D"));
    EXPECT_TRUE(ReadField(*box, "size", "[4, 2]", ctx));
    EXPECT_TRUE(ReadField(*box, "offset", "[1, 0.5]", ctx));
    EXPECT_EQ(box->size, Vec2(4, 2));
    EXPECT_EQ(box->offset, Vec2(1, 0.5f));
    // With both values applied the box covers x from -1 to 3 and y from -0.5 to 1.5, so this point
    // is just inside the far corner. With the size alone it would end at (2, 1) and miss the
    // point.
    EXPECT_TRUE(box->OverlapPoint({2.9f, 1.4f}));

    auto* circle = go->AddComponent<CircleCollider2D>();
    EXPECT_TRUE(ReadField(*circle, "radius", "2", ctx));
    EXPECT_TRUE(ReadField(*circle, "offset", "[-3, 0]", ctx));
    // A value of the wrong kind is refused and the radius read before it stays at 2.
    EXPECT_FALSE(ReadField(*circle, "radius", "\"big\"", ctx));
    EXPECT_FALSE(ReadField(*circle, "size", "[1, 1]", ctx)) << "a circle has no size";
    EXPECT_EQ(circle->radius, 2.0f);
    // The offset is declared once for all shapes yet must reach the circle's own test: centre -3
    // and radius 2 extend to x = -5.
    EXPECT_TRUE(circle->OverlapPoint({-4.9f, 0}));

    auto* poly = go->AddComponent<PolygonCollider2D>();
    EXPECT_TRUE(ReadField(*poly, "points", "[[0, 0], [2, 0], [0, 2]]", ctx));
    EXPECT_EQ(poly->points, (std::vector<Vec2>{{0, 0}, {2, 0}, {0, 2}}));
    // The two refused reads are reported by their return value and leave no warning behind.
    EXPECT_TRUE(ctx.warnings.empty());
    TestSupport::ResetRuntime();
}
