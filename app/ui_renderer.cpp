#include "app/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>

#include "engine/core/engine.h"
#include "engine/render/sprites.h"
#include "engine/render/textures.h"
#include "engine/ui/ui.h"

namespace hh {

namespace {

// A power of two, so that halving it reaches exactly 1: the mip levels are 128, 64, 32 and so on
// down to 1, eight in all.
constexpr int kSpriteSize = 128;

// Positions are pixels from the bottom-left and are mapped to clip space: on a screen 1280 wide, x
// = 0 gives -1, 640 gives 0 and 1280 gives 1.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec4 a_shape;
layout(location = 5) in vec2 a_mode;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec4 v_shape;
out vec2 v_mode;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_shape = a_shape;
    v_mode = a_mode;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// In mode 0, d is the distance to the outline in pixels, negative inside. With half-size 50 by 20
// and radius 10, the point (50, 0) gives q = (10, -10) and d = 10 + 0 - 10 = 0, so it is half
// covered. v_shape holds the half-size, radius and softness; v_mode.y is the rim's width in mode 0
// and the texture layer in mode 1. Mode 2 reads a distance from the atlas and puts the letter's
// edge at 0.5, softened by how fast that distance changes per pixel.
const char* const kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_shape;
in vec2 v_mode;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_atlas;
uniform sampler2DArray u_sprites;
// Built once a kind of quad (MODE): a software rasteriser works through every branch of an if
// for every pixel, and a loading cover fills the screen.
void main() {
    vec4 c = v_color;
#if MODE == 0
    // A rounded rectangle by its distance field; softness blurs it into a shadow.
    vec2 q = abs(v_local) - v_shape.xy + v_shape.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_shape.z;
    c.a *= clamp(0.5 - d / max(v_shape.w, 1e-3), 0.0, 1.0);
    if (v_mode.y > 0.0) {
        float rim = clamp((d + v_mode.y) / max(v_mode.y, 1e-3) + 0.5, 0.0, 1.0);
        c.rgb = mix(c.rgb, min(c.rgb * 1.6 + 0.08, 1.0), rim * 0.6);
    }
#elif MODE == 1
    c *= texture(u_sprites, vec3(v_uv, v_mode.y));
#else
    float d = texture(u_atlas, v_uv).r;
    float w = max(fwidth(d) * 0.75, 1e-3);
    c.a *= smoothstep(0.5 - w, 0.5 + w, d);
#endif
    if (c.a <= 0.002) discard;
    o_color = c;
}
)";

// The clamp matters because draw_image brightens colours beyond 1: 0.95 * 1.15 = 1.09 must become
// 255, not wrap round to a dark value.
std::uint8_t byte(float x) {
    return static_cast<std::uint8_t>(std::lround(math::clamp01(x) * 255));
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// Alpha is left alone, so shading a panel does not change how see-through it is.
Color scaled(Color a, float k) {
    return {a.r * k, a.g * k, a.b * k, a.a};
}

// The search starts at the object itself and goes up through its parents, so a label on a button
// finds the button and moves with it.
const Button* pressed_button_above(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (const Button* b = p->get<Button>(); b && b->pressed && b->enabled) return b;
    return nullptr;
}

// Keeps the last canvas met on the way up, which is the outermost one, so everything under nested
// canvases shares one scale.
const Canvas* canvas_of(const GameObject& o) {
    const Canvas* found = nullptr;
    for (const GameObject* p = &o; p; p = p->parent())
        if (const Canvas* c = p->get<Canvas>()) found = c;
    return found;
}

Rect moved(const Rect& r, Vec2 d) {
    return {r.x0 + d.x, r.y0 + d.y, r.x1 + d.x, r.y1 + d.y};
}

}  // namespace

// A handle of 0 was never created, as when init stopped at a shader, and is skipped. If the sprite
// worker is still running, destroying its future waits for it to finish.
UiRenderer::~UiRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (sprites_) glDeleteTextures(1, &sprites_);
}

namespace {

// A picture with its mip levels, by level.
using PaintedSprite = std::vector<std::vector<std::uint8_t>>;

PaintedSprite paint_sprite(const std::string& name) {
    return mip_levels(make_sprite(name, kSpriteSize).rgba, kSpriteSize);
}

// The order of sprite_names() is also the order of the texture's layers; sprite_layer relies on it
// when it uploads picture i to layer i. The worker only produces bytes, and the GL calls stay with
// the thread that owns the context.
std::vector<PaintedSprite> paint_all_sprites() {
    std::vector<PaintedSprite> out;
    for (const std::string& name : sprite_names()) out.push_back(paint_sprite(name));
    return out;
}

}  // namespace

bool UiRenderer::init(GlFlavour flavour) {
    // Program i is compiled with MODE i, so the mode stored in a vertex is also the index of its
    // program. A failed build returns before any buffer or texture has been made.
    for (size_t mode = 0; mode < programs_.size(); ++mode) {
        const std::string define = "#define MODE " + std::to_string(mode) + "\n";
        Program& p = programs_[mode];
        if (!p.program.build(flavour, "ui", define + kUiVertex, define + kUiFragment, log_))
            return false;
        p.screen = p.program.uniform("u_screen");
        p.atlas = p.program.uniform("u_atlas");
        p.sprites = p.program.uniform("u_sprites");
    }
    font_.load_default();

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array remembers the buffer bound at the time of each glVertexAttribPointer, so
    // both are bound before the attributes are described.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attr = [&](GLuint i, GLint n, GLenum type, bool norm, size_t offset) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, n, type, norm ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
    };
    attr(0, 2, GL_FLOAT, false, offsetof(Vertex, position));
    attr(1, 2, GL_FLOAT, false, offsetof(Vertex, uv));
    // Colours are stored as four bytes and normalised, so the shader sees 255 as 1.0.
    attr(2, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color));
    attr(3, 2, GL_FLOAT, false, offsetof(Vertex, local));
    attr(4, 4, GL_FLOAT, false, offsetof(Vertex, shape));
    attr(5, 2, GL_FLOAT, false, offsetof(Vertex, mode));
    glBindVertexArray(0);

    // Only the name and the sampling are set here; upload_font gives the atlas its storage. It has
    // no mip levels, so the minifying filter must be one that does not ask for them.
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    sprite_names_ = sprite_names();
    glGenTextures(1, &sprites_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, sprites_);
    const auto layers = static_cast<GLsizei>(sprite_names_.size());
    // Every level is allocated up front, since a mipmapped texture is usable only with all its
    // levels. The contents are undefined until upload fills a layer, which sprite_ready_ keeps
    // track of.
    for (int level = 0; (kSpriteSize >> level) >= 1; ++level)
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, kSpriteSize >> level,
                     kSpriteSize >> level, layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    sprite_ready_.assign(sprite_names_.size(), false);
    // Every picture is painted on a worker that starts here; one needed before the worker is
    // done is painted on the spot.
    painting_ = std::async(std::launch::async, paint_all_sprites);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

// Returns the layer of a sprite, uploading it first if needed, or -1 for an unknown name. It
// changes the texture bound to the active unit, which is harmless while quads are gathered because
// render binds its textures afterwards.
int UiRenderer::sprite_layer(const std::string& name) {
    auto it = std::find(sprite_names_.begin(), sprite_names_.end(), name);
    if (it == sprite_names_.end()) return -1;
    const auto layer = static_cast<size_t>(it - sprite_names_.begin());
    if (sprite_ready_[layer]) return static_cast<int>(layer);
    glBindTexture(GL_TEXTURE_2D_ARRAY, sprites_);
    // Mip levels come made: building them on a software rasteriser is a drawing job of its own.
    auto upload = [&](size_t at, const PaintedSprite& levels) {
        for (size_t level = 0; level < levels.size(); ++level) {
            const int size = kSpriteSize >> level;
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(level), 0, 0,
                            static_cast<GLint>(at), size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                            levels[level].data());
        }
        sprite_ready_[at] = true;
    };
    // A wait of zero only asks whether the worker is done and never holds up the frame. get()
    // leaves the future invalid, so the valid() test also keeps the result from being taken twice.
    if (painting_.valid() &&
        painting_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        // Taken, not shared: the pictures are let go once they are on the GPU.
        const std::vector<PaintedSprite> all = painting_.get();
        // Layers painted on the spot while the worker was busy are already filled and are skipped.
        for (size_t i = 0; i < all.size() && i < sprite_ready_.size(); ++i)
            if (!sprite_ready_[i]) upload(i, all[i]);
    } else {
        upload(layer, paint_sprite(name));
    }
    return static_cast<int>(layer);
}

// Adds two triangles, six vertices, for one quad; render counts on that number when it looks for
// runs. Corners go anticlockwise from the bottom-left, so the first two take the bottom colour and
// uv1.y, the lower edge of the picture. Each corner also carries its offset from the centre: a
// quad from x = 100 to 200 gets -50 and 50, from which the shader measures its distance.
void UiRenderer::push(const Rect& r, const Vec2 uv0, const Vec2 uv1, Color top, Color bottom,
                      const Vec4& shape_params, const Vec2& mode) {
    const Vec2 c = r.center();
    const Vec2 corners[4] = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
    const Vec2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Color col = i < 2 ? bottom : top;
        v[i] = {corners[i],     uvs[i],       {byte(col.r), byte(col.g), byte(col.b), byte(col.a)},
                corners[i] - c, shape_params, mode};
    }
    for (int i : {0, 1, 2, 0, 2, 3}) verts_.push_back(v[i]);
    ++quads_;
}

void UiRenderer::shape(const Rect& r, Color top, Color bottom, const Style& st) {
    if (top.a <= 0.002f && bottom.a <= 0.002f) return;
    // Grown by the softness so a blurred edge has room outside the rectangle.
    const float grow = st.softness;
    const Rect big{r.x0 - grow, r.y0 - grow, r.x1 + grow, r.y1 + grow};
    // A radius beyond half the shorter side would break the distance field, so it is limited: a 40
    // by 20 rectangle asking for 14 gets 10 and becomes a pill.
    const float radius = std::min(st.radius, std::min(r.width(), r.height()) * 0.5f);
    // The quad is the grown one but the half-size is the original's. At width 100 and softness 10,
    // offsets run to 60 while the edge stays at 50, and the shape fades out from 5 pixels inside
    // the edge to 5 outside.
    push(big, {0, 0}, {0, 0}, top, bottom,
         {r.width() * 0.5f, r.height() * 0.5f, radius, st.softness}, {0, st.border});
}

void UiRenderer::picture(const Rect& r, Color c, int layer) {
    if (c.a <= 0.002f) return;
    // Sprites are painted top row first; the quad's top gets v = 0.
    push(r, {0, 0}, {1, 1}, c, c, {r.width() * 0.5f, r.height() * 0.5f, 0, 1},
         {1, static_cast<float>(layer)});
}

// box is the text's place before any shift; the shift is added here, so callers must not pass a
// box already moved. Laying out text can bring new letters into the font's atlas, which is why
// upload_font runs after all elements.
void UiRenderer::glyphs(const Text& t, const Rect& box, float scale, Vec2 shift) {
    if (t.text.empty() || t.color.a <= 0.002f) return;
    const TextLayout layout =
        layout_text(font_, t.text, moved(box, shift), t.font_size * scale, t.align);
    // A soft shadow under the letters keeps them readable over a lit wall.
    const float off = std::max(1.0f, 1.6f * scale);
    const Color shadow{0, 0, 0, 0.55f * t.color.a};
    // All shadows go in before all letters, so no letter's shadow falls on its neighbour. y points
    // up, so -off moves the shadow down.
    for (int pass = 0; pass < 2; ++pass) {
        const Color c = pass == 0 ? shadow : t.color;
        const Vec2 d = pass == 0 ? Vec2{off, -off} : Vec2{0, 0};
        for (const GlyphQuad& q : layout.quads)
            push(moved(q.screen, d), q.uv_top_left, q.uv_bottom_right, c, c, {0, 0, 0, 1}, {2, 0});
    }
}

// A known sprite is drawn as a picture, an image that fills its area as a flat rectangle, and
// anything else as a rounded panel with shadow and shading.
void UiRenderer::draw_image(const GameObject& o, const Rect& r, float scale, bool full) {
    const Image* img = o.get<Image>();
    if (!img || !img->enabled) return;
    Color c = img->color;
    const Button* button = o.get<Button>();
    if (button && button->enabled) {
        // Not being interactable comes first, so a button disabled while held down shows its
        // disabled colour.
        const Color tint = !button->interactable ? button->disabled_color
                           : button->pressed     ? button->pressed_color
                                                 : button->normal_color;
        c = times(c, tint);
    }
    if (!img->sprite.empty()) {
        const int layer = sprite_layer(img->sprite);
        // A name that is not among the sprites falls through and is drawn as a plain shape in the
        // image's colour.
        if (layer >= 0) {
            picture(r, c, layer);
            return;
        }
    }
    if (full) {
        shape(r, c, c, {0, 1, 0});
        return;
    }
    const float radius = 14 * scale;
    const bool pressed = button && button->pressed;
    if (!pressed)
        shape(moved(r, {0, -4 * scale}), Color{0, 0, 0, 0.45f * c.a}, Color{0, 0, 0, 0.45f * c.a},
              {radius, 10 * scale, 0});
    // Light from above: brighter at the top, darker below; the other way round while pressed.
    const Color top = scaled(c, pressed ? 0.85f : 1.15f),
                bottom = scaled(c, pressed ? 1.05f : 0.8f);
    shape(r, top, bottom, {radius, 1, button ? std::max(1.0f, 1.5f * scale) : 0.0f});
}

void UiRenderer::draw_slider(const Slider& s, const Rect& r, float scale) {
    const float span = s.max_value - s.min_value;
    // An empty or reversed range puts the knob at the left end instead of dividing by zero.
    const float t = span > 0 ? math::clamp01((s.value - s.min_value) / span) : 0;
    const float h = std::max(6 * scale, r.height() * 0.28f);
    const float cy = r.center().y;
    const float knob = std::min(r.height(), 56 * scale);
    // The knob's centre stays half a knob away from both ends so that it never sticks out. For a
    // slider from 0 to 300, 40 high at scale 1, the knob is 40 wide, the centre runs from 20 to
    // 280, and a half-way value puts it at 150.
    const float x0 = r.x0 + knob * 0.5f, x1 = r.x1 - knob * 0.5f;
    const float x = x0 + (x1 - x0) * t;
    const float alpha = s.interactable ? 1.0f : 0.5f;
    shape({x0, cy - h / 2, x1, cy + h / 2}, Color{0.06f, 0.05f, 0.05f, 0.9f * alpha},
          Color{0.12f, 0.1f, 0.1f, 0.9f * alpha}, {h / 2, 1, 0});
    // The filled part ends under the knob's centre, so the knob, drawn later, hides its rounded
    // end.
    shape({x0, cy - h / 2, x, cy + h / 2}, Color{0.62f, 0.24f, 0.18f, alpha},
          Color{0.42f, 0.14f, 0.11f, alpha}, {h / 2, 1, 0});
    const Rect k{x - knob / 2, cy - knob / 2, x + knob / 2, cy + knob / 2};
    shape(moved(k, {0, -3 * scale}), Color{0, 0, 0, 0.4f * alpha}, Color{0, 0, 0, 0.4f * alpha},
          {knob / 2, 6 * scale, 0});
    shape(k, Color{0.95f, 0.91f, 0.84f, alpha}, Color{0.75f, 0.7f, 0.64f, alpha}, {knob / 2, 1, 0});
}

void UiRenderer::draw_element(const GameObject& o, const Ui& ui, Vec2 size) {
    const Canvas* canvas = canvas_of(o);
    // Objects outside a canvas are not drawn, and neither is the object that holds the outermost
    // canvas itself.
    if (!canvas || &canvas->object() == &o) return;
    const float scale = canvas->scale_for(size);
    Rect r = ui.rect_of(o);
    // A pressed button sinks a little, with everything on it.
    const Vec2 shift = pressed_button_above(o) ? Vec2{0, -2 * scale} : Vec2{0, 0};
    r = moved(r, shift);
    // The parent is moved by the same shift, so sinking with a button does not change whether the
    // object counts as filling it.
    const Rect parent = o.parent() ? moved(ui.rect_of(*o.parent()), shift) : r;
    // An image is full when it matches its parent on all four sides to within half a pixel, or is
    // at least as large as the screen. Buttons are excluded below, so they keep their rounded look
    // at any size.
    const bool full = (std::abs(r.x0 - parent.x0) < 0.5f && std::abs(r.x1 - parent.x1) < 0.5f &&
                       std::abs(r.y0 - parent.y0) < 0.5f && std::abs(r.y1 - parent.y1) < 0.5f) ||
                      (r.width() >= size.x - 0.5f && r.height() >= size.y - 0.5f);
    draw_image(o, r, scale, full && !o.get<Button>());
    if (const Slider* s = o.get<Slider>(); s && s->enabled) draw_slider(*s, r, scale);
    // Gets the unmoved rectangle, not r, because glyphs adds the shift itself.
    if (const Text* t = o.get<Text>(); t && t->enabled) glyphs(*t, ui.rect_of(o), scale, shift);
}

void UiRenderer::upload_font() {
    int begin = 0, end = 0;
    if (!atlas_allocated_) {
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0,
                     GL_RED, GL_UNSIGNED_BYTE, font_.pixels().data());
        atlas_allocated_ = true;
        // The whole atlas has just been sent, so the rows marked as changed are taken and ignored;
        // otherwise they would be sent again next time.
        font_.take_dirty_rows(begin, end);
        return;
    }
    if (!font_.take_dirty_rows(begin, end)) return;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sends only the changed rows, with end not included: rows 40 to 60 are 20 rows, starting 40 *
    // kAtlasSize bytes into the one-byte pixels.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, FontAtlas::kAtlasSize, end - begin, GL_RED,
                    GL_UNSIGNED_BYTE,
                    font_.pixels().data() + static_cast<size_t>(begin) * FontAtlas::kAtlasSize);
}

void UiRenderer::render(const Scene& scene, const Ui& ui, Vec2 size) {
    verts_.clear();
    quads_ = 0;
    if (size.x <= 0 || size.y <= 0) return;
    for (const GameObject* o : ui.drawing_order(scene)) draw_element(*o, ui, size);
    upload_font();  // glyphs first met this frame
    if (verts_.empty()) return;

    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    // The quads are flat and later ones must cover earlier ones, so order alone decides what is on
    // top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: 0.5 over an opaque 1 gives 0.5 +
    // 0.5 = 1, where the colour factors would give 0.75 and leave a hole in the framebuffer's
    // alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D_ARRAY, sprites_);
    glActiveTexture(GL_TEXTURE0);
    // Uniforms belong to a program, so the screen size and texture units are set on each one
    // before drawing.
    for (const Program& p : programs_) {
        glUseProgram(p.program.id());
        glUniform2f(p.screen, size.x, size.y);
        glUniform1i(p.atlas, 1);
        glUniform1i(p.sprites, 2);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vertex)),
                 verts_.data(), GL_STREAM_DRAW);
    // In drawing order, each run of quads of one kind with its own shader.
    size_t run = 0;
    // For panel, panel, letter, panel the vertex runs are 0 to 12, 12 to 18 and 18 to 24, three
    // draws. Grouping all panels together would save a draw but put the last panel under the
    // letter.
    while (run < verts_.size()) {
        const float mode = verts_[run].mode.x;
        size_t end = run;
        while (end < verts_.size() && verts_[end].mode.x == mode) end += 6;
        const auto kind = std::min(static_cast<size_t>(std::lround(mode)), programs_.size() - 1);
        glUseProgram(programs_[kind].program.id());
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run), static_cast<GLsizei>(end - run));
        run = end;
    }
    glBindVertexArray(0);
    // Blending is switched off again, but depth testing and culling stay off for whatever draws
    // next.
    glDisable(GL_BLEND);
}

}  // namespace hh
