#pragma once
// Bridge: the one place where the framework asks the host platform for
// services the engine does not offer the same way everywhere: opening a web
// address or the application's store page, asking for a review, checking the
// network connection and the microphone permission, opening the system
// settings, and receiving text messages from native host code.
//
// This base class is the default (also the behaviour of platforms without a
// host service): it never fails and answers connected, touchable,
// permission code 2 and no pending alert; the page, review and settings
// requests do nothing. A platform class (BridgeDesktop, BridgeAndroid)
// overrides what its host offers. One bridge is placed in scene data; it is a
// framework Singleton that survives scene loads.
//
// OnConnectionError is class-wide: its subscribers stay across bridges until
// the live bridge is destroyed, which empties it; they then subscribe again
// to a new bridge.
#include <string>

#include "framework/Multicast.h"
#include "framework/Singleton.h"

namespace Kavro::Framework {

// The host-platform bridge with safe defaults (see the header comment).
class Bridge : public Singleton<Bridge> {
public:
    // Subscriber of connection errors: no arguments.
    using ActionConnError = Multicast<>::Callback;

    // Name of the host message that reports a missing connection.
    static constexpr const char* NOT_CONNECTED = "notConnected";
    // Default answer of CheckMicrophonePermissions.
    static constexpr int DEFAULT_MICROPHONE_PERMISSION = 2;

    Bridge() = default;

    // Destruction hook: the singleton step, then, for the live bridge, every
    // class-wide callback list is emptied.
    void OnDestroy() override;

    // Entry point for a text message from native host code; ignored here.
    virtual void CppEventCatcher(const std::string& eventString);
    // Locks / unlocks touch dispatch of InputManager (the back key keeps
    // working while locked).
    virtual void LockInput();
    virtual void UnlockInput();
    // Whether the host has an alert pending; false here.
    virtual bool CheckAlertMessage();
    // Opens the application's store page / a web address; nothing here.
    virtual void ShowStoreView(const std::string& url);
    virtual void ShowUrl(const std::string& url);
    // Whether the device is online; true here.
    virtual bool CheckInternetConnection();
    // Whether the device has a touch screen; true here.
    virtual bool IsDeviceTouchable();
    // Asks the host for an in-app review; nothing here.
    virtual void ShowReviewController();
    // The host's microphone permission code; 2 here.
    virtual int CheckMicrophonePermissions();
    // Opens the system settings; nothing here.
    virtual void OpenSettingsApp();

    // Tells the subscribers of OnConnectionError, if any.
    void ThrowConnectionErrorEvent();
    // Class-wide subscription; the id (never 0) is for the unsubscription.
    static int SubscribeConnectionError(ActionConnError callback);
    static void UnsubscribeConnectionError(int id);
    static int ConnectionErrorSubscriberCount();

private:
    static Multicast<>& OnConnectionError();
};

}  // namespace Kavro::Framework
