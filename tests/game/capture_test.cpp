#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/player/HeadSwing.h"
#include "game/pursuers/DeathPlayer_TRIG.h"
#include "grandfather_ward.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::run_seconds;
using testing::run_until;
using testing::WardEngine;

// The player stands in his reach, in front of him.
WardEngine face_to_face() {
    // Only the plan is filled in here. The caller may still change it, and must do so before
    // load(), which builds the scene from it.
    WardEngine w;
    w.plan.player_at = {0, 0.9f, 0.62f};
    w.plan.waypoints = {{"WP_hall", {5, 0, 5}, 0}, {"WP_kitchen", {-5, 0, 5}, 1}};
    return w;
}

// Looks the trigger up on each call, so after a scene load it gives the new scene's trigger. A
// reference kept across a load would point into the scene that is gone.
Mob_attack_TRIG& attack(const WardEngine& w) {
    return *w.w.g.attack;
}

// True from the first capture of the current scene onwards. A test that presets the counter must
// compare with an exact number instead, since this would be true at once.
bool caught(const WardEngine& w) {
    return attack(w).captures_counter > 0;
}

// ---- when he catches ----

struct NoCaptureCase {
    const char* name;
    // Two cases leave the cage shut, which keeps him from chasing. The other three open it and add
    // a single obstacle each.
    bool cage_open, walking, hidden, ghost, coughing;
};

TEST(Capture, NeedsHimChasingAnUnhiddenPlayerOutsideGhostModeWhileHeIsOn) {
    const NoCaptureCase cases[] = {
        {"unaware: the player is in the cage", false, false, false, false, false},
        {"investigating: heard, not seen", false, true, false, false, false},
        {"hidden", true, false, true, false, false},
        {"ghost mode", true, false, false, true, false},
        {"coughing", true, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WardEngine w = face_to_face();
        w.plan.cage_open = c.cage_open;
        w.plan.ghost = c.ghost;
        w.load();
        w.w.hub->player_hid = c.hidden;
        w.w.body->move_ON = c.walking;
        if (c.coughing) w.gf().Grandfather_OFF("beans_farting");
        run_seconds(*w.e, 2);
        EXPECT_FALSE(caught(w));
        EXPECT_FALSE(w.w.hub->block_all_control);
        if (c.walking) {
            EXPECT_EQ(w.gf().sees_player_ID, 1);
        }
    }
    // Chased first, then hidden or a ghost: he still chases, the check runs in his reach,
    // and it is the player's hiding or ghost mode alone that keeps the capture off.
    for (const char* hides_as : {"hidden", "ghost mode"}) {
        SCOPED_TRACE(std::string("chased, then ") + hides_as);
        WardEngine w = face_to_face();
        w.plan.player_at = {0, 0.9f, 4};  // in view, out of his reach
        w.load();
        w.gf().chase_speed = 0;  // he stays where he is
        ASSERT_TRUE(run_until(
            *w.e, [&] { return w.gf().sees_player_ID == 2; }, 0.5));
        if (std::string(hides_as) == "hidden")
            w.w.hub->player_hid = true;
        else
            w.w.hub->ghost_mode_ON = true;
        w.w.put_player({0, 0.9f, 0.62f});
        run_seconds(*w.e, 0.15);
        EXPECT_TRUE(attack(w).sees_player_check);
        EXPECT_EQ(w.gf().sees_player_ID, 2);
        run_seconds(*w.e, 2);
        EXPECT_FALSE(caught(w));
    }
    WardEngine w = face_to_face();
    w.load();
    EXPECT_TRUE(run_until(
        *w.e, [&] { return caught(w); }, 0.5));
}

TEST(Capture, RunsItsSequenceAndOpensTheMenuAfterFourPointNineSeconds) {
    WardEngine w = face_to_face();
    w.load();
    // The pistol and its button are made by hand and entered in the hub's arrays, so that the
    // capture has something to switch off.
    GameObject& pistol = w.e->scene().create("Water_pistol_in_hand");
    GameObject& button = w.e->scene().create("Water_pistol_shot_button");
    w.w.hub->weapons_AR = {&pistol};
    w.w.hub->weapon_buttons_AR = {&button};
    ASSERT_TRUE(run_until(
        *w.e, [&] { return caught(w); }, 0.5));
    Grandfather& g = w.gf();
    Mob_attack_TRIG& a = attack(w);
    EXPECT_TRUE(w.w.hub->block_all_control);
    EXPECT_TRUE(g.agent->isStopped);
    EXPECT_FALSE(pistol.active_self());
    EXPECT_FALSE(button.active_self());
    EXPECT_TRUE(a.cam_move_ON);
    EXPECT_FALSE(a.object().get<Collider>()->enabled());
    EXPECT_TRUE(a.capture_sound->isPlaying());
    EXPECT_FALSE(a.game_over_sound->isPlaying());
    EXPECT_TRUE(w.w.look->lookAt_ON);
    // Measured at the moment of capture, before the pull has had time to act, and compared again
    // about four seconds later.
    const float hand_gap =
        glm::length(w.w.camera->position() - a.player_cam_hand_point->position());
    // The capture has been noticed, but the animator needs a tick before its current state can be
    // read as the strike.
    w.e->tick(kFrame);
    EXPECT_EQ(g.mob_animator->current_state(0), "Attack");

    // One frame and 3.95 s is still short of the punch. The next 0.1 s crosses it, so the two play
    // counts pin the sound to about 4 s after the capture.
    run_seconds(*w.e, 3.95);
    EXPECT_EQ(a.punch_sound->play_count(), 0);
    EXPECT_LT(glm::length(w.w.camera->position() - a.player_cam_hand_point->position()), hand_gap);
    EXPECT_TRUE(w.w.hub->cameras_change_image_ON);  // the fade started at 3.9 s
    run_seconds(*w.e, 0.1);
    EXPECT_EQ(a.punch_sound->play_count(), 1);
    EXPECT_FALSE(w.w.menu.menu->active_self());
    // About 4.05 s have passed, so a limit of 0.95 s more lets the menu come no later than about 5
    // s. That leaves a small margin over the expected 4.9 s.
    ASSERT_TRUE(run_until(
        *w.e, [&] { return w.w.menu.menu->active_self(); }, 0.95));
    EXPECT_EQ(w.e->time_scale(), 0);
    // Whatever the capture wrote to the store must be saved by the time the menu shows, because
    // the player may quit from there.
    EXPECT_FALSE(w.e->store().HasUnsavedChanges());
    // Frozen: the camera pull stands still behind the menu.
    const Vec3 cam = w.w.camera->position();
    w.e->run_frames(30);
    EXPECT_EQ(w.w.camera->position(), cam);
    // The player stood in his reach for the whole sequence, and that still counts as one capture.
    EXPECT_EQ(a.captures_counter, 1);
}

// Wherever in his reach the player is caught, the camera pulled toward his hand never ends
// up inside him: it keeps farther from his middle than his body's radius and the camera's
// near plane.
TEST(Capture, TheCameraStaysOutsideHisBodyWhileItIsPulled) {
    // Straight ahead, then off to either side and closer in, since the path of the pull depends on
    // where the player stands.
    const Vec3 caught_at[] = {{0, 0.9f, 0.62f}, {-0.4f, 0.9f, 0.55f}, {0.45f, 0.9f, 0.5f}};
    for (const Vec3& at : caught_at) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.z));
        WardEngine w = face_to_face();
        w.plan.player_at = at;
        w.load();
        ASSERT_TRUE(run_until(
            *w.e, [&] { return caught(w); }, 0.5));
        // Read once, because his agent is stopped by the capture and he is expected to stay where
        // he is.
        const Vec3 middle = w.gf().object().position();
        float nearest = 10;
        // Steps frame by frame and ends at 4.8 s, just before the menu freezes time, so that a
        // brief dip into his body is not missed between two samples.
        for (double t = 0; t < 4.8; t += kFrame) {
            w.e->tick(kFrame);
            Vec3 off = w.w.camera->position() - middle;
            // Dropping the height leaves the distance from his vertical axis, so a camera above or
            // below his middle is not counted as clear of him.
            off.y = 0;
            nearest = std::min(nearest, glm::length(off));
        }
        EXPECT_GT(nearest, 0.35f);
    }
}

TEST(Capture, AQuickStepOutAndBackInStillCatchesOnlyOnce) {
    WardEngine w = face_to_face();
    w.load();
    run_seconds(*w.e, 0.05);  // in his reach: the first check runs
    const Vec3 in_reach = w.w.player->position();
    w.w.put_player({0, 0.9f, 2});  // out and back within one check: two checks run
    // One fixed step lets physics see the player outside, so putting him back is a new entry while
    // the first check is still pending.
    w.e->tick(Time::kFixedDelta);
    w.w.put_player(in_reach);
    ASSERT_TRUE(run_until(
        *w.e, [&] { return caught(w); }, 0.5));
    // Gives the second check time to finish. If it did not notice that a capture is already under
    // way, the counter would reach 2 here.
    run_seconds(*w.e, 0.5);
    EXPECT_EQ(attack(w).captures_counter, 1);
}

TEST(Capture, TheFifthCaptureOfTheSceneAlsoSoundsTheEnd) {
    // The counter goes from 3 to 4, from 4 to 5 and from 5 to 6. Only the middle run plays the
    // game over sound, so the condition is exactly five, not five or more.
    for (int before : {3, 4, 5}) {
        SCOPED_TRACE(before + 1);
        WardEngine w = face_to_face();
        w.load();
        // Set after load(), as a freshly loaded scene starts its counter at zero.
        attack(w).captures_counter = before;
        ASSERT_TRUE(run_until(
            *w.e, [&] { return attack(w).captures_counter == before + 1; }, 0.5));
        EXPECT_EQ(attack(w).game_over_sound->isPlaying(), before + 1 == 5);
        EXPECT_TRUE(attack(w).capture_sound->isPlaying());
    }
}

TEST(Capture, StrikesAlternateAcrossSceneLoads) {
    WardEngine w = face_to_face();
    w.load();
    // Two full rounds. The strike order has to outlive the scene, while the counter checked at the
    // end of each pass does not.
    for (const char* strike : {"Attack", "Head_attack", "Attack", "Head_attack"}) {
        SCOPED_TRACE(strike);
        ASSERT_TRUE(run_until(
            *w.e, [&] { return caught(w); }, 0.5));
        w.e->tick(kFrame);
        EXPECT_EQ(w.gf().mob_animator->current_state(0), strike);
        w.e->load_scene_now(1);  // a new scene: a new counter, the same strike order
        w.e->tick(kFrame);
        EXPECT_EQ(attack(w).captures_counter, 0);
    }
}

// ---- after the capture ----

TEST(Capture, OneMoreTryPutsThePlayerInTheShutCageAndHimBackOnPatrol) {
    WardEngine w = face_to_face();
    w.load();
    // Exactly the price: the purchase leaves 0, and the next test shows that 9 coins are refused.
    w.e->store().SetInt("Money", 10);
    // The limit of 5.5 s covers up to 0.5 s until the capture and the 4.9 s sequence after it.
    ASSERT_TRUE(run_until(
        *w.e, [&] { return w.w.menu.menu->active_self(); }, 5.5));
    Button* buy = w.e->ui().find_button(w.e->scene(), "Button_Buy_one_more_try");
    ASSERT_NE(buy, nullptr);
    // The click is only queued; the next tick handles it. Time is frozen at this point, so this
    // also shows that the menu takes input at a time scale of 0.
    w.e->ui().queue_click(*buy);
    w.e->tick(kFrame);

    Grandfather& g = w.gf();
    EXPECT_EQ(w.e->store().GetInt("Money"), 0);
    EXPECT_EQ(w.e->time_scale(), 1);
    EXPECT_FALSE(w.w.menu.menu->active_self());
    EXPECT_EQ(w.e->store().GetInt("Cage_open"), 0);
    EXPECT_FALSE(w.e->store().HasUnsavedChanges());
    EXPECT_FALSE(w.w.cage->object().active_self());  // as the scene had it
    EXPECT_LT(glm::length(w.w.player->position() - w.w.course.cage_point->position()), 0.01f);
    EXPECT_EQ(g.sees_player_ID, 0);
    EXPECT_FALSE(g.look_on_player);
    EXPECT_FALSE(attack(w).cam_move_ON);
    EXPECT_TRUE(attack(w).object().get<Collider>()->enabled());
    // Either waypoint is accepted, since the test does not fix which one he picks. The same goes
    // for the capture points below.
    const std::string target = w.w.target_name();
    EXPECT_TRUE(target == "WP_hall" || target == "WP_kitchen") << target;
    bool at_capture_point = false;
    for (auto* p : w.w.course.after_capture_points)
        at_capture_point |= glm::length(g.object().position() - p->position()) < 0.05f;
    EXPECT_TRUE(at_capture_point);
    // His agent rests for the first second, then he walks.
    EXPECT_FALSE(g.agent->enabled());
    // Together with the frame of the click this stays just under one second, and the 0.1 s that
    // follows goes past it.
    run_seconds(*w.e, 0.95);
    EXPECT_FALSE(g.agent->enabled());
    EXPECT_LT(glm::length(g.agent->velocity()), 1e-4f);
    run_seconds(*w.e, 0.1);
    EXPECT_TRUE(g.agent->enabled());
    run_seconds(*w.e, 0.5);
    EXPECT_GT(glm::length(g.agent->velocity()), 0.1f);
    EXPECT_FLOAT_EQ(g.agent->speed, g.walk_speed);
    // Control came back with the end of the look.
    EXPECT_FALSE(w.w.hub->block_all_control);
    // In the cage he no longer chases the player.
    w.w.put_player(g.object().position() + g.object().forward() * 3.0f + Vec3{0, 0.9f, 0});
    // The player is 3 units in front of him and half a second goes by, the span in which he must
    // catch someone when the cage is open. A value of 2 would mean a chase.
    run_seconds(*w.e, 0.5);
    EXPECT_NE(g.sees_player_ID, 2);
}

TEST(Capture, OneMoreTryWithoutTheCoinsOnlySaysSo) {
    WardEngine w = face_to_face();
    w.load();
    // One coin short of the price. Everything below must stay as it was, apart from the message.
    w.e->store().SetInt("Money", 9);
    ASSERT_TRUE(run_until(
        *w.e, [&] { return w.w.menu.menu->active_self(); }, 5.5));
    w.w.shop->Button_Buy_one_more_try();
    w.e->tick(kFrame);
    EXPECT_EQ(w.w.down_text->text, "Not enough money.");
    EXPECT_EQ(w.e->store().GetInt("Money"), 9);
    EXPECT_EQ(w.e->time_scale(), 0);
    EXPECT_TRUE(w.w.menu.menu->active_self());
    // The cage must not be saved as shut, since that is part of what a paid try does.
    EXPECT_NE(w.e->store().GetInt("Cage_open"), 0);
}

TEST(Capture, StartingOverShowsGameOverForFiveSecondsThenResetsTheRun) {
    WardEngine w = face_to_face();
    w.load();
    w.e->store().SetInt("No_ads", 1);  // straight to the end of the run, no video first
    w.e->store().SetFloat("Grandfather_pos_X", -3);
    ASSERT_TRUE(run_until(
        *w.e, [&] { return w.w.menu.menu->active_self(); }, 5.5));
    Button* over = w.e->ui().find_button(w.e->scene(), "Button_Start_over");
    ASSERT_NE(over, nullptr);
    w.e->ui().queue_click(*over);
    w.e->tick(kFrame);
    EXPECT_TRUE(w.w.menu.game_over->active_self());
    EXPECT_EQ(w.e->time_scale(), 1);
    // The run is lost the moment the player gives up: reset and saved at once, so no save
    // while the panel shows (a quit, say) can bring it back.
    EXPECT_FLOAT_EQ(w.e->store().GetFloat("Grandfather_pos_X"), 7);
    EXPECT_EQ(w.e->store().GetInt("Capture_pending"), 0);
    EXPECT_FALSE(w.e->store().HasUnsavedChanges());
    run_seconds(*w.e, 4.9);
    EXPECT_EQ(w.e->active_scene_index(), 1);
    run_seconds(*w.e, 0.2);
    EXPECT_EQ(w.e->active_scene_index(), 0);
    EXPECT_FLOAT_EQ(w.e->store().GetFloat("Grandfather_pos_X"), 7);  // the run starts afresh
}

// ---- deaths ----

// Test stand-in for a trap: only its type name matters.
class Trap : public Behaviour {
    HH_BEHAVIOUR(Trap)
};

// Puts the player 10 units along Z, away from the place where he is caught, and adds what a death
// needs. The pointers lead into the loaded scene, so they go stale when it loads again; SetUp()
// makes the ward anew and sets them afresh.
struct Deaths : ::testing::Test {
    WardEngine w;
    DeathPlayer_TRIG* death = nullptr;
    GameObject* death_camera = nullptr;
    Image* black = nullptr;

    void SetUp() override {
        w.plan.player_at = {0, 0.9f, 10};
        // Runs while the scene is being built, so black is valid only after load(), which is why
        // the death volume is wired up further down.
        w.plan.extra = [this](Scene& scene) {
            GameObject& saw = scene.create("Trap_saw");
            saw.add<Trap>();
            // The tag and the collider are on the child while the Trap sits on its parent. A hit
            // therefore has to look up the hierarchy to stop the trap.
            GameObject& blade = scene.create("Saw_blade", &saw);
            blade.tag = "Player_hit_weapon";
            blade.local_position = {3, 0.9f, 10};
            // Kinematic, so gravity leaves the blade alone and it moves only when a test places
            // it.
            blade.add<Rigidbody>().is_kinematic = true;
            blade.add<BoxCollider>().size = {0.6f, 0.6f, 0.05f};
            blade.add<AudioSource>().clip = scene.engine().audio().clip("impact");
            GameObject& overlay = scene.create("Death_black_image");
            black = &overlay.add<Image>();
            overlay.SetActive(false);
        };
        w.load();
        Scene& scene = w.e->scene();
        // A child of the player, so the volume goes wherever he goes.
        GameObject& volume = scene.create("Death_player_TRIG", w.w.player);
        volume.tag = "Death_player_TRIG";
        volume.add<CapsuleCollider>().is_trigger = true;
        death = &volume.add<DeathPlayer_TRIG>();
        death->death_black_image_obj = scene.find_any("Death_black_image");
        death->death_black_IMAGE = black;
        // Starts as an inactive child of the player's camera, as the death has to both detach it
        // and switch it on.
        death_camera = &scene.create("Death_phis_camera", w.w.camera);
        death_camera->SetActive(false);
        w.w.hub->death_phis_camera = death_camera;
        w.w.player->add<HeadSwing>();
        // Lets the added behaviours start before a test acts on them.
        w.e->tick(kFrame);
    }
    GameObject& blade() const { return *w.e->scene().find("Saw_blade"); }
};

TEST_F(Deaths, ATrapWeaponKillsOnceAndTheStartMenuFollowsThreeSecondsLater) {
    w.e->store().SetInt("Money", 33);
    blade().set_position(w.w.player->position());
    run_seconds(*w.e, 0.05);
    EXPECT_FALSE(blade().get<Collider>()->enabled());
    EXPECT_FALSE(w.e->scene().find("Trap_saw")->get<Trap>()->enabled());
    EXPECT_EQ(blade().get<AudioSource>()->play_count(), 1);
    EXPECT_TRUE(w.w.hub->block_all_control);
    EXPECT_FALSE(w.w.camera->active_self());
    EXPECT_TRUE(death_camera->active_in_hierarchy());
    // The player's own camera is switched off, and an inactive parent would hide its children. The
    // death camera can only be active once it has been detached.
    EXPECT_EQ(death_camera->parent(), nullptr);
    // The blade swings out and back in: it is harmless now.
    blade().set_position({3, 0.9f, 10});
    run_seconds(*w.e, 0.2);
    blade().set_position(w.w.player->position());
    run_seconds(*w.e, 0.2);
    EXPECT_EQ(blade().get<AudioSource>()->play_count(), 1);
    // The spans add up to 0.05 + 0.2 + 0.2 + 2.5 = 2.95 s, just short of three seconds. The last
    // 0.2 s brings the total to 3.15 s.
    run_seconds(*w.e, 2.5);
    EXPECT_EQ(w.e->active_scene_index(), 1);
    run_seconds(*w.e, 0.2);
    EXPECT_EQ(w.e->active_scene_index(), 0);
    EXPECT_EQ(w.e->store().GetInt("Money"), 33);  // nothing is reset
}

TEST_F(Deaths, OtherBodiesInTheDeathVolumeAreHarmless) {
    GameObject& ball = w.e->scene().create("Ball");
    // Placed right inside the death volume but without the weapon tag, so that the tag alone makes
    // the difference.
    ball.local_position = w.w.player->position();
    ball.add<Rigidbody>().is_kinematic = true;
    ball.add<SphereCollider>();
    run_seconds(*w.e, 0.2);
    EXPECT_FALSE(w.w.hub->block_all_control);
    EXPECT_TRUE(ball.get<Collider>()->enabled());
}

TEST_F(Deaths, SlowMotionDeathsFadeToBlackAndStartTheSceneAgain) {
    struct Case {
        const char* name;
        bool capture;
        float scale;
    };
    for (const Case c : {Case{"hit", false, 0.3f}, Case{"capture", true, 0.15f}}) {
        SCOPED_TRACE(c.name);
        // The first case ended by loading the scene again, which left the fixture's pointers
        // stale. The second case needs a new ward.
        if (c.capture) SetUp();
        // Read after SetUp(), which loads a scene itself.
        const int loads = w.e->scene_loads();
        c.capture ? death->PlayerCaptureDeath() : death->PlayerHitDeath();
        EXPECT_FLOAT_EQ(static_cast<float>(w.e->time_scale()), c.scale);
        EXPECT_TRUE(death->death_black_image_obj->active_self());
        EXPECT_FALSE(w.w.hub->enabled());
        EXPECT_TRUE(w.w.player->get<Rigidbody>()->is_kinematic);
        // Both deaths stop the hub and the player's body. Only the hit also switches off the head
        // swing and the capsule.
        EXPECT_EQ(w.w.player->get<HeadSwing>()->enabled(), c.capture);
        EXPECT_EQ(w.w.player->get<CapsuleCollider>()->enabled(), c.capture);
        EXPECT_FALSE(death->object().get<Collider>()->enabled());
        // The fade runs in slowed time, so the wait is divided by the scale: 0.35 s of game time
        // takes about 1.17 s at 0.3 and 2.33 s at 0.15.
        run_seconds(*w.e, 0.35 / c.scale);
        EXPECT_GT(black->color.a, 0.3f);
        EXPECT_LT(black->color.a, 0.9f);
        run_until(
            *w.e, [&] { return w.e->scene_loads() > loads; }, 0.5 / c.scale + 0.1);
        // Exactly one load, so the end of the fade does not trigger it twice.
        EXPECT_EQ(w.e->scene_loads(), loads + 1);
        EXPECT_EQ(w.e->active_scene_index(), 1);
        // Slow motion must be lifted, or the new scene would start at the slowed pace.
        EXPECT_EQ(w.e->time_scale(), 1);
    }
}

}  // namespace
}  // namespace hh
