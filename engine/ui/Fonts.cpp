#include "engine/ui/Fonts.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Font.h"
#include "engine/scene/Resources.h"

namespace Engine {

namespace {

// One family: its file names per style (empty = synthesised from regular).
struct Family {
    const char* key;      // normalised name
    const char* folder;   // the Debian package's folder below the font roots
    const char* regular;
    const char* bold;
    const char* italic;
    const char* boldItalic;
};

const Family kFamilies[] = {
    {"comfortaa", "comfortaa", "Comfortaa-Regular.ttf", "Comfortaa-Bold.ttf", "", ""},
    {"quicksand", "quicksand", "Quicksand-Regular.ttf", "Quicksand-Bold.ttf", "", ""},
    {"dejavusans", "dejavu", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"},
};

constexpr const char* kDefaultFamily = "comfortaa";
constexpr const char* kFallbackFamily = "dejavusans";

std::string Normalise(const std::string& name) {
    std::string out;
    for (char c : name)
        if (c != ' ' && c != '-' && c != '_') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const Family* FindFamily(const std::string& key) {
    for (const Family& f : kFamilies)
        if (key == f.key) return &f;
    return nullptr;
}

// Folders searched for a family's files, in order.
std::vector<std::string> Folders(const Family& f) {
    const std::string pkg = f.folder;
    return {
        // The fonts shipped with the content come first, so that every
        // platform draws the same letters; a build tree uses the system's.
        Resources::ResourcesRoot() + "Fonts/",
        "/usr/share/fonts/truetype/" + pkg + "/",
        "/usr/share/fonts/opentype/" + pkg + "/",
        "/usr/share/fonts/TTF/",
        "/usr/share/fonts/truetype/",
        "/usr/local/share/fonts/",
    };
}

std::string Locate(const Family& f, const char* file) {
    if (!file || !*file) return "";
    for (const std::string& dir : Folders(f)) {
        std::string path = dir + file;
        if (FileSystem::IsFile(path)) return path;
    }
    return "";
}

struct Cache {
    std::map<std::string, std::shared_ptr<Font>> loaded;
    std::set<std::string> failed;  // logged once
    std::shared_ptr<Font> defaultFont;
    bool defaultTried = false;
};

Cache& C() {
    static Cache c;
    return c;
}

// Loads a family without a fallback; null (logged once) when missing. The
// fallback family is not shipped (the shipped families hold every character
// of the texts), so its absence is only noted.
std::shared_ptr<Font> LoadFamily(const Family& f, bool asFallback = false) {
    Cache& c = C();
    if (auto it = c.loaded.find(f.key); it != c.loaded.end()) return it->second;
    if (c.failed.count(f.key)) return nullptr;
    std::string regular = Locate(f, f.regular);
    std::shared_ptr<Font> font = regular.empty() ? nullptr : Font::Load(regular);
    if (!font) {
        c.failed.insert(f.key);
        const std::string text = std::string("Fonts: no file for the font family '") + f.key + "' (" + f.regular + ")";
        if (asFallback)
            Log::Info(text + "; characters the shipped fonts lack are drawn as boxes");
        else
            Log::Warning(text);
        return nullptr;
    }
    font->SetStyleFiles(regular, Locate(f, f.bold), Locate(f, f.italic), Locate(f, f.boldItalic));
    c.loaded[f.key] = font;
    if (std::string(f.key) != kFallbackFamily) {
        // Glyphs the family lacks come from DejaVu Sans.
        if (const Family* fb = FindFamily(kFallbackFamily))
            if (std::shared_ptr<Font> fallback = LoadFamily(*fb, true)) font->SetFallback(fallback);
    }
    return font;
}

}  // namespace

std::shared_ptr<Font> Fonts::Default() {
    Cache& c = C();
    if (c.defaultTried) return c.defaultFont;
    c.defaultTried = true;
    std::shared_ptr<Font> main = LoadFamily(*FindFamily(kDefaultFamily));
    c.defaultFont = main ? main : LoadFamily(*FindFamily(kFallbackFamily));
    if (!c.defaultFont) Log::Error("Fonts: neither Comfortaa nor DejaVu Sans was found; texts will not be drawn");
    return c.defaultFont;
}

std::shared_ptr<Font> Fonts::Find(const std::string& family) {
    const std::string key = Normalise(family);
    if (key.empty() || key == "default" || key == kDefaultFamily) return Default();
    const Family* f = FindFamily(key);
    if (!f) {
        Cache& c = C();
        if (!c.failed.count(key)) {
            c.failed.insert(key);
            Log::Warning("Fonts: unknown font family '" + family + "'; using the default font");
        }
        return Default();
    }
    std::shared_ptr<Font> font = LoadFamily(*f);
    return font ? font : Default();
}

std::string Fonts::FindFile(const std::string& family, const std::string& style) {
    const Family* f = FindFamily(Normalise(family));
    if (!f) return "";
    const std::string s = Normalise(style);
    if (s == "regular") return Locate(*f, f->regular);
    if (s == "bold") return Locate(*f, f->bold);
    if (s == "italic") return Locate(*f, f->italic);
    if (s == "bolditalic") return Locate(*f, f->boldItalic);
    return "";
}

void Fonts::Clear() {
    Cache& c = C();
    c = Cache{};
}

}  // namespace Engine
