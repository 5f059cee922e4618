#pragma once
// EventThrower: posts one event, named in scene data, when Throw() is called
// (bound to animation moments or controls in scene data).
#include <string>

#include "framework/KavroBehaviour.h"

namespace Kavro::Framework {

class EventBase;

// Scene-data event poster.
class EventThrower : public KavroBehaviour {
public:
    // Scene data: the name of the event to post.
    std::string Event;
    // The event resolved from Event at the first frame; null if unknown.
    const EventBase* eventBase = nullptr;

    void Start() override;
    // Posts eventBase with no tag, sender or parameter; nothing if the name
    // was unknown or there is no bus.
    void Throw();
};

}  // namespace Kavro::Framework
