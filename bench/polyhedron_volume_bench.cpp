// The volume of a coordination polyhedron with many vertices: what the connectivity keyword
// hands over on an oblique cell with a long distance (up to its 499 neighbours), points on a
// sphere (every one a vertex of the hull), and a cube with 360 points inside and on its faces.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "zanf/Vector3D_Tools.h"

namespace {

using Vector3D_Tools::Vec3;

// The lattice points of an oblique cell within dmax of a point off the lattice.
std::vector<Vec3> oblique_neighbours(double dmax) {
    const double a = 3.1, b = 3.7, c = 4.3, al = 79.0, be = 104.0, ga = 97.0;
    const double d = 3.14159265358979 / 180.0;
    const double ca = std::cos(al * d), cb = std::cos(be * d), cg = std::cos(ga * d), sg = std::sin(ga * d);
    const double cx = c * cb, cy = c * (ca - cb * cg) / sg;
    const double cz = std::sqrt(c * c - cx * cx - cy * cy);
    std::vector<Vec3> pts;
    for (int i = -8; i <= 8; ++i)
        for (int j = -8; j <= 8; ++j)
            for (int k = -8; k <= 8; ++k) {
                const double fx = i + 0.13, fy = j - 0.21, fz = k + 0.34;
                const double x = a * fx + b * cg * fy + cx * fz, y = b * sg * fy + cy * fz, z = cz * fz;
                if (std::sqrt(x * x + y * y + z * z) <= dmax && pts.size() < 499)
                    pts.push_back({float(x), float(y), float(z)});
            }
    return pts;
}

// n points spread over a sphere of radius r (a golden-angle spiral).
std::vector<Vec3> sphere(int n, float r) {
    std::vector<Vec3> pts;
    for (int i = 0; i < n; ++i) {
        const double z = 1.0 - (2.0 * i + 1.0) / n, s = std::sqrt(1.0 - z * z), phi = 2.399963229728653 * i;
        pts.push_back({float(r * s * std::cos(phi)), float(r * s * std::sin(phi)), float(r * z)});
    }
    return pts;
}

// The corners of a cube of edge 2, 300 points inside it and 60 on its faces.
std::vector<Vec3> cube_368() {
    std::vector<Vec3> pts;
    for (int i = -1; i <= 1; i += 2)
        for (int j = -1; j <= 1; j += 2)
            for (int k = -1; k <= 1; k += 2) pts.push_back({float(i), float(j), float(k)});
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

void run(benchmark::State& state, const std::vector<Vec3>& pts, const Vec3& centre) {
    float v = 0.0f;
    for (auto _ : state) {
        v = Vector3D_Tools::Volume_Of_Polyhedron(static_cast<int>(pts.size()), pts, centre);
        benchmark::DoNotOptimize(v);
    }
    state.counters["vertices"] = static_cast<double>(pts.size());
    state.counters["volume"] = v;
}

void BM_PolyhedronVolume_ObliqueCell499(benchmark::State& state) {
    run(state, oblique_neighbours(17.5), {0.4f, -0.3f, 0.2f});
}
void BM_PolyhedronVolume_Sphere499(benchmark::State& state) { run(state, sphere(499, 3.0f), {0.1f, 0.0f, -0.2f}); }
void BM_PolyhedronVolume_Cube368(benchmark::State& state) { run(state, cube_368(), {0.1f, -0.2f, 0.05f}); }

}  // namespace

BENCHMARK(BM_PolyhedronVolume_ObliqueCell499)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolyhedronVolume_Sphere499)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolyhedronVolume_Cube368)->Unit(benchmark::kMillisecond);
