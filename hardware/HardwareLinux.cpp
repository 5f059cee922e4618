/*
 * Drives real GPIO lines through a native library opened at run time. Setup opens it and resolves
 * four functions into api_; configuring, writing and reading then translate the line name to a
 * header pin and call through that table. A library that cannot be used leaves the table null, and
 * each call tests its pointer, so failures end up as log lines. Logical writes go through
 * setIOValue, whereas Blink hands raw levels straight to WriteLevel.
 */
#include "hardware/HardwareLinux.h"

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/NativeLibrary.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"

namespace Kavro::Framework {
namespace {

// Only Setup reads the path, so an override takes effect at the next Setup, not on a library
// already open.
std::string& PathOverride() {
    static std::string path;
    return path;
}

// Where to look for the library, in order.
std::vector<std::string> Candidates() {
    // An override is the sole candidate: if it fails to open, the usual names are not tried.
    if (!PathOverride().empty()) return {PathOverride()};
    std::vector<std::string> names;
    std::error_code ec;
    // The error-code form does not throw; if the link cannot be read, only the plain names remain.
    // Otherwise the copy beside the executable is tried first.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) names.push_back((exe.parent_path() / "libmraabridge.so").string());
    names.insert(names.end(), {"libmraabridge.so", "mraabridge.so", "mraabridge"});
    return names;
}

const char* LevelText(bool value) { return value ? "true" : "false"; }

}  // namespace

void HardwareLinux::UseLibraryPath(const std::string& path) { PathOverride() = path; }

HardwareLinux::~HardwareLinux() { ReleaseNative(); }

void HardwareLinux::Setup() {
    HardwareManager::Setup();
    // Lets Setup run again: the earlier library and its pointers are dropped before another is
    // opened.
    ReleaseNative();
    std::string why;
    // Failure is not fatal: the reason is kept in loadProblem_ for later write errors, and api_
    // stays null.
    if (!native_.Open(Candidates(), why)) {
        loadProblem_ = std::string("native library \"") + LIBRARY_NAME + "\" not found" + (why.empty() ? "" : ": " + why);
        Engine::Log::Info("HardwareLinux: " + loadProblem_);
        return;
    }
    api_.initInput = reinterpret_cast<decltype(api_.initInput)>(native_.Symbol("initInput"));
    api_.initOutput = reinterpret_cast<decltype(api_.initOutput)>(native_.Symbol("initOutput"));
    api_.setOutputValue = reinterpret_cast<decltype(api_.setOutputValue)>(native_.Symbol("setOutputValue"));
    api_.getInputValue = reinterpret_cast<decltype(api_.getInputValue)>(native_.Symbol("getInputValue"));
    // All four or none: a partial library is closed, so no call can work while its counterpart is
    // missing.
    if (!api_.initInput || !api_.initOutput || !api_.setOutputValue || !api_.getInputValue) {
        ReleaseNative();
        loadProblem_ = std::string("native library \"") + LIBRARY_NAME +
                       "\" lacks initInput, initOutput, setOutputValue or getInputValue";
        Engine::Log::Info("HardwareLinux: " + loadProblem_);
        return;
    }
    loadProblem_.clear();
}

void HardwareLinux::ReleaseNative() {
    // The pointers lead into the library, so they are cleared before it is closed.
    api_ = NativeApi{};
    native_.Close();
}

void HardwareLinux::OnDestroy() {
    // The destructor releases as well, which covers an object whose OnDestroy did not run.
    ReleaseNative();
    HardwareManager::OnDestroy();
}

void HardwareLinux::initIO() {
    HardwareManager::initIO();
    // Copy: a failing write must not disturb the walk.
    const auto lines = mappedGpio;
    // Going through setIOValue makes "inactive" respect the polarity: an active-low output is
    // driven high.
    for (const auto& [name, gpio] : lines)
        if (gpio.isOutput()) setIOValue(name, false);
}

int HardwareLinux::convertGpioToPin(const std::string& gpioname) { return GpioToPin(LINUX_HEADER, gpioname); }

std::string HardwareLinux::convertPinToGpio(int pin) { return PinToGpio(LINUX_HEADER, pin); }

void HardwareLinux::configIODirection(const std::string& gpioname, bool IsInput, bool activeLevel) {
    if (gpioname.empty()) {
        DLog::error("configIODirection : Indicare un GPIO valido ! ");
        return;
    }
    // The base step comes first, so the failures below are only logged and do not undo it.
    HardwareManager::configIODirection(gpioname, IsInput, activeLevel);
    const int pin = convertGpioToPin(gpioname);
    if (pin < 0) {
        DLog::error("Impossibile convertire il nome del GPIO");
        return;
    }
    // Null when the library could not be used, so each configured line then logs its own error.
    int (*init)(int) = IsInput ? api_.initInput : api_.initOutput;
    if (!init) {
        DLog::error("Impossibile configurare il PIN " + std::to_string(pin) + (IsInput ? " come ingresso !" : " come uscita !"));
        return;
    }
    if (init(pin) != 0) DLog::error("Impossibile configurare come IN il GPIO " + gpioname);
}

void HardwareLinux::setIOValue(const std::string& gpioname, bool isActive) {
    if (gpioname.empty()) {
        DLog::error("setIOValue : Indicare un GPIO valido ! ");
        return;
    }
    const GPIO* gpio = FindGpio(gpioname);
    if (!gpio) {
        DLog::error("setIOValue: Impossibile convertire il nome del GPIO, GPIO non mappato");
        return;
    }
    // Converts the logical state to a level: active on an active-low line writes false, on an
    // active-high line true.
    WriteLevel(gpioname, gpio->isActiveLow() ? !isActive : isActive);
}

// Takes the electrical level as it is, with no polarity applied and no check that the line is
// mapped; callers do both as needed.
bool HardwareLinux::WriteLevel(const std::string& gpioname, bool level) {
    const int pin = convertGpioToPin(gpioname);
    if (pin < 0) {
        DLog::error("setIOValue: Impossibile convertire il nome del GPIO, impossibile trovare il pin");
        return false;
    }
    // After a failed Setup the stored load problem becomes the reason, so the error names the
    // cause and not just the failed write.
    std::string reason;
    if (!api_.setOutputValue) {
        reason = loadProblem_;
    } else if (const int answer = api_.setOutputValue(pin, level); answer != 0) {
        // 0 is success; anything else is a failed write too.
        reason = std::string(LIBRARY_NAME) + " setOutputValue answered " + std::to_string(answer);
    }
    if (reason.empty()) return true;
    DLog::error("Impossibile impostare il GPIO " + gpioname + " al valore " + LevelText(level) + " Exception:" + reason);
    return false;
}

int HardwareLinux::getIOValue(const std::string& gpioname) {
    if (gpioname.empty()) {
        DLog::error("getIOValue : Indicare un GPIO valido ! ");
        return -1;
    }
    const int pin = convertGpioToPin(gpioname);
    if (pin < 0) {
        DLog::error("Impossibile ricavare il PIN del gpio " + gpioname);
        return -1;
    }
    // A negative answer is the library's own read failure.
    const int value = api_.getInputValue ? api_.getInputValue(pin) : -1;
    if (value < 0) {
        DLog::error("Impossibile leggere il valore del GPIO !");
        return -1;
    }
    // Callers see only -1, 0 or 1: an answer of 5 becomes 1. This is the raw level, so an
    // active-low line reads 0 when active.
    return value != 0 ? 1 : 0;
}

void HardwareLinux::blink(const std::string& gpioname) { StartRoutine(Blink(gpioname)); }

// The name is taken by value because the routine outlives the call to blink, and a reference could
// dangle after the first wait.
Engine::Routine HardwareLinux::Blink(std::string gpioname) {
    bool level = false;
    // Tested once per period, so clearing initDone ends the blinking at the next wake-up, with the
    // line left at its last level.
    while (initDone) {
        // Looked up again each round, as the line may have been unmapped during the wait.
        if (!FindGpio(gpioname)) {
            DLog::error("setIOValue: Impossibile convertire il nome del GPIO, GPIO non mappato");
            co_return;
        }
        // The first write is low, then the level alternates. The result is ignored, so a failed
        // write is logged and blinking goes on.
        WriteLevel(gpioname, level);
        level = !level;
        co_await Engine::WaitSeconds{BLINK_PERIOD};
    }
}

ENGINE_COMPONENT(HardwareLinux) { t.Base<HardwareManager>(); }

}  // namespace Kavro::Framework
