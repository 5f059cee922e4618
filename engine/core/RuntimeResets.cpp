/*
 * Keeps a process-wide list of named reset functions, sorted by order, and runs them in sequence
 * on request.
 */
#include "engine/core/RuntimeResets.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {
struct Entry {
    std::string name;
    int order = 0;
    std::function<void()> reset;
};
// Built on first use, so static registrars in other source files can add entries whatever the
// initialisation order.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

void RuntimeResets::Add(const std::string& name, int order, std::function<void()> reset) {
    auto& entries = Entries();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; }), entries.end());
    Entry entry{name, order, std::move(reset)};
    // Finds the place after all equal orders: adding order 10 to 0, 10, 10, 20 inserts at index 3.
    auto at = std::upper_bound(entries.begin(), entries.end(), order, [](int o, const Entry& e) { return o < e.order; });
    entries.insert(at, std::move(entry));
}

void RuntimeResets::ResetAll() {
    // Copied: a reset may register another.
    std::vector<Entry> entries = Entries();
    for (const Entry& e : entries)
        if (e.reset) e.reset();
}

}  // namespace Engine
