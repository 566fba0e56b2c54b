#pragma once

// The house, scene 1, built in parts: its shell (floors, walls, stairs), its doors, the
// furniture, the lamps and the air, the story's keys and puzzles, the grandfather's rounds.
// scenes/house_scene.cpp puts them together.

#include <vector>

#include "engine/core/scene.h"
#include "scenes/grandfather_template.h"
#include "scenes/props.h"
#include "scenes/puzzle_props.h"

namespace hh {

class ADS_and_IAP;
class Door;
class PLAYER;

namespace house {

// The doors the rest of the house refers to.
struct HouseDoors {
    props::DoorParts basement, kitchen, study, children, dining, computer_1, computer_2, computer_3,
        main, bedroom_1, grandfather_room, bathroom, store_room, bedroom_2, tv_cabinet,
        cellar_cabinet;
};

// Floors, walls with their doorways, the roof, and the two staircases with their volumes.
void build_shell(Scene& scene);

// Takes the roofs out of the navigation mesh, once the walkable boxes are marked.
void keep_off_the_roofs(Scene& scene);

// Every door in its doorway, each doorway linked to the navigation mesh. The story's doors
// are locked here and opened later by their keys and puzzles.
HouseDoors build_doors(Scene& scene);
// The same link for a door that a puzzle builds in its own doorway.
void link_puzzle_door(Scene& scene, const props::DoorParts& parts);

// Furniture of every room from primitives, the hiding places, the things to inspect, and the
// cabinets whose sliding doors hide a key. Fills in the doors it builds.
void build_furniture(Scene& scene, HouseDoors& doors);

// The lamps (dim, with fixtures), the air of the house at night and its quiet sounds.
void build_lights(Scene& scene);
void build_ambience(Scene& scene);

// The chain out of the house: keys, the water bottle, the fireplace, the keypad and its
// digits, the two rotation puzzles; coins, bean cans and adrenaline to find.
void build_story(Scene& scene, HouseDoors& doors, PLAYER& hub);

// The grandfather on his rounds through the three storeys, his capture menu, and the cage.
GrandfatherParts build_grandfather_rounds(Scene& scene, const HouseDoors& doors, ADS_and_IAP& shop,
                                          PLAYER& hub);

// Empty named places for what is built later: the elevator, the challenge door, the main
// door's exit, carrying and dragging spots.
void build_markers(Scene& scene);

// What other parts of the game built for the house, at those places: carrying on HUB's
// player and the things to carry and drag, the main door's way out (GRANDFATHER, who may be
// null, goes when it ends the run), the flickering lamps and a few small ambience props.
void place_props(Scene& scene, const HouseDoors& doors, PLAYER& hub, GameObject* grandfather);

// The first-launch position (the body's centre) and where the grandfather starts.
inline constexpr Vec3 kPlayerStart{-12, -2.1f, -11};
inline constexpr Vec3 kGrandfatherStart{7, 2.9f, 0};

}  // namespace house
}  // namespace hh
