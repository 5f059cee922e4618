#pragma once
// Multicast<Args...>: a callback list with subscribe and unsubscribe, the
// notification form used inside an object family (the back key of the input
// manager, the buttons of the TV remote).
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Kavro::Framework {

// A list of callbacks invoked together. Subscribe returns an id (never 0) for
// Unsubscribe. Invoke calls the callbacks subscribed when it starts, in
// subscription order; a callback unsubscribed during the invocation is not
// called any more if its turn has not come yet. Main thread only.
template <class... Args>
class Multicast {
public:
    using Callback = std::function<void(Args...)>;

    int Subscribe(Callback callback) {
        if (!callback) return 0;
        int id = ++lastId_;
        entries_.push_back({id, std::move(callback)});
        return id;
    }
    // Removes the callback with this id; unknown ids are ignored.
    void Unsubscribe(int id) {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].id == id) {
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    void Clear() { entries_.clear(); }
    bool HasSubscribers() const { return !entries_.empty(); }
    int Count() const { return static_cast<int>(entries_.size()); }

    void Invoke(Args... args) const {
        std::vector<int> ids;
        ids.reserve(entries_.size());
        for (const Entry& e : entries_) ids.push_back(e.id);
        for (int id : ids) {
            // Copy the callback: it may unsubscribe itself while running.
            Callback cb;
            for (const Entry& e : entries_)
                if (e.id == id) cb = e.callback;
            if (cb) cb(args...);
        }
    }

private:
    struct Entry {
        int id;
        Callback callback;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace Kavro::Framework
