/*
 * Delivers events to subscribed listeners and formats event parameters as text. AddListener files
 * a listener under its event in the Table, with the liveness flag of its component.
 * PostNotification walks one event's list forwards; BroadcastNotification walks the lists of all
 * subscribed events backwards and calls a listener at most once. Calls are synchronous, so a
 * listener may subscribe, unsubscribe or post during a dispatch, which is why lists are shared and
 * entries copied.
 */
#include "framework/EventManager.h"

#include <charconv>
#include <cmath>
#include <memory>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Trace.h"
#include "engine/reflect/ComponentRegistry.h"
#include "framework/DLog.h"

namespace Kavro::Framework {

// ----- EventParam -----

std::string EventParam::ToText() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        // Liveness is checked first, so GetName is not called on a destroyed object.
        std::string operator()(Engine::Object* o) const { return Engine::IsDead(o) ? "" : o->GetName(); }
        std::string operator()(const std::shared_ptr<const Data>& d) const { return d ? d->ToText() : ""; }
        std::string operator()(float f) const {
            // Handled before the ".0" rule below, which would otherwise turn "inf" into "inf.0".
            if (!std::isfinite(f)) return std::isnan(f) ? "nan" : (f > 0 ? "inf" : "-inf");
            char buf[32];
            // Writes the shortest text that reads back as the same float, whatever the locale. 1.5
            // gives "1.5", 2 gives "2" and then "2.0", and 1e20 gives "1e+20", which the "e" test
            // leaves alone.
            auto res = std::to_chars(buf, buf + sizeof buf, f);
            std::string out(buf, res.ptr);
            if (out.find_first_of(".e") == std::string::npos) out += ".0";
            return out;
        }
    };
    return std::visit(Visitor{}, value);
}

// ----- the table -----

namespace {

// One subscription: the listener and the liveness flag of its component
// (null for a listener that is not an engine object: always alive).
struct Entry {
    EventManager::IListener* listener = nullptr;
    std::shared_ptr<bool> alive;
    bool Alive() const { return !alive || *alive; }
    // The token is compared as well as the address, so a new component placed at a destroyed one's
    // address is not taken for it.
    bool Is(const EventManager::IListener* l, const std::shared_ptr<bool>& token) const {
        return listener == l && alive == token;
    }
};
using List = std::vector<Entry>;

// A listener that is not an Engine::Object gets a null token and counts as alive forever, so it
// must unsubscribe before it is destroyed.
std::shared_ptr<bool> TokenOf(const EventManager::IListener* listener) {
    auto* object = dynamic_cast<const Engine::Object*>(listener);
    return object ? object->AliveToken() : nullptr;
}

// Removes one entry only; a listener subscribed twice to an event needs two removals.
bool RemoveFirst(List& list, const EventManager::IListener* listener, const std::shared_ptr<bool>& token) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->Is(listener, token)) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

void TracePost(const EventBase* ev, const std::string& tag, const EventParam& param) {
    // Checked first so that no text is built when tracing is off.
    if (!Engine::Trace::Active()) return;
    Engine::Trace::Emit("event", {{"name", ev->ToString()}, {"tag", tag}, {"param", param.ToText()}});
}

}  // namespace

// Lists are shared so that a dispatch keeps walking its list even if
// RemoveListeners drops it from the table meanwhile.
struct EventManager::Table {
    std::vector<std::pair<const EventBase*, std::shared_ptr<List>>> events;  // first-subscription order

    // Equals rejects null, so Find(nullptr) returns null and CountListeners(nullptr) gives 0.
    std::shared_ptr<List> Find(const EventBase* ev) const {
        for (auto& [e, list] : events)
            if (e->Equals(ev)) return list;
        return nullptr;
    }
};

EventManager::EventManager() : table_(std::make_unique<Table>()) {}
EventManager::~EventManager() = default;

void EventManager::AddListener(const EventBase* Event_Type, IListener* Listener) {
    if (!Event_Type || !Listener) {
        DLog::error("EventManager: AddListener without an event or a listener");
        return;
    }
    std::shared_ptr<List> list = table_->Find(Event_Type);
    if (!list) {
        list = std::make_shared<List>();
        table_->events.emplace_back(Event_Type, list);
    }
    // Duplicates are not filtered: subscribing twice means two calls per post.
    list->push_back(Entry{Listener, TokenOf(Listener)});
}

void EventManager::RemoveListener(IListener* Listener) {
    if (!Listener) return;
    std::shared_ptr<bool> token = TokenOf(Listener);
    // Emptied lists stay in the table, so the event keeps its place in broadcast order.
    for (auto& [ev, list] : table_->events) RemoveFirst(*list, Listener, token);
}

void EventManager::RemoveListener(const EventBase* Event_Type, IListener* Listener) {
    if (!Event_Type) {
        DLog::error("EventManager: RemoveListener without an event");
        return;
    }
    if (!Listener) return;
    std::shared_ptr<bool> token = TokenOf(Listener);
    if (token && !*token) return;  // already destroyed
    if (std::shared_ptr<List> list = table_->Find(Event_Type)) RemoveFirst(*list, Listener, token);
}

void EventManager::RemoveListeners(const EventBase* Event_Type) {
    if (!Event_Type) {
        DLog::error("EventManager: RemoveListeners without an event");
        return;
    }
    auto& events = table_->events;
    for (auto it = events.begin(); it != events.end(); ++it) {
        if (it->first->Equals(Event_Type)) {
            // Erasing invalidates the iterator, hence the immediate return; AddListener keeps one
            // list per event, so nothing else can match.
            events.erase(it);
            return;
        }
    }
}

void EventManager::PostNotification(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                                    const EventParam& Param) {
    if (!Event_Type) {
        DLog::error("EventManager: PostNotification without an event");
        return;
    }
    // Traced before the lookup, so a post without listeners is still recorded.
    TracePost(Event_Type, Tag, Param);
    std::shared_ptr<List> list = table_->Find(Event_Type);
    if (!list) return;
    // By index, re-reading the length: listeners may add or remove entries.
    for (size_t i = 0; i < list->size(); ++i) {
        Entry entry = (*list)[i];  // a copy: the call may reallocate the list
        if (!entry.Alive()) continue;
        entry.listener->OnEvent(Event_Type, Tag, Sender, Param);
    }
}

void EventManager::BroadcastNotification(const EventBase* Event_Type, const std::string& Tag, Engine::Component* Sender,
                                         const EventParam& Param) {
    if (!Event_Type) {
        DLog::error("EventManager: BroadcastNotification without an event");
        return;
    }
    TracePost(Event_Type, Tag, Param);
    std::vector<Entry> notified;
    // The copy fixes which events are walked but shares their lists, so entries added or removed
    // during the calls still take effect.
    auto events = table_->events;  // the table may change during the calls
    for (auto& [ev, list] : events) {
        // Going backwards, a listener that removes its own entry shifts only entries already
        // visited. If a call at index 4 cuts the list to 2 entries, indices 3 and 2 are skipped
        // and the walk resumes at 1.
        for (size_t i = list->size(); i-- > 0;) {
            if (i >= list->size()) continue;  // the list shrank during a call
            Entry entry = (*list)[i];
            if (!entry.Alive()) continue;
            bool seen = false;
            // One listener may be subscribed to several events, so the check spans all lists.
            for (const Entry& n : notified) seen = seen || n.Is(entry.listener, entry.alive);
            if (seen) continue;
            notified.push_back(entry);
            entry.listener->OnEvent(Event_Type, Tag, Sender, Param);
        }
    }
}

// Counts entries, including duplicates and those of destroyed components.
int EventManager::CountListeners(const EventBase* Event_Type) const {
    std::shared_ptr<List> list = table_->Find(Event_Type);
    return list ? static_cast<int>(list->size()) : 0;
}

// ----- automation: "post EVENT" -----

namespace {
struct PostCommandRegistrar {
    PostCommandRegistrar() {
        Engine::ScriptRunner::RegisterCommand("post", 1, [](const std::vector<std::string>& args, std::string& failure) {
            const std::string name = args.empty() ? std::string() : args[0];
            const EventBase* ev = EventBase::FromName(name);
            if (!ev) {
                failure = "unknown event " + name;
                return false;
            }
            EventManager* bus = EventManager::Instance();
            if (!bus) {
                failure = "no event bus to post " + name;
                return false;
            }
            // Listeners must accept a null Sender, since this command has none to give. The
            // command succeeds even if nobody listens.
            bus->PostNotification(ev, "", nullptr, {});
            return true;
        });
    }
};
// Constructing this object during static initialisation registers the command; the bus is looked
// up only when the command runs.
const PostCommandRegistrar g_postCommand;
}  // namespace

// ----- scene data -----

ENGINE_COMPONENT(EventManager) { t.Base<KavroBehaviour>(); }

}  // namespace Kavro::Framework
