// The module's error store and its complex scalar services.
#include "zanf/Eigen_Tools.h"

#include <cmath>

#include "zanf/Eigen_Tools/Internal.h"

namespace Eigen_Tools {

namespace detail {

void set_eigen_error(std::string_view message) {
    Eigen_Error = true;
    std::string text(message.substr(0, std::min(message.size(), Eigen_Error_Message_Length)));
    text.resize(Eigen_Error_Message_Length, ' ');
    Eigen_Error_Message = std::move(text);
}

}  // namespace detail

void COMPLEX_DIV(double XR, double XI, double YR, double YI, double& QR, double& QI) {
    // The inputs are copies, so QR and QI may be the caller's XR and XI (or YR and YI).
    const double s = std::fabs(YR) + std::fabs(YI);
    const double xr = XR / s;
    const double xi = XI / s;
    const double yr = YR / s;
    const double yi = YI / s;
    const double d = yr * yr + yi * yi;
    QR = (xr * yr + xi * yi) / d;
    QI = (xi * yr - xr * yi) / d;
}

void COMPLEX_SQRT(double XR, double XI, double& YR, double& YI) {
    // Every test uses the entry values, whatever YR and YI alias.
    const double xr = XR;
    const double xi = XI;
    const double s = std::sqrt((HYPOTENUSE(xr, xi) + std::fabs(xr)) * 0.5);
    if (xr >= 0.0) YR = s;
    if (xr <= 0.0) YI = (xi < 0.0) ? 0.0 - s : s;
    if (xr < 0.0) YR = 0.5 * (xi / YI);
    if (xr > 0.0) YI = 0.5 * (xi / YR);
}

void IDENTITY_MATRIX(int n, std::span<double> A) {
    if (n <= 0 || A.size() < detail::extent(n, n)) return;
    const detail::ColumnMajor<double> a(A, n);
    std::fill_n(A.begin(), detail::extent(n, n), 0.0);
    for (int i = 1; i <= n; ++i) a(i, i) = 1.0;
}

}  // namespace Eigen_Tools
