#include "game/core/Ingame_menu.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Leave_scene.h"
#include "game/core/Translator.h"
#include "game/core/save_keys.h"
#include "game/core/scene_ids.h"
#include "game/interaction/Door.h"
#include "game/interaction/Inventory.h"
#include "game/player/CamRotation.h"
#include "game/player/PLAYER.h"
#include "game/shop/ADS_and_IAP.h"

namespace hh {

namespace {
// Sounds on objects with this tag belong to things the player set going; Continue leaves them.
constexpr const char* kInteractionObjTag = "interactionObj";
void show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

template <class T>
T* component_on(GameObject* o) {
    return o ? o->get<T>() : nullptr;
}
}  // namespace

void Ingame_menu::describe(FieldList& f) {
    f("menu_On", menu_On);
    f("menu_can_open", menu_can_open);
    f("run_over", run_over);
}

void Ingame_menu::Awake() {
    Find_references();
}

void Ingame_menu::Find_references() {
    if (!player_TR) player_TR = scene().find_with_tag("Player");
    if (player_TR) {
        if (!_PLAYER) _PLAYER = player_TR->get<PLAYER>();
        if (!_CamRotation) _CamRotation = player_TR->get_in_children<CamRotation>();
        if (!_Inventory) _Inventory = player_TR->get<Inventory>();
    }
    if (!grandfather_TR) grandfather_TR = scene().find("Grandfather");
    // Each saved door writes its unlock itself, with the key that unlocks it.
    for (const auto& [key, door] : Saved_doors())
        if (door) door->unlock_key = key;
    if (!buttons_sound) buttons_sound = object().get<AudioSource>();
}

void Ingame_menu::Start() {
    Find_references();
    Restore_sensitivity();
    Translator::SelectLanguage(engine(), Translator::Saved_language(engine()));
    Translator::UpdateTexts(engine());
    playerCam = scene().find_with_tag("MainCamera");
    engine().set_time_scale(1);
    const int here = scene().build_index();
    // The challenge rooms are a paid side trip and a ghost run is played beside the story:
    // Continue must come back to the story, not into the challenge for free.
    if (here != kStartMenuScene && In_story_run()) store().SetInt(keys::last_loaded_level, here);
    if (store().GetInt(keys::ghost_mode_ON) != 0) {
        show(ghost_mode_icon, true);
        if (_PLAYER) _PLAYER->ghost_mode_ON = true;
    } else {
        show(ghost_mode_icon, false);
        Restore_story_progress();
    }
    if (!_ADS_and_IAP)
        if (GameObject* shop = scene().find_any("Canvas_ADS_and_IAP"))
            _ADS_and_IAP = shop->get<ADS_and_IAP>();
    // The game was left while a capture was under way: the capture menu comes back.
    if (In_story_run() && store().GetInt(keys::Capture_pending) != 0 && _ADS_and_IAP) {
        menu_can_open = false;
        _ADS_and_IAP->Restore_capture_menu();
    }
}

void Ingame_menu::Restore_sensitivity() {
    if (!store().HasKey(keys::camera_sens)) {
        store().SetFloat(keys::camera_sens, kDefaultCameraSens);
        store().Save();
    }
    const float sens = store().GetFloat(keys::camera_sens);
    if (camera_sens_slider) camera_sens_slider->value = sens;
    if (_CamRotation) _CamRotation->camera_sens = sens;
}

std::array<std::pair<const char*, Door*>, 6> Ingame_menu::Saved_doors() const {
    return {{{keys::Door_basement, _Door_basement},
             {keys::Door_computer_1, _Door_computer_1},
             {keys::Door_computer_3, _Door_computer_3},
             {keys::Door_children, _Door_children},
             {keys::Door_bedroom_2, _Door_bedroom_2},
             {keys::Door_bedroom_2_TV_cabinet, _Door_bedroom_2_TV_cabinet}}};
}

void Ingame_menu::Restore_story_progress() {
    if (scene().build_index() != kHouseScene) return;
    for (const auto& [key, door] : Saved_doors())
        if (door && store().GetInt(key) == 1) door->canBeOpenedNow = true;
    if (store().GetInt(keys::Sphere_puzzle_2_0) == 1)
        show(two_spheres_puzzle_0_button_point, false);
    if (store().GetInt(keys::Rings_puzzle_2_0) == 1) show(two_rings_puzzle_0_button_point, false);
}

bool Ingame_menu::In_story_run() const {
    return store().GetInt(keys::ghost_mode_ON) == 0 && scene().build_index() != kChallengeScene;
}

void Ingame_menu::Update() {
    if (run_over || !input().GetKeyDown(Key::Escape)) return;
    BUTTON_Pause();
    Save_ALL();
}

// ---- the pause panel ----

void Ingame_menu::BUTTON_Pause() {
    if (menu_On) {
        Close_pause_panel();
        show(shop_prefab, false);
        show(options_prefab, false);
        store().Save();
    } else if (menu_can_open) {
        Open_pause_panel();
        if (_Inventory) _Inventory->Inventory_CLOSE();
    }
    Back();
}

void Ingame_menu::Open_pause_panel() {
    menu_On = true;
    show(ingame_menu_prefab, true);
    time_scale_before_pause_ = engine().time_scale();
    engine().set_time_scale(0);
    Collect_and_pause_sounds();
}

void Ingame_menu::Close_pause_panel() {
    menu_On = false;
    show(ingame_menu_prefab, false);
    engine().set_time_scale(time_scale_before_pause_);
    Resume_collected_sounds();
}

// Footsteps, creaks and his breathing stop with the game; what the player set going (a music
// box, a radio) is left alone both ways.
void Ingame_menu::Collect_and_pause_sounds() {
    sounds = scene().find_objects_of_type<AudioSource>(true);
    paused_by_menu_.clear();
    for (AudioSource* s : sounds) {
        if (s == buttons_sound || s->object().tag == kInteractionObjTag || !s->isPlaying())
            continue;
        s->Pause();
        paused_by_menu_.push_back(s->object().id());
    }
}

void Ingame_menu::Resume_collected_sounds() {
    // A source may have gone with its object while the panel was open; only live ones resume.
    for (AudioSource* s : scene().find_objects_of_type<AudioSource>(true)) {
        const bool collected = std::find(sounds.begin(), sounds.end(), s) != sounds.end();
        if (!collected || s->object().tag == kInteractionObjTag) continue;
        if (std::find(paused_by_menu_.begin(), paused_by_menu_.end(), s->object().id()) !=
            paused_by_menu_.end())
            s->UnPause();
    }
    sounds.clear();
    paused_by_menu_.clear();
}

void Ingame_menu::BUTTON_Continue() {
    store().Save();
    Back();
    if (menu_On) Close_pause_panel();
    show(ingame_menu_prefab, false);
    Click();
}

void Ingame_menu::BUTTON_Options() {
    show(options_prefab, true);
    Click();
}

void Ingame_menu::Button_Shop() {
    show(shop_prefab, true);
    if (_ADS_and_IAP) {
        show(_ADS_and_IAP->bay_window_prefab, false);
        _ADS_and_IAP->Refresh_money_texts();
    }
    Click();
}

void Ingame_menu::Button_Back_from_shop() {
    show(shop_prefab, false);
    show(options_prefab, false);
    Click();
}

void Ingame_menu::Back() {
    store().Save();
    Click();
}

void Ingame_menu::BUTTON_Restart() {
    menu_On = false;
    show(ingame_menu_prefab, false);
    engine().set_time_scale(1);
    show(loading_prefab, true);
    Click();
    // Nothing is saved first: the scene starts again from the last save.
    engine().load_scene(scene().build_index());
}

void Ingame_menu::BUTTON_ExitInStartMenu() {
    engine().set_time_scale(1);
    show(loading_prefab, true);
    Click();
    Leave_scene(engine(), kStartMenuScene);
}

void Ingame_menu::Camera_sens_slider(float camera_sensitivity) {
    store().SetFloat(keys::camera_sens, camera_sensitivity);
    if (_CamRotation) _CamRotation->camera_sens = camera_sensitivity;
}

void Ingame_menu::Click() {
    if (buttons_sound) buttons_sound->Play();
}

// ---- saving ----

void Ingame_menu::OnApplicationQuit() {
    Save_ALL();
}

void Ingame_menu::OnApplicationPause(bool paused) {
    if (paused) Save_ALL();
}

void Ingame_menu::Save_ALL() {
    SaveStore& s = store();
    // A ghost run and the challenge rooms are played beside the story run: its saved doors,
    // positions and scene stay as they were for a later Continue. An ended run keeps the
    // reset it saved.
    if (!In_story_run() || run_over) {
        s.Save();
        return;
    }
    s.SetInt(keys::last_loaded_level, engine().active_scene_index());
    if (engine().active_scene_index() == kHouseScene) {
        // A door this house does not have keeps whatever was saved for it.
        for (const auto& [key, door] : Saved_doors())
            if (door) s.SetInt(key, door->canBeOpenedNow ? 1 : 0);
        if (grandfather_TR) {
            const Vec3 g = grandfather_TR->position();
            s.SetFloat(keys::Grandfather_pos_X, g.x);
            s.SetFloat(keys::Grandfather_pos_Y, g.y);
            s.SetFloat(keys::Grandfather_pos_Z, g.z);
        }
    }
    if (player_TR) {
        const Vec3 p = player_TR->position();
        s.SetFloat(keys::Player_pos_X, p.x);
        s.SetFloat(keys::Player_pos_Y, p.y);
        s.SetFloat(keys::Player_pos_Z, p.z);
        s.SetFloat(keys::Player_rot_Y, player_TR->euler_angles().y);
    }
    // From the strike until the player is in the cage the capture is decided; a game left
    // in between comes back to the capture menu, not to a free escape.
    s.SetInt(keys::Capture_pending, menu_can_open ? 0 : 1);
    s.Save();
}

}  // namespace hh
