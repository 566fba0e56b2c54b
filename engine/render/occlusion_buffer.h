#pragma once

// A coarse depth picture of the big opaque boxes in view (walls, floors, shut doors), drawn on the
// CPU before a frame, so the renderer can leave out what lies wholly behind them. In a house most
// of what is in front of the camera is in other rooms; a software rasteriser pays for every one of
// those hidden triangles even when no pixel of them survives the depth test.
//
// It errs on the side of drawing: an object is hidden only when every pixel its bounds could cover
// has an occluder in front of it, and the occluders' edges are pulled in by a pixel so the coarse
// resolution never hides something that peeks out.

#include <vector>

#include "engine/math/math.h"

namespace hh {

class OcclusionBuffer {
  public:
    // WIDTH pixels across; the height follows the view's aspect.
    explicit OcclusionBuffer(int width = 256) : width_(width) {}

    // Starts a frame seen through VIEW_PROJ from EYE, with the camera's near clip distance.
    void begin(const Mat4& view_proj, const Vec3& eye, float near_clip, float aspect);
    // A box occluder: the local box LO..HI placed by MODEL. Faces turned away from the eye are
    // left out, so a camera inside a box is not blinded by it.
    void add_box(const Mat4& model, const Vec3& lo, const Vec3& hi);
    // Draws the occluders, nearest first, leaving out those already hidden; tests come after.
    void finish();

    // False only when the world box LO..HI is certainly hidden behind the occluders.
    bool visible(const Vec3& lo, const Vec3& hi) const;

    int width() const { return width_; }
    // The occluders added since begin.
    int occluders_added() const { return occluders_added_; }
    int height() const { return height_; }

  private:
    struct ScreenPoint {
        float x, y, inv_w;
    };
    struct Occluder {
        Mat4 model;
        Vec3 lo, hi;
        float distance;
    };
    // The pixels a world box may cover and its nearest point's 1 / w; false when it reaches
    // behind the near plane or lies off the screen.
    struct ScreenBounds {
        int x0, y0, x1, y1;
        float nearest;
    };
    bool screen_bounds(const Vec3 (&corners)[8], ScreenBounds& out) const;
    bool drawn_over(const ScreenBounds& b) const;
    void draw_box(const Occluder& box);
    void add_quad(const Vec3 (&corners)[4]);
    void fill_triangle(const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c);
    ScreenPoint to_screen(const Vec4& clip) const;
    bool tile_hides(int tx, int ty, int x0, int y0, int x1, int y1, float nearest) const;

    static constexpr int kTile = 8;
    static constexpr int kGuard = 1;  // pixels of buffer beyond each edge of the screen
    int width_;
    int height_ = 0;
    int stride_ = 0, rows_ = 0;  // the buffer's size, guard band included
    int tiles_x_ = 0, tiles_y_ = 0;
    Mat4 view_proj_{1};
    Vec3 eye_{0, 0, 0};
    float near_w_ = 0.05f;
    bool any_occluder_ = false;
    int occluders_added_ = 0;
    std::vector<Occluder> occluders_;
    // Per pixel, the nearest occluder as 1 / w (0 where there is none): 1 / w runs straight
    // across a triangle on screen, and larger is nearer.
    std::vector<float> nearest_;
    // The same, pulled in: each pixel keeps the farthest of itself and its eight neighbours.
    std::vector<float> safe_;
    // The farthest of each tile's safe pixels, so most tests read a few tiles only.
    std::vector<float> tile_far_;
};

}  // namespace hh
