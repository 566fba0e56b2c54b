#include "game/interaction/Inventory.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/save/save_store.h"
#include "engine/ui/ui.h"
#include "game/core/counters.h"
#include "game/core/save_keys.h"
#include "game/interaction/screen_placement.h"
#include "game/player/PLAYER.h"
#include "game/player/PhisController.h"

namespace hh {

namespace {
const char* const kStoryKeys[] = {keys::Key_0_basement, keys::Key_1_children, keys::Key_2_computer,
                                  keys::Key_3_bedroom_2, keys::Key_4_main};
const char* const kStoryItems[] = {keys::Nano_battery, keys::Water_bottle,
                                   keys::Man_exp_door_keycard, keys::Woman_exp_door_keycard};
const char* const kBoughtItems[] = {keys::Electroneutralizer, keys::Mesh_cutter,
                                    keys::Water_pistol};
// Values saved under an item's own name: 1 while it is carried, 2 once it has been removed. A
// value of 0 restores nothing.
constexpr int kCarried = 1;
constexpr int kUsedUp = 2;

std::string button_name(const std::string& item) {
    return item + "_button";
}
void show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void write(Text* t, int value) {
    if (t) t->text = std::to_string(value);
}
}  // namespace

void Inventory::Awake() {
    // The string ties this function to the invoke and cancel_invoke in Button_Use_adrenalin, so
    // the name must be the same in all three places.
    register_call("Adrenalin_OFF", [this] { Adrenalin_OFF(); });
}

void Inventory::Start() {
    _PhisController = object().get<PhisController>();
    _PLAYER = object().get<PLAYER>();
    if (GameObject* button = scene().find_any("Inventory_Button"))
        inventory_button_image = button->get<Image>();
    Restore_items();
}

// A key with another value is passed over silently. A match whose object is missing is only logged
// and its saved value stays, so a scene that does have the object can still restore it.
void Inventory::Restore_if(const std::string& key, int value) {
    if (store().GetInt(key) != value) return;
    if (GameObject* item = scene().find_any(key))
        Add_to_inventory(*item);
    else
        log().warning("Item " + key + " not found in the scene");
}

void Inventory::Restore_items() {
    // A ghost run starts without the house's story items; what was bought is kept.
    if (store().GetInt(keys::ghost_mode_ON) == 0) {
        for (const char* key : kStoryKeys) {
            Restore_if(key, kCarried);
            // A key that was used up must not lie in the house for a second pickup. The test can
            // follow Restore_if because adding an item leaves its value at 1, never 2.
            if (store().GetInt(key) == kUsedUp)
                if (GameObject* used = scene().find_any(key)) used->SetActive(false);
        }
        for (const char* key : kStoryItems) Restore_if(key, kCarried);
    }
    for (const char* key : kBoughtItems) Restore_if(key, kCarried);
    // For beans and adrenalin the counter decides, not the value under the item's name;
    // Add_to_inventory then sets that value to 1 again.
    if (store().GetInt(keys::Beans_counter) >= 1)
        if (GameObject* beans = scene().find_any(keys::Beans)) Add_to_inventory(*beans);
    if (store().GetInt(keys::Adrenalin_counter) >= 1)
        if (GameObject* adrenalin = scene().find_any(keys::Adrenalin)) Add_to_inventory(*adrenalin);
}

bool Inventory::Carries(const std::string& item_name) const {
    return std::any_of(items_in_inventory_LIST.begin(), items_in_inventory_LIST.end(),
                       [&](const GameObject* item) { return item->name == item_name; });
}

void Inventory::Move_to_slot(GameObject& button, size_t slot) {
    // The scene gives as many slots as items can be carried; one too many stays where it is.
    if (slot >= slots_TR_LIST.size() || !slots_TR_LIST[slot]) {
        log().warning("No inventory slot left for " + button.name);
        return;
    }
    GameObject& target = *slots_TR_LIST[slot];
    auto* to = button.get<RectTransform>();
    auto* from = target.get<RectTransform>();
    if (!to || !from) return;
    // Anchors and offsets are relative to the parent, so they can be copied only between siblings.
    // Under different parents the button is moved to the slot's centre on the screen instead.
    if (button.parent() != target.parent()) {
        Move_to_screen_point(button, engine().ui().rect_of(target).center());
        return;
    }
    to->anchor_min = from->anchor_min;
    to->anchor_max = from->anchor_max;
    to->offset_min = from->offset_min;
    to->offset_max = from->offset_max;
}

void Inventory::Add_to_inventory(GameObject& obj) {
    items_in_inventory_LIST.push_back(&obj);
    obj.SetActive(false);
    // Nothing in this class turns the collider on again, so the item also has none while
    // Take_in_hand shows it in the hand.
    if (auto* collider = obj.get<Collider>()) collider->set_enabled(false);
    // The slot is the index of the object's first entry: the third item added gets slot 2, while
    // an object that was already listed gets its earlier slot back.
    const auto first =
        std::find(items_in_inventory_LIST.begin(), items_in_inventory_LIST.end(), &obj) -
        items_in_inventory_LIST.begin();
    for (GameObject* button : items_buttons_LIST) {
        if (!button || button->name != button_name(obj.name)) continue;
        Move_to_slot(*button, static_cast<size_t>(first));
        button->SetActive(true);
    }
    store().SetInt(obj.name, kCarried);
    if (take_sound) take_sound->Play();
}

// An object that is not in the list is left alone, saved value included. Otherwise the hand is
// emptied whichever item goes, and the value becomes 2, which Last_dose_used relies on being able
// to overwrite.
void Inventory::Remove_from_inventory(GameObject& obj) {
    auto it = std::find(items_in_inventory_LIST.begin(), items_in_inventory_LIST.end(), &obj);
    if (it == items_in_inventory_LIST.end()) return;
    if (object_in_hand) object_in_hand->SetActive(false);
    object_in_hand = nullptr;
    items_in_inventory_LIST.erase(it);
    for (GameObject* button : items_buttons_LIST)
        if (button && button->name == button_name(obj.name)) button->SetActive(false);
    store().SetInt(obj.name, kUsedUp);
    Reload_inventory();
}

// Deals slots in the order of items_buttons_LIST, not of pickup. With buttons A, B, C, picking up
// C and then A puts C in slot 0 and A in slot 1; after this call A is in 0 and C in 1. Skipping
// inactive buttons closes the gap a removed item leaves.
void Inventory::Reload_inventory() {
    size_t slot = 0;
    for (GameObject* button : items_buttons_LIST) {
        if (!button || !button->active_self()) continue;
        Move_to_slot(*button, slot++);
    }
}

// Works as a toggle: asking for the item already in the hand puts it away, and it stays in the
// inventory.
void Inventory::Take_in_hand(const std::string& obj_name) {
    if (object_in_hand && object_in_hand->name == obj_name) {
        object_in_hand->SetActive(false);
        object_in_hand = nullptr;
        return;
    }
    // Hides whatever was shown before, so that two items are not seen in the hand together.
    for (GameObject* item : items_in_inventory_LIST) item->SetActive(false);
    for (GameObject* item : items_in_inventory_LIST) {
        if (item->name != obj_name) continue;
        object_in_hand = item;
        if (hand_TR) {
            item->set_parent(hand_TR);
            item->set_position(hand_TR->position());
            item->set_rotation(hand_TR->rotation());
        }
        item->SetActive(true);
    }
}

// The pistol is the first entry of the player's weapons, not an item from the list, so
// object_in_hand plays no part here.
void Inventory::Take_in_hand_Water_pistol() {
    GameObject* pistol = _PLAYER && !_PLAYER->weapons_AR.empty() ? _PLAYER->weapons_AR[0] : nullptr;
    if (pistol && pistol->active_self()) {
        pistol->SetActive(false);
        if (!_PLAYER->weapon_buttons_AR.empty()) show(_PLAYER->weapon_buttons_AR[0], false);
    } else {
        // The pistol shows its own shot button when it comes out.
        show(pistol, true);
    }
    if (take_sound) take_sound->Play();
}

void Inventory::Button_Inventory_OPEN_CLOSE() {
    if (inv_prefab && inv_prefab->active_self()) {
        Inventory_CLOSE();
        return;
    }
    show(inv_prefab, true);
    if (inventory_button_image) inventory_button_image->color = inventory_ON_button_color;
    // Apart from Take_dose, this is where the class refreshes the counter texts, so a count raised
    // elsewhere shows at the next opening.
    Write_counters();
    Reload_inventory();
}

void Inventory::Write_counters() {
    write(electroneutralizer_counter_text, store().GetInt(keys::Electroneutralizer_counter));
    write(mesh_cutter_counter_text, store().GetInt(keys::Mesh_cutter_counter));
    write(beans_counter_text, store().GetInt(keys::Beans_counter));
    write(adrenalin_counter_text, store().GetInt(keys::Adrenalin_counter));
    if (_PLAYER)
        write(_PLAYER->water_pistol_shot_button_text, store().GetInt(keys::Water_pistol_ammo));
}

void Inventory::Inventory_CLOSE() {
    show(inv_prefab, false);
    if (inventory_button_image) inventory_button_image->color = inventory_OFF_button_color;
}

// A count of 0 or below returns false before anything is written. With 1 held the call succeeds
// and leaves 0, which the callers read back to recognise the last dose.
bool Inventory::Take_dose(const std::string& counter_key, Text* counter_text) {
    const int held = store().GetInt(counter_key);
    if (held <= 0) return false;
    write(counter_text, add_to_counter(store(), counter_key, -1));
    return true;
}

void Inventory::Last_dose_used(const std::string& item_name) {
    // Hidden by name first, so the button goes even when the item's object is not found or not in
    // the list.
    show(scene().find_any(button_name(item_name)), false);
    if (GameObject* item = scene().find_any(item_name)) Remove_from_inventory(*item);
    // Has to follow Remove_from_inventory, which saves 2 under the same name and would overwrite
    // an earlier 0.
    store().SetInt(item_name, 0);
}

void Inventory::Button_Use_beans() {
    // A dose is spent only on a cloud that is made.
    if (!_PLAYER || !_PLAYER->beans_farting) return;
    if (!Take_dose(keys::Beans_counter, beans_counter_text)) return;
    // The cloud appears at the player's position with the identity rotation, whichever way the
    // player faces.
    scene().instantiate(_PLAYER->beans_farting, object().position(), Quat{1, 0, 0, 0});
    if (store().GetInt(keys::Beans_counter) == 0) Last_dose_used(keys::Beans);
}

void Inventory::Button_Use_adrenalin() {
    if (!Take_dose(keys::Adrenalin_counter, adrenalin_counter_text)) return;
    if (_PhisController) _PhisController->isRun = true;
    if (adrenalin_use_sound) adrenalin_use_sound->Play();
    // A second dose starts the whole run again.
    cancel_invoke("Adrenalin_OFF");
    // A dose at second 0 and another at second 100 end the run at second 220; with the first call
    // still pending it would end at 120.
    invoke("Adrenalin_OFF", kAdrenalinTime);
    if (store().GetInt(keys::Adrenalin_counter) == 0) Last_dose_used(keys::Adrenalin);
}

bool Inventory::Use_robot_tool_charge(const std::string& tool_name) {
    const bool neutralizer = tool_name == keys::Electroneutralizer;
    // Any other tool name is refused before a counter is touched.
    if (!neutralizer && tool_name != keys::Mesh_cutter) return false;
    const char* counter_key =
        neutralizer ? keys::Electroneutralizer_counter : keys::Mesh_cutter_counter;
    if (!Take_dose(counter_key,
                   neutralizer ? electroneutralizer_counter_text : mesh_cutter_counter_text))
        return false;
    if (store().GetInt(counter_key) == 0) Last_dose_used(tool_name);
    // True for the last charge as well: the tool is already out of the inventory, but the charge
    // was spent.
    return true;
}

void Inventory::Adrenalin_OFF() {
    if (_PhisController) _PhisController->isRun = false;
    if (adrenalin_use_sound) adrenalin_use_sound->Stop();
}

}  // namespace hh
