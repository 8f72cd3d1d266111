// Symmetry-element symbols of operators and the location texts of their fixed sets.
//
// The fixed set of x -> R x + t (after its screw or glide part is removed) is the solution
// of (R - I) x = -t, found by Vector3D_Tools::Solve_System_3x3 in a parametric form that
// Locus_Text writes as a coordinate triplet.

#include <cmath>
#include <string>

#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace SpaceGroup_Tools {

namespace {

constexpr float Tolerance = 2.0e-4f;
// The identity counts as a pure translation above this sum of translation components (the
// single real just below 0.0006).
constexpr float Identity_Bound = 5.9999997e-4f;
constexpr std::size_t Location_Length = 80;

bool negligible(float v) { return std::fabs(v) <= Tolerance; }
bool equal(float v, float w) { return std::fabs(v - w) <= Tolerance; }
bool equal(const Vec3& v, float a, float b, float c) { return equal(v[0], a) && equal(v[1], b) && equal(v[2], c); }

// Reference point of the sense test; it carries over only in a case a rotation axis never
// gives (no positive component of the second axis point).
Vec3 reference_point{};

Vec3 apply(const Rot3& r, const Vec3& v) {
    Vec3 y{};
    for (int i = 0; i < 3; ++i)
        y[i] = static_cast<float>(r[i][0]) * v[0] + static_cast<float>(r[i][1]) * v[1] +
               static_cast<float>(r[i][2]) * v[2];
    return y;
}

Rot3 product(const Rot3& a, const Rot3& b) {
    Rot3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) c[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return c;
}

Vec3 add(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 scale(const Vec3& a, float f) { return {a[0] * f, a[1] * f, a[2] * f}; }

struct Fixed_Set {
    Vec3 x0{};
    Vec3 ts{};
    std::array<int, 3> ip{};
};

// The solutions of (R - I) x = rhs.
Fixed_Set fixed_set(const Rot3& r, const Vec3& rhs) {
    Rot3 a = r;
    for (int i = 0; i < 3; ++i) a[i][i] -= 1;
    Fixed_Set f;
    Vector3D_Tools::Solve_System_3x3(a, rhs, f.x0, f.ts, f.ip);
    return f;
}

std::string location(const Fixed_Set& f) { return Locus_Text(f.x0, f.ts, f.ip, Location_Length); }
std::string point_text(const Vec3& p) { return Locus_Text(p, Vec3{}, std::array<int, 3>{}, Location_Length); }

// Sign of the turn of (R, t) about the axis: the determinant of the axis direction, a point
// P off the axis and its image, all taken from the axis point A.
float sense_determinant(const Fixed_Set& axis, const Rot3& r, const Vec3& t) {
    Vec3 a{}, b{};
    for (int i = 0; i < 3; ++i) {
        a[i] = axis.x0[i];
        const bool constant = axis.ip[i] == 0 || negligible(axis.ts[i]);
        b[i] = constant ? axis.x0[i] : axis.x0[i] + axis.ts[i];
    }
    Vec3& p = reference_point;
    if (b[0] > 0.0f) {
        p = {0.0f, 0.7f * b[1], 0.5f * b[2]};
        p[0] = -(p[1] * b[1] + p[2] * b[2]) / b[0];
    } else if (b[1] > 0.0f) {
        p = {0.5f * b[0], 0.0f, 0.7f * b[2]};
        p[1] = -(p[0] * b[0] + p[2] * b[2]) / b[1];
    } else if (b[2] > 0.0f) {
        p = {0.5f * b[0], 0.7f * b[1], 0.0f};
        p[2] = -(p[0] * b[0] + p[1] * b[1]) / b[2];
    }
    constexpr std::array<float, 3> offsets = {0.5f, 1.0f, 1.5f};
    for (int i = 0; i < 3; ++i)
        if (equal(p[i], a[i])) p[i] = p[i] * p[i] + offsets[static_cast<std::size_t>(i)];
    const Vec3 image = add(apply(r, p), t);
    const Vector3D_Tools::Mat3 m = {sub(b, a), sub(p, a), sub(image, a)};
    return Vector3D_Tools::Determinant_3x3(m);
}

// The glide letter of glide vector g.
char glide_letter(const Vec3& g) {
    char letter = 'g';
    if (equal(g, 0.5f, 0.0f, 0.0f)) letter = 'a';
    if (equal(g, 0.0f, 0.5f, 0.0f)) letter = 'b';
    if (equal(g, 0.0f, 0.0f, 0.5f)) letter = 'c';
    if (equal(g, 0.5f, 0.5f, 0.0f) || equal(g, 0.0f, 0.5f, 0.5f) || equal(g, 0.5f, 0.0f, 0.5f) ||
        equal(g, 0.5f, 0.5f, 0.5f) || equal(g, -0.5f, 0.5f, 0.5f) || equal(g, 0.5f, -0.5f, 0.5f) ||
        equal(g, 0.5f, 0.5f, -0.5f))
        letter = 'n';
    Vec3 h{};
    for (int i = 0; i < 3; ++i) {
        h[i] = Numeric_Tools::Reduce_Translation(g[i]);
        if (h[i] > 0.5f) h[i] -= 1.0f;
    }
    auto quarter = [](float v) { return equal(std::fabs(v), 0.25f); };
    const bool d_face = (equal(h[0], 0.25f) && quarter(h[1]) && negligible(h[2])) ||
                        (negligible(h[0]) && equal(h[1], 0.25f) && quarter(h[2])) ||
                        (quarter(h[0]) && negligible(h[1]) && equal(h[2], 0.25f));
    const bool d_body = quarter(h[0]) && quarter(h[1]) && quarter(h[2]) && !equal(h, -0.25f, -0.25f, -0.25f);
    if (d_face || d_body) letter = 'd';
    return letter;
}

std::string order_text(int k) { return std::to_string(k); }

}  // namespace

std::string Locus_Text(const Vec3& x0, const Vec3& ts, const std::array<int, 3>& ip, std::size_t length) {
    // A line given with half coefficients is written with whole ones.
    Vec3 d = ts;
    for (int i = 0; i < 3; ++i)
        if (Text_Tools::Real_To_Fraction_Text(ts[i]).find("1/2") != std::string::npos) {
            d = scale(ts, 2.0f);
            break;
        }
    static constexpr std::array<char, 3> letters = {'x', 'y', 'z'};
    std::string text;
    for (int i = 0; i < 3; ++i) {
        if (negligible(d[i])) {
            std::string c = base::trim(Text_Tools::Real_To_Fraction_Text(x0[i]));
            if (!c.empty() && c.front() == '+') c.erase(0, 1);
            text += c;
        } else {
            std::string c = base::trim(Text_Tools::Real_To_Fraction_Text(d[i]));
            if (equal(std::fabs(d[i]), 1.0f)) {
                if (c.rfind("+1", 0) == 0)
                    c.erase(0, 2);
                else if (c.rfind("-1", 0) == 0)
                    c = "-";
            } else if (!c.empty() && c.front() == '+') {
                c.erase(0, 1);
            }
            text += c;
            if (ip[i] >= 1 && ip[i] <= 3) text += letters[static_cast<std::size_t>(ip[i] - 1)];
            if (!negligible(x0[i])) text += base::trim(Text_Tools::Real_To_Fraction_Text(x0[i]));
        }
        if (i < 2) text += ",";
    }
    std::string result = base::trim(Text_Tools::Remove_Blanks(text));
    if (result.size() > length) result.resize(length);
    return result;
}

std::string Symbol_Of_SymOp(const Rot3& rotation, const Vec3& translation, std::size_t length) {
    const Rot3& r = rotation;
    const Vec3& t = translation;
    const int k = Rotation_Type(r);
    Clear_Sym_Error();
    std::string text;
    switch (k) {
        case 1:
            if (std::fabs(t[0]) + std::fabs(t[1]) + std::fabs(t[2]) <= Identity_Bound)
                text = "1";
            else
                text = "t (" + point_text(t) + ")";
            break;
        case -1:
            text = "-1 " + point_text(scale(t, 0.5f));
            break;
        case -2: {
            const Vec3 s = add(apply(r, t), t);
            if (negligible(s[0]) && negligible(s[1]) && negligible(s[2])) {
                text = "m " + location(fixed_set(r, scale(t, -1.0f)));
            } else {
                const Vec3 g = scale(s, 0.5f);
                const std::string plane = location(fixed_set(r, scale(sub(t, g), -1.0f)));
                const char letter = glide_letter(g);
                if (letter == 'a' || letter == 'b' || letter == 'c')
                    text = std::string(1, letter) + " " + plane;
                else
                    text = std::string(1, letter) + " (" + point_text(g) + ") " + plane;
            }
            break;
        }
        case 2: case 3: case 4: case 6: {
            // The translation of the operator applied k times.
            Vec3 s = t, power = t;
            for (int j = 1; j < k; ++j) {
                power = apply(r, power);
                s = add(s, power);
            }
            const bool screw = !(negligible(s[0]) && negligible(s[1]) && negligible(s[2]));
            const Vec3 w = scale(s, 1.0f / static_cast<float>(k));
            const Fixed_Set axis = fixed_set(r, scale(screw ? sub(t, w) : t, -1.0f));
            text = order_text(k);
            if (k > 2) text += sense_determinant(axis, r, t) > 0.0f ? '+' : '-';
            text += ' ';
            if (screw) text += "(" + point_text(w) + ") ";
            text += location(axis);
            break;
        }
        case -3: case -4: case -6: {
            const Fixed_Set centre = fixed_set(r, scale(t, -1.0f));
            const Fixed_Set axis = fixed_set(product(r, r), scale(add(apply(r, t), t), -1.0f));
            text = order_text(k);
            text += sense_determinant(axis, r, t) > 0.0f ? '-' : '+';
            text += " " + location(axis) + "; " + point_text(centre.x0);
            break;
        }
        default:
            break;
    }
    if (text.size() > length) text.resize(length);
    return text;
}

}  // namespace SpaceGroup_Tools
