#pragma once

#include <array>
#include <cstddef>

namespace hh {

// Texts of our own, beyond the game's fixed table of 69 (ids 0-68, which stay as they are):
// notices, settings, hints and messages. Their ids start at kFirst so they can never be
// mistaken for a table id, and they are read through Translator::GetText like the table's, in
// the same two languages.
struct Addendum_texts {
    static constexpr int kFirst = 1000;
    enum Id : int {
        kCannotSaveNotice = kFirst,  // the store cannot keep progress on this device
        kDamagedStoreNotice,         // the saved game was damaged and a new one started
        kEnd
    };
    static constexpr int kCount = kEnd - kFirst;
    static bool Has(int id) { return id >= kFirst && id < kEnd; }
    // The text ID (one of ours) in LANGUAGE (0 English, 1 Russian).
    static const char* In(int language, int id) {
        return Text[static_cast<size_t>(language)][static_cast<size_t>(id - kFirst)];
    }

    // Row 0 English, row 1 Russian, as the fixed table.
    static const std::array<std::array<const char*, kCount>, 2> Text;
};

}  // namespace hh
