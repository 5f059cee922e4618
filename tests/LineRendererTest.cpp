// The line renderer's point list and scene-data fields, without drawing.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "tests/FreshRuntime.h"
#include "tests/FieldReadSupport.h"

using namespace Engine;

namespace {

// The fixture keeps a plain pointer to a component that lives in the world. Resetting the runtime
// ends its life, so each SetUp resets first and then fetches a new one.
class LineRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintLevel(LogLevel::Error);
        TestSupport::ResetRuntime();
        line_ = GameObject::Create("Orbit")->AddComponent<LineRenderer>();
    }
    void TearDown() override {
        TestSupport::ResetRuntime();
        // The print level outlives the fixture, so it is put back for tests that run later in the
        // same program.
        Log::SetPrintLevel(LogLevel::Info);
    }
    LineRenderer* line_ = nullptr;
};

// Growing from nothing gives zero points. Growing from 2 to 4 repeats the last point, so index 3
// reads (1, 2, 3). Reads outside the list give zero, writes outside it change nothing, and a
// negative count empties it.
TEST_F(LineRendererTest, PointCountGrowsWithCopiesOfTheLastPointAndBadIndicesAreIgnored) {
    EXPECT_FALSE(line_->HasContent());
    line_->SetPositionCount(2);
    EXPECT_EQ(line_->GetPosition(1), Vec3(0.0f));
    line_->SetPosition(1, Vec3(1, 2, 3));
    line_->SetPositionCount(4);
    EXPECT_EQ(line_->GetPositionCount(), 4);
    EXPECT_EQ(line_->GetPosition(3), Vec3(1, 2, 3));
    line_->SetPosition(4, Vec3(9));   // one past the end
    line_->SetPosition(-1, Vec3(9));
    EXPECT_EQ(line_->GetPosition(-1), Vec3(0.0f));
    EXPECT_EQ(line_->GetPosition(4), Vec3(0.0f));
    for (int i = 0; i < 4; ++i) EXPECT_NE(line_->GetPosition(i), Vec3(9)) << i;
    line_->SetPositionCount(-3);
    EXPECT_EQ(line_->GetPositionCount(), 0);
}

// The sort point is the middle of the bounding box, not the average: x runs from -2 to 4, giving
// 1, y from -2 to 2, giving 0, and z from 1 to 3, giving 2.
TEST_F(LineRendererTest, SortsByTheCentreOfItsPointsInTheWorld) {
    const Vec3 points[] = {{-2, 0, 1}, {4, 2, 1}, {0, -2, 3}};
    line_->SetPositions(points, 3);
    EXPECT_TRUE(line_->HasContent());
    EXPECT_EQ(line_->SortPoint(), Vec3(1, 0, 2));
    line_->useWorldSpace = false;
    line_->GetTransform()->SetPosition(Vec3(10, 0, 0));
    EXPECT_EQ(line_->SortPoint(), Vec3(11, 0, 2)) << "local points go through the transform";
}

TEST_F(LineRendererTest, SceneDataFields) {
    TestSupport::StubFieldContext ctx;
    EXPECT_TRUE(TestSupport::ReadField(*line_, "positions", "[[0, 0, 0], [1, 0, 0], [1, 1, 0]]", ctx));
    EXPECT_TRUE(TestSupport::ReadField(*line_, "loop", "true", ctx));
    EXPECT_TRUE(TestSupport::ReadField(*line_, "startWidth", "0.2", ctx));
    EXPECT_TRUE(TestSupport::ReadField(*line_, "colorGradient",
                                       R"([{"time": 0, "color": "#FF0000"}, {"time": 1, "color": "#0000FF"}])", ctx));
    EXPECT_TRUE(TestSupport::ReadField(*line_, "blend", R"("Additive")", ctx));
    // A refused value must leave the field alone: blend is still Additive at the end, and no
    // warning is recorded either.
    EXPECT_FALSE(TestSupport::ReadField(*line_, "blend", R"("Premultiplied")", ctx)) << "not a line blend";
    EXPECT_TRUE(ctx.warnings.empty());
    EXPECT_EQ(line_->GetPositionCount(), 3);
    EXPECT_TRUE(line_->loop);
    EXPECT_FLOAT_EQ(line_->startWidth, 0.2f);
    // Halfway between red at time 0 and blue at time 1, each channel is halfway too.
    EXPECT_EQ(line_->GetColorGradient().Evaluate(0.5f), Color(0.5f, 0, 0.5f, 1));
    EXPECT_EQ(line_->blend, BlendMode::Additive);
}

}  // namespace
