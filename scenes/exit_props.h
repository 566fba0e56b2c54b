#pragma once

// The two ways a run ends in the house: the volume at the main door that the opening door
// swings into, and the volume at the end of the playable content, each with the end screen
// (the win panel and its loading cover) on a canvas of its own above the others.

#include <string>

#include "engine/core/scene.h"
#include "scenes/physics_layers.h"

namespace hh {

class Alpha_version_for_player_TRIG;
class Main_door_open_TRIG;
class Text;

namespace exit_layers {
// The main door's volume meets the doors' moving parts only; the end-of-content volume meets
// the player's body only (no coin, grandfather or door ends the game there).
inline constexpr int kMainDoorExit = physics_layers::kMainDoorExit;
inline constexpr int kContentEnd = physics_layers::kContentEnd;
}  // namespace exit_layers

struct EndScreen {
    GameObject* canvas = nullptr;
    GameObject* win_prefab = nullptr;      // "<name>_win", hidden
    GameObject* loading_prefab = nullptr;  // "<name>_loading", hidden
    Text* message = nullptr;               // "<name>_message": the reward line, empty at first
};

struct MainDoorExit {
    GameObject* volume = nullptr;  // "Main_door_open_TRIG"
    Main_door_open_TRIG* trigger = nullptr;
    EndScreen screen;
};

struct ContentEnd {
    GameObject* volume = nullptr;  // "Alpha_version_for_player_TRIG"
    Alpha_version_for_player_TRIG* trigger = nullptr;
    EndScreen screen;
};

// The end screen NAME: the end-of-content text, a line for a message and a loading cover.
EndScreen end_screen(Scene& scene, const std::string& name);

// The volume centred at CENTER with SIZE that DOOR (the main door's moving part) swings into
// as it opens. The door gets a kinematic body if it has none, so the volume sees it move.
// GRANDFATHER may be null.
MainDoorExit place_main_door_exit(Scene& scene, GameObject& door, const Vec3& center,
                                  const Vec3& size, GameObject* grandfather);

// The volume at the end of the content, centred at CENTER with SIZE; the player walking in
// ends the run. GRANDFATHER may be null.
ContentEnd place_content_end(Scene& scene, const Vec3& center, const Vec3& size,
                             GameObject* grandfather);

}  // namespace hh
