// The challenge scene assembled for real: every side wall opened onto a side room leaves a
// walkable way through it, from the main room into the side room.

#include <gtest/gtest.h>

#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "game/core/Global.h"
#include "game/puzzles/Challenge_room_base.h"
#include "game/puzzles/Challenge_room_main.h"
#include "game/puzzles/Challenge_room_side.h"
#include "scenes/scenes.h"
#include "support/test_engine.h"

namespace hh {
namespace {

using testing::quiet_config;
using testing::run_until;

constexpr float kInside = 0.8f;  // how far to either side of the wall a walk starts or ends

// A walk across the wall at POINT, from its back to its front, that arrives.
::testing::AssertionResult walkable_across(Engine& e, const GameObject& point) {
    const Vec3 from = point.position() - point.forward() * kInside;
    const Vec3 to = point.position() + point.forward() * kInside;
    bool partial = true;
    const auto path = e.navigation().find_path(from, to, &partial);
    if (path.empty() || partial) return ::testing::AssertionFailure() << "no way across";
    return ::testing::AssertionSuccess();
}

TEST(ChallengeSidePassages, EveryOpenedSideWallAndSidePassageCanBeWalkedThrough) {
    int opened = 0, chained = 0;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        auto e = std::make_unique<Engine>(quiet_config(seed));
        register_game_scenes(*e);
        prepare_saved_state(*e);
        e->store().SetInt("Start_hint_in_house", 1);
        e->load_scene_now(3);
        auto* base = e->scene().find("Random_room_base")->get<Challenge_room_base>();
        ASSERT_TRUE(run_until(
            *e, [&] { return base->assembly_done; }, 2));
        for (GameObject* room : base->main_rooms_placed) {
            const auto& main = *room->get<Challenge_room_main>();
            for (size_t i = 0; i < main.side_points_AR.size() && i < main.side_walls_AR.size();
                 ++i) {
                if (main.side_walls_AR[i]->active_self()) continue;  // no side room there
                ++opened;
                EXPECT_TRUE(walkable_across(*e, *main.side_points_AR[i]))
                    << main.side_walls_AR[i]->name;
            }
        }
        // And on from a side room to the next one hung at its passage.
        for (GameObject* room : base->side_rooms_placed)
            for (GameObject* point : room->get<Challenge_room_side>()->child_rooms_points_AR) {
                const auto* passage = point->get<Collider>();
                if (!passage || !passage->enabled()) continue;  // nothing hung there
                ++chained;
                EXPECT_TRUE(walkable_across(*e, *point)) << point->name;
            }
    }
    EXPECT_GT(opened, 0) << "no seed opened a side wall";
    EXPECT_GT(chained, 0) << "no seed hung a side room on another";
}

}  // namespace
}  // namespace hh
