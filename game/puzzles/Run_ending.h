#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class AudioSource;
class GameObject;
class PhisController;

// What both ways out of the house share: the player is frozen, the grandfather goes, the win
// screen shows, and end_time seconds later the start menu loads. An ending happens once,
// however many colliders enter its volume.
class Run_ending : public Behaviour {
  public:
    GameObject* grandfather = nullptr;  // may be unset
    GameObject* win_prefab = nullptr;
    GameObject* loading_prefab = nullptr;
    PhisController* _PhisController = nullptr;
    AudioSource* end_sound = nullptr;
    float end_time = 6;
    bool game_ended = false;

    void describe(FieldList& f) override;
    void Awake() override;
    void Start() override;

    void To_main_menu();

  protected:
    void End_run();
    // A ghost run is played beside the story run: ending it leaves the saved run alone.
    bool In_story_run() const;
    // The run's progress goes back to a new game's, saved now, and nothing may write the old
    // run back over it before the start menu loads.
    void Reset_run();
};

}  // namespace hh
