#include "scenes/exit_props.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui.h"
#include "game/core/text_ids.h"
#include "game/player/PhisController.h"
#include "game/puzzles/Alpha_version_for_player_TRIG.h"
#include "game/puzzles/Main_door_open_TRIG.h"
#include "scenes/interaction_layers.h"
#include "scenes/ui_builder.h"
#include "scenes/world_builder.h"

namespace hh {

namespace {

constexpr int kEndScreenSortOrder = 20;  // over the interface, the menus and the shop
constexpr int kContentEndText = text_ids::kContentEnd;
constexpr int kLoadingText = text_ids::kLoading;
const Color kDaylight{0.93f, 0.90f, 0.78f, 1};
const Color kDarkText{0.12f, 0.10f, 0.08f, 1};

GameObject& exit_volume(Scene& scene, const std::string& name, const Vec3& center, const Vec3& size,
                        int layer) {
    GameObject& volume = build::trigger_box(scene, name, center, size);
    volume.layer = layer;
    return volume;
}

void wire(Run_ending& ending, const EndScreen& screen, GameObject* grandfather, Scene& scene) {
    ending.grandfather = grandfather;
    ending.win_prefab = screen.win_prefab;
    ending.loading_prefab = screen.loading_prefab;
    if (GameObject* player = scene.find_with_tag("Player"))
        ending._PhisController = player->get<PhisController>();
    auto& sound = ending.object().add<AudioSource>();
    sound.clip = scene.engine().audio().clip("tension_sting");
    ending.end_sound = &sound;
}

}  // namespace

EndScreen end_screen(Scene& scene, const std::string& name) {
    EndScreen screen;
    screen.canvas = &build::canvas(scene, name + "_canvas", kEndScreenSortOrder);
    // Opaque and taking every tap: nothing under it can be used any more.
    GameObject& win = build::panel(*screen.canvas, name + "_win", kDaylight);
    Text& words =
        build::label(win, name + "_text", kContentEndText, {{0.5f, 0.6f}, {1500, 300}}, 56);
    words.color = kDarkText;
    screen.message = &build::text(win, name + "_message", "", {{0.5f, 0.35f}, {1500, 120}}, 48);
    screen.message->color = kDarkText;
    win.SetActive(false);
    screen.win_prefab = &win;
    GameObject& loading = build::panel(*screen.canvas, name + "_loading", {0, 0, 0, 1});
    build::label(loading, name + "_loading_text", kLoadingText, {{0.5f, 0.5f}, {800, 120}}, 64);
    loading.SetActive(false);
    screen.loading_prefab = &loading;
    return screen;
}

MainDoorExit place_main_door_exit(Scene& scene, GameObject& door, const Vec3& center,
                                  const Vec3& size, GameObject* grandfather) {
    build::collide_only_with(scene.engine().physics(), exit_layers::kMainDoorExit,
                             {interaction_layers::kDoor});
    MainDoorExit exit;
    exit.volume =
        &exit_volume(scene, "Main_door_open_TRIG", center, size, exit_layers::kMainDoorExit);
    // A door moved by code is seen by volumes only through a body of its own.
    if (!door.get<Rigidbody>()) door.add<Rigidbody>().is_kinematic = true;
    exit.screen = end_screen(scene, "Main_door_end");
    exit.trigger = &exit.volume->add<Main_door_open_TRIG>();
    exit.trigger->door = &door;
    wire(*exit.trigger, exit.screen, grandfather, scene);
    return exit;
}

ContentEnd place_content_end(Scene& scene, const Vec3& center, const Vec3& size,
                             GameObject* grandfather) {
    build::collide_only_with(scene.engine().physics(), exit_layers::kContentEnd,
                             {interaction_layers::kPlayer});
    ContentEnd end;
    end.volume = &exit_volume(scene, "Alpha_version_for_player_TRIG", center, size,
                              exit_layers::kContentEnd);
    end.screen = end_screen(scene, "Content_end");
    end.trigger = &end.volume->add<Alpha_version_for_player_TRIG>();
    end.trigger->humans_save_text = end.screen.message;
    wire(*end.trigger, end.screen, grandfather, scene);
    return end;
}

}  // namespace hh
