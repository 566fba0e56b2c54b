#pragma once

// What the renderer draws, as components on scene objects. This is the model only: it works
// without a window, and the renderer in app/ reads it each frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/projection.h"

namespace hh {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane, Custom };

// A procedural surface pattern; None is a plain colour.
enum class Texture { None, Wood, Wallpaper, Concrete, Metal, Tiles };

struct Material {
    Color color{0.8f, 0.8f, 0.8f, 1};
    Texture texture = Texture::None;
    float texture_scale = 1;  // pattern repeats per world unit
    Color emission{0, 0, 0, 1};
    float emission_strength = 0;
    float shininess = -1;  // 0 matte .. 1 polished; below 0 the texture decides
};

// A triangle mesh built in code (positions and indices in the object's local space).
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // optional, one per position
    std::vector<unsigned> indices;
};

// Draws a primitive of unit size (a 1x1x1 box, a sphere of diameter 1, a capsule 2 high and
// 1 wide, a cylinder 2 high and 1 wide, a 10x10 plane), scaled by the object's transform.
class MeshRenderer : public Component {
  public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    std::shared_ptr<const MeshData> custom;  // for PrimitiveMesh::Custom
    Material material;
    bool enabled = true;
    bool cast_shadows = true;
    // Set by a scene for a drawn-only part that never moves (a ceiling, a rug, a table's legs):
    // the renderer may merge it with the walls unless a body carries it.
    bool stands_still = false;
};

class Light : public Component {
  public:
    enum class Kind { Point, Spot };
    Kind kind = Kind::Point;
    Color color{1.0f, 0.85f, 0.65f, 1};
    float intensity = 1;
    float range = 8;
    float spot_angle = 60;  // degrees, full cone
    bool enabled = true;
};

class Camera : public Component {
  public:
    float field_of_view = 60;  // vertical, degrees
    float near_clip = 0.05f;
    float far_clip = 200;
    bool enabled = true;

    // On the window's screen (the engine's screen size), origin bottom-left.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Ray ScreenPointToRay(Vec2 pixel) const;
    CameraView view() const;
};

// A polyline (lasers, aiming lines), in world space or in its object's own coordinates, where
// it follows the object as it moves and its scale stretches it.
class LineRenderer : public Component {
  public:
    std::vector<Vec3> points;
    bool use_world_space = true;
    Color color{1, 0, 0, 1};
    float width = 0.02f;
    bool enabled = true;
};

// The look of the scene's air: ambient light and the fog that swallows the house's corners.
// Colours are as they look on screen: the ambient light is what an unlit white wall shows.
class Environment : public Component {
  public:
    Color ambient{0.2f, 0.18f, 0.18f, 1};
    Color fog_color{0.045f, 0.042f, 0.05f, 1};
    float fog_start = 4;
    float fog_end = 22;
    Color clear_color{0.045f, 0.042f, 0.05f, 1};
};

}  // namespace hh
