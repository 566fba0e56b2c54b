#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/player/CamRotation.h"
#include "game/player/PhisController.h"
#include "game/player/PlayerLookAt.h"
#include "support/player_scene.h"

namespace hh {
namespace {

using testing::PlayerScene;

const Vec3 kSceneStart{-2, 0, -2};  // the scene puts the player's feet here

struct PlayerHubTest : ::testing::Test, PlayerScene {
    float yaw() { return math::euler_angles(rig.body->rotation()).y; }
    Vec2 flat_position() { return {rig.body->position().x, rig.body->position().z}; }
    // Wants every sign of a block at once, so a half-finished block fails.
    bool blocked() {
        return hub().block_all_control && !rig.controller->canMove && !rig.controller->canLook &&
               !object("Joystick").active_self() && !object("Inventory_Button").active_self();
    }
    // Not the opposite of blocked(): a state where only some of the controls are back fails both.
    bool free() {
        return !hub().block_all_control && rig.controller->canMove &&
               object("Joystick").active_self() && object("Inventory_Button").active_self();
    }
    float fade_alpha() { return object("Cameras_change_image").get<Image>()->color.a; }
    // The routine runs up to its first wait within this call, which is why tests can check
    // blocked() straight afterwards.
    void start(const std::string& name, Routine r) { hub().start_routine(name, std::move(r)); }
};

TEST_F(PlayerHubTest, TheStartRoutinePlacesThePlayerBySavedStateDeathScenePointOrSpawn) {
    // death_after is the "Death_ON" value expected after the start: 0 when the death has been
    // dealt with, 1 when it is left pending.
    struct Case {
        const char* name;
        int scene;
        int ghost, death;
        bool on_point, spawn;
        Vec2 where;  // x, z
        float yaw;
        int death_after;
    };
    // Every case saves position (3, 4) and yaw 90. So (-2, -2) means the save was ignored and the
    // scene's start kept, while a yaw of 90 shows that the saved facing was still used.
    const Case cases[] = {
        {"saved position", 1, 0, 0, false, false, {3, 4}, 90, 0},
        {"death in the house keeps the scene's start", 1, 0, 1, false, false, {-2, -2}, 90, 0},
        {"death on the second level respawns by the lift", 2, 0, 1, false, false, {16, -8}, 90, 0},
        {"ghost mode ignores the saved position but not the yaw",
         1,
         1,
         0,
         false,
         false,
         {-2, -2},
         90,
         0},
        {"ghost mode leaves a death alone", 2, 1, 1, false, false, {-2, -2}, 90, 1},
        {"the scene's point overrides the save, facing ahead",
         1,
         0,
         0,
         true,
         false,
         {-2, -2},
         0,
         0},
        {"the scene's point overrides the respawn", 2, 0, 1, true, false, {-2, -2}, 0, 0},
        {"a spawn point", 1, 0, 0, false, true, {5, -5}, 270, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This first build is needed to have a store to write to; the player under test is the one
        // made by the reload below.
        build(
            [&](Scene& s, PlayerScene& t) {
                PLAYER& hub = *t.ui.hub;
                hub.start_on_player_point = c.on_point;
                hub.startOnSpawnPoint = c.spawn;
                GameObject& spawn = s.create("Spawn_0");
                spawn.local_position = {5, 0.9f, -5};
                spawn.local_rotation = math::euler(0, 270, 0);
                hub.spawnPoints_AR = {&spawn};
            },
            c.scene, kSceneStart);
        // What Player_rot_Y gives the body when it is made is seen before the first frame.
        store().SetFloat("Player_pos_X", 3);
        store().SetFloat("Player_pos_Y", 1);
        store().SetFloat("Player_pos_Z", 4);
        store().SetFloat("Player_rot_Y", 90);
        store().SetInt("ghost_mode_ON", c.ghost);
        store().SetInt("Death_ON", c.death);
        // Loads the scene again so that the start routine runs with the keys already written.
        e->load_scene_now(c.scene);
        frames(1);
        EXPECT_NEAR(flat_position().x, c.where.x, 1e-3f);
        // The second component of flat_position() is the world's z, not a height.
        EXPECT_NEAR(flat_position().y, c.where.y, 1e-3f);
        EXPECT_EQ(store().GetInt("Death_ON"), c.death_after);
        frames(30);
        // Compared as a difference of angles, so 270 and -90 count as the same facing. The 30
        // frames give the look behaviour time to turn the body back if it still held an old yaw.
        EXPECT_NEAR(math::delta_angle(yaw(), c.yaw), 0, 0.1f) << "the look keeps the new facing";
    }
}

TEST_F(PlayerHubTest, TheOpeningHintComesAfterThreeSecondsOnlyOnce) {
    build();
    frames(1);
    seconds(2.9);
    EXPECT_EQ(down_text(), "");
    EXPECT_FALSE(object("down_text_prefab").active_self());
    seconds(0.2);
    EXPECT_EQ(down_text(), "You must find the key to escape from the house.");
    EXPECT_EQ(store().GetInt("Start_hint_in_house"), 1);
    // The hint stays for about seven seconds: it appears at 3 s, is still there at 9.9 s and is
    // gone by 10.2 s.
    seconds(6.8);
    EXPECT_TRUE(object("down_text_prefab").active_self());
    seconds(0.3);
    EXPECT_FALSE(object("down_text_prefab").active_self());

    // The saved key survives the load, so four seconds pass without the hint coming back.
    e->load_scene_now(1);
    seconds(4);
    EXPECT_EQ(down_text(), "");
}

TEST_F(PlayerHubTest, ANewHintReplacesTheShownOneAndOnlyItsHideTimeCounts) {
    build();
    // Marks the opening hint as already shown. The test runs for 3.6 s, so that hint would
    // otherwise appear at 3 s and replace the text being checked.
    store().SetInt("Start_hint_in_house", 1);
    frames(1);
    hub().Show_down_text(19, 2);
    seconds(1.5);
    hub().Show_down_text(7, 2);
    EXPECT_EQ(down_text(), "Closed!");
    // Now at 3.0 s. The first hint would have hidden the line at 2.0 s; the second is due to end
    // at 3.5 s, so the line is gone at 3.6 s.
    seconds(1.5);  // past the first hint's end
    EXPECT_TRUE(object("down_text_prefab").active_self());
    EXPECT_EQ(down_text(), "Closed!");
    seconds(0.6);
    EXPECT_FALSE(object("down_text_prefab").active_self());
    EXPECT_EQ(down_text(), "");
}

TEST_F(PlayerHubTest, AViewpointChangeBlocksAtOnceMovesBehindTheFadeAndTheReturnUndoesIt) {
    build([](Scene& s, PlayerScene&) {
        GameObject& vp = s.create("Viewpoint");
        vp.local_position = {2, 1.5f, 3};
        vp.local_rotation = math::euler(20, 45, 0);
    });
    frames(5);
    GameObject& cam = *ui.camera;
    GameObject& vp = object("Viewpoint");
    // Copied, because the camera object itself is about to move.
    const Vec3 eye = cam.position();
    const Quat look = cam.rotation();

    start("Change_camera_point_COR", hub().Change_camera_point_COR(&vp));
    EXPECT_TRUE(blocked());
    EXPECT_TRUE(rig.body->get<Rigidbody>()->is_kinematic);
    EXPECT_TRUE(hub().cameras_change_image_ON);
    // At 0.25 s the 0.2 s fade has reached its full colour but the camera has not moved; by 0.32 s
    // it has. The jump therefore happens while the image covers the view.
    seconds(0.25);
    EXPECT_NEAR(glm::length(cam.position() - eye), 0, 1e-4f) << "still fading out";
    EXPECT_FLOAT_EQ(fade_alpha(), hub().end_cam_change_color.a) << "a fade takes 0.2 s";
    seconds(0.07);
    EXPECT_NEAR(glm::length(cam.position() - vp.position()), 0, 1e-4f);
    EXPECT_TRUE(hub().cameras_change_image_OFF);
    seconds(0.35);
    EXPECT_FALSE(hub().cameras_change_image_OFF);
    EXPECT_FLOAT_EQ(fade_alpha(), hub().start_cam_change_color.a);
    EXPECT_TRUE(blocked()) << "the viewpoint is left only through the back button";

    hub().Button_Return_camera();
    seconds(0.25);
    EXPECT_TRUE(blocked());
    EXPECT_NEAR(glm::length(cam.position() - vp.position()), 0, 1e-4f);
    // On the way back control returns together with the jump, without waiting for the image to
    // clear.
    seconds(0.07);
    EXPECT_TRUE(free());
    EXPECT_NEAR(glm::length(cam.position() - eye), 0, 1e-3f);
    // Compares the viewing directions instead of the quaternions, since q and -q describe the same
    // rotation.
    EXPECT_NEAR(math::angle_between(cam.rotation() * Vec3{0, 0, 1}, look * Vec3{0, 0, 1}), 0,
                0.05f);
}

// A viewpoint taken from another one (a second tap that reached a prompt at the first) still
// leads back to the body: only the camera's place on the body is remembered.
TEST_F(PlayerHubTest, TheWayBackFromAViewpointTakenFromAnotherLeadsToTheBody) {
    build([](Scene& s, PlayerScene&) {
        s.create("Viewpoint_A").local_position = {2, 1.5f, 3};
        s.create("Viewpoint_B").local_position = {-2, 1, 4};
    });
    frames(5);
    GameObject& cam = *ui.camera;
    const Vec3 eye = cam.position();
    start("Change_camera_point_COR", hub().Change_camera_point_COR(&object("Viewpoint_A")));
    seconds(0.7);
    EXPECT_TRUE(hub().At_viewpoint());
    start("Change_camera_point_COR", hub().Change_camera_point_COR(&object("Viewpoint_B")));
    seconds(0.7);
    EXPECT_NEAR(glm::length(cam.position() - object("Viewpoint_B").position()), 0, 1e-4f);
    hub().Button_Return_camera();
    seconds(0.7);
    EXPECT_TRUE(free());
    EXPECT_FALSE(hub().At_viewpoint());
    EXPECT_NEAR(glm::length(cam.position() - eye), 0, 1e-3f);
}

TEST_F(PlayerHubTest, BlockingIsNotCountedAndHidesTheControls) {
    build();
    frames(2);
    hub().Block_all_control();
    hub().Block_all_control();
    EXPECT_TRUE(blocked());
    // One unblock undoes both blocks, so code that blocks inside another block will release the
    // outer one as well.
    hub().Unblock_all_control();
    EXPECT_TRUE(free());
    EXPECT_FALSE(rig.body->get<Rigidbody>()->is_kinematic);
}

TEST_F(PlayerHubTest, AFadeWaitsItsDelayHoldsEachColourAndEnds) {
    build();
    frames(2);
    // One second of delay, then two seconds for each colour. The image is full at 1.3 s, clear
    // again at 3.3 s, and the routine is over by 5.3 s.
    start("Fade_COR", hub().Fade_COR(1, 2));
    seconds(0.9);
    EXPECT_FALSE(hub().cameras_change_image_ON);
    EXPECT_FLOAT_EQ(fade_alpha(), 0);
    seconds(0.4);
    EXPECT_TRUE(hub().cameras_change_image_ON);
    EXPECT_FLOAT_EQ(fade_alpha(), 1);
    seconds(2);
    // The fade back is already finished here, yet the flag stays set until the second colour's
    // hold has run out.
    EXPECT_TRUE(hub().cameras_change_image_OFF);
    EXPECT_FLOAT_EQ(fade_alpha(), 0);
    seconds(2);
    EXPECT_FALSE(hub().cameras_change_image_OFF);
    EXPECT_FALSE(hub().cameras_change_image_ON);
}

TEST_F(PlayerHubTest, ATurretDeathDropsACameraAndReloadsTheSceneAfterThreeSeconds) {
    build();
    frames(2);
    // Taken as a baseline because building the scene has already loaded it.
    const int loads = e->scene_loads();
    GameObject& drop = *hub().death_phis_camera;
    start("Death_COR", hub().Death_COR());
    EXPECT_TRUE(blocked());
    EXPECT_FALSE(ui.camera->active_self());
    EXPECT_TRUE(drop.active_self());
    // Detached from its parent, so the camera falls on its own and is not carried along by the
    // player.
    EXPECT_EQ(drop.parent(), nullptr);
    const float height = drop.position().y;
    seconds(2.9);
    // Read before the reload, since the object belongs to the scene that is about to be replaced.
    EXPECT_LT(drop.position().y, height) << "it falls";
    EXPECT_EQ(e->scene_loads(), loads);
    seconds(0.2);
    EXPECT_EQ(e->scene_loads(), loads + 1) << "the ad is never ready, so at once";
    EXPECT_EQ(e->active_scene_index(), 1);
}

TEST_F(PlayerHubTest, WhileHiddenAOneFingerDragTurnsTheCamera) {
    build();
    frames(2);
    // Gives touch, move and release a frame each, so the whole distance arrives in a single frame
    // and the next drag starts with no finger down.
    auto drag = [&](float dx) {
        const float before = math::euler_angles(ui.camera->local_rotation).y;
        e->input().touch_down(0, {300, 600});
        frames(1);
        e->input().touch_move(0, {300 + dx, 600});
        frames(1);
        e->input().touch_up(0);
        frames(1);
        return math::delta_angle(before, math::euler_angles(ui.camera->local_rotation).y);
    };
    EXPECT_NEAR(drag(30), 0, 1e-3f);
    hub().player_hid = true;
    hub().Block_all_control();  // as in a hiding place
    // Pixels times frame time times 10: 30 / 60 * 10 = 5 degrees.
    EXPECT_NEAR(drag(30), 30 * (1.0f / 60) * 10, 0.01f);
}

// ---- the forced look ----

struct PlayerLookAtTest : PlayerHubTest {
    PlayerLookAt& look() { return *ui.look_at; }
    void build_with_target() {
        build([](Scene& s, PlayerScene&) { s.create("Target").local_position = {3, 3, 3}; });
        frames(2);
        // Looking down before the look.
        ui.camera->local_rotation = math::euler(30, 0, 0);
        // The look behaviour keeps a target rotation of its own, so it has to match the camera, or
        // the pitch set above would not last.
        rig.look->cameraTargetRot = ui.camera->local_rotation;
    }
    float off_target() {
        const Vec3 to = object("Target").position() - ui.camera->position();
        return math::angle_between(ui.camera->forward(), to);
    }
    // At rest means the camera is at its usual height and looks exactly where the body faces, with
    // no pitch left over.
    bool at_rest() {
        return glm::length(ui.camera->local_position - Vec3{0, 0.7f, 0}) < 1e-4f &&
               math::angle_between(ui.camera->rotation() * Vec3{0, 0, 1},
                                   rig.body->rotation() * Vec3{0, 0, 1}) < 0.05f;
    }
};

TEST_F(PlayerLookAtTest, TheLookEndsLevelAndFacingAheadWithControlBackEvenIfBlockedMeanwhile) {
    build_with_target();
    const float before = off_target();
    look().Look_at_target(&object("Target"), 1, 2);
    EXPECT_TRUE(blocked());
    seconds(0.5);
    EXPECT_LT(off_target(), before);
    // Blocks in the middle of the look. As blocks are not counted, the end of the look releases
    // this one too.
    hub().Block_all_control();
    seconds(0.55);
    EXPECT_FALSE(look().lookAt_ON);
    EXPECT_TRUE(at_rest());
    EXPECT_TRUE(free());
    frames(30);
    EXPECT_TRUE(at_rest()) << "the look behaviour must not bring the old pitch back";
}

// A capture's look may start while the camera is at a viewpoint; its end puts the camera on
// the body, and the prompts, out of play at the viewpoint, come back with it.
TEST_F(PlayerLookAtTest, ALookEndingAtAViewpointLeavesTheViewpoint) {
    build_with_target();
    start("Change_camera_point_COR", hub().Change_camera_point_COR(&object("Target")));
    seconds(0.7);
    ASSERT_TRUE(hub().At_viewpoint());
    look().Look_at_target(&object("Target"), 1, 2);
    seconds(1.05);
    EXPECT_TRUE(at_rest());
    EXPECT_TRUE(free());
    EXPECT_FALSE(hub().At_viewpoint());
}

TEST_F(PlayerLookAtTest, ATimeScaleOfZeroFreezesTheLook) {
    build_with_target();
    look().Look_at_target(&object("Target"), 1, 2);
    seconds(0.3);
    const Quat turned = ui.camera->rotation();
    e->set_time_scale(0);
    // None of these 240 frames may count towards the look. Only 0.3 s of it has passed, so the
    // 0.75 s after the pause bring it to 1.05 s, just past its end.
    e->run_frames(240);
    EXPECT_TRUE(look().lookAt_ON);
    // Exact equality is intended: with time stopped, not even a tiny turn is allowed.
    EXPECT_EQ(ui.camera->rotation(), turned);
    EXPECT_TRUE(blocked());
    e->set_time_scale(1);
    seconds(0.75);
    EXPECT_FALSE(look().lookAt_ON);
    EXPECT_TRUE(free());
}

TEST_F(PlayerLookAtTest, OfTwoOverlappingLooksTheFirstToEndStopsTheTurnAndTheSecondResetsAgain) {
    build_with_target();
    look().Look_at_target(&object("Target"), 1, 2);
    seconds(0.5);
    // The first look ends at 1.0 s and the second at 1.5 s. The check at 1.05 s falls between the
    // two.
    look().Look_at_target(&object("Target"), 1, 2);
    seconds(0.55);
    EXPECT_FALSE(look().lookAt_ON);
    EXPECT_TRUE(at_rest());
    EXPECT_TRUE(free());
    // A new block and a turned camera, set after the first look ended. The second look's end at
    // 1.5 s still resets the camera and lifts the block, although the block was not its own.
    hub().Block_all_control();
    ui.camera->local_rotation = math::euler(10, 5, 0);
    seconds(0.5);
    EXPECT_TRUE(at_rest());
    EXPECT_TRUE(free());
}

}  // namespace
}  // namespace hh

namespace hh {
namespace {

bool overlap(const Rect& a, const Rect& b) {
    // Strict comparisons, so rectangles that only share an edge do not overlap: 0 to 10 and 10 to
    // 20 are clear of each other.
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// The hint line must never cover what the thumbs rest on, in a phone held either way.
TEST_F(PlayerHubTest, TheHintLineKeepsClearOfTheStickAndTheButtonsInBothShapes) {
    build();
    frames(1);
    GameObject& line = object("down_text_prefab");
    for (const Vec2 screen : {Vec2{1080, 2400}, Vec2{2400, 1080}, Vec2{1280, 720}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        // The rectangles are worked out from the current size when asked for, so no frame has to
        // run after the change.
        e->ui().screen_size = screen;
        const Rect hint = e->ui().rect_of(line);
        EXPECT_GE(hint.x0, 0);
        EXPECT_LE(hint.x1, screen.x);
        EXPECT_FALSE(overlap(hint, e->ui().rect_of(object("Joystick"))));
        for (GameObject* o : e->ui().drawing_order(scene())) {
            // Buttons whose names begin with "Button_function_" are exempt, so a new button with
            // that prefix is not covered by this check.
            if (!o->get<Button>() || o->name.starts_with("Button_function_")) continue;
            EXPECT_FALSE(overlap(hint, e->ui().rect_of(*o))) << o->name;
        }
    }
}

}  // namespace
}  // namespace hh
