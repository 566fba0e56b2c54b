#pragma once

// Cameras as the renderer and the game see them: which camera is the main one, its matrices,
// and conversions between world positions and screen pixels (origin bottom-left, y up). Works
// without a window, so interaction prompts can be placed and tested headless.

#include "engine/math/math.h"

namespace hh {

class Camera;
class Scene;

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length
};

// The camera of the object tagged "MainCamera" when it is shown, else the first shown camera.
Camera* main_camera(const Scene& scene);

// What one camera sees on a screen of SCREEN pixels.
struct CameraView {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    float field_of_view = 60;  // vertical, degrees
    float near_clip = 0.05f, far_clip = 200;
    Vec2 screen{1280, 720};

    static CameraView of(const Camera& camera, Vec2 screen);
    float aspect() const { return screen.y > 0 ? screen.x / screen.y : 1.0f; }
    // OpenGL's view matrix: our world is left-handed, so Z is mirrored here and nowhere else.
    Mat4 view_matrix() const;
    Mat4 projection_matrix() const;
    Mat4 view_projection() const { return projection_matrix() * view_matrix(); }

    // Pixels from the bottom-left and, in z, the distance in front of the camera along its
    // forward axis (negative behind it, where x and y mean nothing).
    Vec3 world_to_screen(const Vec3& world) const;
    // The ray from the camera through a screen pixel.
    Ray screen_to_ray(Vec2 pixel) const;
};

}  // namespace hh
