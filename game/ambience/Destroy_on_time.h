#pragma once

#include "engine/core/behaviour.h"

namespace hh {

// A temporary object (a spent shell, a puff of dust) that removes itself after a while.
class Destroy_on_time : public Behaviour {
    HH_BEHAVIOUR(Destroy_on_time)
  public:
    float destroy_timer = 10;  // seconds

    void describe(FieldList& f) override { f("destroy_timer", destroy_timer); }
    void Awake() override;
    void Start() override;
};

}  // namespace hh
