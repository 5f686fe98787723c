#pragma once
// The game's one typeface as a glyph atlas, and text layout for 3-D text and the UI.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace gs {

enum class TextAlign { Left, Center, Right };

// One laid-out glyph: a rectangle in text units (y up, first baseline at 0) and its atlas rectangle.
struct GlyphQuad {
    glm::vec2 min, max;
    glm::vec2 uvMin, uvMax;
};

// DejaVu Sans packed into one atlas covering Latin-1 and common punctuation; coverage in alpha.
class Font {
  public:
    // The shared font, loaded on first use (an error line, and text drawing nothing, if the file is absent).
    static Font& standard();
    explicit Font(const char* ttfPath, float pixelHeight = 40);

    bool loaded() const { return !glyphs_.empty(); }
    const TextureRef& atlas() const { return atlas_; }
    float ascent() const { return ascent_; }

    // Lays out UTF-8 text ("\n" breaks lines) at a size (the em height), each line aligned within the widest
    // one. Appends to out; returns the block's size. Characters the atlas lacks show as '?'.
    glm::vec2 layout(std::string_view utf8, float size, TextAlign align, std::vector<GlyphQuad>& out) const;
    glm::vec2 measure(std::string_view utf8, float size) const;
    bool hasGlyph(uint32_t codepoint) const;

  private:
    struct Glyph {
        uint32_t codepoint;
        glm::vec2 offMin, offMax;  // at size 1, y up, relative to the pen on the baseline
        glm::vec2 uvMin, uvMax;
        float advance;
    };
    const Glyph* find(uint32_t cp) const;
    float lineWidth(std::string_view line, float size) const;

    std::vector<Glyph> glyphs_;  // sorted by codepoint
    TextureRef atlas_;
    float lineHeight_ = 1.2f, ascent_ = 0.9f;
};

// Decodes one UTF-8 code point at i, advancing i; malformed bytes give U+FFFD.
uint32_t nextCodepoint(std::string_view s, size_t& i);

}  // namespace gs
