// The package ships Comfortaa and Quicksand only (CMake's SHIPPED_FONTS), with
// no fallback font: every character the content can show — the language
// files, the quiz files, the texts authored in scenes and templates, and
// their upper-case forms (names are shown in capitals) — must be drawn by
// each shipped file itself, and every text must name a shipped family.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "ui/LocalizationManager.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Engine::Font;

namespace {

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Decodes UTF-8; an invalid byte is reported as U+FFFD (no shipped font
// draws it, so a broken file fails the test too).
std::vector<char32_t> Codepoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::vector<std::string> ShippedFontFiles() {
    std::vector<std::string> files;
    std::stringstream list(LUMIVARRA_SHIPPED_FONTS);
    for (std::string f; std::getline(list, f, ',');)
        if (!f.empty()) files.push_back("/usr/share/fonts/truetype/" + f);
    return files;
}

// Every "font" named by a Text in scene data (components and overrides).
void CollectFontNames(const Json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (j.contains("font") && j["font"].is_string()) out.insert(j["font"].get<std::string>());
        for (const auto& [key, value] : j.items()) CollectFontNames(value, out);
    } else if (j.is_array()) {
        for (const Json& v : j) CollectFontNames(v, out);
    }
}

// The files whose texts the app can show.
bool HoldsTexts(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".txt" || ext == ".json" || ext == ".scene" || ext == ".prefab" || ext == ".asset";
}

}  // namespace

TEST(ShippedFontsTest, EveryCharacterOfTheContentIsInEachShippedFont) {
    // codepoint -> the first file that uses it
    std::map<char32_t, std::string> used;
    const fs::path content = LUMIVARRA_CONTENT_DIR;
    for (const auto& e : fs::recursive_directory_iterator(content)) {
        if (!e.is_regular_file() || !HoldsTexts(e.path())) continue;
        const std::string text = ReadText(e.path());
        const std::string where = fs::relative(e.path(), content).string();
        for (const std::string& form : {text, Kavro::Framework::LocalizationManager::ToUpper(text, "it"),
                                        Kavro::Framework::LocalizationManager::ToUpper(text, "en")})
            for (char32_t cp : Codepoints(form))
                if (cp >= 0x20 && cp != 0x7F) used.emplace(cp, where);
    }
    ASSERT_GT(used.size(), 60u) << "the content's texts were not found";
    ASSERT_TRUE(used.count(U'à') && used.count(U'È')) << "the Italian texts were not read";

    const std::vector<std::string> files = ShippedFontFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::shared_ptr<Font> font = Font::Load(file);
        ASSERT_NE(font, nullptr) << "a shipped font file is missing (tools/setup.sh installs it)";
        for (const auto& [cp, where] : used)
            EXPECT_TRUE(font->HasGlyph(cp)) << "U+" << std::hex << std::uppercase << static_cast<unsigned>(cp)
                                            << " (used in " << where << ") has no glyph";
    }
}

TEST(ShippedFontsTest, EveryTextNamesAShippedFamily) {
    // A family ships when its files do ("Comfortaa-Bold.ttf" -> "Comfortaa").
    std::set<std::string> shipped;
    for (const std::string& file : ShippedFontFiles()) {
        const std::string name = fs::path(file).filename().string();
        shipped.insert(name.substr(0, name.find('-')));
    }
    ASSERT_TRUE(shipped.count("Comfortaa")) << "the default family must ship";
    const fs::path content = LUMIVARRA_CONTENT_DIR;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(content)) {
        const std::string ext = e.path().extension().string();
        if (ext != ".scene" && ext != ".prefab") continue;
        const Json doc = Json::parse(ReadText(e.path()), nullptr, false, true);
        ASSERT_FALSE(doc.is_discarded()) << e.path();
        std::set<std::string> names;
        CollectFontNames(doc, names);
        for (const std::string& n : names)
            EXPECT_TRUE(n.empty() || shipped.count(n)) << fs::relative(e.path(), content) << " names the font '" << n
                                                      << "', which the package does not ship";
        ++files;
    }
    EXPECT_GT(files, 10);
}
