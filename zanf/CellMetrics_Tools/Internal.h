// Helpers shared by the files of CellMetrics_Tools; not part of its interface.
#pragma once

#include "zanf/CellMetrics_Tools.h"

namespace CellMetrics_Tools::detail {

// a, b, c = square roots of the diagonal; angles from the upper triangle by Arc_Cos_Deg.
void parameters_of_metric(const Mat3& g, Vec3& cellv, Vec3& angl);
// The work cell (Set_Crystal_Cell_NoStd) of three Cartesian basis vectors.
void cell_of_vectors(const Vec3& a, const Vec3& b, const Vec3& c, Cell_Type& cell);
// The best determinant-+1 matrix of elements -2..2 from the metric g to the parameters of
// the second cell: the smallest parameter-difference sum below the tolerance, the first in
// the order of enumeration on ties. False when none (M then the last candidate).
bool best_transformation(const Mat3& g, const Vec3& cell_2, const Vec3& ang_2, float tolerance, Mat3& M);

}  // namespace CellMetrics_Tools::detail
