// Interface layout without GL: canvas scaling, RectTransform anchors, pivots
// and nesting at two screen sizes, the Transform staying in sync with the
// layout, screen-point tests, and what CanvasGroup and masks impose on the
// draw list.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInit.h"
#include "tests/FreshRuntime.h"

using namespace Engine;

namespace {

// Absolute tolerance for both pixels and canvas units. Neighbouring floats near 1920 lie about
// 0.0001 apart, so 0.001 absorbs rounding but still catches a wrong half pixel.
constexpr float kTol = 1e-3f;

// Anchors, pivot, position and size of one RectTransform.
struct RectSpec {
    // All five fields share one type and the tests fill them by position, so swapping two of them
    // still compiles. The order is anchor min, anchor max, pivot, position, size.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

// Adds nothing but the Canvas. Tests that sort several canvases pass their own names; the others
// use the default.
GameObject* MakeCanvas(const std::string& name = "Canvas") {
    GameObject* go = World::Get().CreateObject(name);
    go->AddComponent<Canvas>();
    return go;
}

// Parent is dereferenced at once, so it must not be null. The object is created under its parent
// before the RectTransform is added, and the position is written last, so the value from the spec
// is the one that stands whatever the earlier setters do.
RectTransform* MakeRect(const std::string& name, GameObject* parent, const RectSpec& s) {
    GameObject* go = World::Get().CreateObject(name, parent->GetTransform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(s.anchorMin);
    rt->SetAnchorMax(s.anchorMax);
    rt->SetPivot(s.pivot);
    rt->SetSizeDelta(s.sizeDelta);
    rt->SetAnchoredPosition(s.anchoredPosition);
    return rt;
}

// Both rectangles hold the lower-left corner plus a size, with y growing upwards. The four checks
// are non-fatal, so one failure still reports the other sides, each tagged with the label.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, kTol) << what;
    EXPECT_NEAR(got.y, want.y, kTol) << what;
    EXPECT_NEAR(got.width, want.width, kTol) << what;
    EXPECT_NEAR(got.height, want.height, kTol) << what;
}

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetRuntime();
        // Screen size is static state, so it is set explicitly here. At this size the scale is 1
        // and one canvas unit is one pixel, which the expected numbers in most tests rely on.
        Screen::SetSize(1920, 1080);
    }
    void TearDown() override {
        TestSupport::ResetRuntime();
        // Several tests change the screen size; putting it back keeps that change from reaching
        // whichever test runs next.
        Screen::SetSize(1920, 1080);
    }
};

// ----- canvas scaling -----

struct ScaleCase {
    int width, height;
    ScreenMatchMode mode;
    // Matters in MatchWidthOrHeight mode: 0 takes the width ratio, 1 the height ratio. The Expand
    // and Shrink rows pass 0.5 and still expect a plain ratio, not a blend.
    float match;
    float expected;
};

// Each result comes from two ratios, screen width / 1920 and screen height / 1080. For 1440x1080
// they are 0.75 and 1: Expand takes the smaller, Shrink the larger. A match of 0.5 blends them
// geometrically, giving 0.866; a linear blend would give 0.875 and fail the 1e-4 tolerance.
TEST_F(UITest, ScaleFactorFollowsTheScreenByMode) {
    const ScaleCase cases[] = {
        {1920, 1080, ScreenMatchMode::Expand, 0.5f, 1.0f},
        {1440, 1080, ScreenMatchMode::Expand, 0.5f, 0.75f},     // 4:3: the width decides
        {2520, 1080, ScreenMatchMode::Expand, 0.5f, 1.0f},      // 21:9: the height decides
        {3840, 2160, ScreenMatchMode::Expand, 0.5f, 2.0f},
        {1280, 720, ScreenMatchMode::Expand, 0.5f, 2.0f / 3.0f},
        {1440, 1080, ScreenMatchMode::Shrink, 0.5f, 1.0f},
        {1440, 1080, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 0.75f},
        {1440, 1080, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.0f},
        {1440, 1080, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.8660254f},  // sqrt(0.75)
    };
    for (const ScaleCase& c : cases) {
        float got = Canvas::ComputeScaleFactor(Vec2(c.width, c.height), Vec2(1920, 1080), c.mode, c.match);
        EXPECT_NEAR(got, c.expected, 1e-4f) << c.width << "x" << c.height << " mode " << static_cast<int>(c.mode)
                                            << " match " << c.match;
    }
    // A zero width falls back to exactly 1. The plain ratio would be 0, a scale that cannot be
    // divided by to turn pixels into units.
    EXPECT_EQ(Canvas::ComputeScaleFactor(Vec2(0, 1080), Vec2(1920, 1080), ScreenMatchMode::Expand, 0.5f), 1.0f);
}

TEST_F(UITest, DefaultScalingKeepsTheWholeDesignAreaVisible) {
    GameObject* canvasGo = MakeCanvas();
    Canvas* canvas = canvasGo->GetComponent<Canvas>();
    ASSERT_NE(canvas->GetGameObject()->GetComponent<RectTransform>(), nullptr) << "a canvas gets a RectTransform";
    const int screens[][2] = {{1920, 1080}, {1440, 1080}, {1024, 768}, {2520, 1080}, {2400, 1080}, {1280, 720}};
    for (const auto& s : screens) {
        Screen::SetSize(s[0], s[1]);
        // The size is read straight after the screen change, with no layout update in between, so
        // it has to reflect the current screen. For 1024x768 the scale is 0.5333 and the canvas
        // measures 1920x1440 units.
        Vec2 size = canvas->CanvasSize();
        // The tolerance is added because dividing by a rounded scale may land a hair under 1920.
        EXPECT_GE(size.x + kTol, 1920.0f) << s[0] << "x" << s[1];
        EXPECT_GE(size.y + kTol, 1080.0f) << s[0] << "x" << s[1];
        // Without this check, a scale that is far too small would pass the two above, since it
        // only makes the canvas larger.
        EXPECT_TRUE(std::abs(size.x - 1920.0f) < kTol || std::abs(size.y - 1080.0f) < kTol) << "one side matches the design";
    }
}

// ----- the layout table -----

struct LayoutCase {
    // Also becomes the test's name suffix, so it must be unique within the table and use only
    // letters, digits and underscores.
    std::string name;
    int screenWidth, screenHeight;
    bool nested;          // under a panel: centre anchors, size 800x400, at (100, 50)
    RectSpec spec;
    Rect screenRect;      // expected, screen pixels
    // Equals the corner of screenRect plus pivot times size. For TopRightPoint1080p that is 1810 +
    // 100 = 1910 and 970 + 100 = 1070.
    Vec2 pivotOnScreen;   // expected Transform world position (x, y)
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the same namespace
// as LayoutCase. Failures then show the case name instead of a dump of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class RectLayoutTest : public UITest, public ::testing::WithParamInterface<LayoutCase> {};

// Example, NestedTopLeft1080p: the panel's centre is (1060, 590), so its top-left corner is (660,
// 790). Moving by (20, -20) puts the pivot at (680, 770). The pivot is the element's own top-left,
// so the rectangle extends 100 down and its lower-left corner is (680, 670).
TEST_P(RectLayoutTest, PlacesTheRectangleAndItsPivotOnScreen) {
    const LayoutCase& c = GetParam();
    // Set before anything is created, so the panel and the element are laid out for this screen
    // from the start.
    Screen::SetSize(c.screenWidth, c.screenHeight);
    GameObject* canvas = MakeCanvas();
    GameObject* parent = canvas;
    if (c.nested) {
        RectTransform* panel =
            MakeRect("Panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {800, 400}});
        parent = panel->GetGameObject();
    }
    RectTransform* rt = MakeRect("Element", parent, c.spec);
    ExpectRect(rt->GetScreenRect(), c.screenRect, c.name + " screen rect");
    Vec3 p = rt->GetTransform()->GetPosition();
    EXPECT_NEAR(p.x, c.pivotOnScreen.x, kTol) << c.name;
    EXPECT_NEAR(p.y, c.pivotOnScreen.y, kTol) << c.name;
    // The local rectangle is in canvas units around the pivot.
    Rect local = rt->GetRect();
    // Compared against the rectangle's own width, so this checks only where the pivot sits: 200
    // units wide with a centre pivot starts at -100. The size itself is covered by the screen
    // rectangle above.
    EXPECT_NEAR(local.x, -c.spec.pivot.x * local.width, kTol);
    EXPECT_NEAR(local.y, -c.spec.pivot.y * local.height, kTol);
}

// Serves as an anchor, halfway across the parent, and as a pivot, halfway across the element.
const Vec2 kCentre{0.5f, 0.5f};

// Size is the anchor span times the parent's size, plus sizeDelta. BottomStrip1080p spans the full
// width, so 1920 - 100 = 1820 wide, centred on 960 and starting at 50. Its vertical anchors
// coincide, so the height is simply 80. In the 4:3 rows, positions and sizes in units are
// multiplied by 0.75.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        // 1920x1080: one canvas unit is one pixel.
        LayoutCase{"CentrePoint1080p", 1920, 1080, false, {kCentre, kCentre, kCentre, {0, 0}, {200, 100}},
                   {860, 490, 200, 100}, {960, 540}},
        LayoutCase{"BottomLeftPoint1080p", 1920, 1080, false, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
                   {10, 20, 100, 50}, {10, 20}},
        LayoutCase{"TopRightPoint1080p", 1920, 1080, false, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}},
                   {1810, 970, 100, 100}, {1910, 1070}},
        LayoutCase{"CentrePivotOffCentre1080p", 1920, 1080, false, {kCentre, kCentre, {0, 1}, {0, 0}, {200, 100}},
                   {960, 440, 200, 100}, {960, 540}},
        LayoutCase{"StretchFull1080p", 1920, 1080, false, {{0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0}},
                   {0, 0, 1920, 1080}, {960, 540}},
        LayoutCase{"StretchInset1080p", 1920, 1080, false, {{0, 0}, {1, 1}, kCentre, {0, 0}, {-40, -40}},
                   {20, 20, 1880, 1040}, {960, 540}},
        LayoutCase{"BottomStrip1080p", 1920, 1080, false, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-100, 80}},
                   {50, 30, 1820, 80}, {960, 30}},
        LayoutCase{"NestedTopLeft1080p", 1920, 1080, true, {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 100}},
                   {680, 670, 100, 100}, {680, 770}},
        LayoutCase{"NestedStretch1080p", 1920, 1080, true, {{0, 0}, {1, 1}, kCentre, {0, 0}, {-20, -20}},
                   {670, 400, 780, 380}, {1060, 590}},
        // 1440x1080 (4:3): scale 0.75, the canvas is 1920x1440 units.
        LayoutCase{"CentrePoint4by3", 1440, 1080, false, {kCentre, kCentre, kCentre, {0, 0}, {200, 100}},
                   {645, 502.5f, 150, 75}, {720, 540}},
        LayoutCase{"BottomLeftPoint4by3", 1440, 1080, false, {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
                   {7.5f, 15, 75, 37.5f}, {7.5f, 15}},
        LayoutCase{"TopRightPoint4by3", 1440, 1080, false, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}},
                   {1357.5f, 997.5f, 75, 75}, {1432.5f, 1072.5f}},
        LayoutCase{"StretchFull4by3", 1440, 1080, false, {{0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0}},
                   {0, 0, 1440, 1080}, {720, 540}},
        LayoutCase{"NestedTopLeft4by3", 1440, 1080, true, {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 100}},
                   {510, 637.5f, 75, 75}, {510, 712.5f}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// ----- keeping the Transform in sync -----

TEST_F(UITest, WorldPositionOfAnElementIsScreenPixelsBothWays) {
    GameObject* canvas = MakeCanvas();
    // Anchored to the canvas's lower-left corner at scale 1, so the anchored position and the
    // pixel position are the same numbers.
    RectTransform* rt = MakeRect("Element", canvas, {{0, 0}, {0, 0}, kCentre, {100, 100}, {50, 50}});
    EXPECT_EQ(Vec2(rt->GetTransform()->GetPosition()), Vec2(100, 100));

    // Game code moves the object through its Transform: the layout follows.
    rt->GetTransform()->SetPosition(Vec3(400, 300, 0));
    EXPECT_NEAR(rt->GetAnchoredPosition().x, 400, kTol);
    EXPECT_NEAR(rt->GetAnchoredPosition().y, 300, kTol);
    // The pivot is the centre, so the 50 pixel square begins 25 before (400, 300).
    ExpectRect(rt->GetScreenRect(), {375, 275, 50, 50}, "after SetPosition");

    // And SetAnchoredPosition moves the Transform.
    rt->SetAnchoredPosition(Vec2(10, 20));
    EXPECT_NEAR(rt->GetTransform()->GetPosition().x, 10, kTol);
    EXPECT_NEAR(rt->GetTransform()->GetPosition().y, 20, kTol);
}

TEST_F(UITest, AnElementKeepsItsAnchoredPositionWhenTheScreenOrParentChanges) {
    GameObject* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas, {kCentre, kCentre, kCentre, {0, 0}, {400, 400}});
    // Pinned by its own top-right corner, 10 units inside the panel's. The panel ends at (1160,
    // 740), so the element ends at (1150, 730) and starts at (1100, 680).
    RectTransform* corner = MakeRect("Corner", panel->GetGameObject(), {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}});
    ExpectRect(corner->GetScreenRect(), {1100, 680, 50, 50}, "1080p");

    // The panel grows about its centre pivot, so 200 more units move its right edge by only 100.
    // The corner element follows by the same 100, and no layout update is requested before it is
    // read.
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
    EXPECT_NEAR(panel->GetSize().x, 600, kTol);
    ExpectRect(corner->GetScreenRect(), {1200, 680, 50, 50}, "wider parent");
    // Exact comparison: the anchored position is kept as given, not worked back from the new pixel
    // position, which could drift.
    EXPECT_EQ(corner->GetAnchoredPosition(), Vec2(-10, -10));

    Screen::SetSize(1440, 1080);
    // Lays out again for the new screen before the rectangles are read.
    Canvas::UpdateLayouts();
    // Panel centre (720, 540), half width 300 units = 225 px; corner 10 units in.
    ExpectRect(corner->GetScreenRect(), {720 + 225 - 7.5f - 37.5f, 540 + 150 - 7.5f - 37.5f, 37.5f, 37.5f}, "4:3");
    EXPECT_EQ(corner->GetAnchoredPosition(), Vec2(-10, -10));
}

TEST_F(UITest, SizeWithCurrentAnchorsSetsHeightOfAStretchedElement) {
    GameObject* canvas = MakeCanvas();
    // Stretched horizontally and pinned to the top edge: the width is 1920 - 200 = 1720, while the
    // coinciding vertical anchors make the height exactly sizeDelta.y.
    RectTransform* content = MakeRect("Content", canvas, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-200, 300}});
    content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 900);
    EXPECT_NEAR(content->GetSize().y, 900, kTol);
    EXPECT_NEAR(content->GetSize().x, 1720, kTol);
    // With the pivot on the top edge, the extra height goes downwards: the top stays at 1080 and
    // the bottom drops to 1080 - 900 = 180.
    ExpectRect(content->GetScreenRect(), {100, 180, 1720, 900}, "hangs from the top edge");
}

TEST_F(UITest, ReparentingKeepingTheWorldPositionRecomputesTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas();
    RectTransform* a = MakeRect("A", canvas, {{0, 0}, {0, 0}, kCentre, {300, 300}, {100, 100}});
    RectTransform* b = MakeRect("B", canvas, {kCentre, kCentre, kCentre, {200, 0}, {400, 400}});
    // Passing true keeps the world position, so the anchored position has to change instead. It
    // turns negative here because A ends up left of and below B's corner.
    a->GetTransform()->SetParent(b->GetTransform(), true);
    EXPECT_NEAR(a->GetTransform()->GetPosition().x, 300, kTol);
    // A's anchors (0, 0) now sit at B's bottom-left corner, (960, 340).
    EXPECT_NEAR(a->GetAnchoredPosition().x, 300 - 960, kTol);
    EXPECT_NEAR(a->GetAnchoredPosition().y, 300 - 340, kTol);
    ExpectRect(a->GetScreenRect(), {250, 250, 100, 100}, "unchanged on screen");
}

TEST_F(UITest, CopiesOfAnElementLayOutUnderTheirNewParent) {
    GameObject* canvas = MakeCanvas();
    RectTransform* holder = MakeRect("Holder", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {500, 500}});
    // Sits at the canvas's top-right corner with a zero anchored position, so a copy that kept its
    // world position would be easy to tell from one laid out again.
    RectTransform* tmpl = MakeRect("Template", canvas, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
    GameObject* copy = World::Get().Instantiate(tmpl->GetGameObject(), holder->GetTransform());
    auto* rt = copy->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->GetAnchoredPosition(), Vec2(0, 0));
    // The holder covers 100 to 600 on both axes, so a 100 unit element in its top-right corner
    // starts at 500.
    ExpectRect(rt->GetScreenRect(), {500, 500, 100, 100}, "top-right of the holder");
}

TEST_F(UITest, OffsetsMoveTheCornersOfAStretchedElement) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Panel", canvas, {{0, 0}, {1, 1}, kCentre, {0, 0}, {0, 0}});
    rt->SetOffsetMin(Vec2(10, 20));
    // Each offset is a corner measured from its own anchor, so negative values pull the
    // upper-right corner inwards. Setting this one changes both size and position, yet must leave
    // the lower-left corner at (10, 20): the size delta ends as (-40, -60) and the anchored
    // position as (-10, -10).
    rt->SetOffsetMax(Vec2(-30, -40));
    ExpectRect(rt->GetScreenRect(), {10, 20, 1920 - 40, 1080 - 60}, "offsets");
    EXPECT_NEAR(rt->GetOffsetMin().x, 10, kTol);
    EXPECT_NEAR(rt->GetOffsetMax().y, -40, kTol);
}

struct PointCase {
    Vec2 point;
    bool inside;
};

TEST_F(UITest, RectangleContainsScreenPointFollowsRotationAndScale) {
    GameObject* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("Bar", canvas, {kCentre, kCentre, kCentre, {0, 0}, {400, 100}});
    // The bar covers x 760 to 1160 and y 490 to 590. A point exactly on the upper-right corner
    // counts as inside; one pixel further right does not.
    const PointCase flat[] = {{{960, 540}, true}, {{1159, 589}, true}, {{1160, 590}, true}, {{1161, 540}, false},
                              {{960, 600}, false}, {{700, 540}, false}};
    for (const PointCase& c : flat)
        EXPECT_EQ(RectTransform::RectangleContainsScreenPoint(rt, c.point), c.inside) << c.point.x << "," << c.point.y;

    // Turned 90 degrees and doubled: the bar now stands 800 px tall and 200 px wide.
    rt->GetTransform()->SetLocalEulerAngles(Vec3(0, 0, 90));
    rt->GetTransform()->SetLocalScale(Vec3(2, 2, 1));
    // Around the centre (960, 540) the bar now reaches 400 up and down and 100 to each side. So
    // 390 up and 90 across are inside, while 410 up and 150 across are outside. An unrotated test
    // would get the first point wrong.
    const PointCase turned[] = {{{960, 540 + 390}, true}, {{960 + 90, 540}, true}, {{960 + 150, 540}, false},
                                {{960, 540 + 410}, false}};
    for (const PointCase& c : turned)
        EXPECT_EQ(RectTransform::RectangleContainsScreenPoint(rt, c.point), c.inside) << c.point.x << "," << c.point.y;
    // A null rectangle is accepted and contains nothing.
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(nullptr, Vec2(0, 0)));
}

// ----- the draw list -----

TEST_F(UITest, DrawListIsHierarchyOrderWithGroupAlphaAndMasks) {
    GameObject* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas, {kCentre, kCentre, kCentre, {0, 0}, {400, 200}});
    panel->GetGameObject()->AddComponent<Image>();
    auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    group->blocksRaycasts = false;
    panel->GetGameObject()->AddComponent<RectMask2D>();
    // Wider than the 400 unit panel, so the mask has something to cut off at both ends.
    RectTransform* child = MakeRect("Child", panel->GetGameObject(), {kCentre, kCentre, kCentre, {0, 0}, {1000, 50}});
    auto* childGroup = child->GetGameObject()->AddComponent<CanvasGroup>();
    // Only alpha is set on this group. The child is still expected not to block raycasts, because
    // the setting on the panel's group carries down to it.
    childGroup->alpha = 0.5f;
    child->GetGameObject()->AddComponent<Text>();
    RectTransform* last = MakeRect("Last", canvas, {kCentre, kCentre, kCentre, {0, 0}, {10, 10}});
    last->GetGameObject()->AddComponent<Image>();
    auto* hidden = MakeRect("Hidden", canvas, {kCentre, kCentre, kCentre, {0, 0}, {10, 10}})->GetGameObject();
    hidden->AddComponent<Image>();
    // Has an Image like the others, so being inactive is what keeps it out of the list and the
    // count at three.
    hidden->SetActive(false);

    std::vector<CanvasItem> items = Canvas::CollectAllItems();
    // Fatal on purpose: the lines below index the list and would read past its end if it were
    // shorter.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic->GetGameObject()->GetName(), "Panel");
    EXPECT_EQ(items[1].graphic->GetGameObject()->GetName(), "Child");
    EXPECT_EQ(items[2].graphic->GetGameObject()->GetName(), "Last");
    EXPECT_FLOAT_EQ(items[0].alpha, 0.5f);
    // Group alphas multiply down the hierarchy: 0.5 from the panel times 0.5 from the child.
    EXPECT_FLOAT_EQ(items[1].alpha, 0.25f);
    EXPECT_FLOAT_EQ(items[2].alpha, 1.0f);
    EXPECT_FALSE(items[0].blocksRaycasts);
    EXPECT_FALSE(items[1].blocksRaycasts);
    EXPECT_TRUE(items[2].blocksRaycasts);
    EXPECT_FALSE(items[0].clipped) << "a mask clips what is below it, not its own graphic";
    ASSERT_TRUE(items[1].clipped);
    ExpectRect(items[1].clip, {760, 440, 400, 200}, "clip = the mask's screen rectangle");
    EXPECT_FALSE(items[2].clipped);
}

TEST_F(UITest, CanvasesDrawBySortingOrderThenHierarchy) {
    GameObject* top = MakeCanvas("Top");
    // Created first but given the highest order, so the sort has to move it to the end. The two
    // canvases left at the default order must keep their own sequence.
    top->GetComponent<Canvas>()->sortingOrder = 10;
    GameObject* first = MakeCanvas("First");
    GameObject* second = MakeCanvas("Second");
    GameObject* nested = MakeCanvas("Nested");
    // Created as a root and only then moved under another canvas, so root status has to follow the
    // current parent.
    nested->GetTransform()->SetParent(second->GetTransform(), false);
    std::vector<Canvas*> roots = Canvas::RootCanvases();
    ASSERT_EQ(roots.size(), 3u) << "a canvas under a canvas is not a root";
    EXPECT_EQ(roots[0]->GetGameObject(), first);
    EXPECT_EQ(roots[1]->GetGameObject(), second);
    EXPECT_EQ(roots[2]->GetGameObject(), top);
}

TEST_F(UITest, MaskWithoutShowMaskGraphicHidesItsGraphicButStillClips) {
    GameObject* canvas = MakeCanvas();
    RectTransform* viewport = MakeRect("Viewport", canvas, {kCentre, kCentre, kCentre, {0, 0}, {200, 200}});
    viewport->GetGameObject()->AddComponent<Image>();
    viewport->GetGameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // Larger than the 200 unit viewport, so it really needs clipping.
    MakeRect("Content", viewport->GetGameObject(), {kCentre, kCentre, kCentre, {0, 0}, {500, 500}})
        ->GetGameObject()
        ->AddComponent<Image>();
    std::vector<CanvasItem> items = Canvas::CollectAllItems();
    // The mask's own graphic stays in the list, flagged as not visible, so code that walks the
    // items must check that flag.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0].visible);
    EXPECT_TRUE(items[1].visible);
    EXPECT_TRUE(items[1].clipped);
}

// ----- the automation locator (tap-object) -----

TEST_F(UITest, LocatorFindsTheCentreOfAUIRectangleFromTheTopLeft) {
    Screen::SetSize(1440, 1080);
    GameObject* canvas = MakeCanvas();
    MakeRect("PlayButton", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 200}, {200, 100}});
    Vec2 at;
    ASSERT_TRUE(UIInit::LocateObject("PlayButton", at));
    // Canvas units (100..300, 200..300) at 0.75 px per unit: centre (150, 187.5) from the bottom.
    EXPECT_NEAR(at.x, 150, kTol);
    // The locator measures y from the top of the screen while layout measures from the bottom,
    // hence the flip: 1080 - 187.5 = 892.5.
    EXPECT_NEAR(at.y, 1080 - 187.5f, kTol);
    EXPECT_FALSE(UIInit::LocateObject("Nothing", at));
    // The same object was found a moment ago, so only its active state can account for the
    // different answer.
    canvas->GetTransform()->Find("PlayButton")->GetGameObject()->SetActive(false);
    EXPECT_FALSE(UIInit::LocateObject("PlayButton", at)) << "inactive objects are not found";
}

TEST_F(UITest, LocatorProjectsTheFirstEnabledShapeThroughTheMainCamera) {
    GameObject* planet = World::Get().CreateObject("Mars");
    planet->GetTransform()->SetPosition(Vec3(2, 1, 0));
    auto* off = planet->AddComponent<BoxCollider2D>();
    // The disabled collider comes first and is offset on purpose. If it were used, the centre
    // would be (7, 6) in world units and the result would land near (1660, -60).
    off->offset = Vec2(5, 5);
    off->SetEnabled(false);
    planet->AddComponent<BoxCollider2D>();
    Vec2 at;
    // The object and its colliders are already complete here, so adding the camera below is what
    // makes the second lookup succeed.
    EXPECT_FALSE(UIInit::LocateObject("Mars", at)) << "no main camera yet";
    GameObject* camGo = World::Get().CreateObject("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform()->SetPosition(Vec3(0, 0, -10));
    camGo->AddComponent<Camera>();
    ASSERT_TRUE(UIInit::LocateObject("Mars", at));
    // 100 px per world unit at 1920x1080 with orthographic size 5.4.
    EXPECT_NEAR(at.x, 960 + 200, 0.01f);
    // Half the view height is 5.4 units over 540 pixels. World y grows upwards and the result
    // downwards, so one unit up is 100 pixels less.
    EXPECT_NEAR(at.y, 540 - 100, 0.01f);
    GameObject* plain = World::Get().CreateObject("Plain");
    (void)plain;
    // The camera exists by now, so the failure comes from the object having nothing to locate.
    EXPECT_FALSE(UIInit::LocateObject("Plain", at)) << "neither a rectangle nor a shape";
}

}  // namespace
