#include "zanf/Numeric_Tools/Tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>

namespace Numeric_Tools {
namespace {

// Texts compared as if both were blank-padded to the longer length, by unsigned code.
int compare_padded(std::string_view a, std::string_view b) {
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned char ca = k < a.size() ? static_cast<unsigned char>(a[k]) : ' ';
        const unsigned char cb = k < b.size() ? static_cast<unsigned char>(b[k]) : ' ';
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

}  // namespace

void Table_Linear_Interpolate(std::span<const float> x, std::span<const float> y, float v, float& value) {
    const int n = static_cast<int>(std::min(x.size(), y.size()));
    if (n < 1) return;
    auto X = [&](int i) { return x[static_cast<std::size_t>(i - 1)]; };
    auto Y = [&](int i) { return y[static_cast<std::size_t>(i - 1)]; };
    if (n == 1) {
        value = Y(1);
        return;
    }
    int j;
    if (v <= X(1)) {
        j = 1;
    } else if (v >= X(n)) {
        j = n - 1;
    } else {
        int lo = 0, hi = n + 1;
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            if (X(mid) < v)
                lo = mid;
            else
                hi = mid;
        }
        j = lo;
    }
    value = (v - X(j)) * ((Y(j + 1) - Y(j)) / (X(j + 1) - X(j))) + Y(j);
}

void Segment_Division_Points(std::span<const float> p1, std::span<const float> p2, int n, MatrixRef<float> xp) {
    if (xp.rows() < 2) return;
    const int m = xp.cols();
    for (int k = 1; k <= m; ++k) xp(1, k) = xp(2, k) = 0.0f;
    if (n <= 1 || p1.size() < 2 || p2.size() < 2) return;
    const float x1 = p1[0], y1 = p1[1], x2 = p2[0], y2 = p2[1];
    const float dx = x2 - x1, dy = y2 - y1;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d <= Segment_Tolerance) return;
    auto put = [&](int k, float px, float py) {
        if (k <= m) {
            xp(1, k) = px;
            xp(2, k) = py;
        }
    };
    put(1, x1, y1);
    const float steps = static_cast<float>(n - 1);
    if (std::fabs(dy) <= Segment_Tolerance) {
        const float s = std::fabs(dx) / steps;
        float px = x1;
        for (int k = 2; k <= n - 1; ++k) {
            px = x2 > x1 ? px + s : px - s;
            put(k, px, y1);
        }
    } else if (std::fabs(dx) <= Segment_Tolerance) {
        const float s = std::fabs(dy) / steps;
        float py = y1;
        for (int k = 2; k <= n - 1; ++k) {
            py = y2 > y1 ? py + s : py - s;
            put(k, x1, py);
        }
    } else {
        // The point at the fraction t of the way from p1. (Intersecting the line with a circle
        // about p1 cancels two terms that grow with the square of p1's distance from the
        // origin: 23 % off, and NaN points, a thousand units out.)
        for (int k = 2; k <= n - 1; ++k) {
            const float t = static_cast<float>(k - 1) / steps;
            put(k, x1 + t * dx, y1 + t * dy);
        }
    }
    put(n, x2, y2);
}

void Partition_Text_Array(std::span<std::string> a, int& split) {
    const int n = static_cast<int>(a.size());
    if (n < 1) {
        split = 1;
        return;
    }
    auto A = [&](int k) -> std::string& { return a[static_cast<std::size_t>(k - 1)]; };
    const std::string p = A(1);
    int i = 0, j = n + 1;
    // No bounds tests needed: each scan stops at the pivot or at what the other scan placed.
    for (;;) {
        do --j;
        while (compare_padded(A(j), p) > 0);
        do ++i;
        while (compare_padded(A(i), p) < 0);
        if (i < j)
            std::swap(A(i), A(j));
        else
            break;
    }
    split = i == j ? i + 1 : i;
}

}  // namespace Numeric_Tools
