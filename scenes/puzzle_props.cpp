#include "scenes/puzzle_props.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui.h"
#include "game/interaction/Door.h"
#include "game/interaction/Interaction_obj.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/Cage_puzzle.h"
#include "game/puzzles/Cage_puzzle_button.h"
#include "game/puzzles/Fireplace_puzzle.h"
#include "game/puzzles/Fireplace_puzzle_interaction_point.h"
#include "game/puzzles/Home_code_lock.h"
#include "game/puzzles/Universal_password.h"
#include "game/puzzles/Universal_password_element.h"
#include "scenes/digit_pictures.h"
#include "scenes/interaction_layers.h"
#include "scenes/props.h"
#include "scenes/world_builder.h"

namespace hh::puzzle_props {

// The index is the digit. The plates and the keypad both take their colours from here, so changing
// an entry changes both together and they still match.
const Color kDigitColours[10] = {{0.1f, 0.1f, 0.1f, 1},   {0.9f, 0.9f, 0.9f, 1},
                                 {0.85f, 0.15f, 0.1f, 1}, {0.95f, 0.55f, 0.1f, 1},
                                 {0.95f, 0.9f, 0.2f, 1},  {0.2f, 0.7f, 0.2f, 1},
                                 {0.15f, 0.75f, 0.8f, 1}, {0.15f, 0.25f, 0.85f, 1},
                                 {0.55f, 0.2f, 0.75f, 1}, {0.9f, 0.45f, 0.65f, 1}};

namespace {

using interaction_layers::kInteractive;

const Material kPanelMetal = build::textured(Texture::Metal, {0.35f, 0.36f, 0.38f, 1});
const Material kKeyMetal = build::textured(Texture::Metal, {0.75f, 0.74f, 0.7f, 1});
const Material kEnterKey = build::plain({0.25f, 0.6f, 0.3f, 1});
const Material kBars = build::textured(Texture::Metal, {0.25f, 0.24f, 0.22f, 1});
const Material kBrick = build::textured(Texture::Concrete, {0.45f, 0.3f, 0.25f, 1}, 2);
const Material kSoot = build::plain({0.08f, 0.07f, 0.07f, 1});

// One plate for each character of the passwords set in `code_digits`; change the strings and this
// number together.
constexpr int kCodeLength = 4;
constexpr float kViewDistance = 0.35f;  // from a panel's face to its viewpoint
constexpr float kPressedDepth = 0.01f;

// The close viewpoint in front of a panel whose face looks along PANEL's +Z.
GameObject& viewpoint(Scene& scene, const std::string& name, GameObject& panel, PLAYER* hub) {
    // The half turn makes the viewpoint look back along the panel's -Z, at its face. It starts
    // inactive, and without a HUB it is still built but not entered in any list.
    GameObject& eye = scene.create(name, &panel);
    eye.local_position = {0, 0, kViewDistance};
    eye.local_rotation = math::euler(0, 180, 0);
    eye.SetActive(false);
    if (hub) hub->objects_for_dis_when_cam_return_AR.push_back(&eye);
    return eye;
}

// The invisible box the prompt of a panel is offered through: around the whole panel, so the
// prompt's visibility ray meets it before any key.
void prompt_box(GameObject& o, const Vec3& size) {
    // The object gets no mesh, so the box stays invisible. SIZE is in real units because the
    // objects passed here are not scaled.
    o.layer = kInteractive;
    o.add<BoxCollider>().size = size;
    o.add<Interaction_obj>();
}

// The collider sits on the named object itself and the drawn box is a child. Names are bare digits
// or indices, so a keypad and a cage panel in one scene both have a button "1"; reach them through
// the returned lists, not by name.
GameObject& button(Scene& scene, const std::string& name, GameObject& parent, const Vec3& at,
                   const Vec3& size, const Material& material) {
    GameObject& b = scene.create(name, &parent);
    b.local_position = at;
    b.layer = kPuzzleButtonsLayer;
    build::box(scene, name + "_mesh", {0, 0, 0}, size, material, &b);
    b.add<BoxCollider>().size = size;
    return b;
}

// Keeps the order of the colours, so the material at index 7 belongs to digit 7.
std::vector<Material> digit_pictures() {
    std::vector<Material> pictures;
    for (const Color& c : kDigitColours) pictures.push_back(build::plain(c));
    return pictures;
}

}  // namespace

// FIRST is the centre of the leftmost plate as seen from the front, where local +X is on the
// viewer's left. The others follow toward -X, at -0.22, -0.44 and -0.66.
CodeDigits code_digits(Scene& scene, const std::string& name, const Vec3& first, float yaw) {
    constexpr float kSpacing = 0.22f;
    CodeDigits d;
    GameObject& row = scene.create(name);
    row.local_position = first;
    row.local_rotation = math::euler(0, yaw, 0);
    auto& source = row.add<Universal_password>();
    source.numbers_materials_AR = digit_pictures();
    source.very_simple_password_0 = "0000";
    source.very_simple_password_1 = "1234";
    source.norm_password = "7391";
    d.source = &source;
    for (int i = 0; i < kCodeLength; ++i) {
        GameObject& digit =
            build::box(scene, name + "_digit_" + std::to_string(i), {-i * kSpacing, 0, 0},
                       {0.18f, 0.18f, 0.02f}, build::plain(kDigitColours[0]), &row);
        // C++ ignores functions when it looks up a name before `::`, so this reaches the `add`
        // from scenes/digit_pictures.h and not the function of the same name above.
        digit_pictures::add(scene, digit, {0.18f, 0.18f, 0.02f}, source.numbers_materials_AR);
        auto& element = digit.add<Universal_password_element>();
        // Plate and source point at each other. The plates are added from left to right, so an
        // element's index in the list is its place in the code.
        element._Universal_password = &source;
        source._Universal_password_element_AR.push_back(&element);
        d.digits.push_back(&digit);
    }
    return d;
}

// CODE and DOOR are kept by address, so both must outlive the lock. Passing the
// `Universal_password` from `code_digits` makes the plates and the lock share one code.
Keypad keypad(Scene& scene, const std::string& name, const Vec3& position, float yaw,
              Universal_password& code, Door& door, PLAYER* hub) {
    constexpr float kPitch = 0.07f, kKeySize = 0.05f;
    Keypad k;
    GameObject& lock = scene.create(name);
    lock.local_position = position;
    lock.local_rotation = math::euler(0, yaw, 0);
    // Reaches 0.03 past the plate on each edge, and its front at z = 0.06 stands before the keys,
    // whose faces are at 0.03.
    prompt_box(lock, {0.3f, 0.4f, 0.12f});
    k.lock = &lock;
    build::box(scene, name + "_plate", {0, 0, 0}, {0.24f, 0.34f, 0.02f}, kPanelMetal, &lock);
    // A telephone's layout: 1 2 3 / 4 5 6 / 7 8 9 / 0 Enter. Each key shows the colour its
    // digit shows on the plates, so the code read round the house can be typed in.
    const Vec3 key_size{kKeySize, kKeySize, 0.02f};
    for (int digit = 1; digit <= 9; ++digit) {
        // Digit 1 gives row 0, column 0 and lands at x = 0.07, y = 0.105, the viewer's top left.
        // Digit 5 gives 1 and 1, so x = 0 and y = 0.035; digit 9 gives 2 and 2, so x = -0.07 and y
        // = -0.035.
        const int row = (digit - 1) / 3, column = (digit - 1) % 3;
        k.keys.push_back(&button(scene, std::to_string(digit), lock,
                                 {(1 - column) * kPitch, (1.5f - row) * kPitch, 0.02f}, key_size,
                                 build::plain(kDigitColours[digit])));
    }
    // Put at the front of the list so that `keys[d]` is the key for digit d. It sits midway
    // between the first two columns.
    k.keys.insert(k.keys.begin(), &button(scene, "0", lock, {0.5f * kPitch, -1.5f * kPitch, 0.02f},
                                          key_size, build::plain(kDigitColours[0])));
    // Comes last, at index 10 after the ten digits, and stands below the 9.
    k.keys.push_back(&button(scene, Home_code_lock::kEnterKey, lock,
                             {-kPitch, -1.5f * kPitch, 0.02f}, key_size, kEnterKey));
    k.camera_point = &viewpoint(scene, name + "_camera_point", lock, hub);

    auto& behaviour = lock.add<Home_code_lock>();
    behaviour.camera_point = k.camera_point;
    // The prompt box surrounds the keys but is on another layer, so a ray cast with this mask
    // passes through it and reaches them.
    behaviour.layerMask = layers::mask(kPuzzleButtonsLayer);
    behaviour._Universal_password = &code;
    behaviour._Door = &door;
    behaviour.button_sound = &props::sound(lock, name + "_button_sound", "click", 0.5f);
    behaviour.door_open_sound = &props::sound(lock, name + "_open_sound", "key_use");
    behaviour.wrong_code_sound = &props::sound(lock, name + "_wrong_sound", "lock_rattle");
    k.behaviour = &behaviour;
    return k;
}

namespace {

constexpr float kBarSpacing = 0.2f, kBarWidth = 0.03f;
constexpr int kCageBarsLayer = physics_layers::kCageBars;

// A row of vertical bars from FROM to TO along the floor, HEIGHT high, with rails top and
// bottom; one solid box keeps the player in, the bars are what is drawn.
void bars(Scene& scene, const std::string& name, GameObject& parent, const Vec3& from,
          const Vec3& to, float height) {
    const Vec3 along = to - from;
    // A run must be at least `kBarSpacing` long; a shorter one makes `count` zero, and the bar
    // positions are divided by it.
    const float length = glm::length(along);
    const Vec3 mid = (from + to) * 0.5f;
    // The solid box is not turned, only sized along one axis, so a run has to lie along X or Z.
    const bool on_x = std::abs(along.x) > std::abs(along.z);
    const Vec3 wall_size = on_x ? Vec3{length, height, 0.05f} : Vec3{0.05f, height, length};
    GameObject& wall = scene.create(name, &parent);
    wall.local_position = mid + Vec3{0, height * 0.5f, 0};
    wall.layer = kCageBarsLayer;
    wall.add<BoxCollider>().size = wall_size;
    // Rounds down to whole gaps and then spreads the bars evenly from end to end. A run of 1.1
    // gives 5 gaps and six bars, 0.22 apart instead of 0.2.
    const int count = static_cast<int>(length / kBarSpacing);
    for (int i = 0; i <= count; ++i) {
        const Vec3 at = from + along * (static_cast<float>(i) / static_cast<float>(count));
        // The wall's origin is at the middle of the run and at half height, so subtracting `mid`
        // leaves y = 0 and centres each bar vertically.
        build::still_box(scene, name + "_bar_" + std::to_string(i), at - mid,
                         {kBarWidth, height, kBarWidth}, kBars, &wall);
    }
    build::still_box(scene, name + "_rail", {0, height * 0.5f - 0.02f, 0},
                     on_x ? Vec3{length, 0.04f, 0.04f} : Vec3{0.04f, 0.04f, length}, kBars, &wall);
}

// The same scheme as a swinging door: the object stands on the hinge and the leaf is shifted by
// half its size. It needs `c.root` and fills in `c.door`, which `cage_panel` later hands to the
// puzzle.
void cage_door(Scene& scene, Cage& c, const std::string& name, const Vec3& hinge, float width,
               float height) {
    GameObject& door = scene.create(name + "_door", c.root);
    door.local_position = hinge;
    door.layer = kCageBarsLayer;
    c.door = &door;
    Door& d = door.add<Door>();
    d.doorXYZ_012 = 1;
    d.distOrAngle = -100;  // swings out, away from the inside
    d.openSound = &props::sound(door, name + "_door_open_sound", "door_creak");
    d.closeSound = &props::sound(door, name + "_door_close_sound", "door_close");
    c.door_behaviour = &d;
    GameObject& leaf = scene.create(name + "_door_leaf", &door);
    leaf.local_position = {width * 0.5f, height * 0.5f, 0};
    leaf.layer = kCageBarsLayer;
    leaf.add<BoxCollider>().size = {width, height, 0.05f};
    // A width of 0.8 gives 4 gaps and five bars, at -0.4, -0.2, 0, 0.2 and 0.4 from the middle of
    // the leaf.
    const int count = static_cast<int>(width / kBarSpacing);
    for (int i = 0; i <= count; ++i)
        build::box(
            scene, name + "_door_bar_" + std::to_string(i),
            {-width * 0.5f + width * static_cast<float>(i) / static_cast<float>(count), 0, 0},
            {kBarWidth, height, kBarWidth}, kBars, &leaf);
}

// Needs `c.root` and `c.door` from the earlier steps. The plate, prompt box and viewpoint follow
// the panel's half turn, while the buttons are turned back by a second one.
void cage_panel(Scene& scene, Cage& c, const std::string& name, const Vec3& at, PLAYER* hub) {
    constexpr float kPitch = 0.08f;
    GameObject& panel = scene.create(name + "_panel", c.root);
    panel.local_position = at;
    panel.local_rotation = math::euler(0, 180, 0);  // its face toward the inside, -Z
    build::box(scene, name + "_panel_plate", {0, 0, -0.02f}, {0.3f, 0.3f, 0.02f}, kPanelMetal,
               &panel);
    // The buttons sink along their own +Z, into the panel.
    GameObject& row = scene.create(name + "_panel_buttons", &panel);
    row.local_rotation = math::euler(0, 180, 0);
    for (int i = 0; i < 9; ++i) {
        // Buttons run left to right and top to bottom as the player sees them. Button 5 has r = 1
        // and column 2, so it sits at x = 0.08, y = 0, at the right end of the middle row.
        const int r = i / 3, column = i % 3;
        c.buttons.push_back(&button(scene, std::to_string(i), row,
                                    {(column - 1) * kPitch, (1 - r) * kPitch, 0},
                                    {0.06f, 0.06f, 0.02f}, kKeyMetal));
    }

    GameObject& point = scene.create(name + "_panel_point", &panel);
    point.local_position = {0, 0, 0.02f};
    // Wider than the plate by 0.02 on each edge. From its centre at z = 0.02 it reaches from
    // -0.03, the back of the plate, to 0.07, well in front of the buttons.
    prompt_box(point, {0.34f, 0.34f, 0.1f});
    c.interaction_point = &point;
    c.camera_point = &viewpoint(scene, name + "_panel_camera_point", panel, hub);
    point.add<Cage_puzzle_button>().camera_point = c.camera_point;

    // On the viewpoint: the panel answers touches while the player looks at it, and each
    // time it comes on it marks a new three.
    auto& p = c.camera_point->add<Cage_puzzle>();
    // Handed over only after the loop above has made the nine buttons, in the order of their
    // names.
    p.buttons_AR = c.buttons;
    p.layerMask = layers::mask(kPuzzleButtonsLayer);
    p.door_TR = c.door;
    p.puzzle_interaction_point = &point;
    // Measured along the row's Z. A button is 0.02 thick and rests on the plate, so pressing it by
    // 0.01 leaves half of it standing out.
    p.pressed_button_posZ = kPressedDepth;
    p.uppressed_button_posZ = 0;
    p.button_sound = &props::sound(panel, name + "_button_sound", "click", 0.5f);
    p.button_ON_sound = &props::sound(panel, name + "_button_on_sound", "pickup");
    p.button_OFF_sound = &props::sound(panel, name + "_button_off_sound", "lock_rattle");
    p.lock_open_sound = &props::sound(panel, name + "_lock_open_sound", "key_use");
    p.close_cage_sound = &props::sound(panel, name + "_close_sound", "door_close");
    c.puzzle = &p;
}

}  // namespace

// The cage keeps to the world's axes, with east at +X and north at +Z. Only the east and south
// sides are closed here, so it needs a corner whose walls cover the west and north.
Cage cage(Scene& scene, const std::string& name, const Vec3& center, PLAYER* hub) {
    constexpr float kHalf = 0.9f, kHeight = 2, kDoorWidth = 0.8f;
    Cage c;
    // A coin or a key slips between the bars.
    Physics& physics = scene.engine().physics();
    // These two settings belong to the scene's physics, not to this cage, so they hold for
    // anything on those layers. Building a second cage just sets them again.
    physics.set_layer_collision(kCageBarsLayer, interaction_layers::kInteractive, false);
    physics.set_layer_collision(kCageBarsLayer, interaction_layers::kTaken, false);
    GameObject& root = scene.create(name);
    root.local_position = center;
    c.root = &root;
    const float south = -kHalf, east = kHalf, west = -kHalf, north = kHalf;
    bars(scene, name + "_east", root, {east, 0, south}, {east, 0, north}, kHeight);
    // Stops where the door begins: the bars cover x from -0.9 to 0.1, and the door hinged at 0.1
    // fills the remaining 0.8 up to the east side.
    bars(scene, name + "_south", root, {west, 0, south}, {east - kDoorWidth, 0, south}, kHeight);
    cage_door(scene, c, name, {east - kDoorWidth, 0, south}, kDoorWidth, kHeight);
    // Must follow `cage_door`, because the puzzle on the panel takes the door from `c`.
    cage_panel(scene, c, name, {west + 0.45f, 1.3f, north - 0.05f}, hub);
    return c;
}

// POSITION is the middle of the opening's front edge at floor level. The hearth and walls extend
// back from there along local -Z, and +Z faces the room.
Fireplace fireplace(Scene& scene, const std::string& name, const Vec3& position, float yaw,
                    const std::string& key_name) {
    constexpr float kWidth = 1.2f, kDepth = 0.5f, kHeight = 1.0f;
    Fireplace f;
    GameObject& root = scene.create(name);
    root.local_position = position;
    root.local_rotation = math::euler(0, yaw, 0);
    f.root = &root;
    build::solid_box(scene, name + "_back", {0, kHeight * 0.5f, -kDepth}, {kWidth, kHeight, 0.1f},
                     kBrick, &root);
    for (int side : {-1, 1})
        build::solid_box(scene, name + (side < 0 ? "_left" : "_right"),
                         {side * kWidth * 0.5f, kHeight * 0.5f, -kDepth * 0.5f},
                         {0.15f, kHeight, kDepth}, kBrick, &root);
    // Centred at 1.05 and 0.1 thick, so its underside rests exactly on the side walls, which are
    // 1.0 high.
    build::solid_box(scene, name + "_mantel", {0, kHeight + 0.05f, -kDepth * 0.45f},
                     {kWidth + 0.3f, 0.1f, kDepth + 0.15f}, kBrick, &root);
    build::box(scene, name + "_hearth", {0, 0.01f, -kDepth * 0.5f}, {kWidth, 0.02f, kDepth}, kSoot,
               &root);

    GameObject& fire = scene.create(name + "_fire", &root);
    fire.local_position = {0, 0.05f, -kDepth * 0.5f};
    fire.local_rotation = math::euler(-90, 0, 0);  // the flames rise
    auto& flames = fire.add<ParticleSystem>();
    // Rate times lifetime gives the number of particles alive at once, about 42 here and 30 for
    // the smoke below.
    flames.rate = 60;
    flames.lifetime = 0.7f;
    flames.speed = 0.8f;
    flames.spread = 20;
    flames.gravity = 0;
    flames.start_size = 0.18f;
    flames.end_size = 0.05f;
    flames.start_color = {1, 0.6f, 0.15f, 0.9f};
    flames.end_color = {0.9f, 0.2f, 0.05f, 0};
    flames.additive = true;
    flames.Play();
    auto& crackle = fire.add<AudioSource>();
    crackle.loop = true;
    f.fire_effect = &fire;

    // A child of the root and not of the fire, so switching the fire object off does not put the
    // light out; the puzzle gets a pointer to each.
    GameObject& light = scene.create(name + "_fire_light", &root);
    light.local_position = {0, 0.5f, 0.1f};
    Light& glow = light.add<Light>();
    glow.color = {1, 0.55f, 0.2f, 1};
    glow.range = 5;
    glow.intensity = 1.2f;
    f.fire_light = &light;

    GameObject& smoke = scene.create(name + "_smoke", &root);
    smoke.local_position = {0, 0.1f, -kDepth * 0.5f};
    smoke.local_rotation = math::euler(-90, 0, 0);
    auto& puffs = smoke.add<ParticleSystem>();
    puffs.rate = 12;
    puffs.lifetime = 2.5f;
    puffs.speed = 0.3f;
    puffs.gravity = -0.05f;
    puffs.start_size = 0.1f;
    puffs.end_size = 0.5f;
    puffs.start_color = {0.35f, 0.35f, 0.35f, 0.6f};
    puffs.end_color = {0.3f, 0.3f, 0.3f, 0};
    puffs.Play();
    // Smoke starts hidden, and the puzzle receives the object so that it can be shown later.
    smoke.SetActive(false);
    f.smoke_effect = &smoke;

    // The key has no parent, so its place in the hearth is worked out in world space. Its height
    // of 0.03 is the hearth's top at 0.02 plus half the key's thickness.
    f.key = &props::key(scene, key_name,
                        position + root.local_rotation * Vec3{0.15f, 0.03f, -kDepth * 0.5f});

    // Under the fire: once the fire is out for good, nothing is offered there again.
    GameObject& point = scene.create(name + "_interaction_point", &fire);
    // The parent is tilted by -90 degrees to send the flames up. Setting the world position and
    // rotation after parenting cancels that tilt and keeps the box upright.
    point.set_position(position + root.local_rotation * Vec3{0, 0.4f, -0.1f});
    point.set_rotation(root.local_rotation);
    // Spans x from -0.5 to 0.5, between the side walls, and z from -0.2 to 0, so its front is
    // level with the opening.
    prompt_box(point, {kWidth - 0.2f, 0.7f, 0.2f});
    auto& use = point.add<Fireplace_puzzle_interaction_point>();
    f.interaction_point = &point;
    f.point = &use;

    // Placed on the root so that switching off the fire, and the prompt point under it, leaves the
    // puzzle itself active.
    auto& puzzle = root.add<Fireplace_puzzle>();
    puzzle.interaction_point = &point;
    puzzle.fire_effect = &fire;
    puzzle.fire_light = &light;
    puzzle.smoke_effect = &smoke;
    puzzle.key = f.key;
    // The point and the puzzle refer to each other, so this link can be set only once both exist.
    use._Fireplace_puzzle = &puzzle;
    f.puzzle = &puzzle;
    return f;
}

}  // namespace hh::puzzle_props
