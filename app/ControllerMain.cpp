/*
 * Runs the main scene: it plays the opening, keeps the music button in step with the sound state,
 * and turns button events into scene changes. Start() chooses between the full intro and a direct
 * one, depending on whether the main scene was loaded before. A main choice sets leaving_, plays
 * its leaving sequence and calls ChangeScene() after a delay; leaving_ blocks further main choices
 * meanwhile. It is cleared again only when the change does not start, so the user is not stuck on
 * dead buttons.
 */
#include "app/ControllerMain.h"

#include "app/ChangeTitleLevel.h"
#include "app/Constants.h"
#include "app/SparkleEffect.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "framework/EventBase.h"
#include "framework/GameManager.h"
#include "framework/PersistentCanvas.h"
#include "ui/SoundManager.h"

namespace Lumivarra {

using namespace Kavro::Framework;

void ControllerMain::Start() {
    BaseSceneController::Start();
    SoundManager* sound = SoundManager::Instance();
    // Without a SoundManager the button shows the music as on, but no theme is started.
    const bool musicOn = sound ? sound->MusicOn() : true;
    ShowAudioFace(musicOn);
    // The check for a playing theme keeps the music running without a restart when the user comes
    // back to this scene.
    if (sound && musicOn && !sound->IsPlayingMainTheme()) PlayMainTheme();

    GameManager* game = GameManager::Instance();
    // Only the path with the full intro reports MainLoaded(). Without a GameManager nothing is
    // remembered, and the full intro plays on every visit.
    if (game && game->HasMainLoaded()) {
        DirectIntro();
        return;
    }
    StartRoutine(DelayMethod([this] { StartIntro(); }, 0.0f));
    if (game) game->MainLoaded();
}

void ControllerMain::Register() {
    BaseSceneController::Register();
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddListener(&EventBase::evButtonExplorePressed, this);
        bus->AddListener(&EventBase::evButtonMassReleased, this);
        bus->AddListener(&EventBase::evButtonDimensionReleased, this);
        bus->AddListener(&EventBase::evButtonInfoPressed, this);
        bus->AddListener(&EventBase::evButtonAudioPressed, this);
    }
}

void ControllerMain::Unregister() {
    BaseSceneController::Unregister();
    if (EventManager* bus = EventManager::Instance()) bus->RemoveListener(this);
}

// The short form of the opening: the title changes level at once and evDirectIntro is posted, with
// no timeline, whoosh or delay.
void ControllerMain::DirectIntro() {
    if (Engine::GameObject* title = Titolo.Get()) {
        if (ChangeTitleLevel* level = title->GetComponent<ChangeTitleLevel>()) level->ChangeLevel();
        else Engine::Log::Warning("ControllerMain: Titolo has no ChangeTitleLevel");
    }
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evDirectIntro);
}

void ControllerMain::StartIntro() {
    if (Engine::PlayableDirector* intro = IntroTimeline.Get()) intro->Play();
    if (Engine::AudioSource* whoosh = ButtonsUp.Get()) {
        whoosh->SetVolume(INTRO_WHOOSH_VOLUME);
        whoosh->PlayDelayed(INTRO_WHOOSH_DELAY);
    }
    // This event, the effects and the whoosh each count their delay from the same moment; none of
    // them waits for the timeline to finish.
    StartRoutine(SendDelayedEvent(&EventBase::evStartIntro, INTRO_EVENT_DELAY));
    StartRoutine(DelayMethod([this] { StartEffects(); }, INTRO_EFFECTS_DELAY));
}

// The pointer is kept across the wait, so it must outlive the delay; the callers here pass static
// EventBase members. The bus is fetched only after the wait, so one that has gone by then is
// simply skipped.
Engine::Routine ControllerMain::SendDelayedEvent(const EventBase* eventBase, float delay) {
    co_await Engine::WaitSeconds{delay};
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(eventBase);
}

void ControllerMain::StartEffects() {
    // Each effect is optional: the references are resolved on every call and the empty ones
    // skipped.
    for (SparkleEffect* effect : {ExploreEffect.Get(), MassEffect.Get(), DimensionEffect.Get()})
        if (effect) effect->Play();
}

void ControllerMain::StopEffects() {
    for (SparkleEffect* effect : {ExploreEffect.Get(), MassEffect.Get(), DimensionEffect.Get()})
        if (effect) effect->Stop();
}

void ControllerMain::LoadSceneMenu() { ChangeScene(Constants::MENU_SCENE, Engine::Color(1, 1, 1, 0.85f)); }

void ControllerMain::LoadSceneMass() { ChangeScene(Constants::MASS_SCENE, Engine::Color(0, 0, 0, 0)); }

void ControllerMain::LoadSceneDimension() { ChangeScene(Constants::DIMENSION_SCENE, Engine::Color(0, 0, 0, 0)); }

// Called at the end of a leaving sequence, with leaving_ already set. Both failure paths must
// clear it, or the main buttons would stay blocked.
void ControllerMain::ChangeScene(const char* scene, Engine::Color panelColor) {
    PersistentCanvas* canvas = PersistentCanvas::Instance();
    if (!canvas) {
        Engine::Log::Error(std::string("ControllerMain: no PersistentCanvas; cannot open ") + scene);
        leaving_ = false;
        return;
    }
    canvas->TransitionIn(scene, panelColor, false);
    // A refused change (the scene does not exist) leaves the user here: the
    // other buttons work again.
    if (!canvas->IsTransitioning()) leaving_ = false;
}

void ControllerMain::PlayWhoosh(float volume) {
    if (Engine::AudioSource* whoosh = ButtonsUp.Get()) {
        whoosh->SetVolume(volume);
        whoosh->Play();
    }
}

void ControllerMain::ShowAudioFace(bool musicOn) {
    if (Engine::Image* image = ButtonAudio.Get()) image->sprite = musicOn ? ButtonAudioOn : ButtonAudioOff;
}

void ControllerMain::ToggleMusic() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) {
        Engine::Log::Warning("ControllerMain: no SoundManager; the music button does nothing");
        return;
    }
    // Read once before the change, so !on is the new state for the manager, the listener and the
    // button image alike.
    const bool on = sound->MusicOn();
    sound->SetMusicOn(!on);
    if (Engine::AudioListener* l = listener.Get()) l->SetEnabled(!on);
    ShowAudioFace(!on);
}

void ControllerMain::OnEvent(const EventBase* Event_Type, const std::string&, Engine::Component*, const EventParam&) {
    if (EventBase::evButtonAudioPressed.Equals(Event_Type)) {
        ToggleMusic();
        return;
    }
    if (EventBase::evButtonInfoPressed.Equals(Event_Type)) {
        // At once, even while a main choice plays its leaving sequence: the
        // fade changer itself refuses a change while another one runs.
        PersistentCanvas* canvas = PersistentCanvas::Instance();
        if (!canvas) return;
        canvas->TransitionIn(Constants::INFO_SCENE, Engine::Color(0, 0, 0, 0), false);
        // Both conditions are needed: a transition may already be running towards another scene,
        // in which case this request was refused. When the info scene is really the target,
        // leaving_ blocks the main buttons too.
        if (canvas->IsTransitioning() && canvas->GetSceneToLoad() == Constants::INFO_SCENE) leaving_ = true;
        return;
    }
    // The three main buttons leave together: one choice per visit.
    if (leaving_) return;
    if (EventBase::evButtonExplorePressed.Equals(Event_Type)) {
        leaving_ = true;
        // The menu's art decodes and goes up over the explore sequence; the
        // fade from white that follows is too short to carry it.
        Engine::Scenes::Prefetch(Constants::MENU_SCENE);
        if (Engine::PlayableDirector* explore = ExploreTimeline.Get()) explore->Play();
        PlayWhoosh(CHOICE_WHOOSH_VOLUME);
        // Here the buttons disappear after a delay, during the explore timeline; the other two
        // choices post the same event at once.
        StartRoutine(SendDelayedEvent(&EventBase::evButtonDisappear, EXPLORE_DISAPPEAR_DELAY));
        StartRoutine(DelayMethod([this] { LoadSceneMenu(); }, EXPLORE_LOAD_DELAY));
    } else if (EventBase::evButtonMassReleased.Equals(Event_Type) ||
               EventBase::evButtonDimensionReleased.Equals(Event_Type)) {
        // Set at the press, not when the scene changes, so a second press during CHOICE_LOAD_DELAY
        // cannot start another sequence.
        leaving_ = true;
        const bool mass = EventBase::evButtonMassReleased.Equals(Event_Type);
        StopEffects();
        PlayWhoosh(CHOICE_WHOOSH_VOLUME);
        if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evButtonDisappear);
        if (mass) StartRoutine(DelayMethod([this] { LoadSceneMass(); }, CHOICE_LOAD_DELAY));
        else StartRoutine(DelayMethod([this] { LoadSceneDimension(); }, CHOICE_LOAD_DELAY));
    }
}

ENGINE_COMPONENT(ControllerMain) {
    // The strings name the scene data fields; leaving_ is run-time state and is not registered.
    t.Base<BaseSceneController>()
        .Field("IntroTimeline", &ControllerMain::IntroTimeline)
        .Field("ExploreTimeline", &ControllerMain::ExploreTimeline)
        .Field("ButtonsUp", &ControllerMain::ButtonsUp)
        .Field("ExploreEffect", &ControllerMain::ExploreEffect)
        .Field("MassEffect", &ControllerMain::MassEffect)
        .Field("DimensionEffect", &ControllerMain::DimensionEffect)
        .Field("ButtonAudioOn", &ControllerMain::ButtonAudioOn)
        .Field("ButtonAudioOff", &ControllerMain::ButtonAudioOff)
        .Field("ButtonAudio", &ControllerMain::ButtonAudio)
        .Field("Titolo", &ControllerMain::Titolo);
}

}  // namespace Lumivarra
