#pragma once
// InfoUIElement: an interface element that appears and disappears by fading
// its images and texts, driven by two events named in the scene data. On the
// appear event while invisible it becomes visible and runs Show(); on the
// disappear event while visible it becomes invisible and runs Hide(); a new
// fade stops the opposite one, so a quick appear-disappear-appear reverses
// from wherever the fade stands. Events that do not change the state are
// ignored. The colours are never touched at creation: the scene data must
// match StartVisible.
//
// Base fades, once per frame, s = FADE_STEP x FadeMultiplierIn (or Out) per
// second: Show raises every image and text while the first image is below
// alpha 1, then the texts alone while the first text is below 1; Hide is the
// mirror. Alphas are not clamped. Subclasses override Show and Hide.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/EventManager.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Lumivarra {

// Fading interface element (see the header comment).
class InfoUIElement : public Kavro::Framework::KavroBehaviour, public Kavro::Framework::EventManager::IListener {
public:
    enum class InternalState { Visible = 1, Invisible = 2 };

    static constexpr float FADE_STEP = 0.05f;  // alpha or fill per second, before the multipliers

    // ----- scene data -----
    float FadeMultiplierIn = 1.0f;
    float FadeMultiplierOut = 1.0f;
    std::vector<Engine::WeakRef<Engine::Text>> Testi;
    std::vector<Engine::WeakRef<Engine::Image>> Immagini;
    std::string EventAppearName;
    std::string EventDisappearName;
    bool StartVisible = false;

    // ----- run time -----
    const Kavro::Framework::EventBase* EventAppear = nullptr;
    const Kavro::Framework::EventBase* EventDisappear = nullptr;
    InternalState state = InternalState::Invisible;
    Engine::RoutineHandle RefShow;
    Engine::RoutineHandle RefHide;

    void Awake() override;
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

    // The appear and disappear fades (see the header comment).
    virtual Engine::Routine Show();
    virtual Engine::Routine Hide();

protected:
    // State change and routine swap for an appear / disappear request.
    void RequestAppear();
    void RequestDisappear();
    float StepIn() const;   // s x frame time, appearing
    float StepOut() const;  // s x frame time, disappearing
    static float AlphaOf(const Engine::Image* image);
    static float AlphaOf(const Engine::Text* text);
    static void AddAlpha(Engine::Image* image, float delta);
    static void AddAlpha(Engine::Text* text, float delta);
};

}  // namespace Lumivarra
