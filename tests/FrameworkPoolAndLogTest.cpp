// The object pool (counts, identity of pooled copies, the status report) and
// the logging front (silent unless switched on, the bounded line collector,
// rich-text wrappers).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/Colors.h"
#include "framework/DLog.h"
#include "framework/HelperStringFormat.h"
#include "framework/KavroConstants.h"
#include "framework/ObjectPool.h"
#include "tests/FreshRuntime.h"

using namespace Engine;
using namespace Kavro::Framework;

namespace {

// The fixture is built anew for each test, so the pool starts empty. Layer 3 marks the template,
// and copies can be recognised by it.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetRuntime();
        Log::SetPrintLevel(LogLevel::Error);
        rock = GameObject::Create("Rock");
        rock->SetLayer(3);
    }
    void TearDown() override {
        TestSupport::ResetRuntime();
        Log::SetPrintLevel(LogLevel::Info);
    }
    GameObject* rock = nullptr;
    ObjectPool pool;
};

}  // namespace

TEST_F(PoolTest, WarmCopiesAreHandedOutFirstThenNewOnesAreMade) {
    pool.AddStack(rock, 3);
    EXPECT_EQ(pool.GetTotalObjectsInPool(), 3);
    std::vector<GameObject*> got;
    // The fourth request exceeds the three warm copies, so the pool has to make one on demand
    // instead of returning null.
    for (int i = 0; i < 4; ++i) got.push_back(pool.Get("Rock"));
    EXPECT_EQ(pool.GetTotalObjectsInPool(), 0);
    for (GameObject* g : got) {
        ASSERT_NE(g, nullptr);
        // The template itself is never handed out, otherwise a caller's changes would show up in
        // later copies.
        EXPECT_NE(g, rock);
        EXPECT_EQ(g->GetName(), "Rock");
        EXPECT_TRUE(g->IsActiveSelf());
        EXPECT_EQ(g->GetLayer(), 3);  // a copy of the template
    }
    // Four distinct copies; 1 template + 4 copies exist in all.
    for (size_t i = 0; i < got.size(); ++i)
        for (size_t j = i + 1; j < got.size(); ++j) EXPECT_NE(got[i], got[j]);
    EXPECT_EQ(World::Get().ObjectCount(), 5);
}

TEST_F(PoolTest, WarmedCopiesAreInactiveUntilTaken) {
    pool.AddStack(rock, 2);
    std::vector<GameObject*> active;
    World::Get().ForEachActive([&](GameObject* g) {
        active.push_back(g);
        return true;
    });
    // Both copies already exist but are inactive. The template is left active, since registering
    // it does not change its state.
    EXPECT_EQ(active, (std::vector<GameObject*>{rock}));
}

TEST_F(PoolTest, ReleasedCopyComesBackLastInFirstOutAndOnlyOnce) {
    // A count of 0 registers the template without making copies, so both requests below create new
    // ones.
    pool.AddStack(rock, 0);
    GameObject* a = pool.Get("Rock");
    GameObject* b = pool.Get("Rock");
    pool.Release("Rock", a);
    // The second release of the same object must be ignored. Stored twice, it could be handed to
    // two callers at once.
    pool.Release("Rock", a);
    EXPECT_FALSE(a->IsActiveSelf());
    EXPECT_EQ(pool.GetTotalObjectsInPool(), 1);
    pool.Release("Rock", b);
    EXPECT_EQ(pool.GetTotalObjectsInPool(), 2);
    // The copy released last is returned first: b, then a.
    EXPECT_EQ(pool.Get("Rock"), b);
    EXPECT_EQ(pool.Get("Rock"), a);
    EXPECT_EQ(pool.GetTotalObjectsInPool(), 0);
}

TEST_F(PoolTest, UnknownNamesAndSecondRegistrationsChangeNothing) {
    pool.AddStack(rock, 1);
    GameObject* impostor = GameObject::Create("Rock");
    impostor->SetLayer(7);
    // Stacks are keyed by name, so a second template called Rock is ignored together with its
    // count of 5, and the total stays at 1.
    pool.AddStack(impostor, 5);
    EXPECT_EQ(pool.GetTotalObjectsInPool(), 1);
    EXPECT_EQ(pool.Get("Stone"), nullptr);
    pool.WarmUp("Stone", 2);
    pool.Release("Stone", impostor);
    // A release deactivates the object it takes in; still being active shows that the unknown name
    // left this one alone.
    EXPECT_TRUE(impostor->IsActiveSelf());
    EXPECT_EQ(pool.GetTotalObjectsInPool(), 1);
    // Uses up the single warm copy, so the next request has to build one and reveals which
    // template is in use: layer 3 or the impostor's 7.
    pool.Get("Rock");
    GameObject* fresh = pool.Get("Rock");
    EXPECT_EQ(fresh->GetLayer(), 3);  // from the first template
}

TEST_F(PoolTest, CopyDestroyedWhileInThePoolDropsOut) {
    pool.AddStack(rock, 2);
    GameObject* first = pool.Get("Rock");
    // Puts the copy back on top of its stack, so that after its destruction it is the first one
    // the next request would meet.
    pool.Release("Rock", first);
    Destroy(first);
    // Destroy takes effect with the step, not inside the call, so the world has to advance before
    // the pool is checked.
    World::Get().Step(1.0 / 60.0);
    EXPECT_EQ(pool.GetTotalObjectsInPool(), 1);
    GameObject* next = pool.Get("Rock");
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsDestroyed());
}

TEST_F(PoolTest, EmptyPoolReportsTheHeaderWithZeroCounts) {
    ObjectPool empty;
    EXPECT_EQ(empty.GetReport(),
              "POOL OBJECT STATUS:/n"
              " Number of stack in pool          =0/n"
              " Number of total objects in pool  =0/n"
              "/n");
}

TEST_F(PoolTest, ReportListsEveryStackInRegistrationOrder) {
    GameObject* comet = GameObject::Create("Comet");
    pool.AddStack(rock, 2);
    pool.AddStack(comet, 1);
    // Leaves one Rock of two next to the one Comet, hence a total of 2. By name Comet would come
    // first, so the expected text tells registration order from alphabetical order.
    pool.Get("Rock");
    EXPECT_EQ(pool.GetReport(),
              "POOL OBJECT STATUS:/n"
              " Number of stack in pool          =2/n"
              " Number of total objects in pool  =2/n"
              "Stack Rock count=1/n"
              "Stack Comet count=1/n"
              "/n");
}

// ----- logging -----

namespace {

// Collects what passes through the log with its level. Printing is off, but listeners still
// receive the lines.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetPrintLevel(LogLevel::Error);
        Log::SetPrintEnabled(false);
        id_ = Log::AddListener([this](LogLevel level, const std::string& text) { seen.push_back({level, text}); });
    }
    void TearDown() override {
        Log::RemoveListener(id_);
        DLog::SetLogEnable(false);
        Log::SetPrintEnabled(true);
        Log::SetPrintLevel(LogLevel::Info);
    }
    struct Line {
        LogLevel level;
        std::string text;
        // Lets whole lists be compared at once, so a test checks the level, text, order and number
        // of lines in one step.
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> seen;
    int id_ = 0;
};

}  // namespace

TEST_F(LogTest, FrameworkLoggingFollowsTheBuildSwitchAndIsSilentWhenOff) {
    DLog::SetLogEnable(true);
    // Constructing a DLog overwrites the static switch, so any test that creates one has to set
    // the switch afterwards if it relies on it.
    DLog framework;  // copies the build switch in
    EXPECT_EQ(DLog::LogEnable(), KavroConstants::DEBUG_INTERNAL);
    // Set explicitly, so the silence checked below does not depend on the value of the build
    // constant.
    DLog::SetLogEnable(false);
    DLog::write("x");
    DLog::warning("x");
    DLog::warning(true, "x");
    // The cast selects the overload that takes a context object and passes it none, so this path
    // is covered as well.
    DLog::warning("x", static_cast<const Object*>(nullptr));
    DLog::error("x");
    DLog::error("x", static_cast<const Object*>(nullptr));
    EXPECT_TRUE(seen.empty());
}

TEST_F(LogTest, SwitchedOnEachOperationLogsAtItsLevel) {
    DLog::SetLogEnable(true);
    GameObject* go = World::Get().CreateObject("Panel");
    DLog::write("info");
    // The flag works the opposite way round in the two operations: write(true, ...) logs nothing,
    // while warning(true, ...) logs and warning(false, ...) does not.
    DLog::write(true, "never");
    DLog::warning("warn");
    DLog::warning(false, "quiet");
    DLog::warning(true, "loud");
    // With an object given, its name is added in parentheses after the text.
    DLog::warning("attached", go);
    DLog::error("bad");
    DLog::error("bad attached", go);
    // The collected lines hold their own text, so they can still be compared after the object is
    // gone.
    TestSupport::ResetRuntime();
    EXPECT_EQ(seen, (std::vector<Line>{{LogLevel::Info, "info"},
                                       {LogLevel::Warning, "warn"},
                                       {LogLevel::Warning, "loud"},
                                       {LogLevel::Warning, "attached (Panel)"},
                                       {LogLevel::Error, "bad"},
                                       {LogLevel::Error, "bad attached (Panel)"}}));
}

TEST_F(LogTest, CollectorKeepsTheLastFiftyLines) {
    DLog collector;
    collector.StartReceiveLogs();
    for (int i = 1; i <= 51; ++i) Log::Info("line " + std::to_string(i));
    Log::Warning("careful");
    collector.StopReceiveLogs();
    // Sent after the collector has stopped; it must not push "careful" from the end of the list.
    Log::Info("not collected");
    std::deque<DLog::Log>& logs = collector.GetLogs();
    ASSERT_EQ(logs.size(), 50u);
    EXPECT_EQ(logs.front().message, "line 3");
    EXPECT_EQ(logs.back().message, "careful");
    EXPECT_EQ(logs.back().type, DLog::LogType::Warning);
    EXPECT_TRUE(collector.NewMessagesAvailable());
    EXPECT_EQ(logs.front().ToString(false), "[Log] line 3\n");
    DLog::Log withTrace{"boom", "at Frame()", DLog::LogType::Error};
    // With true the trace follows on a line of its own; with false, as above, only the level and
    // message are written.
    EXPECT_EQ(withTrace.ToString(true), "[Error] boom\nat Frame()\n");
}

TEST(HelperStringFormatTest, WrapsTextInRichTextMarkup) {
    EXPECT_EQ(HelperStringFormat::Colored("Marte", Colors::red), "<color=red>Marte</color>");
    EXPECT_EQ(HelperStringFormat::Colored("Marte", Colors::lightblue), "<color=lightblue>Marte</color>");
    // Any colour text can be passed instead of an enumerator and goes into the tag unchanged.
    EXPECT_EQ(HelperStringFormat::Colored("Marte", "#ff8800"), "<color=#ff8800>Marte</color>");
    EXPECT_EQ(HelperStringFormat::Sized("Sole", 48), "<size=48>Sole</size>");
    EXPECT_EQ(HelperStringFormat::Bold("Luna"), "<b>Luna</b>");
    EXPECT_EQ(HelperStringFormat::Italics("Luna"), "<i>Luna</i>");
    // Fixes the number behind the enumerator: inserting or reordering colours before it changes
    // the value. The name checks below catch names that no longer line up with the enumerators.
    EXPECT_EQ(static_cast<int>(Colors::yellow), 20);
    EXPECT_STREQ(ColorName(Colors::aqua), "aqua");
    EXPECT_STREQ(ColorName(Colors::yellow), "yellow");
}
