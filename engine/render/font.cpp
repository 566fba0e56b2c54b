/*
 * Turns a TrueType font into an atlas of distance fields and lays out text with it. A font has to
 * be loaded first; after that a character is rasterised and given a place in the atlas on its
 * first use, and the changed rows wait to be fetched through take_dirty_rows. Layout decodes
 * UTF-8, wraps and measures the lines, shrinks the text while it does not fit, and gives a quad
 * for each glyph that has a picture. Glyph measures are kept in pixels at kBaseSize, so one
 * picture serves different text sizes.
 */
#include "engine/render/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include <stb_truetype.h>

#include "engine/log/log.h"

namespace hh {

// The stbtt_fontinfo points into the font's bytes, so file must stay unchanged while info is in
// use. An empty file also means that no font is loaded.
struct FontAtlas::Impl {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float scale = 1;  // font units to base pixels
};

namespace {

constexpr int kOversample = 2;  // rasterised twice as large, for a cleaner distance field

const char* const kDefaultFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

// One-dimensional squared distance transform: the lower envelope of parabolas rooted at F.
void distance_1d(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
                 std::vector<float>& z) {
    // The size of f alone sets the length; v needs room for n roots and z for n + 1 borders, and
    // both may be longer. For f = {0, big, big} the first parabola hides the others and d becomes
    // {0, 1, 4}.
    const int n = static_cast<int>(f.size());
    const float inf = std::numeric_limits<float>::infinity();
    // Where the parabolas rooted at q and p cross, for q > p: left of it p is lower, right of it
    // q.
    auto meet = [&](int q, int p) {
        return ((f[static_cast<size_t>(q)] + static_cast<float>(q * q)) -
                (f[static_cast<size_t>(p)] + static_cast<float>(p * p))) /
               static_cast<float>(2 * q - 2 * p);
    };
    size_t k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    for (int q = 1; q < n; ++q) {
        float s = meet(q, v[k]);
        // The new parabola takes over before the last one even began, so the last is nowhere
        // lowest and is dropped. Minus infinity in z[0] stops k at 0.
        while (s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) ++k;
        const float dq = static_cast<float>(q - v[k]);
        d[static_cast<size_t>(q)] = dq * dq + f[static_cast<size_t>(v[k])];
    }
}

// Squared distance from each pixel to the nearest pixel where SEED is true.
std::vector<float> distance_2d(const std::vector<bool>& seed, int w, int h) {
    // Large but finite, since with infinities meet would subtract infinity from infinity and get
    // NaN.
    const float big = 1e10f;
    std::vector<float> grid(seed.size());
    for (size_t i = 0; i < seed.size(); ++i) grid[i] = seed[i] ? 0 : big;
    const int n = std::max(w, h);
    std::vector<float> f(static_cast<size_t>(n)), d(static_cast<size_t>(n)),
        z(static_cast<size_t>(n) + 1);
    std::vector<int> v(static_cast<size_t>(n));
    // Columns first, then rows over their results. Squared distances add up, so a pixel 3 across
    // and 4 down from the only seed gets 16 here and 9 + 16 = 25 from the rows.
    for (int x = 0; x < w; ++x) {
        f.resize(static_cast<size_t>(h));
        d.resize(static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
            f[static_cast<size_t>(y)] = grid[static_cast<size_t>(y * w + x)];
        distance_1d(f, d, v, z);
        for (int y = 0; y < h; ++y)
            grid[static_cast<size_t>(y * w + x)] = d[static_cast<size_t>(y)];
    }
    for (int y = 0; y < h; ++y) {
        f.assign(grid.begin() + y * w, grid.begin() + (y + 1) * w);
        d.resize(static_cast<size_t>(w));
        distance_1d(f, d, v, z);
        std::copy(d.begin(), d.end(), grid.begin() + y * w);
    }
    return grid;
}

}  // namespace

FontAtlas::FontAtlas(Log* log)
    : impl_(std::make_unique<Impl>()),
      log_(log),
      pixels_(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0) {}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::loaded() const {
    return !impl_->file.empty();
}

bool FontAtlas::load_default() {
    for (const char* path : kDefaultFontPaths)
        if (std::ifstream(path).good()) return load_file(path);
    if (log_)
        log_->error("Font DejaVu Sans not found (package fonts-dejavu-core); texts stay invisible");
    return false;
}

bool FontAtlas::load_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // A file that could not be opened arrives as empty data and fails here too.
    const int offset = data.empty() ? -1 : stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0) {
        if (log_) log_->error("Cannot read the font " + path);
        return false;
    }
    impl_->file = std::move(data);
    if (!stbtt_InitFont(&impl_->info, impl_->file.data(), offset)) {
        impl_->file.clear();
        if (log_) log_->error("The font file is damaged: " + path);
        return false;
    }
    impl_->scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, kBaseSize);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
    ascent_ = static_cast<float>(asc) * impl_->scale;
    descent_ = static_cast<float>(desc) * impl_->scale;
    line_gap_ = static_cast<float>(gap) * impl_->scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cap_height_ = stbtt_GetCodepointBox(&impl_->info, 'H', &x0, &y0, &x1, &y1)
                      ? static_cast<float>(y1) * impl_->scale
                      : ascent_ * 0.75f;
    // Glyphs cached from an earlier font must not be served for this one.
    glyphs_.clear();
    return true;
}

// Looks the character up in a list sorted by code point. On a miss the new glyph goes in where
// lower_bound stopped, which keeps the order. Glyphs without a picture are stored too, so they are
// not tried again.
const Glyph& FontAtlas::glyph(char32_t cp) {
    auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), cp,
                               [](const auto& e, char32_t c) { return e.first < c; });
    if (it != glyphs_.end() && it->first == cp) return it->second;
    const Glyph g = rasterise(cp);
    it = glyphs_.insert(it, {cp, g});
    return it->second;
}

float FontAtlas::kerning(char32_t left, char32_t right) const {
    if (!loaded()) return 0;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           impl_->scale;
}

// Hands over the changed rows as [begin, end) and forgets them, so a change is given out once. On
// false the arguments stay as they were.
bool FontAtlas::take_dirty_rows(int& begin, int& end) {
    if (dirty_end_ <= dirty_begin_) return false;
    begin = dirty_begin_;
    end = dirty_end_;
    dirty_begin_ = dirty_end_ = 0;
    return true;
}

// Packs pictures on shelves, left to right; a full shelf is followed by one starting past its
// tallest picture. A free pixel stays between neighbours: a picture 20 wide at x 1 is followed by
// one at x 22.
bool FontAtlas::place(int w, int h, int& x, int& y) {
    if (w + 2 > kAtlasSize) return false;
    if (shelf_x_ + w + 1 > kAtlasSize) {
        shelf_x_ = 1;
        shelf_y_ += shelf_h_ + 1;
        shelf_h_ = 0;
    }
    if (shelf_y_ + h + 1 > kAtlasSize) return false;
    x = shelf_x_;
    y = shelf_y_;
    shelf_x_ += w + 1;
    shelf_h_ = std::max(shelf_h_, h);
    return true;
}

Glyph FontAtlas::rasterise(char32_t cp) {
    Glyph g;
    if (!loaded()) return g;
    stbtt_fontinfo& info = impl_->info;
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    // Index 0 is the font's own sign for a missing character; it still gets an advance and, if it
    // has an outline, a picture.
    g.found = index != 0;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * impl_->scale;
    if (stbtt_IsGlyphEmpty(&info, index)) return g;

    // Coverage at twice the size, with room for the distance range around it.
    const float big_scale = impl_->scale * kOversample;
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, big_scale, big_scale, &bx0, &by0, &bx1, &by1);
    const int pad = static_cast<int>(kSpread) * kOversample;
    // Whole cells of the base size, so the downsampled picture lines up with the box.
    int w = bx1 - bx0 + 2 * pad, h = by1 - by0 + 2 * pad;
    // An odd width grows by one, 37 to 38, so that each base pixel below has a full 2 by 2 block.
    w += w % kOversample;
    h += h % kOversample;
    std::vector<unsigned char> cover(static_cast<size_t>(w) * h, 0);
    // Drawing starts PAD rows down and PAD pixels in, with w as the row stride, which leaves an
    // empty border on all sides.
    stbtt_MakeGlyphBitmap(&info, cover.data() + pad * w + pad, bx1 - bx0, by1 - by0, w, big_scale,
                          big_scale, index);

    std::vector<bool> inside(cover.size()), outside(cover.size());
    for (size_t i = 0; i < cover.size(); ++i) {
        inside[i] = cover[i] >= 128;
        outside[i] = !inside[i];
    }
    // One transform is 0 throughout its own seeds, so a signed distance takes two: pixels of the
    // shape measure to the nearest one outside, the others to the nearest one inside.
    const auto to_inside = distance_2d(inside, w, h);
    const auto to_outside = distance_2d(outside, w, h);

    const int cw = w / kOversample, ch = h / kOversample;
    int ax = 0, ay = 0;
    // When there is no room the glyph keeps its advance, so text still leaves space for it, and
    // the warning is logged once.
    if (!place(cw, ch, ax, ay)) {
        if (log_ && !full_logged_)
            log_->warning("The font atlas is full; new characters stay invisible");
        full_logged_ = true;
        return g;
    }
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            float sum = 0;
            for (int sy = 0; sy < kOversample; ++sy)
                for (int sx = 0; sx < kOversample; ++sx) {
                    const size_t i =
                        static_cast<size_t>((y * kOversample + sy) * w + x * kOversample + sx);
                    // Half a pixel either side of the edge, so a glyph does not thin out.
                    sum += inside[i] ? -(std::sqrt(to_outside[i]) - 0.5f)
                                     : std::sqrt(to_inside[i]) - 0.5f;
                }
            const float d = sum / (kOversample * kOversample) / kOversample;  // base pixels
            // The edge, d = 0, gives 0.5 and is stored as 128; kSpread inside gives 255 and
            // kSpread outside gives 0. The clamp holds what lies farther away.
            const float value = 0.5f - d / (2 * kSpread);
            pixels_[static_cast<size_t>(ay + y) * kAtlasSize + ax + x] =
                static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
        }
    }
    // An empty range is replaced, not widened, or the 0 left by take_dirty_rows would stretch it
    // to the top row.
    if (dirty_end_ <= dirty_begin_)
        dirty_begin_ = ay, dirty_end_ = ay + ch;
    else
        dirty_begin_ = std::min(dirty_begin_, ay), dirty_end_ = std::max(dirty_end_, ay + ch);

    g.has_image = true;
    const float inv = 1.0f / kAtlasSize;
    g.uv_top_left = {static_cast<float>(ax) * inv, static_cast<float>(ay) * inv};
    g.uv_bottom_right = {static_cast<float>(ax + cw) * inv, static_cast<float>(ay + ch) * inv};
    g.size = {static_cast<float>(cw), static_cast<float>(ch)};
    // Bitmap boxes count y downward from the baseline.
    g.offset = {static_cast<float>(bx0 - pad) / kOversample,
                -static_cast<float>(by0 - pad + h) / kOversample};
    return g;
}

std::u32string decode_utf8(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80         ? 0
                          : (c >> 5) == 6  ? 1
                          : (c >> 4) == 14 ? 2
                          : (c >> 3) == 30 ? 3
                                           : -1;
        // The lead byte keeps 5, 4 or 3 bits for 1, 2 or 3 further bytes. E2 82 AC gives 2, then
        // 0x82, then 0x20AC, the euro sign.
        char32_t cp = extra <= 0 ? c : c & (0x3Fu >> extra);
        // A sequence cut short by the end of the text counts as broken; this also keeps the loop
        // below within the text.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (cc >> 6) == 2;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Broken bytes, over-long forms and surrogates show as the replacement mark, one for
        // each bad byte.
        static const char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (ok && cp < kSmallest[extra]) ok = false;  // an over-long form hides another character
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only the one byte is skipped, so a good character right after a bad lead byte is
            // still read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

namespace {

struct Line {
    std::u32string text;
    float width = 0;
};

// Adds up advances and kerning the way layout_text moves along a line, so the width matches what
// is drawn. Measuring also brings the glyphs into the atlas.
float measure(FontAtlas& font, const std::u32string& s, float k) {
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        w += font.glyph(s[i]).advance * k;
        if (i + 1 < s.size()) w += font.kerning(s[i], s[i + 1]) * k;
    }
    return w;
}

// Greedy wrapping at spaces; a word longer than a line is cut where it must be.
std::vector<Line> wrap(FontAtlas& font, const std::u32string& text, float k, float max_width,
                       bool& overflow) {
    // The last line of each paragraph is pushed even when empty, so an empty text gives one line
    // and a trailing newline adds another.
    std::vector<Line> lines;
    overflow = false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        const std::u32string para = text.substr(start, end - start);
        Line line;
        size_t i = 0;
        while (i <= para.size()) {
            size_t j = para.find(U' ', i);
            if (j == std::u32string::npos) j = para.size();
            std::u32string word = para.substr(i, j - i);
            std::u32string candidate = line.text.empty() ? word : line.text + U' ' + word;
            float cw = measure(font, candidate, k);
            // An empty line takes the word whatever its width; overflow then makes layout_text try
            // a smaller size.
            if (cw <= max_width || line.text.empty()) {
                if (cw > max_width) overflow = true;
                line = {candidate, cw};
            } else {
                lines.push_back(line);
                line = {word, measure(font, word, k)};
                if (line.width > max_width) overflow = true;
            }
            i = j + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

TextLayout layout_text(FontAtlas& font, std::string_view utf8, const Rect& box, float size,
                       Text::Align align) {
    TextLayout out;
    if (!font.loaded() || size <= 0) return out;
    const std::u32string text = decode_utf8(utf8);
    float s = size;
    std::vector<Line> lines;
    // Each try wraps anew at a size 8 percent smaller, down to half the size asked for: 40 goes to
    // 36.8, 33.9 and so on to 20. The loop ends there at the latest, and the text is laid out even
    // when fits is false.
    for (;;) {
        const float k = s / FontAtlas::kBaseSize;
        bool overflow = false;
        lines = wrap(font, text, k, box.width(), overflow);
        const float height = static_cast<float>(lines.size()) * font.line_height() * k;
        out.fits = !overflow && height <= box.height() + 0.5f;
        if (out.fits || s <= size * 0.5f) break;
        s = std::max(size * 0.5f, s * 0.92f);
    }
    out.size = s;
    out.lines = static_cast<int>(lines.size());
    const float k = s / FontAtlas::kBaseSize;
    const float lh = font.line_height() * k;
    // Centre on the middle of capital letters, which is where the eye puts a line's middle.
    float baseline = box.center().y + (static_cast<float>(lines.size()) - 1) * lh * 0.5f -
                     font.cap_height() * k * 0.5f;
    // Lets the first ink box set the bounds, so that they do not grow from their default value.
    bool first = true;
    for (const Line& line : lines) {
        float x = box.x0;
        if (align == Text::Align::Center)
            x = box.center().x - line.width * 0.5f;
        else if (align == Text::Align::Right)
            x = box.x1 - line.width;
        for (size_t i = 0; i < line.text.size(); ++i) {
            const Glyph& g = font.glyph(line.text[i]);
            if (g.has_image) {
                GlyphQuad q;
                q.screen = {x + g.offset.x * k, baseline + g.offset.y * k,
                            x + (g.offset.x + g.size.x) * k,
                            baseline + (g.offset.y + g.size.y) * k};
                q.uv_top_left = g.uv_top_left;
                q.uv_bottom_right = g.uv_bottom_right;
                // The ink, without the distance range around it.
                const float m = FontAtlas::kSpread * k;
                const Rect ink{q.screen.x0 + m, q.screen.y0 + m, q.screen.x1 - m, q.screen.y1 - m};
                if (first) out.bounds = ink;
                out.bounds = {std::min(out.bounds.x0, ink.x0), std::min(out.bounds.y0, ink.y0),
                              std::max(out.bounds.x1, ink.x1), std::max(out.bounds.y1, ink.y1)};
                first = false;
                out.quads.push_back(q);
            }
            // Done for glyphs without a picture too, so spaces keep their width.
            x += g.advance * k;
            if (i + 1 < line.text.size()) x += font.kerning(line.text[i], line.text[i + 1]) * k;
        }
        baseline -= lh;
    }
    return out;
}

}  // namespace hh
