#pragma once

// Prefab builders for the puzzles played from a close viewpoint and the fireplace: the keypad
// lock with its keys and the digits it reads its code from, the cage with its button panel,
// and the fireplace with its fire, key and interaction point. Each viewpoint starts inactive
// and is handed to the player hub, which switches it off when the camera comes back.

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/math/math.h"
#include "scenes/physics_layers.h"

namespace hh {

class Cage_puzzle;
class Door;
class Fireplace_puzzle;
class Fireplace_puzzle_interaction_point;
class Home_code_lock;
class PLAYER;
class Universal_password;

namespace puzzle_props {

inline constexpr int kPuzzleButtonsLayer =
    physics_layers::kPuzzleButtons;  // keypad keys and cage buttons
// The colour each digit value 0 to 9 shows in.
extern const Color kDigitColours[10];

struct CodeDigits {
    Universal_password* source = nullptr;
    std::vector<GameObject*> digits;  // in reading order, "<name>_digit_0", ...
};
// Four digit plates in a row starting at FIRST, facing the row's local +Z and reading from
// left to right for who looks at them (toward the row's local -X). A digit shows its figure, on a
// plate of its value's colour (kDigitColours).
CodeDigits code_digits(Scene& scene, const std::string& name, const Vec3& first, float yaw);

struct Keypad {
    GameObject* lock = nullptr;  // NAME: the prompt is offered through it
    Home_code_lock* behaviour = nullptr;
    GameObject* camera_point = nullptr;
    std::vector<GameObject*> keys;  // "0" to "9", then "Enter"
};
// A keypad on a wall at POSITION, its keys toward its local +Z, opening DOOR with the code of
// CODE. HUB, when given, switches the viewpoint off when the camera returns.
Keypad keypad(Scene& scene, const std::string& name, const Vec3& position, float yaw,
              Universal_password& code, Door& door, PLAYER* hub);

struct Cage {
    GameObject* root = nullptr;  // NAME
    GameObject* door = nullptr;  // "<name>_door", closed at its identity local rotation
    Door* door_behaviour = nullptr;
    GameObject* interaction_point = nullptr;  // "<name>_panel_point"
    GameObject* camera_point = nullptr;       // carries the Cage_puzzle, inactive until used
    Cage_puzzle* puzzle = nullptr;
    std::vector<GameObject*> buttons;  // "0", "1", ...
};
// A cage of bars standing on the floor with its inside around CENTER (at floor height): a
// south side with the door and an east side, the north and west sides left to the walls it
// stands against; the panel of nine buttons sits inside on the north side. The bars keep
// bodies in but let coins and keys through.
Cage cage(Scene& scene, const std::string& name, const Vec3& center, PLAYER* hub);

struct Fireplace {
    GameObject* root = nullptr;
    Fireplace_puzzle* puzzle = nullptr;
    GameObject* fire_effect = nullptr;
    GameObject* fire_light = nullptr;
    GameObject* smoke_effect = nullptr;
    GameObject* interaction_point = nullptr;  // under the fire, so it goes with it
    Fireplace_puzzle_interaction_point* point = nullptr;
    GameObject* key = nullptr;
};
// A fireplace with its back against a wall, standing on the floor at POSITION, open toward its
// local +Z, with KEY_NAME lying in the fire.
Fireplace fireplace(Scene& scene, const std::string& name, const Vec3& position, float yaw,
                    const std::string& key_name);

}  // namespace puzzle_props
}  // namespace hh
