#pragma once
// DLog: the framework's logging front. The static operations forward to the
// platform log only while framework logging is on (KavroConstants::
// DEBUG_INTERNAL, copied in by the DLog constructor); a DLog object can also
// collect the platform's log lines in a bounded queue for on-screen display.
#include <deque>
#include <string>

namespace Engine {
class Object;
}

namespace Kavro::Framework {

// Framework logging switch, static log operations and a log-line collector.
class DLog {
public:
    // Log levels of collected lines, named as the platform names them.
    enum class LogType { Error, Assert, Warning, Log, Exception };
    static const char* LogTypeName(LogType type);

    // One collected log line.
    struct Log {
        std::string message;
        std::string stackTrace;
        LogType type = LogType::Log;
        // "[" + level name + "] " + message + "\n", then the stack trace and
        // "\n" when showstacktrace.
        std::string ToString(bool showstacktrace) const;
    };

    // Sets an empty queue of capacity 50 and copies DEBUG_INTERNAL into the
    // static logging switch.
    DLog();
    ~DLog();
    DLog(const DLog&) = delete;
    DLog& operator=(const DLog&) = delete;

    // Static operations; each does nothing while logging is off.
    static void write(const std::string& str);                     // information
    static void write(bool enable, const std::string& str);        // never logs
    static void warning(const std::string& str);
    static void warning(bool enable, const std::string& str);      // only when enable
    static void warning(const std::string& str, const Engine::Object* obj);  // names obj
    static void error(const std::string& str);
    static void error(const std::string& str, const Engine::Object* obj);    // names obj

    // The static logging switch (developer tools and tests).
    static bool LogEnable() { return _logenable; }
    static void SetLogEnable(bool enable) { _logenable = enable; }

    // Subscribe / unsubscribe HandleLog to every platform log line.
    void StartReceiveLogs();
    void StopReceiveLogs();
    // Appends a line, dropping the oldest beyond the capacity; sets the
    // new-message flag.
    void HandleLog(const std::string& message, const std::string& stackTrace, LogType type);
    // The queue itself (oldest first), valid while this DLog lives.
    std::deque<Log>& GetLogs() { return logs; }
    // True once any line was collected (never cleared).
    bool NewMessagesAvailable() const { return _newMessage; }

private:
    static inline bool _logenable = false;
    bool _newMessage = true;
    int _maxLogs = 50;
    std::deque<Log> logs;
    int listenerId_ = 0;
};

}  // namespace Kavro::Framework
