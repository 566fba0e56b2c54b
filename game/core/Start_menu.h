/*
 * Declares the menu component whose Start launches the Start_COR setup routine, while Update polls
 * the keys and the store's health each frame. Button handlers show or hide panels, or change the
 * store and then load a scene.
 */
#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class ADS_and_IAP;
class AudioSource;
class GameObject;
class Text;

// The start menu: sets up the saved state, applies volume and language, and starts the runs.
class Start_menu : public Behaviour {
    HH_BEHAVIOUR(Start_menu)
  public:
    // Each of these pointers may stay null: Show, Click and the price getters test before use.
    GameObject* options_prefab = nullptr;
    GameObject* loading_prefab = nullptr;
    GameObject* new_game_prefab = nullptr;
    GameObject* shop_prefab = nullptr;
    GameObject* game_mode_prefab = nullptr;
    AudioSource* buttons_sound = nullptr;
    ADS_and_IAP* _ADS_and_IAP = nullptr;
    Text* challenge_button_find_room_text = nullptr;

    void Start() override;
    void Update() override;

    void Button_New_Game();
    void Button_Normal_mode();
    void Button_New_game_RUN();
    void Button_Ghost_mode();
    void Button_Continue();
    void Button_Challenge();
    void Button_Options();
    void Button_Shop();
    void Button_Back();
    void Button_Exit();
    void LanguageChange(int languageID);
    void Button_TikTok();
    void Button_VKONTAKTE();
    void Button_YouTube();
    void Button_Instagram();

  private:
    Routine Start_COR();
    void Click();
    void Show(GameObject* panel, bool shown);
    // Also writes: an unknown saved scene is replaced in the store, and Button_Continue saves
    // afterwards.
    int Level_to_continue();
    int ghost_mode_price() const;
    int challenge_room_enter_price() const;
    void Not_enough_money(const char* what);
    void Tell_about_the_store();
};

}  // namespace hh
