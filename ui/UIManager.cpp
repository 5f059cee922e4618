/*
 * Builds pop-up panels from templates, runs the parental gate and adds two automation commands.
 * Panel creation goes through Place, which loads and places the copy; typed panels then pass
 * through CreateTyped, which picks out the panel component before text, picture and click handler
 * are set. Gate requests come over the bus: OnEvent consults CanActivateKidsControl and gate_,
 * then ActivateKidsControl builds and shows the gate. The static objects near the end register the
 * script commands, the manager's factory and a reset for the shared Canvas reference.
 */
#include "ui/UIManager.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/KavroConstants.h"
#include "framework/ManagerFactories.h"
#include "ui/LocalizationManager.h"
#include "ui/PanelMessage.h"
#include "ui/PanelPause.h"
#include "ui/PanelWait.h"
#include "engine/core/RuntimeResets.h"

namespace Kavro::Framework {

UIManager::~UIManager() = default;

// ----- creating panels -----

Engine::GameObject* UIManager::Place(const std::string& panelName, const std::string& missing) {
    const std::string path = std::string(PanelFolder) + panelName;
    // Existence is asked first, so an unknown name gives a null template and reaches the log lines
    // below. For "PanelOk" the path is "PanelPrefabs/PanelOk".
    Engine::GameObject* tpl = Engine::Resources::Exists(path, Engine::ResourceKind::Template)
                                  ? Engine::Resources::LoadTemplate(path)
                                  : nullptr;
    if (!tpl) {
        DLog::error(missing);
        Engine::Log::Error("UIManager: no panel template " + path);
        return nullptr;
    }
    Engine::GameObject* root = Engine::GameObject::Find(CanvasName);
    // Stored before the null check, so a failed search also clears the root remembered from an
    // earlier creation.
    Canvas = root;
    if (!root) {
        Engine::Log::Error("UIManager: no interface root \"Canvas\" in the scene for " + path);
        return nullptr;
    }
    return Engine::World::Get().Instantiate(tpl, root->GetTransform(), false);
}

// Returns the root of the copy without checking for a panel component; callers look that up
// themselves, as the gate and the pause panel do.
Engine::GameObject* UIManager::CreatePanel(const std::string& panelName) {
    return Place(panelName, "ATTENZIONE: non è stato trovato alcun prefab per il pannello generico " + panelName +
                                " nella cartella PanelPrefabs/");
}

// The component is looked up on the copy's PANEL_CONTENT child, not on its root, so the returned
// panel sits one level or more below the object that Place made. The name given is also the
// component name used in the log, so it should match T.
template <class T>
T* UIManager::CreateTyped(const std::string& panelName) {
    Engine::GameObject* copy =
        Place(panelName, "ATTENZIONE: non è stato trovato alcun prefab di tipo " + panelName + " nella cartella PanelPrefabs/");
    if (!copy) return nullptr;
    Engine::Transform* content = copy->GetTransform()->Find(PanelBase::PANEL_CONTENT);
    T* panel = content ? content->GetGameObject()->GetComponent<T>() : nullptr;
    if (!panel) {
        Engine::Log::Error("UIManager: template PanelPrefabs/" + panelName + " has no " + panelName + " on \"PanelContent\"");
        // A copy without its component could not be driven or hidden by the caller, so it is
        // removed instead of being left under the canvas.
        Engine::World::Get().Destroy(copy);
        return nullptr;
    }
    return panel;
}

PanelMessage* UIManager::CreatePanelMessage(const std::string& text) {
    PanelMessage* panel = CreateTyped<PanelMessage>("PanelMessage");
    if (panel) panel->SetText(text);
    return panel;
}

PanelOk* UIManager::CreatePanelOk(PanelOk::ClickAction clickHandler, const std::string& text) {
    PanelOk* panel = CreateTyped<PanelOk>("PanelOk");
    if (!panel) return nullptr;
    panel->SetText(text);
    // An empty handler is skipped, so the panel's click event does not get a callback that cannot
    // be called.
    if (clickHandler) panel->OnClicked.Subscribe(std::move(clickHandler));
    return panel;
}

PanelOkCancel* UIManager::CreatePanelOkCancel(PanelOkCancel::ClickAction clickHandler, const std::string& text) {
    PanelOkCancel* panel = CreateTyped<PanelOkCancel>("PanelOkCancel");
    if (!panel) return nullptr;
    panel->SetText(text);
    if (clickHandler) panel->OnClicked.Subscribe(std::move(clickHandler));
    return panel;
}

PanelADV* UIManager::CreatePanelADV(PanelADV::ClickAction clickHandler, std::shared_ptr<Engine::Sprite> sprite) {
    PanelADV* panel = CreateTyped<PanelADV>("PanelADV");
    if (!panel) return nullptr;
    panel->SetImage(std::move(sprite));
    if (clickHandler) panel->OnClicked.Subscribe(std::move(clickHandler));
    return panel;
}

PanelWait* UIManager::CreatePanelWait(const std::string& text, std::shared_ptr<Engine::Sprite> sprite) {
    PanelWait* panel = CreateTyped<PanelWait>("PanelWait");
    if (panel) panel->SetContent(text, std::move(sprite));
    return panel;
}

PanelConfig* UIManager::CreatePanelConfig(PanelConfig::ClickAction clickHandler) {
    PanelConfig* panel = CreateTyped<PanelConfig>("PanelConfig");
    // One test covers both a panel that could not be made and a caller that wants no callback; in
    // the first case null is returned.
    if (panel && clickHandler) panel->OnClicked.Subscribe(std::move(clickHandler));
    return panel;
}

void UIManager::ActivateKidsControl() {
    Engine::GameObject* copy = CreatePanel(KidsControlPanelName);
    if (!copy) return;
    PanelKidsControl* gate = copy->GetComponentInChildren<PanelKidsControl>(true);
    if (!gate) {
        Engine::Log::Error("UIManager: template PanelPrefabs/PanelKidsControl has no PanelKidsControl");
        Engine::World::Get().Destroy(copy);
        return;
    }
    // Set before Show, so CurrentKidsControl already gives this gate to code that runs while it is
    // being shown. On the failed paths above gate_ keeps its earlier value.
    gate_ = gate;
    gate->Show(true);
}

// Each call makes its own message with its own wait: two calls one second apart give two panels,
// hidden one second apart. Without a localization manager the message is shown with an empty text.
void UIManager::ShowNoConnectionPanel() {
    std::string text;
    if (LocalizationManager* localization = LocalizationManager::Instance())
        text = localization->GetTextFromDictionary(KavroConstants::NoConnection);
    PanelMessage* panel = CreatePanelMessage(text);
    if (!panel) return;
    panel->Show(true);
    // The routine runs on this manager, so it can outlast the panel; a plain pointer captured here
    // could dangle by the time the delay ends.
    Engine::WeakRef<PanelMessage> shown(panel);
    // The panel may die with its scene before then: only a live one is hidden.
    StartRoutine(DelayMethod(
        [shown] {
            if (PanelMessage* p = shown.Get()) p->Hide();
        },
        NoConnectionSeconds));
}

// ----- events -----

void UIManager::Register() {
    // The three listeners added here must match those removed in Unregister, otherwise the bus
    // would keep a reference to this object after it stops listening.
    KavroBehaviour::Register();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evActivateKidsControl, this);
        bus->AddListener(&EventBase::evKidsControlEndedOk, this);
        bus->AddListener(&EventBase::evKidsControlClosed, this);
    }
}

void UIManager::Unregister() {
    KavroBehaviour::Unregister();
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveListener(&EventBase::evActivateKidsControl, this);
        bus->RemoveListener(&EventBase::evKidsControlEndedOk, this);
        bus->RemoveListener(&EventBase::evKidsControlClosed, this);
    }
}

void UIManager::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam&) {
    if (Event_Type->Equals(&EventBase::evActivateKidsControl)) {
        // One gate at a time: refused while a gate is open (answered or
        // closed gates clear the flag as they start leaving, so a new one may
        // come up while the old one slides away). A gate that vanished with
        // its scene, without its closing events, does not block.
        if (!CanActivateKidsControl && gate_) return;
        // The closing events of a gate that left after a newer one opened
        // set the flag again: the open gate still blocks.
        if (PanelKidsControl* open = gate_.Get(); open && !open->IsLeaving()) return;
        // If the gate cannot be made the flag stays false, but the first check above also needs a
        // live gate_, so later requests get through once no older gate remains.
        CanActivateKidsControl = false;
        ActivateKidsControl();
        return;
    }
    if (Event_Type->Equals(&EventBase::evKidsControlEndedOk) || Event_Type->Equals(&EventBase::evKidsControlClosed)) {
        // Success and closing are treated alike. gate_ is left alone, so CurrentKidsControl still
        // gives the departing gate until its copy is gone.
        CanActivateKidsControl = true;
    }
}

// ----- automation: "panel TYPE [show|pop|plain] [SPRITE]", "hide-panels" -----

namespace {

// Gives an empty text when there is no localization manager, so the panel commands work without
// one.
std::string Localized(const std::string& key) {
    LocalizationManager* localization = LocalizationManager::Instance();
    return localization ? localization->GetTextFromDictionary(key) : std::string();
}

// Reads type, mode and picture from args in that order; "panel ADV" alone means mode "show" with
// the picture "Info/HowToTap". The mode is checked before a panel is made, so a wrong one leaves
// nothing behind in the scene. On false, failure holds the reason.
bool OpenPanel(UIManager& ui, const std::vector<std::string>& args, std::string& failure) {
    const std::string type = args.empty() ? std::string() : args[0];
    const std::string mode = args.size() > 1 ? args[1] : std::string("show");
    if (mode != "show" && mode != "pop" && mode != "plain") {
        failure = "panel mode show, pop or plain, got " + mode;
        return false;
    }
    PanelBase* panel = nullptr;
    if (type == "Message") {
        panel = ui.CreatePanelMessage(Localized(KavroConstants::NoConnection));
    } else if (type == "Ok") {
        // The handler hides the panel whatever the response, so a panel opened by script can be
        // dismissed by a click. The other clickable types below do the same.
        panel = ui.CreatePanelOk([](PossibleResponses, PanelOk* p) { p->Hide(); }, Localized("panel_ok_message"));
    } else if (type == "OkCancel") {
        panel = ui.CreatePanelOkCancel([](PossibleResponses, PanelOkCancel* p) { p->Hide(); },
                                       Localized("panel_okcancel_message"));
    } else if (type == "ADV") {
        const std::string picture = args.size() > 2 ? args[2] : std::string("Info/HowToTap");
        panel = ui.CreatePanelADV([](PossibleResponses, PanelADV* p) { p->Hide(); }, Engine::Resources::Load<Engine::Sprite>(picture));
    } else if (type == "Wait") {
        panel = ui.CreatePanelWait(Localized("attendere"), nullptr);
    } else if (type == "Config") {
        panel = ui.CreatePanelConfig([](PossibleResponses, PanelConfig* p) { p->Hide(); });
    } else if (type == "KidsControl") {
        // Posted as an event instead of calling ActivateKidsControl, so the one-gate rule in
        // OnEvent applies. True means that the request was posted; the mode has no effect here.
        if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evActivateKidsControl);
        return true;
    } else if (type == "Pause") {
        if (Engine::GameObject* copy = ui.CreatePanel("PanelPause")) panel = copy->GetComponentInChildren<PanelPause>(true);
    } else {
        failure = "panel type Message, Ok, OkCancel, ADV, Wait, Config, KidsControl or Pause, got " + type;
        return false;
    }
    if (!panel) {
        failure = "the " + type + " panel could not be made";
        return false;
    }
    // "pop" enters through PopIn and is modal, "show" is Show(true) and modal, "plain" is
    // Show(false) and not modal.
    if (mode == "pop") panel->PopIn(true);
    else panel->Show(mode == "show");
    return true;
}

struct PanelCommandRegistrar {
    PanelCommandRegistrar() {
        Engine::ScriptRunner::RegisterCommand("panel", -1, [](const std::vector<std::string>& args, std::string& failure) {
            // Looked up when the command runs, since the registration happens during static
            // initialization, before a manager can be expected to exist.
            UIManager* ui = UIManager::Instance();
            if (!ui) {
                failure = "no UIManager to make a panel";
                return false;
            }
            // One to three words pass: "panel Ok" is accepted, while "panel" alone or with four
            // words gives the usage text.
            if (args.empty() || args.size() > 3) {
                failure = "panel TYPE [show|pop|plain] [SPRITE]";
                return false;
            }
            return OpenPanel(*ui, args, failure);
        });
        Engine::ScriptRunner::RegisterCommand("hide-panels", 0, [](const std::vector<std::string>&, std::string&) {
            for (PanelBase* panel : Engine::World::Get().FindObjectsOfType<PanelBase>()) {
                // A panel on its way out is skipped, so its exit is not started a second time.
                if (panel->IsLeaving()) continue;
                // Panels whose animator has the pop flag set leave through PopOut; the others,
                // including those without an animator, leave through Hide.
                Engine::Animator* animator = panel->ContentAnimator.Get();
                if (animator && animator->GetBool(PanelBase::PopHash)) panel->PopOut(true);
                else panel->Hide();
            }
            return true;
        });
    }
};
const PanelCommandRegistrar g_panelCommands;

// The variable exists to run the registration during static initialization; its value is not read
// here.
const bool g_uiManagerFactory = ManagerFactories::RegisterType<UIManager>(KavroConstants::UIManagerName);

}  // namespace

ENGINE_COMPONENT(UIManager) { t.Base<KavroBehaviour>(); }

namespace {
// A fresh runtime has no interface canvas yet.
[[maybe_unused]] const bool g_resetRegistered =
    (Engine::RuntimeResets::Add("interface canvas", Engine::RuntimeResets::kManagers, [] { UIManager::Canvas.Reset(); }), true);
}  // namespace

}  // namespace Kavro::Framework
