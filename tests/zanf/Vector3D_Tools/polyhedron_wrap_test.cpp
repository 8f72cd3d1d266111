// The polyhedron volume found by wrapping the hull, against the plain enumeration of every
// vertex triple it replaced (kept here as the reference): the same sums where the faces lie
// cleanly apart, and the hull's volume where the enumeration lost a face (its three
// lowest-numbered vertices on one line or coincident) or blurred two nearly coplanar ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "zanf/Vector3D_Tools.h"
#include "zanf/Vector3D_Tools/Internal.h"

namespace {

using namespace Vector3D_Tools;

Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// ---- reference: every triple i < j < k tested against every other vertex ----------------

using Vector3D_Tools::detail::face_area;  // shared by the old enumeration and the hull wrap

float every_triple_volume(const std::vector<Vec3>& vertices, const Vec3& centre) {
    const int n = static_cast<int>(vertices.size());
    std::vector<Vec3> p(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) p[i] = minus(vertices[i], centre);

    float volume = 0.0f;
    std::vector<Vec3> face;
    // The vertex that last showed a plane not to be a face: most planes through the inside are
    // shown so by the same few vertices, so it is tried first, before any root or division.
    // Every triple with a vertex beyond its plane is skipped, whatever else holds, so the
    // outcome does not depend on the order of the tests. The quick test works on the plane's
    // unnormalised normal N: K |N|^2 = ((p_i - p_m) . N) (p_i . N); it decides only with a
    // margin larger than the rounding of either form (which grows with the squared lengths),
    // and leaves every doubtful triple to the full test.
    std::array<int, 4> witness{-1, -1, -1, -1};
    auto shown_beyond = [&](int i, int j, int k, const Vec3& nv) {
        const float n2 = dot(nv, nv), pn = dot(p[i], nv), pp = dot(p[i], p[i]);
        for (const int w : witness) {
            if (w < 0 || w == i || w == j || w == k) continue;
            const Vec3 d = minus(p[i], p[w]);
            const float margin = 0.002f + 1.0e-5f * (pp + dot(d, d));
            if (dot(d, nv) * pn < -margin * n2) return true;
        }
        return false;
    };
    for (int i = 0; i < n - 2; ++i) {
        const Vec3 pi = p[i];
        for (int j = i + 1; j < n - 1; ++j) {
            const Vec3 e = minus(p[j], pi);
            for (int k = j + 1; k < n; ++k) {
                const Vec3 nv = Cross_Product_3D(e, minus(p[k], pi));
                if (shown_beyond(i, j, k, nv)) continue;
                const float ln = norm(nv);
                if (!(ln > 0.0f)) continue;  // three vertices on a line span no plane
                const Vec3 un = {nv[0] / ln, nv[1] / ln, nv[2] / ln};
                const float g = dot(p[i], nv) / ln;
                const float h = std::fabs(g);
                if (h < 1.0e-5f) continue;
                // The face is counted once, from its three lowest-numbered vertices: a
                // coplanar vertex numbered below k (other than i and j) means that this
                // plane was met already.
                bool beyond = false, counted = false;
                face.assign({p[i], p[j], p[k]});
                for (int m = 0; m < n && !beyond; ++m) {
                    if (m == i || m == j || m == k) continue;
                    const float kk = dot(minus(p[i], p[m]), un) * g;
                    if (kk < -0.001f) {
                        beyond = true;
                        if (m != witness[0]) {
                            std::copy_backward(witness.begin(), witness.end() - 1, witness.end());
                            witness[0] = m;
                        }
                    } else if (std::fabs(kk) < 0.001f) {
                        if (m < k) counted = true;
                        face.push_back(p[m]);
                    }
                }
                if (beyond || counted) continue;
                const float area = face.size() == 3 ? ln / 2.0f : face_area(face, un);
                volume += area * h / 3.0f;
            }
        }
    }
    return volume;
}

// ---- cases ------------------------------------------------------------------------------

struct Lcg {
    unsigned state;
    // Uniform in [lo, hi] on a grid of 1/1000 of the range.
    float next(float lo, float hi) {
        state = state * 1103515245u + 12345u;
        return lo + (hi - lo) * static_cast<float>((state >> 8) % 1001u) / 1000.0f;
    }
};

std::vector<Vec3> cube(float half) {
    std::vector<Vec3> v;
    for (int i = -1; i <= 1; i += 2)
        for (int j = -1; j <= 1; j += 2)
            for (int k = -1; k <= 1; k += 2) v.push_back({half * i, half * j, half * k});
    return v;
}

std::vector<Vec3> octahedron(float r) {
    return {{r, 0, 0}, {-r, 0, 0}, {0, r, 0}, {0, -r, 0}, {0, 0, r}, {0, 0, -r}};
}

// The existing test's 368 vertices: cube corners, 300 points inside, 60 on the faces.
std::vector<Vec3> cube_with_inner_and_face_points() {
    std::vector<Vec3> pts = cube(1.0f);
    unsigned state = 12345u;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 8) % 1801u) / 1000.0f - 0.9f;
    };
    for (int n = 0; n < 300; ++n) pts.push_back({next(), next(), next()});
    for (int n = 0; n < 60; ++n) {
        Vec3 v{next(), next(), next()};
        v[static_cast<std::size_t>(n % 3)] = n % 2 == 0 ? 1.0f : -1.0f;
        pts.push_back(v);
    }
    return pts;
}

// Random points on an ellipsoid (all on the hull) and inside it.
std::vector<Vec3> ellipsoid(unsigned seed, int on, int inside, Vec3 axes) {
    Lcg r{seed};
    std::vector<Vec3> pts;
    for (int n = 0; n < on + inside; ++n) {
        Vec3 d{r.next(-1, 1), r.next(-1, 1), r.next(-1, 1)};
        const float l = norm(d);
        if (!(l > 0.1f)) continue;
        const float s = n < on ? 1.0f : r.next(0.0f, 0.95f);
        pts.push_back({axes[0] * s * d[0] / l, axes[1] * s * d[1] / l, axes[2] * s * d[2] / l});
    }
    return pts;
}

// The neighbours of an atom of an oblique cell within a distance, in Cartesian coordinates:
// what the connectivity keyword hands over.
std::vector<Vec3> oblique_neighbours(float dmax, Vec3 shift) {
    const double a = 3.1, b = 3.7, c = 4.3, al = 79.0, be = 104.0, ga = 97.0;
    const double d = 3.14159265358979 / 180.0;
    const double ca = std::cos(al * d), cb = std::cos(be * d), cg = std::cos(ga * d), sg = std::sin(ga * d);
    const double cx = c * cb, cy = c * (ca - cb * cg) / sg;
    const double cz = std::sqrt(c * c - cx * cx - cy * cy);
    std::vector<Vec3> pts;
    for (int i = -5; i <= 5; ++i)
        for (int j = -5; j <= 5; ++j)
            for (int k = -5; k <= 5; ++k) {
                const double fx = i + shift[0], fy = j + shift[1], fz = k + shift[2];
                const double x = a * fx + b * cg * fy + cx * fz, y = b * sg * fy + cy * fz, z = cz * fz;
                const double r = std::sqrt(x * x + y * y + z * z);
                if (r > 0.1 && r <= dmax) pts.push_back({float(x), float(y), float(z)});
            }
    return pts;
}

struct Case {
    std::string name;
    std::vector<Vec3> vertices;
    Vec3 centre;
    float hull = 0.0f;  // the hull volume, where the old enumeration misses or blurs faces
};

std::vector<Vec3> prism() {
    std::vector<Vec3> v;
    for (int z = -1; z <= 1; z += 2)
        for (int k = 0; k < 6; ++k) {
            const double a = k * 3.14159265358979 / 3.0;
            v.push_back({float(std::cos(a)), float(std::sin(a)), float(z)});
        }
    return v;
}

// Cube corners with points on its faces and edges, numbered after the corners.
std::vector<Vec3> dressed_cube() {
    std::vector<Vec3> v = cube(2.0f);
    Lcg r{99u};
    for (int n = 0; n < 40; ++n) {
        Vec3 x{r.next(-2, 2), r.next(-2, 2), r.next(-2, 2)};
        x[static_cast<std::size_t>(n % 3)] = n % 2 == 0 ? 2.0f : -2.0f;
        if (n % 5 == 0) x[static_cast<std::size_t>((n + 1) % 3)] = 2.0f;  // on an edge
        v.push_back(x);
    }
    return v;
}

// A parallelogram grid of 5 x 4 points in the plane z = 1 (area 2.4); first the corners
// when corners_first, else row by row (its three lowest-numbered points on one line).
std::vector<Vec3> flat_grid(bool corners_first) {
    std::vector<Vec3> v;
    if (corners_first) v = {{0, 0, 1}, {2, 0, 1}, {2.3f, 1.2f, 1}, {0.3f, 1.2f, 1}};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i) {
            const Vec3 x{0.5f * i + 0.1f * j, 0.4f * j, 1.0f};
            if (!corners_first || std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
        }
    return v;
}

// Cube corners with 24 points a little off its edges, some just outside the cube.
std::vector<Vec3> cube_with_points_off_edges() {
    std::vector<Vec3> v = cube(1.0f);
    Lcg r{99u};
    for (int n = 0; n < 24; ++n) {
        const float off = (n % 2 ? 1.0f : -1.0f) * 1.0e-4f * static_cast<float>(1 + n % 3);
        Vec3 x{r.next(-0.9f, 0.9f), 1.0f - 1.0e-5f, 1.0f + off};
        std::rotate(x.begin(), x.begin() + n % 3, x.end());
        v.push_back(x);
    }
    return v;
}

// Cases whose faces are cleanly apart: the old enumeration and the wrap give the same sum.
std::vector<Case> cases_alike() {
    std::vector<Case> t;
    t.push_back({"octahedron", octahedron(1.0f), {0, 0, 0}});
    t.push_back({"octahedron off centre", octahedron(2.0f), {0.3f, -0.4f, 0.5f}});
    t.push_back({"cube", cube(1.0f), {0, 0, 0}});
    std::vector<Vec3> moved = cube(1.5f);
    for (Vec3& v : moved) v = {v[0] + 3, v[1] - 2, v[2] + 1};
    t.push_back({"moved cube", moved, {3.2f, -2.1f, 0.9f}});
    t.push_back({"hexagonal prism", prism(), {0, 0, 0}});
    t.push_back({"tetrahedron, centre on its base", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0.25f, 0.25f, 0}});
    t.push_back({"368 vertices in and on a cube", cube_with_inner_and_face_points(), {0.1f, -0.2f, 0.05f}});
    t.push_back({"cube with face and edge points", dressed_cube(), {0.2f, 0.1f, -0.3f}});
    // Duplicates numbered after the first copies.
    std::vector<Vec3> dup = octahedron(1.5f);
    for (int k = 0; k < 6; ++k) dup.push_back(dup[static_cast<std::size_t>(k)]);
    t.push_back({"octahedron twice", dup, {0.1f, 0, 0}});
    // A vertex without a number takes no part.
    std::vector<Vec3> nan = cube(1.0f);
    nan.insert(nan.begin() + 3, Vec3{std::nanf(""), 0.5f, 0.5f});
    nan.push_back({0.2f, std::nanf(""), std::nanf("")});
    t.push_back({"cube and two vertices not numbers", nan, {0.1f, 0, 0}});
    // The centre outside the hull (the faces it sees from inside their planes count), and in
    // the plane of a face.
    t.push_back({"centre outside", cube(1.0f), {3.0f, 0.5f, 0.2f}});
    t.push_back({"centre beside a corner", octahedron(1.0f), {1.5f, 1.5f, 0.0f}});
    t.push_back({"centre on a face plane", cube(1.0f), {1.0f, 0.3f, 0.2f}});
    // All vertices in one plane: one flat face, area times distance over 3.
    t.push_back({"coplanar grid", flat_grid(true), {0.2f, 0.3f, -0.5f}});
    t.push_back({"coplanar grid, centre in its plane", flat_grid(true), {0.2f, 0.3f, 1.0f}});
    return t;
}

// Cases where the old enumeration lost a face (its three lowest vertices on a line or
// coincident) or blurred two nearly coplanar faces into one: the wrap gives the hull.
// Hull volumes: scipy.spatial.ConvexHull(vertices).volume (/usr/bin/python3, scipy 1.10.1)
// on the vertices as the test makes them, printed with %.9g; the grid cube and the cubes are
// exact.
std::vector<Case> cases_mended() {
    std::vector<Case> t;
    t.push_back({"coplanar grid, first row on a line", flat_grid(false), {0.2f, 0.3f, -0.5f}, 2.4f * 1.5f / 3.0f});
    std::vector<Vec3> mid = cube(1.0f);
    mid.insert(mid.begin(), Vec3{-1.0f, -1.0f, 0.0f});  // an edge midpoint numbered first
    t.push_back({"cube, edge midpoint first", mid, {0.1f, 0.2f, 0.3f}, 8.0f});
    std::vector<Vec3> twice = cube(1.0f);
    twice.insert(twice.begin(), twice.front());  // a corner twice, numbered first
    t.push_back({"cube, first corner twice", twice, {0.1f, 0.2f, 0.3f}, 8.0f});
    t.push_back({"ellipsoid surface", ellipsoid(7u, 120, 0, {2.0f, 2.5f, 3.0f}), {0.1f, 0.2f, -0.1f}, 55.9581834f});
    t.push_back({"ellipsoid surface and inside", ellipsoid(11u, 60, 200, {2.5f, 2.0f, 1.5f}), {0, 0, 0}, 25.2821777f});
    t.push_back({"points just off edges", cube_with_points_off_edges(), {0.05f, -0.05f, 0.02f}, 8.00102667f});
    t.push_back({"oblique cell, 6.5 A", oblique_neighbours(6.5f, {0, 0, 0}), {0, 0, 0}, 468.280688f});
    t.push_back({"oblique cell, 8 A, centre off a lattice point", oblique_neighbours(8.0f, {0.13f, -0.21f, 0.34f}),
                 {0.4f, -0.3f, 0.2f}, 1069.24096f});
    t.push_back({"oblique cell, 11 A", oblique_neighbours(11.0f, {0, 0, 0}), {0, 0, 0}, 3106.26204f});
    // Large coordinates, where the rounding of the test's distances reaches its tolerance: a
    // cube of edge 200 filled with a grid of 5 x 5 x 5 points, every fifth point repeated.
    std::vector<Vec3> grid;
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j)
            for (int k = -2; k <= 2; ++k) grid.push_back({50.0f * i, 50.0f * j, 50.0f * k});
    for (std::size_t m = 0; m < grid.size(); m += 5) grid.push_back(grid[m]);
    t.push_back({"grid cube of edge 200", grid, {-13.4285707f, 1.14285696f, 0.3f}, 8.0e6f});
    return t;
}

TEST(PolyhedronWrap, SameVolumesAsEveryTriple) {
    for (const Case& c : cases_alike()) {
        const float reference = every_triple_volume(c.vertices, c.centre);
        const float v = Volume_Of_Polyhedron(static_cast<int>(c.vertices.size()), c.vertices, c.centre);
        EXPECT_FALSE(Err_Vector3D) << c.name;
        // The same faces summed in the same order: equal but for a float rounding or two.
        EXPECT_NEAR(v, reference, 1.0e-6f * std::max(1.0f, std::fabs(reference))) << c.name;
    }
}

TEST(PolyhedronWrap, EveryFaceOfTheHullCountsOnce) {
    for (const Case& c : cases_mended()) {
        const float v = Volume_Of_Polyhedron(static_cast<int>(c.vertices.size()), c.vertices, c.centre);
        EXPECT_FALSE(Err_Vector3D) << c.name;
        // Some hundred faces summed in single precision.
        EXPECT_NEAR(v, c.hull, 1.0e-5f * c.hull) << c.name << " n=" << c.vertices.size();
        // The old enumeration is off it (short of it, or over it where a blurred face met
        // its neighbour twice).
        EXPECT_GT(std::fabs(every_triple_volume(c.vertices, c.centre) - c.hull), 1.0e-6f * c.hull) << c.name;
    }
}

}  // namespace
