#pragma once
// InfoPlanetDataHandler: the body being explored, kept across scenes on the
// persistent object "InfoManager" (created at start-up). currentPlanet is a
// body name ("Sun" ... "Comet", "Asteroids"), "QUIZ" while a quiz was opened
// from the menu, or empty (the menu then starts at its first position).
#include <string>

#include "framework/Singleton.h"

namespace Lumivarra {

// The remembered body (see the header comment).
class InfoPlanetDataHandler : public Kavro::Framework::Singleton<InfoPlanetDataHandler> {
public:
    // The value that stands for "a quiz was opened".
    static constexpr const char* QUIZ = "QUIZ";

    std::string currentPlanet;

    void SetPlanet(const std::string& Name) { currentPlanet = Name; }
    const std::string& GetPlanet() const { return currentPlanet; }
};

}  // namespace Lumivarra
