#pragma once
// Platform log with levels. Every line goes to stderr (unless muted) and to
// the subscribers (the automation trace, the framework's log mirror).
#include <functional>
#include <string>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

class Object;

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string& text)>;

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    // An error naming the object it concerns (its name is appended).
    static void Error(const std::string& text, const Object* context);
    static void Write(LogLevel level, const std::string& text);

    // Subscribers receive every line; returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Lines below this level are not printed to stderr (still delivered to
    // listeners). Tests raise it to keep their output short.
    static void SetPrintLevel(LogLevel level);
    static void SetPrintEnabled(bool enabled);

    static const char* LevelName(LogLevel level);
};

}  // namespace Engine
