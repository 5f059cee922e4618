/*
 * Both kinds of page request take one path, Open, which refuses an address the platform does not
 * allow and hands the others to the installed opener or, without one, to the platform's own.
 */
#include "ui/BridgeDesktop.h"

#include "engine/platform/Platform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"

namespace Kavro::Framework {
namespace {

BridgeDesktop::UrlOpener& Opener() {
    static BridgeDesktop::UrlOpener opener;
    return opener;
}

}  // namespace

void BridgeDesktop::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

void BridgeDesktop::Open(const std::string& url) {
    // Cleared first, so a refused address also reads as not opened afterwards.
    lastOpened_ = false;
    if (!Engine::Platform::IsAllowedURL(url)) {
        DLog::warning("Bridge: indirizzo rifiutato (solo http e https): " + url);
        return;
    }
    lastOpened_ = Opener() ? Opener()(url) : Engine::Platform::OpenURL(url);
}

void BridgeDesktop::ShowStoreView(const std::string& url) { Open(url); }
void BridgeDesktop::ShowUrl(const std::string& url) { Open(url); }

ENGINE_COMPONENT(BridgeDesktop) { t.Base<Bridge>(); }

}  // namespace Kavro::Framework
