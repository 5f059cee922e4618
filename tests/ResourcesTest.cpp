// Resources by path: the file each kind loads from, caching and unloading,
// sprite sidecars, materials, templates and missing resources.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <set>
#include <typeindex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/ImageData.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/TextAsset.h"
#include "tests/FreshRuntime.h"
#include "tests/TestContent.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Fixture paths start from this source file's own folder, so they do not depend on the directory
// the tests are started from: Fixture("basic") is data/scenes/basic beside this file.
fs::path Fixture(const char* name) { return fs::path(__FILE__).parent_path() / "data" / "scenes" / name; }

// Records the text of each error logged between its construction and its destruction. The listener
// holds this object's address, so use it as a local in place and do not copy or move it.
struct ErrorCapture {
    std::vector<std::string> errors;
    int id = 0;
    ErrorCapture() {
        id = Log::AddListener([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
        });
    }
    // The destructor body runs before the members are destroyed, so the listener is gone before
    // the vector it writes to.
    ~ErrorCapture() { Log::RemoveListener(id); }
};

// Starts each test on a reset runtime with the "basic" fixture as content root. Tests that need
// another root just set it, because TearDown puts the default back. The extra content roots are
// not restored here.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetRuntime();
        Resources::SetContentRoot(Fixture("basic").string());
        // Several tests provoke errors on purpose. This only quiets the printed output: log
        // listeners still receive each line, which ErrorCapture depends on.
        Log::SetPrintEnabled(false);
    }
    void TearDown() override {
        // An empty root means the built-in content folder. Changing the root also unloads what the
        // test cached, so no fixture asset is left for the next test.
        Resources::SetContentRoot("");
        TestSupport::ResetRuntime();
        Log::SetPrintEnabled(true);
    }
};

TEST_F(ResourcesTest, TheContentRootDefaultsToTheSourceContentFolder) {
    // SetUp passed the root without a trailing slash; both getters add one, so callers can append
    // a relative path directly.
    EXPECT_EQ(Resources::ContentRoot(), Fixture("basic").string() + "/");
    EXPECT_EQ(Resources::ResourcesRoot(), Fixture("basic").string() + "/resources/");
    Resources::SetContentRoot("");
    EXPECT_EQ(Resources::ContentRoot(), std::string(LUMIVARRA_CONTENT_DIR) + "/");
}

TEST_F(ResourcesTest, TextLoadsFromTxtThenJsonThenTheExactName) {
    struct Case {
        const char* path;
        const char* name;
        const char* text;
    };
    // A .txt or .json ending is left out of the asset's name, so "Texts/Quiz" and
    // "Texts/Quiz.json" both give "Quiz". A file found only by its exact name keeps its ending, as
    // "raw.csv" does.
    const Case cases[] = {
        {"Texts/Hello", "Hello", "Hello, world\n"},  // the byte-order mark is dropped
        {"Texts/Quiz", "Quiz", "{\"questions\": 3}\n"},
        {"Texts/Quiz.json", "Quiz", "{\"questions\": 3}\n"},
        {"Texts/raw.csv", "raw.csv", "a,b\n1,2\n"},
    };
    for (const Case& c : cases) {
        std::shared_ptr<TextAsset> t = Resources::LoadText(c.path);
        ASSERT_NE(t, nullptr) << c.path;
        EXPECT_EQ(t->name, c.name) << c.path;
        EXPECT_EQ(t->text, c.text) << c.path;
    }
}

TEST_F(ResourcesTest, LoadsAreCachedUntilUnloaded) {
    auto text = Resources::LoadText("Texts/Hello");
    // Comparing shared pointers compares addresses, so this proves the second load returned the
    // same object and not merely equal text.
    EXPECT_EQ(Resources::LoadText("Texts/Hello"), text);
    auto clip = Resources::Load<AudioClip>("Sounds/Beep");
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Beep"), clip);
    GameObject* panel = Resources::LoadTemplate("PanelPrefabs/Panel");
    ASSERT_NE(panel, nullptr);
    // Taken before the unload, because the raw pointer must not be used once the template is
    // destroyed, while the weak reference can still be asked and then gives null.
    WeakRef<GameObject> oldPanel(panel);
    EXPECT_EQ(Resources::LoadTemplate("PanelPrefabs/Panel"), panel);

    Resources::Unload("Texts/Hello");
    Resources::Unload("PanelPrefabs/Panel");
    auto reloaded = Resources::LoadText("Texts/Hello");
    ASSERT_NE(reloaded, nullptr);
    // The old asset is still held by text, so its address cannot be reused and a different pointer
    // really means a new load. The clip check after the root change relies on the same thing.
    EXPECT_NE(reloaded, text);
    EXPECT_EQ(text->text, reloaded->text);  // holders keep theirs
    EXPECT_EQ(oldPanel.Get(), nullptr);     // an unloaded template is destroyed
    EXPECT_NE(Resources::LoadTemplate("PanelPrefabs/Panel"), nullptr);
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Beep"), clip);  // other paths stay cached

    // Even setting the root it already has empties the cache.
    Resources::SetContentRoot(Fixture("basic").string());  // unloads everything
    EXPECT_NE(Resources::Load<AudioClip>("Sounds/Beep"), clip);
}

// A second content root (the tests' own scenes live in one): what the content
// root lacks is found there, what both have comes from the content root, and
// the first scene is only ever the content root's.
TEST_F(ResourcesTest, ExtraContentRootsAreSearchedAfterTheContentRoot) {
    // The process id keeps test runs going on at the same time out of each other's folders;
    // remove_all clears anything an earlier run with the same id left behind.
    const fs::path extra = fs::temp_directory_path() / ("lumivarra-extra-root-" + std::to_string(::getpid()));
    fs::remove_all(extra);
    fs::create_directories(extra / "resources" / "Texts");
    fs::create_directories(extra / "resources" / "Pictures");
    fs::create_directories(extra / "scenes");
    // Each stream is a temporary, so its file is flushed and closed at the end of the statement,
    // before anything reads it. Hello exists in both roots to test which one wins; OnlyHere exists
    // only in this one.
    std::ofstream(extra / "resources" / "Texts" / "Hello.txt") << "from the extra root\n";
    std::ofstream(extra / "resources" / "Texts" / "OnlyHere.txt") << "only in the extra root\n";
    fs::copy_file(Fixture("basic") / "resources" / "Sprites" / "Star.png", extra / "resources" / "Pictures" / "Star.png");
    fs::copy_file(Fixture("basic") / "resources" / "Sprites" / "Star.sprite.json", extra / "resources" / "Pictures" / "Star.sprite.json");
    std::ofstream(extra / "scenes" / "Delta.scene") << R"({"objects": [{"name": "FromTheExtraRoot"}]})";
    // Alpha is also a scene of the content root, so it tests precedence, while Delta tests the
    // fallback. The FirstScene.txt written next names Delta so that the test can show it is
    // ignored.
    std::ofstream(extra / "scenes" / "Alpha.scene") << R"({"objects": []})";
    std::ofstream(extra / "scenes" / "FirstScene.txt") << "Delta\n";
    // TearDown does not reset the extra roots, so this destructor does, also when a failed ASSERT
    // leaves the test early.
    struct Restore {
        ~Restore() { Resources::SetExtraContentRoots(TestContent::Roots()); }
    } restore;

    // With no extra roots neither name is found, which proves that the later hits come from the
    // new folder.
    Resources::SetExtraContentRoots({});
    EXPECT_FALSE(Resources::Exists("Texts/OnlyHere", ResourceKind::Text));
    EXPECT_FALSE(Scenes::Exists("Delta"));

    Resources::SetExtraContentRoots({extra.string()});
    // The list is in search order, content root first, and each entry gets its trailing slash.
    EXPECT_EQ(Resources::ContentRoots(), (std::vector<std::string>{Fixture("basic").string() + "/", extra.string() + "/"}));
    ASSERT_NE(Resources::LoadText("Texts/OnlyHere"), nullptr);
    EXPECT_EQ(Resources::LoadText("Texts/OnlyHere")->text, "only in the extra root\n");
    EXPECT_EQ(Resources::LoadText("Texts/Hello")->text, "Hello, world\n");  // the content root wins
    auto star = Resources::Load<Sprite>("Pictures/Star");  // its sidecar is read beside it
    ASSERT_NE(star, nullptr);
    // Both values differ from the defaults a sprite without a sidecar gets, a pivot of (0.5, 0.5)
    // and 100 pixels per unit, so they can only have come from the copied sidecar.
    EXPECT_EQ(star->pivot, Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(star->pixelsPerUnit, 50.0f);

    EXPECT_TRUE(Scenes::Exists("Delta"));
    EXPECT_EQ(Scenes::ScenePath("Delta"), extra.string() + "/scenes/Delta.scene");
    EXPECT_EQ(Scenes::ScenePath("Alpha"), Fixture("basic").string() + "/scenes/Alpha.scene");
    // The names of both roots are merged and sorted, and Alpha appears once although both roots
    // have it.
    EXPECT_EQ(Scenes::SceneNames(), (std::vector<std::string>{"Alpha", "Beta", "Delta", "Gamma", "Instances"}));
    EXPECT_EQ(Scenes::FirstSceneName(), "Beta");
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Delta"));
    EXPECT_NE(GameObject::Find("FromTheExtraRoot"), nullptr);

    Resources::SetContentRoot(Fixture("basic").string());  // keeps the extra roots
    EXPECT_TRUE(Resources::Exists("Texts/OnlyHere", ResourceKind::Text));
    fs::remove_all(extra);
}

// After a scene change the resources only the replaced scene used are freed
// (memory holds the scene on screen, not every scene seen); what the new
// scene or anything else still holds stays cached, and nothing is freed
// without a scene change.
TEST_F(ResourcesTest, ASceneChangeFreesWhatOnlyTheReplacedSceneUsed) {
    const fs::path root = fs::temp_directory_path() / ("lumivarra-unused-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "resources" / "Img");
    fs::create_directories(root / "scenes");
    // 4 by 4 pixels with four channels make 64 bytes.
    const std::vector<uint8_t> px(4 * 4 * 4, 200);
    // Each name tells how the sprite is kept: by a pointer in this test, by both scenes, by one
    // scene only, or by nothing once code has loaded it.
    for (const char* name : {"Held", "Both", "OnlyOne", "OnlyTwo", "ByCode"})
        ASSERT_TRUE(SavePNG((root / "resources" / "Img" / (std::string(name) + ".png")).string(), 4, 4, px.data()));
    // Writes a scene with one SpriteRenderer object per name. The comma goes in only when objects
    // already has text, so the list stays valid JSON without a trailing comma.
    auto scene = [](std::initializer_list<const char*> sprites) {
        std::string objects;
        for (const char* s : sprites)
            objects += std::string(objects.empty() ? "" : ",") + R"({"name": ")" + s +
                       R"(", "components": [{"type": "SpriteRenderer", "sprite": "Img/)" + s + R"("}]})";
        return R"({"objects": [)" + objects + "]}";
    };
    std::ofstream(root / "scenes" / "One.scene") << scene({"Held", "Both", "OnlyOne"});
    std::ofstream(root / "scenes" / "Two.scene") << scene({"Both", "OnlyTwo"});
    Resources::SetContentRoot(root.string());
    // Asks for the Sprite type alone, so textures cached under the same paths are not counted.
    const auto cached = [] { return Resources::CachedPaths(std::type_index(typeid(Sprite))); };
    using Paths = std::set<std::string>;

    ASSERT_TRUE(Scenes::LoadSceneImmediately("One"));
    TestSupport::StepFrames(0.02);
    EXPECT_EQ(cached(), (Paths{"Img/Both", "Img/Held", "Img/OnlyOne"}));
    // This pointer is what must keep Held cached later, since scene Two does not use it.
    const std::shared_ptr<Sprite> held = Resources::Load<Sprite>("Img/Held");  // kept by someone else
    // The returned pointer is dropped at the end of the statement, so neither the scene nor the
    // test holds ByCode any more.
    ASSERT_NE(Resources::Load<Sprite>("Img/ByCode"), nullptr);                 // loaded and let go
    // Several frames pass with ByCode unused, to show that lack of use alone does not free it.
    TestSupport::StepFrames(0.02, 3);
    EXPECT_EQ(cached().count("Img/ByCode"), 1u) << "freed without a scene change";

    // The change asked for here has taken place once a frame has been stepped, so the checks come
    // after StepFrames.
    ASSERT_TRUE(Scenes::LoadScene("Two"));
    TestSupport::StepFrames(0.02);
    EXPECT_EQ(Scenes::GetActiveSceneName(), "Two");
    // Before the change the cache held Both, ByCode, Held and OnlyOne. OnlyOne and ByCode go, Both
    // stays through the new scene, Held stays through the local pointer, and OnlyTwo is added.
    EXPECT_EQ(cached(), (Paths{"Img/Both", "Img/Held", "Img/OnlyTwo"}));
    EXPECT_EQ(Resources::Load<Sprite>("Img/Held"), held);
    ASSERT_NE(Resources::Load<Sprite>("Img/OnlyOne"), nullptr) << "loaded again from its file";
    fs::remove_all(root);
}

TEST_F(ResourcesTest, ASpriteSidecarSetsPivotPixelsPerUnitAndBorders) {
    auto star = Resources::Load<Sprite>("Sprites/Star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->name, "Star");
    EXPECT_EQ(star->rect, Rect(0, 0, 8, 4));
    EXPECT_EQ(star->pivot, Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(star->pixelsPerUnit, 50.0f);
    EXPECT_EQ(star->border, Vec4(1, 1, 2, 2));
    // World size is pixels divided by pixels per unit: 8 by 4 pixels at 50 per unit give 0.16 by
    // 0.08.
    EXPECT_EQ(star->WorldSize(), Vec2(8.0f / 50.0f, 4.0f / 50.0f));

    auto plain = Resources::Load<Sprite>("Sprites/Plain");  // no sidecar: the defaults
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->rect, Rect(0, 0, 16, 16));
    EXPECT_EQ(plain->pivot, Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(plain->pixelsPerUnit, 100.0f);
    EXPECT_FALSE(plain->HasBorder());
}

TEST_F(ResourcesTest, AMaterialReadsItsShaderColourAndNamedParameters) {
    auto m = Resources::Load<Material>("Materials/Glow");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, "Glow");
    EXPECT_EQ(m->kind, ShaderKind::Lit);
    EXPECT_NEAR(m->color.r, 1.0f, 1e-6f);
    // A green of 128 on the 0 to 255 scale becomes about 0.502, so it is compared with a small
    // tolerance and not with 0.5.
    EXPECT_NEAR(m->color.g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(m->color.b, 0.0f, 1e-6f);
    EXPECT_TRUE(m->transparent);
    EXPECT_FLOAT_EQ(m->GetFloat("_EmissionStrength"), 2.5f);
    EXPECT_EQ(m->GetVector("_LightDir"), Vec4(0, 0, 1, 0));
    EXPECT_EQ(m->GetColor("_Tint"), Color(0, 1, 0, 0.5f));
}

TEST_F(ResourcesTest, ClipsLoadFromOggOrWav) {
    for (const char* path : {"Sounds/Beep", "Sounds/Click"}) {
        auto clip = Resources::Load<AudioClip>(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->Frames(), 0) << path;
    }
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/Beep")->Name(), "Beep");
    // The tolerance accepts lengths from 0.018 to 0.022.
    EXPECT_NEAR(Resources::Load<AudioClip>("Sounds/Click")->Length(), 0.02f, 0.002f);
}

TEST_F(ResourcesTest, ATemplateIsNamedAfterItsFileAndCopiesAreClones) {
    GameObject* named = Resources::LoadTemplate("Other/Named");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetName(), "Named");
    EXPECT_TRUE(named->IsAsset());
    ASSERT_NE(named->GetTransform()->Find("Child"), nullptr);
    // Instantiate copies the whole hierarchy and adds "(Clone)" to the template's name. The copy
    // is an ordinary object that GameObject::Find can reach.
    GameObject* copy = Instantiate(named);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Named(Clone)");
    EXPECT_NE(copy->GetTransform()->Find("Child"), nullptr);
    EXPECT_EQ(GameObject::Find("Named(Clone)"), copy);
}

// Each missing resource answers null with one error line naming its path.
TEST_F(ResourcesTest, AMissingResourceAnswersNullWithOneErrorLine) {
    struct Case {
        const char* kind;
        // The load is wrapped in a function so that it runs inside the loop, after that case's
        // ErrorCapture has started listening.
        std::function<bool()> loadIsNull;
    };
    const Case cases[] = {
        {"template", [] { return Resources::LoadTemplate("Missing/Thing") == nullptr; }},
        {"sprite", [] { return Resources::Load<Sprite>("Missing/Thing") == nullptr; }},
        {"texture", [] { return Resources::Load<Texture>("Missing/Thing") == nullptr; }},
        {"clip", [] { return Resources::Load<AudioClip>("Missing/Thing") == nullptr; }},
        {"text", [] { return Resources::LoadText("Missing/Thing") == nullptr; }},
        {"material", [] { return Resources::Load<Material>("Missing/Thing") == nullptr; }},
    };
    for (const Case& c : cases) {
        // A new capture for each case counts only that load's errors. All kinds ask for the same
        // path, so this also shows that one kind's miss does not silence the next kind's error.
        ErrorCapture log;
        EXPECT_TRUE(c.loadIsNull()) << c.kind;
        ASSERT_EQ(log.errors.size(), 1u) << c.kind;
        EXPECT_NE(log.errors[0].find("'Missing/Thing'"), std::string::npos) << log.errors[0];
    }
}

// Every read of a resource (not a cache hit) writes one trace line: its
// kind, path, the file found and whether it loaded, so that a scripted run
// knows what it read even where nothing was logged.
TEST_F(ResourcesTest, EveryReadWritesATraceLineWithItsFileAndWhetherItLoaded) {
    const fs::path root = fs::temp_directory_path() / ("lumivarra-resource-trace-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "resources");
    // Works on a copy, so that a broken sound can be added without touching the shared fixture.
    fs::copy(Fixture("basic") / "resources", root / "resources", fs::copy_options::recursive);
    // The file exists but cannot be decoded. This separates a failed read, which still names its
    // file, from a missing resource, which has no file to name.
    std::ofstream(root / "resources" / "Sounds" / "Broken.wav") << "RIFF and then nothing a sound could be";
    Resources::SetContentRoot(root.string());
    std::vector<nlohmann::json> lines;
    const int id = Trace::AddListener([&lines](const std::string& line) {
        nlohmann::json j = nlohmann::json::parse(line);
        // Other kinds of trace line may arrive during a load; only the resource ones are counted.
        if (j.value("type", "") == "resource") lines.push_back(j);
    });
    struct Case {
        std::function<void()> load;
        const char* kind;
        const char* path;
        const char* file;
        const char* result;
    };
    // The expected file is relative to the resources folder and includes the ending that was
    // found.
    const Case cases[] = {
        {[] { Resources::LoadText("Texts/Hello"); }, "text", "Texts/Hello", "Texts/Hello.txt", "ok"},
        {[] { Resources::Load<AudioClip>("Sounds/Click"); }, "audio clip", "Sounds/Click", "Sounds/Click.wav", "ok"},
        {[] { Resources::LoadTemplate("PanelPrefabs/Panel"); }, "template", "PanelPrefabs/Panel",
         "PanelPrefabs/Panel.prefab", "ok"},
        {[] { Resources::Load<Material>("Materials/Glow"); }, "material", "Materials/Glow", "Materials/Glow.mat", "ok"},
        {[] { Resources::Load<AudioClip>("Sounds/Broken"); }, "audio clip", "Sounds/Broken", "Sounds/Broken.wav",
         "failed"},
        {[] { Resources::Load<Sprite>("Missing/Thing"); }, "sprite", "Missing/Thing", "", "failed"},
        {[] { Resources::LoadTemplate("Missing/Thing"); }, "template", "Missing/Thing", "", "failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Clearing before each load makes the count below that of a single read.
        lines.clear();
        c.load();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].value("kind", ""), c.kind);
        EXPECT_EQ(lines[0].value("path", ""), c.path);
        // The fallback "?" differs from the empty file expected for a missing resource, so a line
        // that lacks the field fails here and does not pass as empty.
        EXPECT_EQ(lines[0].value("file", "?"), c.file);
        EXPECT_EQ(lines[0].value("result", ""), c.result);
    }
    // Both were read successfully in the loop above and are still cached, so loading them again
    // must add no line.
    lines.clear();
    Resources::LoadText("Texts/Hello");
    Resources::LoadTemplate("PanelPrefabs/Panel");
    EXPECT_TRUE(lines.empty()) << "a cache hit reads nothing";
    Trace::RemoveListener(id);
    Resources::SetContentRoot("");
    fs::remove_all(root);
}

TEST_F(ResourcesTest, ExistsLooksForTheFilesOfEachKindInsideTheResourcesFolder) {
    EXPECT_TRUE(Resources::Exists("Sprites/Star"));
    EXPECT_TRUE(Resources::Exists("Sprites/Star", ResourceKind::Sprite));
    // One image file answers for both the sprite and the texture kind, but not for the clip kind
    // checked next.
    EXPECT_TRUE(Resources::Exists("Sprites/Star", ResourceKind::Texture));
    EXPECT_FALSE(Resources::Exists("Sprites/Star", ResourceKind::Clip));
    EXPECT_TRUE(Resources::Exists("PanelPrefabs/Panel", ResourceKind::Template));
    EXPECT_TRUE(Resources::Exists("Sounds/Click", ResourceKind::Clip));
    EXPECT_TRUE(Resources::Exists("Materials/Glow", ResourceKind::Material));
    EXPECT_TRUE(Resources::Exists("Texts/raw.csv"));
    EXPECT_FALSE(Resources::Exists("Sprites"));  // a folder is not a resource
    EXPECT_FALSE(Resources::Exists("Nothing/Here"));
    EXPECT_FALSE(Resources::Exists(""));
    // Paths never leave the resources folder.
    EXPECT_FALSE(Resources::Exists("../resources/Sprites/Star"));
    // Both dotted paths lead back to the real Star image, so they are refused for containing "..",
    // not for where they end.
    EXPECT_FALSE(Resources::Exists("Sprites/../../resources/Sprites/Star"));
    // Text also accepts an exact file name without adding an ending, so this kind is the one that
    // could match an absolute path.
    EXPECT_FALSE(Resources::Exists("/etc/passwd", ResourceKind::Text));
}

TEST_F(ResourcesTest, ProbeChecksFilesWithoutLoadingThem) {
    // Probe is handed the resources folder itself, with its trailing slash; the content root stays
    // on "basic" throughout.
    std::string broken = Fixture("broken").string() + "/resources/";
    struct Case {
        const char* path;
        ResourceKind kind;
        const char* problem;  // "" = fine
    };
    const Case cases[] = {
        {"Sprites/Good", ResourceKind::Sprite, ""},
        {"Sounds/Good", ResourceKind::Clip, ""},
        {"Bad/Panel", ResourceKind::Template, ""},
        {"Sprites/NotAnImage", ResourceKind::Sprite, "is not a readable image"},
        {"Sounds/Fake", ResourceKind::Clip, "is neither Ogg Vorbis nor WAV"},
        {"Materials/BadTex", ResourceKind::Material, "missing texture 'Sprites/Missing'"},
        {"Sprites/Missing", ResourceKind::Sprite, "missing sprite 'Sprites/Missing'"},
    };
    // Counted before and after the probes, because checking a template must not leave any objects
    // in the world.
    int before = World::Get().ObjectCount();
    for (const Case& c : cases) {
        std::string problem;
        bool ok = Resources::Probe(broken, c.path, c.kind, problem);
        if (*c.problem) {
            EXPECT_FALSE(ok) << c.path;
            // Only part of the message is matched, so its other wording may change without
            // breaking the test.
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.path << ": " << problem;
        } else {
            EXPECT_TRUE(ok) << c.path << ": " << problem;
        }
    }
    EXPECT_EQ(World::Get().ObjectCount(), before);
}

TEST_F(ResourcesTest, ATemplateThatContainsItselfIsRefusedWithoutLooping) {
    Resources::SetContentRoot(Fixture("broken").string());
    ErrorCapture log;
    // The template itself still loads. Only the nested instance of itself is left out, which gives
    // zero children and a single error.
    GameObject* loop = Resources::LoadTemplate("Bad/Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->GetTransform()->GetChildCount(), 0);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("'Bad/Loop' contains an instance of itself"), std::string::npos) << log.errors[0];
}

TEST_F(ResourcesTest, WithoutARendererTexturesAreEmptyAndSaySoOnce) {
    ASSERT_FALSE(Renderer::IsInitialized());
    std::vector<std::string> warnings;
    int id = Log::AddListener([&](LogLevel level, const std::string& text) {
        // Errors are collected too, so the count of one below also proves that none of these loads
        // logged an error.
        if (level != LogLevel::Info) warnings.push_back(text);
    });
    EXPECT_EQ(Resources::Load<Texture>("Sprites/Star"), nullptr);
    EXPECT_EQ(Resources::Load<Texture>("Sprites/Star"), nullptr);
    // A sprite still loads without a renderer, only its texture stays null, and it must not repeat
    // the warning already given for Star.
    auto sprite = Resources::Load<Sprite>("Sprites/Plain");
    // Removed before the ASSERTs that could leave the test, since the listener refers to the local
    // vector.
    Log::RemoveListener(id);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture, nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("texture 'Sprites/Star' left empty"), std::string::npos) << warnings[0];
}

// With a GL context: textures upload, sprites carry them, and a sprite loaded
// before the renderer ran gets its texture at its next load.
TEST_F(ResourcesTest, WithARendererSpritesAndTexturesCarryTheirTexture) {
    // Loaded while no renderer runs, and kept, so the test can later see this very object receive
    // its texture.
    auto early = Resources::Load<Sprite>("Sprites/Plain");
    ASSERT_NE(early, nullptr);
    ASSERT_EQ(early->texture, nullptr);

    fs::path data = fs::temp_directory_path() / ("lumivarra-resources-gl-" + std::to_string(::getpid()));
    PlatformConfig config;
    config.headless = true;
    config.width = 64;
    config.height = 64;
    config.dataFolderOverride = data.string();
    // The renderer is tried only when the platform came up. If either fails, the platform is shut
    // down and the test is skipped, so machines without a usable GL context do not report a
    // failure.
    if (!Platform::Init(config) || !Renderer::Init()) {
        Platform::Shutdown();
        GTEST_SKIP() << "no headless GL ES 3 context";
    }
    auto texture = Resources::Load<Texture>("Sprites/Star");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->Height(), 4);
    EXPECT_EQ(Resources::Load<Texture>("Sprites/Star"), texture);
    auto star = Resources::Load<Sprite>("Sprites/Star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->texture, texture);  // sprite and texture of one path share the upload
    EXPECT_EQ(star->UvRect(), Vec4(0, 0, 1, 1));
    // The next load returns the same cached sprite and fills in its texture, so earlier holders
    // such as early see it without loading again.
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/Plain"), early);
    ASSERT_NE(early->texture, nullptr);
    EXPECT_EQ(early->texture->Width(), 16);

    // The cache, the local texture pointer and both sprites share ownership of the uploads. All of
    // them let go here, while the GL context still exists, and only then do the renderer and the
    // platform shut down.
    Resources::UnloadAll();
    texture.reset();
    star.reset();
    early.reset();
    Renderer::Shutdown();
    Platform::Shutdown();
    std::error_code ec;
    // The error_code overload does not throw if the folder is missing or cannot be removed.
    fs::remove_all(data, ec);
}

}  // namespace
