// The side rooms of the challenge: narrow places off a main room's walls, each with a door on
// its far wall to the next one.

#include <functional>

#include "game/puzzles/Challenge_room_side.h"
#include "scenes/challenge/room_kit.h"
#include "scenes/challenge/rooms.h"

namespace hh::challenge {

namespace {

struct SidePlan {
    const char* name;
    float width, depth;
    Look look;
    std::function<void(RoomBuilder&)> furnish;
};

GameObject& build_side_room(Scene& scene, const SidePlan& plan) {
    RoomBuilder r(scene, plan.name);
    Shell shell;
    shell.width = plan.width;
    shell.depth = plan.depth;
    shell.look = plan.look;
    shell.far_openings = {0};
    r.shell(shell);
    auto& side = r.root().add<Challenge_room_side>();
    side.child_rooms_points_AR.push_back(&r.passage("passage", 0, plan.depth));
    plan.furnish(r);
    return r.root();
}

const Look kPlaster{wood({0.22f, 0.17f, 0.12f, 1}), matte({0.33f, 0.31f, 0.28f, 1}),
                    matte({0.2f, 0.19f, 0.18f, 1})};
const Look kCellar{concrete({0.24f, 0.23f, 0.21f, 1}), concrete({0.3f, 0.29f, 0.27f, 1}),
                   concrete({0.18f, 0.18f, 0.17f, 1})};
const Look kTiled{tiles({0.36f, 0.38f, 0.36f, 1}), tiles({0.44f, 0.46f, 0.43f, 1}),
                  matte({0.26f, 0.27f, 0.26f, 1})};

void closet(RoomBuilder& r) {
    r.drawn("rail", {-0.85f, 1.8f, 1.2f}, {0.03f, 0.03f, 1.6f}, metal({0.4f, 0.4f, 0.4f, 1}));
    for (int i = 0; i < 3; ++i)
        r.solid("coat", {-0.85f, 1.3f, 0.7f + 0.45f * static_cast<float>(i)}, {0.3f, 0.9f, 0.35f},
                matte({0.15f + 0.05f * static_cast<float>(i), 0.12f, 0.1f, 1}));
    r.lamp(0.3f, 1.2f, 0.25f, true);
}

void pantry(RoomBuilder& r) {
    for (float side : {-1.0f, 1.0f}) shelf(r, {side * 1.1f, 0, 1.8f}, 2.0f, side * -90.0f);
    r.lamp(0, 1.8f, 0.3f, false);
}

void shrine(RoomBuilder& r) {
    table(r, {-0.9f, 0, 1.5f}, {0.5f, 0.7f, 0.9f});
    candles(r, {-0.9f, 0.7f, 1.5f});
    r.drawn("portrait", {-1.28f, 1.6f, 1.5f}, {0.03f, 0.7f, 0.5f}, matte({0.12f, 0.1f, 0.1f, 1}));
}

void cell(RoomBuilder& r) {
    bed(r, {-0.7f, 0, 1.5f}, 0);
    barrel(r, {0.85f, 0, 0.8f});
    r.lamp(0.4f, 1.5f, 0.25f, true);
}

void washroom(RoomBuilder& r) {
    const Material enamel = matte({0.6f, 0.6f, 0.56f, 1});
    r.solid("sink", {-0.8f, 0.85f, 1.2f}, {0.4f, 0.15f, 0.5f}, enamel);
    r.drawn("mirror", {-0.98f, 1.55f, 1.2f}, {0.02f, 0.5f, 0.4f}, metal({0.5f, 0.52f, 0.55f, 1}));
    barrel(r, {0.7f, 0, 1.8f});
    r.lamp(0, 1.4f, 0.3f, true);
}

void boxes(RoomBuilder& r) {
    crate(r, {-1.0f, 0, 1.0f}, 0.8f);
    crate(r, {1.0f, 0, 2.2f}, 0.7f);
    crate(r, {-1.0f, 0, 2.8f}, 0.6f);
    crate(r, {-1.0f, 0.8f, 1.0f}, 0.5f);
    r.lamp(0, 2.0f, 0.3f, true);
}

const std::vector<SidePlan>& plans() {
    static const std::vector<SidePlan> all = {
        {"Side_closet", 2.6f, 2.6f, kPlaster, closet},
        {"Side_pantry", 3.0f, 3.6f, kCellar, pantry},
        {"Side_shrine", 3.0f, 3.0f, kPlaster, shrine},
        {"Side_cell", 2.8f, 3.2f, kCellar, cell},
        {"Side_washroom", 2.4f, 2.8f, kTiled, washroom},
        {"Side_boxes", 3.2f, 4.0f, kCellar, boxes},
    };
    return all;
}

}  // namespace

std::vector<Room_template> side_room_templates() {
    std::vector<Room_template> out;
    for (const SidePlan& plan : plans())
        out.push_back({plan.name, [&plan](Scene& scene) -> GameObject& {
                           return build_side_room(scene, plan);
                       }});
    return out;
}

}  // namespace hh::challenge
