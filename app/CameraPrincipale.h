#pragma once
// CameraPrincipale: moves and zooms the orthographic camera on its own object
// through routines (several may run at once; Reset ends them all).
//
//   MoveToNextPosition(target, tempo)  each frame t += dt / tempo and the
//       camera moves from where it is towards the target by the fraction
//       smoothstep(t / tempo); the routine ends, posting evCameraStopped with
//       EventTagName, at the first frame at which t >= 1 (time decides the
//       end, not arrival);
//   ZoomIn(riduzione, tempo[, pos])    shrinks the size by a fixed step per
//       frame, (size - riduzione) / tempo x the calling frame's time, while it
//       is above riduzione (it can end one step below); a target above the
//       current size is refused with a logged error;
//   ZoomOut(aumento, tempo[, pos])     the same, growing;
//   Reset(ortoSize)                    stops every movement and zoom, sets the size.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/KavroBehaviour.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Kavro::Framework {

// Camera movement and zoom (see the header comment).
class CameraPrincipale : public KavroBehaviour {
public:
    // Orthographic size the scenes start from, world units.
    static constexpr float _defaultSize = 3.69f;

    // World units per frame of the last movement request (informative; the
    // motion itself follows the smoothstep rule).
    float moveSpeed = 1.0f;
    // The camera on this object, taken at creation.
    Engine::WeakRef<Engine::Camera> _cam;

    void Awake() override;

    // Moves to the marker's world position / to `position` over `tempo` seconds.
    void MoveToNextPosition(Engine::GameObject* marker, float tempo);
    void MoveToNextPosition(Engine::Vec3 position, float tempo);
    // Zooms in to `riduzione` / out to `aumento` (orthographic size) over
    // `tempo` seconds, first jumping to `pos` when one is given.
    void ZoomIn(float riduzione, float tempo);
    void ZoomIn(float riduzione, float tempo, Engine::Vec3 pos);
    void ZoomOut(float aumento, float tempo);
    void ZoomOut(float aumento, float tempo, Engine::Vec3 pos);
    // Ends every movement and zoom of this component and sets the size.
    void Reset(float ortoSize);

private:
    Engine::Routine MoveRoutine(Engine::Vec3 target, float tempo);
    Engine::Routine ZoomRoutine(float limit, float step, bool shrinking);
    void StartZoom(float limit, float tempo, bool shrinking, const Engine::Vec3* pos);
};

}  // namespace Kavro::Framework
