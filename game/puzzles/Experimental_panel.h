#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "game/core/text_ids.h"
#include "game/interaction/Interactive.h"

namespace hh {

class AudioSource;
class Experimental_humans;
class GameObject;
class Image;
class PLAYER;

// The saved keys of one test subject's progress.
struct Subject_keys {
    const char* puzzle_solved;
    const char* open;
    const char* experiment;
    const char* free;
    const char* other_experiment;  // the other subject's
};

// A test subject's control panel: a memory pattern of lit code buttons to repeat, then the
// choice between the experiment and opening the lid. The two subjects' panels differ only in
// their keys and in which set of code buttons is their own (Experimental_panel_man, _woman).
class Experimental_panel : public Behaviour, public Interactive {
  public:
    static constexpr float kPatternDelay = 0.7f;
    static constexpr float kBlinkTime = 1;
    static constexpr int kCrazyText = text_ids::kCrazy;
    static constexpr float kCrazyTextTime = 6;

    int password_length = 6;
    GameObject* camera_point = nullptr;
    PLAYER* _PLAYER = nullptr;
    AudioSource* button_sound = nullptr;
    AudioSource* interaction_sound = nullptr;
    AudioSource* wrong_code_sound = nullptr;
    AudioSource* currect_code_sound = nullptr;
    AudioSource* generate_password_sound = nullptr;
    std::string buttons_ON_sprite;
    std::string buttons_OFF_sprite;
    int pressed_buttons_counter = 0;
    std::vector<bool> buttons_mode_AR;
    std::vector<Image*> buttons_images_AR;  // by button number
    int all_password_buttons_count = 24;
    Experimental_humans* _Experimental_humans = nullptr;
    GameObject* experimental_panel = nullptr;  // the display
    GameObject* code_buttons_man = nullptr;
    GameObject* code_buttons_woman = nullptr;
    GameObject* choice_prefab = nullptr;
    GameObject* start_experiment_button = nullptr;
    bool can_use_buttons = false;

    void describe(FieldList& f) override;
    void OnEnable() override;
    void Start() override;
    void Button_function() override;

    void BUTTON_Panel_code_button(int button_ID);
    void BUTTON_Start_experiment();
    void BUTTON_Open();
    Routine Generate_password_COR();

    int Marked_count() const;

  protected:
    virtual const Subject_keys& keys() const = 0;
    virtual GameObject* own_code_buttons() const = 0;
    virtual GameObject* other_code_buttons() const = 0;

  private:
    // Whether the pattern can be drawn: as many distinct buttons as it needs.
    bool Pattern_possible() const;
    void Draw_pattern();
    void Light_all(bool lit);
    void Light(int button_ID, bool lit);
    void Solved();
    void New_pattern();
    GameObject* Subject_object() const;
};

}  // namespace hh
