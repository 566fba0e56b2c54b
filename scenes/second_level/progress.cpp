#include "scenes/second_level/progress.h"

#include <stdexcept>
#include <string>

#include "engine/physics/collider.h"
#include "game/interaction/Consumables_for_searches.h"
#include "game/interaction/Door.h"
#include "game/interaction/Interaction_obj.h"
#include "scenes/exit_props.h"
#include "scenes/interaction_layers.h"
#include "scenes/lab_props.h"
#include "scenes/props.h"
#include "scenes/second_level/plan.h"
#include "scenes/subject_props.h"
#include "scenes/world_builder.h"

namespace hh::second_level {

namespace {

using subject_props::Subject;

Vec3 marker(Scene& scene, const std::string& name) {
    return scene.find(name)->position();
}

Door& locked(Shell& shell, const std::string& name) {
    for (props::DoorParts& parts : shell.doors)
        if (parts.door->name == name) {
            parts.behaviour->canBeOpenedNow = false;
            return *parts.behaviour;
        }
    throw std::out_of_range("no door " + name);
}

// Yaws of a part on a wall, facing into the room it is used from.
constexpr float kFacingEast = 90, kFacingWest = -90, kFacingSouth = 180, kFacingNorth = 0;

// The code on the generator room's north wall, the turbine before its generator, and the
// laboratory door's button beside that door in the corridor.
void energy(Scene& scene, Door& laboratory_door) {
    lab_props::TurbineCode code =
        lab_props::place_turbine_code(scene, {5.7f, kFloorY + 1.6f, -0.15f}, kFacingSouth);
    lab_props::TurbineParts turbine =
        lab_props::place_turbine(scene, marker(scene, "Turbine_place"), kFacingNorth, *code.source);
    // The housing solid, and named like the turbine: the prompt's sight line, aimed at the
    // turbine's foot, meets the housing first and must count it as the turbine.
    GameObject& housing = scene.create("Turbine", turbine.root);
    housing.local_position = {0, 1.1f, 0};
    housing.add<BoxCollider>().size = {1.6f, 2.2f, 1.2f};
    lab_props::place_lab_door_button(scene, {14.15f, kFloorY + 1.3f, 8.1f}, kFacingEast,
                                     *turbine.turbine, laboratory_door);
}

// The charger between the laboratory's benches, facing the door, and the battery's slot beside
// the control room's door.
void battery(Scene& scene, Door& control_room_door) {
    lab_props::place_charger(scene, marker(scene, "Laboratory_place") + Vec3{0, 0.9f, 0},
                             kFacingEast);
    lab_props::place_battery_door_slot(scene, {17, kFloorY + 1.2f, 19.85f}, kFacingSouth,
                                       control_room_door);
}

// Each subject in its cell facing the door, its panel by the door and its reader outside.
struct Cell {
    Subject subject;
    const char* place;
    const char* door;
    float door_z;
};

subject_props::SubjectPanel cell(Scene& scene, Shell& shell, PLAYER& hub, const Cell& c) {
    Door& door = locked(shell, c.door);
    subject_props::place_keycard_reader(scene, c.subject, {17.85f, kFloorY + 1.2f, c.door_z + 0.8f},
                                        kFacingWest, door);
    const Vec3 run_target{16, kFloorY, -2};  // out through the corridor to the lobby
    subject_props::SubjectParts parts = subject_props::place_subject(
        scene, c.subject, marker(scene, c.place), kFacingWest, run_target);
    const float away_from_door = c.door_z < 7 ? -1.6f : 1.6f;
    return subject_props::place_subject_panel(
        scene, c.subject, {19.6f, kFloorY, c.door_z + away_from_door},
        c.door_z < 7 ? kFacingNorth : kFacingSouth, *parts.humans, &hub);
}

void subjects(Scene& scene, Shell& shell, PLAYER& hub) {
    subject_props::SubjectPanel man =
        cell(scene, shell, hub,
             {Subject::Man_pig, "Test_subject_man_place", "Door_test_subject_man", 4.5f});
    subject_props::SubjectPanel woman =
        cell(scene, shell, hub,
             {Subject::Woman_chicken, "Test_subject_woman_place", "Door_test_subject_woman", 9.5f});
    subject_props::link_subject_panels(man, woman);
    // The storeroom's behind its crates; the turret hall's between the blade and the saw.
    props::key(scene, "Man_exp_door_keycard", {28.4f, kFloorY + 0.05f, -9}, {0.2f, 0.5f, 0.9f, 1});
    props::key(scene, "Woman_exp_door_keycard", {9.4f, kFloorY + 0.05f, 17.2f},
               {0.9f, 0.3f, 0.6f, 1});
}

// A syringe lying where a searching player finds it; named apart from the house's, since a
// taken one is remembered by its name.
void adrenalin_to_find(Scene& scene) {
    const Vec3 doses[] = {{11.5f, kFloorY + 0.03f, 3.2f}, {23.6f, kFloorY + 0.03f, -1}};
    int n = 0;
    for (const Vec3& at : doses) {
        GameObject& dose = build::box(scene, "Adrenalin_found_below_" + std::to_string(n++), at,
                                      {0.03f, 0.03f, 0.16f}, build::plain({0.85f, 0.3f, 0.3f, 1}));
        dose.layer = interaction_layers::kInteractive;
        dose.add<BoxCollider>();
        dose.add<Interaction_obj>();
        dose.add<Consumables_for_searches>();
    }
}

void content_end(Scene& scene) {
    const Vec3 end = marker(scene, "End_of_content_place");
    place_content_end(scene, end + Vec3{0, 1, 0}, {3.6f, 2, 1.6f}, nullptr);
}

}  // namespace

void build_progress(Scene& scene, Shell& shell, PLAYER& hub) {
    energy(scene, locked(shell, "Door_laboratory"));
    battery(scene, locked(shell, "Door_control_room"));
    subjects(scene, shell, hub);
    adrenalin_to_find(scene);
    content_end(scene);
}

}  // namespace hh::second_level
