#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "game/core/text_ids.h"

namespace hh {

class ADS_and_IAP;
class GameObject;
class PLAYER;
class Text;

// The release button over a robot's field or net. Shown with the block, it counts 10 s down and
// then frees the player; tapped, it frees him at once for one charge of the matching tool, or
// offers the tool in the shop when none is left.
class Robot_effect_unblock_button : public Behaviour {
    HH_BEHAVIOUR(Robot_effect_unblock_button)
  public:
    GameObject* shop_button = nullptr;
    Text* timer_text = nullptr;
    int timer = 10;
    PLAYER* _PlAYER = nullptr;
    ADS_and_IAP* _ADS_and_IAP = nullptr;

    static constexpr int kBlockSeconds = 10;
    static constexpr int kNeedNeutralizerText = text_ids::kNeedNeutralizer;
    static constexpr int kNeedMeshCutterText = text_ids::kNeedMeshCutter;
    static constexpr float kOfferTextTime = 4;
    static constexpr double kShopButtonTime = 5;

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // EFFECT is "electro" (the field's button) or "grid" (the net's).
    void BUTTON_Robot_effect_unblock(const std::string& effect);
    void Purchase_offer(int text_ID);
    void Shop_button_OFF();

  private:
    Routine Timer_COR();
    void Find_player();
};

}  // namespace hh
