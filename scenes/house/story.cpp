// The way out, found without help: the cellar key in the cellar cabinet opens the cellar
// door; the water bottle in the kitchen puts out the living-room fire, which holds the
// children's room key; the keypad of the study reads four digits hung in four rooms (one
// behind the children's door), each with as many dots under it as its place in the code; in
// the study the rings puzzle lets out the key of the first computer room, where the spheres
// puzzle opens the third; there lies the key of bedroom 2, whose TV cabinet keeps the key of
// the main door.

#include <iterator>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "game/interaction/Consumables_for_searches.h"
#include "game/interaction/Door.h"
#include "game/interaction/Interaction_obj.h"
#include "scenes/house/house.h"
#include "scenes/house/plan.h"
#include "scenes/interaction_layers.h"
#include "scenes/props.h"
#include "scenes/puzzle_props.h"
#include "scenes/rotation_puzzles.h"
#include "scenes/world_builder.h"

namespace hh::house {

namespace {

const float B = kBasement.floor, U = kUpper.floor;

void lock_with(Scene& scene, props::DoorParts& door, const std::string& key) {
    door.behaviour->canBeOpenedNow = false;
    door.behaviour->obj_for_opening_door = scene.find_any(key);
}

void water_bottle(Scene& scene) {
    GameObject& bottle =
        props::key(scene, "Water_bottle", {-9.3f, 0.87f, -9.4f}, {0.45f, 0.65f, 0.85f, 1});
    bottle.local_scale = {0.07f, 0.11f, 0.07f};
    bottle.get<MeshRenderer>()->mesh = PrimitiveMesh::Cylinder;
    bottle.get<BoxCollider>()->size = {1, 2, 1};
}

// Where each digit of the code hangs: a wall point and the way the plate faces.
struct DigitPlace {
    Vec3 at;
    float yaw;
};
const DigitPlace kDigitPlaces[] = {
    {{-11, 1.6f, -5.09f}, 180},    // the kitchen, over the door
    {{-13.84f, 1.5f, 4}, 90},      // the children's room
    {{-3, 1.6f, 7.84f}, 180},      // the dining room
    {{-5.84f, U + 1.5f, -3}, 90},  // bedroom 1
};

// The digits of the code, each in its room, and under each as many dots as its place.
Universal_password& code_digits(Scene& scene) {
    const puzzle_props::CodeDigits code =
        puzzle_props::code_digits(scene, "House_code", kDigitPlaces[0].at, kDigitPlaces[0].yaw);
    const Material dot = build::plain({0.85f, 0.82f, 0.75f, 1});
    for (size_t i = 0; i < code.digits.size(); ++i) {
        const DigitPlace& place = kDigitPlaces[i];
        const Quat facing = math::euler(0, place.yaw, 0);
        code.digits[i]->set_position(place.at);
        code.digits[i]->set_rotation(facing);
        for (size_t d = 0; d <= i; ++d) {
            const float x = (static_cast<float>(d) - 0.5f * static_cast<float>(i)) * 0.06f;
            GameObject& pip =
                build::box(scene, code.digits[i]->name + "_dot_" + std::to_string(d),
                           place.at + facing * Vec3{x, -0.16f, 0}, {0.03f, 0.03f, 0.02f}, dot);
            pip.local_rotation = facing;
        }
    }
    return *code.source;
}

void study_keypad(Scene& scene, HouseDoors& doors, PLAYER& hub) {
    Door& door = *doors.study.behaviour;
    // Only the keypad opens it; after that it is an ordinary door.
    door.obj_for_enable_after_open = doors.study.interaction_point;
    doors.study.interaction_point->SetActive(false);
    Universal_password& code = code_digits(scene);
    puzzle_props::keypad(scene, "Study_keypad", {19.8f, 1.3f, plan::kCorridorSouth + 0.09f}, 0,
                         code, door, &hub);
}

void keys_and_puzzles(Scene& scene, HouseDoors& doors, PLAYER& hub) {
    water_bottle(scene);
    puzzle_props::fireplace(scene, "Fireplace", {6.6f, 0, -13.3f}, 0, "Key_1_children");
    study_keypad(scene, doors, hub);
    build_two_rings_puzzle(scene, {19, 0, -10}, 0, hub);
    SpheresPuzzleParts spheres = build_two_spheres_puzzle(scene, {18, 0, 2}, -90, hub);
    doors.computer_3 = spheres.door;
    doors.computer_3.behaviour->interior_door = true;
    link_puzzle_door(scene, doors.computer_3);
    props::key(scene, "Key_3_bedroom_2", {21.3f, 0.77f, 7.2f}, {0.6f, 0.75f, 0.8f, 1});

    lock_with(scene, doors.basement, "Key_0_basement");
    lock_with(scene, doors.children, "Key_1_children");
    lock_with(scene, doors.computer_1, "Key_2_computer");
    lock_with(scene, doors.bedroom_2, "Key_3_bedroom_2");
    lock_with(scene, doors.main, "Key_4_main");
}

const Vec3 kCoins[] = {
    {-8, B + 0.91f, -13.3f},
    {-12.45f, B + 0.51f, -13.4f},
    {-11.5f, 0.93f, -13.4f},
    {1, 0.01f, -7},
    {12.8f, 0.01f, -6},
    {0.2f, 0.81f, -2.3f},
    {22, 0.77f, -13},
    {-8, 0.01f, 1},
    {-0.6f, 0.77f, 5},
    {10, 0.01f, 1},
    {13, 0.01f, 0},
    {20, 0.01f, 0},
    {-2.9f, U + 0.56f, -4.35f},
    {6, U + 0.01f, 1.5f},
    {13, U + 0.01f, -3},
    {-4, U + 0.01f, 5.5f},
};
const Vec3 kBeanCans[] = {
    {-13.6f, B + 0.74f, -8.3f}, {-13.6f, 0.99f, -8},   {-1.8f, 0.06f, -7.8f},
    {8.2f, 0.81f, 7.2f},        {-1, U + 0.06f, 7.4f}, {12.5f, U + 0.06f, -1},
};
const Vec3 kAdrenalin[] = {{15.2f, U + 0.03f, -1}, {-12.5f, 0.03f, -6.3f}};

void things_to_find(Scene& scene) {
    for (size_t i = 0; i < std::size(kCoins); ++i)
        props::coin(scene, "Coin_" + std::to_string(i), kCoins[i]);
    for (size_t i = 0; i < std::size(kBeanCans); ++i)
        props::bean_can(scene, "Beans_" + std::to_string(i), kBeanCans[i]);
    for (size_t i = 0; i < std::size(kAdrenalin); ++i) {
        // A syringe lying on the floor.
        GameObject& dose = build::box(scene, "Adrenalin_found_" + std::to_string(i), kAdrenalin[i],
                                      {0.03f, 0.03f, 0.16f}, build::plain({0.85f, 0.3f, 0.3f, 1}));
        dose.layer = interaction_layers::kInteractive;
        dose.add<BoxCollider>();
        dose.add<Interaction_obj>();
        dose.add<Consumables_for_searches>();
    }
}

}  // namespace

void build_story(Scene& scene, HouseDoors& doors, PLAYER& hub) {
    keys_and_puzzles(scene, doors, hub);
    things_to_find(scene);
}

}  // namespace hh::house
