// Rotation matrices from Euler angles and about the Cartesian axes, the reduction of angles
// and fractional coordinates, and point sets.
#include <cmath>
#include <new>

#include "zanf/Geometry_Tools/Internal.h"

namespace Geometry_Tools {
namespace {

// Only the first character of code counts: 'D' or 'd' means degrees, while an absent, empty or
// other code leaves the angle as radians. The product is formed in double and rounded to float
// once.
float to_radians(float a, std::optional<std::string_view> code) {
    if (code && !code->empty() && ((*code)[0] == 'D' || (*code)[0] == 'd'))
        return static_cast<float>(double(a) * (3.141592653589793 / 180.0));
    return a;
}

}  // namespace

// Equals Z(a1) * Y(a2) * Z(a3) in terms of the axis matrices below, so on a column vector the a3
// turn acts first. The one code applies to all three angles. With a2 = 0 the result depends only
// on a1 + a3.
Mat3 Euler_Rotation_Matrix(float a1, float a2, float a3, std::optional<std::string_view> code) {
    a1 = to_radians(a1, code);
    a2 = to_radians(a2, code);
    a3 = to_radians(a3, code);
    const float c1 = std::cos(a1), s1 = std::sin(a1), c2 = std::cos(a2), s2 = std::sin(a2);
    const float c3 = std::cos(a3), s3 = std::sin(a3);
    return {{{c1 * c2 * c3 - s1 * s3, -c1 * c2 * s3 - s1 * c3, c1 * s2},
             {s1 * c2 * c3 + c1 * s3, -s1 * c2 * s3 + c1 * c3, s1 * s2},
             {-s2 * c3, s2 * s3, c2}}};
}

// For column vectors: 90 degrees takes y to z.
Mat3 Rotation_Matrix_X(float a, std::optional<std::string_view> code) {
    a = to_radians(a, code);
    const float c = std::cos(a), s = std::sin(a);
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}

// 90 degrees takes z to x, which is why the minus sign sits below the diagonal here and above it
// for X and Z.
Mat3 Rotation_Matrix_Y(float a, std::optional<std::string_view> code) {
    a = to_radians(a, code);
    const float c = std::cos(a), s = std::sin(a);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}

Mat3 Rotation_Matrix_Z(float a, std::optional<std::string_view> code) {
    a = to_radians(a, code);
    const float c = std::cos(a), s = std::sin(a);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}

// fmod keeps the sign of its dividend, so three full turns are added first; for x from -6 pi
// upwards the result then lies between -pi and pi. For example 4.0 becomes 22.85, leaves 4.0 and
// returns -2.283.
float Reduce_Angle_Rad(float x) {
    constexpr double PI = 3.141592653589793;
    constexpr double TWO_PI = 6.283185307179586;
    constexpr double SIX_PI = 18.84955592153876;
    const float r = static_cast<float>(std::fmod(double(x) + SIX_PI, TWO_PI));
    if (double(r) > PI) return static_cast<float>(double(r) - TWO_PI);
    return r;
}

std::vector<float> Reduce_Angle_Rad(std::span<const float> x) {
    std::vector<float> out(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) out[i] = Reduce_Angle_Rad(x[i]);
    return out;
}

// The added 10 makes the truncation act as a floor for x >= -10: -0.25 becomes 9.75 and returns
// 0.75.
float Reduce_Fraction(float x) {
    const float a = x + 10.0f;
    return a - std::trunc(a);
}

std::vector<float> Reduce_Fraction(std::span<const float> x) {
    std::vector<float> out(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) out[i] = Reduce_Fraction(x[i]);
    return out;
}

// status is 0 on success, 1 for n <= 0 (points left untouched) and 2 when an allocation fails. An
// array that already has elements keeps its size whatever n is; its contents are still reset.
void Make_Point_Set(int n, Point_Set& points, int& status) {
    if (n <= 0) {
        status = 1;
        return;
    }
    status = 0;
    auto make = [&](auto& array, auto value) {
        if (!array.empty()) return;
        try {
            array.assign(static_cast<std::size_t>(n), value);
        } catch (const std::bad_alloc&) {
            // The remaining arrays are still tried, and a later success does not overwrite status
            // 2.
            array.clear();
            status = 2;
        }
    };
    make(points.POINT_NAME, std::string(Point_Name_Length, ' '));
    make(points.POINT_TAG, 0);
    make(points.POINT_X, Vec3{});
    for (std::string& s : points.POINT_NAME) s.assign(Point_Name_Length, ' ');
    for (int& t : points.POINT_TAG) t = 0;
    for (Vec3& x : points.POINT_X) x = {0, 0, 0};
    points.POINT_COUNT = 0;
}

// Swapping with an empty temporary gives the memory back, which clear() need not do. The empty
// arrays also let Make_Point_Set allocate for a new n.
void Free_Point_Set(Point_Set& points) {
    std::vector<std::string>().swap(points.POINT_NAME);
    std::vector<int>().swap(points.POINT_TAG);
    std::vector<Vec3>().swap(points.POINT_X);
}

}  // namespace Geometry_Tools
