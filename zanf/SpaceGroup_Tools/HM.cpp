// Hermann-Mauguin symbol analysis: reading the symbol into its symmetry directions, the
// crystal family, the checks of the symbol's characters, and the generator rules of every
// family. The rules never list the inversion: a centrosymmetric symbol comes back with
// centre code 2 and translations chosen so that the inversion at the origin is in the group.
#include "zanf/SpaceGroup_Tools/HM.h"

#include <algorithm>
#include <cmath>

#include "base/Text.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Text_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace SpaceGroup_Tools {

namespace {

constexpr float Half = 0.5f;
constexpr float Quarter = 0.25f;
constexpr float Three_Quarters = 0.75f;
// Tolerance for comparing float translations. The terms compared are multiples of a quarter, so a
// much wider gap separates any two distinct values.
constexpr float Tol = 0.0002f;

constexpr Rot3 Identity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Family selector of the generator rules.
enum class Family { Triclinic, Monoclinic, Orthorhombic, Tetragonal, Hexagonal, Cubic };

bool is_digit16(char c) { return c >= '1' && c <= '6'; }
bool is_plane_letter(char c) { return std::string_view("ABCDMN").find(c) != std::string_view::npos; }

// Matrix product a·b, so as a symmetry operation b acts first and a second. The group products
// below depend on this order.
Rot3 multiply(const Rot3& a, const Rot3& b) {
    Rot3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
    return r;
}

// Rotates a translation only. Callers composing two operations must still add the outer
// operation's own translation, as double_with_extra does.
Vec3 apply(const Rot3& a, const Vec3& t) {
    Vec3 r{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) r[i] += static_cast<float>(a[i][k]) * t[k];
    return r;
}

Vec3 add(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }

Rot3 diagonal(int a, int b, int c) { return {{{a, 0, 0}, {0, b, 0}, {0, 0, c}}}; }

// Symbol character of direction i, position j (both 1-based, as the rules count them).
char S(int i, int j) { return Symbol_Grid[i - 1][j - 1]; }

// What one analysis works on: the caller's generator lists, and the state the rules share.
struct Analysis {
    std::span<Rot3> rot;
    std::span<Vec3> tr;
    // Reference to the caller's Generator_Count, so the rules report how many operations they
    // filled simply by assigning it.
    int& count;
    // 1 for a symbol without inversion, 0 with it. It starts from whether a '/' was read, and the
    // rules may clear it further, as for m m m, -3 or m -3.
    int acentric = 1;
    int directions = 0;  // symmetry directions read, 1..3
    char lattice = 'P';

    // Generator k, 1-based.
    Rot3& R(int k) { return rot[static_cast<std::size_t>(k - 1)]; }
    Vec3& t(int k) { return tr[static_cast<std::size_t>(k - 1)]; }

    // Generators n+1 .. 2n: the extra operator times generators 1 .. n.
    void double_with_extra(int n) {
        for (int k = 1; k <= n; ++k) {
            R(n + k) = multiply(Extra_Rot, R(k));
            t(n + k) = add(apply(Extra_Rot, t(k)), Extra_Tr);
        }
    }
};

// ---- Triclinic, monoclinic, orthorhombic ------------------------------------------------

// The glide and screw letters of direction i (1-based) acting on the translation t.
// The diamond letter counts only in the orthorhombic rules, with delta the acentric flag.
void letter_rules(int i, Vec3& t, bool orthorhombic, int delta, bool& diamond) {
    // Position from which letters are scanned. Axis characters are skipped: for 21/c the axis puts
    // 1/2 along its own direction, and the scan then starts at '/', which has no effect, and
    // reaches the C.
    int first = 1;
    if (S(i, 1) == '2' && S(i, 2) == '1') {
        t[i - 1] = Half;
        first = 3;
    } else if (S(i, 1) == '2') {
        first = 2;
    }
    const int j = i % 3;        // the next direction, 0-based
    const int l = (i + 1) % 3;  // the remaining one
    for (int p = first; p <= 4; ++p) {
        switch (S(i, p)) {
            case 'A': t[0] = Half; break;
            case 'B': t[1] = Half; break;
            case 'C': t[2] = Half; break;
            case 'N':
                // An n glide translates by half along both axes lying in the plane. For direction
                // 2 these are c and a, so j is 2 and l is 0.
                t[j] = Half;
                t[l] = Half;
                break;
            case 'D':
                // The break leaves the switch, not the loop, so outside the orthorhombic rules the
                // letter is ignored and the scan goes on.
                if (!orthorhombic) break;
                diamond = true;
                if (delta == 1) {
                    t = {Quarter, Quarter, Quarter};
                } else {
                    t[j] = Quarter;
                    t[l] = Quarter;
                }
                break;
            default: break;
        }
    }
}

void triclinic_rules(Analysis& a) {
    a.count = 1;
    if (S(1, 1) == '-') a.acentric = 0;
}

void monoclinic_rules(Analysis& a) {
    // Picks the unique axis as the last direction not written as 1. The order of the tests gives c
    // priority over b, and a is what remains.
    const int u = S(3, 1) != '1' ? 3 : (S(2, 1) != '1' ? 2 : 1);
    const int sigma = S(u, 1) == '2' ? -1 : 1;
    a.count = 2;
    // With sigma -1 the matrix becomes a twofold axis along u, for u = 2 diag(-1, 1, -1). With
    // sigma 1 it is the mirror normal to u, diag(1, -1, 1). For 2/m only the axis is stored, as
    // the inversion supplies the plane.
    a.R(2) = diagonal(sigma, sigma, sigma);
    a.R(2)[u - 1][u - 1] = -sigma;
    bool diamond = false;
    // All three directions write into the one translation. P 21/c gives (0, 1/2, 0) from the screw
    // axis, then (0, 1/2, 1/2) after the c glide.
    for (int i = 1; i <= 3; ++i) letter_rules(i, a.t(2), false, a.acentric, diamond);
}

bool near(float v, float target) { return std::fabs(v - target) <= Tol; }

void orthorhombic_acentric(Analysis& a) {
    // A determinant of -1 marks a plane. This separates symbols such as m m 2 from 2 2 2, whose
    // translations are completed by different rules.
    const bool has_plane = Vector3D_Tools::Determinant_3x3(a.R(2)) == -1 ||
                           Vector3D_Tools::Determinant_3x3(a.R(3)) == -1 ||
                           Vector3D_Tools::Determinant_3x3(a.R(4)) == -1;
    if (has_plane) {
        // The direction of a twofold axis, c preferred.
        const int u = Vector3D_Tools::Determinant_3x3(a.R(4)) == 1   ? 3
                      : Vector3D_Tools::Determinant_3x3(a.R(3)) == 1 ? 2
                                                                     : 1;
        const bool mirror_then_n = (S(1, 1) == 'M' && S(2, 1) == 'N') || (S(2, 1) == 'M' && S(3, 1) == 'N') ||
                                   (S(3, 1) == 'M' && S(1, 1) == 'N');
        for (int c = 0; c < 3; ++c) {
            const float sum = a.t(2)[c] + a.t(3)[c] + a.t(4)[c];
            // The three operations multiply to the identity, so each component of their
            // translations has to add up to a whole number in this setting. Components that
            // already do so are left alone.
            if (near(sum, 0.0f) || near(sum, 1.0f)) continue;
            if (mirror_then_n) {
                // For P m n 21 the x sum is 1/2, from the n plane alone. Moving the twofold axis
                // to x translation 1/2 closes the group and leaves the mirror through the origin.
                if (c == 0) a.t(4)[0] = Half;
                if (c == 1) a.t(2)[1] = Half;
                if (c == 2) a.t(3)[2] = Half;
            } else {
                // Gives both planes the half and spares the axis, which is generator u+1. In P n a
                // 21 the x and y sums are 1/2, so the planes become (1/2, 1/2, 1/2) and (1/2, 1/2,
                // 0), while the axis stays (0, 0, 1/2).
                for (int g = 2; g <= 4; ++g)
                    if (g != u + 1) a.t(g)[c] = Half;
            }
        }
        return;
    }
    // Each term is the translation of an axis along itself, 0 or 1/2, so the sum counts the screw
    // axes: 1/2, 1 or 3/2 for one, two or three.
    const float screw_sum = a.t(2)[0] + a.t(3)[1] + a.t(4)[2];
    if (near(screw_sum, 0.0f)) return;
    if (screw_sum > 1.0f) {  // three screw axes
        // The halves are placed cyclically so that the three 21 axes do not intersect. The
        // generators become (1/2, 1/2, 0), (0, 1/2, 1/2) and (1/2, 0, 1/2).
        a.t(2)[1] = Half;
        a.t(3)[2] = Half;
        a.t(4)[0] = Half;
    } else if (screw_sum > 0.5f) {  // two screw axes
        // The axis with no translation along itself is the plain twofold, and the other two take a
        // half across their own direction. For 21 21 2 generators 2 and 3 both become (1/2, 1/2,
        // 0) and generator 4 stays zero.
        if (std::fabs(a.t(2)[0]) < 1e-6f) {
            a.t(3)[2] = Half;
            a.t(4)[1] = Half;
        }
        if (std::fabs(a.t(3)[1]) < 1e-6f) {
            a.t(4)[0] = Half;
            a.t(2)[2] = Half;
        }
        if (std::fabs(a.t(4)[2]) < 1e-6f) {
            a.t(2)[1] = Half;
            a.t(3)[0] = Half;
        }
    } else {  // one screw axis
        // The half goes to another axis, so that the product of the two plain twofolds yields the
        // screw. For 2 2 21, generator 3 becomes (0, 0, 1/2), matching generator 4.
        if (std::fabs(a.t(2)[0]) >= Tol) a.t(4)[0] = Half;
        if (std::fabs(a.t(3)[1]) >= Tol) a.t(2)[1] = Half;
        if (std::fabs(a.t(4)[2]) >= Tol) a.t(3)[2] = Half;
    }
}

void orthorhombic_centric(Analysis& a) {
    // Each sum reads only values that no other sum writes.
    const float s1 = a.t(3)[0] + a.t(4)[0];
    const float s2 = a.t(4)[1] + a.t(2)[1];
    const float s3 = a.t(2)[2] + a.t(3)[2];
    a.t(2)[0] = near(s1, 1.0f) ? 0.0f : s1;
    a.t(3)[1] = near(s2, 1.0f) ? 0.0f : s2;
    a.t(4)[2] = near(s3, 1.0f) ? 0.0f : s3;
    if (a.lattice == 'P' || a.lattice == 'F') return;

    int mirrors = 0;
    for (int k = 1; k <= 3; ++k) {
        for (int p = 1; p <= 4; ++p)
            if (S(k, p) == 'M') Mirror_Flags[k - 1] = 1;
        mirrors += Mirror_Flags[k - 1];
    }
    if (a.lattice == 'I') {
        if (mirrors != 2) return;
    } else if (a.lattice == 'A' || a.lattice == 'B' || a.lattice == 'C') {
        const int centring = a.lattice - 'A';  // 0-based direction of the centred face normal
        // A face-centred symbol needs the shift only with one or two mirrors, none of them normal
        // to the centred face. C m c a qualifies, C m c m does not because its third letter is m.
        if (mirrors == 0 || mirrors == 3 || Mirror_Flags[centring] == 1) return;
        Shift_Vector[centring] = 0.0f;
    } else {
        return;
    }
    // Move the origin to the inversion centre: t + (I - R) s.
    for (int g = 2; g <= 4; ++g) {
        for (int i = 0; i < 3; ++i) {
            float shift = 0.0f;
            for (int k = 0; k < 3; ++k)
                shift += static_cast<float>(Identity[i][k] - a.R(g)[i][k]) * Shift_Vector[k];
            float v = a.t(g)[i] + shift;
            // A value of exactly 1 passes through here and is left to the final reduction.
            if (v > 1.0f) v -= 1.0f;
            if (v < 0.0f) v += 1.0f;
            a.t(g)[i] = v;
        }
    }
}

void orthorhombic_rules(Analysis& a) {
    a.count = 4;
    int s = 1;
    if (S(1, 1) != '2' && S(2, 1) != '2' && S(3, 1) != '2') {
        s = -1;  // three planes: the twofold axes times the inversion at the origin
        a.acentric = 0;
    }
    // Must be read after the test for three planes, which can clear the flag. A full symbol such
    // as 2/m 2/m 2/m arrives with it already cleared by the slash.
    const int delta = a.acentric;
    bool diamond = false;
    for (int k = 1; k <= 3; ++k) {
        const int sigma = S(k, 1) == '2' ? -1 : 1;
        // -1 makes generator k+1 a twofold axis and 1 makes it a mirror. In m m m both factors
        // differ in sign, giving axes. In m m 2 the planes give 1 and the axis gives -1.
        const int v = s * sigma;
        a.R(k + 1) = diagonal(v, v, v);
        a.R(k + 1)[k - 1][k - 1] = -v;
        letter_rules(k, a.t(k + 1), true, delta, diamond);
    }
    // Diamond glides already received their complete translations from letter_rules. In F d d 2
    // the planes are (1/4, 1/4, 1/4) each, and the completion rules would see sums of 1/2 and
    // overwrite the quarters.
    if (diamond) return;
    if (delta == 1)
        orthorhombic_acentric(a);
    else
        orthorhombic_centric(a);
}

// ---- Tetragonal, trigonal, hexagonal, cubic ---------------------------------------------

// Translation of the fourfold axis of a symbol without a minus sign; the labels are the
// steps of the rule.
void fourfold_translation(Analysis& a, Vec3& t) {
    const int d = a.directions;
    const bool centred_i = a.lattice == 'I';
    // The screw subscript sets the rise along c: 41 gives 1/4, 42 gives 1/2, 43 gives 3/4. A blank
    // or '/' leaves it at zero.
    if (S(1, 2) == '1') t[2] = Quarter;
    if (S(1, 2) == '2') t[2] = Half;
    if (S(1, 2) == '3') t[2] = Three_Quarters;

    int step = 4;
    // The column of the N depends on the subscript: 4/n has it in position 3, 42/n in position 4.
    if (S(1, 3) == 'N') {  // 4/n
        t[0] = Half;
    } else if (S(1, 4) == 'N') {  // 42/n and the like
        if (d == 3) {
            t[0] = Half;
        } else if (d == 1) {
            // Jumping to step 5 puts the half on y instead of x, so P 42/n gets (0, 1/2, 1/2)
            // while a three-direction symbol such as P 42/n n m gets (1/2, 0, 1/2).
            step = 5;
        }
    }
    if (step == 4) {
        if (S(1, 2) == '1')
            step = (centred_i && a.acentric == 1) ? 5 : 6;
        else
            step = 7;
    }
    if (step == 5) {
        t[1] = Half;
        step = S(1, 2) == '1' ? 6 : 7;
    }
    if (step == 6) {
        // I 41/a and its relatives have their origin on the inversion centre, which lies off the
        // fourfold axis, hence the quarters in x and y. The return keeps the last rule from
        // replacing them.
        if (a.acentric == 0 && centred_i) {
            if (d == 1) {
                t[0] = Three_Quarters;
                t[1] = Quarter;
            } else {
                t[0] = Quarter;
                t[1] = Three_Quarters;
            }
            return;
        }
    }
    // Symbols such as P 42 21 2 and P 42/m n m need the fourfold axis displaced by (1/2, 1/2). The
    // test on position 4 excludes 42/n, whose displacement was set above.
    if (S(2, 2) == '1' || (S(1, 4) != 'N' && S(2, 1) == 'N' && S(3, 1) == 'M')) {
        t[0] = Half;
        t[1] = Half;
    }
}

void tetragonal_rules(Analysis& a) {
    const int d = a.directions;
    a.count = d == 3 ? 8 : 4;
    a.R(2) = {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    if (S(1, 1) == '-') {
        a.R(2) = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, -1}}};
    } else {
        fourfold_translation(a, a.t(2));
    }
    // The square and cube of generator 2, composed with their translations. For P 41 the rise goes
    // 1/4, 1/2, 3/4. Generator 2 must be complete first, since an error in it would spread to
    // both.
    a.R(3) = multiply(a.R(2), a.R(2));
    a.t(3) = add(apply(a.R(2), a.t(2)), a.t(2));
    a.R(4) = multiply(a.R(2), a.R(3));
    a.t(4) = add(apply(a.R(2), a.t(3)), a.t(2));
    if (d == 1) return;

    Extra_Tr = {0.0f, 0.0f, 0.0f};
    if (a.acentric == 0) {
        // With the inversion present one mirror normal to a suffices, and the products supply the
        // remaining planes and axes.
        Extra_Rot = diagonal(-1, 1, 1);
        if (S(2, 1) == 'C') Extra_Tr = {0.0f, 0.0f, Half};
        if (S(2, 1) == 'B') Extra_Tr = {Half, Half, 0.0f};
        if (S(2, 1) == 'N') Extra_Tr = {Half, Half, Half};
        // Added to what the letter set, because the origin sits on the inversion centre of the n
        // plane. P 4/n b m reaches (1, 1/2, 0), and the whole cell is removed by the final
        // reduction.
        if (S(1, 3) == 'N' || S(1, 4) == 'N') Extra_Tr[0] += Half;
    } else if (S(2, 1) == '2' && S(3, 1) == '2') {
        // Uses the diagonal twofold (y, x, -z) rather than the one along a. Its height complements
        // the screw: for P 41 2 2 it is 3/4, for P 43 2 2 it is 1/4, and with 21 in second place
        // it stays zero.
        Extra_Rot = {{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}};
        if (S(2, 2) == ' ' && a.lattice != 'I' && S(1, 2) != ' ') {
            if (S(1, 2) == '1') Extra_Tr[2] = Three_Quarters;
            if (S(1, 2) == '2') Extra_Tr[2] = Half;
            if (S(1, 2) == '3') Extra_Tr[2] = Quarter;
        }
    } else if (S(2, 1) == '2') {
        // Twofold along a, for symbols such as -4 2 m. The third letter only sets its height or
        // offset, as the diagonal planes then arise from the product with -4. P -4 21 c ends with
        // (1/2, 1/2, 1/2).
        Extra_Rot = diagonal(1, -1, -1);
        if (S(3, 1) == 'C') Extra_Tr[2] = Half;
        if (S(3, 1) == 'D') {
            Extra_Tr[1] = Half;
            Extra_Tr[2] = Quarter;
        }
        if (S(2, 2) == '1') {
            Extra_Tr[0] = Half;
            Extra_Tr[1] = Half;
        }
    } else {
        Extra_Rot = diagonal(-1, 1, 1);
        // N satisfies both tests and so collects (1/2, 1/2, 1/2), while C gives only the z half
        // and B only the x and y halves.
        if (S(2, 1) == 'C' || S(2, 1) == 'N') Extra_Tr[2] = Half;
        if (S(2, 1) == 'B' || S(2, 1) == 'N') {
            Extra_Tr[0] = Half;
            Extra_Tr[1] = Half;
        }
    }
    if (d == 3) a.double_with_extra(4);
}

void hexagonal_rules(Analysis& a) {
    const int d = a.directions;
    const bool minus_three = S(1, 1) == '-' && S(1, 2) == '3';
    // Size of the set that is doubled at the end: 3 for 3 and -3, 6 for 6 and -6. It has to equal
    // the count reached before the doubling.
    const int n = (S(1, 1) == '3' || minus_three) ? 3 : 6;
    a.count = 3;
    // -3 is the threefold axis times the inversion, so only the three plain rotations are listed
    // and the flag covers the rest.
    if (minus_three) a.acentric = 0;

    if (S(1, 1) == '6') {
        a.R(2) = {{{1, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
        // The subscript counts sixths of c, so 61 rises by 1/6 and 63 by 1/2.
        if (S(1, 2) >= '1' && S(1, 2) <= '5') a.t(2)[2] = static_cast<float>(S(1, 2) - '0') / 6.0f;
        // Builds the powers of the sixfold axis, each from the one before, so the loop must run
        // upwards. For 63 the z values run 1/2, 1, 1/2, 1, 1/2, with the whole cells removed
        // later.
        for (int k = 3; k <= 6; ++k) {
            a.R(k) = multiply(a.R(2), a.R(k - 1));
            Vec3 v = apply(a.R(2), a.t(k - 1));
            for (int i = 0; i < 3; ++i) {
                v[i] += a.t(2)[i];
                if (v[i] > 1.0f) v[i] -= 1.0f;
            }
            a.t(k) = v;
        }
        a.count = 6;
        if (d == 1) return;
    } else {
        a.R(2) = {{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}};
        if (S(1, 2) == '1') a.t(2)[2] = 1.0f / 3.0f;
        if (S(1, 2) == '2') a.t(2)[2] = 2.0f / 3.0f;
        a.R(3) = {{{-1, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};
        // The square of the screw rises twice as far, less a whole cell: 31 gives 2/3 and 32 gives
        // 1/3.
        float z = 2.0f * a.t(2)[2];
        if (z >= 1.0f) z -= 1.0f;
        a.t(3)[2] = z;
        if (S(1, 2) == '6') {  // -6: the mirror normal to c times the threefold operations
            a.count = 6;
            for (int k = 1; k <= 3; ++k) {
                a.R(k + 3) = a.R(k);
                a.R(k + 3)[2][2] = -1;
                a.t(k + 3) = a.t(k);
            }
            if (d == 1) return;
            // The c glide raises the mirror to height 1/4, a z translation of 1/2. In P -6 c 2
            // this half and the glide's half add to a whole cell, so the twofold axes stay at
            // height 0.
            if (S(2, 1) == 'C' || S(3, 1) == 'C')
                for (int k = 4; k <= 6; ++k) a.t(k)[2] = Half;
        } else if (d == 1) {
            return;
        }
    }

    a.count *= 2;
    Extra_Tr = {0.0f, 0.0f, 0.0f};
    // The position of the 1 tells which set of directions carries the axis or plane, and so which
    // diagonal operator is used. 3 1 2 and 3 2 1 differ only in this.
    if (S(2, 1) == '1' && S(3, 1) == '2') {
        Extra_Rot = {{{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}}};
        // The axis height follows the screw: P 31 1 2 gives 2/3 and P 32 1 2 gives 4/3, brought
        // back to 1/3.
        float z = 2.0f * a.t(2)[2];
        if (z > 1.0f) z -= 1.0f;
        Extra_Tr[2] = z;
    } else if (S(2, 1) == '1') {
        Extra_Rot = {{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}};
        if (S(3, 1) == 'C') Extra_Tr[2] = Half;
    } else if (S(2, 1) == '2') {
        Extra_Rot = {{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}};
        Extra_Tr[2] = 2.0f * a.t(2)[2];
        // In P 31 2 1 and P 32 2 1 the axis passes through the origin, so the height is dropped.
        // It is kept for sixfold screws, where P 61 2 2 gets 1/3.
        if (S(1, 1) == '3' && (S(1, 2) == '1' || S(1, 2) == '2')) Extra_Tr[2] = 0.0f;
    } else {
        Extra_Rot = {{{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}}};
        if (S(2, 1) == 'C') Extra_Tr[2] = Half;
    }
    a.double_with_extra(n);
}

void cubic_rules(Analysis& a) {
    const int d = a.directions;
    a.count = d == 3 ? 24 : 12;
    // A first direction starting with a plane letter, as in m -3 or n -3 m, implies the inversion
    // even though no slash was read.
    if (S(1, 1) != '2' && S(1, 1) != '4' && S(1, 1) != '-') a.acentric = 0;

    const float tau = S(1, 1) == 'N' ? Half : (S(1, 1) == 'D' ? Quarter : 0.0f);
    a.R(2) = diagonal(1, -1, -1);
    a.t(2) = {0.0f, tau, tau};
    a.R(3) = diagonal(-1, 1, -1);
    a.t(3) = {tau, 0.0f, tau};
    a.R(4) = diagonal(-1, -1, 1);
    a.t(4) = {tau, tau, 0.0f};
    if ((S(1, 1) == 'A' || S(3, 1) == 'D' || S(1, 2) == '1' || S(1, 2) == '3') && a.lattice != 'F') {
        a.t(2) = {Half, Half, 0.0f};
        a.t(3) = {0.0f, Half, Half};
        a.t(4) = {Half, 0.0f, Half};
    }
    const Rot3 three = {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}};  // (y, z, x)
    const Rot3 three_squared = multiply(three, three);      // (z, x, y)
    // Multiplies the four diagonal operations by the threefold axis and its square, filling 5 to 8
    // and 9 to 12. Pass k = 1 stores the two pure threefold rotations.
    for (int k = 1; k <= 4; ++k) {
        a.R(k + 4) = multiply(three, a.R(k));
        a.t(k + 4) = apply(three, a.t(k));
        a.R(k + 8) = multiply(three_squared, a.R(k));
        a.t(k + 8) = apply(three_squared, a.t(k));
    }
    if (d != 3) return;

    Extra_Rot = S(3, 1) == '2' ? Rot3{{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}} : Rot3{{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}};
    Extra_Tr = {0.0f, 0.0f, 0.0f};
    if (S(3, 1) == 'C') Extra_Tr[2] = Half;
    // Later tests override earlier ones, so the quarters below win whenever the third letter is D
    // or the axis is 41 or 43.
    if (S(3, 1) == 'N' || S(1, 2) == '2') Extra_Tr = {Half, Half, Half};
    if (S(3, 1) == 'D' || S(1, 2) == '1' || S(1, 2) == '3') {
        Extra_Tr = {Quarter, Quarter, Quarter};
        if (S(1, 2) == '1') {
            // P 41 3 2 uses (3/4, 1/4, 1/4) and P 43 3 2 uses (1/4, 3/4, 3/4). I 41 3 2 also takes
            // the latter, which equals the P 41 3 2 value plus the body centring.
            if (a.lattice == 'P') Extra_Tr[0] = Three_Quarters;
            if (a.lattice == 'I') {
                Extra_Tr[1] = Three_Quarters;
                Extra_Tr[2] = Three_Quarters;
            }
        } else if (S(1, 2) == '3' && a.lattice == 'P') {
            Extra_Tr[1] = Three_Quarters;
            Extra_Tr[2] = Three_Quarters;
        }
    }
    a.double_with_extra(12);
}

// ---- Checks of the symbol's characters --------------------------------------------------

// The first fault of the symbol grid, or an empty text.
std::string symbol_fault() {
    constexpr std::string_view alphabet = "123456ABCDMNP/- ";
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 4; ++j) {
            const char c = S(i, j);
            if (alphabet.find(c) == std::string_view::npos) return " The symbol: " + std::string(1, c) + " is not allowed";
            // An axis written as 5 or -5; a 5 after another digit (65) is a screw subscript.
            if (c == '5' && (j == 1 || (j == 2 && S(i, 1) == '-'))) return " The fivefold axis is not allowed";
        }
    }
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const char c = S(i, j);
            // Blanks are the padding of short words and would otherwise count as repetitions.
            if (c == ' ') continue;
            for (int k = j + 1; k <= 4; ++k)
                if (S(i, k) == c)
                    return " The symbol: " + std::string(1, c) + " has been repeated within the same symmetry direction";
            const char next = S(i, j + 1);
            // Only direct neighbours are rejected, so 2/m passes because the slash stands between
            // the axis and the plane.
            if (is_digit16(c) && is_plane_letter(next))
                return std::string(" A rotation axis cannot be immediately followed by a plane") + '\r' +
                       " within the same symmetry direction";
            if (is_plane_letter(c) && is_digit16(next))
                return std::string(" A mirror plane cannot be immediately followed by a rotation axis") + '\r' +
                       " within the same symmetry direction";
        }
    }
    for (int i = 1; i <= 3; ++i) {
        int planes = 0;
        for (int j = 1; j <= 4; ++j)
            if (is_plane_letter(S(i, j))) ++planes;
        if (planes > 1) return " There is more than one plane within the same symmetry direction";
    }
    for (int i = 1; i <= 3; ++i) {
        int digits = 0;
        for (int j = 1; j <= 4; ++j)
            if (is_digit16(S(i, j))) ++digits;
        // A screw subscript has to be smaller than the order of the axis: 21 passes, 23 is
        // refused.
        if (digits > 1 && static_cast<unsigned char>(S(i, 1)) < static_cast<unsigned char>(S(i, 2)))
            return " Screw axis: " + std::string(1, S(i, 1)) + " " + std::string(1, S(i, 2)) + " not allowed";
    }
    return {};
}

}  // namespace

// Resets the shared state, reads the symbol, chooses the family, checks the characters, then runs
// one rule set. Error returns leave the generator count at 1 and do not write Centre_Code, while a
// symbol fault is found after Crystal_System and Lattice_Symbol have been set.
void HM_Symbol_To_Generators(int& Crystal_System, int& Centre_Code, int& Lattice_Code,
                             int& Generator_Count, std::span<Rot3> Gen_Rot, std::span<Vec3> Gen_Tr,
                             std::string& Lattice_Symbol, std::string_view Symbol) {
    // The grid, flags and vectors are shared between calls. The rules assume these starting
    // values, and a previous centred orthorhombic symbol may have changed them.
    for (auto& row : Symbol_Grid) row = {' ', ' ', ' ', ' '};
    Mirror_Flags = {0, 0, 0};
    Shift_Vector = {Quarter, Quarter, Quarter};
    Extra_Tr = {0.0f, 0.0f, 0.0f};
    Extra_Rot = Rot3{};
    Clear_Sym_Error();
    Generator_Count = 1;
    Lattice_Code = 0;
    if (Gen_Rot.size() < HM_Generator_Slots || Gen_Tr.size() < HM_Generator_Slots) {
        Set_Sym_Error(HM_Generator_Room_Message);
        if (!Gen_Rot.empty()) Gen_Rot[0] = Identity;
        if (!Gen_Tr.empty()) Gen_Tr[0] = Vec3{};
        return;
    }
    for (int k = 0; k < HM_Generator_Slots; ++k) {
        Gen_Rot[k] = Rot3{};
        Gen_Tr[k] = Vec3{};
    }
    Gen_Rot[0] = Identity;

    std::string copy = base::pad(base::cut(Symbol, HM_Symbol_Length), HM_Symbol_Length);
    Text_Tools::Upper_Case_In_Place(copy);
    const std::string wrong = " Wrong space-group symbol: " + std::string(Symbol);

    // Reading: direction d (0 the lattice letter), position p inside the word.
    int acentric = 1;
    int d = -1;
    int p = 0;
    bool after_character = false;
    const int last = base::len_trim(copy);
    for (int pos = 0; pos < last; ++pos) {
        const char c = copy[static_cast<std::size_t>(pos)];
        if (c == ' ') {
            p = 0;
            after_character = false;
            continue;
        }
        if (d < 0) {
            constexpr std::string_view letters = "PABCIRF";  // by Lattice_Code 1..7
            const std::size_t code = letters.find(c);
            if (code == std::string_view::npos) {
                Set_Sym_Error(wrong);
                return;
            }
            Lattice_Code = static_cast<int>(code) + 1;
            d = 0;
            // A direction written straight after the letter ("P21/c") still starts a word.
            after_character = false;
            continue;
        }
        // A character following a blank or the lattice letter opens the next direction. P21/c thus
        // reads as one direction holding 2, 1, / and C.
        if (!after_character) ++d;
        ++p;
        // Clamping keeps overlong input inside the 3 by 4 grid: further words land in direction 3,
        // and further characters in position 4.
        d = std::min(d, 3);
        p = std::min(p, 4);
        Symbol_Grid[d - 1][p - 1] = c;
        after_character = true;
        if (c == '/') acentric = 0;
    }
    if (d <= 0) {  // nothing, or the lattice letter alone
        Set_Sym_Error(wrong);
        return;
    }
    const char lattice = std::string_view("PABCIRF")[static_cast<std::size_t>(Lattice_Code - 1)];

    // Crystal family: the first position holding a telling digit decides.
    Family family = Family::Triclinic;
    bool found = false;
    // Position goes before letter: in P 63 m c the 6 in position 1 decides before the 3 in
    // position 2 is seen. Within one position the second direction is tested first, so P 4 3 2 is
    // cubic, not tetragonal.
    for (int j = 1; j <= 4 && !found; ++j) {
        found = true;
        if (S(2, j) == '3') {
            family = Family::Cubic;
            Crystal_System = 7;
            Lattice_Symbol = std::string("c") + lattice;
        } else if (S(1, j) == '3') {
            family = Family::Hexagonal;
            Crystal_System = 5;
            Lattice_Symbol = std::string("h") + lattice;
        } else if (S(1, j) == '6') {
            family = Family::Hexagonal;
            Crystal_System = 6;
            Lattice_Symbol = "hP";
        } else if (S(1, j) == '4') {
            family = Family::Tetragonal;
            Crystal_System = 4;
            Lattice_Symbol = std::string("t") + lattice;
        } else {
            found = false;
        }
    }
    if (!found) {
        if (d <= 1) {
            if (S(1, 1) == '1' || S(1, 1) == '-') {
                family = Family::Triclinic;
            } else {
                // A single direction is the b direction: P 21/c is P 1 21/c 1.
                Symbol_Grid[1] = Symbol_Grid[0];
                Symbol_Grid[0] = {'1', ' ', ' ', ' '};
                Symbol_Grid[2] = {'1', ' ', ' ', ' '};
                d = 3;
                family = Family::Monoclinic;
            }
        } else if (S(1, 1) == '1' || S(2, 1) == '1') {
            family = Family::Monoclinic;
            // No direction other than 1 (P 1 1 1) leaves no unique axis: that is P 1.
            if (S(1, 1) == '1' && S(2, 1) == '1' && (S(3, 1) == '1' || S(3, 1) == ' ')) family = Family::Triclinic;
        } else {
            family = Family::Orthorhombic;
        }
        if (family == Family::Triclinic) {
            Crystal_System = 1;
            Lattice_Symbol = std::string("a") + lattice;
        } else if (family == Family::Monoclinic) {
            Crystal_System = 2;
            Lattice_Symbol = std::string("m") + lattice;
        } else {
            Crystal_System = 3;
            Lattice_Symbol = std::string("o") + lattice;
        }
    }

    // Must precede the rules, which do not check the characters themselves and would take an
    // unknown one as no instruction.
    if (const std::string fault = symbol_fault(); !fault.empty()) {
        Set_Sym_Error(fault);
        return;
    }

    Centring_Vectors_Of_Lattice(lattice);

    Analysis a{Gen_Rot, Gen_Tr, Generator_Count};
    a.acentric = acentric;
    a.directions = d;
    a.lattice = lattice;
    switch (family) {
        case Family::Triclinic: triclinic_rules(a); break;
        case Family::Monoclinic: monoclinic_rules(a); break;
        case Family::Orthorhombic: orthorhombic_rules(a); break;
        case Family::Tetragonal: tetragonal_rules(a); break;
        case Family::Hexagonal: hexagonal_rules(a); break;
        case Family::Cubic: cubic_rules(a); break;
    }
    // Runs after the rules because several of them leave components at 1 or above, and because
    // they may have changed the acentric flag.
    Reduce_Generator_Translations(Generator_Count, a.acentric, Gen_Tr, Centre_Code);
}

void Reduce_Generator_Translations(int n, int Acentric_Flag, std::span<Vec3> translations) {
    (void)Acentric_Flag;
    const int count = std::clamp(n, 0, static_cast<int>(translations.size()));
    for (int k = 0; k < count; ++k)
        for (float& v : translations[static_cast<std::size_t>(k)]) v = Numeric_Tools::Reduce_Translation(v);
}

void Reduce_Generator_Translations(int n, int Acentric_Flag, std::span<Vec3> translations, int& Centre_Code) {
    Reduce_Generator_Translations(n, Acentric_Flag, translations);
    // Maps the flag 1 to code 1, no inversion, and 0 to code 2, centrosymmetric.
    Centre_Code = 2 - Acentric_Flag;
}

}  // namespace SpaceGroup_Tools
