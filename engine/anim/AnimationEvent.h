#pragma once
// AnimationEvent: a named call an animation clip makes at one of its times,
// and IAnimationEventReceiver, for game code that wants the whole record.
#include <string>

namespace Engine {

class AnimationClip;
class GameObject;

// One event of a clip. When it fires, the named method is called (through
// the component registry's method table) on every component of the animated
// object that has it, with the parameter its signature takes: int ->
// intParameter, float -> floatParameter, bool -> intParameter != 0, string ->
// stringParameter. Components implementing IAnimationEventReceiver get the
// record as well.
struct AnimationEvent {
    float time = 0.0f;             // seconds into the clip
    std::string functionName;      // e.g. "OutAnimationEnd"
    std::string stringParameter;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string objectParameter;   // the name of the object the event carries
    // Set while the event is delivered: the clip firing it and the animated
    // object (valid for the duration of the call only).
    const AnimationClip* clip = nullptr;
    GameObject* animatedObject = nullptr;
};

// Implemented by components that want every animation event of their object
// with its full record (called besides the registered method).
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace Engine
