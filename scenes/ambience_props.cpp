/*
 * Assembles small props out of primitive shapes and attaches the behaviours that animate them.
 * Most builders create an unscaled root at the requested place and hang the parts under it, so
 * part offsets are relative to that root and moving or turning it carries the whole prop. The
 * builders only set starting values and connect pointers between components; the motion, flicker
 * and sound come later from the behaviours. What they return lets the caller adjust or trigger
 * those behaviours.
 */
#include "scenes/ambience_props.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/blend_shapes.h"
#include "engine/render/render_components.h"
#include "game/ambience/Blend_shape_sound_sync.h"
#include "game/ambience/Blinking.h"
#include "game/ambience/Look_at_camera.h"
#include "game/ambience/Objects_rotation.h"
#include "game/ambience/Random_start_point.h"
#include "game/ambience/SimpleSyncVolume.h"
#include "game/ambience/Twitching_color.h"
#include "game/ambience/Twitching_light.h"
#include "game/ambience/Voice_tracks.h"
#include "scenes/world_builder.h"

namespace hh::ambience_props {

namespace {

const Material kCord = build::plain({0.08f, 0.08f, 0.08f, 1});
const Material kBrass = build::textured(Texture::Metal, {0.55f, 0.45f, 0.25f, 1});
const Material kFanWood = build::textured(Texture::Wood, {0.35f, 0.25f, 0.15f, 1});
const Material kPorcelain = build::plain({0.92f, 0.88f, 0.82f, 1});
const Material kDress = build::plain({0.45f, 0.12f, 0.15f, 1});
const Material kDark = build::plain({0.05f, 0.03f, 0.03f, 1});
// Shade, bulb and light heights all derive from this length, so changing it moves them together.
constexpr float kCordLength = 0.5f;
// A weak, yellow bulb: the flicker wanders around the house's own lights' brightness.
constexpr float kLampDim = 0.6f;
constexpr float kLampBright = 1.3f;
constexpr float kLampFlickerPace = 0.15f;

// The surface colour doubles as the emission colour, and the strength scales the emission alone.
Material Glowing(Color color, float strength) {
    Material m = build::plain(color);
    m.emission = color;
    m.emission_strength = strength;
    return m;
}

}  // namespace

Lamp place_flickering_lamp(Scene& scene, const std::string& name, const Vec3& ceiling) {
    Lamp lamp;
    GameObject& root = scene.create(name);
    root.local_position = ceiling;
    lamp.root = &root;
    // A box is placed by its centre, so half the length down puts the cord's top at the ceiling
    // point and its end at -0.5.
    build::box(scene, name + "_cord", {0, -kCordLength * 0.5f, 0}, {0.015f, kCordLength, 0.015f},
               kCord, &root);
    // The cylinder is 2 high at unit scale, so 0.06 makes it 0.12 tall: it spans -0.5 to -0.62 and
    // its top meets the end of the cord.
    GameObject& shade = build::box(scene, name + "_shade", {0, -kCordLength - 0.06f, 0},
                                   {0.3f, 0.06f, 0.3f}, kBrass, &root);
    shade.get<MeshRenderer>()->mesh = PrimitiveMesh::Cylinder;
    GameObject& bulb =
        build::box(scene, name + "_bulb", {0, -kCordLength - 0.16f, 0}, {0.09f, 0.11f, 0.09f},
                   Glowing({1, 0.85f, 0.55f, 1}, 1.5f), &root);
    bulb.get<MeshRenderer>()->mesh = PrimitiveMesh::Sphere;
    // The light sits just below the bulb, which should not throw a shadow of its own.
    bulb.get<MeshRenderer>()->cast_shadows = false;

    GameObject& glow = scene.create(name + "_light", &root);
    glow.local_position = {0, -kCordLength - 0.25f, 0};
    auto& light = glow.add<Light>();
    light.color = {1, 0.82f, 0.55f, 1};
    light.range = 7;
    // Starts at the lower bound handed to the flicker below, so the lamp is already within its
    // range before the flicker first acts.
    light.intensity = kLampDim;
    lamp.light = &glow;
    lamp.flicker = &glow.add<Twitching_light>();
    lamp.flicker->min_intensity = kLampDim;
    lamp.flicker->max_intensity = kLampBright;
    lamp.flicker->noise_speed = kLampFlickerPace;
    return lamp;
}

Objects_rotation& place_ceiling_fan(Scene& scene, const std::string& name, const Vec3& ceiling) {
    GameObject& root = scene.create(name);
    root.local_position = ceiling;
    build::box(scene, name + "_rod", {0, -0.15f, 0}, {0.03f, 0.3f, 0.03f}, kBrass, &root);
    // Only the rotor is given to Objects_rotation, so the rod stays still while the hub and
    // blades, its children, turn together.
    GameObject& rotor = scene.create(name + "_rotor", &root);
    rotor.local_position = {0, -0.32f, 0};
    GameObject& hub =
        build::box(scene, name + "_hub", {0, 0, 0}, {0.16f, 0.05f, 0.16f}, kBrass, &rotor);
    hub.get<MeshRenderer>()->mesh = PrimitiveMesh::Cylinder;
    for (int i = 0; i < 4; ++i) {
        GameObject& arm = scene.create(name + "_blade_arm", &rotor);
        // The arms stand at 0, 90, 180 and 270 degrees. Each blade lies along its arm's +Z from
        // 0.1 to 0.8, so turning the arm swings the blade around the hub.
        arm.local_rotation = math::euler(0, 90.0f * static_cast<float>(i), 0);
        build::box(scene, name + "_blade", {0, 0, 0.45f}, {0.14f, 0.015f, 0.7f}, kFanWood, &arm);
    }
    auto& spin = root.add<Objects_rotation>();
    spin.current_axis = 1;
    spin.rotation_objects = {&rotor};
    spin.rotation_speed = 0.5f;  // a tired old fan
    return spin;
}

Twitching_color& place_pulsing_lamp(Scene& scene, const std::string& name, const Vec3& position,
                                    float yaw) {
    GameObject& root = scene.create(name);
    root.local_position = position;
    root.local_rotation = math::euler(0, yaw, 0);
    // The plate is 0.02 thick and centred at 0.01, so its back lies exactly in the wall plane
    // through the given position.
    build::box(scene, name + "_plate", {0, 0, 0.01f}, {0.16f, 0.16f, 0.02f}, kBrass, &root);
    GameObject& cap = build::box(scene, name + "_cap", {0, 0, 0.05f}, {0.1f, 0.1f, 0.06f},
                                 Glowing({0.9f, 0.1f, 0.05f, 1}, 1), &root);
    cap.get<MeshRenderer>()->mesh = PrimitiveMesh::Sphere;
    auto& pulse = root.add<Twitching_color>();
    // The pulse gets the cap's renderer alone, which leaves the brass plate out of it.
    pulse.mr = cap.get<MeshRenderer>();
    pulse.color_0 = {0.2f, 0.02f, 0.02f, 1};
    pulse.color_1 = {1, 0.15f, 0.08f, 1};
    pulse.speed = 0.8f;
    return pulse;
}

GameObject& place_glow_billboard(Scene& scene, const std::string& name, const Vec3& position,
                                 float size) {
    // A nearly flat square with no root object; it takes no yaw because Look_at_camera handles its
    // turning.
    GameObject& glow = build::box(scene, name, position, {size, size, 0.001f},
                                  Glowing({1, 0.9f, 0.7f, 0.25f}, 0.6f));
    glow.get<MeshRenderer>()->cast_shadows = false;
    glow.add<Look_at_camera>();
    return glow;
}

Doll place_talking_doll(Scene& scene, const std::string& name, const Vec3& position, float yaw) {
    Doll doll;
    GameObject& root = scene.create(name);
    root.local_position = position;
    root.local_rotation = math::euler(0, yaw, 0);
    doll.root = &root;
    // At 2 high per unit, the 0.12 scale gives a body from 0 to 0.24, so the doll rests on the
    // given position instead of sinking into it.
    GameObject& body =
        build::box(scene, name + "_body", {0, 0.12f, 0}, {0.16f, 0.12f, 0.12f}, kDress, &root);
    body.get<MeshRenderer>()->mesh = PrimitiveMesh::Capsule;  // drawn 2 high at unit scale
    GameObject& head =
        build::box(scene, name + "_head", {0, 0.32f, 0}, {0.14f, 0.14f, 0.14f}, kPorcelain, &root);
    head.get<MeshRenderer>()->mesh = PrimitiveMesh::Sphere;
    // The face belongs to the head, and the mouth, eyes and lids are its children. Their numbers
    // are therefore in the head's scale of 0.14: 0.48 forward is about 0.067 in the doll's own
    // units, close to the head's surface.
    auto& face = head.add<BlendShapes>();

    // Shape 0 opens the mouth, shape 1 closes the eyes (lids come down over them).
    GameObject& mouth =
        build::box(scene, name + "_mouth", {0, -0.22f, 0.48f}, {0.25f, 0.02f, 0.05f}, kDark, &head);
    // The box as built is the closed mouth, and these values are the fully open pose. The top edge
    // rises from -0.21 to -0.17 while the bottom drops from -0.23 to -0.35, so it opens mostly
    // downward.
    face.add_shape("mouth_open", &mouth, {0, -0.26f, 0.48f}, {0.25f, 0.18f, 0.05f});
    for (float x : {-0.2f, 0.2f})
        build::box(scene, name + "_eye", {x, 0.08f, 0.46f}, {0.12f, 0.12f, 0.05f}, kDark, &head);
    GameObject& lids = build::box(scene, name + "_lids", {0, 0.2f, 0.49f}, {0.55f, 0.01f, 0.04f},
                                  kPorcelain, &head);
    // Closed lids span 0 to 0.16 in height and 0.275 to either side, covering eyes that span 0.02
    // to 0.14 and reach 0.26. Their front at 0.51 is also ahead of the eyes' front at 0.485.
    // Moving or enlarging the eyes means checking these numbers again.
    face.add_shape("eyes_closed", &lids, {0, 0.08f, 0.49f}, {0.55f, 0.16f, 0.04f});

    auto& voice_source = head.add<AudioSource>();
    voice_source.spatial_blend = 1;
    auto& meter = head.add<SimpleSyncVolume>();
    // The meter and Voice_tracks must share this one source; otherwise the mouth would follow a
    // different sound from the one being spoken.
    meter.audio_source = &voice_source;
    meter.response = Response::Fast;
    head.add<Blend_shape_sound_sync>().smr = &face;
    doll.voice = &head.add<Voice_tracks>();
    doll.voice->voice_audio_source = &voice_source;
    Audio& audio = scene.engine().audio();
    doll.voice->voice = {
        {"a dry little cough", audio.clip("cough")},
        {"a sharp breath when the player comes close", audio.clip("tension_sting")}};
    doll.blinking = &head.add<Blinking>();
    // Blinking and the mouth sync work on the same BlendShapes, each for its own shape.
    doll.blinking->smr = &face;
    doll.blinking->blinking_is_ready = true;
    return doll;
}

void place_at_random_point(GameObject& object, std::vector<Vec3> points) {
    // The list is taken by value and moved into the component, so a caller who passes a named
    // vector keeps its own copy.
    object.add<Random_start_point>().points_AR = std::move(points);
}

}  // namespace hh::ambience_props
