#pragma once

#include "game/puzzles/Experimental_panel.h"

namespace hh {

// The panel of the woman and the chicken.
class Experimental_panel_woman : public Experimental_panel {
    HH_BEHAVIOUR(Experimental_panel_woman)
  protected:
    const Subject_keys& keys() const override;
    GameObject* own_code_buttons() const override { return code_buttons_woman; }
    GameObject* other_code_buttons() const override { return code_buttons_man; }
};

}  // namespace hh
