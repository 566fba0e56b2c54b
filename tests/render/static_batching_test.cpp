// Baking still boxes into per-cell batches must keep the surface whole and its pattern in place.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/input.h"
#include "engine/render/primitives.h"
#include "engine/render/static_batching.h"

namespace hh {
namespace {

constexpr float kCell = 5;

StaticPiece box_piece(const Vec3& centre, const Vec3& size, int material = 0) {
    StaticPiece p;
    p.mesh = &primitive_mesh(PrimitiveMesh::Box);
    p.model = glm::translate(Mat4(1), centre) * glm::scale(Mat4(1), size);
    p.scale = size;
    p.material = material;
    return p;
}

using Key = std::tuple<long, long, long>;
Key key_of(const Vec3& v) {
    return {std::lround(v.x * 1000), std::lround(v.y * 1000), std::lround(v.z * 1000)};
}

class CutBoxTest : public ::testing::TestWithParam<float> {};

TEST_P(CutBoxTest, StaysClosedWithoutCracks) {
    // A floor slab over many cells, off the cell grid, with or without the fine grid.
    const float grid = GetParam();
    const auto batches =
        bake_static_batches({box_piece({1.3f, -0.5f, 2.2f}, {23, 1, 12})}, kCell, grid);
    ASSERT_GT(batches.size(), 4u);
    // Every edge of a closed surface is walked once each way; a vertex left in the middle of a
    // neighbour's edge (a crack) leaves an edge without its partner.
    std::map<std::pair<Key, Key>, int> edges;
    float area = 0;
    for (const StaticBatch& b : batches) {
        EXPECT_LE(b.hi.x - b.lo.x, kCell + 1e-4f);
        EXPECT_LE(b.hi.z - b.lo.z, kCell + 1e-4f);
        for (size_t t = 0; t < b.indices.size(); t += 3) {
            const Vec3 p[3] = {b.vertices[b.indices[t]].position,
                               b.vertices[b.indices[t + 1]].position,
                               b.vertices[b.indices[t + 2]].position};
            area += 0.5f * glm::length(glm::cross(p[1] - p[0], p[2] - p[0]));
            for (int k = 0; k < 3; ++k) ++edges[{key_of(p[k]), key_of(p[(k + 1) % 3])}];
        }
    }
    int unmatched = 0;
    for (const auto& [edge, n] : edges)
        if (edges.count({edge.second, edge.first}) == 0) unmatched += n;
    EXPECT_EQ(unmatched, 0);
    EXPECT_NEAR(area, 2 * (23 * 1 + 23 * 12 + 1 * 12), 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Grids, CutBoxTest, ::testing::Values(0.0f, 1.0f, 0.5f));

TEST(StaticBatching, FineGridKeepsEveryTriangleSmallAndSharesCorners) {
    const auto batches = bake_static_batches({box_piece({3, 2, 3}, {4, 4, 4})}, kCell, 1);
    size_t corners = 0, triangles = 0;
    for (const StaticBatch& b : batches) {
        corners += b.vertices.size();
        triangles += b.indices.size() / 3;
        for (size_t t = 0; t < b.indices.size(); t += 3)
            for (int k = 0; k < 3; ++k) {
                const Vec3 a = b.vertices[b.indices[t + k]].position;
                const Vec3 c = b.vertices[b.indices[t + (k + 1) % 3]].position;
                EXPECT_LE(glm::length(a - c), std::sqrt(2.0f) + 1e-4f);
            }
    }
    // Six faces of four by four squares, each face with its own 5 x 5 corners, two triangles
    // a square: quads are cut whole, not along their diagonal as well.
    EXPECT_EQ(triangles, 6u * 16 * 2);
    EXPECT_EQ(corners, 6u * 25);
}

TEST(StaticBatching, PatternKeepsItsPlaceOnCutFaces) {
    // Centred at the origin and not turned, the top face's pattern runs along world X and Z.
    const auto batches = bake_static_batches({box_piece({0, 0, 0}, {12, 2, 8})}, kCell);
    int checked = 0;
    for (const StaticBatch& b : batches)
        for (const BakedVertex& v : b.vertices) {
            if (v.normal.y < 0.99f) continue;
            EXPECT_NEAR(v.uv.x, v.position.x, 1e-4f);
            EXPECT_NEAR(v.uv.y, v.position.z, 1e-4f);
            EXPECT_NEAR(v.tangent.x, 1, 1e-5f);
            EXPECT_NEAR(v.bitangent.z, 1, 1e-5f);
            ++checked;
        }
    EXPECT_GT(checked, 8);
}

TEST(StaticBatching, MaterialsAndCellsMakeSeparateBatches) {
    // Two small boxes in one cell, of two materials, and a third far away of the first.
    const auto batches =
        bake_static_batches({box_piece({1, 0, 1}, {1, 1, 1}, 0), box_piece({3, 0, 1}, {1, 1, 1}, 1),
                             box_piece({21, 0, 1}, {1, 1, 1}, 0)},
                            kCell);
    ASSERT_EQ(batches.size(), 3u);
    int of_first = 0;
    for (const StaticBatch& b : batches) {
        EXPECT_EQ(b.indices.size(), 36u);
        if (b.material == 0) ++of_first;
    }
    EXPECT_EQ(of_first, 2);
}

TEST(StaticBatching, EachFaceTakesTheGridChosenForIt) {
    // Coarse for the top face, fine for the rest; the box lies on the grid lines of both.
    const auto coarse_on_top = [](const Vec3& lo, const Vec3&, const Vec3& normal) {
        return lo.y > 3.9f && normal.y > 0.99f ? 2.0f : 1.0f;
    };
    const auto batches =
        bake_static_batches({box_piece({2, 2, 2}, {4, 4, 4})}, kCell, coarse_on_top);
    size_t top = 0, side = 0;
    for (const StaticBatch& b : batches)
        for (size_t t = 0; t < b.indices.size(); t += 3) {
            const Vec3 n = b.vertices[b.indices[t]].normal;
            if (n.y > 0.99f) ++top;
            if (std::abs(n.y) < 0.01f) ++side;
        }
    EXPECT_EQ(top, 2u * 2 * 2);
    EXPECT_EQ(side, 4u * 4 * 4 * 2);
}

}  // namespace
}  // namespace hh
