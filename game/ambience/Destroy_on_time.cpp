#include "game/ambience/Destroy_on_time.h"

#include "engine/core/scene.h"

namespace hh {

void Destroy_on_time::Awake() {
    register_call("Destroy_self", [this] { scene().destroy(object()); });
}

// A delayed call rather than a routine: switched off meanwhile, it still goes on time.
void Destroy_on_time::Start() {
    invoke("Destroy_self", destroy_timer);
}

}  // namespace hh
