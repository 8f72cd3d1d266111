// Point sets: polyhedron volume, barycentre and the point equidistant from a set of points.
#include <array>
#include <algorithm>
#include <cmath>
#include <vector>

#include "zanf/Vector3D_Tools.h"

namespace Vector3D_Tools {
namespace {

Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

// Area of the convex polygon of coplanar points with unit normal n: the points are
// projected on two axes of their plane, their convex hull is taken (a point inside the face
// is no vertex of it) and its area computed once.
float face_area(const std::vector<Vec3>& pts, const Vec3& n) {
    Vec3 c{0.0f, 0.0f, 0.0f};
    for (const Vec3& p : pts)
        for (int k = 0; k < 3; ++k) c[k] += p[k];
    for (float& x : c) x /= static_cast<float>(pts.size());
    // First in-plane axis: the direction to the point farthest from the mean.
    Vec3 u{};
    float best = -1.0f;
    for (const Vec3& p : pts) {
        const Vec3 d = minus(p, c);
        const float l = dot(d, d);
        if (l > best) {
            best = l;
            u = d;
        }
    }
    const float lu = norm(u);
    if (!(lu > 0.0f)) return 0.0f;
    for (float& x : u) x /= lu;
    const Vec3 w = Cross_Product_3D(n, u);
    std::vector<std::array<double, 2>> q;
    q.reserve(pts.size());
    for (const Vec3& p : pts) {
        const Vec3 d = minus(p, c);
        q.push_back({dot(d, u), dot(d, w)});
    }
    std::sort(q.begin(), q.end());
    auto turn = [](const std::array<double, 2>& o, const std::array<double, 2>& a, const std::array<double, 2>& b) {
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
    };
    // Monotone-chain hull.
    std::vector<std::array<double, 2>> h(2 * q.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < q.size(); ++i) {
        while (k >= 2 && turn(h[k - 2], h[k - 1], q[i]) <= 0.0) --k;
        h[k++] = q[i];
    }
    for (std::size_t i = q.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && turn(h[k - 2], h[k - 1], q[i]) <= 0.0) --k;
        h[k++] = q[i];
    }
    if (k > 0) --k;
    double area = 0.0;
    for (std::size_t i = 0; i < k; ++i) {
        const auto& a = h[i];
        const auto& b = h[(i + 1) % k];
        area += a[0] * b[1] - a[1] * b[0];
    }
    return static_cast<float>(std::fabs(area) * 0.5);
}

// Cramer's rule for rows r of a x = b; false when |det| <= 1e-4.
bool cramer(const Mat3& a, const Vec3& b, Vec3& x) {
    const float det = Determinant_3x3(a);
    if (std::fabs(det) <= 1.0e-4f) return false;
    for (int col = 0; col < 3; ++col) {
        Mat3 m = a;
        for (int r = 0; r < 3; ++r) m[r][col] = b[r];
        x[col] = Determinant_3x3(m) / det;
    }
    return true;
}

}  // namespace

float Volume_Of_Polyhedron(int n, std::span<const Vec3> vertices, const Vec3& centre) {
    Clear_Vector3D_Error();
    n = std::min<int>(n, static_cast<int>(vertices.size()));
    if (n <= 3) {
        set_vector3d_error(POLYHEDRON_TOO_FEW_MESSAGE);
        return 0.0f;
    }
    std::vector<Vec3> p(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) p[i] = minus(vertices[i], centre);

    float volume = 0.0f;
    std::vector<Vec3> face;
    // The vertex that last showed a plane not to be a face: most planes through the inside are
    // shown so by the same few vertices, so it is tried first, before any root or division.
    // Every triple with a vertex beyond its plane is skipped, whatever else holds, so the
    // outcome does not depend on the order of the tests. The quick test works on the plane's
    // unnormalised normal N: K |N|^2 = ((p_i - p_m) . N) (p_i . N); it decides only with a
    // margin larger than the rounding of either form (which grows with the squared lengths),
    // and leaves every doubtful triple to the full test.
    std::array<int, 4> witness{-1, -1, -1, -1};
    auto shown_beyond = [&](int i, int j, int k, const Vec3& nv) {
        const float n2 = dot(nv, nv), pn = dot(p[i], nv), pp = dot(p[i], p[i]);
        for (const int w : witness) {
            if (w < 0 || w == i || w == j || w == k) continue;
            const Vec3 d = minus(p[i], p[w]);
            const float margin = 0.002f + 1.0e-5f * (pp + dot(d, d));
            if (dot(d, nv) * pn < -margin * n2) return true;
        }
        return false;
    };
    for (int i = 0; i < n - 2; ++i) {
        const Vec3 pi = p[i];
        for (int j = i + 1; j < n - 1; ++j) {
            const Vec3 e = minus(p[j], pi);
            for (int k = j + 1; k < n; ++k) {
                const Vec3 nv = Cross_Product_3D(e, minus(p[k], pi));
                if (shown_beyond(i, j, k, nv)) continue;
                const float ln = norm(nv);
                if (!(ln > 0.0f)) continue;  // three vertices on a line span no plane
                const Vec3 un = {nv[0] / ln, nv[1] / ln, nv[2] / ln};
                const float g = dot(p[i], nv) / ln;
                const float h = std::fabs(g);
                if (h < 1.0e-5f) continue;
                // The face is counted once, from its three lowest-numbered vertices: a
                // coplanar vertex numbered below k (other than i and j) means that this
                // plane was met already.
                bool beyond = false, counted = false;
                face.assign({p[i], p[j], p[k]});
                for (int m = 0; m < n && !beyond; ++m) {
                    if (m == i || m == j || m == k) continue;
                    const float kk = dot(minus(p[i], p[m]), un) * g;
                    if (kk < -0.001f) {
                        beyond = true;
                        if (m != witness[0]) {
                            std::copy_backward(witness.begin(), witness.end() - 1, witness.end());
                            witness[0] = m;
                        }
                    } else if (std::fabs(kk) < 0.001f) {
                        if (m < k) counted = true;
                        face.push_back(p[m]);
                    }
                }
                if (beyond || counted) continue;
                const float area = face.size() == 3 ? ln / 2.0f : face_area(face, un);
                volume += area * h / 3.0f;
            }
        }
    }
    return volume;
}

void Barycentre_Of_Points(int n, std::span<const Vec3> points, Vec3& centre, std::span<const Vec3> std,
                          Vec3* std_centre) {
    Clear_Vector3D_Error();
    if (std_centre) *std_centre = {0.0f, 0.0f, 0.0f};
    centre[1] = 0.0f;
    centre[2] = 0.0f;
    n = std::min<int>(n, static_cast<int>(points.size()));
    if (n < 1) {
        centre[0] = 0.0f;
        set_vector3d_error(BARYCENTRE_NO_POINTS_MESSAGE);
        return;
    }
    for (int c = 0; c < 3; ++c) {
        float s = 0.0f;
        for (int i = 0; i < n; ++i) s += points[i][c];
        centre[c] = s / static_cast<float>(n);
    }
    if (!std.empty() && std_centre) {
        const int m = std::min<int>(n, static_cast<int>(std.size()));
        for (int c = 0; c < 3; ++c) {
            float s = 0.0f;
            for (int i = 0; i < m; ++i) s += std::fabs(std[i][c]);
            (*std_centre)[c] = s / static_cast<float>(n);
        }
    }
}

void Get_Centroid_Point(int n, std::span<const Vec3> points, Vec3& centre, Vec3& mean) {
    Clear_Vector3D_Error();
    centre = {0.0f, 0.0f, 0.0f};
    mean = {0.0f, 0.0f, 0.0f};
    n = std::min<int>(n, static_cast<int>(points.size()));
    if (n < 3) {
        set_vector3d_error(CENTROID_TOO_FEW_MESSAGE);
        return;
    }
    Mat3 a{};
    Vec3 b{};
    if (n == 3) {
        const Vec3 &p1 = points[0], &p2 = points[1], &p3 = points[2];
        const Vec3 nv = Cross_Product_3D(minus(p2, p1), minus(p3, p1));
        const float ln = norm(nv);
        if (ln <= 1.0e-4f) {
            set_vector3d_error(CENTROID_NO_PLANE_MESSAGE);
            return;
        }
        a[0] = {nv[0] / ln, nv[1] / ln, nv[2] / ln};
        b[0] = dot(a[0], p2);
        const Vec3* others[2] = {&p2, &p3};
        for (int r = 1; r <= 2; ++r) {
            const Vec3 d = minus(*others[r - 1], p1);
            const float l = norm(d);
            if (l <= 1.0e-4f) {
                set_vector3d_error(CENTROID_EQUAL_POINTS_MESSAGE);
                return;
            }
            a[r] = {d[0] / l, d[1] / l, d[2] / l};
            const Vec3 mid = {p1[0] + d[0] / 2.0f, p1[1] + d[1] / 2.0f, p1[2] + d[2] / 2.0f};
            b[r] = dot(a[r], mid);
        }
        Vec3 x{};
        if (!cramer(a, b, x)) {
            set_vector3d_error(CENTROID_SINGULAR_MESSAGE);
            return;
        }
        centre = x;
        for (int c = 0; c < 3; ++c) mean[c] = (p1[c] + p2[c] + p3[c]) / 3.0f;
        return;
    }
    // Least-squares sphere: 2 (p_i - mean) . c = |p_i|^2 - mean |p|^2.
    float sx = 0, sy = 0, sz = 0, sxx = 0, syy = 0, szz = 0, sxy = 0, sxz = 0, syz = 0;
    float sxxx = 0, syyy = 0, szzz = 0, sxyy = 0, sxzz = 0, sxxy = 0, syzz = 0, sxxz = 0, syyz = 0, t = 0;
    for (int i = 0; i < n; ++i) {
        const float x = points[i][0], y = points[i][1], z = points[i][2];
        sx += x;
        sy += y;
        sz += z;
        sxx += x * x;
        syy += y * y;
        szz += z * z;
        sxy += x * y;
        sxz += x * z;
        syz += y * z;
        sxxx += x * x * x;
        syyy += y * y * y;
        szzz += z * z * z;
        sxyy += x * y * y;
        sxzz += x * z * z;
        sxxy += x * x * y;
        syzz += y * z * z;
        sxxz += x * x * z;
        syyz += y * y * z;
        t += x * x + y * y + z * z;
    }
    const float fn = static_cast<float>(n);
    const float Sxx = sxx - sx * sx / fn, Syy = syy - sy * sy / fn, Szz = szz - sz * sz / fn;
    const float Sxy = sxy - sx * sy / fn, Sxz = sxz - sx * sz / fn, Syz = syz - sy * sz / fn;
    a = {{{Sxx, Sxy, Sxz}, {Sxy, Syy, Syz}, {Sxz, Syz, Szz}}};
    b = {0.5f * (sxxx - sx * t / fn + sxyy + sxzz), 0.5f * (syyy - sy * t / fn + sxxy + syzz),
         0.5f * (szzz - sz * t / fn + sxxz + syyz)};
    Vec3 x{};
    if (!cramer(a, b, x)) {
        set_vector3d_error(CENTROID_SINGULAR_MESSAGE);
        return;
    }
    centre = x;
    mean = {sx / fn, sy / fn, sz / fn};
}

}  // namespace Vector3D_Tools
