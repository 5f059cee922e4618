#pragma once
// HardwareRaspberry: GPIO lines of a Raspberry Pi under an Android system,
// through the host platform's GPIO plugin class (PLUGIN_CLASS) reached by an
// IGpioPluginHost. Lines are named by their Broadcom GPIO numbers (the
// Raspberry column of the header table).
//
// Plugin protocol, by method name:
//   static "start"(objectName)            at creation
//   static "getInstancePlugin"()          before each of the calls below
//   "setInput"(name) / "setOutput"(name)  declare a line; answers its index
//   "initIO"()                            finish the configuration
//   "setOutputValue"(index, level)        drive an output
// Inputs are not polled (getIOValue answers -1): the plugin reports their
// changes itself, calling "eventIOLow" / "eventIOHigh" with the GPIO name on
// the scene object named objectName, through PluginMessage.
//
// Without a host (a desktop build, or the class is missing) every call
// does nothing.
#include <map>
#include <memory>
#include <string>

#include "hardware/HardwareManager.h"
#include "hardware/IGpioPluginHost.h"

namespace Kavro::Framework {

// Host-plugin GPIO back end (see the header comment).
class HardwareRaspberry : public HardwareManager {
public:
    // The plugin class, in the foreign-call interface's notation.
    static constexpr const char* PLUGIN_CLASS = "eu/kavro/hardware/GpioPlugin";

    HardwareRaspberry();
    ~HardwareRaspberry() override;

    using HardwareManager::configIODirection;

    // Hosts used by the managers created from now on instead of the
    // platform's (null: the platform's again). Shared: the caller may keep it.
    static void UseHost(std::shared_ptr<IGpioPluginHost> host);
    // Android only: the Java VM (a JavaVM*) the platform's host calls
    // through. Ignored elsewhere.
    static void SetJavaVM(void* javaVM);
    // True once the plugin class was found at creation.
    bool IsPluginOpen() const { return open_; }

    // A message from the plugin: calls `method` ("eventIOLow" or
    // "eventIOHigh"; anything else is refused) with `param` on the scene
    // object named `objectName`. Safe from any thread: messages are queued
    // and delivered on the main thread at the next frame step of a
    // HardwareRaspberry.
    static void PluginMessage(const std::string& objectName, const std::string& method, const std::string& param);

    // Opens the plugin class and starts it with objectName.
    void Setup() override;
    // Delivers the queued plugin messages.
    void Update() override;
    void initIO() override;
    int convertGpioToPin(const std::string& gpioname) override;
    std::string convertPinToGpio(int pin) override;
    void blink(const std::string& gpioname) override;
    void configIODirection(const std::string& gpioname, bool IsInput, bool activeLevel) override;
    void setIOValue(const std::string& gpioname, bool isActive) override;
    void setIOValueForTime(const std::string& gpioname, bool isActive, float sec) override;

    // The plugin's index of a line, -1 when it has none.
    int LineIndex(const std::string& gpioname) const;

private:
    // Instance call: "getInstancePlugin" first, then `method`.
    std::optional<int> CallPlugin(const std::string& method, const std::vector<IGpioPluginHost::Arg>& args,
                                  IGpioPluginHost::Result result);
    Engine::Routine Blink(std::string gpioname);

    std::shared_ptr<IGpioPluginHost> host_;
    bool open_ = false;
    std::map<std::string, int> indices_;  // plugin line index by GPIO name
};

}  // namespace Kavro::Framework
