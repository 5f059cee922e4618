/*
 * Runs a pool of sprite children as a particle effect. Awake seeds the random stream and fills the
 * pool, and Play and Stop switch emission on and off. Update ages, moves and retires the living
 * slots first, then turns the elapsed time into owed births and calls Emit for each. Emit fills a
 * dead slot, and Place writes a slot's state to its transform and colour. A slot's alive flag and
 * its object's active state must change together.
 */
#include "app/SparkleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Lumivarra {

namespace {
constexpr float kPi = 3.14159265f;
}


SparkleEffect::~SparkleEffect() = default;

void SparkleEffect::Awake() {
    // Widening through uint32_t confines even a negative seed to the lower 32 bits. The constant's
    // upper half survives, so the state is never zero, a value the xorshift steps could not leave.
    state_ = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(static_cast<uint32_t>(seed));
    BuildPool();
    if (playOnAwake) Play();
}

void SparkleEffect::BuildPool() {
    // A copy of an effect carries the original's particles as children: reuse
    // them instead of making more.
    particles_.clear();
    Engine::Transform* own = GetTransform();
    for (Engine::Transform* child : own->Children()) {
        Engine::GameObject* go = child->GetGameObject();
        if (go->IsDestroyed() || go->GetName() != "Particle") continue;
        Particle p;
        p.object = go;
        p.renderer = go->GetComponent<Engine::SpriteRenderer>();
        go->SetActive(false);
        particles_.push_back(p);
    }
    // Reused children count towards the size: with 32 wanted and 20 found, 12 are made. The clamp
    // turns a negative maximum into zero.
    const int wanted = std::clamp(maxParticles, 0, 512);
    while (static_cast<int>(particles_.size()) < wanted) {
        Engine::GameObject* go = Engine::World::Get().CreateObject("Particle", own);
        go->SetLayer(GetGameObject()->GetLayer());
        go->SetActive(false);
        auto* r = go->AddComponent<Engine::SpriteRenderer>();
        Particle p;
        p.object = go;
        p.renderer = r;
        particles_.push_back(p);
    }
    // Reused and new renderers alike take this effect's look; without a material they keep their
    // own. This runs only from Awake, so later changes to these fields don't reach the pool.
    for (Particle& p : particles_) {
        if (Engine::SpriteRenderer* r = p.renderer.Get()) {
            r->sprite = sprite;
            r->sortingOrder = sortingOrder;
            if (material) r->SetSharedMaterial(material);
        }
    }
}

void SparkleEffect::Play() {
    if (emitting_) return;
    emitting_ = true;
    // Drops the fraction left from an earlier run, so a restart counts towards its first birth
    // from zero.
    pending_ = 0.0f;
    Engine::Trace::Emit("effect", {{"name", GetName()}, {"action", "play"}});
}

void SparkleEffect::Stop() {
    if (!emitting_) return;
    emitting_ = false;
    Engine::Trace::Emit("effect", {{"name", GetName()}, {"action", "stop"}});
}

void SparkleEffect::Clear() {
    emitting_ = false;
    for (Particle& p : particles_) {
        p.alive = false;
        if (Engine::GameObject* go = p.object.Get()) go->SetActive(false);
    }
}

int SparkleEffect::ParticleCount() const {
    int n = 0;
    for (const Particle& p : particles_) n += p.alive ? 1 : 0;
    return n;
}

float SparkleEffect::Random01() {
    // xorshift64*: small, fast and the same on every platform.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(r >> 40) / static_cast<float>(1u << 24);
}

// Takes the first dead slot whose object still exists. With every slot alive it does nothing, and
// that birth is dropped, not delayed, because Update has already deducted it.
void SparkleEffect::Emit() {
    for (Particle& p : particles_) {
        if (p.alive || !p.object) continue;
        Engine::Vec2 direction{0.0f, 1.0f};
        if (shape == Shape::Ring) {
            const float a = RandomRange(0.0f, 2.0f * kPi);
            direction = Engine::Vec2(std::cos(a), std::sin(a));
            // With radius 2 and thickness 0.4, births fall between 1.8 and 2.2 from the centre.
            p.position = direction * (radius + RandomRange(-0.5f, 0.5f) * thickness);
        } else {
            p.position = Engine::Vec2(RandomRange(-0.5f, 0.5f) * boxSize.x, RandomRange(-0.5f, 0.5f) * boxSize.y);
            const float len = std::sqrt(p.position.x * p.position.x + p.position.y * p.position.y);
            // Too close to the centre there is no usable outward direction, so the upward default
            // stands.
            if (len > 1e-4f) direction = p.position / len;
        }
        p.velocity = direction * speed * RandomRange(0.5f, 1.0f);
        // The floor keeps Place's division by life valid even when the jitter exceeds the
        // lifetime.
        p.life = std::max(0.05f, lifetime + RandomRange(-1.0f, 1.0f) * lifetimeJitter);
        p.age = 0.0f;
        p.angle = RandomRange(0.0f, 90.0f);
        p.angularSpeed = RandomRange(-1.0f, 1.0f) * spin;
        p.scale = std::max(0.01f, startScale + RandomRange(-1.0f, 1.0f) * scaleJitter);
        p.phase = RandomRange(0.0f, 2.0f * kPi);
        p.color = colors.empty() ? Engine::Color::White()
                                 : colors[std::min(colors.size() - 1, static_cast<size_t>(Random01() * colors.size()))];
        p.alive = true;
        if (Engine::GameObject* go = p.object.Get()) go->SetActive(true);
        // Placing at age 0 overwrites the position and colour left from the slot's previous life
        // before they can be seen.
        Place(p);
        return;
    }
}

void SparkleEffect::Place(Particle& p) const {
    Engine::GameObject* go = p.object.Get();
    if (!go) return;
    // Runs from 0 at birth to 1 at death. The square root below moves the sine's peak to a quarter
    // of the life: 0.3 seconds into a life of 1.2.
    const float x = std::clamp(p.age / p.life, 0.0f, 1.0f);
    // Grows in quickly, shrinks away slowly: a sparkle's flash.
    const float envelope = std::sin(kPi * std::sqrt(x));
    const float flicker = 0.7f + 0.3f * std::sin(p.phase + p.age * twinkle);
    Engine::Transform* t = go->GetTransform();
    t->SetLocalPosition(Engine::Vec3(p.position, 0.0f));
    t->SetLocalEulerAngles(Engine::Vec3(0.0f, 0.0f, p.angle));
    const float s = p.scale * (0.35f + 0.65f * envelope);
    t->SetLocalScale(Engine::Vec3(s, s, 1.0f));
    if (Engine::SpriteRenderer* r = p.renderer.Get()) {
        Engine::Color c = p.color;
        c.a = p.color.a * envelope * flicker;
        r->color = c;
    }
}

void SparkleEffect::Update() {
    const float dt = Engine::Time::DeltaTime();
    for (Particle& p : particles_) {
        if (!p.alive) continue;
        p.age += dt;
        // Retiring comes before emission, so a slot freed in this frame can be filled again in it.
        if (p.age >= p.life) {
            p.alive = false;
            if (Engine::GameObject* go = p.object.Get()) go->SetActive(false);
            continue;
        }
        p.position += p.velocity * dt;
        p.angle += p.angularSpeed * dt;
        Place(p);
    }
    if (!emitting_ || rate <= 0.0f) return;
    // At rate 8 and frames of 0.1 seconds this owes 0.8, then 1.6: one birth, with 0.6 carried
    // over.
    pending_ += rate * dt;
    // Never more than a pool's worth at once, whatever a long frame owes.
    pending_ = std::min(pending_, static_cast<float>(particles_.size()));
    // The tolerance keeps sums of frame steps (0.2 + 0.2 + ...) from losing
    // a particle to rounding.
    while (pending_ >= 1.0f - 1e-4f) {
        pending_ = std::max(0.0f, pending_ - 1.0f);
        Emit();
    }
}

ENGINE_COMPONENT(SparkleEffect) {
    t.Field("sprite", &SparkleEffect::sprite)
        .Field("material", &SparkleEffect::material)
        .Field("sortingOrder", &SparkleEffect::sortingOrder)
        .Enum("shape", &SparkleEffect::shape, {{"Ring", SparkleEffect::Shape::Ring}, {"Box", SparkleEffect::Shape::Box}})
        .Field("radius", &SparkleEffect::radius)
        .Field("thickness", &SparkleEffect::thickness)
        .Field("boxSize", &SparkleEffect::boxSize)
        .Field("rate", &SparkleEffect::rate)
        .Field("lifetime", &SparkleEffect::lifetime)
        .Field("lifetimeJitter", &SparkleEffect::lifetimeJitter)
        .Field("startScale", &SparkleEffect::startScale)
        .Field("scaleJitter", &SparkleEffect::scaleJitter)
        .Field("speed", &SparkleEffect::speed)
        .Field("spin", &SparkleEffect::spin)
        .Field("twinkle", &SparkleEffect::twinkle)
        .Field("colors", &SparkleEffect::colors)
        .Field("maxParticles", &SparkleEffect::maxParticles)
        .Field("playOnAwake", &SparkleEffect::playOnAwake)
        .Field("seed", &SparkleEffect::seed)
        .Method("Play", &SparkleEffect::Play)
        .Method("Stop", &SparkleEffect::Stop)
        .Method("Clear", &SparkleEffect::Clear);
}

}  // namespace Lumivarra
