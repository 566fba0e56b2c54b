// The house at night: a dark air, a few weak lamps with real ranges, each hanging from or
// standing on something, and the cold glow of the computer screens.

#include "engine/core/engine.h"
#include "scenes/house/house.h"
#include "scenes/house/plan.h"
#include "scenes/world_builder.h"

namespace hh::house {

namespace {

const Color kWarm{1.0f, 0.72f, 0.45f, 1};
const Color kBulb{1.0f, 0.8f, 0.55f, 1};
const Color kScreen{0.45f, 0.6f, 0.9f, 1};

// The surface and its emission share one colour, so STRENGTH alone sets how bright the fixture
// looks. The light that falls on the room comes from a separate Light, so both need changing to
// dim a lamp.
Material glowing(Color c, float strength) {
    Material m = build::plain(c);
    m.emission = c;
    m.emission_strength = strength;
    return m;
}

// The light's object takes the lamp's bare name, while the fixture's parts add _cord, _bulb,
// _shade and so on. stuttering_lamps() in props_placed.cpp finds Flicker_lamp_0 to Flicker_lamp_2
// by that bare name and reads the intensity set here as its base, so the light has to stay on that
// object.
Light& light_at(Scene& scene, const std::string& name, const Vec3& at, Color color, float range,
                float intensity) {
    GameObject& o = scene.create(name);
    o.local_position = at;
    Light& l = o.add<Light>();
    l.color = color;
    l.range = range;
    l.intensity = intensity;
    return l;
}

// A bare bulb on its cord from the ceiling at CEILING; the light sits in the bulb.
void bare_bulb(Scene& scene, const std::string& name, const Vec3& ceiling, float drop, float range,
               float intensity) {
    // Boxes are placed by their middle, so the cord is centred half of DROP down and ends exactly
    // DROP below the ceiling.
    build::box(scene, name + "_cord", ceiling - Vec3{0, drop * 0.5f, 0}, {0.01f, drop, 0.01f},
               build::plain({0.05f, 0.05f, 0.05f, 1}));
    GameObject& bulb = build::box(scene, name + "_bulb", ceiling - Vec3{0, drop + 0.05f, 0},
                                  Vec3{0.08f}, glowing(kBulb, 1.5f));
    // Only the drawn mesh changes; the object keeps the size it was given as a box.
    bulb.get<MeshRenderer>()->mesh = PrimitiveMesh::Sphere;
    // The light hangs just under the bulb, which would otherwise throw a shadow from its own lamp.
    bulb.get<MeshRenderer>()->cast_shadows = false;
    // With a ceiling at -0.25 and a drop of 0.5, the bulb's middle is at -0.8 and the light at
    // -0.87.
    light_at(scene, name, ceiling - Vec3{0, drop + 0.12f, 0}, kBulb, range, intensity);
}

// A lamp with a cloth shade hanging from the ceiling.
void shade_lamp(Scene& scene, const std::string& name, const Vec3& ceiling, float range,
                float intensity) {
    build::box(scene, name + "_cord", ceiling - Vec3{0, 0.2f, 0}, {0.012f, 0.4f, 0.012f},
               build::plain({0.05f, 0.05f, 0.05f, 1}));
    // The cord is 0.4 long and the shade starts 0.435 down, its middle at 0.48; the light goes
    // lower still, at 0.62, clear of the shade.
    GameObject& shade = build::box(scene, name + "_shade", ceiling - Vec3{0, 0.48f, 0},
                                   {0.42f, 0.09f, 0.42f}, glowing({0.8f, 0.6f, 0.4f, 1}, 0.35f));
    shade.get<MeshRenderer>()->mesh = PrimitiveMesh::Cylinder;
    shade.get<MeshRenderer>()->cast_shadows = false;
    light_at(scene, name, ceiling - Vec3{0, 0.62f, 0}, kWarm, range, intensity);
}

// A standing or table lamp: its light under the shade at TOP.
void standing_lamp(Scene& scene, const std::string& name, const Vec3& foot, float height,
                   float range, float intensity) {
    build::box(scene, name + "_stand", foot + Vec3{0, height * 0.5f, 0}, {0.03f, height, 0.03f},
               build::plain({0.15f, 0.12f, 0.1f, 1}));
    build::box(scene, name + "_foot", foot + Vec3{0, 0.01f, 0}, {0.2f, 0.02f, 0.2f},
               build::plain({0.15f, 0.12f, 0.1f, 1}));
    GameObject& shade = build::box(scene, name + "_shade", foot + Vec3{0, height, 0},
                                   {0.3f, 0.12f, 0.3f}, glowing({0.85f, 0.65f, 0.4f, 1}, 0.5f));
    shade.get<MeshRenderer>()->mesh = PrimitiveMesh::Cylinder;
    shade.get<MeshRenderer>()->cast_shadows = false;
    // HEIGHT counts from FOOT, which may be a tabletop. The study lamp, with its foot at 0.76 and
    // a height of 0.45, has its shade at 1.21 and its light at 1.11. A height under 0.1 would put
    // the light below the foot.
    light_at(scene, name, foot + Vec3{0, height - 0.1f, 0}, kWarm, range, intensity);
}

}  // namespace

void build_lights(Scene& scene) {
    GameObject& air = scene.create("Environment");
    Environment& env = air.add<Environment>();
    env.ambient = {0.075f, 0.07f, 0.075f, 1};
    env.fog_color = {0.02f, 0.02f, 0.025f, 1};
    // The background matches the fog, so walls fading out in the distance leave no outline against
    // it.
    env.clear_color = env.fog_color;
    env.fog_start = 3;
    env.fog_end = 18;

    // Hanging lamps are given a ceiling height and measure downward; standing lamps are given the
    // height of whatever they stand on.
    const float b = kBasement.ceiling, g = kGround.ceiling, u = kUpper.ceiling;
    // The cellar: one bulb over the way from the start to the stairs, a weaker one that
    // stutters over the cage.
    bare_bulb(scene, "Cellar_lamp", {-10.5f, b, -9.5f}, 0.5f, 8, 1.1f);
    bare_bulb(scene, "Flicker_lamp_0", {-11.5f, b, -3}, 0.4f, 5, 0.55f);
    bare_bulb(scene, "Cellar_stairs_lamp", {-4.6f, b, -8}, 0.4f, 5, 0.45f);
    shade_lamp(scene, "Kitchen_lamp", {-9, g, -9.5f}, 7, 0.7f);
    standing_lamp(scene, "Living_floor_lamp", {-2.2f, 0, -11}, 1.5f, 5, 0.65f);
    shade_lamp(scene, "Foyer_lamp", {11.5f, g, -9.5f}, 6, 0.5f);
    standing_lamp(scene, "Study_desk_lamp", {22.2f, 0.76f, -13.3f}, 0.45f, 4.5f, 0.7f);
    shade_lamp(scene, "Corridor_lamp_0", {-8, g, -3.5f}, 6, 0.45f);
    shade_lamp(scene, "Flicker_lamp_1", {4, g, -3.5f}, 6, 0.5f);
    shade_lamp(scene, "Corridor_lamp_2", {17, g, -3.5f}, 6, 0.45f);
    standing_lamp(scene, "Children_night_lamp", {-12, 0.5f, -0.45f}, 0.3f, 3.5f, 0.4f);
    shade_lamp(scene, "Dining_lamp", {-1.5f, g, 5.2f}, 6, 0.5f);
    // It hangs inside the upper stairs' hole, so its light, at 4.98 with a range of 7, reaches
    // down to the ground floor. The halo in props_placed.cpp is set 0.55 under this ceiling, which
    // fits the bulb only while the drop stays 0.5; the same holds for Cellar_lamp.
    bare_bulb(scene, "Stair_hall_lamp", {4, u, 1}, 0.5f, 7, 0.5f);
    // The screens' glows are bare lights with no fixture of their own.
    light_at(scene, "Computer_2_glow", {7.5f, 1.1f, 6.9f}, kScreen, 4, 0.45f);
    light_at(scene, "Computer_1_glow", {14, 1.1f, 6.9f}, kScreen, 4.5f, 0.5f);
    light_at(scene, "Computer_3_glow", {21, 1.1f, 6.9f}, kScreen, 4, 0.45f);
    shade_lamp(scene, "Flicker_lamp_2", {0, u, 3.7f}, 6, 0.45f);
    shade_lamp(scene, "Upper_corridor_lamp", {11, u, 3.7f}, 6, 0.45f);
    standing_lamp(scene, "Bedroom_1_lamp", {-3, kUpper.floor + 0.55f, -4.5f}, 0.3f, 4, 0.5f);
    standing_lamp(scene, "Grandfather_lamp", {7.9f, kUpper.floor + 0.55f, -4.5f}, 0.3f, 4, 0.45f);
    shade_lamp(scene, "Bathroom_lamp", {13.5f, u, -1.5f}, 5, 0.45f);
    bare_bulb(scene, "Store_room_lamp", {0, u, 6.2f}, 0.5f, 6, 0.4f);
    shade_lamp(scene, "Bedroom_2_lamp", {11, u, 6.2f}, 5.5f, 0.45f);
}

}  // namespace hh::house
