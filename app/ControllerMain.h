#pragma once
// ControllerMain: the main scene's controller (the app's home screen).
//
// First frame: shows the music button's face for the music switch, starts
// the scene's theme if music is on and nothing plays, then either
//   - the first visit of the run: the intro on the next frame (StartIntro:
//     the intro timeline, the whoosh 2.4 s in, evStartIntro at 2 s, the
//     sparkles at 5 s), and records the visit in GameManager; or
//   - a later visit: DirectIntro (the title at once in its idle state,
//     evDirectIntro for the buttons; no sparkles).
//
// Buttons (events posted by the scene's buttons):
//   evButtonExplorePressed     explore timeline, whoosh, evButtonDisappear 1 s
//                              later, "Menu_Scene" 5 s later (fade to white
//                              from 85 %)
//   evButtonMassReleased       sparkles stop, whoosh, evButtonDisappear now,
//   evButtonDimensionReleased  "Mass_Scene" / "Dimension_Scene" 1 s later
//                              (fade to black from transparent)
//   evButtonInfoPressed        "Info_Quarvelini" at once
//   evButtonAudioPressed       flips the music switch (saved by the sound
//                              manager), the scene's audio listener and the
//                              button's face
// Once one of the four scene choices is under way the others are ignored
// until the scene is left, so a second tap (or a tap on another button)
// during the leave sequence starts no second sequence; the music button
// keeps working. A scene change that the fade changer refuses because the
// scene does not exist (yet) is logged by it; the scene stays as the leave
// sequence left it and the choices work again (the info button, for one).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/BaseSceneController.h"
#include "framework/EventManager.h"

namespace Engine {
class AudioSource;
class GameObject;
class Image;
class PlayableDirector;
struct Sprite;
}  // namespace Engine

namespace Lumivarra {

class SparkleEffect;

// The main-scene controller (see the header comment).
class ControllerMain : public Kavro::Framework::BaseSceneController, public Kavro::Framework::EventManager::IListener {
public:
    // Seconds of the intro and leave sequences.
    static constexpr float INTRO_EVENT_DELAY = 2.0f;   // evStartIntro after the intro starts
    static constexpr float INTRO_WHOOSH_DELAY = 2.4f;  // ButtonsUp after the intro starts
    static constexpr float INTRO_EFFECTS_DELAY = 5.0f; // sparkles after the intro starts
    static constexpr float INTRO_WHOOSH_VOLUME = 0.2f;
    static constexpr float CHOICE_WHOOSH_VOLUME = 0.15f;
    static constexpr float EXPLORE_DISAPPEAR_DELAY = 1.0f;
    static constexpr float EXPLORE_LOAD_DELAY = 5.0f;
    static constexpr float CHOICE_LOAD_DELAY = 1.0f;   // mass and size scenes

    // ----- scene data -----
    Engine::WeakRef<Engine::PlayableDirector> IntroTimeline;
    Engine::WeakRef<Engine::PlayableDirector> ExploreTimeline;
    Engine::WeakRef<Engine::AudioSource> ButtonsUp;
    Engine::WeakRef<SparkleEffect> ExploreEffect;
    Engine::WeakRef<SparkleEffect> MassEffect;
    Engine::WeakRef<SparkleEffect> DimensionEffect;
    std::shared_ptr<Engine::Sprite> ButtonAudioOn;
    std::shared_ptr<Engine::Sprite> ButtonAudioOff;
    Engine::WeakRef<Engine::Image> ButtonAudio;
    Engine::WeakRef<Engine::GameObject> Titolo;

    void Start() override;
    // Subscribes, in order, to evButtonExplorePressed, evButtonMassReleased,
    // evButtonDimensionReleased, evButtonInfoPressed, evButtonAudioPressed.
    void Register() override;
    void Unregister() override;
    void OnEvent(const Kavro::Framework::EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                 const Kavro::Framework::EventParam& Param) override;

    // Later visits: the title straight to its idle state, then evDirectIntro.
    void DirectIntro();
    // The first visit's intro sequence (see the header comment).
    void StartIntro();
    // A routine: waits `delay` seconds, then posts `eventBase` with no tag,
    // sender or parameter.
    Engine::Routine SendDelayedEvent(const Kavro::Framework::EventBase* eventBase, float delay);
    // Plays / stops the three sparkle effects.
    void StartEffects();
    void StopEffects();
    // The fades to the scenes behind the three main buttons.
    void LoadSceneMenu();
    void LoadSceneMass();
    void LoadSceneDimension();

    // True once a scene choice is under way in this visit.
    bool IsLeaving() const { return leaving_; }

private:
    // Shows ButtonAudioOn or ButtonAudioOff on ButtonAudio.
    void ShowAudioFace(bool musicOn);
    void ToggleMusic();
    // Whoosh at `volume`, played now.
    void PlayWhoosh(float volume);
    // Fades to `scene` (not a back move); a refused change unlocks the choices.
    void ChangeScene(const char* scene, Engine::Color panelColor);

    bool leaving_ = false;
};

}  // namespace Lumivarra
