#pragma once
// BodyEvents: the thirteen body events that the menu's elements and the orbit
// scene's bodies post, each with the localization key of the body's name and
// the body's name (the remembered body), Sun to Comet in the menu's order,
// and the localized text of a key as the captions show it.
#include <span>
#include <string>

namespace Kavro::Framework {
class EventBase;
}

namespace Lumivarra {

// The body event table (see the header comment).
class BodyEvents {
public:
    struct Row {
        const Kavro::Framework::EventBase* event;
        const char* key;   // "sun_name" ...
        const char* name;  // "Sun" ...
    };

    static std::span<const Row> Rows();
    // The localized text of `key`, upper-cased when `upper` (the key itself
    // when there is no localization manager).
    static std::string Localized(const std::string& key, bool upper);
};

}  // namespace Lumivarra
