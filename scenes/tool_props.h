#pragma once

// The player's tools against the grandfather: the water pistol held in hand (the hub's first
// weapon, with its shot button and ammunition text on the interface canvas, and the water jet's
// emitter at its muzzle) and the gas-cloud template that beans leave behind.

#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "scenes/grandfather_template.h"

namespace hh {

class PLAYER;
class Text;
class Water_pistol;
class Water_pistol_particles;

struct ToolParts {
    GameObject* pistol = nullptr;  // "Water_pistol_in_hand", off until taken out
    Water_pistol* water_pistol = nullptr;
    GameObject* jet = nullptr;  // "Water_pistol_particles", at the muzzle
    Water_pistol_particles* water = nullptr;
    GameObject* shot_button = nullptr;  // "BUTTON_Shot", shown while the pistol is out
    Text* ammo_text = nullptr;          // "Water_pistol_shot_button_text"
};

struct GasCloudShape {
    float radius = 1.3f;
    // The waypoints' layer: it meets only the grandfather's body capsule.
    int layer = GrandfatherLayers{}.waypoints;
};

// What the water can hit: solid things, but not the player, pickups, door points or the
// grandfather's bones (a knocked-down grandfather is hit through his capsule only).
LayerMask water_hit_mask();

// The gas cloud: its trigger volume and visible gas start off, as the cloud expects.
Scene::Recipe gas_cloud(const GasCloudShape& shape = {});

// Gives the hub its tools: the pistol under HAND (a point in front of the camera), its shot
// button on CANVAS, registered as weapons_AR[0] and weapon_buttons_AR[0] with the
// ammunition text, and the gas-cloud template as beans_farting.
ToolParts attach_tools(Scene& scene, PLAYER& hub, GameObject& hand, GameObject& canvas);

}  // namespace hh
