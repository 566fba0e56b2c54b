#include "game/puzzles/Universal_password_element.h"

#include "engine/core/engine.h"
#include "engine/render/render_components.h"
#include "game/puzzles/Universal_password.h"

namespace hh {

void Universal_password_element::describe(FieldList& f) {
    f("current_number", current_number);
}

void Universal_password_element::Start() {
    if (!_Universal_password) return;
    const auto& pictures = _Universal_password->numbers_materials_AR;
    if (pictures.empty()) return;
    current_number = random().range(0, static_cast<int>(pictures.size()));
    if (auto* renderer = object().get<MeshRenderer>())
        renderer->material = pictures[static_cast<size_t>(current_number)];
}

}  // namespace hh
