/*
 * Finds problems in content by building each scene and template with the scene loader as
 * probe-only assets and collecting what the loader reports. One Validation object lives for one
 * call: it holds the findings and a cache of templates that instances refer to, and its destructor
 * destroys those templates. ValidateAll walks the folder, builds the scenes and templates in path
 * order, then runs the registered checks on the data files. The registered checks are the only
 * state that outlasts a call.
 */
#include "engine/scene/ContentValidator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <set>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

// Built on first use, so a check can be registered during static initialisation in any order.
// ValidateAll keeps pointers into this vector, so a check must not register another one while it
// runs.
std::vector<std::pair<std::string, ContentValidator::FileCheck>>& FileChecks() {
    static std::vector<std::pair<std::string, ContentValidator::FileCheck>> checks;
    return checks;
}

// One validation run: a private template cache built in probe mode, so that
// instances and {"resource": ...} references see the templates of this
// content folder without touching the game's resource cache.
class Validation {
public:
    // An empty contentDir stays empty, which makes resources_ the relative path "resources/".
    // resources_ is computed from root_, so root_ must stay declared first.
    explicit Validation(const std::string& contentDir)
        : root_(contentDir.empty() || contentDir.back() == '/' ? contentDir : contentDir + "/"), resources_(root_ + "resources/") {}

    // Get() gives null for templates that failed to load or are already gone, so only live ones
    // are destroyed.
    ~Validation() {
        for (auto& [path, ref] : templates_)
            if (GameObject* go = ref.Get()) World::Get().DestroyImmediate(go);
    }

    std::vector<ContentFinding>& Findings() { return findings_; }
    const std::string& Root() const { return root_; }

    // A file that cannot be read or parsed yields a single finding and nothing is built. Any
    // extension other than .prefab is built as a scene.
    void CheckFile(const fs::path& file) {
        std::string label = Relative(file);
        bool isTemplate = file.extension() == ".prefab";
        std::string text, error;
        Json doc;
        if (!SceneLoader::ReadText(file.string(), text)) {
            findings_.push_back({label, "", "cannot be read"});
            return;
        }
        if (!SceneLoader::Parse(text, doc, error)) {
            findings_.push_back({label, "", error});
            return;
        }
        SceneBuildOptions options = Options([this](const ContentFinding& f) { findings_.push_back(f); });
        options.rootName = file.stem().string();
        std::vector<GameObject*> roots;
        SceneLoader::Build(doc, label, isTemplate, options, roots);
        // Only the objects of this file go away here; the templates it used stay cached for the
        // files checked next.
        for (GameObject* go : roots) World::Get().DestroyImmediate(go);
    }

private:
    // An empty sink silences the build, which Template() uses for nested files.
    SceneBuildOptions Options(std::function<void(const ContentFinding&)> sink) {
        SceneBuildOptions o;
        o.asAssets = true;
        o.probeResources = true;
        o.resourcesRoot = resources_;
        o.log = false;
        o.onIssue = std::move(sink);
        // Instances met during a build come back to Template(), which may start a further build,
        // so the two call each other recursively.
        o.templates = [this](const std::string& path) { return Template(path); };
        return o;
    }

    // Templates referenced by the file being checked. Their own problems are
    // reported when their file is checked, not at every use.
    GameObject* Template(const std::string& path) {
        // A hit may hold an empty reference: a template that failed before answers null again
        // without being read twice.
        if (auto it = templates_.find(path); it != templates_.end()) return it->second.Get();
        std::string file = Resources::FindFile(resources_, path, ResourceKind::Template);
        if (file.empty()) return nullptr;
        // The path is still being built further up the call chain. If A holds B and B holds A,
        // checking A loads B, then A, then asks for B again; the finding names B's file and null
        // ends the recursion.
        if (loading_.count(path)) {
            findings_.push_back({Relative(file), "", "template '" + path + "' contains an instance of itself"});
            return nullptr;
        }
        std::string text, error;
        Json doc;
        if (!SceneLoader::ReadText(file, text) || !SceneLoader::Parse(text, doc, error)) {
            templates_[path] = WeakRef<GameObject>();
            return nullptr;
        }
        loading_.insert(path);
        SceneBuildOptions options = Options(nullptr);
        options.rootName = fs::path(file).stem().string();
        std::vector<GameObject*> roots;
        SceneLoader::Build(doc, Relative(file), true, options, roots);
        loading_.erase(path);
        GameObject* root = roots.empty() ? nullptr : roots.front();
        templates_[path] = WeakRef<GameObject>(root);
        return root;
    }

    // Falls back to the path as given when no relative one can be formed, so a finding still names
    // its file.
    std::string Relative(const fs::path& file) const {
        std::error_code ec;
        fs::path rel = fs::relative(file, root_, ec);
        return ec || rel.empty() ? file.string() : rel.generic_string();
    }

    std::string root_;
    std::string resources_;
    std::vector<ContentFinding> findings_;
    // Weak references by resource path; an empty one marks a template that could not be built.
    std::unordered_map<std::string, WeakRef<GameObject>> templates_;
    std::set<std::string> loading_;
};

}  // namespace

std::vector<ContentFinding> ContentValidator::ValidateAll(const std::string& contentDir) {
    Validation v(contentDir);
    std::error_code ec;
    if (!fs::is_directory(v.Root(), ec)) {
        v.Findings().push_back({contentDir, "", "the content folder does not exist"});
        return std::move(v.Findings());
    }
    std::vector<fs::path> files;
    std::vector<std::pair<fs::path, const FileCheck*>> data;
    // The error_code forms report file system errors through ec instead of throwing.
    for (auto it = fs::recursive_directory_iterator(v.Root(), fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        if (ext == ".scene" || ext == ".prefab") files.push_back(it->path());
        // The extension is compared whole, dot included: ".asset" matches a.asset but not
        // a.asset.bak. A file gets one entry for each matching check.
        for (const auto& [suffix, check] : FileChecks())
            if (ext == suffix) data.emplace_back(it->path(), &check);
    }
    // Directory iteration has no defined order; sorting keeps the findings in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) v.CheckFile(f);
    std::sort(data.begin(), data.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const fs::path resources = fs::path(v.Root()) / "resources";
    // The finding and the check use different bases: for resources/Data/a.asset the label is
    // "resources/Data/a.asset", while the check receives "Data/a.asset".
    for (const auto& [file, check] : data) {
        const std::string label = fs::relative(file, v.Root(), ec).generic_string();
        const std::string below = fs::relative(file, resources, ec).generic_string();
        for (const std::string& problem : (*check)(v.Root() + "resources/", below)) v.Findings().push_back({label, "", problem});
    }
    return std::move(v.Findings());
}

// Adds without replacing, so two checks for one extension both run.
void ContentValidator::RegisterFileCheck(const std::string& extension, FileCheck check) {
    FileChecks().emplace_back(extension, std::move(check));
}

// Registered file checks do not run here; the file is built as a scene or template only.
std::vector<ContentFinding> ContentValidator::ValidateFile(const std::string& file, const std::string& contentDir) {
    Validation v(contentDir);
    v.CheckFile(file);
    return std::move(v.Findings());
}

}  // namespace Engine
