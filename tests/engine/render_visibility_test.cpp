// What the renderer's front end lets through to be drawn, on small fixtures and without a window:
// the view's six planes, which boxes may hide what is behind them, and the occlusion picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_front_end.h"
#include "engine/render/visibility.h"
#include "support/test_engine.h"

namespace hh {
namespace {

// A camera at the origin looking along +z, 60 degrees high on a square screen: at a distance of
// 10 the view is about 5.8 to either side.
CameraView straight_ahead() {
    CameraView v;
    v.field_of_view = 60;
    v.near_clip = 0.5f;
    v.far_clip = 100;
    v.screen = {100, 100};
    return v;
}

struct PlaneCase {
    std::string name;
    Vec3 outside;  // a small sphere just beyond this plane only
    Vec3 inside;   // the same just within it
};

void PrintTo(const PlaneCase& c, std::ostream* os) {
    *os << c.name;
}

class FrustumPlaneTest : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(FrustumPlaneTest, HidesBeyondAndKeepsWithin) {
    const Frustum view(straight_ahead().view_projection());
    const PlaneCase& c = GetParam();
    EXPECT_FALSE(view.sphere_visible(c.outside, 0.25f)) << "beyond the " << c.name << " plane";
    EXPECT_TRUE(view.sphere_visible(c.inside, 0.25f)) << "within the " << c.name << " plane";
    // A sphere beyond the plane but reaching across it still shows.
    EXPECT_TRUE(view.sphere_visible(c.outside, glm::length(c.outside - c.inside)));
}

INSTANTIATE_TEST_SUITE_P(EachPlane, FrustumPlaneTest,
                         ::testing::Values(PlaneCase{"left", {-6.5f, 0, 10}, {-5, 0, 10}},
                                           PlaneCase{"right", {6.5f, 0, 10}, {5, 0, 10}},
                                           PlaneCase{"bottom", {0, -6.5f, 10}, {0, -5, 10}},
                                           PlaneCase{"top", {0, 6.5f, 10}, {0, 5, 10}},
                                           PlaneCase{"near", {0, 0, 0.1f}, {0, 0, 0.9f}},
                                           PlaneCase{"far", {0, 0, 100.5f}, {0, 0, 99.5f}}),
                         [](const ::testing::TestParamInfo<PlaneCase>& c) { return c.param.name; });

TEST(FrustumTest, PlanesAreUnitAndFaceIntoTheView) {
    const Frustum view(straight_ahead().view_projection());
    for (const Vec4& p : view.planes()) {
        EXPECT_NEAR(glm::length(Vec3(p)), 1.0f, 1e-5f);
        EXPECT_GT(glm::dot(Vec3(p), Vec3{0, 0, 10}) + p.w, 0.0f);
    }
}

struct OccluderCase {
    std::string name;
    PrimitiveMesh mesh;
    float alpha;
    Vec3 local_size, scale;
    bool hides;
};

void PrintTo(const OccluderCase& c, std::ostream* os) {
    *os << c.name;
}

class OccluderSizeTest : public ::testing::TestWithParam<OccluderCase> {};

TEST_P(OccluderSizeTest, OnlyBigSolidBoxesHide) {
    const OccluderCase& c = GetParam();
    Material m;
    m.color.a = c.alpha;
    EXPECT_EQ(hides_what_is_behind(c.mesh, m, c.local_size, c.scale), c.hides);
}

// The middle of the three sides decides: a wall is thin but wide and high, a post is high only.
INSTANTIATE_TEST_SUITE_P(
    Sizes, OccluderSizeTest,
    ::testing::Values(
        OccluderCase{"Wall", PrimitiveMesh::Box, 1, {1, 1, 1}, {4, 2.5f, 0.1f}, true},
        OccluderCase{"Post", PrimitiveMesh::Box, 1, {1, 1, 1}, {0.1f, 3, 0.1f}, false},
        OccluderCase{"MiddleSideAtTheLimit",
                     PrimitiveMesh::Box,
                     1,
                     {1, 1, 1},
                     {0.05f, kOccluderSide, 3},
                     true},
        OccluderCase{"MiddleSideJustShort",
                     PrimitiveMesh::Box,
                     1,
                     {1, 1, 1},
                     {0.05f, kOccluderSide * 0.98f, 3},
                     false},
        OccluderCase{"SmallCube", PrimitiveMesh::Box, 1, {1, 1, 1}, {0.3f, 0.3f, 0.3f}, false},
        OccluderCase{"MirroredWall", PrimitiveMesh::Box, 1, {1, 1, 1}, {-4, 2.5f, 0.1f}, true},
        OccluderCase{
            "ScaledUpLocalBox", PrimitiveMesh::Box, 1, {0.2f, 0.2f, 0.01f}, {5, 5, 1}, true},
        OccluderCase{"GlassWall", PrimitiveMesh::Box, 0.5f, {1, 1, 1}, {4, 2.5f, 0.1f}, false},
        OccluderCase{"BigSphere", PrimitiveMesh::Sphere, 1, {1, 1, 1}, {3, 3, 3}, false}),
    [](const ::testing::TestParamInfo<OccluderCase>& c) { return c.param.name; });

TEST(OccluderInViewTest, OnlyWhatTheViewReaches) {
    const Frustum view(straight_ahead().view_projection());
    const Vec3 lo{-0.5f, -0.5f, -0.5f}, hi{0.5f, 0.5f, 0.5f};
    auto wall_at = [](const Vec3& at) {
        return glm::translate(Mat4(1), at) * glm::scale(Mat4(1), Vec3{4, 2.5f, 0.1f});
    };
    const Vec3 scale{4, 2.5f, 0.1f};
    EXPECT_TRUE(occluder_in_view(view, wall_at({0, 0, 10}), scale, lo, hi));
    EXPECT_FALSE(occluder_in_view(view, wall_at({0, 0, -5}), scale, lo, hi)) << "behind";
    EXPECT_FALSE(occluder_in_view(view, wall_at({-20, 0, 10}), scale, lo, hi)) << "aside";
    // Its middle off to the side, its end in the view.
    EXPECT_TRUE(occluder_in_view(view, wall_at({-7, 0, 10}), scale, lo, hi)) << "reaching in";
}

// A small room for the whole front end: a camera at the origin looking along +z, and whatever
// the case puts in front of it.
struct Room {
    std::unique_ptr<Engine> engine;
    RenderFrontEnd front;

    explicit Room(const std::function<void(Scene&)>& build)
        : engine(testing::engine_with_scene([build](Scene& s) {
              GameObject& eye = s.create("Eye");
              eye.tag = "MainCamera";
              eye.add<Camera>().near_clip = 0.5f;
              build(s);
          })) {}

    const DrawList& frame() { return front.build(engine->scene(), {100, 100}, 0, 0); }
    bool drawn(const std::string& name) {
        const DrawList& list = frame();
        return std::any_of(list.meshes.begin(), list.meshes.end(),
                           [&](const MeshDraw& d) { return d.renderer->object().name == name; });
    }
};

MeshRenderer& add_box(Scene& s, const std::string& name, const Vec3& at, const Vec3& size,
                      float alpha = 1) {
    GameObject& o = s.create(name);
    o.local_position = at;
    o.local_scale = size;
    MeshRenderer& r = o.add<MeshRenderer>();
    r.material.color.a = alpha;
    return r;
}

TEST(OcclusionTest, ASolidWallHidesWhatIsBehindIt) {
    Room room([](Scene& s) {
        add_box(s, "Wall", {0, 0, 5}, {8, 8, 0.1f});
        add_box(s, "Chair", {0, 0, 10}, {0.3f, 0.3f, 0.3f});
    });
    EXPECT_FALSE(room.drawn("Chair"));
    EXPECT_EQ(room.frame().stats.objects_occluded, 1);
    EXPECT_TRUE(room.drawn("Wall"));
}

TEST(OcclusionTest, ASeeThroughWallHidesNothing) {
    Room room([](Scene& s) {
        add_box(s, "Glass", {0, 0, 5}, {8, 8, 0.1f}, 0.4f);
        add_box(s, "Chair", {0, 0, 10}, {0.3f, 0.3f, 0.3f});
    });
    EXPECT_TRUE(room.drawn("Chair"));
    EXPECT_TRUE(room.drawn("Glass"));
    EXPECT_EQ(room.frame().stats.objects_occluded, 0);
}

TEST(OcclusionTest, OccludersOutsideTheViewStayOutOfThePicture) {
    Room room([](Scene& s) {
        add_box(s, "Ahead", {0, 0, 5}, {8, 8, 0.1f});
        // Far enough behind that the sphere around it does not reach the camera either.
        add_box(s, "Behind", {0, 0, -10}, {8, 8, 0.1f});
        add_box(s, "Aside", {30, 0, 5}, {8, 8, 0.1f});
        add_box(s, "Chair", {0, 0, 10}, {0.3f, 0.3f, 0.3f});
    });
    room.frame();
    EXPECT_EQ(room.front.occlusion().occluders_added(), 1);
    EXPECT_FALSE(room.drawn("Chair"));
}

TEST(OcclusionTest, ObjectsOutsideTheViewAreCulledNotOccluded) {
    Room room([](Scene& s) {
        add_box(s, "Behind", {0, 0, -5}, {0.5f, 0.5f, 0.5f});
        add_box(s, "Ahead", {0, 0, 5}, {0.5f, 0.5f, 0.5f});
    });
    const DrawList& list = room.frame();
    EXPECT_EQ(list.stats.objects_culled, 1);
    EXPECT_EQ(list.stats.objects_occluded, 0);
    EXPECT_TRUE(room.drawn("Ahead"));
    EXPECT_FALSE(room.drawn("Behind"));
}

}  // namespace
}  // namespace hh
