// Structure factors of single reflections: Calc_hkl_StrFactor and Calc_StrFactor, the anode
// choice of the anomalous terms, the two modes and the derivatives of sf2.
//
// Copper reference (F m -3 m, a = 3.615, Cu 0 0 0, B = 0.5, lambda = 1.5406, f' -2.019,
// f'' 0.589) from the issue, computed with an independent library (cctbx).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/Units.h"
#include "strfactor_fixture.h"
#include "zanf/StrFactor_Tools.h"

namespace {

using namespace StrFactor_Tools;
using namespace sf_fixture;

// Each test builds a small structure with the fixture helpers, fills the scattering tables for one
// radiation, and then asks for sf2 and, where wanted, the complex factor or the derivatives. The
// tables (AFP, AFPP, Species_A, Species_B, AF0) are shared state outside the atom set, so a fill
// has to come before the calculation that uses it. Calc_hkl_StrFactor takes indices after
// Make_SF_Tables_Single. Calc_StrFactor takes a reflection number and is called here after
// Make_SF_Tables and Structure_Factors have worked on a list.
constexpr int REPORT = 72;

// The calculation routines take the square of sin(theta)/lambda, not the value itself. For (1 1 1)
// of the 3.615 cubic cell this is 3 / (4 * 3.615^2) = 0.0574.
float sn_of(const Hkl3& h, const Cell_Type& cl) {
    const float s = Hkl_Tools::Sin_Theta_Lambda(h, cl);
    return s * s;
}

// The occupancy is the site multiplicity over the general one, 4/192 in F m -3 m, so that the sum
// over all symmetry operations counts four atoms in the cell.
Atom_Set copper() { return atoms_of({{"Cu", "Cu", {0, 0, 0}, 4.0f / 192.0f, 0.5f}}); }

TEST(StrFactorSingle, CopperWithAnomalousTermsInBothModes) {
    const SpaceGroup_Record g = group("F m -3 m");
    const Cell_Type cl = cell(3.615f, 3.615f, 3.615f);
    const Atom_Set at = copper();
    Make_SF_Tables_Single(at, "XRA", 1.5406f);
    ASSERT_FALSE(Module_Error_State.Flag);
    EXPECT_NEAR(AFP[0], -2.019f, 1e-3f);
    EXPECT_NEAR(AFPP[0], 0.589f, 1e-3f);
    // The mode is accepted in either case and as a longer word. Copper is centrosymmetric, so both
    // modes must give one value here; the Friedel test below is the one that tells them apart.
    for (const char* mode : {"P", "S", "p", "single"}) {
        SCOPED_TRACE(mode);
        float sf2 = 0;
        Complex fc;
        Calc_hkl_StrFactor(mode, "X", {1, 1, 1}, sn_of({1, 1, 1}, cl), at, g, sf2, std::nullopt, &fc);
        EXPECT_NEAR(std::sqrt(sf2), 77.9965f, 2e-4f * 77.9965f);
        EXPECT_NEAR(fc.real(), 77.9629f, 2e-4f * 77.9629f);
        // Four atoms give 4 * 0.589 * exp(-0.5 * 0.0574) = 2.289. The tolerance is scaled by the
        // modulus, because the imaginary part is small beside it: 0.0156 absolute, about 0.7 % of
        // this part.
        EXPECT_NEAR(fc.imag(), 2.2894f, 2e-4f * 77.9965f);
        Calc_hkl_StrFactor(mode, "X", {2, 0, 0}, sn_of({2, 0, 0}, cl), at, g, sf2);
        EXPECT_NEAR(std::sqrt(sf2), 72.0458f, 2e-4f * 72.0458f);
    }
}

// Both single-reflection routines give the same numbers for one structure, radiation and
// reflection; so does the list sum.
TEST(StrFactorSingle, TablesAndIndicesAgree) {
    const SpaceGroup_Record g = group("F m -3 m");
    const Cell_Type cl = cell(3.615f, 3.615f, 3.615f);
    const Atom_Set at = copper();
    const struct {
        const char* code;
        const char* letter;
    } cases[] = {{"XRA", "X"}, {"ELE", "E"}, {"NUC", "N"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Refl_List_Record r = refl_list({{1, 1, 1}}, cl);
        const float sn = sn_of({1, 1, 1}, cl);
        // The order matters: the list tables are filled first, Structure_Factors then sums over
        // the list and sets Fcalc, and Calc_StrFactor addresses the same reflection by its number,
        // counted from 1.
        Make_SF_Tables(r, at, g, c.code, 1.5406f);
        Structure_Factors(at, g, r, c.code);
        float sf2_tab = 0, sf2_hkl = 0;
        Complex fc_tab, fc_hkl;
        Calc_StrFactor("S", c.letter, 1, sn, at, g, sf2_tab, std::nullopt, &fc_tab);
        // The single-reflection tables are filled only after the list results have been taken, so
        // the second result rests on its own fill.
        Make_SF_Tables_Single(at, c.code, 1.5406f);
        Calc_hkl_StrFactor("S", c.letter, {1, 1, 1}, sn, at, g, sf2_hkl, std::nullopt, &fc_hkl);
        // Without this guard two zero results would agree and the comparisons below would prove
        // nothing.
        ASSERT_GT(sf2_tab, 0.0f);
        EXPECT_NEAR(sf2_hkl, sf2_tab, 1e-5f * sf2_tab);
        EXPECT_NEAR(fc_hkl.real(), fc_tab.real(), 1e-5f * std::sqrt(sf2_tab));
        EXPECT_NEAR(fc_hkl.imag(), fc_tab.imag(), 1e-5f * std::sqrt(sf2_tab));
        EXPECT_NEAR(r.Refl[0].Fcalc * r.Refl[0].Fcalc, sf2_tab, 1e-5f * sf2_tab);
    }
}

TEST(StrFactorSingle, AnodeNearestTheWavelength) {
    const Atom_Set at = atoms_of({{"Fe", "Fe", {0, 0, 0}, 1, 0}});
    ElementData_Tables::Fill_Anomalous_Table();
    ElementData_Tables::Anomalous_Record fe;
    // The record is copied, so the expected values outlast the table, which is freed before the
    // routine under test runs.
    for (const auto& r : ElementData_Tables::ANOMALOUS_SCFAC)
        if (r.SYMBOL == "fe") fe = r;
    ElementData_Tables::Free_Anomalous_Table();
    // Column 1..5: Cr, Fe, Cu, Mo, Ag; a tie between Cu and Mo goes to Cu.
    const float tie = 0.5f * (1.54059f + 0.70932f);
    // The smallest distance decides. For 1.0 the distance to Mo is 0.29068 and to Cu 0.54059, so
    // column 4 is expected; 0.3 lies below all the anodes and still gets the last column.
    const struct {
        float lambda;
        int column;
    } cases[] = {{1.5418f, 3}, {0.71073f, 4}, {1.0f, 4}, {2.1f, 2}, {2.28988f, 1}, {0.3f, 5}, {tie, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lambda);
        Make_SF_Tables_Single(at, "XRA", c.lambda);
        // Columns count from 1 and the arrays from 0. Equality is exact because the terms are
        // expected as they stand in the table, with no interpolation between anodes.
        EXPECT_EQ(AFP[0], fe.FP[static_cast<std::size_t>(c.column - 1)]);
        EXPECT_EQ(AFPP[0], fe.FPP[static_cast<std::size_t>(c.column - 1)]);
    }
}

// A wavelength that chooses no anode gives no anomalous terms, as without a wavelength, and
// the report says so; nothing is read outside the table.
TEST(StrFactorSingle, NoAnodeMeansNoAnomalousTerms) {
    const Atom_Set at = atoms_of({{"Fe", "Fe", {0, 0, 0}, 1, 0}});
    const SpaceGroup_Record p1 = group("P 1");
    const Refl_List_Record r = refl_list({{1, 0, 0}}, cell(4, 4, 4));
    // One value lies far from every anode, the other is not a number, for which every ordered
    // comparison is false.
    for (float lambda : {2000.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(lambda);
        ASSERT_EQ(base::open_memory_unit(REPORT), 0);
        Make_SF_Tables_Single(at, "XRA", lambda, REPORT);
        auto lines = unit_lines(REPORT);
        EXPECT_FALSE(Module_Error_State.Flag);
        EXPECT_EQ(AFP[0], 0.0f);
        EXPECT_EQ(AFPP[0], 0.0f);
        EXPECT_TRUE(has_line(lines, "  Missed lambda, anomalous dipersion corrections not applied   "));
        EXPECT_TRUE(has_line(lines, "  The default wavelength is that of Cu-Kalpha1 spectral line  "));

        // The unit is opened afresh so that the lines checked next are those of the list routine,
        // not of the call before.
        ASSERT_EQ(base::open_memory_unit(REPORT), 0);
        Make_SF_Tables(r, at, p1, "XRA", lambda, REPORT);
        lines = unit_lines(REPORT);
        EXPECT_EQ(AFP[0], 0.0f);
        EXPECT_EQ(AFPP[0], 0.0f);
        EXPECT_TRUE(has_line(lines, "  Missed lambda, anomalous dipersion corrections not applied   "));
    }
}

TEST(StrFactorSingle, UnknownRadiationLetterAndEmptyAtoms) {
    const SpaceGroup_Record g = group("F m -3 m");
    const Atom_Set at = copper();
    Make_SF_Tables_Single(at, "XRA", 1.5406f);
    // Unlike the mode, the radiation letter is case-sensitive: "x" and "n" count as unknown, just
    // as "Q" and the empty text do.
    for (const char* letter : {"n", "x", "Q", ""}) {
        // The results start away from zero, so a zero afterwards shows that the routine wrote them
        // and did not merely return early.
        float sf2 = -1;
        Complex fc(1, 1);
        Calc_hkl_StrFactor("S", letter, {1, 1, 1}, 0.05f, at, g, sf2, std::nullopt, &fc);
        EXPECT_EQ(sf2, 0.0f) << letter;
        EXPECT_EQ(fc, Complex(0, 0));
    }
    const Atom_Set none;
    Make_SF_Tables_Single(none, "XRA");
    float sf2 = -1;
    Complex fc(1, 1);
    Calc_hkl_StrFactor("P", "X", {1, 1, 1}, 0.05f, none, g, sf2, std::nullopt, &fc);
    EXPECT_EQ(sf2, 0.0f);
    EXPECT_EQ(fc, Complex(0, 0));
}

TEST(StrFactorSingle, ElectronsAtTheOriginOfReciprocalSpace) {
    const SpaceGroup_Record p1 = group("P 1");
    const Atom_Set at = atoms_of({{"Si", "Si", {0, 0, 0}, 1, 0}});
    Make_SF_Tables_Single(at, "ELE");
    float sf2 = 0;
    Complex fc;
    Calc_hkl_StrFactor("S", "E", {0, 0, 0}, 0.0f, at, p1, sf2, std::nullopt, &fc);
    // The electron factor has the form (Z - fx) / s^2, which is 0/0 at s = 0. Since a * (1 -
    // exp(-b s^2)) tends to a * b * s^2, the limit is the constant times the sum of a * b. With
    // one atom at the origin of P 1, full occupancy and B = 0, fc is this factor itself.
    const float ab = Species_A[0][0] * Species_B[0][0] + Species_A[0][1] * Species_B[0][1] +
                     Species_A[0][2] * Species_B[0][2] + Species_A[0][3] * Species_B[0][3];
    EXPECT_NEAR(fc.real(), 0.023934f * ab, 1e-5f);
    EXPECT_TRUE(std::isfinite(sf2));

    Refl_List_Record r = refl_list({{0, 0, 0}, {1, 0, 0}}, cell(4, 4, 4));
    Make_SF_Tables(r, at, p1, "ELE");
    EXPECT_NEAR(AF0[0], 0.023934f * ab, 1e-5f);
}

// ---- Non-centrosymmetric fixture with f'': modes and derivatives --------------------------

struct Fixture {
    // Two anisotropic atoms in a group without an inversion centre, each refinable parameter with
    // a code of its own. An atom takes 11 codes in the order x, y, z, occupancy, B and six U
    // terms: 1 to 11 for Fe, 12 to 22 for O. Code n belongs to entry n - 1 of the derivative
    // array. The constructor fills the shared tables, so another fill during a test would change
    // what sf2 returns.
    SpaceGroup_Record g = group("P 21 21 21");
    Cell_Type cl = cell(5.1f, 6.3f, 7.2f);
    Atom_Set at;
    Fixture() {
        at = atoms_of({{"Fe", "Fe", {0.11f, 0.23f, 0.37f}, 0.8f, 0.6f}, {"O", "O", {0.31f, 0.07f, 0.19f}, 1.0f, 0.9f}});
        int code = 1;
        for (Atom_Record& a : at.ATOM) {
            a.ADP_KIND = "aniso";
            for (int m = 0; m < 3; ++m) {
                a.X_CODE[static_cast<std::size_t>(m)] = code++;
                a.X_MULT[static_cast<std::size_t>(m)] = 1;
            }
            a.OCC_CODE = code++;
            a.OCC_MULT = 1;
            a.BISO_CODE = code++;
            a.BISO_MULT = 1;
            for (int m = 0; m < 6; ++m) {
                a.U_CODE[static_cast<std::size_t>(m)] = code++;
                a.U_MULT[static_cast<std::size_t>(m)] = 1;
            }
        }
        at.ATOM[0].U = {0.006f, 0.004f, 0.003f, 0.001f, -0.0008f, 0.0005f};
        at.ATOM[1].U = {0.008f, 0.005f, 0.004f, -0.001f, 0.0006f, 0.0007f};
        Make_SF_Tables_Single(at, "XRA", 1.5406f);  // Fe near its edge: large f''
        EXPECT_GT(AFPP[0], 3.0f);
    }
    // Takes the atoms as an argument so that a test can pass a shifted copy. The copy keeps its
    // species, so the tables filled in the constructor still fit it.
    float sf2(const char* mode, const Hkl3& h, const Atom_Set& a) const {
        float v = 0;
        Calc_hkl_StrFactor(mode, "X", h, sn_of(h, cl), a, g, v);
        return v;
    }
};

TEST(StrFactorSingle, PowderIsTheFriedelMeanOfSingleCrystal) {
    const Fixture f;
    for (const Hkl3& h : {Hkl3{1, 2, 3}, Hkl3{2, 1, 1}, Hkl3{3, 1, 2}}) {
        const Hkl3 mh{-h[0], -h[1], -h[2]};
        const float plus = f.sf2("S", h, f.at), minus = f.sf2("S", mh, f.at);
        // With a large f'' the two members of the pair must differ by more than 0.1 %; otherwise
        // the mean would equal either member and the powder check would be empty.
        EXPECT_GT(std::fabs(plus - minus), 1e-3f * plus);
        EXPECT_NEAR(f.sf2("P", h, f.at), 0.5f * (plus + minus), 1e-5f * plus);
        EXPECT_NEAR(f.sf2("P", mh, f.at), 0.5f * (plus + minus), 1e-5f * plus);
    }
}

// Every entry of deriv is the derivative of sf2 in its mode: compared with central finite
// differences of each parameter of both atoms.
TEST(StrFactorSingle, DerivativesMatchFiniteDifferences) {
    const Fixture f;
    const Hkl3 h{2, 1, 3};
    for (const char* mode : {"S", "P"}) {
        SCOPED_TRACE(mode);
        std::vector<float> d(22, 0.0f);
        float sf2 = 0;
        Calc_hkl_StrFactor(mode, "X", h, sn_of(h, f.cl), f.at, f.g, sf2, std::span<float>(d));
        for (int j = 0; j < 2; ++j) {
            // Central difference: the same parameter is moved up in one copy and down in the
            // other, so that the error falls with the square of the step.
            auto fd = [&](auto setter, float step) {
                Atom_Set p = f.at, m = f.at;
                setter(p.ATOM[static_cast<std::size_t>(j)], step);
                setter(m.ATOM[static_cast<std::size_t>(j)], -step);
                return (f.sf2(mode, h, p) - f.sf2(mode, h, m)) / (2 * step);
            };
            const int base = 11 * j;
            // A position derivative can lie near zero, so the tolerance has a floor tied to sf2.
            // Single precision rounds sf2 by about 6e-8 of its value, which the division by 2e-3
            // raises to 3e-5; the floor of 1e-4 covers it.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(d[static_cast<std::size_t>(base + c)],
                            fd([c](Atom_Record& a, float s) { a.X[static_cast<std::size_t>(c)] += s; }, 1e-3f),
                            1e-3f * std::fabs(d[static_cast<std::size_t>(base + c)]) + 1e-4f * sf2)
                    << "atom " << j << " x" << c;
            // No floor is needed here: sf2 is quadratic in an occupancy, and a central difference
            // is exact for a quadratic apart from rounding.
            EXPECT_NEAR(d[static_cast<std::size_t>(base + 3)], fd([](Atom_Record& a, float s) { a.OCC += s; }, 1e-3f),
                        1e-3f * std::fabs(d[static_cast<std::size_t>(base + 3)]))
                << "atom " << j << " occ";
            // The step is ten times larger because B acts weakly: the factor exp(-B s^2) has s^2 =
            // 0.088 for this reflection, and a small step would drown in rounding.
            EXPECT_NEAR(d[static_cast<std::size_t>(base + 4)], fd([](Atom_Record& a, float s) { a.BISO += s; }, 1e-2f),
                        1e-3f * std::fabs(d[static_cast<std::size_t>(base + 4)]))
                << "atom " << j << " B";
            for (int c = 0; c < 6; ++c)
                EXPECT_NEAR(d[static_cast<std::size_t>(base + 5 + c)],
                            fd([c](Atom_Record& a, float s) { a.U[static_cast<std::size_t>(c)] += s; }, 1e-3f),
                            1e-3f * std::fabs(d[static_cast<std::size_t>(base + 5 + c)]) + 1e-4f * sf2)
                    << "atom " << j << " beta" << c;
        }
    }
}

TEST(StrFactorSingle, DerivativesAddToTheArrayAndStayInsideIt) {
    Fixture f;
    const Hkl3 h{2, 1, 3};
    const float sn = sn_of(h, f.cl);
    float sf2 = 0;
    std::vector<float> clean(22, 0.0f);
    Calc_hkl_StrFactor("S", "X", h, sn, f.at, f.g, sf2, std::span<float>(clean));

    // Contributions add to what the array holds; a negative multiplier changes the sign;
    // two atoms on one code add up.
    std::vector<float> d(22, 1.0f);
    Atom_Set a = f.at;
    // Only the sign of the multiplier counts: entry 0 below is expected to lose the whole of
    // clean[0], not half of it.
    a.ATOM[0].X_MULT[0] = -0.5f;
    a.ATOM[1].X_CODE[0] = 1;
    Calc_hkl_StrFactor("S", "X", h, sn, a, f.g, sf2, std::span<float>(d));
    EXPECT_NEAR(d[0], 1.0f - clean[0] + clean[11], 1e-5f * std::fabs(clean[0]) + 1e-3f);
    // Code 12 no longer belongs to any parameter once the second atom's x has moved to code 1, so
    // this entry keeps its starting value.
    EXPECT_FLOAT_EQ(d[11], 1.0f);
    EXPECT_FLOAT_EQ(d[5], 1.0f + clean[5]);

    // A code beyond the array is skipped.
    std::vector<float> shortd(4, 0.0f);
    Calc_hkl_StrFactor("S", "X", h, sn, f.at, f.g, sf2, std::span<float>(shortd));
    for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(shortd[static_cast<std::size_t>(c)], clean[static_cast<std::size_t>(c)]);

    // An atom with occupancy 0 adds nothing, its occupancy derivative included.
    a = f.at;
    a.ATOM[1].OCC = 0;
    std::vector<float> z(22, 0.0f);
    Calc_hkl_StrFactor("S", "X", h, sn, a, f.g, sf2, std::span<float>(z));
    // Entry 14 is 11 + 3, the occupancy of the second atom. Getting it by dividing the atom's
    // contribution by its occupancy would be 0/0 here.
    EXPECT_EQ(z[14], 0.0f);
    EXPECT_TRUE(std::isfinite(z[14]));
}

}  // namespace
