/*
 * Paints named icons from small functions that say how much of a pixel a shape covers, from 0 to
 * 1. edge() turns a signed distance into soft coverage, and disc, box and segment build on it; the
 * icons combine these with max for a union, min for an overlap and a product with 1 - c to cut a
 * hole. shapes() ties each name to its function, and make_sprite looks the name up, samples the
 * function at every pixel centre and stores the result as alpha over white.
 */
#include "engine/render/sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/math/math.h"

namespace hh {

namespace {

// Shapes as coverage functions of a point in -1..1 (y up), with PX the size of a pixel there
// for smooth edges.
using Shape = std::function<float(float x, float y, float px)>;

// The distance is negative inside the shape. Coverage is 0.5 on the outline and runs from 1 to 0
// within half a pixel on either side of it.
float edge(float distance, float px) {
    return math::clamp01(0.5f - distance / px);
}

float disc(float x, float y, float r, float px) {
    return edge(std::hypot(x, y) - r, px);
}

// Outside, the distance is that to the nearest edge or corner; inside, it is the negative distance
// to the nearest side. With half sizes 0.5, the point (0.8, 0.9) has dx 0.3 and dy 0.4, so it lies
// 0.5 away.
float box(float x, float y, float hx, float hy, float px) {
    const float dx = std::abs(x) - hx, dy = std::abs(y) - hy;
    const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    return edge(outside + std::min(std::max(dx, dy), 0.0f), px);
}

float segment(float x, float y, Vec2 a, Vec2 b, float half_width, float px) {
    const Vec2 p{x, y}, ab = b - a;
    // Clamping t to the ends gives the stroke round caps. a and b must differ, since their squared
    // distance is the divisor.
    const float t = math::clamp01(glm::dot(p - a, ab) / glm::dot(ab, ab));
    return edge(glm::length(p - (a + ab * t)) - half_width, px);
}

// The same index gives the same value in every run, so the splashes in blood() do not change
// between calls.
float hash01(int i) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9e3779b9u;
    h ^= h >> 15;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float hand(float x, float y, float px) {
    float c = box(x, y + 0.35f, 0.42f, 0.32f, px);  // palm
    const float fingers[4][2] = {{-0.33f, 0.45f}, {-0.11f, 0.62f}, {0.11f, 0.66f}, {0.33f, 0.52f}};
    // Fingers start at y -0.1, inside the palm that reaches up to -0.03, so no gap shows. The
    // round cap adds 0.1 to each tip.
    for (const auto& f : fingers)
        c = std::max(c, segment(x, y, {f[0], -0.1f}, {f[0], f[1]}, 0.1f, px));
    c = std::max(c, segment(x, y, {-0.4f, -0.3f}, {-0.72f, 0.05f}, 0.11f, px));  // thumb
    return c;
}

float eye(float x, float y, float px) {
    // Two arcs meeting at the corners, a pupil in the middle.
    const float upper = disc(x, y + 0.55f, 1.0f, px), lower = disc(x, y - 0.55f, 1.0f, px);
    const float lids = std::min(upper, lower);
    // The white stops at radius 0.36 and the pupil at 0.2, which leaves a clear ring between them.
    const float white = lids * (1 - disc(x, y, 0.36f, px));
    return std::max(white * 0.9f, disc(x, y, 0.2f, px));
}

float key(float x, float y, float px) {
    const float bow = disc(x + 0.45f, y, 0.32f, px) * (1 - disc(x + 0.45f, y, 0.14f, px));
    // The shaft runs from x -0.35 to 0.75 and overlaps the bow; the two teeth hang below it.
    float c = std::max(bow, box(x - 0.2f, y, 0.55f, 0.08f, px));
    c = std::max(c, box(x - 0.55f, y - 0.14f, 0.06f, 0.14f, px));
    c = std::max(c, box(x - 0.35f, y - 0.12f, 0.05f, 0.12f, px));
    return c;
}

float coin(float x, float y, float px) {
    const float rim = disc(x, y, 0.9f, px);
    const float inner = disc(x, y, 0.7f, px);
    const float mark = box(x, y, 0.12f, 0.42f, px);
    // Alpha is 1 on the rim, 0.75 on the inner face and 0.6 on the mark, so the parts stand out in
    // a single tint.
    return rim * (1 - 0.25f * inner) * (1 - 0.2f * mark);
}

float blood(float x, float y, float px) {
    // Splashes gathered toward the edges, leaving the middle clear.
    float c = 0;
    for (int i = 0; i < 26; ++i) {
        // Offsets of 100 and 200 keep the indices for angle, distance and radius apart, so the
        // three do not move together.
        const float a = hash01(i) * 2 * math::kPi;
        const float d = 0.75f + 0.35f * hash01(i + 100);
        const float r = 0.06f + 0.16f * hash01(i + 200);
        c = std::max(c, disc(x - std::cos(a) * d, y - std::sin(a) * d, r, px));
    }
    // The darkening starts at radius 0.7 and is full from 1.2 outward, where it adds 0.8 at most.
    const float edge_dark = math::clamp01((std::hypot(x, y) - 0.7f) * 2);
    return std::max(c * 0.9f, edge_dark * 0.8f);
}

const std::vector<std::pair<std::string, Shape>>& shapes() {
    // Built on the first call and kept. The order here is the order of sprite_names().
    static const std::vector<std::pair<std::string, Shape>> table = {
        {sprites::kCircle, [](float x, float y, float px) { return disc(x, y, 0.96f, px); }},
        {sprites::kRing,
         [](float x, float y, float px) {
             return disc(x, y, 0.96f, px) * (1 - disc(x, y, 0.8f, px));
         }},
        {sprites::kSoftCircle,
         [](float x, float y, float) {
             // Squaring makes the glow fall off fast: halfway out it is 0.25.
             const float t = math::clamp01(1 - std::hypot(x, y));
             return t * t;
         }},
        {sprites::kJoystickBase,
         [](float x, float y, float px) {
             const float ring = disc(x, y, 0.96f, px) * (1 - disc(x, y, 0.86f, px));
             return std::max(ring, disc(x, y, 0.86f, px) * 0.35f);
         }},
        {sprites::kJoystickHandle,
         [](float x, float y, float px) {
             // Brightest at (-0.3, 0.3), up and to the left, and down to 0.75 at a distance of 1
             // from there, which makes the knob look rounded.
             const float shade = 0.75f + 0.25f * math::clamp01(1 - std::hypot(x + 0.3f, y - 0.3f));
             return disc(x, y, 0.94f, px) * shade;
         }},
        {sprites::kVignette,
         [](float x, float y, float) {
             // Dividing by the square root of 2 puts the corners at 1. The middle of a side is
             // then at about 0.71 and gets about 0.47.
             const float d = std::hypot(x, y) / std::sqrt(2.0f);
             return math::clamp01((d - 0.45f) / 0.55f);
         }},
        {sprites::kGradient, [](float, float y, float) { return math::clamp01((1 - y) / 2); }},
        {sprites::kArrow,
         [](float x, float y, float px) {
             const float head = std::max(segment(x, y, {0, 0.8f}, {-0.55f, 0.2f}, 0.12f, px),
                                         segment(x, y, {0, 0.8f}, {0.55f, 0.2f}, 0.12f, px));
             return std::max(head, segment(x, y, {0, 0.8f}, {0, -0.8f}, 0.12f, px));
         }},
        {sprites::kHand, hand},
        {sprites::kEye, eye},
        {sprites::kKey, key},
        {sprites::kCoin, coin},
        {sprites::kPause,
         [](float x, float y, float px) {
             return std::max(box(x - 0.32f, y, 0.16f, 0.7f, px),
                             box(x + 0.32f, y, 0.16f, 0.7f, px));
         }},
        {sprites::kCross,
         [](float x, float y, float px) {
             return std::max(segment(x, y, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.13f, px),
                             segment(x, y, {-0.7f, 0.7f}, {0.7f, -0.7f}, 0.13f, px));
         }},
        {sprites::kBlood, blood},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& sprite_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, shape] : shapes()) out.push_back(name);
        return out;
    }();
    return names;
}

SpriteImage make_sprite(const std::string& name, int size) {
    SpriteImage img;
    const auto& table = shapes();
    auto it =
        std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == name; });
    if (it == table.end() || size <= 0) return img;
    img.size = size;
    img.rgba.resize(static_cast<size_t>(size) * size * 4);
    const float px = 2.0f / static_cast<float>(size);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            // Samples sit at pixel centres: with size 4, px is 0.5 and the columns are at -0.75,
            // -0.25, 0.25 and 0.75. y is turned round because rows run down from the top.
            const float x = -1 + (static_cast<float>(col) + 0.5f) * px;
            const float y = 1 - (static_cast<float>(row) + 0.5f) * px;
            const float a = math::clamp01(it->second(x, y, px));
            std::uint8_t* p = &img.rgba[(static_cast<size_t>(row) * size + col) * 4];
            // Clear pixels are white too, so smoothing between neighbours when the picture is
            // scaled brings no dark fringe into the edges.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
    return img;
}

}  // namespace hh
