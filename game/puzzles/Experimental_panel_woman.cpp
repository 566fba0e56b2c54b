/*
 * Gives the shared panel code the woman's saved keys, with the man's experiment key last.
 */
#include "game/puzzles/Experimental_panel_woman.h"

#include "game/core/save_keys.h"

namespace hh {

const Subject_keys& Experimental_panel_woman::keys() const {
    // Filled by position, so the order must match the fields of Subject_keys.
    static const Subject_keys kKeys{hh::keys::Woman_chicken_puzzle_solved,
                                    hh::keys::Woman_chicken_open,
                                    hh::keys::Woman_chicken_experiment,
                                    hh::keys::Woman_chicken_free, hh::keys::Man_pig_experiment};
    return kKeys;
}

}  // namespace hh
