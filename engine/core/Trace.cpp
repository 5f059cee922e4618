/*
 * Builds one JSON line per event and sends it to an optional file and to registered listeners.
 * File and listeners live in one shared state, and without either Emit returns before building
 * anything. The time and frame come from the Time clock, not from real time.
 */
#include "engine/core/Trace.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace Engine {
namespace {
struct TraceState {
    std::FILE* file = nullptr;
    std::vector<std::pair<int, Trace::Listener>> listeners;
    int nextId = 1;
};
TraceState& S() {
    static TraceState s;
    return s;
}
}  // namespace

bool Trace::Open(const std::string& path) {
    Close();
    S().file = std::fopen(path.c_str(), "w");
    return S().file != nullptr;
}

void Trace::Close() {
    if (S().file) std::fclose(S().file);
    S().file = nullptr;
}

bool Trace::Active() { return S().file || !S().listeners.empty(); }

void Trace::Emit(const std::string& type, std::initializer_list<Field> fields) {
    if (!Active()) return;
    Emit(type, std::vector<Field>(fields));
}

void Trace::Emit(const std::string& type, const std::vector<Field>& fields) {
    if (!Active()) return;
    nlohmann::ordered_json j;
    // Two decimals, as the clock is read by people and scripts alike.
    j["t"] = std::round(Time::TimeSinceStart() * 100.0) / 100.0;
    j["frame"] = Time::FrameCount();
    j["type"] = type;
    for (const auto& [k, v] : fields) j[k] = v;
    // Invalid UTF-8 in a value is replaced; the default handler would throw.
    std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (S().file) {
        std::fputs(line.c_str(), S().file);
        std::fputc('\n', S().file);
        // Flushed per line so that the file is current even if the program ends abruptly.
        std::fflush(S().file);
    }
    // Copied so that a listener can add or remove listeners while being called.
    auto listeners = S().listeners;
    for (auto& [id, fn] : listeners) fn(line);
}

int Trace::AddListener(Listener listener) {
    int id = S().nextId++;
    S().listeners.emplace_back(id, std::move(listener));
    return id;
}

void Trace::RemoveListener(int id) {
    auto& v = S().listeners;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->first == id) {
            v.erase(it);
            return;
        }
}

}  // namespace Engine
