// The points of a periodic set that lie in a transformed cell.
#include <algorithm>
#include <cmath>
#include <new>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "zanf/Geometry_Tools/Internal.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Text_Tools.h"

namespace Geometry_Tools {
namespace {

// The kept points binned by their reduced coordinates, so that a candidate is compared only
// with the points of its own bin and the bins next to it (wrapping at 0 and 1). Bins are far
// wider than the integrality tolerance, so every kept point that the lattice test could call
// equal is among them; as any equal point drops the candidate, the kept points are those of a
// scan of the whole list.
class Kept_Grid {
public:
    explicit Kept_Grid(long long expected) {
        const double tol = std::fabs(double(Numeric_Tools::Numeric_Tolerance));
        int nb = static_cast<int>(std::cbrt(double(std::max(expected, 1LL)) / 2.0));
        nb = std::clamp(nb, 1, 64);
        // A bin at least four tolerances wide; too few bins for neighbours to be distinct: one.
        if (!(tol * 4.0 * nb <= 1.0)) nb = static_cast<int>(std::clamp(1.0 / (4.0 * tol), 1.0, 64.0));
        if (nb < 3) nb = 1;
        nb_ = nb;
        head_.assign(static_cast<std::size_t>(nb) * nb * nb, -1);
    }
    // True when a kept point equals q modulo integer translations.
    bool has_equal(const Vec3& q, const std::vector<Vec3>& kept) const {
        const int b[3] = {bin(q[0]), bin(q[1]), bin(q[2])};
        const int r = nb_ == 1 ? 0 : 1;
        for (int d0 = -r; d0 <= r; ++d0)
            for (int d1 = -r; d1 <= r; ++d1)
                for (int d2 = -r; d2 <= r; ++d2) {
                    const int cell = index(b[0] + d0, b[1] + d1, b[2] + d2);
                    for (int p = head_[cell]; p >= 0; p = next_[p])
                        if (SpaceGroup_Tools::Is_Lattice_Vector_Letter(detail::sub(kept[p], q), "P")) return true;
                }
        return false;
    }
    void add(const Vec3& q, int position) {
        const int cell = index(bin(q[0]), bin(q[1]), bin(q[2]));
        if (static_cast<int>(next_.size()) <= position) next_.resize(static_cast<std::size_t>(position) + 1, -1);
        next_[position] = head_[cell];
        head_[cell] = position;
    }

private:
    int bin(float x) const {
        const double f = double(x) - std::floor(double(x));
        // A coordinate that is not finite gives no number here: the first bin.
        if (!(f >= 0.0)) return 0;
        return std::clamp(static_cast<int>(f * nb_), 0, nb_ - 1);
    }
    int index(int a, int b, int c) const {
        a = (a % nb_ + nb_) % nb_;
        b = (b % nb_ + nb_) % nb_;
        c = (c % nb_ + nb_) % nb_;
        return (a * nb_ + b) * nb_ + c;
    }
    int nb_ = 1;
    std::vector<int> head_, next_;
};

// The name of kept point k: the source name without blanks, "_" and k (I5, without its
// blanks), in 20 characters. A long source name is cut so that the number always fits.
std::string point_name(std::string_view source, int k) {
    const std::string number = base::strip(base::fmt_I(k, 5));
    std::string stem = Text_Tools::Remove_Blanks(base::trim(source));
    stem = base::trim(stem);
    const std::size_t room = Point_Name_Length - 1 - number.size();
    if (stem.size() > room) stem.resize(room);
    return base::pad(stem + "_" + number, Point_Name_Length);
}

template <class T>
void grow(std::vector<T>& array, std::size_t size, const T& value) {
    if (array.size() < size) array.resize(size, value);
}

}  // namespace

void Points_In_New_Cell(const Mat3& matrix, const Vec3& origin, const Point_Set& points, Point_Set& new_points,
                        int& singular) {
    singular = 0;
    Mat3 inverse{};
    Vector3D_Tools::Invert_Matrix_3x3(matrix, inverse, singular);
    if (singular == 1) return;

    int lo[3], hi[3];
    for (int c = 0; c < 3; ++c) {
        const float m1 = matrix[0][c], m2 = matrix[1][c], m3 = matrix[2][c];
        const float sums[7] = {m1, m2, m3, m1 + m2, m1 + m3, m2 + m3, m1 + m2 + m3};
        lo[c] = 1000;
        hi[c] = -1000;
        for (const float s : sums) {
            if (s < float(lo[c])) lo[c] = base::nint(std::min(s, 0.0f));
            if (s > float(hi[c])) hi[c] = base::nint(std::max(s, 1.0f));
        }
    }

    const int n = std::clamp(points.POINT_COUNT, 0, static_cast<int>(points.POINT_X.size()));
    long long per_point = 1;
    for (int c = 0; c < 3; ++c) per_point *= static_cast<long long>(hi[c]) - lo[c] + 1;
    Kept_Grid grid(per_point * n);
    std::vector<Vec3> kept;
    int k = 0;
    for (int i = 0; i < n; ++i) {
        const std::string_view source =
            i < static_cast<int>(points.POINT_NAME.size()) ? std::string_view(points.POINT_NAME[i]) : std::string_view();
        const Vec3& x = points.POINT_X[i];
        for (int t1 = lo[0]; t1 <= hi[0]; ++t1)
            for (int t2 = lo[1]; t2 <= hi[1]; ++t2)
                for (int t3 = lo[2]; t3 <= hi[2]; ++t3) {
                    const Vec3 p = {x[0] + float(t1), x[1] + float(t2), x[2] + float(t3)};
                    const Vec3 q = Numeric_Tools::Reduce_Into_Cell(detail::mat_t_vec(inverse, detail::sub(p, origin)));
                    if (grid.has_equal(q, kept)) continue;
                    // The caller's arrays grow when the result outgrows them: no point is lost.
                    if (static_cast<int>(std::min(new_points.POINT_X.size(), new_points.POINT_NAME.size())) <= k) {
                        const std::size_t size = std::max<std::size_t>(2 * static_cast<std::size_t>(k), 16);
                        grow(new_points.POINT_X, size, Vec3{});
                        grow(new_points.POINT_NAME, size, std::string(Point_Name_Length, ' '));
                        grow(new_points.POINT_TAG, size, 0);
                    }
                    new_points.POINT_X[k] = q;
                    new_points.POINT_NAME[k] = point_name(source, k + 1);
                    kept.push_back(q);
                    grid.add(q, k);
                    ++k;
                }
    }
    new_points.POINT_COUNT = k;
}

}  // namespace Geometry_Tools
