#pragma once

// Vector and rotation helpers with the meanings game code expects. World axes: X right, Y up,
// Z forward; a positive rotation about +Y turns +Z toward +X. Angles are in degrees.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hh {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline Vec3 forward() {
    return {0, 0, 1};
}
inline Vec3 up() {
    return {0, 1, 0};
}
inline Vec3 right() {
    return {1, 0, 0};
}

// Euler angles in degrees, applied Z first, then X, then Y: q = qY * qX * qZ.
Quat euler(const Vec3& degrees);
inline Quat euler(float x, float y, float z) {
    return euler(Vec3{x, y, z});
}
// The read-back of euler(): each component in [0, 360).
Vec3 euler_angles(const Quat& q);
Quat angle_axis(float degrees, const Vec3& axis);
Quat look_rotation(const Vec3& forward, const Vec3& up = {0, 1, 0});

float clamp(float v, float lo, float hi);
float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to 0..1
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
Quat slerp(const Quat& a, const Quat& b, float t);
float move_towards(float current, float target, float max_delta);
Vec3 move_towards(const Vec3& current, const Vec3& target, float max_delta);
// Shortest signed difference from A to B in degrees, in (-180, 180].
float delta_angle(float a, float b);
float move_towards_angle(float current, float target, float max_delta);
float angle_between(const Vec3& a, const Vec3& b);  // degrees, 0..180
float ping_pong(float t, float length);
float repeat(float t, float length);
float perlin_noise(float x, float y);  // 0..1
Vec3 project_on_plane(const Vec3& v, const Vec3& normal);
bool approx_equal(float a, float b, float eps = 1e-5f);

}  // namespace math
}  // namespace hh
