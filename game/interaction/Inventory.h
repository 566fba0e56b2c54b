#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/math.h"

namespace hh {

class AudioSource;
class GameObject;
class Image;
class PhisController;
class PLAYER;
class Text;

// What the player carries. Items are scene objects, known by name: the saved key of an item
// is its name, and its panel button is its name with "_button" appended.
class Inventory : public Behaviour {
    HH_BEHAVIOUR(Inventory)
  public:
    static constexpr float kAdrenalinTime = 120;

    std::vector<GameObject*> slots_TR_LIST;       // panel positions, in order
    std::vector<GameObject*> items_buttons_LIST;  // every item button, in layout order
    GameObject* inv_prefab = nullptr;             // the panel
    std::vector<GameObject*> puzzle_objects_AR;
    GameObject* hand_TR = nullptr;
    std::vector<GameObject*> items_in_inventory_LIST;  // in the order they were added
    GameObject* object_in_hand = nullptr;
    PhisController* _PhisController = nullptr;
    AudioSource* take_sound = nullptr;
    AudioSource* adrenalin_use_sound = nullptr;
    Image* inventory_button_image = nullptr;
    Color inventory_ON_button_color{1, 0.85f, 0.4f, 1};
    Color inventory_OFF_button_color{1, 1, 1, 1};
    Text* electroneutralizer_counter_text = nullptr;
    Text* mesh_cutter_counter_text = nullptr;
    Text* beans_counter_text = nullptr;
    Text* adrenalin_counter_text = nullptr;
    PLAYER* _PLAYER = nullptr;

    void Awake() override;
    void Start() override;

    void Add_to_inventory(GameObject& obj);
    void Remove_from_inventory(GameObject& obj);
    void Reload_inventory();
    void Take_in_hand(const std::string& obj_name);
    void Take_in_hand_Water_pistol();
    void Button_Inventory_OPEN_CLOSE();
    void Inventory_CLOSE();
    void Button_Use_beans();
    void Button_Use_adrenalin();
    void Adrenalin_OFF();
    // Spends one charge of the electro-neutralizer ("Electroneutralizer") or the mesh cutter
    // ("Mesh_cutter") against a robot's field or net; false, with nothing spent, when none is
    // held. The last charge takes the tool out of the inventory with its key at 0.
    bool Use_robot_tool_charge(const std::string& tool_name);

    bool Carries(const std::string& item_name) const;

  private:
    void Restore_items();
    void Restore_if(const std::string& key, int value);
    void Move_to_slot(GameObject& button, size_t slot);
    void Write_counters();
    // Takes one dose off COUNTER_KEY and shows what is left; false when none was held.
    bool Take_dose(const std::string& counter_key, Text* counter_text);
    // After the last dose the item leaves the inventory and its key ends at 0, so the next
    // pickup or purchase puts it back.
    void Last_dose_used(const std::string& item_name);
};

}  // namespace hh
