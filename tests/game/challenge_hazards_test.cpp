#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "game/core/Global.h"
#include "game/pursuers/Trap.h"
#include "game/pursuers/Turret_TRIG.h"
#include "game/puzzles/Challenge_room_base.h"
#include "game/puzzles/Challenge_room_main.h"
#include "scenes/challenge/rooms.h"
#include "scenes/player_template.h"
#include "scenes/scenes.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::quiet_config;
using testing::run_until;

constexpr float kInside = 0.6f;  // how far into a room a walk starts or ends
constexpr float kSampleStep = 0.1f;
// What a careful player keeps between his body and a hazard's zone.
constexpr float kClearance = PlayerRig::kRadius + 0.1f;

// A rectangle on the ground, aligned to the world axes. It starts inside out, so the first corner
// merged into it sets all four bounds.
struct Area {
    float x0 = 1e9f, z0 = 1e9f, x1 = -1e9f, z1 = -1e9f;
    // Zero for a point inside. For a rectangle from 1 to 2 on both axes, the point x 5, z 6 gives
    // dx 3 and dz 4, so the distance is 5.
    float distance_to(const Vec3& p) const {
        const float dx = std::max({x0 - p.x, 0.0f, p.x - x1});
        const float dz = std::max({z0 - p.z, 0.0f, p.z - z1});
        return std::hypot(dx, dz);
    }
};

// The ground under a hazard's zone, in the world.
Area zone_area(const GameObject& zone) {
    const auto* box = zone.get<BoxCollider>();
    Area a;
    for (float sx : {-0.5f, 0.5f})
        for (float sz : {-0.5f, 0.5f}) {
            // The corners are taken in the zone's own space and then moved to the world. A zone
            // turned about the vertical gets the rectangle around it, larger than the zone itself,
            // so the measured clearance errs on the short side.
            const Vec3 c = zone.transform_point(box->center + Vec3{sx, 0, sz} * box->size);
            a = {std::min(a.x0, c.x), std::min(a.z0, c.z), std::max(a.x1, c.x),
                 std::max(a.z1, c.z)};
        }
    return a;
}

std::vector<Area> hazard_zones(const Scene& scene) {
    std::vector<Area> out;
    for (auto* t : scene.find_objects_of_type<Trap>(true)) out.push_back(zone_area(t->object()));
    for (auto* t : scene.find_objects_of_type<Turret_TRIG>(true))
        out.push_back(zone_area(t->object()));
    return out;
}

// How near a walk along PATH comes to any of ZONES.
float closest_approach(const std::vector<Vec3>& path, const std::vector<Area>& zones) {
    // Stays at 1e9 without zones or with fewer than two path points, and that would satisfy any
    // clearance check. The caller therefore asserts the zone count and a path that is not empty
    // before it asks.
    float closest = 1e9f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vec3 step = path[i + 1] - path[i];
        // The added 1 keeps the divisor above zero for a step of no length and the spacing within
        // kSampleStep. A step of 0.25 gives 1 + 2 = 3 intervals of about 0.083.
        const int samples = 1 + static_cast<int>(glm::length(step) / kSampleStep);
        for (int k = 0; k <= samples; ++k) {
            const Vec3 p = path[i] + step * (static_cast<float>(k) / static_cast<float>(samples));
            for (const Area& z : zones) closest = std::min(closest, z.distance_to(p));
        }
    }
    return closest;
}

// An unknown name marks the test as failed but does not stop it, so the caller goes on with an
// empty template.
Room_template main_template(const std::string& name) {
    for (const Room_template& t : challenge::main_room_templates())
        if (t.name == name) return t;
    ADD_FAILURE() << "no main room " << name;
    return {};
}

struct HazardRoom {
    const char* name;
    size_t hazards;  // traps and turret zones
};

// The counts are asserted exactly, so adding or removing a trap or turret zone in one of these
// rooms means changing its number here.
const HazardRoom kHazardRooms[] = {
    {"Room_hall", 2},      // spikes on either side of the middle walk
    {"Room_cells", 1},     // a turret watching one cell
    {"Room_workshop", 1},  // a saw along the left wall
};

TEST(ChallengeHazardRooms, EveryWalkThroughAHazardRoomKeepsClearOfItsHazards) {
    for (const HazardRoom& h : kHazardRooms) {
        SCOPED_TRACE(h.name);
        auto e = std::make_unique<Engine>(quiet_config());
        GameObject* room = nullptr;
        const Room_template t = main_template(h.name);
        // The builder fills in room when load_scene_now runs it, so room is null until then.
        e->register_scene(3, "room", [&](Scene& s) {
            room = &s.instantiate(t.recipe, {0, 0, 0}, Quat{1, 0, 0, 0});
        });
        e->load_scene_now(3);
        const auto zones = hazard_zones(e->scene());
        ASSERT_EQ(zones.size(), h.hazards);
        auto& main = *room->get<Challenge_room_main>();
        std::vector<GameObject*> ends = main.exit_points_AR;
        ends.insert(ends.end(), main.side_points_AR.begin(), main.side_points_AR.end());
        for (GameObject* end : ends) {
            bool partial = false;
            // An end point's forward leads out of the room, so the walk stops kInside short of it:
            // an exit at z 10 facing +z gives a goal at z 9.4.
            const auto path = e->navigation().find_path(
                {0, 0, kInside}, end->position() - end->forward() * kInside, &partial);
            ASSERT_FALSE(path.empty() || partial) << end->name;
            EXPECT_GT(closest_approach(path, zones), kClearance) << "the walk to " << end->name;
        }
    }
}

// The real scene, with the cells among its rooms.
struct ChallengeHazardSceneTest : ::testing::Test {
    std::unique_ptr<Engine> e;

    // The seed decides which rooms are drawn, so seeds 1 to 19 are tried until a placed main
    // room's name starts with the wanted one. Each try replaces the engine, which ends the life of
    // objects found earlier. Null means that no seed drew the room or that assembly did not finish
    // in time.
    GameObject* open_with_room(const std::string& name) {
        for (std::uint64_t seed = 1; seed < 20; ++seed) {
            e = std::make_unique<Engine>(quiet_config(seed));
            register_game_scenes(*e);
            prepare_saved_state(*e);
            e->store().SetInt("Start_hint_in_house", 1);
            e->load_scene_now(3);
            auto* base = e->scene().find("Random_room_base")->get<Challenge_room_base>();
            if (!run_until(
                    *e, [&] { return base->assembly_done; }, 2))
                return nullptr;
            for (GameObject* room : base->main_rooms_placed)
                if (room->name.starts_with(name)) return room;
        }
        return nullptr;
    }
    GameObject& player() { return *e->scene().find_with_tag("Player"); }
};

TEST_F(ChallengeHazardSceneTest, ATurretKillReloadsTheRoomsAfterTheAdWithThePlayerSafeAtTheStart) {
    ASSERT_NE(open_with_room("Room_cells"), nullptr);
    const Vec3 start = player().position();
    for (const Area& z : hazard_zones(e->scene())) EXPECT_GT(z.distance_to(start), kClearance);

    Turret_TRIG* watch = e->scene().find_object_of_type<Turret_TRIG>();
    ASSERT_NE(watch, nullptr);
    const Vec3 in_the_cell = watch->object().position();
    // Only x and z come from the turret's zone; the player keeps his own height.
    player().set_position({in_the_cell.x, start.y, in_the_cell.z});
    ASSERT_TRUE(run_until(
        *e, [&] { return e->store().GetInt("Death_ON") == 1; }, 1));
    // The scene index is 3 before and after the reload, so the load counter is what tells them
    // apart.
    const int loads = e->scene_loads();
    ASSERT_TRUE(run_until(
        *e, [&] { return e->scene_loads() == loads + 1; }, 12));
    e->tick(testing::kFrame);
    EXPECT_EQ(e->active_scene_index(), 3);
    EXPECT_EQ(e->store().GetInt("Death_ON"), 0);
    EXPECT_LT(glm::length(player().position() - start), 1e-3f) << "back at the start";
    // Whatever rooms were drawn this time, standing at the start is safe.
    const int reloaded = e->scene_loads();
    // Another death in this time would show as one more load or as Death_ON set again.
    testing::run_seconds(*e, 5);
    EXPECT_EQ(e->scene_loads(), reloaded);
    EXPECT_EQ(e->store().GetInt("Death_ON"), 0);
}

// The hazards are real where they stand: a player who steps into a trap's zone is killed by
// its weapon, and a trap death ends the visit at the start menu.
TEST_F(ChallengeHazardSceneTest, AStepOffTheWalkOntoATrapKills) {
    struct Case {
        const char* room;
        const char* trap;
    };
    for (const Case c : {Case{"Room_hall", "Room_hall_Trap_spikes_L"},
                         Case{"Room_workshop", "Room_workshop_Trap_saw"}}) {
        SCOPED_TRACE(c.trap);
        ASSERT_NE(open_with_room(c.room), nullptr);
        GameObject* trap = e->scene().find(c.trap);
        ASSERT_NE(trap, nullptr);
        const Vec3 at = trap->position();
        // The player starts each case in a new engine, so the death in the first room cannot count
        // for the second.
        player().set_position({at.x, player().position().y, at.z});
        ASSERT_TRUE(run_until(
            *e, [&] { return e->active_scene_index() == 0; }, 8));
    }
}

}  // namespace
}  // namespace hh
