// One grandfather chasing the player round a house-sized floor: his agent, senses, capture
// check, doors, animation, rig posing and footsteps, with the physics world stepping.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/interaction/Door.h"
#include "game/player/Crouch.h"
#include "game/player/PLAYER.h"
#include "game/player/PhisController.h"
#include "game/player/PlayerLookAt.h"
#include "game/pursuers/Grandfather.h"
#include "scenes/grandfather_course.h"
#include "scenes/grandfather_template.h"
#include "scenes/world_builder.h"

namespace {

using namespace hh;

const GrandfatherLayers kLayers{};
constexpr float kHalfX = 16, kHalfZ = 12;  // the floor is 32 x 24
constexpr float kCoreX = 9, kCoreZ = 5;    // the rooms in the middle; a corridor runs round them

void wall(Scene& s, const Vec3& centre, const Vec3& size) {
    GameObject& w = build::solid_box(s, "Wall", centre, size, build::plain({0.6f, 0.55f, 0.5f, 1}));
    w.add<NavMeshSource>();
}

void door(Scene& s, const std::string& name, const Vec3& at) {
    GameObject& d = s.create(name);
    d.layer = kLayers.door;
    d.local_position = at;
    d.add<BoxCollider>().size = {0.1f, 2, 1};
    Door& behaviour = d.add<Door>();
    behaviour.interior_door = true;
    behaviour.canBeOpenedNow = true;
    behaviour.open = true;
}

// The player's body without its controls: the bench moves it by hand.
GameObject& player(Scene& s) {
    GameObject& p = s.create("Player");
    p.tag = "Player";
    p.layer = kLayers.player;
    p.add<Rigidbody>().is_kinematic = true;
    auto& capsule = p.add<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    GameObject& cam = s.create("PlayerCamera", &p);
    cam.tag = "MainCamera";
    cam.local_position = PlayerLookAt::kCameraRestPoint;
    cam.add<Camera>();
    p.add<PhisController>().set_enabled(false);
    p.add<Crouch>().set_enabled(false);
    PLAYER& hub = p.add<PLAYER>();
    hub.player_camera = &cam;
    hub.start_on_player_point = true;
    p.add<PlayerLookAt>();
    return p;
}

void build_house(Scene& s) {
    const Material floor_look = build::plain({0.35f, 0.3f, 0.25f, 1});
    build::solid_box(s, "Floor", {0, -0.1f, 0}, {2 * kHalfX, 0.2f, 2 * kHalfZ}, floor_look)
        .add<NavMeshSource>();
    wall(s, {0, 1.4f, kHalfZ}, {2 * kHalfX, 2.8f, 0.2f});
    wall(s, {0, 1.4f, -kHalfZ}, {2 * kHalfX, 2.8f, 0.2f});
    wall(s, {kHalfX, 1.4f, 0}, {0.2f, 2.8f, 2 * kHalfZ});
    wall(s, {-kHalfX, 1.4f, 0}, {0.2f, 2.8f, 2 * kHalfZ});
    // The core: four rooms behind walls, and furniture along the corridor.
    wall(s, {0, 1.4f, 0}, {2 * kCoreX, 2.8f, 2 * kCoreZ});
    for (int i = -2; i <= 2; ++i)
        wall(s, {static_cast<float>(i) * 5.5f, 0.45f, kHalfZ - 0.6f}, {1.2f, 0.9f, 0.8f});
    door(s, "Door_corridor_east", {12.5f, 1, 0});
    door(s, "Door_corridor_west", {-12.5f, 1, 0});
    player(s).local_position = {12.5f, 0.9f, 8.5f};

    GrandfatherParts g = build_grandfather(s, {12.5f, 0, 2}, 0);
    GrandfatherCoursePlan plan;
    plan.waypoints = {{"WP_ne", {12.5f, 0, 8.5f}, 0},
                      {"WP_nw", {-12.5f, 0, 8.5f}, 1},
                      {"WP_sw", {-12.5f, 0, -8.5f}, 2},
                      {"WP_se", {12.5f, 0, -8.5f}, 3}};
    plan.after_capture_points = {{-12.5f, 0, -8.5f}};
    plan.cage_point = {0, 0.9f, -9};
    wire_grandfather(g, build_grandfather_course(s, plan));
}

// Where the player runs at time T: round the corridor at 1.1 m/s, just ahead of his chase speed.
Vec3 lap_point(double t) {
    const float a = 12.5f, b = 8.5f;
    const float perimeter = 4 * (a + b);
    float d = std::fmod(static_cast<float>(t) * 1.1f, perimeter);
    const float legs[4] = {2 * a, 2 * b, 2 * a, 2 * b};
    const Vec3 corners[4] = {{a, 0.9f, b}, {-a, 0.9f, b}, {-a, 0.9f, -b}, {a, 0.9f, -b}};
    for (int i = 0; i < 4; ++i) {
        if (d <= legs[i]) return math::lerp(corners[i], corners[(i + 1) % 4], d / legs[i]);
        d -= legs[i];
    }
    return corners[0];
}

std::unique_ptr<Engine> chase_engine() {
    EngineConfig config;
    config.log_to_stderr = false;
    auto e = std::make_unique<Engine>(config);
    e->store().SetInt("Cage_open", 1);
    e->store().SetFloat("Grandfather_pos_X", 12.5f);
    e->store().SetFloat("Grandfather_pos_Z", 2);
    e->register_scene(1, "House", build_house);
    e->load_scene_now(1);
    return e;
}

void BM_GrandfatherChase(benchmark::State& state) {
    auto e = chase_engine();
    GameObject& p = *e->scene().find("Player");
    Grandfather& g = *e->scene().find("Grandfather")->get<Grandfather>();
    const double frame = 1.0 / 60.0;
    double t = 0;
    int chasing = 0, aware = 0, frames = 0;
    for (auto _ : state) {
        t += frame;
        p.set_position(lap_point(t));
        e->tick(frame);
        chasing += g.sees_player_ID == 2;
        aware += g.sees_player_ID >= 1;
        ++frames;
    }
    // How much of the run he spent chasing, and whether he caught up (a capture freezes the
    // game, which would make frames cheap).
    state.counters["chasing_share"] = frames ? double(chasing) / frames : 0;
    state.counters["aware_share"] = frames ? double(aware) / frames : 0;
    state.counters["time_scale"] = e->time_scale();
}
BENCHMARK(BM_GrandfatherChase)->Unit(benchmark::kMicrosecond);

}  // namespace
