// JSON helpers: the document of a wrapper tree, a JSONDrag tree saved and
// restored through the serializer, resources before the data folder, the
// data-folder path rule, the plain data files and the {"Items": [...]} form.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "framework/DLog.h"
#include "framework/JSONDrag.h"
#include "framework/JSONSerializer.h"
#include "framework/JSONWrapper.h"
#include "framework/JsonDataHandler.h"
#include "framework/SceneScript.h"
#include "framework/Singleton.h"
#include "tests/FreshRuntime.h"

using namespace Engine;
using namespace Kavro::Framework;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, which the exact text comparisons need. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read right after.
    std::ofstream(p, std::ios::binary) << text;
}

// A comma as decimal separator for C++ streams, to show that nothing here
// depends on the locale.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Gives each test its own folder, redirects the data folder into it and sorts log lines by level.
// The override, content root, log switch and print settings are process-wide, so TearDown has to
// put each of them back.
class FrameworkJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetRuntime();
        Log::SetPrintLevel(LogLevel::Error);
        Log::SetPrintEnabled(false);
        // Process id and test name together keep runs that happen side by side out of each other's
        // files.
        root = fs::path(::testing::TempDir()) / ("fw_json_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier aborted run may have left, so checks that a file does not exist
        // mean something.
        fs::remove_all(root);
        data = root / "data_folder";
        fs::create_directories(data);
        JsonDataHandler::SetDataFolderOverride(data.string());
        errorsId = Log::AddListener([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::Error) errors.push_back(text);
            else if (level == LogLevel::Warning) warningLines.push_back(text);
            else infos.push_back(text);
        });
        serializer = GameObject::Create("JsonManager")->AddComponent<JSONSerializer>();
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does.
        Log::RemoveListener(errorsId);
        JsonDataHandler::SetDataFolderOverride("");
        Resources::SetContentRoot("");
        DLog::SetLogEnable(false);
        TestSupport::ResetRuntime();
        Log::SetPrintEnabled(true);
        Log::SetPrintLevel(LogLevel::Info);
        fs::remove_all(root);
    }
    // Creates an object under the parent, places it by world position and only then adds the
    // component. The object owns the component; the returned pointer is just for use in the test.
    template <class T>
    T* Node(const std::string& name, Transform* parent, Vec3 pos) {
        GameObject* go = World::Get().CreateObject(name, parent);
        go->GetTransform()->SetPosition(pos);
        return go->AddComponent<T>();
    }

    fs::path root, data;
    JSONSerializer* serializer = nullptr;
    std::vector<std::string> errors, warningLines, infos;
    int errorsId = 0;
};

}  // namespace

TEST_F(FrameworkJsonTest, WrapperDocumentHasNameThenChildrenOnlyWhenThereAreChildren) {
    auto* lone = Node<JSONWrapper>("Lone", nullptr, {});
    lone->Serialize(lone->HisNode());
    EXPECT_EQ(lone->HisNode().dump(), R"({"name":"Lone"})");

    auto* parent = Node<JSONWrapper>("Parent", nullptr, {});
    // A child without a wrapper adds no entry, but the parent still has a child. That is why the
    // expected document has an empty children array and not a missing key.
    World::Get().CreateObject("NoWrapper", parent->GetTransform());
    parent->Serialize(parent->HisNode());
    EXPECT_EQ(parent->HisNode().dump(), R"({"name":"Parent","children":[]})");
}

TEST_F(FrameworkJsonTest, DragTreeIsSavedWithOrderedKeysAndRestoredByTheSerializer) {
    auto* top = Node<JSONDrag>("Top", nullptr, {1, 2, 3});
    auto* a = Node<JSONDrag>("A", top->GetTransform(), {4.5f, -1, 0.25f});
    World::Get().CreateObject("Plain", top->GetTransform());  // no wrapper: skipped
    auto* b = Node<JSONDrag>("B", top->GetTransform(), {-7, 0.5f, 100});
    // Positions are saved in world space. A1 is written as 0, 0, -2 although it lies under A;
    // relative to A it would be -4.5, 1, -2.25.
    auto* a1 = Node<JSONDrag>("A1", a->GetTransform(), {0, 0, -2});
    ASSERT_TRUE(serializer->Serialization(top, "tree.json"));

    const std::string text = ReadFile(data / "tree.json");
    // The serializer keeps the text of the save in sBuilder, which must match the file byte for
    // byte.
    EXPECT_EQ(text, serializer->sBuilder);
    // Fixes the whole format: one space of indent per level, keys in the order they were written,
    // whole numbers with a decimal point, and no children key on the leaves A1 and B.
    EXPECT_EQ(text,
              "{\n"
              " \"name\": \"Top\",\n"
              " \"X\": 1.0,\n"
              " \"Y\": 2.0,\n"
              " \"Z\": 3.0,\n"
              " \"children\": [\n"
              "  {\n"
              "   \"name\": \"A\",\n"
              "   \"X\": 4.5,\n"
              "   \"Y\": -1.0,\n"
              "   \"Z\": 0.25,\n"
              "   \"children\": [\n"
              "    {\n"
              "     \"name\": \"A1\",\n"
              "     \"X\": 0.0,\n"
              "     \"Y\": 0.0,\n"
              "     \"Z\": -2.0\n"
              "    }\n"
              "   ]\n"
              "  },\n"
              "  {\n"
              "   \"name\": \"B\",\n"
              "   \"X\": -7.0,\n"
              "   \"Y\": 0.5,\n"
              "   \"Z\": 100.0\n"
              "  }\n"
              " ]\n"
              "}");

    // Scatter the tree, then read the file back.
    for (JSONDrag* d : {top, a, b, a1}) d->GetTransform()->SetPosition({9, 9, 9});
    // Reads from the data folder, where the save went, instead of looking for a resource of that
    // name first.
    serializer->ForceLoadFromFile = true;
    ASSERT_TRUE(serializer->Deserialization(top, "tree.json"));
    // A parent has to be placed before its children. Placing it afterwards would carry along
    // children that already stood at their saved world positions.
    EXPECT_EQ(top->GetTransform()->GetPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(b->GetTransform()->GetPosition(), Vec3(-7, 0.5f, 100));
    // A1's world position is read back under A's restored position.
    EXPECT_NEAR(a->GetTransform()->GetPosition().x, 4.5f, 1e-6);
    EXPECT_NEAR(a->GetTransform()->GetPosition().z, 0.25f, 1e-6);
    // Near, not equal: the world position passes through a conversion relative to the parent,
    // which may cost the last digits of a float.
    EXPECT_NEAR(a1->GetTransform()->GetPosition().z, -2.0f, 1e-6);
    EXPECT_NEAR(a1->GetTransform()->GetPosition().y, 0.0f, 1e-6);
    // After loading, a component holds the part of the document that belongs to it, found here two
    // levels down.
    EXPECT_EQ(a1->HisNode()["name"], "A1");
}

TEST_F(FrameworkJsonTest, NumbersKeepADecimalPointWhateverTheLocale) {
    // The locale takes ownership of the facet created with new and deletes it when no longer used,
    // so there is no matching delete.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // The C locale too, where the machine has one with a decimal comma.
    std::string cPrevious = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns null for a locale that is not installed. The flag remembers whether one
    // was found, since the C side of this test depends on the machine.
    bool cComma = false;
    for (const char* name : {"it_IT.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            cComma = true;
            break;
        }
    auto* drag = Node<JSONDrag>("D", nullptr, {0.1f, -1.25f, 2});
    bool saved = serializer->Serialization(drag, "loc.json");
    drag->GetTransform()->SetPosition({0, 0, 0});
    serializer->ForceLoadFromFile = true;
    bool loaded = serializer->Deserialization(drag, "loc.json");
    // Both locales are restored before the first ASSERT. A failing ASSERT leaves the test at once
    // and would otherwise pass the decimal comma on to later tests.
    std::setlocale(LC_NUMERIC, cPrevious.c_str());
    std::locale::global(previous);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(loaded);
    const std::string text = ReadFile(data / "loc.json");
    // The text shows the short form of the float. Widening 0.1f to double and printing that would
    // give 0.10000000149011612.
    EXPECT_NE(text.find("\"X\": 0.1,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Y\": -1.25,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Z\": 2.0"), std::string::npos) << text;
    // An exact comparison: the digits written must be enough to read the same float back, even for
    // 0.1f, which has no exact binary form.
    EXPECT_EQ(drag->GetTransform()->GetPosition(), Vec3(0.1f, -1.25f, 2));
    if (!cComma) std::cout << "(no decimal-comma C locale installed: C++ stream locale checked only)\n";
}

TEST_F(FrameworkJsonTest, MissingChildEntriesLeaveTheExtraChildrenAsTheyWere) {
    auto* top = Node<JSONDrag>("Top", nullptr, {0, 0, 0});
    auto* first = Node<JSONDrag>("First", top->GetTransform(), {0, 0, 0});
    auto* second = Node<JSONDrag>("Second", top->GetTransform(), {5, 5, 5});
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(
        R"({"name":"Top","X":1.0,"Y":1.0,"Z":1.0,"children":[{"name":"First","X":2.0,"Y":2.0,"Z":2.0}]})");
    // Top moves to 1, 1, 1 and takes its children along, then First is set to world position 2, 2,
    // 2. Second has no entry, so it keeps its local 5, 5, 5.
    top->Deserialize(doc);
    EXPECT_EQ(top->GetTransform()->GetPosition(), Vec3(1, 1, 1));
    EXPECT_EQ(first->GetTransform()->GetPosition(), Vec3(2, 2, 2));
    // Untouched: its local placement is as before (the parent moved it along).
    EXPECT_EQ(second->GetTransform()->GetLocalPosition(), Vec3(5, 5, 5));
    // The node of a child without an entry stays null, which shows that the load never reached it.
    EXPECT_TRUE(second->HisNode().is_null());
    // A null node changes nothing.
    top->Deserialize(nlohmann::ordered_json());
    EXPECT_EQ(top->GetTransform()->GetPosition(), Vec3(1, 1, 1));
}

// Documents of another shape, at the top or among the children, are refused
// with an error and leave the tree serializable.
TEST_F(FrameworkJsonTest, NodesThatAreNotObjectsAreRefusedAndTheTreeStillSerializes) {
    struct Case {
        const char* doc;
        // The expected child position is local, so it stays 3, 3, 3 even where the parent moves.
        Vec3 top, child;  // positions afterwards
        size_t errors;
    };
    // A refused node costs one error, at whatever level it sits, and valid parts beside it still
    // apply: in the fifth case X moves Top to 1 before the child is refused. In the last case
    // 1e300 and -1e39 exceed the float range and "far" is no number. These values are skipped
    // without an error, and the nameless child entry sets just x to 2.
    const Case cases[] = {
        {R"([1])", {0, 0, 0}, {3, 3, 3}, 1},
        {R"(7)", {0, 0, 0}, {3, 3, 3}, 1},
        {R"("text")", {0, 0, 0}, {3, 3, 3}, 1},
        {R"({"children":[7]})", {0, 0, 0}, {3, 3, 3}, 1},
        {R"({"X":1.0,"children":[[1,2]]})", {1, 0, 0}, {3, 3, 3}, 1},
        {R"({"X":1e300,"Y":-1e39,"Z":"far","children":[{"X":2.0}]})", {0, 0, 0}, {2, 3, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        // Starts each case with a new world and tree. The loop calls the nodes directly and does
        // not touch the fixture's serializer, which was created before this reset.
        World::Get().Reset();
        errors.clear();
        auto* top = Node<JSONDrag>("Top", nullptr, {0, 0, 0});
        auto* child = Node<JSONDrag>("Child", top->GetTransform(), {3, 3, 3});
        top->Deserialize(nlohmann::ordered_json::parse(c.doc));
        EXPECT_EQ(top->GetTransform()->GetPosition(), c.top);
        EXPECT_EQ(child->GetTransform()->GetLocalPosition(), c.child);
        EXPECT_EQ(errors.size(), c.errors);
        for (const std::string& e : errors) EXPECT_NE(e.find("expected a JSON object"), std::string::npos) << e;
        // A refused array or number must not stay behind as the node's document: writing a named
        // key into a JSON value of that kind throws.
        top->Serialize(top->HisNode());
        ASSERT_TRUE(top->HisNode().is_object());
        // Indexing a missing key on a non-const object creates it as null, so this also fails when
        // children was not written at all.
        ASSERT_TRUE(top->HisNode()["children"].is_array());
        EXPECT_EQ(top->HisNode()["children"][0]["name"], "Child");
    }
}

TEST_F(FrameworkJsonTest, DeserializationPrefersTheResourceUnlessForcedToTheDataFolder) {
    Resources::SetContentRoot((root / "content").string());
    // The same relative name exists in both places with a different X, 1 here and 2 in the data
    // folder, so the position shows which file was read.
    WriteFile(root / "content" / "resources" / "Quiz" / "Quiz.json", R"({"name":"Q","X":1.0,"Y":0.0,"Z":0.0})");
    WriteFile(data / "Quiz" / "Quiz.json", R"({"name":"Q","X":2.0,"Y":0.0,"Z":0.0})");
    auto* q = Node<JSONDrag>("Q", nullptr, {0, 0, 0});
    ASSERT_TRUE(serializer->Deserialization(q, "Quiz/Quiz.json"));
    EXPECT_EQ(q->GetTransform()->GetPosition().x, 1.0f);
    serializer->ForceLoadFromFile = true;
    ASSERT_TRUE(serializer->Deserialization(q, "Quiz/Quiz.json"));
    EXPECT_EQ(q->GetTransform()->GetPosition().x, 2.0f);
    // Neither a resource nor a file: a failure the caller can act on.
    serializer->ForceLoadFromFile = false;
    EXPECT_FALSE(serializer->Deserialization(q, "Quiz/Missing.json"));
    // Cut off in the middle of an object. The file is found but cannot be parsed, which must be
    // reported as a failure in the same way as a missing file.
    WriteFile(data / "bad.json", "{\"name\": ");
    EXPECT_FALSE(serializer->Deserialization(q, "bad.json"));
    // Neither failed load has touched the node; X is still 2 from the last one that worked.
    EXPECT_EQ(q->GetTransform()->GetPosition().x, 2.0f);
}

TEST_F(FrameworkJsonTest, FileNamesThatLeaveTheDataFolderAreRefusedWithAnError) {
    auto* d = Node<JSONDrag>("D", nullptr, {1, 1, 1});
    const std::string outside = (root / "outside.json").string();
    // Covers parent steps at the start, after a subfolder and alone, then backslash and drive
    // forms, and an empty name. In "sub/../../outside.json" the first ".." only returns to the
    // folder and the second one leaves it.
    const char* refused[] = {"../outside.json", "sub/../../outside.json", "..", "..\\outside.json", "C:\\outside.json", ""};
    std::vector<std::string> names(std::begin(refused), std::end(refused));
    names.push_back(outside);  // absolute
    serializer->ForceLoadFromFile = true;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        errors.clear();
        EXPECT_FALSE(serializer->Serialization(d, name));
        EXPECT_FALSE(serializer->Deserialization(d, name));
        // One error for the save and one for the load. The list is cleared for each name, so the
        // count is exact.
        EXPECT_EQ(errors.size(), 2u);
        if (!errors.empty()) {
            EXPECT_NE(errors[0].find("refused"), std::string::npos) << errors[0];
        }
        errors.clear();
        JsonDataHandler::SaveData("{}", name);
        EXPECT_FALSE(JsonDataHandler::LoadData(name).has_value());
        // SaveData returns nothing, so the error line is the only sign that it refused the name.
        EXPECT_EQ(errors.size(), 2u);
    }
    EXPECT_FALSE(fs::exists(outside));
    // Where the plain data files would have landed: they go to a data subfolder with ".txt" added,
    // so "../outside.json" would end up here and the absolute name at the path checked next.
    EXPECT_FALSE(fs::exists(data / "outside.json.txt"));
    EXPECT_FALSE(fs::exists(root / "outside.json.txt"));
    // Names inside the folder, also with harmless dots, are fine.
    EXPECT_TRUE(JsonDataHandler::IsSafeRelativePath("ok.json"));
    EXPECT_TRUE(JsonDataHandler::IsSafeRelativePath("Quiz/Quiz.json"));
    // Only a path part that is exactly ".." leads upwards. Dots inside or at the start of a longer
    // name, as in "a..b" and "..c", are ordinary characters.
    EXPECT_TRUE(JsonDataHandler::IsSafeRelativePath("a..b/..c"));
    EXPECT_TRUE(serializer->Serialization(d, "ok.json"));
}

TEST_F(FrameworkJsonTest, DataFilesAreSavedUnderDataAndLoadedBack) {
    // The messages checked in this test go through the logging front, which stays silent unless it
    // is switched on.
    DLog::SetLogEnable(true);
    EXPECT_FALSE(JsonDataHandler::LoadData("player").has_value());  // no folder yet
    // A missing folder is logged as a warning, while a missing file in an existing folder, checked
    // at the end, is only an info line.
    EXPECT_EQ(warningLines, (std::vector<std::string>{"Directory does not exist"}));
    JsonDataHandler::SaveData(R"({"score":3})", "player");
    // The second "data" is a subfolder that the save creates inside the data folder; the handler
    // adds it and the ".txt" ending to the plain name.
    const fs::path file = data / "data" / "player.txt";
    EXPECT_EQ(ReadFile(file), R"({"score":3})");
    std::string shown = file.string();
    // The log lines show the path with backslashes, so the expected text is converted. The file
    // itself is opened with the unchanged path.
    for (char& c : shown)
        if (c == '/') c = '\\';
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Saved Data to: " + shown), infos.end());
    std::optional<std::string> back = JsonDataHandler::LoadData("player");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, R"({"score":3})");
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Loaded Data from: " + shown), infos.end());
    infos.clear();
    EXPECT_FALSE(JsonDataHandler::LoadData("never_saved").has_value());
    EXPECT_EQ(infos, (std::vector<std::string>{"File does not exist"}));
}

namespace {
struct Score {
    std::string name;
    int points = 0;
    float ratio = 0;
};
// The JSON library finds this pair by argument-dependent lookup, so both functions have to stay in
// the same namespace as Score.
void to_json(nlohmann::json& j, const Score& s) { j = {{"name", s.name}, {"points", s.points}, {"ratio", s.ratio}}; }
void from_json(const nlohmann::json& j, Score& s) {
    // at() throws for a missing key and get_to for a value of the wrong type. FromJson has to turn
    // both into an empty result.
    j.at("name").get_to(s.name);
    j.at("points").get_to(s.points);
    j.at("ratio").get_to(s.ratio);
}
}  // namespace

TEST_F(FrameworkJsonTest, ArraysTravelAsItemsDocuments) {
    // The ratios 0.5 and 1.0 are exact in binary. A value such as 0.1f would be widened to double
    // and show extra digits in the expected text.
    std::vector<Score> scores = {{"Mars", 3, 0.5f}, {"Venus", 5, 1.0f}};
    const std::string compact = JsonDataHandler::ToJson(scores);
    EXPECT_EQ(compact, R"({"Items":[{"name":"Mars","points":3,"ratio":0.5},{"name":"Venus","points":5,"ratio":1.0}]})");
    EXPECT_NE(JsonDataHandler::ToJson(scores, true).find("\n    \"Items\""), std::string::npos);
    std::vector<Score> back = JsonDataHandler::FromJson<Score>(compact);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].name, "Venus");
    EXPECT_EQ(back[1].points, 5);
    EXPECT_EQ(back[0].ratio, 0.5f);
    EXPECT_TRUE(JsonDataHandler::FromJson<Score>("{\"Items\": [").empty());
    // A name that is a number makes the whole call return an empty list, not a list with a
    // half-filled entry.
    EXPECT_TRUE(JsonDataHandler::FromJson<Score>(R"({"Items":[{"name":1}]})").empty());
}

TEST_F(FrameworkJsonTest, SceneScriptSavesToProvaAndLoadsBack) {
    auto* tree = Node<JSONDrag>("Tree", nullptr, {3, 4, 5});
    auto* script = GameObject::Create("Script")->AddComponent<SceneScript>();
    // The script is handed only the tree. The file name prova_1.json comes from the script itself
    // and has to match the check below.
    script->jw = tree;
    DLog::SetLogEnable(true);
    script->Serialization();
    EXPECT_TRUE(fs::exists(data / "prova_1.json"));
    // Moves the tree away first, so the final position can only come from the file.
    tree->GetTransform()->SetPosition({0, 0, 0});
    serializer->ForceLoadFromFile = true;
    script->Deserialization();
    EXPECT_EQ(tree->GetTransform()->GetPosition(), Vec3(3, 4, 5));
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Serialization!!!"), infos.end());
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Deserialization!!!"), infos.end());
}
