/*
 * Spawns, ages, moves and draws camera-facing particles held in one list. Play starts an emission
 * clock, LateUpdate feeds frame time to Simulate, and Simulate moves the old particles, drops the
 * dead and then passes the step to EmitSpan one cycle at a time. EmitSpan turns bursts and rate
 * into births, and EmitOne, which Emit also uses, builds each particle from the system's own
 * random stream. DrawBlended reads the list without changing it and hands the renderer one batch.
 * Two flags carry the state: emitting_ allows births, while playing_ lasts until a finished system
 * has lost its last particle.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Engine {

namespace {

// A cycle is at least this long: a zero duration would fire its bursts
// every few microseconds of frame time.
constexpr float kMinDuration = 0.05f;

// The average of the x and y axis lengths of a transform: how much it scales
// a camera-facing particle.
float PlanarScale(const Mat4& m) {
    // Columns 0 and 1 are the transformed x and y axes; z is ignored. A scale of (2, 4, 9) gives
    // 0.5 * (2 + 4) = 3.
    return 0.5f * (glm::length(Vec3(m[0])) + glm::length(Vec3(m[1])));
}

}  // namespace

void ParticleSystem::Awake() {
    // The cast through uint32_t stops sign extension, so seed -1 becomes 4294967295. Seed 0 takes
    // a number from the shared Random, which makes the result depend on what drew from it before.
    random_.Seed(seed != 0 ? static_cast<uint64_t>(static_cast<uint32_t>(seed)) : Random::NextU64());
    // A copy of a live system starts empty: it is a new effect.
    particles_.clear();
    // Play skips its restart when playing_ is set, so a copied flag would leave the new system
    // without a fresh run.
    playing_ = emitting_ = false;
    elapsed_ = 0.0;
    rateCarry_ = 0.0f;
}

void ParticleSystem::OnEnable() {
    // Children are left out here; each one follows its own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::LateUpdate() {
    // A stopped system is still advanced while it holds particles, which lets them live out their
    // time after Stop or a manual Emit.
    if (playing_ || !particles_.empty()) Simulate(Time::DeltaTime());
}

std::vector<ParticleSystem*> ParticleSystem::ChildSystems() const {
    std::vector<ParticleSystem*> out;
    const GameObject* go = GetGameObject();
    if (!go) return out;
    // Systems on this same object are not children. The result is used as covering every level
    // below, so callers pass false on to avoid visiting deeper systems repeatedly.
    for (ParticleSystem* p : go->GetComponentsInChildren<ParticleSystem>())
        if (p != this && p->GetGameObject() != go) out.push_back(p);
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    // A system that is already playing keeps its clock, even if it has stopped emitting and only
    // waits for its last particles. The call still reaches the children.
    if (!playing_) {
        playing_ = emitting_ = true;
        elapsed_ = 0.0;
        rateCarry_ = 0.0f;
        if (prewarm && looping) {
            // One cycle in steps of at most 1/30 s, then carry on from there.
            const float total = std::max(duration, kMinDuration) + std::max(startDelay, 0.0f);
            // With duration 0.01 and no delay, total is 0.05, and 0.05 * 30 = 1.5 rounds up to 2
            // steps of 0.025 s. The delay is part of total so that a full cycle of births fits
            // after it.
            const int steps = std::max(1, static_cast<int>(std::ceil(total * 30.0f)));
            for (int i = 0; i < steps; ++i) Simulate(total / static_cast<float>(steps));
        }
    }
    if (withChildren)
        for (ParticleSystem* c : ChildSystems()) c->Play(false);
}

void ParticleSystem::Stop(bool withChildren) {
    playing_ = emitting_ = false;
    if (withChildren)
        for (ParticleSystem* c : ChildSystems()) c->Stop(false);
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    // Once emission is over, only living particles keep playing_ set, and they are gone now. A
    // system still emitting plays on.
    if (playing_ && !emitting_) playing_ = false;
    if (withChildren)
        for (ParticleSystem* c : ChildSystems()) c->Clear(false);
}

bool ParticleSystem::IsEmitting() const { return emitting_; }

bool ParticleSystem::IsAlive(bool withChildren) const {
    // Play sets emitting_ at once, so a system waiting out its start delay already counts as
    // alive.
    if (emitting_ || !particles_.empty()) return true;
    if (withChildren)
        for (const ParticleSystem* c : ChildSystems())
            if (c->IsAlive(false)) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    const Transform* t = GetTransform();
    const Mat4 toWorld = t ? t->LocalToWorldMatrix() : Mat4(1.0f);
    const float scale = PlanarScale(toWorld);
    for (int i = 0; i < count; ++i) EmitOne(toWorld, scale, 0.0f);
}

void ParticleSystem::EmitOne(const Mat4& toWorld, float scale, float preAge) {
    // The cap is tested before any draw, so a refused particle uses up no random numbers. A
    // negative maxParticles counts as 0.
    if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
    RandomStream& r = random_;
    // Shape: a point and a direction in local space. The draws happen in a
    // fixed order so a seed gives the same particles every run.
    Vec3 pos(0.0f), dir(0.0f, 1.0f, 0.0f);
    const float radius = std::max(shapeRadius, 0.0f);
    const float thick = Mathf::Clamp01(shapeRadiusThickness);
    switch (shape) {
        case ParticleShape::Point: dir = r.OnUnitSphere(); break;
        case ParticleShape::Sphere: {
            dir = r.OnUnitSphere();
            // Uniform in the shell between (1 - thickness) r and r.
            const float inner = 1.0f - thick;
            // Volume grows with the cube of the radius, so the draw is made on cubes and the cube
            // root taken. Thickness 0.5 and a draw of 0.5 give the cube root of 0.5625, about 0.83
            // of the radius.
            const float k = std::cbrt(Mathf::Lerp(inner * inner * inner, 1.0f, r.Value()));
            pos = dir * (radius * k);
            break;
        }
        case ParticleShape::Circle: {
            const Vec2 d = r.OnUnitCircle();
            const float inner = 1.0f - thick;
            // Area grows with the square, hence the square root: at thickness 1, a draw of 0.25
            // lands at half the radius, so a quarter of the particles fall inside it.
            const float k = std::sqrt(Mathf::Lerp(inner * inner, 1.0f, r.Value()));
            dir = Vec3(d, 0.0f);
            pos = dir * (radius * k);
            break;
        }
        case ParticleShape::Cone: {
            const Vec2 d = r.OnUnitCircle();
            const float inner = 1.0f - thick;
            const float k = std::sqrt(Mathf::Lerp(inner * inner, 1.0f, r.Value()));
            const Vec3 radial(d.x, 0.0f, d.y);
            pos = radial * (radius * k);
            // The spread grows from the axis to shapeAngle at the rim; a cone
            // of no radius spreads at random within the angle.
            const float share = radius > 0.0f ? k : std::sqrt(r.Value());
            // With shapeAngle 30, a particle born halfway out leans 15 degrees. radial is at right
            // angles to +y, so dir keeps unit length and the lean does not change the speed.
            const float a = std::clamp(shapeAngle, 0.0f, 90.0f) * Mathf::Deg2Rad * share;
            dir = Vec3(0.0f, std::cos(a), 0.0f) + radial * std::sin(a);
            break;
        }
        case ParticleShape::Box:
            // dir keeps its initial +y. A side of 2 gives offsets from -1 to 1.
            pos = Vec3(r.Range(-0.5f, 0.5f), r.Range(-0.5f, 0.5f), r.Range(-0.5f, 0.5f)) * shapeBoxSize;
            break;
    }
    Particle p;
    // Each Pick gets a fresh draw even when its value is constant, so switching one start value
    // between constant and random leaves the draws of the others in place.
    p.lifetime = startLifetime.Pick(r.Value());
    const float speed = startSpeed.Pick(r.Value());
    p.size = startSize.Pick(r.Value());
    p.rotation = startRotation.Pick(r.Value());
    p.rotationSpeed = rotationSpeed.Pick(r.Value());
    p.color = startColor.Pick(r.Value());
    // The negated test also drops a NaN lifetime. Particles that pass have a lifetime above zero,
    // which DrawBlended relies on when it divides by it.
    if (!(p.lifetime > preAge)) return;  // born dead: nothing to show
    Vec3 vel = dir * speed;
    if (simulationSpace == ParticleSpace::World) {
        // w = 1 applies the object's translation to the position; w = 0 keeps it out of the
        // velocity. Size takes the scale here because DrawBlended uses a scale of 1 for World
        // particles.
        pos = Vec3(toWorld * Vec4(pos, 1.0f));
        vel = Vec3(toWorld * Vec4(vel, 0.0f));
        p.size *= scale;
    }
    p.age = preAge;
    p.velocity = vel;
    // The part of the step after birth is covered at the start velocity alone; gravity and drag
    // first act in the next step.
    p.position = pos + vel * preAge;
    p.rotation += p.rotationSpeed * preAge;
    particles_.push_back(p);
}

void ParticleSystem::EmitSpan(double cycleStart, float a, float b, double stepEnd, const Mat4& toWorld, float scale) {
    // Bursts whose cycles fall in [a, b).
    for (const ParticleBurst& burst : bursts) {
        const int cycles = std::max(burst.cycles, 1);
        for (int k = 0; k < cycles; ++k) {
            // The half-open span makes a burst on a step boundary fire once. Repeats do not run
            // past the cycle: time 4.5, interval 0.3 and 3 cycles in a 5 s duration fire at 4.5
            // and 4.8, but not at 5.1.
            const float at = burst.time + static_cast<float>(k) * std::max(burst.interval, 0.0f);
            if (at < a || at >= b) continue;
            const float preAge = static_cast<float>(stepEnd - (cycleStart + at));
            for (int i = 0; i < burst.count; ++i) EmitOne(toWorld, scale, preAge);
        }
    }
    // The rate: a particle each time the running total passes a whole number,
    // born at that moment (aged by the rest of the step).
    if (rateOverTime > 0.0f) {
        // At rate 10 with 0.25 carried over, a 0.25 s span totals 2.75: two births, 0.75 kept.
        // They fall 0.175 s and 0.075 s before b, oldest first and 0.1 s apart, so spacing stays
        // even whatever the frame rate.
        rateCarry_ += rateOverTime * (b - a);
        const int n = static_cast<int>(std::floor(rateCarry_));
        rateCarry_ -= static_cast<float>(n);
        for (int j = n - 1; j >= 0; --j) {
            const float bornAt = b - (rateCarry_ + static_cast<float>(j)) / rateOverTime;
            EmitOne(toWorld, scale, static_cast<float>(stepEnd - (cycleStart + bornAt)));
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    // A zero, negative or NaN step changes nothing, the clock included.
    if (!(dt > 0.0f)) return;
    const Transform* t = GetTransform();
    const Mat4 toWorld = t ? t->LocalToWorldMatrix() : Mat4(1.0f);

    // Living particles first: they age, fall and move.
    Vec3 g = gravity;
    if (simulationSpace == ParticleSpace::Local && g != Vec3(0.0f)) {
        // World gravity in the object's axes; an object scaled to nothing
        // has no such axes, and its particles then simply do not fall.
        const glm::mat3 axes(toWorld);
        const float det = glm::determinant(axes);
        // The inverse cancels the object's scale: at scale 2 the local pull is halved, and drawing
        // doubles it again, so the fall in the world is the same.
        g = std::fabs(det) > 1e-12f ? glm::inverse(axes) * g : Vec3(0.0f);
    }
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. The floor of 0 makes strong drag or a long step
    // halt a particle instead of reversing it.
    const float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so a particle moves with this step's gravity and drag;
        // swapping the lines would alter every path.
        p.velocity += g * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
    // The dead leave before the births below, which frees their places under maxParticles for this
    // step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    // Then the births of this step, on the emission clock (time since Play
    // less the start delay), cycle by cycle.
    if (emitting_) {
        const double d = std::max(duration, kMinDuration);
        // During the start delay e1 is at most 0 while e0 is 0, so the loop does not run.
        const double e0 = std::max(elapsed_ - startDelay, 0.0);
        double e1 = elapsed_ + dt - startDelay;
        if (!looping) e1 = std::min(e1, d);
        const float scale = PlanarScale(toWorld);
        double e = e0;
        while (e < e1) {
            // A long step is split at cycle borders: with d = 1, going from 0.9 to 2.2 emits [0.9,
            // 1), then [0, 1), then [0, 0.2), and no burst is skipped.
            const double cycleStart = std::floor(e / d) * d;
            const double segEnd = std::min(e1, cycleStart + d);
            EmitSpan(cycleStart, static_cast<float>(e - cycleStart), static_cast<float>(segEnd - cycleStart),
                     elapsed_ + dt - startDelay, toWorld, scale);
            if (segEnd <= e) break;  // no progress at this magnitude
            e = segEnd;
        }
        // Tested after the births, so the last stretch of the cycle still emits.
        if (!looping && elapsed_ + dt - startDelay >= d) emitting_ = false;
    }
    // Advanced only now, because the spans above start from the old value.
    elapsed_ += dt;
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

float ParticleSystem::GetTime() const {
    const double e = std::max(elapsed_ - startDelay, 0.0);
    const double d = std::max(duration, kMinDuration);
    // A non-looping clock rests at d, while a looping one wraps: 12 s elapsed, delay 1 and
    // duration 5 give 11 mod 5 = 1.
    if (!looping) return static_cast<float>(std::min(e, d));
    return static_cast<float>(std::fmod(e, d));
}

void ParticleSystem::DrawBlended() {
    if (particles_.empty()) return;
    const Transform* t = GetTransform();
    const bool local = simulationSpace == ParticleSpace::Local;
    const Mat4 toWorld = (local && t) ? t->LocalToWorldMatrix() : Mat4(1.0f);
    const float scale = local ? PlanarScale(toWorld) : 1.0f;
    float aspect = 1.0f;
    const Texture* texture = nullptr;
    Vec4 uv(0, 0, 1, 1);
    if (sprite) {
        texture = sprite->texture.get();
        uv = sprite->UvRect();
        // Size sets the height and aspect widens it: a 64 x 32 rect is drawn twice as wide as
        // high. A rect without height stays square.
        if (sprite->rect.height > 0.0f) aspect = sprite->rect.width / sprite->rect.height;
    } else {
        texture = Renderer::SoftDotTexture();
    }
    const bool useColor = !colorOverLifetime.IsEmpty();
    const bool useSize = !sizeOverLifetime.IsEmpty();
    constexpr int kLifeSteps = 255;
    if (useColor) {
        // The tables are refilled at each draw, so a changed gradient or curve shows in the next
        // one.
        colorSteps_.resize(kLifeSteps + 1);
        for (int i = 0; i <= kLifeSteps; ++i) colorSteps_[i] = colorOverLifetime.Evaluate(static_cast<float>(i) / kLifeSteps);
    }
    if (useSize) {
        sizeSteps_.resize(kLifeSteps + 1);
        for (int i = 0; i <= kLifeSteps; ++i) sizeSteps_[i] = sizeOverLifetime.Evaluate(static_cast<float>(i) / kLifeSteps);
    }
    scratch_.resize(particles_.size());
    size_t n = 0;
    for (const Particle& p : particles_) {
        const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Rounds to the nearest sample: life 0.5 gives 128, and life 1 gives 255, the last index.
        const int step = static_cast<int>(life * kLifeSteps + 0.5f);
        Color c = p.color;
        if (useColor) {
            const Color& k = colorSteps_[step];
            c = Color(c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a);
        }
        if (c.a <= 0.0f) continue;
        float size = p.size * scale;
        if (useSize) size *= sizeSteps_[step];
        if (!(size > 0.0f)) continue;
        // n moves on only for visible particles, so the used entries stay packed at the front and
        // leftovers beyond n are not drawn.
        Billboard& b = scratch_[n++];
        b.center = local ? Vec3(toWorld * Vec4(p.position, 1.0f)) : p.position;
        b.size = Vec2(size * aspect, size);
        b.rotationDegrees = p.rotation;
        b.color = Color32::From(c);
    }
    Renderer::DrawBillboards(scratch_.data(), static_cast<int>(n), texture, blend, uv);
}

ENGINE_COMPONENT(ParticleSystem) {
    // The strings are the names the data uses, separate from the member names. Play, Stop and
    // Clear bind the wrappers without parameters, since a default argument is lost when calling
    // through a member pointer.
    t.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("prewarm", &ParticleSystem::prewarm)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("rotationSpeed", &ParticleSystem::rotationSpeed)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Enum("simulationSpace", &ParticleSystem::simulationSpace,
              {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}})
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("seed", &ParticleSystem::seed)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Enum("shape", &ParticleSystem::shape,
              {{"Point", ParticleShape::Point},
               {"Sphere", ParticleShape::Sphere},
               {"Circle", ParticleShape::Circle},
               {"Cone", ParticleShape::Cone},
               {"Box", ParticleShape::Box}})
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeBoxSize", &ParticleSystem::shapeBoxSize)
        .Field("shapeRadiusThickness", &ParticleSystem::shapeRadiusThickness)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("sprite", &ParticleSystem::sprite)
        .Enum("blend", &ParticleSystem::blend, {{"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}})
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Method("Play", &ParticleSystem::PlayFromData)
        .Method("Stop", &ParticleSystem::StopFromData)
        .Method("Clear", &ParticleSystem::ClearFromData)
        .Method("Emit", &ParticleSystem::Emit);
}

}  // namespace Engine
