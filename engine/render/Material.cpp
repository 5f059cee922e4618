/*
 * Keeps a material's named parameters in one map per value type, except that "_Color" and
 * "_MainTex" go to the color and mainTexture members. Setters and getters apply the same
 * redirection, so writing by name or by member gives the same result.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace Engine {

void Material::SetFloat(const std::string& param, float value) { floats_[param] = value; }

void Material::SetVector(const std::string& param, const Vec4& value) {
    if (param == "_Color") color = Color(value.x, value.y, value.z, value.w);
    else vectors_[param] = value;
}

void Material::SetColor(const std::string& param, const Color& value) {
    if (param == "_Color") color = value;
    else vectors_[param] = value.ToVec4();
}

void Material::SetTexture(const std::string& param, std::shared_ptr<Texture> texture) {
    if (param == "_MainTex") mainTexture = std::move(texture);
    else textures_[param] = std::move(texture);
}

float Material::GetFloat(const std::string& param, float fallback) const {
    auto it = floats_.find(param);
    return it == floats_.end() ? fallback : it->second;
}

Vec4 Material::GetVector(const std::string& param, const Vec4& fallback) const {
    if (param == "_Color") return color.ToVec4();
    // A lookup with find leaves the map unchanged, so reading an unset name never makes HasVector
    // report it.
    auto it = vectors_.find(param);
    return it == vectors_.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& param, const Color& fallback) const {
    // Goes through GetVector, so "_Color" and colours stored as vectors are both found.
    Vec4 v = GetVector(param, fallback.ToVec4());
    return {v.x, v.y, v.z, v.w};
}

Texture* Material::GetTexture(const std::string& param) const {
    if (param == "_MainTex") return mainTexture.get();
    auto it = textures_.find(param);
    return it == textures_.end() ? nullptr : it->second.get();
}

bool Material::HasTexture(const std::string& param) const { return GetTexture(param) != nullptr; }

// The transparent flag matters only for Unlit and Lit; the other kinds blend whatever it says.
bool Material::Blends() const {
    switch (kind) {
        case ShaderKind::Additive:
        case ShaderKind::Sprite:
        case ShaderKind::UI: return true;
        case ShaderKind::Unlit:
        case ShaderKind::Lit: return transparent;
    }
    // Reached only if kind holds a value outside the enumerators.
    return transparent;
}

}  // namespace Engine
