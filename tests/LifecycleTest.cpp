// Lifecycle order, activation, destruction and copies of the engine core.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/FreshRuntime.h"

using namespace Engine;

namespace {

// Shared by all recorders of a test, so its order is the order of hooks across objects. The
// expectations compare the whole list, which means an extra hook fails a test just as a missing
// one does.
std::vector<std::string> g_log;

// Records every hook as "name:Hook".
class Recorder : public Component {
public:
    // Empty until set from outside. A recorder added without a batch has already logged Awake and
    // OnEnable by then, as ":Awake" and ":OnEnable".
    std::string label;
    // Lower runs earlier: -100 puts the Awake and OnEnable of a recorder ahead of others in the
    // same batch that keep 0.
    int creationOrder = 0;
    // Sorts Start in the same way but apart from the creation order, so one recorder can wake
    // first and start last.
    int startOrder = 0;
    // Called after the hook has been logged, so whatever the callback sets off appears behind the
    // entry of the hook itself.
    std::function<void(Recorder*)> onAwake, onStart, onUpdate;
    int CreationOrder() const override { return creationOrder; }
    int StartOrder() const override { return startOrder; }
    void Awake() override {
        g_log.push_back(label + ":Awake");
        if (onAwake) onAwake(this);
    }
    void OnEnable() override { g_log.push_back(label + ":OnEnable"); }
    void Start() override {
        g_log.push_back(label + ":Start");
        if (onStart) onStart(this);
    }
    void Update() override {
        g_log.push_back(label + ":Update");
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { g_log.push_back(label + ":LateUpdate"); }
    void OnDisable() override { g_log.push_back(label + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(label + ":OnDestroy"); }
    void OnApplicationQuit() override { g_log.push_back(label + ":OnApplicationQuit"); }
};

// Adds the recorder inside a batch, which holds Awake back until EndBatch. The label is set in
// between, so the first entries already carry it.
Recorder* Make(const std::string& label, Transform* parent = nullptr) {
    GameObject* go = World::Get().CreateObject(label, parent);
    World::Get().BeginBatch();
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    World::Get().EndBatch();
    return r;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset first, clear second: hooks that run while leftover objects are torn down would
        // otherwise stay in the log of the new test.
        TestSupport::ResetRuntime();
        g_log.clear();
    }
    void TearDown() override { TestSupport::ResetRuntime(); }
    static void Frame() { World::Get().Step(1.0 / 60.0); }
};

}  // namespace

TEST_F(LifecycleTest, HooksRunAwakeEnableThenStartBeforeFirstUpdate) {
    Make("a");
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, AddComponentRunsAwakeAndEnableInsideTheCall) {
    GameObject* go = GameObject::Create("x");
    auto* r = go->AddComponent<Recorder>();  // label empty at Awake
    EXPECT_EQ(g_log, (std::vector<std::string>{":Awake", ":OnEnable"}));
    EXPECT_TRUE(r->Life().awakened);
}

// An object made in the middle of Update wakes inside the call that creates it, but Start, Update
// and LateUpdate wait. The following frame runs its Start ahead of the Update of the older object.
TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsAtTheNextFrame) {
    Recorder* a = Make("a");
    Frame();
    g_log.clear();
    a->onUpdate = [](Recorder* self) {
        self->onUpdate = nullptr;
        Make("b");
    };
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}));
    g_log.clear();
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, StartOrderAndCreationOrderAdjustFileOrder) {
    // The orders are set after AddComponent, so the batch has to stay open until all three
    // recorders are filled in; Awake would otherwise run before the orders are known.
    World::Get().BeginBatch();
    const char* names[] = {"first", "controller", "last"};
    for (const char* n : names) {
        auto* r = GameObject::Create(n)->AddComponent<Recorder>();
        r->label = n;
        if (std::string(n) == "controller") {
            r->creationOrder = -100;
            r->startOrder = 100;
        }
    }
    World::Get().EndBatch();
    Frame();
    std::vector<std::string> expected = {"controller:Awake", "controller:OnEnable", "first:Awake", "first:OnEnable", "last:Awake",
                                         "last:OnEnable",    "first:Start",         "last:Start",  "controller:Start"};
    // The frame also logs Update and LateUpdate, which do not matter here, so the list is cut to
    // the nine expected entries. If fewer were logged, resize adds empty strings and the
    // comparison fails.
    g_log.resize(expected.size());
    EXPECT_EQ(g_log, expected);
}

TEST_F(LifecycleTest, DisabledComponentGetsStartOnItsFirstEnable) {
    GameObject* go = GameObject::Create("x");
    World::Get().BeginBatch();
    auto* r = go->AddComponent<Recorder>();
    r->label = "x";
    // Switched off while the batch is open, before the hooks run. Awake still comes, because the
    // object is active, while OnEnable and Start wait for the first enabling.
    r->SetEnabled(false);
    World::Get().EndBatch();
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"x:Awake"}));
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"x:Awake", "x:OnEnable", "x:Start", "x:Update", "x:LateUpdate"}));
}

// Start is missing from the expected list on purpose: it ran in the first frame and switching the
// object on again does not repeat it.
TEST_F(LifecycleTest, DeactivateAndReactivateInOneFrameCallsEachHookOnce) {
    Recorder* r = Make("x");
    Frame();
    g_log.clear();
    r->GetGameObject()->SetActive(false);
    r->GetGameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"x:OnDisable", "x:OnEnable", "x:Update", "x:LateUpdate"}));
}

// The parent was awake before it was hidden and gets only OnEnable back. The child was made under
// a hidden parent, so its Awake is still owed and runs inside the SetActive call, after the
// parent's hook.
TEST_F(LifecycleTest, InactiveParentHidesChildAndActivationWakesIt) {
    Recorder* parent = Make("p");
    parent->GetGameObject()->SetActive(false);
    Recorder* child = Make("c", parent->GetTransform());
    EXPECT_FALSE(child->Life().awakened);
    EXPECT_FALSE(child->GetGameObject()->IsActiveInHierarchy());
    g_log.clear();
    parent->GetGameObject()->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:OnEnable", "c:Awake", "c:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyMarksAtOnceAndReleasesAtEndOfFrame) {
    Recorder* r = Make("x");
    Recorder* child = Make("child", r->GetTransform());
    WeakRef<GameObject> ref(r->GetGameObject());
    WeakRef<Recorder> childRef(child);
    Frame();
    g_log.clear();
    // Destroying has two stages: weak references and Find lose the object at once, while OnDisable
    // and OnDestroy run in EndFrame, the parent's before the child's.
    World::Get().Destroy(r->GetGameObject());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(GameObject::Find("x"), nullptr);
    World::Get().EndFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"x:OnDisable", "x:OnDestroy", "child:OnDisable", "child:OnDestroy"}));
    EXPECT_EQ(World::Get().ObjectCount(), 0);
}

TEST_F(LifecycleTest, DestroyImmediateInsideAwakeStopsEveryLaterHook) {
    GameObject* go = GameObject::Create("dup");
    auto* r = go->AddComponent<Recorder>();
    // This recorder woke as soon as it was added, still without a label. Those entries are dropped
    // so that the list starts with the duplicate.
    g_log.clear();
    r->label = "first";
    r->onAwake = nullptr;
    GameObject* go2 = GameObject::Create("dup2");
    World::Get().BeginBatch();
    auto* d = go2->AddComponent<Recorder>();
    d->label = "dup";
    d->onAwake = [](Recorder* self) { World::Get().DestroyImmediate(self->GetGameObject()); };
    auto* after = go2->AddComponent<Recorder>();
    after->label = "sibling";
    World::Get().EndBatch();
    // The duplicate was not enabled yet, so it gets OnDestroy without OnDisable. Its sibling had
    // not been woken and gets no hook at all.
    EXPECT_EQ(g_log, (std::vector<std::string>{"dup:Awake", "dup:OnDestroy"}));
    EXPECT_EQ(GameObject::Find("dup2"), nullptr);
    Frame();
    Frame();
    // Only "first" keeps running; neither the duplicate nor its sibling runs again.
    EXPECT_EQ(g_log, (std::vector<std::string>{"dup:Awake", "dup:OnDestroy", "first:Start", "first:Update", "first:LateUpdate",
                                               "first:Update", "first:LateUpdate"}));
}

TEST_F(LifecycleTest, QuitRunsQuitHooksThenDestroysEverything) {
    Make("a");
    Frame();
    g_log.clear();
    World::Get().Quit();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:OnApplicationQuit", "a:OnDisable", "a:OnDestroy"}));
}

// With true the world place is kept, so local x becomes (1 - 10) / 2 = -4.5. With false the local
// place is kept, so world x becomes 10 + 2 * 1 = 12.
TEST_F(LifecycleTest, SetParentKeepsWorldOrLocalPlacement) {
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    GameObject* a = GameObject::Create("a");
    a->GetTransform()->SetPosition({1, 2, 3});
    a->GetTransform()->SetParent(parent->GetTransform(), true);
    EXPECT_NEAR(a->GetTransform()->GetPosition().x, 1, 1e-5);
    EXPECT_NEAR(a->GetTransform()->GetLocalPosition().x, -4.5, 1e-5);
    GameObject* b = GameObject::Create("b");
    b->GetTransform()->SetPosition({1, 2, 3});
    b->GetTransform()->SetParent(parent->GetTransform(), false);
    EXPECT_NEAR(b->GetTransform()->GetPosition().x, 12, 1e-5);
    EXPECT_EQ(parent->GetTransform()->GetChild(0), a->GetTransform());
    b->GetTransform()->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetTransform()->GetChild(0), b->GetTransform());
    b->GetTransform()->SetSiblingIndex(99);  // beyond the count: last
    EXPECT_EQ(parent->GetTransform()->GetChild(1), b->GetTransform());
}

TEST_F(LifecycleTest, EulerZRewriteKeepsXAndY) {
    GameObject* go = GameObject::Create("tilt");
    Transform* t = go->GetTransform();
    t->SetEulerAngles({-5, 30, 0});
    // Reads the angles and writes x and y back a hundred times, so a small error in either
    // direction of the conversion would add up beyond the tolerance. The last z is -99, read as
    // 261, just as -5 is read as 355.
    for (int i = 0; i < 100; ++i) {
        Vec3 e = t->GetEulerAngles();
        t->SetEulerAngles({e.x, e.y, static_cast<float>(-i)});
    }
    Vec3 e = t->GetEulerAngles();
    EXPECT_NEAR(e.x, 355, 1e-2);
    EXPECT_NEAR(e.y, 30, 1e-2);
    EXPECT_NEAR(e.z, 261, 1e-2);
}

// Two active objects share a name and the one created first is found. Once it is inactive, the
// search goes on to the second.
TEST_F(LifecycleTest, FindSeesOnlyActiveObjects) {
    GameObject* a = GameObject::Create("same");
    GameObject* b = GameObject::Create("same");
    EXPECT_EQ(GameObject::Find("same"), a);
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("same"), b);
    b->SetTag("MainCamera");
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), b);
}
