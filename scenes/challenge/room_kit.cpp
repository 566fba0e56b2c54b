/*
 * Turns room plans into scene objects: floor, walls with doorways cut out, lamps, doors and box
 * furniture, placed in the room's own coordinates under one root. The shell has to be built before
 * side points are added, because it stores the dimensions and look they read back. Solid parts go
 * through one helper that also feeds the walkable mesh, drawn parts go through another that does
 * not, and doors bypass both. The furniture functions at the end use only the builder's public
 * helpers, taking a place on the floor or on whatever surface the piece stands on.
 */
#include "scenes/challenge/room_kit.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "game/ambience/Twitching_light.h"
#include "game/interaction/Door.h"
#include "game/puzzles/Challenge_room_door_TRIG.h"
#include "game/puzzles/Challenge_room_main.h"
#include "scenes/ambience_props.h"
#include "scenes/interaction_layers.h"
#include "scenes/props.h"
#include "scenes/world_builder.h"

namespace hh::challenge {

namespace {

// The leaf is 0.1 narrower and 0.1 lower than the doorway, which leaves 0.05 free on each side and
// 0.1 under the lintel.
constexpr float kLeafWidth = 1.0f;
constexpr float kLeafHeight = 2.1f;
constexpr float kLeafThickness = 0.06f;
constexpr float kDoorSwing = 95;  // into the next room, clear of its wall
// Deep enough on both sides of the wall that the door is open before the player reaches it
// and shuts only once he is well past its swing.
const Vec3 kPassageVolume{1.6f, kDoorwayHeight, 4.0f};

// Shared by the swinging leaves and the closed entrance, so that both look like the same kind of
// door.
const Material kDoorWood = build::textured(Texture::Wood, {0.3f, 0.2f, 0.14f, 1});
const Material kHandle = build::textured(Texture::Metal, {0.6f, 0.58f, 0.5f, 1});

// The spans of a wall from FROM to TO left solid between its OPENINGS.
std::vector<std::pair<float, float>> solid_spans(float from, float to,
                                                 std::vector<float> openings) {
    // Sorts its own copy, since the sweep below needs the openings in ascending order; the
    // caller's list keeps its order.
    std::sort(openings.begin(), openings.end());
    std::vector<std::pair<float, float>> spans;
    float start = from;
    for (float o : openings) {
        // Openings are given by their middles, so half a doorway is cut on either side. From -3.8
        // to 3.8 with openings at -2.5, 0 and 2.5 the spans are -3.8 to -3.05, -1.95 to -0.55,
        // 0.55 to 1.95 and 3.05 to 3.8. An opening that touches the previous one or the wall's
        // start yields no empty span.
        const float a = o - kDoorway * 0.5f;
        if (a > start) spans.push_back({start, a});
        start = o + kDoorway * 0.5f;
    }
    if (to > start) spans.push_back({start, to});
    return spans;
}

}  // namespace

Material matte(Color c) {
    return build::plain(c);
}
Material wood(Color c) {
    return build::textured(Texture::Wood, c);
}
Material concrete(Color c) {
    return build::textured(Texture::Concrete, c);
}
Material tiles(Color c) {
    return build::textured(Texture::Tiles, c);
}
Material metal(Color c) {
    return build::textured(Texture::Metal, c);
}
Material wallpaper(Color c) {
    return build::textured(Texture::Wallpaper, c);
}
Material glowing(Color c, float strength) {
    Material m = build::plain(c);
    m.emission = c;
    m.emission_strength = strength;
    return m;
}

// The scene holds the root and the builder only refers to it, so a caller can return root() after
// the builder is gone. The root's name becomes the prefix of the parts' names.
RoomBuilder::RoomBuilder(Scene& scene, const std::string& name)
    : scene_(scene), root_(scene.create(name)) {}

GameObject& RoomBuilder::solid(const std::string& name, const Vec3& center, const Vec3& size,
                               const Material& material, float yaw) {
    GameObject& o =
        build::solid_box(scene_, root_.name + "_" + name, center, size, material, &root_);
    // Turns the part about its own centre. Furniture made of several parts must also rotate each
    // part's offset, as table() and chair() do.
    if (yaw != 0) o.local_rotation = math::euler(0, yaw, 0);
    // Feeds the part to the walkable mesh; a piece made with build::solid_box directly, such as a
    // door leaf, goes without this.
    o.add<NavMeshSource>();
    return o;
}

// Takes no yaw: callers that need a turned part set local_rotation on the object returned, as
// bed() and shelf() do.
GameObject& RoomBuilder::drawn(const std::string& name, const Vec3& center, const Vec3& size,
                               const Material& material) {
    return build::box(scene_, root_.name + "_" + name, center, size, material, &root_);
}

void RoomBuilder::shell(const Shell& s) {
    // Kept for side_point(), which reads the width and the wall material from here.
    shell_ = s;
    const float w = s.width, d = s.depth, h = kRoomHeight, t = kWall;
    const float lintel = h - kDoorwayHeight;
    // The floor reaches under the walls: it is the room's whole footprint.
    solid("floor", {0, -0.1f, d * 0.5f}, {w, 0.2f, d}, s.look.floor);
    drawn("ceiling", {0, h + 0.1f, d * 0.5f}, {w, 0.2f, d}, s.look.ceiling);
    // Builds a wall along X. It stops short of the side walls by their thickness, because those
    // run the full depth and own the corners. The counter runs on from the spans into the lintels,
    // so a far wall with three exits gets spans 0 to 3 and lintels 4 to 6.
    auto across = [&](const std::string& name, float z, const std::vector<float>& openings) {
        int i = 0;
        for (auto [a, b] : solid_spans(-w * 0.5f + t, w * 0.5f - t, openings))
            solid(name + "_" + std::to_string(i++), {(a + b) * 0.5f, h * 0.5f, z}, {b - a, h, t},
                  s.look.wall);
        // A lintel closes the wall above each doorway: 0.8 high, centred at 2.6, it fills the
        // space from 2.2 up to the ceiling at 3.0.
        for (float o : openings)
            solid(name + "_lintel_" + std::to_string(i++), {o, kDoorwayHeight + lintel * 0.5f, z},
                  {kDoorway, lintel, t}, s.look.wall);
    };
    // The same for a wall along Z, from the back face of the room to its far face. X is the middle
    // of the wall's thickness, so the outer face lies on the footprint's edge.
    auto along = [&](const std::string& name, float x, const std::vector<float>& openings) {
        int i = 0;
        for (auto [a, b] : solid_spans(0, d, openings))
            solid(name + "_" + std::to_string(i++), {x, h * 0.5f, (a + b) * 0.5f}, {t, h, b - a},
                  s.look.wall);
        for (float o : openings)
            solid(name + "_lintel_" + std::to_string(i++), {x, kDoorwayHeight + lintel * 0.5f, o},
                  {t, lintel, kDoorway}, s.look.wall);
    };
    across("wall_back", t * 0.5f, {0.0f});
    across("wall_far", d - t * 0.5f, s.far_openings);
    along("wall_left", -w * 0.5f + t * 0.5f, s.left_openings);
    along("wall_right", w * 0.5f - t * 0.5f, s.right_openings);
    // A skirting of dark wood, so the walls do not simply end in the floor.
    const Material skirting = wood({0.12f, 0.08f, 0.06f, 1});
    drawn("skirting_left", {-w * 0.5f + t + 0.01f, 0.06f, d * 0.5f}, {0.02f, 0.12f, d - 2 * t},
          skirting);
    drawn("skirting_right", {w * 0.5f - t - 0.01f, 0.06f, d * 0.5f}, {0.02f, 0.12f, d - 2 * t},
          skirting);
}

void RoomBuilder::lamp(float x, float z, float intensity, bool flickering) {
    auto lamp = ambience_props::place_flickering_lamp(
        scene_, root_.name + "_lamp_" + std::to_string(parts_++), {x, kRoomHeight, z});
    // The lamp was placed with room coordinates, which are valid under the root without
    // conversion.
    lamp.root->set_parent(&root_, false);
    Light* light = lamp.light->get<Light>();
    light->intensity = intensity;
    if (flickering) {
        // A flickering lamp ranges from a quarter of the asked intensity up to all of it: 0.6
        // gives 0.15 to 0.6. The given value is therefore the peak, not the average.
        lamp.flicker->min_intensity = intensity * 0.25f;
        lamp.flicker->max_intensity = intensity;
    } else {
        // With the flicker off, the light stays at the intensity set above.
        lamp.flicker->set_enabled(false);
    }
}

void RoomBuilder::glow(const Vec3& at, Color color, float range, float intensity) {
    GameObject& o = scene_.create(root_.name + "_glow_" + std::to_string(parts_++), &root_);
    o.local_position = at;
    Light& light = o.add<Light>();
    light.color = color;
    light.range = range;
    light.intensity = intensity;
}

GameObject& RoomBuilder::passage(const std::string& name, float x, float z) {
    const std::string full = root_.name + "_" + name;
    // The door, hinged on the right as seen from inside, swinging out into the next room.
    GameObject& door = scene_.create(full + "_door", &root_);
    // The hinge stands half a leaf to the right of the passage's middle, in the middle of the
    // wall's thickness. The half turn below makes the leaf's local +X point to -X: for a passage
    // at x 2.5 the hinge is at 3.0 and the leaf covers 2.0 to 3.0.
    door.local_position = {x + kLeafWidth * 0.5f, 0, z - kWall * 0.5f};
    door.local_rotation = math::euler(0, 180, 0);
    door.layer = interaction_layers::kDoor;
    Door& d = door.add<Door>();
    d.doorXYZ_012 = 1;
    d.distOrAngle = kDoorSwing;
    d.canBeOpenedNow = true;
    // Offset by half its width, so that one edge lies on the door object's origin and the leaf
    // swings about that edge, not its middle.
    GameObject& leaf =
        build::solid_box(scene_, full + "_leaf", {kLeafWidth * 0.5f, kLeafHeight * 0.5f, 0},
                         {kLeafWidth, kLeafHeight, kLeafThickness}, kDoorWood, &door);
    leaf.layer = interaction_layers::kDoor;
    // One handle on each face near the free edge. They hang on the door object, so they swing with
    // the leaf.
    for (float side : {-1.0f, 1.0f})
        build::box(scene_, full + "_handle", {kLeafWidth - 0.12f, 1.0f, side * 0.05f},
                   {0.12f, 0.025f, 0.04f}, kHandle, &door);
    d.moveOrRotSound = &props::sound(door, full + "_creak", "door_creak", 0.5f);
    d.moveOrRotSound->loop = true;
    d.closeSound = &props::sound(door, full + "_shut", "door_close", 0.8f);

    GameObject& point = scene_.create(full, &root_);
    // The point lies on the outer face of the wall, exactly where the next room has its origin,
    // and faces +Z like that room.
    point.local_position = {x, 0, z};
    auto& volume = point.add<BoxCollider>();
    volume.is_trigger = true;
    volume.size = kPassageVolume;
    // Raised by half its height to stand on the floor; along Z it reaches 2 to either side of the
    // wall's outer face.
    volume.center = {0, kDoorwayHeight * 0.5f, 0};
    volume.set_enabled(false);  // the assembly opens the passages it uses
    point.add<Challenge_room_door_TRIG>()._Door = &d;
    return point;
}

// Needs shell() to have run, with Z listed among that side's openings; otherwise the closing piece
// would sit inside solid wall.
void RoomBuilder::side_point(Challenge_room_main& main, bool left, float z) {
    const float x = (left ? -1.0f : 1.0f) * shell_.width * 0.5f;
    GameObject& point = scene_.create(
        root_.name + "_side_point_" + std::to_string(main.side_points_AR.size()), &root_);
    point.local_position = {x, 0, z};
    // Turns local +Z away from the room, so a side room hung here runs outward.
    point.local_rotation = math::euler(0, left ? -90.0f : 90.0f, 0);
    // Fills the doorway up to the lintel and lies in the same plane as the side wall: in a room 8
    // wide, the left piece is centred at x -3.9.
    GameObject& wall = solid("side_wall_" + std::to_string(main.side_points_AR.size()),
                             {x - (left ? -1.0f : 1.0f) * kWall * 0.5f, kDoorwayHeight * 0.5f, z},
                             {kWall, kDoorwayHeight, kDoorway}, shell_.look.wall);
    // Point and wall piece are added together, so one index names the pair in both lists; the
    // names above use the same index.
    main.side_points_AR.push_back(&point);
    main.side_walls_AR.push_back(&wall);
}

// The box is 0.02 thicker than the wall, so it stands 0.01 proud of both faces and does not share
// a surface with them.
GameObject& RoomBuilder::enter_doorbox() {
    // Not part of the walkable mesh: it stands in every room's entrance, shown in one.
    GameObject& box = build::solid_box(scene_, root_.name + "_enter_doorbox",
                                       {0, kLeafHeight * 0.5f, kWall * 0.5f},
                                       {kDoorway, kLeafHeight, kWall + 0.02f}, kDoorWood, &root_);
    // As a child of the scaled box, the handle is measured in fractions of it: 0.4 across is 0.44
    // from the middle, and 0.6 in depth brings it out on the room's side.
    build::box(scene_, root_.name + "_enter_doorbox_handle", {0.4f, 0.05f, 0.6f},
               {0.1f, 0.02f, 0.3f}, kHandle, &box);
    box.SetActive(false);
    return box;
}

// ---- furniture ----

void crate(RoomBuilder& r, const Vec3& at, float size) {
    // AT is the middle of the underside, so a crate placed at the height of another's size stands
    // on top of it.
    r.solid("crate", at + Vec3{0, size * 0.5f, 0}, Vec3{size}, wood({0.4f, 0.3f, 0.18f, 1}));
}

void table(RoomBuilder& r, const Vec3& at, const Vec3& size, float yaw) {
    const Material top = wood({0.3f, 0.2f, 0.12f, 1});
    // The top surface ends exactly at size.y, so things can be set on the table at that height, as
    // the candles are.
    r.solid("table", at + Vec3{0, size.y - 0.03f, 0}, {size.x, 0.06f, size.z}, top, yaw);
    const Quat turn = math::euler(0, yaw, 0);
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            // Legs stand 0.06 in from the edges. Their offsets turn with the table, but the legs
            // themselves are not turned.
            const Vec3 leg =
                turn * Vec3{sx * (size.x * 0.5f - 0.06f), 0, sz * (size.z * 0.5f - 0.06f)};
            r.solid("table_leg", at + leg + Vec3{0, (size.y - 0.06f) * 0.5f, 0},
                    {0.06f, size.y - 0.06f, 0.06f}, top);
        }
}

void chair(RoomBuilder& r, const Vec3& at, float yaw) {
    const Material m = wood({0.25f, 0.16f, 0.1f, 1});
    const Quat turn = math::euler(0, yaw, 0);
    r.solid("chair_seat", at + Vec3{0, 0.45f, 0}, {0.45f, 0.06f, 0.45f}, m, yaw);
    // The back is at local -Z, so the chair faces +Z at yaw 0 and +X at yaw 90.
    r.solid("chair_back", at + turn * Vec3{0, 0.75f, -0.2f}, {0.45f, 0.6f, 0.05f}, m, yaw);
    r.solid("chair_legs", at + Vec3{0, 0.21f, 0}, {0.38f, 0.42f, 0.38f}, m, yaw);
}

void bed(RoomBuilder& r, const Vec3& at, float yaw) {
    const Quat turn = math::euler(0, yaw, 0);
    r.solid("bed_frame", at + Vec3{0, 0.25f, 0}, {0.9f, 0.5f, 2.0f},
            metal({0.35f, 0.35f, 0.33f, 1}), yaw);
    // Shifted 0.1 toward the foot, which leaves the frame bare by the head; its underside sinks
    // 0.01 into the frame.
    r.drawn("bed_sheet", at + Vec3{0, 0.52f, 0} + turn * Vec3{0, 0, 0.1f}, {0.86f, 0.06f, 1.7f},
            matte({0.55f, 0.53f, 0.48f, 1}))
        .local_rotation = turn;
    // The head is at local -Z, with AT as the middle of the bed: yaw -90 puts the head toward +X,
    // against a right-hand wall.
    r.solid("bed_head", at + Vec3{0, 0.6f, 0} + turn * Vec3{0, 0, -0.98f}, {0.9f, 1.2f, 0.05f},
            metal({0.3f, 0.3f, 0.28f, 1}), yaw);
}

void shelf(RoomBuilder& r, const Vec3& at, float width, float yaw) {
    const Material m = wood({0.22f, 0.15f, 0.1f, 1});
    // The front is local +Z, where the books are; the rows are centred at 0.3, 0.75, 1.2 and 1.65.
    r.solid("shelf", at + Vec3{0, 1.0f, 0}, {width, 2.0f, 0.4f}, m, yaw);
    const Quat turn = math::euler(0, yaw, 0);
    // Rows of books, a little proud of the shelf's front.
    for (int row = 0; row < 4; ++row)
        r.drawn("books",
                at + Vec3{0, 0.3f + 0.45f * static_cast<float>(row), 0} + turn * Vec3{0, 0, 0.21f},
                {width - 0.1f, 0.28f, 0.02f},
                matte({0.3f + 0.1f * static_cast<float>(row % 2), 0.12f, 0.1f, 1}))
            .local_rotation = turn;
}

void pillar(RoomBuilder& r, float x, float z, float size) {
    r.solid("pillar", {x, kRoomHeight * 0.5f, z}, {size, kRoomHeight, size},
            concrete({0.35f, 0.34f, 0.32f, 1}));
}

void barrel(RoomBuilder& r, const Vec3& at) {
    // The cylinder is drawn two high at unit scale; its collider matches what is drawn, and the
    // walkable mesh reads the lower half, still too high to step onto.
    GameObject& b = r.solid("barrel", at + Vec3{0, 0.45f, 0}, {0.6f, 0.45f, 0.6f},
                            metal({0.3f, 0.22f, 0.15f, 1}));
    // A scale of 0.45 on a mesh two high gives a barrel 0.9 high, standing on AT.
    b.get<MeshRenderer>()->mesh = PrimitiveMesh::Cylinder;
    b.get<BoxCollider>()->size = {1, 2, 1};
}

void mannequin(RoomBuilder& r, const Vec3& at, float yaw) {
    const Material skin = matte({0.72f, 0.68f, 0.6f, 1});
    // Drawn two high, the body is 1.8 tall from AT; the head, centred at 1.9 and 0.24 across,
    // overlaps it slightly.
    GameObject& body = r.solid("mannequin", at + Vec3{0, 0.9f, 0}, {0.4f, 0.9f, 0.3f}, skin, yaw);
    body.get<MeshRenderer>()->mesh = PrimitiveMesh::Capsule;
    body.get<BoxCollider>()->size = {1, 2, 1};  // the capsule is drawn two high
    GameObject& head = r.drawn("mannequin_head", at + Vec3{0, 1.9f, 0}, Vec3{0.24f}, skin);
    head.get<MeshRenderer>()->mesh = PrimitiveMesh::Sphere;
    r.drawn("mannequin_stand", at + Vec3{0, 0.02f, 0}, {0.4f, 0.04f, 0.4f},
            metal({0.15f, 0.15f, 0.15f, 1}));
}

void candles(RoomBuilder& r, const Vec3& at) {
    for (int i = 0; i < 3; ++i) {
        // The middle candle is set 0.03 forward and is 0.18 tall where the outer two are 0.12, so
        // the group looks less regular.
        const Vec3 c =
            at + Vec3{-0.12f + 0.12f * static_cast<float>(i), 0, 0.03f * static_cast<float>(i % 2)};
        const float h = 0.12f + 0.06f * static_cast<float>(i % 2);
        r.drawn("candle", c + Vec3{0, h * 0.5f, 0}, {0.04f, h, 0.04f},
                matte({0.85f, 0.82f, 0.7f, 1}));
        GameObject& flame = r.drawn("flame", c + Vec3{0, h + 0.025f, 0}, {0.02f, 0.04f, 0.02f},
                                    glowing({1, 0.7f, 0.3f, 1}, 3));
        // Without this the flame, which should look like a source of light, could cast a shadow.
        flame.get<MeshRenderer>()->cast_shadows = false;
    }
    // One light serves all three candles, so each group costs a single light.
    r.glow(at + Vec3{0, 0.35f, 0}, {1, 0.6f, 0.3f, 1}, 3.5f, 0.45f);
}

}  // namespace hh::challenge
