#pragma once
// The files of a font family, for the font back ends (Font.cpp on SDL_ttf,
// FontStb.cpp on stb_truetype): the bytes of each style file, and for each
// style the bytes it is drawn from and what must be synthesised.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class FontFiles {
public:
    using Bytes = std::shared_ptr<std::vector<uint8_t>>;
    // What one style (FontStyleBits) is drawn from; bold/italic: synthesised.
    struct Source {
        Bytes bytes;
        bool bold = false;
        bool italic = false;
    };

    // Reads the regular file; every style is drawn from it. False (logged)
    // when it cannot be read.
    bool LoadRegular(const std::string& path);
    // Files for each style; an empty path keeps the regular file for that
    // style, synthesised (bold italic prefers a bold or italic file). False
    // (logged) when a given file cannot be read; readable ones still apply.
    bool SetStyleFiles(const std::string& regular, const std::string& bold, const std::string& italic,
                       const std::string& boldItalic);

    // File name without folder or extension of the regular style.
    const std::string& Name() const { return name_; }
    const Source& Of(int style) const { return sources_[style & 3]; }

private:
    void Resolve(const Bytes* given);

    std::string name_;
    Bytes regular_;
    Source sources_[4];
};

}  // namespace Engine
