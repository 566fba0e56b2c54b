/*
 * Picks a random index into the code source's pictures at start and shows it. Show_number is also
 * the way the code source overrides the pick later, so the stored number, the material and the
 * child figures change together.
 */
#include "game/puzzles/Universal_password_element.h"

#include <string>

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
    // With no pictures there is no range to draw from, so current_number stays as it was.
    if (pictures.empty()) return;
    Show_number(random().range(0, static_cast<int>(pictures.size())));
}

void Universal_password_element::Show_number(int number) {
    current_number = number;
    auto* renderer = object().get<MeshRenderer>();
    // The cast turns a negative number into a huge one, so this single comparison rejects both
    // ends.
    if (renderer && _Universal_password &&
        static_cast<size_t>(number) < _Universal_password->numbers_materials_AR.size())
        renderer->material = _Universal_password->numbers_materials_AR[static_cast<size_t>(number)];
    Show_picture();
}

// A plate that carries a drawn figure of each value ("Picture_<value>") shows only its own.
void Universal_password_element::Show_picture() {
    // For 3, "Picture_3" is switched on and "Picture_5" off; children without the prefix are left
    // alone.
    const std::string mine = "Picture_" + std::to_string(current_number);
    for (GameObject* child : object().children())
        if (child->name.rfind("Picture_", 0) == 0) child->SetActive(child->name == mine);
}

}  // namespace hh
