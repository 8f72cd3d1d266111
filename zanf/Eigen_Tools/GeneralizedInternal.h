// Internal to zanf/Eigen_Tools: the observation hook of the QZ iteration, for the tests of its
// sweep budget.
#pragma once

namespace Eigen_Tools::detail {

// Sweeps made by the last QZIT call of this thread, and how many of them used the exceptional
// start vector.
inline thread_local int last_qz_sweeps = 0;
inline thread_local int last_qz_exceptional = 0;

}  // namespace Eigen_Tools::detail
