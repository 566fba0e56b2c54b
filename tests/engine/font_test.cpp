#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/ui/ui.h"

namespace hh {
namespace {

struct FontTest : ::testing::Test {
    static FontAtlas& font() {
        // Both statics are set up on the first call only, so the font is loaded once per process,
        // while the expectation runs on each call and fails every test that asks for a missing
        // font.
        static FontAtlas f;
        static const bool loaded = f.load_default();
        EXPECT_TRUE(loaded) << "DejaVu Sans (fonts-dejavu-core) is not installed";
        return f;
    }
};

// How much of a glyph's cell is inside the outline.
int inked_pixels(FontAtlas& f, const Glyph& g) {
    // Texture coordinates run from 0 to 1 across the atlas, so multiplying by its side gives the
    // texel where the glyph's cell starts.
    const int x0 = static_cast<int>(g.uv_top_left.x * FontAtlas::kAtlasSize);
    const int y0 = static_cast<int>(g.uv_top_left.y * FontAtlas::kAtlasSize);
    int ink = 0;
    for (int y = 0; y < static_cast<int>(g.size.y); ++y)
        for (int x = 0; x < static_cast<int>(g.size.x); ++x)
            if (f.pixels()[static_cast<size_t>(y0 + y) * FontAtlas::kAtlasSize + x0 + x] > 128)
                ++ink;
    return ink;
}

TEST_F(FontTest, LatinAndCyrillicGlyphsAreInTheAtlas) {
    FontAtlas& f = font();
    ASSERT_TRUE(f.loaded());
    // The u32string drops the literal's terminating zero, which a loop over the bare array would
    // look up as a glyph too.
    for (char32_t c : std::u32string(U"AaZzЖжЯяЁёЩщ€?")) {
        const Glyph& g = f.glyph(c);
        EXPECT_TRUE(g.found) << static_cast<unsigned>(c);
        EXPECT_TRUE(g.has_image) << static_cast<unsigned>(c);
        EXPECT_GT(g.advance, FontAtlas::kBaseSize * 0.3f) << static_cast<unsigned>(c);
        EXPECT_GT(inked_pixels(f, g), 20) << static_cast<unsigned>(c);
    }
    const Glyph& space = f.glyph(U' ');
    EXPECT_TRUE(space.found);
    EXPECT_FALSE(space.has_image);
    EXPECT_GT(space.advance, 0);
    // Asked again, a glyph is not drawn twice.
    const int count = f.glyph_count();
    f.glyph(U'Ж');
    EXPECT_EQ(f.glyph_count(), count);
    // Taking the dirty rows also clears them: the first call reports a non-empty range left by the
    // glyphs drawn above, and the second has nothing to report.
    int begin = 0, end = 0;
    EXPECT_TRUE(f.take_dirty_rows(begin, end));
    EXPECT_LT(begin, end);
    EXPECT_FALSE(f.take_dirty_rows(begin, end));
}

TEST(Utf8, DecodesWhatTextsHoldAndMarksBrokenBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    } cases[] = {
        {"Hi", U"Hi"},
        {"Новая игра", U"Новая игра"},
        {"\xE2\x82\xAC", U"€"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xD0", U"a\uFFFD"},                    // cut off in the middle
        {"\xC0\x80x", U"\uFFFD\uFFFDx"},          // stray bytes one by one
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
    };
    // Each undecodable byte yields its own U+FFFD, so the three surrogate bytes give three marks,
    // while a valid four-byte sequence gives a single char32_t.
    for (const auto& c : cases) EXPECT_EQ(decode_utf8(c.in), c.out) << c.in;
}

TEST_F(FontTest, LinesAlignInsideTheirBoxAndWrapAtSpaces) {
    FontAtlas& f = font();
    const Rect box{100, 100, 700, 300};
    struct Case {
        Text::Align align;
        const char* what;
    } cases[] = {{Text::Align::Left, "left"},
                 {Text::Align::Center, "centre"},
                 {Text::Align::Right, "right"}};
    for (const auto& c : cases) {
        const TextLayout t = layout_text(f, "Новая игра", box, 40, c.align);
        ASSERT_EQ(t.lines, 1) << c.what;
        EXPECT_TRUE(t.fits) << c.what;
        EXPECT_EQ(t.quads.size(), 9u) << c.what << ": one quad a letter, none for the space";
        EXPECT_GE(t.bounds.x0, box.x0 - 1) << c.what;
        EXPECT_LE(t.bounds.x1, box.x1 + 1) << c.what;
        // Vertically centred.
        EXPECT_NEAR(t.bounds.center().y, box.center().y, 40 * 0.25f) << c.what;
        // The signed gap between the text and the part of the box it is aligned to; near zero
        // means aligned, with 6 units allowed for the blank margins around letters.
        const float edge = c.align == Text::Align::Left    ? t.bounds.x0 - box.x0
                           : c.align == Text::Align::Right ? t.bounds.x1 - box.x1
                                                           : t.bounds.center().x - box.center().x;
        EXPECT_NEAR(edge, 0, 6) << c.what;
    }
    const Rect narrow{0, 0, 260, 400};
    const TextLayout wrapped =
        layout_text(f, "one two three four five", narrow, 40, Text::Align::Left);
    EXPECT_GE(wrapped.lines, 2);
    EXPECT_TRUE(wrapped.fits);
    EXPECT_LE(wrapped.bounds.x1, narrow.x1 + 1);
    // The box is 600 wide, far more than these words need, so the second line can only come from
    // the newline.
    const TextLayout two = layout_text(f, "up\ndown", box, 40, Text::Align::Center);
    EXPECT_EQ(two.lines, 2);
}

TEST_F(FontTest, TooLongATextShrinksToFitButNotBelowHalf) {
    FontAtlas& f = font();
    const Rect button{0, 0, 150, 60};
    const TextLayout t = layout_text(f, "Испытание", button, 40, Text::Align::Center);
    EXPECT_TRUE(t.fits);
    EXPECT_LT(t.size, 40);
    // 20 is half the requested 40, the smallest size the layout may shrink to.
    EXPECT_GE(t.size, 20);
    EXPECT_LE(t.bounds.width(), button.width() + 1);

    // Twenty-one letters cannot fit a width of 40 even at size 20, so shrinking stops at half and
    // the layout reports that it does not fit.
    const TextLayout hopeless =
        layout_text(f, "Достопримечательность", {0, 0, 40, 20}, 40, Text::Align::Center);
    EXPECT_FALSE(hopeless.fits);
    EXPECT_NEAR(hopeless.size, 20, 1e-3f);
    EXPECT_TRUE(layout_text(f, "", button, 40, Text::Align::Center).quads.empty());
}

}  // namespace
}  // namespace hh
