// The GPIO manager's own behaviour and its keyboard simulation: the header
// tables of each back end, configuration and reconfiguration, the watch with
// its bounce filter, pulses, the watchdog, the posted signals, and the
// keyboard-and-memory back end.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HardwareTestSupport.h"
#include "engine/core/Time.h"
#include "hardware/HardwareEditor.h"
#include "hardware/HardwareLinux.h"
#include "hardware/HardwareManager.h"
#include "hardware/HardwareRaspberry.h"

using namespace Engine;
using namespace Kavro::Framework;
using HardwareTestSupport::HardwareFixture;

namespace {

// A line whose level follows a timeline: `level` from frame time `from` on.
struct Step {
    // In seconds. The table of watch cases counts from the start of the watch and its loop adds
    // the start time; tests that fill in steps directly give absolute frame times.
    double from;
    int level;
};
// Replaces only the read, so the polling and filtering under test are the base class's own. The
// GPIO name is ignored: lines watched on one object share one timeline and one read counter.
class TimedLine : public HardwareManager {
public:
    std::vector<Step> steps;
    // Shows polls that found no change and therefore left no signal.
    int reads = 0;
    int getIOValue(const std::string&) override {
        ++reads;
        // Stays -1, the value of a failed read, when there are no steps or the first one has not
        // begun.
        int level = -1;
        // The last step whose time has come wins, so steps must be listed in rising order of time.
        // With {0, 1} and {0.15, 0}, a read at 0.1 gives 1 and a read at 0.2 gives 0. The 1e-9
        // lets a step that falls exactly on a frame count in spite of rounding.
        for (const Step& s : steps)
            if (Time::TimeSinceStart() + 1e-9 >= s.from) level = s.level;
        return level;
    }
};

// The header as a board documents it: pin -> entry, for the Linux (and
// simulated) pins and for the Raspberry Pi.
const std::map<int, std::pair<std::string, std::string>>& Header() {
    // The same name can sit on different pins in the two tables: "17" is pin 12 in the first and
    // pin 11 in the second, while pin 12 of the second is "18". A wrong column would therefore
    // often give a plausible but different line.
    static const std::map<int, std::pair<std::string, std::string>> h = {
        {1, {"+3.3V", "+3.3V"}}, {2, {"+5V", "+5V"}},   {3, {"0", "2"}},     {4, {"+5V", "+5V"}},
        {5, {"1", "3"}},         {6, {"GND", "GND"}},   {7, {"2", "4"}},     {8, {"15", "U_TX"}},
        {9, {"GND", "GND"}},     {10, {"16", "U_RX"}},  {11, {"3", "17"}},   {12, {"17", "18"}},
        {13, {"4", "27"}},       {14, {"GND", "GND"}},  {15, {"5", "22"}},   {16, {"18", "23"}},
        {17, {"+3.3V", "+3.3V"}}, {18, {"19", "24"}},   {19, {"6", "10"}},   {20, {"GND", "GND"}},
        {21, {"7", "9"}},        {22, {"20", "25"}},    {23, {"8", "11"}},   {24, {"21", "8"}},
        {25, {"GND", "GND"}},    {26, {"22", "7"}},     {27, {"9", "Res"}},  {28, {"23", "Res"}},
        {29, {"10", "5"}},       {30, {"GND", "GND"}},  {31, {"11", "6"}},   {32, {"24", "12"}},
        {33, {"12", "13"}},      {34, {"GND", "GND"}},  {35, {"13", "19"}},  {36, {"25", "16"}},
        {37, {"14", "26"}},      {38, {"26", "20"}},    {39, {"GND", "GND"}}, {40, {"27", "21"}},
    };
    return h;
}

// The test for an empty string is needed because find_first_not_of also answers npos there, which
// would make it count as a number.
bool IsNumber(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// Make is public here because the lambdas in the header-table test call it through a reference to
// this class, where protected access from the derived test class would not be enough.
class HardwareManagerTest : public HardwareFixture {
public:
    using HardwareFixture::Make;
};

}  // namespace

TEST_F(HardwareManagerTest, EachBackEndConvertsPinsAndGpioNumbersThroughItsHeaderTable) {
    // One manager per world: it is a singleton.
    struct Case {
        const char* name;
        // A plain function pointer. A lambda converts to one only when it captures nothing, so the
        // fixture is passed in as an argument.
        HardwareManager* (*make)(HardwareManagerTest&);
        bool raspberry;
    };
    const Case cases[] = {
        {"HardwareLinux", [](HardwareManagerTest& t) -> HardwareManager* { return t.Make<HardwareLinux>(); }, false},
        {"HardwareEditor", [](HardwareManagerTest& t) -> HardwareManager* { return t.Make<HardwareEditor>(); }, false},
        {"HardwareRaspberry", [](HardwareManagerTest& t) -> HardwareManager* { return t.Make<HardwareRaspberry>(); }, true},
    };
    // The Linux back end runs without its library here: the conversions use the table alone and
    // have to work all the same.
    HardwareLinux::UseLibraryPath("/nonexistent/libmraabridge.so");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare();
        HardwareManager* gpio = c.make(*this);
        for (const auto& [pin, entries] : Header()) {
            const std::string& entry = c.raspberry ? entries.second : entries.first;
            EXPECT_EQ(gpio->convertPinToGpio(pin), entry) << "pin " << pin;
            // A GPIO number leads back to its pin; power, ground, reserved and
            // UART entries are no GPIO numbers.
            EXPECT_EQ(gpio->convertGpioToPin(entry), IsNumber(entry) ? pin : -1) << entry;
        }
        // The header has pins 1 to 40, so 0 and 41 are the nearest numbers outside it.
        for (int pin : {0, -1, 41, 1000}) EXPECT_EQ(gpio->convertPinToGpio(pin), "?") << "pin " << pin;
        // A name must match an entry exactly. "28" is one above the highest number in both tables,
        // "017" and " 17" would pass if the text were parsed as a number, and "?" is the answer
        // for an unknown pin, which must not lead back to one.
        for (const char* name : {"", "?", "28", "017", " 17", "GPIO17", "-1"})
            EXPECT_EQ(gpio->convertGpioToPin(name), -1) << "\"" << name << "\"";
        // The name whose pin differs in kind between the tables.
        if (c.raspberry) {
            EXPECT_EQ(gpio->convertGpioToPin("14"), -1) << "the UART's GPIO 14 has no pin on the Raspberry Pi";
            EXPECT_EQ(gpio->convertGpioToPin("15"), -1);
        } else {
            EXPECT_EQ(gpio->convertGpioToPin("14"), 37);
        }
    }
    // The path is kept by the class, so it would otherwise reach the tests that follow.
    HardwareLinux::UseLibraryPath("");
}

TEST_F(HardwareManagerTest, TheBaseClassHasNoHardware) {
    HardwareManager* gpio = Make<HardwareManager>();
    EXPECT_EQ(gpio->objectName, "Hardware");
    EXPECT_EQ(gpio->convertGpioToPin("17"), -1);
    EXPECT_EQ(gpio->convertPinToGpio(11), "?");
    gpio->configIODirection("17", true, true);
    gpio->initIO();
    EXPECT_EQ(gpio->getIOValue("17"), -1);
    // 0 reports a started watch, even though each read it makes will answer -1.
    EXPECT_EQ(gpio->HardwareManager::watchIOValue("17"), 0);
    // 30 frames are about half a second, enough for several polls.
    Frame(30);
    EXPECT_TRUE(recorder->signals.empty()) << "reads of -1 are never changes";
    EXPECT_TRUE(TakeLogs().empty());
}

TEST_F(HardwareManagerTest, ConfigurationRecordsLinesAndAReconfigurationAfterInitStartsOver) {
    HardwareManager* gpio = Make<HardwareManager>();
    // IsInput has three answers: 1 for an input, 0 for an output and -1 for a name that is not
    // configured.
    EXPECT_EQ(gpio->IsInput("17"), -1);
    gpio->configIODirection("17", false, true);
    gpio->configIODirection("22", true);  // active-low when no level is given
    gpio->configIODirection("23", true, true);
    ASSERT_EQ(gpio->getAllGpio().size(), 3u);
    const auto& lines = gpio->getAllGpio();
    EXPECT_TRUE(lines.at("17").isOutput());
    EXPECT_TRUE(lines.at("17").isActiveHigh());
    EXPECT_EQ(lines.at("17").direction, HardwareManager::enGpioDirection::Out);
    EXPECT_TRUE(lines.at("22").isInput());
    EXPECT_TRUE(lines.at("22").isActiveLow());
    EXPECT_EQ(lines.at("22").activeLevel, HardwareManager::enActiveLevel::Low);
    EXPECT_EQ(gpio->IsInput("17"), 0);
    EXPECT_EQ(gpio->IsInput("22"), 1);
    EXPECT_EQ(gpio->IsInput("24"), -1);

    // Before initIO a line can be redeclared in place.
    gpio->configIODirection("23", false, false);
    EXPECT_EQ(gpio->IsInput("23"), 0);
    // Still three, because the second declaration of "23" replaced the first and did not add an
    // entry.
    EXPECT_EQ(gpio->getAllGpio().size(), 3u);

    EXPECT_FALSE(gpio->IsInit());
    gpio->initIO();
    EXPECT_TRUE(gpio->IsInit());
    gpio->configIODirection("5", true, true);
    EXPECT_FALSE(gpio->IsInit()) << "a configuration after initIO needs a new initIO";
    // The first configuration after initIO drops the lines recorded before it, so only "5" is
    // left. A caller that wants to change one line has to declare the others again as well.
    ASSERT_EQ(gpio->getAllGpio().size(), 1u);
    EXPECT_EQ(gpio->IsInput("5"), 1);
    EXPECT_EQ(gpio->IsInput("17"), -1);
}

TEST_F(HardwareManagerTest, EventEntryPointsPostTheSignalWithTheGpioNameAsTag) {
    HardwareManager* gpio = Make<HardwareManager>();
    gpio->eventIOLow("17");
    gpio->eventIOHigh("4");
    // The signals are there without a frame having passed, and in the order of the calls.
    EXPECT_EQ(recorder->signals, (std::vector<std::string>{"17:low", "4:high"}));
}

TEST_F(HardwareManagerTest, AWatchPostsEachChangeAfterItsPollAndFiltersBouncesForTheFilterTime) {
    // Polls every 0.1 s from the start of the watch; times are frame time.
    struct Case {
        const char* what;
        float filter;
        std::vector<Step> steps;
        std::vector<std::string> signals;
        // Seconds from the start of the watch, one for each entry in signals.
        std::vector<double> times;
    };
    // A fall at 0.15 lies between the polls at 0.1 and 0.2 and is reported at 0.2. With a filter
    // of 0.3 the watch then rests until 0.5 and polls again one period later, at 0.6. If the line
    // is high by then, the rise is reported at 0.6; if it has settled low, as in the bounce case
    // from 0.48 on, the level equals the last report and nothing is posted. With a filter of 0 the
    // rest is one frame, so the next poll comes at about 0.317 and sees the rise of 0.3.
    const Case cases[] = {
        {"steady high", 0.1f, {{0, 1}}, {}, {}},
        {"one fall", 0.1f, {{0, 1}, {0.15, 0}}, {"17:low"}, {0.2}},
        // A filter of 0 still waits one frame before the next poll.
        {"fall and rise, no filter", 0.0f, {{0, 1}, {0.15, 0}, {0.3, 1}}, {"17:low", "17:high"}, {0.2, 0.3 + 1.0 / 60}},
        // 1 -> 0 -> 1 inside one filter period: the rise is reported at the
        // first poll after the filter, since 1 differs from the last report.
        {"fall and rise inside the filter", 0.3f, {{0, 1}, {0.15, 0}, {0.3, 1}}, {"17:low", "17:high"}, {0.2, 0.6}},
        // Bounces that settle low within the filter report the fall once.
        {"bounces settling low", 0.3f, {{0, 1}, {0.15, 0}, {0.25, 1}, {0.35, 0}, {0.45, 1}, {0.48, 0}}, {"17:low"}, {0.2}},
        {"rise from low", 0.1f, {{0, 0}, {0.25, 1}}, {"17:high"}, {0.3}},
        // A failed read in between is no level: neither 1 -> -1 nor -1 -> 0 is a change.
        {"failed read in between", 0.1f, {{0, 1}, {0.15, -1}, {0.25, 0}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare();
        auto* line = Make<TimedLine>();
        const double start = Time::TimeSinceStart();
        line->steps = c.steps;
        // Moves the timeline to the present just before the watch begins, so that its polls and
        // the steps count from the same moment.
        for (Step& s : line->steps) s.from += start;
        EXPECT_EQ(line->watchIOValue("17", 0.1f, c.filter), 0);
        Seconds(1.0);
        EXPECT_EQ(recorder->signals, c.signals);
        // Fatal, because the loop below indexes both lists with the same counter.
        ASSERT_EQ(recorder->times.size(), c.times.size());
        // A poll can run only on a frame, so it may come a little after its due time. One and a
        // half frames allow for that and are still far shorter than a poll period.
        for (size_t i = 0; i < c.times.size(); ++i) EXPECT_NEAR(recorder->times[i] - start, c.times[i], 1.5 * dt) << i;
    }
}

TEST_F(HardwareManagerTest, WatchDefaultsPollEveryTenthOfASecondAndStopwatchEndsEveryWatchAtItsNextPoll) {
    auto* line = Make<TimedLine>();
    // A constant level, so no change starts a filter wait that would shift the polls being
    // counted.
    line->steps = {{0, 1}};
    line->watchIOValue("17");
    line->watchIOValue("22", 0.2f);
    EXPECT_EQ(line->reads, 2) << "each watch reads its line at once";
    Seconds(1.0);
    // 10 polls of the first watch and 5 of the second, a frame either way.
    EXPECT_NEAR(line->reads, 2 + 10 + 5, 2);
    line->stopwatch();
    EXPECT_TRUE(line->stopIOWatch);
    // stopwatch does not end a watch on the spot; each one notices the flag at its next poll. 0.3
    // s is longer than the slower period of 0.2 s, so both watches have ended before the count is
    // taken.
    Seconds(0.3);
    const int afterStop = line->reads;
    Seconds(1.0);
    EXPECT_EQ(line->reads, afterStop) << "no watch polls after its stop";
    line->watchIOValue("17");
    EXPECT_FALSE(line->stopIOWatch) << "a new watch clears the stop";
}

TEST_F(HardwareManagerTest, APulseSetsTheValueAndTheOppositeAfterItsTime) {
    auto* gpio = Make<HardwareEditor>();
    gpio->configIODirection("17", false, true);
    gpio->configIODirection("18", false, false);
    gpio->initIO();
    gpio->setIOValueForTime("17", true, 0.5f);
    gpio->setIOValueForTime("18", true, 1.0f);
    EXPECT_EQ(gpio->getIOValue("17"), 1) << "set inside the call";
    EXPECT_EQ(gpio->getIOValue("18"), 0) << "active-low: active is low";
    // The checks fall at 0.4 s, before the first pulse ends at 0.5, then at 0.6 s, after it but
    // within the second pulse, and at 1.1 s, after the second has ended at 1.0.
    Seconds(0.4);
    EXPECT_EQ(gpio->getIOValue("17"), 1);
    Seconds(0.2);
    EXPECT_EQ(gpio->getIOValue("17"), 0);
    EXPECT_EQ(gpio->getIOValue("18"), 0);
    Seconds(0.5);
    // The pulse ends by setting the line inactive, which for an active-low line is 1.
    EXPECT_EQ(gpio->getIOValue("18"), 1);
}

TEST_F(HardwareManagerTest, StopWatchDogEndsBlinksWatchesAndPulsesAlike) {
    auto* line = Make<TimedLine>();
    // These steps are not shifted later, so the fall is written as an absolute time half a second
    // from now.
    line->steps = {{0, 1}, {Time::TimeSinceStart() + 0.5, 0}};
    line->startWatchDog("27");
    EXPECT_EQ(line->watchDogGpioName, "27");
    line->watchIOValue("17");
    Seconds(0.2);
    line->stopWatchDog();
    // Counted directly after the call, without the pause that stopwatch needs: stopWatchDog ends
    // the routines at once and not at their next poll.
    const int reads = line->reads;
    Seconds(1.0);
    EXPECT_EQ(line->reads, reads);
    EXPECT_TRUE(recorder->signals.empty()) << "the fall at 0.5 s came after the stop";

    Prepare();
    // The editor back end keeps output levels in memory, so the level that the stopped pulse
    // leaves behind can be read.
    auto* editor = Make<HardwareEditor>("Editor");
    editor->configIODirection("17", false, true);
    editor->initIO();
    editor->setIOValueForTime("17", true, 0.5f);
    editor->stopWatchDog();
    Seconds(1.0);
    EXPECT_EQ(editor->getIOValue("17"), 1) << "the stopped pulse never sets the opposite value";
}

// ----- the keyboard simulation -----

TEST_F(HardwareManagerTest, EditorFunctionKeysSignalLowForTheInputsInConfigurationOrder) {
    auto* gpio = Make<HardwareEditor>();
    const std::vector<std::string> inputs = {"22", "4", "5", "6", "7", "8", "9", "10"};
    gpio->configIODirection("17", false, true);  // outputs take no key
    for (const std::string& name : inputs) gpio->configIODirection(name, true, true);
    gpio->initIO();
    // The output declared first takes no place, so F1 belongs to "22". The eighth input, "10", is
    // left out.
    ASSERT_EQ(gpio->Inputs(), std::vector<std::string>(inputs.begin(), inputs.begin() + 7)) << "seven inputs at most";
    const KeyCode keys[] = {KeyCode::F1, KeyCode::F2, KeyCode::F3, KeyCode::F4, KeyCode::F5, KeyCode::F6, KeyCode::F7};
    for (KeyCode key : keys) {
        Key(key, true);
        Frame();
        Frame();  // held: no second signal
        Key(key, false);
        Frame();
    }
    // A press gives a low signal and the release gives none, unlike a watch on the same input,
    // which reports both.
    EXPECT_EQ(recorder->signals,
              (std::vector<std::string>{"22:low", "4:low", "5:low", "6:low", "7:low", "8:low", "9:low"}));
}

TEST_F(HardwareManagerTest, EditorInputsReadLowWhileTheirLetterKeyIsHeld) {
    auto* gpio = Make<HardwareEditor>();
    const char* names[] = {"0", "1", "2", "3", "4", "5", "6"};
    const KeyCode keys[] = {KeyCode::Q, KeyCode::W, KeyCode::E, KeyCode::R, KeyCode::T, KeyCode::Y, KeyCode::U};
    for (const char* name : names) gpio->configIODirection(name, true, true);
    gpio->configIODirection("7", true, true);  // the eighth input has no key
    gpio->initIO();
    Frame();
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(names[k]);
        Key(keys[k], true);
        Frame();
        // Only the input of the held key reads 0. The others read 1, so a key acts on its own line
        // and on no other.
        for (int j = 0; j < 7; ++j) EXPECT_EQ(gpio->getIOValue(names[j]), j == k ? 0 : 1) << names[j];
        // An input without a key still reads 1, the released level. Only a name that was never
        // configured reads -1.
        EXPECT_EQ(gpio->getIOValue("7"), 1);
        Key(keys[k], false);
        Frame();
        EXPECT_EQ(gpio->getIOValue(names[k]), 1);
    }
    EXPECT_EQ(gpio->getIOValue("8"), -1) << "not configured";
}

TEST_F(HardwareManagerTest, EditorOutputsKeepTheirLevelInMemoryWithTheActiveLevelApplied) {
    auto* gpio = Make<HardwareEditor>();
    gpio->configIODirection("17", false, true);
    gpio->configIODirection("18", false);  // active-low
    // Before initIO both lines hold 0, even "18", for which 0 is the active level. initIO then
    // writes the inactive level, which leaves "17" at 0 and lifts "18" to 1.
    EXPECT_EQ(gpio->getIOValue("17"), 0) << "outputs start at 0";
    EXPECT_EQ(gpio->getIOValue("18"), 0);
    gpio->initIO();
    EXPECT_EQ(gpio->getIOValue("17"), 0) << "inactive";
    EXPECT_EQ(gpio->getIOValue("18"), 1) << "inactive active-low line is high";
    struct Case {
        const char* name;
        bool active;
        int level;
    };
    const Case cases[] = {{"17", true, 1}, {"17", false, 0}, {"18", true, 0}, {"18", false, 1}};
    for (const Case& c : cases) {
        gpio->setIOValue(c.name, c.active);
        EXPECT_EQ(gpio->getIOValue(c.name), c.level) << c.name << " " << c.active;
    }
    EXPECT_TRUE(TakeLogs().empty());
    gpio->setIOValue("27", true);
    EXPECT_EQ(TakeLogs(), (std::vector<std::string>{"HardwareEditor: GPIO27 non configurato !"}));
    EXPECT_EQ(gpio->getIOValue("27"), -1) << "nothing stored";
    gpio->setIOValue("17", true);
    gpio->blink("17");
    // A blink that started low and toggled every half second would stand at 0 after 1.2 s, so a
    // level of 1 shows that nothing was written.
    Seconds(1.2);
    EXPECT_EQ(gpio->getIOValue("17"), 1) << "blink does nothing here";
}

TEST_F(HardwareManagerTest, EditorReconfigurationNumbersTheInputsAfresh) {
    auto* gpio = Make<HardwareEditor>();
    gpio->configIODirection("22", true, true);
    gpio->configIODirection("23", true, true);
    gpio->initIO();
    // This configuration follows an initIO, so "22" and "23" are forgotten and "24" becomes the
    // first input, on F1.
    gpio->configIODirection("24", true, true);
    gpio->initIO();
    EXPECT_EQ(gpio->Inputs(), (std::vector<std::string>{"24"}));
    Key(KeyCode::F1, true);
    Key(KeyCode::F2, true);
    Frame();
    EXPECT_EQ(recorder->signals, (std::vector<std::string>{"24:low"})) << "F2 no longer has an input";
}

TEST_F(HardwareManagerTest, AWatchOnAnEditorInputReportsAKeyPressAsLowAndItsReleaseAsHigh) {
    auto* gpio = Make<HardwareEditor>();
    gpio->configIODirection("22", true, true);
    gpio->initIO();
    gpio->watchIOValue("22");
    Seconds(0.3);
    Key(KeyCode::Q, true);
    // The watch polls the level and does not see key events, so the key has to stay down across a
    // poll for the press to be noticed.
    Seconds(0.5);
    Key(KeyCode::Q, false);
    Seconds(0.5);
    EXPECT_EQ(recorder->signals, (std::vector<std::string>{"22:low", "22:high"}));
}
