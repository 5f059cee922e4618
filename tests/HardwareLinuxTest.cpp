// The Linux GPIO back end over a stand-in for its native library (built with
// the tests), without the library, and over the project's own libgpiod
// library on a machine without GPIO chips: the calls it makes with header
// pins, the active-low inversion, blinking, and every failure text.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "HardwareTestSupport.h"
#include "hardware/HardwareLinux.h"

using namespace Engine;
using namespace Kavro::Framework;
using HardwareTestSupport::HardwareFixture;

namespace {

// The stand-in's controls, from the same loaded library as the manager's.
struct FakeBridge {
    // Null before Open and again after Close. TearDown also runs when SetUp failed, so Close has
    // to cope with a library that never loaded, and it tests this field for that.
    void* handle = nullptr;
    void (*reset)() = nullptr;
    void (*setAnswer)(const char*, int) = nullptr;
    void (*setInput)(int, int) = nullptr;
    const char* (*calls)() = nullptr;

    // Loads the library by path and looks up its four control functions by their exported names.
    // The loader gives back the object already in memory when the same file is opened again, so
    // what is set through these pointers is what the manager's own calls see. RTLD_LOCAL keeps the
    // names out of the global scope, so they are reached only through the handle.
    bool Open() {
        handle = dlopen(LUMIVARRA_FAKE_MRAABRIDGE, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return false;
        reset = reinterpret_cast<void (*)()>(dlsym(handle, "fakeMraaReset"));
        setAnswer = reinterpret_cast<void (*)(const char*, int)>(dlsym(handle, "fakeMraaSetAnswer"));
        setInput = reinterpret_cast<void (*)(int, int)>(dlsym(handle, "fakeMraaSetInput"));
        calls = reinterpret_cast<const char* (*)()>(dlsym(handle, "fakeMraaCalls"));
        // One missing name fails the whole Open, so later code can call the pointers without
        // testing each of them.
        return reset && setAnswer && setInput && calls;
    }
    void Close() {
        // This gives up only this handle's reference. The four function pointers keep their old
        // values and must not be called again until Open has run once more.
        if (handle) dlclose(handle);
        handle = nullptr;
    }
    // The calls since the last look, one per line.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        std::string text = calls();
        // Cuts the text at each newline: for "a\nb\n" the first pass takes "a" and moves to 2, the
        // second takes "b" and moves to 4, which is the size, and the loop ends. The last line
        // must end in a newline too, because npos + 1 wraps round to 0 and the scan would begin
        // again. An empty text gives an empty list.
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            out.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        // Runs only after the text has been copied into a string, because calls hands out a bare
        // pointer into the library. It also drops any answers set with setAnswer, so a test
        // arranges those after a Take, not before.
        reset();
        return out;
    }
};

using Lines = std::vector<std::string>;

class HardwareLinuxTest : public HardwareFixture {
protected:
    void SetUp() override {
        HardwareFixture::SetUp();
        // A fatal assertion, because the next line calls through a pointer that stays null when
        // the library or one of its names is not found.
        ASSERT_TRUE(fake.Open()) << dlerror();
        fake.reset();
        HardwareLinux::UseLibraryPath(LUMIVARRA_FAKE_MRAABRIDGE);
    }
    void TearDown() override {
        // The path belongs to the class and not to one manager, so without this line it would
        // carry over into the next test.
        HardwareLinux::UseLibraryPath("");
        HardwareFixture::TearDown();  // destroys the manager: it unloads its library first
        fake.Close();
    }
    // Makes the manager and shows the back end's own reason if the load failed. The check is an
    // EXPECT because a fatal assertion cannot be used in a function that returns a value.
    HardwareLinux* Board() {
        auto* board = Make<HardwareLinux>();
        EXPECT_TRUE(board->IsLibraryLoaded()) << board->LoadProblem();
        return board;
    }
    FakeBridge fake;
};

}  // namespace

// The second argument of configIODirection is true for an input and the third is true for
// active-high. Leaving out the third gives active-low.
TEST_F(HardwareLinuxTest, LinesAreDeclaredAndDrivenByHeaderPinWithActiveLowInverted) {
    HardwareLinux* board = Board();
    board->configIODirection("17", false, true);  // pin 12
    board->configIODirection("18", false);        // pin 16, active-low
    board->configIODirection("14", true);         // pin 37
    // The declaration calls go out during configuration and do not wait for initIO.
    EXPECT_EQ(fake.Take(), (Lines{"initOutput 12", "initOutput 16", "initInput 37"}));
    board->initIO();
    // Inactive means 0 for the active-high pin 12 and 1 for the active-low pin 16. The input on
    // pin 37 is not written.
    EXPECT_EQ(fake.Take(), (Lines{"setOutputValue 12 0", "setOutputValue 16 1"})) << "outputs start inactive";
    board->setIOValue("17", true);
    board->setIOValue("18", true);  // active-low: driven low
    board->setIOValue("18", false);
    EXPECT_EQ(fake.Take(), (Lines{"setOutputValue 12 1", "setOutputValue 16 0", "setOutputValue 16 1"}));
    EXPECT_TRUE(TakeLogs().empty());
}

TEST_F(HardwareLinuxTest, ReadsAnswerTheRawLevelWithoutInversion) {
    HardwareLinux* board = Board();
    board->configIODirection("14", true);  // active-low input, pin 37
    board->initIO();
    fake.Take();
    for (int level : {0, 1}) {
        fake.setInput(37, level);
        EXPECT_EQ(board->getIOValue("14"), level);
    }
    fake.setInput(26, 1);
    EXPECT_EQ(board->getIOValue("22"), 1) << "any name with a pin is read, configured or not";
    // Three reads give three library calls, so no level is cached between them.
    EXPECT_EQ(fake.Take(), (Lines{"getInputValue 37", "getInputValue 37", "getInputValue 26"}));
    EXPECT_TRUE(TakeLogs().empty());
}

TEST_F(HardwareLinuxTest, AWatchSeesTheBoardsInputChanges) {
    HardwareLinux* board = Board();
    board->configIODirection("14", true, true);
    board->initIO();
    // Set before the watch starts, so its first reading is 1 and the later fall counts as a
    // change.
    fake.setInput(37, 1);
    board->watchIOValue("14");
    // Each level is held for 0.3 s, about three times the default poll period of 0.1 s, so a poll
    // falls within each stretch.
    Seconds(0.3);
    fake.setInput(37, 0);
    Seconds(0.3);
    fake.setInput(37, 1);
    Seconds(0.3);
    // The high level at the start gives no signal; only the fall and the rise after it do.
    EXPECT_EQ(recorder->signals, (Lines{"14:low", "14:high"}));
}

TEST_F(HardwareLinuxTest, BlinkTogglesTheRawLevelFromLowEveryHalfSecondWhileInitialised) {
    HardwareLinux* board = Board();
    board->configIODirection("27", false);  // pin 40, active-low: blink ignores the level
    board->initIO();
    fake.Take();
    board->startWatchDog("27");
    EXPECT_EQ(board->watchDogGpioName, "27");
    // The first write happens inside startWatchDog, with no frame in between.
    EXPECT_EQ(fake.Take(), (Lines{"setOutputValue 40 0"}));
    // 0.45 s stops just short of the half-second toggle. The next 0.1 s brings the total to 0.55
    // s, past the first toggle, and another 0.5 s brings it to 1.05 s, past the second.
    Seconds(0.45);
    EXPECT_TRUE(fake.Take().empty());
    Seconds(0.1);
    EXPECT_EQ(fake.Take(), (Lines{"setOutputValue 40 1"}));
    Seconds(0.5);
    EXPECT_EQ(fake.Take(), (Lines{"setOutputValue 40 0"}));
    board->configIODirection("27", false);  // a reconfiguration clears initDone: the blink ends
    // Throws away the new declaration call, so that only a blink write could show up in the next
    // 1.5 s, time enough for three toggles.
    fake.Take();
    Seconds(1.5);
    EXPECT_TRUE(fake.Take().empty());
    board->blink("27");
    EXPECT_TRUE(fake.Take().empty()) << "no blink before initIO";
}

TEST_F(HardwareLinuxTest, EveryFailureIsLoggedWithItsTextAndAnswersMinusOne) {
    struct Case {
        const char* what;
        std::function<void(FakeBridge&)> arrange;
        std::function<int(HardwareLinux&)> act;  // the call's answer, 0 for calls without one
        int answer;
        Lines logs;
    };
    // The refused input answers -2 and the refused output 1, so a positive answer counts as a
    // failure just as a negative one does.
    const Case cases[] = {
        {"configuration without a name", nullptr, [](HardwareLinux& b) { b.configIODirection("", true, true); return 0; }, 0,
         {"configIODirection : Indicare un GPIO valido ! "}},
        {"configuration of a name without pin", nullptr, [](HardwareLinux& b) { b.configIODirection("GND", false, true); return 0; }, 0,
         {"Impossibile convertire il nome del GPIO"}},
        {"input refused by the library", [](FakeBridge& f) { f.setAnswer("initInput", -2); },
         [](HardwareLinux& b) { b.configIODirection("17", true, true); return 0; }, 0, {"Impossibile configurare come IN il GPIO 17"}},
        {"output refused by the library", [](FakeBridge& f) { f.setAnswer("initOutput", 1); },
         [](HardwareLinux& b) { b.configIODirection("17", false, true); return 0; }, 0, {"Impossibile configurare come IN il GPIO 17"}},
        {"set without a name", nullptr, [](HardwareLinux& b) { b.setIOValue("", true); return 0; }, 0,
         {"setIOValue : Indicare un GPIO valido ! "}},
        {"set of a line never configured", nullptr, [](HardwareLinux& b) { b.setIOValue("17", true); return 0; }, 0,
         {"setIOValue: Impossibile convertire il nome del GPIO, GPIO non mappato"}},
        {"set of a configured name without pin", nullptr,
         [](HardwareLinux& b) {
             // No pin is found for "99", yet the line is still recorded. The set therefore gets
             // past the check for unconfigured lines and fails one step later, on the pin, which
             // explains the two different texts.
             b.configIODirection("99", false, true);
             b.setIOValue("99", true);
             return 0;
         },
         0, {"Impossibile convertire il nome del GPIO", "setIOValue: Impossibile convertire il nome del GPIO, impossibile trovare il pin"}},
        {"set refused by the library", [](FakeBridge& f) { f.setAnswer("setOutputValue", -5); },
         [](HardwareLinux& b) {
             // Active-low, so switching the line on asks the library for a low level. The logged
             // value is that raw false and not the true passed to setIOValue.
             b.configIODirection("17", false);
             b.setIOValue("17", true);
             return 0;
         },
         0, {"Impossibile impostare il GPIO 17 al valore false Exception:mraabridge setOutputValue answered -5"}},
        {"read without a name", nullptr, [](HardwareLinux& b) { return b.getIOValue(""); }, -1, {"getIOValue : Indicare un GPIO valido ! "}},
        {"read of a name without pin", nullptr, [](HardwareLinux& b) { return b.getIOValue("U_TX"); }, -1,
         {"Impossibile ricavare il PIN del gpio U_TX"}},
        {"read failed in the library", [](FakeBridge& f) { f.setInput(12, -1); }, [](HardwareLinux& b) { return b.getIOValue("17"); }, -1,
         {"Impossibile leggere il valore del GPIO !"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare();
        fake.reset();
        if (c.arrange) c.arrange(fake);
        HardwareLinux* board = Board();
        EXPECT_EQ(c.act(*board), c.answer);
        EXPECT_EQ(TakeLogs(), c.logs);
    }
}

TEST_F(HardwareLinuxTest, WithoutTheLibraryEveryCallLogsAndTheApplicationRunsOn) {
    // Replaces the path chosen in SetUp and has to come before the manager is made.
    HardwareLinux::UseLibraryPath("/nonexistent/libmraabridge.so");
    HardwareLinux* board = Make<HardwareLinux>();
    EXPECT_FALSE(board->IsLibraryLoaded());
    EXPECT_NE(board->LoadProblem().find("native library \"mraabridge\" not found"), std::string::npos) << board->LoadProblem();
    board->configIODirection("17", false, true);
    board->configIODirection("22", true, true);
    // The texts name header pins, 12 for "17" and 26 for "22", so the name is converted even when
    // there is no library to call.
    EXPECT_EQ(TakeLogs(), (Lines{"Impossibile configurare il PIN 12 come uscita !", "Impossibile configurare il PIN 26 come ingresso !"}));
    board->initIO();
    board->setIOValue("17", true);
    const Lines logs = TakeLogs();
    // The first entry comes from initIO trying to write the inactive level, false, and the second
    // from setIOValue with true. The input "22" adds none. The assertion is fatal because both
    // entries are indexed below.
    ASSERT_EQ(logs.size(), 2u);
    const std::string set = "Impossibile impostare il GPIO 17 al valore ";
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test that leaves the rest of the loader's text open.
    EXPECT_EQ(logs[0].rfind(set + "false Exception:native library \"mraabridge\" not found", 0), 0u) << logs[0];
    EXPECT_EQ(logs[1].rfind(set + "true Exception:native library \"mraabridge\" not found", 0), 0u) << logs[1];
    EXPECT_EQ(board->getIOValue("22"), -1);
    EXPECT_EQ(TakeLogs(), (Lines{"Impossibile leggere il valore del GPIO !"}));
    board->watchIOValue("22");
    Frame(30);
    EXPECT_TRUE(recorder->signals.empty());
}

TEST_F(HardwareLinuxTest, TheProjectsLibraryLoadsAndFailsCleanlyWhereThereIsNoGpioChip) {
#ifdef LUMIVARRA_MRAABRIDGE
    // A chip that does not exist: no line of this machine is ever touched.
    ::setenv("MRAABRIDGE_CHIP", "/nonexistent/gpiochip", 1);
    HardwareLinux::UseLibraryPath(LUMIVARRA_MRAABRIDGE);
    HardwareLinux* board = Make<HardwareLinux>();
    // The library loads although its chip is absent, so the failures expected below come from the
    // single calls and not from the load.
    ASSERT_TRUE(board->IsLibraryLoaded()) << board->LoadProblem();
    board->configIODirection("17", false, true);
    board->initIO();
    board->setIOValue("17", true);
    // Read while the variable is still set and checked after it is removed, so each use of the
    // line sees the absent chip.
    const int level = board->getIOValue("17");
    ::unsetenv("MRAABRIDGE_CHIP");
    EXPECT_EQ(level, -1);
    const Lines logs = TakeLogs();
    EXPECT_EQ(logs, (Lines{"Impossibile configurare come IN il GPIO 17",
                           "Impossibile impostare il GPIO 17 al valore false Exception:mraabridge setOutputValue answered -1",
                           "Impossibile impostare il GPIO 17 al valore true Exception:mraabridge setOutputValue answered -1",
                           "Impossibile leggere il valore del GPIO !"}));
#else
    // Shows up as skipped and not as passed, so the results tell when the real library was not
    // tried.
    GTEST_SKIP() << "built without libgpiod: the native GPIO library is not built";
#endif
}
