// Uniform pseudo-random matrix from the minimal standard multiplicative congruential
// generator, in 32-bit arithmetic by Schrage's factorisation.
#include "zanf/Eigen_Tools.h"
#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

void RANDOM_UNIFORM_MATRIX(int m, int n, int& SEED, std::span<double> R) {
    if (n <= 0 || m <= 0 || R.size() < detail::extent(m, n)) return;
    constexpr int multiplier = 16807;
    constexpr int modulus = 2147483647;
    constexpr int quotient = 127773;  // modulus / multiplier
    constexpr int remainder = 2836;   // modulus % multiplier
    constexpr double scale = 4.656612875e-10;
    int s = SEED;
    std::size_t index = 0;
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i <= m; ++i) {
            const int k = s / quotient;
            s = multiplier * (s - k * quotient) - remainder * k;
            if (s < 0) s += modulus;
            R[index++] = static_cast<double>(s) * scale;
        }
        SEED = s;
    }
}

}  // namespace Eigen_Tools
