#include "engine/scene/Scenes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

struct SceneState {
    std::vector<std::pair<int, std::shared_ptr<std::function<void(const std::string&)>>>> listeners;
    int nextId = 1;
    std::string prefetched;  // the scene whose resources are being read ahead
    std::function<void(const std::string&, const std::vector<std::string>&)> prefetchBegin;
    std::vector<std::pair<int, std::function<std::vector<std::string>(const std::string&)>>> codePaths;
    bool endPrefetchAtRelease = false;  // a frame-start load's reading ahead ends with its frame
    std::function<void()> prefetchEnd;
    std::function<bool(std::set<std::string>&)> prefetchNames;
    int releasedBeforeBuild = 0;  // resources freed by the last load before it built
    // Templates first loaded while a scene was built (its data names them):
    // they go with the scene when the next one does not name them. Templates
    // code loads at other times (transitions, panels) stay cached.
    std::set<std::string> sceneTemplates;
    std::string defaultFirst;
    bool loadedSinceRelease = false;  // a scene was built since ReleaseUnusedAfterLoad last ran
};
SceneState& S() {
    static SceneState s;
    return s;
}

void Notify(const std::string& name) {
    // Snapshot of ids: listeners may add or remove listeners.
    std::vector<int> ids;
    for (auto& l : S().listeners) ids.push_back(l.first);
    for (int id : ids) {
        std::shared_ptr<std::function<void(const std::string&)>> fn;
        for (auto& l : S().listeners)
            if (l.first == id) fn = l.second;
        if (fn && *fn) (*fn)(name);
    }
}

// The load is over: what was read ahead and not used can go.
void EndPrefetch() {
    S().endPrefetchAtRelease = false;
    S().prefetched.clear();
    if (S().prefetchEnd) S().prefetchEnd();
}

void StartPrefetch(const std::string& name) {
    // The last load's frame is still running: its reading ahead ends first.
    if (S().endPrefetchAtRelease) EndPrefetch();
    if (S().prefetched == name || !S().prefetchBegin) return;
    S().prefetched = name;
    std::vector<std::string> codePaths;
    for (const auto& paths : S().codePaths) {
        std::vector<std::string> more = paths.second(name);
        codePaths.insert(codePaths.end(), more.begin(), more.end());
    }
    S().prefetchBegin(Scenes::ScenePath(name), codePaths);
}

// The replaced scene is gone (its objects torn down): its objects and what
// only they used go before the new scene uploads its own, keeping what the
// new scene names (known once its reading ahead is complete; without that,
// everything waits for the end of the frame as for any other load).
void ReleaseBeforeBuild() {
    std::set<std::string> keep;
    if (!S().prefetchNames || !S().prefetchNames(keep)) return;
    for (auto it = S().sceneTemplates.begin(); it != S().sceneTemplates.end();) {
        if (keep.count(*it)) {
            ++it;
            continue;
        }
        Resources::UnloadTemplate(*it);
        it = S().sceneTemplates.erase(it);
    }
    World::Get().FreeReleased();
    S().releasedBeforeBuild += Resources::UnloadUnused(keep);
}

bool LoadNow(const std::string& name, bool atFrameStart) {
    // Reading ahead starts (unless a fade already started it) while this
    // thread reads and builds the scene.
    StartPrefetch(name);
    std::string file = Scenes::ScenePath(name);
    std::string text, error;
    Json doc;
    if (!SceneLoader::ReadText(file, text)) {
        Log::Error("Scene '" + name + "' cannot be read (" + file + ")");
        EndPrefetch();
        return false;
    }
    if (!SceneLoader::Parse(text, doc, error)) {
        Log::Error("Scene '" + name + "': " + error + " (" + file + ")");
        EndPrefetch();
        return false;
    }
    World::Get().ReplaceScene(name);
    if (atFrameStart) ReleaseBeforeBuild();
    const std::set<std::string> templatesBefore = Resources::TemplatePaths();
    std::vector<GameObject*> roots;
    SceneLoader::Build(doc, file, false, SceneBuildOptions{}, roots);
    for (const std::string& path : Resources::TemplatePaths())
        if (!templatesBefore.count(path)) S().sceneTemplates.insert(path);
    // The new objects' Start runs later in a frame-start load's frame: what
    // was read ahead for it stays until that frame ends.
    if (atFrameStart) S().endPrefetchAtRelease = true;
    else EndPrefetch();
    S().loadedSinceRelease = true;
    Notify(name);
    return true;
}

bool ValidName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." && name != "..";
}

}  // namespace

std::string Scenes::ScenePath(const std::string& name) {
    for (const std::string& root : Resources::ContentRoots()) {
        std::string file = root + "scenes/" + name + ".scene";
        if (FileSystem::IsFile(file)) return file;
    }
    return Resources::ContentRoot() + "scenes/" + name + ".scene";
}

bool Scenes::Exists(const std::string& name) {
    if (!ValidName(name)) return false;
    return FileSystem::IsFile(ScenePath(name));
}

bool Scenes::LoadScene(const std::string& name) {
    if (!Exists(name)) {
        Log::Error("Scene '" + name + "' not found");
        return false;
    }
    StartPrefetch(name);
    World::Get().SetPendingFrameStart([name] { LoadNow(name, true); });
    return true;
}

bool Scenes::LoadSceneImmediately(const std::string& name) {
    if (!Exists(name)) {
        Log::Error("Scene '" + name + "' not found");
        return false;
    }
    return LoadNow(name, false);
}

void Scenes::SetPrefetchHandlers(std::function<void(const std::string&, const std::vector<std::string>&)> begin,
                                 std::function<void()> end) {
    S().prefetchBegin = std::move(begin);
    S().prefetchEnd = std::move(end);
}

int Scenes::AddPrefetchPaths(std::function<std::vector<std::string>(const std::string&)> paths) {
    const int id = S().nextId++;
    if (paths) S().codePaths.emplace_back(id, std::move(paths));
    return id;
}

void Scenes::RemovePrefetchPaths(int id) {
    auto& v = S().codePaths;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const auto& p) { return p.first == id; }), v.end());
}

bool Scenes::BuiltThisFrame() { return S().loadedSinceRelease; }

void Scenes::SetPrefetchNames(std::function<bool(std::set<std::string>&)> names) {
    S().prefetchNames = std::move(names);
}

void Scenes::Prefetch(const std::string& name) {
    if (Exists(name)) StartPrefetch(name);
}

const std::string& Scenes::PrefetchedScene() { return S().prefetched; }

const std::string& Scenes::GetActiveSceneName() { return World::Get().ActiveSceneName(); }

int Scenes::AddLoadedListener(std::function<void(const std::string&)> listener) {
    int id = S().nextId++;
    S().listeners.emplace_back(id, std::make_shared<std::function<void(const std::string&)>>(std::move(listener)));
    return id;
}

void Scenes::RemoveLoadedListener(int id) {
    auto& v = S().listeners;
    v.erase(std::remove_if(v.begin(), v.end(), [id](auto& l) { return l.first == id; }), v.end());
}

std::vector<std::string> Scenes::SceneNames() {
    std::set<std::string> names;
    for (const std::string& root : Resources::ContentRoots())
        for (const std::string& file : FileSystem::ListFiles(root + "scenes", ".scene"))
            names.insert(file.substr(0, file.size() - std::string(".scene").size()));
    return {names.begin(), names.end()};
}

int Scenes::ReleaseUnusedAfterLoad() {
    if (S().endPrefetchAtRelease) EndPrefetch();
    if (!S().loadedSinceRelease) return 0;
    S().loadedSinceRelease = false;
    const int early = S().releasedBeforeBuild;
    S().releasedBeforeBuild = 0;
    return early + Resources::UnloadUnused();
}

void Scenes::SetDefaultFirstScene(const std::string& name) { S().defaultFirst = name; }

std::string Scenes::FirstSceneName() {
    const std::string file = "scenes/FirstScene.txt";
    std::string text;
    if (SceneLoader::ReadText(Resources::ContentRoot() + file, text)) {
        size_t b = text.find_first_not_of(" \t\r\n");
        size_t e = text.find_last_not_of(" \t\r\n");
        std::string name = b == std::string::npos ? "" : text.substr(b, e - b + 1);
        if (Exists(name)) return name;
        Log::Error(file + " names '" + name + "', which is not a scene");
    } else {
        Log::Error(file + " cannot be read");
    }
    const std::string& fallback = S().defaultFirst;
    if (!fallback.empty() && Exists(fallback)) {
        Log::Error("Starting with the default first scene '" + fallback + "'");
        return fallback;
    }
    return "";
}

}  // namespace Engine
