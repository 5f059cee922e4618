#pragma once
// ToggleBase: an on/off switch. A click on it (the interface's click: press
// and lift on the switch) calls Toggled(): the state flips, the animator's
// "ToggleOn" follows, the switch shows its on or off picture, the click
// sound plays through the sound manager (heard while effects are on) and
// OnToggleOn or OnToggleOff is called. While a finger is down on it the
// animator's "PointerDown" (when the controller has it) is true, so the
// press shows in the frame the finger lands.
//
// Pictures and sound default to "DefaultAssets/Sprites/switch_on",
// "DefaultAssets/Sprites/switch_off" and "DefaultAssets/ButtonBase/released"
// when the scene data gives none; a missing default is logged and the
// switch still works through its animation.
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "framework/KavroBehaviour.h"
#include "framework/Multicast.h"

namespace Engine {
class Animator;
class AudioClip;
class AudioSource;
class Image;
struct Sprite;
}  // namespace Engine

namespace Kavro::Framework {

// The switch base (see the header comment).
class ToggleBase : public KavroBehaviour,
                   public Engine::IPointerClickHandler,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler {
public:
    using ToggleAction = Multicast<>;

    static constexpr const char* ToggleOnID = "ToggleOn";
    static constexpr const char* PointerDownID = "PointerDown";
    static constexpr const char* DefaultOnPath = "DefaultAssets/Sprites/switch_on";
    static constexpr const char* DefaultOffPath = "DefaultAssets/Sprites/switch_off";
    static constexpr const char* DefaultSoundPath = "DefaultAssets/ButtonBase/released";

    // Scene data (may be empty: the defaults are used).
    std::shared_ptr<Engine::Sprite> ToggleOn;
    std::shared_ptr<Engine::Sprite> ToggleOff;
    std::shared_ptr<Engine::AudioClip> ToggleSound;

    // Chosen at creation: the given asset or the default one (null if neither).
    std::shared_ptr<Engine::Sprite> EffectiveToggleOn;
    std::shared_ptr<Engine::Sprite> EffectiveToggleOff;
    std::shared_ptr<Engine::AudioClip> EffectiveToggleSound;

    // Found at creation (not owned).
    Engine::WeakRef<Engine::Animator> animator;
    Engine::WeakRef<Engine::AudioSource> source;
    Engine::WeakRef<Engine::Image> image;

    bool ToggleState = false;

    ToggleAction OnToggleOn;
    ToggleAction OnToggleOff;

    ToggleBase() = default;
    ~ToggleBase() override;

    // Creation hook: assets, parts, the source's clip.
    void Awake() override;
    virtual void Toggled();
    // Shows `on` (animator and picture) without a click, sound or callback.
    void ShowState(bool on);

    void OnPointerClick(const Engine::PointerEventData& eventData) override;
    void OnPointerDown(const Engine::PointerEventData& eventData) override;
    void OnPointerUp(const Engine::PointerEventData& eventData) override;

private:
    void SetPressed(bool pressed);
};

}  // namespace Kavro::Framework
