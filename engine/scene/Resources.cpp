/*
 * Turns resource paths without extensions into files below the content roots, loads them through
 * per-type loaders and caches the results. Templates are held by weak reference because their
 * objects live in the World; other resources are shared pointers, so a use count of one means that
 * only the cache holds them. Roots, loaders, probes, hooks and both caches sit in one shared state
 * reached through S(). Loaders must be registered before their type is requested, and changing the
 * roots empties the caches first.
 */
#include "engine/scene/Resources.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TextAsset.h"

#ifndef ENGINE_CONTENT_DIR
// Without a build setting the default is relative, so it is resolved against the working
// directory.
#define ENGINE_CONTENT_DIR "content"
#endif

namespace Engine {
namespace fs = std::filesystem;
namespace {

// Empty stays empty; adding a slash would turn it into the root of the file system.
std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

struct ResourceState {
    std::string contentRoot = WithSlash(ENGINE_CONTENT_DIR);
    // Never empty: SetContentRoot writes to front(). It is initialised from contentRoot, which
    // must therefore be declared before it.
    std::vector<std::string> roots{contentRoot};  // contentRoot, then the extra roots
    // An entry can outlive its object; LoadTemplate then drops it and loads again.
    std::unordered_map<std::string, WeakRef<GameObject>> templates;
    std::unordered_map<std::type_index, ResourceLoader> loaders;
    // Keyed by type before path, so one image can be cached both as a sprite and as a texture. The
    // void pointers must be cast back to the type they are filed under.
    std::unordered_map<std::type_index, std::unordered_map<std::string, std::shared_ptr<void>>> cache;
    std::map<ResourceKind, Resources::Prober> probes;
    std::vector<std::function<void()>> unloadHooks;
    std::set<std::string> loadingTemplates;  // guards against a template that contains itself
};
// Built on first use, so modules can register loaders, probes and hooks during static
// initialisation.
ResourceState& S() {
    static ResourceState s;
    return s;
}

// The last segment of a resource path.
std::string LastSegment(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "(<root><path>.png)": where a missing resource of `kind` was looked for.
std::string WhereLooked(const std::string& path, ResourceKind kind) {
    const char* ext = "";
    switch (kind) {
        case ResourceKind::Template: ext = ".prefab"; break;
        case ResourceKind::Sprite:
        case ResourceKind::Texture: ext = ".png"; break;
        case ResourceKind::Clip: ext = ".ogg or .wav"; break;
        case ResourceKind::Text: ext = ".txt or .json"; break;
        case ResourceKind::Material: ext = ".mat"; break;
    }
    return " (" + Resources::ResourcesRoot() + path + ext + ")";
}

// The trace line of one resource read (a cache hit reads nothing), written
// when the load returns: kind, path, the file found (below the resources
// folder; "" when none) and whether it loaded. Scripted runs learn from it
// what a scene read, whether or not anything was logged.
struct LoadTrace {
    ResourceKind kind;
    // A reference, so the caller's string must outlive the trace object.
    const std::string& path;
    std::string file;
    // Stays false on every early return, so such a load is traced as failed without further code
    // at the return.
    bool ok = false;
    ~LoadTrace() {
        if (!Trace::Active()) return;
        const std::string root = Resources::ResourcesRoot();
        // With the root "content/resources/", the file "content/resources/Ui/Star.png" is shown as
        // "Ui/Star.png". A file from an extra root does not have this prefix and keeps its full
        // path.
        const std::string shown = file.compare(0, root.size(), root) == 0 ? file.substr(root.size()) : file;
        Trace::Emit("resource", {{"kind", Resources::KindName(kind)}, {"path", path}, {"file", shown},
                                 {"result", ok ? "ok" : "failed"}});
    }
};

}  // namespace

const char* Resources::KindName(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Template: return "template";
        case ResourceKind::Sprite: return "sprite";
        case ResourceKind::Texture: return "texture";
        case ResourceKind::Clip: return "audio clip";
        case ResourceKind::Text: return "text";
        case ResourceKind::Material: return "material";
    }
    return "resource";
}

// Unloads first because the caches are keyed by resource path alone: an entry from the old root
// would otherwise answer for the new one. The unload hooks thus still see the old root. Extra
// roots are kept, and an empty dir selects the built-in default.
void Resources::SetContentRoot(const std::string& dir) {
    UnloadAll();
    ResourceState& s = S();
    s.contentRoot = WithSlash(dir.empty() ? std::string(ENGINE_CONTENT_DIR) : dir);
    s.roots.front() = s.contentRoot;
}

void Resources::SetExtraContentRoots(const std::vector<std::string>& dirs) {
    UnloadAll();
    ResourceState& s = S();
    // Drops the earlier extra roots, so an empty list leaves the content root alone.
    s.roots.assign(1, s.contentRoot);
    for (const std::string& dir : dirs)
        if (!dir.empty()) s.roots.push_back(WithSlash(dir));
}

const std::string& Resources::ContentRoot() { return S().contentRoot; }

const std::vector<std::string>& Resources::ContentRoots() { return S().roots; }

// The first root with a match wins, so the content root hides files of the same path in extra
// roots. Root order outranks extension order: a .jpg in the first root is taken before a .png in
// the second.
std::string Resources::FindFile(const std::string& path, ResourceKind kind) {
    for (const std::string& root : S().roots) {
        std::string file = FindFile(root + "resources/", path, kind);
        if (!file.empty()) return file;
    }
    return "";
}

// Picks the root that holds the file and hands that root to the prober, so that further lookups
// can use the same folder.
bool Resources::Probe(const std::string& path, ResourceKind kind, std::string& problem) {
    for (const std::string& root : S().roots)
        if (!FindFile(root + "resources/", path, kind).empty()) return Probe(root + "resources/", path, kind, problem);
    return Probe(ResourcesRoot(), path, kind, problem);  // reports it missing
}

std::string Resources::ResourcesRoot() { return S().contentRoot + "resources/"; }

// Takes the path without its extension and tries the extensions of the kind in list order; returns
// "" when the path is refused or no file matches.
std::string Resources::FindFile(const std::string& resourcesRoot, const std::string& path, ResourceKind kind) {
    if (path.empty() || path.front() == '/') return "";
    // No way out of the resources folder.
    for (size_t start = 0;;) {
        // Checks one segment at a time, so only a segment that is exactly ".." is refused:
        // "Ui/../x" fails at its second segment, while "a..b/x" passes.
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return "";
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    static const std::vector<std::string> templateExt = {".prefab"};
    static const std::vector<std::string> imageExt = {".png", ".jpg", ".jpeg"};
    static const std::vector<std::string> clipExt = {".ogg", ".wav"};
    // The empty entry lets a text path carry its own extension: "Data/list.json" is tried with
    // .txt added, then with .json added, then as written.
    static const std::vector<std::string> textExt = {".txt", ".json", ""};
    static const std::vector<std::string> materialExt = {".mat"};
    const std::vector<std::string>* exts = &templateExt;
    switch (kind) {
        case ResourceKind::Template: exts = &templateExt; break;
        case ResourceKind::Sprite:
        case ResourceKind::Texture: exts = &imageExt; break;
        case ResourceKind::Clip: exts = &clipExt; break;
        case ResourceKind::Text: exts = &textExt; break;
        case ResourceKind::Material: exts = &materialExt; break;
    }
    std::string base = WithSlash(resourcesRoot) + path;
    for (const std::string& ext : *exts)
        if (FileSystem::IsFile(base + ext)) return base + ext;
    return "";
}

bool Resources::Exists(const std::string& path, ResourceKind kind) { return !FindFile(path, kind).empty(); }

bool Resources::Exists(const std::string& path) {
    // Sprite is left out because it looks for the same extensions as Texture.
    for (ResourceKind k : {ResourceKind::Template, ResourceKind::Texture, ResourceKind::Clip, ResourceKind::Text, ResourceKind::Material})
        if (Exists(path, k)) return true;
    return false;
}

// Existence is checked first, then the prober registered for the kind, if there is one, decides.
// On a missing file the problem reads like "missing sprite 'Ui/Star'".
bool Resources::Probe(const std::string& resourcesRoot, const std::string& path, ResourceKind kind, std::string& problem) {
    std::string file = FindFile(resourcesRoot, path, kind);
    if (file.empty()) {
        problem = std::string("missing ") + KindName(kind) + " '" + path + "'";
        return false;
    }
    auto it = S().probes.find(kind);
    if (it == S().probes.end()) return true;  // templates and texts: existing is enough here
    return it->second(resourcesRoot, path, file, problem);
}

// A live cached template is returned without a trace line. Otherwise the file is found, built and
// remembered by weak reference; failures are not remembered, so the next call tries again.
GameObject* Resources::LoadTemplate(const std::string& path) {
    ResourceState& s = S();
    auto it = s.templates.find(path);
    if (it != s.templates.end()) {
        if (GameObject* go = it->second.Get()) return go;
        s.templates.erase(it);
    }
    LoadTrace trace{ResourceKind::Template, path, FindFile(path, ResourceKind::Template)};
    const std::string& file = trace.file;
    if (file.empty()) {
        Log::Error("Resources: no template '" + path + "' (" + ResourcesRoot() + path + ".prefab)");
        return nullptr;
    }
    // Reached when building a template asks for the same path again before it is cached. Returning
    // null stops a recursion that would not end; the path is taken out of the set once the build
    // returns.
    if (s.loadingTemplates.count(path)) {
        Log::Error("Resources: template '" + path + "' contains an instance of itself");
        return nullptr;
    }
    s.loadingTemplates.insert(path);
    GameObject* root = SceneLoader::LoadTemplateFile(file, LastSegment(path));
    s.loadingTemplates.erase(path);
    if (!root) return nullptr;  // logged by the loader
    s.templates[path] = WeakRef<GameObject>(root);
    trace.ok = true;
    return root;
}

// A later registration for the same type replaces the earlier one.
void Resources::RegisterLoader(std::type_index type, ResourceLoader loader) {
    S().loaders.insert_or_assign(type, std::move(loader));
}

void Resources::RegisterProbe(ResourceKind kind, Prober probe) { S().probes[kind] = std::move(probe); }

// Hooks accumulate and stay registered: each UnloadAll runs them again in the order they were
// added.
void Resources::AddUnloadHook(std::function<void()> hook) { S().unloadHooks.push_back(std::move(hook)); }

// Texts are built in and need no registered loader. `kind` is left untouched when the answer is
// false.
bool Resources::KindOf(std::type_index type, ResourceKind& kind) {
    if (type == std::type_index(typeid(TextAsset))) {
        kind = ResourceKind::Text;
        return true;
    }
    auto it = S().loaders.find(type);
    if (it == S().loaders.end()) return false;
    kind = it->second.kind;
    return true;
}

// The result points to an object of `type`, and the caller has to cast it back to exactly that
// type. Texts go to LoadText before the loader table is consulted, so a loader registered for
// TextAsset is not used here.
std::shared_ptr<void> Resources::LoadAny(std::type_index type, const std::string& path) {
    if (type == std::type_index(typeid(TextAsset))) return LoadText(path);
    ResourceState& s = S();
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Log::Error("Resources: no loader for the type of '" + path + "' (" + ComponentTypeDisplayName(type) + ")");
        return nullptr;
    }
    auto& cache = s.cache[type];
    if (auto it = cache.find(path); it != cache.end()) {
        // Lets a loader bring a cached resource up to date before it is handed out again.
        if (loader->second.refresh) loader->second.refresh(path, it->second);
        return it->second;
    }
    ResourceKind kind = loader->second.kind;
    LoadTrace trace{kind, path, FindFile(path, kind)};
    const std::string& file = trace.file;
    if (file.empty()) {
        Log::Error(std::string("Resources: no ") + KindName(kind) + " '" + path + "'" + WhereLooked(path, kind));
        return nullptr;
    }
    // Copied: a loader may load other resources (a material its textures).
    auto load = loader->second.load;
    std::shared_ptr<void> r = load(path, file);  // a failure is logged by the loader
    // Only successes are cached, so a failed path is read again at the next request. The map is
    // looked up afresh because the loader may have changed the cache in the meantime.
    if (r) s.cache[type][path] = r;
    trace.ok = r != nullptr;
    return r;
}

std::string Resources::NameOf(const std::string& path) { return LastSegment(path); }

// The problem text names the file in both cases, so callers can report it as it is.
bool Resources::ReadJsonFile(const std::string& file, Json& out, std::string& problem) {
    std::string text, error;
    if (!SceneLoader::ReadText(file, text)) {
        problem = "cannot read " + file;
        return false;
    }
    if (!SceneLoader::Parse(text, out, error)) {
        problem = file + ": " + error;
        return false;
    }
    return true;
}

// Uses the same cache as LoadAny, filed under TextAsset, so the unload functions cover texts as
// well.
std::shared_ptr<TextAsset> Resources::LoadText(const std::string& path) {
    ResourceState& s = S();
    auto& texts = s.cache[std::type_index(typeid(TextAsset))];
    if (auto it = texts.find(path); it != texts.end()) return std::static_pointer_cast<TextAsset>(it->second);
    LoadTrace trace{ResourceKind::Text, path, FindFile(path, ResourceKind::Text)};
    const std::string& file = trace.file;
    if (file.empty()) {
        Log::Error("Resources: no text '" + path + "'" + WhereLooked(path, ResourceKind::Text));
        return nullptr;
    }
    auto text = std::make_shared<TextAsset>();
    if (!SceneLoader::ReadText(file, text->text)) {
        Log::Error("Resources: cannot read text '" + path + "' (" + file + ")");
        return nullptr;
    }
    // Removes a UTF-8 byte order mark so that the text starts with its real first character. Texts
    // shorter than three bytes simply do not match.
    if (text->text.compare(0, 3, "\xEF\xBB\xBF") == 0) text->text.erase(0, 3);
    text->name = LastSegment(path);
    // A path may carry its extension, so "Data/list.json" is named "list". The endings are tried
    // once each in this order: "a.json.txt" becomes "a", but "a.txt.json" becomes "a.txt". The
    // size test keeps a name that is nothing but the extension.
    for (const char* ext : {".txt", ".json"}) {
        std::string e(ext);
        if (text->name.size() > e.size() && text->name.compare(text->name.size() - e.size(), e.size(), e) == 0)
            text->name.resize(text->name.size() - e.size());
    }
    texts[path] = text;
    trace.ok = true;
    return text;
}

// The template's objects are destroyed at once, even if something still refers to them. Other
// resources only leave the cache: current holders keep their copy, and the next load makes a new
// one.
void Resources::Unload(const std::string& path) {
    UnloadTemplate(path);
    for (auto& [type, cache] : S().cache) cache.erase(path);
}

std::set<std::string> Resources::TemplatePaths() {
    std::set<std::string> paths;
    // Skips entries whose object has been destroyed since it was loaded.
    for (const auto& [path, ref] : S().templates)
        if (ref.Get()) paths.insert(path);
    return paths;
}

void Resources::UnloadTemplate(const std::string& path) {
    ResourceState& s = S();
    if (auto it = s.templates.find(path); it != s.templates.end()) {
        if (GameObject* go = it->second.Get()) World::Get().DestroyImmediate(go);
        s.templates.erase(it);
    }
}

std::set<std::string> Resources::CachedPaths(std::type_index type) {
    std::set<std::string> paths;
    // Uses find, since indexing would add an empty map for a type that was never loaded.
    auto it = S().cache.find(type);
    if (it != S().cache.end())
        for (const auto& [path, resource] : it->second) paths.insert(path);
    return paths;
}

int Resources::UnloadUnused() { return UnloadUnused({}); }

// Returns the number of entries freed over all passes. A path in `keep` is spared under every
// type, and whatever a kept resource holds survives too, as its use count stays above one.
// Templates are not touched.
int Resources::UnloadUnused(const std::set<std::string>& keep) {
    // A resource only the cache holds is used by nothing; dropping it may
    // leave another one (the texture of a dropped sprite) held by the cache
    // alone, so this repeats until a pass frees nothing.
    int freed = 0;
    for (bool again = true; again;) {
        again = false;
        for (auto& [type, cache] : S().cache)
            for (auto it = cache.begin(); it != cache.end();) {
                if (it->second.use_count() == 1 && !keep.count(it->first)) {
                    // erase returns the next entry, so the iterator advances only in the other
                    // branch.
                    it = cache.erase(it);
                    ++freed;
                    again = true;
                } else {
                    ++it;
                }
            }
    }
    return freed;
}

void Resources::UnloadAll() {
    ResourceState& s = S();
    // The map is moved out before anything is destroyed, so code that reaches the template cache
    // during destruction finds it empty and cannot disturb this loop. The clear is needed because
    // a moved-from map has no guaranteed content.
    auto templates = std::move(s.templates);
    s.templates.clear();
    for (auto& [path, ref] : templates)
        if (GameObject* go = ref.Get()) World::Get().DestroyImmediate(go);
    s.cache.clear();
    // Runs last, when templates and cache are already gone. Roots, loaders, probes and the hooks
    // themselves stay in place, so loading can go on afterwards.
    for (auto& hook : s.unloadHooks) hook();
}

}  // namespace Engine
