#include "game/puzzles/Experimental_panel.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/Experimental_humans.h"
#include "game/puzzles/lab_steps.h"

namespace hh {

void Experimental_panel::describe(FieldList& f) {
    f("password_length", password_length);
    f("pressed_buttons_counter", pressed_buttons_counter);
    f("all_password_buttons_count", all_password_buttons_count);
    f("can_use_buttons", can_use_buttons);
}

void Experimental_panel::Start() {
    if (!_PLAYER)
        if (GameObject* player = scene().find_with_tag("Player")) _PLAYER = player->get<PLAYER>();
    buttons_mode_AR.assign(static_cast<size_t>(std::max(all_password_buttons_count, 0)), false);
    can_use_buttons = false;
    if (!Pattern_possible())
        log().warning("Panel " + object().name + " cannot show a pattern of " +
                      std::to_string(password_length) + " of " +
                      std::to_string(all_password_buttons_count) + " buttons");
}

GameObject* Experimental_panel::Subject_object() const {
    return _Experimental_humans ? &_Experimental_humans->object() : nullptr;
}

// The end states are tested first because BUTTON_Open leaves the open key at 1: with open and free
// both 1, the subject has to be hidden, not have its lid opened again.
void Experimental_panel::OnEnable() {
    const Subject_keys& k = keys();
    if (store().GetInt(k.experiment) == 1 || store().GetInt(k.free) == 1) {
        Show(Subject_object(), false);  // the subject is gone
    } else if (store().GetInt(k.open) == 1) {
        BUTTON_Open();  // the lid opens anew and the subject waits for adrenaline
    }
}

void Experimental_panel::Button_function() {
    if (store().GetInt(keys().puzzle_solved) == 1) {
        Show(own_code_buttons(), false);
        Show(choice_prefab, true);
        Show(experimental_panel, true);
    } else {
        Show(other_code_buttons(), false);
        Show(own_code_buttons(), true);
        New_pattern();
    }
    if (_PLAYER) {
        Show(camera_point, true);
        Show(_PLAYER->button_back_from_puzzle, true);
        start_routine("Change_camera_point_COR", _PLAYER->Change_camera_point_COR(camera_point));
    }
    Play(interaction_sound);
}

// Stopping the running routine first keeps two of them from writing to the same marks and counter.
void Experimental_panel::New_pattern() {
    stop_routine("Generate_password_COR");
    start_routine("Generate_password_COR", Generate_password_COR());
}

bool Experimental_panel::Pattern_possible() const {
    // Distinct buttons are drawn until enough are marked: more than there are would never end.
    return password_length >= 1 && password_length <= all_password_buttons_count;
}

int Experimental_panel::Marked_count() const {
    return static_cast<int>(std::count(buttons_mode_AR.begin(), buttons_mode_AR.end(), true));
}

// The waits add up to 0.7 + 1 + 2 * (1 + 1) + 1 = 6.7 before presses count; the pattern is lit
// during the last 1 of these.
Routine Experimental_panel::Generate_password_COR() {
    // Locked before the marks are cleared: with no button marked, a press would count as a miss
    // and restart the pattern.
    can_use_buttons = false;
    pressed_buttons_counter = 0;
    buttons_mode_AR.assign(static_cast<size_t>(std::max(all_password_buttons_count, 0)), false);
    co_await wait(kPatternDelay);
    Show(experimental_panel, true);
    Light_all(false);
    co_await wait(kBlinkTime);
    for (int blink = 0; blink < 2; ++blink) {
        Light_all(true);
        Play(generate_password_sound);
        co_await wait(kBlinkTime);
        Light_all(false);
        co_await wait(kBlinkTime);
    }
    if (!Pattern_possible()) co_return;  // refused at start, with a log line
    Draw_pattern();
    Play(generate_password_sound);
    co_await wait(kBlinkTime);
    Light_all(false);
    can_use_buttons = true;
}

// Draws button numbers until enough different ones are marked, throwing repeats away: after 2, 9,
// 2 only two are marked. The caller must have cleared the marks, sized them to
// all_password_buttons_count and checked Pattern_possible.
void Experimental_panel::Draw_pattern() {
    while (Marked_count() < password_length) {
        const int drawn = random().range(0, all_password_buttons_count);
        if (buttons_mode_AR[static_cast<size_t>(drawn)]) continue;
        buttons_mode_AR[static_cast<size_t>(drawn)] = true;
        Light(drawn, true);
    }
}

void Experimental_panel::Light(int button_ID, bool lit) {
    if (button_ID < 0 || static_cast<size_t>(button_ID) >= buttons_images_AR.size()) return;
    if (Image* image = buttons_images_AR[static_cast<size_t>(button_ID)])
        image->sprite = lit ? buttons_ON_sprite : buttons_OFF_sprite;
}

void Experimental_panel::Light_all(bool lit) {
    for (size_t i = 0; i < buttons_images_AR.size(); ++i) Light(static_cast<int>(i), lit);
}

void Experimental_panel::BUTTON_Panel_code_button(int button_ID) {
    if (!can_use_buttons) return;
    if (button_ID < 0 || static_cast<size_t>(button_ID) >= buttons_mode_AR.size()) return;
    if (buttons_mode_AR[static_cast<size_t>(button_ID)]) {
        Light(button_ID, true);
        // Order does not matter, and a lit button pressed again counts again.
        if (++pressed_buttons_counter == password_length) Solved();
    } else {
        // The restarted routine sets the counter back to 0, so a miss after five hits out of six
        // costs all five.
        New_pattern();
        Play(wrong_code_sound);
    }
    Play(button_sound);
}

void Experimental_panel::Solved() {
    Show(choice_prefab, true);
    Show(own_code_buttons(), false);
    can_use_buttons = false;
    store().SetInt(keys().puzzle_solved, 1);
    Play(currect_code_sound);
}

void Experimental_panel::BUTTON_Open() {
    Show(choice_prefab, false);
    Show(own_code_buttons(), false);
    if (_Experimental_humans)
        _Experimental_humans->start_routine("Open_COR", _Experimental_humans->Open_COR());
    // Saved at the press, not when the lid has finished opening, so a reload in between still
    // opens it through OnEnable.
    store().SetInt(keys().open, 1);
    Prompt_OFF(object());
    Show(experimental_panel, false);
    Play(button_sound);
}

void Experimental_panel::BUTTON_Start_experiment() {
    Show(start_experiment_button, false);
    if (_Experimental_humans)
        _Experimental_humans->start_routine("Start_experiment_COR",
                                            _Experimental_humans->Start_experiment_COR());
    store().SetInt(keys().experiment, 1);
    Prompt_OFF(object());
    Show(choice_prefab, false);
    Show(experimental_panel, false);
    // This key belongs to the other subject, so the text comes with the second experiment,
    // whichever panel was used first.
    if (store().GetInt(keys().other_experiment) == 1 && _PLAYER)
        _PLAYER->Show_down_text(kCrazyText, kCrazyTextTime);
    Play(button_sound);
}

}  // namespace hh
