#pragma once

#include "game/puzzles/Experimental_panel.h"

namespace hh {

// The panel of the man and the pig.
class Experimental_panel_man : public Experimental_panel {
    HH_BEHAVIOUR(Experimental_panel_man)
  protected:
    const Subject_keys& keys() const override;
    GameObject* own_code_buttons() const override { return code_buttons_man; }
    GameObject* other_code_buttons() const override { return code_buttons_woman; }
};

}  // namespace hh
