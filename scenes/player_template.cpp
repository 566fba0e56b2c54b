#include "scenes/player_template.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/render_components.h"
#include "engine/render/sprites.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui.h"
#include "game/player/CamRotation.h"
#include "game/player/Cam_touch_zone.h"
#include "game/player/Crouch.h"
#include "game/player/HeadSwing.h"
#include "game/player/PhisController.h"
#include "game/player/StepSounds.h"
#include "scenes/ui_builder.h"

namespace hh {

namespace {

// The body slides along walls instead of sticking to them; stairs give grip when they need it.
PhysicsMaterialPtr body_material() {
    auto m = std::make_shared<PhysicsMaterial>();
    m->name = "Player_body";
    m->friction = 0;
    // With Minimum the lower of two frictions counts: against a floor of 0.6 the result is 0,
    // where an average would leave 0.3 and let the body catch on walls.
    m->friction_combine = PhysicsCombine::Minimum;
    return m;
}

GameObject& build_body(Scene& scene, const Vec3& feet, float yaw) {
    GameObject& body = scene.create("Player");
    body.tag = "Player";
    // The body's origin is the middle of the capsule, so half the height is added to put its lower
    // end at FEET. For a height of 1.8 the origin would be 0.9 above the ground.
    body.local_position = feet + Vec3{0, PlayerRig::kHeight * 0.5f, 0};
    body.local_rotation = math::euler(0, yaw, 0);
    auto& capsule = body.add<CapsuleCollider>();
    capsule.radius = PlayerRig::kRadius;
    capsule.height = PlayerRig::kHeight;
    capsule.material = body_material();
    auto& rb = body.add<Rigidbody>();
    rb.mass = PlayerRig::kMass;
    // Without this, collisions would tip the capsule over.
    rb.freeze_rotation = true;
    // build_player fetches this source for both landing and footsteps, so it has to be on the body
    // before those are wired.
    body.add<AudioSource>();
    return body;
}

GameObject& build_camera(GameObject& body) {
    // attach_player_interface looks for a camera by this name and reuses it; under another name it
    // would add a second one.
    GameObject& camera = body.scene().create("PlayerCamera", &body);
    camera.tag = "MainCamera";
    camera.local_position = {0, PlayerRig::kCameraHeight, 0};
    camera.add<Camera>();
    return camera;
}

// The canvas and its look zone, made before the body's behaviours so that each frame the
// zone measures the drag before the look turns by it.
void build_look_zone(Scene& scene, PlayerRig& rig) {
    GameObject& root = build::canvas(scene, "Canvas_Player_controls", 1);
    rig.canvas = &root;
    // The right part of the screen; the buttons drawn later lie on top of it.
    GameObject& zone = scene.create("Cam_touch_zone", &root);
    zone.layer = layers::kUI;
    auto& rect = zone.add<RectTransform>();
    // Covers the right 60% of the canvas over its full height, leaving the left side to the stick.
    rect.anchor_min = {0.4f, 0};
    rect.anchor_max = {1, 1};
    rect.offset_min = rect.offset_max = {0, 0};
    zone.add<PointerArea>();
    rig.look_zone = &zone.add<Cam_touch_zone>();
}

// Needs the canvas, the look zone and the crouch behaviour to be in RIG already, because it
// dereferences all three.
void build_controls(PlayerRig& rig) {
    using namespace build;
    GameObject& root = *rig.canvas;
    GameObject& stick =
        panel(root, "Joystick", {{0.14f, 0.24f}, {360, 360}}, Color{1, 1, 1, 0.18f});
    stick.get<Image>()->sprite = sprites::kJoystickBase;
    rig.joystick = &stick.add<Joystick>();
    GameObject& handle =
        panel(stick, "Joystick_handle", {{0.5f, 0.5f}, {150, 150}}, Color{1, 1, 1, 0.35f});
    handle.get<Image>()->sprite = sprites::kJoystickHandle;
    // The handle lies over the stick, so it has to let touches through for the stick to receive
    // them.
    handle.get<Image>()->raycast_target = false;
    rig.joystick->handle = handle.get<RectTransform>();

    Crouch& crouch = *rig.crouch;
    Button& button = build::button(
        root, "Crouch_Button", {{0.9f, 0.2f}, {170, 170}}, [&crouch] { crouch.Button_Crouch(); },
        crouch.crouch_OFF_button_color);
    caption(button, "\u25BC", 64);
    crouch.crouch_button_image = button.object().get<Image>();
    // Collected for the caller, for example to append to the hub's all_UI_objets_AR; nothing in
    // this builder does that.
    rig.controls = {&rig.look_zone->object(), &stick, &button.object()};
}

}  // namespace

PlayerRig build_player(Scene& scene, const Vec3& feet, float yaw) {
    PlayerRig rig;
    Audio& audio = scene.engine().audio();
    build_look_zone(scene, rig);
    GameObject& body = build_body(scene, feet, yaw);
    rig.body = &body;
    rig.camera = &build_camera(body);

    rig.controller = &body.add<PhisController>();
    rig.controller->audioSource = body.get<AudioSource>();
    rig.controller->landSound = audio.clip("impact");
    rig.look = &body.add<CamRotation>();
    rig.look->PlayerCamera = rig.camera;
    rig.crouch = &body.add<Crouch>();
    rig.crouch->PlayerCamera = rig.camera;
    rig.steps = &body.add<StepSounds>();
    rig.steps->step_sounds_AR = audio.clips("footstep_wood_");
    rig.steps->step_sound = body.get<AudioSource>();
    rig.sway = &body.add<HeadSwing>();
    rig.sway->PlayerCamera = rig.camera;

    build_controls(rig);
    // Wired last because the joystick does not exist until build_controls has run.
    rig.controller->variableJoystick = rig.joystick;
    rig.look->_Cam_touch_zone = rig.look_zone;
    return rig;
}

}  // namespace hh
