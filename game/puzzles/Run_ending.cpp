#include "game/puzzles/Run_ending.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Global.h"
#include "game/core/Ingame_menu.h"
#include "game/core/Leave_scene.h"
#include "game/core/save_keys.h"
#include "game/core/scene_ids.h"
#include "game/player/PhisController.h"

namespace hh {

void Run_ending::describe(FieldList& f) {
    f("end_time", end_time);
    f("game_ended", game_ended);
}

void Run_ending::Awake() {
    register_call("To_main_menu", [this] { To_main_menu(); });
}

void Run_ending::Start() {
    if (_PhisController) return;
    if (GameObject* player = scene().find_with_tag("Player"))
        _PhisController = player->get<PhisController>();
}

void Run_ending::End_run() {
    game_ended = true;
    // From here on the in-game menu neither pauses nor writes positions and doors.
    if (GameObject* canvas = scene().find_any("Canvas_InGameMenu"))
        if (auto* menu = canvas->get<Ingame_menu>()) menu->run_over = true;
    if (grandfather) grandfather->SetActive(false);
    if (_PhisController) _PhisController->BlockMoveAndLook();
    if (end_sound) end_sound->Play();
    if (win_prefab) win_prefab->SetActive(true);
    invoke("To_main_menu", end_time);
}

bool Run_ending::In_story_run() const {
    return store().GetInt(keys::ghost_mode_ON) == 0;
}

// A new game's scene too: the run may end away from the house, and a Continue must not open
// that scene with the player put at the cellar's spot.
void Run_ending::Reset_run() {
    if (In_story_run())
        Global::SaveNull(engine());
    else
        Global::Game_over(engine());  // the story run waits, kept aside, for Continue
}

void Run_ending::To_main_menu() {
    if (loading_prefab) loading_prefab->SetActive(true);
    Leave_scene(engine(), kStartMenuScene);
}

}  // namespace hh
