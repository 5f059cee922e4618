#pragma once
// IGpioPluginHost: how HardwareRaspberry reaches the GPIO plugin class of the
// host platform, behind an interface so that the back end can be exercised
// without a device (tests fake it). On Android the real host calls the
// plugin's Java class through the platform's foreign-call interface; methods
// are called by name, with the argument types giving their signature.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Kavro::Framework {

// The host platform's GPIO plugin, as HardwareRaspberry sees it.
class IGpioPluginHost {
public:
    // An argument of a plugin method: an integer, a truth value or a text.
    using Arg = std::variant<int, bool, std::string>;
    // What a plugin method returns.
    enum class Result { Void, Int };

    virtual ~IGpioPluginHost() = default;
    // Looks up the plugin class; false when it is not there.
    virtual bool OpenClass(const std::string& className) = 0;
    // Calls a static method of the class. The integer returned (0 for a
    // method returning nothing), or nothing when the call failed.
    virtual std::optional<int> CallStatic(const std::string& method, const std::vector<Arg>& args, Result result) = 0;
    // Obtains the plugin instance from the class's static method `getter`,
    // replacing the one obtained before; false when there is none.
    virtual bool GetInstance(const std::string& getter) = 0;
    // Calls a method of the instance obtained last, as CallStatic.
    virtual std::optional<int> CallInstance(const std::string& method, const std::vector<Arg>& args, Result result) = 0;
};

}  // namespace Kavro::Framework
