// Helpers shared by the Geometry_Tools parts (not part of the module interface).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <vector>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Units.h"
#include "zanf/Geometry_Tools.h"

namespace Geometry_Tools::detail {

inline const std::string DASH71 = "    -------------------------------------------------------------------";
inline const std::string DASH58 = "   -------------------------------------------------------";
inline const std::string COLUMN_HEADER =
    " Orig. extr. p.equiv.           Distance      x_ext   y_ext   z_ext  (tx,ty,tz)     Sym. op.";
// The header over the distances with their uncertainties, whose field is wider.
inline const std::string VALUE_COLUMN_HEADER =
    " Orig. extr. p.equiv.           Distance" + std::string(DISTANCE_VALUE_WIDTH - 12, ' ') +
    "      x_ext   y_ext   z_ext  (tx,ty,tz)     Sym. op.";

// Three coordinates, each in Fw.d, appended to the line.
inline void append_f3(std::string& line, const Vec3& x, int w, int d) {
    for (int c = 0; c < 3; ++c) base::append_F(line, x[c], w, d);
}

// The head of one atom's angle block in the distance listings.
inline void write_angles_head(int unit, const std::string& label, const Vec3& x) {
    base::write_line(unit, "");
    base::write_line(unit, "");
    base::write_line(unit, DASH58);
    std::string out = "   -  Angles around atom: " + label;
    append_f3(out, x, 8, 4);
    base::write_line(unit, out);
    base::write_line(unit, DASH58);
    base::write_line(unit, "");
}

// The head of one atom's block in the distance listings: the dmax line with the atom and its
// coordinates between two rules, then the column header, as the listing and the report
// write it.
inline void write_distances_head(int unit, float dmax, const std::string& label, const Vec3& x,
                                 const std::string& header = COLUMN_HEADER) {
    base::write_line(unit, "");
    base::write_line(unit, "");
    base::write_line(unit, DASH71);
    std::string out = "    Distances less than" + base::fmt_F(dmax, 8, 4) + "  to atom: " + label;
    append_f3(out, x, 8, 4);
    base::write_line(unit, out);
    base::write_line(unit, DASH71);
    for (int e = 0; e < 4; ++e) base::write_line(unit, "");
    base::write_line(unit, header);
    base::write_line(unit, "");
    base::write_line(unit, "");
}

// Texts kept by a 64-bit key (open addressing, grown at half full; far cheaper per look-up
// than a node-based map, which matters on listings of tens of thousands of lines).
class Text_Table {
public:
    // The text kept for the key, or null.
    const std::string* find(std::uint64_t key) const;
    // Keeps the text for a key that is not held yet.
    void insert(std::uint64_t key, std::string text);
    std::size_t size() const { return count_; }

private:
    std::size_t slot(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ULL) >> shift_);
    }
    void grow();
    std::vector<std::uint64_t> keys_;
    std::vector<std::string> texts_;
    std::vector<char> used_;
    std::size_t count_ = 0;
    int shift_ = 64;
};

// The texts of a distance line that come back line after line: the translation column (each
// component a fraction search), the distance with its deviation (a small or flat cell meets
// each distance once for every sign and axis swap) and the position (its first coordinates
// stay while the last one runs). Each text is made once by its own function and taken from
// here after that, so the lines stay what those functions write. One object serves one
// listing (the fraction search reads the global tolerance).
class Line_Texts {
public:
    // Each writes its field at p, cut or blank-padded to width columns, and returns its end:
    // Padded_Fraction_Vector(T),
    char* put_translation(char* p, const Vec3& T, std::size_t width);
    // SetNum_Std(value, sigma),
    char* put_value(char* p, float value, float sigma, std::size_t width);
    // and the three coordinates of x in F8.4 (24 columns; append_f3(line, x, 8, 4)).
    char* put_position(char* p, const Vec3& x);
    // SetNum_Std(value, sigma), cut or blank-padded to width columns (with whole, a longer
    // text is not cut), appended to the line.
    void append_value(std::string& line, float value, float sigma, std::size_t width, bool whole = false);

private:
    // Beyond this many texts of a kind, new ones are made and not kept.
    static constexpr std::size_t MAX_KEPT = 1u << 16;
    // The last text of one column, by the bits of its value.
    struct Last {
        bool valid = false;
        std::uint32_t bits = 0;
        std::uint8_t size = 0;
        char text[23] = {};
        std::string_view view() const { return std::string_view(text, size); }
        // Keeps the text when it fits; otherwise nothing is kept.
        void keep(std::uint32_t b, std::string_view t) {
            valid = t.size() <= sizeof text;
            if (!valid) return;
            bits = b;
            size = static_cast<std::uint8_t>(t.size());
            std::memcpy(text, t.data(), t.size());
        }
    };
    // The value texts are kept in a fixed table, one text per slot, a new text taking the
    // place of an old one: when most distances differ, a growing table costs more than the
    // texts it saves.
    struct Value_Slot {
        std::uint64_t key = 0;
        bool used = false;
        std::uint8_t size = 0;
        char text[22] = {};
    };
    static constexpr int VALUE_SLOT_BITS = 13;
    std::string_view value_text(float value, float sigma);
    Text_Table components_, coordinates_;
    std::vector<Value_Slot> values_;
    std::string spare_;
    Last position_[3], translation_[3];
};

// The operators r+1 .. 2r of a centrosymmetric group (the inversion products), two to a line
// under their title, as the distance listings print them. (Code: Geometry_Tools/Coordination.cpp.)
void write_inversion_operators(int unit, const SpaceGroup_Record& group, int r);

inline float dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline float length(const Vec3& a) { return std::sqrt(dot(a, a)); }
inline Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Vec3 mat_vec(const Mat3& m, const Vec3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}
inline Vec3 mat_t_vec(const Mat3& m, const Vec3& v) {
    return {m[0][0] * v[0] + m[1][0] * v[1] + m[2][0] * v[2], m[0][1] * v[0] + m[1][1] * v[1] + m[2][1] * v[2],
            m[0][2] * v[0] + m[1][2] * v[1] + m[2][2] * v[2]};
}

// The texts joined.
inline std::string join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out += p;
    return out;
}

// The first six characters of a label moved right: one character after two blanks, two to
// five after one blank, six as they are (always 6 characters).
std::string short_label(std::string_view label);

// Lattice translations of one axis that can pass the box test |xx + T - xo| * s <= dmax,
// with T = v + t: the integers of the exact interval widened by a margin far above the
// rounding of the single-precision test, so that every translation the test accepts lies in
// it; the caller still applies the test itself to each. Empty (lo > hi) when no integer lies
// in it or the interval is not finite.
struct Axis_Window {
    int lo = 0;
    int hi = -1;
};
inline Axis_Window axis_window(float xo, float xx, float v, double r) {
    const double u = double(xo) - double(xx) - double(v);
    const double margin = 1.0e-5 * (1.0 + std::fabs(double(xo)) + std::fabs(double(xx)) + std::fabs(double(v)) + std::fabs(r));
    const double low = u - r - margin, high = u + r + margin;
    if (!(low >= -1.0e9 && low <= 1.0e9 && high >= -1.0e9 && high <= 1.0e9)) return {};  // also a NaN
    // ceil(low) and floor(high) without a library call (this runs once per atom pair).
    int a = static_cast<int>(low), b = static_cast<int>(high);
    if (a < low) ++a;
    if (b > high) --b;
    if (a > b) return {};
    return {a, b};
}
inline bool box_pass(float xo, float x1, float s, float dmax) { return !(std::fabs(x1 - xo) * s > dmax); }

// The candidates of one image xx (an operator applied to an atom) around xo: every
// T = centring vector v + (t1, t2, t3) with xx + T inside the box on all three axes, in the
// design's order t1, t2, t3 (ascending), then v. The box test is separable by axis, so each
// axis is tested once per (t, v) instead of once per combination; the result is exactly the
// candidate set of the full loop over a window that covers them.
struct Box_Search {
    Vec3 xo{}, xx{};
    std::span<const Vec3> lattice;
    int nv = 0;
    int first[3] = {0, 0, 0};
    int count[3] = {0, 0, 0};
    std::vector<char> pass[3];  // [t * nv + v]
    std::vector<char> any[3];   // [t]

    Vec3 s{};
    float dmax = 0.0f;
    double r[3] = {0, 0, 0};  // dmax / s_c: the half-width of the box in cell units

    // The box factors s_c and dmax, once per search.
    void prepare(const Vec3& s, float dmax);
    // false when no candidate passes.
    bool start(const Vec3& xo, const Vec3& xx, std::span<const Vec3> centring);

    // With the cell's matrix (after prepare; searches without centring vectors only): each row
    // of the box narrowed to the chord of the sphere of radius dmax about xo, widened far
    // beyond rounding, so that only translations whose distance test must fail are left out.
    // In a cell much flatter or smaller than dmax the box holds billions of translations, the
    // sphere the neighbours the capacity bounds.
    void bound_by(const Mat3& cr_orth);
    bool chords = false;       // bound_by gave a usable metric
    bool row_chords = false;   // and start could use it for the current image
    double G[3][3] = {};       // metric tensor of the cell
    double H[3] = {};          // the form in (t1, t2) left when t3 is free: H11, H12, H22
    double u[3] = {};          // xx - xo in double
    double R2 = 0.0;           // the widened radius, squared
    // The indices of the second axis that can lie within the radius for first-axis index a,
    // and of the third for (a, b), clipped to the box; false when none.
    bool chord2(int a, int& lo, int& hi) const;
    bool chord3(int a, int b, int& lo, int& hi) const;

    // f(T, x1) for each candidate; stops and returns false when f does.
    template <class F>
    bool visit(F&& f) const {
        for (int a = 0; a < count[0]; ++a) {
            if (!any[0][a]) continue;
            int b_lo = 0, b_hi = count[1] - 1;
            if (row_chords && !chord2(a, b_lo, b_hi)) continue;
            for (int b = b_lo; b <= b_hi; ++b) {
                if (!any[1][b]) continue;
                int c_lo = 0, c_hi = count[2] - 1;
                if (row_chords && !chord3(a, b, c_lo, c_hi)) continue;
                for (int c = c_lo; c <= c_hi; ++c) {
                    if (!any[2][c]) continue;
                    for (int v = 0; v < nv; ++v) {
                        if (!pass[0][a * nv + v] || !pass[1][b * nv + v] || !pass[2][c * nv + v]) continue;
                        const Vec3& l = lattice[v];
                        const Vec3 T = {l[0] + static_cast<float>(first[0] + a), l[1] + static_cast<float>(first[1] + b),
                                        l[2] + static_cast<float>(first[2] + c)};
                        const Vec3 x1 = {xx[0] + T[0], xx[1] + T[1], xx[2] + T[2]};
                        if (!f(T, x1)) return false;
                    }
                }
            }
        }
        return true;
    }
};

// The restraints file and the CIF geometry loops of Distance_Angle_Report, each active
// only when asked for. Labels are the full 20-character-field labels (held trimmed); short
// labels are those of short_label.
class Report_Extras {
public:
    void setup(const SpaceGroup_Record& group, std::optional<int> restraints_unit, std::optional<int> cif_unit,
               std::optional<std::string_view> restraints_file, float restraint_dmax, float restraint_min_angle);
    void neighbour(std::string_view Li, std::string_view Lk, int j, const Vec3& T, float d, float sigma);
    void atom_angles(std::string_view Li);
    struct Angle_Pair {
        std::string_view Li;
        std::string_view A, B;        // short labels of the two neighbours
        std::string_view A_label, B_label, O_short;
        int jA = 0, jB = 0;
        Vec3 TA{}, TB{};
        float aO = 0, sO = 0, aA = 0, sA = 0, aB = 0, sB = 0;
    };
    void angle(const Angle_Pair& p);
    // After the last atom: the summary and the loops.
    void finish();
    // The capacity failure: nothing more is written; the unfinished restraints file is dropped.
    void abort();

private:
    const SpaceGroup_Record* group_ = nullptr;
    bool restraints_ = false, cif_ = false;
    int ru_ = 0, cu_ = 0;
    float rdmax_ = 0, rmin_ = 45.0f;
    std::vector<int> itnum_;
    std::vector<std::string> dist_, dfix_, afix_, bonds_, angles_;
    Vec3 full_translation(int j, const Vec3& T) const;
};

}  // namespace Geometry_Tools::detail
