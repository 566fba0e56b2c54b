/*
 * Converts rotations between degrees and quaternions, and supplies clamped interpolation, stepping
 * toward a target, angle wrapping, smooth noise and plane projection. Nothing here keeps changing
 * state, so a result depends on the arguments alone. The wrapping functions build on each other:
 * repeat feeds delta_angle, which feeds move_towards_angle. Callers pass and receive degrees, with
 * radians used only around the trigonometric calls.
 */
#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

namespace hh::math {

Quat euler(const Vec3& d) {
    const Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3{1, 0, 0});
    const Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3{0, 1, 0});
    const Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3{0, 0, 1});
    return qy * qx * qz;
}

namespace {
float wrap360(float deg) {
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 below.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -0.000001 rounds to exactly 360 after the addition, which would
    // break the half-open range.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Vec3 euler_angles(const Quat& qin) {
    // Inverse of q = qY * qX * qZ. With R = Ry Rx Rz, element R[1][2] (row 1, col 2) = -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qin));
    // glm is column-major: m[col][row].
    const float sx = -m[2][1];
    float x, y, z;
    // Near 90 degrees of pitch, both arguments of the first atan2 below approach zero and yaw can
    // no longer be told from roll. The limit is reached at about 89.2 degrees.
    if (std::abs(sx) < 0.9999f) {
        x = std::asin(clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: put the whole roll into y.
        x = sx > 0 ? kPi / 2 : -kPi / 2;
        // Only y - z (or y + z when x is -90) can be recovered here: euler(90, 50, 20) reads back
        // as 90, 30, 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat angle_axis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat look_rotation(const Vec3& fwd, const Vec3& up_hint) {
    if (glm::length(fwd) < 1e-6f) return Quat{1, 0, 0, 0};
    const Vec3 f = glm::normalize(fwd);
    Vec3 r = glm::cross(up_hint, f);
    // A forward parallel to the hint leaves no sideways direction, so the X axis stands in for the
    // hint.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3{1, 0, 0}, f);
    r = glm::normalize(r);
    // This operand order gives r x u = f, a proper rotation without mirroring, which quat_cast
    // needs. The columns are where X, Y and Z end up.
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * clamp01(t);
}
Quat slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, clamp01(t));
}

float move_towards(float current, float target, float max_delta) {
    // Returning the target itself ends repeated steps exactly: 0 toward 10 by 3 gives 3, 6, 9, 10.
    if (std::abs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}

Vec3 move_towards(const Vec3& current, const Vec3& target, float max_delta) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    // The zero test keeps the division below from 0 / 0 when max_delta is negative.
    if (dist <= max_delta || dist == 0.0f) return target;
    return current + d / dist * max_delta;
}

float repeat(float t, float length) {
    // floor rounds downward, so negative input wraps too: -30 over 360 gives 330. The clamp
    // absorbs rounding at the ends; length must be positive.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float delta_angle(float a, float b) {
    float d = repeat(b - a, 360.0f);
    // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the raw 340 becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float move_towards_angle(float current, float target, float max_delta) {
    const float d = delta_angle(current, target);
    if (-max_delta < d && d < max_delta) return target;
    // Aims at current + d rather than target to take the short way round, so the result may leave
    // 0..360: 350 toward 10 by 15 gives 365.
    return move_towards(current, current + d, max_delta);
}

float angle_between(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    return std::acos(clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRad2Deg;
}

float ping_pong(float t, float length) {
    t = repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
    return length - std::abs(t - length);
}

namespace {
// Classic gradient noise over a fixed permutation, scaled to 0..1.
const int kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};
int perm(int i) {
    // The mask also wraps negative cells (-1 becomes 255), so the pattern repeats every 256 units.
    return kPerm[i & 255];
}
float fade(float t) {
    // Slope and curvature are zero at 0 and 1, so neighbouring cells join without a visible seam.
    return t * t * t * (t * (t * 6 - 15) + 10);
}
float grad(int hash, float x, float y) {
    switch (hash & 3) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        default:
            return -x - y;
    }
}
}  // namespace

float perlin_noise(float x, float y) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float xf = x - std::floor(x), yf = y - std::floor(y);
    const float u = fade(xf), v = fade(yf);
    const int aa = perm(perm(xi) + yi), ab = perm(perm(xi) + yi + 1);
    const int ba = perm(perm(xi + 1) + yi), bb = perm(perm(xi + 1) + yi + 1);
    const float x1 = glm::mix(grad(aa, xf, yf), grad(ba, xf - 1, yf), u);
    const float x2 = glm::mix(grad(ab, xf, yf - 1), grad(bb, xf - 1, yf - 1), u);
    // The corner gradients vanish at whole-number coordinates, so sampling there gives 0.5; use
    // fractional steps to see variation.
    return clamp01((glm::mix(x1, x2, v) + 1.0f) * 0.5f);
}

Vec3 project_on_plane(const Vec3& v, const Vec3& normal) {
    const float n2 = glm::dot(normal, normal);
    if (n2 < 1e-12f) return v;
    // Dividing by the squared length lets the normal have any length that passes the test above.
    return v - normal * (glm::dot(v, normal) / n2);
}

bool approx_equal(float a, float b, float eps) {
    // The tolerance is absolute: from 128 upward, neighbouring floats lie further apart than the
    // default eps, leaving only exact equality.
    return std::abs(a - b) <= eps;
}

}  // namespace hh::math
