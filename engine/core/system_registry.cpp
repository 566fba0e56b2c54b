/*
 * Holds non-owning pointers to systems in one list per phase and advances them phase by phase, in
 * the order they were added. A system has to be removed before it dies, or the next pass would
 * follow a dangling pointer.
 */
#include "engine/core/system_registry.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace hh {

void SystemRegistry::add(EngineSystem& system) {
    of(system.phase()).push_back(&system);
}

void SystemRegistry::remove(const EngineSystem& system) {
    std::erase(of(system.phase()), &system);
}

void SystemRegistry::clear() {
    for (auto& phase : phases_) phase.clear();
}

size_t SystemRegistry::count() const {
    size_t n = 0;
    for (const auto& phase : phases_) n += phase.size();
    return n;
}

void SystemRegistry::advance_all(float seconds) {
    for (int p = 0; p < kSystemPhaseCount; ++p) advance_phase(static_cast<SystemPhase>(p), seconds);
}

void SystemRegistry::advance_phase(SystemPhase phase, float seconds) {
    const std::vector<EngineSystem*>& systems = of(phase);
    // Indexing with a fresh size each turn allows advance to add systems to this phase: the list
    // may reallocate, and the newcomers are reached in the same pass if they are ready.
    for (size_t i = 0; i < systems.size(); ++i) {
        EngineSystem* s = systems[i];
        if (s->started() && s->is_active_and_enabled() && !s->object().destroyed())
            s->advance(seconds);
    }
}

}  // namespace hh
