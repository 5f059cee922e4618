#pragma once
// BridgeAndroid: the bridge of the Android build. At its first frame it
// attaches to the host activity class (HOST_ACTIVITY_CLASS) through an
// IAndroidHost; CheckInternetConnection then asks the activity's static
// "GetConnectionStatus" and answers true exactly when it returns 0. Web
// addresses and store pages open with the system's default handler
// (Engine::Platform::OpenURL: http and https only, no shell). Everything else
// keeps the defaults of Bridge, and so does every call while no host is
// attached (for example on a desktop build, or when the class is missing).
//
// On Android the default host uses the Java VM that the platform layer hands
// over with SetJavaVM before the first frame.
#include <memory>
#include <string>

#include "ui/Bridge.h"

namespace Kavro::Framework {

class IAndroidHost;

// Android host services (see the header comment).
class BridgeAndroid : public Bridge {
public:
    // The host activity class, in the foreign-call interface's notation.
    static constexpr const char* HOST_ACTIVITY_CLASS = "eu/kavro/lumivarra/LumivarraActivity";
    // Its static method: no arguments, returns an integer, 0 = connected.
    static constexpr const char* CONNECTION_STATUS_METHOD = "GetConnectionStatus";

    BridgeAndroid();
    ~BridgeAndroid() override;

    // Uses `host` instead of the platform's; call before the first frame.
    // Shared: the caller may keep it.
    void SetHost(std::shared_ptr<IAndroidHost> host);
    // True once the host was found at the first frame (the `ajc` handle).
    bool IsHostAttached() const { return attached_; }

    void Start() override;
    void ShowStoreView(const std::string& url) override;
    void ShowUrl(const std::string& url) override;
    bool CheckInternetConnection() override;

    // Android only: the Java VM (a JavaVM*) the default host calls through.
    // Ignored elsewhere.
    static void SetJavaVM(void* javaVM);

private:
    std::shared_ptr<IAndroidHost> host_;
    bool attached_ = false;
};

}  // namespace Kavro::Framework
