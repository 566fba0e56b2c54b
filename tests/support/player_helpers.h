/*
 * Sets up an engine with one scene holding a floor, a test's own geometry and a player, and gives
 * short ways to read and move that player. The rig is filled while the scene is built and points
 * at objects in it, so the accessors work only while that scene is loaded.
 */
#pragma once

// A player built from the scene template, standing in a small scene of test geometry.

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/joystick.h"
#include "game/player/CamRotation.h"
#include "game/player/Cam_touch_zone.h"
#include "game/player/Crouch.h"
#include "game/player/HeadSwing.h"
#include "game/player/PhisController.h"
#include "game/player/StepSounds.h"
#include "scenes/player_template.h"
#include "support/physics_helpers.h"

namespace hh::testing {

struct BodyScene {
    std::unique_ptr<Engine> e;
    PlayerRig rig;

    // The floor's top lies at y = 0, level with the default feet. An empty function for the
    // geometry is allowed and leaves just the floor.
    explicit BodyScene(std::function<void(Scene&)> geometry, Vec3 feet = {0, 0, 0}, float yaw = 0) {
        e = engine_with_scene([&](Scene& s) {
            floor_box(s, "Floor", 0, {60, 1, 60});
            if (geometry) geometry(s);
            rig = build_player(s, feet, yaw);
        });
    }
    PhisController& pc() const { return *rig.controller; }
    Crouch& crouch() const { return *rig.crouch; }
    Rigidbody& body() const { return *rig.controller->playerRigidbody; }
    Joystick& stick() const { return *rig.joystick; }
    Vec3 position() const { return rig.body->position(); }
    // Takes the collider as centred on the body: at y = 0.9 with a height of 1.8 the foot is at 0.
    float foot() const { return position().y - rig.controller->playerCollider->height * 0.5f; }
    void hold(Vec2 v) { stick().hold(v); }
    void seconds(double s) { run_seconds(*e, s); }
    // Takes the body's centre, not its feet. The velocity is cleared so that no earlier fall or
    // run carries on at the new place.
    void teleport(const Vec3& centre) {
        rig.body->set_position(centre);
        body().set_velocity({0, 0, 0});
    }
};

// A collision with contact points at POINTS, as the floor would report them.
inline Collision contacts_at(const std::vector<Vec3>& points) {
    Collision c;
    // The normals point straight up and both pointers are null, so this suits code that reads just
    // the points and normals.
    for (const Vec3& p : points) c.contacts.push_back({p, {0, 1, 0}, 0, nullptr, nullptr});
    return c;
}

}  // namespace hh::testing
