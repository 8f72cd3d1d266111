// Point sets: polyhedron volume, barycentre and the point equidistant from a set of points.
#include <array>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "zanf/Vector3D_Tools.h"
#include "zanf/Vector3D_Tools/Internal.h"

namespace Vector3D_Tools {
namespace {

Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

}  // namespace

namespace detail {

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

}  // namespace detail

namespace {

using detail::face_area;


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

// ---- polyhedron volume ------------------------------------------------------------------
//
// The faces are the planes through three vertices with no vertex beyond them. Trying every
// triple against every vertex grows with the fourth power of the vertex count, so the faces
// are found by wrapping the hull instead: from one face, across each edge of its polygon,
// the neighbouring face is the plane through that edge turned least away from the face,
// found by one scan of the vertices. The wrap works in double precision with its own
// tolerance (a millionth of the largest distance from the centre); it only says where the
// faces are and which vertices each one holds. Each face is then judged by the face test on
// its plane (no other vertex beyond it, the centre not in it) and measured in single
// precision: from the plane of its three
// lowest-numbered vertices, as the test draws it, when that plane holds exactly the face's
// own vertices; on its own plane otherwise (its lowest vertices lie on a line or coincide,
// or the test's tolerance would blur it with a neighbouring face that is nearly in its
// plane), so that every face of the hull is counted once. The faces are summed in the order
// of their three lowest vertices.

// The contribution of the plane through vertices i < j < k: its polygon area times its
// distance from the centre, over 3, when no vertex lies beyond it and i, j, k are its three
// lowest-numbered vertices; nothing otherwise (three vertices on a line span no plane, a
// plane through the centre counts nothing). members receives the vertices of the plane,
// i, j, k first; face is work space.
std::optional<float> triple_face(const std::vector<Vec3>& p, int i, int j, int k, std::vector<Vec3>& face,
                                 std::vector<int>& members) {
    const Vec3 nv = Cross_Product_3D(minus(p[j], p[i]), minus(p[k], p[i]));
    const float ln = norm(nv);
    if (!(ln > 0.0f)) return std::nullopt;
    const Vec3 un = {nv[0] / ln, nv[1] / ln, nv[2] / ln};
    const float g = dot(p[i], nv) / ln;
    const float h = std::fabs(g);
    if (h < 1.0e-5f) return std::nullopt;
    face.assign({p[i], p[j], p[k]});
    members.assign({i, j, k});
    const int n = static_cast<int>(p.size());
    for (int m = 0; m < n; ++m) {
        if (m == i || m == j || m == k) continue;
        const float kk = dot(minus(p[i], p[m]), un) * g;
        if (kk < -0.001f) return std::nullopt;
        if (std::fabs(kk) < 0.001f) {
            if (m < k) return std::nullopt;  // the plane belongs to a lower triple
            face.push_back(p[m]);
            members.push_back(m);
        }
    }
    const float area = face.size() == 3 ? ln / 2.0f : face_area(face, un);
    return area * h / 3.0f;
}

using DVec = std::array<double, 3>;

DVec dsub(const DVec& a, const DVec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double ddot(const DVec& a, const DVec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
DVec dcross(const DVec& a, const DVec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
DVec dunit(const DVec& a) {
    const double l = std::sqrt(ddot(a, a));
    return {a[0] / l, a[1] / l, a[2] / l};
}

// A face of the wrap: its outward unit normal, a vertex on it, its vertices (within the wrap
// tolerance, ascending) and the corners of its polygon, counter-clockwise seen from outside.
struct WrapFace {
    DVec normal;
    int at = 0;
    std::vector<int> members;
    std::vector<int> corners;
};

class HullWrap {
public:
    HullWrap(const std::vector<Vec3>& p) {
        double reach = 0.0;
        for (const Vec3& v : p) {
            q_.push_back({v[0], v[1], v[2]});
            const double r2 = ddot(q_.back(), q_.back());
            if (std::isfinite(r2)) reach = std::max(reach, std::sqrt(r2));
        }
        eps_ = 1.0e-6 * reach;
        // Vertices closer than the tolerance are one point of the hull: the lowest-numbered
        // stands for them all. A vertex without finite coordinates takes no part (the face
        // test never finds it in a plane nor beyond one).
        for (int m = 0; m < static_cast<int>(q_.size()); ++m) {
            int same_as = m;
            if (!std::isfinite(ddot(q_[m], q_[m]))) {
                same_as = -1;
            } else {
                for (const int r : reps_) {
                    const DVec d = dsub(q_[m], q_[r]);
                    if (ddot(d, d) <= eps_ * eps_) {
                        same_as = r;
                        break;
                    }
                }
            }
            if (same_as == m) reps_.push_back(m);
            rep_of_.push_back(same_as);
        }
    }

    // The vertex that stands for vertex m in the wrap; -1 for none.
    int rep_of(int m) const { return rep_of_[static_cast<std::size_t>(m)]; }

    // Every face of the hull; none when the vertices lie on one line (or in one point).
    std::vector<WrapFace> faces() {
        std::vector<WrapFace> found;
        if (reps_.size() < 3 || !(eps_ > 0.0)) return found;
        std::optional<WrapFace> first = first_face();
        if (!first) return found;
        std::set<std::vector<int>> known;
        std::unordered_set<std::uint64_t> crossed;
        auto edge = [](int a, int b) {
            return static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32 | static_cast<std::uint32_t>(b);
        };
        known.insert(first->members);
        found.push_back(std::move(*first));
        // A hull of V vertices has at most 2 V - 4 faces; far more would mean the wrap going
        // round in circles on rounding, and it stops there.
        const std::size_t most = 8 * reps_.size() + 16;
        for (std::size_t f = 0; f < found.size() && found.size() < most; ++f) {
            const std::vector<int> corners = found[f].corners;
            const DVec normal = found[f].normal;
            for (std::size_t c = 0; c < corners.size(); ++c) {
                const int a = corners[c], b = corners[(c + 1) % corners.size()];
                if (!crossed.insert(edge(a, b)).second) continue;
                const DVec e = dunit(dsub(q_[b], q_[a]));
                std::optional<WrapFace> next = turn(a, e, normal);
                if (!next || !known.insert(next->members).second) continue;
                outline(*next, e);
                crossed.insert(edge(b, a));
                found.push_back(std::move(*next));
            }
        }
        return found;
    }

private:
    // The plane through the axis at vertex a along unit e, turned from the supporting plane
    // of outward normal n (which holds the axis) about the axis until it meets a vertex; the
    // vertices on the axis are passed over. None when every vertex lies on the axis.
    std::optional<WrapFace> turn(int a, const DVec& e, const DVec& n) const {
        const DVec right = dcross(e, n);
        // Each vertex as (x, y) across the axis: x along right, y down from the plane (never
        // above it but by rounding). The turn angle is atan2(y, x), in [0, pi]: two angles
        // below pi are ordered by the sign of their cross product, and pi (y = 0, x < 0)
        // comes last. The least angle wins; of equal ones the vertex farthest from the axis.
        int best = -1;
        double best_len2 = 0.0, best_x = 0.0, best_y = 0.0;
        bool best_back = false;
        const double eps2 = eps_ * eps_;
        for (const int m : reps_) {
            DVec d = dsub(q_[m], q_[a]);
            const double along = ddot(d, e);
            for (int k = 0; k < 3; ++k) d[k] -= along * e[k];
            const double len2 = ddot(d, d);
            if (len2 <= eps2) continue;
            const double x = ddot(d, right);
            const double y = std::max(0.0, -ddot(d, n));
            const bool back = y == 0.0 && x < 0.0;
            bool take = best < 0;
            if (!take) {
                if (back != best_back) {
                    take = best_back;
                } else {
                    const double cross = best_x * y - best_y * x;  // < 0: m turns less
                    take = cross < 0.0 || (cross == 0.0 && len2 > best_len2);
                }
            }
            if (take) {
                best = m;
                best_len2 = len2;
                best_x = x;
                best_y = y;
                best_back = back;
            }
        }
        if (best < 0) return std::nullopt;
        const double len = std::sqrt(best_len2);
        DVec normal{};
        for (int k = 0; k < 3; ++k) normal[k] = (best_y * right[k] + best_x * n[k]) / len;
        return plane_face(a, dunit(normal));
    }

    // The face of the plane through vertex a with outward unit normal n: its vertices, not
    // yet its polygon.
    WrapFace plane_face(int a, const DVec& n) const {
        WrapFace f;
        f.normal = n;
        f.at = a;
        for (const int m : reps_)
            if (std::fabs(ddot(dsub(q_[m], q_[a]), n)) <= eps_) f.members.push_back(m);
        return f;
    }

    // The corners of the polygon of face f, e being a unit vector in its plane.
    void outline(WrapFace& f, const DVec& e) const {
        const DVec e2 = dcross(f.normal, e);
        std::vector<std::pair<std::array<double, 2>, int>> pts;
        for (const int m : f.members) {
            const DVec d = dsub(q_[m], q_[f.at]);
            pts.push_back({{ddot(d, e), ddot(d, e2)}, m});
        }
        std::sort(pts.begin(), pts.end());
        using P2 = std::array<double, 2>;
        auto turn2 = [](const P2& o, const P2& u, const P2& v) {
            return (u[0] - o[0]) * (v[1] - o[1]) - (u[1] - o[1]) * (v[0] - o[0]);
        };
        // Monotone chain: corners only, counter-clockwise.
        std::vector<std::size_t> h(2 * pts.size() + 1);
        std::size_t k = 0;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            while (k >= 2 && turn2(pts[h[k - 2]].first, pts[h[k - 1]].first, pts[i].first) <= 0.0) --k;
            h[k++] = i;
        }
        for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
            while (k >= t && turn2(pts[h[k - 2]].first, pts[h[k - 1]].first, pts[i].first) <= 0.0) --k;
            h[k++] = i;
        }
        if (k > 0) --k;
        f.corners.clear();
        if (k >= 3)
            for (std::size_t i = 0; i < k; ++i) f.corners.push_back(pts[h[i]].second);
    }

    // A first face: the plane x = smallest x holds the lowest vertex; turned about a line
    // through it, then, when it meets only a line of vertices, about that line.
    std::optional<WrapFace> first_face() const {
        int low = reps_.front();
        for (const int m : reps_)
            if (q_[m] < q_[low]) low = m;
        const DVec up = {0.0, 0.0, 1.0};
        std::optional<WrapFace> f = turn(low, up, {-1.0, 0.0, 0.0});
        if (!f) return f;
        outline(*f, up);
        if (!f->corners.empty()) return f;
        int far = -1;
        double far_len = 0.0;
        for (const int m : f->members) {
            const DVec d = dsub(q_[m], q_[low]);
            if (ddot(d, d) > far_len) {
                far_len = ddot(d, d);
                far = m;
            }
        }
        if (far < 0) return std::nullopt;
        const DVec e = dunit(dsub(q_[far], q_[low]));
        f = turn(low, e, f->normal);
        if (!f) return f;
        outline(*f, e);
        if (f->corners.empty()) return std::nullopt;
        return f;
    }

    std::vector<DVec> q_;
    std::vector<int> reps_;
    std::vector<int> rep_of_;
    double eps_ = 0.0;
};

// One counted face: its three lowest-numbered vertices (the order of the sum) and its
// contribution.
struct CountedFace {
    std::array<int, 3> key;
    float volume;
    bool operator<(const CountedFace& o) const { return key < o.key; }
};

float sum_of_faces(const std::vector<Vec3>& p) {
    const int n = static_cast<int>(p.size());
    HullWrap wrap(p);
    std::vector<CountedFace> counted;
    std::vector<Vec3> work;
    std::vector<int> in_plane, own, of_triple;
    std::vector<char> mark(p.size(), 0);
    auto mine = [&](int m) {
        const int r = wrap.rep_of(m);
        return r >= 0 && mark[static_cast<std::size_t>(r)] != 0;
    };
    for (const WrapFace& f : wrap.faces()) {
        // The face test on the wrap plane, as on the plane of three vertices.
        const Vec3 un = {static_cast<float>(f.normal[0]), static_cast<float>(f.normal[1]),
                         static_cast<float>(f.normal[2])};
        const Vec3& pa = p[f.at];
        const float g = dot(pa, un);
        const float h = std::fabs(g);
        if (h < 1.0e-5f) continue;
        // The face's own vertices, duplicates included.
        for (const int m : f.members) mark[static_cast<std::size_t>(m)] = 1;
        own.clear();
        for (int m = 0; m < n; ++m)
            if (mine(m)) own.push_back(m);
        // Its own vertices lie in it whatever the rounding of the test (which, on large
        // coordinates, reaches its tolerance); any other vertex beyond it means a face seen
        // from the far side of its plane.
        bool beyond = false;
        in_plane.clear();
        for (int m = 0; m < n && !beyond; ++m) {
            const float kk = dot(minus(pa, p[m]), un) * g;
            if (kk < -0.001f && !mine(m)) beyond = true;
            else if (m == f.at || std::fabs(kk) < 0.001f) in_plane.push_back(m);
        }
        for (const int m : f.members) mark[static_cast<std::size_t>(m)] = 0;
        if (beyond || own.size() < 3) continue;
        const std::array<int, 3> key = {own[0], own[1], own[2]};
        // A face whose plane the test draws from its three lowest vertices, with just its own
        // vertices in it, is measured that way; a face the test would blur with a neighbour
        // lying within its tolerance, or whose lowest vertices lie on a line, is measured on
        // its own plane, so that every face of the hull is counted once.
        if (in_plane == own) {
            const std::optional<float> v = triple_face(p, key[0], key[1], key[2], work, of_triple);
            std::sort(of_triple.begin(), of_triple.end());
            if (v && of_triple == own) {
                counted.push_back({key, *v});
                continue;
            }
        }
        work.clear();
        for (const int m : own) work.push_back(p[m]);
        counted.push_back({key, face_area(work, un) * h / 3.0f});
    }
    std::sort(counted.begin(), counted.end());
    float volume = 0.0f;
    for (const CountedFace& c : counted) volume += c.volume;
    return volume;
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
    return sum_of_faces(p);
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
