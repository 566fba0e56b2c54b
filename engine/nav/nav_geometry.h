#pragma once

// The first step of a navigation build, on its own so it can be checked on its own.

#include <vector>

namespace hh {

class NavDoorway;
class Scene;

// What a build reads from the scene: the triangles of every enabled NavMeshSource, active or
// not, in world space (a box's faces wound outward, a mesh as authored), and the doorways, in
// scene order.
struct NavGeometry {
    std::vector<float> verts;  // x, y, z of each vertex
    std::vector<int> tris;     // three vertex indices a triangle
    std::vector<NavDoorway*> doorways;
};

NavGeometry collect_nav_geometry(const Scene& scene);

}  // namespace hh
