#pragma once
// LocalizationManager: picks the user's language, loads its text file from
// the resources into a key-to-text dictionary and answers lookups by key.
//
// Language: the preference "currentLanguage" (a language's English name such
// as "Italian", or "Unknown") forces one; otherwise the device language is
// followed. "currentLanguageInfo" ("UK", "USA" or "Unknown") picks the English
// variant. Both are strings, read and never written here.
//
// Language file: the text resource "Languages/" + "Localized_" + short code
// (getShortLanguage), falling back to "Languages/Localized_en". One entry per
// line (line feed), the first match in the line of
//     (.*?)\s*=\s*(("(.*?)";)|(#(.*?)#;))
// group 1 the key (leading blanks kept), group 4 the text of the quoted form,
// group 6 that of the hash form (which may contain double quotes). Anything
// after the closing semicolon is ignored; a later entry with the same key
// wins; "<br>" in a text stands for a line break (LocalizedSingleText
// replaces it).
//
// A Singleton created at start-up on the scene object "LocalizationManager";
// the start-up code calls RefreshCurrenteLanguage() at once. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "framework/Singleton.h"

namespace Engine {
struct TextAsset;
}

namespace Kavro::Framework {

// The language dictionary of the run (see the header comment).
class LocalizationManager : public Singleton<LocalizationManager> {
public:
    // The platform's languages, by English name.
    enum class Language {
        Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
        Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
        Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
        Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
        ChineseTraditional, Hindi, Unknown,
    };
    // The English variant.
    enum class langStyle { UK = 0, USA = 1, Unknown = 2 };

    static constexpr const char* FILE_PREFIX = "Localized_";
    static constexpr const char* LANGUAGES_FOLDER = "Languages/";
    static constexpr const char* PREF_LANGUAGE = "currentLanguage";
    static constexpr const char* PREF_LANGUAGE_INFO = "currentLanguageInfo";
    // The entry pattern of the language files (see the header comment).
    static constexpr const char* ENTRY_PATTERN = R"re((.*?)\s*=\s*(("(.*?)";)|(#(.*?)#;)))re";

    LocalizationManager() = default;

    // Reads the two preferences and loads the language file.
    void RefreshCurrenteLanguage();
    // The short code of the current language ("it", "en", "enusa", "cz", ...).
    std::string getShortLanguage() const;
    // Loads the current language's file, else the English one: a file that
    // is missing, empty or holds no entry (garbage) is logged and the English
    // one is tried. False, with the dictionary left as it was and an error
    // logged, when neither gives any entry.
    bool LoadLocalizazionFile();
    // Parses a language file into the dictionary (emptied first). Unparsable
    // lines are logged and skipped.
    void CreateDictionary(const Engine::TextAsset& resource);
    // The text for `key`, or "" when the key (or the dictionary) is missing.
    // A key missing from a loaded dictionary is logged once, naming the
    // language file (a file cut short loses its later entries in silence
    // otherwise).
    std::string GetTextFromDictionary(const std::string& key);
    // Silent diagnostic walk over the dictionary.
    void PrintDictionary() const;

    // True once a dictionary has been built.
    bool HasDictionary() const { return dict != nullptr; }
    // Number of entries (0 without a dictionary).
    int EntryCount() const { return dict ? static_cast<int>(dict->size()) : 0; }
    Language ForcedLanguage() const { return forcelanguage; }
    langStyle LanguageInfo() const { return languageInfo; }

    // Upper-cases UTF-8 text for display in the current language (Latin,
    // Greek and Cyrillic letters; a Turkish dotless/dotted i is respected).
    std::string ToUpper(const std::string& text) const;

    // ----- language helpers (static, no state) -----

    // The first match of ENTRY_PATTERN in `line`, with the regular
    // expression's exact semantics (lazy groups; '.' is any character but a
    // line feed; \s any Unicode blank). Sets key (group 1) and the texts of
    // the quoted (group 4) and hash (group 6) forms; false when no match.
    static bool MatchEntry(const std::string& line, std::string& key, std::string& quotedText, std::string& hashText);
    // The language of a locale tag such as "it-IT", "pt_BR", "zh-Hans-CN" or
    // "en"; Unknown when it names none.
    static Language LanguageFromLocale(const std::string& locale);
    // The language with this English name ("Italian", "ChineseSimplified"),
    // exactly; Unknown otherwise.
    static Language LanguageFromName(const std::string& name);
    static langStyle StyleFromName(const std::string& name);
    // The short code of a language (the English variant decides "enusa").
    static std::string ShortCode(Language language, langStyle variant);
    // UTF-8 upper-casing; `shortLanguage` "tr" maps i to İ.
    static std::string ToUpper(const std::string& text, const std::string& shortLanguage);

    // The device language as a locale tag; by default the engine's
    // (Engine::Application::DeviceLanguage). Tests install their own; an
    // empty function restores the default.
    using DeviceLanguageProvider = std::function<std::string()>;
    static void SetDeviceLanguageProvider(DeviceLanguageProvider provider);
    static std::string DeviceLanguage();

private:
    std::unique_ptr<std::map<std::string, std::string>> dict;
    std::string dictSource;             // the language file the dictionary came from
    std::set<std::string> missingKeys;  // keys already logged as missing from it
    Language forcelanguage = Language::Unknown;
    langStyle languageInfo = langStyle::Unknown;
};

}  // namespace Kavro::Framework
