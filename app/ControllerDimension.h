#pragma once
// ControllerDimension: the size comparison. On top of the body picker it
// shows every body at true relative scale: after each drop and each emptied
// plate all shown bodies (the left and right plates' and the reference Earth
// on CenterBox) are rescaled together so that the largest has size
// MAX_PLANET_SIZE, or, when the Sun is on a plate, so that the Sun has size
// SUN_SIZE. The Sun is then far too big for the view, so it is also moved up
// and outwards from its plate (SUN_OFFSET_X, SUN_OFFSET_Y) and back to depth
// SUN_DEPTH, where only its edge shows behind the other bodies.
//
// A Sun already on its plate keeps its size and place when the other plate
// changes; every other shown body follows the new normalisation. All scalings
// and moves take ANIMATION_TIME seconds; ReleasePlanets plays RELEASE_DELAY
// seconds after a drop. SunNote (optional) is shown while a Sun is on a
// plate: it tells why only the Sun's edge is seen. LeftName and RightName
// (optional) name the bodies on the plates, in upper case; a plate that is
// empty or holds the Sun (only its edge shows, far from the plate) has none.
#include <array>
#include <string>

#include "app/ControllerScrollPanel.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class AudioSource;
class Text;
}

namespace Lumivarra {

// The size-comparison scene controller (see the header comment).
class ControllerDimension : public ControllerScrollPanel {
public:
    // Size of the largest body shown when the Sun is absent, and of the Sun.
    static constexpr float MAX_PLANET_SIZE = 2.0f;
    static constexpr float SUN_SIZE = 19.0f;
    // Where the Sun goes from its plate: outwards (left of the left plate,
    // right of the right one), up, and to this world depth.
    static constexpr float SUN_OFFSET_X = 13.2f;
    static constexpr float SUN_OFFSET_Y = 11.8f;
    static constexpr float SUN_DEPTH = 21.0f;
    static constexpr float ANIMATION_TIME = 1.0f;
    static constexpr float RELEASE_DELAY = 0.35f;

    // Scene data: played when a body is dropped.
    Engine::WeakRef<Engine::AudioSource> ReleasePlanets;
    // Scene data, optional: shown while the Sun is on a plate.
    Engine::WeakRef<Engine::GameObject> SunNote;
    // Scene data, optional: the names of the bodies on the plates.
    Engine::WeakRef<Engine::Text> LeftName, RightName;

    // Scales (left, centre, right) for the bodies now on the plates.
    std::array<float, 3> Resize() const { return ResizeFor(leftCode, rightCode); }
    // The same for any pair of body codes (-1: an empty plate). The centre is
    // the reference Earth; an empty plate gets 0. A code outside the body
    // table counts as an empty plate.
    static std::array<float, 3> ResizeFor(int leftCode, int rightCode);
    // Where the Sun shown on a plate at platePosition goes.
    static Engine::Vec3 SunPlace(Engine::Vec3 platePosition, bool isLeft);

    // Scales and moves the shown bodies to a triple from Resize(), and names
    // them under LeftName and RightName.
    void Animate(const std::array<float, 3>& currentScales);
    // The name a plate shows for a body code ("" for none and for the Sun).
    static std::string PlateName(int code);

protected:
    void OnPostEndDrag(Engine::GameObject* planet3D, const Engine::PointerEventData& eventData) override;
    void OnPostEventReceived(const Kavro::Framework::EventBase* Event_Type) override;

private:
    // One plate's part of Animate.
    void AnimatePlate(bool isLeft, float scale);
    // Shows SunNote while a Sun is on a plate.
    void ShowSunNote();
};

}  // namespace Lumivarra
