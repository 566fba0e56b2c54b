#include "game/puzzles/Alpha_version_for_player_TRIG.h"

#include "engine/core/engine.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/Translator.h"
#include "game/core/counters.h"
#include "game/core/save_keys.h"

namespace hh {

Alpha_version_for_player_TRIG::Reward Alpha_version_for_player_TRIG::Reward_for(bool man_free,
                                                                                bool woman_free) {
    if (man_free && woman_free) return {100, kBothSavedText};
    if (man_free || woman_free) return {50, kOneSavedText};
    return {0, kNoneSavedText};
}

void Alpha_version_for_player_TRIG::OnTriggerEnter(Collider&) {
    if (game_ended) return;
    End_run();
    // A ghost run cannot be continued but can be restarted: paying there could be repeated.
    if (In_story_run()) Pay_reward();
    // The coins and the reset are saved together, so no reload finds one without the other.
    Reset_run();
}

void Alpha_version_for_player_TRIG::Pay_reward() {
    const Reward reward = Reward_for(store().GetInt(keys::Man_pig_free) == 1,
                                     store().GetInt(keys::Woman_chicken_free) == 1);
    add_to_counter(store(), keys::Money, reward.coins);
    if (humans_save_text) humans_save_text->text = Translator::GetText(engine(), reward.text_ID);
}

}  // namespace hh
