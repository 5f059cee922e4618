#pragma once
// SparkleEffect: a small particle effect of twinkling sprites, for the main
// scene's sparkles and the drifting stars behind it. While playing it emits
// `rate` particles a second in its emission shape (a ring around the object,
// or a box centred on it); each lives `lifetime` seconds (± jitter), drifts
// outward from the centre, turns, grows in and fades out with a twinkle.
// Stop() ends the emission and lets the living particles finish. The random
// stream is seeded from scene data, so every run on a fixed clock is the same.
// Play and Stop write an automation trace line {"type":"effect","name":
// "<object name>","action":"play"|"stop"} when they change something.
//
// Particles are child objects named "Particle" with a sprite renderer, made
// once at creation (maxParticles of them) and reused; their positions are
// local to the effect's object, world units.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class GameObject;
class Material;
class SpriteRenderer;
struct Sprite;
}  // namespace Engine

namespace Lumivarra {

// Twinkling sprite particles (see the header comment).
class SparkleEffect : public Engine::Component {
public:
    // Where particles are born.
    enum class Shape { Ring, Box };

    // ----- scene data -----
    std::shared_ptr<Engine::Sprite> sprite;      // the particle picture
    std::shared_ptr<Engine::Material> material;  // optional (e.g. additive)
    int sortingOrder = 5;
    Shape shape = Shape::Ring;
    float radius = 2.0f;                   // Ring: centre line of the band, world units
    float thickness = 0.4f;                // Ring: width of the band
    Engine::Vec2 boxSize{19.2f, 10.8f};    // Box: width and height, world units
    float rate = 8.0f;                     // particles per second while playing
    float lifetime = 1.2f;                 // seconds
    float lifetimeJitter = 0.4f;           // ± seconds
    float startScale = 0.4f;               // sprite scale at the particle's fullest
    float scaleJitter = 0.15f;             // ± scale
    float speed = 0.25f;                   // outward drift, world units per second
    float spin = 60.0f;                    // largest turn, degrees per second (either way)
    float twinkle = 9.0f;                  // twinkle frequency, radians per second
    std::vector<Engine::Color> colors;     // picked at random per particle; none = white
    int maxParticles = 32;                 // living at once
    bool playOnAwake = false;
    int seed = 1;                          // of the random stream

    SparkleEffect() = default;
    ~SparkleEffect() override;

    // Starts emitting (nothing if already playing).
    void Play();
    // Stops emitting (nothing if not playing); living particles finish.
    void Stop();
    // Stops emitting and hides every particle at once.
    void Clear();
    // True while emitting.
    bool IsPlaying() const { return emitting_; }
    // Living particles.
    int ParticleCount() const;

    void Awake() override;
    void Update() override;

private:
    struct Particle {
        Engine::WeakRef<Engine::GameObject> object;
        Engine::WeakRef<Engine::SpriteRenderer> renderer;
        bool alive = false;
        float age = 0, life = 1;
        Engine::Vec2 position{0}, velocity{0};
        float angle = 0, angularSpeed = 0, scale = 1, phase = 0;
        Engine::Color color;
    };

    void BuildPool();
    void Emit();
    void Place(Particle& p) const;
    float Random01();
    float RandomRange(float low, float high) { return low + (high - low) * Random01(); }

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float pending_ = 0.0f;  // fractional particles owed to the rate
    uint64_t state_ = 0;
};

}  // namespace Lumivarra
