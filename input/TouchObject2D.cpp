/*
 * Connects a scene object to the touch system: it registers with the InputManager, converts screen
 * points to world points and tests them against the object's 2D colliders. Start caches the
 * colliders and the camera that the conversions and hit tests rely on, so before it has run no
 * touch can hit. The public tests differ in their gate and projection, but those for the whole
 * object end in AnyColliderContains. A drag is started by TouchBegan and carried out by
 * DragObject, which the empty TouchMoved does not call.
 */
#include "input/TouchObject2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/DLog.h"
#include "input/InputManager.h"

namespace Kavro::Framework {


void TouchObject2D::Start() {
    KavroBehaviour::Start();
    // Emptied first so that a repeated Start does not list the same colliders twice.
    thisColliders.clear();
    for (Engine::Collider2D* c : GetGameObject()->GetComponents<Engine::Collider2D>()) thisColliders.emplace_back(c);
    mainCamera.Reset();
    if (Engine::GameObject* camObject = Engine::GameObject::FindWithTag("MainCamera"))
        mainCamera = Engine::WeakRef<Engine::Camera>(camObject->GetComponent<Engine::Camera>());
    // Without a camera the hit tests answer false, so the object stays registered but accepts
    // nothing that relies on them.
    if (!mainCamera) DLog::error("Set main camera", this);
}

void TouchObject2D::Register() {
    KavroBehaviour::Register();
    if (InputManager* manager = InputManager::Existing()) manager->RegisterObject(this, priority, swallowsTouch);
    else DLog::warning("TouchObject2D: no InputManager to register with", this);
}

void TouchObject2D::Unregister() {
    KavroBehaviour::Unregister();
    // The manager is gone during application shutdown.
    if (InputManager* manager = InputManager::Existing()) manager->UnRegisterObject(this);
}

void TouchObject2D::ModifyTouchProperties(int newPriority, bool newSwallow) {
    // The fields are stored even when there is no manager, because Register reads them the next
    // time the object is enabled.
    priority = newPriority;
    swallowsTouch = newSwallow;
    if (InputManager* manager = InputManager::Existing()) manager->ModifyObjectProperties(this, newPriority, newSwallow);
}

void TouchObject2D::SetPriority(int newPriority) { ModifyTouchProperties(newPriority, swallowsTouch); }

void TouchObject2D::SetSwallowsTouch(bool newSwallowsTouch) { ModifyTouchProperties(priority, newSwallowsTouch); }

// ----- conversions -----

bool TouchObject2D::TouchToWorld(const MyTouch& t, Engine::Vec3& out) const {
    const Engine::Camera* cam = mainCamera.Get();
    if (!cam) return false;
    out = cam->ScreenToWorldPoint(Engine::Vec3(t.position.x, t.position.y, 0.0f));
    return true;
}

Engine::Vec3 TouchObject2D::TouchWorldPoint(const MyTouch& t) const {
    // Set to the origin beforehand, since TouchToWorld leaves its output alone when it fails.
    Engine::Vec3 p(0);
    TouchToWorld(t, p);
    return p;
}

// ----- touch handling -----

void TouchObject2D::ResetPosition(MyTouch t) {
    initialTouchPosition = TouchWorldPoint(t);
    delta = Engine::Vec3(0);
}

bool TouchObject2D::TouchBegan(MyTouch t) {
    if (!isTouchInsideWithRay(t)) return false;
    initialTouchPosition = TouchWorldPoint(t);
    // DragObject adds the finger's offset to this position, so a subclass that replaces TouchBegan
    // and still wants to drag must set both start positions itself.
    initialObjectPosition = GetTransform()->GetPosition();
    delta = Engine::Vec3(0);
    return true;
}

void TouchObject2D::TouchMoved(MyTouch) {}

void TouchObject2D::TouchEnded(MyTouch) {}

// The call is virtual, so a subclass that cleans up in TouchEnded is also served on a cancel.
void TouchObject2D::TouchCanceled(MyTouch t) { TouchEnded(t); }

void TouchObject2D::DragObject(MyTouch t) {
    if (IsDestroyed()) return;
    Engine::Vec3 world;
    if (!TouchToWorld(t, world)) return;
    // The offset is measured from the start of the drag, not from the last step, so rounding does
    // not build up. With the finger going from (1, 1) to (3, 1) and the object starting at (5, 0),
    // delta is (2, 0) and the object lands on (7, 0) however many moves came between.
    delta = world - initialTouchPosition;
    GetTransform()->SetPosition(initialObjectPosition + delta);
}

// ----- hit tests -----

bool TouchObject2D::PassesInterfaceGate(const MyTouch& t) const {
    if (!swallowsCanvas) return true;
    return !Engine::EventSystem::IsPointerOverGameObject(t.fingerId) && Engine::EventSystem::CurrentSelected() == nullptr;
}

bool TouchObject2D::AnyColliderContains(Engine::Vec2 worldPoint) const {
    // An object with no collider is never hit, and a collider destroyed since Start is passed
    // over.
    for (const auto& ref : thisColliders) {
        const Engine::Collider2D* c = ref.Get();
        if (c && c->OverlapPoint(worldPoint) && !DisableTouch) return true;
    }
    return false;
}

bool TouchObject2D::isTouchInsideWithRay(const MyTouch& t) const {
    if (IsDestroyed()) return false;
    if (!PassesInterfaceGate(t)) return false;
    return isTouchInsideThroughCanvas(t);
}

bool TouchObject2D::isTouchInsideThroughCanvas(const MyTouch& t) const {
    if (IsDestroyed()) return false;
    Engine::Vec3 world;
    if (!TouchToWorld(t, world)) return false;
    return AnyColliderContains(Engine::Vec2(world));
}

bool TouchObject2D::isTouchInsideThisCollider(const MyTouch& t, const Engine::Collider2D* collider) const {
    if (!collider) return false;
    Engine::Vec3 world;
    if (!TouchToWorld(t, world)) return false;
    return collider->OverlapPoint(Engine::Vec2(world)) && !DisableTouch;
}

bool TouchObject2D::isTouch3DInsideCollider(const MyTouch& t, float z) const {
    if (IsDestroyed()) return false;
    if (!PassesInterfaceGate(t)) return false;
    const Engine::Camera* cam = mainCamera.Get();
    if (!cam) return false;
    Engine::Ray ray = cam->ScreenPointToRay(Engine::Vec3(t.position.x, t.position.y, 0.0f));
    // The plane faces along z at the object's depth. For a ray from (0, 0, -10) along (0.6, 0,
    // 0.8) and z = 0, the distance is 10 / 0.8 = 12.5 and the tested point has x = 7.5.
    Engine::Plane plane(Engine::Vec3(0, 0, 1), Engine::Vec3(0, 0, z));
    float distance = 0.0f;
    plane.Raycast(ray, distance);  // the distance counts even without a hit
    return AnyColliderContains(Engine::Vec2(ray.GetPoint(distance)));
}

ENGINE_COMPONENT(TouchObject2D) {
    t.Base<KavroBehaviour>()
        .Field("priority", &TouchObject2D::priority)
        .Field("swallowsTouch", &TouchObject2D::swallowsTouch)
        .Field("swallowsCanvas", &TouchObject2D::swallowsCanvas)
        .Field("DisableTouch", &TouchObject2D::DisableTouch);
}

}  // namespace Kavro::Framework
