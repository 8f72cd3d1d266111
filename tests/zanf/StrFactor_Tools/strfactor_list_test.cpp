// Structure factors of reflection lists: the tables of Make_SF_Tables, the radiation set-ups
// and their reports, Structure_Factors and Update_Structure_Factors, the listing.
//
// Reference values of NaCl (F m -3 m, a = 5.6402, Na 0 0 0 B 1.263, Cl 1/2 1/2 1/2 B 1.026)
// are those of the issue, computed with an independent library (cctbx, International Tables
// form factors, no dispersion; Fermi lengths Na 0.363, Cl 0.9577).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Units.h"
#include "strfactor_fixture.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/StrFactor_Tools.h"
#include "zanf/StrFactor_Tools/Internal.h"

namespace {

using namespace StrFactor_Tools;
using namespace sf_fixture;

// Unit number of the in-memory report. A test reopens the unit before each report it compares, so
// the exact line vectors hold one report and nothing left from an earlier one.
constexpr int REPORT = 71;

// The indices are all odd or all even, as the F lattice requires. With Cl at 1/2 1/2 1/2 its phase
// factor is -1 for (1 1 1) and +1 for (2 0 0) and (2 2 0), so the first is a difference of the two
// species and the others are sums.
const std::vector<Hkl3> NACL_HKL = {{1, 1, 1}, {2, 0, 0}, {2, 2, 0}};

// The tolerance scales with the reference: 82.42879 may be off by about 0.016, 2.3298 by about
// 0.0005. A reference of zero would demand exact equality, so zeros are checked with EXPECT_EQ
// instead.
void expect_rel(float got, float want, const char* what) {
    EXPECT_NEAR(got, want, 2e-4f * std::fabs(want)) << what;
}

struct Expected {
    const char* code;
    float F[3];  // signed: F_Real (centre at the origin)
};

TEST(StrFactorList, NaClMatchesTheReferenceForEachRadiation) {
    const Expected cases[] = {
        {"XRA", {-17.79068f, 82.42879f, 67.94452f}},
        {"NUC", {-2.3298f, 5.1047f, 4.9327f}},
        {"ELE", {-5.9642f, 19.5679f, 13.8759f}},
    };
    const SpaceGroup_Record g = group("F m -3 m");
    const Atom_Set at = nacl();
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.code);
        // A fresh list for each radiation, so no value of the previous one can satisfy the checks.
        Refl_List_Record r = refl_list(NACL_HKL, nacl_cell());
        Make_SF_Tables(r, at, g, c.code);
        ASSERT_FALSE(Module_Error_State.Flag) << Module_Error_State.Message;
        Structure_Factors(at, g, r, c.code);
        for (int i = 0; i < 3; ++i) {
            expect_rel(r.Refl[static_cast<std::size_t>(i)].F_Real, c.F[i], "F_Real");
            expect_rel(r.Refl[static_cast<std::size_t>(i)].Fcalc, std::fabs(c.F[i]), "Fcalc");
            EXPECT_EQ(r.Refl[static_cast<std::size_t>(i)].F_Imag, 0.0f);
            // With the centre at the origin F is real, so its phase is exactly 0 or 180 and
            // carries the sign that Fcalc loses: -17.79 becomes Fcalc 17.79 with phase 180.
            EXPECT_EQ(r.Refl[static_cast<std::size_t>(i)].Phase, c.F[i] < 0 ? 180.0f : 0.0f);
        }
    }
}

// The factor 8 is what the 24 reduced operators leave out: 2 for the centre times 4 for the F
// lattice, and 24 x 8 = 192 is the order of the group without cell translations.
TEST(StrFactorList, SymmetryMultipliersOfTheTables) {
    const SpaceGroup_Record g = group("F m -3 m");
    const Atom_Set at = nacl();
    const Refl_List_Record r = refl_list(NACL_HKL, nacl_cell());
    ElementData_Tables::Fill_XrayForm_Table();
    // The record is copied, not referenced, because the table is freed on the next line while the
    // coefficients are still needed below. Symbols are looked up in lower case, padded to four
    // characters.
    const ElementData_Tables::XrayForm_Record na = ElementData_Tables::XRAY_FORM(detail::xray_entry("na  "));
    ElementData_Tables::Free_XrayForm_Table();

    // X-rays with a wavelength: AF0 = 8 (f0 + f'), AFPP = 8 f'', AFP the plain f'.
    Make_SF_Tables(r, at, g, "XRA", 1.5406f);
    ASSERT_FALSE(Module_Error_State.Flag);
    // Two atoms times three reflections.
    ASSERT_EQ(AF0.size(), 6u);
    ASSERT_EQ(HR.size(), 24u * 3u);  // 24 reduced operators, centre at the origin
    const float s = r.Refl[1].Stl;
    // The atom index runs fastest in AF0: element 2 is atom 0 of the second reflection, 0 + 2 x 1,
    // hence the sin(theta)/lambda of Refl[1] and the sodium coefficients.
    EXPECT_NEAR(AF0[2], 8.0f * (Fit_Form_Factor(s, na.A, na.B, na.C) + AFP[0]), 1e-4f);
    EXPECT_NE(AFP[0], 0.0f);
    EXPECT_NEAR(AFPP[0], 8.0f * 0.124f, 0.02f);  // f'' of Na at Cu K-alpha

    Make_SF_Tables(r, at, g, "NUC");
    // For neutrons AFP holds the Fermi length with the multiplier already in it, 8 x 0.363 =
    // 2.904, unlike the plain f' it holds for X-rays. AF0 is zero here, which also shows that the
    // X-ray values of the previous call are gone.
    EXPECT_NEAR(AFP[0], 8.0f * 0.363f, 1e-4f);
    EXPECT_NEAR(AFP[1], 8.0f * 0.9577f, 1e-4f);
    EXPECT_EQ(AF0[0], 0.0f);

    // A wavelength is passed on purpose: electrons must still get no f'', and the X-ray values
    // above show that it would otherwise be non-zero.
    Make_SF_Tables(r, at, g, "ELE", 1.5406f);
    EXPECT_EQ(AFPP[0], 0.0f);
    EXPECT_EQ(AFPP[1], 0.0f);
}

TEST(StrFactorList, XrayReportWithoutWavelength) {
    const SpaceGroup_Record g = group("F m -3 m");
    Atom_Set at = nacl();
    const Refl_List_Record r = refl_list(NACL_HKL, nacl_cell());
    ASSERT_EQ(base::open_memory_unit(REPORT), 0);
    // Both the radiation code and the wavelength are left out: the code falls back to X-rays, and
    // without a wavelength f' and f'' stay zero even though the report mentions a default one.
    Make_SF_Tables(r, at, g, std::nullopt, std::nullopt, REPORT);
    const auto lines = unit_lines(REPORT);
    EXPECT_TRUE(std::all_of(AFP.begin(), AFP.end(), [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(std::all_of(AFPP.begin(), AFPP.end(), [](float v) { return v == 0.0f; }));

    ElementData_Tables::Fill_XrayForm_Table();
    std::vector<std::string> want = {"",
                                     "  INFORMATION FROM TABULATED X-RAY SCATTERING FACTORS",
                                     "  " + std::string(51, '='),
                                     "",
                                     "  Missed lambda, anomalous dipersion corrections not applied   ",
                                     "  The default wavelength is that of Cu-Kalpha1 spectral line  ",
                                     "",
                                     "   ATOMIC SCATTERING FACTOR COEFFICIENTS: {A(i),B(i),I=1,4},C  Dfp  Dfpp ",
                                     "",
                                     "   Number of chemically different species:   2",
                                     "",
                                     "   Atom     a1       b1       a2       b2       a3       b3       a4       b4        c      Dfp     Dfpp"};
    for (const char* sym : {"na  ", "cl  "}) {
        // A reference into the table this time, so the table may be freed only after the loop.
        const auto& x = ElementData_Tables::XRAY_FORM(detail::xray_entry(sym));
        std::string l = std::string("     ") + (sym[0] == 'n' ? "Na" : "Cl");
        // Each row is built from the table itself, not from typed numbers: four a, b pairs and
        // then c, in fields nine wide with five decimals. The two anomalous columns of the same
        // width close the row as zeros.
        for (int k = 0; k < 4; ++k) l += base::fmt_F(x.A[static_cast<std::size_t>(k)], 9, 5) + base::fmt_F(x.B[static_cast<std::size_t>(k)], 9, 5);
        l += base::fmt_F(x.C, 9, 5) + "  0.00000  0.00000";
        want.push_back(l);
    }
    ElementData_Tables::Free_XrayForm_Table();
    // Three blank lines end the report; the comparison covers them too, so a change in spacing
    // fails the test.
    want.insert(want.end(), {"", "", ""});
    EXPECT_EQ(lines, want);
}

// The neutron report is compared whole. The electron report is checked by its titles, row layout
// and atomic numbers, since its coefficients come from the same kind of table as the X-ray ones.
TEST(StrFactorList, NeutronAndElectronReports) {
    const SpaceGroup_Record g = group("F m -3 m");
    const Atom_Set at = nacl();
    const Refl_List_Record r = refl_list(NACL_HKL, nacl_cell());
    ASSERT_EQ(base::open_memory_unit(REPORT), 0);
    Make_SF_Tables(r, at, g, "NUC", std::nullopt, REPORT);
    const std::vector<std::string> want = {"",
                                           "  INFORMATION FROM TABULATED NEUTRON SCATTERING FACTORS",
                                           "  " + std::string(51, '='),
                                           "",
                                           "  FERMI LENGTHS ",
                                           "   Number of chemically different species:   2",
                                           "",
                                           "   Atom     Fermi Length [10^(-12) cm]",
                                           "     NA         0.363000",
                                           "     CL         0.957700",
                                           "",
                                           "",
                                           ""};
    EXPECT_EQ(unit_lines(REPORT), want);

    // Reopening drops the neutron report, so the line count and the indices below refer to the
    // electron report alone.
    ASSERT_EQ(base::open_memory_unit(REPORT), 0);
    Make_SF_Tables(r, at, g, "ELE", std::nullopt, REPORT);
    const auto e = unit_lines(REPORT);
    ASSERT_EQ(e.size(), 15u);
    EXPECT_EQ(e[1], "  INFORMATION FROM TABULATED X-RAY SCATTERING FACTORS (For Electron Diffraction)");
    EXPECT_EQ(e[2], "  " + std::string(78, '='));
    EXPECT_EQ(e[5], "   ATOMIC SCATTERING FACTOR COEFFICIENTS: {A(i),B(i),I=1,4},C  and Atomic Number ");
    EXPECT_EQ(e[9], "   Atom     a1       b1       a2       b2       a3       b3       a4       b4        c       Z");
    EXPECT_EQ(e[10].substr(0, 7), "     Na");
    // Seven characters for the symbol, nine fields of nine for the coefficients and seven for the
    // atomic number: 95 in all.
    EXPECT_EQ(e[10].size(), 7u + 9u * 9u + 7u);
    EXPECT_EQ(e[10].substr(e[10].size() - 7), "     11");
    EXPECT_EQ(e[11].substr(e[11].size() - 7), "     17");
}

// The two set-ups react differently to an unknown species: X-rays go through all atoms and still
// write the report, neutrons stop at the failing atom and write none. Both raise the error flag.
TEST(StrFactorList, MissingSpeciesAndFermiLengths) {
    const SpaceGroup_Record p1 = group("P 1");
    const Cell_Type cl = cell(5, 5, 5);
    const Refl_List_Record r = refl_list({{1, 0, 0}}, cl);

    // The second of three atoms has no form factor: its symbol is named, AF0 stays zero, and
    // the report lists the two species found.
    const Atom_Set x = atoms_of({{"O", "O", {0, 0, 0}, 1, 0}, {"Fe", "Fe3+", {0, 0, 0}, 1, 0}, {"Si", "Si", {0, 0, 0}, 1, 0}});
    ASSERT_EQ(base::open_memory_unit(REPORT), 0);
    Make_SF_Tables(r, x, p1, "XRA", std::nullopt, REPORT);
    auto lines = unit_lines(REPORT);
    EXPECT_TRUE(Module_Error_State.Flag);
    EXPECT_EQ(base::trim(Module_Error_State.Message), "The Species fe3+ was not found");
    // The message has a fixed length of 150 characters, filled with blanks, which is why the
    // comparisons of its text trim it first.
    EXPECT_EQ(Module_Error_State.Message.size(), 150u);
    EXPECT_TRUE(std::all_of(AF0.begin(), AF0.end(), [](float v) { return v == 0.0f; }));
    EXPECT_TRUE(has_line(lines, "   Number of chemically different species:   2"));

    // Neutrons stop at the first element without a Fermi length: no report.
    const Atom_Set n = atoms_of({{"O", "O", {0, 0, 0}, 1, 0}, {"Si", "Si", {0, 0, 0}, 1, 0}, {"Po", "Po", {0, 0, 0}, 1, 0},
                                 {"O", "O", {0, 0, 0}, 1, 0}});
    ASSERT_EQ(base::open_memory_unit(REPORT), 0);
    Make_SF_Tables(r, n, p1, "NUC", std::nullopt, REPORT);
    lines = unit_lines(REPORT);
    EXPECT_TRUE(Module_Error_State.Flag);
    EXPECT_EQ(base::trim(Module_Error_State.Message), "The Fermi Length of Species PO   was not found");
    EXPECT_TRUE(lines.empty());
    // Atoms are filled in order until the failure: O and Si have their lengths, Po has none, and
    // the last O stays zero although its element is known, because the loop did not reach it.
    EXPECT_NE(AFP[0], 0.0f);
    EXPECT_NE(AFP[1], 0.0f);
    EXPECT_EQ(AFP[2], 0.0f);
    EXPECT_EQ(AFP[3], 0.0f);
}

// A neutron request spelt the way the set-up accepts it computes neutron structure factors; a
// code that names no radiation leaves no earlier values behind.
TEST(StrFactorList, RadiationCodesReadAsTheSetUpReadsThem) {
    const SpaceGroup_Record g = group("F m -3 m");
    const Atom_Set at = nacl();
    // Case, a longer word and a trailing blank must make no difference, and Structure_Factors must
    // read the code as Make_SF_Tables does; otherwise it would sum the wrong tables.
    for (const char* code : {"NUC", "nuc", "NEU", "Neutrons", "nuclear "}) {
        SCOPED_TRACE(code);
        Refl_List_Record r = refl_list(NACL_HKL, nacl_cell());
        Make_SF_Tables(r, at, g, "XRA");
        Structure_Factors(at, g, r, "XRA");  // earlier X-ray values in the list
        Make_SF_Tables(r, at, g, code);
        Structure_Factors(at, g, r, code);
        expect_rel(r.Refl[0].F_Real, -2.3298f, "F(111)");
        expect_rel(r.Refl[1].F_Real, 5.1047f, "F(200)");
    }
    // Neither text is a radiation code: the hyphen spoils the first three letters of "x-ray", and
    // a single "E" is not completed to "ELE". This raises no error, but the results must be zero.
    for (const char* code : {"x-ray", "E"}) {
        SCOPED_TRACE(code);
        Refl_List_Record r = refl_list(NACL_HKL, nacl_cell());
        Make_SF_Tables(r, at, g, "XRA");
        Structure_Factors(at, g, r);
        // Makes sure that F(200), about 82.4, really stands in the list, so that the zeros checked
        // below are written by the second call.
        ASSERT_GT(r.Refl[1].Fcalc, 80.0f);
        Make_SF_Tables(r, at, g, code);
        EXPECT_FALSE(Module_Error_State.Flag);
        EXPECT_TRUE(std::all_of(AF0.begin(), AF0.end(), [](float v) { return v == 0.0f; }));
        // The rotated indices do not depend on the radiation and are filled even for an unknown
        // code; the first entry is (1 1 1) under the identity.
        EXPECT_EQ(HR[0], (Hkl3{1, 1, 1}));
        Structure_Factors(at, g, r, code);
        for (const Refl_Record& x : r.Refl) {
            EXPECT_EQ(x.Fcalc, 0.0f);
            EXPECT_EQ(x.Phase, 0.0f);
            EXPECT_EQ(x.F_Real, 0.0f);
            EXPECT_EQ(x.F_Imag, 0.0f);
        }
    }
    EXPECT_EQ(Radiation_Code(std::nullopt), "XRA");
    EXPECT_EQ(Radiation_Code("xray"), "XRA");
    // A code is cut or filled to three characters and put in upper case, so comparisons with such
    // a code must include the blanks.
    EXPECT_EQ(Radiation_Code("e"), "E  ");
}

// Tables built for one reflection (as for structure factors of typed indices) are not read
// for a longer list: the list gets the tables it needs.
TEST(StrFactorList, TablesOfOtherExtentsAreRebuiltNotOverrun) {
    const SpaceGroup_Record g = group("F m -3 m");
    const Atom_Set at = nacl();
    Refl_List_Record one = refl_list({{2, 0, 0}}, nacl_cell());
    Make_SF_Tables(one, at, g, "XRA");
    Structure_Factors(at, g, one, "XRA");
    expect_rel(one.Refl[0].Fcalc, 82.42879f, "one");

    Refl_List_Record r = refl_list(NACL_HKL, nacl_cell());
    // No Make_SF_Tables call for this list: the tables still have the extent of one reflection,
    // and Structure_Factors has to notice that and rebuild them for three before it sums.
    Structure_Factors(at, g, r, "XRA");
    expect_rel(r.Refl[0].Fcalc, 17.79068f, "F(111)");
    expect_rel(r.Refl[2].Fcalc, 67.94452f, "F(220)");
    EXPECT_EQ(SF_Tables_Built.Nref, 3);

    // Only the single-reflection set-up after a failed allocation: Structure_Factors builds the
    // full tables itself; Calc_StrFactor on missing tables gives 0.
    detail::Table_Byte_Limit = 0;
    Make_SF_Tables(r, at, g, "XRA");
    // The limit is a global that outlives the test, so it is lifted as soon as the intended
    // failure has happened; left at 0 it would make later allocations fail.
    detail::Table_Byte_Limit = std::numeric_limits<std::size_t>::max();
    Make_SF_Tables_Single(at, "XRA");
    // The ready flag is also set by the single-reflection set-up, so by itself it does not prove
    // that the per-reflection tables exist.
    ASSERT_TRUE(SF_Tables_Ready);
    // Start values other than zero, so that the zeros expected below must have been written by the
    // call.
    float sf2 = -1.0f;
    Complex fc(1, 1);
    Calc_StrFactor("S", "X", 1, 0.1f, at, g, sf2, std::nullopt, &fc);
    EXPECT_EQ(sf2, 0.0f);
    EXPECT_EQ(fc, Complex(0, 0));
    Refl_List_Record r2 = refl_list(NACL_HKL, nacl_cell());
    Structure_Factors(at, g, r2, "XRA");
    expect_rel(r2.Refl[1].Fcalc, 82.42879f, "F(200)");

    // A reflection number outside the tables.
    Calc_StrFactor("S", "X", 4, 0.1f, at, g, sf2);
    EXPECT_EQ(sf2, 0.0f);
}

// The limits pick the table that fails. With 0 bytes AF0 fails at once; with 100 bytes its 2 x 3
// floats take 24 and fit, but the 72 index triples of HR do not.
TEST(StrFactorList, FailedAllocationsAreReported) {
    const SpaceGroup_Record g = group("F m -3 m");
    const Atom_Set at = nacl();
    Refl_List_Record r = refl_list(NACL_HKL, nacl_cell());
    const struct {
        std::size_t limit;
        const char* message;
    } cases[] = {{0, "Error on memory for AF0"}, {100, "Error on memory for HR"}};
    for (const auto& c : cases) {
        detail::Table_Byte_Limit = c.limit;
        Make_SF_Tables(r, at, g, "XRA");
        EXPECT_TRUE(Module_Error_State.Flag);
        EXPECT_EQ(base::trim(Module_Error_State.Message), c.message);
        Make_SF_Tables_With_TF(r, at, g, "XRA");
        EXPECT_EQ(base::trim(Module_Error_State.Message), c.message);
        const Refl_List_Record before = r;
        Structure_Factors(at, g, r, "XRA");
        // When the tables cannot be built, the list keeps its earlier contents instead of
        // receiving zeros or partial sums.
        EXPECT_EQ(r.Refl, before.Refl);
        Make_SF_Tables_Single(at, "XRA");
        // This set-up needs no HR, so under 100 bytes it succeeds and also clears the message of
        // the failure before it; under 0 bytes it fails at AFP.
        EXPECT_EQ(base::trim(Module_Error_State.Message), c.limit == 0 ? "Error on memory for AFP" : "");
    }
    detail::Table_Byte_Limit = std::numeric_limits<std::size_t>::max();
}

TEST(StrFactorList, EmptyListsAndEmptyAtoms) {
    const SpaceGroup_Record g = group("F m -3 m");
    Refl_List_Record r = refl_list(NACL_HKL, nacl_cell());
    // Marks the results with 7, so that a call that merely skips an empty atom set would be
    // noticed: a sum over no atoms is zero and must be written.
    for (Refl_Record& x : r.Refl) x.Fcalc = x.Phase = x.F_Real = x.F_Imag = 7.0f;
    const Atom_Set none;
    Make_SF_Tables(r, none, g, "XRA");
    EXPECT_FALSE(Module_Error_State.Flag);
    Structure_Factors(none, g, r, "XRA");
    for (const Refl_Record& x : r.Refl) {
        EXPECT_EQ(x.Fcalc, 0.0f);
        EXPECT_EQ(x.Phase, 0.0f);
        EXPECT_EQ(x.F_Real, 0.0f);
        EXPECT_EQ(x.F_Imag, 0.0f);
    }

    Refl_List_Record empty;
    ASSERT_EQ(base::open_memory_unit(REPORT), 0);
    Make_SF_Tables(empty, nacl(), g, "XRA", std::nullopt, REPORT);
    EXPECT_TRUE(has_line(unit_lines(REPORT), "   Number of chemically different species:   2"));
    EXPECT_TRUE(HR.empty());
    // AFP has one value per atom, whatever the number of reflections, so it keeps its two entries
    // while HR is empty.
    EXPECT_EQ(AFP.size(), 2u);
    Structure_Factors(nacl(), g, empty, "XRA");
    EXPECT_EQ(empty.Refl_Count, 0);
}

// Partial updates give what the full computation gives, anisotropic atoms included.
TEST(StrFactorList, UpdateEqualsTheFullComputation) {
    const SpaceGroup_Record g = group("P 21 21 21");
    const Cell_Type cl = cell(6, 7, 8);
    Atom_Set at = atoms_of({{"O", "O", {0.1f, 0.2f, 0.3f}, 1, 0.5f}, {"Si", "Si", {0.3f, 0.1f, 0.05f}, 1, 0.7f}});
    at.ATOM[1].ADP_KIND = "aniso";
    at.ATOM[1].U = {0.004f, 0.003f, 0.002f, 0.001f, 0.0005f, -0.0004f};
    Refl_List_Record r = refl_list({{1, 2, 3}, {2, 1, 1}, {0, 3, 4}, {3, 0, 1}}, cl);
    Make_SF_Tables(r, at, g, "XRA", 0.71073f);
    Structure_Factors(at, g, r, "XRA");

    // Both changes are made before the first update, and each update then names just one atom; the
    // second must add its change to what the first left in the tables.
    at.ATOM[1].X = {0.32f, 0.12f, 0.07f};
    at.ATOM[0].BISO = 1.5f;
    // Atom numbers in these lists count from 1: 2 is the moved Si, ATOM[1], and 1 below is the O
    // with the new B.
    const int co[] = {2};
    Update_Structure_Factors(r, at, g, co, 1, std::nullopt, "XRA");
    const int th[] = {1};
    Update_Structure_Factors(r, at, g, th, 1, " th", "XRA");

    Refl_List_Record full = r;
    Make_SF_Tables(full, at, g, "XRA", 0.71073f);
    Structure_Factors(at, g, full, "XRA");
    for (std::size_t i = 0; i < r.Refl.size(); ++i) {
        // The tolerance is relative to the modulus, not to the component, because a real or
        // imaginary part may be close to zero through cancellation.
        EXPECT_NEAR(r.Refl[i].F_Real, full.Refl[i].F_Real, 1e-4f * full.Refl[i].Fcalc);
        EXPECT_NEAR(r.Refl[i].F_Imag, full.Refl[i].F_Imag, 1e-4f * full.Refl[i].Fcalc);
    }
}

// The stand-alone fillers rebuild what Structure_Factors left.
TEST(StrFactorList, StandAloneFillers) {
    const SpaceGroup_Record g = group("P 21 21 21");
    Atom_Set at = atoms_of({{"O", "O", {0.1f, 0.2f, 0.3f}, 1, 0.5f}, {"Si", "Si", {0.3f, 0.1f, 0.05f}, 0.5f, 0.7f}});
    at.ATOM[0].ADP_KIND = "aniso";
    at.ATOM[0].U = {0.004f, 0.003f, 0.002f, 0.001f, 0.0005f, -0.0004f};
    Refl_List_Record r = refl_list({{1, 2, 3}, {2, 1, 1}, {0, 3, 4}}, cell(6, 7, 8));
    Make_SF_Tables(r, at, g, "XRA");
    Structure_Factors(at, g, r, "XRA");
    const std::vector<float> aj = Aj, bj = Bj, tf = TFAC;
    const std::vector<Hkl3> hr = HR;
    const std::vector<float> htr = HTR;
    // Overwrites the tables with a value they did not hold, so a filler that does nothing cannot
    // pass the comparisons with the copies taken above.
    std::fill(Aj.begin(), Aj.end(), 9.0f);
    std::fill(Bj.begin(), Bj.end(), 9.0f);
    std::fill(TFAC.begin(), TFAC.end(), 9.0f);
    std::fill(HR.begin(), HR.end(), Hkl3{9, 9, 9});
    std::fill(HTR.begin(), HTR.end(), 9.0f);
    Fill_HR_HTR_Tables(r, g);
    Fill_Aj_Bj_Tables(r, at, g);
    Fill_TFAC_Table(r, at);
    EXPECT_EQ(HR, hr);
    EXPECT_EQ(HTR, htr);
    EXPECT_EQ(Aj, aj);
    EXPECT_EQ(Bj, bj);
    EXPECT_EQ(TFAC, tf);
    // The group has no centre at the origin, so the sine sums are not all zero and the comparison
    // of Bj means something.
    EXPECT_NE(Bj[0], 0.0f);

    // For a list the tables were not built for, Fill_Aj_Bj_Tables builds them first.
    const Refl_List_Record longer = refl_list({{1, 2, 3}, {2, 1, 1}, {0, 3, 4}, {1, 1, 1}}, cell(6, 7, 8));
    // Two atoms by four reflections give the eight values. No code is passed, so the rebuild uses
    // the one the tables were last built for, X-rays.
    Fill_Aj_Bj_Tables(longer, at, g);
    ASSERT_EQ(Aj.size(), 8u);
    EXPECT_EQ(Aj[0], aj[0]);
    EXPECT_EQ(SF_Tables_Built.Code, "XRA");
}

TEST(StrFactorList, Listing) {
    Refl_List_Record r;
    Hkl_Tools::Init_Refl_List(r, 2);
    r.Refl[0] = {{1, 1, 1}, 8, 0, 17.5f, 0, 0.25f, 180.0f, -17.5f, 0.0f};
    r.Refl[1] = {{0, 0, 0}, 1, 0, 3.0f, 0, 0.0f, 0.0f, 3.0f, 0.0f};
    const std::string header =
        "   H   K   L   Mult    SinTh/Lda       dspc          |Fc|         Phase          F-Real        F-Imag       "
        "|Fc|^2      Num";
    // The spacing is derived from the record, 0.5 / 0.25 = 2, and the square from |Fc|, 17.5 x
    // 17.5 = 306.25. In the next row sin(theta)/lambda is 0, so the spacing does not fit its field
    // and prints as asterisks.
    const std::string row1 = "   1   1   1    8       0.25000       2.00000      17.50000     180.00000     -17.50000       0.00000       306.250       1";
    const std::string row2 = "   0   0   0    1       0.00000**************       3.00000       0.00000       3.00000       0.00000         9.000       2";
    const struct {
        std::optional<std::string_view> code;
        std::string title;
        // Length of the underline, equal to that of the title without its indent. The listing
        // matches the code more strictly than the set-up does: "nuc" is neutrons, but "Nuc" and
        // "neutrons" get the X-ray title.
        int eq;
    } cases[] = {{std::nullopt, "    LIST OF REFLECTIONS AND STRUCTURE FACTORS(X-RAYS)", 49},
                 {"XRA", "    LIST OF REFLECTIONS AND STRUCTURE FACTORS(X-RAYS)", 49},
                 {"nuc", "    LIST OF REFLECTIONS AND STRUCTURE FACTORS(NEUTRONS)", 51},
                 {"Nuc", "    LIST OF REFLECTIONS AND STRUCTURE FACTORS(X-RAYS)", 49},
                 {"neutrons", "    LIST OF REFLECTIONS AND STRUCTURE FACTORS(X-RAYS)", 49},
                 {"ELE", "    LIST OF REFLECTIONS AND STRUCTURE FACTORS(ELECTRONS)", 52}};
    for (const auto& c : cases) {
        ASSERT_EQ(base::open_memory_unit(REPORT), 0);
        Write_SF_List(REPORT, r, c.code);
        std::vector<std::string> want;
        // Two blank lines come before the title when a code is passed, and none when it is left
        // out.
        if (c.code) want = {"", ""};
        want.insert(want.end(), {c.title, "    " + std::string(static_cast<std::size_t>(c.eq), '='), "", header, "", row1, row2});
        EXPECT_EQ(unit_lines(REPORT), want);
    }
}

}  // namespace
