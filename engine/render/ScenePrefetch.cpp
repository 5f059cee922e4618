#include "engine/render/ScenePrefetch.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioResources.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageData.h"
#include "engine/render/ImageDecodePool.h"
#include "engine/render/RenderResources.h"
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
    std::set<std::string> cached;  // resource paths already loaded as textures (ImageData::CappedKey for capped ones)
    std::set<std::string> cachedClips;  // resource paths already loaded as audio clips
    std::set<std::string> seenFiles;
    std::set<std::string> seenClips;  // strings already looked up as sounds
    std::vector<std::string> files;
    std::vector<std::string> codePaths;  // loaded by the scene's code: read like strings of its files
    std::set<std::string> named;  // every string that may be a resource path
    std::atomic<bool> complete{false};
    unsigned generation = 0;

    bool Stale() const { return ImageDecodePool::Generation() != generation; }

    // `texture`: the string is a texture's path (a "texture" field, a
    // material's "textures"), which gets mipmaps; other images are sprites.
    // `maxSide` > 0: a texture of a material that caps its textures' size.
    void Visit(const std::string& s, bool texture, int maxSide) {
        if (s.empty() || s.size() > kLongestPath || s.front() == '/' || s.find('\n') != std::string::npos) return;
        named.insert(s);
        if (!cached.count(ImageData::CappedKey(s, maxSide))) {
            const std::string image = FindWith(contentRoots, s, {".png", ".jpg", ".jpeg"});
            if (!image.empty()) {
                // One that fits the cap is the texture of the path itself.
                int width = 0, height = 0;
                if (maxSide > 0 && ImageData::Probe(image, &width, &height) && std::max(width, height) <= maxSide) maxSide = 0;
                ImageDecodePool::Request(image, texture, maxSide);
                return;
            }
        }
        // A sound goes to a worker of its own: it decodes while the scan
        // and the images go on. Ogg only: WAV files go through the audio
        // device's converter, which stays on the main thread.
        if (!cachedClips.count(s) && seenClips.insert(s).second) {
            const std::string clip = FindWith(contentRoots, s, {".ogg", ".wav"});
            if (clip.size() > 4 && clip.compare(clip.size() - 4, 4, ".ogg") == 0) {
                const unsigned gen = generation;
                ImageDecodePool::Run([clip, gen] {
                    if (ImageDecodePool::Generation() == gen) AudioResources::DecodeAhead(clip);
                });
                return;
            }
        }
        const std::string file = FindWith(contentRoots, s, {".prefab", ".mat"});
        if (!file.empty() && seenFiles.insert(file).second) files.push_back(file);
    }

    void Walk(const Json& j, bool texture, int maxSide) {
        if (j.is_string()) {
            Visit(j.get_ref<const std::string&>(), texture, texture ? maxSide : 0);
        } else if (j.is_object()) {
            // A material's own cap on its textures' size.
            auto cap = j.find(RenderResources::kMaxTextureSizeKey);
            if (cap != j.end() && cap->is_number_integer() && cap->get<int64_t>() > 0)
                maxSide = static_cast<int>(std::min<int64_t>(cap->get<int64_t>(), 1 << 16));
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (Stale()) return;
                Walk(it.value(), texture || it.key() == "texture" || it.key() == "textures", maxSide);
            }
        } else if (j.is_array()) {
            for (const Json& v : j) {
                if (Stale()) return;
                Walk(v, texture, maxSide);
            }
        }
    }

    void Run() {
        for (const std::string& path : codePaths) {
            if (Stale()) return;
            Visit(path, false, 0);
        }
        while (!files.empty() && !Stale()) {
            const std::string file = files.back();
            files.pop_back();
            std::string text, error;
            Json doc;
            if (SceneLoader::ReadText(file, text) && SceneLoader::Parse(text, doc, error)) Walk(doc, false, 0);
        }
        if (!Stale()) complete = true;
    }
};

// Textures uploaded ahead, by image file, until a build takes them.
std::unordered_map<std::string, std::shared_ptr<Texture>>& Uploaded() {
    static auto* uploaded = new std::unordered_map<std::string, std::shared_ptr<Texture>>();
    return *uploaded;
}

// A big image goes up a band of rows at a time (about a millisecond of a
// software driver's copying each); smaller ones in one call.
constexpr size_t kBandBytes = size_t{1} << 20;

// The image going up band by band, if any.
struct PendingUpload {
    std::string file;
    ImageData image;
    std::shared_ptr<Texture> texture;
    int level = 0;
    int row = 0;  // of the level, from the top
};
std::unique_ptr<PendingUpload>& Pending() {
    static auto* pending = new std::unique_ptr<PendingUpload>();
    return *pending;
}

// Uploads the next band of `u`; true once its last band is in.
bool UploadNextBand(PendingUpload& u) {
    int w = 0, h = 0;
    u.texture->LevelSize(u.level, w, h);
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    const int rows = std::clamp(static_cast<int>(kBandBytes / rowBytes), 1, h - u.row);
    const uint8_t* pixels = u.level == 0 ? u.image.rgba.data() : u.image.mipmaps[static_cast<size_t>(u.level) - 1].data();
    u.texture->UploadBand(u.level, u.row, rows, pixels + rowBytes * static_cast<size_t>(u.row));
    u.row += rows;
    if (u.row < h) return false;
    u.row = 0;
    return ++u.level >= u.texture->LevelCount();
}

// Starts the upload of a decoded image: small ones are done at once.
void StartUpload(std::string file, ImageData image) {
    Texture::Options options;
    options.mipmaps = !image.mipmaps.empty();  // the scan found it named as a texture
    const std::string name = fs::path(file).stem().string();
    if (image.rgba.size() <= 2 * kBandBytes) {
        if (std::shared_ptr<Texture> texture = Texture::FromImage(image, name, options)) Uploaded()[file] = std::move(texture);
        return;
    }
    auto u = std::make_unique<PendingUpload>();
    u->texture = Texture::Allocate(image.width, image.height, name, options);
    if (!u->texture) return;  // logged
    if (options.mipmaps && image.mipmaps.size() + 1 != static_cast<size_t>(u->texture->LevelCount())) image.BuildMipmaps();
    u->file = std::move(file);
    u->image = std::move(image);
    Pending() = std::move(u);
}

void FinishPending() {
    std::unique_ptr<PendingUpload>& pending = Pending();
    if (!pending) return;
    while (!UploadNextBand(*pending)) {
    }
    Uploaded()[pending->file] = std::move(pending->texture);
    pending.reset();
}

// The latest scan, for the load that follows it. Never destroyed: a scan
// may still run while the process exits.
struct Latest {
    std::mutex mutex;
    std::shared_ptr<Scan> scan;
};
Latest& L() {
    static Latest* latest = new Latest;
    return *latest;
}

}  // namespace

void ScenePrefetch::Step(double budgetSeconds) {
    if (!Renderer::IsInitialized()) return;
    const auto start = std::chrono::steady_clock::now();
    do {
        std::unique_ptr<PendingUpload>& pending = Pending();
        if (pending) {
            if (UploadNextBand(*pending)) {
                Uploaded()[pending->file] = std::move(pending->texture);
                pending.reset();
            }
        } else {
            std::string file;
            ImageData image;
            if (!ImageDecodePool::TakeAnyDone(file, image)) return;
            StartUpload(std::move(file), std::move(image));
        }
    } while (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < budgetSeconds);
}

std::shared_ptr<Texture> ScenePrefetch::TakeUploaded(const std::string& file) {
    // The build wants the one going up now: the rest of its bands go at once.
    if (Pending() && Pending()->file == file) FinishPending();
    auto it = Uploaded().find(file);
    if (it == Uploaded().end()) return nullptr;
    std::shared_ptr<Texture> texture = std::move(it->second);
    Uploaded().erase(it);
    // One made in a GL context that has gone since is no use.
    return texture && texture->GlHandle() != 0 ? texture : nullptr;
}

void ScenePrefetch::Start(const std::string& sceneFile, const std::vector<std::string>& codePaths) {
    if (!Renderer::IsInitialized()) return;
    auto scan = std::make_shared<Scan>();
    scan->codePaths = codePaths;
    scan->contentRoots = Resources::ContentRoots();
    scan->cached = Resources::CachedPaths(std::type_index(typeid(Texture)));
    scan->cachedClips = Resources::CachedPaths(std::type_index(typeid(AudioClip)));
    for (const std::string& key : RenderResources::CappedTextureKeys()) scan->cached.insert(key);
    scan->files.push_back(sceneFile);
    scan->seenFiles.insert(sceneFile);
    scan->generation = ImageDecodePool::Generation();
    {
        std::lock_guard<std::mutex> lock(L().mutex);
        L().scan = scan;
    }
    ImageDecodePool::Run([scan] { scan->Run(); });
}

bool ScenePrefetch::Names(std::set<std::string>& out) {
    std::shared_ptr<Scan> scan;
    {
        std::lock_guard<std::mutex> lock(L().mutex);
        scan = L().scan;
    }
    if (!scan || !scan->complete) return false;
    out = scan->named;  // no longer written once complete
    return true;
}

void ScenePrefetch::Finish() {
    ImageDecodePool::DropUnclaimed();
    AudioResources::DropAhead();
    Pending().reset();
    Uploaded().clear();
    std::lock_guard<std::mutex> lock(L().mutex);
    L().scan.reset();
}

}  // namespace Engine
