#pragma once

// The player's hub and interface, put onto a player body: the hub behaviours on the body
// (PLAYER, Inventory, Objects_inspection, PlayerLookAt), the interaction volume
// "Interaction_TRIG", the points under the camera (inspection, hand, coin throw), and the
// canvas "Canvas_Player_interface" with the hint line, balance, fade and blood images, the
// prompt pool, the inventory button and panel, the throw-coin button, the back buttons and the
// water pistol's shot button (scenes/tool_props.h).
// The inventory's own items ("Beans", "Adrenalin", "Electroneutralizer", "Mesh_cutter",
// "Water_pistol") wait, switched off, in the hand; story items lie in the world (props.h).

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "scenes/tool_props.h"

namespace hh {

class Interaction_TRIG;
class Inventory;
class Objects_inspection;
class PLAYER;
class PlayerLookAt;

struct PlayerInterface {
    // Enough for every control of the busiest console in reach at once (a charger's nine
    // kernel buttons and its battery).
    static constexpr int kPrompts = 12;

    PLAYER* hub = nullptr;
    Inventory* inventory = nullptr;
    Objects_inspection* inspection = nullptr;
    PlayerLookAt* look_at = nullptr;
    Interaction_TRIG* interaction = nullptr;
    GameObject* camera = nullptr;  // "PlayerCamera"
    GameObject* canvas = nullptr;
    std::vector<GameObject*> prompts;  // "Button_function_0" .. in pool order
    GameObject* inventory_panel = nullptr;
    std::vector<GameObject*> slots;
    std::vector<GameObject*> item_buttons;  // in layout order
    ToolParts tools;  // the water pistol in hand with its shot button, the gas cloud
};

// Every item the panel has a button for, in the order the buttons are laid out.
const std::vector<std::string>& inventory_item_names();

// Puts the hub and its interface on PLAYER, the body tagged "Player". The camera is its child
// "PlayerCamera" (made, tagged "MainCamera", when the body has none). Behaviours already on
// the body are kept and wired. Also sets up the interaction layers. The body's own on-screen
// controls (joystick, look zone, crouch) belong in hub->all_UI_objets_AR as well.
PlayerInterface attach_player_interface(Scene& scene, GameObject& player);

}  // namespace hh
