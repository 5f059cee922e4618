#include "engine/render/ScenePrefetch.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>
#include <typeindex>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/render/ImageDecodePool.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace Engine {
namespace {

// Longer strings are texts, never resource paths.
constexpr size_t kLongestPath = 200;

// The file a resource path names with one of `exts`, or "". Kept free of
// objects with destructors: a scan may still run while the process exits.
std::string FindWith(const std::vector<std::string>& roots, const std::string& path, std::initializer_list<const char*> exts) {
    if (path.find("..") != std::string::npos) return "";
    for (const std::string& root : roots)
        for (const char* ext : exts) {
            std::string file = root + "resources/" + path + ext;
            if (FileSystem::IsFile(file)) return file;
        }
    return "";
}

struct Scan {
    std::vector<std::string> contentRoots;  // searched in order, like Resources::FindFile
    std::set<std::string> cached;  // resource paths already loaded as images
    std::set<std::string> seenFiles;
    std::vector<std::string> files;
    unsigned generation = 0;

    bool Stale() const { return ImageDecodePool::Generation() != generation; }

    void Visit(const std::string& s) {
        if (s.empty() || s.size() > kLongestPath || s.front() == '/' || s.find('\n') != std::string::npos) return;
        if (!cached.count(s)) {
            const std::string image = FindWith(contentRoots, s, {".png", ".jpg", ".jpeg"});
            if (!image.empty()) {
                ImageDecodePool::Request(image);
                return;
            }
        }
        const std::string file = FindWith(contentRoots, s, {".prefab", ".mat"});
        if (!file.empty() && seenFiles.insert(file).second) files.push_back(file);
    }

    void Walk(const Json& j) {
        if (j.is_string()) {
            Visit(j.get_ref<const std::string&>());
        } else if (j.is_object() || j.is_array()) {
            for (const Json& v : j) {
                if (Stale()) return;
                Walk(v);
            }
        }
    }

    void Run() {
        while (!files.empty() && !Stale()) {
            const std::string file = files.back();
            files.pop_back();
            std::string text, error;
            Json doc;
            if (SceneLoader::ReadText(file, text) && SceneLoader::Parse(text, doc, error)) Walk(doc);
        }
    }
};

}  // namespace

void ScenePrefetch::Start(const std::string& sceneFile) {
    if (!Renderer::IsInitialized()) return;
    auto scan = std::make_shared<Scan>();
    scan->contentRoots = Resources::ContentRoots();
    scan->cached = Resources::CachedPaths(std::type_index(typeid(Texture)));
    scan->files.push_back(sceneFile);
    scan->seenFiles.insert(sceneFile);
    scan->generation = ImageDecodePool::Generation();
    ImageDecodePool::Run([scan] { scan->Run(); });
}

void ScenePrefetch::Finish() { ImageDecodePool::DropUnclaimed(); }

}  // namespace Engine
