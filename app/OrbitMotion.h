#pragma once
// OrbitMotion: moves its object along an ellipse around a centre and draws
// the orbit through the LineRenderer on the same object.
//
// The ellipse (orbitPath) lies in one plane of orbitCenter's local frame
// (rotationPlane) and goes through the centre's position, rotation and scale,
// so the orbit follows a centre that moves or is zoomed. orbitProgress runs
// one unit a turn; orbitPeriod is the seconds a turn takes and its sign the
// direction (negative: progress falls, the body starts towards -x).
//
// At start, without a centre the object stays where it is and never moves;
// otherwise the progress starts at a random point and every frame it
// advances by speedMultiplier x frame time / orbitPeriod (a period under 0.1
// s in size runs as 0.1 s, 0 as -0.1 s), keeping its remainder of one turn,
// and the object and its line are placed again. Once orbitActive is seen
// clear the motion ends for the rest of the scene.
//
// ChangePeriod(v), v in [0, 1] from a speed control: the period becomes
// -Lerp(MinPeriod, MaxPeriod, 1 - v), always negative: v = 1 runs a turn in
// MinPeriod seconds, v = 0 in MaxPeriod.
#include <vector>

#include "app/Ellipse.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class GameObject;
class LineRenderer;
}  // namespace Engine

namespace Lumivarra {

// A body on an elliptical orbit (see the header comment).
class OrbitMotion : public Kavro::Framework::KavroBehaviour {
public:
    enum class enPlane { XY = 0, XZ = 1, YZ = 2 };
    // The smallest period, in size, the motion runs at (seconds).
    static constexpr float MIN_PERIOD = 0.1f;

    // ----- scene data -----
    enPlane rotationPlane = enPlane::XY;
    Engine::WeakRef<Engine::GameObject> orbitCenter;
    Ellipse orbitPath;
    float speedMultiplier = 1.0f;
    float orbitProgress = 0.0f;
    float orbitPeriod = -10.0f;
    bool orbitActive = true;
    float MinPeriod = 1.0f;
    float MaxPeriod = 10.0f;
    int lineSegments = 96;

    // ----- run time -----
    Engine::WeakRef<Engine::LineRenderer> lr;

    void Awake() override;
    void Start() override;

    // Places the object on the orbit at orbitProgress (its rotation is left alone).
    void SetOrbitingObjectPosition();
    // Gives the line renderer lineSegments + 1 world points around the
    // orbit, the last one equal to the first.
    void CalculateEllipse();
    // The point of the ellipse at parameter t in the centre's local frame.
    Engine::Vec3 LocalPoint(float t) const;
    // The orbit point at parameter t in world space (the centre's origin without a centre).
    Engine::Vec3 WorldPoint(float t) const;
    // (x, y) in the chosen plane: XY (x, y, 0), XZ (x, 0, y), YZ (0, x, y).
    static Engine::Vec3 ConvertPosition(Engine::Vec2 point, enPlane plane);

    void ChangePeriod(float value);

private:
    Engine::Routine AnimateOrbit();
};

}  // namespace Lumivarra
