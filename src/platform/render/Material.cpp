/*
 * Holds what a draw needs to know about its look: a shader kind found by name, a blend mode and a
 * small list of named properties. Floats, vectors and colours share that list, each stored as four
 * floats. Changes that affect batching raise version_, and batchHash uses it to tell whether its
 * cached hash still holds. DrawList puts that hash in its keys to decide which draws may be
 * merged.
 */
#include "platform/render/Material.h"

#include <cstring>
#include <unordered_map>

#include "platform/core/Log.h"

namespace gs {

namespace {
// Several names may lead to one kind. The batch hash uses the kind and not the name, so "Unlit"
// and "Unlit/Color" materials with the same properties can share a batch.
const std::unordered_map<std::string, ShaderKind>& shaderNames() {
    static const std::unordered_map<std::string, ShaderKind> names{
        {"Unlit", ShaderKind::Unlit},
        {"Unlit/Color", ShaderKind::Unlit},
        {"Unlit/Texture", ShaderKind::Unlit},
        {"Unlit/Additive", ShaderKind::UnlitAdditive},
        {"Specular", ShaderKind::Specular},
        {"Legacy Shaders/Specular", ShaderKind::Specular},
        {"Legacy Shaders/Transparent/Bumped Diffuse", ShaderKind::LitTransparent},
        {"Projector/Light", ShaderKind::Glow},
        {"Lines/Background", ShaderKind::FlatColor},
        {"Lines/Colored Blended", ShaderKind::VertexColor},
        {"Sprite", ShaderKind::Sprite},
        {"Sprites/Default", ShaderKind::Sprite},
        {"Particles/Additive", ShaderKind::ParticleAdditive},
        {"Text", ShaderKind::Text},
        {"ImageEffect", ShaderKind::ImageEffect},
        {"Hidden/VideoBloom", ShaderKind::VideoBloom},
    };
    return names;
}
const Name kColor("_Color");
const Name kMainTex("_MainTex");
const Name kZWrite("_ZWrite");
const Name kZTest("_ZTest");
const Name kOffsetFactor("_OffsetFactor");
const Name kOffsetUnits("_OffsetUnits");
}  // namespace

// Gives nothing for an unknown name and logs nothing, for callers that handle the miss themselves;
// shaderKindFor logs an error and falls back to Unlit.
std::optional<ShaderKind> findShaderKind(const std::string& name) {
    const auto& names = shaderNames();
    if (auto it = names.find(name); it != names.end()) return it->second;
    return std::nullopt;
}

ShaderKind shaderKindFor(const std::string& name) {
    if (auto kind = findShaderKind(name)) return *kind;
    logError(cat("Shader ", name, " is not known; drawing it unlit"));
    return ShaderKind::Unlit;
}

bool isImageEffect(ShaderKind kind) {
    return kind == ShaderKind::ImageEffect || kind == ShaderKind::VideoBloom;
}

// The choice also reaches depth: unless "_ZWrite" is set, only materials with Opaque blending
// write it.
BlendMode defaultBlend(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::UnlitAdditive:
        case ShaderKind::ParticleAdditive:
        case ShaderKind::Glow:
            return BlendMode::Additive;
        case ShaderKind::LitTransparent:
        case ShaderKind::VertexColor:
        case ShaderKind::Sprite:
        case ShaderKind::Text:
            return BlendMode::Alpha;
        default:
            return BlendMode::Opaque;
    }
}

Material::Material(const std::string& shaderName) {
    setShader(shaderName);
}

// The blend returns to the new shader's default, so one chosen earlier is lost, while the
// properties stay as they were.
void Material::setShader(const std::string& name) {
    shaderName_ = name;
    kind_ = shaderKindFor(name);
    blend_ = defaultBlend(kind_);
    ++version_;
}

Color Material::getColor(Name name) const {
    for (const Prop& p : props_)
        if (p.name == name) return p.value;
    // An unset "_Color" reads as white here, but getVector gives zero for the same name.
    return name == kColor ? Color(1) : Color(0);
}

void Material::setColor(Name name, const Color& c) {
    setVector(name, c);
}

// Leaves version_ alone: render textures are not part of the batch hash, so two materials that
// differ only in these hash alike.
void Material::setRenderTexture(Name name, RenderTexture* rt) {
    for (auto& e : renderTextures_)
        if (e.first == name) {
            e.second = rt;
            return;
        }
    renderTextures_.emplace_back(name, rt);
}

RenderTexture* Material::renderTexture(Name name) const {
    for (const auto& e : renderTextures_)
        if (e.first == name) return e.second;
    return nullptr;
}

// Reads the x of whatever is stored, so a vector (2, 3, 4, 5) reads as 2. Setting a float over
// that vector zeroes its other three parts.
float Material::getFloat(Name name, float fallback) const {
    for (const Prop& p : props_)
        if (p.name == name) return p.value.x;
    return fallback;
}
void Material::setFloat(Name name, float v) {
    setVector(name, glm::vec4(v, 0, 0, 0));
}

glm::vec4 Material::getVector(Name name) const {
    for (const Prop& p : props_)
        if (p.name == name) return p.value;
    return glm::vec4(0);
}

void Material::setVector(Name name, const glm::vec4& v) {
    for (Prop& p : props_)
        if (p.name == name) {
            // Writing the same value again keeps the cached hash, so setting a property every
            // frame costs no rehash unless it changes. The colour never counts, as the hash leaves
            // it out.
            if (p.value != v && name != kColor) ++version_;
            p.value = v;
            return;
        }
    props_.push_back({name, v});
    if (name != kColor) ++version_;
}

bool Material::depthWrite() const {
    return getFloat(kZWrite, blend_ == BlendMode::Opaque ? 1.f : 0.f) != 0;
}
bool Material::depthTest() const {
    return getFloat(kZTest, 1.f) != 0;
}
glm::vec2 Material::depthOffset() const {
    return {getFloat(kOffsetFactor, 0), getFloat(kOffsetUnits, 0)};
}

// The hash follows the order in which properties were first set, so equal values set in a
// different order give a different hash and separate batches.
uint64_t Material::batchHash() const {
    if (hashVersion_ == version_) return hash_;
    // FNV-1a over the shader, blend and every property but the colour.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* b = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(&kind_, sizeof kind_);
    mix(&blend_, sizeof blend_);
    for (const Prop& p : props_) {
        // Two materials that differ only in "_Color" hash alike; addMesh carries the colour in
        // each instance instead.
        if (p.name == kColor) continue;
        const uint32_t id = p.name.id();
        mix(&id, sizeof id);
        mix(&p.value, sizeof p.value);
    }
    hashVersion_ = version_;
    hash_ = h;
    return h;
}

}  // namespace gs
