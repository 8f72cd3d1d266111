// Points_In_New_Cell: 2000 points carried into a 2 x 2 x 2 cell (16000 kept points). Goal:
// at most 0.05 s per call.
#include <benchmark/benchmark.h>

#include <string>

#include "zanf/Geometry_Tools.h"

namespace {

Geometry_Tools::Point_Set source_points() {
    Geometry_Tools::Point_Set points;
    int status = 0;
    Geometry_Tools::Make_Point_Set(2000, points, status);
    // A fixed quasi-random spread (golden-ratio steps), distinct modulo the cell.
    double a = 0.1, b = 0.2, c = 0.3;
    for (int i = 0; i < 2000; ++i) {
        a += 0.6180339887498949;
        b += 0.7548776662466927;
        c += 0.5698402909980532;
        points.POINT_X[i] = {float(a - int(a)), float(b - int(b)), float(c - int(c))};
        points.POINT_NAME[i] = std::string(1, 'P').append(std::to_string(i + 1));
    }
    points.POINT_COUNT = 2000;
    return points;
}

void BM_PointsInNewCell(benchmark::State& state) {
    const Geometry_Tools::Point_Set points = source_points();
    const Geometry_Tools::Mat3 m = {{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}};
    for (auto _ : state) {
        Geometry_Tools::Point_Set out;
        int status = 0, singular = 0;
        Geometry_Tools::Make_Point_Set(16000, out, status);
        Geometry_Tools::Points_In_New_Cell(m, {0, 0, 0}, points, out, singular);
        if (out.POINT_COUNT != 16000) state.SkipWithError("wrong number of kept points");
        benchmark::DoNotOptimize(out.POINT_X.data());
    }
}
BENCHMARK(BM_PointsInNewCell)->Unit(benchmark::kMillisecond);

}  // namespace
