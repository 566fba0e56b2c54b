#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "support/player_helpers.h"

namespace hh {
namespace {

using testing::BodyScene;

// The pitch a camera rotation holds, as the clamp measures it (negative looks up).
float pitch_of(const Quat& q) {
    // A turn by angle a about the x axis has x = sin(a/2) and w = cos(a/2), so twice the
    // arctangent of x / w gives a back, sign included: -10 degrees has x / w = -0.0875. This suits
    // the camera because yaw goes to the body. w must not be zero.
    return 2 * std::atan(q.x / q.w) * math::kRad2Deg;
}

struct Look : ::testing::Test {
    BodyScene t{nullptr};
    Cam_touch_zone& zone() { return *t.rig.look_zone; }
    CamRotation& look() { return *t.rig.look; }
    Input& input() { return t.e->input(); }
    Vec2 zone_centre() { return t.e->ui().rect_of(zone().object()).center(); }
    void frame() { t.e->run_frames(1); }
    // One frame of a finger dragged by DELTA on the look zone.
    void drag(Vec2 delta, int finger = 3) {
        // The press gets a frame of its own, so that the move is measured from a finger already
        // down. The lift is stepped too, so the next drag starts again from the centre.
        const Vec2 at = zone_centre();
        input().touch_down(finger, at);
        frame();
        input().touch_move(finger, at + delta);
        frame();
        input().touch_up(finger);
        frame();
    }
    void SetUp() override { t.seconds(0.2); }
};

TEST_F(Look, TheZoneTurnsAFingerDragIntoOneFramesDelta) {
    const Vec2 at = zone_centre();
    input().touch_down(3, at);
    frame();
    EXPECT_TRUE(zone().Pressed);
    EXPECT_EQ(zone().PointerId, 3);
    EXPECT_EQ(zone().TouchDist, Vec2(0, 0));
    input().touch_move(3, at + Vec2{30, -10});
    frame();
    EXPECT_EQ(zone().TouchDist, Vec2(30, -10));
    frame();
    EXPECT_EQ(zone().TouchDist, Vec2(0, 0));
    input().touch_up(3);
    frame();
    EXPECT_FALSE(zone().Pressed);
    EXPECT_EQ(zone().TouchDist, Vec2(0, 0));
}

TEST_F(Look, TheLookFingerIsFollowedByItsIdWhenAnEarlierFingerLifts) {
    // Finger 0 on the joystick, finger 1 looking; finger 0 lifts and finger 1 moves on.
    const Vec2 stick = t.e->ui().rect_of(t.stick().object()).center();
    const Vec2 at = zone_centre();
    input().touch_down(0, stick);
    input().touch_down(1, at);
    frame();
    // With finger 0 gone, finger 1 is the one touch left, but its id is still 1; looking it up by
    // its place among the touches would lose it.
    input().touch_up(0);
    frame();
    input().touch_move(1, at + Vec2{20, 0});
    frame();
    EXPECT_EQ(zone().TouchDist, Vec2(20, 0));
    // A pointer with a negative id is the mouse.
    input().touch_up(1);
    frame();
    input().mouse_move({100, 100});
    frame();
    zone().OnPointerDown(-1, {100, 100});
    input().mouse_move({110, 95});
    frame();
    EXPECT_EQ(zone().TouchDist, Vec2(10, -5));
}

TEST_F(Look, DragsTurnTheBodyRightAndTheCameraUp) {
    // Without smoothing the whole turn lands in the frame of the drag. At 0.5 degrees a pixel, 30
    // pixels make 15 degrees.
    look().smooth = false;
    look().camera_sens = 0.5f;
    drag({30, 0});
    EXPECT_NEAR(t.rig.body->euler_angles().y, 15, 1e-3f);  // a drag to the right turns right
    drag({0, 20});
    EXPECT_NEAR(pitch_of(t.rig.camera->local_rotation), -10, 1e-3f);  // a drag up looks up
    EXPECT_NEAR(t.rig.body->euler_angles().y, 15, 1e-3f);
    // Yaw has no limit.
    drag({720, 0});
    // 720 pixels make 360 degrees, one full turn, so the body ends at 15 degrees again.
    EXPECT_NEAR(t.rig.body->euler_angles().y, 15, 1e-2f);
}

TEST_F(Look, PitchStopsAtTheLimitsOfTheClamp) {
    look().smooth = false;
    look().camera_sens = 0.5f;
    drag({0, 300});  // 150 degrees up
    EXPECT_NEAR(pitch_of(t.rig.camera->local_rotation), look().minimumVert, 1e-3f);
    drag({0, -360});  // 180 down, from the upper limit
    EXPECT_NEAR(pitch_of(t.rig.camera->local_rotation), look().maximumVert, 1e-3f);
    // 100 pixels up are 50 degrees, counted from the limit itself: the part of the last drag
    // beyond the limit was dropped, not kept to be worked off first.
    drag({0, 100});
    EXPECT_NEAR(pitch_of(t.rig.camera->local_rotation), look().maximumVert - 50, 1e-3f);
}

TEST_F(Look, LookingWaitsWhileItIsNotAllowedAndMovesSmoothlyOtherwise) {
    look().camera_sens = 0.5f;
    t.pc().canLook = false;
    drag({30, 30});
    EXPECT_NEAR(t.rig.body->euler_angles().y, 0, 1e-4f);
    EXPECT_NEAR(pitch_of(t.rig.camera->local_rotation), 0, 1e-4f);

    // The drag made while looking was off must not be stored: from here the target is 15 degrees
    // of yaw, not 30.
    t.pc().canLook = true;
    const Vec2 at = zone_centre();
    input().touch_down(3, at);
    frame();
    input().touch_move(3, at + Vec2{30, 0});
    frame();
    // One frame covers smoothTime x frame time = 5/6 of the way to the target.
    EXPECT_NEAR(t.rig.body->euler_angles().y, 15 * 50.0f / 60, 0.1f);
    // The finger rests in this second frame, and the remaining 2.5 degrees shrink by 5/6 again, to
    // 15/36 or about 0.42.
    frame();
    EXPECT_NEAR(t.rig.body->euler_angles().y, 15 - 15 / 36.0f, 0.1f);
}

TEST(LookSensitivity, TheStoredSensitivityReplacesTheDefaultAtStart) {
    for (bool stored : {false, true}) {
        auto e = testing::engine_with_scene([](Scene& s) { build_player(s, {0, 0, 0}); });
        // The value is written before the scene loads, since the component takes it over as it
        // starts.
        if (stored) e->store().SetFloat("camera_sens", 0.3f);
        e->load_scene_now(0);
        e->run_frames(1);
        auto* look = e->scene().find("Player")->get<CamRotation>();
        EXPECT_FLOAT_EQ(look->camera_sens, stored ? 0.3f : 0.5f);
    }
}

TEST(HeadSway, TheCameraBobsAndStepsSoundWhileTheStickIsUsed) {
    BodyScene t(nullptr);
    t.seconds(0.3);
    AudioSource& source = *t.rig.steps->step_sound;
    const float rest = t.rig.sway->startPositionCamera;
    EXPECT_FLOAT_EQ(rest, PlayerRig::kCameraHeight);
    const int before = source.play_count();
    t.hold({0, 1});
    float low = rest, high = rest;
    for (int i = 0; i < 120; ++i) {
        t.e->run_frames(1);
        low = std::min(low, t.rig.camera->local_position.y);
        high = std::max(high, t.rig.camera->local_position.y);
    }
    EXPECT_GT(high - low, 0.002f);
    // 3 units a second x 5 = 15 radians a second: a step every 0.42 s of the two seconds.
    EXPECT_GE(source.play_count() - before, 4);
    EXPECT_LE(source.play_count() - before, 5);

    t.hold({0, 0});
    t.seconds(1);
    EXPECT_FLOAT_EQ(t.rig.sway->timer, 0);
    EXPECT_NEAR(t.rig.camera->local_position.y, rest, 1e-3f);
    // Counted after a second at rest, so a step that sounded while the stick was being let go does
    // not disturb the comparison.
    const int idle = source.play_count();
    t.seconds(1);
    EXPECT_EQ(source.play_count(), idle);

    // Blocked: no bob, no steps, however the stick is held.
    t.pc().BlockMoveAndLook();
    t.hold({0, 1});
    t.seconds(1);
    EXPECT_EQ(source.play_count(), idle);
    EXPECT_NEAR(t.rig.camera->local_position.y, rest, 1e-3f);
}

TEST(Footsteps, NeverTheSameClipTwiceInARowUnlessThereIsOnlyOne) {
    // No clips must play nothing, one clip has to repeat, and with two or more the neighbours must
    // differ.
    for (int clips : {0, 1, 2, 4}) {
        StepSounds* steps = nullptr;
        auto e = testing::engine_with_scene([&](Scene& s) {
            GameObject& o = s.create("Feet");
            steps = &o.add<StepSounds>();
            steps->step_sound = &o.add<AudioSource>();
            for (int i = 0; i < clips; ++i) {
                auto clip = std::make_shared<AudioClip>();
                clip->name = "step_" + std::to_string(i);
                clip->set_samples(std::vector<float>(100, 0.1f));
                steps->step_sounds_AR.push_back(clip);
            }
        });
        std::vector<int> played;
        for (int i = 0; i < 200; ++i) {
            steps->PlayOneStep();
            played.push_back(steps->previous_audioClip_ArID);
        }
        EXPECT_EQ(steps->step_sound->play_count(), clips == 0 ? 0 : 200) << clips;
        if (clips == 0) continue;
        std::vector<int> uses(static_cast<size_t>(clips), 0);
        for (size_t i = 0; i < played.size(); ++i) {
            ASSERT_GE(played[i], 0);
            ASSERT_LT(played[i], clips);
            ++uses[static_cast<size_t>(played[i])];
            if (clips > 1 && i > 0) {
                EXPECT_NE(played[i], played[i - 1]) << clips << " at " << i;
            }
        }
        // Over 200 steps each clip must come up at least once, so a choice stuck between two of
        // the four would show.
        for (int u : uses) EXPECT_GT(u, 0) << clips;
    }
}

}  // namespace
}  // namespace hh
