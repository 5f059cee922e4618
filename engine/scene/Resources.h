#pragma once
// Resources: content loaded by path, the way game code names it: a path
// without extension under <content root>/resources/, e.g. "PanelPrefabs/Info"
// or "DefaultAssets/Star". The content root comes from SetContentRoot (the
// app's --content DIR); by default it is the source tree's content/ folder.
//
// File per kind (the first that exists wins):
//   template  <path>.prefab            (scene data, one object; see SceneLoader.h)
//   sprite    <path>.png / .jpg        (+ optional <path>.sprite.json:
//                                        {"pivot": [x, y], "pixelsPerUnit": 100,
//                                         "border": [left, bottom, right, top], "rect": [x, y, w, h]})
//   texture   <path>.png / .jpg
//   clip      <path>.ogg / .wav
//   text      <path>.txt / .json / exactly <path>
//   material  <path>.mat               ({"shader": "Lit", "color": ..., "texture": path,
//                                        "transparent": false, "floats": {name: number},
//                                        "vectors": {name: [x, y, z, w]}, "colors": {name: colour},
//                                        "textures": {name: path}})
// Loads are cached by path. A missing or unreadable resource logs one error
// line naming the path and answers null; nothing throws.
#include <memory>
#include <string>

namespace Engine {

class GameObject;
class Texture;
class AudioClip;
class Material;
struct Sprite;
struct TextAsset;

// The kinds of resource files.
enum class ResourceKind { Template, Sprite, Texture, Clip, Text, Material };

// Static facade over the resource cache. Main thread only.
class Resources {
public:
    // Sets the content folder (the one holding scenes/ and resources/) and
    // unloads everything cached. "" restores the default.
    static void SetContentRoot(const std::string& dir);
    // The content folder, ending with '/'.
    static const std::string& ContentRoot();
    // ContentRoot() + "resources/".
    static std::string ResourcesRoot();

    // A template: the root of an object tree built from "<path>.prefab" as
    // asset objects (they never run hooks and are never found; Instantiate
    // copies them). The root is named after the file stem, so copies are
    // "<stem>(Clone)". The template may be changed at run time; later copies
    // see the change. Owned by the cache: valid until Unload of this path,
    // UnloadAll or SetContentRoot.
    static GameObject* LoadTemplate(const std::string& path);
    // Without a renderer the sprite has no texture but keeps the image's
    // size in pixels (headless logic still measures it); it gets its texture
    // at the first load of the same path once the renderer runs.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    // Null without a renderer (one warning per path).
    static std::shared_ptr<Texture> LoadTexture(const std::string& path);
    static std::shared_ptr<AudioClip> LoadClip(const std::string& path);
    static std::shared_ptr<TextAsset> LoadText(const std::string& path);
    // Shared: copy it before changing it for one renderer.
    static std::shared_ptr<Material> LoadMaterial(const std::string& path);

    // Whether a file of any kind (or of `kind`) exists for path.
    static bool Exists(const std::string& path);
    static bool Exists(const std::string& path, ResourceKind kind);
    // Drops path from the cache (a template is destroyed; copies made from it
    // stay). Holders of shared resources keep theirs.
    static void Unload(const std::string& path);
    static void UnloadAll();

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
};

}  // namespace Engine
