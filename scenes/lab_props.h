#pragma once

// Builders for the nano laboratory's energy chain on the second level: the six-digit binary
// code on a wall, the turbine with its six kernels, the laboratory door's button, the charger
// with its nine kernels and the battery, and the battery slot of a door. Each interactive
// part faces its local +Z, the side it is used from; the scene places them.

#include <vector>

#include "engine/core/scene.h"
#include "engine/math/math.h"

namespace hh {

class Door;
class Nano_battery_on_door_point;
class Nano_battery_on_lab_point;
class Nano_kernel_button;
class Nano_lab_door_button_point;
class Nano_laboratory_puzzle;
class Turbine;
class Turbine_kernel_button;
class Universal_password;

namespace lab_props {

struct TurbineCode {
    Universal_password* source = nullptr;
    std::vector<GameObject*> digits;  // "Turbine_code_digit_0" .. "_5", in reading order
};
// Six plates in a row from FIRST, reading left to right for who faces them; a plate shows dark
// for a 0 and lit for a 1.
TurbineCode place_turbine_code(Scene& scene, const Vec3& first, float yaw);

struct TurbineParts {
    GameObject* root = nullptr;  // "Turbine": its prompt is the start button
    Turbine* turbine = nullptr;
    std::vector<GameObject*> kernels;  // "Turbine_kernel_0" .. "_5"
    std::vector<Turbine_kernel_button*> kernel_buttons;
    std::vector<GameObject*> lights;  // the check lights, off until a check
    GameObject* rotor = nullptr;
};
// The turbine standing on the floor at POSITION, checking its kernels against CODE.
TurbineParts place_turbine(Scene& scene, const Vec3& position, float yaw, Universal_password& code);

struct LabDoorButton {
    GameObject* root = nullptr;  // "Nano_lab_door_button"
    Nano_lab_door_button_point* point = nullptr;
};
// A button on a wall at POSITION that opens DOOR once TURBINE gives energy.
LabDoorButton place_lab_door_button(Scene& scene, const Vec3& position, float yaw, Turbine& turbine,
                                    Door& door);

struct Charger {
    GameObject* root = nullptr;  // "Nano_charger"
    Nano_laboratory_puzzle* puzzle = nullptr;
    std::vector<GameObject*> buttons;  // "Nano_kernel_button_0" .. "_8"
    std::vector<Nano_kernel_button*> kernel_buttons;
    std::vector<GameObject*> kernels;  // "0" .. "8", the moving kernels
    GameObject* battery = nullptr;     // "Nano_battery_on_lab_point", the prompt
    Nano_battery_on_lab_point* lab_point = nullptr;
    GameObject* battery_item = nullptr;  // "Nano_battery", the inventory item
    GameObject* sign_ON = nullptr;
    GameObject* sign_OFF = nullptr;
};
// The charger on a table at POSITION (its top's middle): the battery in the middle, its nine
// attach points around it, the kernels' rack behind and the console of nine buttons in front.
Charger place_charger(Scene& scene, const Vec3& position, float yaw);

struct BatterySlot {
    GameObject* root = nullptr;  // "Nano_battery_on_door_point"
    Nano_battery_on_door_point* point = nullptr;
    GameObject* battery_on_door = nullptr;
};
// The battery slot on a wall at POSITION beside DOOR, which it opens.
BatterySlot place_battery_door_slot(Scene& scene, const Vec3& position, float yaw, Door& door);

}  // namespace lab_props
}  // namespace hh
