#include "engine/render/projection.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui.h"

namespace hh {

namespace {
bool shown(const Camera& c) {
    return c.enabled && c.object().active_in_hierarchy();
}
}  // namespace

// Returns null when no camera is shown, so callers must check.
Camera* main_camera(const Scene& scene) {
    Camera* first = nullptr;
    for (Camera* c : scene.find_objects_of_type<Camera>()) {
        if (!shown(*c)) continue;
        if (c->object().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

CameraView CameraView::of(const Camera& camera, Vec2 screen) {
    CameraView v;
    v.position = camera.object().position();
    v.rotation = camera.object().rotation();
    v.field_of_view = camera.field_of_view;
    v.near_clip = camera.near_clip;
    v.far_clip = camera.far_clip;
    v.screen = screen;
    return v;
}

Mat4 CameraView::view_matrix() const {
    const Mat4 camera_to_world = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
    const Mat4 mirror_z = glm::scale(Mat4(1), Vec3{1, 1, -1});
    // The mirror comes after the move into camera space: a point 10 in front has z 10 there and
    // -10 after it, and OpenGL looks along -Z.
    return mirror_z * glm::inverse(camera_to_world);
}

Mat4 CameraView::projection_matrix() const {
    const float fov = math::clamp(field_of_view, 1.0f, 179.0f) * math::kDeg2Rad;
    const float n = std::max(near_clip, 1e-4f);
    // The far plane is kept beyond the near one, as the projection divides by their difference.
    const float f = std::max(far_clip, n * 1.001f);
    return glm::perspective(fov, aspect(), n, f);
}

Vec3 CameraView::world_to_screen(const Vec3& world) const {
    const Vec4 clip = view_projection() * Vec4(world, 1);
    const float depth = glm::dot(world - position, rotation * Vec3{0, 0, 1});
    // A point level with the camera has w near 0; it gets the screen's centre instead of a
    // division by 0.
    if (std::abs(clip.w) < 1e-8f) return {screen.x * 0.5f, screen.y * 0.5f, depth};
    const Vec3 ndc = Vec3(clip) / clip.w;
    return {(ndc.x + 1) * 0.5f * screen.x, (ndc.y + 1) * 0.5f * screen.y, depth};
}

Ray CameraView::screen_to_ray(Vec2 pixel) const {
    const float ndc_x = screen.x > 0 ? pixel.x / screen.x * 2 - 1 : 0;
    const float ndc_y = screen.y > 0 ? pixel.y / screen.y * 2 - 1 : 0;
    // The angle is clamped as in projection_matrix, so rays agree with the drawn picture. Pixel x
    // 960 on a screen 1280 wide gives ndc_x 0.5.
    const float tan_half = std::tan(math::clamp(field_of_view, 1.0f, 179.0f) * math::kDeg2Rad / 2);
    const Vec3 local{ndc_x * tan_half * aspect(), ndc_y * tan_half, 1};
    return {position, glm::normalize(rotation * local)};
}

}  // namespace hh

namespace hh {

CameraView Camera::view() const {
    return CameraView::of(*this, engine().ui().screen_size);
}
Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return view().world_to_screen(world);
}
Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    return view().screen_to_ray(pixel);
}

}  // namespace hh
