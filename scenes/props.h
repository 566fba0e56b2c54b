#pragma once

// Prefab builders for the things the player uses: doors (swinging, sliding, with a handle),
// keys, coins, bean cans, objects to inspect and hiding places. Each interactive part carries
// a solid collider on the interactive layer (scenes/interaction_layers.h) and the marker of
// the interaction prompts; its forward axis (+Z) faces the side it is used from.

#include <string>

#include "engine/core/scene.h"
#include "engine/render/render_components.h"
#include "scenes/world_builder.h"

namespace hh {

class AudioSource;
class Door;
class Door_interaction_point;
class Place_to_hide;

namespace props {

// Something the player taps: a drawn box with a solid collider on the interactive layer and its
// Interaction_obj, at AT under PARENT.
GameObject& usable_box(Scene& scene, const std::string& name, GameObject& parent, const Vec3& at,
                       const Vec3& size, const Material& material);

struct DoorParts {
    GameObject* door = nullptr;  // the moving part, named after the door, with `Door`
    Door* behaviour = nullptr;
    GameObject* leaf = nullptr;               // the drawn and solid panel
    GameObject* knob = nullptr;               // the handle, when asked for
    GameObject* interaction_point = nullptr;  // "<door>_interaction_point"
    Door_interaction_point* point = nullptr;
};

struct DoorShape {
    float width = 0.9f;
    float height = 2.0f;
    float thickness = 0.05f;
    bool knob = true;
    Material material = build::textured(Texture::Wood, {0.42f, 0.28f, 0.18f, 1});
};

// A door hinged on the vertical line through HINGE (its bottom corner on the floor), closed
// along its local +X from the hinge, swinging by distOrAngle about its local Y. YAW turns the
// whole door; the interaction point sits at the handle, reachable from both sides.
DoorParts swinging_door(Scene& scene, const std::string& name, const Vec3& hinge, float yaw,
                        const DoorShape& shape = {});
// A panel that slides along its local +X by its width to open: a cabinet or a wardrobe door.
// CENTER is the middle of the closed panel.
DoorParts sliding_door(Scene& scene, const std::string& name, const Vec3& center, float yaw,
                       const DoorShape& shape);

// A story item lying in the world ("Key_0_basement"): `Inventory_obj` carries it.
GameObject& key(Scene& scene, const std::string& name, const Vec3& position,
                Color color = {0.85f, 0.7f, 0.25f, 1});
// A coin lying in the world ("Coin_0"), taken through its prompt.
GameObject& coin(Scene& scene, const std::string& name, const Vec3& position);
// The thrown coin: a coin with a kinematic body that the throw sets free.
Scene::Recipe thrown_coin();
// A bean can lying in the world ("Beans_0").
GameObject& bean_can(Scene& scene, const std::string& name, const Vec3& position);
// Something to pick up and turn in front of the camera.
GameObject& inspectable(Scene& scene, const std::string& name, const Vec3& position,
                        const Vec3& size, const Material& material);

struct HidingPlace {
    GameObject* body = nullptr;   // the solid furniture, "<name>_body"
    GameObject* entry = nullptr;  // the front through which the prompt is offered, NAME
    Place_to_hide* place = nullptr;
    GameObject* camera_point = nullptr;  // inside, looking out
};
// A wardrobe standing on the floor at POSITION (the middle of its bottom), its front toward
// its local +Z.
HidingPlace wardrobe(Scene& scene, const std::string& name, const Vec3& position, float yaw);

// A sound source on its own child object, for doors and pickups.
AudioSource& sound(GameObject& parent, const std::string& name, const std::string& clip,
                   float volume = 1, bool spatial = true);

}  // namespace props
}  // namespace hh
