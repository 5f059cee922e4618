// The authored text sizes of every product scene and template, read from the
// scene data: no children's text can be drawn smaller than 40 design pixels,
// no parents' text smaller than 32 (tests/TextRoles.h says which is which).
// The smallest size a text can take is its minSize when it fits its box by
// shrinking (bestFit), else its fontSize; sizes a scene sets on a template's
// copy count too. New scenes and templates are checked by being there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/TextRoles.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// One size a text can be drawn at, where it was authored.
struct AuthoredSize {
    std::string where;  // file and object path
    std::string path;   // object path from the file's root
    float size;
};

// Engine defaults of the Text fields.
constexpr float kDefaultFontSize = 32.0f, kDefaultMinSize = 10.0f;

void CollectText(const Json& text, const std::string& file, const std::string& path, bool isOverride,
                 std::vector<AuthoredSize>& out) {
    const std::string where = file + ": " + path;
    if (isOverride) {
        // Only what the copy changes: its own size fields.
        for (const char* field : {"fontSize", "minSize"})
            if (text.contains(field)) out.push_back({where + " (" + field + ")", path, text[field].get<float>()});
        return;
    }
    const bool bestFit = text.value("bestFit", false);
    const float smallest = bestFit ? text.value("minSize", kDefaultMinSize) : text.value("fontSize", kDefaultFontSize);
    out.push_back({where, path, smallest});
}

void CollectObject(const Json& object, const std::string& file, const std::string& parentPath, std::vector<AuthoredSize>& out) {
    if (!object.is_object()) return;
    std::string name = object.value("name", "");
    if (name.empty() && object.contains("template")) {
        const std::string t = object["template"].get<std::string>();
        name = t.substr(t.find_last_of('/') + 1);
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    for (const Json& c : object.value("components", Json::array()))
        if (c.value("type", "") == "Text") CollectText(c, file, path, false, out);
    if (object.contains("overrides") && object["overrides"].is_object()) {
        for (const auto& [target, parts] : object["overrides"].items()) {
            if (!parts.is_object() || !parts.contains("Text")) continue;
            const std::string at = target == "." || target.empty() ? path : path + "/" + target;
            CollectText(parts["Text"], file, at, true, out);
        }
    }
    for (const Json& child : object.value("children", Json::array())) CollectObject(child, file, path, out);
}

std::vector<AuthoredSize> AllAuthoredSizes(std::vector<std::string>& unreadable) {
    std::vector<AuthoredSize> out;
    const fs::path content = LUMIVARRA_CONTENT_DIR;
    for (const auto& e : fs::recursive_directory_iterator(content)) {
        const fs::path& p = e.path();
        const bool scene = p.extension() == ".scene";  // the content holds product scenes only
        const bool templ = p.extension() == ".prefab";
        if (!scene && !templ) continue;
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        const Json doc = Json::parse(ss.str(), nullptr, false, true);
        const std::string file = fs::relative(p, content).string();
        if (doc.is_discarded()) {
            unreadable.push_back(file);
            continue;
        }
        if (scene) {
            for (const Json& o : doc.value("objects", Json::array())) CollectObject(o, file, "", out);
        } else {
            Json root = doc;
            if (!root.contains("name")) root["name"] = p.stem().string();
            CollectObject(root, file, "", out);
        }
    }
    return out;
}

}  // namespace

TEST(ReadableTextTest, TheRoleSubtreesAreMatchedByWholeNames) {
    struct Case {
        const char* path;
        bool parents;
    };
    const Case cases[] = {
        {"InfoCards/CardParents/ParentsText", true},
        {"Canvas/InfoCards/CardParents", true},
        {"InfoCards/CardChild/WhatText", false},
        {"InfoCards/CardParentsExtra/Text", false},
        {"MyInfoCards/CardParents/Text", false},
        {"ButtonCaption/Label", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextRoles::IsParentsText(c.path), c.parents) << c.path;
        EXPECT_EQ(TextRoles::MinimumFor(c.path), c.parents ? 32.0f : 40.0f) << c.path;
    }
}

TEST(ReadableTextTest, NoAuthoredTextIsSmallerThanItsReadersNeed) {
    std::vector<std::string> unreadable;
    const std::vector<AuthoredSize> sizes = AllAuthoredSizes(unreadable);
    EXPECT_TRUE(unreadable.empty()) << unreadable.front() << " is not valid scene data";
    ASSERT_FALSE(sizes.empty()) << "no texts found under " << LUMIVARRA_CONTENT_DIR;
    bool sawParents = false, sawChildren = false;
    for (const AuthoredSize& s : sizes) {
        const float minimum = TextRoles::MinimumFor(s.path);
        (TextRoles::IsParentsText(s.path) ? sawParents : sawChildren) = true;
        EXPECT_GE(s.size, minimum) << s.where << (TextRoles::IsParentsText(s.path) ? " (for parents)" : " (for children)");
    }
    EXPECT_TRUE(sawParents) << "the parents' subtrees name no text: " << TextRoles::kParentsSubtrees.front();
    EXPECT_TRUE(sawChildren);
}
