// Preferences: exact round trips across a restart, write-through, atomic
// replacement, corrupt files kept aside, locale independence, typed keys.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

using Engine::Log;
using Engine::LogLevel;
using Engine::Preferences;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Gives the file's bytes unchanged. A file that cannot be opened gives an empty string, on which
// nlohmann's parse throws, so a missing prefs.json fails the test that reads it.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Binary mode lets odd bytes, such as an embedded NUL, reach the disk as given. The stream closes
// when the function returns, so a Preferences::Open right after it finds the complete text.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Preferences and Log are used through static calls, so their state outlives a single test. The
// fixture gives each test its own folder and its own list of warnings; the tests call
// Preferences::Open themselves, often after planting files in that folder.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so it needs a writable string, and the string
        // holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "lumivarra-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The listener captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        listener = Log::AddListener([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Warning) warnings.push_back(text);
        });
    }
    void TearDown() override {
        Log::RemoveListener(listener);
        // Observers set by the tests capture local variables by reference, and those are gone by
        // now. Clearing the observer keeps a Set in the next test from calling into them.
        Preferences::SetObserver(nullptr);
        std::error_code ec;
        // With the error_code overload a folder that cannot be removed does not throw out of the
        // teardown.
        fs::remove_all(dir, ec);
    }
    fs::path File() const { return dir / "prefs.json"; }
    // Looks for a part of the text in the warnings gathered since SetUp, not only in those of the
    // last Open.
    bool Warned(const std::string& fragment) const {
        for (const auto& w : warnings)
            if (w.find(fragment) != std::string::npos) return true;
        return false;
    }

    fs::path dir;
    int listener = 0;
    std::vector<std::string> warnings;
};

// Floats are compared by bit pattern because == holds 0.0f and -0.0f to be equal, while their bits
// are 0x00000000 and 0x80000000.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST_F(PreferencesTest, ValuesRoundTripExactlyAcrossAReopen) {
    const std::vector<int> ints = {0, 1, -1, 42, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // Values that a careless text form would change: 0.1f and 1/3 have no exact decimal of a few
    // digits, nextafter(1, 2) differs from 1 in the last bit only (about 1.00000012), and the
    // limits reach from the smallest denormal to the largest float.
    const std::vector<float> floats = {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 3.0f, -2.5f, 16777216.0f, 1e30f, 1e-30f,
                                       std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                       std::nextafter(1.0f, 2.0f), 123456.789f};
    // UTF-8 text, characters that JSON must escape, a long string, and a string that itself looks
    // like JSON and must come back as plain text.
    const std::vector<std::string> strings = {"", "ciao", "Saturno \xe2\x99\x84 \xc3\xa8 lontano",
                                              "quote \" backslash \\ newline \n tab \t", std::string(5000, 'x'),
                                              "{\"not\": \"json inside\"}"};
    Preferences::Open(dir.string());
    for (size_t i = 0; i < ints.size(); ++i) Preferences::SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) Preferences::SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) Preferences::SetString("string" + std::to_string(i), strings[i]);

    Preferences::Open(dir.string());  // a restart: only the file remains
    // The default 7 is not among the stored ints or floats, nor "?" among the strings, so a lost
    // key cannot pass as a stored value.
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(Preferences::GetInt("int" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        float back = Preferences::GetFloat("float" + std::to_string(i), 7.0f);
        EXPECT_EQ(Bits(back), Bits(floats[i])) << "float " << floats[i] << " came back as " << back;
    }
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(Preferences::GetString("string" + std::to_string(i), "?"), strings[i]);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(PreferencesTest, EveryChangeIsOnDiskAtOnceWithoutSave) {
    Preferences::Open(dir.string());
    Preferences::SetInt("level", 3);
    Preferences::SetFloat("volume", 0.75f);
    Preferences::SetString("name", "Luna");
    // The file is read directly, with neither a Save nor a reopen after the Sets.
    nlohmann::json onDisk = nlohmann::json::parse(ReadText(File()));
    EXPECT_EQ(onDisk["level"], 3);
    // 0.75 is exact in binary, so the double read from the file can be compared with ==; the same
    // check with 0.1f would fail.
    EXPECT_EQ(onDisk["volume"].get<double>(), 0.75);
    EXPECT_EQ(onDisk["name"], "Luna");
    // The temporary file is gone once the Set returns.
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));

    Preferences::DeleteKey("level");
    onDisk = nlohmann::json::parse(ReadText(File()));
    EXPECT_FALSE(onDisk.contains("level"));
    EXPECT_TRUE(onDisk.contains("name"));

    Preferences::DeleteAll();
    // DeleteAll leaves a valid file holding an empty object; it does not remove the file.
    EXPECT_EQ(nlohmann::json::parse(ReadText(File())), nlohmann::json::object());
    Preferences::Open(dir.string());
    EXPECT_FALSE(Preferences::HasKey("name"));
}

TEST_F(PreferencesTest, HasKeyAndDeleteKey) {
    Preferences::Open(dir.string());
    EXPECT_FALSE(Preferences::HasKey("a"));
    // An empty string is a stored value like another: the key counts as present.
    Preferences::SetString("a", "");
    EXPECT_TRUE(Preferences::HasKey("a"));
    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetString("a", "gone"), "gone");
    Preferences::DeleteKey("never-there");  // harmless
    EXPECT_TRUE(warnings.empty());
}

// The name becomes the end of the test's name, so it must be unique and made of characters gtest
// accepts there; the text is written to prefs.json as it is.
struct CorruptCase {
    std::string name;
    std::string text;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the type.
// Without it a failure would show the object's raw bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class PreferencesCorruptTest : public PreferencesTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PreferencesCorruptTest, IsKeptAsideAndDefaultsAreUsed) {
    const std::string corrupt = GetParam().text;
    WriteText(File(), corrupt);
    // An older kept file is already in place, to show that the newest corrupt file replaces it.
    WriteText(dir / "prefs.json.corrupt", "an older corrupt file");

    Preferences::Open(dir.string());
    EXPECT_TRUE(Warned(File().string())) << "the warning names the file";
    EXPECT_EQ(Preferences::GetInt("level", 7), 7);
    EXPECT_FALSE(Preferences::HasKey("level"));
    EXPECT_EQ(ReadText(dir / "prefs.json.corrupt"), corrupt);
    // Open only moves the bad file away; no new prefs.json appears until the first change.
    EXPECT_FALSE(fs::exists(File()));

    // Keeps working: the next change writes a fresh, valid file.
    Preferences::SetInt("level", 5);
    Preferences::Open(dir.string());
    EXPECT_EQ(Preferences::GetInt("level", 7), 5);
}

// ArrayAtTop and StringAtTop are valid JSON but not an object. BinaryGarbage needs the s suffix,
// or its text would end at the embedded NUL. In InvalidUtf8InString, 0xc3 starts a two-byte
// character but 0x28 cannot continue it.
INSTANTIATE_TEST_SUITE_P(
    Preferences, PreferencesCorruptTest,
    ::testing::Values(CorruptCase{"NotJson", "{ this is not json"}, CorruptCase{"Empty", ""},
                      CorruptCase{"TruncatedObject", "{\n  \"level\": 4,\n  \"name\": \"Lu"},
                      CorruptCase{"ArrayAtTop", "[1, 2, 3]"}, CorruptCase{"StringAtTop", "\"level\""},
                      CorruptCase{"BinaryGarbage", "\xff\xfe\x00\x01{\x80\"level\": 4}"s},
                      CorruptCase{"InvalidUtf8InString", "{\"level\": 4, \"name\": \"\xc3\x28\"}"}),
    [](const auto& info) { return info.param.name; });

TEST_F(PreferencesTest, UnreadableFileIsKeptAsideAndDefaultsAreUsed) {
    fs::create_directory(File());  // opens, but cannot be read as a file
    Preferences::Open(dir.string());
    EXPECT_TRUE(Warned(File().string()));
    // The folder is moved as it is, so what is kept aside is still a folder.
    EXPECT_TRUE(fs::is_directory(dir / "prefs.json.corrupt"));
    EXPECT_EQ(Preferences::GetInt("level", 7), 7);
    // This write can only succeed with the folder out of the way, since a file cannot be renamed
    // over a directory.
    Preferences::SetInt("level", 2);
    Preferences::Open(dir.string());
    EXPECT_EQ(Preferences::GetInt("level", 7), 2);
}

// Something that is not a small regular file in place of prefs.json: the
// start neither blocks nor reads it; it is kept aside like a corrupt file.
struct OddFileCase {
    std::string name;
    // A plain function pointer, so the lambdas given for it cannot capture anything. They return
    // void, which ASSERT_EQ needs inside them.
    void (*make)(const fs::path& file);
    // False for the FIFO, which is still a FIFO after the move and not a regular file.
    bool keptAsideAsFile;
};

void PrintTo(const OddFileCase& c, std::ostream* os) { *os << c.name; }

class PreferencesOddFileTest : public PreferencesTest, public ::testing::WithParamInterface<OddFileCase> {};

TEST_P(PreferencesOddFileTest, NeverBlocksAndIsKeptAside) {
    GetParam().make(File());
    Preferences::Open(dir.string());  // a FIFO opened for a blocking read would hang here
    EXPECT_TRUE(Warned(File().string())) << "the warning names the file";
    EXPECT_FALSE(fs::exists(File()));
    // symlink_status looks at the entry itself and does not open it, so the check cannot block on
    // a FIFO.
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "prefs.json.corrupt")));
    EXPECT_EQ(Preferences::GetInt("level", 7), 7);
    Preferences::SetInt("level", 2);
    Preferences::Open(dir.string());
    EXPECT_EQ(Preferences::GetInt("level", 7), 2);
    if (GetParam().keptAsideAsFile) {
        EXPECT_TRUE(fs::is_regular_file(dir / "prefs.json.corrupt"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Preferences, PreferencesOddFileTest,
    ::testing::Values(OddFileCase{"Fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, false},
                      // Valid JSON, but far larger than any set of settings.
                      OddFileCase{"Oversized",
                                  [](const fs::path& f) {
                                      // 3 << 20 is 3145728 characters, about 3 MiB. The level of 4
                                      // would show up in place of the default 7 if the file were
                                      // read after all.
                                      WriteText(f, "{\"level\": 4, \"big\": \"" + std::string(3 << 20, 'x') + "\"}");
                                  },
                                  true}),
    [](const auto& info) { return info.param.name; });

// The text is what the interrupted write left in prefs.json.tmp.
struct LeftoverCase {
    std::string name;
    std::string tmpText;
};

void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }

class PreferencesLeftoverTest : public PreferencesTest, public ::testing::WithParamInterface<LeftoverCase> {};

// A write killed half-way leaves prefs.json.tmp behind and prefs.json as it
// was before that write began.
TEST_P(PreferencesLeftoverTest, TheGoodFileWinsOverALeftoverTemporary) {
    Preferences::Open(dir.string());
    Preferences::SetInt("level", 3);
    Preferences::SetString("name", "Marte");
    // Planted after the Sets, because a later Set would write its own temporary file over it. At
    // this point prefs.json holds level 3 and "Marte".
    WriteText(dir / "prefs.json.tmp", GetParam().tmpText);

    Preferences::Open(dir.string());
    EXPECT_EQ(Preferences::GetInt("level"), 3);
    EXPECT_EQ(Preferences::GetString("name"), "Marte");
    // Only the complete leftover has this key, so finding it would mean that the temporary was
    // loaded or merged.
    EXPECT_FALSE(Preferences::HasKey("other"));
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt"));
    // The reopen alone clears the leftover away; no Set has happened since it was planted.
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

// The last case is valid JSON with other values, so a loader that merely prefers whichever file
// parses would give level 9 here and fail.
INSTANTIATE_TEST_SUITE_P(
    Preferences, PreferencesLeftoverTest,
    ::testing::Values(LeftoverCase{"Garbage", "\x01\x02garbage{{{"},
                      LeftoverCase{"HalfWritten", "{\n  \"level\": 9,\n  \"na"},
                      LeftoverCase{"CompleteButNeverRenamed", "{\"level\": 9, \"name\": \"Giove\", \"other\": 1}"}),
    [](const auto& info) { return info.param.name; });

// Switches LC_NUMERIC to a locale whose decimal point is ','. Uses an
// installed one, or else compiles it_IT.UTF-8 with localedef (when the system
// has the locale sources) into a folder kept under the temp directory, so
// later runs reuse it. Returns its name, or "" when neither works.
std::string UseCommaLocale(const fs::path& scratch) {
    // setlocale gives null for a locale that is not installed. One that is installed but has
    // another decimal point stays set after the attempt, which is why the failing paths below go
    // back to "C".
    auto tryLocale = [](const char* name) {
        return std::setlocale(LC_NUMERIC, name) && std::string(std::localeconv()->decimal_point) == ",";
    };
    for (const char* name : {"it_IT.UTF-8", "it_IT.utf8", "de_DE.UTF-8", "fr_FR.UTF-8", "it_IT", "de_DE"}) {
        if (tryLocale(name)) return name;
    }
    std::error_code ec;
    fs::path cache = fs::temp_directory_path() / "lumivarra-test-locales";
    if (!fs::exists(cache / "it_IT.UTF-8" / "LC_NUMERIC")) {
        // Build aside, then move into place in one step: parallel runs never
        // see a half-built locale.
        fs::path built = scratch / "it_IT.UTF-8";
        std::string command = "localedef -i it_IT -f UTF-8 '" + built.string() + "' >/dev/null 2>&1";
        // The exit code is ignored on purpose: the LC_NUMERIC file checked next tells whether a
        // usable locale was built.
        [[maybe_unused]] int rc = std::system(command.c_str());
        if (!fs::exists(built / "LC_NUMERIC")) {
            std::setlocale(LC_NUMERIC, "C");
            return "";
        }
        fs::create_directories(cache, ec);
        // A failure to create the cache folder shows up here too, since the rename then fails and
        // sets ec.
        fs::rename(built, cache / "it_IT.UTF-8", ec);
        // The built locale is still in the scratch folder after a failed rename, so this run uses
        // it from there.
        if (ec) cache = scratch;  // another run got there first, or no cache folder
    }
    // The C library searches LOCPATH when setlocale is called, so it must be set before the next
    // attempt.
    setenv("LOCPATH", cache.c_str(), 1);
    if (tryLocale("it_IT.UTF-8")) return "it_IT.UTF-8 (compiled for the tests)";
    unsetenv("LOCPATH");
    std::setlocale(LC_NUMERIC, "C");
    return "";
}

TEST_F(PreferencesTest, FloatsUseADecimalPointWhateverTheLocale) {
    std::string locale = UseCommaLocale(dir);
    if (locale.empty()) {
        std::cout << "[ NOTE     ] no comma locale available; checking under the C locale only\n";
    } else {
        std::cout << "[ NOTE     ] checking under " << locale << "\n";
        char printed[32];
        // Proves that the comma is really in force; otherwise the checks below could pass without
        // testing anything.
        std::snprintf(printed, sizeof printed, "%.1f", 1.5);
        ASSERT_STREQ(printed, "1,5") << "the comma locale is active for printf";
    }
    // Puts the locale used into the test report, so a run that covered only "C" can be told apart.
    RecordProperty("numeric_locale", locale.empty() ? "C" : locale);

    std::vector<std::string> observed;
    Preferences::SetObserver([&](const std::string&, const std::string& text) { observed.push_back(text); });
    Preferences::Open(dir.string());
    Preferences::SetFloat("volume", 1.5f);
    Preferences::SetFloat("speed", 0.1f);
    Preferences::SetFloat("whole", 3.0f);
    Preferences::SetInt("count", 1500);
    std::string text = ReadText(File());
    Preferences::Open(dir.string());
    float volume = Preferences::GetFloat("volume");
    float speed = Preferences::GetFloat("speed");
    float whole = Preferences::GetFloat("whole");
    int count = Preferences::GetInt("count");

    // The locale belongs to the whole process. The file text, the values read back and the
    // observed texts are already collected, so it is put back before they are checked.
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");

    EXPECT_NE(text.find("1.5"), std::string::npos) << text;
    EXPECT_NE(text.find("0.1"), std::string::npos) << text;
    // A whole float keeps its ".0", because a bare 3 in the file would be read back as an int.
    EXPECT_NE(text.find("3.0"), std::string::npos) << text;
    // The last two would be 1500 written with a thousands separator, which a locale can add as
    // well.
    for (const char* commaNumber : {"1,5", "0,1", "3,0", "1,500", "1.500"})
        EXPECT_EQ(text.find(commaNumber), std::string::npos) << commaNumber << " in " << text;
    EXPECT_EQ(volume, 1.5f);
    EXPECT_EQ(speed, 0.1f);
    EXPECT_EQ(whole, 3.0f);
    EXPECT_EQ(count, 1500);
    EXPECT_EQ(observed, (std::vector<std::string>{"1.5", "0.1", "3.0", "1500"}));
}

TEST_F(PreferencesTest, EachKeyAnswersOnlyForItsOwnType) {
    Preferences::Open(dir.string());
    Preferences::SetInt("i", 3);
    Preferences::SetFloat("f", 2.5f);
    Preferences::SetString("s", "4");
    struct Row {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // The defaults -1 and "def" differ from the stored values, so each wrong-typed read must give
    // the default. Key "s" holds "4" to show that text that looks like a number is not converted.
    const std::vector<Row> expected = {{"i", 3, -1.0f, "def"}, {"f", -1, 2.5f, "def"}, {"s", -1, -1.0f, "4"}};
    // The first pass reads the values just set, the second those loaded from the file, so the
    // types must survive the restart too.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Row& r : expected) {
            SCOPED_TRACE(std::string(r.key) + (pass ? " after reopen" : ""));
            EXPECT_TRUE(Preferences::HasKey(r.key));
            EXPECT_EQ(Preferences::GetInt(r.key, -1), r.asInt);
            EXPECT_EQ(Preferences::GetFloat(r.key, -1.0f), r.asFloat);
            EXPECT_EQ(Preferences::GetString(r.key, "def"), r.asString);
        }
        Preferences::Open(dir.string());
    }
    // A later Set of another type replaces the key's type.
    Preferences::SetFloat("i", 1.0f);
    // The old int 3 must not linger, and the new 1.0 must not be turned into the int 1.
    EXPECT_EQ(Preferences::GetInt("i", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("i", -1.0f), 1.0f);
}

TEST_F(PreferencesTest, FileTypesComeFromTheJsonNumberKind) {
    WriteText(File(), R"({"whole": 3, "point": 3.0, "exp": 2e3, "big": 3000000000, "flag": true, "list": [1],
                          "none": null, "huge": 1e300, "text": "x", "top": 3.4028235e38, "over": 3.41e38})");
    Preferences::Open(dir.string());
    EXPECT_EQ(Preferences::GetInt("whole", -1), 3);
    // No widening: an int is not readable as a float, nor, two lines on, 3.0 as an int.
    EXPECT_EQ(Preferences::GetFloat("whole", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("point", -1), 3.0f);
    EXPECT_EQ(Preferences::GetInt("point", -1), -1);
    EXPECT_EQ(Preferences::GetFloat("exp", -1), 2000.0f);
    EXPECT_EQ(Preferences::GetString("text"), "x");
    // As a double, 3.4028235e38 lies slightly above the largest float but rounds to it, so it is
    // accepted, while 3.41e38 is too far beyond and is refused.
    EXPECT_EQ(Preferences::GetFloat("top"), std::numeric_limits<float>::max());
    // 3000000000 is above the largest int, 2147483647, and is not turned into a float instead.
    // Each refused entry is dropped with a warning that quotes its key.
    for (const char* unusable : {"big", "flag", "list", "none", "huge", "over"}) {
        EXPECT_FALSE(Preferences::HasKey(unusable)) << unusable;
        EXPECT_TRUE(Warned(std::string("\"") + unusable + "\"")) << unusable;
    }
    EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt")) << "unusable entries do not make the file corrupt";
}

TEST_F(PreferencesTest, ObserverSeesEverySetAsText) {
    std::vector<std::pair<std::string, std::string>> seen;
    Preferences::SetObserver([&](const std::string& key, const std::string& text) { seen.emplace_back(key, text); });
    Preferences::Open(dir.string());
    Preferences::SetInt("a", -42);
    Preferences::SetInt("a", -42);  // unchanged, still reported
    Preferences::SetFloat("b", 0.25f);
    Preferences::SetFloat("c", 1e30f);
    Preferences::SetString("d", "Venere");
    Preferences::DeleteKey("d");  // not a Set
    // Five entries for five Sets: the repeated -42 counts twice and the DeleteKey adds none. The
    // float 1e30 is reported as "1.0e+30".
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"a", "-42"}, {"a", "-42"}, {"b", "0.25"}, {"c", "1.0e+30"}, {"d", "Venere"}};
    EXPECT_EQ(seen, expected);
    Preferences::SetObserver(nullptr);
    Preferences::SetInt("e", 1);
    // With the observer cleared, the Set of "e" must leave the list at five.
    EXPECT_EQ(seen.size(), expected.size());
}

TEST_F(PreferencesTest, NonFiniteFloatsAreRefused) {
    Preferences::Open(dir.string());
    Preferences::SetFloat("f", 1.0f);
    // JSON has no form for infinity or NaN. The refused Set leaves the earlier 1.0 in place, and a
    // key that had no value, like "g", stays absent.
    Preferences::SetFloat("f", std::numeric_limits<float>::infinity());
    Preferences::SetFloat("g", std::nanf(""));
    EXPECT_EQ(Preferences::GetFloat("f"), 1.0f);
    EXPECT_FALSE(Preferences::HasKey("g"));
    EXPECT_TRUE(Warned("\"g\""));
}

TEST_F(PreferencesTest, AnUnwritableFolderKeepsValuesInMemory) {
    // A regular file in the path makes creating the folder fail even for root, which removing
    // write permission would not.
    WriteText(dir / "blocker", "a file where the folder should be");
    Preferences::Open((dir / "blocker" / "inner").string());
    Preferences::SetInt("level", 4);
    Preferences::SetInt("level", 5);
    EXPECT_EQ(Preferences::GetInt("level"), 5);
    EXPECT_FALSE(Preferences::Save());
    int cannotWrite = 0;
    // Each match adds 1. Two Sets and a Save fail to write, yet only one warning may name the
    // temporary file.
    for (const auto& w : warnings) cannotWrite += w.find("prefs.json.tmp") != std::string::npos;
    EXPECT_EQ(cannotWrite, 1) << "one warning per failing streak, not one per Set";
}

TEST_F(PreferencesTest, OpenAddsTheSlashAndCreatesTheFolder) {
    fs::path nested = dir / "a" / "b";
    // Neither "a" nor "b" exists yet, and the path has no slash at its end; FilePath must still
    // join folder and file name correctly.
    Preferences::Open(nested.string());
    EXPECT_EQ(Preferences::FilePath(), (nested / "prefs.json").string());
    Preferences::SetInt("x", 1);
    EXPECT_TRUE(fs::exists(nested / "prefs.json"));
}

}  // namespace
