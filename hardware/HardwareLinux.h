#pragma once
// HardwareLinux: GPIO lines of a Linux board through four functions of the
// native library "mraabridge", loaded at run time (no link dependency):
//
//   int initInput(int pin);                    0 = success
//   int initOutput(int pin);                   0 = success
//   int setOutputValue(int pin, bool value);   0 = success
//   int getInputValue(int pin);                the level read, 0 or 1
//
// `pin` is the header pin (1..40); GPIO names convert to pins through the
// board's table (convertGpioToPin). Without the library every call logs its
// error and answers -1 (or does nothing); the application runs on. The
// project builds its own "mraabridge" on the Linux GPIO character device
// (native/mraabridge), where the libgpiod development files are present.
//
// The library is looked for as "libmraabridge.so" next to the executable,
// then by the names "libmraabridge.so", "mraabridge.so" and "mraabridge" in
// the system's library search path.
#include <string>

#include "engine/platform/NativeLibrary.h"
#include "hardware/HardwareManager.h"

namespace Kavro::Framework {

// Linux board GPIO back end (see the header comment).
class HardwareLinux : public HardwareManager {
public:
    static constexpr const char* LIBRARY_NAME = "mraabridge";

    // The native entry points.
    struct NativeApi {
        int (*initInput)(int pin) = nullptr;
        int (*initOutput)(int pin) = nullptr;
        int (*setOutputValue)(int pin, bool value) = nullptr;
        int (*getInputValue)(int pin) = nullptr;
    };
    // Managers created from now on load the library from `path` instead of
    // searching for it; "" goes back to the search.
    static void UseLibraryPath(const std::string& path);

    HardwareLinux() = default;
    ~HardwareLinux() override;

    using HardwareManager::configIODirection;

    // Loads the native library.
    void Setup() override;
    void OnDestroy() override;
    // The base step, then every configured output inactive.
    void initIO() override;
    int convertGpioToPin(const std::string& gpioname) override;
    std::string convertPinToGpio(int pin) override;
    // Every BLINK_PERIOD seconds while initDone, the raw level toggles,
    // starting from low.
    void blink(const std::string& gpioname) override;
    void configIODirection(const std::string& gpioname, bool IsInput, bool activeLevel) override;
    // Drives the line; the level is inverted for active-low lines.
    void setIOValue(const std::string& gpioname, bool isActive) override;
    // The raw level read (no active-level inversion), -1 on failure.
    int getIOValue(const std::string& gpioname) override;

    // True once the library and its four functions were found.
    bool IsLibraryLoaded() const { return native_.IsOpen(); }
    // Why the library is not usable ("" when it is).
    const std::string& LoadProblem() const { return loadProblem_; }

private:
    void ReleaseNative();
    // Writes a raw level to a configured output; false (logged) on failure.
    bool WriteLevel(const std::string& gpioname, bool level);
    Engine::Routine Blink(std::string gpioname);

    NativeApi api_;
    Engine::NativeLibrary native_;  // the bridge library, when loaded
    std::string loadProblem_ = "native library \"mraabridge\" not loaded";
};

}  // namespace Kavro::Framework
