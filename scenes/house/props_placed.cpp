// What other parts of the game built for the house, placed at its markers: carrying and
// dragging on the player with a few loose things to move, the main door's way out, the
// stuttering lamps, and small signs of life kept as dim as the rest of the house.

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui.h"
#include "game/ambience/Twitching_light.h"
#include "game/ambience/Voice_tracks.h"
#include "scenes/ambience_props.h"
#include "scenes/carry_props.h"
#include "scenes/exit_props.h"
#include "scenes/house/house.h"
#include "scenes/house/plan.h"

namespace hh::house {

namespace {

Vec3 marker_at(Scene& scene, const std::string& name) {
    GameObject* marker = scene.find_any(name);
    return marker ? marker->position() : Vec3{0, 0, 0};
}

void things_to_carry(Scene& scene) {
    carry_props::place_carry_box(scene, "Carry_box_0", marker_at(scene, "Carry_spot_0"));
    carry_props::place_bucket(scene, "Carry_bucket", marker_at(scene, "Carry_spot_1"));
    carry_props::place_carry_box(scene, "Carry_box_1", marker_at(scene, "Carry_spot_2"));
    carry_props::place_drag_crate(scene, "Drag_crate", marker_at(scene, "Drag_spot_0"));
    carry_props::place_drag_chair(scene, "Drag_chair", marker_at(scene, "Drag_spot_1"), 200);
}

// The porch in front of the main door, deep enough for the leaf swinging out through it and
// clear of the shut leaf, so that only the door opening reaches in.
void main_door_exit(Scene& scene, const HouseDoors& doors, GameObject* grandfather) {
    const Vec3 porch = marker_at(scene, "Main_door_exit_place");
    const Vec3 size{1.6f, kDoorLeafHeight, 1.4f};
    place_main_door_exit(scene, *doors.main.door, porch + Vec3{0, size.y * 0.5f, 0}, size,
                         grandfather);
}

// The three lamps built to stutter: each wanders from a third of its light to a little more
// than it was given, never brighter than the house's other lamps.
void stuttering_lamps(Scene& scene) {
    for (int i = 0; i < 3; ++i) {
        GameObject* lamp = scene.find_any("Flicker_lamp_" + std::to_string(i));
        if (!lamp || !lamp->get<Light>()) continue;
        const float given = lamp->get<Light>()->intensity;
        auto& flicker = lamp->add<Twitching_light>();
        flicker.min_intensity = given * 0.35f;
        flicker.max_intensity = given * 1.1f;
        flicker.noise_speed = 0.12f + 0.04f * static_cast<float>(i);
    }
}

// The doll on the children's shelf says a line now and then, on a slow loop of its own.
void doll_on_the_shelf(Scene& scene) {
    ambience_props::Doll doll =
        ambience_props::place_talking_doll(scene, "Talking_doll", {-10.4f, 1.195f, 7.62f}, 180);
    auto& lines = doll.voice->object().add<Animator>();
    AnimLayer layer;
    layer.name = "Base";
    layer.default_state = "Quiet";
    layer.states = {{"Quiet", 40, true, "", {{14, "PlayTrack_0"}, {33, "PlayTrack_1"}}}};
    lines.set_controller({{layer}});
}

void signs_of_life(Scene& scene) {
    ambience_props::place_ceiling_fan(scene, "Living_ceiling_fan", {2.5f, kGround.ceiling, -9.5f});
    // A standby lamp by the first computer room's screens.
    ambience_props::place_pulsing_lamp(scene, "Computer_1_standby_lamp",
                                       {13.2f, 1.5f, plan::kComputerRoom1.z1 - 0.16f}, 180);
    doll_on_the_shelf(scene);
    // Halos round two bare bulbs, seen through the dust of the cellar and the stairs.
    ambience_props::place_glow_billboard(scene, "Cellar_lamp_halo",
                                         {-10.5f, kBasement.ceiling - 0.55f, -9.5f}, 0.35f);
    ambience_props::place_glow_billboard(scene, "Stair_hall_lamp_halo",
                                         {4, kUpper.ceiling - 0.55f, 1}, 0.35f);
}

}  // namespace

void place_props(Scene& scene, const HouseDoors& doors, PLAYER& hub, GameObject* grandfather) {
    carry_props::add_carrying(scene, hub);
    things_to_carry(scene);
    main_door_exit(scene, doors, grandfather);
    stuttering_lamps(scene);
    signs_of_life(scene);
}

}  // namespace hh::house
