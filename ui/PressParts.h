#pragma once
// PressParts: what the interface's press controls (ButtonBase, SafetyButton,
// ToggleBase) share: their look on the animator (a parameter is set only
// when the animator has it, so controls without one just skip it) and the
// events they post on the bus.
#include <string>

namespace Engine {
class Animator;
}

namespace Kavro::Framework {

class EventBase;

class PressParts {
public:
    // Sets a bool / integer parameter of `animator` when it has one of that name.
    static void SetAnimatorBool(Engine::Animator* animator, const char* parameter, bool value);
    static void SetAnimatorInteger(Engine::Animator* animator, const char* parameter, int value);
    // Posts `event` with `tag` on the event bus; nothing without an event or a bus.
    static void Post(const EventBase* event, const std::string& tag);
};

}  // namespace Kavro::Framework
