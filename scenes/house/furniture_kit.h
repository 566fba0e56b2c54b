#pragma once

// Furniture from primitives. Each piece stands on the floor at POSITION (the middle of its
// footprint) with its front toward its local +Z, turned by YAW degrees; its solid parts are
// plain static boxes, so they block the player and the grandfather's paths alike.

#include <string>

#include "engine/core/scene.h"
#include "engine/render/render_components.h"
#include "scenes/props.h"

namespace hh::house::kit {

// A piece's root and the parts under it, in its own frame.
struct Piece {
    Scene& scene;
    GameObject& root;
    int parts = 0;

    std::string next_name();
    // A part that bodies meet.
    GameObject& solid(const Vec3& centre, const Vec3& size, const Material& material);
    // A part only drawn.
    GameObject& drawn(const Vec3& centre, const Vec3& size, const Material& material,
                      PrimitiveMesh mesh = PrimitiveMesh::Box);
    // A world point of the piece's frame.
    Vec3 at(const Vec3& local) const;
};
Piece piece(Scene& scene, const std::string& name, const Vec3& position, float yaw);

Piece table(Scene& scene, const std::string& name, const Vec3& position, float yaw,
            const Vec3& size, const Material& material);
Piece chair(Scene& scene, const std::string& name, const Vec3& position, float yaw);
Piece bed(Scene& scene, const std::string& name, const Vec3& position, float yaw, float width,
          const Material& cover);
// A bed high enough to lie under: its prompt on the side toward the piece's +X.
props::HidingPlace bed_to_hide_under(Scene& scene, const std::string& name, const Vec3& position,
                                     float yaw);
Piece shelf(Scene& scene, const std::string& name, const Vec3& position, float yaw, float width,
            float height, int boards);
Piece sofa(Scene& scene, const std::string& name, const Vec3& position, float yaw, float width,
           const Material& cover);
Piece tv_on_stand(Scene& scene, const std::string& name, const Vec3& position, float yaw);
Piece counter(Scene& scene, const std::string& name, const Vec3& position, float yaw, float width);
Piece stove(Scene& scene, const std::string& name, const Vec3& position, float yaw);
Piece fridge(Scene& scene, const std::string& name, const Vec3& position, float yaw);
Piece computer_desk(Scene& scene, const std::string& name, const Vec3& position, float yaw,
                    int screens);
Piece bathtub(Scene& scene, const std::string& name, const Vec3& position, float yaw);
Piece toilet(Scene& scene, const std::string& name, const Vec3& position, float yaw);
Piece crate(Scene& scene, const std::string& name, const Vec3& position, float yaw, float size);
Piece boiler(Scene& scene, const std::string& name, const Vec3& position);
// Pipes along the ceiling from A to B (both at the pipe's height), drawn only.
void pipe(Scene& scene, const std::string& name, const Vec3& a, const Vec3& b, float radius);
Piece rug(Scene& scene, const std::string& name, const Vec3& position, float yaw, const Vec3& size,
          Color color);
// A framed picture hanging on a wall, its face toward +Z of YAW.
void picture(Scene& scene, const std::string& name, const Vec3& centre, float yaw, const Vec2& size,
             Color color);

// A cabinet open toward its front with a sliding door across it; what lies at INSIDE() shows
// only once the door is open.
struct Cabinet {
    props::DoorParts door;
    Vec3 inside{0, 0, 0};  // the middle of its bottom board, inside
};
Cabinet cabinet(Scene& scene, const std::string& name, const std::string& door_name,
                const Vec3& position, float yaw, const Vec3& size);

}  // namespace hh::house::kit
