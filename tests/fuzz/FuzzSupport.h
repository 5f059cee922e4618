#pragma once
// Shared set-up of the fuzz targets: quiet logs, the shipped content as the
// content root (so that references in fuzzed files reach real resources),
// and a scratch folder for readers that only take a file.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace FuzzSupport {

// Once per process; returns the scratch folder (ends with '/').
inline const std::string& Init() {
    static const std::string scratch = [] {
        Engine::Log::SetPrintEnabled(false);
        Engine::Resources::SetContentRoot(LUMIVARRA_CONTENT_DIR);
        std::string pattern = (std::filesystem::temp_directory_path() / "lumivarra-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        static const std::string folder = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return pattern + "/";
    }();
    return scratch;
}

// Writes the input to <scratch>/<name> and returns its path.
inline std::string WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = Init() + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace FuzzSupport
