#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class Animator;
class AudioSource;
class GameObject;
class NavMeshAgent;
class Use_adrenalin_point;

// A test subject lying in its sarcophagus beside its animal ("Man_pig", "Woman_chicken"). The
// experiment fuses the two and the hybrid breaks out; the opened lid and a dose of adrenaline
// wake the subject instead. Either way it gets up and runs to its target, where it is gone.
class Experimental_humans : public Behaviour {
    HH_BEHAVIOUR(Experimental_humans)
  public:
    static constexpr float kArrivalDistance = 2;
    static constexpr const char* kGetUpTrigger = "Get_up_and_jump";
    static constexpr const char* kRunTrigger = "Run";

    float head_off_delay = 2;
    float sarcophagus_open_delay = 3;
    float human_jump_delay = 3;
    float human_run_delay = 2;
    Animator* human_animator = nullptr;  // on the body, with its agent and collider
    NavMeshAgent* agent = nullptr;       // taken from the body
    GameObject* human_mesh = nullptr;
    GameObject* human_headless_mesh = nullptr;
    GameObject* animal_mesh = nullptr;
    GameObject* animal_headless_mesh = nullptr;
    GameObject* all_particles_prefab = nullptr;
    Use_adrenalin_point* _Use_adrenalin_point = nullptr;
    bool sarcophagus_open_ON = false;
    bool run_ON = false;
    GameObject* human_sarcophagus_lid_TR = nullptr;
    GameObject* animal_sarcophagus_lid_TR = nullptr;
    GameObject* move_target_TR = nullptr;
    float sarcophagus_lid_rot_speed = 30;
    float lid_target_angle = 80;
    AudioSource* open_sound = nullptr;
    AudioSource* animal_sound = nullptr;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Routine Start_experiment_COR();
    Routine Open_COR();
    Routine Use_adrenalin_COR();

  private:
    void Lids_open();
    void Get_up();
    void Run();
    void Turn_lids();
    bool Experiment_done_on_me() const;

    float lid_angle_ = 0;
};

}  // namespace hh
