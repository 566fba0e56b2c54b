#pragma once

#include <utility>

#include "engine/save/save_store.h"

namespace hh {

// A story step and everything that follows from it (a key used and its door unlocked, an item
// used and its puzzle solved, a subject freed with the last dose) are written together and
// committed in one transaction: a game killed at any moment holds the story before the step or
// after it, never half of it, and a reload from memory (a restart) sees all of it. WRITE makes
// every write of the step; nothing it calls saves on its own.
template <class Write>
void Story_step(SaveStore& store, Write&& write) {
    std::forward<Write>(write)();
    store.Save();
}

}  // namespace hh
