// Spherical coordinates of a vector and the Jacobi diagonalisation of a symmetric matrix.
#include <cmath>

#include "zanf/Vector3D_Tools.h"

namespace Vector3D_Tools {
namespace {

constexpr double DEGREES = 57.29577951308232;

template <class T>
void to_spherical(const Vector3<T>& v, T& r, T& theta, T& phi, std::optional<std::string_view> code) {
    r = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    theta = T(0);
    phi = T(0);
    if (r > T(0)) {
        T c = v[2] / r;
        if (c > T(1)) c = T(1);
        if (c < T(-1)) c = T(-1);
        theta = std::acos(c);
        const T pi = std::acos(T(-1));
        if (!(std::fabs(theta) < T(Vector3D_Tol) || std::fabs(theta - pi) < T(Vector3D_Tol)))
            phi = std::atan2(v[1], v[0]);
    }
    if (code && !code->empty() && ((*code)[0] == 'D' || (*code)[0] == 'd')) {
        theta = theta * T(DEGREES);
        phi = phi * T(DEGREES);
    }
}

constexpr float JACOBI_SMALL = 1.0e-7f;
constexpr float HALF_ROOT_TWO = 0.70710677f;
constexpr int MAX_SWEEPS = 50;

}  // namespace

// The single-precision form fixes its order of operations: the length sums z first, the pole
// test on theta takes pi in double, and the degrees are taken in double and rounded once.
void Vector_To_Spherical(const Vec3& v, float& r, float& theta, float& phi, std::optional<std::string_view> code) {
    constexpr double PI = 3.141592653589793;
    r = std::sqrt(v[2] * v[2] + (v[1] * v[1] + v[0] * v[0]));
    theta = 0.0f;
    phi = 0.0f;
    if (r > 0.0f) {
        float c = v[2] / r;
        if (std::fabs(c) > 1.0f) c = c < 0.0f ? -1.0f : 1.0f;
        theta = std::acos(c);
        const bool on_axis = std::fabs(theta) < Vector3D_Tol ||
                             std::fabs(static_cast<double>(theta) - PI) < static_cast<double>(Vector3D_Tol);
        if (!on_axis) phi = std::atan2(v[1], v[0]);
    }
    if (code && !code->empty() && ((*code)[0] == 'D' || (*code)[0] == 'd')) {
        theta = static_cast<float>(static_cast<double>(theta) * DEGREES);
        phi = static_cast<float>(static_cast<double>(phi) * DEGREES);
    }
}

void Vector_To_Spherical(const Vector3<double>& v, double& r, double& theta, double& phi,
                         std::optional<std::string_view> code) {
    to_spherical(v, r, theta, phi, code);
}

void Jacobi_Diagonalize(const Mat3& matrix, Vec3& eigenvalues, Mat3& eigenvectors) {
    Clear_Vector3D_Error();
    // The symmetric matrix of the diagonal and upper triangle.
    Mat3 w{};
    for (int i = 0; i < 3; ++i)
        for (int j = i; j < 3; ++j) w[i][j] = w[j][i] = matrix[i][j];
    Mat3 v = IDENTITY_3;
    float a = w[0][0] * w[0][0] + w[1][1] * w[1][1] + w[2][2] * w[2][2];
    constexpr int PAIRS[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (int sweep = 1;; ++sweep) {
        for (const auto& pr : PAIRS) {
            const int k = pr[0], q = pr[1];
            const float g = w[k][k] - w[q][q];
            float c, s;
            if (std::fabs(g) <= JACOBI_SMALL) {
                c = s = HALF_ROOT_TWO;
            } else if (std::fabs(w[k][q]) <= JACOBI_SMALL) {
                w[k][q] = w[q][k] = 0.0f;
                continue;
            } else {
                const float u = 2.0f * w[k][q] * std::fabs(g) / g;
                const float vv = std::sqrt(g * g + u * u);
                c = std::sqrt((std::fabs(g) / vv + 1.0f) / 2.0f);
                s = u / (2.0f * c * vv);
            }
            // Rows k and q, then columns k and q, with the block [[c, s], [s, -c]].
            for (int j = 0; j < 3; ++j) {
                const float rk = w[k][j], rq = w[q][j];
                w[k][j] = c * rk + s * rq;
                w[q][j] = s * rk - c * rq;
            }
            for (int i = 0; i < 3; ++i) {
                const float ck = w[i][k], cq = w[i][q];
                w[i][k] = c * ck + s * cq;
                w[i][q] = s * ck - c * cq;
            }
            w[k][q] = w[q][k] = 0.0f;
            for (int i = 0; i < 3; ++i) {
                const float ck = v[i][k], cq = v[i][q];
                v[i][k] = c * ck + s * cq;
                v[i][q] = s * ck - c * cq;
            }
        }
        const float g = w[0][0] * w[0][0] + w[1][1] * w[1][1] + w[2][2] * w[2][2];
        // A zero diagonal (the zero matrix) has nothing left to rotate.
        if (g == 0.0f || 1.0f - a / g <= JACOBI_SMALL) break;
        if (sweep >= MAX_SWEEPS) {
            set_vector3d_error(JACOBI_NO_CONVERGENCE_MESSAGE);
            break;
        }
        a = g;
    }
    eigenvalues = {w[0][0], w[1][1], w[2][2]};
    eigenvectors = v;
}

}  // namespace Vector3D_Tools
