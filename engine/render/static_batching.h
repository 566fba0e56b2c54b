#pragma once

// Objects that never move are baked into world-space batches, one per material and per square
// cell of the floor plan. Faces are cut along the cell lines (every face by the same lines, so
// neighbours share their edges and no cracks open), which lets each batch be shaded only by the
// lights that reach its cell while a whole room still takes a few draw calls.

#include <functional>
#include <vector>

#include "engine/render/render_components.h"

namespace hh {

// A vertex in world space with the surface pattern's projection chosen per face: UV is the pair
// of scaled local coordinates the pattern is laid along, TANGENT and BITANGENT their directions
// in the world (for relief).
struct BakedVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Vec3 tangent;
    Vec3 bitangent;
};

struct StaticPiece {
    const MeshData* mesh = nullptr;  // flat-faced: every vertex carries its face's normal
    Mat4 model{1};
    Vec3 scale{1, 1, 1};  // the object's lossy scale: patterns keep their world-unit size
    int material = 0;     // an index the caller chooses; pieces with the same one may merge
};

struct StaticBatch {
    int material = 0;
    std::vector<BakedVertex> vertices;
    std::vector<unsigned> indices;
    Vec3 lo{0, 0, 0}, hi{0, 0, 0};  // world bounds of what it holds
};

// GRID_SIZE, when above zero, also cuts every face on a grid that fine in all three directions,
// for shading worked out at the vertices; corners shared by the pieces of a face are stored once.
std::vector<StaticBatch> bake_static_batches(const std::vector<StaticPiece>& pieces,
                                             float cell_size, float grid_size = 0);

// The grid for one face, from its world bounds and the way it faces: 0 for none. A face shares
// its grid with no other face, so each may have its own.
using FaceGrid = std::function<float(const Vec3& lo, const Vec3& hi, const Vec3& normal)>;
std::vector<StaticBatch> bake_static_batches(const std::vector<StaticPiece>& pieces,
                                             float cell_size, const FaceGrid& grid_for_face);

}  // namespace hh
