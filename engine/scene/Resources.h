#pragma once
// Resources: content loaded by path, the way game code names it: a path
// without extension under <content root>/resources/, e.g. "PanelPrefabs/Info"
// or "DefaultAssets/Star". The content root comes from SetContentRoot (the
// app's --content DIR); by default it is the source tree's content/ folder.
// Extra content roots (SetExtraContentRoots, the app's --extra-content DIR)
// are searched after it for scenes and resources the content root does not
// have: the tests' own scenes live there, so the product content holds
// product scenes only.
//
// File per kind (the first that exists wins):
//   template  <path>.prefab            (scene data, one object; see SceneLoader.h)
//   sprite    <path>.png / .jpg        (+ optional <path>.sprite.json:
//                                        {"pivot": [x, y], "pixelsPerUnit": 100,
//                                         "border": [left, bottom, right, top], "rect": [x, y, w, h],
//                                         "mipmaps": false})
//   texture   <path>.png / .jpg
// Sprites are drawn at about their own size and get no mipmaps unless their
// sidecar asks for them; textures (materials, meshes) always have them. One
// upload serves a sprite and a texture of the same path.
//   clip      <path>.ogg / .wav
//   text      <path>.txt / .json / exactly <path>
//   material  <path>.mat               ({"shader": "Lit", "color": ..., "texture": path,
//                                        "transparent": false, "floats": {name: number},
//                                        "vectors": {name: [x, y, z, w]}, "colors": {name: colour},
//                                        "textures": {name: path},
//                                        "maxTextureSize": pixels})  (its textures no larger:
//                                        see RenderResources.h)
// Loads are cached by path. A missing or unreadable resource logs one error
// line naming the path and answers null; nothing throws.
//
// Templates and texts are read here; every other resource type is read by a
// loader its own module registers (RegisterLoader, keyed by the C++ type),
// with an optional check for the content validator (RegisterProbe).
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

class GameObject;
struct TextAsset;

// The kinds of resource files.
enum class ResourceKind { Template, Sprite, Texture, Clip, Text, Material };

// How one resource type is read, registered by the module owning the type.
struct ResourceLoader {
    ResourceKind kind = ResourceKind::Text;  // which files it reads
    // Builds the resource from `file` (found for `path`); null after logging
    // the problem. A null result is not cached.
    std::function<std::shared_ptr<void>(const std::string& path, const std::string& file)> load;
    // Optional: runs on every cache hit (a sprite loaded before the renderer
    // ran gets its texture).
    std::function<void(const std::string& path, std::shared_ptr<void>& cached)> refresh;
};

// Static facade over the resource cache. Main thread only.
class Resources {
public:
    // Registers the loader of resource type `type` (the last one wins).
    static void RegisterLoader(std::type_index type, ResourceLoader loader);
    // Registers the check Probe runs for `kind`: `file` exists; false with a
    // one-line reason when it does not look loadable.
    using Prober = std::function<bool(const std::string& resourcesRoot, const std::string& path, const std::string& file, std::string& problem)>;
    static void RegisterProbe(ResourceKind kind, Prober probe);
    // Runs at every UnloadAll (loaders forget their own notes).
    static void AddUnloadHook(std::function<void()> hook);
    // The file kind of a registered resource type; false when none is registered.
    static bool KindOf(std::type_index type, ResourceKind& kind);

    // A resource of any registered type, cached by type and path; null (with
    // one error line) when missing, unreadable or of an unregistered type.
    static std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path);
    template <class R>
    static std::shared_ptr<R> Load(const std::string& path) {
        return std::static_pointer_cast<R>(LoadAny(std::type_index(typeid(R)), path));
    }

    // Sets the content folder (the one holding scenes/ and resources/) and
    // unloads everything cached. "" restores the default.
    static void SetContentRoot(const std::string& dir);
    // The content folder, ending with '/'.
    static const std::string& ContentRoot();
    // ContentRoot() + "resources/".
    static std::string ResourcesRoot();
    // Folders searched after the content root, in order (each holding
    // scenes/ and/or resources/); unloads everything cached. SetContentRoot
    // keeps them. Empty by default.
    static void SetExtraContentRoots(const std::vector<std::string>& dirs);
    // The content root and then the extra roots, each ending with '/'.
    static const std::vector<std::string>& ContentRoots();
    // The file a resource of `kind` at `path` loads from: the first of the
    // content roots that has one; "" when none has.
    static std::string FindFile(const std::string& path, ResourceKind kind);
    // Probe (below) in the first content root that has the file.
    static bool Probe(const std::string& path, ResourceKind kind, std::string& problem);

    // A template: the root of an object tree built from "<path>.prefab" as
    // asset objects (they never run hooks and are never found; Instantiate
    // copies them). The root is named after the file stem, so copies are
    // "<stem>(Clone)". The template may be changed at run time; later copies
    // see the change. Owned by the cache: valid until Unload of this path,
    // UnloadAll or SetContentRoot.
    static GameObject* LoadTemplate(const std::string& path);
    // Load<Sprite>: without a renderer the sprite has no texture but keeps
    // the image's size in pixels (headless logic still measures it); it gets
    // its texture at the first load of the same path once the renderer runs.
    // Load<Texture>: null without a renderer (one warning per path).
    // Load<Material>: shared, copy it before changing it for one renderer.
    static std::shared_ptr<TextAsset> LoadText(const std::string& path);

    // Whether a file of any kind (or of `kind`) exists for path.
    static bool Exists(const std::string& path);
    static bool Exists(const std::string& path, ResourceKind kind);
    // Drops path from the cache (a template is destroyed; copies made from it
    // stay). Holders of shared resources keep theirs.
    static void Unload(const std::string& path);
    static void UnloadAll();
    // Drops every cached resource nothing else holds (no object, template,
    // playing sound or other resource): what only a scene that is gone used.
    // Templates stay. Loaded again from its file when asked for. Returns how
    // many were dropped.
    static int UnloadUnused();
    // The same, but resources whose path is in `keep` stay cached (what a
    // scene about to be built names).
    static int UnloadUnused(const std::set<std::string>& keep);
    // The paths of the templates loaded now.
    static std::set<std::string> TemplatePaths();
    // Destroys template `path` (its copies stay); loaded again from its file
    // when asked for. Nothing when it is not loaded.
    static void UnloadTemplate(const std::string& path);
    // The paths cached for resource type `type`.
    static std::set<std::string> CachedPaths(std::type_index type);

    // The file a resource of `kind` at `path` loads from, below
    // `resourcesRoot` (ending with '/'), or "" when there is none or the
    // path leaves the folder.
    static std::string FindFile(const std::string& resourcesRoot, const std::string& path, ResourceKind kind);
    // Checks that the resource exists and looks loadable without loading it
    // (no GL, no decoding): image headers, audio signatures, JSON of sprite
    // sidecars and materials (and a material's textures). False with a
    // one-line reason.
    static bool Probe(const std::string& resourcesRoot, const std::string& path, ResourceKind kind, std::string& problem);
    static const char* KindName(ResourceKind kind);

    // Helpers for loaders: the last segment of a resource path ("Star" for
    // "DefaultAssets/Star"); a JSON file read and parsed (false with a reason).
    static std::string NameOf(const std::string& path);
    static bool ReadJsonFile(const std::string& file, nlohmann::json& out, std::string& problem);
};

}  // namespace Engine
