#pragma once

// The capture menu on the shop's canvas ("Canvas_ADS_and_IAP"): one more try for coins or
// for a watched ad, or start over; and the game-over panel shown when the run ends.

#include "engine/core/scene.h"

namespace hh {

class ADS_and_IAP;
class Mob_attack_TRIG;

struct CaptureMenu {
    GameObject* menu = nullptr;       // "Capture_menu", hidden until a capture
    GameObject* game_over = nullptr;  // "Game_over_prefab", hidden until start over
};

// Builds both panels under SHOP's canvas and ties them to SHOP and the capture ATTACK.
CaptureMenu build_capture_menu(Scene& scene, ADS_and_IAP& shop, Mob_attack_TRIG& attack);

}  // namespace hh
