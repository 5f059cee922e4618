// The TV remote driven through the engine's key input (its desktop stand-ins:
// Return = touch-pad click, arrows = directional swipes, M = menu, Space =
// play/pause): navigation within the cone, click toggling, the long press,
// layers and the locks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "input/IRemoteTv.h"
#include "input/RemoteTvManager.h"

using namespace Engine;
using namespace Kavro::Framework;
using InputTestSupport::InputFixture;
using Calls = std::vector<std::string>;
using Dir = RemoteTvManager::SwipeDirections;

namespace {

// A focusable object that logs what it is told.
class Focusable : public Component, public IRemoteTv {
public:
    // The log belongs to the fixture, not to this component. Item() sets the pointer right after
    // AddComponent, and Write() dereferences it without a check, so a Focusable made any other way
    // needs it set before the manager can call it.
    Calls* calls = nullptr;
    Vec2 position{0};
    bool selectable = true;
    void Selected() override { Write("Selected"); }
    void Deselected() override { Write("Deselected"); }
    void Activated() override { Write("Activated"); }
    void Deactivated() override { Write("Deactivated"); }
    bool IsSelectable() override { return selectable; }
    Vec2 GetPosition() override { return position; }

private:
    // Entries take the form "name:event", so callbacks of several objects and the manager's own
    // events can share one vector and be compared in order.
    void Write(const char* what) { calls->push_back(GetName() + ":" + what); }
};

// Focusable callbacks and manager events go into the same log, so one comparison with an expected
// list checks what happened, in which order, and that nothing else did.
class RemoteTvTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        Prepare();
    }
    // Kept apart from SetUp() because the table tests call it again for each case: every case gets
    // a new manager with default settings, its own subscriptions and an empty log.
    void Prepare() {
        FreshWorld();
        calls.clear();
        remote = GameObject::Create("RemoteTvManager")->AddComponent<RemoteTvManager>();
        remote->OnTouchPadClickRaw.Subscribe([this] { calls.push_back("click"); });
        remote->OnTouchPadHoldRaw.Subscribe([this] { calls.push_back("hold"); });
        remote->OnTouchPadPressedRaw.Subscribe([this] { calls.push_back("pressed"); });
        // The object passed may be null; Name() then logs "none" instead of dereferencing it.
        remote->OnTouchPadPressedDown.Subscribe([this](GameObject* go) { calls.push_back("down:" + Name(go)); });
        remote->OnTouchPadReleased.Subscribe([this](GameObject* go) { calls.push_back("released:" + Name(go)); });
        remote->OnMenuPressed.Subscribe([this] { calls.push_back("menu"); });
        remote->OnPlayPausePressed.Subscribe([this] { calls.push_back("playpause"); });
        remote->OnSwipe.Subscribe([this](Dir d) { calls.push_back("swipe:" + std::to_string(static_cast<int>(d))); });
        // The manager needs its first frame before a test begins: lockPlatform, for one, is set
        // there.
        Frame();
    }
    // The tag decides which layer an item belongs to: AddLayer("Remote", ...) navigates among
    // items tagged "Remote", so an item with another tag exists in the world without being a
    // candidate.
    GameObject* Item(const std::string& name, Vec2 position, const std::string& tag = "Remote", bool selectable = true) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        auto* f = go->AddComponent<Focusable>();
        f->calls = &calls;
        f->position = position;
        f->selectable = selectable;
        return go;
    }
    static std::string Name(const GameObject* go) { return go ? go->GetName() : "none"; }
    // The key stays down for 1 + heldFrames frames, then one more frame runs with it up so that
    // the manager sees the release. Clicks are reported on release, so without that last frame
    // they would be missing from the log.
    void Press(KeyCode key, int heldFrames = 1) {
        Key(key, true);
        Frame(1 + heldFrames);
        Key(key, false);
        Frame();
    }
    // Tells two empty states apart: "no layer" when the stack holds nothing, "none" when the top
    // layer has no selected item.
    std::string Focused() {
        StackElement* top = remote->Top();
        return top ? Name(top->currentSelectedItem.Get()) : "no layer";
    }

    RemoteTvManager* remote = nullptr;
    Calls calls;
};

}  // namespace

TEST_F(RemoteTvTest, NavigationPicksTheNearestSelectableObjectInsideTheCone) {
    struct Case {
        const char* name;
        bool wideCone;
        KeyCode arrow;
        const char* expected;  // newly focused object, or "Center" when nothing qualifies
    };
    const Case cases[] = {
        {"up, 49 degrees: the diagonal is nearest", true, KeyCode::Up, "Diagonal"},
        {"up, 22.5 degrees: the diagonal is outside", false, KeyCode::Up, "Steep"},
        {"right, 49 degrees", true, KeyCode::Right, "Diagonal"},
        {"right, 22.5 degrees: the level one", false, KeyCode::Right, "Level"},
        {"left: the level one on that side", true, KeyCode::Left, "LeftLevel"},
        {"down: nothing below", true, KeyCode::Down, "Center"},
    };
    for (const Case& c : cases) {
        Prepare();
        GameObject* center = Item("Center", {0, 0});
        // Worked for Up with 49 degrees: Diagonal (45 degrees, 4.24 away) beats Steep (4.27) and
        // High (6). With 22.5 degrees Diagonal drops out and Steep, at 20.6, wins over High. For
        // Right, Diagonal is again 45 degrees off and nearer than Level (5 away), until the narrow
        // cone leaves only Level.
        Item("High", {0, 6});            // straight up, far
        Item("Diagonal", {3, 3});        // 45 degrees, 4.24 away
        Item("Steep", {1.5f, 4});        // 20.6 degrees off up, 4.27 away
        Item("Level", {5, 0});           // level: never above or below
        Item("LeftLevel", {-2, 0});
        // About 1.12 away and 26.6 degrees off up, so in the wide cone it would win if
        // IsSelectable() were not asked.
        Item("Blocked", {0.5f, 1}, "Remote", false);  // nearest, but not selectable
        Item("Elsewhere", {0.2f, 2}, "OtherLayer");    // not in the layer
        Frame();
        remote->AddLayer("Remote", center);
        remote->ChangeThresholdAngle(c.wideCone);
        EXPECT_FLOAT_EQ(remote->ThresholdForCone, c.wideCone ? 49.0f : 22.5f);
        // Drops what AddLayer reported while giving Center the focus, so that only the key press
        // is compared.
        calls.clear();
        Press(c.arrow);
        EXPECT_EQ(Focused(), c.expected) << c.name;
        // A swipe is reported even when no item qualifies. In that case it is the only entry: the
        // focus stays on Center, with no Deselected and Selected pair.
        Calls expected{"swipe:" + std::to_string(static_cast<int>(remote->currentSwipeDir))};
        if (std::string(c.expected) != "Center") {
            expected.push_back("Center:Deselected");
            expected.push_back(std::string(c.expected) + ":Selected");
        }
        EXPECT_EQ(calls, expected) << c.name;
    }
}

TEST_F(RemoteTvTest, ALongPressReportsOnlyTheHoldAShortOneClicksAndToggles) {
    struct Case {
        double seconds;
        bool hold;
    };
    // The times lie on both sides of the hold threshold: 1.9 s still clicks, 2.1 s already holds.
    for (const Case& c : {Case{0.5, false}, Case{1.9, false}, Case{2.1, true}, Case{3.0, true}}) {
        Prepare();
        GameObject* center = Item("Center", {0, 0});
        Frame();
        remote->AddLayer("Remote", center);
        calls.clear();
        // Seconds become frames by dividing by the fixture's frame time. Rounding matters because
        // a quotient just below a whole number would otherwise lose a frame.
        Press(RemoteTvManager::TOUCH_PAD_KEY, static_cast<int>(std::lround(c.seconds / dt)));
        // "down" and "pressed" come first in both cases, as the length of the press is not known
        // yet. A hold then replaces the activation, the click and the release event altogether.
        const Calls expected = c.hold ? Calls{"down:Center", "pressed", "hold"}
                                      : Calls{"down:Center", "pressed", "Center:Activated", "click", "released:Center"};
        EXPECT_EQ(calls, expected) << c.seconds << " s";
        EXPECT_EQ(remote->GetHoldStatus(), c.hold) << c.seconds << " s";
        EXPECT_FALSE(remote->LockSelectionForPression);
    }
}

TEST_F(RemoteTvTest, TwoClicksActivateThenDeactivateUnlessActivationIsLocked) {
    GameObject* center = Item("Center", {0, 0});
    Frame();
    remote->AddLayer("Remote", center);
    calls.clear();
    Press(KeyCode::Return);
    Press(KeyCode::Return);
    EXPECT_EQ(calls, (Calls{"down:Center", "pressed", "Center:Activated", "click", "released:Center", "down:Center",
                            "pressed", "Center:Deactivated", "click", "released:Center"}));
    calls.clear();
    // This lock stops only activation: the press, the click and the release are still reported,
    // but Center gets neither Activated nor Deactivated.
    remote->LockUnlockRemotes(true);
    Press(KeyCode::Return);
    EXPECT_EQ(calls, (Calls{"down:Center", "pressed", "click", "released:Center"}));
    calls.clear();
    // The manager lock goes further: neither the click nor the arrow leaves an entry, not even the
    // swipe.
    remote->LockUnlockManager(true);
    Press(KeyCode::Return);
    Press(KeyCode::Up);
    EXPECT_TRUE(calls.empty());
}

TEST_F(RemoteTvTest, LayersTakeTheFocusAndGiveItBack) {
    GameObject* center = Item("Center", {0, 0});
    GameObject* ok = Item("Ok", {0, -2}, "Popup");
    Frame();
    remote->AddLayer("Remote", center);
    Press(KeyCode::Return);  // activates Center, which opens the pop-up
    remote->AddLayer("Popup", ok);
    EXPECT_EQ(Focused(), "Ok");
    calls.clear();
    // The log holds a single entry, so the focus returns to Center without a second Selected, and
    // Ok is not told Deselected.
    remote->RemoveLayer();
    EXPECT_EQ(calls, (Calls{"Center:Deactivated"})) << "the pop-up's opener is deactivated";
    EXPECT_EQ(Focused(), "Center");

    // A layer below with nothing activated gets nothing activated.
    remote->AddLayer("Popup", ok);
    calls.clear();
    remote->RemoveLayer();
    EXPECT_TRUE(calls.empty());

    // The last layer: the stack empties and nothing else happens, also for keys.
    remote->RemoveLayer();
    EXPECT_EQ(Focused(), "no layer");
    // Makes sure the manager is unlocked, so that the silence that follows is due to the empty
    // stack and not to a lock.
    remote->LockUnlockManager(false);
    Press(KeyCode::Return);
    Press(KeyCode::Right);
    EXPECT_TRUE(calls.empty());
}

TEST_F(RemoteTvTest, ForceSelectionDeactivatesAndMovesTheFocus) {
    GameObject* center = Item("Center", {0, 0});
    GameObject* other = Item("Other", {4, 0});
    Frame();
    remote->AddLayer("Remote", center);
    Press(KeyCode::Return);
    calls.clear();
    // The order matters to listeners: the old item is deactivated before it loses the focus, and
    // only then is the new one selected.
    remote->ForceSelection(other);
    EXPECT_EQ(calls, (Calls{"Center:Deactivated", "Center:Deselected", "Other:Selected"}));
    calls.clear();
    remote->ForceSelection(other);
    EXPECT_TRUE(calls.empty()) << "nothing activated, already focused";
    Press(KeyCode::Return);
    EXPECT_EQ(remote->Top()->currentActivatedItem.Get(), other);
}

TEST_F(RemoteTvTest, MenuAndPlayPauseAreSilentWhileThePlatformOrMenuLockHolds) {
    GameObject* center = Item("Center", {0, 0});
    Frame();
    remote->AddLayer("Remote", center);
    EXPECT_TRUE(remote->lockPlatform) << "set at the first frame";
    calls.clear();
    Press(RemoteTvManager::MENU_KEY);
    Press(RemoteTvManager::PLAY_PAUSE_KEY);
    EXPECT_TRUE(calls.empty());

    // Cleared by hand so that the remaining locks can be tested; it stays false through Reset()
    // and Restart(), or the last menu press below would not be logged.
    remote->lockPlatform = false;
    remote->LockUnlockRemotes(true);
    Press(RemoteTvManager::MENU_KEY);
    EXPECT_FALSE(remote->LockActivationSelection) << "the menu button releases the activation lock";
    Press(RemoteTvManager::PLAY_PAUSE_KEY);
    EXPECT_EQ(calls, (Calls{"menu", "playpause"}));

    calls.clear();
    // Reset() sets all three locks and empties the layer stack. Restart() lifts the locks but adds
    // no layer, and the menu button is reported again even so.
    remote->Reset();
    EXPECT_TRUE(remote->lockManager && remote->LockActivationSelection && remote->lockMenuPause);
    EXPECT_EQ(Focused(), "no layer");
    Press(RemoteTvManager::MENU_KEY);
    EXPECT_TRUE(calls.empty());
    remote->Restart();
    EXPECT_FALSE(remote->lockManager || remote->LockActivationSelection || remote->lockMenuPause);
    Press(RemoteTvManager::MENU_KEY);
    EXPECT_EQ(calls, (Calls{"menu"}));
}
