#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace hh {

class GameObject;

// A room the assembly can place: its name (the placed copy's name) and its recipe.
struct Room_template {
    std::string name;
    Scene::Recipe recipe;
};

// On "Random_room_base": holds the room templates and the counters of the challenge rooms and
// places the first room; each placed room attaches the next ones when it starts. Once the last
// room has started, the walkable mesh is built over all of them. F reloads the scene, which
// assembles new rooms for free.
class Challenge_room_base : public Behaviour {
    HH_BEHAVIOUR(Challenge_room_base)
  public:
    std::vector<Room_template> main_rooms_LIST;
    std::vector<Room_template> main_rooms_WORK_LIST;
    std::vector<Room_template> side_rooms_LIST;
    int max_main_rooms_number = 10;
    int random_side_rooms_min_number = 2;
    int random_side_rooms_max_number = 7;  // excluded
    GameObject* challenge_final_prefab = nullptr;
    // The walkable mesh's cell: coarser than the house's, the rooms are plain boxes.
    float navigation_cell_size = 0.15f;

    // What the assembly made, in the order it placed it.
    std::vector<GameObject*> main_rooms_placed;
    std::vector<GameObject*> side_rooms_placed;
    bool assembly_done = false;

    void describe(FieldList& f) override;
    void Start() override;
    void Update() override;

    void Main_rooms_fill_list();
    // An index into main_rooms_WORK_LIST, refilling the list first when it has run dry; -1
    // when there are no main templates at all.
    int Draw_main_room_ID();
    // A copy of TEMPLATE with its origin at POINT and POINT's world rotation.
    GameObject& Place_room(const Room_template& room, const GameObject& point);
    // Every placed room reports the end of its start; the last one completes the assembly.
    void Room_started();

  private:
    GameObject& Place_room_at(const Room_template& room, const Vec3& position,
                              const Quat& rotation);
    void Assembly_done();
    int rooms_not_started_ = 0;
};

}  // namespace hh
