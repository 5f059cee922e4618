/*
 * Loads a font family's files into memory and settles which bytes each of the four styles draws
 * from and what must be synthesised. Both loaders gather what they could read and pass it to
 * Resolve, which rewrites all four sources. Styles without a file lean on regular_, so it is set
 * before Resolve runs.
 */
#include "engine/render/FontFiles.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Font.h"

namespace Engine {
namespace {

FontFiles::Bytes Read(const std::string& path) {
    auto bytes = std::make_shared<std::vector<uint8_t>>();
    if (!FileSystem::ReadAll(path, *bytes) || bytes->empty()) return nullptr;
    return bytes;
}

}  // namespace

bool FontFiles::LoadRegular(const std::string& path) {
    Bytes bytes = Read(path);
    if (!bytes) {
        Log::Error("Font: cannot read '" + path + "'");
        return false;
    }
    name_ = std::filesystem::path(path).stem().string();
    regular_ = bytes;
    const Bytes given[4] = {bytes, nullptr, nullptr, nullptr};
    Resolve(given);
    return true;
}

// Only regular_ carries over from earlier calls: a style whose path is now empty or unreadable
// loses its former file.
bool FontFiles::SetStyleFiles(const std::string& regular, const std::string& bold, const std::string& italic,
                              const std::string& boldItalic) {
    bool ok = true;
    // Order matches the style bits, as Resolve indexes by them: 1 bold, 2 italic, 3 both.
    const std::string* paths[4] = {&regular, &bold, &italic, &boldItalic};
    Bytes given[4];
    for (int i = 0; i < 4; ++i) {
        if (paths[i]->empty()) continue;
        given[i] = Read(*paths[i]);
        if (!given[i]) {
            Log::Error("Font '" + name_ + "': cannot read style file '" + *paths[i] + "'");
            ok = false;
        }
    }
    if (given[0]) {
        regular_ = given[0];
        name_ = std::filesystem::path(regular).stem().string();
    } else {
        given[0] = regular_;
    }
    Resolve(given);
    return ok;
}

void FontFiles::Resolve(const Bytes* given) {
    // given[i] may be null: fall back on the nearest file and synthesise.
    for (int s = 0; s < 4; ++s) {
        const bool bold = s & FontBold, italic = s & FontItalic;
        if (given[s]) sources_[s] = {given[s], false, false};
        else if (s == (FontBold | FontItalic) && given[FontBold]) sources_[s] = {given[FontBold], false, true};
        else if (s == (FontBold | FontItalic) && given[FontItalic]) sources_[s] = {given[FontItalic], true, false};
        else sources_[s] = {regular_, bold, italic};
    }
}

}  // namespace Engine
