#pragma once
// The automation trace: JSON lines, one fact per line, each stamped with the
// frame clock ("t" seconds, "frame"). Inactive unless a file is open or a
// test listener is attached, so calls cost nothing in normal runs.
//   {"t":3.02,"frame":181,"type":"scene","name":"Main_Scene"}
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Trace {
public:
    using Field = std::pair<std::string, std::string>;
    using Listener = std::function<void(const std::string& line)>;

    static bool Open(const std::string& path);
    static void Close();
    static bool Active();
    // Writes {"t":..,"frame":..,"type":type, fields...}; values are strings.
    static void Emit(const std::string& type, std::initializer_list<Field> fields);
    static void Emit(const std::string& type, const std::vector<Field>& fields);
    // In-process observers (tests); returns an id.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace Engine
