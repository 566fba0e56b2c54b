#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"

namespace hh {

class ADS_and_IAP;
class AudioSource;
class CamRotation;
class Door;
class GameObject;
class Inventory;
class PLAYER;
class Slider;

// The in-game menu on "Canvas_InGameMenu": at scene start it restores what belongs to the scene
// as a whole (sensitivity, language, door unlocks, solved puzzles, the ghost marker) and records
// the scene to continue; in play it pauses, offers options, the shop, restart and the way back to
// the start menu, and it owns the whole-position save.
class Ingame_menu : public Behaviour {
    HH_BEHAVIOUR(Ingame_menu)
  public:
    GameObject* ingame_menu_prefab = nullptr;
    GameObject* loading_prefab = nullptr;
    AudioSource* buttons_sound = nullptr;
    std::vector<AudioSource*> sounds;
    bool menu_On = false;
    CamRotation* _CamRotation = nullptr;
    GameObject* playerCam = nullptr;
    GameObject* shop_prefab = nullptr;
    GameObject* options_prefab = nullptr;
    GameObject* ghost_mode_icon = nullptr;
    Slider* camera_sens_slider = nullptr;
    GameObject* grandfather_TR = nullptr;
    GameObject* player_TR = nullptr;
    Door* _Door_basement = nullptr;
    Door* _Door_computer_1 = nullptr;
    Door* _Door_computer_3 = nullptr;
    Door* _Door_children = nullptr;
    Door* _Door_bedroom_2 = nullptr;
    Door* _Door_bedroom_2_TV_cabinet = nullptr;
    GameObject* two_spheres_puzzle_0_button_point = nullptr;
    GameObject* two_rings_puzzle_0_button_point = nullptr;
    ADS_and_IAP* _ADS_and_IAP = nullptr;
    Inventory* _Inventory = nullptr;
    PLAYER* _PLAYER = nullptr;
    bool menu_can_open = true;
    // Set when the run has ended (an exit was reached): the reset store must not get the old
    // run's positions and doors back, and the end screen is not paused.
    bool run_over = false;

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

    void BUTTON_Pause();
    void BUTTON_Continue();
    void BUTTON_Options();
    void BUTTON_Restart();
    void BUTTON_ExitInStartMenu();
    void Button_Shop();
    void Button_Back_from_shop();
    void Back();
    void Camera_sens_slider(float camera_sensitivity);

    // Writes the scene to continue, the house's doors and the grandfather (in the house only)
    // and the player's position and yaw, then flushes. A ghost run and the challenge rooms leave
    // the story run's progress as it was.
    void Save_ALL();

    static constexpr float kDefaultCameraSens = 0.3f;

  private:
    void Find_references();
    void Restore_sensitivity();
    void Restore_story_progress();
    void Open_pause_panel();
    void Close_pause_panel();
    void Collect_and_pause_sounds();
    void Resume_collected_sounds();
    void Click();
    bool In_story_run() const;
    // The six house doors whose unlocks are saved, each with its key.
    std::array<std::pair<const char*, Door*>, 6> Saved_doors() const;

    // The time scale that was in force when the panel opened: closing it gives that back, so the
    // pause never unfreezes a game that the capture menu or a dialog froze.
    double time_scale_before_pause_ = 1;
    std::vector<std::uint64_t> paused_by_menu_;  // objects whose sources the panel paused
};

}  // namespace hh
