/*
 * Holds one fixed table that ties each body's event to its text key and plain name, and looks up
 * display texts through the localization manager.
 */
#include "app/BodyEvents.h"

#include "framework/EventBase.h"
#include "ui/LocalizationManager.h"

namespace Lumivarra {

using Kavro::Framework::EventBase;

std::span<const BodyEvents::Row> BodyEvents::Rows() {
    // Built once on the first call and shared by all callers, so the returned span stays valid
    // after the call. Rows store the events' addresses, not copies; keep the order, since the
    // menu's order is part of the contract.
    static const Row rows[] = {
        {&EventBase::evPlanetSunPressed, "sun_name", "Sun"},
        {&EventBase::evPlanetMercuryPressed, "mercury_name", "Mercury"},
        {&EventBase::evPlanetVenusPressed, "venus_name", "Venus"},
        {&EventBase::evPlanetEarthPressed, "earth_name", "Earth"},
        {&EventBase::evPlanetMoonPressed, "moon_name", "Moon"},
        {&EventBase::evPlanetMarsPressed, "mars_name", "Mars"},
        {&EventBase::evAsteroidsPressed, "asteroids_name", "Asteroids"},
        {&EventBase::evPlanetJupiterPressed, "jupiter_name", "Jupiter"},
        {&EventBase::evPlanetSaturnPressed, "saturn_name", "Saturn"},
        {&EventBase::evPlanetUranusPressed, "uranus_name", "Uranus"},
        {&EventBase::evPlanetNeptunePressed, "neptune_name", "Neptune"},
        {&EventBase::evPlanetPlutoPressed, "pluto_name", "Pluto"},
        {&EventBase::evCometPressed, "comet_name", "Comet"},
    };
    return rows;
}

std::string BodyEvents::Localized(const std::string& key, bool upper) {
    Kavro::Framework::LocalizationManager* loc = Kavro::Framework::LocalizationManager::Instance();
    if (!loc) return key;
    // Upper-casing is left to the manager and applies to the translated text, not to the key.
    const std::string text = loc->GetTextFromDictionary(key);
    return upper ? loc->ToUpper(text) : text;
}

}  // namespace Lumivarra
