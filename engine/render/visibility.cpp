#include "engine/render/visibility.h"

#include <utility>

namespace hh {

Frustum::Frustum(const Mat4& m) {
    const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : planes_) p /= glm::length(Vec3(p));
}

bool Frustum::sphere_visible(const Vec3& c, float r) const {
    for (const Vec4& p : planes_)
        if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
}

bool Frustum::box_visible(const Vec3& lo, const Vec3& hi) const {
    const Vec3 centre = (lo + hi) * 0.5f;
    return sphere_visible(centre, glm::length(hi - centre));
}

bool hides_what_is_behind(PrimitiveMesh mesh, const Material& material, const Vec3& local_size,
                          const Vec3& scale) {
    if (mesh != PrimitiveMesh::Box || material.color.a < 0.99f) return false;
    Vec3 size = glm::abs(local_size * scale);
    if (size.x > size.y) std::swap(size.x, size.y);
    if (size.y > size.z) std::swap(size.y, size.z);
    if (size.x > size.y) std::swap(size.x, size.y);
    // The middle side: the smallest may be a wall's thickness.
    return size.y >= kOccluderSide;
}

WorldBox world_box(const Mat4& model, const Vec3& lo, const Vec3& hi) {
    WorldBox box{Vec3(1e30f), Vec3(-1e30f)};
    for (int c = 0; c < 8; ++c) {
        const Vec3 local{(c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z};
        const Vec3 w = Vec3(model * Vec4(local, 1));
        box.lo = glm::min(box.lo, w);
        box.hi = glm::max(box.hi, w);
    }
    return box;
}

bool occluder_in_view(const Frustum& view, const Mat4& model, const Vec3& scale, const Vec3& lo,
                      const Vec3& hi) {
    const Vec3 centre = Vec3(model * Vec4((lo + hi) * 0.5f, 1));
    const float radius = glm::length((hi - lo) * scale) * 0.5f;
    return view.sphere_visible(centre, radius);
}

}  // namespace hh
