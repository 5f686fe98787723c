/*
 * Rasterizes a TrueType file into one alpha atlas and turns UTF-8 text into textured quads. The
 * constructor does the packing and fills a glyph table sorted by codepoint; measuring and layout
 * then decode the text and look each character up in that table. Glyph metrics are stored divided
 * by the packing height, so a later call only multiplies them by its size. When the font cannot be
 * read the table stays empty: layout then emits no quads, though measure still returns a height.
 */
#include "platform/render/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace gs {

namespace {
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kAtlasSize = 512;
struct Range {
    int first, count;
};
// Latin-1, then the punctuation and symbols the texts use.
constexpr Range kRanges[] = {{0x20, 0x5F},   {0xA0, 0x60}, {0x2013, 0x02},
                             {0x2018, 0x0A}, {0x2026, 1},  {0x20AC, 1}};
}  // namespace

// The caller must pass i < s.size(), as the first byte is read unchecked. At least one byte is
// consumed per call, so decoding loops end; a byte that breaks off a sequence is not consumed and
// is decoded afresh by the next call.
uint32_t nextCodepoint(std::string_view s, size_t& i) {
    const auto b0 = static_cast<uint8_t>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = b0 >= 0xF0 && b0 < 0xF8 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC2 && b0 < 0xE0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The shift leaves just the payload bits of the lead byte. For E2 82 AC, extra is 2 and the
    // mask 0x0F, giving 2; the loop then makes 0x82 and finally 0x20AC, the euro sign.
    uint32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<uint8_t>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<uint8_t>(s[i++]) & 0x3F);
    }
    return cp;
}

Font& Font::standard() {
    static Font font(kFontPath);
    return font;
}

Font::Font(const char* ttfPath, float pixelHeight) {
    // Made before the file is read, so atlas() has a texture to return even when loading fails.
    atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize);
    std::ifstream in(ttfPath, std::ios::binary);
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        logError(cat("Font ", ttfPath, " cannot be read; text will not show"));
        return;
    }
    std::vector<unsigned char> alpha(size_t(kAtlasSize) * kAtlasSize, 0);
    stbtt_pack_context pc;
    // The padding of 1 keeps neighbouring glyphs apart, so filtered sampling at an edge does not
    // pick up the next glyph.
    stbtt_PackBegin(&pc, alpha.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr);
    stbtt_PackSetOversampling(&pc, 1, 1);
    constexpr size_t nRanges = std::size(kRanges);
    std::vector<std::vector<stbtt_packedchar>> packed(nRanges);
    std::vector<stbtt_pack_range> ranges(nRanges);
    for (size_t r = 0; r < nRanges; ++r) {
        // Sized before data() is taken below; resizing it afterwards would leave the packer
        // writing through a dangling pointer.
        packed[r].resize(kRanges[r].count);
        ranges[r] = {};
        ranges[r].font_size = pixelHeight;
        ranges[r].first_unicode_codepoint_in_range = kRanges[r].first;
        ranges[r].num_chars = kRanges[r].count;
        ranges[r].chardata_for_range = packed[r].data();
    }
    const int ok = stbtt_PackFontRanges(&pc, ttf.data(), 0, ranges.data(), int(nRanges));
    stbtt_PackEnd(&pc);
    if (!ok) logWarning("Font atlas is full; some characters will show as '?'");

    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    // Sizes are em heights: 1 unit is the pixel height the atlas was packed at.
    ascent_ = asc * scale / pixelHeight;
    // desc is negative below the baseline, so subtracting it adds the descender's depth.
    // pixelHeight cancels out: a font with no line gap gets a line height of 1.
    lineHeight_ = (asc - desc + gap) * scale / pixelHeight;

    auto& px = atlas_->editPixels();
    for (int y = 0; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x) {
            uint8_t* p =
                &px[(size_t(kAtlasSize - 1 - y) * kAtlasSize + x) * 4];  // texture rows are bottom-up
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha[size_t(y) * kAtlasSize + x];
        }
    const float inv = 1.f / kAtlasSize;
    for (size_t r = 0; r < nRanges; ++r)
        for (int k = 0; k < kRanges[r].count; ++k) {
            const stbtt_packedchar& c = packed[r][k];
            // An entry still all zero was not packed and is dropped, so lookups fall back to '?'.
            // A space has no box either, but its advance keeps it.
            if (c.x1 <= c.x0 && c.xadvance == 0) continue;
            Glyph g;
            g.codepoint = uint32_t(kRanges[r].first + k);
            // stb_truetype measures y downwards, so the glyph's bottom, yoff2, becomes the minimum
            // once negated. At 40 pixels, yoff -30 and yoff2 10 become a top of 0.75 and a bottom
            // of -0.25.
            g.offMin = {c.xoff / pixelHeight, -c.yoff2 / pixelHeight};
            g.offMax = {c.xoff2 / pixelHeight, -c.yoff / pixelHeight};
            g.uvMin = {c.x0 * inv, 1.f - c.y1 * inv};
            g.uvMax = {c.x1 * inv, 1.f - c.y0 * inv};
            g.advance = c.xadvance / pixelHeight;
            glyphs_.push_back(g);
        }
    // The binary search in find depends on this order.
    std::sort(glyphs_.begin(), glyphs_.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
}

const Font::Glyph* Font::find(uint32_t cp) const {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), cp,
                               [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
    if (it != glyphs_.end() && it->codepoint == cp) return &*it;
    return nullptr;
}

bool Font::hasGlyph(uint32_t cp) const {
    return find(cp) != nullptr;
}

// Uses the same '?' fallback as layout; if the two differed, centred and right-aligned lines would
// be misplaced.
float Font::lineWidth(std::string_view line, float size) const {
    float w = 0;
    for (size_t i = 0; i < line.size();) {
        const Glyph* g = find(nextCodepoint(line, i));
        if (!g) g = find('?');
        if (g) w += g->advance * size;
    }
    return w;
}

glm::vec2 Font::measure(std::string_view s, float size) const {
    float w = 0;
    int lines = 1;
    size_t start = 0;
    // Runs one step past the last byte so that the final line is counted too. An empty string
    // measures as one line of zero width, and "a\n" as two lines.
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == '\n') {
            w = std::max(w, lineWidth(s.substr(start, i - start), size));
            if (i < s.size()) ++lines;
            start = i + 1;
        }
    return {w, lines * lineHeight_ * size};
}

glm::vec2 Font::layout(std::string_view s, float size, TextAlign align, std::vector<GlyphQuad>& out) const {
    const glm::vec2 block = measure(s, size);
    float baseline = 0;
    size_t start = 0;
    for (size_t end = 0; end <= s.size(); ++end) {
        if (end < s.size() && s[end] != '\n') continue;
        const std::string_view line = s.substr(start, end - start);
        const float w = lineWidth(line, size);
        float pen = align == TextAlign::Left     ? 0
                    : align == TextAlign::Center ? (block.x - w) * 0.5f
                                                 : block.x - w;
        for (size_t i = 0; i < line.size();) {
            const Glyph* g = find(nextCodepoint(line, i));
            if (!g) g = find('?');
            if (!g) continue;
            // A glyph without width, such as a space, moves the pen but adds no quad.
            if (g->offMax.x > g->offMin.x)
                out.push_back({glm::vec2(pen, baseline) + g->offMin * size,
                               glm::vec2(pen, baseline) + g->offMax * size, g->uvMin, g->uvMax});
            pen += g->advance * size;
        }
        baseline -= lineHeight_ * size;
        start = end + 1;
    }
    return block;
}

}  // namespace gs
