// Named empty places for what other parts of the game add to the house later.

#include "scenes/house/house.h"
#include "scenes/house/plan.h"

namespace hh::house {

void build_markers(Scene& scene) {
    const float u = kUpper.floor;
    // On the store room's west wall, where the challenge room's door will be.
    place_marker(scene, "Challenge_door_place", {-5.84f, u, 6.3f}, 90);
    // On the porch, just outside the main door.
    place_marker(scene, "Main_door_exit_place", {11.5f, 0, -15.1f}, 180);
    // A box on the cellar's crate by the boiler, a bucket in the dining room's corner out of
    // the grandfather's way, a box in the store room.
    const Vec3 carry[] = {{-9.5f, kBasement.floor + 0.6f, -1.6f}, {-4.9f, 0, -1.3f}, {2, u, 6.2f}};
    for (size_t i = 0; i < std::size(carry); ++i)
        place_marker(scene, "Carry_spot_" + std::to_string(i), carry[i]);
    // A crate by the cellar's stacked ones, a chair in the study between its armchair and
    // its desk.
    const Vec3 drag[] = {{-11.4f, kBasement.floor, -13.3f}, {17.4f, 0, -12.6f}};
    for (size_t i = 0; i < std::size(drag); ++i)
        place_marker(scene, "Drag_spot_" + std::to_string(i), drag[i]);
}

}  // namespace hh::house
