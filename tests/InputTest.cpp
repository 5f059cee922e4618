// Raw touch and key state: phases, queuing across frames, finger ids, tap
// counts and key edges, all on a fixed frame clock.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"

using Engine::Input;
using Engine::KeyCode;
using Engine::Touch;
using Engine::TouchPhase;
using Engine::Vec2;
using Raw = Engine::Input::RawTouch;

namespace {

// Every BeginFrame call below passes this height, and the positions expected in the tables are
// worked out by hand as 1000 minus y from the top: 880 becomes 120. Changing the height means
// rewriting those literals.
constexpr int ScreenHeight = 1000;
constexpr double FrameSeconds = 1.0 / 60.0;

// Holds the four arguments of one FeedTouch call. The platform id is 64 bits wide because the
// table feeds 12345678901, which does not fit in 32 bits, and it is signed because -5 is fed too.
struct RawEvent {
    Raw kind;
    int64_t platformId;
    float x;
    float yFromTop;
};

// Compared field by field with EXPECT_EQ, so floats must match exactly. The table keeps to
// whole-number pixels, which a float of this size holds without rounding.
struct Expected {
    int fingerId;
    TouchPhase phase;
    Vec2 position;  // bottom-left origin
    // Change since the position reported one frame earlier, with y growing upwards: from (10, 900)
    // to (30, 880), both from the top, it is (20, 20).
    Vec2 delta;
    int tapCount;
};

// One frame: events fed before BeginFrame, then the touch list it must give.
struct Frame {
    // May be empty: BeginFrame still runs, and that is how the table shows queued events coming
    // out in later frames.
    std::vector<RawEvent> feed;
    // Order counts, because the list is compared index by index. When a freed finger id is reused,
    // the new touch stands after those still down, so id 1 can come before id 0.
    std::vector<Expected> expect;
};

struct TouchCase {
    std::string name;
    std::vector<Frame> frames;
};

const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    // Reached only by a value that matches none of the cases, since each of them returns. It also
    // keeps the function from running off its end without a result.
    return "?";
}

// Builds the text shown next to a failed check. std::to_string prints floats with six decimals, so
// x = 10 reads 10.000000, and an empty list reads (none) instead of leaving a blank in the
// message.
std::string Describe(const std::vector<Touch>& touches) {
    std::string out;
    for (const Touch& t : touches) {
        out += "{id " + std::to_string(t.fingerId) + " " + PhaseName(t.phase) + " pos " +
               std::to_string(t.position.x) + "," + std::to_string(t.position.y) + " delta " +
               std::to_string(t.deltaPosition.x) + "," + std::to_string(t.deltaPosition.y) + " taps " +
               std::to_string(t.tapCount) + "} ";
    }
    return out.empty() ? "(none)" : out;
}

// Input is used through static calls, so contacts, held keys and tap memory would pass from one
// test to the next. Clearing on both sides lets a test start empty whatever ran before it.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Clear(); }
    void TearDown() override { Input::Clear(); }
};

// GoogleTest finds this overload through the namespace of the parameter type, so it has to stay
// beside TouchCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }

class TouchSequenceTest : public InputTest, public ::testing::WithParamInterface<TouchCase> {};

// y from top 900 on a 1000-pixel screen is y = 100 from the bottom.
const std::vector<TouchCase> TouchCases = {
    {"DownGivesBeganAtFlippedPosition",
     {{{{Raw::Down, 7, 10, 900}}, {{0, TouchPhase::Began, {10, 100}, {0, 0}, 1}}}}},
    {"HeldWithoutMotionIsStationary",
     {{{{Raw::Down, 7, 10, 900}}, {{0, TouchPhase::Began, {10, 100}, {0, 0}, 1}}},
      {{}, {{0, TouchPhase::Stationary, {10, 100}, {0, 0}, 1}}},
      {{{Raw::Move, 7, 10, 900}}, {{0, TouchPhase::Stationary, {10, 100}, {0, 0}, 1}}}}},
    {"MovesWithinAFrameMergeIntoOneDelta",
     {{{{Raw::Down, 7, 10, 900}}, {{0, TouchPhase::Began, {10, 100}, {0, 0}, 1}}},
      {{{Raw::Move, 7, 15, 890}, {Raw::Move, 7, 30, 880}}, {{0, TouchPhase::Moved, {30, 120}, {20, 20}, 1}}},
      {{}, {{0, TouchPhase::Stationary, {30, 120}, {0, 0}, 1}}}}},
    {"EndedIsReportedOnceThenRemoved",
     {{{{Raw::Down, 7, 10, 900}}, {{0, TouchPhase::Began, {10, 100}, {0, 0}, 1}}},
      {{{Raw::Up, 7, 12, 900}}, {{0, TouchPhase::Ended, {12, 100}, {2, 0}, 1}}},
      {{}, {}}}},
    {"DownAndUpBetweenFramesGiveBeganThenEnded",
     {{{{Raw::Down, 7, 10, 900}, {Raw::Up, 7, 10, 900}}, {{0, TouchPhase::Began, {10, 100}, {0, 0}, 1}}},
      {{}, {{0, TouchPhase::Ended, {10, 100}, {0, 0}, 1}}},
      {{}, {}}}},
    {"MovesAfterADownInTheSameFrameWaitForTheNextFrame",
     {{{{Raw::Down, 7, 10, 900}, {Raw::Move, 7, 50, 900}, {Raw::Up, 7, 60, 900}},
       {{0, TouchPhase::Began, {10, 100}, {0, 0}, 1}}},
      {{}, {{0, TouchPhase::Ended, {60, 100}, {50, 0}, 1}}},
      {{}, {}}}},
    {"TwoQuickTapsOfOneFingerKeepEveryTransition",
     {{{{Raw::Down, 7, 10, 900}, {Raw::Up, 7, 10, 900}, {Raw::Down, 7, 12, 900}, {Raw::Up, 7, 12, 900}},
       {{0, TouchPhase::Began, {10, 100}, {0, 0}, 1}}},
      {{}, {{0, TouchPhase::Ended, {10, 100}, {0, 0}, 1}}},
      {{}, {{0, TouchPhase::Began, {12, 100}, {0, 0}, 2}}},
      {{}, {{0, TouchPhase::Ended, {12, 100}, {0, 0}, 2}}},
      {{}, {}}}},
    {"CancelIsReportedOnceAndKeepsThePosition",
     {{{{Raw::Down, 7, 10, 900}}, {{0, TouchPhase::Began, {10, 100}, {0, 0}, 1}}},
      {{{Raw::Cancel, 7, 0, 0}}, {{0, TouchPhase::Canceled, {10, 100}, {0, 0}, 1}}},
      {{}, {}}}},
    {"EventsForAFingerThatIsNotDownAreDropped",
     {{{{Raw::Move, 7, 10, 900}, {Raw::Up, 7, 10, 900}, {Raw::Cancel, 8, 0, 0}}, {}}, {{}, {}}}},
    {"SecondDownOfAHeldFingerCountsAsAMove",
     {{{{Raw::Down, 7, 10, 900}}, {{0, TouchPhase::Began, {10, 100}, {0, 0}, 1}}},
      {{{Raw::Down, 7, 20, 900}}, {{0, TouchPhase::Moved, {20, 100}, {10, 0}, 1}}}}},
    {"FingerIdsAreSmallStableAndReused",
     {{{{Raw::Down, 12345678901, 10, 900}, {Raw::Down, -5, 500, 500}},
       {{0, TouchPhase::Began, {10, 100}, {0, 0}, 1}, {1, TouchPhase::Began, {500, 500}, {0, 0}, 1}}},
      {{{Raw::Up, 12345678901, 10, 900}},
       {{0, TouchPhase::Ended, {10, 100}, {0, 0}, 1}, {1, TouchPhase::Stationary, {500, 500}, {0, 0}, 1}}},
      {{{Raw::Down, 99, 800, 100}},
       {{1, TouchPhase::Stationary, {500, 500}, {0, 0}, 1}, {0, TouchPhase::Began, {800, 900}, {0, 0}, 1}}}}},
    {"MouseKeepsItsOwnFingerId",
     {{{{Raw::Down, Input::MouseFingerId, 10, 900}, {Raw::Down, 3, 300, 300}},
       {{Input::MouseFingerId, TouchPhase::Began, {10, 100}, {0, 0}, 1},
        {0, TouchPhase::Began, {300, 700}, {0, 0}, 1}}},
      {{{Raw::Move, Input::MouseFingerId, 20, 900}},
       {{Input::MouseFingerId, TouchPhase::Moved, {20, 100}, {10, 0}, 1},
        {0, TouchPhase::Stationary, {300, 700}, {0, 0}, 1}}}}},
    {"FingersDoNotBlockEachOther",
     {{{{Raw::Down, 1, 10, 900}, {Raw::Up, 1, 10, 900}, {Raw::Down, 2, 500, 900}, {Raw::Move, 2, 510, 900}},
       // Finger 2's move waits behind its own Down, not behind finger 1.
       {{0, TouchPhase::Began, {10, 100}, {0, 0}, 1}, {1, TouchPhase::Began, {500, 100}, {0, 0}, 1}}},
      {{},
       {{0, TouchPhase::Ended, {10, 100}, {0, 0}, 1}, {1, TouchPhase::Moved, {510, 100}, {10, 0}, 1}}}}},
};

// Plays one table case: feed the events of a frame, begin the frame, compare the whole touch list,
// then go on. State carries over between frames, so a wrong early frame can spoil the later ones;
// the trace gives the frame number.
TEST_P(TouchSequenceTest, GivesTheExpectedTouchesEveryFrame) {
    const TouchCase& c = GetParam();
    double time = 0;
    for (size_t f = 0; f < c.frames.size(); ++f) {
        for (const RawEvent& e : c.frames[f].feed) Input::FeedTouch(e.kind, e.platformId, e.x, e.yFromTop);
        // The clock moves before BeginFrame, so the first frame runs at 1/60 s and no two frames
        // share a time.
        time += FrameSeconds;
        Input::BeginFrame(time, ScreenHeight);
        const auto& touches = Input::Touches();
        const auto& expect = c.frames[f].expect;
        // Set before the size check, so that a wrong number of touches also prints what was
        // reported.
        SCOPED_TRACE("frame " + std::to_string(f) + ": " + Describe(touches));
        // Must be ASSERT: the loop below indexes the touches by the size of the expected list, and
        // a shorter list would be read past its end.
        ASSERT_EQ(touches.size(), expect.size());
        ASSERT_EQ(Input::TouchCount(), static_cast<int>(expect.size()));
        for (size_t i = 0; i < expect.size(); ++i) {
            EXPECT_EQ(touches[i].fingerId, expect[i].fingerId) << "touch " << i;
            EXPECT_EQ(touches[i].phase, expect[i].phase) << "touch " << i;
            EXPECT_EQ(touches[i].position, expect[i].position) << "touch " << i;
            EXPECT_EQ(touches[i].deltaPosition, expect[i].delta) << "touch " << i;
            EXPECT_EQ(touches[i].tapCount, expect[i].tapCount) << "touch " << i;
            // The indexed access has to agree with the list, in the same order.
            Touch viaIndex = Input::GetTouch(static_cast<int>(i));
            EXPECT_EQ(viaIndex.fingerId, touches[i].fingerId);
            EXPECT_EQ(viaIndex.phase, touches[i].phase);
        }
    }
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits and underscores. A name with a blank would be refused by GoogleTest.
INSTANTIATE_TEST_SUITE_P(Input, TouchSequenceTest, ::testing::ValuesIn(TouchCases),
                         [](const auto& info) { return info.param.name; });

// A tap: down at one frame, up at the next. Returns the tap count reported
// when it began.
int TapAt(double& time, float x, float yFromTop, int64_t platformId = 1) {
    // The clock is not advanced before this first frame, so the contact begins exactly at the time
    // passed in. Gaps added by the caller therefore run from the end of one tap to the beginning
    // of the next.
    Input::FeedTouch(Raw::Down, platformId, x, yFromTop);
    Input::BeginFrame(time, ScreenHeight);
    // Index 0 is the new contact only while no other finger is down. A tap that ended in the frame
    // before is gone by now, since an ended touch is reported for one frame.
    int taps = Input::GetTouch(0).tapCount;
    Input::FeedTouch(Raw::Up, platformId, x, yFromTop);
    // The caller's clock moves with it: on return it stands at the frame in which the finger went
    // up.
    time += FrameSeconds;
    Input::BeginFrame(time, ScreenHeight);
    return taps;
}

struct TapCase {
    std::string name;
    double gapSeconds;  // from the frame the first tap ended to the frame the second began
    float dx, dy;       // offset of the second tap, pixels
    int expectedTaps;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class TapCountTest : public InputTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapCountTest, SecondTapCountsFromTimeAndDistance) {
    const TapCase& c = GetParam();
    double time = 10.0;
    // The first tap has to count as 1, or the second count would say nothing about the gap and the
    // offset.
    ASSERT_EQ(TapAt(time, 100, 100), 1);
    time += c.gapSeconds;
    EXPECT_EQ(TapAt(time, 100 + c.dx, 100 + c.dy), c.expectedTaps);
}

// The limits are tried from both sides: 0.3 s still counts and 0.35 s does not, 40 pixels still
// count. The offset (30, 30) stays below 40 on both axes but is about 42.4 pixels long, so the
// straight distance decides.
INSTANTIATE_TEST_SUITE_P(Input, TapCountTest,
                         ::testing::Values(TapCase{"QuickAndCloseIsADoubleTap", 0.1, 5, 5, 2},
                                           TapCase{"AtTheTimeLimitStillCounts", 0.3, 0, 0, 2},
                                           TapCase{"AtTheDistanceLimitStillCounts", 0.1, 40, 0, 2},
                                           TapCase{"TooLateStartsAgain", 0.35, 0, 0, 1},
                                           TapCase{"TooFarStartsAgain", 0.1, 30, 30, 1}),
                         [](const auto& info) { return info.param.name; });

// Each tap begins 0.1 s after the one before it ended and 2 pixels or less away, so the count
// climbs to 3. The last pause of 0.5 s is past the limit and the count falls back to 1.
TEST_F(InputTest, TapCountKeepsGrowingWithRepeatedQuickTaps) {
    double time = 1.0;
    EXPECT_EQ(TapAt(time, 50, 50), 1);
    time += 0.1;
    EXPECT_EQ(TapAt(time, 52, 50), 2);
    time += 0.1;
    EXPECT_EQ(TapAt(time, 54, 50, 9), 3);  // another platform id counts too
    time += 0.5;
    EXPECT_EQ(TapAt(time, 54, 50), 1);
}

TEST_F(InputTest, CanceledContactIsNotATapAndBreaksTheChain) {
    double time = 1.0;
    EXPECT_EQ(TapAt(time, 50, 50), 1);
    time += 0.05;
    Input::FeedTouch(Raw::Down, 1, 50, 50);
    Input::BeginFrame(time, ScreenHeight);
    // The count is given when the contact begins, so this one already reports 2 although it will
    // not end as a tap.
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
    Input::FeedTouch(Raw::Cancel, 1, 0, 0);
    time += FrameSeconds;
    Input::BeginFrame(time, ScreenHeight);
    ASSERT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // The next contact begins about 0.083 s after the first tap ended (0.05 plus two frames), well
    // inside the 0.3 s limit. Time alone would therefore not explain a count of 1.
    time += FrameSeconds;
    // Quick and close to both earlier contacts: chaining from the first tap
    // would give 2, counting the canceled contact as a tap would give 3.
    EXPECT_EQ(TapAt(time, 50, 50), 1);
}

// A finger id of -1 marks the default touch, which an index below zero, one past the end or an
// empty list gives. Id 0 cannot serve for that, as it belongs to the first real finger.
TEST_F(InputTest, GetTouchOutOfRangeGivesADefaultTouch) {
    Input::BeginFrame(0, ScreenHeight);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
    Input::FeedTouch(Raw::Down, 1, 5, 5);
    Input::BeginFrame(0.1, ScreenHeight);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, -1);
}

TEST_F(InputTest, ManyMovesBetweenFramesKeepOnlyTheLastPosition) {
    Input::FeedTouch(Raw::Down, 1, 0, 1000);
    Input::BeginFrame(0, ScreenHeight);
    // The last move leaves x at 10000 % 700 = 200 and the Up then carries 123. The moves and the
    // Up share one frame, so the delta is taken from the Began position: 123 - 0, not 123 - 200.
    for (int i = 1; i <= 10000; ++i) Input::FeedTouch(Raw::Move, 1, static_cast<float>(i % 700), 1000);
    Input::FeedTouch(Raw::Up, 1, 123, 1000);
    Input::BeginFrame(FrameSeconds, ScreenHeight);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(123, 0));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(123, 0));
}

// Fills each kind of state before clearing: a finished tap, a contact and a key already reported,
// and a contact and a key still queued.
TEST_F(InputTest, ClearForgetsContactsQueuedEventsKeysAndTaps) {
    double time = 1.0;
    TapAt(time, 50, 50);
    Input::FeedTouch(Raw::Down, 2, 10, 10);
    Input::FeedKey(KeyCode::A, true);
    Input::BeginFrame(time, ScreenHeight);
    Input::FeedTouch(Raw::Down, 3, 10, 10);
    Input::FeedKey(KeyCode::B, true);
    Input::Clear();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    // A further frame is needed to show that the queue went too; events left in it would come out
    // here.
    Input::BeginFrame(time + 0.01, ScreenHeight);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::B));
    Input::FeedTouch(Raw::Down, 4, 50, 50);
    Input::BeginFrame(time + 0.02, ScreenHeight);
    // Same place as the tap above and 0.02 s after its end, so a remembered tap would make this 2.
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

// Key state after each frame: held, went down, went up.
struct KeyFrame {
    std::vector<std::pair<KeyCode, bool>> feed;
    bool held, down, up;
};

struct KeyCase {
    std::string name;
    std::vector<KeyFrame> frames;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeySequenceTest : public InputTest, public ::testing::WithParamInterface<KeyCase> {};

// Plays the key table like the touch table, but asks only about Space, whichever keys are fed.
// That is how the case with other keys shows that they leave it alone.
TEST_P(KeySequenceTest, GivesTheExpectedEdgesEveryFrame) {
    const KeyCase& c = GetParam();
    for (size_t f = 0; f < c.frames.size(); ++f) {
        for (auto [key, down] : c.frames[f].feed) Input::FeedKey(key, down);
        Input::BeginFrame(static_cast<double>(f) * FrameSeconds, ScreenHeight);
        SCOPED_TRACE("frame " + std::to_string(f));
        EXPECT_EQ(Input::GetKey(KeyCode::Space), c.frames[f].held);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), c.frames[f].down);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), c.frames[f].up);
    }
}

const KeyCode Sp = KeyCode::Space;
// A key gives one edge per frame. Press, release, press, release fed at once come out as down, up,
// down, up over four frames. A repeated press of a held key, or a release of one not held, changes
// nothing and takes no frame of its own.
INSTANTIATE_TEST_SUITE_P(
    Input, KeySequenceTest,
    ::testing::Values(
        KeyCase{"PressHoldRelease",
                {{{{Sp, true}}, true, true, false}, {{}, true, false, false}, {{{Sp, false}}, false, false, true},
                 {{}, false, false, false}}},
        KeyCase{"PressAndReleaseInOneFrameSpreadOverTwo",
                {{{{Sp, true}, {Sp, false}}, true, true, false}, {{}, false, false, true}, {{}, false, false, false}}},
        KeyCase{"TwoPressesInOneFrameSpreadOverFour",
                {{{{Sp, true}, {Sp, false}, {Sp, true}, {Sp, false}}, true, true, false},
                 {{}, false, false, true},
                 {{}, true, true, false},
                 {{}, false, false, true}}},
        KeyCase{"AutoRepeatGivesNoNewEdge",
                {{{{Sp, true}}, true, true, false}, {{{Sp, true}, {Sp, true}}, true, false, false}}},
        KeyCase{"ReleaseOfAKeyNotHeldIsIgnored", {{{{Sp, false}}, false, false, false}}},
        KeyCase{"OtherKeysDoNotAffectIt",
                {{{{KeyCode::A, true}, {KeyCode::Escape, true}, {KeyCode::A, false}}, false, false, false}}}),
    [](const auto& info) { return info.param.name; });

// Key A needs two frames for its press and release, yet Num9 and F11, fed after it, go down in the
// first frame. The waiting is per key.
TEST_F(InputTest, KeysAreIndependentOfEachOther) {
    Input::FeedKey(KeyCode::A, true);
    Input::FeedKey(KeyCode::A, false);
    Input::FeedKey(KeyCode::Num9, true);
    Input::FeedKey(KeyCode::F11, true);
    Input::BeginFrame(0, ScreenHeight);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Num9));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F11));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Z));
    Input::BeginFrame(0.1, ScreenHeight);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::Num9));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Num9));
}

TEST_F(InputTest, KeyNoneAndOutOfRangeValuesAreNeverReported) {
    Input::FeedKey(KeyCode::None, true);
    // A number outside the key codes, cast on purpose: feeding it and asking for it, or for -3,
    // must both give false.
    Input::FeedKey(static_cast<KeyCode>(9999), true);
    Input::BeginFrame(0, ScreenHeight);
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::None));
    EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(9999)));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(-3)));
}

}  // namespace

TEST_F(InputTest, KeysAreFoundByNameWhateverTheCase) {
    // The pairs that are easy to confuse: back is Escape while backspace is its own key, and f
    // alone is the letter while f8 is not known. Unknown and empty names give None.
    const std::pair<const char*, KeyCode> cases[] = {
        {"back", KeyCode::Escape}, {"Escape", KeyCode::Escape}, {"return", KeyCode::Return}, {"SPACE", KeyCode::Space},
        {"backspace", KeyCode::Backspace}, {"up", KeyCode::Up}, {"right", KeyCode::Right}, {"F1", KeyCode::F1},
        {"f7", KeyCode::F7}, {"f11", KeyCode::F11}, {"a", KeyCode::A}, {"Q", KeyCode::Q}, {"z", KeyCode::Z},
        {"0", KeyCode::Num0}, {"9", KeyCode::Num9},
        {"", KeyCode::None}, {"f8", KeyCode::None}, {"qq", KeyCode::None}, {"-", KeyCode::None}, {"f", KeyCode::F},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(Input::KeyFromName(name), key) << name;
}
