#pragma once
// BridgeDesktop: the bridge of the desktop builds. Web addresses and store
// pages open in the system's browser through Engine::Platform::OpenURL,
// which never involves a shell and accepts only http:// and https://
// addresses; everything else keeps the defaults of Bridge. In this app a
// page is only ever opened behind the parental gate.
#include <functional>
#include <string>

#include "ui/Bridge.h"

namespace Kavro::Framework {

// Desktop host services (see the header comment).
class BridgeDesktop : public Bridge {
public:
    void ShowStoreView(const std::string& url) override;
    void ShowUrl(const std::string& url) override;

    // Whether the last request was handed to the system and accepted.
    bool LastUrlOpened() const { return lastOpened_; }

    // What hands an allowed address to the system: Engine::Platform::OpenURL
    // by default. Tests install a recorder; an empty function restores the
    // default.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);

private:
    void Open(const std::string& url);

    bool lastOpened_ = false;
};

}  // namespace Kavro::Framework
