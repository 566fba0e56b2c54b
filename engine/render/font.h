#pragma once

// The interface's typeface (DejaVu Sans, Latin and Cyrillic) as a distance-field atlas that
// fills glyph by glyph as texts need them, and the layout of a text inside its rectangle. Works
// without a window: the renderer uploads the atlas, tests read it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui.h"

namespace hh {

class Log;

struct Glyph {
    bool found = false;      // the typeface has it (else the box of a missing glyph)
    bool has_image = false;  // false for spaces
    // At the atlas's base size, pixels, y up: the quad's corners from the pen on the baseline.
    Vec2 offset{0, 0};  // bottom-left corner
    Vec2 size{0, 0};
    float advance = 0;
    // In the atlas, 0..1, rows counted from the top of the atlas picture.
    Vec2 uv_top_left{0, 0}, uv_bottom_right{0, 0};
};

class FontAtlas {
  public:
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBaseSize = 40;  // em height in the atlas, pixels
    static constexpr float kSpread = 6;     // distance range around the outline, pixels

    explicit FontAtlas(Log* log = nullptr);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // DejaVu Sans from the system's fonts; false (and a log line) when it is not installed.
    bool load_default();
    bool load_file(const std::string& path);
    bool loaded() const;

    // Rasterises the glyph the first time it is asked for.
    const Glyph& glyph(char32_t codepoint);
    float kerning(char32_t left, char32_t right) const;  // base pixels
    float ascent() const { return ascent_; }             // base pixels above the baseline
    float descent() const { return descent_; }           // base pixels below it, negative
    float line_height() const { return ascent_ - descent_ + line_gap_; }
    float cap_height() const { return cap_height_; }

    // One byte a pixel: the distance to the outline, 128 on it, more inside.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Rows changed since the last call, [begin, end); false when none did.
    bool take_dirty_rows(int& begin, int& end);
    int glyph_count() const { return static_cast<int>(glyphs_.size()); }

  private:
    struct Impl;
    Glyph rasterise(char32_t codepoint);
    bool place(int w, int h, int& x, int& y);

    std::unique_ptr<Impl> impl_;
    Log* log_;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::pair<char32_t, Glyph>> glyphs_;  // sorted by codepoint
    float ascent_ = 0, descent_ = 0, line_gap_ = 0, cap_height_ = 0;
    int shelf_x_ = 1, shelf_y_ = 1, shelf_h_ = 0;
    int dirty_begin_ = 0, dirty_end_ = 0;
    bool full_logged_ = false;
};

std::u32string decode_utf8(std::string_view text);

struct GlyphQuad {
    Rect screen;  // pixels, origin bottom-left
    Vec2 uv_top_left, uv_bottom_right;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    float size = 0;  // the em size it was laid out at, pixels (smaller than asked if shrunk)
    int lines = 0;
    Rect bounds;  // of the ink boxes
    bool fits = true;
};

// Wraps TEXT at spaces to BOX's width and centres the lines in it vertically. When it does not
// fit, the size shrinks (to half at most) so long translations stay inside their buttons.
TextLayout layout_text(FontAtlas& font, std::string_view text, const Rect& box, float size,
                       Text::Align align);

}  // namespace hh
