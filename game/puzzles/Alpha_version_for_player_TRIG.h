#pragma once

#include "game/core/text_ids.h"
#include "game/puzzles/Run_ending.h"

namespace hh {

class Collider;
class Text;

// The volume at the end of the playable content: the win screen, and a reward for the test
// subjects the player set free.
class Alpha_version_for_player_TRIG : public Run_ending {
    HH_BEHAVIOUR(Alpha_version_for_player_TRIG)
  public:
    struct Reward {
        int coins = 0;
        int text_ID = 0;
    };
    static constexpr int kBothSavedText = text_ids::kBothSaved;
    static constexpr int kOneSavedText = text_ids::kOneSaved;
    static constexpr int kNoneSavedText = text_ids::kNoneSaved;

    Text* humans_save_text = nullptr;

    // What saving the man ("Man_pig_free") and the woman ("Woman_chicken_free") is worth.
    static Reward Reward_for(bool man_free, bool woman_free);

    void OnTriggerEnter(Collider& other) override;

  private:
    void Pay_reward();
};

}  // namespace hh
