#pragma once

#include "engine/core/behaviour.h"

namespace hh {

class Universal_password;

// One digit of a code, drawn at random when the scene starts and shown in the world as its
// code source's picture of that value.
class Universal_password_element : public Behaviour {
    HH_BEHAVIOUR(Universal_password_element)
  public:
    int current_number = 0;
    Universal_password* _Universal_password = nullptr;

    void describe(FieldList& f) override;
    void Start() override;
    // Shows NUMBER instead of the drawn digit, as its picture and figure.
    void Show_number(int number);

  private:
    void Show_picture();
};

}  // namespace hh
