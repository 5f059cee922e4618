/*
 * Poses a balance from the heights of the two bodies over their plates. LateUpdate first turns the
 * heights into a left and a right offset, then derives the tilt from their difference, and last
 * places the beam and hangs the pans at its ends. The offsets persist between frames, which lets
 * an emptied balance level out gradually.
 */
#include "app/BalanceBeam.h"

#include <algorithm>
#include <cmath>

#include "app/ControllerScrollPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

namespace {

// Height of a plate's body above the plate, or false when the plate is empty.
bool BodyOffset(const Engine::WeakRef<Engine::GameObject>& body, const Engine::GameObject* box, float& out) {
    const Engine::GameObject* b = body.Get();
    if (!b || !box) return false;
    out = b->GetTransform()->GetPosition().y - box->GetTransform()->GetPosition().y;
    return true;
}

// Moves value towards target by at most step without overshooting: from 0.05 towards 0 with step
// 0.1 it gives 0.
float Toward(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

}  // namespace

void BalanceBeam::LateUpdate() {
    ControllerScrollPanel* c = Controller.Get();
    Engine::GameObject* leftBox = c ? c->LeftBox.Get() : nullptr;
    Engine::GameObject* rightBox = c ? c->RightBox.Get() : nullptr;
    if (!leftBox || !rightBox) return;
    float l = 0.0f, r = 0.0f;
    const bool hasLeft = BodyOffset(c->planetLeftObject, leftBox, l);
    const bool hasRight = BodyOffset(c->planetRightObject, rightBox, r);
    if (hasLeft && hasRight) {
        leftOffset = l, rightOffset = r;
    } else if (hasLeft) {
        // An empty side takes the opposite offset, so the beam turns about its middle: a left body
        // 0.5 up puts the right hook 0.5 down.
        leftOffset = l, rightOffset = -l;
    } else if (hasRight) {
        leftOffset = -r, rightOffset = r;
    } else {
        // The step is scaled by the frame time, so levelling takes equally long at any frame rate.
        const float step = settleSpeed * Engine::Time::DeltaTime();
        leftOffset = Toward(leftOffset, 0.0f, step);
        rightOffset = Toward(rightOffset, 0.0f, step);
    }

    const Engine::Vec3 lp = leftBox->GetTransform()->GetPosition();
    const Engine::Vec3 rp = rightBox->GetTransform()->GetPosition();
    const float half = 0.5f * (rp.x - lp.x);
    // The right plate must lie at a larger x than the left one. Otherwise nothing is moved this
    // frame, which also keeps the division below away from zero.
    if (half <= 0.0f) return;
    const Engine::Vec3 pivot(0.5f * (lp.x + rp.x), 0.5f * (lp.y + rp.y) + beamAbove, 0.5f * (lp.z + rp.z));
    // The hooks sit half the plates' distance from the pivot: their heights
    // set the tilt.
    const float radians = std::asin(std::clamp((rightOffset - leftOffset) / (2.0f * half), -1.0f, 1.0f));
    // Plates 6 apart give half = 3; offsets -1.5 and 1.5 give asin(3 / 6), a tilt of 30 degrees.
    angle = radians * 57.2957795f;
    if (Engine::GameObject* beam = Beam.Get()) {
        beam->GetTransform()->SetPosition(Engine::Vec3(pivot.x, pivot.y, beam->GetTransform()->GetPosition().z));
        beam->GetTransform()->SetEulerAngles(Engine::Vec3(0.0f, 0.0f, angle));
    }
    // Vector from the pivot to the right hook; the left hook is its mirror image. Beam and pans
    // keep their own z, so their depth order stays as the scene sets it.
    const Engine::Vec3 along(half * std::cos(radians), half * std::sin(radians), 0.0f);
    const struct {
        Engine::GameObject* pan;
        Engine::Vec3 hook;
    } sides[] = {{LeftPan.Get(), pivot - along}, {RightPan.Get(), pivot + along}};
    for (const auto& s : sides)
        if (s.pan)
            s.pan->GetTransform()->SetPosition(Engine::Vec3(s.hook.x, s.hook.y, s.pan->GetTransform()->GetPosition().z));
}

ENGINE_COMPONENT(BalanceBeam) {
    t.Field("Controller", &BalanceBeam::Controller)
        .Field("Beam", &BalanceBeam::Beam)
        .Field("LeftPan", &BalanceBeam::LeftPan)
        .Field("RightPan", &BalanceBeam::RightPan)
        .Field("beamAbove", &BalanceBeam::beamAbove)
        .Field("settleSpeed", &BalanceBeam::settleSpeed);
}

}  // namespace Lumivarra
