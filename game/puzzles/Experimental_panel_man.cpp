/*
 * Gives the shared panel code the man's saved keys, with the woman's experiment key as the one
 * that marks the other subject.
 */
#include "game/puzzles/Experimental_panel_man.h"

#include "game/core/save_keys.h"

namespace hh {

const Subject_keys& Experimental_panel_man::keys() const {
    static const Subject_keys kKeys{hh::keys::Man_pig_puzzle_solved, hh::keys::Man_pig_open,
                                    hh::keys::Man_pig_experiment, hh::keys::Man_pig_free,
                                    hh::keys::Woman_chicken_experiment};
    return kKeys;
}

}  // namespace hh
