#include "engine/render/static_batching.h"

#include <cmath>
#include <map>
#include <tuple>

namespace hh {

namespace {

using Polygon = std::vector<BakedVertex>;

BakedVertex lerp(const BakedVertex& a, const BakedVertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.normal + (b.normal - a.normal) * t,
            a.uv + (b.uv - a.uv) * t, a.tangent + (b.tangent - a.tangent) * t,
            a.bitangent + (b.bitangent - a.bitangent) * t};
}

// The part of a convex polygon below (or above) the plane where coordinate AXIS equals AT.
Polygon clip(const Polygon& poly, int axis, float at, bool keep_below) {
    Polygon out;
    auto inside = [&](const BakedVertex& v) {
        return keep_below ? v.position[axis] <= at : v.position[axis] >= at;
    };
    for (size_t i = 0; i < poly.size(); ++i) {
        const BakedVertex& a = poly[i];
        const BakedVertex& b = poly[(i + 1) % poly.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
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
        for (float k = std::floor(lo / cell) + 1; k * cell < hi; ++k) {
            Polygon below = clip(rest, axis, k * cell, true);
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
    const Vec3 tex = local * piece.scale;
    Vec2 uv;
    Vec3 t_axis, b_axis;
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
    return {Vec3(piece.model * Vec4(local, 1)), glm::normalize(normal_matrix * local_normal), uv,
            glm::normalize(linear * t_axis), glm::normalize(linear * b_axis)};
}

}  // namespace

std::vector<StaticBatch> bake_static_batches(const std::vector<StaticPiece>& pieces,
                                             float cell_size) {
    std::map<std::tuple<int, int, int>, StaticBatch> cells;
    for (const StaticPiece& piece : pieces) {
        const MeshData& mesh = *piece.mesh;
        const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(piece.model)));
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            Polygon tri;
            for (size_t k = 0; k < 3; ++k) {
                const unsigned i = mesh.indices[t + k];
                tri.push_back(
                    bake_vertex(piece, normal_matrix, mesh.positions[i],
                                i < mesh.normals.size() ? mesh.normals[i] : Vec3{0, 1, 0}));
            }
            const auto polys = cut_along(cut_along({tri}, 0, cell_size), 2, cell_size);
            for (const Polygon& p : polys) {
                Vec3 centre{0, 0, 0};
                for (const BakedVertex& v : p) centre += v.position;
                centre /= static_cast<float>(p.size());
                const auto key = std::make_tuple(
                    piece.material, static_cast<int>(std::floor(centre.x / cell_size)),
                    static_cast<int>(std::floor(centre.z / cell_size)));
                StaticBatch& b = cells[key];
                if (b.vertices.empty()) {
                    b.material = piece.material;
                    b.lo = Vec3(1e30f);
                    b.hi = Vec3(-1e30f);
                }
                const auto first = static_cast<unsigned>(b.vertices.size());
                for (const BakedVertex& v : p) {
                    b.vertices.push_back(v);
                    b.lo = glm::min(b.lo, v.position);
                    b.hi = glm::max(b.hi, v.position);
                }
                for (unsigned k = 1; k + 1 < p.size(); ++k)
                    for (unsigned corner : {0u, k, k + 1}) b.indices.push_back(first + corner);
            }
        }
    }
    std::vector<StaticBatch> out;
    out.reserve(cells.size());
    for (auto& [key, batch] : cells) out.push_back(std::move(batch));
    return out;
}

}  // namespace hh
