// Copies of components go through the field table: for every registered
// component type, a template whose every field holds a value other than the
// default is cloned, and the copy must agree with it field by field. A new
// field that the copy path misses, or whose type cannot be compared, fails
// here by name; a field of a new form needs samples in SamplesFor.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Resources.h"
#include "tests/FreshRuntime.h"

namespace {
using namespace Engine;

// Values to try on a field, by what its values look like. Resource paths
// name files of the shipped content.
std::vector<Json> SamplesFor(const std::string& expected) {
    // The keys must match the field's own description of what it expects letter for letter, so
    // rewording one there needs the same change here. Several samples are given where the first
    // might equal some field's default: with both true and false listed, one of them always
    // differs.
    static const std::map<std::string, std::vector<Json>> table = {
        {"a number", {7.25, 3.5}},
        {"a whole number", {7, 3}},
        {"true or false", {true, false}},
        {"a string", {"sample text", "other text"}},
        {"[x, y]", {Json::array({1.5, 2.5}), Json::array({0.25, 0.75})}},
        {"[x, y, z]", {Json::array({1.5, 2.5, 3.5})}},
        {"[x, y, z, w]", {Json::array({1.5, 2.5, 3.5, 4.5})}},
        {"Euler degrees [x, y, z]", {Json::array({10, 20, 30})}},
        {"a colour [r, g, b(, a)] from 0 to 1 or \"#RRGGBB(AA)\"", {Json::array({0.1, 0.2, 0.3, 0.4})}},
        {"a reference (\"Path/To/Object\", \"#id\" or {\"resource\": path})", {"Target"}},
        {"a sprite resource path", {"Main/ButtonExplore", "Main/HologramBeam"}},
        {"a texture resource path", {"Main/ButtonExplore"}},
        {"an audio clip resource path", {"PanelPrefabs/Sounds/Pop"}},
        {"a material resource path", {"Main/Additive"}},
        {"a text resource path", {"Main/Anim/Beam.controller"}},
        {"an animator controller path (\"Anim/Name\") or null", {"Main/Anim/Beam"}},
        {"a timeline path (\"Timelines/Name\") or null", {"Main/Timelines/Intro"}},
        {"a state asset path (\"Folder/Name\", its file \"Folder/Name.asset\") or null",
         {"SurfaceScenes/Moon/States/LanderOff", "SurfaceScenes/Moon/States/LanderOn"}},
        {"a font family name (\"Comfortaa\", \"Quicksand\", \"DejaVuSans\")", {"Quicksand", "Comfortaa"}},
        {"a list of {\"target\": reference, \"method\": name, \"arg\": constant}",
         {Json::parse(R"([{"target": "Target", "method": "@method", "arg": 3}])")}},
        {"a list of {\"localizedImage\": sprite path, \"language\": short code}",
         {Json::parse(R"([{"localizedImage": "Main/ButtonExplore", "language": "it"}])")}},
        {"a list of {\"track\": name, \"object\": reference}", {Json::parse(R"([{"track": "Beam", "object": "Target"}])")}},
        {"a list of {\"time\": t, \"color\": c}", {Json::parse(R"([{"time": 0, "color": "#FF0000"}, {"time": 1, "color": "#00FF0080"}])")}},
        {"a list of {\"time\": t, \"value\": v}", {Json::parse(R"([{"time": 0, "value": 0.3}, {"time": 1, "value": 0.9}])")}},
        {"a list of {\"time\": t, \"count\": n, \"cycles\": n, \"interval\": s}",
         {Json::parse(R"([{"time": 0.5, "count": 3, "cycles": 2, "interval": 0.2}])")}},
        {"a number or [min, max]", {Json::array({1.5, 2.5}), 4.5}},
        {"a colour or a list of two colours", {Json::array({"#FF0000", "#00FF00"}), "#123456"}},
        {"\"Everything\", \"Nothing\", a bit mask or a list of layers", {Json::array({"UI"}), 5}},
        {"[x, y, width, height] from 0 to 1", {Json::array({0.1, 0.2, 0.5, 0.6})}},
        {"a list of {\"Name\": name, \"Structure\": x, \"Background\": x}",
         {Json::parse(R"([{"Name": "Mars", "Structure": 12.5, "Background": 3.25}])")}},
        {"{\"xAxis\": x, \"yAxis\": y}", {Json::parse(R"({"xAxis": 3.5, "yAxis": 1.25})")}},
        {"{\"points\": [[x, y], ...] (3n + 1 open, 3n closed), \"isClosed\": bool, \"autoSetControlPoints\": bool}",
         {Json::parse(R"({"points": [[0, 0], [1, 2], [3, 2], [4, 0]], "isClosed": false, "autoSetControlPoints": false})")}},
    };
    // The exact text is tried before the patterns below, so a list with its own entry here is not
    // taken apart as a general list.
    if (auto it = table.find(expected); it != table.end()) return it->second;
    std::vector<Json> out;
    if (expected.rfind("one of ", 0) == 0) {  // an enumeration: every value name
        static const std::regex quoted("\"([^\"]*)\"");
        // Group 1 holds the word without its quotes, so a text such as one of "Color", "Depth"
        // yields the samples Color and Depth.
        for (std::sregex_iterator m(expected.begin(), expected.end(), quoted), end; m != end; ++m) out.push_back((*m)[1].str());
    } else if (expected.rfind("a list of ", 0) == 0) {
        // Drops the 10 characters of "a list of " and asks for samples of the element, so lists of
        // lists work too. For "a list of [x, y]" the first sample becomes [[1.5, 2.5], [1.5,
        // 2.5]]. An unknown element gives no samples.
        for (const Json& element : SamplesFor(expected.substr(10))) out.push_back(Json::array({element, element}));
    }
    // Empty for a text no branch knows; the test then reports the field by name because nothing
    // could change it.
    return out;
}

// The name of some registered method, for callback samples.
std::string AnyMethod() {
    // Takes the first method of the first type that has any. The empty result means that no type
    // registers one, which the test treats as a failure before it starts.
    for (const RegisteredType* t : ComponentRegistry::All())
        if (!t->Methods().empty()) return t->Methods().front()->name;
    return "";
}

// Resolves every reference to one target object, which gains a component of
// the wanted type when it has none, and loads resources from the content.
class SampleContext final : public FieldContext {
public:
    // The target is borrowed, not owned, and must outlive the context.
    explicit SampleContext(GameObject* target) : target_(target) {}
    std::vector<std::string> problems;

    void Warn(const std::string& message) override { problems.push_back(message); }
    // The JSON value is ignored, since all references lead to the one target. assign returns an
    // empty text on success. When it answers "has no X", the 7 leading characters are cut off to
    // get the type name, that component is added and the assignment is tried once more. Whatever
    // problem is left is recorded, and the call still returns true.
    bool Reference(const Json&, Assign assign) override {
        std::string problem = assign(target_);
        if (problem.rfind("has no ", 0) == 0 && AddComponentNamed(problem.substr(7))) problem = assign(target_);
        if (!problem.empty()) problems.push_back(problem);
        return true;
    }
    std::shared_ptr<void> LoadResource(std::type_index type, const std::string& path) override {
        std::shared_ptr<void> r = Resources::LoadAny(type, path);
        if (!r) problems.push_back("no resource '" + path + "'");
        return r;
    }

private:
    // The wanted type may be an abstract base, whose Create gives null. The search therefore goes
    // through all types derived from it and attaches the first that can be created; a field asking
    // for Collider2D, for instance, gets one of its shapes. Ownership passes to the target.
    bool AddComponentNamed(const std::string& name) {
        const RegisteredType* wanted = ComponentRegistry::Find(name);
        if (!wanted) return false;
        for (const RegisteredType* t : ComponentRegistry::All())
            if (t->IsA(wanted))
                if (std::unique_ptr<Component> c = t->Create()) return target_->AttachComponent(std::move(c), t) != nullptr;
        return false;
    }
    GameObject* target_;
};

class CloneFieldsTest : public TestSupport::FreshRuntimeTest {
protected:
    // Textures and fonts need the renderer.
    static void SetUpTestSuite() {
        // Runs once for the suite, not once per test. The renderer is started only when the
        // platform came up, because && stops at the first failure, and ready_ keeps the outcome
        // for SetUp.
        Log::SetPrintLevel(LogLevel::Error);
        PlatformConfig config;
        config.headless = true;
        config.width = 320;
        config.height = 180;
        config.dataFolderOverride = (std::filesystem::temp_directory_path() / "lumivarra-clone-fields").string();
        ready_ = Platform::Init(config) && Renderer::Init();
        Resources::SetContentRoot(LUMIVARRA_CONTENT_DIR);
    }
    static void TearDownTestSuite() {
        // Undoes the start in reverse: the renderer goes down while the platform it was started on
        // still exists.
        Resources::SetContentRoot("");
        Renderer::Shutdown();
        Platform::Shutdown();
        Log::SetPrintLevel(LogLevel::Info);
    }
    void SetUp() override {
        // The skip leaves SetUp at once, so the base class is not set up and the test body does
        // not run on machines without a graphics context.
        if (!ready_) GTEST_SKIP() << "no headless GL ES 3 context";
        FreshRuntimeTest::SetUp();
    }
    static inline bool ready_ = false;
};

TEST_F(CloneFieldsTest, EveryRegisteredTypeCopiesEveryFieldFromItsTemplate) {
    const std::string method = AnyMethod();
    ASSERT_FALSE(method.empty());
    int typesChecked = 0;
    for (const RegisteredType* type : ComponentRegistry::All()) {
        // Stays untouched as the record of the type's default values; the template below is a
        // second instance.
        std::unique_ptr<Component> fresh = type->Create();
        if (!fresh) continue;  // abstract: only its subclasses exist
        SCOPED_TRACE(type->Name());
        // New objects for each type, so components added to satisfy one type's references are not
        // found by the next.
        GameObject* target = World::Get().CreateAssetObject("Target");
        GameObject* holder = World::Get().CreateAssetObject("Template");
        Component* templ = holder->AttachComponent(type->Create(), type);
        ASSERT_NE(templ, nullptr);
        SampleContext ctx(target);
        for (const FieldInfo* field : type->Fields()) {
            // Without a comparison neither loop can say anything about the field. The failure is
            // recorded and the loop goes on, so one run names all such fields.
            if (!field->equal) {
                ADD_FAILURE() << type->Name() << "." << field->name << ": its type cannot be compared (give it ==)";
                continue;
            }
            bool changed = false;
            for (Json sample : SamplesFor(field->expected)) {
                // "@method" is a placeholder that no type needs to register; it is replaced with a
                // real method name so the callback names something that exists.
                if (sample.is_array() && !sample.empty() && sample[0].is_object() && sample[0].value("method", "") == "@method")
                    sample[0]["method"] = method;
                // The sample must be accepted and must also differ from the default. A field still
                // at its default would look copied even if the copy path missed it. For a bool
                // that starts as true, the sample true is passed over and false is used.
                if (field->read(*templ, sample, ctx) && !field->equal(*fresh, *templ)) {
                    changed = true;
                    break;
                }
            }
            EXPECT_TRUE(changed) << type->Name() << "." << field->name << ": no sample for '" << field->expected
                                 << "' gives it a value other than its default";
        }
        // Components start enabled, so the flag is switched off to make a lost copy visible. It is
        // checked separately from the fields.
        templ->SetEnabled(false);
        std::unique_ptr<Component> copy = type->Clone(*templ);
        ASSERT_NE(copy, nullptr) << type->Name() << " cannot be copied";
        EXPECT_FALSE(copy->IsEnabled()) << type->Name() << ": the enabled flag is not copied";
        for (const FieldInfo* field : type->Fields()) {
            if (field->equal) {
                // The copy is compared with the template and not with the samples, so it does not
                // matter how a reader converted its input.
                EXPECT_TRUE(field->equal(*copy, *templ)) << type->Name() << "." << field->name << " is not copied";
            }
        }
        ++typesChecked;
    }
    // An empty registry would let the loop pass without testing anything.
    EXPECT_GT(typesChecked, 0);
}

}  // namespace
