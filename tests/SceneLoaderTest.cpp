// Scene data: the component registry, field codecs, references, templates,
// creation order, scene loading by name and data-bound callbacks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Callback.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/ContentValidator.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/TextAsset.h"
#include "tests/FreshRuntime.h"
#include "tests/TestContent.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// The test components write here instead of into their own fields, so entries from OnDisable and
// OnDestroy can still be read after the component is gone. SetUp clears it, and tests clear it
// again midway to drop the entries that loading produced.
std::vector<std::string> g_log;

// ----- test-only components -----

class TestMarker : public Component {
public:
    // The label opens each entry, so a test can tell which object received a call when several
    // carry this component.
    std::string label;
    void Hit(int n) { g_log.push_back(label + ":Hit(" + std::to_string(n) + ")"); }
    void Ping() { g_log.push_back(label + ":Ping"); }
    // std::to_string writes six decimals, and the first four characters are kept: 0.25 becomes
    // "0.250000" and then "0.25". A value of 10 or more would keep one decimal.
    void SetRatio(float f) { g_log.push_back(label + ":SetRatio(" + std::to_string(f).substr(0, 4) + ")"); }
    void SetFlag(bool b) { g_log.push_back(label + ":SetFlag(" + (b ? "true" : "false") + ")"); }
    // Say and SayCopy differ only in how they take the string. Both forms must register as a
    // String parameter.
    void Say(const std::string& s) { g_log.push_back(label + ":Say(" + s + ")"); }
    void SayCopy(std::string s) { g_log.push_back(label + ":SayCopy(" + s + ")"); }
};
// The strings given here are the keys and method names that scene JSON uses. Renaming a member
// leaves the data valid, while changing a string breaks every scene text in these tests that uses
// it.
ENGINE_COMPONENT(TestMarker) {
    t.Field("label", &TestMarker::label)
        .Method("Hit", &TestMarker::Hit)
        .Method("Ping", &TestMarker::Ping)
        .Method("SetRatio", &TestMarker::SetRatio)
        .Method("SetFlag", &TestMarker::SetFlag)
        .Method("Say", &TestMarker::Say)
        .Method("SayCopy", &TestMarker::SayCopy);
}

// A second class with a method of the same name, to see which one is called.
class TestEcho : public Component {
public:
    void Ping() { g_log.push_back("echo:Ping"); }
};
ENGINE_COMPONENT(TestEcho) { t.Method("Ping", &TestEcho::Ping); }

// The order matters, because scene data may also give the mode as a number: 2 has to mean Filled.
enum class BagMode { Simple, Sliced, Filled };

// Holds a field for each kind of value the scene data tests read, so one component is enough to
// exercise the codecs. The members are public because the registration below takes pointers to
// them from outside the class.
class TestFieldBag : public Component {
public:
    float f = 0;
    double d = 0;
    int i = 0;
    bool b = false;
    std::string s;
    Vec2 v2{0};
    Vec3 v3{0};
    Vec4 v4{0};
    Quat q{1, 0, 0, 0};
    Color c = Color::Black();
    BagMode mode = BagMode::Simple;
    std::vector<int> ints;
    std::vector<Vec3> points;
    std::vector<std::string> names;
    // std::vector<bool> packs its elements and hands out proxies instead of bool&, so code that
    // reads elements in place through a reference does not work for it. That makes it a case apart
    // from the other vectors.
    std::vector<bool> flags;
    // other and marker are written the same way in JSON, as the name of an object. The field's
    // type decides whether the object itself or its TestMarker is stored.
    WeakRef<GameObject> other;
    WeakRef<TestMarker> marker;
    std::vector<WeakRef<GameObject>> list;
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<Material> material;
    std::shared_ptr<TextAsset> text;
    Callback onPress;
};
// These registrations decide what the loader accepts: a key that is not listed here is reported as
// an unknown field. The mode entry also pairs each JSON name with its enum value.
ENGINE_COMPONENT(TestFieldBag) {
    t.Field("f", &TestFieldBag::f)
        .Field("d", &TestFieldBag::d)
        .Field("i", &TestFieldBag::i)
        .Field("b", &TestFieldBag::b)
        .Field("s", &TestFieldBag::s)
        .Field("v2", &TestFieldBag::v2)
        .Field("v3", &TestFieldBag::v3)
        .Field("v4", &TestFieldBag::v4)
        .Field("q", &TestFieldBag::q)
        .Field("c", &TestFieldBag::c)
        .Enum("mode", &TestFieldBag::mode, {{"Simple", BagMode::Simple}, {"Sliced", BagMode::Sliced}, {"Filled", BagMode::Filled}})
        .Field("ints", &TestFieldBag::ints)
        .Field("points", &TestFieldBag::points)
        .Field("names", &TestFieldBag::names)
        .Field("flags", &TestFieldBag::flags)
        .Field("other", &TestFieldBag::other)
        .Field("marker", &TestFieldBag::marker)
        .Field("list", &TestFieldBag::list)
        .Field("sprite", &TestFieldBag::sprite)
        .Field("texture", &TestFieldBag::texture)
        .Field("clip", &TestFieldBag::clip)
        .Field("material", &TestFieldBag::material)
        .Field("text", &TestFieldBag::text)
        .Field("onPress", &TestFieldBag::onPress);
}

// Records its hooks as "label:Hook" in g_log.
class TestRecorder : public Component {
public:
    std::string label;
    WeakRef<GameObject> other;
    // These let a test run its own code at a chosen point inside a frame, for example to ask for a
    // scene load in the middle of Update. An empty function is skipped.
    std::function<void(TestRecorder*)> onUpdate, onLateUpdate;
    // The name of other is part of the entry, so the log itself proves whether the reference was
    // already set when Awake ran. Without a live reference the entry is a plain "label:Awake".
    void Awake() override { g_log.push_back(label + ":Awake" + (other ? "(other=" + other->GetName() + ")" : "")); }
    void OnEnable() override { g_log.push_back(label + ":OnEnable"); }
    void Start() override { g_log.push_back(label + ":Start"); }
    void Update() override {
        g_log.push_back(label + ":Update");
        if (onUpdate) onUpdate(this);
    }
    // Unlike the other hooks this one logs nothing, so tests that compare a whole frame's log do
    // not need to list it.
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate(this);
    }
    void OnDisable() override { g_log.push_back(label + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(label + ":OnDestroy"); }
};
ENGINE_COMPONENT(TestRecorder) { t.Field("label", &TestRecorder::label).Field("other", &TestRecorder::other); }

// A scene controller: wakes before the rest of its scene, starts after it.
class TestBoot : public TestRecorder {
public:
    // Lower numbers go first in both orders. With the recorder's own values left as they are, -100
    // wakes this component ahead of its scene and 100 starts it behind the rest.
    int CreationOrder() const override { return -100; }
    int StartOrder() const override { return 100; }
};
ENGINE_COMPONENT(TestBoot) { t.Base<TestRecorder>(); }

// The path is built from the location of this source file, so the fixtures are read from the
// source tree and not from a copy beside the test program.
fs::path FixtureRoot() { return fs::path(__FILE__).parent_path() / "data" / "scenes" / "basic"; }

// Collects log lines while alive.
struct LogCapture {
    std::vector<std::pair<LogLevel, std::string>> lines;
    int id = 0;
    LogCapture() {
        // The listener holds this object's address, so a LogCapture must stay where it was
        // created. A copy would share the id, and whichever was destroyed first would end the
        // capture for both.
        id = Log::AddListener([this](LogLevel level, const std::string& text) { lines.emplace_back(level, text); });
    }
    ~LogCapture() { Log::RemoveListener(id); }
    // The level must match exactly and the needle may stand anywhere in the line. Tests mostly ask
    // for exactly 1, so a repeated message fails just as a missing one does.
    int Count(LogLevel level, const std::string& needle) const {
        int n = 0;
        for (auto& [l, t] : lines)
            if (l == level && t.find(needle) != std::string::npos) ++n;
        return n;
    }
    int CountAtLeast(LogLevel level) const {
        int n = 0;
        for (auto& [l, t] : lines)
            if (l >= level) ++n;
        return n;
    }
    // Joins the captured lines into one text. The tests stream it into their assertions, so a
    // wrong count shows what was really logged.
    std::string All() const {
        std::string out;
        for (auto& [l, t] : lines) out += std::string(Log::LevelName(l)) + ": " + t + "\n";
        return out;
    }
};

// Entries of g_log without per-frame Update lines.
std::vector<std::string> Hooks() {
    std::vector<std::string> out;
    // Entries are dropped by their text, so whatever a listener or a test adds, such as
    // "loaded:Beta:Beta", stays in its place among the hooks.
    for (auto& e : g_log)
        if (e.find(":Update") == std::string::npos) out.push_back(e);
    return out;
}

template <class T>
T* FindComponent(const std::string& objectName) {
    // Returns null both when no such object is found and when it lacks the component. Callers that
    // go on to use the result assert it first.
    GameObject* go = GameObject::Find(objectName);
    return go ? go->GetComponent<T>() : nullptr;
}

// Builds one scene from text; returns its roots.
std::vector<GameObject*> Load(const std::string& text) {
    std::vector<GameObject*> roots;
    // An EXPECT is used because gtest's ASSERT macros return without a value and do not compile in
    // a function that returns one. After a failure the test goes on, which is why callers check
    // the number of roots before indexing.
    EXPECT_TRUE(SceneLoader::LoadSceneText(text, "inline.scene", &roots));
    return roots;
}

constexpr double kDt = 1.0 / 60.0;

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetRuntime();
        // Names in the scene texts, such as "Sprites/Star", are looked up under this root, so
        // tests that use resources depend on it being set.
        Resources::SetContentRoot(FixtureRoot().string());
        g_log.clear();
        // Many tests provoke warnings and errors on purpose. This keeps them off the output, while
        // listeners such as LogCapture still receive the lines.
        Log::SetPrintEnabled(false);
    }
    void TearDown() override {
        TestSupport::ResetRuntime();
        // The content root and the print switch are global, so they are put back for whatever test
        // runs next in the same process.
        Resources::SetContentRoot("");
        Log::SetPrintEnabled(true);
    }
};

// ----- registry -----

TEST_F(SceneLoaderTest, RegisteredTypesAreFoundByNameWithTheirFieldsAndMethods) {
    const RegisteredType* bag = ComponentRegistry::Find("TestFieldBag");
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->Name(), "TestFieldBag");
    EXPECT_NE(bag->FindField("onPress"), nullptr);
    EXPECT_EQ(bag->FindField("nope"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find("NoSuchType"), nullptr);
    // Lookup by name, by C++ type and by type_info must give the same pointer, not merely equal
    // contents: the tests and the loader compare types by address.
    EXPECT_EQ(ComponentRegistry::Of<TestFieldBag>(), bag);
    EXPECT_EQ(ComponentType::ForTypeId(typeid(TestFieldBag)), bag);
    // A component added by code carries its registered type, so it can be copied.
    GameObject* go = GameObject::Create("Bag");
    EXPECT_EQ(go->AddComponent<TestFieldBag>()->GetType(), bag);

    const RegisteredType* marker = ComponentRegistry::Find("TestMarker");
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->FindMethod("Hit"), nullptr);
    // The parameter kind comes from the method's C++ signature. A const reference and a plain
    // string both count as String, and a method without a parameter is None.
    EXPECT_EQ(marker->FindMethod("Hit")->parameter, ArgKind::Int);
    EXPECT_EQ(marker->FindMethod("Say")->parameter, ArgKind::String);
    EXPECT_EQ(marker->FindMethod("SayCopy")->parameter, ArgKind::String);
    EXPECT_EQ(marker->FindMethod("Ping")->parameter, ArgKind::None);

    // Base<TestRecorder>() gives TestBoot the recorder's fields.
    const RegisteredType* boot = ComponentRegistry::Find("TestBoot");
    ASSERT_NE(boot, nullptr);
    // The base is recorded as the same registered type that a lookup by name returns, and the IsA
    // check below relies on that identity.
    EXPECT_EQ(boot->BaseType(), ComponentRegistry::Find("TestRecorder"));
    EXPECT_NE(boot->FindField("label"), nullptr);
    EXPECT_NE(boot->FindField("other"), nullptr);
    EXPECT_TRUE(boot->IsA(ComponentRegistry::Find("TestRecorder")));
    auto all = ComponentRegistry::All();
    EXPECT_NE(std::find(all.begin(), all.end(), boot), all.end());
}

TEST_F(SceneLoaderTest, ASecondRegistrationOfANameIsIgnoredWithAWarning) {
    LogCapture log;
    const RegisteredType* before = ComponentRegistry::Find("TestMarker");
    // The refused registration still returns something that Method can be chained on, so a clash
    // of names does not crash at the place of registration.
    ComponentRegistry::Register<TestEcho>("TestMarker").Method("Ping", &TestEcho::Ping);
    EXPECT_EQ(ComponentRegistry::Find("TestMarker"), before);
    // TestEcho was registered under its own name before. The refused second name must not replace
    // that entry when the type is looked up.
    EXPECT_EQ(ComponentRegistry::Of<TestEcho>(), ComponentRegistry::Find("TestEcho"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "'TestMarker' is registered twice"), 1) << log.All();
}

// ----- fields -----

TEST_F(SceneLoaderTest, FieldsOfEveryKindAreSetFromJson) {
    LogCapture log;
    // Bag comes first and names Target, which is defined after it, so references can only be
    // filled in once both objects exist. The text also sets every field that TestFieldBag
    // registers, with null used for texture and for one list element.
    auto roots = Load(R"({ "objects": [
      { "name": "Bag", "components": [ { "type": "TestFieldBag",
          "f": 1.5, "d": 2.25, "i": -7, "b": true, "s": "hello",
          "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4], "q": [0, 0, 90],
          "c": [0.25, 0.5, 0.75], "mode": "Filled",
          "ints": [3, 1, 2], "points": [[1, 0, 0], [0, 1, 0]], "names": ["a", "b"], "flags": [true, false, true],
          "other": "Target", "marker": "Target", "list": ["Target", null, "Bag"],
          "sprite": "Sprites/Star", "clip": "Sounds/Beep", "material": "Materials/Glow", "text": "Texts/Hello",
          "texture": null,
          "onPress": [{"target": "Target", "method": "Hit", "arg": 4}] } ] },
      { "name": "Target", "components": [ {"type": "TestMarker", "label": "target"} ] }
    ]})");
    // The later lines index into roots, so a wrong size has to end the test here.
    ASSERT_EQ(roots.size(), 2u);
    auto* bag = roots[0]->GetComponent<TestFieldBag>();
    ASSERT_NE(bag, nullptr);
    EXPECT_FLOAT_EQ(bag->f, 1.5f);
    EXPECT_DOUBLE_EQ(bag->d, 2.25);
    EXPECT_EQ(bag->i, -7);
    EXPECT_TRUE(bag->b);
    EXPECT_EQ(bag->s, "hello");
    EXPECT_EQ(bag->v2, Vec2(1, 2));
    EXPECT_EQ(bag->v3, Vec3(1, 2, 3));
    EXPECT_EQ(bag->v4, Vec4(1, 2, 3, 4));
    Quat expected = QuatFromEuler(Vec3(0, 0, 90));
    // A quaternion and its negative describe the same rotation, so the components cannot be
    // compared directly. The absolute dot product of two unit quaternions is 1 when the rotations
    // agree, whatever the sign.
    EXPECT_NEAR(std::abs(glm::dot(bag->q, expected)), 1.0f, 1e-5f);
    // The JSON gives three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(bag->c, Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(bag->mode, BagMode::Filled);
    EXPECT_EQ(bag->ints, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(bag->points, (std::vector<Vec3>{{1, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(bag->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(bag->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(bag->other.Get(), roots[1]);
    // The same string "Target" that gave an object to other gives its component here.
    EXPECT_EQ(bag->marker.Get(), roots[1]->GetComponent<TestMarker>());
    ASSERT_EQ(bag->list.size(), 3u);
    EXPECT_EQ(bag->list[0].Get(), roots[1]);
    // A null element keeps its place as an empty reference. If it were dropped, the later entries
    // would move up and their indexes would be wrong.
    EXPECT_EQ(bag->list[1].Get(), nullptr);
    EXPECT_EQ(bag->list[2].Get(), roots[0]);
    ASSERT_NE(bag->sprite, nullptr);
    EXPECT_EQ(bag->sprite->rect.width, 8.0f);  // the image's pixel size, renderer or not
    EXPECT_EQ(bag->sprite->rect.height, 4.0f);
    ASSERT_NE(bag->clip, nullptr);
    // The clip is named after the last part of its path, "Sounds/Beep".
    EXPECT_EQ(bag->clip->Name(), "Beep");
    ASSERT_NE(bag->material, nullptr);
    EXPECT_EQ(bag->material->kind, ShaderKind::Lit);
    ASSERT_NE(bag->text, nullptr);
    EXPECT_EQ(bag->text->text, "Hello, world\n");
    EXPECT_EQ(bag->texture, nullptr);
    ASSERT_EQ(bag->onPress.Targets().size(), 1u);
    EXPECT_EQ(bag->onPress.Targets()[0].target.Get(), roots[1]);
    EXPECT_EQ(bag->onPress.Targets()[0].method, "Hit");
    // The JSON number 4 has no fraction and is stored as an Int argument, which matches the
    // parameter of Hit.
    EXPECT_EQ(bag->onPress.Targets()[0].argument.kind, ArgKind::Int);
    EXPECT_EQ(bag->onPress.Targets()[0].argument.i, 4);
    // The null values for texture and in the list are valid data, so they must pass without a
    // warning too.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Scene data"), 0) << log.All();
}

TEST_F(SceneLoaderTest, ObjectPropertiesAreSetFromJson) {
    LogCapture log;
    // The layer appears once as a name and once as a number, since both forms are accepted. The
    // last entry is an empty object, which still has to produce a root.
    auto roots = Load(R"({ "objects": [
      { "name": "A", "tag": "Player", "layer": "Planets", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "children": [ { "name": "B", "layer": 31, "active": false } ] },
      { "name": "NoName" }, {}
    ]})");
    ASSERT_EQ(roots.size(), 3u);
    GameObject* a = roots[0];
    EXPECT_EQ(a->GetTag(), "Player");
    // "Planets" stands for layer 10, the same number that the layer table test expects.
    EXPECT_EQ(a->GetLayer(), 10);
    EXPECT_EQ(a->GetTransform()->GetLocalPosition(), Vec3(1, 2, 3));
    // The angle is compared with a tolerance because it is a computed float, while the position
    // and scale must come back exactly as written.
    EXPECT_NEAR(a->GetTransform()->GetLocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(a->GetTransform()->GetLocalScale(), Vec3(2, 2, 2));
    ASSERT_EQ(a->GetTransform()->GetChildCount(), 1);
    GameObject* b = a->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(b->GetName(), "B");
    EXPECT_EQ(b->GetLayer(), 31);
    EXPECT_FALSE(b->IsActiveSelf());
    // An object without a name gets this default; it is not skipped.
    EXPECT_EQ(roots[2]->GetName(), "GameObject");
    EXPECT_EQ(log.Count(LogLevel::Warning, "Scene data"), 0) << log.All();
}

TEST_F(SceneLoaderTest, ColourAndEnumValuesAcceptEveryDocumentedForm) {
    struct Case {
        const char* json;
        Color colour;
        BagMode mode;
    };
    // The cases cover six hex digits, eight hex digits with alpha last, and a list of numbers. Hex
    // 80 is 128, so the channel is 128 / 255, about 0.502. The second case also uses lower-case
    // digits and gives the mode by number: 2 is Filled.
    const Case cases[] = {
        {R"("c": "#FF8000", "mode": "Sliced")", Color(1.0f, 128 / 255.0f, 0.0f, 1.0f), BagMode::Sliced},
        {R"("c": "#00ff0080", "mode": 2)", Color(0.0f, 1.0f, 0.0f, 128 / 255.0f), BagMode::Filled},
        {R"("c": [0.1, 0.2, 0.3, 0.4], "mode": "Simple")", Color(0.1f, 0.2f, 0.3f, 0.4f), BagMode::Simple},
    };
    for (const Case& c : cases) {
        TestSupport::ResetRuntime();
        // The text is closed after the case's keys, so each case supplies only the fields of one
        // component and not a whole scene.
        auto roots = Load(std::string(R"({"objects": [{"components": [{"type": "TestFieldBag", )") + c.json + "}]}]}");
        ASSERT_EQ(roots.size(), 1u);
        auto* bag = roots[0]->GetComponent<TestFieldBag>();
        ASSERT_NE(bag, nullptr) << c.json;
        EXPECT_NEAR(bag->c.r, c.colour.r, 1e-6f) << c.json;
        EXPECT_NEAR(bag->c.g, c.colour.g, 1e-6f) << c.json;
        EXPECT_NEAR(bag->c.b, c.colour.b, 1e-6f) << c.json;
        EXPECT_NEAR(bag->c.a, c.colour.a, 1e-6f) << c.json;
        EXPECT_EQ(bag->mode, c.mode) << c.json;
    }
}

// Each bad item is skipped with one warning naming the file, the object and
// the problem; everything else of the file still loads.
TEST_F(SceneLoaderTest, ProblemsAreSkippedWithAWarningAndLoadingGoesOn) {
    // Each case is one component with a single mistake in it, paired with part of the warning it
    // must cause.
    struct Case {
        const char* component;  // JSON of one component on object "Holder/Item"
        const char* warning;
    };
    const Case cases[] = {
        {R"({"type": "NoSuchType", "f": 1})", "unknown component type 'NoSuchType'"},
        {R"({"type": "TestFieldBag", "speeed": 1})", "[TestFieldBag] unknown field 'speeed'"},
        {R"({"type": "TestFieldBag", "f": "fast"})", "[TestFieldBag] field 'f': expected a number, got \"fast\""},
        {R"({"type": "TestFieldBag", "i": 1.5})", "field 'i': expected a whole number"},
        {R"({"type": "TestFieldBag", "v3": [1, 2]})", "field 'v3': expected [x, y, z]"},
        {R"({"type": "TestFieldBag", "c": "#12345"})", "field 'c': expected a colour"},
        {R"({"type": "TestFieldBag", "mode": "Tiled"})", "field 'mode': expected one of \"Simple\", \"Sliced\", \"Filled\""},
        {R"({"type": "TestFieldBag", "ints": [1, "x", 3]})", "field 'ints': element 1: expected a whole number"},
        {R"({"type": "TestFieldBag", "other": "Nowhere/Child"})", "field 'other': dangling reference 'Nowhere/Child'"},
        {R"({"type": "TestFieldBag", "other": "#nope"})", "dangling reference '#nope'"},
        {R"({"type": "TestFieldBag", "marker": "Holder"})", "field 'marker': 'Holder' has no TestMarker"},
        {R"({"type": "TestFieldBag", "other": 12})", "field 'other': expected a reference"},
        {R"({"type": "TestFieldBag", "sprite": "Sprites/Missing"})", "field 'sprite': missing sprite 'Sprites/Missing'"},
        {R"({"type": "TestFieldBag", "clip": "Sounds/Missing"})", "field 'clip': missing audio clip 'Sounds/Missing'"},
        {R"({"type": "TestFieldBag", "other": {"resource": "PanelPrefabs/Missing"}})", "missing template 'PanelPrefabs/Missing'"},
        {R"({"type": "TestFieldBag", "onPress": [{"target": "Holder", "method": "Hit"}]})", "'Holder' has no method 'Hit'"},
        {R"({"type": "TestFieldBag", "onPress": [{"target": "Holder/Item", "method": "Hit", "arg": "three"}]})",
         "method 'Hit' takes int, not \"three\""},
        {R"({"type": "TestFieldBag", "enabled": "yes"})", "\"enabled\" must be true or false"},
        {R"({"f": 1})", "a component needs a \"type\" name"},
    };
    for (const Case& c : cases) {
        TestSupport::ResetRuntime();
        // Created inside the loop and after the reset, so it counts the lines of this one case,
        // and its listener is removed before the next case begins.
        LogCapture log;
        // The faulty component is placed between things that must survive: a good TestMarker
        // before it on the same object, and a second root after it. The checks at the end of the
        // loop look for both.
        std::string text = std::string(R"({"objects": [{"name": "Holder", "children": [{"name": "Item", "components": [)") +
                           R"({"type": "TestMarker", "label": "kept"}, )" + c.component + R"(]}]}, {"name": "After"}]})";
        std::vector<GameObject*> roots;
        ASSERT_TRUE(SceneLoader::LoadSceneText(text, "problems.scene", &roots)) << c.component;
        // The prefix holds the file and the object's path from its root. Requiring exactly 1 also
        // rules out follow-up warnings about the same object, while the next line checks the
        // wording of the problem.
        EXPECT_EQ(log.Count(LogLevel::Warning, "problems.scene: Holder/Item: "), 1) << c.component << "\n" << log.All();
        EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1) << c.component << "\n" << log.All();
        ASSERT_EQ(roots.size(), 2u) << c.component;
        EXPECT_EQ(roots[1]->GetName(), "After");
        Transform* item = roots[0]->GetTransform()->Find("Item");
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->GetGameObject()->GetComponent<TestMarker>(), nullptr);
        EXPECT_EQ(item->GetGameObject()->GetComponent<TestMarker>()->label, "kept");
    }
}

TEST_F(SceneLoaderTest, UnknownObjectKeysAndBadPropertiesWarnAndKeepDefaults) {
    LogCapture log;
    // "positon" is misspelt on purpose to act as an unknown key. The other values have known keys
    // but the wrong kind of value, and "overrides" is used on an object that is no template
    // instance.
    auto roots = Load(R"({"objects": [{"name": "A", "positon": [1, 2, 3], "layer": "Nope", "scale": "big", "active": 1,
                                       "overrides": {}}],
                          "extra": 1})");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "A: unknown key 'positon'"), 1) << log.All();
    EXPECT_EQ(log.Count(LogLevel::Warning, "A: unknown layer 'Nope'"), 1) << log.All();
    EXPECT_EQ(log.Count(LogLevel::Warning, "A: \"scale\": expected [x, y, z]"), 1) << log.All();
    EXPECT_EQ(log.Count(LogLevel::Warning, "A: \"active\" must be true or false"), 1) << log.All();
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"overrides\" only applies to template instances"), 1) << log.All();
    // A stray key at the top level belongs to no object, so the warning names just the file.
    EXPECT_EQ(log.Count(LogLevel::Warning, "inline.scene: unknown key 'extra'"), 1) << log.All();
    // The rejected values leave layer 0, scale 1 and an active object. Since objects are active by
    // default, the last check cannot tell a rejected 1 from an accepted one; the warning checked
    // above does that.
    EXPECT_EQ(roots[0]->GetLayer(), 0);
    EXPECT_EQ(roots[0]->GetTransform()->GetLocalScale(), Vec3(1));
    EXPECT_TRUE(roots[0]->IsActiveSelf());
}

TEST_F(SceneLoaderTest, InvalidJsonIsLoggedAndBuildsNothing) {
    LogCapture log;
    // Object A is complete before the point where the text breaks off. Comparing the counts shows
    // that it was not built from the part that could be read.
    int before = World::Get().ObjectCount();
    EXPECT_FALSE(SceneLoader::LoadSceneText("{ \"objects\": [ {\"name\": \"A\"}, ", "broken.scene"));
    EXPECT_EQ(World::Get().ObjectCount(), before);
    EXPECT_EQ(log.Count(LogLevel::Error, "broken.scene': invalid JSON"), 1) << log.All();
    EXPECT_EQ(log.Count(LogLevel::Error, "line 1"), 1) << log.All();
}

// A FieldContext that records what the codecs ask for.
class RecordingContext final : public FieldContext {
public:
    std::vector<std::string> requests, warnings;
    void Warn(const std::string& message) override { warnings.push_back(message); }
    // The resource codecs tested with this context do not deal in references, so refusing them all
    // is enough.
    bool Reference(const Json&, Assign) override { return false; }
    // The result has no static type, so the object returned must really be of the type asked for:
    // the codec turns the pointer back into that type.
    std::shared_ptr<void> LoadResource(std::type_index type, const std::string& p) override {
        if (type == typeid(Sprite)) {
            requests.push_back("sprite:" + p);
            return std::make_shared<Sprite>();
        }
        if (type == typeid(Texture)) {
            requests.push_back("texture:" + p);
            // A null result stands for a resource that could not be loaded. The test below still
            // expects the codec to return true here, because the JSON value itself had the right
            // form.
            return nullptr;
        }
        if (type == typeid(AudioClip)) {
            requests.push_back("clip:" + p);
            return nullptr;
        }
        if (type == typeid(Material)) {
            requests.push_back("material:" + p);
            return std::make_shared<Material>();
        }
        if (type == typeid(TextAsset)) {
            requests.push_back("text:" + p);
            return std::make_shared<TextAsset>();
        }
        // A type outside the list is recorded as well, so a codec asking for the wrong type shows
        // up in the comparison of requests.
        requests.push_back("unknown:" + p);
        return nullptr;
    }
};

TEST_F(SceneLoaderTest, ResourceFieldsAskForTheirPathAndAcceptNull) {
    RecordingContext ctx;
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<Material> material;
    std::shared_ptr<TextAsset> text;
    // The codecs are called directly, without a scene, so the requests show exactly what each one
    // passes on: its own type and the path unchanged.
    EXPECT_TRUE(FieldCodec<std::shared_ptr<Sprite>>::Read(Json("Ui/Star"), sprite, ctx));
    EXPECT_TRUE(FieldCodec<std::shared_ptr<Texture>>::Read(Json("Planets/Earth"), texture, ctx));
    EXPECT_TRUE(FieldCodec<std::shared_ptr<AudioClip>>::Read(Json("OuterSpace"), clip, ctx));
    EXPECT_TRUE(FieldCodec<std::shared_ptr<Material>>::Read(Json("Rings"), material, ctx));
    EXPECT_TRUE(FieldCodec<std::shared_ptr<TextAsset>>::Read(Json("Quiz/Quiz_en"), text, ctx));
    EXPECT_EQ(ctx.requests, (std::vector<std::string>{"sprite:Ui/Star", "texture:Planets/Earth", "clip:OuterSpace", "material:Rings",
                                                      "text:Quiz/Quiz_en"}));
    EXPECT_NE(sprite, nullptr);
    EXPECT_NE(material, nullptr);
    // null clears without asking; a number is not a path.
    EXPECT_TRUE(FieldCodec<std::shared_ptr<Sprite>>::Read(Json(), sprite, ctx));
    EXPECT_EQ(sprite, nullptr);
    // A value of the wrong kind makes Read return false and leaves the field as it was, so the
    // material loaded earlier is still there on the next line.
    EXPECT_FALSE(FieldCodec<std::shared_ptr<Material>>::Read(Json(3), material, ctx));
    EXPECT_NE(material, nullptr);
    // Still the five requests from above: neither null nor the number reached LoadResource.
    EXPECT_EQ(ctx.requests.size(), 5u);
}

TEST_F(SceneLoaderTest, LayerNamesMapToTheirNumbersAndBack) {
    const std::pair<const char*, int> layers[] = {{"Default", 0}, {"TransparentFX", 1}, {"IgnoreRaycast", 2}, {"Water", 4},
                                                  {"UI", 5},      {"NoChange", 8},      {"Background", 9},    {"Planets", 10}};
    for (auto& [name, number] : layers) {
        EXPECT_EQ(Layers::NameToLayer(name), number) << name;
        // The mapping is checked in both directions, so a name that shares its number with another
        // would fail here.
        EXPECT_EQ(Layers::LayerToName(number), name) << number;
    }
    EXPECT_EQ(Layers::NameToLayer("ui"), -1);  // names are case-sensitive
    // Number 3 has no name and gives an empty string, just as an unknown name gives -1.
    EXPECT_EQ(Layers::LayerToName(3), "");
}

// ----- references -----

TEST_F(SceneLoaderTest, ReferencesResolveByPathAndIdIncludingObjectsDefinedLater) {
    LogCapture log;
    // Early refers to objects below Late before Late has been read. It uses both forms: a path
    // that starts with the name of a root, and "#" followed by an id, which reaches the object at
    // any depth.
    auto roots = Load(R"({ "objects": [
      { "name": "Early", "components": [ { "type": "TestFieldBag",
          "other": "Late/Inner/Deep", "marker": "#deep", "list": ["#late", "Late/Inner", "Early"] } ] },
      { "name": "Late", "id": "late", "children": [ { "name": "Inner", "children": [
          { "name": "Deep", "id": "deep", "components": [ {"type": "TestMarker", "label": "deep"} ] } ] } ] }
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    auto* bag = roots[0]->GetComponent<TestFieldBag>();
    // Transform::Find looks below its own transform, so the path here leaves out "Late", while a
    // reference in scene data starts with it.
    GameObject* inner = roots[1]->GetTransform()->Find("Inner")->GetGameObject();
    GameObject* deep = roots[1]->GetTransform()->Find("Inner/Deep")->GetGameObject();
    EXPECT_EQ(bag->other.Get(), deep);
    EXPECT_EQ(bag->marker.Get(), deep->GetComponent<TestMarker>());
    ASSERT_EQ(bag->list.size(), 3u);
    EXPECT_EQ(bag->list[0].Get(), roots[1]);
    EXPECT_EQ(bag->list[1].Get(), inner);
    // An object may refer to itself by path like any other.
    EXPECT_EQ(bag->list[2].Get(), roots[0]);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Scene data"), 0) << log.All();
}

TEST_F(SceneLoaderTest, DuplicateIdsKeepTheFirstObject) {
    LogCapture log;
    auto roots = Load(R"({ "objects": [
      { "name": "A", "id": "x" }, { "name": "B", "id": "x" },
      { "name": "C", "components": [ { "type": "TestFieldBag", "other": "#x" } ] } ]})");
    ASSERT_EQ(roots.size(), 3u);
    // The reference goes to A, which claimed the id first. B is still built and merely fails to
    // get the id, which is why three roots were expected.
    EXPECT_EQ(roots[2]->GetComponent<TestFieldBag>()->other.Get(), roots[0]);
    EXPECT_EQ(log.Count(LogLevel::Warning, "B: duplicate id 'x' (already used by 'A')"), 1) << log.All();
}

TEST_F(SceneLoaderTest, AResourceReferenceNamesATemplateRoot) {
    auto roots = Load(R"({ "objects": [ { "name": "A", "components": [
        { "type": "TestFieldBag", "other": {"resource": "PanelPrefabs/Panel"} } ] } ]})");
    GameObject* panel = Resources::LoadTemplate("PanelPrefabs/Panel");
    ASSERT_NE(panel, nullptr);
    // The field holds the very template that Resources hands out, not a copy made for this scene.
    EXPECT_EQ(roots[0]->GetComponent<TestFieldBag>()->other.Get(), panel);
}

// ----- templates -----

TEST_F(SceneLoaderTest, TemplatesAreAssetObjectsThatRunNoHooks) {
    GameObject* panel = Resources::LoadTemplate("PanelPrefabs/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetName(), "Panel");
    EXPECT_TRUE(panel->IsAsset());
    EXPECT_EQ(panel->GetTag(), "PanelTag");
    EXPECT_EQ(panel->GetTransform()->GetLocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(Resources::LoadTemplate("PanelPrefabs/Panel"), panel);  // cached
    // A frame is run because hooks that were merely waiting for the next frame would otherwise go
    // unnoticed.
    World::Get().Step(kDt);
    EXPECT_TRUE(g_log.empty());
    // Searches by name and by component type must pass over templates. Otherwise game code looking
    // for a live object could get hold of the asset and change it.
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    EXPECT_EQ(GameObject::Find("Button"), nullptr);
    EXPECT_EQ(World::Get().FindObjectOfType<TestMarker>(), nullptr);
}

TEST_F(SceneLoaderTest, InstantiatedTemplateIsNamedCloneAndItsReferencesPointIntoTheCopy) {
    GameObject* panel = Resources::LoadTemplate("PanelPrefabs/Panel");
    ASSERT_NE(panel, nullptr);
    // The copy is made without running a frame, so the hooks checked further down must have run
    // inside this call.
    GameObject* copy = Instantiate(panel);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Panel(Clone)");
    EXPECT_FALSE(copy->IsAsset());
    EXPECT_EQ(copy->GetTag(), "PanelTag");
    EXPECT_EQ(copy->GetTransform()->GetLocalPosition(), Vec3(1, 2, 3));
    GameObject* button = copy->GetTransform()->Find("Content/Button")->GetGameObject();
    GameObject* content = copy->GetTransform()->Find("Content")->GetGameObject();
    EXPECT_EQ(button->GetLayer(), 5);
    auto* bag = copy->GetComponent<TestFieldBag>();
    ASSERT_NE(bag, nullptr);
    // In the template these references point at the template's own objects. While copying they are
    // redirected to the matching objects of the copy; if they were not, the fields would hold the
    // asset's button.
    EXPECT_EQ(bag->other.Get(), button);
    EXPECT_EQ(bag->marker.Get(), button->GetComponent<TestMarker>());
    ASSERT_EQ(bag->list.size(), 2u);
    EXPECT_EQ(bag->list[0].Get(), content);
    EXPECT_EQ(bag->list[1].Get(), button);
    ASSERT_EQ(bag->onPress.Targets().size(), 1u);
    // Callback targets are redirected in the same way as reference fields.
    EXPECT_EQ(bag->onPress.Targets()[0].target.Get(), button);
    // The copy's hooks ran; the inactive child did not wake.
    EXPECT_EQ(Hooks(), (std::vector<std::string>{"panel-button:Awake", "panel-button:OnEnable"}));
    // Invoking the copy's callback reaches the copy's button. The last entry is checked because
    // the hooks have already filled the log before it.
    bag->onPress.Invoke();
    EXPECT_EQ(g_log.back(), "button:Hit(2)");
}

TEST_F(SceneLoaderTest, RunTimeChangesToATemplateShowInLaterCopies) {
    GameObject* panel = Resources::LoadTemplate("PanelPrefabs/Panel");
    ASSERT_NE(panel, nullptr);
    // This copy is made before the template is changed, so it must keep the old value 0.5. The
    // second copy, made afterwards, shows the new one.
    GameObject* first = Instantiate(panel);
    panel->GetComponent<TestFieldBag>()->f = 42.0f;
    panel->GetTransform()->Find("Content/Button")->GetGameObject()->GetComponent<TestMarker>()->label = "changed";
    GameObject* second = Instantiate(panel);
    EXPECT_FLOAT_EQ(first->GetComponent<TestFieldBag>()->f, 0.5f);
    EXPECT_FLOAT_EQ(second->GetComponent<TestFieldBag>()->f, 42.0f);
    EXPECT_EQ(second->GetTransform()->Find("Content/Button")->GetGameObject()->GetComponent<TestMarker>()->label, "changed");
    // Resources hand out the same (changed) template.
    EXPECT_FLOAT_EQ(Resources::LoadTemplate("PanelPrefabs/Panel")->GetComponent<TestFieldBag>()->f, 42.0f);
}

TEST_F(SceneLoaderTest, TemplateInstancesInASceneCopyTheTemplateAndApplyOverrides) {
    LogCapture log;
    // The scene file places the same template twice, once as it is and once with overrides,
    // followed by an object that refers to the second instance. The roots come in the order of the
    // file.
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Instances"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Scene data"), 0) << log.All();
    const auto& roots = World::Get().Roots();
    ASSERT_EQ(roots.size(), 3u);
    GameObject* plain = roots[0];
    GameObject* side = roots[1];
    EXPECT_EQ(plain->GetName(), "Panel");  // instances keep the template's name
    EXPECT_EQ(side->GetName(), "SidePanel");
    EXPECT_EQ(plain->GetTransform()->GetLocalPosition(), Vec3(1, 2, 3));
    // The second instance's own position replaces the template's (1, 2, 3) that the first one
    // keeps.
    EXPECT_EQ(side->GetTransform()->GetLocalPosition(), Vec3(10, 0, 0));

    auto* plainBag = plain->GetComponent<TestFieldBag>();
    auto* sideBag = side->GetComponent<TestFieldBag>();
    EXPECT_FLOAT_EQ(plainBag->f, 0.5f);
    // The template's f is 0.5, so 9.5 can only come from the override.
    EXPECT_FLOAT_EQ(sideBag->f, 9.5f);
    EXPECT_EQ(sideBag->s, "side");
    EXPECT_EQ(sideBag->i, 1);  // not overridden: the template's value

    GameObject* sideButton = side->GetTransform()->Find("Content/Button")->GetGameObject();
    GameObject* plainButton = plain->GetTransform()->Find("Content/Button")->GetGameObject();
    EXPECT_EQ(sideButton->GetComponent<TestMarker>()->label, "side-button");
    EXPECT_EQ(sideButton->GetTag(), "Pressable");
    EXPECT_EQ(plainButton->GetComponent<TestMarker>()->label, "button");
    // Each instance's references point into that instance.
    EXPECT_EQ(sideBag->other.Get(), sideButton);
    // Checking both instances rules out that the second one's references replaced the first one's,
    // or that both share one target.
    EXPECT_EQ(plainBag->other.Get(), plainButton);
    EXPECT_EQ(sideBag->onPress.Targets()[0].target.Get(), sideButton);
    // The second instance switches Hidden on, while the first keeps it off as in the template. The
    // count of Awake entries below depends on this.
    EXPECT_TRUE(side->GetTransform()->Find("Content/Hidden")->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(plain->GetTransform()->Find("Content/Hidden")->GetGameObject()->IsActiveSelf());

    // Scene objects can point into instances.
    auto* watcher = roots[2]->GetComponent<TestFieldBag>();
    // This object lies outside the instance, so its references resolve only if instances exist
    // with their final names by the time paths are looked up.
    EXPECT_EQ(watcher->other.Get(), side);
    EXPECT_EQ(watcher->marker.Get(), sideButton->GetComponent<TestMarker>());

    // Instance objects belong to the scene and woke with it; the template did not change.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "panel-button:Awake"), 2);
    // Both instances have an active button, hence two entries for it, but Hidden is active in just
    // one of them and so wakes once.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "panel-hidden:Awake"), 1);
    GameObject* panel = Resources::LoadTemplate("PanelPrefabs/Panel");
    EXPECT_FLOAT_EQ(panel->GetComponent<TestFieldBag>()->f, 0.5f);
    EXPECT_EQ(panel->GetTransform()->Find("Content/Button")->GetGameObject()->GetComponent<TestMarker>()->label, "button");
}

TEST_F(SceneLoaderTest, InstanceOverridesThatMissWarnAndTheRestApplies) {
    LogCapture log;
    // Overrides are grouped by the object's path below the template root, then by component type,
    // then by field. The text mixes a wrong path, an unknown type, a type the object lacks, and
    // one valid entry.
    auto roots = Load(R"({"objects": [{"template": "PanelPrefabs/Panel", "overrides": {
        "Content/Nope": {"TestMarker": {"label": "x"}},
        "Content/Button": {"NoSuchType": {}, "TestFieldBag": {"f": 1}, "TestMarker": {"label": "ok"}}}},
      {"template": "PanelPrefabs/Missing", "name": "Gone"}]})");
    // The second entry names a missing template and builds no object at all, so one root remains.
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Panel: override: template 'PanelPrefabs/Panel' has no object 'Content/Nope'"), 1) << log.All();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Panel/Content/Button: override: unknown component type 'NoSuchType'"), 1) << log.All();
    // TestFieldBag is a known type, but the button carries none. Overrides change existing
    // components and do not add new ones, so this warning differs from the one for an unknown
    // type.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Panel/Content/Button: override: the object has no TestFieldBag"), 1) << log.All();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Gone: missing template 'PanelPrefabs/Missing'"), 1) << log.All();
    // The valid entry stands after the two bad ones for the same object, and it still has to take
    // effect.
    EXPECT_EQ(roots[0]->GetTransform()->Find("Content/Button")->GetGameObject()->GetComponent<TestMarker>()->label, "ok");
}

// ----- creation order -----

TEST_F(SceneLoaderTest, CreationOrderWakesFirstAndStartOrderStartsLast) {
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Beta"));
    // Loading already runs Awake and OnEnable. Start belongs to the frame, so one step is needed
    // before the whole order can be compared.
    World::Get().Step(kDt);
    EXPECT_EQ(Hooks(), (std::vector<std::string>{
                           "boot:Awake", "boot:OnEnable",                                  // CreationOrder -100
                           "first:Awake(other=Last)", "first:OnEnable",                    // file order; reference already resolved
                           "last:Awake", "last:OnEnable",
                           "first:Start", "last:Start",
                           "boot:Start",                                                   // StartOrder +100
                       }));
}

// ----- scene loading -----

class SceneLoadingTest : public SceneLoaderTest {
protected:
    void TearDown() override {
        // The listeners often capture locals of the test by reference, and their registration
        // would outlive the test body. A test may have removed some of these ids itself, so
        // removing an id twice must do no harm.
        for (int id : listeners_) Scenes::RemoveLoadedListener(id);
        SceneLoaderTest::TearDown();
    }
    // Registers a listener and notes its id for TearDown. Tests in this class should use this and
    // not call Scenes directly, so that nothing stays registered when an assertion ends them
    // early.
    int Listen(std::function<void(const std::string&)> fn) {
        int id = Scenes::AddLoadedListener(std::move(fn));
        listeners_.push_back(id);
        return id;
    }
    std::vector<int> listeners_;
};

TEST_F(SceneLoadingTest, SceneLoadHappensAtTheStartOfTheNextFrame) {
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Alpha"));
    EXPECT_EQ(Scenes::GetActiveSceneName(), "Alpha");
    GameObject* survivor = GameObject::Create("Survivor");
    survivor->AddComponent<TestRecorder>()->label = "survivor";
    DontDestroyOnLoad(survivor);
    // This frame gets the pending Start calls out of the way, so the next frame's log holds
    // nothing but Update entries.
    World::Get().Step(kDt);

    // The entry joins the name passed in with the active name at that moment. "loaded:Beta:Beta"
    // therefore shows that the active scene had changed before listeners were told.
    Listen([](const std::string& name) { g_log.push_back("loaded:" + name + ":" + Scenes::GetActiveSceneName()); });
    std::string nameInLateUpdate;
    auto* old = FindComponent<TestRecorder>("Old");
    auto* tail = FindComponent<TestRecorder>("OldTail");
    ASSERT_NE(old, nullptr);
    ASSERT_NE(tail, nullptr);
    // The request is made from Old, the first object to update, so the entries after "old:Update"
    // show that the rest of the frame still runs in the old scene.
    old->onUpdate = [](TestRecorder*) { EXPECT_TRUE(Scenes::LoadScene("Beta")); };
    // Reads the active name late in the same frame, after the request, and from a different
    // object.
    tail->onLateUpdate = [&](TestRecorder*) { nameInLateUpdate = Scenes::GetActiveSceneName(); };
    g_log.clear();

    World::Get().Step(kDt);  // the request is made; the old scene runs the rest of the frame
    EXPECT_EQ(g_log, (std::vector<std::string>{"old:Update", "oldTail:Update", "survivor:Update"}));
    EXPECT_EQ(nameInLateUpdate, "Alpha");
    EXPECT_EQ(Scenes::GetActiveSceneName(), "Alpha");
    EXPECT_TRUE(World::Get().HasPendingFrameStart());

    g_log.clear();
    // The load happens before this frame's updates, so the new scene's Start calls fall into the
    // same step.
    World::Get().Step(kDt);
    EXPECT_EQ(Scenes::GetActiveSceneName(), "Beta");
    EXPECT_EQ(Hooks(), (std::vector<std::string>{
                           "old:OnDisable", "old:OnDestroy", "oldTail:OnDisable", "oldTail:OnDestroy",  // before anything new
                           "boot:Awake", "boot:OnEnable", "first:Awake(other=Last)", "first:OnEnable", "last:Awake",
                           "last:OnEnable",
                           "loaded:Beta:Beta",  // after the new Awake/OnEnable, before the new Start
                           "first:Start", "last:Start", "boot:Start",
                       }));
    // The same pointer comes back, so the object was carried over and not rebuilt.
    EXPECT_EQ(GameObject::Find("Survivor"), survivor);
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("First"), nullptr);
    // Hooks() leaves out Update lines, so the full log is searched here. The surviving object is
    // updated once in the loading frame, neither skipped nor updated twice.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "survivor:Update"), 1);
}

TEST_F(SceneLoadingTest, ASecondRequestInTheSameFrameReplacesTheFirst) {
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Alpha"));
    std::vector<std::string> loaded;
    Listen([&](const std::string& name) { loaded.push_back(name); });
    EXPECT_TRUE(Scenes::LoadScene("Beta"));
    EXPECT_TRUE(Scenes::LoadScene("Gamma"));
    // Two frames are run so that a load of Beta that was merely queued or delayed would show up
    // too.
    World::Get().Step(kDt);
    World::Get().Step(kDt);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Gamma"}));
    EXPECT_EQ(Scenes::GetActiveSceneName(), "Gamma");
    // "First" belongs to Beta and "G" to Gamma, so the objects confirm what the listener recorded.
    EXPECT_EQ(GameObject::Find("First"), nullptr);
    EXPECT_NE(GameObject::Find("G"), nullptr);
}

TEST_F(SceneLoadingTest, AnUnknownSceneNameLogsAndChangesNothing) {
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Alpha"));
    World::Get().Step(kDt);
    int loads = 0;
    Listen([&](const std::string&) { ++loads; });
    LogCapture log;
    g_log.clear();
    // Both calls check the name right away. The deferred one returns false without leaving a load
    // pending for the next frame.
    EXPECT_FALSE(Scenes::LoadScene("Nope"));
    EXPECT_FALSE(Scenes::LoadSceneImmediately("AlsoNope"));
    EXPECT_FALSE(World::Get().HasPendingFrameStart());
    World::Get().Step(kDt);
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene 'Nope' not found"), 1) << log.All();
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene 'AlsoNope' not found"), 1) << log.All();
    EXPECT_EQ(Scenes::GetActiveSceneName(), "Alpha");
    EXPECT_NE(GameObject::Find("Old"), nullptr);
    EXPECT_EQ(loads, 0);
    // Not a single hook ran, so the old scene was neither taken down nor woken again.
    EXPECT_EQ(Hooks(), std::vector<std::string>{});
}

TEST_F(SceneLoadingTest, AnUnreadableSceneFileLogsAndKeepsTheOldScene) {
    // The process id keeps two test runs on the same machine from sharing a directory.
    fs::path dir = fs::temp_directory_path() / ("lumivarra-scenes-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    // The temporary stream is closed at the end of the statement, so the file is completely
    // written before the scene is loaded below.
    std::ofstream(dir / "scenes" / "Good.scene") << R"({"objects": [{"name": "Kept"}]})";
    std::ofstream(dir / "scenes" / "Corrupt.scene") << R"({"objects": [ {"name": )";
    Resources::SetContentRoot(dir.string());
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Good"));
    LogCapture log;
    EXPECT_TRUE(Scenes::LoadScene("Corrupt"));  // exists; read when the load happens
    World::Get().Step(kDt);
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene 'Corrupt': invalid JSON"), 1) << log.All();
    // The new file must be parsed before the old scene is taken down. Otherwise the failure would
    // leave an empty world, with "Kept" already destroyed.
    EXPECT_EQ(Scenes::GetActiveSceneName(), "Good");
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    fs::remove_all(dir);
}

TEST_F(SceneLoadingTest, AListenerRemovedDuringANotificationIsNotCalled) {
    std::vector<std::string> calls;
    // Declared before the listeners so that the first one can capture it by reference. The real id
    // is assigned further down, before any scene is loaded.
    int second = 0;
    int first = Listen([&](const std::string&) {
        calls.push_back("first");
        // first is captured inside its own initialiser. That works because the capture is by
        // reference and the listener does not run until Listen has returned and the id is stored.
        Scenes::RemoveLoadedListener(first);
        Scenes::RemoveLoadedListener(second);
    });
    second = Listen([&](const std::string&) { calls.push_back("second"); });
    Listen([&](const std::string&) { calls.push_back("third"); });
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Gamma"));
    ASSERT_TRUE(Scenes::LoadSceneImmediately("Alpha"));
    // On Gamma the first listener removes itself and the second, and the third still runs. On
    // Alpha only the third is left, which gives "first", "third", "third".
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third"}));
}

TEST_F(SceneLoadingTest, TheSceneListIsTheSceneFilesPresent) {
    // The fixture's own scenes only (the tests' scenes root is searched too, and restored after).
    Resources::SetExtraContentRoots({});
    // The destructor restores the extra roots however the test is left, including by a failed
    // assertion that returns early.
    struct Restore {
        ~Restore() { Resources::SetExtraContentRoots(TestContent::Roots()); }
    } restore;
    EXPECT_EQ(Scenes::SceneNames(), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Instances"}));
    EXPECT_TRUE(Scenes::Exists("Gamma"));
    // scenes/FirstScene.txt does exist, but it is no scene file, so its name must not count as a
    // scene.
    EXPECT_FALSE(Scenes::Exists("FirstScene"));
    // This path would lead back to an existing scene file. It is refused because a scene is given
    // by its plain name, not by a path.
    EXPECT_FALSE(Scenes::Exists("../scenes/Gamma"));
    EXPECT_EQ(Scenes::FirstSceneName(), "Beta");  // named in scenes/FirstScene.txt
}

// ----- callbacks -----

TEST_F(SceneLoaderTest, CallbackCallsTheFirstComponentWithTheMethodThenTheListeners) {
    // The object "Both" has two components with a Ping method, TestEcho listed before TestMarker,
    // so the log shows which of them a callback picks.
    auto roots = Load(R"({"objects": [
      {"name": "Button", "components": [{"type": "TestFieldBag", "onPress": [
          {"target": "Both", "method": "Ping"}, {"target": "Target", "method": "Hit", "arg": 3},
          {"target": "Target", "method": "Say", "arg": "hi"}]}]},
      {"name": "Target", "components": [{"type": "TestMarker", "label": "t"}]},
      {"name": "Both", "components": [{"type": "TestEcho"}, {"type": "TestMarker", "label": "both"}]}]})");
    auto* bag = roots[0]->GetComponent<TestFieldBag>();
    bag->onPress.AddListener([] { g_log.push_back("listener"); });
    // Drops whatever loading may have written, so the comparison covers the Invoke alone.
    g_log.clear();
    bag->onPress.Invoke();
    EXPECT_EQ(g_log, (std::vector<std::string>{"echo:Ping", "t:Hit(3)", "t:Say(hi)", "listener"}));
    // InvokeMethod (animation events) calls every component that has the method.
    g_log.clear();
    // The result is the number of components called: both have Ping, so 2. Nothing having the
    // method gives 0, as the last line checks, and is not an error.
    EXPECT_EQ(Callback::InvokeMethod(roots[2], "Ping"), 2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"echo:Ping", "both:Ping"}));
    EXPECT_EQ(Callback::InvokeMethod(roots[2], "Nothing"), 0);
}

TEST_F(SceneLoaderTest, CallbackArgumentsConvertToTheMethodParameter) {
    GameObject* go = GameObject::Create("Target");
    go->AddComponent<TestMarker>()->label = "m";
    struct Case {
        const char* method;
        CallArg arg;
        const char* expected;  // "" = not callable
    };
    // Numbers and booleans convert to one another: 2.6 is rounded to 3 and not cut to 2, any
    // non-zero value is true, and a missing argument becomes 0. Strings convert in neither
    // direction, so "3" does not fit Hit and 1 does not fit Say. A method without a parameter
    // ignores its argument.
    const Case cases[] = {
        {"Hit", CallArg::Int(5), "m:Hit(5)"},
        {"Hit", CallArg::Float(2.6f), "m:Hit(3)"},
        {"Hit", CallArg::Bool(true), "m:Hit(1)"},
        {"Hit", CallArg{}, "m:Hit(0)"},
        {"SetRatio", CallArg::Int(2), "m:SetRatio(2.00)"},
        {"SetFlag", CallArg::Int(0), "m:SetFlag(false)"},
        {"SetFlag", CallArg::Float(0.5f), "m:SetFlag(true)"},
        {"SayCopy", CallArg::String("x"), "m:SayCopy(x)"},
        {"Ping", CallArg::Int(9), "m:Ping"},
        {"Hit", CallArg::String("3"), ""},
        {"Say", CallArg::Int(1), ""},
    };
    for (const Case& c : cases) {
        g_log.clear();
        std::string problem;
        bool called = Callback::InvokeFirst(go, c.method, c.arg, &problem);
        // Tests the first character: an empty expected string starts with its terminator, which is
        // 0, and selects the branch for calls that must be refused.
        if (*c.expected) {
            EXPECT_TRUE(called) << c.method << " " << c.arg.Describe() << ": " << problem;
            EXPECT_EQ(g_log, std::vector<std::string>{c.expected});
        } else {
            EXPECT_FALSE(called) << c.method << " " << c.arg.Describe();
            EXPECT_TRUE(g_log.empty());
            // The message must explain the mismatch, in the same "takes" wording that the scene
            // warnings use for a wrong argument.
            EXPECT_NE(problem.find("takes"), std::string::npos) << problem;
        }
    }
}

TEST_F(SceneLoaderTest, ATargetWithoutTheMethodWarnsOnceAndADeadTargetIsSkipped) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<TestMarker>()->label = "a";
    GameObject* b = GameObject::Create("B");
    b->AddComponent<TestMarker>()->label = "b";
    Callback cb;
    // The failing target is added first, so the log also shows that it does not keep the targets
    // after it from being called.
    cb.AddTarget(a, "Missing");
    cb.AddTarget(b, "Ping");
    LogCapture log;
    cb.Invoke();
    cb.Invoke();
    // Invoked twice but warned about once, so a button pressed again and again does not fill the
    // log.
    EXPECT_EQ(log.Count(LogLevel::Warning, "'A' has no method 'Missing'"), 1) << log.All();
    EXPECT_EQ(g_log, (std::vector<std::string>{"b:Ping", "b:Ping"}));
    World::Get().Destroy(b);
    g_log.clear();
    // No frame is run after Destroy, so the target must count as dead at once. The warning for A
    // was already given, and the log stays empty.
    cb.Invoke();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(SceneLoaderTest, ListenersRemovedDuringInvokeAreNotCalledAndCopiesHaveNoListeners) {
    GameObject* go = GameObject::Create("T");
    go->AddComponent<TestMarker>()->label = "t";
    Callback cb;
    cb.AddTarget(go, "Ping");
    // Captured by reference below and filled in after the first listener is added, so the id is
    // known by the time Invoke runs.
    int second = 0;
    cb.AddListener([&] {
        g_log.push_back("first");
        cb.RemoveListener(second);
    });
    second = cb.AddListener([] { g_log.push_back("second"); });
    cb.AddListener([] { g_log.push_back("third"); });
    cb.Invoke();
    EXPECT_EQ(g_log, (std::vector<std::string>{"t:Ping", "first", "third"}));
    // A copy takes the targets, which are plain data, but not the listeners. Those are closures
    // that may capture the original's surroundings, as the first one here captures cb.
    Callback copy = cb;
    EXPECT_EQ(copy.ListenerCount(), 0);
    ASSERT_EQ(copy.Targets().size(), 1u);
    g_log.clear();
    copy.Invoke();
    EXPECT_EQ(g_log, (std::vector<std::string>{"t:Ping"}));
    cb.RemoveAllListeners();
    EXPECT_EQ(cb.ListenerCount(), 0);
}

TEST_F(SceneLoaderTest, DynamicTargetsReceiveTheInvokeValue) {
    auto roots = Load(R"({"objects": [{"name": "Slider", "components": [{"type": "TestFieldBag", "onPress": [
        {"target": "Slider/Fill", "method": "SetRatio", "dynamic": true}, {"target": "Slider/Fill", "method": "SetRatio", "arg": 1}]}],
      "children": [{"name": "Fill", "components": [{"type": "TestMarker", "label": "fill"}]}]}]})");
    g_log.clear();
    // The entry marked dynamic receives the 0.25 passed here, while the other keeps its stored
    // argument: 1 is converted to a float and logged as 1.00.
    roots[0]->GetComponent<TestFieldBag>()->onPress.Invoke(CallArg::Float(0.25f));
    EXPECT_EQ(g_log, (std::vector<std::string>{"fill:SetRatio(0.25)", "fill:SetRatio(1.00)"}));
}

// The fixtures used above are valid content themselves.
TEST_F(SceneLoaderTest, TheFixtureContentValidatesClean) {
    std::vector<ContentFinding> findings = ContentValidator::ValidateAll(FixtureRoot().string());
    // The findings are joined into one text so that a failure lists them all at once and not just
    // their number.
    std::string all;
    for (auto& f : findings) all += f.ToString() + "\n";
    EXPECT_TRUE(findings.empty()) << all;
    EXPECT_TRUE(g_log.empty());  // validation runs no hooks
}

}  // namespace
