#pragma once
// Materials: a shader kind, a main colour and texture, and named parameters
// that scene data and components set by name.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/reflect/FieldCodec.h"

namespace Engine {

class Texture;

// How a mesh is shaded; the 2D path (sprites, UI) ignores the kind.
// Unlit: colour x main texture. Lit: Lambert from the frame's directional
// light plus ambient, lighting both faces; a second texture ("_EmissionTex",
// e.g. the Earth's night lights) glows on the side facing away from the
// light, fading in across the terminator ("_LightPos" or "_LightDir"
// override the light's direction when set). Additive: Unlit added to the target, no depth
// writes. Sprite and UI: Unlit with alpha blending.
enum class ShaderKind { Unlit, Lit, Additive, Sprite, UI };

// A copyable value: each renderer may hold its own instance. Textures are
// shared. Parameters are stored by name; these names have a meaning to the
// shaders (others are kept for components to read back):
//   "_Color" (colour)            the main colour, same as color
//   "_MainTex" (texture)         the main texture, same as mainTexture
//   "_EmissionTex" (texture)     Lit: glows where the surface is unlit
//   "_EmissionStrength" (float)  Lit: multiplies the glow, default 1
//   "_LightDir" (vector)         Lit: direction the light travels, world space (w ignored)
//   "_LightPos" (vector)         Lit: the light's world position (w ignored); when set,
//                                the light travels from there to each surface point
//                                (overrides "_LightDir"), so a light near a planet
//                                lights the side facing it
class Material {
public:
    Material() = default;
    explicit Material(ShaderKind kind, Color color = Color::White(), std::shared_ptr<Texture> mainTexture = nullptr)
        : kind(kind), color(color), mainTexture(std::move(mainTexture)) {}

    ShaderKind kind = ShaderKind::Unlit;
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;  // null draws white
    // Unlit and Lit: alpha-blend (colour or texture alpha) and skip depth
    // writes, for rings and fading meshes. Sprite, UI and Additive always blend.
    bool transparent = false;
    std::string name;

    void SetFloat(const std::string& param, float value);
    void SetVector(const std::string& param, const Vec4& value);
    void SetColor(const std::string& param, const Color& value);  // "_Color" sets color
    void SetTexture(const std::string& param, std::shared_ptr<Texture> texture);  // "_MainTex" sets mainTexture

    float GetFloat(const std::string& param, float fallback = 0.0f) const;
    Vec4 GetVector(const std::string& param, const Vec4& fallback = Vec4(0)) const;
    Color GetColor(const std::string& param, const Color& fallback = Color::White()) const;
    // Borrowed pointer, valid while this material holds the texture; null if unset.
    Texture* GetTexture(const std::string& param) const;
    bool HasFloat(const std::string& param) const { return floats_.count(param) != 0; }
    bool HasVector(const std::string& param) const { return vectors_.count(param) != 0; }
    bool HasTexture(const std::string& param) const;

    // Whether a mesh drawn with this material blends instead of writing depth.
    bool Blends() const;

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Vec4> vectors_;  // colours are stored here too
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace Engine

// Fields of this type are read from scene data as resource paths.
ENGINE_RESOURCE_FIELD_CODEC(Material, "a material resource path")
