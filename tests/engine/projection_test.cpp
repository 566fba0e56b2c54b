#include <gtest/gtest.h>

#include "engine/render/projection.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui.h"
#include "support/test_engine.h"

namespace hh {
namespace {

CameraView camera_at_origin() {
    CameraView v;
    v.field_of_view = 90;
    v.screen = {1000, 500};
    return v;
}

struct ScreenCase {
    const char* what;
    Vec3 world;
    Vec3 expected;  // pixels and depth
};

TEST(Projection, WorldPointsLandWhereTheConventionsSay) {
    const CameraView v = camera_at_origin();
    // Vertical fov 90 at 2:1: one unit up at depth 1 is the top edge, two right the right edge.
    const ScreenCase cases[] = {
        {"straight ahead", {0, 0, 5}, {500, 250, 5}},
        {"to the right (+X)", {2, 0, 1}, {1000, 250, 1}},
        {"up (+Y), so higher y on screen", {0, 1, 1}, {500, 500, 1}},
        {"down-left", {-1, -0.5f, 1}, {250, 125, 1}},
    };
    // Down-left worked through: at depth 1 the view reaches 2 units sideways and 1 up, so x = 500
    // - 500 * 1/2 = 250 and y = 250 - 250 * 0.5 = 125.
    for (const auto& c : cases) {
        const Vec3 s = v.world_to_screen(c.world);
        EXPECT_NEAR(s.x, c.expected.x, 0.01f) << c.what;
        EXPECT_NEAR(s.y, c.expected.y, 0.01f) << c.what;
        EXPECT_NEAR(s.z, c.expected.z, 1e-4f) << c.what;
    }
    EXPECT_LT(v.world_to_screen({0, 0, -3}).z, 0) << "a point behind has negative depth";
}

TEST(Projection, FollowsTheCameraPoseAndRoundTripsThroughRays) {
    CameraView v = camera_at_origin();
    v.position = {3, 1, -2};
    v.rotation = math::euler(0, 90, 0);  // a positive yaw looks toward +X
    const Vec3 ahead = v.world_to_screen({8, 1, -2});
    EXPECT_NEAR(ahead.x, 500, 0.01f);
    EXPECT_NEAR(ahead.y, 250, 0.01f);
    EXPECT_NEAR(ahead.z, 5, 1e-4f);
    // Turned right, world -Z is now on the camera's right.
    EXPECT_GT(v.world_to_screen({8, 1, -4}).x, 500);

    const Vec2 pixels[] = {{0, 0}, {1000, 500}, {123, 456}, {500, 250}};
    for (Vec2 p : pixels) {
        const Ray r = v.screen_to_ray(p);
        // Any positive distance along the ray must land on the same pixel, so 7 is arbitrary.
        // Depth is not compared, because off the centre it is less than the distance travelled.
        const Vec3 back = v.world_to_screen(r.origin + r.direction * 7.0f);
        EXPECT_NEAR(back.x, p.x, 0.05f);
        EXPECT_NEAR(back.y, p.y, 0.05f);
        EXPECT_NEAR(glm::length(r.direction), 1, 1e-5f);
    }
}

TEST(Projection, MainCameraPrefersTheTaggedShownOne) {
    auto e = testing::engine_with_scene([](Scene& s) {
        s.create("Other").add<Camera>();
        GameObject& main = s.create("PlayerCamera");
        main.tag = "MainCamera";
        main.add<Camera>().field_of_view = 70;
        main.local_position = {1, 2, 3};
    });
    Scene& s = e->scene();
    Camera* cam = main_camera(s);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->object().name, "PlayerCamera");
    // Ten units straight ahead of the camera at {1, 2, 3}, so the point is centred whatever the
    // field of view.
    const Vec3 centre = cam->WorldToScreenPoint({1, 2, 13});
    EXPECT_NEAR(centre.x, e->ui().screen_size.x / 2, 0.01f);
    EXPECT_NEAR(centre.y, e->ui().screen_size.y / 2, 0.01f);

    s.find("PlayerCamera")->SetActive(false);
    ASSERT_NE(main_camera(s), nullptr);
    EXPECT_EQ(main_camera(s)->object().name, "Other");
    // Disabling the component alone is enough to rule a camera out, and with none left the result
    // is null.
    s.find("Other")->get<Camera>()->enabled = false;
    EXPECT_EQ(main_camera(s), nullptr);
}

}  // namespace
}  // namespace hh
