#pragma once

// The primitive meshes at unit size, with normals, built once and shared: a 1x1x1 box, a sphere
// of diameter 1, a capsule and a cylinder 2 high and 1 wide, a 10x10 plane facing up. Triangles
// turn so that (b - a) x (c - a) points out of the surface.

#include "engine/render/render_components.h"

namespace hh {

const MeshData& primitive_mesh(PrimitiveMesh kind);

MeshData make_box_mesh();
MeshData make_sphere_mesh(int segments, int rings);
MeshData make_capsule_mesh(int segments, int rings_per_cap);
MeshData make_cylinder_mesh(int segments);
MeshData make_plane_mesh(int cells);

// Fills in smooth normals for a mesh built in code without them.
void compute_normals(MeshData& mesh);

// The radius of a sphere around the local origin that holds every vertex.
float bounding_radius(const MeshData& mesh);

}  // namespace hh
