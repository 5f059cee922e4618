#pragma once
// NativeLibrary: a shared library of the device opened at run time (drivers
// and bridges that may be missing on a given machine), and its symbols.
#include <string>
#include <vector>

namespace Engine {

// One opened library; closed by Close or the destructor. Not copyable.
class NativeLibrary {
public:
    NativeLibrary() = default;
    ~NativeLibrary();
    NativeLibrary(const NativeLibrary&) = delete;
    NativeLibrary& operator=(const NativeLibrary&) = delete;

    // Opens the first of `names` the system loader finds (each a file name
    // searched the usual way, or a path). False with the loader's reason for
    // the last name in `error` when none opens; an open library is closed first.
    bool Open(const std::vector<std::string>& names, std::string& error);
    // The address of an exported symbol, or null (also when not open).
    void* Symbol(const char* name) const;
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }

private:
    void* handle_ = nullptr;
};

}  // namespace Engine
