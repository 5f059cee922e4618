#include "engine/render/RenderResources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/render/ImageData.h"
#include "engine/render/ImageDecodePool.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScenePrefetch.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scenes.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

// A FieldContext for values read outside a scene file (sidecars, materials):
// warnings are collected, references and resources are not available.
class LocalContext final : public FieldContext {
public:
    std::string problem;
    void Warn(const std::string& message) override {
        if (problem.empty()) problem = message;
    }
    bool Reference(const Json&, Assign) override { return false; }
    std::shared_ptr<void> LoadResource(std::type_index, const std::string&) override { return nullptr; }
};

// Applies a sprite sidecar; problems go to `problem` (first one) and the
// field keeps its default.
void ApplySpriteSidecar(const Json& j, Sprite& sprite, std::string& problem) {
    LocalContext ctx;
    if (!j.is_object()) {
        problem = "a sprite sidecar must be a JSON object";
        return;
    }
    for (auto& [key, v] : j.items()) {
        bool ok = true;
        if (key == "pivot") {
            ok = FieldCodec<Vec2>::Read(v, sprite.pivot, ctx);
        } else if (key == "pixelsPerUnit") {
            float ppu = 0;
            ok = FieldCodec<float>::Read(v, ppu, ctx) && ppu > 0;
            if (ok) sprite.pixelsPerUnit = ppu;
        } else if (key == "border") {
            ok = FieldCodec<Vec4>::Read(v, sprite.border, ctx);
        } else if (key == "mipmaps") {
            ok = v.is_boolean();  // read by the sprite loader before the upload
        } else if (key == "rect") {
            Vec4 r;
            ok = FieldCodec<Vec4>::Read(v, r, ctx) && r.z >= 0 && r.w >= 0;
            if (ok) sprite.rect = Rect(r.x, r.y, r.z, r.w);
        } else {
            if (problem.empty()) problem = "unknown key '" + key + "'";
            continue;
        }
        if (!ok && problem.empty()) problem = "bad value for '" + key + "': " + JsonShort(v);
    }
}

bool ShaderFromName(const std::string& name, ShaderKind& out) {
    static const std::pair<const char*, ShaderKind> kinds[] = {
        {"Unlit", ShaderKind::Unlit}, {"Lit", ShaderKind::Lit}, {"Additive", ShaderKind::Additive},
        {"Sprite", ShaderKind::Sprite}, {"UI", ShaderKind::UI}};
    for (auto& [n, k] : kinds)
        if (name == n) {
            out = k;
            return true;
        }
    return false;
}

// Reads a material description. Texture paths are handed to `texture`
// (which loads or only checks them). Problems are appended to `problems`.
// `texture` gets each path with the material's cap on its size (0: none).
using MaterialTextureLoad = std::function<std::shared_ptr<Texture>(const std::string& path, int maxSide)>;

// The largest texture side a material's "maxTextureSize" allows.
constexpr int64_t kLargestCap = 1 << 16;

void ReadMaterial(const Json& j, Material& m, const MaterialTextureLoad& texture, std::vector<std::string>& problems) {
    LocalContext ctx;
    if (!j.is_object()) {
        problems.push_back("a material must be a JSON object");
        return;
    }
    // Read before the textures it applies to.
    int maxSide = 0;
    if (auto cap = j.find(RenderResources::kMaxTextureSizeKey); cap != j.end()) {
        if (cap->is_number_integer() && cap->get<int64_t>() > 0)
            maxSide = static_cast<int>(std::min(cap->get<int64_t>(), kLargestCap));
        else
            problems.push_back(std::string(RenderResources::kMaxTextureSizeKey) + ": expected a whole number of pixels above 0, got " +
                               JsonShort(*cap));
    }
    auto textureAt = [&](const Json& v, const std::string& what) -> std::shared_ptr<Texture> {
        if (v.is_null()) return nullptr;
        if (!v.is_string()) {
            problems.push_back(what + ": expected a texture path, got " + JsonShort(v));
            return nullptr;
        }
        return texture(v.get<std::string>(), maxSide);
    };
    for (auto& [key, v] : j.items()) {
        if (key == RenderResources::kMaxTextureSizeKey) {
            continue;  // read above
        } else if (key == "shader") {
            if (!v.is_string() || !ShaderFromName(v.get<std::string>(), m.kind))
                problems.push_back("shader: expected one of \"Unlit\", \"Lit\", \"Additive\", \"Sprite\", \"UI\", got " + JsonShort(v));
        } else if (key == "color") {
            if (!FieldCodec<Color>::Read(v, m.color, ctx)) problems.push_back("color: expected " + FieldCodec<Color>::Expected());
        } else if (key == "texture") {
            m.mainTexture = textureAt(v, "texture");
        } else if (key == "transparent") {
            if (!FieldCodec<bool>::Read(v, m.transparent, ctx)) problems.push_back("transparent: expected true or false");
        } else if (key == "floats" || key == "vectors" || key == "colors" || key == "textures") {
            if (!v.is_object()) {
                problems.push_back(key + ": expected {name: value}");
                continue;
            }
            for (auto& [param, pv] : v.items()) {
                bool ok = true;
                if (key == "floats") {
                    float f = 0;
                    ok = FieldCodec<float>::Read(pv, f, ctx);
                    if (ok) m.SetFloat(param, f);
                } else if (key == "vectors") {
                    Vec4 vec(0);
                    ok = FieldCodec<Vec4>::Read(pv, vec, ctx);
                    if (ok) m.SetVector(param, vec);
                } else if (key == "colors") {
                    Color c;
                    ok = FieldCodec<Color>::Read(pv, c, ctx);
                    if (ok) m.SetColor(param, c);
                } else {
                    m.SetTexture(param, textureAt(pv, key + "." + param));
                }
                if (!ok) problems.push_back(key + "." + param + ": bad value " + JsonShort(pv));
            }
        } else {
            problems.push_back("unknown key '" + key + "'");
        }
    }
}

// Textures asked for before the renderer runs, each said once.
std::set<std::string>& WarnedNoRenderer() {
    static std::set<std::string> paths;
    return paths;
}

// Set while the sprite loader asks for its texture: the upload then gets no
// mipmaps (sprites are drawn at about their own size) unless the sidecar asks.
bool g_spriteWithoutMipmaps = false;

std::shared_ptr<Texture> LoadTexture(const std::string& path, const std::string& file) {
    if (!Renderer::IsInitialized()) {
        // Headless logic without a GL context: no texture, said once per path.
        if (WarnedNoRenderer().insert(path).second)
            Log::Warning("Resources: texture '" + path + "' left empty: the renderer is not running");
        return nullptr;
    }
    // Uploaded ahead while a fade ran, or taken from the decode pool when the
    // scene was prefetched; the decoded pixels are freed once they are on
    // the GPU.
    if (std::shared_ptr<Texture> ahead = ScenePrefetch::TakeUploaded(file)) {
        if (g_spriteWithoutMipmaps) ahead->SampleBaseLevelOnly();
        else ahead->GenerateMipmaps();  // nothing when it has them
        return ahead;
    }
    ImageData image;
    if (!ImageDecodePool::Take(file, image) && !ImageData::LoadFile(file, image)) return nullptr;  // logged
    Texture::Options options;
    options.mipmaps = !g_spriteWithoutMipmaps;
    return Texture::FromImage(image, Resources::NameOf(path), options);
}

// The texture of sprite `path` (one upload shared with a texture of the same path).
std::shared_ptr<Texture> SpriteTexture(const std::string& path, bool mipmaps) {
    g_spriteWithoutMipmaps = !mipmaps;
    std::shared_ptr<Texture> tex = Resources::Load<Texture>(path);
    g_spriteWithoutMipmaps = false;
    if (tex && mipmaps) tex->GenerateMipmaps();
    return tex;
}

// Whether the sidecar of sprite `path` asks for mipmaps.
bool SidecarWantsMipmaps(const Json& sidecar) {
    if (!sidecar.is_object()) return false;
    auto it = sidecar.find("mipmaps");
    return it != sidecar.end() && it->is_boolean() && it->get<bool>();
}

std::set<std::string>& MipmappedSprites() {
    static std::set<std::string> paths;
    return paths;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& path, const std::string& file) {
    int w = 0, h = 0;
    if (!ImageData::Probe(file, &w, &h)) {
        Log::Error("Resources: sprite '" + path + "' is not a readable image (" + file + ")");
        return nullptr;
    }
    // The sidecar lies beside the image, in whichever content root that is.
    const std::string sidecar = fs::path(file).replace_extension(".sprite.json").string();
    Json j;
    std::string problem;
    const bool hasSidecar = FileSystem::IsFile(sidecar) && Resources::ReadJsonFile(sidecar, j, problem);
    if (hasSidecar && SidecarWantsMipmaps(j)) MipmappedSprites().insert(path);
    std::shared_ptr<Texture> tex = Renderer::IsInitialized() ? SpriteTexture(path, MipmappedSprites().count(path) > 0) : nullptr;
    if (tex) {
        w = tex->Width();
        h = tex->Height();
    }
    std::shared_ptr<Sprite> sprite = Sprite::Create(tex, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
    sprite->name = Resources::NameOf(path);
    if (hasSidecar) ApplySpriteSidecar(j, *sprite, problem);
    if (!problem.empty()) Log::Warning("Resources: sprite '" + path + "' sidecar: " + problem);
    return sprite;
}

// Capped textures by ImageData::CappedKey(path, cap); the materials own them.
std::map<std::string, std::weak_ptr<Texture>>& CappedTextures() {
    static auto* textures = new std::map<std::string, std::weak_ptr<Texture>>();
    return *textures;
}

// Texture `path` no larger than maxSide pixels a side (see RenderResources.h).
std::shared_ptr<Texture> CappedTexture(const std::string& path, int maxSide) {
    const std::string key = ImageData::CappedKey(path, maxSide);
    std::map<std::string, std::weak_ptr<Texture>>& textures = CappedTextures();
    if (auto it = textures.find(key); it != textures.end()) {
        if (std::shared_ptr<Texture> alive = it->second.lock()) return alive;
        textures.erase(it);
    }
    if (!Renderer::IsInitialized()) {
        if (WarnedNoRenderer().insert(path).second)
            Log::Warning("Resources: texture '" + path + "' left empty: the renderer is not running");
        return nullptr;
    }
    const std::string file = Resources::FindFile(path, ResourceKind::Texture);
    int width = 0, height = 0;
    // One that fits is the texture of the path itself, shared with every user.
    if (file.empty() || !ImageData::Probe(file, &width, &height) || std::max(width, height) <= maxSide)
        return Resources::Load<Texture>(path);  // logs what is wrong with it
    // Read ahead and uploaded (or only decoded) already at that size when
    // the scene was prefetched.
    const std::string fileKey = ImageData::CappedKey(file, maxSide);
    std::shared_ptr<Texture> texture = ScenePrefetch::TakeUploaded(fileKey);
    if (texture) {
        texture->GenerateMipmaps();  // nothing when it has them
    } else {
        ImageData image;
        if (!ImageDecodePool::Take(fileKey, image) && !ImageData::LoadFile(file, image)) return nullptr;  // logged
        if (image.mipmaps.empty()) image.BuildMipmaps();
        image.KeepLevelsWithin(maxSide);
        texture = Texture::FromImage(image, Resources::NameOf(path));
        if (!texture) return nullptr;  // logged
    }
    textures[key] = texture;
    return texture;
}

std::shared_ptr<Material> LoadMaterial(const std::string& path, const std::string& file) {
    Json j;
    std::string problem;
    if (!Resources::ReadJsonFile(file, j, problem)) {
        Log::Error("Resources: material '" + path + "': " + problem);
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->name = Resources::NameOf(path);
    std::vector<std::string> problems;
    ReadMaterial(j, *material, [](const std::string& tex, int maxSide) {
        return maxSide > 0 ? CappedTexture(tex, maxSide) : Resources::Load<Texture>(tex);
    }, problems);
    for (const std::string& p : problems) Log::Warning("Resources: material '" + path + "': " + p);
    return material;
}

bool ProbeImage(const std::string& resourcesRoot, const std::string& path, const std::string& file, ResourceKind kind, std::string& problem) {
    if (!Texture::FileLooksLoadable(file)) {
        problem = std::string(Resources::KindName(kind)) + " '" + path + "' is not a readable image (" + file + ")";
        return false;
    }
    std::string sidecar = resourcesRoot + (resourcesRoot.empty() || resourcesRoot.back() == '/' ? "" : "/") + path + ".sprite.json";
    if (kind == ResourceKind::Sprite && FileSystem::IsFile(sidecar)) {
        Json j;
        std::string p;
        if (!Resources::ReadJsonFile(sidecar, j, p)) {
            problem = "sprite '" + path + "': " + p;
            return false;
        }
        Sprite scratch;
        ApplySpriteSidecar(j, scratch, p);
        if (!p.empty()) {
            problem = "sprite '" + path + "' sidecar: " + p;
            return false;
        }
    }
    return true;
}

bool ProbeMaterial(const std::string& resourcesRoot, const std::string& path, const std::string& file, std::string& problem) {
    Json j;
    std::string p;
    if (!Resources::ReadJsonFile(file, j, p)) {
        problem = "material '" + path + "': " + p;
        return false;
    }
    Material scratch;
    std::vector<std::string> problems;
    ReadMaterial(j, scratch, [&](const std::string& tex, int) -> std::shared_ptr<Texture> {
        std::string tp;
        if (!Resources::Probe(resourcesRoot, tex, ResourceKind::Texture, tp)) problems.push_back(tp);
        return nullptr;
    }, problems);
    if (!problems.empty()) {
        problem = "material '" + path + "': " + problems.front();
        return false;
    }
    return true;
}

bool g_installed = false;

}  // namespace

std::set<std::string> RenderResources::CappedTextureKeys() {
    std::set<std::string> keys;
    for (auto& [key, texture] : CappedTextures())
        if (!texture.expired()) keys.insert(key);
    return keys;
}

void RenderResources::Install() {
    if (g_installed) return;
    g_installed = true;
    ResourceLoader texture;
    texture.kind = ResourceKind::Texture;
    texture.load = [](const std::string& path, const std::string& file) -> std::shared_ptr<void> { return LoadTexture(path, file); };
    // Uploaded for a sprite first, asked for as a texture now: it gets its mipmaps.
    texture.refresh = [](const std::string&, std::shared_ptr<void>& cached) {
        if (!g_spriteWithoutMipmaps) static_cast<Texture*>(cached.get())->GenerateMipmaps();
    };
    Resources::RegisterLoader(std::type_index(typeid(Texture)), std::move(texture));

    ResourceLoader sprite;
    sprite.kind = ResourceKind::Sprite;
    sprite.load = [](const std::string& path, const std::string& file) -> std::shared_ptr<void> { return LoadSprite(path, file); };
    // A sprite loaded before the renderer ran gets its texture now; every
    // holder shares the upgraded sprite.
    sprite.refresh = [](const std::string& path, std::shared_ptr<void>& cached) {
        auto* s = static_cast<Sprite*>(cached.get());
        if (!s->texture && Renderer::IsInitialized()) s->texture = SpriteTexture(path, MipmappedSprites().count(path) > 0);
    };
    Resources::RegisterLoader(std::type_index(typeid(Sprite)), std::move(sprite));

    ResourceLoader material;
    material.kind = ResourceKind::Material;
    material.load = [](const std::string& path, const std::string& file) -> std::shared_ptr<void> { return LoadMaterial(path, file); };
    Resources::RegisterLoader(std::type_index(typeid(Material)), std::move(material));

    for (ResourceKind kind : {ResourceKind::Sprite, ResourceKind::Texture})
        Resources::RegisterProbe(kind, [kind](const std::string& root, const std::string& path, const std::string& file, std::string& problem) {
            return ProbeImage(root, path, file, kind, problem);
        });
    Resources::RegisterProbe(ResourceKind::Material, ProbeMaterial);
    Resources::AddUnloadHook([] {
        WarnedNoRenderer().clear();
        CappedTextures().clear();  // what materials still hold stays with them
        MipmappedSprites().clear();
    });
    // A scene about to load has its images decoded ahead on worker threads.
    Scenes::SetPrefetchHandlers(ScenePrefetch::Start, ScenePrefetch::Finish);
    Scenes::SetPrefetchNames(ScenePrefetch::Names);
}

namespace {
// The engine is linked as object files, so this runs in every program.
[[maybe_unused]] const bool g_registrar = (RenderResources::Install(), true);
}  // namespace

}  // namespace Engine
