#pragma once

// The second level's floor plan: an industrial floor under the house, reached only by the
// elevator. The cabin stands in the lobby's south wall (scenes/elevator_pose.h); a corridor runs
// north from the lobby past the laboratory and the test subjects' cells to the turret hall, the
// robot bay and the control room at its end. Floors are at kFloorY, ceilings at kCeilingY.

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace hh::second_level {

inline constexpr float kFloorY = -0.2f;
inline constexpr float kCeilingY = 3.2f;
inline constexpr float kWallThickness = 0.2f;
inline constexpr float kDoorWidth = 1.0f, kDoorHeight = 2.1f;
inline constexpr float kArchHeight = 2.6f;

struct Rect {
    float x0, z0, x1, z1;
    Vec3 centre(float y = kFloorY) const { return {(x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f}; }
};

struct Room {
    std::string name;
    Rect area;
};

// The rooms, each with its own floor and ceiling.
const std::vector<Room>& rooms();
const Rect& room(const std::string& name);

// Where the player lands from the first-floor teleport of the developer console.
inline const Vec3 kCorridorPoint{16, kFloorY + 0.9f, 2};

}  // namespace hh::second_level
