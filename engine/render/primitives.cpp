/*
 * Builds triangle meshes as positions, normals and indices in MeshData. The sphere, the capsule
 * and the cylinder's side are profiles of rings that revolve() sweeps around Y; add_disc closes
 * the cylinder, and the box and plane are laid out from quads. primitive_mesh builds the shared
 * set on its first call and hands out references to it. compute_normals and bounding_radius work
 * on a finished mesh of any origin.
 */
#include "engine/render/primitives.h"

#include <cmath>

namespace hh {

namespace {

unsigned add_vertex(MeshData& m, Vec3 p, Vec3 n) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    return static_cast<unsigned>(m.positions.size() - 1);
}

// Two triangles over a quad a b c d, going round so the normal points out.
void add_quad(MeshData& m, unsigned a, unsigned b, unsigned c, unsigned d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A surface of revolution around Y: PROFILE gives (radius, height, normal radial part, normal
// y part) for each ring from the bottom up.
struct Ring {
    float radius, y, nr, ny;
};

// Each ring gets segments + 1 vertices, the last at the place of the first, so the quads need no
// wrap-around at the seam. Indices start from base, so the surface can be added to a mesh that
// already has vertices. segments must be at least 1, as the angle is divided by it.
void revolve(MeshData& m, const std::vector<Ring>& rings, int segments) {
    const unsigned base = static_cast<unsigned>(m.positions.size());
    for (const Ring& r : rings) {
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            add_vertex(m, {r.radius * c, r.y, r.radius * sn},
                       glm::normalize(Vec3{r.nr * c, r.ny, r.nr * sn}));
        }
    }
    const unsigned row = static_cast<unsigned>(segments + 1);
    for (unsigned i = 0; i + 1 < rings.size(); ++i)
        for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s) {
            // a and b lie on the lower ring, d and c above them. With 24 segments a row is 25
            // long, so i = 1, s = 0 gives a 25, b 26, c 51, d 50. Going a, d, c, b makes the
            // triangles face away from the axis.
            const unsigned a = base + i * row + s, b = a + 1, c = a + row + 1, d = a + row;
            add_quad(m, a, d, c, b);
        }
}

// The disc has its own rim vertices with a flat normal; sharing those of the side would smooth the
// shading over the sharp edge.
void add_disc(MeshData& m, float y, float radius, int segments, bool facing_up) {
    const Vec3 n{0, facing_up ? 1.0f : -1.0f, 0};
    const unsigned centre = add_vertex(m, {0, y, 0}, n);
    const unsigned first = static_cast<unsigned>(m.positions.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
        add_vertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, n);
    }
    for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s) {
        // Angles run from +X towards +Z, so centre, s + 1, s turns to face up, and the opposite
        // order faces down.
        if (facing_up)
            m.indices.insert(m.indices.end(), {centre, first + s + 1, first + s});
        else
            m.indices.insert(m.indices.end(), {centre, first + s, first + s + 1});
    }
}

std::vector<Ring> hemisphere(float radius, float centre_y, int rings, bool top) {
    std::vector<Ring> out;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        // Bottom cap goes from the pole up to the equator; top from the equator up to the pole.
        const float lat = top ? t * math::kPi / 2 : -math::kPi / 2 + t * math::kPi / 2;
        // Exactly zero at the pole, so its triangles are points rather than slivers.
        const float c = i == (top ? rings : 0) ? 0.0f : std::cos(lat), s = std::sin(lat);
        out.push_back({radius * c, centre_y + radius * s, c, s});
    }
    return out;
}

}  // namespace

MeshData make_box_mesh() {
    MeshData m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Four new vertices per face keep the normals flat: 24 vertices and 36 indices in all. For the
    // +X face u is +Y and v is +Z.
    for (const Vec3& n : normals) {
        // Two axes along the face, chosen so that u x v = n.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
        const Vec3 v = glm::cross(n, u);
        const Vec3 c = n * 0.5f;
        const unsigned a = add_vertex(m, c - u * 0.5f - v * 0.5f, n);
        const unsigned b = add_vertex(m, c + u * 0.5f - v * 0.5f, n);
        const unsigned cc = add_vertex(m, c + u * 0.5f + v * 0.5f, n);
        const unsigned d = add_vertex(m, c - u * 0.5f + v * 0.5f, n);
        add_quad(m, a, b, cc, d);
    }
    return m;
}

MeshData make_sphere_mesh(int segments, int rings) {
    MeshData m;
    std::vector<Ring> profile;
    for (int i = 0; i <= rings; ++i) {
        const float lat =
            -math::kPi / 2 + math::kPi * static_cast<float>(i) / static_cast<float>(rings);
        // The cosine of a rounded pi / 2 is not quite 0, so both poles are set by hand. With 16
        // rings the profile has 17 entries and the equator is entry 8.
        const float c = i == 0 || i == rings ? 0.0f : std::cos(lat);
        profile.push_back({0.5f * c, 0.5f * std::sin(lat), c, std::sin(lat)});
    }
    revolve(m, profile, segments);
    return m;
}

MeshData make_capsule_mesh(int segments, int rings_per_cap) {
    MeshData m;
    std::vector<Ring> profile = hemisphere(0.5f, -0.5f, rings_per_cap, false);
    const auto top = hemisphere(0.5f, 0.5f, rings_per_cap, true);
    // Both equators stay in the profile, at heights -0.5 and 0.5 with the same sideways normal.
    // The strip that revolve() puts between them is the capsule's straight side.
    profile.insert(profile.end(), top.begin(), top.end());
    revolve(m, profile, segments);
    return m;
}

MeshData make_cylinder_mesh(int segments) {
    MeshData m;
    revolve(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, segments);
    add_disc(m, 1, 0.5f, segments, true);
    add_disc(m, -1, 0.5f, segments, false);
    return m;
}

MeshData make_plane_mesh(int cells) {
    MeshData m;
    // cells must be at least 1. With 10 cells the step is 1, which gives 121 vertices and 200
    // triangles.
    const float step = 10.0f / static_cast<float>(cells);
    const unsigned row = static_cast<unsigned>(cells + 1);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            add_vertex(m, {-5 + step * static_cast<float>(x), 0, -5 + step * static_cast<float>(z)},
                       {0, 1, 0});
    for (unsigned z = 0; z < static_cast<unsigned>(cells); ++z)
        for (unsigned x = 0; x < static_cast<unsigned>(cells); ++x) {
            const unsigned a = z * row + x;
            add_quad(m, a, a + row, a + row + 1, a + 1);
        }
    return m;
}

void compute_normals(MeshData& m) {
    // Old normals are thrown away. Smoothing happens across vertices that triangles share by
    // index; two vertices at the same place with different indices keep separate normals.
    m.normals.assign(m.positions.size(), Vec3{0, 0, 0});
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const unsigned a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
        // A triangle with an index past the end of the positions adds nothing, and the others
        // still count.
        if (a >= m.positions.size() || b >= m.positions.size() || c >= m.positions.size()) continue;
        // The cross product is left at its full length, twice the triangle's area, so large
        // triangles weigh more in the sum.
        const Vec3 n = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        m.normals[a] += n;
        m.normals[b] += n;
        m.normals[c] += n;
    }
    // A vertex without triangles, or whose normals cancel out, points up instead of being divided
    // by a length near 0.
    for (Vec3& n : m.normals) n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3{0, 1, 0};
}

float bounding_radius(const MeshData& m) {
    float r = 0;
    // Measured from the origin and not from the mesh's middle. The 10x10 plane gives about 7.07,
    // an empty mesh 0.
    for (const Vec3& p : m.positions) r = std::max(r, glm::length(p));
    return r;
}

const MeshData& primitive_mesh(PrimitiveMesh kind) {
    // The first call builds all of these, whichever kind it asks for; the references stay valid
    // until the program ends.
    static const MeshData box = make_box_mesh();
    static const MeshData sphere = make_sphere_mesh(32, 16);
    static const MeshData capsule = make_capsule_mesh(24, 8);
    static const MeshData cylinder = make_cylinder_mesh(24);
    // Subdivided, so point lights fall off across a floor instead of per corner.
    static const MeshData plane = make_plane_mesh(10);
    static const MeshData empty;
    switch (kind) {
        case PrimitiveMesh::Box:
            return box;
        case PrimitiveMesh::Sphere:
            return sphere;
        case PrimitiveMesh::Capsule:
            return capsule;
        case PrimitiveMesh::Cylinder:
            return cylinder;
        case PrimitiveMesh::Plane:
            return plane;
        case PrimitiveMesh::Custom:
            break;
    }
    return empty;
}

}  // namespace hh
