/*
 * Builds the laboratory's puzzle pieces from boxes and connects their behaviours. Each place
 * function makes a root at the given pose, hangs the parts on it in local coordinates, fills in
 * the pointers the components need, and returns a struct of pointers to what it made. The pieces
 * depend on each other in order: the code row yields the password source that the turbine needs,
 * and the turbine is needed by the lab door's button. The charger and the battery slot are built
 * independently of these.
 */
#include "scenes/lab_props.h"

#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/render_components.h"
#include "game/interaction/Door.h"
#include "game/interaction/Interaction_obj.h"
#include "game/puzzles/Nano_battery_on_door_point.h"
#include "game/puzzles/Nano_battery_on_lab_point.h"
#include "game/puzzles/Nano_kernel_button.h"
#include "game/puzzles/Nano_lab_door_button_point.h"
#include "game/puzzles/Nano_laboratory_puzzle.h"
#include "game/puzzles/Turbine.h"
#include "game/puzzles/Turbine_kernel_button.h"
#include "game/puzzles/Universal_password.h"
#include "game/puzzles/Universal_password_element.h"
#include "scenes/digit_pictures.h"
#include "scenes/interaction_layers.h"
#include "scenes/props.h"
#include "scenes/world_builder.h"

namespace hh::lab_props {

namespace {

using build::placed;
using props::usable_box;

using interaction_layers::kInteractive;

const Material kSteel = build::textured(Texture::Metal, {0.45f, 0.47f, 0.5f, 1});
const Material kDarkSteel = build::textured(Texture::Metal, {0.18f, 0.19f, 0.21f, 1});
const Material kKernelBlue = build::plain({0.2f, 0.55f, 0.95f, 1});
const Material kLightOn = build::plain({0.3f, 1, 0.4f, 1});
const Material kGauge = build::plain({0.95f, 0.75f, 0.15f, 1});
const Material kCodeOff = build::plain({0.08f, 0.08f, 0.1f, 1});
const Material kCodeOn = build::plain({0.3f, 0.95f, 0.9f, 1});
const Material kBatteryEmpty = build::plain({0.8f, 0.15f, 0.1f, 1});
const Material kBatteryFull = build::plain({0.3f, 1, 0.5f, 1});
const Material kBatteryBody = build::plain({0.5f, 1, 0.6f, 1});

// Shared by the wall code and the turbine's kernels, so that each digit has its kernel. The
// password strings below have this length too and must change with it.
constexpr int kCodeDigits = 6;
// Tied to two layouts: attach_point() spaces the kernels 40 degrees apart, which closes the circle
// at nine, and charger_kernels() centres its row on number 4.
constexpr int kChargerKernels = 9;

}  // namespace

// FIRST is the place of digit 0; the others follow from it toward local -x, which is to the right
// for someone facing the wall.
TurbineCode place_turbine_code(Scene& scene, const Vec3& first, float yaw) {
    constexpr float kSpacing = 0.22f;
    TurbineCode code;
    GameObject& row = placed(scene, "Turbine_code", first, yaw);
    auto& source = row.add<Universal_password>();
    // The passwords are made of 0 and 1, and the list holds the dark material at position 0 and
    // the lit one at position 1.
    source.numbers_materials_AR = {kCodeOff, kCodeOn};
    source.very_simple_password_0 = "000000";
    source.very_simple_password_1 = "111111";
    source.norm_password = "101101";
    code.source = &source;
    for (int i = 0; i < kCodeDigits; ++i) {
        // Digits 0.18 wide at a spacing of 0.22 leave gaps of 0.04; the last of the six stands at
        // x = -1.1.
        GameObject& digit =
            build::box(scene, "Turbine_code_digit_" + std::to_string(i), {-i * kSpacing, 0, 0},
                       {0.18f, 0.18f, 0.02f}, kCodeOff, &row);
        digit_pictures::add(scene, digit, {0.18f, 0.18f, 0.02f}, source.numbers_materials_AR);
        auto& element = digit.add<Universal_password_element>();
        element._Universal_password = &source;
        // Added in the order of the digits, so the index in this list, in code.digits and in the
        // passwords is the same.
        source._Universal_password_element_AR.push_back(&element);
        code.digits.push_back(&digit);
    }
    return code;
}

namespace {

// Makes a socket, a movable core and a check light for each digit. Needs t.turbine to be set
// already, since every button stores it, and fills the lists that place_turbine() then copies into
// the turbine.
void turbine_kernels(Scene& scene, TurbineParts& t, GameObject& root) {
    // The row is centred on the housing: kernel 0 is at x = 2.5 * 0.22 = 0.55 and kernel 5 at
    // -0.55.
    constexpr float kPitch = 0.22f, kOut = 0.18f;
    for (int i = 0; i < kCodeDigits; ++i) {
        // Read like the code on the wall: the first kernel on the left for who faces it.
        const float x = (2.5f - static_cast<float>(i)) * kPitch;
        GameObject& socket = usable_box(scene, "Turbine_kernel_" + std::to_string(i), root,
                                        {x, 1.0f, 0.62f}, {0.16f, 0.16f, 0.08f}, kDarkSteel);
        // A child of its socket, so both its starting place, 0.18 out, and kernel_ON_position are
        // measured from the socket.
        GameObject& kernel = build::box(scene, "Turbine_kernel_" + std::to_string(i) + "_core",
                                        {0, 0, kOut}, {0.1f, 0.1f, 0.2f}, kKernelBlue, &socket);
        auto& sound = kernel.add<AudioSource>();  // the button takes it from the kernel
        sound.clip = scene.engine().audio().clip("click");
        sound.spatial_blend = 1;
        auto& button = socket.add<Turbine_kernel_button>();
        // The same index as in t.kernels and t.lights, which are filled in this loop; the three
        // must stay in step.
        button.kernel_ID = i;
        button.kernel_TR = &kernel;
        button.kernel_ON_position = {0, 0, 0};  // pushed in, flush with the socket
        button._Turbine = t.turbine;
        t.kernels.push_back(&socket);
        t.kernel_buttons.push_back(&button);
        GameObject& light = build::box(scene, "Turbine_check_light_" + std::to_string(i),
                                       {x, 1.3f, 0.61f}, {0.06f, 0.06f, 0.02f}, kLightOn, &root);
        // The lights have the lit material from the start, so being on or off is a matter of
        // activating the object.
        light.SetActive(false);
        t.lights.push_back(&light);
    }
}

// Returns the bar, not the track, because the bar is what moves. The track carries the place and
// the tilt, so filling the gauge changes only the bar's local z.
GameObject& gauge(Scene& scene, const std::string& name, GameObject& root, float x) {
    // The bar slides along the gauge's local z, from 0 (empty) toward -1.6 (full).
    GameObject& track = scene.create(name + "_track", &root);
    track.local_position = {x, 1.9f, 0.61f};
    track.local_rotation = math::euler(90, 0, 0);  // local -z points up the gauge
    // Reaches from 0.05 to -1.65 along z, which just holds the 0.1 long bar at both ends of its
    // travel, 0 and -1.6.
    build::box(scene, name + "_frame", {0, 0, -0.8f}, {0.08f, 0.02f, 1.7f}, kDarkSteel, &track);
    // Raised by 0.015, so its face stands out from the frame instead of being buried in it.
    GameObject& bar = build::box(scene, name, {0, 0.015f, 0}, {0.06f, 0.02f, 0.1f}, kGauge, &track);
    return bar;
}

}  // namespace

// Builds the housing, the start button, the rotor, the gauges and the kernels, and connects them
// to one Turbine on the root. CODE is stored by address, so it must outlive the turbine.
TurbineParts place_turbine(Scene& scene, const Vec3& position, float yaw,
                           Universal_password& code) {
    TurbineParts t;
    GameObject& root = placed(scene, "Turbine", position, yaw);
    root.layer = kInteractive;
    t.root = &root;
    build::box(scene, "Turbine_housing", {0, 1.1f, 0}, {1.6f, 2.2f, 1.2f}, kSteel, &root);
    // The start button's prompt is offered through the front panel.
    auto& front = root.add<BoxCollider>();
    // Centred on the start button but larger, 0.5 by 0.3 against 0.2 by 0.12, so the player need
    // not aim exactly at the button.
    front.center = {0, 0.6f, 0.62f};
    front.size = {0.5f, 0.3f, 0.06f};
    build::box(scene, "Turbine_start_button", {0, 0.6f, 0.62f}, {0.2f, 0.12f, 0.04f},
               build::plain({0.85f, 0.15f, 0.1f, 1}), &root);
    root.add<Interaction_obj>();

    GameObject& rotor = scene.create("Turbine_rotor", &root);
    rotor.local_position = {0, 2.4f, 0};
    // Each box passes through the hub and forms two arms, so four boxes turned by 0, 45, 90 and
    // 135 degrees give eight evenly spaced arms.
    for (int blade = 0; blade < 4; ++blade)
        build::box(scene, "Turbine_blade_" + std::to_string(blade), {0, 0, 0}, {1.3f, 0.04f, 0.16f},
                   kDarkSteel, &rotor)
            .local_rotation = math::euler(0, 45.0f * static_cast<float>(blade), 0);
    t.rotor = &rotor;

    Turbine& turbine = root.add<Turbine>();
    // Set before turbine_kernels() runs, which reads it for the buttons.
    t.turbine = &turbine;
    turbine._Universal_password = &code;
    turbine.turbine_rot_element = &rotor;
    turbine.energy_scale_TR_0 = &gauge(scene, "Turbine_gauge_0", root, -0.65f);
    turbine.energy_scale_TR_1 = &gauge(scene, "Turbine_gauge_1", root, 0.65f);
    turbine_kernels(scene, t, root);
    // The lists are copied, so this has to come after turbine_kernels() has filled them.
    turbine.indikators_AR = t.lights;
    turbine.buttons_AR = t.kernels;
    turbine.turbine_button_sound = &props::sound(root, "Turbine_button_sound", "click");
    turbine.rot_ON_sound = &props::sound(root, "Turbine_rot_sound", "motor");
    // The running and pumping sounds loop, so they go on until stopped; the other sounds here are
    // left to play once.
    turbine.rot_ON_sound->loop = true;
    turbine.turbine_OFF_sound = &props::sound(root, "Turbine_off_sound", "lock_rattle");
    turbine.kernel_check_sound = &props::sound(root, "Turbine_check_sound", "click", 0.8f);
    turbine.energy_pumping_sound = &props::sound(root, "Turbine_pumping_sound", "electric_buzz");
    turbine.energy_pumping_sound->loop = true;
    turbine.energy_scale_FULL_sound = &props::sound(root, "Turbine_full_sound", "key_use");
    return t;
}

// Connects a wall button to both the door and the turbine, which must therefore be built first. It
// has one sound for the press and another for missing energy.
LabDoorButton place_lab_door_button(Scene& scene, const Vec3& position, float yaw, Turbine& turbine,
                                    Door& door) {
    LabDoorButton b;
    GameObject& root = placed(scene, "Nano_lab_door_button_plate", position, yaw);
    build::box(scene, "Nano_lab_door_button_plate_mesh", {0, 0, 0}, {0.2f, 0.3f, 0.03f}, kDarkSteel,
               &root);
    // Set 0.03 forward, so it stands out of the plate, whose front is only 0.015 from its centre.
    GameObject& button = usable_box(scene, "Nano_lab_door_button", root, {0, 0, 0.03f},
                                    {0.1f, 0.1f, 0.04f}, build::plain({0.2f, 0.8f, 0.3f, 1}));
    auto& point = button.add<Nano_lab_door_button_point>();
    point._Door = &door;
    point._Turbine = &turbine;
    point.button_sound = &props::sound(button, "Nano_lab_door_button_sound", "click");
    point.energy_needed_sound =
        &props::sound(button, "Nano_lab_door_no_energy_sound", "electric_buzz");
    // The root handed back is the button the player uses; the plate is its parent.
    b.root = &button;
    b.point = &point;
    return b;
}

namespace {

// Around the battery: where the nine kernels attach, as placed in the scene.
Vec3 attach_point(int i) {
    // Nine steps of 40 degrees make a full circle of radius 0.28. Kernel 0 is at (0.28, 0.12, 0),
    // and kernel 3, at 120 degrees, at about (-0.14, 0.12, 0.24).
    const float angle = static_cast<float>(i) * 40.0f * math::kDeg2Rad;
    return {0.28f * std::cos(angle), 0.12f, 0.28f * std::sin(angle)};
}

// Gives each kernel a rest at the back, a button at the front and its place around the battery.
// The kernel is created at the attached place, and the rest is passed separately as its start
// point.
void charger_kernels(Scene& scene, Charger& c, GameObject& root, Nano_laboratory_puzzle& puzzle) {
    constexpr float kPitch = 0.12f;
    for (int i = 0; i < kChargerKernels; ++i) {
        // This is the kernel object's whole name, "0" to "8"; the rest and the button carry it
        // only as a suffix.
        const std::string symbol = std::to_string(i);
        // Runs from 0.48 for kernel 0 through 0 for kernel 4 to -0.48 for kernel 8. The rest and
        // the button share it, so each button lies in line with the kernel it moves.
        const float x = (4 - i) * kPitch;
        GameObject& rest = scene.create("Nano_kernel_rest_" + symbol, &root);
        rest.local_position = {x, 0.1f, -0.55f};
        GameObject& kernel =
            build::box(scene, symbol, attach_point(i), {0.06f, 0.16f, 0.06f}, kKernelBlue, &root);
        GameObject& button = usable_box(scene, "Nano_kernel_button_" + symbol, root,
                                        {x, 0.03f, 0.5f}, {0.08f, 0.04f, 0.08f}, kDarkSteel);
        auto& sound = button.add<AudioSource>();
        sound.clip = scene.engine().audio().clip("click");
        sound.spatial_blend = 1;
        auto& b = button.add<Nano_kernel_button>();
        b.kernel_TR = &kernel;
        b.kernel_start_point = &rest;
        b.button_sound = &sound;
        b._Nano_laboratory_puzzle = &puzzle;
        c.buttons.push_back(&button);
        c.kernel_buttons.push_back(&b);
        c.kernels.push_back(&kernel);
    }
    // Copied once the loop has filled the list; kernels added later would not reach the puzzle.
    puzzle._Nano_kernel_button_AR = c.kernel_buttons;
}

// The battery is split in two: an object with the collider, the prompt and the behaviour, and
// under it the drawn part that can disappear by itself.
void charger_battery(Scene& scene, Charger& c, GameObject& root, Nano_laboratory_puzzle& puzzle) {
    GameObject& battery = scene.create("Nano_battery_on_lab_point", &root);
    battery.local_position = {0, 0.12f, 0};
    battery.layer = kInteractive;
    // The same size as the drawn battery, so what the player aims at matches what is seen.
    battery.add<BoxCollider>().size = {0.12f, 0.22f, 0.12f};
    battery.add<Interaction_obj>();
    c.battery = &battery;
    // The drawn battery carries its signs, so both go when it is taken.
    GameObject& drawn = scene.create("Nano_battery_in_charger", &battery);
    build::box(scene, "Nano_battery_in_charger_mesh", {0, 0, 0}, {0.12f, 0.22f, 0.12f},
               kBatteryBody, &drawn);
    // Both signs take the same spot on the front face, so only one may be active at a time. The
    // charged sign is hidden below, and the battery starts out empty.
    c.sign_ON = &build::box(scene, "Nano_battery_sign_ON", {0, 0.05f, 0.065f},
                            {0.05f, 0.03f, 0.01f}, kBatteryFull, &drawn);
    c.sign_OFF = &build::box(scene, "Nano_battery_sign_OFF", {0, 0.05f, 0.065f},
                             {0.05f, 0.03f, 0.01f}, kBatteryEmpty, &drawn);
    c.sign_ON->SetActive(false);
    puzzle.battery_energy_sign_ON = c.sign_ON;
    puzzle.battery_energy_sign_OFF = c.sign_OFF;
    auto& point = battery.add<Nano_battery_on_lab_point>();
    // Names the drawn child, not the object that carries this component and its sounds, so hiding
    // it leaves those active.
    point.battery = &drawn;
    point._Nano_laboratory_puzzle = &puzzle;
    point.button_sound = &props::sound(battery, "Nano_battery_lab_button_sound", "click");
    point.battery_take_sound = &props::sound(battery, "Nano_battery_take_sound", "pickup");
    c.lab_point = &point;
    // The inventory's item: what the hand shows. It waits inside the charger's base, out of
    // reach, until the battery is taken.
    c.battery_item = &build::box(scene, "Nano_battery", root.transform_point({0, -0.3f, 0}),
                                 {0.08f, 0.15f, 0.08f}, kBatteryBody);
}

}  // namespace

// POSITION is the middle of the top surface, not of the foot: the base is 0.9 high with its centre
// 0.45 below, so it needs that much room underneath. The heights of the kernels, buttons and
// battery are measured from this surface.
Charger place_charger(Scene& scene, const Vec3& position, float yaw) {
    Charger c;
    GameObject& root = placed(scene, "Nano_charger", position, yaw);
    c.root = &root;
    build::solid_box(scene, "Nano_charger_base", {0, -0.45f, 0}, {1.3f, 0.9f, 1.3f}, kSteel, &root);
    // Added before the kernels and the battery, because both helpers store its address in their
    // components.
    auto& puzzle = root.add<Nano_laboratory_puzzle>();
    c.puzzle = &puzzle;
    puzzle.kernel_move_sound = &props::sound(root, "Nano_kernel_move_sound", "motor", 0.5f);
    puzzle.kernel_attach_sound = &props::sound(root, "Nano_kernel_attach_sound", "key_use");
    puzzle.wrong_sequence_sound = &props::sound(root, "Nano_wrong_sequence_sound", "lock_rattle");
    puzzle.battery_charging_sound =
        &props::sound(root, "Nano_battery_charging_sound", "electric_buzz");
    puzzle.battery_charged_sound =
        &props::sound(root, "Nano_battery_charged_sound", "tension_sting");
    charger_kernels(scene, c, root, puzzle);
    charger_battery(scene, c, root, puzzle);
    return c;
}

// Builds a slot on a wall plate for the charged battery and ties it to DOOR, which must outlive
// it.
BatterySlot place_battery_door_slot(Scene& scene, const Vec3& position, float yaw, Door& door) {
    BatterySlot s;
    GameObject& plate = placed(scene, "Nano_battery_slot", position, yaw);
    build::box(scene, "Nano_battery_slot_plate", {0, 0, 0}, {0.25f, 0.35f, 0.03f}, kDarkSteel,
               &plate);
    GameObject& slot = usable_box(scene, "Nano_battery_on_door_point", plate, {0, 0, 0.04f},
                                  {0.16f, 0.26f, 0.06f}, kSteel);
    // A child of the slot that reaches 0.03 beyond its front, so the battery can be seen once it
    // is in.
    GameObject& shown = build::box(scene, "Nano_battery_in_slot", {0, 0, 0.02f},
                                   {0.1f, 0.2f, 0.08f}, kBatteryBody, &slot);
    // Hidden from the start; the point gets it as battery_on_door, the battery to show in the
    // slot.
    shown.SetActive(false);
    auto& point = slot.add<Nano_battery_on_door_point>();
    point.battery_on_door = &shown;
    point._Door = &door;
    point.battery_needed_sound = &props::sound(slot, "Nano_battery_needed_sound", "lock_rattle");
    point.battery_insert_sound = &props::sound(slot, "Nano_battery_insert_sound", "key_use");
    // As with the door button, the root handed back is the usable part and not the plate behind
    // it.
    s.root = &slot;
    s.point = &point;
    s.battery_on_door = &shown;
    return s;
}

}  // namespace hh::lab_props
