#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/navigation.h"
#include "engine/save/save_store.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui.h"
#include "game/core/Global.h"
#include "game/core/scene_ids.h"
#include "game/player/CamRotation.h"
#include "game/puzzles/Challenge_room_base.h"
#include "game/puzzles/Challenge_room_door_TRIG.h"
#include "scenes/scenes.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::kFrame;
using testing::quiet_config;
using testing::run_seconds;
using testing::run_until;

constexpr double kPastLoadingCover = 3.1;
constexpr double kRunTimeLimit = 150;  // game seconds for eleven rooms on foot
constexpr float kCornerReached = 0.35f;
constexpr int kReplanFrames = 60;

// A player who has been in the house: coins, a saved place there, and the challenge found.
struct ChallengeRunTest : ::testing::Test {
    std::unique_ptr<Engine> e;

    void start_from_the_menu(std::uint64_t seed) {
        e = std::make_unique<Engine>(quiet_config(seed));
        register_game_scenes(*e);
        e->load_scene_now(kStartMenu);
        e->run_frames(2);
        SaveStore& s = e->store();
        s.SetInt("Start_hint_in_house", 1);
        s.SetInt("Challenge_room_unlocked", 1);
        s.SetInt("Money", 40);
        s.SetInt("last_loaded_level", 1);
        s.SetInt("Door_basement", 1);
        s.SetFloat("Player_pos_X", 3.5f);
        tap("Button_Challenge");
        ASSERT_EQ(e->active_scene_index(), 3);
    }
    void tap(const std::string& name) {
        Button* b = e->ui().find_button(e->scene(), name);
        ASSERT_NE(b, nullptr) << name;
        e->ui().queue_click(*b);
        e->tick(kFrame);
    }
    GameObject& player() { return *e->scene().find_with_tag("Player"); }
    Vec3 final_door_inside() {
        for (auto* t : e->scene().find_objects_of_type<Challenge_room_door_TRIG>())
            if (t->final_door) return t->object().position() - t->object().forward() * 0.5f;
        ADD_FAILURE() << "no final door";
        return {};
    }

    // Walks the player along the walkable mesh to the final door, steering the look and
    // holding the stick as a finger would, until the run ends and the start menu loads.
    bool walk_to_the_final_door() {
        const Vec3 goal = final_door_inside();
        std::vector<Vec3> path;
        size_t next = 0;
        for (int frame = 0; frame < kRunTimeLimit / kFrame; ++frame) {
            if (e->active_scene_index() != 3) return true;
            const Vec3 at = player().position();
            if (frame % kReplanFrames == 0) {
                path = e->navigation().find_path(at, goal);
                next = 0;
            }
            while (next < path.size() &&
                   std::hypot(path[next].x - at.x, path[next].z - at.z) < kCornerReached)
                ++next;
            const Vec3 aim = next < path.size() ? path[next] : goal;
            const float yaw = std::atan2(aim.x - at.x, aim.z - at.z) * math::kRad2Deg;
            player().get<CamRotation>()->transformTargetRot = math::euler(0, yaw, 0);
            // Hidden once the final door has taken over.
            if (auto* stick = e->scene().find_object_of_type<Joystick>()) stick->hold({0, 1});
            e->tick(kFrame);
        }
        return e->active_scene_index() != 3;
    }
    static constexpr int kStartMenu = kStartMenuScene;
};

TEST_F(ChallengeRunTest, APlayerWalksTheRoomsToTheFinalDoorAndComesBackPaidWithTheStoryKept) {
    for (std::uint64_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        start_from_the_menu(seed);
        EXPECT_EQ(e->store().GetInt("Money"), 5);
        run_seconds(*e, kPastLoadingCover);
        auto* base = e->scene().find("Random_room_base")->get<Challenge_room_base>();
        ASSERT_TRUE(base->assembly_done);
        ASSERT_TRUE(walk_to_the_final_door())
            << "stuck at " << player().position().x << ", " << player().position().z;
        EXPECT_EQ(e->active_scene_index(), 0);
        // A trap kill also ends at the start menu, unpaid; the walk keeps clear of them all.
        EXPECT_EQ(e->store().GetInt("Money"), 5 + 130) << "killed on the way";
        // The story run is as the house left it: Continue goes back there.
        EXPECT_EQ(e->store().GetInt("last_loaded_level"), 1);
        EXPECT_EQ(e->store().GetInt("Door_basement"), 1);
        EXPECT_EQ(e->store().GetFloat("Player_pos_X"), 3.5f);
        e->run_frames(2);
        tap("Button_Continue");
        EXPECT_EQ(e->active_scene_index(), 1);
    }
}

}  // namespace
}  // namespace hh
