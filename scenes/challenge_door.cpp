#include "scenes/challenge_door.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui.h"
#include "game/core/text_ids.h"
#include "game/interaction/Interaction_obj.h"
#include "game/puzzles/Challenge_room_door_point.h"
#include "scenes/interaction_layers.h"
#include "scenes/props.h"
#include "scenes/ui_builder.h"
#include "scenes/world_builder.h"

namespace hh {

namespace {

// Over the player's interface and the in-game menu, under the shop and its hint line.
constexpr int kDialogSortOrder = 6;
constexpr int kFoundText = text_ids::kChallengeRoomFound;
constexpr int kRewardText = text_ids::kChallengeReward;
constexpr int kCancelText = text_ids::kCancel;
constexpr float kWidth = 1.1f;
constexpr float kHeight = 2.2f;

const Material kIron = build::textured(Texture::Metal, {0.32f, 0.3f, 0.3f, 1});
const Material kRust = build::textured(Texture::Metal, {0.45f, 0.22f, 0.12f, 1});

Material glowing(Color c, float strength) {
    Material m = build::plain(c);
    m.emission = c;
    m.emission_strength = strength;
    return m;
}

void build_door_look(Scene& scene, GameObject& root) {
    const float frame = 0.12f;
    build::box(scene, "Challenge_room_door_leaf", {0, kHeight * 0.5f, 0.03f},
               {kWidth, kHeight, 0.06f}, kIron, &root);
    build::box(scene, "Challenge_room_door_frame_left",
               {-(kWidth + frame) * 0.5f, kHeight * 0.5f, 0.05f}, {frame, kHeight + frame, 0.1f},
               kRust, &root);
    build::box(scene, "Challenge_room_door_frame_right",
               {(kWidth + frame) * 0.5f, kHeight * 0.5f, 0.05f}, {frame, kHeight + frame, 0.1f},
               kRust, &root);
    build::box(scene, "Challenge_room_door_frame_top", {0, kHeight + frame * 0.5f, 0.05f},
               {kWidth + 2 * frame, frame, 0.1f}, kRust, &root);
    // Rivets in rows, and a red lamp over the door that marks it as no ordinary room.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            build::box(scene, "Challenge_room_door_rivet",
                       {-0.35f + 0.35f * static_cast<float>(col),
                        0.35f + 0.5f * static_cast<float>(row), 0.07f},
                       Vec3{0.04f}, kRust, &root);
    GameObject& sign = build::box(scene, "Challenge_room_door_lamp", {0, kHeight + 0.3f, 0.08f},
                                  {0.5f, 0.14f, 0.06f}, glowing({0.9f, 0.1f, 0.05f, 1}, 2), &root);
    sign.get<MeshRenderer>()->cast_shadows = false;
    GameObject& glow = scene.create("Challenge_room_door_light", &root);
    glow.local_position = {0, kHeight + 0.2f, 0.4f};
    Light& light = glow.add<Light>();
    light.color = {1.0f, 0.2f, 0.1f, 1};
    light.range = 3.5f;
    light.intensity = 0.6f;
}

GameObject& build_point(Scene& scene, GameObject& root) {
    // The usable front: solid, on the interactive layer, a little proud of the leaf so the
    // visibility ray meets it first.
    GameObject& point = scene.create("Challenge_room_door_point", &root);
    point.local_position = {0, kHeight * 0.5f, 0.1f};
    point.layer = interaction_layers::kInteractive;
    point.add<BoxCollider>().size = {kWidth, kHeight, 0.1f};
    point.add<Interaction_obj>();
    return point;
}

GameObject& build_dialog(Scene& scene, Challenge_room_door_point& door) {
    using namespace build;
    GameObject& root = canvas(scene, "Canvas_Challenge_door", kDialogSortOrder);
    GameObject& dialog = panel(root, "Challenge_door_ui");
    label(dialog, "Challenge_door_found_text", kFoundText, {{0.5f, 0.72f}, {1500, 120}}, 50);
    label(dialog, "Challenge_door_reward_text", kRewardText, {{0.5f, 0.6f}, {1500, 100}}, 44);
    Button& enter = button(dialog, "Button_Enter_to_Challenge_room", {{0.5f, 0.42f}, {820, 110}},
                           [&door] { door.Button_Enter_to_Challenge_room(); });
    // Written when the dialog opens, with the price the shop charges.
    door.enter_button_text = &caption(enter, "", 44);
    caption(button(dialog, "Button_Cancel", {{0.5f, 0.27f}, {420, 100}},
                   [&door] { door.Button_Cancel(); }),
            kCancelText, 44);
    dialog.SetActive(false);
    return dialog;
}

}  // namespace

ChallengeDoorPose challenge_door_pose(const GameObject& marker) {
    return {marker.position(), marker.rotation()};
}

ChallengeDoor place_challenge_door(Scene& scene, const ChallengeDoorPose& pose, ADS_and_IAP* shop) {
    ChallengeDoor parts;
    GameObject& root = scene.create("Challenge_room_door");
    root.local_position = pose.position;
    root.local_rotation = pose.rotation;
    parts.door = &root;
    build_door_look(scene, root);
    GameObject& point = build_point(scene, root);
    parts.point = &point;
    auto& behaviour = point.add<Challenge_room_door_point>();
    behaviour._ADS_and_IAP = shop;
    behaviour.door_sound = &props::sound(point, "Challenge_room_door_sound", "door_close");
    parts.behaviour = &behaviour;
    parts.dialog = &build_dialog(scene, behaviour);
    behaviour.challenge_door_ui = parts.dialog;
    return parts;
}

}  // namespace hh
