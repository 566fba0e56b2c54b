#pragma once

// Draws the scene's canvases over the world: panels and images (colour or picture), texts from
// the font atlas, buttons with a pressed look, sliders. Everything goes in one buffer a frame,
// in the interface's own drawing order, drawn in runs of one kind of quad.

#include <array>
#include <cstdint>
#include <future>
#include <vector>

#include "app/gl_shader.h"
#include "engine/render/font.h"
#include "engine/ui/ui.h"

namespace hh {

class Log;
class Scene;

class UiRenderer {
  public:
    explicit UiRenderer(Log& log) : log_(log), font_(&log) {}
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool init(GlFlavour flavour);
    void render(const Scene& scene, const Ui& ui, Vec2 size);
    FontAtlas& font() { return font_; }
    int quads_last_frame() const { return quads_; }

  private:
    struct Vertex {
        Vec2 position;  // pixels, origin bottom-left
        Vec2 uv;
        std::uint8_t color[4];
        Vec2 local;  // pixels from the rectangle's centre
        Vec4 shape;  // half width, half height, corner radius, edge softness
        Vec2 mode;   // 0 shape, 1 picture, 2 text; then the picture's layer or border
    };
    struct Style {
        float radius = 0, softness = 1, border = 0;
    };

    void shape(const Rect& r, Color top, Color bottom, const Style& style);
    void picture(const Rect& r, Color c, int layer);
    void glyphs(const Text& t, const Rect& box, float scale, Vec2 shift);
    void draw_element(const GameObject& o, const Ui& ui, Vec2 size);
    void draw_image(const GameObject& o, const Rect& r, float scale, bool full);
    void draw_slider(const class Slider& s, const Rect& r, float scale);
    void push(const Rect& r, const Vec2 uv0, const Vec2 uv1, Color top, Color bottom,
              const Vec4& shape_params, const Vec2& mode);
    void upload_font();
    int sprite_layer(const std::string& name);

    Log& log_;
    FontAtlas font_;
    struct Program {
        ShaderProgram program;
        int screen = -1, atlas = -1, sprites = -1;
    };
    std::array<Program, 3> programs_;  // by the kind of quad: shape, picture, text
    unsigned vao_ = 0, vbo_ = 0, atlas_ = 0, sprites_ = 0;
    std::vector<Vertex> verts_;
    std::vector<std::string> sprite_names_;
    std::vector<bool> sprite_ready_;
    // Each picture's mip levels, painted from init on until they are uploaded.
    std::future<std::vector<std::vector<std::vector<std::uint8_t>>>> painting_;
    int quads_ = 0;
    bool atlas_allocated_ = false;
};

}  // namespace hh
