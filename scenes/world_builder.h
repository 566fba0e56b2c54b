#pragma once

// Helpers for building rooms and props from primitives in code.

#include <initializer_list>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/render_components.h"

namespace hh::build {

// A box centred at CENTER with SIZE, drawn with MATERIAL. (Its collider is added by the
// physics-aware builders.)
GameObject& box(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                const Material& material, GameObject* parent = nullptr);

// A drawn-only box that never moves (a ceiling, a step, a bar of a fixed grille): the renderer
// may merge it with the walls.
GameObject& still_box(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                      const Material& material, GameObject* parent = nullptr);

// A box as above with a collider of the same size: static, unless a Rigidbody is added.
GameObject& solid_box(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                      const Material& material, GameObject* parent = nullptr);
// A solid box turned by EULER degrees (a ramp, a tilted board).
GameObject& solid_box(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                      const Vec3& euler, const Material& material, GameObject* parent = nullptr);
// An invisible trigger volume.
GameObject& trigger_box(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                        GameObject* parent = nullptr);

// A straight staircase climbing toward +Z from FOOT (the middle of its lowest front edge):
// drawn steps, and one sloping collider under their noses that bodies walk on.
struct Staircase {
    GameObject* root = nullptr;
    GameObject* walk_surface = nullptr;  // the sloping collider
    Vec3 top{0, 0, 0};                   // the middle of the top step's back edge
};
Staircase stairs(Scene& scene, const std::string& name, const Vec3& foot, int steps, float rise,
                 float depth, float width, const Material& material);

// An empty object at AT under PARENT: a pivot, an aim point, a hold point.
GameObject& child_at(Scene& scene, const std::string& name, GameObject& parent, const Vec3& at);
// A root object at POSITION turned YAW degrees about +Y: where a prop's parts are laid out.
GameObject& placed(Scene& scene, const std::string& name, const Vec3& position, float yaw);
// A primitive of SCALE and COLOR drawn at AT under PARENT, with no collider.
GameObject& drawn(Scene& scene, const std::string& name, GameObject& parent, PrimitiveMesh mesh,
                  const Vec3& at, const Vec3& scale, Color color);
// LAYER meets the OTHERS only (one row of the collision matrix, both ways).
void collide_only_with(Physics& physics, int layer, std::initializer_list<int> others);

// An empty object on LAYER under ROOT, for a trigger volume.
GameObject& volume(Scene& scene, const std::string& name, GameObject& root, int layer);
// A trigger box of SIZE at CENTER on O.
BoxCollider& box_trigger(GameObject& o, const Vec3& center, const Vec3& size);
// A sound in the world on O: CLIP at VOLUME, heard within 20 m.
AudioSource& spatial_sound(Scene& scene, GameObject& on, const std::string& clip, float volume = 1);

Material plain(Color color);
Material textured(Texture texture, Color tint, float scale = 1);

}  // namespace hh::build
