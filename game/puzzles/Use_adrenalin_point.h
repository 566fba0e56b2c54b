#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "game/core/text_ids.h"
#include "game/interaction/Interactive.h"

namespace hh {

class AudioSource;
class Experimental_humans;
class Inventory;
class PLAYER;

// Beside an opened sarcophagus: one dose of adrenaline wakes the subject, who runs away and
// counts as saved ("Man_pig_free", "Woman_chicken_free"). A subject already saved, lost to the
// experiment, or gone is not offered again.
class Use_adrenalin_point : public Behaviour, public Interactive {
    HH_BEHAVIOUR(Use_adrenalin_point)
  public:
    static constexpr int kNeedAdrenalinText = text_ids::kNeedAdrenalin;
    static constexpr int kUsedText = text_ids::kAdrenalinUsed;
    static constexpr float kTextTime = 4;

    PLAYER* _PLAYER = nullptr;
    Inventory* _Inventory = nullptr;
    AudioSource* adrenalin_use_for_human_sound = nullptr;
    AudioSource* need_adrenalin_sound = nullptr;
    Experimental_humans* _Experimental_humans = nullptr;
    std::string human_type = "man";  // "woman" selects the woman's key

    void describe(FieldList& f) override;
    void Start() override;
    void Button_function() override;

    // No prompt and no collider any more.
    void Button_OFF();

  private:
    bool Woman() const;
    const char* Free_key() const;
    bool Subject_decided() const;
    void Take_dose();
};

}  // namespace hh
