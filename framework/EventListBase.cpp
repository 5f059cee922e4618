/*
 * Copies each catalogue name into NamesList, reserving kCount slots first to avoid reallocation.
 */
#include "framework/EventListBase.h"

#include "framework/EventBase.h"

namespace Kavro::Framework {

EventListBase::EventListBase() {
    NamesList.reserve(EventBase::kCount);
    for (const EventBase* ev : EventBase::GetAll()) NamesList.emplace_back(ev->Name);
}

}  // namespace Kavro::Framework
