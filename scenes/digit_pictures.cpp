#include "scenes/digit_pictures.h"

#include <string>

#include "scenes/world_builder.h"

namespace hh::digit_pictures {

namespace {

struct Segment {
    char name;
    Vec2 centre;  // as the viewer sees it: x to the viewer's right, y up, in digit heights
    bool horizontal;
};

// The seven segments of a digit one unit high and half a unit wide.
constexpr Segment kSegments[] = {
    {'a', {0, 0.5f}, true},  {'b', {0.25f, 0.25f}, false},   {'c', {0.25f, -0.25f}, false},
    {'d', {0, -0.5f}, true}, {'e', {-0.25f, -0.25f}, false}, {'f', {-0.25f, 0.25f}, false},
    {'g', {0, 0}, true},
};

float luminance(const Color& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

}  // namespace

const char* segments_of(int digit) {
    static const char* const kLit[10] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                         "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};
    return digit >= 0 && digit < 10 ? kLit[digit] : "";
}

void add(Scene& scene, GameObject& plate, const Vec3& plate_size,
         const std::vector<Material>& plate_looks) {
    const float height = plate_size.y * 0.7f;
    const float stroke = height * 0.12f;
    const float depth = 0.004f;
    // Just proud of the front face. The viewer faces the plate's -Z, so their right is -X.
    const float z = plate_size.z * 0.5f + depth * 0.5f;
    for (size_t value = 0; value < plate_looks.size(); ++value) {
        GameObject& picture = scene.create("Picture_" + std::to_string(value), &plate);
        // The plate is a unit box scaled to its size; the figure is laid out in metres.
        picture.local_scale = {1 / plate_size.x, 1 / plate_size.y, 1 / plate_size.z};
        const bool light_plate = luminance(plate_looks[value].color) > 0.45f;
        const Material ink = build::plain(light_plate ? Color{0.05f, 0.05f, 0.05f, 1}
                                                      : Color{0.92f, 0.9f, 0.82f, 1});
        for (const Segment& s : kSegments) {
            const std::string lit = segments_of(static_cast<int>(value));
            if (lit.find(s.name) == std::string::npos) continue;
            const Vec3 size = s.horizontal ? Vec3{height * 0.5f, stroke, depth}
                                           : Vec3{stroke, height * 0.5f, depth};
            build::box(scene, std::string("Segment_") + s.name,
                       {-s.centre.x * height, s.centre.y * height, z}, size, ink, &picture);
        }
        picture.SetActive(false);
    }
}

}  // namespace hh::digit_pictures
