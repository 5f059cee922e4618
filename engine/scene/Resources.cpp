#include "engine/scene/Resources.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ImageData.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TextAsset.h"

#ifndef LUMIVARRA_CONTENT_DIR
#define LUMIVARRA_CONTENT_DIR "content"
#endif

namespace Engine {
namespace fs = std::filesystem;
namespace {

std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

struct ResourceState {
    std::string contentRoot = WithSlash(LUMIVARRA_CONTENT_DIR);
    std::unordered_map<std::string, WeakRef<GameObject>> templates;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
    std::unordered_map<std::string, std::shared_ptr<Texture>> textures;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    std::unordered_map<std::string, std::shared_ptr<TextAsset>> texts;
    std::unordered_map<std::string, std::shared_ptr<Material>> materials;
    std::set<std::string> loadingTemplates;  // guards against a template that contains itself
    std::set<std::string> warnedNoRenderer;  // textures asked for before the renderer runs
};
ResourceState& S() {
    static ResourceState s;
    return s;
}

// A FieldContext for values read outside a scene file (sidecars, materials):
// warnings are collected, references and resources are not available.
class LocalContext final : public FieldContext {
public:
    std::string problem;
    void Warn(const std::string& message) override {
        if (problem.empty()) problem = message;
    }
    bool Reference(const Json&, Assign) override { return false; }
    std::shared_ptr<Sprite> LoadSprite(const std::string&) override { return nullptr; }
    std::shared_ptr<Texture> LoadTexture(const std::string&) override { return nullptr; }
    std::shared_ptr<AudioClip> LoadClip(const std::string&) override { return nullptr; }
    std::shared_ptr<Material> LoadMaterial(const std::string&) override { return nullptr; }
    std::shared_ptr<TextAsset> LoadText(const std::string&) override { return nullptr; }
};

// The last segment of a resource path.
std::string LastSegment(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReadJsonFile(const std::string& file, Json& out, std::string& problem) {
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
void ReadMaterial(const Json& j, Material& m, const std::function<std::shared_ptr<Texture>(const std::string&)>& texture,
                  std::vector<std::string>& problems) {
    LocalContext ctx;
    if (!j.is_object()) {
        problems.push_back("a material must be a JSON object");
        return;
    }
    auto textureAt = [&](const Json& v, const std::string& what) -> std::shared_ptr<Texture> {
        if (v.is_null()) return nullptr;
        if (!v.is_string()) {
            problems.push_back(what + ": expected a texture path, got " + JsonShort(v));
            return nullptr;
        }
        return texture(v.get<std::string>());
    };
    for (auto& [key, v] : j.items()) {
        if (key == "shader") {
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

bool HasSignature(const std::string& file, bool& isOgg, bool& isWav) {
    isOgg = isWav = false;
    std::ifstream in(file, std::ios::binary);
    char head[12] = {};
    if (!in.read(head, sizeof head)) return false;
    isOgg = std::string(head, 4) == "OggS";
    isWav = std::string(head, 4) == "RIFF" && std::string(head + 8, 4) == "WAVE";
    return true;
}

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

void Resources::SetContentRoot(const std::string& dir) {
    UnloadAll();
    S().contentRoot = WithSlash(dir.empty() ? std::string(LUMIVARRA_CONTENT_DIR) : dir);
}

const std::string& Resources::ContentRoot() { return S().contentRoot; }

std::string Resources::ResourcesRoot() { return S().contentRoot + "resources/"; }

std::string Resources::FindFile(const std::string& resourcesRoot, const std::string& path, ResourceKind kind) {
    if (path.empty() || path.front() == '/') return "";
    // No way out of the resources folder.
    for (size_t start = 0;;) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return "";
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    static const std::vector<std::string> templateExt = {".prefab"};
    static const std::vector<std::string> imageExt = {".png", ".jpg", ".jpeg"};
    static const std::vector<std::string> clipExt = {".ogg", ".wav"};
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
    for (const std::string& ext : *exts) {
        std::error_code ec;
        if (fs::is_regular_file(base + ext, ec)) return base + ext;
    }
    return "";
}

bool Resources::Exists(const std::string& path, ResourceKind kind) { return !FindFile(ResourcesRoot(), path, kind).empty(); }

bool Resources::Exists(const std::string& path) {
    for (ResourceKind k : {ResourceKind::Template, ResourceKind::Texture, ResourceKind::Clip, ResourceKind::Text, ResourceKind::Material})
        if (Exists(path, k)) return true;
    return false;
}

bool Resources::Probe(const std::string& resourcesRoot, const std::string& path, ResourceKind kind, std::string& problem) {
    std::string file = FindFile(resourcesRoot, path, kind);
    if (file.empty()) {
        problem = std::string("missing ") + KindName(kind) + " '" + path + "'";
        return false;
    }
    switch (kind) {
        case ResourceKind::Sprite:
        case ResourceKind::Texture: {
            if (!Texture::FileLooksLoadable(file)) {
                problem = std::string(KindName(kind)) + " '" + path + "' is not a readable image (" + file + ")";
                return false;
            }
            std::string sidecar = WithSlash(resourcesRoot) + path + ".sprite.json";
            std::error_code ec;
            if (kind == ResourceKind::Sprite && fs::is_regular_file(sidecar, ec)) {
                Json j;
                std::string p;
                if (!ReadJsonFile(sidecar, j, p)) {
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
        case ResourceKind::Clip: {
            bool ogg = false, wav = false;
            if (!HasSignature(file, ogg, wav) || !(ogg || wav)) {
                problem = "audio clip '" + path + "' is neither Ogg Vorbis nor WAV (" + file + ")";
                return false;
            }
            return true;
        }
        case ResourceKind::Material: {
            Json j;
            std::string p;
            if (!ReadJsonFile(file, j, p)) {
                problem = "material '" + path + "': " + p;
                return false;
            }
            Material scratch;
            std::vector<std::string> problems;
            ReadMaterial(j, scratch, [&](const std::string& tex) -> std::shared_ptr<Texture> {
                std::string tp;
                if (!Probe(resourcesRoot, tex, ResourceKind::Texture, tp)) problems.push_back(tp);
                return nullptr;
            }, problems);
            if (!problems.empty()) {
                problem = "material '" + path + "': " + problems.front();
                return false;
            }
            return true;
        }
        case ResourceKind::Template:
        case ResourceKind::Text: return true;
    }
    return true;
}

GameObject* Resources::LoadTemplate(const std::string& path) {
    ResourceState& s = S();
    auto it = s.templates.find(path);
    if (it != s.templates.end()) {
        if (GameObject* go = it->second.Get()) return go;
        s.templates.erase(it);
    }
    std::string file = FindFile(ResourcesRoot(), path, ResourceKind::Template);
    if (file.empty()) {
        Log::Error("Resources: no template '" + path + "' (" + ResourcesRoot() + path + ".prefab)");
        return nullptr;
    }
    if (s.loadingTemplates.count(path)) {
        Log::Error("Resources: template '" + path + "' contains an instance of itself");
        return nullptr;
    }
    s.loadingTemplates.insert(path);
    GameObject* root = SceneLoader::LoadTemplateFile(file, LastSegment(path));
    s.loadingTemplates.erase(path);
    if (!root) return nullptr;  // logged by the loader
    s.templates[path] = WeakRef<GameObject>(root);
    return root;
}

std::shared_ptr<Texture> Resources::LoadTexture(const std::string& path) {
    ResourceState& s = S();
    if (auto it = s.textures.find(path); it != s.textures.end()) return it->second;
    std::string file = FindFile(ResourcesRoot(), path, ResourceKind::Texture);
    if (file.empty()) {
        Log::Error("Resources: no texture '" + path + "' (" + ResourcesRoot() + path + ".png)");
        return nullptr;
    }
    if (!Renderer::IsInitialized()) {
        // Headless logic without a GL context: no texture, said once per path.
        if (s.warnedNoRenderer.insert(path).second)
            Log::Warning("Resources: texture '" + path + "' left empty: the renderer is not running");
        return nullptr;
    }
    std::shared_ptr<Texture> tex = Texture::LoadFile(file);  // a failure is logged there
    if (tex) s.textures[path] = tex;
    return tex;
}

std::shared_ptr<Sprite> Resources::LoadSprite(const std::string& path) {
    ResourceState& s = S();
    if (auto it = s.sprites.find(path); it != s.sprites.end()) {
        // A sprite loaded before the renderer ran gets its texture now; every
        // holder shares the upgraded sprite.
        std::shared_ptr<Sprite>& cached = it->second;
        if (!cached->texture && Renderer::IsInitialized()) cached->texture = LoadTexture(path);
        return cached;
    }
    std::string file = FindFile(ResourcesRoot(), path, ResourceKind::Sprite);
    if (file.empty()) {
        Log::Error("Resources: no sprite '" + path + "' (" + ResourcesRoot() + path + ".png)");
        return nullptr;
    }
    int w = 0, h = 0;
    if (!ImageData::Probe(file, &w, &h)) {
        Log::Error("Resources: sprite '" + path + "' is not a readable image (" + file + ")");
        return nullptr;
    }
    std::shared_ptr<Texture> tex = Renderer::IsInitialized() ? LoadTexture(path) : nullptr;
    if (tex) {
        w = tex->Width();
        h = tex->Height();
    }
    std::shared_ptr<Sprite> sprite = Sprite::Create(tex, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
    sprite->name = LastSegment(path);
    std::string sidecar = ResourcesRoot() + path + ".sprite.json";
    std::error_code ec;
    if (fs::is_regular_file(sidecar, ec)) {
        Json j;
        std::string problem;
        if (ReadJsonFile(sidecar, j, problem)) ApplySpriteSidecar(j, *sprite, problem);
        if (!problem.empty()) Log::Warning("Resources: sprite '" + path + "' sidecar: " + problem);
    }
    s.sprites[path] = sprite;
    return sprite;
}

std::shared_ptr<AudioClip> Resources::LoadClip(const std::string& path) {
    ResourceState& s = S();
    if (auto it = s.clips.find(path); it != s.clips.end()) return it->second;
    std::string file = FindFile(ResourcesRoot(), path, ResourceKind::Clip);
    if (file.empty()) {
        Log::Error("Resources: no audio clip '" + path + "' (" + ResourcesRoot() + path + ".ogg or .wav)");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip = AudioClip::LoadFile(file);  // a failure is logged there
    if (clip) s.clips[path] = clip;
    return clip;
}

std::shared_ptr<TextAsset> Resources::LoadText(const std::string& path) {
    ResourceState& s = S();
    if (auto it = s.texts.find(path); it != s.texts.end()) return it->second;
    std::string file = FindFile(ResourcesRoot(), path, ResourceKind::Text);
    if (file.empty()) {
        Log::Error("Resources: no text '" + path + "' (" + ResourcesRoot() + path + ".txt or .json)");
        return nullptr;
    }
    auto text = std::make_shared<TextAsset>();
    if (!SceneLoader::ReadText(file, text->text)) {
        Log::Error("Resources: cannot read text '" + path + "' (" + file + ")");
        return nullptr;
    }
    if (text->text.compare(0, 3, "\xEF\xBB\xBF") == 0) text->text.erase(0, 3);
    text->name = LastSegment(path);
    for (const char* ext : {".txt", ".json"}) {
        std::string e(ext);
        if (text->name.size() > e.size() && text->name.compare(text->name.size() - e.size(), e.size(), e) == 0)
            text->name.resize(text->name.size() - e.size());
    }
    s.texts[path] = text;
    return text;
}

std::shared_ptr<Material> Resources::LoadMaterial(const std::string& path) {
    ResourceState& s = S();
    if (auto it = s.materials.find(path); it != s.materials.end()) return it->second;
    std::string file = FindFile(ResourcesRoot(), path, ResourceKind::Material);
    if (file.empty()) {
        Log::Error("Resources: no material '" + path + "' (" + ResourcesRoot() + path + ".mat)");
        return nullptr;
    }
    Json j;
    std::string problem;
    if (!ReadJsonFile(file, j, problem)) {
        Log::Error("Resources: material '" + path + "': " + problem);
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->name = LastSegment(path);
    std::vector<std::string> problems;
    ReadMaterial(j, *material, [](const std::string& tex) { return LoadTexture(tex); }, problems);
    for (const std::string& p : problems) Log::Warning("Resources: material '" + path + "': " + p);
    s.materials[path] = material;
    return material;
}

void Resources::Unload(const std::string& path) {
    ResourceState& s = S();
    if (auto it = s.templates.find(path); it != s.templates.end()) {
        if (GameObject* go = it->second.Get()) World::Get().DestroyImmediate(go);
        s.templates.erase(it);
    }
    s.sprites.erase(path);
    s.textures.erase(path);
    s.clips.erase(path);
    s.texts.erase(path);
    s.materials.erase(path);
}

void Resources::UnloadAll() {
    ResourceState& s = S();
    auto templates = std::move(s.templates);
    s.templates.clear();
    for (auto& [path, ref] : templates)
        if (GameObject* go = ref.Get()) World::Get().DestroyImmediate(go);
    s.sprites.clear();
    s.textures.clear();
    s.clips.clear();
    s.texts.clear();
    s.materials.clear();
    s.warnedNoRenderer.clear();
}

}  // namespace Engine
