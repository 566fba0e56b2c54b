#pragma once

// Builders for the two test subjects of the second level: the keycard reader of each door,
// the subject lying in its sarcophagus beside its animal (a rig of primitives on a navigation
// agent), its adrenaline point, and its control panel with the display of the memory pattern
// and the choice. Each interactive part faces its local +Z; the scene places them.

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/rig_poser.h"
#include "engine/core/scene.h"
#include "engine/math/math.h"

namespace hh {

class Door;
class Experimental_door_interaction_point;
class Experimental_humans;
class Experimental_panel;
class PLAYER;
class Use_adrenalin_point;

namespace subject_props {

enum class Subject { Man_pig, Woman_chicken };
// "Man_pig" or "Woman_chicken", the subject's object and the prefix of its parts.
std::string name_of(Subject subject);

struct KeycardReader {
    GameObject* root = nullptr;  // "<keycard>_reader"
    Experimental_door_interaction_point* point = nullptr;
    GameObject* key_on_door = nullptr;
};
// The reader of SUBJECT's keycard on a wall at POSITION, opening DOOR. The keycard itself is
// an item lying elsewhere (props::key with the name "Man_exp_door_keycard" or
// "Woman_exp_door_keycard").
KeycardReader place_keycard_reader(Scene& scene, Subject subject, const Vec3& position, float yaw,
                                   Door& door);

struct SubjectParts {
    GameObject* root = nullptr;  // "Man_pig" / "Woman_chicken"
    Experimental_humans* humans = nullptr;
    GameObject* body = nullptr;  // animator, agent and (off until it gets up) collider
    Animator* animator = nullptr;
    GameObject* human_lid = nullptr;
    GameObject* animal_lid = nullptr;
    GameObject* adrenalin_point = nullptr;  // "<name>_adrenalin_point", inside the sarcophagus
    Use_adrenalin_point* point = nullptr;
};
// The two sarcophagi side by side on the floor at POSITION (the human's on the left for who
// faces them), their lids hinged at the back; the subject runs to RUN_TARGET when it gets up.
SubjectParts place_subject(Scene& scene, Subject subject, const Vec3& position, float yaw,
                           const Vec3& run_target);

struct SubjectPanel {
    GameObject* root = nullptr;  // "<name>_panel", the prompt
    Experimental_panel* panel = nullptr;
    GameObject* camera_point = nullptr;
    GameObject* display = nullptr;       // the canvas, off until the panel is used
    GameObject* code_buttons = nullptr;  // the 24 "BUTTON_Panel_code_button_N"
    GameObject* choice = nullptr;        // "BUTTON_Start_experiment", "BUTTON_Open"
};
// SUBJECT's panel on a stand at POSITION. HUB, when given, switches the viewpoint and the
// display off when the camera returns.
SubjectPanel place_subject_panel(Scene& scene, Subject subject, const Vec3& position, float yaw,
                                 Experimental_humans& humans, PLAYER* hub);
// Gives both panels both sets of code buttons, so each hides the other's.
void link_subject_panels(SubjectPanel& man, SubjectPanel& woman);

// The subjects' controller: "Lie" (default), then "Get_up_and_jump" and "Run", each entered by
// the trigger of its name.
AnimatorController subject_controller();
std::vector<StatePose> subject_poses();

}  // namespace subject_props
}  // namespace hh
