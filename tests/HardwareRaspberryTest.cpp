// The Raspberry Pi GPIO back end through a fake host plugin: the plugin
// calls by method name, the line indices it answers, the active-low
// inversion, blinking, the double-init warning, reconfiguration, and the
// input changes the plugin pushes back by object name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HardwareTestSupport.h"
#include "hardware/HardwareRaspberry.h"
#include "hardware/IGpioPluginHost.h"

using namespace Engine;
using namespace Kavro::Framework;
using HardwareTestSupport::HardwareFixture;

namespace {

using Lines = std::vector<std::string>;

// Records every call as "static start(Gpio)", "instance getInstancePlugin",
// "setOutput(17)", "setOutputValue(2,true)"; setInput / setOutput answer the
// next index from 0.
class FakePluginHost : public IGpioPluginHost {
public:
    // These three switches are read at the moment of a call. The class is opened when a manager is
    // created, so classPresent has to be set before that.
    bool classPresent = true;
    bool instancePresent = true;
    bool callsFail = false;
    Lines calls;
    // Take does not put this back, so a line declared again after a reconfiguration gets a higher
    // index than before.
    int nextIndex = 0;

    bool OpenClass(const std::string& className) override {
        calls.push_back("open " + className);
        return classPresent;
    }
    // The kind of result asked for is ignored here; 0 only says that the call went through.
    std::optional<int> CallStatic(const std::string& method, const std::vector<Arg>& args, Result) override {
        calls.push_back("static " + method + Text(args));
        if (callsFail) return std::nullopt;
        return 0;
    }
    bool GetInstance(const std::string& getter) override {
        calls.push_back("instance " + getter);
        return instancePresent;
    }
    // The attempt is recorded before it can fail, so a test can see calls that got no answer. Only
    // a call that asks for an Int uses up an index: after two declarations, initIO leaves the
    // counter at 2. A failed call does not advance it either.
    std::optional<int> CallInstance(const std::string& method, const std::vector<Arg>& args, Result result) override {
        calls.push_back(method + Text(args));
        if (callsFail) return std::nullopt;
        if (result == Result::Int) return nextIndex++;
        return 0;
    }
    // The calls since the last look, without the instance lookups.
    Lines Take() {
        Lines out;
        for (const std::string& c : calls)
            if (c != "instance getInstancePlugin") out.push_back(c);
        // This clears the instance lookups too, so a test that wants their number must ask Lookups
        // before Take.
        calls.clear();
        return out;
    }
    // How many instance lookups there were since the last look.
    int Lookups() const {
        int n = 0;
        for (const std::string& c : calls) n += c == "instance getInstancePlugin";
        return n;
    }

private:
    // Writes the arguments as "(17)" or "(2,true)", and "()" when there are none. Each one is
    // tried as an int and then as a bool; what remains is taken as a string, and std::get would
    // throw if it held another type.
    static std::string Text(const std::vector<Arg>& args) {
        std::string s = "(";
        for (size_t i = 0; i < args.size(); ++i) {
            if (i) s += ",";
            if (const int* n = std::get_if<int>(&args[i])) s += std::to_string(*n);
            else if (const bool* b = std::get_if<bool>(&args[i])) s += *b ? "true" : "false";
            else s += std::get<std::string>(args[i]);
        }
        return s + ")";
    }
};

class HardwareRaspberryTest : public HardwareFixture {
protected:
    void SetUp() override {
        HardwareFixture::SetUp();
        host = std::make_shared<FakePluginHost>();
        // Comes before the tests make a manager, because creating one already calls the plugin.
        // The fixture keeps its own pointer to the same host, to set its switches and read its
        // record.
        HardwareRaspberry::UseHost(host);
    }
    void TearDown() override {
        // The host is held by the class and would otherwise stay in place for the next test.
        HardwareRaspberry::UseHost(nullptr);
        HardwareFixture::TearDown();
    }
    // A manager on the object "Gpio", its creation calls already looked at.
    HardwareRaspberry* Pi() {
        auto* pi = Make<HardwareRaspberry>("Gpio");
        host->Take();
        return pi;
    }
    std::shared_ptr<FakePluginHost> host;
};

}  // namespace

TEST_F(HardwareRaspberryTest, CreationOpensThePluginClassAndStartsItWithTheObjectName) {
    auto* pi = Make<HardwareRaspberry>("Gpio");
    EXPECT_TRUE(pi->IsPluginOpen());
    EXPECT_EQ(pi->objectName, "Gpio");
    // The object name given to start is the one the plugin later uses to address its messages.
    EXPECT_EQ(host->Take(), (Lines{"open eu/kavro/hardware/GpioPlugin", "static start(Gpio)"}));
}

TEST_F(HardwareRaspberryTest, LinesAreDeclaredByNameAndDrivenByTheIndexThePluginAnswers) {
    auto* pi = Pi();
    pi->configIODirection("17", false, true);
    pi->configIODirection("27", false);  // active-low
    pi->configIODirection("22", true, true);
    EXPECT_EQ(host->Lookups(), 3) << "the instance is obtained for each call";
    EXPECT_EQ(host->Take(), (Lines{"setOutput(17)", "setOutput(27)", "setInput(22)"}));
    // The manager keeps the index answered for each name, and later value calls carry that index
    // and not the name.
    EXPECT_EQ(pi->LineIndex("17"), 0);
    EXPECT_EQ(pi->LineIndex("27"), 1);
    EXPECT_EQ(pi->LineIndex("22"), 2);

    pi->setIOValue("17", true);
    EXPECT_TRUE(host->Take().empty()) << "nothing is driven before initIO";
    pi->initIO();
    // initIO is a single call to the plugin and writes no levels from this side. The value set
    // before it was dropped and is not sent now.
    EXPECT_EQ(host->Take(), (Lines{"initIO()"}));
    pi->setIOValue("17", true);
    pi->setIOValue("27", true);  // active-low: driven low
    pi->setIOValue("27", false);
    pi->setIOValue("4", true);  // never declared: nothing
    // "27" has index 1 and is active-low, so true goes out as false. The undeclared "4" leaves
    // neither a call nor a log line.
    EXPECT_EQ(host->Take(), (Lines{"setOutputValue(0,true)", "setOutputValue(1,false)", "setOutputValue(1,true)"}));
    EXPECT_EQ(pi->getIOValue("22"), -1) << "inputs are not polled";
    EXPECT_TRUE(TakeLogs().empty());
}

TEST_F(HardwareRaspberryTest, InitIOIsSkippedWithoutLinesAndWarnsWhenCalledTwice) {
    auto* pi = Pi();
    // With no line declared the manager stays uninitialised, so the initIO after the first
    // declaration is not taken for a second call.
    pi->initIO();
    EXPECT_FALSE(pi->IsInit());
    EXPECT_TRUE(host->Take().empty());
    pi->configIODirection("17", false, true);
    pi->initIO();
    host->Take();
    pi->initIO();
    EXPECT_TRUE(host->Take().empty());
    EXPECT_EQ(TakeLogs(), (Lines{"Gpio: ATTENZIONE Chiamata doppia a initIO !"}));
    pi->logEnable = false;
    pi->initIO();
    EXPECT_TRUE(TakeLogs().empty()) << "warnings follow logEnable";
}

TEST_F(HardwareRaspberryTest, BlinkAndPulsesDriveTheLineOnlyOnceInitialised) {
    auto* pi = Pi();
    pi->configIODirection("17", false, true);
    pi->setIOValueForTime("17", true, 0.5f);
    pi->blink("17");
    Seconds(1.0);
    // A pulse or blink asked for before initIO is dropped and not kept for later: after a whole
    // second the declaration is still the only call.
    EXPECT_EQ(host->Take(), (Lines{"setOutput(17)"}));
    pi->initIO();
    host->Take();
    pi->blink("17");
    EXPECT_EQ(host->Take(), (Lines{"setOutputValue(0,false)"})) << "starting from low";
    Seconds(0.5);
    EXPECT_EQ(host->Take(), (Lines{"setOutputValue(0,true)"}));
    // Ends the blink first, or its writes to the same line would mix with those of the pulse.
    pi->stopWatchDog();
    pi->setIOValueForTime("17", true, 0.5f);
    pi->setIOValueForTime("18", true, 0.5f);  // unknown line: nothing
    EXPECT_EQ(host->Take(), (Lines{"setOutputValue(0,true)"}));
    // 0.6 s goes past the end of the 0.5 s pulse, when the opposite value is written.
    Seconds(0.6);
    EXPECT_EQ(host->Take(), (Lines{"setOutputValue(0,false)"}));
}

TEST_F(HardwareRaspberryTest, AReconfigurationStopsTheRoutinesAndForgetsTheIndices) {
    auto* pi = Pi();
    pi->configIODirection("17", false, true);
    pi->configIODirection("18", false, true);
    pi->initIO();
    pi->startWatchDog("17");
    // Drops the declarations, the initIO and the first write of the blink, so only later calls are
    // compared.
    host->Take();
    pi->configIODirection("18", false, true);
    EXPECT_EQ(pi->LineIndex("17"), -1);
    // The fake has already handed out 0 and 1. "17" was not declared again and so has no index.
    EXPECT_EQ(pi->LineIndex("18"), 2) << "declared again, with the plugin's new index";
    Seconds(1.5);
    // 1.5 s would hold three toggles of a running blink, yet only the new declaration is recorded.
    EXPECT_EQ(host->Take(), (Lines{"setOutput(18)"})) << "the blink ended";
}

TEST_F(HardwareRaspberryTest, InputChangesPushedByThePluginArriveAsSignalsAtTheNextFrame) {
    auto* pi = Pi();
    HardwareRaspberry::PluginMessage("Gpio", "eventIOLow", "22");
    std::thread plugin([] { HardwareRaspberry::PluginMessage("Gpio", "eventIOHigh", "22"); });
    // The join makes sure the second message has been handed over before the frame runs, which
    // fixes the order of the two signals. A thread object must also be joined or detached before
    // it is destroyed.
    plugin.join();
    EXPECT_TRUE(recorder->signals.empty()) << "delivered on the main thread, at the frame step";
    Frame();
    EXPECT_EQ(recorder->signals, (Lines{"22:low", "22:high"}));

    struct Case {
        const char* objectName;
        const char* method;
        const char* log;
    };
    // stopWatchDog does exist on the manager, but a plugin message may not call it by name. A
    // message for an object that does not exist is dropped as well. Both refusals are logged under
    // the name of the manager that is there.
    const Case refused[] = {
        {"Gpio", "stopWatchDog", "Gpio: messaggio del plugin GPIO rifiutato: stopWatchDog"},
        {"Elsewhere", "eventIOLow", "Gpio: destinatario del plugin GPIO non trovato: Elsewhere"},
    };
    for (const Case& c : refused) {
        HardwareRaspberry::PluginMessage(c.objectName, c.method, "22");
        Frame();
        EXPECT_EQ(TakeLogs(), (Lines{c.log}));
    }
    EXPECT_EQ(recorder->signals.size(), 2u);
    // A direct call delivers its signal at once, while PluginMessage waits for the next frame.
    pi->eventIOLow("22");
    EXPECT_EQ(recorder->signals.back(), "22:low");
}

TEST_F(HardwareRaspberryTest, WithoutThePluginNothingIsCalledAndNothingFails) {
    struct Case {
        const char* what;
        bool classPresent, instancePresent, callsFail;
        Lines logs;
    };
    // A missing class is logged once, at creation, and later calls are not tried. With no
    // instance, start still works because it is static, and the failures begin with setOutput.
    // When calls fail, start is logged too. In all three cases the line stays recorded without an
    // index, so initIO is not skipped for lack of lines where the class opened, while setIOValue
    // and blink have nothing to drive and log nothing.
    const Case cases[] = {
        {"no class", false, true, false, {"Gpio: classe del plugin GPIO non trovata: eu/kavro/hardware/GpioPlugin"}},
        {"no instance", true, false, false,
         {"Gpio: chiamata al plugin GPIO fallita: setOutput", "Gpio: chiamata al plugin GPIO fallita: initIO"}},
        {"calls fail", true, true, true,
         {"Gpio: chiamata al plugin GPIO fallita: start", "Gpio: chiamata al plugin GPIO fallita: setOutput",
          "Gpio: chiamata al plugin GPIO fallita: initIO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare();
        // The switches are set before Make, since opening the class and calling start are part of
        // creation.
        host->classPresent = c.classPresent;
        host->instancePresent = c.instancePresent;
        host->callsFail = c.callsFail;
        auto* pi = Make<HardwareRaspberry>("Gpio");
        pi->configIODirection("17", false, true);
        pi->initIO();
        pi->setIOValue("17", true);
        pi->blink("17");
        Seconds(1.0);
        EXPECT_EQ(pi->LineIndex("17"), -1);
        EXPECT_EQ(TakeLogs(), c.logs);
        host->Take();
    }
    // No host at all (a desktop build).
    HardwareRaspberry::UseHost(nullptr);
    Prepare();
    auto* pi = Make<HardwareRaspberry>("Gpio");
    EXPECT_FALSE(pi->IsPluginOpen());
    pi->configIODirection("17", false, true);
    pi->initIO();
    pi->setIOValue("17", true);
    // Having no host is an ordinary state and leaves no log line, unlike a host that cannot find
    // the plugin class.
    EXPECT_TRUE(TakeLogs().empty());
}
