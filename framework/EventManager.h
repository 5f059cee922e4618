#pragma once
// EventManager: the application-wide synchronous event bus.
//
//   // subscribe (in Register), unsubscribe (in Unregister)
//   EventManager::Instance()->AddListener(&EventBase::evTap, this);
//   EventManager::Instance()->RemoveListener(this);
//   // post: every subscriber is called inside this call, in subscription order
//   if (auto* bus = EventManager::Instance()) bus->PostNotification(&EventBase::evTap);
//
// Delivery walks the event's list by index and re-reads its length at every
// step (no copy): a listener added during the dispatch is called in it;
// removing the current or an earlier listener shifts the rest, so the one
// after the current is skipped this time. A listener subscribed twice is
// called twice. Listeners whose component was destroyed without
// unsubscribing are skipped and stay listed. Nested posts are delivered
// depth-first. Every post is also written to the automation trace.
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "framework/EventBase.h"
#include "framework/Singleton.h"

namespace Engine {
class Component;
class Object;
}  // namespace Engine

namespace Kavro::Framework {

// The optional payload of an event: nothing, a text, a whole number, a
// number, a truth value, a scene object, or a shared record of any type (a
// quiz question). An object pointer is valid only during the call that
// receives it.
class EventParam {
public:
    // A record shared with the receivers; its text form names its type.
    struct Data {
        virtual ~Data() = default;
        virtual std::string ToText() const = 0;
    };
    using Value = std::variant<std::monostate, std::string, int, float, bool, Engine::Object*, std::shared_ptr<const Data>>;

    EventParam() = default;
    EventParam(std::string text) : value(std::move(text)) {}
    EventParam(const char* text) : value(std::string(text ? text : "")) {}
    EventParam(int number) : value(number) {}
    EventParam(float number) : value(number) {}
    EventParam(double number) : value(static_cast<float>(number)) {}
    EventParam(bool flag) : value(flag) {}
    EventParam(Engine::Object* object) : value(object) {}
    EventParam(std::shared_ptr<const Data> data) : value(std::move(data)) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value); }
    // The payload if it holds a T (std::string, int, float, bool,
    // Engine::Object*), else null.
    template <class T>
    const T* Get() const { return std::get_if<T>(&value); }
    // The shared record if it holds a D (a class derived from Data), else null.
    template <class D>
    const D* GetData() const {
        const auto* data = std::get_if<std::shared_ptr<const Data>>(&value);
        return data && *data ? dynamic_cast<const D*>(data->get()) : nullptr;
    }
    // Text form for logs and the trace: "" when empty, numbers with a
    // decimal point, "true"/"false", an object's name.
    std::string ToText() const;

    Value value;
};

// The bus (see the header comment); a Singleton created at start-up as the
// scene object "EventManager".
class EventManager : public Singleton<EventManager> {
public:
    // A subscriber. Implemented by scene scripts (components); the bus tells
    // destroyed ones apart through the component's liveness.
    class IListener {
    public:
        virtual ~IListener() = default;
        // Event_Type: the posted event (never null). Tag: the poster's tag or
        // "". Sender: the posting component or null. Param: optional payload.
        virtual void OnEvent(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                             const EventParam& Param) = 0;
    };

    // Appends Listener to the event's list (no duplicate check).
    void AddListener(const EventBase* Event_Type, IListener* Listener);
    // Removes the first occurrence of Listener from every event's list.
    void RemoveListener(IListener* Listener);
    // Removes the first occurrence of Listener from one event's list; does
    // nothing for a null or destroyed listener.
    void RemoveListener(const EventBase* Event_Type, IListener* Listener);
    // Drops the event's whole list.
    void RemoveListeners(const EventBase* Event_Type);
    // Delivers the event to its subscribers, in order, inside this call.
    void PostNotification(const EventBase* Event_Type, const std::string& Tag = "", Engine::Component* Sender = nullptr,
                          const EventParam& Param = {});
    // Delivers the event once to every subscriber of any event: events in
    // first-subscription order, each event's list from last to first.
    void BroadcastNotification(const EventBase* Event_Type, const std::string& Tag = "",
                               Engine::Component* Sender = nullptr, const EventParam& Param = {});

    // Entries in the event's list, destroyed listeners included (0 if the
    // event never had a subscriber).
    int CountListeners(const EventBase* Event_Type) const;

    EventManager();
    ~EventManager() override;

private:
    struct Table;
    std::unique_ptr<Table> table_;
};

}  // namespace Kavro::Framework
