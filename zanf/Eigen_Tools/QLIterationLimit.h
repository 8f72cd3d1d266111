// Internal to zanf/Eigen_Tools: the iteration limit of the implicit QL kernels, lowered only
// by the tests that need to see a non-converging eigenvalue. The library keeps it at 30.
#pragma once

namespace Eigen_Tools::detail {

inline thread_local int implicit_ql_iteration_limit = 30;

}  // namespace Eigen_Tools::detail
