/*
 * Defines the events and the ordered array through which they are listed and looked up. GetAll
 * hands out that array, FromId and FromName search it from the front, and the event bus matches
 * events by Id through Equals. A new event therefore needs matching edits: a member in the header,
 * a definition with an unused Id here, and its address in ListaEventi with kCount raised. Without
 * the array entry it could still be posted by address, but neither lookup would find it. The data
 * is constant, so lookups need no set-up or locking.
 */
#include "framework/EventBase.h"

namespace Kavro::Framework {

// Framework
constinit const EventBase EventBase::evNone{0, "evNone"};
// Names are string literals, which live for the whole program, so the string_view in Name stays
// valid wherever it is copied.
constinit const EventBase EventBase::evBackToPrevious{1, "evBackToPrevious"};
// The constructor is private; these definitions may call it because the initialiser of a static
// member is in class scope. Other code cannot make further events.
constinit const EventBase EventBase::evCameraStopped{2, "evCameraStopped"};
constinit const EventBase EventBase::evTap{3, "evTap"};
// Ids jump from 3 to 11 here, so FromId(5) returns nullptr.
constinit const EventBase EventBase::evActivateKidsControl{11, "evActivateKidsControl"};
constinit const EventBase EventBase::evKidsControlEndedOk{12, "evKidsControlEndedOk"};
constinit const EventBase EventBase::evKidsControlClosed{13, "evKidsControlClosed"};
constinit const EventBase EventBase::evShowPanel{14, "evShowPanel"};
constinit const EventBase EventBase::evHidePanel{15, "evHidePanel"};
constinit const EventBase EventBase::evEndAnimation{20, "evEndAnimation"};
// An Id is not a position: this event has Id 50 but is element 10 of ListaEventi.
constinit const EventBase EventBase::evHWSignal{50, "evHWSignal"};
constinit const EventBase EventBase::evSaveJsonPressed{60, "evSaveJsonPressed"};
constinit const EventBase EventBase::evLoadJsonPressed{61, "evLoadJsonPressed"};
constinit const EventBase EventBase::evMusicEnded{70, "evMusicEnded"};
constinit const EventBase EventBase::evChangeWithDouble{71, "evChangeWithDouble"};
// Main scene
constinit const EventBase EventBase::evStartIntro{100, "evStartIntro"};
// This group fills 100 to 110 without a gap, so another event here needs a number outside that
// run; 111 to 119 are unused in the catalogue.
constinit const EventBase EventBase::evButtonExplorePressed{101, "evButtonExplorePressed"};
constinit const EventBase EventBase::evButtonMassReleased{102, "evButtonMassReleased"};
constinit const EventBase EventBase::evButtonDimensionReleased{103, "evButtonDimensionReleased"};
constinit const EventBase EventBase::evButtonDisappear{104, "evButtonDisappear"};
constinit const EventBase EventBase::evButtonAppear{105, "evButtonAppear"};
constinit const EventBase EventBase::evFadeInCompleted{106, "evFadeInCompleted"};
constinit const EventBase EventBase::evFadeOutCompleted{107, "evFadeOutCompleted"};
constinit const EventBase EventBase::evButtonInfoPressed{108, "evButtonInfoPressed"};
constinit const EventBase EventBase::evButtonAudioPressed{109, "evButtonAudioPressed"};
constinit const EventBase EventBase::evDirectIntro{110, "evDirectIntro"};
// Menu and bodies
constinit const EventBase EventBase::evPlanetButtonPressed{150, "evPlanetButtonPressed"};
// Ids step back from 150 to 120 here. Catalogue order follows the listing and not the number, so a
// binary search by Id would not work on ListaEventi.
constinit const EventBase EventBase::evPlanetSunPressed{120, "evPlanetSunPressed"};
constinit const EventBase EventBase::evPlanetMercuryPressed{121, "evPlanetMercuryPressed"};
constinit const EventBase EventBase::evPlanetVenusPressed{122, "evPlanetVenusPressed"};
constinit const EventBase EventBase::evPlanetEarthPressed{123, "evPlanetEarthPressed"};
constinit const EventBase EventBase::evPlanetMoonPressed{124, "evPlanetMoonPressed"};
constinit const EventBase EventBase::evPlanetMarsPressed{125, "evPlanetMarsPressed"};
constinit const EventBase EventBase::evAsteroidsPressed{126, "evAsteroidsPressed"};
constinit const EventBase EventBase::evPlanetJupiterPressed{127, "evPlanetJupiterPressed"};
constinit const EventBase EventBase::evPlanetSaturnPressed{128, "evPlanetSaturnPressed"};
// Scene data must use the text given here: FromName("evPlanetUrunausPressed") finds this event,
// while the member's own spelling gives nullptr.
constinit const EventBase EventBase::evPlanetUranusPressed{129, "evPlanetUrunausPressed"};
constinit const EventBase EventBase::evPlanetNeptunePressed{130, "evPlanetNeptunePressed"};
constinit const EventBase EventBase::evPlanetPlutoPressed{131, "evPlanetPlutoPressed"};
constinit const EventBase EventBase::evCometPressed{132, "evCometPressed"};
// The quiz events continue the run of the bodies, 133 following 132, so a range test from 120 to
// 136 would take in both kinds.
constinit const EventBase EventBase::evQuiz_1_Pressed{133, "evQuiz_1_Pressed"};
constinit const EventBase EventBase::evQuiz_2_Pressed{134, "evQuiz_2_Pressed"};
constinit const EventBase EventBase::evQuiz_3_Pressed{135, "evQuiz_3_Pressed"};
constinit const EventBase EventBase::evQuiz_Finale_Pressed{136, "evQuiz_Finale_Pressed"};
// Comparison scenes
constinit const EventBase EventBase::evCancelLeftPosPressed{140, "evCancelLeftPosPressed"};
// This group uses 140 to 143, below the 150 of evPlanetButtonPressed although it is listed later.
constinit const EventBase EventBase::evCancelRightPosPressed{141, "evCancelRightPosPressed"};
constinit const EventBase EventBase::evActivateCancelLeft{142, "evActivateCancelLeft"};
constinit const EventBase EventBase::evActivateCancelRight{143, "evActivateCancelRight"};
// Quiz
constinit const EventBase EventBase::evButtonCheckReleased{600, "evButtonCheckReleased"};
constinit const EventBase EventBase::evButtonAnswerReleased{601, "evButtonAnswerReleased"};
constinit const EventBase EventBase::evVerifyAnswer{602, "evVerifyAnswer"};
constinit const EventBase EventBase::evSendData{603, "evSendData"};
// The number goes from 603 to 605, so code must not step through these events by adding one to an
// Id.
constinit const EventBase EventBase::evStartQuiz{605, "evStartQuiz"};
constinit const EventBase EventBase::evButtonQuizCompleteReleased{606, "evButtonQuizCompleteReleased"};
constinit const EventBase EventBase::evShowQuizScore{607, "evShowQuizScore"};
constinit const EventBase EventBase::evStartFadeOutText{608, "evStartFadeOutText"};
constinit const EventBase EventBase::evTextFadeOutEnded{609, "evTextFadeOutEnded"};
constinit const EventBase EventBase::evInitQuizUIOk{610, "evInitQuizUIOk"};
constinit const EventBase EventBase::evEndQuiz{611, "evEndQuiz"};
constinit const EventBase EventBase::evForLock{612, "evForLock"};
// Information scene
constinit const EventBase EventBase::evSurfacePressed{700, "evSurfacePressed"};
constinit const EventBase EventBase::evButtonInternoPressed{701, "evButtonInternoPressed"};
constinit const EventBase EventBase::evPanelInfoLeft{702, "evPanelInfoLeft"};
constinit const EventBase EventBase::evPanelInfoBottom{703, "evPanelInfoBottom"};
constinit const EventBase EventBase::evInfoUIAppear{704, "evInfoUIAppear"};
constinit const EventBase EventBase::evInfoUIDisappear{705, "evInfoUIDisappear"};
constinit const EventBase EventBase::evAppearInnerInfo{706, "evAppearInnerInfo"};
// Member and text share this spelling, and FromName compares letter for letter. Changing the text
// alone would make names already stored in scene data resolve to nullptr.
constinit const EventBase EventBase::evDisapperInnerInfo{707, "evDisapperInnerInfo"};
constinit const EventBase EventBase::evSetPlanetInfo{708, "evSetPlanetInfo"};
constinit const EventBase EventBase::evInfoBottomPressed{709, "evInfoBottomPressed"};
constinit const EventBase EventBase::evStartInfoTransition{710, "evStartInfoTransition"};
constinit const EventBase EventBase::evEndInfoTransition{711, "evEndInfoTransition"};
constinit const EventBase EventBase::evDisableWithLeftIn{712, "evDisableWithLeftIn"};
constinit const EventBase EventBase::evEnableWithLeftOut{713, "evEnableWithLeftOut"};
constinit const EventBase EventBase::evDisableWithInnerIn{714, "evDisableWithInnerIn"};
constinit const EventBase EventBase::evEnableWithInnerOut{715, "evEnableWithInnerOut"};
constinit const EventBase EventBase::evEndInfoPlanetInit{716, "evEndInfoPlanetInit"};
// Orbit scene
constinit const EventBase EventBase::evSliderPressed{800, "evSliderPressed"};
constinit const EventBase EventBase::evZoomModified{801, "evZoomModified"};
constinit const EventBase EventBase::evResetSelection{802, "evResetSelection"};
constinit const EventBase EventBase::evGoToInfoPlanet{803, "evGoToInfoPlanet"};
// Surface scenes
constinit const EventBase EventBase::evSurfaceMercuryCrater{900, "evSurfaceMercuryCrater"};
constinit const EventBase EventBase::evSurfaceEarthRain{901, "evSurfaceEarthRain"};
constinit const EventBase EventBase::evSurfaceJupiterVortex{902, "evSurfaceJupiterVortex"};
constinit const EventBase EventBase::evSurfaceMarsRover{903, "evSurfaceMarsRover"};
constinit const EventBase EventBase::evSurfacePlutoNewHorizon{904, "evSurfacePlutoNewHorizon"};
constinit const EventBase EventBase::evSurfaceUranusFreezing{905, "evSurfaceUranusFreezing"};
constinit const EventBase EventBase::evSurfaceSaturnRing{906, "evSurfaceSaturnRing"};
constinit const EventBase EventBase::evSurfaceMoonLEM{907, "evSurfaceMoonLEM"};
constinit const EventBase EventBase::evSurfaceNeptuneWind{908, "evSurfaceNeptuneWind"};
constinit const EventBase EventBase::evSurfaceCometRosetta{909, "evSurfaceCometRosetta"};
constinit const EventBase EventBase::evSurfaceSunCME{910, "evSurfaceSunCME"};
constinit const EventBase EventBase::evSurfaceAsteroidsMoving{911, "evSurfaceAsteroidsMoving"};
constinit const EventBase EventBase::evSurfaceVenusThunder{912, "evSurfaceVenusThunder"};
// The last definition has the highest Id, 913, at position 94 of the array.
constinit const EventBase EventBase::evMercuryEndRock{913, "evMercuryEndRock"};

// The size is fixed at kCount. One entry too many fails to compile, but one too few would leave a
// null pointer at the end, which the lookups dereference when nothing earlier matches. The groups
// add up as 15 + 11 + 18 + 4 + 12 + 17 + 4 + 14 = 95. The order is visible outside: EventListBase
// copies the names in this sequence.
constinit const std::array<const EventBase*, EventBase::kCount> EventBase::ListaEventi{
    &evNone,
    &evBackToPrevious,
    &evCameraStopped,
    &evTap,
    &evActivateKidsControl,
    &evKidsControlEndedOk,
    &evKidsControlClosed,
    &evShowPanel,
    &evHidePanel,
    &evEndAnimation,
    &evHWSignal,
    &evSaveJsonPressed,
    &evLoadJsonPressed,
    &evMusicEnded,
    &evChangeWithDouble,
    &evStartIntro,
    &evButtonExplorePressed,
    &evButtonMassReleased,
    &evButtonDimensionReleased,
    &evButtonDisappear,
    &evButtonAppear,
    &evFadeInCompleted,
    &evFadeOutCompleted,
    &evButtonInfoPressed,
    &evButtonAudioPressed,
    &evDirectIntro,
    &evPlanetButtonPressed,
    &evPlanetSunPressed,
    &evPlanetMercuryPressed,
    &evPlanetVenusPressed,
    &evPlanetEarthPressed,
    &evPlanetMoonPressed,
    &evPlanetMarsPressed,
    &evAsteroidsPressed,
    &evPlanetJupiterPressed,
    &evPlanetSaturnPressed,
    &evPlanetUranusPressed,
    &evPlanetNeptunePressed,
    &evPlanetPlutoPressed,
    &evCometPressed,
    &evQuiz_1_Pressed,
    &evQuiz_2_Pressed,
    &evQuiz_3_Pressed,
    &evQuiz_Finale_Pressed,
    &evCancelLeftPosPressed,
    &evCancelRightPosPressed,
    &evActivateCancelLeft,
    &evActivateCancelRight,
    &evButtonCheckReleased,
    &evButtonAnswerReleased,
    &evVerifyAnswer,
    &evSendData,
    &evStartQuiz,
    &evButtonQuizCompleteReleased,
    &evShowQuizScore,
    &evStartFadeOutText,
    &evTextFadeOutEnded,
    &evInitQuizUIOk,
    &evEndQuiz,
    &evForLock,
    &evSurfacePressed,
    &evButtonInternoPressed,
    &evPanelInfoLeft,
    &evPanelInfoBottom,
    &evInfoUIAppear,
    &evInfoUIDisappear,
    &evAppearInnerInfo,
    &evDisapperInnerInfo,
    &evSetPlanetInfo,
    &evInfoBottomPressed,
    &evStartInfoTransition,
    &evEndInfoTransition,
    &evDisableWithLeftIn,
    &evEnableWithLeftOut,
    &evDisableWithInnerIn,
    &evEnableWithInnerOut,
    &evEndInfoPlanetInit,
    &evSliderPressed,
    &evZoomModified,
    &evResetSelection,
    &evGoToInfoPlanet,
    &evSurfaceMercuryCrater,
    &evSurfaceEarthRain,
    &evSurfaceJupiterVortex,
    &evSurfaceMarsRover,
    &evSurfacePlutoNewHorizon,
    &evSurfaceUranusFreezing,
    &evSurfaceSaturnRing,
    &evSurfaceMoonLEM,
    &evSurfaceNeptuneWind,
    &evSurfaceCometRosetta,
    &evSurfaceSunCME,
    &evSurfaceAsteroidsMoving,
    &evSurfaceVenusThunder,
    &evMercuryEndRock
};

// The span views the static array without copying it, so callers may keep it for the whole run.
std::span<const EventBase* const> EventBase::GetAll() { return ListaEventi; }

// A linear search that stops at the first match, so a duplicate Id would hide the later event here
// and make both share one listener list on the bus. FromId(0) returns the address of evNone, a
// real event, so a null check does not catch it.
const EventBase* EventBase::FromId(int value) {
    for (const EventBase* ev : ListaEventi)
        if (ev->Id == value) return ev;
    // A miss does not fall back to evNone; callers must handle nullptr.
    return nullptr;
}

// Compares characters, not pointers, so displayName need only live for the call and need not be
// null-terminated. The result points to a static event that the caller does not own.
const EventBase* EventBase::FromName(std::string_view displayName) {
    for (const EventBase* ev : ListaEventi)
        if (ev->Name == displayName) return ev;
    // The "post" command in EventManager.cpp turns this result into its "unknown event" failure.
    return nullptr;
}

}  // namespace Kavro::Framework
