#include "engine/render/ScenePrefetch.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/render/ImageData.h"
#include "engine/render/ImageDecodePool.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"

namespace Engine {
namespace fs = std::filesystem;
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

    // `texture`: the string is a texture's path (a "texture" field, a
    // material's "textures"), which gets mipmaps; other images are sprites.
    void Visit(const std::string& s, bool texture) {
        if (s.empty() || s.size() > kLongestPath || s.front() == '/' || s.find('\n') != std::string::npos) return;
        if (!cached.count(s)) {
            const std::string image = FindWith(contentRoots, s, {".png", ".jpg", ".jpeg"});
            if (!image.empty()) {
                ImageDecodePool::Request(image, texture);
                return;
            }
        }
        const std::string file = FindWith(contentRoots, s, {".prefab", ".mat"});
        if (!file.empty() && seenFiles.insert(file).second) files.push_back(file);
    }

    void Walk(const Json& j, bool texture) {
        if (j.is_string()) {
            Visit(j.get_ref<const std::string&>(), texture);
        } else if (j.is_object()) {
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (Stale()) return;
                Walk(it.value(), texture || it.key() == "texture" || it.key() == "textures");
            }
        } else if (j.is_array()) {
            for (const Json& v : j) {
                if (Stale()) return;
                Walk(v, texture);
            }
        }
    }

    void Run() {
        while (!files.empty() && !Stale()) {
            const std::string file = files.back();
            files.pop_back();
            std::string text, error;
            Json doc;
            if (SceneLoader::ReadText(file, text) && SceneLoader::Parse(text, doc, error)) Walk(doc, false);
        }
    }
};

// Textures uploaded ahead, by image file, until a build takes them.
std::unordered_map<std::string, std::shared_ptr<Texture>>& Uploaded() {
    static auto* uploaded = new std::unordered_map<std::string, std::shared_ptr<Texture>>();
    return *uploaded;
}

}  // namespace

void ScenePrefetch::Step(double budgetSeconds) {
    if (!Renderer::IsInitialized()) return;
    const auto start = std::chrono::steady_clock::now();
    do {
        std::string file;
        ImageData image;
        if (!ImageDecodePool::TakeAnyDone(file, image)) return;
        Texture::Options options;
        options.mipmaps = !image.mipmaps.empty();  // the scan found it named as a texture
        if (std::shared_ptr<Texture> texture = Texture::FromImage(image, fs::path(file).stem().string(), options))
            Uploaded()[file] = std::move(texture);
    } while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < budgetSeconds);
}

std::shared_ptr<Texture> ScenePrefetch::TakeUploaded(const std::string& file) {
    auto it = Uploaded().find(file);
    if (it == Uploaded().end()) return nullptr;
    std::shared_ptr<Texture> texture = std::move(it->second);
    Uploaded().erase(it);
    // One made in a GL context that has gone since is no use.
    return texture && texture->GlHandle() != 0 ? texture : nullptr;
}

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

void ScenePrefetch::Finish() {
    ImageDecodePool::DropUnclaimed();
    Uploaded().clear();
}

}  // namespace Engine
