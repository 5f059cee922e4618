/*
 * Holds the default answers that platform bridges inherit or override, and one connection-error
 * list shared by all bridges. Callers subscribe through static functions, so they need no bridge
 * instance, while raising the error goes through a bridge.
 */
#include "ui/Bridge.h"

#include "engine/reflect/ComponentRegistry.h"
#include "input/InputManager.h"

namespace Kavro::Framework {

Multicast<>& Bridge::OnConnectionError() {
    // Built on first use, so subscribing during another file's static initialisation still finds a
    // constructed list.
    static Multicast<> list;
    return list;
}

void Bridge::OnDestroy() {
    // A rejected duplicate leaves the live bridge's subscribers alone.
    const bool live = instance.Raw() == this;
    // The live check is taken before this step, so the result does not depend on what the step
    // does to instance.
    Singleton<Bridge>::OnDestroy();
    if (live) OnConnectionError().Clear();
}

void Bridge::CppEventCatcher(const std::string&) {}

void Bridge::LockInput() {
    if (InputManager* input = InputManager::Existing()) input->LockInputTouch();
}

void Bridge::UnlockInput() {
    if (InputManager* input = InputManager::Existing()) input->UnlockInputTouch();
}

bool Bridge::CheckAlertMessage() { return false; }
void Bridge::ShowStoreView(const std::string&) {}
void Bridge::ShowUrl(const std::string&) {}
bool Bridge::CheckInternetConnection() { return true; }
bool Bridge::IsDeviceTouchable() { return true; }
void Bridge::ShowReviewController() {}
int Bridge::CheckMicrophonePermissions() { return DEFAULT_MICROPHONE_PERMISSION; }
void Bridge::OpenSettingsApp() {}

void Bridge::ThrowConnectionErrorEvent() {
    if (OnConnectionError().HasSubscribers()) OnConnectionError().Invoke();
}

int Bridge::SubscribeConnectionError(ActionConnError callback) { return OnConnectionError().Subscribe(std::move(callback)); }
void Bridge::UnsubscribeConnectionError(int id) { OnConnectionError().Unsubscribe(id); }
int Bridge::ConnectionErrorSubscriberCount() { return OnConnectionError().Count(); }

ENGINE_COMPONENT(Bridge) {
    // Pointers to virtual methods dispatch on the object, so a call through "ShowUrl" on a
    // BridgeAndroid runs its override.
    t.Base<KavroBehaviour>()
        .Method("CppEventCatcher", &Bridge::CppEventCatcher)
        .Method("LockInput", &Bridge::LockInput)
        .Method("UnlockInput", &Bridge::UnlockInput)
        .Method("ShowUrl", &Bridge::ShowUrl)
        .Method("ShowStoreView", &Bridge::ShowStoreView);
}

}  // namespace Kavro::Framework
