#pragma once
// UIManager: makes the pop-up panels. Each panel is a copy of a template of
// "PanelPrefabs/" placed under the scene's interface root "Canvas" (keeping
// its local placement) and driven by its PanelBase component. The creating
// operations never show the panel: the caller calls Show(modal) or
// PopIn(modal) on the result. A missing template or a scene without "Canvas"
// is logged and gives null.
//
// The parental gate: evActivateKidsControl opens "PanelPrefabs/PanelKidsControl"
// unless a gate is already open (only one at a time); evKidsControlEndedOk
// and evKidsControlClosed allow the next one. A gate that disappeared
// without either event (its scene was unloaded) does not block later ones.
//
// A Singleton created at start-up on the scene object "UIManager"; it
// listens on the bus from its first frame. Main thread only. The pointers
// returned are valid for the current frame; keep WeakRef across frames.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "framework/EventManager.h"
#include "framework/Singleton.h"
#include "ui/PanelADV.h"
#include "ui/PanelBase.h"
#include "ui/PanelConfig.h"
#include "ui/PanelKidsControl.h"
#include "ui/PanelOk.h"
#include "ui/PanelOkCancel.h"

namespace Engine {
class GameObject;
struct Sprite;
}  // namespace Engine

namespace Kavro::Framework {

class PanelMessage;
class PanelWait;

// The panel maker (see the header comment).
class UIManager : public Singleton<UIManager>, public EventManager::IListener {
public:
    using PossibleResponses = ::Kavro::Framework::PossibleResponses;

    // Resources folder of every panel template.
    static constexpr const char* PanelFolder = "PanelPrefabs/";
    static constexpr const char* CanvasName = "Canvas";
    static constexpr const char* KidsControlPanelName = "PanelKidsControl";
    // Seconds the no-connection notice stays up.
    static constexpr float NoConnectionSeconds = 3.0f;

    // The interface root found at the last panel creation (class-wide).
    static inline Engine::WeakRef<Engine::GameObject> Canvas;
    // False while a parental gate is open.
    bool CanActivateKidsControl = true;

    UIManager() = default;
    ~UIManager() override;

    // A copy of "PanelPrefabs/" + panelName under "Canvas"; its root object.
    Engine::GameObject* CreatePanel(const std::string& panelName);
    PanelMessage* CreatePanelMessage(const std::string& text);
    PanelOk* CreatePanelOk(PanelOk::ClickAction clickHandler, const std::string& text);
    PanelOkCancel* CreatePanelOkCancel(PanelOkCancel::ClickAction clickHandler, const std::string& text);
    // `sprite` is shared with the panel's image.
    PanelADV* CreatePanelADV(PanelADV::ClickAction clickHandler, std::shared_ptr<Engine::Sprite> sprite);
    PanelWait* CreatePanelWait(const std::string& text, std::shared_ptr<Engine::Sprite> sprite);
    PanelConfig* CreatePanelConfig(PanelConfig::ClickAction clickHandler);
    // Opens a parental gate (Show(true)), whatever CanActivateKidsControl says.
    void ActivateKidsControl();
    // A modal message with the localized "noconnessione" text, hidden again
    // after NoConnectionSeconds.
    void ShowNoConnectionPanel();

    // The gate opened last, while its copy exists (null otherwise).
    PanelKidsControl* CurrentKidsControl() const { return gate_.Get(); }

    // evActivateKidsControl, evKidsControlEndedOk, evKidsControlClosed.
    void Register() override;
    void Unregister() override;
    void OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const EventParam& Param) override;

private:
    // The template and the copy placed under "Canvas"; null (logged with
    // `missing`) when either fails.
    Engine::GameObject* Place(const std::string& panelName, const std::string& missing);
    // The panel component T of the copy's "PanelContent".
    template <class T>
    T* CreateTyped(const std::string& panelName);

    Engine::WeakRef<PanelKidsControl> gate_;
};

}  // namespace Kavro::Framework
