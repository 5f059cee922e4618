// The content validator: the shipped content and the tests' own scenes must
// have no findings, and every kind of problem in a broken fixture is found
// exactly once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Callback.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ContentValidator.h"
#include "tests/FreshRuntime.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// The component the broken fixture uses.
class ValidationProbe : public Component {
public:
    // A number field, so the fixture's text value "fast" for it is reported as "expected a
    // number".
    float speed = 0;
    Color colourTint;
    WeakRef<GameObject> target;
    std::shared_ptr<Sprite> icon;
    std::shared_ptr<AudioClip> sound;
    std::shared_ptr<Material> material;
    Callback onPress;
    int pokes = 0;
    // Counts hook runs, so a test can tell whether validation woke a component.
    void Awake() override { ++awakes; }
    void Poke() { ++pokes; }
    // Static, so it can be read without any probe existing; it also outlives each test, so SetUp
    // has to zero it.
    static inline int awakes = 0;
};
// The strings registered here, not the C++ member names, are what findings quote: colourTint is
// known as "tint". Renaming one means changing the expected messages below as well.
ENGINE_COMPONENT(ValidationProbe) {
    t.Field("speed", &ValidationProbe::speed)
        .Field("tint", &ValidationProbe::colourTint)
        .Field("target", &ValidationProbe::target)
        .Field("icon", &ValidationProbe::icon)
        .Field("sound", &ValidationProbe::sound)
        .Field("material", &ValidationProbe::material)
        .Field("onPress", &ValidationProbe::onPress)
        .Method("Poke", &ValidationProbe::Poke);
}

// Built from this source file's own path as the compiler was given it, so the tests need the
// source tree at run time.
fs::path BrokenFixture() { return fs::path(__FILE__).parent_path() / "data" / "scenes" / "broken"; }

// One indented line per finding, used as failure text; an empty list gives an empty string.
std::string Describe(const std::vector<ContentFinding>& findings) {
    std::string out;
    for (const ContentFinding& f : findings) out += "  " + f.ToString() + "\n";
    return out;
}

class ContentValidationTest : public ::testing::Test {
protected:
    // The reset comes before each test as well as after it, so objects left by other suites cannot
    // affect the counts taken here.
    void SetUp() override {
        TestSupport::ResetRuntime();
        ValidationProbe::awakes = 0;
    }
    void TearDown() override { TestSupport::ResetRuntime(); }
};

TEST_F(ContentValidationTest, TheShippedContentHasNoFindings) {
    std::vector<ContentFinding> findings = ContentValidator::ValidateAll(LUMIVARRA_CONTENT_DIR);
    EXPECT_TRUE(findings.empty()) << findings.size() << " finding(s) in " << LUMIVARRA_CONTENT_DIR << ":\n" << Describe(findings);
}

// The tests' own scenes and templates (tests/data/content) use product
// resources too: they are checked against both, joined in one folder of links.
TEST_F(ContentValidationTest, TheTestScenesHaveNoFindings) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path joined = fs::temp_directory_path() / ("lumivarra-test-content-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same id may have left; old links would otherwise be
    // kept by the exists check below.
    fs::remove_all(joined);
    fs::create_directories(joined / "resources");
    fs::create_directories(joined / "scenes");
    // Only the top entries of each resources folder are linked. The product's root comes first, so
    // when both roots have an entry of the same name the product's is linked and the tests' one is
    // skipped.
    for (const fs::path& root : {fs::path(LUMIVARRA_CONTENT_DIR), fs::path(LUMIVARRA_CONTENT_DIR_TESTS)})
        for (const auto& e : fs::directory_iterator(root / "resources"))
            if (!fs::exists(joined / "resources" / e.path().filename()))
                fs::create_symlink(e.path(), joined / "resources" / e.path().filename());
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(LUMIVARRA_CONTENT_DIR_TESTS))
        if (e.path().extension() == ".scene" || e.path().extension() == ".prefab") files.push_back(e.path());
    // Without this an empty list would skip the loop and the test would pass having checked
    // nothing.
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        // The file is read from its real place, while the joined folder serves as the content
        // root.
        std::vector<ContentFinding> findings = ContentValidator::ValidateFile(file.string(), joined.string());
        EXPECT_TRUE(findings.empty()) << findings.size() << " finding(s) in " << file << ":\n" << Describe(findings);
    }
    // remove_all deletes the links themselves and does not follow them, so the real resources
    // stay.
    fs::remove_all(joined);
}

TEST_F(ContentValidationTest, EveryKindOfProblemInTheBrokenFixtureIsFoundOnce) {
    // File and path must match exactly, the message only in part. An empty path stands for a
    // finding about the file as a whole.
    struct Expected {
        const char* file;
        const char* path;
        const char* message;
    };
    const Expected expected[] = {
        {"scenes/BadJson.scene", "", "invalid JSON: parse error at line 3"},
        {"scenes/Problems.scene", "UnknownType", "unknown component type 'NoSuchType'"},
        {"scenes/Problems.scene", "UnknownField", "[ValidationProbe] unknown field 'speeed'"},
        {"scenes/Problems.scene", "BadValue", "[ValidationProbe] field 'speed': expected a number, got \"fast\""},
        {"scenes/Problems.scene", "Dangling", "[ValidationProbe] field 'target': dangling reference 'Nowhere/Child'"},
        {"scenes/Problems.scene", "MissingSprite", "[ValidationProbe] field 'icon': missing sprite 'Sprites/Missing'"},
        {"scenes/Problems.scene", "BrokenSprite", "field 'icon': sprite 'Sprites/NotAnImage' is not a readable image"},
        {"scenes/Problems.scene", "MissingClip", "field 'sound': missing audio clip 'Sounds/Missing'"},
        {"scenes/Problems.scene", "FakeClip", "field 'sound': audio clip 'Sounds/Fake' is neither Ogg Vorbis nor WAV"},
        {"scenes/Problems.scene", "BadMaterial", "field 'material': material 'Materials/BadTex': missing texture 'Sprites/Missing'"},
        {"scenes/Problems.scene", "MissingMethod", "field 'onPress': 'MissingMethod' has no method 'Nope'"},
        {"scenes/Problems.scene", "MissingTemplate", "missing template 'Bad/Missing'"},
        {"scenes/Problems.scene", "BadOverride", "override: template 'Bad/Panel' has no object 'Nope'"},
        {"resources/Bad/UnknownField.prefab", "UnknownField", "[ValidationProbe] unknown field 'colour'"},
        {"resources/Bad/Loop.prefab", "", "template 'Bad/Loop' contains an instance of itself"},
    };
    std::vector<ContentFinding> findings = ContentValidator::ValidateAll(BrokenFixture().string());
    for (const Expected& e : expected) {
        int matches = 0;
        for (const ContentFinding& f : findings)
            if (f.file == e.file && f.path == e.path && f.message.find(e.message) != std::string::npos) ++matches;
        // Zero matches means a problem was missed, two that it was reported twice; EXPECT lets the
        // remaining rows still be checked.
        EXPECT_EQ(matches, 1) << e.file << ": " << e.path << ": " << e.message << "\nfound:\n" << Describe(findings);
    }
    // The rows differ in file or path, so one match each plus an equal total of 15 rules out any
    // unexpected finding.
    EXPECT_EQ(findings.size(), std::size(expected)) << Describe(findings);
}

TEST_F(ContentValidationTest, ValidationBuildsNothingRunsNoHooksAndLogsNothing) {
    int warnings = 0;
    // The listener holds a reference to the local counter, so it must be removed before this test
    // returns.
    int id = Log::AddListener([&](LogLevel level, const std::string&) {
        if (level != LogLevel::Info) ++warnings;
    });
    int objects = World::Get().ObjectCount();
    // The broken fixture is used on purpose: even with problems to report, they must come back as
    // findings and not as log warnings. The result itself is checked in the test above.
    ContentValidator::ValidateAll(BrokenFixture().string());
    Log::RemoveListener(id);
    EXPECT_EQ(World::Get().ObjectCount(), objects);
    EXPECT_TRUE(World::Get().Roots().empty());
    EXPECT_EQ(ValidationProbe::awakes, 0);
    EXPECT_EQ(warnings, 0);
}

TEST_F(ContentValidationTest, OneFileCanBeValidatedOnItsOwn) {
    // The second argument is the content root, and the finding names its file relative to it. Only
    // this file's problem comes back, not the other fourteen in the fixture.
    auto findings = ContentValidator::ValidateFile((BrokenFixture() / "resources/Bad/UnknownField.prefab").string(),
                                                   BrokenFixture().string());
    ASSERT_EQ(findings.size(), 1u) << Describe(findings);
    EXPECT_EQ(findings[0].file, "resources/Bad/UnknownField.prefab");
    EXPECT_EQ(findings[0].path, "UnknownField");
    // The template that the BadOverride row refers to: the fault there lies in the scene's
    // override, so the template alone has no findings.
    auto clean = ContentValidator::ValidateFile((BrokenFixture() / "resources/Bad/Panel.prefab").string(), BrokenFixture().string());
    EXPECT_TRUE(clean.empty()) << Describe(clean);
}

TEST_F(ContentValidationTest, AMissingContentFolderIsAFinding) {
    auto findings = ContentValidator::ValidateAll((BrokenFixture() / "no-such-folder").string());
    // ASSERT, because the next line indexes the first finding. An empty result here would look the
    // same as valid content.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].message.find("does not exist"), std::string::npos);
}

}  // namespace
