/*
 * Sends each log line first to stderr, subject to the print settings, and then to the registered
 * listeners. The convenience calls all end in Write, which works on one shared LogState. Listeners
 * run synchronously inside Write, so they may log or change the listener list themselves, within a
 * nesting limit.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {
namespace {
struct LogState {
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    LogLevel printLevel = LogLevel::Info;
    bool printEnabled = true;
    int depth = 0;  // guards against a listener that logs from inside a log call
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    if (s.printEnabled && level >= s.printLevel) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    }
    // Printing comes before this check, so deeply nested lines still reach stderr. Depths 0, 1 and
    // 2 deliver to listeners; a fourth nested Write sees depth 3 and returns, which ends the
    // recursion.
    if (s.depth > 2) return;
    ++s.depth;
    // Copy: a listener may add or remove listeners.
    auto listeners = s.listeners;
    // Because this walks the copy, a listener removed during delivery still receives the current
    // line, and one added waits for the next Write.
    for (auto& [id, fn] : listeners) {
        if (fn) fn(level, text);
    }
    --s.depth;
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }
void Log::Error(const std::string& text, const Object* context) {
    if (context) Write(LogLevel::Error, text + " (" + context->GetName() + ")");
    else Write(LogLevel::Error, text);
}

int Log::AddListener(Listener listener) {
    LogState& s = State();
    // Ids only count up and are not reused after removal, so an old id can't remove a newer
    // listener.
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& v = State().listeners;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (it->first == id) { v.erase(it); return; }
    }
}

void Log::SetPrintLevel(LogLevel level) { State().printLevel = level; }
void Log::SetPrintEnabled(bool enabled) { State().printEnabled = enabled; }

}  // namespace Engine
