#include "zanf/Numeric_Tools/LU.h"

#include <cmath>
#include <limits>
#include <vector>

namespace Numeric_Tools {
namespace {

// The factorisation itself; r, when not empty, has room for n entries.
void factorize(MatrixRef<float> a, float& d, bool& singular, std::span<int> r) {
    const int n = a.rows();
    d = 1.0f;
    singular = false;
    if (!r.empty())
        for (int i = 1; i <= n; ++i) r[static_cast<std::size_t>(i - 1)] = i;
    if (a.cols() < n) {
        singular = true;
        return;
    }
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        float big = 0.0f;
        for (int k = 1; k <= n; ++k) {
            const float t = std::fabs(a(i, k));
            if (t > big) big = t;
        }
        s[static_cast<std::size_t>(i - 1)] = big;
    }
    for (int i = 1; i <= n; ++i) {
        if (s[static_cast<std::size_t>(i - 1)] <= LU_Tiny_Single) {
            singular = true;
            return;
        }
    }
    for (float& v : s) v = 1.0f / v;

    for (int j = 1; j <= n; ++j) {
        int p = j;
        float best = -std::numeric_limits<float>::infinity();
        for (int i = j; i <= n; ++i) {
            const float c = s[static_cast<std::size_t>(i - 1)] * std::fabs(a(i, j));
            if (c > best) {
                best = c;
                p = i;
            }
        }
        if (p != j) {
            for (int k = 1; k <= n; ++k) {
                const float t = a(p, k);
                a(p, k) = a(j, k);
                a(j, k) = t;
            }
            d = -d;
            s[static_cast<std::size_t>(p - 1)] = s[static_cast<std::size_t>(j - 1)];
        }
        if (!r.empty()) r[static_cast<std::size_t>(j - 1)] = p;
        if (std::fabs(a(j, j)) <= LU_Tiny_Single) {
            a(j, j) = LU_Tiny_Single;
            singular = true;
        }
        for (int i = j + 1; i <= n; ++i) a(i, j) = a(i, j) / a(j, j);
        for (int i = j + 1; i <= n; ++i)
            for (int k = j + 1; k <= n; ++k) a(i, k) = a(i, k) - a(i, j) * a(j, k);
    }
}

}  // namespace

void LU_Factorize(MatrixRef<float> a, float& d, bool& singular) { factorize(a, d, singular, {}); }

void LU_Factorize(MatrixRef<float> a, float& d, bool& singular, std::span<int> r) {
    if (r.size() < static_cast<std::size_t>(a.rows())) r = {};
    factorize(a, d, singular, r);
}

void Determinant_LU(MatrixRef<const float> a, int n, float& determ) {
    if (n > a.rows()) n = a.rows();
    if (n > a.cols()) n = a.cols();
    if (n <= 0) {
        determ = 1.0f;
        return;
    }
    Matrix<float> w(n, n);
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= n; ++k) w(i, k) = a(i, k);
    float d = 1.0f;
    bool singular = false;
    factorize(w, d, singular, {});
    if (singular) {
        determ = 0.0f;
        return;
    }
    float sign = d, sum = 0.0f;
    for (int i = 1; i <= n; ++i) {
        if (w(i, i) < 0.0f) sign = -sign;
        sum += std::log(std::fabs(w(i, i)));
    }
    determ = sign * std::exp(sum);
}

namespace {

void invert(MatrixRef<const float> a, MatrixRef<float> b, bool& singular, float* determ) {
    const int n = a.rows();
    singular = false;
    if (a.cols() < n || b.rows() < n || b.cols() < n) {
        singular = true;
        if (determ) *determ = 0.0f;
        return;
    }
    Matrix<float> w(n, n);
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= n; ++k) w(i, k) = a(i, k);
    std::vector<int> r(static_cast<std::size_t>(n));
    float d = 1.0f;
    factorize(w, d, singular, r);
    auto copy_work = [&] {
        for (int i = 1; i <= n; ++i)
            for (int k = 1; k <= n; ++k) b(i, k) = w(i, k);
    };
    if (singular) {
        if (determ) *determ = 0.0f;
        copy_work();
        return;
    }
    float sum = 0.0f, sign = d;
    for (int i = 1; i <= n; ++i) {
        if (w(i, i) < 0.0f) sign = -sign;
        sum += std::log(std::fabs(w(i, i)));
    }
    const float magnitude = std::exp(sum);
    if (determ) *determ = sign * magnitude;
    if (magnitude <= LU_Determinant_Bound) {
        singular = true;
        copy_work();
        return;
    }
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= n; ++k) b(i, k) = 0.0f;
    for (int j = 1; j <= n; ++j) {
        b(j, j) = 1.0f;
        // Forward through L, applying the exchanges; the sums start at the first row whose
        // value after its exchange is not zero (the rows above it hold zeros).
        int f = 0;
        for (int i = 1; i <= n; ++i) {
            const int q = r[static_cast<std::size_t>(i - 1)];
            float s = b(q, j);
            b(q, j) = b(i, j);
            if (f != 0) {
                for (int k = f; k <= i - 1; ++k) s -= w(i, k) * b(k, j);
            } else if (s != 0.0f) {
                f = i;
            }
            b(i, j) = s;
        }
        // Back through U.
        for (int i = n; i >= 1; --i) {
            float s = b(i, j);
            for (int k = i + 1; k <= n; ++k) s -= w(i, k) * b(k, j);
            b(i, j) = s / w(i, i);
        }
    }
}

}  // namespace

void Invert_Matrix_LU(MatrixRef<const float> a, MatrixRef<float> b, bool& singular) {
    invert(a, b, singular, nullptr);
}

void Invert_Matrix_LU(MatrixRef<const float> a, MatrixRef<float> b, bool& singular, float& determ) {
    invert(a, b, singular, &determ);
}

}  // namespace Numeric_Tools
