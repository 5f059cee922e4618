/*
 * Reads whole files and answers what files and folders exist, with one of two implementations
 * chosen at compile time. On Android, bytes come through SDL's RWops, while folder questions are
 * answered by prefix matches on a sorted list of packed paths, loaded once on first use. Elsewhere
 * std::filesystem gives the answers and an ifstream reads the bytes. In both halves the two
 * ReadAll overloads share one template, so text and binary reads follow the same rules.
 */
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#if defined(__ANDROID__)
#include <SDL2/SDL.h>

#include <mutex>
#endif

namespace Engine {

#if defined(__ANDROID__)

namespace {

constexpr const char* kPackedRoot = "content";

// A relative path opens from the package's assets (SDL's Android RWops).
template <typename Bytes>
bool ReadAsset(const std::string& path, Bytes& out) {
    // Cleared before the open, so a failed open also leaves no earlier content in the caller's
    // buffer.
    out.clear();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    const Sint64 size = SDL_RWsize(rw);
    // A negative size means SDL could not tell it and counts as failure; a size of 0 is a
    // successful read of an empty file.
    bool ok = size >= 0;
    if (ok && size > 0) {
        out.resize(static_cast<size_t>(size));
        ok = SDL_RWread(rw, out.data(), 1, out.size()) == out.size();
    }
    SDL_RWclose(rw);
    if (!ok) out.clear();
    return ok;
}

// Every packed file, relative to the packed root, from the packer's index.
const std::vector<std::string>& PackedIndex() {
    // call_once lets several threads ask first at the same time. If files.txt cannot be read the
    // list stays empty for the rest of the run, as the load is not tried again.
    static std::once_flag once;
    static std::vector<std::string> files;
    std::call_once(once, [] {
        std::string text;
        if (!ReadAsset(std::string(kPackedRoot) + "/files.txt", text)) return;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            // The last line may lack its newline; end then becomes the text size and start = end +
            // 1 finishes the loop.
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) files.push_back(line);
            start = end + 1;
        }
        // IsFile searches this list with binary_search, which needs it sorted; ListFiles also gets
        // its sorted result from this order.
        std::sort(files.begin(), files.end());
    });
    return files;
}

// `path` relative to the packed root, or "" when it lies outside it.
std::string InPacked(std::string path) {
    // The root is compared with its slash: "./content/scenes/a.scene" gives "scenes/a.scene",
    // while "contents/a" does not match and gives "".
    const std::string root = std::string(kPackedRoot) + "/";
    if (path.rfind("./", 0) == 0) path.erase(0, 2);
    if (path.rfind(root, 0) != 0) return "";
    return path.substr(root.size());
}

}  // namespace

bool FileSystem::ReadAll(const std::string& path, std::string& out) { return ReadAsset(path, out); }
bool FileSystem::ReadAll(const std::string& path, std::vector<uint8_t>& out) { return ReadAsset(path, out); }

bool FileSystem::IsFile(const std::string& path) {
    const std::string rel = InPacked(path);
    if (!rel.empty()) return std::binary_search(PackedIndex().begin(), PackedIndex().end(), rel);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw) SDL_RWclose(rw);
    return rw != nullptr;
}

bool FileSystem::IsFolder(const std::string& path) {
    std::string rel = path == kPackedRoot ? std::string() : InPacked(path);
    if (rel.empty() && path != kPackedRoot && path != std::string(kPackedRoot) + "/") return false;
    // Without the closing slash, "scene" would also match files below "scenes/".
    if (!rel.empty() && rel.back() != '/') rel += '/';
    for (const std::string& file : PackedIndex())
        if (file.rfind(rel, 0) == 0) return true;
    return false;
}

std::vector<std::string> FileSystem::ListFiles(const std::string& folder, const std::string& extension) {
    std::string rel = folder == kPackedRoot ? std::string() : InPacked(folder);
    if (!rel.empty() && rel.back() != '/') rel += '/';
    std::vector<std::string> names;
    for (const std::string& file : PackedIndex()) {
        if (file.rfind(rel, 0) != 0) continue;
        const std::string name = file.substr(rel.size());
        // A slash left in the name means the file lies in a subfolder, not directly in this one.
        if (name.find('/') != std::string::npos) continue;
        if (name.size() >= extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            names.push_back(name);
    }
    return names;
}

std::string FileSystem::PackedContent() { return kPackedRoot; }

#else

namespace fs = std::filesystem;

namespace {

template <typename Bytes>
bool ReadFileInto(const std::string& path, Bytes& out) {
    out.clear();
    // Checked before opening, because opening a FIFO for reading waits for a writer.
    if (!FileSystem::IsFile(path)) return false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // One read of the whole file (its size known up front), not a byte at a
    // time: scene data, images and sounds are read while a scene loads.
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0) in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
    // An empty file skips the read and passes with a count of 0; a short read drops the partial
    // bytes.
    if (in.bad() || in.gcount() != static_cast<std::streamsize>(size)) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace

bool FileSystem::ReadAll(const std::string& path, std::string& out) { return ReadFileInto(path, out); }
bool FileSystem::ReadAll(const std::string& path, std::vector<uint8_t>& out) { return ReadFileInto(path, out); }

bool FileSystem::IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileSystem::IsFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::vector<std::string> FileSystem::ListFiles(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return names;
    // The error_code overloads end the loop on a failed step instead of throwing. An entry whose
    // type cannot be read is skipped, and the next increment resets ec.
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        // For "a.scene" and ".scene" the comparison starts at 7 - 6 = 1. The size test keeps that
        // subtraction from wrapping on shorter names.
        if (name.size() >= extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileSystem::PackedContent() { return ""; }

#endif

}  // namespace Engine
