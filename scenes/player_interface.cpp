#include "scenes/player_interface.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/render/sprites.h"
#include "engine/ui/ui.h"
#include "game/interaction/Interaction_TRIG.h"
#include "game/interaction/Interection_button.h"
#include "game/interaction/Inventory.h"
#include "game/interaction/Objects_inspection.h"
#include "game/player/PLAYER.h"
#include "game/player/PlayerLookAt.h"
#include "scenes/interaction_layers.h"
#include "scenes/props.h"
#include "scenes/ui_builder.h"
#include "scenes/world_builder.h"

namespace hh {

namespace {

using build::Place;

constexpr int kInterfaceSortOrder = 2;  // over the controls canvas, so prompts take taps
constexpr int kSlotColumns = 7;
constexpr float kSlotSize = 140;
constexpr float kCoinForce = 15;  // a coin of 50 g leaves the hand at about 6 m/s
// Local to the body. The death camera starts here as well as a player camera made by
// ensure_camera.
const Vec3 kCameraRest{0, 0.7f, 0};
const Color kClear{0, 0, 0, 0};
const Color kIconColor{0.92f, 0.88f, 0.80f, 0.9f};

// Reuses a behaviour that is already on the body, so fields set on it beforehand survive and a
// second copy is not added.
template <class T>
T& ensure(GameObject& o) {
    if (T* existing = o.get<T>()) return *existing;
    return o.add<T>();
}

// AT is relative to PARENT, so a point made under the camera follows where the player looks, while
// one made under the body follows just the body.
GameObject& child(Scene& scene, GameObject& parent, const std::string& name, const Vec3& at) {
    GameObject& o = scene.create(name, &parent);
    o.local_position = at;
    return o;
}

// The lookup goes by name. A camera found this way keeps its own position and tag; the rest
// position and the "MainCamera" tag are given just to one made here.
GameObject& ensure_camera(Scene& scene, GameObject& player) {
    if (GameObject* cam = player.find_child("PlayerCamera")) return *cam;
    GameObject& cam = child(scene, player, "PlayerCamera", kCameraRest);
    cam.tag = "MainCamera";
    cam.add<Camera>();
    return cam;
}

// An image over the whole screen that never takes a tap.
Image& overlay(GameObject& canvas, const std::string& name, Color color,
               const std::string& sprite = "") {
    Image& image = *build::panel(canvas, name, color).get<Image>();
    image.raycast_target = false;
    image.sprite = sprite;
    return image;
}

// A picture that lets taps through to what lies behind it. Callers that want it tappable must
// switch raycast_target back on, as prompt_pool does.
Image& icon(GameObject& parent, const std::string& name, const std::string& sprite, Color color,
            const Place& place) {
    Image& image = *build::panel(parent, name, place, color).get<Image>();
    image.sprite = sprite;
    image.raycast_target = false;
    return image;
}

Button& icon_button(GameObject& parent, const std::string& name, const Place& place,
                    const std::string& sprite, std::function<void()> on_click,
                    Color color = kIconColor) {
    Button& b = build::button(parent, name, place, std::move(on_click), color);
    b.object().get<Image>()->sprite = sprite;
    return b;
}

// Along the bottom, between the movement stick and the hand buttons: in a wide window it is
// beside them, in a tall one below them; long hints wrap.
void down_text_line(GameObject& canvas) {
    GameObject& line = build::panel(canvas, "down_text_prefab", {}, {0.02f, 0.02f, 0.02f, 0.6f});
    auto* rect = line.get<RectTransform>();
    // Anchors are fractions of the canvas and the offsets are zero, so the line scales with the
    // window: on a canvas 1920 by 1080 it is 0.44 * 1920 = 845 wide and 0.12 * 1080 = 130 high.
    rect->anchor_min = {0.36f, 0.02f};
    rect->anchor_max = {0.80f, 0.14f};
    rect->offset_min = rect->offset_max = {0, 0};
    line.get<Image>()->raycast_target = false;
    Text& text = build::text(line, "down_text", "", {}, 44);
    text.object().get<RectTransform>()->stretch(8);
    line.SetActive(false);
}

// Measured from the right edge, so the icon and the number keep their distance in any shape.
void balance(GameObject& canvas) {
    // Both parts are anchored at x = 1 and keep their offsets of -190 and -80, so they stay 110
    // units apart at any canvas width.
    icon(canvas, "Coin_icon", sprites::kCoin, {0.95f, 0.78f, 0.25f, 1},
         {{1, 0.93f}, {70, 70}, {-190, 0}});
    build::text(canvas, "Coin_text", "0", {{1, 0.93f}, {140, 80}, {-80, 0}}, 52, Text::Align::Left);
}

// The pool: each prompt takes taps only on its image, and its image only shows while its
// object can be seen.
std::vector<GameObject*> prompt_pool(GameObject& canvas) {
    std::vector<GameObject*> pool;
    for (int i = 0; i < PlayerInterface::kPrompts; ++i) {
        const std::string name = "Button_function_" + std::to_string(i);
        GameObject& prompt = build::area(canvas, name, {{0, 0}, {120, 120}});
        auto& tap = prompt.add<Button>();
        tap.operation = name;
        // The square area itself must not take taps, or an invisible prompt would still block
        // whatever is under it.
        tap.raycast_target = false;
        Image& image = icon(prompt, name + "_image", sprites::kHand, kIconColor, {});
        image.object().get<RectTransform>()->stretch();
        // icon() has just switched this off. Without turning it on again the prompt could not be
        // tapped at all, since its area takes no taps either.
        image.raycast_target = true;
        auto& behaviour = prompt.add<Interection_button>();
        behaviour.button_image = &image;
        behaviour.layer_mask = interaction_layers::visibility_mask();
        // The capture binds to the component itself, not to the loop's local name for it, so it
        // stays valid after this turn of the loop for as long as the component exists.
        tap.on_click = [&behaviour] { behaviour.Button_function(); };
        prompt.SetActive(false);
        pool.push_back(&prompt);
    }
    return pool;
}

struct ItemLook {
    std::string sprite;
    Color color;
};

// The tests run from top to bottom and are case-sensitive. "Man_exp_door_keycard" does not begin
// with "Key_", so it falls to the second test and gets the blue key. A name that matches nothing
// ends up with the water pistol's look, so a new item needs its own line here.
ItemLook look_of(const std::string& item) {
    if (item.rfind("Key_", 0) == 0) return {sprites::kKey, {0.9f, 0.75f, 0.3f, 1}};
    if (item.find("keycard") != std::string::npos) return {sprites::kKey, {0.4f, 0.7f, 0.95f, 1}};
    if (item == "Water_bottle") return {sprites::kSoftCircle, {0.5f, 0.75f, 1, 1}};
    if (item == "Nano_battery") return {sprites::kCircle, {0.5f, 1, 0.6f, 1}};
    if (item == "Electroneutralizer") return {sprites::kRing, {0.6f, 0.8f, 1, 1}};
    if (item == "Mesh_cutter") return {sprites::kCross, {0.8f, 0.8f, 0.8f, 1}};
    if (item == "Beans") return {sprites::kCircle, {0.75f, 0.45f, 0.2f, 1}};
    if (item == "Adrenalin") return {sprites::kArrow, {1, 0.35f, 0.35f, 1}};
    return {sprites::kSoftCircle, {0.4f, 0.6f, 1, 1}};  // the water pistol
}

// Three items have their own inventory methods; the others pass their name to Take_in_hand. The
// name is captured by copy, so the callback does not depend on the caller's string staying alive.
std::function<void()> item_action(Inventory& inventory, const std::string& item) {
    if (item == "Beans") return [&inventory] { inventory.Button_Use_beans(); };
    if (item == "Adrenalin") return [&inventory] { inventory.Button_Use_adrenalin(); };
    if (item == "Water_pistol") return [&inventory] { inventory.Take_in_hand_Water_pistol(); };
    return [&inventory, item] { inventory.Take_in_hand(item); };
}

// Sits in the button's lower right corner: 80% across and 18% up.
Text* counter_text(GameObject& button, const std::string& item) {
    return &build::text(button, item + "_counter_text", "0", {{0.8f, 0.18f}, {60, 44}}, 34);
}

// Builds a grid of empty slots and one button per item, then gives both lists to the inventory.
// The buttons are not placed in the slots here: they start switched off, stacked in the middle of
// the panel.
void inventory_panel(PlayerInterface& ui, Inventory& inventory) {
    GameObject& panel = build::panel(*ui.canvas, "Inventory_panel", {{0.5f, 0.6f}, {1080, 340}});
    ui.inventory_panel = &panel;
    inventory.inv_prefab = &panel;
    const auto& items = inventory_item_names();
    // Division rounded up: 14 items give (14 + 6) / 7 = 2 rows, and a fifteenth would give 21 / 7
    // = 3. Two rows take 290 of the panel's height of 340, but three would take 440, so the panel
    // must grow along with the list.
    const int rows = (static_cast<int>(items.size()) + kSlotColumns - 1) / kSlotColumns;
    for (int i = 0; i < rows * kSlotColumns; ++i) {
        // Offsets from the panel's middle with a step of 150. Columns run from (0 - 3) * 150 =
        // -450 to 450, and with two rows the first lies at 0.5 * 150 = 75 and the second at -75.
        // Slot 8 is column 1 of the second row: (-300, -75).
        const Vec2 at{
            (static_cast<float>(i % kSlotColumns) - (kSlotColumns - 1) * 0.5f) * (kSlotSize + 10),
            (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(i / kSlotColumns)) *
                (kSlotSize + 10)};
        ui.slots.push_back(&build::area(panel, "Inventory_slot_" + std::to_string(i),
                                        {{0.5f, 0.5f}, {kSlotSize, kSlotSize}, at}));
    }
    for (const auto& item : items) {
        const ItemLook look = look_of(item);
        Button& b = icon_button(panel, item + "_button", {{0.5f, 0.5f}, {kSlotSize, kSlotSize}},
                                look.sprite, item_action(inventory, item), look.color);
        // Four items show a count. Their texts have to be stored on the inventory here, because
        // nothing else keeps a pointer to them.
        if (item == "Electroneutralizer")
            inventory.electroneutralizer_counter_text = counter_text(b.object(), item);
        if (item == "Mesh_cutter")
            inventory.mesh_cutter_counter_text = counter_text(b.object(), item);
        if (item == "Beans") inventory.beans_counter_text = counter_text(b.object(), item);
        if (item == "Adrenalin") inventory.adrenalin_counter_text = counter_text(b.object(), item);
        b.object().SetActive(false);
        ui.item_buttons.push_back(&b.object());
    }
    // Handed over after both loops, when the lists are complete; item_buttons is in the order of
    // inventory_item_names.
    inventory.slots_TR_LIST = ui.slots;
    inventory.items_buttons_LIST = ui.item_buttons;
    panel.SetActive(false);
}

// The bought and counted items wait, switched off, where they would be held.
void items_in_hand(Scene& scene, GameObject& hand) {
    for (const char* item :
         {"Electroneutralizer", "Mesh_cutter", "Beans", "Adrenalin", "Water_pistol"}) {
        // Uses the same names as the inventory buttons, so look_of tints each box like its icon.
        GameObject& o = build::box(scene, item, {0, 0, 0}, {0.08f, 0.08f, 0.14f},
                                   build::plain(look_of(item).color), &hand);
        o.SetActive(false);
    }
}

void interaction_volume(Scene& scene, PlayerInterface& ui, GameObject& player) {
    GameObject& zone = child(scene, player, "Interaction_TRIG", {0, 0, 0});
    zone.layer = interaction_layers::kInteractionZone;
    auto& box = zone.add<BoxCollider>();
    box.is_trigger = true;
    // Ahead of the body, from the floor to above head height: what is within reach and in
    // front of the player.
    box.center = {0, 0, 0.8f};
    // Along z the box reaches from 0.8 - 0.9 = -0.1 to 1.7, so it starts slightly behind the
    // body's middle and leaves no gap for things right against the player. Sideways it covers 0.7
    // to either side.
    box.size = {1.4f, 2.6f, 1.8f};
    ui.interaction = &zone.add<Interaction_TRIG>();
    // The prompt pool must already be built when this runs.
    ui.interaction->interaction_buttons_AR = ui.prompts;
}

void points_under_camera(Scene& scene, PlayerInterface& ui, PLAYER& hub) {
    GameObject& cam = *ui.camera;
    ui.inspection->inspection_point = &child(scene, cam, "Inspection_point", {0, 0, 0.5f});
    // items_in_hand on the next line and attach_tools later both dereference this point, so it has
    // to be set before them.
    ui.inventory->hand_TR = &child(scene, cam, "Hand_point", {0.25f, -0.25f, 0.5f});
    items_in_hand(scene, *ui.inventory->hand_TR);
    GameObject& throw_point = child(scene, cam, "Coin_throw_point", {0, -0.1f, 0.4f});
    throw_point.local_rotation = math::euler(-12, 0, 0);  // a little upward, for an arc
    hub.coin_throw_point = &throw_point;
    hub.coin_prefab = props::thrown_coin();
    hub.coin_force = kCoinForce;
}

// A camera that drops to the floor when a turret kills the player. On the interactive layer
// only so that it does not collide with the blocked body it starts inside.
void death_camera(Scene& scene, GameObject& player, PLAYER& hub) {
    GameObject& cam = child(scene, player, "Death_phis_camera", kCameraRest);
    cam.layer = interaction_layers::kInteractive;
    cam.add<Camera>();
    // The sphere keeps the lens about 0.1 above the floor once the camera has come to rest,
    // instead of letting the view sink into it.
    cam.add<SphereCollider>().radius = 0.1f;
    cam.add<Rigidbody>().mass = 1;
    // Starts inactive, so it neither falls nor draws while the player is alive.
    cam.SetActive(false);
    hub.death_phis_camera = &cam;
}

void sounds(PlayerInterface& ui, GameObject& player) {
    ui.hub->hiding_sound = &props::sound(player, "Hiding_sound", "door_creak", 0.7f, false);
    ui.inventory->take_sound = &props::sound(player, "Take_sound", "pickup", 1, false);
    AudioSource& adrenalin = props::sound(player, "Adrenalin_sound", "motor", 0.3f, false);
    // Unlike the other sounds set up here this one is made to loop, so whatever starts it also has
    // to stop it.
    adrenalin.loop = true;
    adrenalin.pitch = 0.5f;  // a heavy pulse rather than an engine
    ui.inventory->adrenalin_use_sound = &adrenalin;
    ui.inspection->take_sound = &props::sound(player, "Inspection_sound", "pickup", 0.8f, false);
}

void buttons(PlayerInterface& ui, PLAYER& hub, Inventory& inventory) {
    GameObject& canvas = *ui.canvas;
    // The bag starts in its "off" colour to match the panel, which starts closed.
    Button& bag = icon_button(
        canvas, "Inventory_Button", {{0.93f, 0.6f}, {140, 140}}, sprites::kCircle,
        [&inventory] { inventory.Button_Inventory_OPEN_CLOSE(); },
        inventory.inventory_OFF_button_color);
    Button& coin = icon_button(canvas, "Throw_coin_Button", {{0.93f, 0.4f}, {120, 120}},
                               sprites::kCoin, [&hub] { hub.Throw_coin_Button(); });
    // This button and the one for inspection share the same corner, so at most one of them should
    // be active at a time. Both start switched off.
    Button& back = icon_button(canvas, "Button_Return_camera", {{0.07f, 0.88f}, {130, 130}},
                               sprites::kCross, [&hub] { hub.Button_Return_camera(); });
    Button& done = icon_button(canvas, "Button_Back_from_inspection", {{0.07f, 0.88f}, {130, 130}},
                               sprites::kCross, [&hub] { hub.Button_Back_from_inspection(); });
    back.object().SetActive(false);
    done.object().SetActive(false);
    hub.button_back_from_puzzle = &back.object();
    hub.button_Back_from_inspection = &done.object();
    // Appended rather than assigned, because the hub may already have been on the body with
    // entries of its own. The two back buttons stay out of this list and are reached through their
    // own fields.
    hub.all_UI_objets_AR.push_back(&bag.object());
    hub.all_UI_objets_AR.push_back(&coin.object());
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. Its order decides the order of the buttons.
const std::vector<std::string>& inventory_item_names() {
    static const std::vector<std::string> names = {
        "Key_0_basement",     "Key_1_children",       "Key_2_computer",
        "Key_3_bedroom_2",    "Key_4_main",           "Water_bottle",
        "Nano_battery",       "Man_exp_door_keycard", "Woman_exp_door_keycard",
        "Electroneutralizer", "Mesh_cutter",          "Beans",
        "Adrenalin",          "Water_pistol"};
    return names;
}

// Call it once per body: a second call would reuse the behaviours but build another canvas,
// interaction volume and death camera. PLAYER does not need a camera or any of the behaviours
// beforehand.
PlayerInterface attach_player_interface(Scene& scene, GameObject& player) {
    interaction_layers::configure(scene.engine().physics());
    PlayerInterface ui;
    ui.camera = &ensure_camera(scene, player);
    ui.hub = &ensure<PLAYER>(player);
    ui.inventory = &ensure<Inventory>(player);
    ui.inspection = &ensure<Objects_inspection>(player);
    ui.look_at = &ensure<PlayerLookAt>(player);
    PLAYER& hub = *ui.hub;
    hub.player_camera = ui.camera;

    ui.canvas = &build::canvas(scene, "Canvas_Player_interface", kInterfaceSortOrder);
    // The image component is disabled while its object stays active, so showing it means enabling
    // the component, not activating the object.
    overlay(*ui.canvas, "Hit_blood_image", {0.6f, 0, 0, 0.8f}, sprites::kBlood).enabled = false;
    down_text_line(*ui.canvas);
    balance(*ui.canvas);
    ui.prompts = prompt_pool(*ui.canvas);
    // The button callbacks and the inventory panel need the canvas and the behaviours, both of
    // which exist by now.
    buttons(ui, hub, *ui.inventory);
    inventory_panel(ui, *ui.inventory);
    // Drawn over everything else of the interface.
    overlay(*ui.canvas, "Cameras_change_image", kClear).color = hub.start_cam_change_color;

    interaction_volume(scene, ui, player);
    // Must come before attach_tools, which is given the hand point created here.
    points_under_camera(scene, ui, hub);
    ui.tools = attach_tools(scene, hub, *ui.inventory->hand_TR, *ui.canvas);
    death_camera(scene, player, hub);
    sounds(ui, player);
    return ui;
}

}  // namespace hh
