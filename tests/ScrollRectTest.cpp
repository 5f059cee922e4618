// The scroll view on a fixed frame clock: a vertical drag moves the content
// with the finger, a release glides on and stops, a pull past an end
// stretches less than the finger and springs back, the wheel moves and
// stays inside, and a scroll view is never the selected control.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/FreshRuntime.h"

using namespace Engine;
using Raw = Input::RawTouch;

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kW = 1920, kH = 1080;

class ScrollRectTest : public TestSupport::FreshRuntimeTest {
protected:
    void SetUp() override {
        FreshRuntimeTest::SetUp();
        Screen::SetSize(kW, kH);
        GameObject* canvas = World::Get().CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        // A 200 x 400 window centred at (300, 540) on a 1200-unit-tall list
        // whose top starts at the window's top: it can move up by 800.
        GameObject* view = World::Get().CreateObject("ScrollView", canvas->GetTransform());
        auto* viewRect = view->AddComponent<RectTransform>();
        viewRect->SetSizeDelta(Vec2(200, 400));
        viewRect->GetTransform()->SetPosition(Vec3(300, 540, 0));
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* list = World::Get().CreateObject("Content", view->GetTransform());
        content = list->AddComponent<RectTransform>();
        content->anchorMin = Vec2(0, 1);
        content->anchorMax = Vec2(1, 1);
        content->pivot = Vec2(0.5f, 1);
        content->sizeDelta = Vec2(0, 1200);
        content->anchoredPosition = Vec2(0, 0);
        scroll->content = WeakRef<RectTransform>(content);
        TestSupport::StepFrames(kDt);
    }

    // Feeds a touch (y up, as the event system reports it) and steps a frame.
    void Touch(Raw kind, Vec2 p) {
        Input::FeedTouch(kind, 0, p.x, static_cast<float>(kH) - p.y);
        TestSupport::StepFrames(kDt);
    }
    // Down at `from`, `frames` even moves to `to`, then up there (or held).
    void Drag(Vec2 from, Vec2 to, int frames, bool lift = true) {
        Touch(Raw::Down, from);
        for (int i = 1; i <= frames; ++i) Touch(Raw::Move, from + (to - from) * (static_cast<float>(i) / frames));
        if (lift) Touch(Raw::Up, to);
    }
    float Y() { return content->GetAnchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, AVerticalDragMovesTheContentWithTheFingerFromWhereTheDragBegan) {
    // 20 px a frame: the drag begins at the first move (past the 10-pixel
    // threshold), so the content follows the 180 px after it.
    Drag({300, 400}, {330, 600}, 10, false);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_NEAR(Y(), 200.0f * 0.9f, 0.5f) << "follows the finger's vertical travel after the drag began";
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().x, 0.0f) << "a vertical scroll view ignores sideways motion";
    Touch(Raw::Move, {330, 600});  // held still: the speed dies down
    Touch(Raw::Up, {330, 600});
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, AReleasedFlickGlidesOnThenStopsInsideTheEnds) {
    Drag({300, 400}, {300, 600}, 10);
    const float atRelease = Y();
    ASSERT_GT(scroll->GetVelocity().y, 300.0f) << "the flick's speed is kept at the release";
    TestSupport::StepFrames(kDt, 10);
    EXPECT_GT(Y(), atRelease + 50.0f) << "inertia carries the content on";
    TestSupport::StepFrames(kDt, 300);
    EXPECT_EQ(scroll->GetVelocity(), Vec2(0.0f)) << "it comes to rest";
    EXPECT_LE(Y(), 800.0f + 0.01f);
    EXPECT_EQ(scroll->OutOfBounds(), Vec2(0.0f));

    // Without inertia the content stops where the finger left it.
    content->SetAnchoredPosition(Vec2(0, 0));
    scroll->inertia = false;
    Drag({300, 400}, {300, 600}, 10);
    const float stopped = Y();
    TestSupport::StepFrames(kDt, 30);
    EXPECT_FLOAT_EQ(Y(), stopped);
}

TEST_F(ScrollRectTest, APullPastAnEndStretchesLessThanTheFingerAndSpringsBack) {
    // Pulled down from the top end by 190 px of drag.
    Drag({300, 600}, {300, 400}, 10, false);
    const float stretched = -Y();
    EXPECT_GT(stretched, 10.0f);
    EXPECT_LT(stretched, 180.0f) << "elastic: less than the finger's travel past the end";
    Touch(Raw::Up, {300, 400});
    TestSupport::StepFrames(kDt, 60);
    EXPECT_NEAR(Y(), 0.0f, 0.5f) << "back at the end within a second";

    // Clamped never leaves the ends.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({300, 600}, {300, 400}, 10, false);
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    Touch(Raw::Up, {300, 400});
}

TEST_F(ScrollRectTest, TheWheelMovesByItsSensitivityAndKeepsInside) {
    scroll->scrollSensitivity = 60.0f;
    EventSystem::Scroll(Vec2(300, 540), Vec2(0, -2));  // towards the user: further down the list
    EXPECT_FLOAT_EQ(Y(), 120.0f);
    EventSystem::Scroll(Vec2(300, 540), Vec2(0, 5));
    EXPECT_FLOAT_EQ(Y(), 0.0f) << "not past the top end";
    EventSystem::Scroll(Vec2(300, 540), Vec2(0, -100));
    EXPECT_FLOAT_EQ(Y(), 800.0f) << "not past the bottom end";
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.0f, 1e-4f) << "0 = the bottom end shown";
    scroll->SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(Y(), 0.0f, 1e-3f);
}

TEST_F(ScrollRectTest, AScrollViewIsNeverTheSelectedControl) {
    Drag({300, 400}, {300, 600}, 10);
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
}

TEST_F(ScrollRectTest, APressStopsTheGlide) {
    Drag({300, 400}, {300, 600}, 10);
    ASSERT_NE(scroll->GetVelocity().y, 0.0f);
    Touch(Raw::Down, {300, 540});
    const float held = Y();
    TestSupport::StepFrames(kDt, 10);
    EXPECT_FLOAT_EQ(Y(), held);
    Touch(Raw::Up, {300, 540});
}

}  // namespace
