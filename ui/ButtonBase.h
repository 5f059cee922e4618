#pragma once
// ButtonBase: the on-screen button of every screen. It receives the
// interface's pointer events itself (a finger lands: enter, then down; it
// lifts: up, then exit) and
//   - on down (ButtonPressed): plays AudioPressed, sets the animator's
//     "PointerDown" to true (the pressed look shows in the same frame),
//     posts EventPressed and calls OnButtonPressedDown;
//   - on up (ButtonReleased): plays AudioReleased, sets "PointerDown" to
//     false and, if the finger is still over the button (or
//     ReleaseWithPointerOnMe is off), posts EventReleased and calls
//     OnButtonReleased and the scene-data calls OnReleasedCalls. A finger
//     that slides off before lifting cancels the action.
// Events go out with the button's EventTagName, no sender, no parameter.
// Sounds play on the button's own audio source while the effects switch is
// on. While Interactable is false nothing is played or posted (a press in
// progress still springs back).
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Callback.h"
#include "engine/ui/PointerEvents.h"
#include "framework/KavroBehaviour.h"
#include "framework/Multicast.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
class Image;
}  // namespace Engine

namespace Kavro::Framework {

class EventBase;

// The standard interface button (see the header comment).
class ButtonBase : public KavroBehaviour,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler,
                   public Engine::IPointerEnterHandler,
                   public Engine::IPointerExitHandler {
public:
    using PressedAction = Multicast<>;
    using ReleaseAction = Multicast<>;

    // Animator parameters: the idle scaling and the pressed look.
    static constexpr const char* ScaleHash = "scaleButton";
    static constexpr const char* PointerDownID = "PointerDown";
    // Caption shown when LocalizationKey has no text.
    static constexpr const char* NO_LANG = "! NO LANG !";
    // Child whose image is the highlight of a focused button (switched off).
    static constexpr const char* HIGHLIGHT_CHILD = "ImageForAppleTv";

    // ----- scene data -----
    std::string EventPressedName;
    std::string EventReleasedName;
    bool Interactable = true;
    bool ReleaseWithPointerOnMe = true;
    // Dictionary key of the caption ("" leaves the captions alone).
    std::string LocalizationKey;
    std::shared_ptr<Engine::AudioClip> AudioPressed;
    std::shared_ptr<Engine::AudioClip> AudioReleased;
    // Calls made after a valid release, after OnButtonReleased (for example
    // the gate's keys: buttonNumberPressed with the key's number).
    Engine::Callback OnReleasedCalls;

    // ----- run time -----
    // Looked up by name at creation; null when the name is empty or unknown.
    const EventBase* EventPressed = nullptr;
    const EventBase* EventReleased = nullptr;
    bool IsPointerOnButton = false;
    // Found at creation / first frame (not owned).
    Engine::WeakRef<Engine::AudioSource> source;
    Engine::WeakRef<Engine::Animator> animator;
    Engine::WeakRef<Engine::Image> ImRender;
    Engine::WeakRef<Engine::Image> imHighlighted;

    PressedAction OnButtonPressedDown;
    ReleaseAction OnButtonReleased;

    ButtonBase() = default;
    ~ButtonBase() override;

    // Creation hook: parts and events.
    void Awake() override;
    // First frame: registration, captions, highlight image.
    void Start() override;

    virtual void ButtonPressed();
    virtual void ButtonReleased();
    void PointerEnter();
    void PointerExit();
    // Posts EventReleased and calls the release callbacks, unless the finger
    // has slid off (with ReleaseWithPointerOnMe).
    void ThrowReleaseEvent();
    // Keeps the idle scaling animation running while true.
    void ScalingAnim(bool maintainScalingAnimation);
    // The image takes no pointer hits and becomes transparent (colour kept).
    void MakeInvisible();
    // Fades the image in at 2 opacity per second; it takes hits again once
    // fully visible.
    void Appear();
    // The image takes no pointer hits (the button can no longer be pressed).
    void StopInteraction();
    // True when a release now would count (interactable, finger on it or
    // ReleaseWithPointerOnMe off).
    bool ReleaseWouldCount() const;

    // Interface pointer events.
    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;
    void OnPointerEnter(const Engine::PointerEventData& eventData) override;
    void OnPointerExit(const Engine::PointerEventData& eventData) override;

private:
    Engine::Routine AppearRoutine();
    void SetAnimatorBool(const char* parameter, bool value);
    void LocalizeCaptions();

    Engine::RoutineHandle appear_;
};

}  // namespace Kavro::Framework
