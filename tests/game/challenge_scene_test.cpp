#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/nav/navigation.h"
#include "engine/save/save_store.h"
#include "game/core/Global.h"
#include "game/puzzles/Challenge_room_base.h"
#include "game/puzzles/Challenge_room_door_TRIG.h"
#include "game/puzzles/Challenge_room_main.h"
#include "game/puzzles/Challenge_room_side.h"
#include "scenes/challenge/room_kit.h"
#include "scenes/challenge/rooms.h"
#include "scenes/scenes.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::quiet_config;
using testing::run_until;

constexpr float kInside = 0.6f;  // how far into a room a walk starts or ends

// One template alone at the origin, with its walkable mesh.
struct OneRoom {
    // Owns the scene that room points into, so room is good only as long as this engine lives.
    std::unique_ptr<Engine> e;
    GameObject* room = nullptr;

    // The registered builder holds references to the template and to this object, so both must
    // stay in place for any load of scene 3.
    explicit OneRoom(const Room_template& t) {
        e = std::make_unique<Engine>(quiet_config());
        e->register_scene(3, "room", [&](Scene& s) {
            room = &s.instantiate(t.recipe, {0, 0, 0}, Quat{1, 0, 0, 0});
        });
        e->load_scene_now(3);
    }
    // A walk from A to B that arrives.
    ::testing::AssertionResult walkable(const Vec3& a, const Vec3& b) const {
        bool partial = false;
        const auto path = e->navigation().find_path(a, b, &partial);
        if (path.empty() || partial)
            return ::testing::AssertionFailure()
                   << "no way from " << a.x << "," << a.z << " to " << b.x << "," << b.z;
        return ::testing::AssertionSuccess();
    }
};

TEST(ChallengeRoomTemplates, EveryMainRoomLeadsFromItsEntranceToEachExitAndSidePoint) {
    const auto all = challenge::main_room_templates();
    // The assembled scene places eleven main rooms, as the overlap test below asserts.
    ASSERT_GE(all.size(), 11u);
    for (const Room_template& t : all) {
        SCOPED_TRACE(t.name);
        OneRoom r(t);
        auto& main = *r.room->get<Challenge_room_main>();
        // The count is checked first because a missing exit would otherwise just be one walk fewer
        // in the loop.
        ASSERT_EQ(main.exit_points_AR.size(), static_cast<size_t>(challenge::kExits));
        const Vec3 entrance{0, 0, kInside};
        // Walks end inside the room: stepping back along the exit's forward keeps the goal on this
        // room's own mesh, as nothing stands beyond the opening here.
        for (GameObject* exit : main.exit_points_AR)
            EXPECT_TRUE(r.walkable(entrance, exit->position() - exit->forward() * kInside));
        for (GameObject* side : main.side_points_AR)
            EXPECT_TRUE(r.walkable(entrance, side->position() - side->forward() * kInside));
    }
}

TEST(ChallengeRoomTemplates, EverySideRoomLeadsFromItsEntranceToItsPassage) {
    const auto all = challenge::side_room_templates();
    ASSERT_GE(all.size(), 5u);
    for (const Room_template& t : all) {
        SCOPED_TRACE(t.name);
        OneRoom r(t);
        for (GameObject* p : r.room->get<Challenge_room_side>()->child_rooms_points_AR)
            EXPECT_TRUE(r.walkable({0, 0, kInside}, p->position() - p->forward() * kInside));
    }
}

// The real scene, assembled.
struct ChallengeSceneTest : ::testing::Test {
    std::unique_ptr<Engine> e;
    Challenge_room_base* base = nullptr;

    // Has to run before base or rooms() is used. It replaces the engine, so room pointers from an
    // earlier seed must not be kept. The wait is needed because the lists of placed rooms are
    // complete only when assembly is done.
    void open(std::uint64_t seed) {
        e = std::make_unique<Engine>(quiet_config(seed));
        register_game_scenes(*e);
        prepare_saved_state(*e);
        e->store().SetInt("Start_hint_in_house", 1);
        e->load_scene_now(3);
        base = e->scene().find("Random_room_base")->get<Challenge_room_base>();
        ASSERT_TRUE(run_until(
            *e, [&] { return base->assembly_done; }, 2));
    }
    // Works on a copy, so adding the side rooms leaves the list in base as it was.
    std::vector<GameObject*> rooms() const {
        auto all = base->main_rooms_placed;
        all.insert(all.end(), base->side_rooms_placed.begin(), base->side_rooms_placed.end());
        return all;
    }
};

struct Box2 {
    float x0, z0, x1, z1;
};

// The ground a room stands on: its floor, which reaches under its walls.
Box2 footprint(const GameObject& room) {
    // The floor is found by name, as the child called after the room with _floor added. Its
    // corners lie at plus and minus 0.5 in its own space, and transform_point brings in its size,
    // turn and place.
    const GameObject* floor = room.find_child(room.name + "_floor");
    Box2 b{1e9f, 1e9f, -1e9f, -1e9f};
    for (float sx : {-0.5f, 0.5f})
        for (float sz : {-0.5f, 0.5f}) {
            const Vec3 c = floor->transform_point({sx, 0, sz});
            b = {std::min(b.x0, c.x), std::min(b.z0, c.z), std::max(b.x1, c.x),
                 std::max(b.z1, c.z)};
        }
    return b;
}

// True only when the boxes overlap by more than kTouching on both axes. If one ends at x 5 and the
// next begins there, 5.01 < 5 is false and they count as neighbours.
bool overlap(const Box2& a, const Box2& b) {
    constexpr float kTouching = 0.01f;  // rooms stand wall to wall
    return a.x0 + kTouching < b.x1 && b.x0 + kTouching < a.x1 && a.z0 + kTouching < b.z1 &&
           b.z0 + kTouching < a.z1;
}

TEST_F(ChallengeSceneTest, NoTwoRoomsStandOnTheSameGroundAndTheFinalDoorCanBeReached) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        open(seed);
        const auto all = rooms();
        ASSERT_EQ(base->main_rooms_placed.size(), 11u);
        // Starting j after i compares each pair once and never a room with itself.
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(overlap(footprint(*all[i]), footprint(*all[j])))
                    << all[i]->name << " and " << all[j]->name;
        GameObject* final_exit = nullptr;
        for (auto* t : e->scene().find_objects_of_type<Challenge_room_door_TRIG>())
            if (t->final_door) final_exit = &t->object();
        ASSERT_NE(final_exit, nullptr);
        // Starts as true, so the check below passes only if find_path itself reports a complete
        // way.
        bool partial = true;
        const Vec3 start = e->scene().find_with_tag("Player")->position();
        const auto path = e->navigation().find_path(
            start, final_exit->position() - final_exit->forward() * kInside, &partial);
        EXPECT_FALSE(path.empty());
        EXPECT_FALSE(partial);
    }
}

TEST_F(ChallengeSceneTest, TheChallengeIsNeverTheSceneToContinue) {
    open(1);
    e->store().SetInt("last_loaded_level", 1);
    e->store().SetFloat("Player_pos_X", 4);
    // Escape saves the whole position.
    e->input().key_tap(Key::Escape);
    e->run_frames(2);
    EXPECT_EQ(e->store().GetInt("last_loaded_level"), 1);
    EXPECT_EQ(e->store().GetFloat("Player_pos_X"), 4);
    // A second load covers a write made on entering: the saved level must still be 1 and not 3.
    e->load_scene_now(3);
    e->run_frames(2);
    EXPECT_EQ(e->store().GetInt("last_loaded_level"), 1);
}

}  // namespace
}  // namespace hh
