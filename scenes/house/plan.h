#pragma once

// The house's floor plan: its three storeys, the rectangles its rooms stand on, and the
// builders for slabs and walls with doorways in them. Every other house file places its
// things by these numbers.
//
// X runs east, Z north. The front of the house (the main door) faces south.

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/render_components.h"

namespace hh::house {

// A storey: where its floor's top and its ceiling are.
struct Storey {
    float floor = 0;
    float ceiling = 0;
    float height() const { return ceiling - floor; }
};
inline constexpr Storey kBasement{-3.0f, -0.25f};
inline constexpr Storey kGround{0.0f, 2.65f};
inline constexpr Storey kUpper{2.9f, 5.6f};
inline constexpr float kSlab = 0.25f;  // the thickness of a floor and of the roof

inline constexpr float kWall = 0.15f;       // inner walls
inline constexpr float kOuterWall = 0.3f;   // the walls outside
inline constexpr float kDoorway = 0.95f;    // a door's opening
inline constexpr float kDoorwayTop = 2.1f;  // above the floor
inline constexpr float kDoorLeaf = 0.9f;
inline constexpr float kDoorLeafHeight = 2.05f;

struct Rect {
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
    float cx() const { return (x0 + x1) * 0.5f; }
    float cz() const { return (z0 + z1) * 0.5f; }
    float width() const { return x1 - x0; }
    float depth() const { return z1 - z0; }
    bool empty() const { return x1 <= x0 || z1 <= z0; }
};
// What is left of A once B is cut out of it, as up to four rectangles.
std::vector<Rect> subtract(const Rect& a, const Rect& b);
// What is left of AREA with every one of HOLES cut out.
std::vector<Rect> cut_holes(const Rect& area, const std::vector<Rect>& holes);

// An opening in a wall: its middle along the wall, its width and how high it reaches.
struct Opening {
    float at = 0;
    float width = kDoorway;
    float top = kDoorwayTop;
};

// ---- the rectangles of the plan ----
namespace plan {
// The house's outline on the ground floor, and the upper floor's over part of it.
inline constexpr Rect kHouse{-14, -14, 24, 8};
inline constexpr Rect kUpperFloor{-6, -5, 16, 8};

// Basement: under the kitchen and the corridor's west end.
inline constexpr Rect kCellar{-14, -14, -2.8f, -1};

// Ground floor: the south row, the corridor and the north row.
inline constexpr Rect kKitchen{-14, -14, -4, -5};
inline constexpr Rect kCellarShaft{-4, -14, -2.8f, -5};  // the basement stairs come up here
inline constexpr Rect kLivingRoom{-2.8f, -14, 9, -5};
inline constexpr Rect kFoyer{9, -14, 14, -5};
inline constexpr Rect kStudy{14, -14, 24, -5};  // behind the keypad
inline constexpr Rect kCorridor{-14, -5, 24, -2};
inline constexpr Rect kChildrenRoom{-14, -2, -6, 8};
inline constexpr Rect kDiningRoom{-6, -2, 3, 8};
inline constexpr Rect kStairHall{3, -2, 5, 8};
inline constexpr Rect kComputerRoom2{5, -2, 12, 8};
inline constexpr Rect kComputerRoom1{12, -2, 18, 8};
inline constexpr Rect kComputerRoom3{18, -2, 24, 8};

// Upper floor: rooms south of its corridor, the corridor, rooms north of it.
inline constexpr Rect kBedroom1{-6, -5, 3.1f, 2.9f};
inline constexpr Rect kUpperShaft{3.1f, -5, 4.9f, 2.9f};  // above the stairs
inline constexpr Rect kGrandfatherRoom{4.9f, -5, 11, 2.9f};
inline constexpr Rect kBathroom{11, -5, 16, 2.9f};
inline constexpr Rect kUpperCorridor{-6, 2.9f, 16, 4.5f};
inline constexpr Rect kStoreRoom{-6, 4.5f, 5, 8};
inline constexpr Rect kBedroom2{5, 4.5f, 16, 8};

// The holes the staircases climb through.
inline constexpr Rect kCellarStairsHole{-4, -10.7f, -2.8f, -5.8f};
inline constexpr Rect kUpperStairsHole{3.1f, -2, 4.9f, 2.9f};
// The elevator's cabin stands in the study's north-west corner at the pose it shares with the
// second level (scenes/elevator_pose.h), its floor a step below the house's; the study's floor
// leaves room for it and for the shaft shell sliding past its sides and back. Its doors open on
// the corridor through a doorway of their own.
inline constexpr Rect kElevatorShaft{14.0f, -9.3f, 18.0f, -5.5f};
inline constexpr float kElevatorDoorwayX = 16, kElevatorDoorwayWidth = 1.6f;

// Walls the doors stand in: the corridors' sides.
inline constexpr float kCorridorSouth = -5, kCorridorNorth = -2;
inline constexpr float kUpperCorridorSouth = 2.9f, kUpperCorridorNorth = 4.5f;
}  // namespace plan

// ---- builders ----

// A slab of THICKNESS under TOP covering AREA except HOLES, in pieces named NAME_0, NAME_1...
void slab(Scene& scene, const std::string& name, const Rect& area, float top, float thickness,
          const std::vector<Rect>& holes, const Material& material);

// A wall along X at Z from X0 to X1 (or along Z at X from Z0 to Z1), from the storey's floor
// to its ceiling, with OPENINGS cut from the floor up to their top.
void wall_along_x(Scene& scene, const std::string& name, float z, float x0, float x1,
                  const Storey& storey, const std::vector<Opening>& openings,
                  const Material& material, float thickness = kWall);
void wall_along_z(Scene& scene, const std::string& name, float x, float z0, float z1,
                  const Storey& storey, const std::vector<Opening>& openings,
                  const Material& material, float thickness = kWall);

// An empty object that marks a place for things built later, at POSITION facing YAW.
GameObject& place_marker(Scene& scene, const std::string& name, const Vec3& position,
                         float yaw = 0);

// The house's surfaces.
namespace look {
extern const Material kOakFloor, kPineFloor, kTiles, kCellarFloor, kCellarWall, kPlaster, kCeiling,
    kWallpaperGreen, kWallpaperRose, kWallpaperBlue, kWallpaperBrown, kWallpaperGrey, kDarkWood,
    kLightWood, kPaintedWood, kMetal, kCloth, kBrick;
}  // namespace look

}  // namespace hh::house
