// The sets the frame works from (root canvases, cameras, the components that
// update) are kept between frames and rebuilt when the world changes: each
// change that matters shows in the very next query.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "tests/FreshRuntime.h"

using namespace Engine;

namespace {

std::vector<std::string> g_updates;

class Ticker : public Component {
public:
    void Update() override { g_updates.push_back(GetGameObject()->GetName()); }
};

bool Has(const std::vector<Canvas*>& v, const Canvas* c) { return std::find(v.begin(), v.end(), c) != v.end(); }

class PerFrameSetsTest : public TestSupport::FreshRuntimeTest {};

TEST_F(PerFrameSetsTest, RootCanvasesFollowEnablingNestingActivationAndDestruction) {
    World& w = World::Get();
    GameObject* a = w.CreateObject("A");
    GameObject* b = w.CreateObject("B");
    auto* ca = a->AddComponent<Canvas>();
    auto* cb = b->AddComponent<Canvas>();
    ASSERT_TRUE(Has(Canvas::RootCanvases(), ca));
    ASSERT_TRUE(Has(Canvas::RootCanvases(), cb));
    cb->SetEnabled(false);
    EXPECT_FALSE(Has(Canvas::RootCanvases(), cb));
    cb->SetEnabled(true);
    EXPECT_TRUE(Has(Canvas::RootCanvases(), cb));
    b->GetTransform()->SetParent(a->GetTransform(), false);
    EXPECT_FALSE(Has(Canvas::RootCanvases(), cb)) << "nested: part of A's list";
    b->GetTransform()->SetParent(nullptr, false);
    EXPECT_TRUE(Has(Canvas::RootCanvases(), cb));
    a->SetActive(false);
    EXPECT_FALSE(Has(Canvas::RootCanvases(), ca));
    a->SetActive(true);
    EXPECT_TRUE(Has(Canvas::RootCanvases(), ca));
    cb->sortingOrder = -1;
    EXPECT_EQ(Canvas::RootCanvases().front(), cb) << "order is read at every call";
    w.DestroyImmediate(b);
    EXPECT_EQ(Canvas::RootCanvases(), std::vector<Canvas*>{ca});
}

TEST_F(PerFrameSetsTest, CamerasFollowEnablingAndTheMainCameraFollowsItsTag) {
    World& w = World::Get();
    GameObject* go = w.CreateObject("Cam");
    auto* cam = go->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    go->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Camera::AllCameras().empty());
    cam->SetEnabled(true);
    EXPECT_EQ(Camera::AllCameras(), std::vector<Camera*>{cam});
    go->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(PerFrameSetsTest, UpdatesFollowHierarchyOrderEnablingAndNewObjects) {
    World& w = World::Get();
    GameObject* root = w.CreateObject("root");
    GameObject* first = w.CreateObject("first", root->GetTransform());
    GameObject* second = w.CreateObject("second", root->GetTransform());
    first->AddComponent<Ticker>();
    auto* t2 = second->AddComponent<Ticker>();
    TestSupport::StepFrames(1.0 / 60);
    g_updates.clear();
    TestSupport::StepFrames(1.0 / 60);
    EXPECT_EQ(g_updates, (std::vector<std::string>{"first", "second"}));
    second->GetTransform()->SetSiblingIndex(0);
    g_updates.clear();
    TestSupport::StepFrames(1.0 / 60);
    EXPECT_EQ(g_updates, (std::vector<std::string>{"second", "first"}));
    t2->SetEnabled(false);
    GameObject* third = w.CreateObject("third");
    third->AddComponent<Ticker>();
    g_updates.clear();
    TestSupport::StepFrames(1.0 / 60);
    EXPECT_EQ(g_updates, (std::vector<std::string>{"first", "third"}));
    first->SetActive(false);
    g_updates.clear();
    TestSupport::StepFrames(1.0 / 60);
    EXPECT_EQ(g_updates, (std::vector<std::string>{"third"}));
}

}  // namespace
