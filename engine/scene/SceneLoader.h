#pragma once
// SceneLoader: builds scene objects from scene files (content/scenes/*.scene)
// and template files (content/resources/**/*.prefab).
//
// Both are JSON with // and /* */ comments. A scene file:
//
//   { "objects": [ OBJ, ... ] }                  // roots, in drawing/start order
//
// A template file holds one OBJ at top level; its root is named after the
// file stem whatever its "name" says. OBJ is a plain object:
//
//   { "name": "Button",            // default "GameObject"
//     "id": "play",                // optional, unique in the file: referenced as "#play"
//     "tag": "Untagged",
//     "layer": "Default",          // a name of Layers.h or a number 0..31
//     "active": true,
//     "position": [x, y, z],       // local, world units
//     "rotation": [ex, ey, ez],    // local Euler angles, degrees
//     "scale": [sx, sy, sz],
//     "components": [ {"type": "TypeName", "enabled": true, "field": value, ...} ],
//     "children": [ OBJ, ... ] }
//
// or an instance of a template (a copy of the template's current objects):
//
//   { "template": "PanelPrefabs/X",             // resource path, no extension
//     "name": "...", "id": "...", "tag", "layer", "active", "position", "rotation", "scale",
//     "overrides": { "Child/Path": { "TypeName": {"field": value, "enabled": false},
//                                    "active": false } },   // "" or "." is the instance root
//     "components": [...], "children": [...] }  // added to the copy
//
// Field values follow the field's codec (ComponentRegistry.h): numbers,
// strings, [x, y, z] vectors, colours, resource paths, and references to
// objects of the same file: "Root/Child/Grandchild" (path from a root of the
// file, by names) or "#id", resolved after the whole file is built, so they
// may point at objects defined later; {"resource": "PanelPrefabs/X"} is a
// template's root.
//
// A scene is built inside World::BeginBatch/EndBatch: Awake and OnEnable run
// after every object exists and every reference is resolved, in file order
// adjusted by the components' CreationOrder. Problems (unknown type, unknown
// field, bad value, dangling reference, missing resource or template) log a
// warning naming the file and the object path; the item is skipped and
// loading goes on.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/scene/ContentFinding.h"

namespace Engine {

class GameObject;
using Json = nlohmann::json;

// How one file is built. Zero values are the game's normal loading.
struct SceneBuildOptions {
    // Build asset objects (templates, validation) instead of scene objects:
    // no hooks, not part of any scene.
    bool asAssets = false;
    // Check resource files only (validation): fields stay empty, nothing is
    // decoded or uploaded.
    bool probeResources = false;
    // Where probed resources live (ending with '/'); "" = the content roots in turn.
    std::string resourcesRoot;
    // Answers template paths for instances and {"resource": ...} references;
    // empty = Resources::LoadTemplate.
    std::function<GameObject*(const std::string& path)> templates;
    // Receives every problem, besides the log (when log is true).
    std::function<void(const ContentFinding&)> onIssue;
    bool log = true;
    // A template file's root name (the file stem).
    std::string rootName;
};

// Static entry points of the loader.
class SceneLoader {
public:
    // Builds every object of a scene file into the active scene. False (and
    // logged, nothing built) when the file cannot be read or is not JSON.
    // `roots` receives the root objects built, in file order.
    static bool LoadSceneFile(const std::string& file, std::vector<GameObject*>* roots = nullptr);
    // The same from text; fileLabel names it in messages.
    static bool LoadSceneText(const std::string& text, const std::string& fileLabel, std::vector<GameObject*>* roots = nullptr);
    // Builds a template file as asset objects and returns its root, named
    // rootName; null (logged) when unreadable. Used by Resources.
    static GameObject* LoadTemplateFile(const std::string& file, const std::string& rootName);
    // Builds a parsed document: a scene ({"objects": [...]}) or, when
    // isTemplate, a single object.
    static void Build(const Json& document, const std::string& fileLabel, bool isTemplate, const SceneBuildOptions& options,
                      std::vector<GameObject*>& roots);

    // Reads a whole file; false when it cannot be opened.
    static bool ReadText(const std::string& file, std::string& text);
    // Parses JSON with comments; on failure `error` says where and why.
    static bool Parse(const std::string& text, Json& out, std::string& error);
    // "Root/Child/Grandchild" of an object (names from its root down).
    static std::string PathOf(const GameObject* object);
};

}  // namespace Engine
