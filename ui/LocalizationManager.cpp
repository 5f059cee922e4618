/*
 * Chooses a language, loads its text file into a dictionary and answers lookups by key. The
 * language comes from the stored preference, else from the device's locale, and is reduced to a
 * short code that ends the file name. The file is cut into lines and MatchEntry takes key and text
 * out of each; a file that yields no entries is passed over and English is tried instead. Lookups
 * read the resulting dictionary, so a load has to come first. ToUpper stands apart: it works on
 * UTF-8 text and needs only the short code.
 */
#include "ui/LocalizationManager.h"

#include <cctype>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextAsset.h"
#include "framework/DLog.h"
#include "framework/KavroConstants.h"
#include "framework/ManagerFactories.h"

namespace Kavro::Framework {
namespace {

using Language = LocalizationManager::Language;
using langStyle = LocalizationManager::langStyle;

// ----- entry pattern -----

// Byte length of the blank (the pattern's \s: tab, line feed, vertical tab,
// form feed, carriage return, U+0085 and the Unicode separators) starting at
// `i`, or 0.
size_t BlankAt(std::string_view s, size_t i) {
    if (i >= s.size()) return 0;
    // Reads 0 past the end. No blank contains a zero byte, so a sequence cut off by the end of the
    // text simply fails to match.
    const auto b = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned c = b(i);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    if (c == 0xC2 && (b(i + 1) == 0x85 || b(i + 1) == 0xA0)) return 2;
    if (c == 0xE1 && b(i + 1) == 0x9A && b(i + 2) == 0x80) return 3;  // U+1680
    if (c == 0xE2 && b(i + 1) == 0x80) {
        const unsigned d = b(i + 2);
        if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF) return 3;  // U+2000-200A, 2028, 2029, 202F
    }
    if (c == 0xE2 && b(i + 1) == 0x81 && b(i + 2) == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && b(i + 1) == 0x80 && b(i + 2) == 0x80) return 3;  // U+3000
    return 0;
}

// ----- language table -----

struct LanguageName {
    Language language;
    const char* name;
};
constexpr LanguageName kLanguageNames[] = {
    {Language::Afrikaans, "Afrikaans"}, {Language::Arabic, "Arabic"}, {Language::Basque, "Basque"},
    {Language::Belarusian, "Belarusian"}, {Language::Bulgarian, "Bulgarian"}, {Language::Catalan, "Catalan"},
    {Language::Chinese, "Chinese"}, {Language::Czech, "Czech"}, {Language::Danish, "Danish"},
    {Language::Dutch, "Dutch"}, {Language::English, "English"}, {Language::Estonian, "Estonian"},
    {Language::Faroese, "Faroese"}, {Language::Finnish, "Finnish"}, {Language::French, "French"},
    {Language::German, "German"}, {Language::Greek, "Greek"}, {Language::Hebrew, "Hebrew"},
    {Language::Hungarian, "Hungarian"}, {Language::Icelandic, "Icelandic"}, {Language::Indonesian, "Indonesian"},
    {Language::Italian, "Italian"}, {Language::Japanese, "Japanese"}, {Language::Korean, "Korean"},
    {Language::Latvian, "Latvian"}, {Language::Lithuanian, "Lithuanian"}, {Language::Norwegian, "Norwegian"},
    {Language::Polish, "Polish"}, {Language::Portuguese, "Portuguese"}, {Language::Romanian, "Romanian"},
    {Language::Russian, "Russian"}, {Language::SerboCroatian, "SerboCroatian"}, {Language::Slovak, "Slovak"},
    {Language::Slovenian, "Slovenian"}, {Language::Spanish, "Spanish"}, {Language::Swedish, "Swedish"},
    {Language::Thai, "Thai"}, {Language::Turkish, "Turkish"}, {Language::Ukrainian, "Ukrainian"},
    {Language::Vietnamese, "Vietnamese"}, {Language::ChineseSimplified, "ChineseSimplified"},
    {Language::ChineseTraditional, "ChineseTraditional"}, {Language::Hindi, "Hindi"}, {Language::Unknown, "Unknown"},
};

// ISO 639 language subtags (and a few legacy ones) of the platform languages.
struct LocaleCode {
    const char* code;
    Language language;
};
// Several codes may lead to one language (cs and cz, or no, nb and nn), but no code appears twice,
// so the order of the rows does not matter. Chinese has only zh here; LanguageFromLocale picks the
// script from the later subtags.
constexpr LocaleCode kLocaleCodes[] = {
    {"af", Language::Afrikaans}, {"ar", Language::Arabic}, {"eu", Language::Basque}, {"be", Language::Belarusian},
    {"bg", Language::Bulgarian}, {"ca", Language::Catalan}, {"zh", Language::Chinese}, {"cs", Language::Czech},
    {"cz", Language::Czech}, {"da", Language::Danish}, {"nl", Language::Dutch}, {"en", Language::English},
    {"et", Language::Estonian}, {"fo", Language::Faroese}, {"fi", Language::Finnish}, {"fr", Language::French},
    {"de", Language::German}, {"el", Language::Greek}, {"he", Language::Hebrew}, {"iw", Language::Hebrew},
    {"hu", Language::Hungarian}, {"is", Language::Icelandic}, {"id", Language::Indonesian},
    {"in", Language::Indonesian}, {"it", Language::Italian}, {"ja", Language::Japanese}, {"ko", Language::Korean},
    {"lv", Language::Latvian}, {"lt", Language::Lithuanian}, {"no", Language::Norwegian}, {"nb", Language::Norwegian},
    {"nn", Language::Norwegian}, {"pl", Language::Polish}, {"pt", Language::Portuguese}, {"ro", Language::Romanian},
    {"ru", Language::Russian}, {"sr", Language::SerboCroatian}, {"hr", Language::SerboCroatian},
    {"bs", Language::SerboCroatian}, {"sh", Language::SerboCroatian}, {"sk", Language::Slovak},
    {"sl", Language::Slovenian}, {"es", Language::Spanish}, {"sv", Language::Swedish}, {"th", Language::Thai},
    {"tr", Language::Turkish}, {"uk", Language::Ukrainian}, {"vi", Language::Vietnamese}, {"hi", Language::Hindi},
};

LocalizationManager::DeviceLanguageProvider& Provider() {
    // A local static is built on first use, so a provider can be installed even while other
    // globals are still being set up.
    static LocalizationManager::DeviceLanguageProvider provider;
    return provider;
}

// ----- UTF-8 -----

// Decodes one code point at `i` (advancing it); malformed bytes come back as
// themselves with `raw` set, so that they are copied unchanged.
uint32_t Decode(std::string_view s, size_t& i, bool& raw) {
    raw = false;
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow. Stray continuation bytes (80 to BF), C0, C1 and
    // everything from F5 up get 0 here and are treated as raw by the next test. The caller
    // guarantees that i is inside the text.
    const int extra = (c >= 0xF0 && c < 0xF5) ? 3 : (c >= 0xE0 && c < 0xF0) ? 2 : (c >= 0xC2 && c < 0xE0) ? 1 : 0;
    if (c >= 0x80 && extra == 0) {
        raw = true;
        ++i;
        return c;
    }
    // Keeps only the payload bits of the lead byte; each further byte adds 6. For C3 A8 this is
    // 0x03, then 0x03 << 6 | 0x28 = 0xE8, an e with a grave accent.
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
    for (int k = 1; k <= extra; ++k) {
        const size_t at = i + static_cast<size_t>(k);
        // Only the lead byte is given up when a continuation byte is missing or wrong, so decoding
        // resumes at the very next byte and an intact character there is not swallowed.
        if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0u) != 0x80u) {
            raw = true;
            ++i;
            return c;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[at]) & 0x3Fu);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

void Encode(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The capital of a lower-case letter (Latin, Greek, Cyrillic, Armenian),
// else the code point itself.
uint32_t UpperOf(uint32_t cp, bool turkish) {
    // Turkish pairs i with a dotted capital, U+0130, which takes two bytes in UTF-8 instead of
    // one.
    if (cp >= 'a' && cp <= 'z') return (turkish && cp == 'i') ? 0x130 : cp - 32;
    if (cp < 0xB5) return cp;
    if (cp == 0xB5) return 0x39C;                                   // micro sign
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;     // Latin-1
    if (cp == 0xFF) return 0x178;
    // Has to come before the pair range below, whose rounding down would make U+0130 of it.
    if (cp == 0x131) return 'I';                                    // dotless i
    // In this block the capital is the even code and the small letter follows it, so clearing the
    // lowest bit turns 0x101 into 0x100 and leaves a capital alone.
    if (cp >= 0x100 && cp <= 0x137) return cp & ~1u;                // Latin Extended-A pairs
    // Here the capital is the odd code: 0x13A becomes 0x139, while an odd value is already a
    // capital.
    if (cp >= 0x139 && cp <= 0x148) return (cp % 2 == 0) ? cp - 1 : cp;
    if (cp >= 0x14A && cp <= 0x177) return cp & ~1u;
    if (cp >= 0x179 && cp <= 0x17E) return (cp % 2 == 0) ? cp - 1 : cp;
    if (cp == 0x17F) return 'S';
    if (cp >= 0x1CD && cp <= 0x1DC) return (cp % 2 == 0) ? cp - 1 : cp;
    if (cp >= 0x218 && cp <= 0x21F) return cp & ~1u;                // Romanian comma below
    if (cp == 0x3AC) return 0x386;                                  // Greek with tonos
    // 37 is 0x25, so 0x3AD to 0x3AF become 0x388 to 0x38A. The accented letters do not lie 32 away
    // from their capitals as the plain ones do, hence the separate lines.
    if (cp >= 0x3AD && cp <= 0x3AF) return cp - 37;
    if (cp == 0x3CC) return 0x38C;
    if (cp == 0x3CD || cp == 0x3CE) return cp - 63;
    // Must precede the general range, where subtracting 32 would give 0x3A2, which is no letter.
    // Both small sigmas share one capital.
    if (cp == 0x3C2) return 0x3A3;                                  // final sigma
    if (cp >= 0x3B1 && cp <= 0x3CB) return cp - 32;
    if (cp >= 0x430 && cp <= 0x44F) return cp - 32;                 // Cyrillic
    if (cp >= 0x450 && cp <= 0x45F) return cp - 80;
    if (cp >= 0x460 && cp <= 0x481) return cp & ~1u;
    if (cp >= 0x48A && cp <= 0x4BF) return cp & ~1u;
    if (cp >= 0x4D0 && cp <= 0x52F) return cp & ~1u;
    if (cp >= 0x561 && cp <= 0x586) return cp - 48;                 // Armenian
    if (cp >= 0x1E00 && cp <= 0x1E95) return cp & ~1u;              // Latin Extended Additional
    if (cp >= 0x1EA0 && cp <= 0x1EFF) return cp & ~1u;
    return cp;
}

}  // namespace

// ----- entry pattern -----

bool LocalizationManager::MatchEntry(const std::string& line, std::string& key, std::string& quotedText,
                                     std::string& hashText) {
    // An entry is key = "text"; or key = #text#; and whatever follows the closing pair is ignored.
    // On failure the three outputs keep their old values. For TITLE = "Hello"; the key end 5 leads
    // over the blank to '=' at 6 and then to the quote at 8; the closing pair is found at 14,
    // giving the key TITLE and the 5 characters from 9.
    const std::string_view s(line);
    const size_t n = s.size();
    // The key ('.' matches anything but a line feed) is lazy: every end is
    // tried in increasing order. The blanks around '=' are taken greedily
    // (giving some back never helps: a blank is neither '=' nor an opening
    // mark), and the text ends at the first closing pair. A match found from
    // one start also exists from any earlier start on the same line, so the
    // only starts to try are 0 and the positions after each line feed.
    //
    // Each key end needs "where do the blanks from here end" and "where is
    // the next closing pair"; both are tabulated once, right to left, so the
    // whole match takes time linear in the line (a long line of '=' and
    // quotes without a closing pair would otherwise rescan it per position).
    std::vector<size_t> blanksEnd(n + 1), nextQuoteClose(n + 2, std::string_view::npos),
        nextHashClose(n + 2, std::string_view::npos);
    // The position after the last byte is its own blank end, so chains of blanks stop there and a
    // lookup at n stays valid.
    blanksEnd[n] = n;
    for (size_t i = n; i-- > 0;) {
        const size_t b = BlankAt(s, i);
        blanksEnd[i] = b ? blanksEnd[i + b] : i;
        const bool pairStarts = i + 1 < n && s[i + 1] == ';';
        nextQuoteClose[i] = pairStarts && s[i] == '"' ? i : nextQuoteClose[i + 1];
        nextHashClose[i] = pairStarts && s[i] == '#' ? i : nextHashClose[i + 1];
    }
    size_t start = 0;
    while (start <= n) {
        size_t lineEnd = s.find('\n', start);
        if (lineEnd == std::string_view::npos) lineEnd = n;
        for (size_t keyEnd = start; keyEnd <= lineEnd; ++keyEnd) {
            const size_t equals = blanksEnd[keyEnd];
            if (equals >= n || s[equals] != '=') continue;
            const size_t open = blanksEnd[equals + 1];
            if (open >= n) continue;
            const char mark = s[open];
            // A '=' inside the key is passed over here: in a=b = "x"; the first one is followed by
            // b, so the key grows to a=b.
            if (mark != '"' && mark != '#') continue;
            // The search starts behind the opening mark, so that mark cannot serve as its own
            // closing one when ';' follows it, and the length computed below is never negative. An
            // empty text gives close = open + 1 and length 0.
            const size_t close = (mark == '"' ? nextQuoteClose : nextHashClose)[open + 1];
            if (close == std::string_view::npos) continue;
            const std::string_view text = s.substr(open + 1, close - open - 1);
            // The closing pair holds no line feed, so the text has one exactly
            // when the pair lies beyond this line.
            if (close > lineEnd) continue;
            key.assign(s.substr(start, keyEnd - start));
            quotedText = mark == '"' ? std::string(text) : std::string();
            hashText = mark == '#' ? std::string(text) : std::string();
            return true;
        }
        start = lineEnd + 1;
    }
    return false;
}

// ----- language table -----

LocalizationManager::Language LocalizationManager::LanguageFromName(const std::string& name) {
    for (const LanguageName& n : kLanguageNames)
        if (name == n.name) return n.language;
    return Language::Unknown;
}

LocalizationManager::langStyle LocalizationManager::StyleFromName(const std::string& name) {
    if (name == "UK") return langStyle::UK;
    if (name == "USA") return langStyle::USA;
    return langStyle::Unknown;
}

LocalizationManager::Language LocalizationManager::LanguageFromLocale(const std::string& locale) {
    std::string tag;
    for (char c : locale) {
        if (c == '.' || c == '@') break;  // POSIX "it_IT.UTF-8@euro"
        // Goes through unsigned char because tolower is undefined for the negative values a plain
        // char can hold. it_IT becomes it-it.
        tag += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= tag.size()) {
        size_t dash = tag.find('-', start);
        if (dash == std::string::npos) dash = tag.size();
        parts.push_back(tag.substr(start, dash - start));
        start = dash + 1;
    }
    if (parts.empty() || parts[0].empty()) return Language::Unknown;
    Language language = Language::Unknown;
    for (const LocaleCode& c : kLocaleCodes)
        if (parts[0] == c.code) language = c.language;
    if (language == Language::Chinese) {
        // The first subtag that decides wins: zh-Hant-CN is traditional because hant comes before
        // cn. Plain zh stays Chinese.
        for (size_t i = 1; i < parts.size(); ++i) {
            const std::string& p = parts[i];
            if (p == "hans" || p == "cn" || p == "sg") return Language::ChineseSimplified;
            if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return Language::ChineseTraditional;
        }
    }
    return language;
}

std::string LocalizationManager::ShortCode(Language language, langStyle variant) {
    // These are endings of language file names, not strict ISO codes: Czech is cz, and American
    // English has a code of its own, enusa. A language without a line here gets en. ToUpper relies
    // on tr for Turkish.
    switch (language) {
        case Language::Arabic: return "ar";
        case Language::Chinese: return "zh";
        case Language::Czech: return "cz";
        case Language::Dutch: return "nl";
        case Language::English: return variant == langStyle::USA ? "enusa" : "en";
        case Language::French: return "fr";
        case Language::German: return "de";
        case Language::Italian: return "it";
        case Language::Japanese: return "ja";
        case Language::Polish: return "pl";
        case Language::Portuguese: return "pt";
        case Language::Russian: return "ru";
        case Language::Slovak: return "sk";
        case Language::Spanish: return "es";
        case Language::Turkish: return "tr";
        default: return "en";
    }
}

// An empty function brings back the platform's own answer, since DeviceLanguage tests for one
// before calling.
void LocalizationManager::SetDeviceLanguageProvider(DeviceLanguageProvider provider) { Provider() = std::move(provider); }

std::string LocalizationManager::DeviceLanguage() {
    if (Provider()) return Provider()();
    return Engine::Application::DeviceLanguage();
}

// ----- loading -----

void LocalizationManager::RefreshCurrenteLanguage() {
    // The language is set before the load because the file name is derived from it. A stored name
    // that is not in the table becomes Unknown, and the device's language is then followed as if
    // nothing were stored.
    const std::string stored = Engine::Preferences::GetString(PREF_LANGUAGE, "Unknown");
    const std::string variant = Engine::Preferences::GetString(PREF_LANGUAGE_INFO, "Unknown");
    if (stored != "Unknown") {
        forcelanguage = LanguageFromName(stored);
        languageInfo = StyleFromName(variant);
    } else {
        forcelanguage = Language::Unknown;
    }
    LoadLocalizazionFile();
}

std::string LocalizationManager::getShortLanguage() const {
    Language language = forcelanguage;
    // Asked again on each call, so without a forced language the code follows the device, while
    // the dictionary changes only at the next load.
    if (language == Language::Unknown) language = LanguageFromLocale(DeviceLanguage());
    return ShortCode(language, languageInfo);
}

namespace {
// The entries of a language file's text (see the header comment); unparsable
// lines are logged and skipped.
std::map<std::string, std::string> ParseDictionary(const std::string& text) {
    std::map<std::string, std::string> entries;
    size_t start = 0;
    int number = 0;
    while (true) {
        size_t end = text.find('\n', start);
        // The rest after the last line feed is handled too, so a final line needs none. When the
        // text ends with a line feed, that rest is an empty line and is logged as unreadable.
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        const std::string line = text.substr(start, end - start);
        std::string key, quoted, hashed;
        if (!LocalizationManager::MatchEntry(line, key, quoted, hashed)) {
            DLog::warning("Problemi nel leggere la riga " + std::to_string(number) + " nel file localizzato :" + line);
        } else {
            if (key.empty())
                DLog::error("Localization - Problemi nel leggere la chiave alla riga " + std::to_string(number) + " :" + line);
            std::string value = !quoted.empty() ? quoted : hashed;
            if (value.empty())
                DLog::error("Localization - Velori vuoti alla riga " + std::to_string(number) + " :" + line);
            // Entries with an empty key or text are logged yet kept, and a repeated key takes the
            // later text.
            entries[key] = std::move(value);
        }
        if (last) break;
        start = end + 1;
        ++number;
    }
    return entries;
}
}  // namespace

bool LocalizationManager::LoadLocalizazionFile() {
    const std::string folder = std::string(LANGUAGES_FOLDER) + FILE_PREFIX;
    const std::string english = folder + "en";
    // Builds the dictionary from one file; false, the dictionary untouched,
    // when the file is missing or holds no entry at all (empty or garbage).
    auto tryFile = [this](const std::string& path) {
        std::shared_ptr<Engine::TextAsset> resource;
        if (Engine::Resources::Exists(path, Engine::ResourceKind::Text)) resource = Engine::Resources::LoadText(path);
        if (!resource) return false;
        std::map<std::string, std::string> entries = ParseDictionary(resource->text);
        // The entries are copies, so the asset can go: first this reference, then the resource
        // itself through Unload.
        resource.reset();
        Engine::Resources::Unload(path);
        if (entries.empty()) {
            Engine::Log::Error("Localization: the language file '" + path + "' holds no entries (empty or unreadable)");
            return false;
        }
        if (!dict) dict = std::make_unique<std::map<std::string, std::string>>();
        *dict = std::move(entries);
        dictSource = path;
        // Keys reported as missing belong to the old file; emptying the set lets each be reported
        // once more for the new one.
        missingKeys.clear();
        return true;
    };
    const std::string path = folder + getShortLanguage();
    if (tryFile(path)) return true;
    if (path != english) {
        // A file without entries has already been logged by tryFile, so only an absent one is
        // reported here.
        if (!Engine::Resources::Exists(path, Engine::ResourceKind::Text))
            Engine::Log::Warning("Localization: no language file '" + path + "'");
        if (tryFile(english)) {
            Engine::Log::Warning("Localization: English texts are used instead of '" + path + "'");
            return true;
        }
    }
    Engine::Log::Error("Localization: no usable language file in " + std::string(LANGUAGES_FOLDER) +
                       " (not even '" + english + "'); texts stay as they were");
    return false;
}

void LocalizationManager::CreateDictionary(const Engine::TextAsset& resource) {
    // Unlike the load by language, this replaces the dictionary even when the text holds no
    // entries.
    if (!dict) dict = std::make_unique<std::map<std::string, std::string>>();
    *dict = ParseDictionary(resource.text);
    dictSource = resource.name;
    missingKeys.clear();
}

std::string LocalizationManager::GetTextFromDictionary(const std::string& key) {
    if (dict) {
        auto it = dict->find(key);
        if (it != dict->end()) return it->second;
        // insert tells whether the key was new, so a caption refreshed again and again warns once
        // per dictionary. The full listing below is requested on every miss.
        if (!key.empty() && missingKeys.insert(key).second)
            Engine::Log::Warning("Localization: no text for '" + key + "' in the language file '" + dictSource + "'");
    }
    PrintDictionary();
    return "";
}

void LocalizationManager::PrintDictionary() const {
    if (!dict) return;
    for (const auto& [key, value] : *dict) DLog::write(false, key + " = " + value);
}

// ----- upper case -----

std::string LocalizationManager::ToUpper(const std::string& text, const std::string& shortLanguage) {
    const bool turkish = shortLanguage == "tr";
    std::string out;
    out.reserve(text.size() + 8);
    const std::string_view s(text);
    size_t i = 0;
    while (i < s.size()) {
        bool raw = false;
        const size_t at = i;
        const uint32_t cp = Decode(s, i, raw);
        if (raw) {
            out += s[at];
            continue;
        }
        // One code point gives one code point, so a sharp s stays as it is instead of becoming SS.
        Encode(UpperOf(cp, turkish), out);
    }
    return out;
}

std::string LocalizationManager::ToUpper(const std::string& text) const { return ToUpper(text, getShortLanguage()); }

namespace {
// Start-up creates the manager and loads the language file at once.
const bool g_localizationManagerFactory = ManagerFactories::RegisterType<LocalizationManager>(
    KavroConstants::LocalizationManagerName, [](LocalizationManager& manager) { manager.RefreshCurrenteLanguage(); });
}  // namespace

// Only the reload can be called by name. No field is listed: the language comes from the
// preferences or the device, not from scene data.
ENGINE_COMPONENT(LocalizationManager) {
    t.Base<KavroBehaviour>().Method("RefreshCurrenteLanguage", &LocalizationManager::RefreshCurrenteLanguage);
}

}  // namespace Kavro::Framework
