/*
 * Turns one finger's touch into a sideways drag and, after release, a glide. TouchBegan records
 * where the strip and the finger started; DragObject places the strip from these two and stores
 * the drag's displacement in _velocityDir; TouchEnded or TouchCanceled sets _isUnderInertia, and
 * Update then spends that velocity frame by frame. Drag and glide both go through MoveTransform,
 * which applies the limits that SetLimits takes once, after a delay. The front of _touchList is
 * the finger in charge, so the list must be sorted before it is read.
 */
#include "app/NavigableBackgroundMenu.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/reflect/ComponentRegistry.h"

namespace Lumivarra {

using Kavro::Framework::MyTouch;

namespace {
// The shortest frame time a finger's speed is measured over: a frame time of
// 0 (the first frame, a paused clock) must not give an infinite or undefined
// speed, which would also break the ordering of the fingers.
constexpr float kMinFrameTime = 1.0f / 1000.0f;
}  // namespace

NavigableBackgroundMenu::TouchListElement::TouchListElement(const MyTouch& t)
    : touch(t),
      initialScreenPosition(t.position),
      initialTime(Engine::Time::TimeF()),
      lastScreenPosition(t.position) {}

void NavigableBackgroundMenu::Start() {
    TouchObject2D::Start();
    _touchList.clear();
    StartRoutine(InitialSettings());
}

Engine::Routine NavigableBackgroundMenu::InitialSettings() {
    co_await Engine::WaitSeconds{LIMITS_DELAY};
    SetLimits();
    co_await Engine::NextFrame{};
}

void NavigableBackgroundMenu::SetLimits() {
    const Engine::Camera* cam = mainCamera.Get();
    auto* box = GetGameObject()->GetComponent<Engine::BoxCollider2D>();
    if (!cam || !box) {
        Engine::Log::Warning("NavigableBackgroundMenu: needs the main camera and a 2D box hit shape; the strip stays put");
        return;
    }
    const Engine::Vec3 topRight = cam->ViewportToWorldPoint(Engine::Vec3(1, 1, 0));
    const Engine::Vec3 bottomLeft = cam->ViewportToWorldPoint(Engine::Vec3(0, 0, 0));
    const Engine::Bounds bounds = box->GetBounds();
    const Engine::Vec3 p = GetTransform()->GetPosition();
    // Each limit is the strip position at which a box edge meets the matching view edge. With the
    // view from -5 to 5, the box from -10 to 10 and the strip at 0, maxX is -5 + 10 + 0 = 5 and
    // minX is 5 - 10 + 0 = -5. This presumes a box at least as large as the view; a smaller one
    // would give minX above maxX.
    maxX = bottomLeft.x - bounds.Min().x + p.x;
    maxY = bottomLeft.y - bounds.Min().y + p.y;
    minX = topRight.x - bounds.Max().x + p.x;
    minY = topRight.y - bounds.Max().y + p.y;
}

void NavigableBackgroundMenu::Update() {
    if (!_isUnderInertia) return;
    // The cap comes before the reduction: a drag of 8 units with _maxVel 3 starts the glide at 3 x
    // 0.95 = 2.85 units per second.
    if (glm::length(_velocityDir) > _maxVel) _velocityDir = glm::normalize(_velocityDir) * _maxVel;
    _velocityDir *= GLIDE_FACTOR;
    MoveTransform(_velocityDir * Engine::Time::DeltaTime(), true);
}

bool NavigableBackgroundMenu::TouchBegan(MyTouch t) {
    if (!isTouchInsideWithRay(t) || !_touchList.empty()) return false;
    // DragObject adds the finger's displacement to this position, so it must be taken when the
    // finger goes down and stay fixed during the drag.
    initialObjectPosition = GetTransform()->GetPosition();
    worldDelta = Engine::Vec3(0);
    if (SearchByID(t.fingerId) < 0) _touchList.emplace_back(t);
    return true;
}

void NavigableBackgroundMenu::TouchMoved(MyTouch t) {
    if (SearchByID(t.fingerId) >= 0) DragObject(t);
}

void NavigableBackgroundMenu::DragObject(MyTouch t) {
    int index = SearchByID(t.fingerId);
    if (index < 0 || !_touchList[static_cast<size_t>(index)].enabled) return;
    const float frameTime = std::max(Engine::Time::DeltaTime(), kMinFrameTime);
    SetVelocity(glm::length(t.position - _touchList[static_cast<size_t>(index)].lastScreenPosition) / frameTime, t.fingerId);
    // SetVelocity may have reordered the list, so the index found above no longer counts. The
    // finger goes on only if it is now in front and has really moved.
    const TouchListElement& first = _touchList.front();
    if (first.touch.fingerId != t.fingerId || !(first.velocity > 0.0f)) return;
    DisableSlowerTouches();
    _isUnderInertia = false;
    TouchListElement& element = _touchList.front();
    const Engine::Camera* cam = mainCamera.Get();
    if (!cam) return;
    const Engine::Vec3 now = cam->ScreenToWorldPoint(Engine::Vec3(t.position, 0.0f));
    const Engine::Vec3 start = cam->ScreenToWorldPoint(Engine::Vec3(element.initialScreenPosition, 0.0f));
    // The displacement is measured from the start of the touch, not from the last frame, so
    // clamping loses nothing: from 0 with maxX 5, a drag of 7 leaves the strip at 5, and going
    // back to 4 puts it at 4.
    worldDelta = now - start;
    _velocityDir = worldDelta;
    currentObjectPosition = initialObjectPosition + worldDelta;
    MoveTransform(currentObjectPosition, false);
    // The next speed is measured from here; a move that returned earlier leaves the old point in
    // place.
    element.lastScreenPosition = t.position;
}

void NavigableBackgroundMenu::TouchEnded(MyTouch t) {
    if (_touchList.empty()) return;
    const TouchListElement& first = _touchList.front();
    // Tested before the erase below, because first refers to an element of the list.
    if (first.touch.fingerId == t.fingerId && first.enabled) _isUnderInertia = true;
    if (int index = SearchByID(t.fingerId); index >= 0) _touchList.erase(_touchList.begin() + index);
}

void NavigableBackgroundMenu::TouchCanceled(MyTouch t) {
    if (_touchList.empty()) return;
    if (_touchList.front().touch.fingerId == t.fingerId) _isUnderInertia = true;
    if (int index = SearchByID(t.fingerId); index >= 0) _touchList.erase(_touchList.begin() + index);
}

void NavigableBackgroundMenu::SetVelocity(float velocity, int id) {
    if (int index = SearchByID(id); index >= 0) _touchList[static_cast<size_t>(index)].velocity = velocity;
    // The stable sort keeps fingers of equal speed in their old order, so a tie does not change
    // which one is in front.
    std::stable_sort(_touchList.begin(), _touchList.end(),
                     [](const TouchListElement& a, const TouchListElement& b) { return a.velocity > b.velocity; });
}

int NavigableBackgroundMenu::SearchByID(int id) const {
    for (size_t i = 0; i < _touchList.size(); ++i)
        if (_touchList[i].touch.fingerId == id) return static_cast<int>(i);
    return -1;
}

void NavigableBackgroundMenu::DisableSlowerTouches() {
    // Relies on SetVelocity having sorted the list, so that index 0 is the fastest finger.
    for (size_t i = 1; i < _touchList.size(); ++i) _touchList[i].enabled = false;
}

void NavigableBackgroundMenu::MoveTransform(Engine::Vec3 newPosition, bool inertia) {
    Engine::Transform* strip = GetTransform();
    Engine::Transform* back = Background ? Background.Get()->GetTransform() : nullptr;
    Engine::Vec3 p = strip->GetPosition();
    if (!inertia) {
        float x = newPosition.x;
        if (x < minX) x = minX;
        if (x > maxX) x = maxX;
        strip->SetPosition(Engine::Vec3(x, p.y, p.z));
        // The drag sets the background from the clamped strip x (4 gives 1), while the glide below
        // adds a quarter of its step. The two agree as long as the background stands at a quarter
        // of the strip's x.
        if (back) {
            const Engine::Vec3 b = back->GetPosition();
            back->SetPosition(Engine::Vec3(x * backgroundMovement, b.y, b.z));
        }
        return;
    }
    const Engine::Vec3 d = newPosition;
    if (p.x + d.x < minX || p.x + d.x > maxX || p.y + d.y < minY || p.y + d.y > maxY) return;
    strip->SetPosition(Engine::Vec3(p.x + d.x, p.y, p.z));
    if (back) {
        const Engine::Vec3 b = back->GetPosition();
        back->SetPosition(Engine::Vec3(b.x + d.x * backgroundMovement, b.y, b.z));
    }
}

ENGINE_COMPONENT(NavigableBackgroundMenu) {
    t.Base<Kavro::Framework::TouchObject2D>()
        .Field("Background", &NavigableBackgroundMenu::Background)
        .Field("_maxVel", &NavigableBackgroundMenu::_maxVel);
}

}  // namespace Lumivarra
