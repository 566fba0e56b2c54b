#pragma once

// Navigation: a walkable mesh built from the scene's marked geometry when a scene loads, and
// agents that walk it. Doorways are parts of the mesh that close with their door.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/math/math.h"

namespace hh {

class Scene;
class Log;

// Marks an object's geometry as input for the navigation mesh: floors and stairs become
// walkable, walls and furniture block. A box is the object's unit cube under its transform.
class NavMeshSource : public Component {
  public:
    enum class Shape { Box, Mesh };
    Shape shape = Shape::Box;
    std::vector<Vec3> mesh_positions;  // local space, for Shape::Mesh
    std::vector<unsigned> mesh_indices;
    bool enabled = true;
};

// A doorway: the part of the mesh inside this object's unit box is passable only while
// passable is true (its door open or unlocked).
class NavDoorway : public Component {
  public:
    bool passable() const { return passable_; }
    void set_passable(bool passable);

  private:
    bool passable_ = true;
};

struct NavBuildSettings {
    float cell_size = 0.1f;
    float cell_height = 0.05f;
    float agent_height = 1.8f;
    float agent_radius = 0.3f;
    float agent_max_climb = 0.35f;
    float agent_max_slope = 45.0f;
};

class Navigation {
  public:
    explicit Navigation(Log& log);
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Builds the mesh from every enabled NavMeshSource of SCENE (active or not); a scene
    // without sources has no mesh. Returns false, with a log line, when nothing walkable came out.
    bool build(Scene& scene, const NavBuildSettings& settings = {});
    void clear();
    bool has_mesh() const;
    double last_build_milliseconds() const { return last_build_ms_; }
    int polygon_count() const;

    // The closest point on the mesh within EXTENT of P (half sizes), if any.
    bool nearest_point(const Vec3& p, Vec3& out, const Vec3& extent = {2, 4, 2}) const;
    // Corners of the shortest open path from A to B; empty when there is none. A path to an
    // unreachable point ends at the reachable point closest to it, and PARTIAL says so.
    std::vector<Vec3> find_path(const Vec3& a, const Vec3& b, bool* partial = nullptr) const;
    // Moves from A toward B keeping on the mesh (walls slide), returning where it ends.
    Vec3 move_along_surface(const Vec3& a, const Vec3& b) const;

    // Bumped whenever a doorway opens or closes, so agents re-plan their paths.
    std::uint64_t version() const { return version_; }
    void doorway_changed(NavDoorway& doorway);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Log& log_;
    double last_build_ms_ = 0;
    std::uint64_t version_ = 0;
};

// Walks its object along the navigation mesh toward a destination, in the engine's navigation
// phase after Update.
class NavMeshAgent : public EngineSystem {
    HH_BEHAVIOUR(NavMeshAgent)
  public:
    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    bool isStopped = false;
    bool updateRotation = true;

    void describe(FieldList& f) override;
    void OnEnable() override;
    SystemPhase phase() const override { return SystemPhase::Navigation; }
    void advance(float seconds) override;

    // False when the destination is nowhere near the mesh.
    bool SetDestination(const Vec3& target);
    void ResetPath();
    // Puts the agent at POSITION (snapped to the mesh) without walking there.
    bool Warp(const Vec3& position);

    const Vec3& destination() const { return destination_; }
    bool hasPath() const { return !corners_.empty(); }
    bool pathPartial() const { return partial_; }
    float remainingDistance() const;
    const Vec3& velocity() const { return velocity_; }
    const std::vector<Vec3>& path() const { return corners_; }

  private:
    bool plan();
    void steer(float dt);
    void turn_toward(const Vec3& direction, float dt);

    Vec3 destination_{0, 0, 0};
    bool has_destination_ = false;
    std::vector<Vec3> corners_;  // still to reach, the next one first
    bool partial_ = false;
    Vec3 velocity_{0, 0, 0};
    std::uint64_t planned_version_ = 0;
};

}  // namespace hh
