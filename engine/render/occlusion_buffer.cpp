#include "engine/render/occlusion_buffer.h"

#include <algorithm>
#include <cmath>

namespace hh {

namespace {

// Relative margin on depth: an occluder must be this much nearer than the object to hide it.
constexpr float kDepthMargin = 1e-3f;

// Keeps the part of a polygon in clip space that lies at least NEAR_W in front of the eye.
int clip_to_near(const Vec4* in, int count, float near_w, Vec4* out) {
    // Walks the edges in order, keeping inside corners and adding a point where an edge crosses
    // the plane. A convex polygon gains at most one corner this way, so OUT needs room for COUNT +
    // 1.
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vec4& a = in[i];
        const Vec4& b = in[(i + 1) % count];
        const bool a_in = a.w >= near_w, b_in = b.w >= near_w;
        if (a_in) out[n++] = a;
        // The ends lie on different sides, so b.w - a.w cannot be zero. With a.w = 1, b.w = -1 and
        // near_w = 0.05 the crossing is at -0.95 / -2 = 0.475 of the way to b.
        if (a_in != b_in) out[n++] = a + (b - a) * ((near_w - a.w) / (b.w - a.w));
    }
    return n;
}

}  // namespace

void OcclusionBuffer::begin(const Mat4& view_proj, const Vec3& eye, float near_clip, float aspect) {
    view_proj_ = view_proj;
    eye_ = eye;
    near_w_ = std::max(near_clip, 1e-3f);
    height_ = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(width_) / std::max(aspect, 1e-3f))));
    // A pixel more all round, so the edge pixels of the screen have neighbours to be pulled in
    // by.
    stride_ = width_ + 2 * kGuard;
    rows_ = height_ + 2 * kGuard;
    tiles_x_ = (stride_ + kTile - 1) / kTile;
    tiles_y_ = (rows_ + kTile - 1) / kTile;
    const auto pixels = static_cast<size_t>(stride_) * static_cast<size_t>(rows_);
    nearest_.assign(pixels, 0.0f);
    occluders_.clear();
    occluders_added_ = 0;
    any_occluder_ = false;
}

void OcclusionBuffer::add_box(const Mat4& model, const Vec3& lo, const Vec3& hi) {
    const Vec3 centre = Vec3(model * Vec4((lo + hi) * 0.5f, 1));
    occluders_.push_back({model, lo, hi, glm::length(centre - eye_)});
    ++occluders_added_;
}

void OcclusionBuffer::draw_box(const Occluder& box) {
    const Vec3& lo = box.lo;
    const Vec3& hi = box.hi;
    Vec3 corner[8];
    for (int c = 0; c < 8; ++c) {
        const Vec3 local{(c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z};
        corner[c] = Vec3(box.model * Vec4(local, 1));
    }
    // Behind what is already drawn, it would change nothing.
    ScreenBounds bounds{};
    // A box that crosses the near plane or lies off the screen has no usable bounds and is drawn
    // anyway; clipping and the clamps in fill_triangle() deal with it.
    if (screen_bounds(corner, bounds) && drawn_over(bounds)) return;
    const Vec3 centre = Vec3(box.model * Vec4((lo + hi) * 0.5f, 1));
    // Each face by the bit its corners share: axis bit AXIS, set or clear as SIDE.
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const int bit = 1 << axis;
            const int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
            const int base = side ? bit : 0;
            // The corners go round the perimeter, as the triangle fan in add_quad() needs. For
            // axis 0, side 1 they are 1, 3, 7, 5.
            const Vec3 face[4] = {corner[base], corner[base | u], corner[base | u | v],
                                  corner[base | v]};
            const Vec3 face_centre = (face[0] + face[2]) * 0.5f;
            const Vec3 outward = face_centre - centre;
            // A flat panel has no inside: both its faces are the same face.
            const bool flat = glm::dot(outward, outward) < 1e-12f;
            // The direction from the box's centre stands in for a normal, so a mirroring MODEL,
            // which reverses the winding, does not turn the test round.
            if (!flat && glm::dot(outward, eye_ - face_centre) <= 0) continue;
            add_quad(face);
        }
    }
}

bool OcclusionBuffer::screen_bounds(const Vec3 (&corners)[8], ScreenBounds& out) const {
    float min_x = 1e30f, max_x = -1e30f, min_y = 1e30f, max_y = -1e30f, nearest = 0;
    for (const Vec3& corner : corners) {
        const Vec4 clip = view_proj_ * Vec4(corner, 1);
        // One corner behind the near plane spoils the bounds, because the projected corners
        // enclose the box only when all of them are in front.
        if (clip.w < near_w_) return false;
        const ScreenPoint p = to_screen(clip);
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
        // A box's nearest point is one of its corners.
        nearest = std::max(nearest, p.inv_w);
    }
    // The screen's own pixels, inside the guard band.
    const auto left = static_cast<float>(kGuard), bottom = static_cast<float>(kGuard);
    const auto right = static_cast<float>(width_ + kGuard),
               top = static_cast<float>(height_ + kGuard);
    // Past this test the ranges below hold at least one pixel, so the loops over them cannot pass
    // a box as hidden by checking nothing.
    if (max_x < left || max_y < bottom || min_x >= right || min_y >= top) return false;
    out.x0 = std::max(kGuard, static_cast<int>(std::floor(min_x)));
    out.x1 = std::min(width_ + kGuard - 1, static_cast<int>(std::floor(max_x)));
    out.y0 = std::max(kGuard, static_cast<int>(std::floor(min_y)));
    out.y1 = std::min(height_ + kGuard - 1, static_cast<int>(std::floor(max_y)));
    out.nearest = nearest;
    return true;
}

// Reads the raw nearest_, as safe_ does not exist until drawing is over. A tie counts as not
// covered.
bool OcclusionBuffer::drawn_over(const ScreenBounds& b) const {
    for (int y = b.y0; y <= b.y1; ++y) {
        const float* row = &nearest_[static_cast<size_t>(y) * static_cast<size_t>(stride_)];
        for (int x = b.x0; x <= b.x1; ++x)
            if (row[x] <= b.nearest) return false;
    }
    return true;
}

void OcclusionBuffer::add_quad(const Vec3 (&corners)[4]) {
    Vec4 clip[4];
    for (int i = 0; i < 4; ++i) clip[i] = view_proj_ * Vec4(corners[i], 1);
    Vec4 kept[8];
    // Clipping comes before the division by w in to_screen(). Four corners become five at most, or
    // none when the quad is wholly behind the plane.
    const int n = clip_to_near(clip, 4, near_w_, kept);
    if (n < 3) return;
    ScreenPoint screen[8];
    for (int i = 0; i < n; ++i) screen[i] = to_screen(kept[i]);
    for (int i = 1; i + 1 < n; ++i) fill_triangle(screen[0], screen[i], screen[i + 1]);
}

OcclusionBuffer::ScreenPoint OcclusionBuffer::to_screen(const Vec4& clip) const {
    const float inv_w = 1.0f / clip.w;
    // Maps -1..1 to the screen's pixels shifted by the guard band: for a width of 256, x runs from
    // 1 to 257.
    return {(clip.x * inv_w * 0.5f + 0.5f) * static_cast<float>(width_) + kGuard,
            (clip.y * inv_w * 0.5f + 0.5f) * static_cast<float>(height_) + kGuard, inv_w};
}

void OcclusionBuffer::fill_triangle(const ScreenPoint& a, const ScreenPoint& b_in,
                                    const ScreenPoint& c_in) {
    auto edge = [](const ScreenPoint& p, const ScreenPoint& q, float x, float y) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    ScreenPoint b = b_in, c = c_in;
    // The edge function gives twice the signed area. Swapping b and c when it is negative makes
    // inside mean that all three edge values are zero or more, whichever way the face was wound.
    float area = edge(a, b, c.x, c.y);
    if (std::abs(area) < 1e-6f) return;
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    const float min_x = std::min({a.x, b.x, c.x}), max_x = std::max({a.x, b.x, c.x});
    const float min_y = std::min({a.y, b.y, c.y}), max_y = std::max({a.y, b.y, c.y});
    // Clamped to the whole buffer, guard band included, so the band receives real depths for the
    // 3x3 pass in finish().
    const int x0 = std::max(0, static_cast<int>(std::floor(min_x)));
    const int x1 = std::min(stride_ - 1, static_cast<int>(std::floor(max_x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min_y)));
    const int y1 = std::min(rows_ - 1, static_cast<int>(std::floor(max_y)));
    if (x0 > x1 || y0 > y1) return;
    any_occluder_ = true;

    // Edge values at the first pixel centre and their steps along x and y; the depth is a plane
    // on screen.
    const float px = static_cast<float>(x0) + 0.5f, py = static_cast<float>(y0) + 0.5f;
    // Each value is the weight of the corner opposite its edge: at a, e[0] equals the area and the
    // others are 0, so the depth there comes out as a.inv_w.
    const float e[3] = {edge(b, c, px, py), edge(c, a, px, py), edge(a, b, px, py)};
    const float e_dx[3] = {-(c.y - b.y), -(a.y - c.y), -(b.y - a.y)};
    const float e_dy[3] = {c.x - b.x, a.x - c.x, b.x - a.x};
    const float inv_area = 1.0f / area;
    const float da = a.inv_w * inv_area, db = b.inv_w * inv_area, dc = c.inv_w * inv_area;
    const float depth0 = e[0] * da + e[1] * db + e[2] * dc;
    const float depth_dx = e_dx[0] * da + e_dx[1] * db + e_dx[2] * dc;
    const float depth_dy = e_dy[0] * da + e_dy[1] * db + e_dy[2] * dc;
    for (int y = y0; y <= y1; ++y) {
        const float row = static_cast<float>(y - y0);
        // The run of pixels inside all three edges on this row.
        float from = static_cast<float>(x0), to = static_cast<float>(x1);
        for (int i = 0; i < 3; ++i) {
            const float at_x0 = e[i] + e_dy[i] * row;
            // An edge level with the row has the same sign along it. A negative one empties the
            // row, and it stays empty since from only grows and to only shrinks.
            if (e_dx[i] == 0) {
                if (at_x0 < 0) from = to + 1;
                continue;
            }
            // Solves for the x where the edge value is zero. With x0 = 10, a value of -6 there and
            // a step of 4, that is 11.5, so the run starts at 12.
            const float zero = static_cast<float>(x0) - at_x0 / e_dx[i];
            if (e_dx[i] > 0)
                from = std::max(from, std::ceil(zero));
            else
                to = std::min(to, std::floor(zero));
        }
        // Tested as floats before the casts: a run that survives lies within x0..x1, however far
        // off a nearly level edge puts its zero.
        if (from > to) continue;
        float* out = &nearest_[static_cast<size_t>(y) * static_cast<size_t>(stride_)];
        const float row_depth = depth0 + depth_dy * row;
        for (int x = static_cast<int>(from); x <= static_cast<int>(to); ++x) {
            const float depth = row_depth + depth_dx * static_cast<float>(x - x0);
            out[x] = std::max(out[x], depth);
        }
    }
}

void OcclusionBuffer::finish() {
    // Near boxes first, so that drawn_over() can reject more of the later ones. The order does not
    // matter to the depth test itself, which keeps the maximum.
    std::sort(occluders_.begin(), occluders_.end(),
              [](const Occluder& x, const Occluder& y) { return x.distance < y.distance; });
    for (const Occluder& box : occluders_) draw_box(box);
    occluders_.clear();
    const auto pixels = nearest_.size();
    safe_.assign(pixels, 0.0f);
    tile_far_.assign(static_cast<size_t>(tiles_x_) * static_cast<size_t>(tiles_y_), 0.0f);
    if (!any_occluder_) return;
    const auto at = [&](int x, int y) {
        return static_cast<size_t>(y) * static_cast<size_t>(stride_) + static_cast<size_t>(x);
    };
    // The farthest of each 3x3 neighbourhood, a row pass then a column pass.
    std::vector<float> across(pixels);
    // A pixel without an occluder holds 0 and wins the minimum, which is what pulls edges in: 0,
    // .5, .5, .5, 0 becomes 0, 0, .5, 0, 0. Only guard pixels lack a neighbour.
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < stride_; ++x) {
            float far = nearest_[at(x, y)];
            if (x > 0) far = std::min(far, nearest_[at(x - 1, y)]);
            if (x + 1 < stride_) far = std::min(far, nearest_[at(x + 1, y)]);
            across[at(x, y)] = far;
        }
    for (int y = 0; y < rows_; ++y)
        for (int x = 0; x < stride_; ++x) {
            float far = across[at(x, y)];
            if (y > 0) far = std::min(far, across[at(x, y - 1)]);
            if (y + 1 < rows_) far = std::min(far, across[at(x, y + 1)]);
            safe_[at(x, y)] = far;
        }
    for (int ty = 0; ty < tiles_y_; ++ty) {
        for (int tx = 0; tx < tiles_x_; ++tx) {
            float far = 1e30f;
            for (int y = ty * kTile; y < std::min(rows_, (ty + 1) * kTile); ++y)
                for (int x = tx * kTile; x < std::min(stride_, (tx + 1) * kTile); ++x)
                    far = std::min(far, safe_[at(x, y)]);
            tile_far_[static_cast<size_t>(ty * tiles_x_ + tx)] = far;
        }
    }
}

bool OcclusionBuffer::tile_hides(int tx, int ty, int x0, int y0, int x1, int y1,
                                 float nearest) const {
    // The tile's farthest pixel is already nearer than the object, so no pixel needs reading.
    // Failing that proves nothing, as the gap may lie outside the object's bounds, and the overlap
    // is checked pixel by pixel.
    if (tile_far_[static_cast<size_t>(ty * tiles_x_ + tx)] > nearest) return true;
    const int from_x = std::max(x0, tx * kTile), to_x = std::min(x1, (tx + 1) * kTile - 1);
    const int from_y = std::max(y0, ty * kTile), to_y = std::min(y1, (ty + 1) * kTile - 1);
    for (int y = from_y; y <= to_y; ++y) {
        const float* row = &safe_[static_cast<size_t>(y) * static_cast<size_t>(stride_)];
        for (int x = from_x; x <= to_x; ++x)
            if (row[x] <= nearest) return false;
    }
    return true;
}

bool OcclusionBuffer::visible(const Vec3& lo, const Vec3& hi) const {
    if (!any_occluder_) return true;
    Vec3 corners[8];
    for (int c = 0; c < 8; ++c)
        corners[c] = {(c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z};
    // Reaching behind the near plane is too close to judge from a picture; off the screen is
    // the frustum's call.
    ScreenBounds b{};
    if (!screen_bounds(corners, b)) return true;
    // Raising the object's 1 / w makes the test stricter: at 0.5 the threshold is 0.5005, so an
    // occluder in the same plane does not hide it but one at 0.51 does.
    const float threshold = b.nearest * (1 + kDepthMargin);
    for (int ty = b.y0 / kTile; ty <= b.y1 / kTile; ++ty)
        for (int tx = b.x0 / kTile; tx <= b.x1 / kTile; ++tx)
            if (!tile_hides(tx, ty, b.x0, b.y0, b.x1, b.y1, threshold)) return true;
    return false;
}

}  // namespace hh
