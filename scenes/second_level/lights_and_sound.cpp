/*
 * Sets the level's air and places its lamps and looping sounds. build_lights makes the Environment
 * and then the ceiling tubes, each paired with a separate Light; build_ambience starts the hums at
 * once, while the scene is being built. Positions are world coordinates written by hand, so
 * several must be moved along with the furniture they belong to.
 */
#include "scenes/second_level/lights_and_sound.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "scenes/second_level/plan.h"
#include "scenes/world_builder.h"

namespace hh::second_level {

namespace {

const Color kFluorescent{0.72f, 0.86f, 1.0f, 1};
const Color kCellRed{1.0f, 0.25f, 0.2f, 1};
const Color kLabGreen{0.55f, 1.0f, 0.7f, 1};

// A tube under the ceiling and the light it gives.
void strip_light(Scene& scene, const std::string& name, const Vec3& at, Color color,
                 float intensity, float range, bool along_x = true) {
    // Only x and z of AT count; the height comes from kCeilingY, so callers pass 0 for y.
    Material tube = build::plain(color);
    tube.emission = color;
    tube.emission_strength = 2.2f;
    const Vec3 size = along_x ? Vec3{1.2f, 0.05f, 0.12f} : Vec3{0.12f, 0.05f, 1.2f};
    GameObject& fixture = build::box(scene, name, {at.x, kCeilingY - 0.04f, at.z}, size, tube);
    // The lamp hangs just below the tube, which would otherwise stand between it and the ceiling
    // and could shade it.
    fixture.get<MeshRenderer>()->cast_shadows = false;
    GameObject& lamp = scene.create(name + "_light");
    lamp.local_position = {at.x, kCeilingY - 0.35f, at.z};
    Light& light = lamp.add<Light>();
    light.color = color;
    light.intensity = intensity;
    light.range = range;
}

// A looping source at AT, heard from its place (or everywhere, when not spatial).
void hum(Scene& scene, const std::string& name, const std::string& clip, const Vec3& at,
         float volume, float pitch, float max_distance, bool spatial = true) {
    GameObject& o = scene.create(name);
    o.local_position = at;
    AudioSource& source = o.add<AudioSource>();
    source.clip = scene.engine().audio().clip(clip);
    source.loop = true;
    source.volume = volume;
    source.pitch = pitch;
    source.spatial_blend = spatial ? 1.0f : 0.0f;
    source.min_distance = 1.5f;
    source.max_distance = max_distance;
    // Comes last, so that the sound starts with its clip, loop and distances already set.
    source.Play();
}

}  // namespace

void build_lights(Scene& scene) {
    GameObject& air = scene.create("Environment");
    Environment& env = air.add<Environment>();
    env.ambient = {0.07f, 0.08f, 0.1f, 1};
    env.fog_color = {0.03f, 0.035f, 0.045f, 1};
    // The background has the fog's colour, so that geometry lost in the fog at 24 blends into it
    // without an outline.
    env.clear_color = env.fog_color;
    env.fog_start = 5;
    env.fog_end = 24;

    strip_light(scene, "Lamp_lobby_0", {13, 0, -3}, kFluorescent, 1.1f, 8);
    strip_light(scene, "Lamp_lobby_1", {19, 0, -3}, kFluorescent, 1.1f, 8);
    strip_light(scene, "Lamp_lobby_2", {16, 0, -1}, kFluorescent, 0.9f, 6);
    // The lamps stand at z 2.5, 7.5, 12.5 and 17.5. With 5 between them and a range of 6, their
    // light overlaps. The tubes are turned to run along z, like the corridor.
    for (int i = 0; i < 4; ++i)
        strip_light(scene, "Lamp_corridor_" + std::to_string(i),
                    {16, 0, 2.5f + 5 * static_cast<float>(i)}, kFluorescent, 0.9f, 6, false);
    strip_light(scene, "Lamp_generator", {6, 0, -5}, {0.9f, 0.8f, 0.6f, 1}, 0.8f, 8);
    strip_light(scene, "Lamp_storage", {26, 0, -4}, kFluorescent, 0.6f, 7);
    strip_light(scene, "Lamp_laboratory_0", {6, 0, 5}, kLabGreen, 0.9f, 8);
    strip_light(scene, "Lamp_laboratory_1", {10, 0, 9}, kFluorescent, 0.8f, 8);
    // Both cell lamps hang straight above the floor drains.
    strip_light(scene, "Lamp_cell_man", {22, 0, 4.5f}, kCellRed, 0.7f, 6);
    strip_light(scene, "Lamp_cell_woman", {22, 0, 9.5f}, kCellRed, 0.7f, 6);
    strip_light(scene, "Lamp_turret_hall", {8, 0, 16.5f}, kFluorescent, 0.7f, 9);
    strip_light(scene, "Lamp_robot_bay", {23, 0, 16.5f}, {0.6f, 0.75f, 1.0f, 1}, 0.8f, 9);
    strip_light(scene, "Lamp_control_room", {16, 0, 23}, kFluorescent, 0.8f, 7);
}

void build_ambience(Scene& scene) {
    // The floor's own hum, under everything, at an octave below the mains.
    hum(scene, "Ambience_room_hum", "motor", {16, 1, 0}, 0.12f, 0.5f, 100, false);
    // The remaining sounds are spatial and stand by what seems to make them: this one between the
    // tanks and the housing, the laboratory's by the middle specimen tank, the robot bay's between
    // the two chargers. Different pitches keep the shared motor clip from sounding alike.
    hum(scene, "Ambience_generator_hum", "motor", {6, 1, -7}, 0.5f, 0.8f, 18);
    hum(scene, "Ambience_lobby_machine", "motor", {11, 1, -8}, 0.25f, 1.0f, 10);
    hum(scene, "Ambience_laboratory_buzz", "electric_buzz", {3, 1.5f, 7}, 0.12f, 1.0f, 9);
    hum(scene, "Ambience_robot_bay_buzz", "electric_buzz", {23, 1.5f, 19}, 0.1f, 0.7f, 9);
}

}  // namespace hh::second_level
