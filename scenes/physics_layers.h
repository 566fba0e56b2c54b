#pragma once

// Every physics layer the scenes use, in one table, so two features never share a number by
// accident. Each feature's header explains what its layers meet (the collision matrix rows).
// Layers 0 to 7 are the engine's own (default, ignore-raycast, interface ...).

namespace hh::physics_layers {

inline constexpr int kPlayer = 8;            // the player's body
inline constexpr int kTaken = 9;             // pickups once taken
inline constexpr int kHeld = 10;             // what the player carries: kept off the player
inline constexpr int kInteractive = 11;      // what the player can use
inline constexpr int kInteractionZone = 12;  // the player's interaction volume
inline constexpr int kPuzzleButtons = 13;    // keypad keys and cage buttons
inline constexpr int kCageBars = 14;         // let pickups through
inline constexpr int kHazardZone = 15;       // turrets' and traps' zones: the player's body only
inline constexpr int kTrapWeapon = 16;       // traps' weapons: the player's death volume only
inline constexpr int kMob = 20;              // the pursuers' body capsules
inline constexpr int kBones = 21;            // the grandfather's ragdoll bones
inline constexpr int kSenses = 22;           // sight and hearing volumes
inline constexpr int kDoorReach = 23;        // the volumes that open doors for pursuers
inline constexpr int kDoor = 24;             // doors' moving parts
inline constexpr int kWaypoints = 25;        // waypoints and the last-known-point marker
inline constexpr int kRobotProjectile = 26;  // the robots' shots
inline constexpr int kDeathVolume = 27;      // the player's death volume: shots, trap weapons
inline constexpr int kMainDoorExit = 28;     // meets the main door's parts only
inline constexpr int kContentEnd = 29;       // meets the player's body only

}  // namespace hh::physics_layers
