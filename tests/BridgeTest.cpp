// The platform bridge: safe defaults, the Android connection check through a
// fake host activity (attached at the first frame), web addresses limited to
// http and https, input locking through the touch dispatcher (the back key
// still working), and the class-wide connection-error subscribers emptied
// with the live bridge.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/Singleton.h"
#include "input/ITouchable.h"
#include "input/InputManager.h"
#include "ui/Bridge.h"
#include "ui/BridgeAndroid.h"
#include "ui/BridgeDesktop.h"
#include "ui/IAndroidHost.h"

using namespace Engine;
using namespace Kavro::Framework;

namespace {

// A host activity whose answers the test sets.
class FakeHost : public IAndroidHost {
public:
    bool present = true;                 // the activity class exists
    std::optional<int> status = 0;       // GetConnectionStatus' result; nothing = the call failed
    // Kept apart so a test can show when the activity is looked up and that the status is not
    // asked for when the lookup fails.
    int attaches = 0, calls = 0;
    bool Attach() override {
        ++attaches;
        return present;
    }
    std::optional<int> GetConnectionStatus() override {
        ++calls;
        return status;
    }
};

// Counts what the input manager hands it.
class CountingTouchable : public ITouchable {
public:
    int began = 0;
    bool TouchBegan(MyTouch) override {
        ++began;
        return true;
    }
    void TouchMoved(MyTouch) override {}
    void TouchEnded(MyTouch) override {}
    void TouchCanceled(MyTouch) override {}
};

// Adds two class-wide settings to the input fixture, log printing and the desktop bridge's address
// opener. Both outlive a single test, so TearDown puts them back.
class BridgeTest : public InputTestSupport::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        Log::SetPrintEnabled(false);
    }
    void TearDown() override {
        // The desktop test installs an opener that holds a reference to a local vector. A failing
        // ASSERT there leaves the test body early with that opener still installed, so it is
        // cleared here and not at the end of the test.
        BridgeDesktop::SetUrlOpener({});
        InputFixture::TearDown();
        Log::SetPrintEnabled(true);
    }
    template <class T>
    T* MakeBridge(const std::string& name = "Bridge") {
        // The object owns the component, so tests get rid of a bridge by destroying its object.
        // The name matters only where a second bridge has to stand beside the first.
        return World::Get().CreateObject(name)->AddComponent<T>();
    }
};

}  // namespace

TEST_F(BridgeTest, DefaultsAnswerConnectedTouchablePermissionTwoAndNoAlert) {
    Bridge* bridge = MakeBridge<Bridge>();
    Frame();
    EXPECT_TRUE(bridge->CheckInternetConnection());
    EXPECT_TRUE(bridge->IsDeviceTouchable());
    EXPECT_FALSE(bridge->CheckAlertMessage());
    EXPECT_EQ(bridge->CheckMicrophonePermissions(), 2);
    // The page, review and settings requests and host messages do nothing.
    bridge->ShowUrl("https://example.org");
    bridge->ShowStoreView("https://example.org/app");
    bridge->ShowReviewController();
    bridge->OpenSettingsApp();
    bridge->CppEventCatcher(Bridge::NOT_CONNECTED);
    EXPECT_EQ(Bridge::Instance(), bridge);
    // Compares the characters, not the pointers, so the text of the constant itself is pinned.
    EXPECT_STREQ(Bridge::NOT_CONNECTED, "notConnected");
}

TEST_F(BridgeTest, AndroidConnectionIsTrueExactlyWhenTheHostReportsZero) {
    struct Case {
        // Also the trace label, so a failure inside the loop tells which row it belongs to.
        const char* name;
        bool present;
        std::optional<int> status;
        bool connected;
        int calls;  // calls to GetConnectionStatus
    };
    // The last row pairs a missing activity with status 1, which would mean "not connected" if it
    // were read. The expected true can therefore come only from the default.
    const Case cases[] = {
        {"status 0", true, 0, true, 1},
        {"status 1", true, 1, false, 1},
        {"status -1", true, -1, false, 1},
        {"status 2", true, 2, false, 1},
        {"the call fails: default", true, std::nullopt, true, 1},
        {"no activity class: default, never called", false, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A bridge is a singleton and a second one is rejected while the first lives, so each row
        // needs a world without the previous row's bridge.
        FreshWorld();
        // Shared with the bridge, so the test can still read the counters after handing the host
        // over.
        auto host = std::make_shared<FakeHost>();
        host->present = c.present;
        host->status = c.status;
        BridgeAndroid* bridge = MakeBridge<BridgeAndroid>();
        bridge->SetHost(host);
        EXPECT_EQ(host->attaches, 0) << "the activity is looked up at the first frame";
        Frame();
        EXPECT_EQ(host->attaches, 1);
        EXPECT_EQ(bridge->IsHostAttached(), c.present);
        EXPECT_EQ(bridge->CheckInternetConnection(), c.connected);
        // The connection was checked once above, so the count is 1 when the activity was found and
        // 0 when it was not. An extra query, say at attach time, would show up here.
        EXPECT_EQ(host->calls, c.calls);
        // Everything else keeps the defaults.
        EXPECT_TRUE(bridge->IsDeviceTouchable());
        EXPECT_EQ(bridge->CheckMicrophonePermissions(), 2);
        EXPECT_FALSE(bridge->CheckAlertMessage());
    }
}

TEST_F(BridgeTest, AndroidBridgeWithoutAHostKeepsTheDefaults) {
    // SetHost is left out on purpose: this is the path with no host object at all, unlike the row
    // above where a host exists but its Attach fails.
    BridgeAndroid* bridge = MakeBridge<BridgeAndroid>();
    Frame();
    EXPECT_FALSE(bridge->IsHostAttached()) << "a desktop build has no Java VM";
    EXPECT_TRUE(bridge->CheckInternetConnection());
}

TEST_F(BridgeTest, DesktopBridgeHandsOnlyHttpAndHttpsAddressesToTheSystem) {
    std::vector<std::string> opened;
    // Stands in for the system's opener: it records the address and reports success, so a false
    // LastUrlOpened in the table can come only from the bridge's own check.
    BridgeDesktop::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    BridgeDesktop* bridge = MakeBridge<BridgeDesktop>();
    Frame();
    struct Case {
        const char* url;
        bool allowed;
    };
    // The refused rows cover other schemes, a space or line break inside an https address, shell
    // text, a scheme with no host and an empty string. The upper-case row shows that the scheme is
    // matched without regard to case.
    const Case cases[] = {
        {"https://www.example.org/lumivarra", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"; rm -rf ~", false},
        {"https://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Runs each address through ShowUrl and then ShowStoreView, since both must apply the same
        // check.
        for (int store = 0; store < 2; ++store) {
            opened.clear();
            if (store) bridge->ShowStoreView(c.url);
            else bridge->ShowUrl(c.url);
            // The javascript row comes right after an accepted one, so a refusal has to set the
            // result back to false; a value left over from the previous address would fail here.
            EXPECT_EQ(bridge->LastUrlOpened(), c.allowed);
            if (c.allowed) {
                ASSERT_EQ(opened.size(), 1u);
                EXPECT_EQ(opened[0], c.url) << "handed on unchanged";
            } else {
                EXPECT_TRUE(opened.empty());
            }
        }
    }
    // The system refusing an allowed address is reported too.
    BridgeDesktop::SetUrlOpener([](const std::string&) { return false; });
    bridge->ShowUrl("https://example.org");
    EXPECT_FALSE(bridge->LastUrlOpened());
}

TEST_F(BridgeTest, LockAndUnlockInputLeaveTouchDispatchAsItWasAndTheBackKeyWorksWhileLocked) {
    // An Android bridge behind a base pointer; locking goes through the base interface.
    Bridge* bridge = MakeBridge<BridgeAndroid>();
    CountingTouchable touchable;
    int backs = 0;
    manager->onBackButton.Subscribe([&backs] { ++backs; });
    Frame();
    manager->RegisterObject(&touchable, 1, false);
    // One frame with the touchable registered before the lock, so a count of zero below is due to
    // the lock and not to a late registration.
    Frame();

    bridge->LockInput();
    EXPECT_TRUE(manager->lockTouch);
    Down(1, {100, 100});
    Frame();
    // The finger is lifted while still locked, so no half-finished touch is left over when input
    // is unlocked.
    Up(1, {100, 100});
    Frame();
    EXPECT_EQ(touchable.began, 0) << "no touch dispatched while locked";
    Key(KeyCode::Escape, true);
    Frame();
    Key(KeyCode::Escape, false);
    Frame();
    // The key went down and up again over two frames, yet counts as one back action.
    EXPECT_EQ(backs, 1) << "the back key still reaches its subscribers";

    bridge->UnlockInput();
    EXPECT_FALSE(manager->lockTouch);
    Down(2, {200, 200});
    Frame();
    Up(2, {200, 200});
    Frame();
    // One, not two: the touch made during the lock is neither delivered late nor counted, and only
    // finger 2 arrives.
    EXPECT_EQ(touchable.began, 1);
    // The touchable is a local of this test, so the manager must let go of it before the test
    // returns.
    manager->UnRegisterObject(&touchable);
    Frame();
}

TEST_F(BridgeTest, ConnectionErrorSubscribersAreDroppedWithTheLiveBridge) {
    Bridge* bridge = MakeBridge<Bridge>();
    Frame();
    int first = 0, second = 0;
    // The id is the only handle for unsubscribing. The second subscriber's id is not kept, because
    // that one is meant to stay until the bridge goes.
    const int firstId = Bridge::SubscribeConnectionError([&first] { ++first; });
    Bridge::SubscribeConnectionError([&second] { ++second; });
    bridge->ThrowConnectionErrorEvent();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    Bridge::UnsubscribeConnectionError(firstId);
    bridge->ThrowConnectionErrorEvent();
    EXPECT_EQ(first, 1);
    // The first counter stays at 1 while the second goes to 2, so removing one id leaves the other
    // subscriber in place.
    EXPECT_EQ(second, 2);

    // A rejected duplicate does not take the live bridge's subscribers along.
    MakeBridge<BridgeDesktop>("Bridge2");
    EXPECT_EQ(Bridge::Instance(), bridge);
    // The one left is the second subscriber. The list belongs to the class, so a duplicate that
    // cleared it on its way out would leave 0 here.
    EXPECT_EQ(Bridge::ConnectionErrorSubscriberCount(), 1);

    World::Get().Destroy(bridge->GetGameObject());
    // The check waits for a frame after Destroy, so the bridge's removal has been carried out by
    // then.
    Frame();
    EXPECT_EQ(Bridge::ConnectionErrorSubscriberCount(), 0);

    // A new bridge (a new run) starts without subscribers; they subscribe again.
    SingletonRuns::ForgetAll();
    Bridge* next = MakeBridge<BridgeDesktop>();
    Frame();
    next->ThrowConnectionErrorEvent();
    // Still 2, the value from before the old bridge was destroyed: the event fired but found
    // nobody subscribed.
    EXPECT_EQ(second, 2);
    Bridge::SubscribeConnectionError([&second] { ++second; });
    next->ThrowConnectionErrorEvent();
    EXPECT_EQ(second, 3);
    // The last subscriber holds a reference to the local counter. Destroying the bridge empties
    // the class-wide list before that counter goes out of scope.
    World::Get().Destroy(next->GetGameObject());
    Frame();
}
