#pragma once
// Fonts: the interface's font families, found on the system by path.
#include <memory>
#include <string>

namespace Engine {

class Font;

// Loads each family once and keeps it for the whole run. Families:
// "Comfortaa" (the default: rounded, readable for children), "Quicksand"
// and "DejaVuSans" (the fallback for glyphs the others lack, where the
// system has it: the package ships Comfortaa and Quicksand only, which hold
// every character of the texts). Each is looked for in a list of folders
// (the content's Fonts folder, then the system font folders); nothing is
// copied.
class Fonts {
public:
    // Comfortaa with DejaVu Sans as glyph fallback (when found); DejaVu Sans alone when
    // Comfortaa is missing; null (logged once) when neither is found.
    static std::shared_ptr<Font> Default();
    // A family by name (case-insensitive, spaces and dashes ignored); an
    // unknown or missing family logs once and answers Default().
    static std::shared_ptr<Font> Find(const std::string& family);
    // Where a family's file of a style was found ("Regular", "Bold"), or "".
    static std::string FindFile(const std::string& family, const std::string& style = "Regular");
    // Drops the loaded families (tests; the next call loads them again).
    static void Clear();
};

}  // namespace Engine
