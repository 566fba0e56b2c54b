/*
 * Builds single pieces of furniture from boxes and cylinders hung under one root object each. A
 * maker first calls piece() for the root, placed and turned in the world, then adds parts in the
 * root's own space, where y 0 is the floor for standing pieces and +Z the front. Parts that must
 * stop a body go through solid(), the rest through drawn(), which keeps the number of colliders
 * low. Cabinets and beds to hide under also return their working parts, so that the caller can
 * wire them up or put something inside.
 */
#include "scenes/house/furniture_kit.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "game/interaction/Door.h"
#include "game/interaction/Interaction_obj.h"
#include "game/interaction/Place_to_hide.h"
#include "scenes/house/plan.h"
#include "scenes/interaction_layers.h"
#include "scenes/world_builder.h"

namespace hh::house::kit {

namespace {

const Material kMattress = build::plain({0.72f, 0.7f, 0.64f, 1});
const Material kPorcelain = build::textured(Texture::Tiles, {0.82f, 0.82f, 0.78f, 1}, 4);
const Material kBlack = build::plain({0.05f, 0.05f, 0.06f, 1});
const Material kCardboard = build::textured(Texture::Wood, {0.5f, 0.38f, 0.24f, 1}, 2);

// An almost black surface whose light comes from its emission alone, so STRENGTH decides whether a
// screen looks on or off: the computers use 0.7, the old television 0.08.
Material screen_glow(Color c, float strength) {
    Material m = build::plain({0.02f, 0.03f, 0.04f, 1});
    m.emission = c;
    m.emission_strength = strength;
    return m;
}

}  // namespace

// Solid and drawn parts share one running number, so names stay unique within a piece, and
// computer_desk() simply counts on from the parts of its table. A copied Piece counts by itself:
// adding parts through both copies would repeat names.
std::string Piece::next_name() {
    return root.name + "_part_" + std::to_string(parts++);
}

GameObject& Piece::solid(const Vec3& centre, const Vec3& size, const Material& material) {
    return build::solid_box(scene, next_name(), centre, size, material, &root);
}

// The part is made as a box and its mesh swapped afterwards, so CENTRE and SIZE are handed over
// the same way for every shape. A cylinder reads its size differently, though; see pipe().
GameObject& Piece::drawn(const Vec3& centre, const Vec3& size, const Material& material,
                         PrimitiveMesh mesh) {
    GameObject& o = build::still_box(scene, next_name(), centre, size, material, &root);
    o.get<MeshRenderer>()->mesh = mesh;
    return o;
}

// Turns a point of the piece into a world point, with its position and yaw applied. It is needed
// for things that are not hung under the root, such as a cabinet's door or its contents.
Vec3 Piece::at(const Vec3& local) const {
    return root.transform_point(local);
}

Piece piece(Scene& scene, const std::string& name, const Vec3& position, float yaw) {
    GameObject& root = scene.create(name);
    root.local_position = position;
    root.set_euler_angles({0, yaw, 0});
    return Piece{scene, root};
}

// SIZE is the outer size, with size.y the height of the top surface. At 0.76 the top is centred at
// 0.74 and the legs are 0.72 high. Only the top is solid.
Piece table(Scene& scene, const std::string& name, const Vec3& position, float yaw,
            const Vec3& size, const Material& material) {
    Piece p = piece(scene, name, position, yaw);
    constexpr float kTop = 0.04f, kLeg = 0.06f;
    p.solid({0, size.y - kTop * 0.5f, 0}, {size.x, kTop, size.z}, material);
    // The legs' centres are a full leg's thickness in from the edge, which leaves their outer
    // faces 0.03 inside it: for a 1.6 wide table, centres at 0.74 and faces at 0.77.
    const float lx = size.x * 0.5f - kLeg, lz = size.z * 0.5f - kLeg;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            p.drawn({sx * lx, (size.y - kTop) * 0.5f, sz * lz}, {kLeg, size.y - kTop, kLeg},
                    material);
    return p;
}

Piece chair(Scene& scene, const std::string& name, const Vec3& position, float yaw) {
    Piece p = piece(scene, name, position, yaw);
    const Material& wood = look::kDarkWood;
    p.solid({0, 0.45f, 0}, {0.44f, 0.05f, 0.44f}, wood);
    p.drawn({0, 0.72f, -0.2f}, {0.44f, 0.5f, 0.04f}, wood);
    for (float sx : {-0.19f, 0.19f})
        for (float sz : {-0.19f, 0.19f}) p.drawn({sx, 0.21f, sz}, {0.04f, 0.42f, 0.04f}, wood);
    return p;
}

// The head of the bed is at local -Z. The frame's underside is 0.3 above the floor, and
// bed_to_hide_under() counts on that gap for its entry and its camera point.
Piece bed(Scene& scene, const std::string& name, const Vec3& position, float yaw, float width,
          const Material& cover) {
    Piece p = piece(scene, name, position, yaw);
    constexpr float kLength = 2.05f;
    // The frame stands on legs: the space under it is too low for anybody but the player.
    p.solid({0, 0.38f, 0}, {width, 0.16f, kLength}, look::kDarkWood);
    p.drawn({0, 0.52f, 0.05f}, {width - 0.06f, 0.14f, kLength - 0.15f}, kMattress);
    // The cover is 1.5 long and runs from z -0.5 to the foot, so it ends just short of the pillow,
    // which lies from -0.9 to -0.55.
    p.drawn({0, 0.6f, 0.25f}, {width - 0.02f, 0.04f, kLength - 0.55f}, cover);
    p.drawn({0, 0.63f, -kLength * 0.5f + 0.3f}, {width * 0.7f, 0.1f, 0.35f}, kMattress);
    p.drawn({0, 0.55f, -kLength * 0.5f + 0.03f}, {width + 0.04f, 1.1f, 0.06f}, look::kDarkWood);
    // Legs are needed at the foot only: the headboard reaches down to the floor and holds up the
    // other end.
    for (float sx : {-1.0f, 1.0f})
        p.drawn({sx * (width * 0.5f - 0.04f), 0.15f, kLength * 0.5f - 0.04f}, {0.07f, 0.3f, 0.07f},
                look::kDarkWood);
    return p;
}

// The bed's root is named NAME plus "_body", because the plain NAME goes to the entry, the object
// the player acts on. Everything made here hangs under the bed's root and so moves and turns with
// it.
props::HidingPlace bed_to_hide_under(Scene& scene, const std::string& name, const Vec3& position,
                                     float yaw) {
    constexpr float kWidth = 1.0f;
    Piece p = bed(scene, name + "_body", position, yaw, kWidth, look::kCloth);
    props::HidingPlace h;
    h.body = &p.root;
    // The gap under the frame along its side: the player slides in here.
    GameObject& entry = build::box(scene, name, {kWidth * 0.5f, 0.16f, 0.2f}, {1.5f, 0.26f, 0.04f},
                                   look::kDarkWood, &p.root);
    // Not drawn, but kept as something to aim at: its collider and the interactive layer are what
    // count.
    entry.get<MeshRenderer>()->enabled = false;
    entry.layer = interaction_layers::kInteractive;
    entry.add<BoxCollider>();
    entry.add<Interaction_obj>();
    // The turn lays the 1.5 width along the bed, from z -0.55 to 0.95, where the foot leg begins.
    // It is 0.26 high around 0.16, so it ends at 0.29, just below the frame.
    entry.local_rotation = math::euler(0, 90, 0);  // its front toward the bed's side
    h.entry = &entry;
    GameObject& eye = scene.create(name + "_camera_point", &p.root);
    // Lying under the frame, looking out past its side at the floor of the room.
    eye.local_position = {0.1f, 0.18f, 0.2f};
    eye.local_rotation = math::euler(10, 90, 0);
    eye.SetActive(false);
    h.camera_point = &eye;
    auto& place = entry.add<Place_to_hide>();
    place.camera_point = &eye;
    // Has to come after the BoxCollider is added above, or there would be no collider to find.
    place.place_collider = entry.get<Collider>();
    h.place = &place;
    return h;
}

// BOARDS must be at least 2, since the spacing divides by one less than that. The position is the
// middle of the depth, so the back is 0.175 behind it.
Piece shelf(Scene& scene, const std::string& name, const Vec3& position, float yaw, float width,
            float height, int boards) {
    Piece p = piece(scene, name, position, yaw);
    constexpr float kDepth = 0.35f;
    const Material& wood = look::kLightWood;
    p.solid({0, height * 0.5f, -kDepth * 0.5f + 0.01f}, {width, height, 0.02f}, wood);
    // Its back stops a body; the sides are only drawn, to keep the colliders few.
    for (float sx : {-1.0f, 1.0f})
        p.drawn({sx * (width * 0.5f - 0.01f), height * 0.5f, 0}, {0.02f, height, kDepth}, wood);
    // The boards are spread evenly from 0.05 to 0.02 below the top. For a height of 1.9 and four
    // boards they lie at 0.05, 0.66, 1.27 and 1.88.
    for (int i = 0; i < boards; ++i) {
        const float y =
            0.05f + (height - 0.07f) * static_cast<float>(i) / static_cast<float>(boards - 1);
        p.drawn({0, y, 0}, {width - 0.02f, 0.025f, kDepth}, wood);
    }
    return p;
}

Piece sofa(Scene& scene, const std::string& name, const Vec3& position, float yaw, float width,
           const Material& cover) {
    Piece p = piece(scene, name, position, yaw);
    // One collider for the whole of it: the physics looks at every collider each step.
    p.solid({0, 0.22f, 0.05f}, {width, 0.44f, 0.8f}, cover);
    p.drawn({0, 0.6f, -0.32f}, {width, 0.8f, 0.2f}, cover);
    for (float sx : {-1.0f, 1.0f})
        p.drawn({sx * (width * 0.5f - 0.1f), 0.35f, 0.05f}, {0.2f, 0.7f, 0.85f}, cover);
    // The two cushions grow with the width, with a narrow gap between them, while the arms stay
    // 0.2 wide; that lets the same maker serve a 2.2 sofa and a 0.95 armchair.
    p.drawn({-width * 0.2f, 0.5f, 0.05f}, {width * 0.38f, 0.12f, 0.65f}, cover);
    p.drawn({width * 0.2f, 0.5f, 0.05f}, {width * 0.38f, 0.12f, 0.65f}, cover);
    return p;
}

Piece tv_on_stand(Scene& scene, const std::string& name, const Vec3& position, float yaw) {
    Piece p = piece(scene, name, position, yaw);
    p.solid({0, 0.25f, 0}, {1.2f, 0.5f, 0.45f}, look::kDarkWood);
    p.drawn({0, 0.8f, -0.05f}, {0.8f, 0.56f, 0.45f}, kBlack);
    // The old set is off; its screen shows a faint grey.
    p.drawn({0, 0.8f, 0.18f}, {0.62f, 0.44f, 0.01f}, screen_glow({0.5f, 0.55f, 0.6f, 1}, 0.08f));
    return p;
}

Piece counter(Scene& scene, const std::string& name, const Vec3& position, float yaw, float width) {
    Piece p = piece(scene, name, position, yaw);
    p.solid({0, 0.43f, 0}, {width, 0.86f, 0.6f}, look::kPaintedWood);
    p.drawn({0, 0.89f, 0.01f}, {width + 0.02f, 0.06f, 0.63f}, look::kMetal);
    // One handle in the middle of each whole 0.6 of front, counted from the left end; the division
    // is cut down, so a remainder gets none. A width of 2 would give three, at x -0.7, -0.1 and
    // 0.5.
    for (int i = 0; i < static_cast<int>(width / 0.6f); ++i)
        p.drawn({-width * 0.5f + 0.3f + 0.6f * static_cast<float>(i), 0.75f, 0.305f},
                {0.12f, 0.02f, 0.02f}, look::kMetal);
    return p;
}

Piece stove(Scene& scene, const std::string& name, const Vec3& position, float yaw) {
    Piece p = piece(scene, name, position, yaw);
    p.solid({0, 0.45f, 0}, {0.6f, 0.9f, 0.6f}, build::plain({0.78f, 0.76f, 0.7f, 1}));
    p.drawn({0, 0.45f, 0.305f}, {0.48f, 0.4f, 0.01f}, kBlack);
    for (float sx : {-0.14f, 0.14f})
        for (float sz : {-0.14f, 0.14f})
            p.drawn({sx, 0.91f, sz}, {0.16f, 0.02f, 0.16f}, kBlack, PrimitiveMesh::Cylinder);
    return p;
}

Piece fridge(Scene& scene, const std::string& name, const Vec3& position, float yaw) {
    Piece p = piece(scene, name, position, yaw);
    p.solid({0, 0.9f, 0}, {0.7f, 1.8f, 0.65f}, build::plain({0.85f, 0.84f, 0.8f, 1}));
    p.drawn({0.28f, 1.2f, 0.34f}, {0.03f, 0.4f, 0.03f}, look::kMetal);
    return p;
}

Piece computer_desk(Scene& scene, const std::string& name, const Vec3& position, float yaw,
                    int screens) {
    Piece p = table(scene, name, position, yaw, {1.6f, 0.75f, 0.75f}, look::kLightWood);
    const Material glow = screen_glow({0.35f, 0.55f, 0.8f, 1}, 0.7f);
    for (int i = 0; i < screens; ++i) {
        // Centres the row of screens on the desk: one stands at 0, two at -0.29 and 0.29, three at
        // -0.58, 0 and 0.58. The step leaves 0.04 between screens that are 0.54 wide.
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(screens - 1)) * 0.58f;
        p.drawn({x, 1.02f, -0.2f}, {0.54f, 0.36f, 0.04f}, kBlack);
        p.drawn({x, 1.02f, -0.175f}, {0.48f, 0.3f, 0.01f}, glow);
        p.drawn({x, 0.8f, -0.22f}, {0.06f, 0.1f, 0.06f}, kBlack);
    }
    p.drawn({0, 0.765f, 0.1f}, {0.45f, 0.02f, 0.15f}, kBlack);
    p.drawn({0.65f, 0.23f, -0.1f}, {0.2f, 0.45f, 0.45f}, kBlack);
    return p;
}

Piece bathtub(Scene& scene, const std::string& name, const Vec3& position, float yaw) {
    Piece p = piece(scene, name, position, yaw);
    p.solid({0, 0.28f, 0}, {0.8f, 0.56f, 1.7f}, kPorcelain);
    p.drawn({0, 0.5f, 0}, {0.6f, 0.1f, 1.5f}, build::plain({0.2f, 0.24f, 0.22f, 1}));
    return p;
}

Piece toilet(Scene& scene, const std::string& name, const Vec3& position, float yaw) {
    Piece p = piece(scene, name, position, yaw);
    p.solid({0, 0.2f, 0.05f}, {0.4f, 0.4f, 0.55f}, kPorcelain);
    p.drawn({0, 0.6f, -0.22f}, {0.42f, 0.4f, 0.18f}, kPorcelain);
    return p;
}

Piece crate(Scene& scene, const std::string& name, const Vec3& position, float yaw, float size) {
    Piece p = piece(scene, name, position, yaw);
    p.solid({0, size * 0.5f, 0}, Vec3{size}, kCardboard);
    return p;
}

Piece boiler(Scene& scene, const std::string& name, const Vec3& position) {
    Piece p = piece(scene, name, position, 0);
    p.solid({0, 0.85f, 0}, {0.7f, 1.7f, 0.7f}, look::kMetal);
    // A cylinder is 2 high at scale 1, so 0.85 here gives the same 1.7 as the box.
    p.drawn({0, 0.85f, 0}, {0.76f, 0.85f, 0.76f}, look::kMetal, PrimitiveMesh::Cylinder);
    p.drawn({0, 0.5f, 0.4f}, {0.2f, 0.2f, 0.04f}, build::plain({0.3f, 0.1f, 0.05f, 1}));
    return p;
}

// A and B are world points and must differ, because the tilt is found by dividing by the length
// between them.
void pipe(Scene& scene, const std::string& name, const Vec3& a, const Vec3& b, float radius) {
    const Vec3 d = b - a;
    const float length = glm::length(d);
    // Placed at the middle of the two ends. The cylinder mesh is 1 wide and 2 high at scale 1,
    // hence twice the radius across but only half the length along it.
    GameObject& o = build::box(scene, name, (a + b) * 0.5f, {radius * 2, length * 0.5f, radius * 2},
                               look::kMetal);
    o.get<MeshRenderer>()->mesh = PrimitiveMesh::Cylinder;
    // A cylinder stands along Y; lay it along the pipe.
    const float yaw = std::atan2(d.x, d.z) * math::kRad2Deg;
    // The tilt away from upright. Rounding can push the ratio slightly past 1 on a vertical pipe,
    // and acos would then give no number, so it is clamped. A pipe running along +X gets pitch 90
    // and yaw 90; one going straight up gets 0 and 0.
    const float pitch = std::acos(std::clamp(d.y / length, -1.0f, 1.0f)) * math::kRad2Deg;
    o.set_euler_angles({pitch, yaw, 0});
}

// Only x and z of SIZE are used; a rug is always 0.01 thick and lies on top of POSITION. It has no
// collider, so nobody stumbles on its edge.
Piece rug(Scene& scene, const std::string& name, const Vec3& position, float yaw, const Vec3& size,
          Color color) {
    Piece p = piece(scene, name, position, yaw);
    p.drawn({0, 0.005f, 0}, {size.x, 0.01f, size.z}, build::textured(Texture::Wallpaper, color, 2));
    return p;
}

// CENTRE lies on the wall's surface: the frame grows 0.02 out from it and the picture sits on the
// frame's front, 0.04 smaller on every side.
void picture(Scene& scene, const std::string& name, const Vec3& centre, float yaw, const Vec2& size,
             Color color) {
    Piece p = piece(scene, name, centre, yaw);
    p.drawn({0, 0, 0.01f}, {size.x + 0.08f, size.y + 0.08f, 0.02f}, look::kDarkWood);
    p.drawn({0, 0, 0.025f}, {size.x, size.y, 0.01f}, build::plain(color));
}

// A hollow box of five solid boards, open toward local +Z, with a sliding door across the opening.
// One solid block would be cheaper but would close in whatever is put inside.
Cabinet cabinet(Scene& scene, const std::string& name, const std::string& door_name,
                const Vec3& position, float yaw, const Vec3& size) {
    Piece p = piece(scene, name, position, yaw);
    const Material& wood = look::kDarkWood;
    const float w = size.x, h = size.y, d = size.z;
    p.solid({0, h * 0.5f, -d * 0.5f + 0.02f}, {w, h, 0.04f}, wood);
    p.solid({0, 0.02f, 0}, {w, 0.04f, d}, wood);
    p.solid({0, h - 0.02f, 0}, {w, 0.04f, d}, wood);
    for (float sx : {-1.0f, 1.0f})
        p.solid({sx * (w * 0.5f - 0.02f), h * 0.5f, 0}, {0.04f, h, d}, wood);
    props::DoorShape shape;
    shape.width = w - 0.04f;
    shape.height = h - 0.04f;
    shape.thickness = 0.03f;
    shape.material = look::kLightWood;
    Cabinet c;
    // The door is built in world space and not hung under the cabinet, so it needs both the
    // converted point and the yaw, and would not follow if the root were moved later. Its back
    // face is 0.015 in front of the boards, which lets it slide without touching them.
    c.door =
        props::sliding_door(scene, door_name, p.at({0, h * 0.5f, d * 0.5f + 0.03f}), yaw, shape);
    c.door.behaviour->canBeOpenedNow = true;
    // A world point 0.01 above the bottom board, in the middle of the cabinet; callers add their
    // own offset to it.
    c.inside = p.at({0, 0.05f, 0});
    return c;
}

}  // namespace hh::house::kit
