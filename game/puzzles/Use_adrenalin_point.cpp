#include "game/puzzles/Use_adrenalin_point.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Story_step.h"
#include "game/core/counters.h"
#include "game/core/save_keys.h"
#include "game/interaction/Inventory.h"
#include "game/player/PLAYER.h"
#include "game/puzzles/Experimental_humans.h"
#include "game/puzzles/lab_steps.h"

namespace hh {

namespace {
const char* const kWomanType = "woman";
const char* const kWomanSubject = "Woman_chicken";
const char* const kManSubject = "Man_pig";
}  // namespace

void Use_adrenalin_point::describe(FieldList& f) {
    f("human_type", human_type);
}

void Use_adrenalin_point::Start() {
    if (GameObject* player = scene().find_with_tag("Player")) {
        _PLAYER = player->get<PLAYER>();
        _Inventory = player->get<Inventory>();
    }
    if (_Experimental_humans) {
        // The subject's own name decides whose key is written; a point set up for the other
        // subject would save the wrong one.
        const std::string& subject = _Experimental_humans->object().name;
        const char* expected = Woman() ? kWomanSubject : kManSubject;
        if ((subject == kWomanSubject || subject == kManSubject) && subject != expected) {
            log().warning("Adrenaline point " + object().name + " is set for the " + human_type +
                          " but serves " + subject);
            human_type = subject == kWomanSubject ? kWomanType : "man";
        }
    }
    if (Subject_decided()) Button_OFF();
}

bool Use_adrenalin_point::Woman() const {
    return human_type == kWomanType;
}

const char* Use_adrenalin_point::Free_key() const {
    return Woman() ? keys::Woman_chicken_free : keys::Man_pig_free;
}

bool Use_adrenalin_point::Subject_decided() const {
    const char* experiment = Woman() ? keys::Woman_chicken_experiment : keys::Man_pig_experiment;
    return store().GetInt(Free_key()) == 1 || store().GetInt(experiment) == 1;
}

void Use_adrenalin_point::Button_OFF() {
    Prompt_OFF(object());
}

void Use_adrenalin_point::Button_function() {
    // Nobody left to wake: no dose is spent on a subject that is gone or already decided.
    if (!_Experimental_humans || Subject_decided()) {
        Button_OFF();
        return;
    }
    if (store().GetInt(keys::Adrenalin_counter) <= 0) {
        if (_PLAYER) _PLAYER->Show_down_text(kNeedAdrenalinText, kTextTime);
        Play(need_adrenalin_sound);
        return;
    }
    Story_step(store(), [&] {
        Take_dose();
        store().SetInt(Free_key(), 1);
    });
    Button_OFF();
    start_routine("Use_adrenalin_COR", _Experimental_humans->Use_adrenalin_COR());
    if (_PLAYER) _PLAYER->Show_down_text(kUsedText, kTextTime);
    Play(adrenalin_use_for_human_sound);
}

void Use_adrenalin_point::Take_dose() {
    const int left = add_to_counter(store(), keys::Adrenalin_counter, -1);
    if (_Inventory && _Inventory->adrenalin_counter_text)
        _Inventory->adrenalin_counter_text->text = std::to_string(left);
    if (left != 0) return;
    // The last dose: the item leaves the inventory, and its key goes to 0 so the next pickup or
    // purchase adds it again.
    if (GameObject* item = scene().find_any(keys::Adrenalin))
        if (_Inventory) _Inventory->Remove_from_inventory(*item);
    Show(scene().find(std::string(keys::Adrenalin) + "_button"), false);
    store().SetInt(keys::Adrenalin, 0);
}

}  // namespace hh
