#pragma once
// ParticleSystem: camera-facing particles emitted over time and in bursts,
// simulated on the frame clock and drawn as one batch with sprites.
//
// Each frame (in LateUpdate, so the frame's movers have placed the object)
// the system advances by the frame time: particles age and die at the end of
// their lifetime, gravity and drag act on their velocity, then new particles
// are born while it is emitting. Emission: `rateOverTime` particles a second
// plus the `bursts` at their times within each `duration`; a looping system
// starts the next cycle at the end of one (bursts fire again), a
// non-looping one stops emitting after `duration` and stops playing when its
// last particle has died.
//
// Start values (lifetime, speed, size, rotation, colour) are constants or
// random between two values per particle (MinMax). Colour and size over
// lifetime multiply the start values (a Gradient and a FloatCurve over the
// particle's age / lifetime). Random draws come from the system's own
// stream, seeded from the engine's Random when the system wakes (or from
// `seed` when it is not 0), so runs under the same --seed repeat exactly.
//
// Space: Local particles live in the object's space and move with it (the
// object's world scale scales positions and sizes). World particles are
// placed in the world at birth (positions, velocities and size taken through
// the object's transform then) and stay there when the object moves.
//
// Shapes (local space; "up" is the object's local +y):
//   Point   at the origin, in every direction;
//   Sphere  in a sphere of shapeRadius, outward from its centre;
//   Circle  in a disc of shapeRadius in the local x-y plane, outward in it;
//   Cone    from a disc of shapeRadius across +y, up and spreading outward
//           to shapeAngle degrees at the rim (all directions within
//           shapeAngle for radius 0);
//   Box     in a box of shapeBoxSize centred on the origin, up.
// shapeRadiusThickness: 0 emits from the surface or rim only, 1 from the
// whole volume or area.
//
// Control: Play, Stop (stop emitting, living particles finish), Clear
// (remove the living particles), Emit(n); with children (the default) they
// also act on the particle systems of every descendant, as IsAlive counts
// them. `playOnAwake` plays each time the object becomes active.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RandomStream.h"
#include "engine/render/BlendedRenderer.h"
#include "engine/render/Keyframes.h"
#include "engine/render/MinMax.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

struct Sprite;

// A burst: `count` particles at `time` seconds into each cycle, repeated
// `cycles` times `interval` seconds apart.
// Scene data: {"time": 0, "count": 30, "cycles": 1, "interval": 0.1}.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;
    bool operator==(const ParticleBurst&) const = default;
};

enum class ParticleSpace { Local, World };
enum class ParticleShape { Point, Sphere, Circle, Cone, Box };

class ParticleSystem : public BlendedRenderer {
public:
    // One living particle. position and velocity are in the simulation
    // space (the object's local space, or the world).
    struct Particle {
        Vec3 position{0};
        Vec3 velocity{0};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;       // at birth, before sizeOverLifetime
        float rotation = 0.0f;   // degrees
        float rotationSpeed = 0.0f;
        Color color = Color::White();  // at birth, before colorOverLifetime
    };

    // ----- main module -----
    float duration = 5.0f;  // seconds of one emission cycle (0.05 at least)
    bool looping = true;
    bool playOnAwake = true;
    // Looping systems only: Play starts as if one whole cycle had already
    // run (a tail or a dust cloud shows at once, full).
    bool prewarm = false;
    float startDelay = 0.0f;  // seconds from Play to the first emission
    MinMaxFloat startLifetime{2.0f};   // seconds
    MinMaxFloat startSpeed{1.0f};      // world units per second (local units in Local space)
    MinMaxFloat startSize{0.2f};       // world units
    MinMaxFloat startRotation{0.0f};   // degrees
    MinMaxFloat rotationSpeed{0.0f};   // degrees per second
    MinMaxColor startColor{Color::White()};
    Vec3 gravity{0.0f};     // world units per second squared, along world axes
    float drag = 0.0f;      // share of the velocity lost per second
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    int seed = 0;           // 0: drawn from the engine's Random at wake

    // ----- emission -----
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;

    // ----- shape -----
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.5f;
    float shapeAngle = 25.0f;  // degrees
    Vec3 shapeBoxSize{1.0f, 1.0f, 1.0f};
    float shapeRadiusThickness = 1.0f;

    // ----- over lifetime -----
    Gradient colorOverLifetime;  // empty: white
    FloatCurve sizeOverLifetime; // empty: 1

    // ----- renderer (sortingOrder in the base) -----
    std::shared_ptr<Sprite> sprite;  // null: a soft round dot
    BlendMode blend = BlendMode::Alpha;  // Alpha or Additive

    // ----- control -----
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles now (also when not playing).
    void Emit(int count);
    // Playing: from Play until Stop, or until a non-looping system has
    // finished its cycle and its particles.
    bool IsPlaying() const { return playing_; }
    // Playing and still within its cycle (or looping).
    bool IsEmitting() const;
    // Emitting or holding living particles; with children, any descendant too.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Seconds into the current cycle (0 before the start delay has passed).
    float GetTime() const;

    // The run-time changes scenes make to the main module: a constant start
    // colour or lifetime for the particles born from now on.
    void SetStartColor(const Color& color) { startColor.SetConstant(color); }
    void SetStartLifetime(float seconds) { startLifetime.SetConstant(seconds); }

    // Advances by dt seconds (LateUpdate calls it with the frame time).
    void Simulate(float dt);
    // Restarts the private random stream (tests, replays).
    void Reseed(uint64_t value) { random_.Seed(value); }

    // For scene-data callbacks and animation events: with children.
    void PlayFromData() { Play(true); }
    void StopFromData() { Stop(true); }
    void ClearFromData() { Clear(true); }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    bool HasContent() const override { return !particles_.empty(); }
    void DrawBlended() override;

private:
    void EmitOne(const Mat4& toWorld, float scale, float preAge);
    // Emits what falls in [a, b) of one cycle that began at cycleStart
    // (emission clock); stepEnd is the emission clock at the end of the step.
    void EmitSpan(double cycleStart, float a, float b, double stepEnd, const Mat4& toWorld, float scale);
    // The particle systems of the descendants (active ones), not this one.
    std::vector<ParticleSystem*> ChildSystems() const;

    std::vector<Particle> particles_;
    std::vector<Billboard> scratch_;
    // The over-lifetime modules sampled at kLifeSteps + 1 even steps for one
    // draw (looked up instead of evaluated per particle).
    std::vector<Color> colorSteps_;
    std::vector<float> sizeSteps_;
    RandomStream random_;
    double elapsed_ = 0.0;     // seconds since Play, startDelay included
    float rateCarry_ = 0.0f;   // fractional particles owed to the rate
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace Engine
