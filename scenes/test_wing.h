#pragma once

// A small wing for trying everything the player touches: a room with a table ("Key_0_basement",
// "Coin_0", the object to inspect "Music_box") and a bean can "Beans_0" on the floor; a locked
// door "Door_basement" in its north wall that the key opens, to a closet; an unlocked interior
// door "Door_wing_interior" in its east wall, to a side room with the wardrobe "Wardrobe_0";
// and against its west wall a cabinet whose sliding door "Cabinet_sliding_door" hides
// "Coin_1".

#include "engine/core/scene.h"
#include "scenes/props.h"

namespace hh {

struct TestWing {
    props::DoorParts locked_door;
    props::DoorParts interior_door;
    props::DoorParts cabinet_door;
    props::HidingPlace wardrobe;
    Vec3 player_start{0, 0, 0};  // the middle of the room, on the floor
};

// Builds the wing with ORIGIN in the middle of the room's floor (8 by 8 units; the closet lies
// beyond z + 4, the side room beyond x + 4).
TestWing build_test_wing(Scene& scene, const Vec3& origin);

}  // namespace hh
