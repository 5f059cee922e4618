// The browser build loads no native libraries: every Open fails with a
// reason, and the users (GPIO and touch drivers) go on without them.
#include "engine/platform/NativeLibrary.h"

namespace Engine {

NativeLibrary::~NativeLibrary() { Close(); }

bool NativeLibrary::Open(const std::vector<std::string>& names, std::string& error) {
    Close();
    error = "native libraries cannot be loaded in the browser";
    if (!names.empty()) error += " (" + names.back() + ")";
    return false;
}

void* NativeLibrary::Symbol(const char*) const { return nullptr; }

void NativeLibrary::Close() { handle_ = nullptr; }

}  // namespace Engine
