// The engine's header names its subsystems without defining them, so the files that see the engine
// are not rebuilt when a subsystem's header changes; a file that calls a subsystem includes
// that subsystem's header itself. Nothing may be included before the engine's header here: this
// file checks what that header alone brings in.
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace hh {
namespace {

// Whether T is a complete type at this point of this file.
template <class T, class = void>
struct Defined : std::false_type {};
template <class T>
struct Defined<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

struct Subsystem {
    const char* name;
    bool defined;
};

constexpr Subsystem kSubsystems[] = {
    {"AdsService (engine/ads/ads.h)", Defined<AdsService>::value},
    {"Audio (engine/audio/audio.h)", Defined<Audio>::value},
    {"Device (engine/device/device.h)", Defined<Device>::value},
    {"Input (engine/input/input.h)", Defined<Input>::value},
    {"Navigation (engine/nav/navigation.h)", Defined<Navigation>::value},
    {"Physics (engine/physics/physics.h)", Defined<Physics>::value},
    {"SaveStore (engine/save/save_store.h)", Defined<SaveStore>::value},
    {"Ui (engine/ui/ui.h)", Defined<Ui>::value},
};

TEST(EngineHeader, NamesEachSubsystemWithoutDefiningIt) {
    for (const Subsystem& s : kSubsystems)
        EXPECT_FALSE(s.defined) << s.name
                                << " is defined by engine/core/engine.h: every file that sees "
                                   "the engine is rebuilt when that header changes";
}

}  // namespace
}  // namespace hh
