// The localization manager: the entry pattern (checked against the regular
// expression itself), dictionary building with its messages, the language
// table and the choice of file with the English fallback, upper-casing, the
// localized text and picture components, start-up creation, and the app's own
// language files.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/render/ImageData.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TextAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/DLog.h"
#include "framework/KavroConstants.h"
#include "framework/ManagerFactories.h"
#include "framework/Singleton.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizedSingleSprite.h"
#include "ui/LocalizedSingleText.h"
#include "tests/FreshRuntime.h"

using namespace Engine;
using namespace Kavro::Framework;
namespace fs = std::filesystem;
using namespace std::string_literals;
using Language = LocalizationManager::Language;
using langStyle = LocalizationManager::langStyle;

namespace {

constexpr double kDt = 1.0 / 60.0;

// Creates missing parent folders first, because ofstream does not. Binary mode keeps line ends and
// odd bytes as given, and the temporary stream is closed at the end of the statement, so the file
// can be read straight away.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Gives each test its own temporary folder for preferences and language files, a device language
// it can change, and lists of the warnings and errors logged.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetRuntime();
        std::string pattern = (fs::temp_directory_path() / "lumivarra-lang-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so it needs the string's
        // own buffer, and the root may be taken from it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Preferences::Open((root / "prefs").string());
        Resources::SetContentRoot((root / "content").string());
        Log::SetPrintEnabled(false);
        DLog::SetLogEnable(true);
        // The listener writes into this fixture, so it must be removed before the fixture goes
        // away. Levels other than Warning and Error are left out of the lists.
        logId_ = Log::AddListener([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Warning) warnings.push_back(text);
            if (level == LogLevel::Error) errors.push_back(text);
        });
        // Reads the member when it is asked, so a test may change the device language after SetUp,
        // as the table of language choices does.
        LocalizationManager::SetDeviceLanguageProvider([this] { return device; });
    }
    void TearDown() override {
        TestSupport::ResetRuntime();
        // Drops the function that points into this fixture; a later question for the device
        // language would otherwise reach a dead object.
        LocalizationManager::SetDeviceLanguageProvider({});
        Log::RemoveListener(logId_);
        Log::SetPrintEnabled(true);
        DLog::SetLogEnable(false);
        Resources::SetContentRoot("");
        std::error_code ec;
        // With an error code the call does not throw, so a folder that cannot be removed does not
        // fail the test.
        fs::remove_all(root, ec);
    }

    // A language file of the temporary content, marked with its own code.
    void WriteLanguage(const std::string& code, const std::string& extra = "") {
        // The entry called "file" holds the code of its own file, so looking it up tells which
        // file was really loaded, even after a fallback.
        WriteFile(root / "content" / "resources" / "Languages" / ("Localized_" + code + ".txt"),
                  "file = \"" + code + "\";\n" + extra);
    }
    // Returns a new manager owned by the world, not by the caller. It lasts until the world is
    // reset.
    LocalizationManager* Manager() {
        return World::Get().CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
    }
    static TextAsset Asset(std::string text) {
        TextAsset asset;
        // This name comes back in the warnings about missing keys, which are compared word for
        // word.
        asset.name = "Localized_test";
        asset.text = std::move(text);
        return asset;
    }

    fs::path root;
    // The device language until a test sets another one. Several tests rely on it when they write
    // a file for "it" only.
    std::string device = "it-IT";
    std::vector<std::string> warnings, errors;
    int logId_ = 0;
};

// ----- the entry pattern -----

struct LineCase {
    // Shown as the trace of a failing case, so it says what is special about the line.
    const char* name;
    const char* line;
    bool matches;
    // For a line that does not match, key and text are not compared.
    const char* key;
    const char* text;  // the text stored: quoted if not empty, else hash
};

const LineCase kLines[] = {
    {"quoted form", "sun_name = \"Sole\";", true, "sun_name", "Sole"},
    {"hash form keeps double quotes", "kidscontrol_title = #Chiedi a un \"adulto\"#;", true, "kidscontrol_title",
     "Chiedi a un \"adulto\""},
    {"two entries on one line: only the first", "a = \"uno\"; b = \"due\";", true, "a", "uno"},
    {"carriage return after the semicolon", "attendere = \"Attendere...\";\r", true, "attendere", "Attendere..."},
    {"empty key", " = \"senza chiave\";", true, "", "senza chiave"},
    {"empty key without blanks", "=\"x\";", true, "", "x"},
    {"leading blanks stay in the key", "  indented = \"x\";", true, "  indented", "x"},
    {"blanks and tabs around the equals sign", "key \t=\t  \"x\";", true, "key", "x"},
    {"no blanks at all", "key=\"x\";", true, "key", "x"},
    {"text ends at the first quote-semicolon", "k = \"a\";b\";", true, "k", "a"},
    {"a quote without semicolon stays in the text", "k = \"say \"hi\" now\";", true, "k", "say \"hi\" now"},
    {"hash text ends at the first hash-semicolon", "k = #a#;b#;", true, "k", "a"},
    {"equals signs in the text", "k = \"1 + 1 = 2\";", true, "k", "1 + 1 = 2"},
    {"key grows past a failed text", "a = b = \"x\";", true, "a = b", "x"},
    {"line break markup kept", "k = \"riga<br>riga\";", true, "k", "riga<br>riga"},
    {"UTF-8 text", "mars_name = \"Marte è rosso\";", true, "mars_name", "Marte è rosso"},
    {"no-break space before the equals sign", "k\xC2\xA0= \"x\";", true, "k", "x"},
    {"empty quoted text", "k = \"\";", true, "k", ""},
    {"empty hash text", "k = ##;", true, "k", ""},
    {"empty quoted text then hash", "k = \"\";#x#;", true, "k", ""},
    {"empty line", "", false, "", ""},
    {"comment line", "// commento", false, "", ""},
    {"missing semicolon", "k = \"x\"", false, "", ""},
    {"missing equals sign", "k \"x\";", false, "", ""},
    {"unquoted text", "k = x;", false, "", ""},
    {"mixed marks", "k = \"x#;", false, "", ""},
};

TEST_F(LocalizationTest, EntryPatternCases) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        // Filled with a marker so that an output the matcher fails to set shows up. For a hash
        // entry, a "?" left in quoted would be taken as its text.
        std::string key = "?", quoted = "?", hashed = "?";
        const bool matched = LocalizationManager::MatchEntry(c.line, key, quoted, hashed);
        ASSERT_EQ(matched, c.matches);
        if (!matched) continue;
        EXPECT_EQ(key, c.key);
        // An empty quoted text falls through to the hash text. That covers both empty forms, and
        // also the line with an empty quoted text followed by #x#, where the hash part stays
        // unread and the result is empty.
        EXPECT_EQ(!quoted.empty() ? quoted : hashed, c.text);
    }
}

// The hand-written matcher agrees with std::regex running the pattern itself
// (whose '.' also stops at a carriage return, so the generated lines have
// none) on the table and on many generated lines.
TEST_F(LocalizationTest, EntryMatcherAgreesWithTheRegularExpression) {
    const std::regex pattern(LocalizationManager::ENTRY_PATTERN);
    // ASSERT leaves only this function, not the test that calls it. The generated loop therefore
    // asks for a fatal failure itself, or one bad rule would be reported for thousands of lines.
    auto check = [&](const std::string& line) {
        std::smatch m;
        const bool expected = std::regex_search(line, m, pattern);
        std::string key, quoted, hashed;
        const bool matched = LocalizationManager::MatchEntry(line, key, quoted, hashed);
        ASSERT_EQ(matched, expected) << "line [" << line << "]";
        if (!expected) return;
        // regex_search may begin a match anywhere, while MatchEntry gives no position. A match
        // starting later would mean that the text before it had been left out of the key.
        EXPECT_EQ(m.position(0), 0) << "line [" << line << "]";
        EXPECT_EQ(key, m[1].str()) << "line [" << line << "]";
        // Groups 4 and 6 hold the text of the quoted and the hash form. A group that took no part
        // gives an empty string, which the matcher has to copy for the form not used.
        EXPECT_EQ(quoted, m[4].str()) << "line [" << line << "]";
        EXPECT_EQ(hashed, m[6].str()) << "line [" << line << "]";
    };
    for (const LineCase& c : kLines) {
        const std::string line = c.line;
        // std::regex works byte by byte here and does not take the two bytes of a no-break space
        // as one blank, so that line would differ for a reason outside the matcher.
        if (line.find('\r') == std::string::npos && line.find("\xC2\xA0") == std::string::npos) check(line);
    }
    // Limited to the marks the pattern cares about, with two letters and two blanks, so that short
    // random lines often come close to an entry.
    const char alphabet[] = {'a', 'b', ' ', '\t', '=', '"', '#', ';'};
    // A fixed start gives the same numbers in each run, so a failure can be repeated. The value
    // must not be zero: shifts and exclusive-ors of zero stay zero.
    uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    int matches = 0;
    for (int i = 0; i < 6000; ++i) {
        // Gives between 0 and "most" characters, both included, hence the + 1 in the remainder.
        auto noise = [&](int most) {
            std::string out;
            const int length = static_cast<int>(next() % static_cast<uint64_t>(most + 1));
            for (int k = 0; k < length; ++k) out += alphabet[next() % sizeof(alphabet)];
            return out;
        };
        std::string line;
        // Even rounds give free noise of up to 14 characters, which tries mostly refusals. Odd
        // rounds build something close to an entry, where the rules about marks and blanks meet.
        if (i % 2 == 0) {
            line = noise(14);
        } else {
            // Near an entry: noise around "=", an opening mark and a closing pair.
            const bool quoted = next() % 2 == 0;
            // The blank before and the tab after the equals sign are each present half of the
            // time. The closing pair is left out in about one line of three, so that a mark
            // without its semicolon is tried too.
            line = noise(4) + (next() % 2 ? " " : "") + "=" + (next() % 2 ? "\t" : "") + (quoted ? "\"" : "#") +
                   noise(4) + (next() % 3 ? (quoted ? "\";" : "#;") : "") + noise(4);
        }
        std::smatch m;
        if (std::regex_search(line, m, pattern)) ++matches;
        check(line);
        if (HasFatalFailure()) return;
    }
    // Agreement proves little if the lines are nearly all refused by both sides. This fails when a
    // change to the generator leaves 1200 matches or fewer out of 6000.
    EXPECT_GT(matches, 1200) << "the generated lines exercise matches too";
}

TEST_F(LocalizationTest, VeryLongLinesParseWithoutTroubleAndGarbageIsOnlyWarnedAbout) {
    LocalizationManager* m = Manager();
    const std::string longText(200000, 'x');
    // A line with 100000 places where a key could end, many quotes and no semicolon. It cannot
    // match, and a matcher that retried the rest of the line from each equals sign would do a huge
    // amount of work.
    std::string garbage(100000, '=');
    garbage += std::string(100000, '"');
    m->CreateDictionary(Asset("long = \"" + longText + "\";\n" + garbage + "\nshort = \"ok\";"));
    EXPECT_EQ(m->GetTextFromDictionary("long"), longText);
    EXPECT_EQ(m->GetTextFromDictionary("short"), "ok");
    EXPECT_EQ(m->EntryCount(), 2);
    // The one warning is for the garbage line. The text does not end with a line feed, so there is
    // no empty last line to add a second.
    EXPECT_EQ(warnings.size(), 1u);
}

// ----- building the dictionary -----

TEST_F(LocalizationTest, DictionaryFromAFileWithCrLfCommentsEmptyKeysAndDuplicates) {
    // The lines end in CR LF and are split at the line feed alone, so the carriage return is still
    // there in the logged lines below, though not in the stored texts.
    LocalizationManager* m = Manager();
    m->CreateDictionary(Asset("// titolo\r\n"
                              "noconnessione = \"Nessuna connessione\";\r\n"
                              "\r\n"
                              "kidscontrol_title = #Chiedi a un \"adulto\"#;\r\n"
                              " = \"senza chiave\";\r\n"
                              "vuoto = \"\";\r\n"
                              "noconnessione = \"Sei offline\"; resto ignorato\r\n"
                              "a = \"uno\"; b = \"due\";\r\n"));
    EXPECT_EQ(m->GetTextFromDictionary("noconnessione"), "Sei offline") << "the later entry wins; CR ignored";
    EXPECT_EQ(m->GetTextFromDictionary("kidscontrol_title"), "Chiedi a un \"adulto\"");
    // An empty key is logged as an error further down and yet stored, so it can be looked up like
    // another key.
    EXPECT_EQ(m->GetTextFromDictionary(""), "senza chiave");
    EXPECT_EQ(m->GetTextFromDictionary("vuoto"), "");
    EXPECT_EQ(m->GetTextFromDictionary("a"), "uno");
    EXPECT_EQ(m->GetTextFromDictionary("b"), "") << "the second entry of a line is not read";
    EXPECT_EQ(m->GetTextFromDictionary("nessuna"), "");
    // Asked twice on purpose: the expected warnings name this key once.
    EXPECT_EQ(m->GetTextFromDictionary("nessuna"), "");
    // Five keys: noconnessione once although it appears twice, kidscontrol_title, the empty key,
    // vuoto and a. An empty text still counts as an entry.
    EXPECT_EQ(m->EntryCount(), 5);

    // Lines 0 and 2 and the empty line after the last line feed (8) do not
    // parse; each key the file lacks is named once, with the file.
    const std::vector<std::string> expectedWarnings = {
        "Problemi nel leggere la riga 0 nel file localizzato :// titolo\r",
        "Problemi nel leggere la riga 2 nel file localizzato :\r",
        "Problemi nel leggere la riga 8 nel file localizzato :",
        "Localization: no text for 'b' in the language file 'Localized_test'",
        "Localization: no text for 'nessuna' in the language file 'Localized_test'",
    };
    // The whole list is compared, so order and wording count. Line numbers start at 0, and parse
    // warnings come before those for missing keys because the lookups follow the build.
    EXPECT_EQ(warnings, expectedWarnings);
    const std::vector<std::string> expectedErrors = {
        "Localization - Problemi nel leggere la chiave alla riga 4 : = \"senza chiave\";\r",
        "Localization - Velori vuoti alla riga 5 :vuoto = \"\";\r",
    };
    EXPECT_EQ(errors, expectedErrors);
}

TEST_F(LocalizationTest, NewDictionaryReplacesTheOldOne) {
    LocalizationManager* m = Manager();
    EXPECT_FALSE(m->HasDictionary());
    // Asking before a dictionary exists gives an empty text too, so a caller cannot tell the two
    // cases apart by the text; HasDictionary can.
    EXPECT_EQ(m->GetTextFromDictionary("x"), "") << "no dictionary yet";
    m->CreateDictionary(Asset("x = \"1\";"));
    m->CreateDictionary(Asset("y = \"2\";"));
    // The second build starts empty instead of merging, so a key found only in the first file is
    // lost.
    EXPECT_EQ(m->GetTextFromDictionary("x"), "");
    EXPECT_EQ(m->GetTextFromDictionary("y"), "2");
}

// ----- the language table -----

TEST_F(LocalizationTest, ShortCodesOfTheLanguageTable) {
    struct Case {
        Language language;
        langStyle variant;
        const char* code;
    };
    // The variant matters for English alone: Italian with USA is still "it". Languages without a
    // code of their own, among them Korean and both special forms of Chinese, give "en", while
    // plain Chinese gives "zh".
    const Case cases[] = {
        {Language::Arabic, langStyle::Unknown, "ar"},   {Language::Chinese, langStyle::Unknown, "zh"},
        {Language::Czech, langStyle::Unknown, "cz"},    {Language::Dutch, langStyle::Unknown, "nl"},
        {Language::English, langStyle::UK, "en"},       {Language::English, langStyle::USA, "enusa"},
        {Language::English, langStyle::Unknown, "en"},  {Language::French, langStyle::Unknown, "fr"},
        {Language::German, langStyle::Unknown, "de"},   {Language::Italian, langStyle::USA, "it"},
        {Language::Japanese, langStyle::Unknown, "ja"}, {Language::Polish, langStyle::Unknown, "pl"},
        {Language::Portuguese, langStyle::Unknown, "pt"}, {Language::Russian, langStyle::Unknown, "ru"},
        {Language::Slovak, langStyle::Unknown, "sk"},   {Language::Spanish, langStyle::Unknown, "es"},
        {Language::Turkish, langStyle::Unknown, "tr"},  {Language::ChineseSimplified, langStyle::Unknown, "en"},
        {Language::ChineseTraditional, langStyle::Unknown, "en"}, {Language::Korean, langStyle::Unknown, "en"},
        {Language::Unknown, langStyle::USA, "en"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalizationManager::ShortCode(c.language, c.variant), c.code);
}

TEST_F(LocalizationTest, DeviceLocalesMapToPlatformLanguages) {
    struct Case {
        const char* locale;
        Language language;
    };
    // Either separator, either letter case and an encoding suffix are accepted. For Chinese the
    // second part decides: Hans, CN and SG give Simplified, Hant, TW and HK give Traditional, and
    // nothing gives plain Chinese. A locale that is not known gives Unknown.
    const Case cases[] = {
        {"it-IT", Language::Italian},          {"it", Language::Italian},
        {"IT_it.UTF-8", Language::Italian},    {"en-US", Language::English},
        {"en_GB", Language::English},          {"cs-CZ", Language::Czech},
        {"pt-BR", Language::Portuguese},       {"zh-CN", Language::ChineseSimplified},
        {"zh-Hans-CN", Language::ChineseSimplified}, {"zh-SG", Language::ChineseSimplified},
        {"zh-TW", Language::ChineseTraditional}, {"zh-Hant", Language::ChineseTraditional},
        {"zh-HK", Language::ChineseTraditional}, {"zh", Language::Chinese},
        {"nb-NO", Language::Norwegian},        {"C", Language::Unknown},
        {"", Language::Unknown},               {"xx-YY", Language::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalizationManager::LanguageFromLocale(c.locale), c.language) << c.locale;
}

// Which file is used, from the device language and the two preferences.
TEST_F(LocalizationTest, LanguageChoiceAndEnglishFallback) {
    struct Case {
        const char* name;
        const char* device;
        const char* stored;   // "currentLanguage", null = absent
        const char* variant;  // "currentLanguageInfo", null = absent
        bool usaFile;         // a Localized_enusa file exists
        // The code chosen and the file loaded can differ: with English and USA stored but no such
        // file, the manager still answers "enusa" while the texts come from "en".
        const char* shortCode;
        const char* loaded;
    };
    const Case cases[] = {
        {"Italian device, no preferences", "it-IT", nullptr, nullptr, false, "it", "it"},
        {"English USA forced, no enusa file", "en-US", "English", "USA", false, "enusa", "en"},
        {"English USA forced, enusa file", "en-US", "English", "USA", true, "enusa", "enusa"},
        {"English UK forced", "it-IT", "English", "UK", true, "en", "en"},
        {"Chinese Simplified device", "zh-CN", nullptr, nullptr, false, "en", "en"},
        {"Chinese Traditional device", "zh-TW", nullptr, nullptr, false, "en", "en"},
        {"plain Chinese without its file", "zh", nullptr, nullptr, false, "zh", "en"},
        {"French device without its file", "fr-FR", nullptr, nullptr, false, "fr", "en"},
        {"Italian forced on an English device", "en-GB", "Italian", "Unknown", false, "it", "it"},
        {"Unknown follows the device", "it-IT", "Unknown", "USA", true, "it", "it"},
        {"unparsable stored name follows the device", "it-IT", "Klingon", "USA", false, "it", "it"},
        {"unparsable variant is Unknown", "it-IT", "English", "Texas", true, "en", "en"},
        {"variant without a forced language is not read", "en-US", nullptr, "USA", true, "en", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runtime, preferences and files are all put back before each case, and the manager is
        // created last, so that it sees only the settings of its own case.
        TestSupport::ResetRuntime();
        Preferences::DeleteAll();
        fs::remove_all(root / "content");
        WriteLanguage("it");
        WriteLanguage("en");
        if (c.usaFile) WriteLanguage("enusa");
        // An absent preference is not the same as an empty one, so a null in the table means that
        // nothing is written.
        if (c.stored) Preferences::SetString("currentLanguage", c.stored);
        if (c.variant) Preferences::SetString("currentLanguageInfo", c.variant);
        device = c.device;

        LocalizationManager* m = Manager();
        m->RefreshCurrenteLanguage();
        EXPECT_EQ(m->getShortLanguage(), c.shortCode);
        EXPECT_EQ(m->GetTextFromDictionary("file"), c.loaded);
    }
}

// A broken file of the device language is never silent: an error or a
// warning names it and the English texts are shown instead.
TEST_F(LocalizationTest, MissingEmptyOrGarbageLanguageFileFallsBackToEnglishWithALoggedReason) {
    struct Case {
        const char* name;
        // A missing optional means no file at all, whereas an empty string writes a file of zero
        // bytes. The two lead to different messages.
        std::optional<std::string> italian, english;  // nullopt: no file
        const char* text;     // "saluto" afterwards
        bool loaded;
        const char* logged;   // fragment of an error or warning
    };
    // The garbage text needs the s suffix: it contains zero bytes, and as a plain C string it
    // would be cut at the first one.
    const Case cases[] = {
        {"missing", std::nullopt, "saluto = \"Hello\";\n", "Hello", true, "no language file 'Languages/Localized_it'"},
        {"empty", "", "saluto = \"Hello\";\n", "Hello", true, "'Languages/Localized_it' holds no entries"},
        {"garbage", "\x89PNG\r\n\x1a\n\x00\x00garbage ;;; ==\xff\xfe"s, "saluto = \"Hello\";\n", "Hello", true,
         "'Languages/Localized_it' holds no entries"},
        {"good file is used", "saluto = \"Ciao\";\n", "saluto = \"Hello\";\n", "Ciao", true, nullptr},
        {"both broken", "", "junk", "", false, "no usable language file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The files change under the same names from case to case, so loaded resources are dropped
        // together with the world and the record of singletons. A text from an earlier case could
        // otherwise hide the file written for this one.
        World::Get().Reset();
        SingletonRuns::ForgetAll();
        Resources::UnloadAll();
        fs::remove_all(root / "content");
        const fs::path folder = root / "content" / "resources" / "Languages";
        fs::create_directories(folder);
        if (c.italian) WriteFile(folder / "Localized_it.txt", *c.italian);
        if (c.english) WriteFile(folder / "Localized_en.txt", *c.english);
        // Cleared after the reset, so that messages from the earlier manager do not count for this
        // case.
        errors.clear();
        warnings.clear();
        DLog::SetLogEnable(false);  // as in a release build: only the platform log speaks
        LocalizationManager* m = Manager();
        m->RefreshCurrenteLanguage();
        DLog::SetLogEnable(true);
        EXPECT_EQ(m->GetTextFromDictionary("saluto"), c.text);
        EXPECT_EQ(m->HasDictionary(), c.loaded);
        bool found = false;
        // The reason may be logged at either level, so both lists are searched for the fragment.
        for (const auto* lines : {&errors, &warnings})
            for (const std::string& line : *lines)
                if (c.logged && line.find(c.logged) != std::string::npos) found = true;
        // A null fragment stands for the good file, which has to load without a single warning or
        // error.
        if (c.logged) EXPECT_TRUE(found) << "expected a log line with: " << c.logged;
        else EXPECT_TRUE(errors.empty() && warnings.empty());
    }
}

TEST_F(LocalizationTest, WithoutAnyFileNothingIsBuiltAndAnEarlierDictionaryStays) {
    WriteLanguage("it", "saluto = \"Ciao\";\n");
    LocalizationManager* m = Manager();
    m->RefreshCurrenteLanguage();
    ASSERT_EQ(m->GetTextFromDictionary("saluto"), "Ciao");
    fs::remove_all(root / "content");
    // Removing the files is not enough while a loaded copy may still be held, so the resources are
    // unloaded as well.
    Resources::UnloadAll();
    EXPECT_FALSE(m->LoadLocalizazionFile());
    // A failed load leaves the old texts in place instead of emptying them, so labels filled later
    // still find "Ciao".
    EXPECT_EQ(m->GetTextFromDictionary("saluto"), "Ciao");

    // The same missing files with a fresh manager: there is nothing earlier to keep, so no
    // dictionary exists and lookups give an empty text.
    TestSupport::ResetRuntime();
    LocalizationManager* fresh = Manager();
    fresh->RefreshCurrenteLanguage();
    EXPECT_FALSE(fresh->HasDictionary());
    EXPECT_EQ(fresh->GetTextFromDictionary("saluto"), "");
}

TEST_F(LocalizationTest, StartUpCreatesTheManagersThroughTheFactoryTableAndLoadsTheLanguageAtOnce) {
    WriteLanguage("it", "attendere = \"Attendere...\";\n");
    // ASSERT, because the object is created from this table by name. The sound manager is only
    // looked up, not created.
    ASSERT_NE(ManagerFactories::Find(KavroConstants::LocalizationManagerName), nullptr);
    ASSERT_NE(ManagerFactories::Find(KavroConstants::SoundManagerName), nullptr);
    GameObject* go = ManagerFactories::CreateObject(KavroConstants::LocalizationManagerName);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetName(), "LocalizationManager");
    ASSERT_NE(LocalizationManager::Instance(), nullptr);
    // No refresh is called and no frame is run in between, so the texts must be loaded while the
    // object is being created.
    EXPECT_EQ(LocalizationManager::Instance()->GetTextFromDictionary("attendere"), "Attendere...");
}

// ----- upper case -----

TEST_F(LocalizationTest, UpperCaseFollowsTheLanguage) {
    struct Case {
        const char* text;
        const char* language;
        const char* upper;
    };
    const Case cases[] = {
        {"perché è così", "it", "PERCHÉ È COSÌ"},
        {"istanbul ılık", "tr", "İSTANBUL ILIK"},
        {"istanbul", "en", "ISTANBUL"},
        {"straße ÿ", "de", "STRAßE Ÿ"},
        {"łódź žluť", "pl", "ŁÓDŹ ŽLUŤ"},
        {"марс", "ru", "МАРС"},
        {"ήλιος", "en", "ΉΛΙΟΣ"},
        {"3+4=", "it", "3+4="},
        {"bad \xFF byte", "it", "BAD \xFF BYTE"},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalizationManager::ToUpper(c.text, c.language), c.upper) << c.text;
}

// ----- components -----

TEST_F(LocalizationTest, LocalizedTextShowsTheKeysTextWithLineBreaksAndOptionalCapitals) {
    device = "it-IT";
    WriteLanguage("it", "intro = \"Benvenuti<br>nello spazio\";\n");
    // The label component is given no manager, so the dictionary has to be ready before the first
    // frame fills the text.
    Manager()->RefreshCurrenteLanguage();
    struct Case {
        bool upper;
        const char* key;
        const char* shown;
    };
    // The <br> mark becomes a line feed even with capitals on, so it is not left in the text as
    // <BR>. A key that is not found empties the label instead of leaving the placeholder.
    const Case cases[] = {{false, "intro", "Benvenuti\nnello spazio"},
                          {true, "intro", "BENVENUTI\nNELLO SPAZIO"},
                          {false, "unknown_key", ""}};
    for (const Case& c : cases) {
        GameObject* go = World::Get().CreateObject("Label");
        Text* text = go->AddComponent<Text>();
        text->SetText("placeholder");
        LocalizedSingleText* localized = go->AddComponent<LocalizedSingleText>();
        // Key and ToUpper are set after the component is added. That works because the text is
        // filled at the first frame, as the check below shows.
        localized->Key = c.key;
        localized->ToUpper = c.upper;
        EXPECT_EQ(text->GetText(), "placeholder") << "filled at the first frame, not at creation";
        World::Get().Step(kDt);
        EXPECT_EQ(text->GetText(), c.shown) << c.key;
    }
}

TEST_F(LocalizationTest, LocalizedSpriteTakesTheFirstPictureOfTheLanguage) {
    device = "it-IT";
    WriteLanguage("it");
    Manager()->RefreshCurrenteLanguage();
    // Four separate empty sprites: the checks compare pointers, so what matters is which object
    // was taken, not its picture.
    auto english = std::make_shared<Sprite>();
    auto italian = std::make_shared<Sprite>();
    auto italianSecond = std::make_shared<Sprite>();
    auto authored = std::make_shared<Sprite>();

    GameObject* world = World::Get().CreateObject("Poster");
    SpriteRenderer* renderer = world->AddComponent<SpriteRenderer>();
    renderer->SetSprite(authored);
    // Two entries carry "it", and the first one in list order must win.
    world->AddComponent<LocalizedSingleSprite>()->localizedImages = {{english, "en"}, {italian, "it"}, {italianSecond, "it"}};

    GameObject* ui = World::Get().CreateObject("Badge");
    Image* image = ui->AddComponent<Image>();
    image->sprite = authored;
    ui->AddComponent<LocalizedSingleSprite>()->localizedImages = {{english, "en"}, {italian, "it"}};

    GameObject* none = World::Get().CreateObject("Sign");
    Image* untouched = none->AddComponent<Image>();
    untouched->sprite = authored;
    // Neither entry is for Italian. English is no fallback for pictures here, so the authored
    // sprite has to stay.
    none->AddComponent<LocalizedSingleSprite>()->localizedImages = {{english, "en"}, {english, "enusa"}};

    World::Get().Step(kDt);
    EXPECT_EQ(renderer->GetSprite(), italian);
    EXPECT_EQ(image->sprite, italian);
    EXPECT_EQ(untouched->sprite, authored) << "no picture for the language: left as it is";
}

TEST_F(LocalizationTest, LocalizedPicturesAreReadFromSceneData) {
    // A white, opaque square of 4 by 4 pixels with four bytes each. Both files get the same
    // picture, so the later checks can tell them apart only by the loaded object.
    const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    fs::create_directories(root / "content" / "resources" / "Posters");
    ASSERT_TRUE(SavePNG((root / "content" / "resources" / "Posters" / "it.png").string(), 4, 4, pixels.data()));
    ASSERT_TRUE(SavePNG((root / "content" / "resources" / "Posters" / "en.png").string(), 4, 4, pixels.data()));
    std::vector<GameObject*> roots;
    // Pictures are named by their path below the resources folder, without the file ending.
    ASSERT_TRUE(SceneLoader::LoadSceneText(R"({"objects": [{"name": "Poster", "components": [
        {"type": "Image"},
        {"type": "LocalizedSingleSprite", "localizedImages": [
            {"localizedImage": "Posters/en", "language": "en"},
            {"localizedImage": "Posters/it", "language": "it"}]}]}]})",
                                           "poster", &roots));
    ASSERT_EQ(roots.size(), 1u);
    auto* localized = roots[0]->GetComponent<LocalizedSingleSprite>();
    ASSERT_NE(localized, nullptr);
    ASSERT_EQ(localized->localizedImages.size(), 2u);
    EXPECT_EQ(localized->localizedImages[1].language, "it");
    ASSERT_NE(localized->localizedImages[1].localizedImage, nullptr);
    // Compares pointers: loading the same path again must give the very sprite that the scene data
    // put into the component.
    EXPECT_EQ(localized->localizedImages[1].localizedImage, Resources::Load<Sprite>("Posters/it"));
    ASSERT_NE(localized->Find("en"), nullptr);
    EXPECT_EQ(localized->Find("en")->localizedImage, Resources::Load<Sprite>("Posters/en"));
    // A language that is not in the list gives null, so callers have to check the result of Find
    // before using it.
    EXPECT_EQ(localized->Find("de"), nullptr);
}

// ----- the app's language files -----

TEST_F(LocalizationTest, AppLanguageFilesParseCleanlyAndHoldTheSameKeys) {
    // Leaves the temporary content folder, so that the language files of the app are read instead
    // of those a test writes.
    Resources::SetContentRoot("");
    const std::vector<std::string> required = {"noconnessione", "attendere", "kidscontrol_title"};
    std::set<std::string> keys[2];
    const char* codes[] = {"it", "en"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(codes[i]);
        TestSupport::ResetRuntime();
        warnings.clear();
        errors.clear();
        std::shared_ptr<TextAsset> file = Resources::LoadText(std::string("Languages/Localized_") + codes[i]);
        ASSERT_NE(file, nullptr);
        LocalizationManager* m = Manager();
        m->CreateDictionary(*file);
        // The only line that does not parse is the empty one after the final line feed.
        const auto lineFeeds = std::count(file->text.begin(), file->text.end(), '\n');
        const std::vector<std::string> expected = {"Problemi nel leggere la riga " + std::to_string(lineFeeds) +
                                                   " nel file localizzato :"};
        EXPECT_EQ(warnings, expected);
        EXPECT_EQ(file->text.find('\r'), std::string::npos);
        EXPECT_TRUE(errors.empty());
        for (const std::string& key : required) EXPECT_FALSE(m->GetTextFromDictionary(key).empty()) << key;
        std::string key, quoted, hashed;
        size_t start = 0;
        // Goes through the raw text a second time, because the dictionary keeps one text per key
        // and could not show a key that was entered twice.
        while (start < file->text.size()) {
            size_t end = file->text.find('\n', start);
            // A last line without a line feed ends at the end of the text; without this, the step
            // to the next start would be computed from npos.
            if (end == std::string::npos) end = file->text.size();
            if (LocalizationManager::MatchEntry(file->text.substr(start, end - start), key, quoted, hashed)) {
                EXPECT_TRUE(keys[i].insert(key).second) << "duplicate key " << key;
                // A blank in a key usually means a fault earlier in the line: the key keeps
                // leading blanks, and it grows past a text that failed to match, as in a = b =
                // "x";.
                EXPECT_EQ(key.find(' '), std::string::npos) << "no blanks in key " << key;
            }
            start = end + 1;
        }
    }
    // The two sets must be equal, so a text added in one language and forgotten in the other fails
    // here.
    EXPECT_EQ(keys[0], keys[1]);
}

}  // namespace
