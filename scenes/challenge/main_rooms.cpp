// The main rooms of the challenge. Each keeps clear a walk of its own down the middle from the
// entrance, a band before the far wall to all three exits, and an aisle from the middle to
// each side point; the furniture stands in between. A few rooms hide hazards in that in
// between too: a careful player who keeps to the walks passes, one who wanders is killed.

#include <functional>

#include "game/pursuers/Turret_TRIG.h"
#include "game/puzzles/Challenge_room_main.h"
#include "scenes/challenge/room_kit.h"
#include "scenes/challenge/rooms.h"
#include "scenes/hazard_props.h"

namespace hh::challenge {

namespace {

struct MainPlan {
    const char* name;
    float width, depth;
    Look look;
    std::vector<float> left_sides, right_sides;
    std::function<void(RoomBuilder&, float width, float depth)> furnish;
};

GameObject& build_main_room(Scene& scene, const MainPlan& plan) {
    RoomBuilder r(scene, plan.name);
    Shell shell;
    shell.width = plan.width;
    shell.depth = plan.depth;
    shell.look = plan.look;
    shell.far_openings = {-kExitSpacing, 0, kExitSpacing};
    shell.left_openings = plan.left_sides;
    shell.right_openings = plan.right_sides;
    r.shell(shell);
    auto& main = r.root().add<Challenge_room_main>();
    for (int i = 0; i < kExits; ++i)
        main.exit_points_AR.push_back(&r.passage(
            "exit_" + std::to_string(i), kExitSpacing * static_cast<float>(i - 1), plan.depth));
    for (float z : plan.left_sides) r.side_point(main, true, z);
    for (float z : plan.right_sides) r.side_point(main, false, z);
    main.enter_doorbox = &r.enter_doorbox();
    plan.furnish(r, plan.width, plan.depth);
    return r.root();
}

const Look kDamp{concrete({0.3f, 0.3f, 0.28f, 1}), concrete({0.36f, 0.35f, 0.32f, 1}),
                 concrete({0.2f, 0.2f, 0.19f, 1})};
const Look kOldHouse{wood({0.3f, 0.22f, 0.16f, 1}), wallpaper({0.38f, 0.3f, 0.26f, 1}),
                     matte({0.22f, 0.2f, 0.18f, 1})};
const Look kClinic{tiles({0.42f, 0.44f, 0.42f, 1}), tiles({0.5f, 0.52f, 0.48f, 1}),
                   matte({0.3f, 0.31f, 0.3f, 1})};
const Look kGreen{wood({0.25f, 0.2f, 0.15f, 1}), wallpaper({0.24f, 0.3f, 0.24f, 1}),
                  matte({0.18f, 0.19f, 0.17f, 1})};
const Look kRust{concrete({0.26f, 0.24f, 0.22f, 1}), metal({0.36f, 0.28f, 0.22f, 1}),
                 metal({0.2f, 0.18f, 0.16f, 1})};

// The hazard builders place their objects in the world; a room is built at the origin and
// moved into place afterwards, so they are hung under it where they stand.
void keep_in_room(RoomBuilder& r, GameObject& hazard) {
    hazard.set_parent(&r.root(), false);
}

void spikes(RoomBuilder& r, const std::string& name, float x, float z) {
    TrapPlan plan;
    plan.name = r.root().name + "_" + name;
    plan.position = {x, 0, z};
    plan.zone_size = {1.2f, 2.2f, 1.2f};
    keep_in_room(r, *place_trap(r.scene(), trap_type_ENUM::Obj, plan).root);
}

void hall(RoomBuilder& r, float, float) {
    for (float x : {-2.2f, 2.2f})
        for (float z : {3.0f, 6.5f}) pillar(r, x, z, 0.5f);
    crate(r, {-3.1f, 0, 0.9f}, 0.7f);
    crate(r, {3.0f, 0, 1.0f}, 0.8f);
    // Between the far pillars and the walls, behind the side aisles: the walk between the
    // pillars is the gap.
    spikes(r, "Trap_spikes_L", -3.15f, 6.5f);
    spikes(r, "Trap_spikes_R", 3.15f, 6.5f);
    r.lamp(0, 4.5f, 0.7f, true);
}

void cells(RoomBuilder& r, float, float) {
    // Two cells behind bars along the side walls, each with a bare bed.
    const Material bars = metal({0.25f, 0.25f, 0.25f, 1});
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 20; ++i)
            r.solid("bar", {side * 2.4f, kRoomHeight * 0.5f, 0.8f + 0.3f * static_cast<float>(i)},
                    {0.04f, kRoomHeight, 0.04f}, bars);
        r.solid("bars_rail", {side * 2.4f, 2.3f, 3.65f}, {0.06f, 0.06f, 5.8f}, bars);
        bed(r, {side * 3.6f, 0, 2.2f}, 0);
        bed(r, {side * 3.6f, 0, 5.2f}, 180);
    }
    // A turret at the back of the right cell watches the cell; a beam low across its open
    // end marks where its watch begins. The cell leads nowhere: only the curious go in.
    TurretPlan turret;
    turret.name = r.root().name + "_Turret_cell";
    turret.position = {4.1f, 0, 0.4f};
    turret.zone_center = {3.45f, 1, 4.9f};
    turret.zone_size = {1.9f, 2, 3.4f};
    const TurretParts watch = place_turret(r.scene(), turret);
    keep_in_room(r, *watch.root);
    keep_in_room(r, watch.zone->object());
    LaserPlan beam;
    beam.name = r.root().name + "_Lazer_cell";
    beam.position = {2.45f, 0.35f, 6.7f};
    beam.aim = {0, 90, 0};
    keep_in_room(r, *place_laser(r.scene(), beam).root);
    // A dim red light over the turret, so that a careful player sees what watches the cell.
    r.glow({3.7f, 2.2f, 1.2f}, {1, 0.15f, 0.1f, 1}, 4.0f, 1.6f);
    r.lamp(0, 3.5f, 0.55f, true);
}

void ward(RoomBuilder& r, float, float) {
    for (float side : {-1.0f, 1.0f})
        for (float z : {1.6f, 6.4f})
            bed(r, {side * 3.2f, 0, z}, side * -90.0f);  // heads to the wall
    table(r, {-3.6f, 0, 4.0f + 1.2f}, {0.5f, 0.8f, 0.5f});
    r.lamp(0, 2.5f, 0.5f, false);
    r.lamp(0, 7.0f, 0.5f, true);
}

void library(RoomBuilder& r, float, float) {
    for (float side : {-1.0f, 1.0f})
        for (float z : {2.4f, 6.3f}) shelf(r, {side * 1.9f, 0, z}, 2.0f, side * -90.0f);
    shelf(r, {-3.0f, 0, 0.45f}, 1.4f, 0);
    table(r, {3.1f, 0, 0.9f}, {0.9f, 0.75f, 0.6f});
    candles(r, {3.1f, 0.75f, 0.9f});
    r.lamp(0, 4.4f, 0.45f, true);
}

void chapel(RoomBuilder& r, float, float) {
    const Material pew = wood({0.22f, 0.14f, 0.09f, 1});
    for (float side : {-1.0f, 1.0f})
        for (int row = 0; row < 4; ++row) {
            const float z = 2.0f + 1.4f * static_cast<float>(row);
            r.solid("pew_seat", {side * 2.4f, 0.45f, z}, {2.6f, 0.08f, 0.45f}, pew);
            r.solid("pew_back", {side * 2.4f, 0.7f, z + 0.22f}, {2.6f, 0.6f, 0.06f}, pew);
            r.solid("pew_foot", {side * 2.4f, 0.2f, z}, {2.4f, 0.4f, 0.3f}, pew);
        }
    // The altar stands on the left, lit by candles only.
    table(r, {-3.7f, 0, 7.6f}, {0.8f, 1.0f, 1.4f});
    candles(r, {-3.7f, 1.0f, 7.6f});
    r.drawn("cross_upright", {-4.28f, 2.0f, 7.6f}, {0.04f, 1.0f, 0.08f},
            wood({0.3f, 0.2f, 0.1f, 1}));
    r.drawn("cross_arm", {-4.28f, 2.2f, 7.6f}, {0.04f, 0.08f, 0.6f}, wood({0.3f, 0.2f, 0.1f, 1}));
    r.lamp(0, 3.0f, 0.3f, true);
}

void kitchen(RoomBuilder& r, float, float) {
    r.solid("counter", {-3.5f, 0.45f, 3.2f}, {0.6f, 0.9f, 4.4f}, wood({0.35f, 0.3f, 0.25f, 1}));
    r.drawn("counter_top", {-3.5f, 0.92f, 3.2f}, {0.64f, 0.04f, 4.44f},
            tiles({0.55f, 0.55f, 0.5f, 1}));
    table(r, {2.2f, 0, 3.5f}, {1.4f, 0.78f, 2.0f});
    chair(r, {1.2f, 0, 3.0f}, 90);
    chair(r, {3.1f, 0, 4.0f}, -90);
    for (int i = 0; i < 4; ++i)
        r.drawn("pot", {-3.5f, 1.6f, 1.8f + 0.8f * static_cast<float>(i)}, {0.25f, 0.2f, 0.25f},
                metal({0.3f, 0.3f, 0.3f, 1}));
    r.lamp(0.5f, 3.5f, 0.6f, true);
}

void storage(RoomBuilder& r, float, float) {
    crate(r, {-3.5f, 0, 1.5f}, 1.0f);
    crate(r, {-3.5f, 1.0f, 1.5f}, 0.7f);
    crate(r, {-2.4f, 0, 2.4f}, 0.9f);
    crate(r, {3.0f, 0, 1.2f}, 0.8f);
    crate(r, {3.8f, 0, 3.0f}, 1.0f);
    crate(r, {-3.8f, 0, 6.2f}, 1.0f);
    crate(r, {-3.8f, 1.0f, 6.2f}, 0.8f);
    crate(r, {2.5f, 0, 6.6f}, 1.0f);
    barrel(r, {3.9f, 0, 6.8f});
    r.lamp(0, 5.0f, 0.5f, true);
}

void dining(RoomBuilder& r, float, float) {
    table(r, {-2.2f, 0, 4.5f}, {1.0f, 0.78f, 5.0f});
    for (float z : {2.8f, 4.5f, 6.2f}) {
        chair(r, {-3.25f, 0, z}, 90);
        chair(r, {-1.2f, 0, z}, -90);
    }
    candles(r, {-2.2f, 0.78f, 4.5f});
    r.drawn("painting", {3.78f, 1.7f, 4.8f}, {0.04f, 0.8f, 0.6f}, matte({0.2f, 0.15f, 0.1f, 1}));
    r.lamp(-2.2f, 4.5f, 0.4f, false);
}

void nursery(RoomBuilder& r, float, float) {
    const Material crib = wood({0.5f, 0.45f, 0.4f, 1});
    for (float z : {2.0f, 5.0f}) {
        r.solid("crib", {-2.4f, 0.4f, z}, {0.7f, 0.8f, 1.3f}, crib);
        r.drawn("crib_blanket", {-2.4f, 0.82f, z + 0.2f}, {0.6f, 0.04f, 0.6f},
                matte({0.45f, 0.3f, 0.32f, 1}));
    }
    chair(r, {2.4f, 0, 2.5f}, -120);
    for (int i = 0; i < 5; ++i)
        r.drawn(
            "toy_block",
            {1.5f + 0.3f * static_cast<float>(i % 3), 0.06f, 6.2f + 0.25f * static_cast<float>(i)},
            Vec3{0.12f}, matte({0.5f - 0.08f * static_cast<float>(i), 0.2f, 0.2f, 1}));
    r.lamp(0, 3.5f, 0.4f, true);
}

void workshop(RoomBuilder& r, float, float) {
    r.solid("workbench", {-3.6f, 0.45f, 3.2f}, {0.7f, 0.9f, 3.4f}, wood({0.3f, 0.22f, 0.14f, 1}));
    for (int i = 0; i < 3; ++i)
        r.drawn("tool", {-3.7f, 0.93f, 2.2f + 0.9f * static_cast<float>(i)}, {0.3f, 0.04f, 0.06f},
                metal({0.45f, 0.45f, 0.45f, 1}));
    barrel(r, {3.4f, 0, 1.5f});
    barrel(r, {3.9f, 0, 2.3f});
    barrel(r, {3.6f, 0, 6.0f});
    crate(r, {2.6f, 0, 6.8f}, 0.7f);
    // A saw runs up and down along the left wall past the end of the workbench, an arm's
    // length from the way to the left exit.
    TrapPlan saw;
    saw.name = r.root().name + "_Trap_saw";
    saw.position = {-3.75f, 0, 6.5f};
    saw.zone_size = {1.1f, 2.2f, 3.0f};
    saw.points = {{-3.75f, 0.3f, 5.4f}, {-3.75f, 0.3f, 7.6f}};
    saw.move_speed = 1.2f;
    keep_in_room(r, *place_trap(r.scene(), trap_type_ENUM::WP_move, saw).root);
    r.lamp(-2.0f, 3.2f, 0.6f, true);
}

void mannequins(RoomBuilder& r, float, float) {
    const Vec3 at[] = {
        {-2.5f, 0, 2.0f}, {2.8f, 0, 3.0f}, {-1.8f, 0, 5.8f}, {2.0f, 0, 6.5f}, {-3.2f, 0, 7.4f}};
    const float yaw[] = {170, -160, 150, 200, 120};
    for (int i = 0; i < 5; ++i) mannequin(r, at[i], yaw[i]);
    r.lamp(0, 4.5f, 0.35f, true);
}

void bath(RoomBuilder& r, float, float) {
    const Material enamel = matte({0.6f, 0.6f, 0.56f, 1});
    r.solid("bathtub", {-2.4f, 0.3f, 2.0f}, {0.8f, 0.6f, 1.7f}, enamel);
    r.solid("bathtub_2", {2.4f, 0.3f, 5.5f}, {0.8f, 0.6f, 1.7f}, enamel);
    r.drawn("water", {-2.4f, 0.55f, 2.0f}, {0.66f, 0.02f, 1.5f}, matte({0.12f, 0.1f, 0.08f, 1}));
    r.solid("sink", {3.05f, 0.85f, 3.7f}, {0.35f, 0.15f, 0.5f}, enamel);
    r.drawn("mirror", {3.29f, 1.55f, 3.7f}, {0.02f, 0.6f, 0.5f}, metal({0.5f, 0.52f, 0.55f, 1}));
    r.lamp(0, 4.0f, 0.5f, true);
}

const std::vector<MainPlan>& plans() {
    static const std::vector<MainPlan> all = {
        {"Room_hall", 8, 10, kDamp, {5}, {5}, hall},
        {"Room_cells", 9, 9, kDamp, {}, {}, cells},
        {"Room_ward", 9, 10, kClinic, {4}, {4}, ward},
        {"Room_library", 8, 9, kOldHouse, {4.35f}, {4.35f}, library},
        {"Room_chapel", 9, 11, kOldHouse, {}, {8}, chapel},
        {"Room_kitchen", 8, 8, kClinic, {}, {6.2f}, kitchen},
        {"Room_storage", 10, 10, kRust, {4}, {4.8f}, storage},
        {"Room_dining", 8, 10, kGreen, {}, {2.6f, 7.2f}, dining},
        {"Room_nursery", 7, 8, kGreen, {}, {5}, nursery},
        {"Room_workshop", 9, 9, kRust, {}, {4.2f}, workshop},
        {"Room_mannequins", 9, 10, kOldHouse, {4}, {4.7f}, mannequins},
        {"Room_bath", 7, 9, kClinic, {5.5f}, {2.4f}, bath},
    };
    return all;
}

}  // namespace

std::vector<Room_template> main_room_templates() {
    std::vector<Room_template> out;
    for (const MainPlan& plan : plans())
        out.push_back({plan.name, [&plan](Scene& scene) -> GameObject& {
                           return build_main_room(scene, plan);
                       }});
    return out;
}

}  // namespace hh::challenge
