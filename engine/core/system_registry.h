#pragma once

#include <array>
#include <vector>

#include "engine/core/engine_system.h"

namespace hh {

// The engine systems of the loaded scene, by phase, each phase in creation order.
class SystemRegistry {
  public:
    void add(EngineSystem& system);
    void remove(const EngineSystem& system);
    void clear();

    // Every phase in order, each advancing its started, enabled and active systems.
    void advance_all(float seconds);
    size_t count() const;

  private:
    void advance_phase(SystemPhase phase, float seconds);
    std::vector<EngineSystem*>& of(SystemPhase phase) {
        return phases_[static_cast<size_t>(phase)];
    }

    std::array<std::vector<EngineSystem*>, kSystemPhaseCount> phases_;
};

}  // namespace hh
