#pragma once
// EventListBase: the names of every catalogue event, in catalogue order, for
// editing the scene-data fields that name an event.
#include <string>
#include <vector>

namespace Kavro::Framework {

// Event-name list for the scene editor, filled at construction.
class EventListBase {
public:
    EventListBase();
    std::vector<std::string> NamesList;
};

}  // namespace Kavro::Framework
