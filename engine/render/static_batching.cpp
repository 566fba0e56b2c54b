/*
 * Bakes many placed meshes into a few world-space vertex and index lists, one for each material
 * and square cell of the XZ plane. face_polygons moves each face into the world, cut_along splits
 * it first on the cell lines and then on an optional finer grid, and each part goes to the builder
 * for its material and cell. BatchBuilder merges equal corners and keeps the batch's bounds.
 * Polygons must stay convex all the way, since both the clipping and the final triangle fan rely
 * on it.
 */
#include "engine/render/static_batching.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

namespace hh {

namespace {

using Polygon = std::vector<BakedVertex>;

// On a flat face both ends have the same normal and tangents, so these keep their unit length
// without being normalized again.
BakedVertex lerp(const BakedVertex& a, const BakedVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.normal + (b.normal - a.normal) * t,
            a.uv + (b.uv - a.uv) * t, a.tangent + (b.tangent - a.tangent) * t,
            a.bitangent + (b.bitangent - a.bitangent) * t};
}

// The part of a convex polygon below (or above) the plane where coordinate AXIS equals AT.
Polygon clip(const Polygon& poly, int axis, float at, bool keep_below) {
    Polygon out;
    auto inside = [&](const BakedVertex& v) {
        // A corner exactly on the plane counts as inside for both halves, so neither loses it. A
        // polygon that merely touches the plane can leave fewer than three corners, which
        // cut_along drops.
        return keep_below ? v.position[axis] <= at : v.position[axis] >= at;
    };
    for (size_t i = 0; i < poly.size(); ++i) {
        const BakedVertex& a = poly[i];
        const BakedVertex& b = poly[(i + 1) % poly.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            // The divisor cannot be 0: one end is inside and the other is not, so their
            // coordinates differ.
            const float t = (at - a.position[axis]) / (b.position[axis] - a.position[axis]);
            BakedVertex cut = lerp(a, b, t);
            cut.position[axis] = at;  // exactly on the line, so both sides meet
            out.push_back(cut);
        }
    }
    return out;
}

// Cuts every polygon along the cell lines of AXIS.
std::vector<Polygon> cut_along(const std::vector<Polygon>& polys, int axis, float cell) {
    std::vector<Polygon> out;
    for (const Polygon& p : polys) {
        float lo = p[0].position[axis], hi = lo;
        for (const BakedVertex& v : p) {
            lo = std::min(lo, v.position[axis]);
            hi = std::max(hi, v.position[axis]);
        }
        Polygon rest = p;
        // Starts at the first line above lo and stops before hi, so a face that ends on a line
        // gets no empty slice there. With cell 1 and a span from 0.3 to 2.5 the cuts are at 1 and
        // 2, giving three parts. cell must be above 0.
        for (float k = std::floor(lo / cell) + 1; k * cell < hi; ++k) {
            Polygon below = clip(rest, axis, k * cell, true);
            // below has to be taken first, as this line replaces the polygon both are cut from.
            rest = clip(rest, axis, k * cell, false);
            if (below.size() >= 3) out.push_back(std::move(below));
            if (rest.size() < 3) break;
        }
        if (rest.size() >= 3) out.push_back(std::move(rest));
    }
    return out;
}

// The pattern's projection as the lit shader chooses it from the local normal.
BakedVertex bake_vertex(const StaticPiece& piece, const glm::mat3& normal_matrix, const Vec3& local,
                        const Vec3& local_normal) {
    const Vec3 an = glm::abs(local_normal);
    // Scaling the local position makes the pattern repeat over a stretched piece instead of
    // stretching with it.
    const Vec3 tex = local * piece.scale;
    Vec2 uv;
    Vec3 t_axis, b_axis;
    // The largest part of the normal picks the plane of projection; on a tie X goes before Y and Y
    // before Z. A floor with normal (0, 1, 0) takes its uv from x and z.
    if (an.x >= an.y && an.x >= an.z) {
        uv = {tex.z, tex.y};
        t_axis = {0, 0, 1};
        b_axis = {0, 1, 0};
    } else if (an.y >= an.z) {
        uv = {tex.x, tex.z};
        t_axis = {1, 0, 0};
        b_axis = {0, 0, 1};
    } else {
        uv = {tex.x, tex.y};
        t_axis = {1, 0, 0};
        b_axis = {0, 1, 0};
    }
    const glm::mat3 linear(piece.model);
    // Tangents lie in the surface and move with the model matrix itself, while the normal needs
    // normal_matrix to stay at right angles to them.
    return {Vec3(piece.model * Vec4(local, 1)), glm::normalize(normal_matrix * local_normal), uv,
            glm::normalize(linear * t_axis), glm::normalize(linear * b_axis)};
}

// The face polygons of a mesh: the two triangles of a quad (a b c, a c d, one normal) come
// back as one four-sided polygon, so a fine grid does not cut along their diagonal too.
std::vector<Polygon> face_polygons(const StaticPiece& piece) {
    const MeshData& mesh = *piece.mesh;
    // The inverse transpose keeps normals upright to a surface that is scaled unevenly. The model
    // must be invertible, so a scale of 0 on an axis is not allowed.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(piece.model)));
    auto vertex = [&](unsigned i) {
        return bake_vertex(piece, normal_matrix, mesh.positions[i],
                           i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0});
    };
    auto normal_of = [&](unsigned i) {
        return i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0};
    };
    std::vector<Polygon> out;
    const auto& idx = mesh.indices;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        // Looks for the index order that add_quad writes: 0 1 2 0 2 3 matches, and the fourth
        // corner is the last index. The normals must be exactly equal, so the side quads of a
        // sphere or cylinder stay two triangles.
        const bool quad = t + 5 < idx.size() && idx[t + 3] == idx[t] && idx[t + 4] == idx[t + 2] &&
                          normal_of(idx[t]) == normal_of(idx[t + 1]) &&
                          normal_of(idx[t]) == normal_of(idx[t + 2]) &&
                          normal_of(idx[t]) == normal_of(idx[t + 5]);
        Polygon p{vertex(idx[t]), vertex(idx[t + 1]), vertex(idx[t + 2])};
        if (quad) {
            p.push_back(vertex(idx[t + 5]));
            // Skips the second triangle, which is already part of this polygon.
            t += 3;
        }
        out.push_back(std::move(p));
    }
    return out;
}

// One batch while it is filled: a corner where faces of the same direction meet is stored once,
// so the lighting worked out at the vertices is worked out once for it.
struct BatchBuilder {
    StaticBatch batch;
    // The key is a hash, so different places may share an entry; add() compares the real positions
    // before it reuses a vertex.
    std::unordered_map<std::uint64_t, std::vector<unsigned>> corners;  // by rounded position

    unsigned add(const BakedVertex& v) {
        const auto round = [](float x) {
            // Rounds to steps of 1/1024. Two nearly equal points on either side of a step get
            // different keys and are stored twice, which costs a vertex but leaves the surface as
            // it was.
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(x * 1024)));
        };
        const std::uint64_t key = round(v.position.x) * 0x9e3779b97f4a7c15ull ^
                                  round(v.position.y) * 0xc2b2ae3d27d4eb4full ^
                                  round(v.position.z) * 0x165667b19e3779f9ull;
        std::vector<unsigned>& same_place = corners[key];
        for (unsigned i : same_place) {
            const BakedVertex& w = batch.vertices[i];
            // Place alone is not enough: a box's corner is stored once for each of its three
            // faces, because their normals differ.
            if (glm::length(w.position - v.position) < 1e-3f &&
                glm::dot(w.normal, v.normal) > 0.999f && glm::length(w.uv - v.uv) < 1e-3f)
                return i;
        }
        const auto index = static_cast<unsigned>(batch.vertices.size());
        batch.vertices.push_back(v);
        batch.lo = glm::min(batch.lo, v.position);
        batch.hi = glm::max(batch.hi, v.position);
        same_place.push_back(index);
        return index;
    }
};

}  // namespace

std::vector<StaticBatch> bake_static_batches(const std::vector<StaticPiece>& pieces,
                                             float cell_size, float grid_size) {
    // One grid size for every face, whatever its bounds and normal.
    return bake_static_batches(
        pieces, cell_size,
        [grid_size](const Vec3&, const Vec3&, const Vec3&) { return grid_size; });
}

std::vector<StaticBatch> bake_static_batches(const std::vector<StaticPiece>& pieces,
                                             float cell_size, const FaceGrid& grid_for_face) {
    // An ordered map, so batches come out sorted by material and then cell, the same for the same
    // input.
    std::map<std::tuple<int, int, int>, BatchBuilder> cells;
    for (const StaticPiece& piece : pieces) {
        for (const Polygon& face : face_polygons(piece)) {
            Vec3 lo = face[0].position, hi = lo;
            for (const BakedVertex& v : face) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
            // Asked once with the bounds of the whole uncut face, so all its parts share one grid.
            const float grid_size = grid_for_face(lo, hi, face[0].normal);
            // Cuts along X and Z but not Y, so a cell is a column of any height. The finer grid
            // below cuts all three axes, and a size of 0 or less leaves it out.
            auto polys = cut_along(cut_along({face}, 0, cell_size), 2, cell_size);
            if (grid_size > 0)
                for (int axis = 0; axis < 3; ++axis) polys = cut_along(polys, axis, grid_size);
            for (const Polygon& p : polys) {
                Vec3 centre{0, 0, 0};
                for (const BakedVertex& v : p) centre += v.position;
                centre /= static_cast<float>(p.size());
                // After the cuts a part lies within one cell, and its centre tells which, while
                // its corners may sit on a line between two. floor keeps negative cells apart:
                // with cell size 8, x -3 gives -1 and x 3 gives 0.
                const auto key = std::make_tuple(
                    piece.material, static_cast<int>(std::floor(centre.x / cell_size)),
                    static_cast<int>(std::floor(centre.z / cell_size)));
                BatchBuilder& b = cells[key];
                // No vertices yet means the builder is new. The bounds start inside out so that
                // the first add() sets both, and this has to happen before it.
                if (b.batch.vertices.empty()) {
                    b.batch.material = piece.material;
                    b.batch.lo = Vec3(1e30f);
                    b.batch.hi = Vec3(-1e30f);
                }
                std::vector<unsigned> corner;
                for (const BakedVertex& v : p) corner.push_back(b.add(v));
                // A fan from corner 0: four corners give 0 1 2 and 0 2 3, with the same turn as
                // the face.
                for (size_t k = 1; k + 1 < p.size(); ++k)
                    for (size_t c : {size_t{0}, k, k + 1}) b.batch.indices.push_back(corner[c]);
            }
        }
    }
    std::vector<StaticBatch> out;
    out.reserve(cells.size());
    for (auto& [key, builder] : cells) out.push_back(std::move(builder.batch));
    return out;
}

}  // namespace hh
