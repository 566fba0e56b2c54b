#include "game/puzzles/Experimental_humans.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "game/core/save_keys.h"
#include "game/puzzles/Use_adrenalin_point.h"
#include "game/puzzles/lab_steps.h"

namespace hh {

namespace {
const char* const kMan = "Man_pig";
const char* const kWoman = "Woman_chicken";
}  // namespace

void Experimental_humans::describe(FieldList& f) {
    f("head_off_delay", head_off_delay);
    f("sarcophagus_open_delay", sarcophagus_open_delay);
    f("human_jump_delay", human_jump_delay);
    f("human_run_delay", human_run_delay);
    f("sarcophagus_open_ON", sarcophagus_open_ON);
    f("run_ON", run_ON);
    f("sarcophagus_lid_rot_speed", sarcophagus_lid_rot_speed);
    f("lid_target_angle", lid_target_angle);
}

void Experimental_humans::Start() {
    if (human_animator) agent = human_animator->object().get<NavMeshAgent>();
    // The turn starts from the human lid's placed angle; the animal lid takes over the same angle
    // once turning begins.
    if (human_sarcophagus_lid_TR) lid_angle_ = human_sarcophagus_lid_TR->local_euler_angles().x;
}

// The link is cleared only while it still names this subject, so a point that has since been given
// another one keeps it.
void Experimental_humans::OnDestroy() {
    // The point outlives a subject that ran away; it must not reach for it afterwards.
    if (_Use_adrenalin_point && _Use_adrenalin_point->_Experimental_humans == this)
        _Use_adrenalin_point->_Experimental_humans = nullptr;
}

// Each wait counts from the step before it: delays of 1, 2 and 3 seconds would open the lids at 3
// seconds and raise the subject at 6.
Routine Experimental_humans::Start_experiment_COR() {
    if (_Use_adrenalin_point) _Use_adrenalin_point->Button_OFF();
    Show(all_particles_prefab, true);
    co_await wait(head_off_delay);
    Show(human_mesh, false);
    Show(animal_mesh, false);
    Show(human_headless_mesh, true);
    Show(animal_headless_mesh, true);
    co_await wait(sarcophagus_open_delay);
    Lids_open();
    co_await wait(human_jump_delay);
    Get_up();
    co_await wait(human_run_delay);
    Run();
    if (Experiment_done_on_me()) Play(animal_sound);
}

// The object's name picks which saved flag counts, so one subject's finished experiment does not
// answer for the other. Any other name gives false, and the run then goes without the animal
// sound.
bool Experimental_humans::Experiment_done_on_me() const {
    const std::string& name = object().name;
    return (name == kWoman && store().GetInt(keys::Woman_chicken_experiment) == 1) ||
           (name == kMan && store().GetInt(keys::Man_pig_experiment) == 1);
}

Routine Experimental_humans::Open_COR() {
    co_await wait(sarcophagus_open_delay);
    Lids_open();
}

Routine Experimental_humans::Use_adrenalin_COR() {
    co_await wait(human_jump_delay);
    Get_up();
    co_await wait(human_run_delay);
    Run();
}

void Experimental_humans::Lids_open() {
    sarcophagus_open_ON = true;
    Play(open_sound);
}

void Experimental_humans::Get_up() {
    if (!human_animator) return;
    human_animator->SetTrigger(kGetUpTrigger);
    if (auto* collider = human_animator->object().get<Collider>()) collider->set_enabled(true);
}

void Experimental_humans::Run() {
    run_ON = true;
    if (human_animator) human_animator->SetTrigger(kRunTrigger);
}

void Experimental_humans::Update() {
    // The destination is set again on each frame, so a target that moves is followed.
    if (run_ON && agent && move_target_TR) agent->SetDestination(move_target_TR->position());
    if (sarcophagus_open_ON) Turn_lids();
    if (!run_ON || !move_target_TR) return;
    // The agent moves the animated body, which need not be this object, so the distance is
    // measured from there.
    const GameObject& body = agent ? agent->object() : object();
    if (glm::distance(body.position(), move_target_TR->position()) < kArrivalDistance)
        scene().destroy(object());
}

void Experimental_humans::Turn_lids() {
    // Both lids share one angle, and a step is limited by the frame time: at a speed of 30, a
    // frame of 0.02 seconds turns them by at most 0.6 degrees.
    lid_angle_ = math::move_towards_angle(lid_angle_, lid_target_angle,
                                          sarcophagus_lid_rot_speed * delta_time());
    for (GameObject* lid : {human_sarcophagus_lid_TR, animal_sarcophagus_lid_TR})
        if (lid) lid->local_rotation = math::euler(lid_angle_, 0, 0);
    if (lid_angle_ == lid_target_angle) sarcophagus_open_ON = false;
}

}  // namespace hh
