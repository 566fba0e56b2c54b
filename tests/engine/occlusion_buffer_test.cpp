#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/occlusion_buffer.h"
#include "engine/render/projection.h"

namespace hh {
namespace {

// A phone-sized screen seen from POSITION towards TARGET (60 degrees vertical, near clip 5 cm).
CameraView camera(Vec3 position, Vec3 target) {
    CameraView view;
    view.position = position;
    view.rotation = math::look_rotation(target - position);
    view.screen = {1280, 720};
    return view;
}

// Standing in the middle of a room at eye height, looking straight down +Z.
CameraView standing() {
    return camera({0, 1.6f, 0}, {0, 1.6f, 10});
}

struct Occluder {
    Mat4 model{1};
    Vec3 lo{-0.5f}, hi{0.5f};
};

// A unit box scaled to SIZE, turned YAW degrees about +Y and placed at CENTRE, as a wall, floor
// or door would be.
Occluder block(Vec3 centre, Vec3 size, float yaw = 0) {
    const Mat4 turn = glm::rotate(Mat4(1), glm::radians(yaw), Vec3{0, 1, 0});
    return {glm::translate(Mat4(1), centre) * turn * glm::scale(Mat4(1), size)};
}

// The wall most cases look at: 4 m wide, 3 m high, 20 cm thick, spanning z 4.9 to 5.1.
Occluder wall() {
    return block({0, 1.5f, 5}, {4, 3, 0.2f});
}

// One frame: the occluders drawn as seen by VIEW.
void draw(OcclusionBuffer& buffer, const CameraView& view, const std::vector<Occluder>& occluders) {
    buffer.begin(view.view_projection(), view.position, view.near_clip, view.aspect());
    for (const Occluder& o : occluders) buffer.add_box(o.model, o.lo, o.hi);
    buffer.finish();
}

OcclusionBuffer picture(const CameraView& view, const std::vector<Occluder>& occluders) {
    OcclusionBuffer buffer;
    draw(buffer, view, occluders);
    return buffer;
}

struct Box {
    Vec3 lo, hi;
};

struct Case {
    const char* what;
    Box box;
    bool visible;
};

void expect_cases(const OcclusionBuffer& buffer, std::span<const Case> cases,
                  const std::string& where = "") {
    for (const Case& c : cases)
        EXPECT_EQ(buffer.visible(c.box.lo, c.box.hi), c.visible) << where << c.what;
}

TEST(OcclusionBuffer, WallHidesWhatIsWhollyBehindItAndNothingBesideIt) {
    const OcclusionBuffer buffer = picture(standing(), {wall()});
    // From the eye the wall's front edges bound it: 2 / 4.9 to each side, 1.4 / 4.9 above; these
    // are where those edges fall 8 m off.
    const float side = 8 * 2.0f / 4.9f, top = 1.6f + 8 * 1.4f / 4.9f;
    const Case cases[] = {
        {"behind its middle", {{-0.5f, 1, 8}, {0.5f, 2, 9}}, false},
        {"the same box in front of it", {{-0.5f, 1, 3}, {0.5f, 2, 4}}, true},
        {"beside it", {{5, 1, 8}, {6, 2, 9}}, true},
        {"above it", {{-0.5f, 4.5f, 8}, {0.5f, 5, 9}}, true},
        {"30 cm inside its right edge", {{1, 1, 8}, {side - 0.3f, 2, 9}}, false},
        {"30 cm inside its left edge", {{-side + 0.3f, 1, 8}, {-1, 2, 9}}, false},
        {"30 cm under its top", {{-0.5f, 2, 8}, {0.5f, top - 0.3f, 9}}, false},
    };
    expect_cases(buffer, cases);
}

TEST(OcclusionBuffer, BoxPeekingAScreenPixelPastAnEdgeStaysVisibleWhereverTheEdgeFalls) {
    // Boxes 8 m off reaching 1.5 cm past the wall's edges. A buffer pixel is five screen pixels,
    // about 4 cm on a wall 4.9 m off: the wall grows by tenths of that, so its edges fall at
    // every place within a pixel.
    const float peek = 0.015f;  // a little over one screen pixel, 8 m off
    const float to_8m = 8 / 4.9f;
    for (int step = 0; step < 10; ++step) {
        const float g = 0.004f * static_cast<float>(step);
        const OcclusionBuffer buffer =
            picture(standing(), {block({0, 1.5f, 5}, {4 + 2 * g, 3 + 2 * g, 0.2f})});
        const float right = (2 + g) * to_8m, top = 1.6f + (1.4f + g) * to_8m,
                    bottom = 1.6f - (1.6f + g) * to_8m;
        const Case cases[] = {
            {"past the right edge", {{1, 1, 8}, {right + peek, 2, 9}}, true},
            {"past the left edge", {{-right - peek, 1, 8}, {-1, 2, 9}}, true},
            {"over the top", {{-0.5f, 2, 8}, {0.5f, top + peek, 9}}, true},
            {"under the bottom", {{-0.5f, bottom - peek, 8}, {0.5f, 1, 9}}, true},
        };
        expect_cases(buffer, cases, "step " + std::to_string(step) + ": ");
    }
}

TEST(OcclusionBuffer, TurnedWallHidesWhatIsBehindIt) {
    const OcclusionBuffer buffer = picture(standing(), {block({0, 1.5f, 5}, {4, 3, 0.2f}, 35)});
    const Case cases[] = {
        {"behind it", {{-0.3f, 1.2f, 8}, {0.3f, 1.8f, 8.6f}}, false},
        {"between it and the eye", {{-0.3f, 1.2f, 2}, {0.3f, 1.8f, 2.6f}}, true},
    };
    expect_cases(buffer, cases);
}

TEST(OcclusionBuffer, NearerOccluderWinsWhereTwoOverlapInEitherOrder) {
    // A 1.2 m panel 3 m off in front of a long wall 10 m off.
    const Occluder panel = block({0, 1.5f, 3}, {1.2f, 1.2f, 0.1f});
    const Occluder far_wall = block({0, 1.5f, 10}, {20, 3, 0.2f});
    const Case cases[] = {
        {"between them, behind the panel", {{-0.2f, 1.3f, 5}, {0.2f, 1.7f, 5.4f}}, false},
        {"between them, beside the panel", {{2, 1, 5}, {2.5f, 2, 5.5f}}, true},
        {"behind both", {{-0.5f, 1, 12}, {0.5f, 2, 13}}, false},
    };
    expect_cases(picture(standing(), {panel, far_wall}), cases, "panel first: ");
    expect_cases(picture(standing(), {far_wall, panel}), cases, "wall first: ");

    // A side wall running away from the eye (z 3 to 15) through a tall end wall 6 m off: the
    // side wall's middle is farther than the end wall's, but its near end hides what is beyond.
    const Occluder side_wall = block({1, 1.5f, 9}, {0.2f, 3, 12});
    const Occluder end_wall = block({0, 1.6f, 6}, {10, 10, 0.2f});
    const Box beyond_side_wall{{1.3f, 1, 5.4f}, {1.5f, 2, 5.8f}};
    for (const auto& order : {std::vector{side_wall, end_wall}, std::vector{end_wall, side_wall}})
        EXPECT_FALSE(picture(standing(), order).visible(beyond_side_wall.lo, beyond_side_wall.hi));
}

TEST(OcclusionBuffer, DoorwayShowsWhatIsSeenThroughTheGap) {
    // Two wall pieces with a 1 m gap between x -0.5 and 0.5.
    const OcclusionBuffer buffer = picture(standing(), {block({-1.75f, 1.5f, 5}, {2.5f, 3, 0.2f}),
                                                        block({1.75f, 1.5f, 5}, {2.5f, 3, 0.2f})});
    const Case cases[] = {
        {"through the gap", {{-0.3f, 1, 8}, {0.3f, 2, 8.6f}}, true},
        {"far off, wider than the gap", {{-3, 1, 20}, {3, 2, 21}}, true},
        {"behind the left piece", {{-2.5f, 1, 8}, {-1.5f, 2, 9}}, false},
        {"behind the right piece", {{1.5f, 1, 8}, {2.5f, 2, 9}}, false},
    };
    expect_cases(buffer, cases);
}

TEST(OcclusionBuffer, PiecesMeetingEdgeToEdgeLeaveNoCrackAtTheSeam) {
    struct Seam {
        std::string what;
        CameraView view;
        Occluder a, b;
        Box behind;
    };
    const CameraView looking_down = camera({0, 1.6f, 0}, {0, 0, 4});
    std::vector<Seam> seams;
    // Upright seams at several places, so they fall at different spots within a pixel.
    for (const float x : {0.0f, 0.3f, -0.77f, 1.234f}) {
        const float left = x + 3, right = 3 - x;
        const float behind = x * 8.4f / 5;
        seams.push_back({"an upright seam at x " + std::to_string(x),
                         standing(),
                         block({x - left / 2, 1.5f, 5}, {left, 3, 0.2f}),
                         block({x + right / 2, 1.5f, 5}, {right, 3, 0.2f}),
                         {{behind - 0.4f, 1, 8}, {behind + 0.4f, 2, 8.8f}}});
    }
    seams.push_back({"a lintel over a door",
                     standing(),
                     block({0, 1, 5}, {4, 2, 0.2f}),
                     block({0, 2.5f, 5}, {4, 1, 0.2f}),
                     {{-0.5f, 2, 8}, {0.5f, 2.6f, 8.8f}}});
    seams.push_back({"two floor slabs under the eye",
                     looking_down,
                     block({-5, -0.1f, 5}, {10, 0.2f, 20}),
                     block({5, -0.1f, 5}, {10, 0.2f, 20}),
                     {{-0.5f, -1.5f, 3}, {0.5f, -0.5f, 4}}});
    seams.push_back({"a wall ending against a cross wall",
                     standing(),
                     block({-1.5f, 1.5f, 5}, {3, 3, 0.2f}),
                     block({0, 1.5f, 5}, {0.2f, 3, 3}),  // a cross wall running away from the eye
                     {{-1.2f, 1, 8}, {0.1f, 2, 8.8f}}});
    for (const Seam& s : seams) {
        const OcclusionBuffer buffer = picture(s.view, {s.a, s.b});
        EXPECT_FALSE(buffer.visible(s.behind.lo, s.behind.hi)) << s.what;
    }
}

TEST(OcclusionBuffer, FloorReachingBehindTheEyeHidesWhatIsUnderIt) {
    // The slab spans z -5 to 15 under the eye, so its corners lie behind the camera.
    const OcclusionBuffer buffer =
        picture(camera({0, 1.6f, 0}, {0, 0, 4}), {block({0, -0.1f, 5}, {20, 0.2f, 20})});
    const Case cases[] = {
        {"under the floor ahead", {{-0.5f, -1.5f, 3}, {0.5f, -0.5f, 4}}, false},
        {"standing on the floor", {{-0.5f, 0, 3}, {0.5f, 1, 4}}, true},
        {"under the floor, seen past its far edge", {{-0.5f, -1.5f, 30}, {0.5f, -0.5f, 31}}, true},
        // Boxes crossing the near plane are too close to judge from the picture.
        {"under the floor, reaching behind the eye", {{-0.3f, -3, -1}, {0.3f, -0.5f, 10}}, true},
        {"around the eye", {{-0.1f, 1.5f, -0.1f}, {0.1f, 1.7f, 0.1f}}, true},
    };
    expect_cases(buffer, cases);
}

// At the screen's edge the depth must still be pulled in by a neighbour beyond it.
TEST(OcclusionBuffer, BoxShowingInTheTopScreenRowIsNotHiddenByTheFloorUnderIt) {
    // Looking well down at a 100 m floor, so the floor fills the top of the screen too.
    const CameraView view = camera({0, 1.6f, 0}, {0, 0, 2});
    const OcclusionBuffer buffer = picture(view, {block({0, -0.1f, 0}, {100, 0.2f, 100})});
    // A rug on the floor whose front edge shows a pixel under the top of the screen, over the
    // floor it lies on.
    const Box rug{{-0.5f, 0, 10.4f}, {0.5f, 0.02f, 11.4f}};
    const float front_edge = view.world_to_screen({0, 0, rug.lo.z}).y;
    ASSERT_GT(front_edge, 718);
    ASSERT_LT(front_edge, 720);
    EXPECT_TRUE(buffer.visible(rug.lo, rug.hi));
}

TEST(OcclusionBuffer, BoxCrossingTheNearPlaneIsVisibleEvenBehindAWall) {
    const OcclusionBuffer buffer = picture(standing(), {wall()});
    // Mostly behind the wall, but its back end is behind the eye.
    EXPECT_TRUE(buffer.visible({-0.5f, 1, -1}, {0.5f, 2, 9}));
}

TEST(OcclusionBuffer, EyeInsideAnOccluderIsNotBlindedByIt) {
    // A turned 10 m block around the eye, and a wall well outside it.
    const OcclusionBuffer buffer = picture(
        standing(), {block({0, 1.5f, 0}, {10, 3, 10}, 20), block({0, 1.5f, 12}, {6, 3, 0.2f})});
    const Case cases[] = {
        {"inside the block, ahead", {{-0.3f, 1.3f, 2}, {0.3f, 1.9f, 2.6f}}, true},
        {"beyond the block", {{-0.5f, 1, 8}, {0.5f, 2, 9}}, true},
        {"behind the wall outside", {{-0.5f, 1, 15}, {0.5f, 2, 16}}, false},
    };
    expect_cases(buffer, cases);
}

TEST(OcclusionBuffer, WithoutOccludersOrOffScreenEverythingIsVisible) {
    const Case empty[] = {
        {"ahead", {{-0.5f, 1, 8}, {0.5f, 2, 9}}, true},
        {"far off", {{-0.5f, 1, 150}, {0.5f, 2, 151}}, true},
        {"around the eye", {{-0.1f, 1.5f, -0.1f}, {0.1f, 1.7f, 0.1f}}, true},
    };
    expect_cases(picture(standing(), {}), empty, "no occluders: ");

    // A wall filling the whole view: boxes beyond the screen's edges are the frustum's to drop.
    const OcclusionBuffer covered = picture(standing(), {block({0, 0, 5}, {100, 100, 0.2f})});
    const Case off_screen[] = {
        {"behind it, in view", {{-0.5f, 1, 8}, {0.5f, 2, 9}}, false},
        {"behind it, right of the screen", {{30, 1, 8}, {31, 2, 9}}, true},
        {"behind it, above the screen", {{-0.5f, 20, 8}, {0.5f, 21, 9}}, true},
        {"behind the eye", {{-0.5f, 1, -9}, {0.5f, 2, -8}}, true},
    };
    expect_cases(covered, off_screen, "wall filling the view: ");
}

TEST(OcclusionBuffer, ThinPanelOccludesFromEitherSide) {
    struct PanelCase {
        const char* what;
        Occluder panel;
        CameraView view;
        Box behind, before;
    };
    const Occluder flat_local{
        glm::translate(Mat4(1), Vec3{0, 1.5f, 5}), {-2, -1.5f, 0}, {2, 1.5f, 0}};
    const PanelCase cases[] = {
        {"scaled flat, seen from -z",
         block({0, 1.5f, 5}, {4, 3, 0}),
         standing(),
         {{-0.5f, 1, 8}, {0.5f, 2, 9}},
         {{-0.5f, 1, 2}, {0.5f, 2, 3}}},
        {"scaled flat, seen from +z",
         block({0, 1.5f, 5}, {4, 3, 0}),
         camera({0, 1.6f, 10}, {0, 1.6f, 0}),
         {{-0.5f, 1, 1}, {0.5f, 2, 2}},
         {{-0.5f, 1, 7}, {0.5f, 2, 8}}},
        {"flat local box, seen from -z",
         flat_local,
         standing(),
         {{-0.5f, 1, 8}, {0.5f, 2, 9}},
         {{-0.5f, 1, 2}, {0.5f, 2, 3}}},
        {"flat local box, seen from +z",
         flat_local,
         camera({0, 1.6f, 10}, {0, 1.6f, 0}),
         {{-0.5f, 1, 1}, {0.5f, 2, 2}},
         {{-0.5f, 1, 7}, {0.5f, 2, 8}}},
        {"turned a quarter, seen from +x",
         block({0, 1.5f, 5}, {4, 3, 0}, 90),
         camera({5, 1.6f, 5}, {0, 1.6f, 5}),
         {{-3, 1, 4.5f}, {-2, 2, 5.5f}},
         {{2, 1, 4.5f}, {3, 2, 5.5f}}},
        {"turned a quarter, seen from -x",
         block({0, 1.5f, 5}, {4, 3, 0}, 90),
         camera({-5, 1.6f, 5}, {0, 1.6f, 5}),
         {{2, 1, 4.5f}, {3, 2, 5.5f}},
         {{-3, 1, 4.5f}, {-2, 2, 5.5f}}},
    };
    for (const PanelCase& c : cases) {
        const OcclusionBuffer buffer = picture(c.view, {c.panel});
        EXPECT_FALSE(buffer.visible(c.behind.lo, c.behind.hi)) << c.what << ": behind";
        EXPECT_TRUE(buffer.visible(c.before.lo, c.before.hi)) << c.what << ": in front";
    }
}

TEST(OcclusionBuffer, BoxTouchingAnOccludersFaceFromTheFrontIsNotHidden) {
    const Case in_front[] = {
        {"resting against its face", {{-0.5f, 1, 4.4f}, {0.5f, 2, 4.9f}}, true},
        {"a poster flat on its face", {{-0.5f, 1, 4.9f}, {0.5f, 2, 4.9f}}, true},
        {"a poster 1 cm off its face", {{-0.5f, 1, 4.89f}, {0.5f, 2, 4.89f}}, true},
        {"half sunk into it", {{-0.5f, 1, 4.7f}, {0.5f, 2, 5}}, true},
    };
    expect_cases(picture(standing(), {wall()}), in_front, "head on: ");
    const CameraView aslant = camera({-3, 1.6f, 0}, {0, 1.5f, 5});
    expect_cases(picture(aslant, {wall()}), in_front, "aslant: ");

    // Pictures hung flat on the wall, all over it.
    for (const CameraView& view : {standing(), aslant}) {
        const OcclusionBuffer buffer = picture(view, {wall()});
        for (float x = -1.8f; x < 1.8f; x += 0.35f)
            for (float y = 0.1f; y < 2.8f; y += 0.3f)
                EXPECT_TRUE(buffer.visible({x, y, 4.9f}, {x + 0.1f, y + 0.1f, 4.9f}))
                    << "picture at " << x << ", " << y;
    }

    // Stains flat on a floor seen from above, where its depth changes down the screen.
    const OcclusionBuffer floor =
        picture(camera({0, 1.6f, 0}, {0, 0, 4}), {block({0, -0.1f, 5}, {20, 0.2f, 20})});
    for (float x = -1; x < 1; x += 0.3f)
        for (float z = 2; z < 10; z += 0.7f)
            EXPECT_TRUE(floor.visible({x, 0, z}, {x + 0.1f, 0, z + 0.1f}))
                << "stain at " << x << ", " << z;

    // Head on, the wall's front is 20 cm nearer than a box resting against its back.
    EXPECT_FALSE(picture(standing(), {wall()}).visible({-0.5f, 1, 5.1f}, {0.5f, 2, 5.6f}));
}

TEST(OcclusionBuffer, NewFrameForgetsTheLastOne) {
    OcclusionBuffer buffer;
    const Box ahead{{-0.5f, 1, 8}, {0.5f, 2, 9}}, near_side{{-0.5f, 1, 1}, {0.5f, 2, 2}};
    draw(buffer, standing(), {wall()});
    ASSERT_FALSE(buffer.visible(ahead.lo, ahead.hi));

    draw(buffer, standing(), {block({5, 1.5f, 5}, {4, 3, 0.2f})});
    EXPECT_TRUE(buffer.visible(ahead.lo, ahead.hi)) << "the wall has moved aside";

    draw(buffer, camera({0, 1.6f, 10}, {0, 1.6f, 0}), {wall()});
    EXPECT_TRUE(buffer.visible(ahead.lo, ahead.hi)) << "seen from the far side, it is in front";
    EXPECT_FALSE(buffer.visible(near_side.lo, near_side.hi)) << "and this one behind";

    draw(buffer, standing(), {});
    EXPECT_TRUE(buffer.visible(ahead.lo, ahead.hi)) << "no occluders this frame";
}

}  // namespace
}  // namespace hh
