#include "scenes/house/plan.h"

#include <algorithm>

#include "engine/ui/ui.h"
#include "scenes/world_builder.h"

namespace hh::house {

using build::solid_box;
using build::textured;

namespace look {
// These are built by function calls at program start, and C++ sets no order for that between
// source files. Read them from functions, not from another file's global initialisers. Their
// extern declarations in plan.h are what make these constants visible to other files.
const Material kOakFloor = textured(Texture::Wood, {0.42f, 0.3f, 0.2f, 1}, 0.5f);
const Material kPineFloor = textured(Texture::Wood, {0.55f, 0.43f, 0.3f, 1}, 0.5f);
const Material kTiles = textured(Texture::Tiles, {0.6f, 0.62f, 0.58f, 1}, 1.5f);
const Material kCellarFloor = textured(Texture::Concrete, {0.42f, 0.41f, 0.4f, 1}, 0.5f);
const Material kCellarWall = textured(Texture::Concrete, {0.48f, 0.46f, 0.43f, 1}, 0.5f);
const Material kPlaster = textured(Texture::Concrete, {0.62f, 0.6f, 0.55f, 1}, 0.3f);
const Material kCeiling = textured(Texture::Concrete, {0.55f, 0.53f, 0.5f, 1}, 0.3f);
const Material kWallpaperGreen = textured(Texture::Wallpaper, {0.4f, 0.46f, 0.36f, 1}, 0.5f);
const Material kWallpaperRose = textured(Texture::Wallpaper, {0.55f, 0.42f, 0.42f, 1}, 0.5f);
const Material kWallpaperBlue = textured(Texture::Wallpaper, {0.38f, 0.42f, 0.5f, 1}, 0.5f);
const Material kWallpaperBrown = textured(Texture::Wallpaper, {0.5f, 0.42f, 0.33f, 1}, 0.5f);
const Material kWallpaperGrey = textured(Texture::Wallpaper, {0.45f, 0.44f, 0.42f, 1}, 0.5f);
const Material kDarkWood = textured(Texture::Wood, {0.3f, 0.2f, 0.13f, 1});
const Material kLightWood = textured(Texture::Wood, {0.55f, 0.42f, 0.28f, 1});
const Material kPaintedWood = textured(Texture::Wood, {0.62f, 0.6f, 0.55f, 1});
const Material kMetal = textured(Texture::Metal, {0.5f, 0.5f, 0.52f, 1});
const Material kCloth = build::plain({0.35f, 0.18f, 0.16f, 1});
const Material kBrick = textured(Texture::Concrete, {0.45f, 0.3f, 0.25f, 1}, 2);
}  // namespace look

std::vector<Rect> subtract(const Rect& a, const Rect& b) {
    // The part of B that lies inside A; B may stick out past A's edges.
    const Rect cut{std::max(a.x0, b.x0), std::max(a.z0, b.z0), std::min(a.x1, b.x1),
                   std::min(a.z1, b.z1)};
    // Rectangles that only share an edge count as apart. An empty A also comes back unchanged.
    if (cut.empty()) return {a};
    std::vector<Rect> out;
    // The first two strips span A's full width, the other two only the cut's depth, so none
    // overlap. Cutting kElevatorShaft from kStudy leaves three: the shaft touches the study's west
    // edge at x 14, so the strip from 14 to 14 is empty and dropped.
    const Rect pieces[] = {{a.x0, a.z0, a.x1, cut.z0},
                           {a.x0, cut.z1, a.x1, a.z1},
                           {a.x0, cut.z0, cut.x0, cut.z1},
                           {cut.x1, cut.z0, a.x1, cut.z1}};
    for (const Rect& r : pieces)
        if (!r.empty()) out.push_back(r);
    return out;
}

std::vector<Rect> cut_holes(const Rect& area, const std::vector<Rect>& holes) {
    std::vector<Rect> pieces{area};
    // Each hole is cut from what the earlier ones left, so holes may overlap. Their order can
    // change how the area is split, and with it the numbering in slab().
    for (const Rect& hole : holes) {
        std::vector<Rect> left;
        for (const Rect& p : pieces)
            for (const Rect& r : subtract(p, hole)) left.push_back(r);
        pieces = left;
    }
    return pieces;
}

void slab(Scene& scene, const std::string& name, const Rect& area, float top, float thickness,
          const std::vector<Rect>& holes, const Material& material) {
    const std::vector<Rect> pieces = cut_holes(area, holes);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Rect& p = pieces[i];
        // An area left in one piece keeps the plain name; a hole that splits it adds suffixes,
        // which matters to anything that looks a piece up by name.
        const std::string piece = pieces.size() == 1 ? name : name + "_" + std::to_string(i);
        // TOP is the walking surface and the slab grows downward: the upper floor at 2.9 with
        // kSlab reaches 2.65, the ground storey's ceiling.
        solid_box(scene, piece, {p.cx(), top - thickness * 0.5f, p.cz()},
                  {p.width(), thickness, p.depth()}, material);
    }
}

namespace {

// The pieces of a wall from A to B along its length: whole height between openings, and a
// lintel over each.
struct WallPiece {
    float from, to, bottom, top;
};

// A, B and each opening's middle are coordinates on the same world axis, while heights count from
// the floor. A wall from -14 to -4, 2.65 high, with a default doorway at -9 gives a full piece to
// -9.475, a lintel from 2.1 to 2.65, and a full piece from -8.525 on. Openings must lie within the
// wall and not overlap, as nothing here clamps them.
std::vector<WallPiece> wall_pieces(float a, float b, float height, std::vector<Opening> openings) {
    // The walk below goes from A to B, so openings must come in order; sorting this by-value copy
    // leaves the caller's list alone.
    std::sort(openings.begin(), openings.end(),
              [](const Opening& l, const Opening& r) { return l.at < r.at; });
    std::vector<WallPiece> pieces;
    float from = a;
    for (const Opening& o : openings) {
        const float left = o.at - o.width * 0.5f, right = o.at + o.width * 0.5f;
        // Skipped when an opening starts at the wall's end or right where the last one stopped.
        if (left > from) pieces.push_back({from, left, 0, height});
        // An opening as high as the storey gets no lintel.
        if (o.top < height) pieces.push_back({left, right, o.top, height});
        from = right;
    }
    if (b > from) pieces.push_back({from, b, 0, height});
    return pieces;
}

void wall(Scene& scene, const std::string& name, bool along_x, float line, float a, float b,
          const Storey& storey, const std::vector<Opening>& openings, const Material& material,
          float thickness) {
    const auto pieces = wall_pieces(a, b, storey.height(), openings);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const WallPiece& p = pieces[i];
        const float mid = (p.from + p.to) * 0.5f, length = p.to - p.from;
        const float y = storey.floor + (p.bottom + p.top) * 0.5f, height = p.top - p.bottom;
        const Vec3 centre = along_x ? Vec3{mid, y, line} : Vec3{line, y, mid};
        const Vec3 size =
            along_x ? Vec3{length, height, thickness} : Vec3{thickness, height, length};
        // Lintels are numbered along with the full pieces, so adding a doorway shifts the names
        // after it.
        const std::string piece = pieces.size() == 1 ? name : name + "_" + std::to_string(i);
        solid_box(scene, piece, centre, size, material);
    }
}

}  // namespace

void wall_along_x(Scene& scene, const std::string& name, float z, float x0, float x1,
                  const Storey& storey, const std::vector<Opening>& openings,
                  const Material& material, float thickness) {
    wall(scene, name, true, z, x0, x1, storey, openings, material, thickness);
}

void wall_along_z(Scene& scene, const std::string& name, float x, float z0, float z1,
                  const Storey& storey, const std::vector<Opening>& openings,
                  const Material& material, float thickness) {
    wall(scene, name, false, x, z0, z1, storey, openings, material, thickness);
}

GameObject& place_marker(Scene& scene, const std::string& name, const Vec3& position, float yaw) {
    GameObject& o = scene.create(name);
    o.local_position = position;
    o.set_euler_angles({0, yaw, 0});
    return o;
}

}  // namespace hh::house
