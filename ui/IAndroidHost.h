#pragma once
// IAndroidHost: what BridgeAndroid asks of the Android host activity, behind
// an interface so that the bridge can be exercised without a device (tests
// fake it). On Android the real host reaches the activity class through the
// platform's foreign-call interface.
#include <optional>

namespace Kavro::Framework {

// The Android host activity, as the bridge sees it.
class IAndroidHost {
public:
    virtual ~IAndroidHost() = default;
    // Looks up the host activity class and its methods once; false when they
    // are not there (the bridge then keeps its defaults).
    virtual bool Attach() = 0;
    // The result of the activity's static method "GetConnectionStatus" (no
    // arguments, an integer; 0 = connected), or nothing when the call failed.
    virtual std::optional<int> GetConnectionStatus() = 0;
};

}  // namespace Kavro::Framework
