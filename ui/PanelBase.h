#pragma once
// PanelBase: the life every pop-up panel shares. A panel is a copy of a
// template from "PanelPrefabs/" with two children under its root: the
// darkening overlay "ObscurePanel" (animator bool "FadeIn") and the panel
// itself, "PanelContent", which carries this component, an animator (bools
// "PanelIn" and "Pop") and an audio source.
//
//   Show(modal) / PopIn(modal)  the panel comes in (the overlay fades in too)
//   Hide() / PopOut(modal)      it goes; when its disappearing clip ends
//                               (animation event OutAnimationEnd) the whole
//                               copy, overlay included, is destroyed.
//
// ModalPanelCounter counts the modal panels shown and not yet hidden, across
// panels and scenes. With Show the first three modal panels drive their
// overlay and later ones leave it alone; with PopIn only the first does. A
// panel that stopped driving its overlay gets it back when the counter
// returns to 0. A modal panel destroyed before it was hidden (its scene was
// unloaded, or it destroyed itself) gives its count back, so the counter
// never stays high.
//
// The template's clips call InAnimationStart / InAnimationEnd (appearing) and
// OutAnimationStart / OutAnimationEnd (disappearing); each reports through
// its callback and plays or stops its sound on the content's source: AudioIn
// (AudioPop after PopIn, when set) and AudioOut, heard while the effects
// switch is on.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "framework/KavroBehaviour.h"
#include "framework/Multicast.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace Engine

namespace Kavro::Framework {

class ButtonBase;

// The answers of panel buttons (UIManager::PossibleResponses).
enum class PossibleResponses { YES = 0, NO = 1, CANCEL = 2, CLOSE = 3 };

// The base of every panel component (see the header comment).
class PanelBase : public KavroBehaviour {
public:
    // A phase notification of the panel's animations.
    using AnimationAction = Multicast<>;

    static constexpr const char* OBSCURE_PANEL = "ObscurePanel";
    static constexpr const char* PANEL_CONTENT = "PanelContent";
    // Animator parameters of the content and of the overlay.
    static constexpr const char* PanelInHash = "PanelIn";
    static constexpr const char* PopHash = "Pop";
    static constexpr const char* FadeInHash = "FadeIn";

    // Number of modal panels shown and not yet hidden (class-wide).
    static inline int ModalPanelCounter = 0;

    // Scene data: sounds of appearing and disappearing (may be empty), and
    // of popping in (PopIn; when empty, AudioIn).
    std::shared_ptr<Engine::AudioClip> AudioIn;
    std::shared_ptr<Engine::AudioClip> AudioOut;
    std::shared_ptr<Engine::AudioClip> AudioPop;

    // Found at creation: the sibling "ObscurePanel", the content's animator,
    // the overlay's animator and the content's audio source (not owned).
    Engine::WeakRef<Engine::GameObject> ObscurePanel;
    Engine::WeakRef<Engine::Animator> ContentAnimator;
    Engine::WeakRef<Engine::Animator> ObscureAnimator;
    Engine::WeakRef<Engine::AudioSource> source;

    // Set when the panel was shown as modal; stays set after hiding.
    bool IsModal = false;
    // When false, the overlay's fade is not driven by this panel.
    bool HasToBeAnimated = true;

    // Phase notifications (run-time subscribers only).
    AnimationAction OnInAnimationStarted;
    AnimationAction OnInAnimationEnded;
    AnimationAction OnOutAnimationStarted;
    AnimationAction OnOutAnimationEnded;

    PanelBase() = default;
    ~PanelBase() override;

    // Creation hook: finds the overlay, the animators and the source.
    void Awake() override;
    // Animation events of the template's clips.
    virtual void InAnimationStart();
    void InAnimationEnd();
    virtual void OutAnimationStart();
    virtual void OutAnimationEnd();
    // The overlay (when driven) and the content come in / go.
    virtual void MakePanelAppear();
    virtual void MakePanelDisappear();
    // Counting, then the appearing / disappearing animation (see the header comment).
    virtual void Show(bool modal);
    virtual void Hide();
    virtual void PopIn(bool modal);
    // The argument is not used: the panel's own IsModal decides.
    virtual void PopOut(bool modal);
    // Gives back a count still held (see the header comment).
    void OnDestroy() override;

    // The overlay's "FadeIn" to true / false, when this panel drives it.
    void ShowObscurePanel();
    void FadeOutObscurePanel();
    // Destroys the whole copy (the content's parent, with the overlay).
    // Destroying an already doomed copy again does nothing.
    void DestroyPanel();

    // Subscribes DestroyPanel to OnOutAnimationEnded / removes it.
    void Register() override;
    void Unregister() override;

    // True once Hide or PopOut was called: the panel is on its way out.
    bool IsLeaving() const { return leaving_; }

protected:
    // The first object named `name` below the content (depth-first,
    // inactive ones included), or null.
    Engine::GameObject* FindPart(const std::string& name) const;
    // Writes `text` ("<br>" as a line break) to the UI text on `part`; logs
    // when there is none. The text on `part` ("" without one).
    void WritePartText(Engine::GameObject* part, const std::string& text) const;
    static std::string ReadPartText(const Engine::GameObject* part);
    // Sets a bool of the content's animator when it has that parameter.
    void SetContentBool(const char* parameter, bool value);
    // Subscribes DestroyPanel once more (kept until destruction).
    void SubscribeDestroyAtCreation();
    // Subscribes `onRelease` to OnButtonReleased of the ButtonBase on the
    // part named `name`; the subscription is removed when this panel is
    // destroyed. False (logged) when there is no such button.
    bool BindButton(const std::string& name, std::function<void()> onRelease);

private:
    int registeredDestroy_ = 0;   // subscription made by Register
    int creationDestroy_ = 0;     // subscription made at creation (click panels)
    std::vector<std::pair<Engine::WeakRef<ButtonBase>, int>> boundButtons_;
    int heldCounts_ = 0;          // modal counts taken and not yet given back
    bool leaving_ = false;
    bool popped_ = false;  // the last appearance was a PopIn

    // The sound of the current appearance (AudioPop after PopIn, else AudioIn).
    const std::shared_ptr<Engine::AudioClip>& AppearSound() const;
};

}  // namespace Kavro::Framework
