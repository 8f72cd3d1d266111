// CREATE_FHZ_FILE run in-process on a model set by hand: the whole listing of a five-atom
// molecule, the frame of an orthogonal pair, the work atom list, dummy atoms in the centre,
// the refusals, the recovery after a failed conversion and the hand-over to the PCR writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mol.h"
#include "zanf/Molecule_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

// Fills the global cell and atom arrays through the fixture's cell() and atoms(), calls
// CREATE_FHZ_FILE through run() and compares the console text it returns. The listing has an input
// section followed by spherical, Cartesian and Z-matrix sections, and most checks find their line
// by its title and a fixed distance from it. Computed numbers are compared with a small tolerance
// by same_line, other text exactly. Because the state is global, a test may call run() again after
// changing just one variable, such as NB_ATOM.
struct Atom {
    std::string label, type;
    // The defaults let a test leave out U and the occupancy when they do not matter.
    float x, y, z, ueq = 0.0f, occ = 1.0f;
};

// The lines handed to WRITE_INFO: the console's two-blank margin removed, a blank line empty.
std::vector<std::string> texts_of(const std::string& out) {
    std::vector<std::string> texts;
    // Three blanks are a blank line; any other line loses its first two characters, and one
    // shorter than two would make substr throw.
    for (const std::string& l : test_support::lines_of(out)) texts.push_back(l == "   " ? "" : l.substr(2));
    return texts;
}

// Two lines with the same words ending in the same columns, numbers within two units of the
// fifth decimal (the sign of a printed zero is rounding noise), other words equal.
::testing::AssertionResult same_line(const std::string& actual, const std::string& expected) {
    auto words = [](const std::string& s) {
        std::vector<std::pair<std::size_t, std::string>> w;  // end column, word
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == ' ') {
                ++i;
                continue;
            }
            // A closing parenthesis is a word of its own, so that a number before it reads.
            const std::size_t start = i;
            // In "-0.65210)" the number ends before the parenthesis and can be compared as a
            // number. Text right behind a parenthesis stays with it: "(PHI,THE,CHI):" gives
            // "(PHI,THE,CHI" and "):".
            if (s[i] == ')') ++i;
            while (i < s.size() && s[i] != ' ' && s[i] != ')') ++i;
            // The end column is kept and not the start, because numbers are right-aligned:
            // "-0.00000" and "0.00000" start apart but end together.
            w.emplace_back(i, s.substr(start, i - start));
        }
        return w;
    };
    const auto a = words(actual), e = words(expected);
    // Comparing the full lengths makes trailing blanks count too.
    bool same = a.size() == e.size() && actual.size() == expected.size();
    for (std::size_t k = 0; same && k < a.size(); ++k) {
        if (a[k].first != e[k].first) same = false;
        if (!same || a[k].second == e[k].second) continue;
        char* end_a = nullptr;
        char* end_e = nullptr;
        const double va = std::strtod(a[k].second.c_str(), &end_a), ve = std::strtod(e[k].second.c_str(), &end_e);
        // Both words must be numbers to their last character. For "C1" against "C2" strtod stops
        // at once on the letter, so the lines differ. The limit lies slightly above 2e-5, so that
        // a difference of exactly two units is not lost to binary rounding.
        same = *end_a == '\0' && *end_e == '\0' && std::fabs(va - ve) <= 2.01e-5;
    }
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\n  actual: [" << actual << "]\nexpected: [" << expected << "]";
}

// Counts whole lines that match exactly, without the numeric tolerance of same_line.
int count_texts(const std::string& out, const std::string& text) {
    const std::vector<std::string> texts = texts_of(out);
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

// The ASSERT leaves just this helper, which keeps the indexing below in range; the calling test
// goes on.
void expect_listing(const std::string& out, const std::vector<std::string>& expected) {
    const std::vector<std::string> got = texts_of(out);
    ASSERT_EQ(got.size(), expected.size()) << out;
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_TRUE(same_line(got[k], expected[k])) << "line " << k + 1;
}

class CreateFhzTest : public test_support::AppTest {
protected:
    // The cell object is built from PARAM, so the parameters are stored first. The flag is set
    // last, and a test that wants it off has to clear it after this call.
    void cell(float a, float b, float c, float alpha = 90, float beta = 90, float gamma = 90) {
        UNIT_CELL.PARAM = {a, b, c, alpha, beta, gamma};
        CREATE_CELL_OBJECT();
        KEYWORD_CELL = true;
    }
    // Copies a 0-based list into the global arrays, which count from 1, and sets NB_ATOM to its
    // size. A test can lower NB_ATOM afterwards to hide the last atoms without erasing them.
    void atoms(const std::vector<Atom>& list) {
        NB_ATOM = static_cast<int>(list.size());
        for (int i = 1; i <= NB_ATOM; ++i) {
            const Atom& a = list[static_cast<std::size_t>(i - 1)];
            ATOM_LABEL(i) = a.label;
            ATOM_TYP(i) = a.type;
            ATOM_COORD(i) = {a.x, a.y, a.z};
            ATOM_UEQ(i) = a.ueq;
            // As a reader leaves an atom of the site's own occupancy (no group: the whole site).
            ATOM_OCC(i) = a.occ;
            ATOM_OCC_PERC(i) = a.occ;
        }
    }
    // The molecule of the first example: U from the B values 1.5, 1.5, 2.0, 1.8, 2.5.
    void five_atoms() {
        cell(8, 9, 10);
        // The inverse of B = 8 pi^2 U, with 9.869605 for pi^2, so that 1.5f * u is listed as a B
        // of 1.50000.
        const float u = 1.0f / (8.0f * 9.869605f);
        atoms({{"C1", "C", 0.20f, 0.30f, 0.40f, 1.5f * u},
               {"C2", "C", 0.30f, 0.35f, 0.50f, 1.5f * u},
               {"O3", "O", 0.38f, 0.25f, 0.60f, 2.0f * u},
               {"N4", "N", 0.10f, 0.42f, 0.35f, 1.8f * u},
               {"C5", "C", 0.05f, 0.55f, 0.42f, 2.5f * u}});
    }
    // The part of name before the dot also names the PCR files, here job_Spherical.pcr and so on.
    std::string run(std::string_view name = "job.cif") {
        CREATE_FHZ_FILE(name);
        return console();
    }
};

// The title stands in the input section and in each output section, so a search for it from the
// top finds the input one.
const std::string kEulerTitle = "  => Euler Matrix of molecule:";
// The report of a rigid-body file written for job.cif.
bool is_writer_report(const std::string& text) {
    return text.starts_with("     >> job_") && text.ends_with(".pcr .PCR file for KESTRANE has been created.");
}

// The expected text is put together in the order of printing: input, spherical, Cartesian,
// Z-matrix. The first three sections share the centre, the angles, the geometrical centre and the
// Euler rows; the Z-matrix section has a frame of its own and no geometrical centre line.
TEST_F(CreateFhzTest, ListsTheMoleculeInEveryKindOfCoordinates) {
    five_atoms();
    // The values this example is known to give, to two units of the fifth decimal.
    const std::string centre = "    . Fractional coordinates of centre:           0.20000    0.30000    0.40000";
    // The angles follow from the third column of the Euler rows below: cos THE = 0.73671 gives
    // 42.548 degrees, and tan PHI = 0.33152 / 0.58937 gives 29.358.
    const std::string orientation =
        "    . Orientation POLAR angles (PHI,THE,CHI):    29.35774   42.54814  -37.36282 (radians:  0.51239  0.74261 -0.65210)";
    // The plain mean of the five atoms, for x (0.20 + 0.30 + 0.38 + 0.10 + 0.05) / 5 = 0.206. It
    // is not the centre line above, which holds the place of atom 1.
    const std::string geometric = "  => Geometrical centre of molecule:    0.20600   0.37400   0.45400";
    // The third column is the direction from atom 1 to atom 2: the step (0.1, 0.05, 0.1) in a cell
    // of 8, 9, 10 is (0.8, 0.45, 1.0), of length 1.35739, and dividing by that length gives
    // 0.58937, 0.33152, 0.73671.
    const std::vector<std::string> input_euler = {"                               0.80786   0.00000   0.58937",
                                                  "                              -0.24186   0.91192   0.33152",
                                                  "                              -0.53746  -0.41036   0.73671"};
    // The three input points are atom 2, atom 1 moved by one whole cell along a, and atom 1
    // itself. They fix the z axis and the plane that holds x.
    std::vector<std::string> expected = {
        "  => INPUT MOLECULE",
        "  -----------------",
        "",
        "  Conversion of Fractional coordinates to internal coordinates given P1,P2,P3",
        "  z//P1-P3, x within the plane (P1-P3,P2-P3), y completes the direct frame ",
        "",
        "  => Euler Matrix (get_euler_from_fract)                      Input Points                      Fractional to Cartesian",
        "",
        "             0.80786   0.00000   0.58937             0.30000   0.35000   0.50000             8.00000   0.00000   0.00000",
        "            -0.24186   0.91192   0.33152             1.20000   0.30000   0.40000             0.00000   9.00000   0.00000",
        "            -0.53746  -0.41036   0.73671             0.20000   0.30000   0.40000             0.00000   0.00000  10.00000",
        "",
        " => Type of Molecular description: FRACTIONAL COORDINATES",
        "    . Number of atoms:                          5",
        centre,
        orientation,
        "",
        "   Atom    Type          X            Y           Z  N1  N2  N3        Biso         Occ",
        "",
        "   C1      C        0.20000     0.30000     0.40000   0   0   0     1.50000     1.00000",
        "   C2      C        0.30000     0.35000     0.50000   0   0   0     1.50000     1.00000",
        "   O3      O        0.38000     0.25000     0.60000   0   0   0     2.00000     1.00000",
        "   N4      N        0.10000     0.42000     0.35000   0   0   0     1.80000     1.00000",
        "   C5      C        0.05000     0.55000     0.42000   0   0   0     2.50000     1.00000",
        "",
        geometric,
        kEulerTitle};
    expected.insert(expected.end(), input_euler.begin(), input_euler.end());
    // Distances are measured from atom 1. For O3 the step is (1.44, -0.45, 2.0), of length
    // 2.50521. Atom 2 lies on the z axis, so both of its angles are zero.
    const std::vector<std::string> spherical = {
        "  => OUTPUT MOLECULE",
        "  ------------------",
        "",
        "",
        "   ... Spherical coordinates",
        "",
        centre,
        orientation,
        "",
        "   Atom    Type    distance       Theta         Phi  N1  N2  N3        Biso         Occ",
        "",
        "   C1      C        0.00000     0.00000     0.00000   0   0   0     1.50000     1.00000",
        "   C2      C        1.35739     0.00000     0.00000   0   0   0     1.50000     1.00000",
        "   O3      O        2.50521    29.84663   -80.89742   0   0   0     2.00000     1.00000",
        "   N4      N        1.43402   109.63247   118.22484   0   0   0     1.80000     1.00000",
        "   C5      C        2.55783    85.82948   129.45438   0   0   0     2.50000     1.00000",
        "",
        geometric,
        kEulerTitle};
    expected.insert(expected.end(), spherical.begin(), spherical.end());
    expected.insert(expected.end(), input_euler.begin(), input_euler.end());
    // The same frame as the spherical section: atom 2 is at 1.35739 on z, and for O3 the ratio
    // 2.17292 / 2.50521 is the cosine of its Theta of 29.847 degrees.
    const std::vector<std::string> cartesian = {
        "",
        "   ... Cartesian coordinates",
        "",
        centre,
        orientation,
        "",
        "   Atom    Type          XC          YC          ZC  N1  N2  N3        Biso         Occ",
        "",
        "   C1      C        0.00000     0.00000     0.00000   0   0   0     1.50000     1.00000",
        "   C2      C        0.00000     0.00000     1.35739   0   0   0     1.50000     1.00000",
        "   O3      O        0.19725    -1.23109     2.17292   0   0   0     2.00000     1.00000",
        "   N4      N       -0.63877     1.19006    -0.48181   0   0   0     1.80000     1.00000",
        "   C5      C       -1.62110     1.96975     0.18602   0   0   0     2.50000     1.00000",
        "",
        geometric,
        kEulerTitle};
    expected.insert(expected.end(), cartesian.begin(), cartesian.end());
    expected.insert(expected.end(), input_euler.begin(), input_euler.end());
    // Here a distance is taken from atom N1 of the row and not from atom 1: O3 hangs on C2, and
    // 1.48983 is the length of that bond. The direction from atom 1 to atom 2 has moved to the
    // first Euler column, and the third is now the normal to the plane of the first three atoms,
    // which changes the angles as well.
    const std::vector<std::string> zmatrix = {
        "",
        "   ... Z-matrix coordinates",
        "",
        centre,
        "    . Orientation POLAR angles (PHI,THE,CHI):    -6.75910  126.55609  156.51051 (radians: -0.11797  2.20882  2.73162)",
        "",
        "   Atom    Type     distance Bond-Angle Torsion-Ang  N1  N2  N3        Biso         Occ",
        "",
        "   C1      C        0.00000     0.00000     0.00000   0   0   0     1.50000     1.00000",
        "   C2      C        1.35739     0.00000     0.00000   1   0   0     1.50000     1.00000",
        "   O3      O        1.48983   123.18898     0.00000   2   1   0     2.00000     1.00000",
        "   N4      N        1.43402   109.63248  -160.87776   1   2   3     1.80000     1.00000",
        "   C5      C        1.42088   127.25971    26.05916   4   1   2     2.50000     1.00000",
        "",
        kEulerTitle,
        "                               0.58937   0.12781   0.79769",
        "                               0.33152  -0.93870  -0.09454",
        "                               0.73671   0.32017  -0.59561"};
    expected.insert(expected.end(), zmatrix.begin(), zmatrix.end());

    const std::string first = run();
    expect_listing(first, expected);
    // Nothing of the first call shows in the second.
    EXPECT_EQ(run(), first);
}

// Atom 2 straight along c from atom 1 in an orthogonal cell: the frame is the cell's own.
// Two atoms are listed in full; the Z-matrix needs three, so its section shows the failure,
// an empty molecule and no hand-over to the writer.
TEST_F(CreateFhzTest, TwoAtomsAlongCGiveTheCellFrameAndNoZmatrix) {
    cell(5, 6, 7);
    atoms({{"A1", "C", 0.1f, 0.2f, 0.3f}, {"A2", "C", 0.1f, 0.2f, 0.5f}});
    // Asked for on purpose, so that the missing third report can be put down to the failed
    // conversion.
    FHZ_PCR = true;
    const std::vector<std::string> out = texts_of(run());
    // Gives the first line equal to text, or out.size() if there is none, so that the ASSERT_LT
    // after a search also catches a missing title.
    auto at = [&](const std::string& text) {
        for (std::size_t k = 0; k < out.size(); ++k)
            if (out[k] == text) return k;
        return out.size();
    };
    const std::size_t frame = at("  => Euler Matrix (get_euler_from_fract)                      Input Points                      "
                                 "Fractional to Cartesian") + 2;
    ASSERT_LT(frame + 2, out.size());
    // The input points again: atom 2, then atom 1 with 1 added to its x, then atom 1. The step
    // between the atoms has no a or b part, so z runs along c and the matrix is the unit matrix.
    EXPECT_TRUE(same_line(out[frame], "             1.00000   0.00000   0.00000             0.10000   0.20000   0.50000             5.00000   0.00000   0.00000"));
    EXPECT_TRUE(same_line(out[frame + 1], "             0.00000   1.00000   0.00000             1.10000   0.20000   0.30000             0.00000   6.00000   0.00000"));
    EXPECT_TRUE(same_line(out[frame + 2], "             0.00000   0.00000   1.00000             0.10000   0.20000   0.30000             0.00000   0.00000   7.00000"));
    const std::string zero_angles =
        "    . Orientation POLAR angles (PHI,THE,CHI):     0.00000    0.00000    0.00000 (radians:  0.00000  0.00000  0.00000)";
    const std::vector<std::string> unit = {"                               1.00000   0.00000   0.00000",
                                           "                               0.00000   1.00000   0.00000",
                                           "                               0.00000   0.00000   1.00000"};
    // Three lines below the description come the angles, after the atom count and the centre.
    const std::size_t orientation = at(" => Type of Molecular description: FRACTIONAL COORDINATES") + 3;
    ASSERT_LT(orientation, out.size());
    EXPECT_TRUE(same_line(out[orientation], zero_angles));
    // The first match is the input section, whose three rows follow the title directly.
    const std::size_t input_euler = at(kEulerTitle) + 1;
    ASSERT_LT(input_euler + 2, out.size());
    for (int r = 0; r < 3; ++r) EXPECT_TRUE(same_line(out[input_euler + r], unit[r]));

    // Spherical and Cartesian: both atoms, and the writer after each Euler matrix; the
    // Z-matrix: the failure under its title, a zero molecule and no writer.
    const std::size_t z = at("   ... Z-matrix coordinates");
    // The failed section is 13 lines long, so its last line is z + 12.
    ASSERT_LT(z + 12, out.size());
    int writers_before = 0;
    // A true result adds 1, so this counts the reports printed ahead of the Z-matrix title.
    for (std::size_t k = 0; k < z; ++k) writers_before += is_writer_report(out[k]);
    EXPECT_EQ(writers_before, 2);
    // The second atom row is eight lines below the section title. Its height is 0.2 of the c edge:
    // 0.2 * 7 = 1.4.
    EXPECT_TRUE(same_line(out[at("   ... Cartesian coordinates") + 8],
                          "   A2      C        0.00000     0.00000     1.40000   0   0   0     0.00000     1.00000"));
    // Taken up to the end of the output, so a writer report after the failed section would break
    // the comparison too.
    const std::vector<std::string> z_section(out.begin() + static_cast<std::ptrdiff_t>(z), out.end());
    EXPECT_EQ(z_section, (std::vector<std::string>{
                             "   ... Z-matrix coordinates",
                             "  !! Error in Fractional_to_Zmatrix: Intermediate procedure fail (II)! !!",
                             "",
                             "    . Fractional coordinates of centre:           0.00000    0.00000    0.00000",
                             zero_angles,
                             "",
                             "   Atom    Type     distance Bond-Angle Torsion-Ang  N1  N2  N3        Biso         Occ",
                             "",
                             "",
                             kEulerTitle,
                             "                               0.00000   0.00000   0.00000",
                             "                               0.00000   0.00000   0.00000",
                             "                               0.00000   0.00000   0.00000"}));
}

// A failure left by one call (the Z-matrix of two atoms) must not spoil the next call.
TEST_F(CreateFhzTest, AFailedConversionLeavesNothingForTheNextCall) {
    five_atoms();
    const std::string fresh = run();
    // Only the count changes; atoms 3 to 5 stay in the arrays for the last run.
    NB_ATOM = 2;
    run();
    // Makes sure the second run did fail, since otherwise the comparison below would prove
    // nothing.
    ASSERT_TRUE(Molecule_Tools::Err_Molec);
    NB_ATOM = 5;
    EXPECT_EQ(run(), fresh);
}

TEST_F(CreateFhzTest, WritesTheWorkAtomList) {
    cell(8, 9, 10);
    // A list from an earlier action, shorter than the model: kept entries keep their other
    // fields, the new ones start from the defaults.
    Atm_list.ATOM.resize(1);
    // Values unlike the defaults, to be found again in this entry after the run.
    Atm_list.ATOM[0].MULT = 4;
    Atm_list.ATOM[0].CHARGE = 3.0f;
    atoms({{"FE1_LONG_LABEL", "Fe3+", 0.2f, 0.3f, 0.4f, 0.05f, 0.5f},
           {"O1", "O2-", 0.3f, 0.35f, 0.5f, 0.01f, 1.0f},
           {"O2", "O", 0.38f, 0.25f, 0.6f, 0.02f, 0.25f}});
    const std::vector<std::string> out = texts_of(run());

    ASSERT_EQ(Atm_list.N_ATOMS, 3);
    ASSERT_EQ(Atm_list.ATOM.size(), 3u);
    const Atom_Tools::Atom_Record& fe = Atm_list.ATOM[0];
    EXPECT_EQ(fe.LABEL, "FE1_LONG_LABEL");
    EXPECT_EQ(fe.CHEM_SYMBOL, "Fe");
    EXPECT_EQ(fe.X, (Molecule_Tools::Vec3{0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(fe.UEQ, 0.05f);
    // 8 pi^2 U with pi^2 as 9.869605, in single precision.
    EXPECT_EQ(fe.BISO, (0.05f * 8.0f) * 9.869605f);
    EXPECT_EQ(fe.OCC, 0.5f);
    EXPECT_EQ(fe.MULT, 4);
    EXPECT_EQ(fe.CHARGE, 3.0f);
    // The symbol is the first two characters of the type: "Fe3+" gives "Fe", but "O2-" gives "O2",
    // digit included.
    EXPECT_EQ(Atm_list.ATOM[1].CHEM_SYMBOL, "O2");
    EXPECT_EQ(Atm_list.ATOM[2].CHEM_SYMBOL, "O");
    // This entry did not exist before the run, so its untouched fields show the defaults.
    EXPECT_EQ(Atm_list.ATOM[2].WYCKOFF, ".");
    EXPECT_EQ(Atm_list.ATOM[2].U_KIND, "none");
    EXPECT_EQ(Atm_list.ATOM[2].OCC, 0.25f);

    // The table shows 8 characters of the label and the symbol in four columns.
    EXPECT_TRUE(std::find(out.begin(), out.end(),
                          "   FE1_LONGFe       0.20000     0.30000     0.40000   0   0   0     3.94784     0.50000") != out.end());
    // A longer list is reused as it is.
    NB_ATOM = 2;
    run();
    EXPECT_EQ(Atm_list.N_ATOMS, 2);
    // The list is not shortened: N_ATOMS tells how many entries count, and the third is left over
    // from the first run.
    EXPECT_EQ(Atm_list.ATOM.size(), 3u);
}

TEST_F(CreateFhzTest, DummyAtomsStayOutOfTheGeometricalCentre) {
    cell(8, 9, 10);
    atoms({{"C1", "C", 0.2f, 0.3f, 0.4f}, {"C2", "C", 0.3f, 0.35f, 0.5f}, {"X1", "DU", 0.9f, 0.9f, 0.9f}});
    const std::string out = run();
    // The mean of C1 and C2 alone; with X1 the x value would be 1.4 / 3 = 0.46667. The line
    // appears three times, in the input, spherical and Cartesian sections.
    EXPECT_EQ(count_texts(out, "  => Geometrical centre of molecule:    0.25000   0.32500   0.45000"), 3)
        << out;
}

TEST_F(CreateFhzTest, ThousandAtomsOverflowTheCountField) {
    cell(40, 40, 40);
    std::vector<Atom> many;
    // In a cell of 40 each atom is 1.5 further along c, and y switches between 0 and 1.5, so that
    // the atoms make a zigzag and not a straight line.
    for (int i = 0; i < 1000; ++i) many.push_back({std::string("C").append(std::to_string(i + 1)), "C", 0.001f * i, 0.0375f * (i % 2), 0.0375f * i});
    atoms(many);
    // The count field has three columns, so 999 is the largest number it can show. The count is
    // printed in the input section alone, hence one match.
    EXPECT_EQ(count_texts(run(), "    . Number of atoms:                        ***"), 1);
}

// Each refusal is one line and changes nothing.
TEST_F(CreateFhzTest, RefusesWhatGivesNoFrame) {
    const std::string few = "  !! CREATE_FHZ needs at least two atoms !!";
    const std::string no_cell = " ! Please first enter cell parameters !";
    const std::string no_frame = "  !! CREATE_FHZ: atoms 1 and 2 give no frame (same place, or on a line along a) !!";
    struct Case {
        // One refusal: atoms is the value forced into NB_ATOM, x2, y2, z2 the place of atom 2, and
        // message refers to one of the strings above, which outlive the table.
        const char* what;
        int atoms;
        bool cell_keyword;
        bool zero_cell;
        float x2, y2, z2;
        const std::string& message;
    };
    // The last two cases spoil the three frame points. With atom 2 on atom 1 there is no z
    // direction, and with atom 2 along a all three points lie on one line, because the second
    // point is atom 1 moved along a.
    const Case cases[] = {
        {"no atom", 0, true, false, 0.1f, 0.2f, 0.5f, few},
        {"one atom", 1, true, false, 0.1f, 0.2f, 0.5f, few},
        {"no CELL keyword", 2, false, false, 0.1f, 0.2f, 0.5f, no_cell},
        {"zero cell", 2, true, true, 0.1f, 0.2f, 0.5f, no_cell},
        {"atom 2 on atom 1", 2, true, false, 0.1f, 0.2f, 0.3f, no_frame},
        {"atom 2 along a", 2, true, false, 0.3f, 0.2f, 0.3f, no_frame},
    };
    for (const Case& c : cases) {
        // Starts each case from the initial state, so that the cell and flag of the previous case
        // cannot decide this one.
        MIRVANTE_INIT();
        if (c.zero_cell)
            cell(0, 0, 0, 0, 0, 0);
        else
            cell(5, 6, 7);
        // Has to come after cell(), which turns the flag on.
        KEYWORD_CELL = c.cell_keyword;
        atoms({{"A1", "C", 0.1f, 0.2f, 0.3f}, {"A2", "C", c.x2, c.y2, c.z2}});
        // Overrides the 2 that atoms() has just stored; the data of both atoms stay in place.
        NB_ATOM = c.atoms;
        // A count that no run could give, so finding it again shows that the refusal came before
        // the work list was touched.
        Atm_list.N_ATOMS = -7;
        EXPECT_EQ(texts_of(run()), std::vector<std::string>{c.message}) << c.what;
        EXPECT_EQ(Atm_list.N_ATOMS, -7) << c.what;
    }
}

TEST_F(CreateFhzTest, HandsEachSectionToTheWriterOnlyWhenAsked) {
    five_atoms();
    // First without the files, then with them: in the opposite order the check for a missing
    // job_Spherical.pcr would find the one already written.
    FHZ_PCR = false;
    const std::vector<std::string> without = texts_of(run());
    EXPECT_EQ(std::count_if(without.begin(), without.end(), is_writer_report), 0);
    EXPECT_FALSE(std::filesystem::exists("job_Spherical.pcr"));
    FHZ_PCR = true;
    const std::vector<std::string> out = texts_of(run());
    // Each right after its section's Euler title, three rows and a blank line; the last one
    // ends the action.
    std::vector<std::string> five_before, reports;
    // Starts at 5 so that out[k - 5] exists.
    for (std::size_t k = 5; k < out.size(); ++k) {
        if (!is_writer_report(out[k])) continue;
        // Counting back from a report: the blank line, three matrix rows, then the title at k - 5.
        five_before.push_back(out[k - 5]);
        reports.push_back(out[k]);
    }
    EXPECT_EQ(five_before, (std::vector<std::string>(3, kEulerTitle)));
    EXPECT_EQ(reports, (std::vector<std::string>{"     >> job_Spherical.pcr .PCR file for KESTRANE has been created.",
                                                 "     >> job_Cartesian.pcr .PCR file for KESTRANE has been created.",
                                                 "     >> job_Zmatrix.pcr .PCR file for KESTRANE has been created."}));
    // One blank line follows the last report, so the report is the last line but one.
    EXPECT_EQ(out[out.size() - 2], reports.back());
    EXPECT_EQ(out.back(), "");
}

}  // namespace
