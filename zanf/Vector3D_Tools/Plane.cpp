// Planes through points: the mean plane with the uncertainties of its coefficients, and the
// plane through three points.
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Text.h"
#include "zanf/Vector3D_Tools.h"

namespace Vector3D_Tools {
namespace {

// Smallest normal single: a moment below it counts as zero in the axis-parallel test.
constexpr float TINY_MOMENT = 1.17549435e-38f;
// The Newton steps towards the smallest eigenvalue stop here at the latest and keep the last
// value; the cubic converges in a handful of steps whenever it converges at all.
constexpr int MAX_NEWTON_STEPS = 100;
// Each refinement pass recomputes the weights from the latest normal, so the fit needs several
// passes. It leaves the loop once the normal stops moving.
constexpr int MAX_REFINEMENT_PASSES = 201;
constexpr int TRIALS = 200;
// The 1000 undoes the 0.001 sigma step of the trial shifts and the 200 is TRIALS, so this factor
// must change together with either of them.
constexpr float ESD_FACTOR = 70.71068f;  // 1000 / sqrt(200)

// Next sign of the trial shifts (single-precision arithmetic throughout: the sequence
// depends on it).
bool next_sign_plus() {
    // The state lives outside the function and carries on from call to call, so the same points
    // give the same uncertainties only from the same state; Reset_Plane_Signs restores the start.
    // Example: state {1, 2, 3} sums to 6, gains 1357 as the middle value is small, becomes {2, 3,
    // 1363} and answers minus.
    std::array<float, 3>& st = Plane_Sign_State;
    float t = st[0] + st[1] + st[2];
    if (st[1] < 5.0e7f) t += 1357.0f;
    // Three values below 1e8 sum to less than 3e8, so two subtractions bring the new value back
    // below 1e8 and the state keeps its range.
    for (int i = 0; i < 2 && t >= 1.0e8f; ++i) t -= 1.0e8f;
    st = {st[1], st[2], t};
    return t >= 5.0e7f;
}

// A plane as normal . x = d. The caller's plane has the constant on the other side, hence the
// -ref.d when it is stored.
struct Fit {
    Vec3 normal{};
    float d = 0.0f;  // normal . reference point
};

// The unit normal of three points and the distance term of the plane.
Fit fit_three(const std::vector<Vec3>& p) {
    const Vec3 u = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
    const Vec3 v = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
    const Vec3 nv = Cross_Product_3D(u, v);
    const float l = norm(nv);
    Fit f;
    f.normal = {nv[0] / l, nv[1] / l, nv[2] / l};
    const Mat3 rows = {p[0], p[1], p[2]};
    // The determinant of the three points equals nv . p[0], so dividing by l gives the distance
    // term. For (1,0,0), (0,1,0), (0,0,1), nv is (1,1,1), the determinant 1 and d = 1/sqrt(3) =
    // 0.577.
    f.d = Determinant_3x3(rows) / l;
    return f;
}

// The weighted least-squares plane of more than three points; false when the smallest
// eigenvalue has no real start value.
bool fit_many(const std::vector<Vec3>& p, const std::vector<Vec3>& s, Fit& f) {
    // The first normal comes from the unweighted moments about the mean; the passes further down
    // then refine it with weights from the sigmas. On a false return f is left untouched.
    const float tol = Vector3D_Tol;
    const int n = static_cast<int>(p.size());
    const float fn = static_cast<float>(n);
    Vec3 c{0.0f, 0.0f, 0.0f};
    for (const Vec3& q : p)
        for (int k = 0; k < 3; ++k) c[k] += q[k];
    for (float& x : c) x /= fn;
    float sxx = 0, sxy = 0, sxz = 0, syy = 0, syz = 0, szz = 0;
    for (const Vec3& q : p) {
        const float x = q[0] - c[0], y = q[1] - c[1], z = q[2] - c[2];
        sxx += x * x;
        sxy += x * y;
        sxz += x * z;
        syy += y * y;
        syz += y * z;
        szz += z * z;
    }
    auto zero = [](float m) { return std::fabs(m) <= TINY_MOMENT; };
    Vec3 nv{};
    // No spread in x, and so no mixed moment with x, means all the points share one x and the
    // normal is the x axis. The next two branches do the same for y and z.
    if (zero(sxx) && zero(sxy) && zero(sxz)) {
        nv = {1.0f, 0.0f, 0.0f};
    } else if (zero(sxy) && zero(syy) && zero(syz)) {
        nv = {0.0f, 1.0f, 0.0f};
    } else if (zero(sxz) && zero(syz) && zero(szz)) {
        nv = {0.0f, 0.0f, 1.0f};
    } else {
        const float t = sxx + syy + szz;
        const float sm = sxx * syy + sxx * szz + syy * szz - sxy * sxy - sxz * sxz - syz * syz;
        const Mat3 m = {{{sxx, sxy, sxz}, {sxy, syy, syz}, {sxz, syz, szz}}};
        const float q = Determinant_3x3(m);
        // A determinant within the tolerance means the points already lie in a plane, and zero is
        // then used as the smallest eigenvalue.
        float r = 0.0f;
        if (!(std::fabs(q) < tol)) {
            const float disc = sm * sm - 4.0f * q * t;
            if (disc < 0.0f) return false;
            // Start value: the smaller root of t r^2 - sm r + q = 0, the characteristic cubic
            // without its cubic term, which matters little for a small root. Moments 4, 2 and 0.1
            // on the diagonal give t = 6.1, sm = 8.6, q = 0.8 and r = 0.1001, close to the true
            // 0.1.
            r = (sm - std::sqrt(disc)) / (2.0f * t);
            if (!(std::fabs(r) < tol)) {
                auto poly = [&](float x) { return -x * x * x + t * x * x - sm * x + q; };
                for (int step = 0; step < MAX_NEWTON_STEPS && std::fabs(poly(r)) > tol; ++step) {
                    const float deriv = -3.0f * r * r + 2.0f * t * r - sm;
                    if (deriv == 0.0f) break;
                    r = r - poly(r) / deriv;
                }
            }
        }
        // Minus the cross product of the first two rows of m - r I, hence at right angles to both.
        nv = {sxz * (syy - r) - sxy * syz, syz * (sxx - r) - sxy * sxz, sxy * sxy - (sxx - r) * (syy - r)};
        const float l = norm(nv);
        if (l > 0.0f)
            for (float& x : nv) x /= l;
    }

    Vec3 ref = c;
    std::vector<float> w(static_cast<std::size_t>(n));
    for (int pass = 0; pass < MAX_REFINEMENT_PASSES; ++pass) {
        bool plain = false;
        for (int i = 0; i < n; ++i) {
            const float ax = nv[0] * s[i][0], by = nv[1] * s[i][1], cz = nv[2] * s[i][2];
            // The variance of the point along the current normal; its inverse is the weight. With
            // normal (0,0,1) and a z sigma of 0.01 the weight is 10000 before scaling.
            const float den = ax * ax + by * by + cz * cz;
            if (!(den > 0.0f)) plain = true;
            w[i] = plain ? 1.0f : 1.0f / den;
        }
        float mean_w = 0.0f;
        // One point without a positive variance switches the whole pass to equal weights, since an
        // infinite weight would swamp the others.
        if (plain) {
            std::fill(w.begin(), w.end(), 1.0f);
        } else {
            for (float x : w) mean_w += x;
            mean_w /= fn;
            // Scaling to a mean weight of 1 keeps the determinant test below independent of the
            // overall size of the sigmas.
            for (float& x : w) x /= mean_w;
        }
        float W = 0, wx = 0, wy = 0, wz = 0, wxx = 0, wxy = 0, wxz = 0, wyy = 0, wyz = 0, wzz = 0;
        for (int i = 0; i < n; ++i) {
            const float x = p[i][0], y = p[i][1], z = p[i][2];
            W += w[i];
            wx += w[i] * x;
            wy += w[i] * y;
            wz += w[i] * z;
            wxx += w[i] * x * x;
            wxy += w[i] * x * y;
            wxz += w[i] * x * z;
            wyy += w[i] * y * y;
            wyz += w[i] * y * z;
            wzz += w[i] * z * z;
        }
        // Weighted moments about the weighted mean, obtained from the raw sums by subtracting the
        // products of the sums over W.
        const Mat3 m = {{{wxx - wx * wx / W, wxy - wx * wy / W, wxz - wx * wz / W},
                         {wxy - wx * wy / W, wyy - wy * wy / W, wyz - wy * wz / W},
                         {wxz - wx * wz / W, wyz - wy * wz / W, wzz - wz * wz / W}}};
        ref = {wx / W, wy / W, wz / W};
        // A nearly singular matrix cannot be inverted: the current normal stands, paired with the
        // plain mean.
        if (std::fabs(Determinant_3x3(m)) <= 0.1f * tol) {
            ref = c;
            break;
        }
        // One step of inverse iteration: multiplying by the inverse magnifies the part of the
        // normal along the smallest eigenvalue most.
        Vec3 nn = mat_vector(Inverse_3x3(m), nv);
        const float l = norm(nn);
        if (l > 0.0f)
            for (float& x : nn) x /= l;
        bool settled = true;
        // Absolute values are compared, so a normal that merely changed sign counts as settled.
        for (int k = 0; k < 3; ++k)
            if (!(std::fabs(std::fabs(nn[k]) - std::fabs(nv[k])) < tol)) settled = false;
        nv = nn;
        if (settled) break;
        // Not settled within the passes: the last normal with the last weighted mean.
    }
    f.normal = nv;
    f.d = dot(nv, ref);
    return true;
}

}  // namespace

void Reset_Plane_Signs() { Plane_Sign_State = Plane_Sign_Start; }

bool Points_Span_Plane(std::span<const Vec3> points) {
    if (points.size() < 3) return false;
    const Vec3& p0 = points[0];
    const auto from_first = [&](const Vec3& q) { return Vec3{q[0] - p0[0], q[1] - p0[1], q[2] - p0[2]}; };
    // The farthest point gives the best-conditioned direction of the line.
    Vec3 axis{};
    float length = 0.0f;
    for (const Vec3& q : points) {
        const Vec3 v = from_first(q);
        const float l = norm(v);
        if (l > length) {
            length = l;
            axis = v;
        }
    }
    if (!(length > Vector3D_Tol)) return false;
    // The cross product over the axis length is the distance of the point from the line. For axis
    // (10,0,0) and offset (3,2,0) it is 20 / 10 = 2.
    for (const Vec3& q : points)
        if (norm(Cross_Product_3D(from_first(q), axis)) / length > Vector3D_Tol) return true;
    return false;
}

void Get_Plane_From_Points(int npoints, std::span<const Vec3> points, std::span<const Vec3> sigmas, Vec4& plane,
                           Vec4* plane_esd, std::optional<std::string_view> code, const Mat3* metric) {
    Clear_Vector3D_Error();
    plane = {0.0f, 0.0f, 0.0f, 0.0f};
    if (plane_esd) *plane_esd = {0.0f, 0.0f, 0.0f, 0.0f};
    // The shortest of the count and the two spans rules, so neither span is read past its end; a
    // negative count ends in the error below.
    const int n = std::min<int>({npoints, static_cast<int>(points.size()), static_cast<int>(sigmas.size())});
    if (n < 3) {
        set_vector3d_error(PLANE_TOO_FEW_MESSAGE);
        return;
    }
    bool fractional = false;
    if (code) {
        const std::string c = base::adjustl(*code);
        fractional = !c.empty() && (c[0] == 'F' || c[0] == 'f');
    }
    if (fractional && !metric) {
        set_vector3d_error(PLANE_NEEDS_METRIC_MESSAGE);
        return;
    }
    std::vector<Vec3> xyz(points.begin(), points.begin() + n);
    std::vector<Vec3> sig(sigmas.begin(), sigmas.begin() + n);
    if (fractional) {
        // Absolute metric entries make the contributions to a sigma add up instead of cancelling.
        Mat3 absm{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) absm[i][j] = std::fabs((*metric)[i][j]);
        for (int i = 0; i < n; ++i) {
            xyz[i] = mat_vector(*metric, xyz[i]);
            sig[i] = mat_vector(absm, sig[i]);
        }
    }

    // Tested after the conversion, so the tolerance applies to the converted coordinates. The fits
    // divide by the length of a normal and rely on this check.
    if (!Points_Span_Plane(xyz)) {
        set_vector3d_error(PLANE_ON_A_LINE_MESSAGE);
        return;
    }

    const float limit = 0.1f * Vector3D_Tol;
    std::array<float, 4> sums{0.0f, 0.0f, 0.0f, 0.0f};
    Fit ref;
    std::vector<Vec3> shifted = xyz;
    // Trial 0 fits the unshifted points and gives the plane itself; the other 200 fit shifted
    // points and only feed the uncertainties. A failed fit in any trial clears both results.
    for (int trial = 0; trial <= TRIALS; ++trial) {
        Fit f;
        if (n == 3) {
            f = fit_three(shifted);
        } else if (!fit_many(shifted, sig, f)) {
            plane = {0.0f, 0.0f, 0.0f, 0.0f};
            if (plane_esd) *plane_esd = {0.0f, 0.0f, 0.0f, 0.0f};
            set_vector3d_error(PLANE_FAILED_MESSAGE);
            return;
        }
        if (trial == 0) {
            ref = f;
        } else {
            const std::array<float, 4> diff = {std::fabs(f.normal[0] - ref.normal[0]),
                                               std::fabs(f.normal[1] - ref.normal[1]),
                                               std::fabs(f.normal[2] - ref.normal[2]), std::fabs(f.d - ref.d)};
            // Differences up to a tenth of the tolerance are taken as rounding and left out.
            for (int k = 0; k < 4; ++k)
                if (diff[k] > limit) sums[k] += diff[k] * diff[k];
        }
        if (trial == TRIALS) break;
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < 3; ++k) {
                const float step = 0.001f * sig[i][k];
                // Shifts start from xyz each time, so they do not accumulate over the trials.
                shifted[i][k] = next_sign_plus() ? xyz[i][k] + step : xyz[i][k] - step;
            }
    }
    plane = {ref.normal[0], ref.normal[1], ref.normal[2], -ref.d};
    // The root mean square change, scaled back to a full sigma: a sum of 0.0002 gives 70.71 *
    // 0.01414 = 1. Sums up to 1e-8 are reported as zero.
    if (plane_esd)
        for (int k = 0; k < 4; ++k) (*plane_esd)[k] = sums[k] > 1.0e-8f ? ESD_FACTOR * std::sqrt(sums[k]) : 0.0f;
}

void Plane_Through_Three_Points(const Vec3& p1, const Vec3& p2, const Vec3& p3, float& a, float& b, float& c,
                                float& d) {
    // The points must not lie on a line, as l would then be zero. Swapping p2 and p3 reverses the
    // sign of all four coefficients.
    const Vec3 nv = Cross_Product_3D(Vec3{p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]},
                                     Vec3{p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]});
    const float l = norm(nv);
    a = nv[0] / l;
    b = nv[1] / l;
    c = nv[2] / l;
    // Any of the three points would serve here, as a x + b y + c z + d = 0 holds for each.
    d = -(a * p2[0] + b * p2[1] + c * p2[2]);
}

}  // namespace Vector3D_Tools
