#pragma once
// EventBase: the identity of one bus event, and the fixed catalogue of all
// events. Every event exists once, as a static member named like the event;
// code refers to events by address (const EventBase*, nullptr = none) and
// scene data by name (FromName).
//
// The catalogue is constant-initialised, so it is complete before any code
// runs, static initialisers of other files included.
#include <array>
#include <span>
#include <string>
#include <string_view>

namespace Kavro::Framework {

// One catalogue event: a number and a name. Not copyable: identity matters.
class EventBase final {
public:
    static constexpr int kCount = 95;

    const int Id;                 // unique within the catalogue
    const std::string_view Name;  // the event's name, also its text form

    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;

    std::string ToString() const { return std::string(Name); }
    // Equal when `other` is an event with the same Id; never equal to none.
    bool Equals(const EventBase* other) const { return other != nullptr && other->Id == Id; }
    bool operator==(const EventBase& other) const { return Id == other.Id; }

    // Every event, in catalogue order.
    static std::span<const EventBase* const> GetAll();
    // The first event with this Id, or nullptr.
    static const EventBase* FromId(int value);
    // The first event whose Name equals displayName exactly (case-sensitive),
    // or nullptr.
    static const EventBase* FromName(std::string_view displayName);

    // The catalogue, in construction order. The member evPlanetUranusPressed
    // is the event named "evPlanetUrunausPressed"; number 604 is not used.
    // Framework
    static const EventBase evNone;
    static const EventBase evBackToPrevious;
    static const EventBase evCameraStopped;
    static const EventBase evTap;
    static const EventBase evActivateKidsControl;
    static const EventBase evKidsControlEndedOk;
    static const EventBase evKidsControlClosed;
    static const EventBase evShowPanel;
    static const EventBase evHidePanel;
    static const EventBase evEndAnimation;
    static const EventBase evHWSignal;
    static const EventBase evSaveJsonPressed;
    static const EventBase evLoadJsonPressed;
    static const EventBase evMusicEnded;
    static const EventBase evChangeWithDouble;
    // Main scene
    static const EventBase evStartIntro;
    static const EventBase evButtonExplorePressed;
    static const EventBase evButtonMassReleased;
    static const EventBase evButtonDimensionReleased;
    static const EventBase evButtonDisappear;
    static const EventBase evButtonAppear;
    static const EventBase evFadeInCompleted;
    static const EventBase evFadeOutCompleted;
    static const EventBase evButtonInfoPressed;
    static const EventBase evButtonAudioPressed;
    static const EventBase evDirectIntro;
    // Menu and bodies
    static const EventBase evPlanetButtonPressed;
    static const EventBase evPlanetSunPressed;
    static const EventBase evPlanetMercuryPressed;
    static const EventBase evPlanetVenusPressed;
    static const EventBase evPlanetEarthPressed;
    static const EventBase evPlanetMoonPressed;
    static const EventBase evPlanetMarsPressed;
    static const EventBase evAsteroidsPressed;
    static const EventBase evPlanetJupiterPressed;
    static const EventBase evPlanetSaturnPressed;
    static const EventBase evPlanetUranusPressed;
    static const EventBase evPlanetNeptunePressed;
    static const EventBase evPlanetPlutoPressed;
    static const EventBase evCometPressed;
    static const EventBase evQuiz_1_Pressed;
    static const EventBase evQuiz_2_Pressed;
    static const EventBase evQuiz_3_Pressed;
    static const EventBase evQuiz_Finale_Pressed;
    // Comparison scenes
    static const EventBase evCancelLeftPosPressed;
    static const EventBase evCancelRightPosPressed;
    static const EventBase evActivateCancelLeft;
    static const EventBase evActivateCancelRight;
    // Quiz
    static const EventBase evButtonCheckReleased;
    static const EventBase evButtonAnswerReleased;
    static const EventBase evVerifyAnswer;
    static const EventBase evSendData;
    static const EventBase evStartQuiz;
    static const EventBase evButtonQuizCompleteReleased;
    static const EventBase evShowQuizScore;
    static const EventBase evStartFadeOutText;
    static const EventBase evTextFadeOutEnded;
    static const EventBase evInitQuizUIOk;
    static const EventBase evEndQuiz;
    static const EventBase evForLock;
    // Information scene
    static const EventBase evSurfacePressed;
    static const EventBase evButtonInternoPressed;
    static const EventBase evPanelInfoLeft;
    static const EventBase evPanelInfoBottom;
    static const EventBase evInfoUIAppear;
    static const EventBase evInfoUIDisappear;
    static const EventBase evAppearInnerInfo;
    static const EventBase evDisapperInnerInfo;
    static const EventBase evSetPlanetInfo;
    static const EventBase evInfoBottomPressed;
    static const EventBase evStartInfoTransition;
    static const EventBase evEndInfoTransition;
    static const EventBase evDisableWithLeftIn;
    static const EventBase evEnableWithLeftOut;
    static const EventBase evDisableWithInnerIn;
    static const EventBase evEnableWithInnerOut;
    static const EventBase evEndInfoPlanetInit;
    // Orbit scene
    static const EventBase evSliderPressed;
    static const EventBase evZoomModified;
    static const EventBase evResetSelection;
    static const EventBase evGoToInfoPlanet;
    // Surface scenes
    static const EventBase evSurfaceMercuryCrater;
    static const EventBase evSurfaceEarthRain;
    static const EventBase evSurfaceJupiterVortex;
    static const EventBase evSurfaceMarsRover;
    static const EventBase evSurfacePlutoNewHorizon;
    static const EventBase evSurfaceUranusFreezing;
    static const EventBase evSurfaceSaturnRing;
    static const EventBase evSurfaceMoonLEM;
    static const EventBase evSurfaceNeptuneWind;
    static const EventBase evSurfaceCometRosetta;
    static const EventBase evSurfaceSunCME;
    static const EventBase evSurfaceAsteroidsMoving;
    static const EventBase evSurfaceVenusThunder;
    static const EventBase evMercuryEndRock;
    // Every event above, in the order listed.
    static const std::array<const EventBase*, kCount> ListaEventi;

private:
    constexpr EventBase(int val, std::string_view name) : Id(val), Name(name) {}
};

}  // namespace Kavro::Framework
