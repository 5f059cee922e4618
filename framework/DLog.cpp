/*
 * Routes framework messages to the platform log behind one static switch, and lets a DLog object
 * gather platform log lines into its own queue. Constructing a DLog rewrites the switch for all
 * callers, replacing an earlier SetLogEnable. Collection ignores the switch: StartReceiveLogs
 * registers a callback that feeds HandleLog until StopReceiveLogs or destruction.
 */
#include "framework/DLog.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/KavroConstants.h"

namespace Kavro::Framework {

const char* DLog::LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

// Lines received from the platform have an empty stack trace, so for the message "hi"
// ToString(true) gives "[Log] hi\n\n".
std::string DLog::Log::ToString(bool showstacktrace) const {
    std::string out = "[" + std::string(LogTypeName(type)) + "] " + message + "\n";
    if (showstacktrace) out += stackTrace + "\n";
    return out;
}

DLog::DLog() { _logenable = KavroConstants::DEBUG_INTERNAL; }

// The callback captures this object's raw pointer, so it must be unregistered before the object
// goes away.
DLog::~DLog() { StopReceiveLogs(); }

void DLog::write(const std::string& str) {
    if (_logenable) Engine::Log::Info(str);
}

void DLog::write(bool, const std::string&) {}

void DLog::warning(const std::string& str) {
    if (_logenable) Engine::Log::Warning(str);
}

void DLog::warning(bool enable, const std::string& str) {
    if (_logenable && enable) Engine::Log::Warning(str);
}

void DLog::warning(const std::string& str, const Engine::Object* obj) {
    if (!_logenable) return;
    Engine::Log::Warning(obj ? str + " (" + obj->GetName() + ")" : str);
}

void DLog::error(const std::string& str) {
    if (_logenable) Engine::Log::Error(str);
}

void DLog::error(const std::string& str, const Engine::Object* obj) {
    if (_logenable) Engine::Log::Error(str, obj);
}

void DLog::StartReceiveLogs() {
    if (listenerId_) return;
    listenerId_ = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& text) {
        // Levels other than Error and Warning become Log; this callback never yields Assert or
        // Exception.
        LogType type = level == Engine::LogLevel::Error     ? LogType::Error
                       : level == Engine::LogLevel::Warning ? LogType::Warning
                                                            : LogType::Log;
        HandleLog(text, "", type);
    });
}

void DLog::StopReceiveLogs() {
    if (!listenerId_) return;
    Engine::Log::RemoveListener(listenerId_);
    listenerId_ = 0;
}

void DLog::HandleLog(const std::string& message, const std::string& stackTrace, LogType type) {
    // Appending comes before trimming, so with a capacity of 50 the 51st line pushes out the
    // first.
    logs.push_back(Log{message, stackTrace, type});
    while (static_cast<int>(logs.size()) > _maxLogs) logs.pop_front();
    _newMessage = true;
}

}  // namespace Kavro::Framework
