// Structure factors of typed reflections, the strongest reflections at low angle and the
// largest d spacings, run in-process on models set directly in the shared state.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Text.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

// A closing newline adds no extra entry and blank lines are kept, so "a\n\nb\n" gives three
// entries and the size is the number of lines printed.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
}
// The prefix must match from the first character, so the leading blanks of the fixed columns
// belong to it. Text found further along a line does not count.
std::vector<std::string> starting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& l : lines(text))
        if (l.rfind(prefix, 0) == 0) found.push_back(l);
    return found;
}
// Counts words from 0. Two columns with no blank between them are one word, which lowers the index
// of what follows. Past the last word the extraction fails and w keeps the last word, so a short
// line yields its last value rather than an error.
double field(const std::string& l, int n) {
    std::istringstream in(l);
    std::string w;
    for (int i = 0; i <= n; ++i) in >> w;
    return std::atof(w.c_str());
}

// The helpers write directly into the shared variables that the commands read. Values stay until
// something overwrites them, so a test can run a command several times and change one setting
// between runs.
class SfHklTest : public test_support::AppTest {
protected:
    // Sets a cubic cell of edge a. Atoms are left alone: those added earlier stay in the list.
    void model(const std::string& group, float a, bool wave = true) {
        UNIT_CELL.PARAM = {a, a, a, 90.0f, 90.0f, 90.0f};
        KEYWORD_CELL = true;
        SPACE_GROUP_SYMBOL = group;
        SpaceGroup_Tools::Set_SpaceGroup(group, SPG);
        KEYWORD_SPGR = true;
        WAVELENGTH = 1.5406f;
        KEYWORD_WAVE = wave;
        CREATE_CELL_OBJECT();
    }
    // The count is raised first because the atom arrays start at 1. Both occupancy arrays get the
    // same value; a test that needs them to differ changes ATOM_OCC afterwards.
    void atom(const std::string& label, const std::string& type, std::array<float, 3> x, float b, float occ) {
        ++NB_ATOM;
        ATOM_LABEL(NB_ATOM) = label;
        ATOM_TYP(NB_ATOM) = type;
        ATOM_COORD(NB_ATOM) = x;
        ATOM_BISO(NB_ATOM) = b;
        ATOM_OCC_PERC(NB_ATOM) = occ;
        ATOM_OCC(NB_ATOM) = occ;
    }
    // Appends two atoms on each call, so a caller that repeats it must set NB_ATOM back to 0.
    void rock_salt() {
        model("F m -3 m", 5.6402f);
        atom("Na1", "Na", {0, 0, 0}, 1.263f, 1.0f);
        atom("Cl1", "Cl", {0.5f, 0.5f, 0.5f}, 1.026f, 1.0f);
    }
    // Fills slot 1 and sets the count to 1, so a second call replaces the reflection instead of
    // adding one.
    void given(float h, float k, float l) {
        NB_SF_HKL = 1;
        H_SF_HKL(1)(1) = h;
        H_SF_HKL(1)(2) = k;
        H_SF_HKL(1)(3) = l;
    }
};

TEST_F(SfHklTest, TitlesFollowTheLabelAndTheMode) {
    KEYWORD_WAVE = true;
    Hkl_Tools::Refl_List_Record list;
    // The count is kept apart from the vector, so both are set by hand to describe one reflection.
    list.Refl_Count = 1;
    list.Refl.resize(1);
    struct Case {
        const char* label;
        bool expert;
        const char* title;
    };
    const Case cases[] = {
        {"1", false, "    >> Structure factor calculation with ZANF routine #1: Structure_Factors"},
        {"2P", false, "    >> Structure factor calculation with ZANF routine #2: Calc_StrFactor (powder)"},
        {"2S", false, "    >> Structure factor calculation with ZANF routine #2: Calc_StrFactor (single crystal)"},
        {"3P", false, "    >> Structure factor calculation with ZANF routine #3: Calc_hkl_StrFactor (powder)"},
        {"3S", true, "    >> Structure factor calculation with ZANF routine #3: Calc_hkl_StrFactor (single crystal)"},
        {"3S", false, "    >> Structure factor calculation"},
    };
    for (const Case& c : cases) {
        EXPERT_MODE = c.expert;
        WRITE_STRUCTURE_FACTORS_R(c.label, list, 0.0f, 1, 1);
        const std::vector<std::string> l = lines(console());
        ASSERT_EQ(l.size(), 6u) << c.label;
        EXPECT_EQ(l[1], "  " + std::string(c.title)) << c.label;
        // Console lines start with a margin of two blanks, counted here apart from the 137
        // characters of the line itself.
        EXPECT_EQ(l[3].size(), 2u + 137u);
    }
    // Flag 2: the data line alone.
    WRITE_STRUCTURE_FACTORS_R("3S", list, 0.0f, 1, 2);
    EXPECT_EQ(lines(console()).size(), 1u);
}

TEST_F(SfHklTest, WithoutWavelengthNoThetaColumnAndOriginHasAsteriskD) {
    rock_salt();
    // Has to follow rock_salt(), because model() turns the wavelength keyword on by default.
    KEYWORD_WAVE = false;
    given(0, 0, 0);
    CALCUL_SFAC_HKL();
    const std::string out = console();
    EXPECT_EQ(out.find("Wavelength"), std::string::npos);
    EXPECT_NE(out.find("  " + std::string("           H   K   L   Mult   SinTh/Lda          dspc          |Fc|         "
                                          "Phase         F-Real        F-Imag       |Fc|^2") + "\n"),
              std::string::npos)
        << out;
    const std::vector<std::string> data = starting(out, "      1      0   0   0");
    ASSERT_EQ(data.size(), 1u) << out;
    // Skips the margin and 25 characters, then takes two columns of 14. At the origin
    // sin(theta)/lambda is 0 and d = 1 / (2 x 0) has no finite value, so its column is filled with
    // asterisks.
    EXPECT_EQ(data[0].substr(2 + 25, 28), "       0.00000**************") << out;
    // F(000) = 4 x (11 + 17) electrons, anomalous terms of no wavelength left out.
    EXPECT_NEAR(field(data[0], 6), 112.0, 0.5);
}

TEST_F(SfHklTest, FriedelMatesOfAnAcentricStructureWithAnomalousScattering) {
    // Zinc blende at Cu K-alpha: the single-crystal forms see F(111) and F(-1-1-1) differ,
    // the powder forms give their mean; the table routines rebuild their tables for the mate.
    model("F -4 3 m", 5.4093f);
    atom("Zn1", "Zn", {0, 0, 0}, 0.5f, 1.0f);
    atom("S1", "S", {0.25f, 0.25f, 0.25f}, 0.5f, 1.0f);
    given(1, 1, 1);
    EXPERT_MODE = true;
    SFAC_HKL_FRIEDEL = true;
    CALCUL_SFAC_HKL();
    const std::string out = console();
    const std::vector<std::string> plus = starting(out, "      1      1   1   1");
    const std::vector<std::string> minus = starting(out, "      1     -1  -1  -1");
    ASSERT_EQ(plus.size(), 5u) << out;
    ASSERT_EQ(minus.size(), 5u) << out;
    // Order: 1, 2P, 2S, 3P, 3S.
    EXPECT_GT(std::abs(field(plus[2], 8) - field(minus[2], 8)), 0.1) << out;
    // The single-crystal results, rows 0, 2 and 4, must agree within 1e-3 for each mate. That is a
    // hundredth of the smallest difference accepted between the mates, so a routine that averaged
    // or swapped them would fail.
    EXPECT_NEAR(field(plus[2], 8), field(plus[4], 8), 1e-3) << out;
    EXPECT_NEAR(field(minus[2], 8), field(minus[4], 8), 1e-3) << out;
    EXPECT_NEAR(field(plus[0], 8), field(plus[4], 8), 1e-3) << out;
    EXPECT_NEAR(field(minus[0], 8), field(minus[4], 8), 1e-3) << out;
    // Rows 1 and 3 are the powder forms: each must give the same value for both mates, and 3P must
    // agree with 2P.
    for (std::size_t k : {std::size_t{1}, std::size_t{3}}) {
        EXPECT_NEAR(field(plus[k], 8), field(minus[k], 8), 1e-3) << out;
        EXPECT_NEAR(field(plus[1], 8), field(plus[k], 8), 1e-3) << out;
    }
}

TEST_F(SfHklTest, BeamKindNamesTheTitle) {
    struct Case {
        const char* beam;
        const char* title;
    };
    for (const Case c : {Case{"neutrons", "    . Structure factor calculation (neutrons)"},
                         Case{"electrons", "    . Structure factor calculation (electrons)"},
                         Case{"x-rays (synchrotron)", "    . Structure factor calculation (X-rays)"}}) {
        rock_salt();
        BEAM_TYPE = c.beam;
        given(2, 0, 0);
        CALCUL_SFAC_HKL();
        const std::string out = console();
        EXPECT_NE(out.find("  " + std::string(c.title) + "\n"), std::string::npos) << out;
        const std::vector<std::string> data = starting(out, "      1      2   0   0    6");
        ASSERT_EQ(data.size(), 1u) << out;
        EXPECT_GT(field(data[0], 8), 0.0) << out;
        // rock_salt() appends, so without this reset the second beam would be calculated with four
        // atoms and the third with six.
        NB_ATOM = 0;
    }
}

TEST_F(SfHklTest, TypedIndicesAreCutTowardZero) {
    rock_salt();
    // Rounding down would turn -2.7 into -3, and rounding to nearest would give 3 -3 0. The
    // expected row has 2 -2 0 with multiplicity 12.
    given(2.7f, -2.7f, 0.2f);  // 2 -2 0
    CALCUL_SFAC_HKL();
    const std::string out = console();
    EXPECT_EQ(starting(out, "      1      2  -2   0   12").size(), 1u) << out;
}

TEST_F(SfHklTest, GroupWithoutOperatorsEndsTheCommand) {
    rock_salt();
    // Replaces the symbol alone; SPG still holds what rock_salt() set. The message expected below
    // therefore depends on the symbol being looked at again.
    SPACE_GROUP_SYMBOL = "X 99 q";
    given(2, 0, 0);
    CALCUL_SFAC_HKL();
    const std::string out = console();
    EXPECT_NE(out.find("  !! No defined space group !!\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Structure factor calculation"), std::string::npos) << out;
    EXPECT_EQ(out.find("nan"), std::string::npos) << out;
}

TEST_F(SfHklTest, ScatteringReportIsEchoedWithoutAFileInTheFolder) {
    rock_salt();
    given(2, 0, 0);
    SFAC_HKL_SCAT = true;
    // A file with this name is put there first, so the check at the end would notice if the
    // command overwrote or removed it.
    test_support::write_file("sfac.txt", "the user's own file\n");
    CALCUL_SFAC_HKL();
    const std::string out = console();
    EXPECT_NE(out.find("  INFORMATION FROM TABULATED X-RAY SCATTERING FACTORS"), std::string::npos) << out;
    EXPECT_NE(out.find("   Number of chemically different species:   2"), std::string::npos) << out;
    EXPECT_EQ(starting(out, "      1      2   0   0    6").size(), 1u) << out;
    EXPECT_EQ(test_support::read_file("sfac.txt"), "the user's own file\n");
}

TEST_F(SfHklTest, UnknownSpeciesEndsWithTheLibraryMessage) {
    model("P m -3 m", 4.0f);
    atom("Q1", "Qq", {0, 0, 0}, 1.0f, 1.0f);
    given(1, 0, 0);
    CALCUL_SFAC_HKL();
    const std::string out = console();
    EXPECT_NE(out.find("  !! The Species"), std::string::npos) << out;
    // The search includes the ">>" of the routine's title, so a general heading printed before the
    // species is looked up would not fail the test.
    EXPECT_EQ(out.find(">> Structure factor calculation"), std::string::npos) << out;
}

TEST_F(SfHklTest, OccupancyTypeLeavesTheStructureFactor) {
    // Na on 4a in F m -3 m: m / M = 4 / 192. Whatever the setting, each atom enters with its
    // chemical occupancy times its site's share, whether ATOM_OCC holds the site factor (as a CIF
    // or SHELX file gives it) or the chemical occupancy (as a CEL, ACE or PDB file gives it).
    rock_salt();
    given(2, 0, 0);
    CALCUL_SFAC_HKL();
    const double type0 = field(starting(console(), "      1      2   0   0")[0], 8);
    ATOM_OCC_TYPE = 1;
    // The first value is the site factor 4 / 192 = 1 / 48, the second full chemical occupancy, the
    // third neither. ATOM_OCC_PERC stays at 1 throughout, and the result must not move from type0.
    for (const float occ : {1.0f / 48.0f, 1.0f, 0.5f}) {
        ATOM_OCC(1) = occ;
        ATOM_OCC(2) = occ;
        CALCUL_SFAC_HKL();
        const std::vector<std::string> data = starting(console(), "      1      2   0   0");
        ASSERT_EQ(data.size(), 1u);
        EXPECT_NEAR(field(data[0], 8), type0, 1e-3) << "ATOM_OCC " << occ;
    }
}

TEST_F(SfHklTest, FcMaxCountIsLoweredOrEmpty) {
    model("P m -3 m", 7.0f);
    atom("Na1", "Na", {0, 0, 0}, 1.0f, 1.0f);
    atom("Cl1", "Cl", {0.5f, 0.5f, 0.5f}, 1.0f, 1.0f);
    HKL_RANGE_MIN = 0.0f;
    // The limits are theta in degrees: 1.5406 / (2 sin 15) = 2.976 A. The next reflection, 211,
    // has d = 7 / sqrt(6) = 2.858 A and falls outside.
    HKL_RANGE_MAX = 15.0f;
    // d >= 2.976 A in a 7 A cube: 100, 110, 111, 200, 210 (d 3.13).
    struct Case {
        int asked, listed, stored;
    };
    // The count is both input and output. -999 lists all five and is replaced by 5, 25 is lowered
    // to 5, while -3 lists nothing and is left as it was.
    for (const Case c : {Case{-999, 5, 5}, Case{25, 5, 5}, Case{2, 2, 2}, Case{0, 0, 0}, Case{-3, 0, -3}}) {
        N_HKL_MAX = c.asked;
        OUTPUT_FC_MAX();
        const std::string out = console();
        int data = 0;
        bool after = false;
        std::vector<double> f2;
        for (const std::string& l : lines(out)) {
            // Tested before the header is looked for, so the "# index" line does not count itself
            // as data. The length test passes over lines that are blank apart from the margin.
            if (after && l.size() > 3) {
                ++data;
                f2.push_back(field(l, 12));
            }
            if (l.find("# index") != std::string::npos) after = true;
        }
        EXPECT_TRUE(after) << out;
        EXPECT_EQ(data, c.listed) << c.asked << "\n" << out;
        EXPECT_EQ(N_HKL_MAX, c.stored) << c.asked;
        // Starts at 1 so that an empty or single-row list needs no comparison. Equal neighbours
        // are accepted.
        for (std::size_t i = 1; i < f2.size(); ++i) EXPECT_GE(f2[i - 1], f2[i]) << out;
    }
}

TEST_F(SfHklTest, DMaxWithoutWaveAndWithABeamStopSetting) {
    model("P m -3 m", 5.0f, false);
    N_DHKL_MAX = 100;
    GENERATE_HKL_DMAX();
    std::string out = console();
    EXPECT_NE(out.find("    . Maximum values for d_hkl\n"), std::string::npos) << out;
    EXPECT_NE(out.find("     num    h   k   l     m           STL      Q(A-1)        d(A)\n"), std::string::npos);
    EXPECT_EQ(out.find("Beam stop"), std::string::npos);
    // For 111, d = 5 / sqrt(3) = 2.88675, STL = 1 / (2d) = 0.17321 and Q = 4 pi x STL = 2.17656.
    EXPECT_EQ(starting(out, "       3    1   1   1     8       0.17321     2.17656     2.88675").size(), 1u) << out;
    EXPECT_EQ(N_DHKL_MAX, 4);  // 100, 110, 111, 200: lowered to what was found, and kept
    // Here the limits hold d spacings, a / 2 and 1.25 a for the 5 A cell. 200 lies exactly on the
    // lower one and is counted; 210 at 2.236 A is not.
    EXPECT_FLOAT_EQ(HKL_RANGE_MIN, 2.5f);
    EXPECT_FLOAT_EQ(HKL_RANGE_MAX, 6.25f);

    // A 40 A cube at theta up to 9 degrees: the limit of the settings marks the lowest ones.
    model("P m -3 m", 40.0f);
    DEVICE.beam_stop_limit = "1.5";
    // Set again because the run above lowered the count to 4.
    N_DHKL_MAX = 2;
    GENERATE_HKL_DMAX();
    out = console();
    EXPECT_NE(out.find("     Beam stop theta limit:   1.50 deg.\n"), std::string::npos) << out;
    // For 100, theta = asin(1.5406 / 80) = 1.10 degrees, below the limit of 1.5. For 110 it is
    // 1.56, just above.
    const std::vector<std::string> rows = starting(out, "       1    1   0   0     6");
    ASSERT_EQ(rows.size(), 1u) << out;
    EXPECT_NE(rows[0].find("   !!! behind the beam stop"), std::string::npos);
    // Margin, table row and the 27 characters of the mark: nothing may follow the mark.
    EXPECT_EQ(rows[0].size(), 2u + 78u + 27u);

    // A negative count prints the header and no rows.
    N_DHKL_MAX = -3;
    GENERATE_HKL_DMAX();
    out = console();
    EXPECT_NE(out.find("theta(deg)."), std::string::npos);
    EXPECT_TRUE(starting(out, "       1 ").empty()) << out;
}

}  // namespace
