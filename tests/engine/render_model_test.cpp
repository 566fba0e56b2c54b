/*
 * Checks generated render data by reading it on the CPU, with nothing drawn. Mesh tests compare
 * triangle winding with the stored normals. Texture tests read the RGBA bytes, then feed a
 * hand-made ramp through relief_image and pass both images to single_tint. Sprite tests look at
 * alpha alone. Particle tests share a fixture with one emitter and move the engine's clock to see
 * which particles are alive and where.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/particles.h"
#include "engine/render/primitives.h"
#include "engine/render/sprites.h"
#include "engine/render/textures.h"
#include "support/test_engine.h"

namespace hh {
namespace {

struct MeshCase {
    const char* name;
    MeshData mesh;
    float radius;  // of a sphere around the origin that must hold it
};

// Back faces are culled, so a triangle turned the wrong way is a hole in the wall.
TEST(Primitives, EveryTriangleFacesOutwardAlongItsNormals) {
    // Each radius sits just above the farthest point expected: for a unit cube the corner is at
    // sqrt(0.75) = 0.866, hence 0.87.
    const MeshCase cases[] = {
        {"box", make_box_mesh(), 0.87f},
        {"sphere", make_sphere_mesh(16, 8), 0.5f},
        {"capsule", make_capsule_mesh(16, 4), 1.0f},
        {"cylinder", make_cylinder_mesh(12), 1.12f},
        {"plane", make_plane_mesh(4), 7.08f},
    };
    for (const auto& c : cases) {
        const MeshData& m = c.mesh;
        // These must stop the test, since the loop below reads normals by position index and takes
        // indices three at a time.
        ASSERT_EQ(m.normals.size(), m.positions.size()) << c.name;
        ASSERT_FALSE(m.indices.empty()) << c.name;
        ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
        int wrong = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                       d = m.positions[m.indices[i + 2]];
            const Vec3 face = glm::cross(b - a, d - a);
            if (glm::length(face) == 0) continue;  // the points at the poles
            // The sum is left unnormalised because only the sign of the dot product counts. A face
            // at right angles to its normals counts as wrong too.
            const Vec3 n =
                m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
            if (glm::dot(face, n) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.name;
        EXPECT_LE(bounding_radius(m), c.radius + 1e-3f) << c.name;
        // The lower bound catches a mesh that came out too small: the box has to reach at least
        // 0.87 * 0.7 = 0.609.
        EXPECT_GE(bounding_radius(m), c.radius * 0.7f) << c.name;
    }
    EXPECT_TRUE(primitive_mesh(PrimitiveMesh::Custom).positions.empty());
}

TEST(Primitives, ComputedNormalsFollowTheWinding) {
    MeshData tri;
    // The edges from the first corner are +Z and +X, and Z cross X is +Y, so this winding must
    // give normals pointing up.
    tri.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    tri.indices = {0, 1, 2, 0, 1, 7};  // the second one points past the end and is skipped
    compute_normals(tri);
    for (const Vec3& n : tri.normals) EXPECT_NEAR(n.y, 1, 1e-5f);
}

float luminance_at(const TextureImage& t, int x, int y) {
    // Rows follow one another with four bytes a pixel: in a 128 wide image, x = 1, y = 2 starts at
    // byte (2 * 128 + 1) * 4 = 1028.
    const std::uint8_t* p = &t.rgba[(static_cast<size_t>(y) * t.size + x) * 4];
    return (p[0] + p[1] + p[2]) / 3.0f;
}

TEST(Textures, EachPatternTilesWithoutASeamAndIsNotFlat) {
    for (Texture kind :
         {Texture::Wood, Texture::Wallpaper, Texture::Concrete, Texture::Metal, Texture::Tiles}) {
        const TextureImage t = make_texture(kind, 128);
        ASSERT_EQ(t.rgba.size(), 128u * 128u * 4u);
        float lo = 255, hi = 0, seam = 0, inside = 0;
        // The index i does two jobs: it is the column for the brightness range, and the place
        // along the edge for the seam sums.
        for (int i = 0; i < 128; ++i) {
            for (int j = 0; j < 128; ++j) {
                const float l = luminance_at(t, i, j);
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
            // Across the wrap compared with across the middle: a seam shows as a jump.
            seam += std::abs(luminance_at(t, 127, i) - luminance_at(t, 0, i)) +
                    std::abs(luminance_at(t, i, 127) - luminance_at(t, i, 0));
            // The middle shows how much neighbouring pixels differ in the pattern anyway, so a
            // rough texture is allowed a rougher edge.
            inside += std::abs(luminance_at(t, 63, i) - luminance_at(t, 64, i)) +
                      std::abs(luminance_at(t, i, 63) - luminance_at(t, i, 64));
        }
        EXPECT_GT(hi - lo, 30) << static_cast<int>(kind);
        // The added 128 * 2 * 6 allows 6 brightness levels for each of the 256 pixel pairs across
        // the wrap, so a nearly smooth pattern does not fail on small differences.
        EXPECT_LT(seam, inside * 2.5f + 128 * 2 * 6) << static_cast<int>(kind);
    }
}

// A ramp rising one 64th of the full height a pixel along u, level along v, wrapping back down.
TextureImage ramp_pattern(int size) {
    TextureImage t;
    t.size = size;
    t.rgba.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = &t.rgba[(static_cast<size_t>(y) * size + x) * 4];
            // Column 3 gives k = 103 and the colour 103, 51, 25. Brightness changes along the ramp
            // while the ratio between channels stays about 4 : 2 : 1, which the tint test relies
            // on.
            const auto k = static_cast<std::uint8_t>(100 + x);
            p[0] = k;
            p[1] = static_cast<std::uint8_t>(k / 2);
            p[2] = static_cast<std::uint8_t>(k / 4);
            // Alpha carries the height. It fits a byte up to a size of 64; at 16 the last column
            // holds 60.
            p[3] = static_cast<std::uint8_t>(x * 4);
        }
    return t;
}

TEST(Textures, ReliefHoldsTheRiseOverAPixelAndAHalf) {
    const TextureImage relief = relief_image(ramp_pattern(16));
    // Undoes the byte encoding of a slope, where 128 means level. Channel 1 holds the slope along
    // x and channel 2 the slope along y.
    auto rise = [&](int x, int y, int channel) {
        const std::uint8_t b = relief.rgba[(static_cast<size_t>(y) * 16 + x) * 4 + channel];
        return (b - 128.0f) / kReliefSlopeScale;
    };
    // The ramp rises 4 of 255 a pixel, so 1.5 pixels give about 0.0235. The tolerance is half a
    // byte step, the most that rounding can cost.
    EXPECT_NEAR(rise(3, 5, 1), 1.5f * 4 / 255, 0.5f / kReliefSlopeScale);  // up the ramp
    EXPECT_NEAR(rise(3, 5, 2), 0, 0.5f / kReliefSlopeScale);               // level across it
    // Column 15 has height 60 and its right neighbour is column 0 at height 0, so the slope turns
    // negative only if sampling wraps around the edge.
    EXPECT_LT(rise(15, 5, 1), -0.2f);               // the wrap drops back to the foot of the ramp
    EXPECT_EQ(relief.rgba[(5 * 16 + 3) * 4], 103);  // brightness: the brightest channel
    EXPECT_EQ(relief.rgba[(5 * 16 + 3) * 4 + 3], 12);  // height as it was
}

TEST(Textures, OneTintIsFoundOnlyWhereTheHueStaysPut) {
    const TextureImage ramp = ramp_pattern(16);
    Vec3 tint;
    ASSERT_TRUE(single_tint(ramp, relief_image(ramp), tint));
    // The tint is scaled so that its brightest channel is 1. Halving in whole bytes loses a
    // little, as 51 / 103 = 0.495, hence the wider tolerance on the other two.
    EXPECT_NEAR(tint.x, 1, 1e-3f);
    EXPECT_NEAR(tint.y, 0.5f, 0.01f);
    EXPECT_NEAR(tint.z, 0.25f, 0.01f);
    // Rust on metal turns the hue; wood, and tiles with their grout, are one hue throughout.
    const TextureImage metal = make_texture(Texture::Metal, 64);
    EXPECT_FALSE(single_tint(metal, relief_image(metal), tint));
    for (Texture kind : {Texture::Wood, Texture::Tiles}) {
        const TextureImage one_hue = make_texture(kind, 64);
        EXPECT_TRUE(single_tint(one_hue, relief_image(one_hue), tint)) << static_cast<int>(kind);
    }
}

TEST(Sprites, KnownNamesArePaintedAndOthersAreNot) {
    for (const std::string& name : sprite_names()) {
        const SpriteImage s = make_sprite(name, 64);
        ASSERT_EQ(s.size, 64) << name;
        int opaque = 0, clear = 0;
        // Starting at 3 and stepping by 4 visits just the alpha bytes. Soft edges between 20 and
        // 200 count as neither opaque nor clear.
        for (size_t i = 3; i < s.rgba.size(); i += 4) {
            if (s.rgba[i] > 200) ++opaque;
            if (s.rgba[i] < 20) ++clear;
        }
        EXPECT_GT(opaque + clear, 0) << name;
        EXPECT_GT(clear, 0) << name << " covers everything";
    }
    // An unknown name is reported by a size of 0.
    EXPECT_EQ(make_sprite("no_such_picture").size, 0);
    // A disc is solid in the middle and clear in the corner.
    const SpriteImage disc = make_sprite(sprites::kCircle, 64);
    EXPECT_EQ(disc.rgba[(32 * 64 + 32) * 4 + 3], 255);
    EXPECT_EQ(disc.rgba[3], 0);
}

// One emitter with spread and gravity at zero, so particles fly straight along +Z and positions
// can be checked by hand. It stays silent until a test calls Play or Emit.
struct ParticleTest : ::testing::Test {
    std::unique_ptr<Engine> e = testing::engine_with_scene([](Scene& s) {
        GameObject& o = s.create("Spray");
        o.local_position = {0, 1, 0};
        auto& p = o.add<ParticleSystem>();
        p.rate = 10;
        p.lifetime = 0.5f;
        p.speed = 2;
        p.spread = 0;
        p.gravity = 0;
    });
    ParticleSystem& ps() { return *e->scene().find("Spray")->get<ParticleSystem>(); }
};

TEST_F(ParticleTest, AStreamKeepsRateTimesLifetimeAliveAndDiesOutAfterStop) {
    EXPECT_TRUE(ps().live_particles().empty());
    ps().Play();
    testing::run_seconds(*e, 2);
    const auto alive = ps().live_particles();
    // 10 a second, each living 0.5 s, leaves 5 alive once the stream has settled; one more or less
    // depends on where the last emission falls.
    EXPECT_NEAR(static_cast<double>(alive.size()), 5, 1);
    for (const Particle& p : alive) {
        // Straight ahead (+Z) from the emitter, no further than speed x lifetime (+ jitter).
        EXPECT_NEAR(p.position.x, 0, 1e-4f);
        EXPECT_NEAR(p.position.y, 1, 1e-4f);
        EXPECT_GE(p.position.z, 0);
        EXPECT_LE(p.position.z, 2 * 0.5f * 1.16f);
    }
    ps().Stop();
    // A quarter second after Stop, the last particles are still within their 0.5 s life; after
    // 0.75 s in total all have outlived it.
    testing::run_seconds(*e, 0.25);
    EXPECT_GT(ps().live_particles().size(), 0u);
    testing::run_seconds(*e, 0.5);
    EXPECT_TRUE(ps().live_particles().empty());
}

TEST_F(ParticleTest, ABurstIsTheSameWhateverTheFrameRateAndFreezesWithTime) {
    ps().Emit(20);
    const double t0 = e->time().time;
    std::vector<Particle> one, other;
    // Asks for the state 0.2 s ahead before any frame has run. The frames below then cover the
    // same 0.2 s unevenly, three short and one long.
    ps().live_particles_at(t0 + 0.2, one);
    e->run_frames(3, 0.1 / 3);
    e->run_frames(1, 0.1);
    ps().live_particles_at(t0 + 0.2, other);
    ASSERT_EQ(one.size(), 20u);
    ASSERT_EQ(other.size(), 20u);
    // Exact equality holds only if positions come from the time asked for, not from steps added up
    // frame by frame.
    for (size_t i = 0; i < one.size(); ++i) EXPECT_EQ(one[i].position, other[i].position);

    // Frames still run at scale 0, but game time stands still, so no particle may move or expire.
    e->set_time_scale(0);
    const auto before = ps().live_particles();
    e->run_frames(30);
    const auto after = ps().live_particles();
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].position, after[i].position);
}

TEST_F(ParticleTest, MaxParticlesBoundsWhatIsDrawn) {
    ps().max_particles = 7;
    ps().Emit(50);
    ps().Play();
    // 0.3 s is within the 0.5 s lifetime, so the burst of 50 has not died out and the cap is what
    // brings the count to 7.
    testing::run_seconds(*e, 0.3);
    EXPECT_EQ(ps().live_particles().size(), 7u);
}

}  // namespace
}  // namespace hh
