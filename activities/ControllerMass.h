#pragma once
// ControllerMass: the mass comparison ("Mass_Scene"), on the body picker.
// After every drop the body just placed grows to its size in 1 s (Saturn,
// with its rings, to 0.9, any other body to 1.1); with both plates full the
// balance tips: the heavier body sinks and the lighter one rises by an
// amount that grows with the mass ratio (fully tipped, 1.9 units, at a ratio
// of 20 or more), and the plates' particles change their lifetimes with it;
// the counter under the plate just filled rolls in 1 s from what it shows to
// the body's mass in Earth masses, under the body's localized name; the
// release sound plays 0.35 s after the drop. A cleared plate changes none of
// this until the next drop.
//
// Numbers are written and read with the decimal separator of the current
// language ("1,00" in Italian, "1.00" in English).
#include <string>
#include <vector>

#include "app/ControllerScrollPanel.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {
class AudioSource;
class ParticleSystem;
class Text;
}  // namespace Engine

namespace Lumivarra {

// The balance scene's controller (see the header comment).
class ControllerMass : public ControllerScrollPanel {
public:
    static constexpr float PLANET_SIZE = 1.1f;
    static constexpr float SATURN_SIZE = 0.9f;
    static constexpr float PERCENTUALE_SCALA = 20.0f;  // mass ratio of a fully tipped balance
    static constexpr float FULL_TIP = 1.9f;            // world units a fully tipped body moves
    static constexpr float RATIO_DIVISOR = 10.55f;      // scales a ratio's excess to a move
    static constexpr float ANIMATION_SECONDS = 1.0f;
    static constexpr float RELEASE_DELAY = 0.35f;

    // ----- scene data -----
    Engine::WeakRef<Engine::Text> LeftNameText, LeftPercentageText, RightNameText, RightPercentageText;
    std::vector<std::string> PlanetsNameKeys = {"sun_name",     "mercury_name", "venus_name",  "earth_name",
                                                "moon_name",    "mars_name",    "jupiter_name", "saturn_name",
                                                "uranus_name",  "neptune_name", "pluto_name"};
    Engine::WeakRef<Engine::ParticleSystem> LeftCircleParticleSystem, RightCircleParticleSystem, LeftParticleSystem,
        RightParticleSystem;
    Engine::WeakRef<Engine::AudioSource> ReleasePlanets;

    void SetSize();
    void AnimateToScale(const float currentScales[3]);
    void MovePlanetsByWeight();
    void UpdateText();
    // Rolls `texttoanim` from initVal to endVal in 1 s (frame clock).
    Engine::Routine animText(Engine::WeakRef<Engine::Text> texttoanim, float initVal, float endVal);

    // Where a tipped balance puts the bodies: the left body's offset from its
    // plate (the right one's is the opposite) for a left / right mass ratio,
    // and the four lifetimes (left circle, right circle, left, right).
    struct Tip {
        float leftOffset = 0.0f;
        float lifetimes[4] = {1.3f, 1.3f, 3.0f, 3.0f};
    };
    static Tip TipFor(float ratio);
    // A counter's text for a value, with the decimal separator given.
    static std::string FormatMass(float value, char decimalSeparator);
    // The number a counter shows (0 when it does not read as one).
    static float ParseMass(const std::string& text, char decimalSeparator);
    // The current language's decimal separator.
    static char DecimalSeparator();

protected:
    void OnPostEndDrag(Engine::GameObject* planet3D, const Engine::PointerEventData& eventData) override;

private:
    Engine::RoutineHandle leftMove_, rightMove_, leftScale_, rightScale_, leftRoll_, rightRoll_;
};

}  // namespace Lumivarra
