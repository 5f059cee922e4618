#pragma once
// One problem found in scene data: which file, which object, what is wrong.
#include <string>

namespace Engine {

// Reported by the scene loader (as a warning) and by the content validator.
struct ContentFinding {
    std::string file;     // the scene or template file
    std::string path;     // object path inside it ("Canvas/Button"), "" for the file itself
    std::string message;  // e.g. "[Image] field 'sprite': missing sprite 'Ui/Star'"
    std::string ToString() const { return file + (path.empty() ? "" : ": " + path) + ": " + message; }
};

}  // namespace Engine
