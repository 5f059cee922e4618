/*
 * Moves and zooms the camera on this object with per-frame routines. The public calls check their
 * input, work out per-frame values and then start MoveRoutine or ZoomRoutine, which do the work
 * over the following frames. Zooming relies on _cam, which Awake fills, so it has to run first.
 * Movement needs only the transform and reports its end on the event bus, while a zoom ends
 * silently.
 */
#include "app/CameraPrincipale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"
#include "framework/EventBase.h"
#include "framework/EventManager.h"

namespace Kavro::Framework {

void CameraPrincipale::Awake() {
    KavroBehaviour::Awake();
    // The app runs in the two landscape orientations only; the platform layer
    // fixes that for the whole window, so there is nothing to switch here.
    _cam = Engine::WeakRef<Engine::Camera>(GetGameObject()->GetComponent<Engine::Camera>());
}

void CameraPrincipale::MoveToNextPosition(Engine::GameObject* marker, float tempo) {
    if (!marker || marker->IsDestroyed()) {
        Engine::Log::Warning("CameraPrincipale: no marker to move to");
        return;
    }
    // The marker's position is read once here, so a marker that moves later is not followed.
    MoveToNextPosition(marker->GetTransform()->GetPosition(), tempo);
}

// The target's z counts too, so it must hold the depth the camera should end at.
void CameraPrincipale::MoveToNextPosition(Engine::Vec3 position, float tempo) {
    // With 10 units to go, a tempo of 2 s and a 0.02 s frame, moveSpeed becomes 10 / 2 * 0.02 =
    // 0.1 units per frame. MoveRoutine does not read it.
    const float distance = glm::length(position - GetTransform()->GetPosition());
    const float dt = Engine::Time::DeltaTime();
    // distance / tempo / (1 / dt), guarded against a zero tempo or frame time.
    moveSpeed = (tempo > 0.0f) ? distance / tempo * dt : 0.0f;
    StartRoutine(MoveRoutine(position, tempo));
}

Engine::Routine CameraPrincipale::MoveRoutine(Engine::Vec3 target, float tempo) {
    float t = 0.0f;
    for (;;) {
        // A tempo of 0 jumps to the target at once.
        t += (tempo > 0.0f) ? Engine::Time::DeltaTime() / tempo : 1.0f;
        const float s = Engine::Mathf::Clamp01(Engine::Mathf::SmoothStep01(tempo > 0.0f ? t / tempo : 1.0f));
        Engine::Transform* tf = GetTransform();
        // The position is read afresh each frame, so the fraction s applies to the distance still
        // left, not to the whole path.
        const Engine::Vec3 p = tf->GetPosition();
        tf->SetPosition(p + (target - p) * s);
        co_await Engine::NextFrame{};
        // Tested after the wait, so the last position stands for one frame before evCameraStopped
        // is posted. With a tempo of 0, t is 1 on the first pass: the camera jumps, waits a frame
        // and reports. A move ended by Reset never gets here and posts nothing.
        if (t >= 1.0f) break;
    }
    if (EventManager* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evCameraStopped, EventTagName);
}

void CameraPrincipale::ZoomIn(float riduzione, float tempo) { StartZoom(riduzione, tempo, true, nullptr); }
void CameraPrincipale::ZoomIn(float riduzione, float tempo, Engine::Vec3 pos) { StartZoom(riduzione, tempo, true, &pos); }
void CameraPrincipale::ZoomOut(float aumento, float tempo) { StartZoom(aumento, tempo, false, nullptr); }
void CameraPrincipale::ZoomOut(float aumento, float tempo, Engine::Vec3 pos) { StartZoom(aumento, tempo, false, &pos); }

// Shared start of all four zoom calls. `pos` points to the caller's own parameter, so it is used
// only during this call and not handed to the routine; null means the camera stays where it is.
void CameraPrincipale::StartZoom(float limit, float tempo, bool shrinking, const Engine::Vec3* pos) {
    Engine::Camera* cam = _cam.Get();
    if (!cam) {
        Engine::Log::Warning("CameraPrincipale: no camera on this object");
        return;
    }
    const float size = cam->orthographicSize;
    // Checked before the jump to `pos`, so a refused zoom leaves the camera untouched. A limit
    // equal to the current size passes: the jump still happens and the routine then ends at once.
    if (shrinking ? limit > size : limit < size) {
        DLog::error(shrinking ? "Parametri non validi per zoom in" : "Parametri non validi per zoom out", this);
        return;
    }
    if (pos) GetTransform()->SetPosition(*pos);
    const float dt = Engine::Time::DeltaTime();
    // A zero tempo zooms in one step.
    const float span = shrinking ? size - limit : limit - size;
    // From size 5 to 3 in 2 s, asked in a 0.02 s frame, the step is 2 / 2 * 0.02 = 0.02, about 100
    // frames. It stays fixed, so the real duration varies with the later frame times.
    const float step = tempo > 0.0f ? span / tempo * dt : span;
    StartRoutine(ZoomRoutine(limit, step, shrinking));
}

Engine::Routine CameraPrincipale::ZoomRoutine(float limit, float step, bool shrinking) {
    for (;;) {
        // Fetched again after every wait, because the camera may be gone by the next frame.
        Engine::Camera* cam = _cam.Get();
        if (!cam) co_return;
        const bool going = shrinking ? cam->orthographicSize > limit : cam->orthographicSize < limit;
        // A step of 0 (a paused frame when it was asked) would never arrive.
        if (!going || step <= 0.0f) co_return;
        cam->orthographicSize += shrinking ? -step : step;
        co_await Engine::NextFrame{};
    }
}

// Routines are stopped first, otherwise a running zoom would change the size again on the next
// frame. The position is left as it is.
void CameraPrincipale::Reset(float ortoSize) {
    StopAllRoutines();
    if (Engine::Camera* cam = _cam.Get()) cam->orthographicSize = ortoSize;
}

ENGINE_COMPONENT(CameraPrincipale) {
    t.Base<KavroBehaviour>()
        .Field("moveSpeed", &CameraPrincipale::moveSpeed)
        .Method("Reset", &CameraPrincipale::Reset);
}

}  // namespace Kavro::Framework
