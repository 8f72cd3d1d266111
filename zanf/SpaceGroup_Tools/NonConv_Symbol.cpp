// The symmetry-element text of one operator in the form the generalized symbol uses, and the
// generalized symbol of a short list of generator texts.
//
// Fixed sets are solved by Vector3D_Tools::Solve_System_3x3 and written by Locus_Text; a
// point is a fixed set without free parameter.

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace SpaceGroup_Tools {

namespace {

constexpr float Tolerance = 2.0e-4f;
constexpr float Identity_Tolerance = 6.0e-4f;
constexpr std::size_t Element_Length = 80;

bool near(float v, float w) { return std::fabs(v - w) <= Tolerance; }
bool near(const Vec3& v, float a, float b, float c) { return near(v[0], a) && near(v[1], b) && near(v[2], c); }
bool all_negligible(const Vec3& v) {
    return std::fabs(v[0]) <= Tolerance && std::fabs(v[1]) <= Tolerance && std::fabs(v[2]) <= Tolerance;
}

Vec3 times(const Rot3& r, const Vec3& v) {
    Vec3 y{};
    for (int i = 0; i < 3; ++i)
        y[i] = static_cast<float>(r[i][0]) * v[0] + static_cast<float>(r[i][1]) * v[1] +
               static_cast<float>(r[i][2]) * v[2];
    return y;
}

Vec3 plus(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 scaled(const Vec3& a, float f) { return {a[0] * f, a[1] * f, a[2] * f}; }

struct Solution {
    Vec3 point{};
    Vec3 direction{};
    std::array<int, 3> free{};
};

// The solutions of (A - I) x = rhs.
Solution solve_shifted(Rot3 a, const Vec3& rhs) {
    for (int i = 0; i < 3; ++i) a[i][i] -= 1;
    Solution s;
    Vector3D_Tools::Solve_System_3x3(a, rhs, s.point, s.direction, s.free);
    return s;
}

std::string location(const Solution& s) { return Locus_Text(s.point, s.direction, s.free, Element_Length); }
std::string point_text(const Vec3& p) { return Locus_Text(p, Vec3{}, std::array<int, 3>{}, Element_Length); }

// The sign of the turn of x -> R x + t about the axis: the determinant of the axis
// direction q - p, of s - p and of s' - p, with p, q the axis points at parameter 0 and 1, s
// a point off the axis and s' its image. s is chosen from q alone, so the answer never
// depends on an earlier call.
float turn_determinant(const Solution& axis, const Rot3& r, const Vec3& t) {
    Vec3 p{0.0f, 0.0f, 0.0f};
    Vec3 q{1.0f, 1.0f, 1.0f};
    for (int c = 0; c < 3; ++c) {
        const int k = axis.free[static_cast<std::size_t>(c)];
        if (k >= 1 && k <= 3) {
            p[c] = axis.point[c] + axis.direction[c] * p[k - 1];
            q[c] = axis.point[c] + axis.direction[c] * q[k - 1];
        } else {
            p[c] = q[c] = axis.point[c];
        }
    }
    // The first positive coordinate of q builds s with s . q = 0; without one, the first
    // coordinate clearly away from zero does; with neither, s starts at the origin.
    int i = -1;
    for (int c = 0; c < 3 && i < 0; ++c)
        if (q[c] > 0.0f) i = c;
    for (int c = 0; c < 3 && i < 0; ++c)
        if (std::fabs(q[c]) > Tolerance) i = c;
    Vec3 s{};
    if (i == 0) {
        s[1] = 0.7f * q[1];
        s[2] = 0.5f * q[2];
        s[0] = -(q[1] * s[1] + q[2] * s[2]) / q[0];
    } else if (i == 1) {
        s[0] = 0.5f * q[0];
        s[2] = 0.7f * q[2];
        s[1] = -(q[0] * s[0] + q[2] * s[2]) / q[1];
    } else if (i == 2) {
        s[0] = 0.5f * q[0];
        s[1] = 0.7f * q[1];
        s[2] = -(q[0] * s[0] + q[1] * s[1]) / q[2];
    }
    constexpr std::array<float, 3> shifts = {0.5f, 1.0f, 1.5f};
    for (int c = 0; c < 3; ++c)
        if (std::fabs(s[c] - p[c]) <= Tolerance) s[c] = s[c] * s[c] + shifts[static_cast<std::size_t>(c)];
    const Vec3 image = plus(times(r, s), t);
    const Mat3 m = {minus(q, p), minus(s, p), minus(image, p)};
    return Vector3D_Tools::Determinant_3x3(m);
}

// The letter of a glide plane with glide vector g: a, b, c, n or d, otherwise g.
char glide_letter(const Vec3& g) {
    char letter = 'g';
    if (near(g, 0.5f, 0.0f, 0.0f)) letter = 'a';
    if (near(g, 0.0f, 0.5f, 0.0f)) letter = 'b';
    if (near(g, 0.0f, 0.0f, 0.5f)) letter = 'c';
    static constexpr std::array<Vec3, 7> n_vectors = {{{0.5f, 0.5f, 0.0f},
                                                       {0.0f, 0.5f, 0.5f},
                                                       {0.5f, 0.0f, 0.5f},
                                                       {0.5f, 0.5f, 0.5f},
                                                       {-0.5f, 0.5f, 0.5f},
                                                       {0.5f, -0.5f, 0.5f},
                                                       {0.5f, 0.5f, -0.5f}}};
    for (const Vec3& v : n_vectors)
        if (near(g, v[0], v[1], v[2])) letter = 'n';
    // The d test looks at g brought into (-1/2, 1/2].
    Vec3 w{};
    for (int c = 0; c < 3; ++c) {
        w[c] = Numeric_Tools::Reduce_Translation(g[c]);
        if (w[c] > 0.5f) w[c] -= 1.0f;
    }
    constexpr float q = 0.25f;
    static constexpr std::array<Vec3, 13> d_vectors = {{{q, q, 0.0f},
                                                        {q, -q, 0.0f},
                                                        {0.0f, q, q},
                                                        {0.0f, q, -q},
                                                        {q, 0.0f, q},
                                                        {-q, 0.0f, q},
                                                        {q, q, q},
                                                        {-q, q, q},
                                                        {q, -q, q},
                                                        {q, q, -q},
                                                        {-q, -q, q},
                                                        {-q, q, -q},
                                                        {q, -q, -q}}};
    for (const Vec3& v : d_vectors)
        if (near(w, v[0], v[1], v[2])) letter = 'd';
    return letter;
}

}  // namespace

std::string Symmetry_Element_Of_SymOp(const Rot3& rotation, const Vec3& translation) {
    const Rot3& r = rotation;
    const Vec3& t = translation;
    const int type = Rotation_Type(r);
    Clear_Sym_Error();
    std::string text;
    switch (type) {
        case 1:
            if (std::fabs(t[0]) + std::fabs(t[1]) + std::fabs(t[2]) <= Identity_Tolerance)
                text = "1";
            else
                text = "t (" + point_text(t) + ")";
            break;
        case -1:
            text = "-1 " + point_text(scaled(t, 0.5f));
            break;
        case -2: {
            // The plane is located with its glide part taken off, also when that part is
            // within the tolerance of zero and the plane is called a mirror: a system with
            // such a remainder has no solution.
            const Vec3 g = scaled(plus(times(r, t), t), 0.5f);
            const std::string plane = location(solve_shifted(r, scaled(minus(t, g), -1.0f)));
            if (all_negligible(scaled(g, 2.0f))) {
                text = "m " + plane;
                break;
            }
            const char letter = glide_letter(g);
            text = std::string(1, letter) + " ";
            if (letter == 'n' || letter == 'd' || letter == 'g') text += "(" + point_text(g) + ") ";
            text += plane;
            break;
        }
        case 2: case 3: case 4: case 6: {
            // The translation after `type` applications of the operator; its mean is the
            // screw part, taken off before the axis is located (as for the planes, also when
            // it is within the tolerance of zero and the axis is a plain rotation axis).
            Vec3 s = t, power = t;
            for (int j = 1; j < type; ++j) {
                power = times(r, power);
                s = plus(s, power);
            }
            const bool screw = !all_negligible(s);
            const Vec3 v = scaled(s, 1.0f / static_cast<float>(type));
            const Solution axis = solve_shifted(r, scaled(minus(t, v), -1.0f));
            text = std::to_string(type);
            if (type != 2) text += turn_determinant(axis, r, t) > 0.0f ? '+' : '-';
            if (screw) text += " (" + point_text(v) + ")";
            text += " " + location(axis);
            break;
        }
        case -3: case -4: case -6: {
            const Solution centre = solve_shifted(r, scaled(t, -1.0f));
            Rot3 r2{};
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) r2[i][j] = r[i][0] * r[0][j] + r[i][1] * r[1][j] + r[i][2] * r[2][j];
            const Solution axis = solve_shifted(r2, scaled(plus(t, times(r, t)), -1.0f));
            text = std::to_string(type);
            text += turn_determinant(axis, r, t) > 0.0f ? '-' : '+';
            text += " " + location(axis) + "; " + location(centre);
            break;
        }
        default:
            break;
    }
    if (text.size() > Element_Length) text.resize(Element_Length);
    return text;
}

std::string Generalized_Symbol_Of_Generators(std::span<const std::string> generators, int n, std::size_t length) {
    const int given = static_cast<int>(std::clamp<std::ptrdiff_t>(n, 0, std::ssize(generators)));

    // Lattice part, from the first text.
    std::string out;
    if (given > 0) {
        const std::string_view first = generators[0];
        for (std::string_view part : {"-I", "-A", "-B", "-C", "-R", "-F", "-Z", "-P"})
            if (first.find(part) != std::string_view::npos) {
                out = part;
                break;
            }
        if (out.empty())
            for (std::string_view part : {"I", "A", "B", "C", "R", "F", "P", "Z"})
                if (first.find(part) != std::string_view::npos) {
                    out = part;
                    break;
                }
    }
    const bool lattice_part = !out.empty();
    char letter = lattice_part ? out.back() : 'P';
    const int start = lattice_part ? 1 : 0;

    // The generators read; the list keeps room for Max_Symbol_Generators of them and the
    // texts beyond are refused (reported once the symbol is written).
    const int wanted = given - start;
    const int m = std::clamp(wanted, 0, Max_Symbol_Generators);
    std::vector<Rot3> rot(static_cast<std::size_t>(m));
    std::vector<Vec3> tra(static_cast<std::size_t>(m));
    for (int k = 0; k < m; ++k)
        Read_SymOp_Text(generators[static_cast<std::size_t>(start + k)], 1, rot[static_cast<std::size_t>(k)],
                        tra[static_cast<std::size_t>(k)]);

    const Rot3 unit = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const Rot3 minus_unit = {{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
    const Rot3 zero{};

    // Without a lattice part, pure translations among the generators are the centring.
    if (!lattice_part) {
        std::vector<Vec3> list(static_cast<std::size_t>(Max_Centring_Vectors));
        int count = 0;
        for (int k = 0; k < m; ++k)
            if (rot[static_cast<std::size_t>(k)] == unit) {
                list[static_cast<std::size_t>(count++)] = tra[static_cast<std::size_t>(k)];
                rot[static_cast<std::size_t>(k)] = zero;
            }
        if (count > 0) Complete_Centring_Vectors(count, list, letter);
    }

    // The first inversion generator: "-" before the letter at the origin, a centre part
    // elsewhere.
    std::string centre;
    bool inversion = false;
    for (int k = 0; k < m && !inversion; ++k)
        if (rot[static_cast<std::size_t>(k)] == minus_unit) {
            inversion = true;
            const Vec3 w = tra[static_cast<std::size_t>(k)];
            rot[static_cast<std::size_t>(k)] = zero;
            if (std::fabs(w[0]) + std::fabs(w[1]) + std::fabs(w[2]) < Tolerance) {
                out = std::string("-") + letter;
            } else {
                centre = "-1" + Text_Tools::FRAC_TRANS_2DIG(scaled(w, 0.5f));
                if (!lattice_part) out = std::string(1, letter);
            }
        }
    if (!inversion && !lattice_part) out = std::string(1, letter);

    for (int k = 0; k < m; ++k) {
        const Rot3& r = rot[static_cast<std::size_t>(k)];
        if (r == zero) continue;
        std::string e = Symmetry_Element_Of_SymOp(r, tra[static_cast<std::size_t>(k)]);
        std::string term;
        if (const std::size_t close = e.find(')'); close != std::string::npos) {
            term = e.substr(0, close + 1);
            if (const std::size_t p = term.find('+'); p != std::string::npos) term[p] = ' ';
            std::erase(term, ' ');
        } else if (!e.empty()) {
            term = e.substr(0, e.find(' '));
            if (const std::size_t p = term.find('+'); p != std::string::npos) term.erase(p, 1);
        } else {
            term = std::to_string(Rotation_Type(r)) + "[]";
        }
        out = base::trim(out) + " " + term;
    }
    out = base::trim(base::trim(out) + " " + centre);
    if (wanted > Max_Symbol_Generators) Set_Sym_Error(Symbol_Generators_Capacity_Message);
    if (out.size() > length) out = base::trim(out.substr(0, length));
    return out;
}

}  // namespace SpaceGroup_Tools
