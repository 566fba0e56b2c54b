#pragma once

// The pieces every challenge room is built from. A room's origin is the middle of its entrance
// on the floor, at the outer face of its back wall; the room lies toward its local +Z. Main
// rooms have kExits exits on their far wall, all facing +Z, so the chain only ever runs on and
// no room reaches back into another; side rooms hang off the side walls and run straight out,
// never wider than kSideRoomSpan, so they stay beside their own main room.

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/render_components.h"

namespace hh {

class Challenge_room_main;
class Challenge_room_side;

namespace challenge {

inline constexpr float kRoomHeight = 3.0f;
inline constexpr float kWall = 0.2f;
inline constexpr float kDoorway = 1.1f;
inline constexpr float kDoorwayHeight = 2.2f;
inline constexpr int kExits = 3;
inline constexpr float kExitSpacing = 2.5f;   // exits at -2.5, 0 and 2.5 across the far wall
inline constexpr float kSideRoomSpan = 3.2f;  // a side room's width along its main room's wall
inline constexpr float kMinMainWidth = 7.0f;

struct Look {
    Material floor, wall, ceiling;
};

// What a room's walls look like and where they are open. Openings are the middles of
// doorways along each wall: X for the back and far walls, Z for the side walls.
struct Shell {
    float width = 8, depth = 8;
    Look look;
    std::vector<float> far_openings;
    std::vector<float> left_openings, right_openings;
};

// The root of a room under construction and the helpers that furnish it.
class RoomBuilder {
  public:
    RoomBuilder(Scene& scene, const std::string& name);
    Scene& scene() { return scene_; }
    GameObject& root() { return root_; }

    // Floor, ceiling and walls with their doorways; the entrance is always open.
    void shell(const Shell& s);
    // A solid part of the room, part of the walkable mesh's input.
    GameObject& solid(const std::string& name, const Vec3& center, const Vec3& size,
                      const Material& material, float yaw = 0);
    // Only drawn: nobody walks into it (a cord, a candle flame, a painting).
    GameObject& drawn(const std::string& name, const Vec3& center, const Vec3& size,
                      const Material& material);
    // A lamp hanging from the ceiling over (X, Z); flickering or steady, always weak.
    void lamp(float x, float z, float intensity, bool flickering);
    // A glow without a fixture: candles, a screen.
    void glow(const Vec3& at, Color color, float range, float intensity);

    // The passage at (X, 0, Z) facing +Z: its door, and its disabled trigger with the
    // behaviour that opens the door as the player comes through. Returns the point.
    GameObject& passage(const std::string& name, float x, float z);
    // A point on a side wall where a side room may hang, with the wall piece that closes it.
    void side_point(Challenge_room_main& main, bool left, float z);
    // The closed entrance, shown only in the first room.
    GameObject& enter_doorbox();

  private:
    Scene& scene_;
    GameObject& root_;
    Shell shell_;
    int parts_ = 0;
};

// The materials rooms share.
Material matte(Color c);
Material wood(Color c);
Material concrete(Color c);
Material tiles(Color c);
Material metal(Color c);
Material wallpaper(Color c);
Material glowing(Color c, float strength);

// Furniture from boxes, laid along local +Z from its place, turned YAW degrees.
void crate(RoomBuilder& r, const Vec3& at, float size);
void table(RoomBuilder& r, const Vec3& at, const Vec3& size, float yaw = 0);
void chair(RoomBuilder& r, const Vec3& at, float yaw);
void bed(RoomBuilder& r, const Vec3& at, float yaw);
void shelf(RoomBuilder& r, const Vec3& at, float width, float yaw);
void pillar(RoomBuilder& r, float x, float z, float size);
void barrel(RoomBuilder& r, const Vec3& at);
void mannequin(RoomBuilder& r, const Vec3& at, float yaw);
void candles(RoomBuilder& r, const Vec3& at);

}  // namespace challenge
}  // namespace hh
