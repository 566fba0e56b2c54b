#include "game/interaction/Beans_farting.h"

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/pursuers/Grandfather.h"

namespace hh {

void Beans_farting::describe(FieldList& f) {
    f("start_delay", start_delay);
    f("destroy_delay", destroy_delay);
}

void Beans_farting::Awake() {
    register_call("Settle", [this] { Settle(); });
    register_call("Destroy_cloud", [this] { Destroy_cloud(); });
}

void Beans_farting::Start() {
    invoke("Destroy_cloud", start_delay + destroy_delay);
    invoke("Settle", start_delay);
    if (GameObject* player = scene().find_with_tag("Player")) object().set_parent(player);
}

void Beans_farting::Settle() {
    object().set_parent(nullptr);
    if (effect) effect->SetActive(true);
    if (my_collider) my_collider->set_enabled(true);
}

void Beans_farting::Destroy_cloud() {
    scene().destroy(object());
}

void Beans_farting::OnTriggerEnter(Collider& other) {
    Try_to_stop(other);
}

// He may come in while he cannot be stopped (already down, or a capture is under way) and
// still be inside when he can: the dose waits for a stop that takes effect.
void Beans_farting::OnTriggerStay(Collider& other) {
    Try_to_stop(other);
}

void Beans_farting::Try_to_stop(Collider& other) {
    if (!my_collider || !my_collider->enabled() || other.object().name != "Grandfather") return;
    Grandfather* grandfather = other.object().get<Grandfather>();
    // One dose per cloud.
    if (grandfather && grandfather->Grandfather_OFF("beans_farting"))
        my_collider->set_enabled(false);
}

}  // namespace hh
