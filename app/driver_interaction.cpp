// The driver's commands for the player's side: walking up to an object, its prompt, and what
// the player carries.

#include <cmath>
#include <vector>

#include "app/driver.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/projection.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui.h"
#include "game/interaction/Interaction_obj.h"
#include "game/interaction/Interection_button.h"
#include "game/interaction/Inventory.h"
#include "game/player/CamRotation.h"

namespace hh {

namespace {

using Failure = std::optional<std::string>;

constexpr float kApproachDistance = 1;
constexpr float kFloorProbeLift = 0.3f;  // above the object, so a ceiling is not taken as floor
constexpr float kFloorProbeLength = 20;
constexpr float kMaxLookUp = -90, kMaxLookDown = 80;
// Room for the body: a sphere at chest height must touch no wall or furniture.
constexpr float kBodyProbeHeight = 1.0f, kBodyProbeRadius = 0.25f;
// Long enough for the interaction volume to notice the object and for its prompt to look.
constexpr double kSettleSeconds = 0.2;

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// The sides an object may be used from, best first: along its forward axis (toward the
// side it is used from), from where the player stands, then the other sides.
std::vector<Vec3> approach_sides(const GameObject& target, const GameObject& player) {
    std::vector<Vec3> sides;
    auto add = [&](Vec3 side) {
        if (glm::length(side) > 1e-3f) sides.push_back(glm::normalize(side));
    };
    const Vec3 ahead = flat(target.forward());
    add(ahead);
    add(flat(player.position() - target.position()));
    if (glm::length(ahead) > 1e-3f) {
        add({ahead.z, 0, -ahead.x});
        add({-ahead.z, 0, ahead.x});
        add(-ahead);
    }
    add({0, 0, -1});
    return sides;
}

// From the body's origin down to its feet.
float feet_below_origin(const GameObject& player) {
    if (const auto* capsule = player.get<CapsuleCollider>())
        return capsule->height * 0.5f * player.local_scale.y - capsule->center.y;
    return 1;
}

// Where the player's feet go to use TARGET from SIDE: on a floor, with room for the body.
std::optional<Vec3> standing_spot(Physics& physics, const GameObject& target,
                                  const GameObject& player, Vec3 side) {
    const Vec3 spot = target.position() + side * kApproachDistance;
    // The target's own layer is left out (a key lying in a drawer), unless it is the layer of
    // the floors and walls themselves, as a box to carry is.
    LayerMask solid = layers::kDefaultQuery & ~layers::mask(player.layer);
    if (target.layer != layers::kDefault) solid &= ~layers::mask(target.layer);
    const Vec3 probe{spot.x, target.position().y + kFloorProbeLift, spot.z};
    auto floor =
        physics.raycast(probe, {0, -1, 0}, kFloorProbeLength, solid, QueryTriggers::Ignore);
    if (!floor) return std::nullopt;
    const Vec3 feet = floor->point;
    if (!physics
             .overlap_sphere(feet + Vec3{0, kBodyProbeHeight, 0}, kBodyProbeRadius, solid,
                             QueryTriggers::Ignore)
             .empty())
        return std::nullopt;
    return feet;
}

// Whether the eyes of a player standing at FEET see TARGET: the first thing in the way is it,
// or something of its name.
bool seen_from(Physics& physics, const GameObject& target, const GameObject& player,
               const Vec3& feet) {
    const GameObject* camera = player.find_child("PlayerCamera");
    const float eye_height = feet_below_origin(player) + (camera ? camera->local_position.y : 0);
    const Vec3 eye = feet + Vec3{0, eye_height, 0};
    const Vec3 to = target.position() - eye;
    if (glm::length(to) < 1e-4f) return true;
    const auto hit =
        physics.raycast(eye, glm::normalize(to), glm::length(to) + 0.05f,
                        layers::kDefaultQuery & ~layers::mask(player.layer), QueryTriggers::Ignore);
    return !hit || hit->object().name == target.name;
}

Interection_button* prompt_of(const GameObject& target) {
    const auto* marker = target.get<Interaction_obj>();
    if (!marker || !marker->current_button || !marker->current_button->active_in_hierarchy())
        return nullptr;
    return marker->current_button->get<Interection_button>();
}

bool on_screen(Engine& e, const GameObject& prompt) {
    const Ui& ui = e.ui();
    const Vec2 c = ui.rect_of(prompt).center();
    return c.x >= 0 && c.y >= 0 && c.x <= ui.screen_size.x && c.y <= ui.screen_size.y;
}

Inventory* inventory_of(const Scene& scene) {
    if (GameObject* player = scene.find_with_tag("Player"))
        if (auto* inventory = player->get<Inventory>()) return inventory;
    return scene.find_object_of_type<Inventory>(true);
}

}  // namespace

Failure Driver::approach(const Args& a) {
    if (a.size() != 2) return "approach needs one object name";
    if (!find_object(a[1])) return "there is no object named " + a[1];
    if (!engine_.scene().find_with_tag("Player"))
        return std::string("there is no player (an object tagged Player)");
    // A frame first: a scene that has just loaded places its player when it starts. That frame
    // may as well load another scene, whose player is placed in the frame after; and as the
    // load freed the old scene's objects, both are looked up again.
    const int loads_before = engine_.scene_loads();
    frames(1);
    if (engine_.scene_loads() != loads_before) frames(1);
    GameObject* target = find_object(a[1]);
    if (!target) return "there is no object named " + a[1] + " any more (after a frame)";
    GameObject* player = engine_.scene().find_with_tag("Player");
    if (!player) return std::string("there is no player any more (after a frame)");
    // As a player would walk up: to a side from which it can be seen, if there is one.
    std::optional<Vec3> feet, fallback;
    for (const Vec3& side : approach_sides(*target, *player)) {
        const auto spot = standing_spot(engine_.physics(), *target, *player, side);
        if (!spot) continue;
        if (!fallback) fallback = spot;
        if (seen_from(engine_.physics(), *target, *player, *spot)) {
            feet = spot;
            break;
        }
    }
    if (!feet) feet = fallback;
    if (!feet) return "there is no floor to stand on in front of " + a[1];

    const Vec3 toward = flat(target->position() - *feet);
    const float yaw = std::atan2(toward.x, toward.z) * math::kRad2Deg;
    player->set_position(*feet + Vec3{0, feet_below_origin(*player) + 0.01f, 0});
    player->set_rotation(math::euler(0, yaw, 0));
    if (auto* body = player->get<Rigidbody>()) body->set_velocity({0, 0, 0});
    GameObject* camera = player->find_child("PlayerCamera");
    auto* look = player->get<CamRotation>();
    if (look) look->transformTargetRot = player->local_rotation;
    if (camera) {
        const Vec3 to = target->position() - camera->position();
        const float pitch = math::clamp(std::atan2(-to.y, glm::length(flat(to))) * math::kRad2Deg,
                                        kMaxLookUp, kMaxLookDown);
        camera->local_rotation = math::euler(pitch, 0, 0);
        if (look) look->cameraTargetRot = camera->local_rotation;
    }
    frames(static_cast<int>(std::ceil(kSettleSeconds / kFrameSeconds)));
    return std::nullopt;
}

Failure Driver::prompt(const Args& a) {
    if (a.size() != 2) return "prompt needs one object name";
    GameObject* target = find_object(a[1]);
    if (!target) return "there is no object named " + a[1];
    if (!target->get<Interaction_obj>()) return a[1] + " is not something the player can use";
    Interection_button* p = prompt_of(*target);
    if (!p) return a[1] + " has no prompt";
    if (!p->Image_shown()) return "the prompt of " + a[1] + " is hidden: it cannot be seen";
    if (!on_screen(engine_, p->object())) return "the prompt of " + a[1] + " is off screen";
    Button* b = p->object().get<Button>();
    if (!b) return "the prompt of " + a[1] + " has no button";
    engine_.ui().queue_click(*b);
    frames(1);
    return std::nullopt;
}

Failure Driver::expect_prompt(const Args& a) {
    if (a.size() != 4 || (a[3] != "true" && a[3] != "false"))
        return "expect prompt OBJECT true|false";
    GameObject* target = find_object(a[2]);
    if (!target) return "there is no object named " + a[2];
    Interection_button* p = prompt_of(*target);
    const bool shown = p && p->Image_shown();
    if (shown == (a[3] == "true")) return std::nullopt;
    if (shown) return std::string("found true: its prompt is shown");
    return std::string(p ? "found false: it has a prompt, but it is hidden"
                         : "found false: it has no prompt");
}

Failure Driver::press(const Args& a) {
    if (a.size() != 2) return "press needs one object name";
    GameObject* target = find_object(a[1]);
    if (!target) return "there is no object named " + a[1];
    const Camera* camera = main_camera(engine_.scene());
    if (!camera) return std::string("there is no camera showing the scene");
    const Vec3 at = camera->WorldToScreenPoint(target->position());
    const Vec2 screen = engine_.ui().screen_size;
    if (at.z <= 0) return a[1] + " is behind the camera";
    if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) return a[1] + " is off screen";
    touch_and_lift({at.x, at.y});
    return std::nullopt;
}

Failure Driver::expect_inventory(const Args& a) {
    Inventory* inventory = inventory_of(engine_.scene());
    if (!inventory) return std::string("there is no inventory in this scene");
    std::vector<std::string> carried;
    for (const GameObject* item : inventory->items_in_inventory_LIST) carried.push_back(item->name);
    const std::vector<std::string> wanted(a.begin() + 2, a.end());
    if (carried == wanted) return std::nullopt;
    std::string found;
    for (const auto& name : carried) found += (found.empty() ? "" : " ") + name;
    return "found " + (found.empty() ? std::string("nothing") : found);
}

}  // namespace hh
