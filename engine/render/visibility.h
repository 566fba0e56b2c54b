#pragma once

// What the camera can see, worked out on the CPU before anything is drawn: the view's six planes,
// which boxes are big and solid enough to hide what lies behind them, and which of those are in
// the view at all (only those may go into the occlusion picture).

#include <array>

#include "engine/math/math.h"
#include "engine/render/render_components.h"

namespace hh {

// The six planes of a view-projection matrix, each (normal, distance) with the normal pointing
// into the view and of unit length: left, right, bottom, top, near, far.
class Frustum {
  public:
    explicit Frustum(const Mat4& view_proj);
    bool sphere_visible(const Vec3& centre, float radius) const;
    // The box LO..HI in the world through the sphere around it.
    bool box_visible(const Vec3& lo, const Vec3& hi) const;
    const std::array<Vec4, 6>& planes() const { return planes_; }

  private:
    std::array<Vec4, 6> planes_;
};

// A box this wide and high (metres, its two larger sides) hides what is behind it.
inline constexpr float kOccluderSide = 0.5f;

// Opaque and big enough across two of its sides to hide a room behind it: walls, floors, doors,
// wardrobes. LOCAL_SIZE is the mesh's box before SCALE.
bool hides_what_is_behind(PrimitiveMesh mesh, const Material& material, const Vec3& local_size,
                          const Vec3& scale);

// The world box of the local box LO..HI placed by MODEL.
struct WorldBox {
    Vec3 lo{0, 0, 0}, hi{0, 0, 0};
    Vec3 centre() const { return (lo + hi) * 0.5f; }
};
WorldBox world_box(const Mat4& model, const Vec3& lo, const Vec3& hi);

// Whether an occluder of local box LO..HI, placed by MODEL and SCALE, lies in the view: one
// outside it hides nothing that is drawn, and would only cost the occlusion picture its time.
bool occluder_in_view(const Frustum& view, const Mat4& model, const Vec3& scale, const Vec3& lo,
                      const Vec3& hi);

}  // namespace hh
