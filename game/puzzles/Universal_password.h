#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/render_components.h"

namespace hh {

class Universal_password_element;

// The code a lock compares its entry with: one character per digit element, read from the
// elements a second after the scene starts, when each has drawn its digit. Too easy a code
// is swapped for a set one, which the elements then show. A new code each time the scene loads;
// nothing is saved.
class Universal_password : public Behaviour {
    HH_BEHAVIOUR(Universal_password)
  public:
    static constexpr float kReadDelay = 1;

    std::vector<Universal_password_element*> _Universal_password_element_AR;  // reading order
    std::vector<int> numbers_AR;
    std::string password;  // empty until read
    std::vector<char> password_chars_AR;
    std::vector<Material> numbers_materials_AR;  // the picture of each digit value
    std::string very_simple_password_0;
    std::string very_simple_password_1;
    std::string norm_password;

    void describe(FieldList& f) override;
    void Start() override;

    // Builds the code from what the elements show now.
    void Read_password();

  private:
    Routine Password_COR();
    void Show_norm_password();
};

}  // namespace hh
