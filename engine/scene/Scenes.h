#pragma once
// Scenes: loading scenes by name. A scene named N is the file
// <content root>/scenes/N.scene (format in SceneLoader.h); the scene list is
// the .scene files present. The first scene of the build is named in
// <content root>/scenes/FirstScene.txt (one line), else it is the default
// first scene the application sets.
//
// LoadScene(N) happens at the start of the next frame (the rest of the
// current frame runs with the old scene and GetActiveSceneName() still
// answers the old name): every object not marked DontDestroyOnLoad gets
// OnDisable/OnDestroy, then N's objects are built and get Awake/OnEnable,
// then the scene-loaded listeners run, then (in that frame's start step) the
// new objects' Start.
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Engine {

// Static facade over scene loading. Main thread only.
class Scenes {
public:
    // Requests a load at the start of the next frame; a second request in the
    // same frame replaces the first. An unknown name logs "Scene '<name>' not
    // found", changes nothing and returns false.
    static bool LoadScene(const std::string& name);
    // Loads now (start-up, tests): the old scene is torn down and the new one
    // built and announced inside this call. False (logged, nothing changed)
    // for an unknown or unreadable scene.
    static bool LoadSceneImmediately(const std::string& name);
    // Starts reading scene `name`'s resources ahead (its images decode on
    // worker threads), so that its load only has to upload them; a fade calls
    // it as it begins, LoadScene and every load call it too. What the load
    // does not use is freed when it ends. Unknown names are ignored.
    static void Prefetch(const std::string& name);
    // The scene whose resources are being read ahead for a load to come ("":
    // none since the last load ended).
    static const std::string& PrefetchedScene();
    // The reading ahead, installed by the module that owns the resources read
    // (the render module): begin gets the scene file and the resource paths
    // its code loads (AddPrefetchPaths), end runs when what the load wants
    // has been taken: after the build for a load now, at the end of the load
    // frame for a load at a frame's start (so the new objects' Start, which
    // runs in that frame, takes what was read ahead for it too).
    static void SetPrefetchHandlers(
        std::function<void(const std::string& sceneFile, const std::vector<std::string>& codePaths)> begin,
        std::function<void()> end);
    // Resources a scene's code loads by itself, chosen at run time (so no file
    // of the scene names them): `paths` answers, for a scene name, the
    // resource paths (templates, images) to read ahead with the scene's own.
    // Asked when the reading ahead starts. Returns an id (never 0) for
    // RemovePrefetchPaths.
    static int AddPrefetchPaths(std::function<std::vector<std::string>(const std::string& sceneName)> paths);
    static void RemovePrefetchPaths(int id);
    // True from a scene's build to the end of that frame's step
    // (ReleaseUnusedAfterLoad): the build has taken what it wants, so the
    // frame uploads nothing more ahead.
    static bool BuiltThisFrame();
    // How a load learns what the scene being read ahead names: `names` fills
    // the set with every resource path its files name and returns true once
    // the reading is complete (false while it runs or when there is none).
    // A load at the start of a frame then frees the replaced scene's objects
    // and the resources only they used before it builds the new scene, so
    // the two scenes' art is never in memory together; whatever the new
    // scene names stays cached for it.
    static void SetPrefetchNames(std::function<bool(std::set<std::string>& names)> names);
    // After a scene load, once the replaced scene's objects are released
    // (the frame step calls it at the end of every frame): frees the cached
    // resources nothing uses any more (Resources::UnloadUnused), so memory
    // holds the scene on screen, not every scene seen. Nothing without a
    // load since the last call. Returns how many were freed.
    static int ReleaseUnusedAfterLoad();
    // The name of the active scene ("" before the first load).
    static const std::string& GetActiveSceneName();

    // Listeners receive the name of each scene loaded, after its objects'
    // Awake/OnEnable and before their Start. Returns an id (never 0).
    static int AddLoadedListener(std::function<void(const std::string& sceneName)> listener);
    // Safe inside a notification: a listener removed then is not called.
    static void RemoveLoadedListener(int id);

    static bool Exists(const std::string& name);
    // Every scene name of the content roots, sorted.
    static std::vector<std::string> SceneNames();
    // The scene the app starts with: the one scenes/FirstScene.txt of the
    // content root names (extra roots never choose it).
    // When that file is missing, empty or names no scene, an error is logged
    // and the default first scene is used (if it exists), else "" — never
    // some other scene of the list, which could be a developer's test scene.
    static std::string FirstSceneName();
    // The application's own first scene, for a build whose FirstScene.txt
    // is missing or wrong ("" = none).
    static void SetDefaultFirstScene(const std::string& name);
    // The file of scene `name`: in the first content root that has it.
    static std::string ScenePath(const std::string& name);
};

}  // namespace Engine
