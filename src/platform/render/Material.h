#pragma once
// How a surface looks: one of our shaders, picked by name, and its named properties.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Mathf.h"
#include "platform/core/Name.h"
#include "platform/render/Texture.h"

namespace gs {

class RenderTexture;

// Our small family of shaders; every shader name the game uses maps onto one of them.
enum class ShaderKind : uint8_t {
    Unlit,           // texture x colour
    UnlitAdditive,   // neon glow, added to what is behind
    Specular,        // lit by the point lights, with a highlight
    LitTransparent,  // lit, alpha blended
    Glow,            // the menu look: blended, brightened towards the centre
    FlatColor,       // one colour, optional depth write and blending
    VertexColor,     // vertex colours, alpha blended
    Sprite,          // texture x vertex colour, alpha blended
    ParticleAdditive,
    Text,         // glyph coverage in the texture's alpha, tinted
    ImageEffect,  // full-screen passes of image effects (copy, bright pass, blurs, combine)
    VideoBloom,   // the camera bloom's passes: growing blur steps, extraction, add or screen
};

enum class BlendMode : uint8_t { Opaque, Alpha, Additive };

// The shader kind for a name; unknown names fall back to Unlit with one error line.
ShaderKind shaderKindFor(const std::string& name);
// The same without the fallback: nothing for a name we do not know.
std::optional<ShaderKind> findShaderKind(const std::string& name);
// Kinds that only full-screen blits draw with.
bool isImageEffect(ShaderKind kind);
BlendMode defaultBlend(ShaderKind kind);

// A material: shader, blend and named properties. Renderers hold their own copies (per-object materials),
// and may share one through the pointer.
class Material {
  public:
    explicit Material(const std::string& shaderName = "Unlit");

    const std::string& shaderName() const { return shaderName_; }
    void setShader(const std::string& name);
    ShaderKind kind() const { return kind_; }
    BlendMode blend() const { return blend_; }
    void setBlend(BlendMode b) { blend_ = b, ++version_; }
    // Draws later within a blend group, like a render queue.
    int renderQueue = 0;

    // "_Color" is the main colour.
    Color color() const { return getColor("_Color"); }
    void setColor(const Color& c) { setColor("_Color", c); }
    Color getColor(Name name) const;
    void setColor(Name name, const Color& c);

    // "_MainTex" is the main texture, with its offset and scale.
    const TextureRef& mainTexture() const { return mainTexture_; }
    void setMainTexture(TextureRef t) { mainTexture_ = std::move(t), ++version_; }
    glm::vec2 mainTextureOffset{0, 0};
    glm::vec2 mainTextureScale{1, 1};

    // Image-effect inputs: a render target read by a blit pass ("_BloomTex"), valid while the effect runs.
    void setRenderTexture(Name name, RenderTexture* rt);
    RenderTexture* renderTexture(Name name) const;

    float getFloat(Name name, float fallback = 0) const;
    void setFloat(Name name, float v);
    glm::vec4 getVector(Name name) const;
    void setVector(Name name, const glm::vec4& v);

    // Draws without depth writes ("_ZWrite" 0) and with depth tests ("_ZTest" not 0). "_OffsetFactor" and
    // "_OffsetUnits" push its filled surfaces back in depth (by the slope and by the depth buffer's steps).
    bool depthWrite() const;
    bool depthTest() const;
    // The polygon offset ("_OffsetFactor", "_OffsetUnits"); zero for none.
    glm::vec2 depthOffset() const;

    // A hash of everything but the main colour and texture: two materials with one key draw in one batch.
    uint64_t batchHash() const;

  private:
    struct Prop {
        Name name;
        glm::vec4 value;
    };
    std::string shaderName_;
    ShaderKind kind_ = ShaderKind::Unlit;
    BlendMode blend_ = BlendMode::Opaque;
    std::vector<Prop> props_;
    TextureRef mainTexture_;
    std::vector<std::pair<Name, RenderTexture*>> renderTextures_;
    uint32_t version_ = 1;
    mutable uint32_t hashVersion_ = 0;
    mutable uint64_t hash_ = 0;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace gs
