#include <gtest/gtest.h>

#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Translator.h"
#include "robot_ward.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::RobotWardEngine;
using testing::run_seconds;
using testing::run_until;

const Vec3 kInSight{0, 0.9f, 5};    // ahead of the electric robot, beyond its hearing
const Vec3 kInEarshot{0, 0.9f, 3};  // ahead of it and within its hearing

// ---- senses ----

TEST(RobotSenses, AHiddenPlayerIsHeardButNeitherSeenNorShot) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "hidden" : "in the open");
        RobotWardEngine w;
        w.plan.player_at = kInEarshot;
        w.load();
        w.w.hub->player_hid = hidden;
        // The ward's controller is disabled and just holds flags, so the test marks the player as
        // moving by hand.
        w.w.body->move_ON = true;
        run_seconds(*w.e, 1);
        Robot& r = w.w.e();
        // The value is 2 for a player who is seen, 1 for one who is noticed without being seen,
        // and 0 when the robot has let him go.
        EXPECT_EQ(r.robot_sees_player_ID, hidden ? 1 : 2);
        EXPECT_EQ(r.target, w.w.player) << "it goes after him either way";
        run_seconds(*w.e, 2.5);
        // The pool index starts at 0 and goes up with a shot, so it tells here whether the robot
        // fired within 3.5 seconds.
        EXPECT_EQ(r.current_pool_element_ID > 0, !hidden);
        EXPECT_EQ(w.w.blocked(), !hidden);
    }
}

TEST(RobotSenses, NoRobotStartsSeeingAPlayerHeldByEitherEffect) {
    for (const char* effect : {"electro", "grid"}) {
        SCOPED_TRACE(effect);
        RobotWardEngine w;
        w.load();
        w.w.hub->Robot_effect_block(effect);
        w.w.put_player(kInSight);
        run_seconds(*w.e, 1);
        // The player does stand in the sight volume; it is the effect that keeps the robot from
        // starting on him.
        EXPECT_TRUE(w.w.e().player_on_vision_TRIG);
        EXPECT_EQ(w.w.e().robot_sees_player_ID, 0);
        EXPECT_FALSE(w.w.e().shooting_ON);
    }
}

TEST(RobotSenses, ASightRegainedWithinTheShotDelayRunsOneShootingRoutine) {
    RobotWardEngine w;
    w.plan.player_at = kInSight;
    w.load();
    // A hit would hold the player and reset the sighting to 0, so the shots are sent over his
    // head.
    w.w.aim_away();
    Robot& r = w.w.e();
    r.walk_speed = 0;  // it stays where it is
    run_seconds(*w.e, 0.5);
    ASSERT_EQ(r.robot_sees_player_ID, 2);
    w.w.put_player({9, 0.9f, 5});  // out of its field of view: let go at once
    run_seconds(*w.e, 0.5);
    ASSERT_EQ(r.robot_sees_player_ID, 0);
    w.w.put_player(kInSight);
    run_seconds(*w.e, 0.3);
    ASSERT_EQ(r.robot_sees_player_ID, 2);
    // One shot every 2 s from the new sighting, none in between.
    run_seconds(*w.e, 1.5);
    // 1.8 seconds have passed since the player came back. A routine left from the first sighting
    // would have fired by now, as that sighting is at least 2.3 seconds old.
    EXPECT_EQ(r.current_pool_element_ID, 0) << "the old routine fired";
    run_seconds(*w.e, 0.4);
    EXPECT_EQ(r.current_pool_element_ID, 1);
    // With shots at about 2, 4 and 6 seconds after the return, 6.2 seconds make three.
    run_seconds(*w.e, 4);
    EXPECT_EQ(r.current_pool_element_ID, 3);
}

TEST(RobotSenses, ProjectilesLeaveThroughTheRobotsOwnVolumes) {
    RobotWardEngine w;
    w.plan.player_at = {0, 0.9f, 6};
    w.load();
    // Shots that meet its hearing and sight volumes: they start inside both.
    const RobotLayers layers;
    w.e->physics().set_layer_collision(layers.projectile, layers.pursuers.senses, true);
    w.w.e().walk_speed = 0;
    ASSERT_TRUE(run_until(
        *w.e, [&] { return w.w.e().current_pool_element_ID == 1; }, 3));
    run_seconds(*w.e, 0.3);
    GameObject& shot = *w.w.e().projectile_pool_AR[0];
    EXPECT_TRUE(shot.active_self());
    // Still active and more than a unit from the muzzle, the shot was not used up by the volumes
    // it started in.
    EXPECT_GT(glm::length(shot.position() - w.w.electro.fire_point->position()), 1.0f);
    EXPECT_TRUE(run_until(
        *w.e, [&] { return w.w.blocked(); }, 2));
    EXPECT_FALSE(shot.active_self());
}

TEST(RobotSenses, AShotOnAWallEndsWithoutEffect) {
    RobotWardEngine w;
    w.plan.player_at = {0, 0.9f, 6};
    // The wall's top is at 0.3 + 0.6 / 2 = 0.6, under the 0.9 height of the player's middle.
    w.plan.walls = {{{0, 0.3f, 4}, {3, 0.6f, 0.2f}}};  // low: the sight line passes over it
    w.load();
    w.w.e().walk_speed = 0;
    w.w.fx.target_point->local_position = {0, -0.85f, 0};  // aimed at his feet, behind the wall
    ASSERT_TRUE(run_until(
        *w.e, [&] { return w.w.e().current_pool_element_ID == 1; }, 3));
    run_seconds(*w.e, 1.5);
    EXPECT_FALSE(w.w.e().projectile_pool_AR[0]->active_self());
    EXPECT_FALSE(w.w.blocked());
}

// ---- switching off ----

TEST(RobotSwitch, BothButtonsSwitchItOffFor20SecondsThenOnThenGo2SecondsLater) {
    RobotWardEngine w;
    w.load();
    run_seconds(*w.e, 1);
    Robot& r = w.w.e();
    Robot_button& left = *w.w.electro.buttons[0];
    Robot_button& right = *w.w.electro.buttons[1];
    right.Button_function();
    EXPECT_TRUE(r.robot_ON) << "one button alone only hides itself";
    EXPECT_FALSE(right.object().active_self());
    left.Button_function();
    EXPECT_FALSE(r.robot_ON);
    EXPECT_FALSE(left.object().active_self());
    // Switched off, the robot stops and its tower hangs from another parent; the tower returns to
    // the robot and to its starting place when the walk begins.
    EXPECT_FLOAT_EQ(r.agent->speed, 0);
    EXPECT_EQ(r.robot_tower_TR->parent(), r.robot_tower_OFF_parent);
    r.Robot_OFF();  // water on a robot already off changes nothing
    run_seconds(*w.e, 19.9);
    EXPECT_FALSE(r.robot_ON);
    EXPECT_EQ(r.robot_animator->current_state(0), kRobotOff);
    run_seconds(*w.e, 0.2);
    EXPECT_TRUE(r.robot_ON);
    EXPECT_EQ(r.robot_animator->current_state(0), kRobotOn);
    EXPECT_TRUE(left.object().active_self() && right.object().active_self());
    EXPECT_FALSE(left.button_pressed || right.button_pressed);
    EXPECT_FLOAT_EQ(r.agent->speed, 0) << "waking";
    // This step ends at 21.9 seconds and the next at 22.1, on either side of the walk that is due
    // 2 seconds after the wake-up at 20.
    run_seconds(*w.e, 1.8);
    EXPECT_EQ(r.robot_tower_TR->parent(), r.robot_tower_OFF_parent);
    run_seconds(*w.e, 0.2);
    EXPECT_EQ(r.robot_tower_TR->parent(), &r.object());
    EXPECT_EQ(r.robot_tower_TR->local_position, r.start_tower_pos);
    EXPECT_FLOAT_EQ(r.agent->speed, r.walk_speed);
    EXPECT_EQ(r.robot_animator->current_state(0), kRobotWalk);
}

TEST(RobotSwitch, ASwitchOffWhileWakingCancelsThePendingWalk) {
    RobotWardEngine w;
    w.load();
    Robot& r = w.w.e();
    r.Robot_OFF();
    run_seconds(*w.e, 21);  // on again, still waking
    ASSERT_TRUE(r.robot_ON);
    r.Robot_OFF();  // water
    run_seconds(*w.e, 2);
    // The walk of the first wake-up was due at 22 seconds. At 23 the robot must still be off,
    // since a walk left pending would have set it moving.
    EXPECT_FALSE(r.robot_ON);
    EXPECT_FLOAT_EQ(r.agent->speed, 0);
    EXPECT_EQ(r.robot_tower_TR->parent(), r.robot_tower_OFF_parent);
    // Off again at 21, the robot wakes at 41 and walks at 43; this ends at 43.5.
    run_seconds(*w.e, 20.5);  // the second wake-up, and its walk
    EXPECT_TRUE(r.robot_ON);
    EXPECT_FLOAT_EQ(r.agent->speed, r.walk_speed);
}

// ---- the field and the net ----

TEST(RobotEffect, AHitHoldsThePlayerAndTurnsTheRobotThatFiredBackToPatrol) {
    RobotWardEngine w;
    w.plan.player_at = kInSight;
    w.plan.hub_knows_robots = false;  // only the shot knows who fired it
    w.load();
    ASSERT_TRUE(run_until(
        *w.e, [&] { return w.w.blocked(); }, 4));
    Robot& r = w.w.e();
    EXPECT_TRUE(w.w.fx.electro_effect->active_self());
    EXPECT_TRUE(w.w.fx.electro_release->object().active_self());
    EXPECT_FALSE(w.w.fx.grid_effect->active_self());
    EXPECT_EQ(r.robot_sees_player_ID, 0);
    EXPECT_FALSE(r.shooting_ON);
    EXPECT_NE(r.target, w.w.player);
}

TEST(RobotEffect, TheCountdownReleasesThePlayer10SecondsAfterTheBlock) {
    RobotWardEngine w;
    w.load();
    w.w.hub->Robot_effect_block("electro");
    Text& timer = *w.w.fx.electro_release->timer_text;
    EXPECT_EQ(timer.text, "10");
    run_seconds(*w.e, 9.9);
    EXPECT_TRUE(w.w.blocked());
    // With about 0.1 seconds left the text still reads 1, so the remaining time is rounded up.
    EXPECT_EQ(timer.text, "1");
    run_seconds(*w.e, 0.2);
    EXPECT_FALSE(w.w.blocked());
    EXPECT_FALSE(w.w.fx.electro_effect->active_self());
    EXPECT_FALSE(w.w.fx.electro_release->object().active_self());
}

struct OtherBlockCase {
    const char* name;
    bool before, during;  // something else blocks the player before the hit, or while held
};

TEST(RobotEffect, TheReleaseLeavesAPlayerBlockedBySomethingElseBlocked) {
    const OtherBlockCase cases[] = {
        {"nothing else", false, false},
        {"a puzzle viewpoint first", true, false},
        {"a death while held", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RobotWardEngine w;
        w.load();
        if (c.before) w.w.hub->Block_all_control();
        w.w.hub->Robot_effect_block("grid");
        run_seconds(*w.e, 3);
        if (c.during) w.w.hub->Block_all_control();
        // 3 + 7.5 seconds go past the 10-second countdown, so the effect is over and what still
        // blocks the player comes from the other cause alone.
        run_seconds(*w.e, 7.5);
        EXPECT_FALSE(w.w.fx.grid_effect->active_self());
        EXPECT_EQ(w.w.blocked(), c.before || c.during);
    }
}

TEST(RobotEffect, BothKindsHoldThePlayerAtOnceAndTheFirstReleaseEndsBoth) {
    RobotWardEngine w;
    w.plan.grid = testing::RobotPlan{{{3, 0, 0}, 0}, {}};
    // Halfway between the robots at x = 0 and x = 3, the player is in front of both.
    w.plan.player_at = {1.5f, 0.9f, 5};
    w.load();
    ASSERT_TRUE(run_until(
        *w.e,
        [&] { return w.w.fx.electro_effect->active_self() && w.w.fx.grid_effect->active_self(); },
        5));
    EXPECT_TRUE(w.w.blocked());
    EXPECT_EQ(w.w.e().robot_sees_player_ID, 0);
    EXPECT_EQ(w.w.g().robot_sees_player_ID, 0);
    // The limit is just over one countdown: whichever effect runs out first must take the other
    // with it.
    ASSERT_TRUE(run_until(
        *w.e, [&] { return !w.w.blocked(); }, 10.5));
    for (GameObject* o : {w.w.fx.electro_effect, w.w.fx.grid_effect,
                          &w.w.fx.electro_release->object(), &w.w.fx.grid_release->object()})
        EXPECT_FALSE(o->active_self()) << o->name;
}

struct ChargeCase {
    const char* name;
    const char* effect;
    const char* tool;
    const char* counter;
    int charges;
};

TEST(RobotEffect, AChargeReleasesAtOnceAndTheLastOneTakesTheToolAway) {
    const ChargeCase cases[] = {
        {"neutralizer, last charge", "electro", "Electroneutralizer", "Electroneutralizer_counter",
         1},
        {"neutralizer, two charges", "electro", "Electroneutralizer", "Electroneutralizer_counter",
         2},
        {"mesh cutter, last charge", "grid", "Mesh_cutter", "Mesh_cutter_counter", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RobotWardEngine w;
        // The keys must be saved before load(), as the inventory takes them over when the ward
        // starts.
        w.keys = {{c.tool, 1}, {c.counter, c.charges}};
        w.load();
        ASSERT_TRUE(w.w.inventory->Carries(c.tool));
        w.w.hub->Robot_effect_block(c.effect);
        run_seconds(*w.e, 1);
        auto* release =
            std::string(c.effect) == "electro" ? w.w.fx.electro_release : w.w.fx.grid_release;
        release->object().get<Button>()->click();
        EXPECT_FALSE(w.w.blocked());
        // With two charges one goes and the tool stays; with one the counter falls to 0, the
        // tool's key is cleared and the inventory loses it.
        const bool last = c.charges == 1;
        EXPECT_EQ(w.e->store().GetInt(c.counter), c.charges - 1);
        EXPECT_EQ(w.e->store().GetInt(c.tool), last ? 0 : 1);
        EXPECT_EQ(w.w.inventory->Carries(c.tool), !last);
    }
}

struct WrongToolCase {
    const char* effect;
    const char* held_counter;  // the other tool's charges
    int hint;
};

TEST(RobotEffect, TheWrongToolOffersTheRightOneAndKeepsThePlayerHeld) {
    const WrongToolCase cases[] = {
        {"electro", "Mesh_cutter_counter", 30},
        {"grid", "Electroneutralizer_counter", 49},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        RobotWardEngine w;
        w.keys = {{c.held_counter, 3}};
        w.load();
        w.w.hub->Robot_effect_block(c.effect);
        auto* release =
            std::string(c.effect) == "electro" ? w.w.fx.electro_release : w.w.fx.grid_release;
        Button& tap = *release->object().get<Button>();
        tap.click();
        EXPECT_TRUE(w.w.blocked());
        EXPECT_EQ(w.w.down_text->text, Translator::GetText(*w.e, c.hint));
        EXPECT_TRUE(release->shop_button->active_self());
        // The wrong tool's charges must not be spent by the tap.
        EXPECT_EQ(w.e->store().GetInt(c.held_counter), 3);
        run_seconds(*w.e, 3);
        tap.click();  // the shop button stays until 5 s after the last tap
        // The taps are at 0 and 3 seconds. A hiding timer left from the first tap would act at 5,
        // but the button has to be there at 7.9 and gone at 8.1.
        run_seconds(*w.e, 4.9);
        EXPECT_TRUE(release->shop_button->active_self());
        run_seconds(*w.e, 0.2);
        EXPECT_FALSE(release->shop_button->active_self());
        EXPECT_TRUE(w.w.blocked()) << "the countdown still runs";
    }
}

}  // namespace
}  // namespace hh
