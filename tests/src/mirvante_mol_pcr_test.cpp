// The rigid-body PCR files of a three-atom molecule set by hand: the names, the header and
// tail against golden files (the fixed rows, each padded to its length, filled for three
// atoms, no group, the cell 8 9 10 90 95 90 and the first name C1), every number of the atom
// block read back from its columns, the report and the refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mol.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/Molecule_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Molecule_Tools::Molecule_Record;
using test_support::framed;
using test_support::lines_of;

// Builds one molecule in four coordinate forms, hands them to WRITE_PCR_FHZ with a kind code and
// reads the written file back as text. A file is taken as 26 header lines, a block of titles and
// atoms that depends on the kind, and 30 tail lines. The writer also draws on the global cell and
// space group, which the fixture sets before each of its tests. The name test at the end does
// without the fixture and makes its own folders.
Molecule_Record molecule(const std::vector<Molecule_Tools::Vec3>& coords, Molecule_Tools::Vec3 orient) {
    Molecule_Record m;
    // The arrays must have their size before the loop below stores into them by index.
    Molecule_Tools::Make_Molecule(m, static_cast<int>(coords.size()));
    // There are names for three atoms, so coords may not hold more. The third name is longer than
    // the file's name field, to show the cut.
    const std::vector<std::string> names = {"C1", "C2", "O3LONGNAME"}, symbols = {"C", "C", "O"};
    for (std::size_t i = 0; i < coords.size(); ++i) {
        m.ATNAME[i] = base::pad(names[i], 20);
        m.ATSYMB[i] = base::pad(symbols[i], 4);
        m.I_COOR[i] = coords[i];
        // B runs 1.5, 2.5, 3.5, so a value taken from the wrong atom shows up in the file.
        m.BISO[i] = 1.5f + static_cast<float>(i);
        m.OCC[i] = 1.0f;
    }
    m.CENTRE = {0.2f, 0.3f, 0.4f};
    m.ORIENT = orient;
    return m;
}

// The three-atom molecule in its four forms (values chosen by hand, not converted).
struct Forms {
    Molecule_Record frac =
        molecule({{0.2f, 0.3f, 0.4f}, {0.3f, 0.35f, 0.5f}, {0.38f, 0.25f, 0.6f}}, {29.35774f, 42.54814f, -37.36282f});
    Molecule_Record spher =
        molecule({{0, 0, 0}, {1.35739f, 0, 0}, {2.50521f, 29.84663f, -80.89742f}}, {29.35774f, 42.54814f, -37.36282f});
    Molecule_Record cart =
        molecule({{0, 0, 0}, {0, 0, 1.35739f}, {0.19725f, -1.23109f, 2.17292f}}, {29.35774f, 42.54814f, -37.36282f});
    Molecule_Record zmat =
        molecule({{0, 0, 0}, {1.35739f, 0, 0}, {1.48983f, 123.18898f, 0}}, {126.55598f, -6.75889f, 156.51104f});
    Forms() {
        // Connections count atoms from 1, with 0 for none: atom 2 hangs on atom 1, and atom 3 on
        // atom 2 with atom 1 as its second reference.
        zmat.CONN[1] = {1, 0, 0};
        zmat.CONN[2] = {2, 1, 0};
    }
};

// Googletest builds a new fixture for each test, so a test may change forms without touching the
// others.
class RigidBodyPcrTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        UNIT_CELL.PARAM = {8, 9, 10, 90, 95, 90};
        // A blank record stands for a group that was not defined; the header is then expected to
        // show "P 1".
        SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    }
    // Returns the console text of this one call: the tests compare it with a single framed message
    // even after earlier calls.
    std::string write(const std::string& code, const std::string& in = "mirvante.") {
        WRITE_PCR_FHZ(in, code, forms.frac, forms.spher, forms.cart, forms.zmat);
        return console();
    }
    Forms forms;
};

std::string golden(const std::string& name) {
    return test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/rigid_body_pcr/" + name);
}

// Reads a fixed-width field, with from counted from 1 as in a column description: number(l1, 12,
// 9) takes columns 12 to 20. A field without a number, such as one filled with stars, makes stod
// throw and so fails the test.
double number(const std::string& line, std::size_t from, std::size_t width) {
    EXPECT_GE(line.size(), from - 1 + width) << line;
    const std::string field = line.substr(from - 1, width);
    std::size_t used = 0;
    const double v = std::stod(field, &used);
    // What follows the number must be blank, so a field that straddles two columns of the file is
    // caught instead of being read as its first number.
    EXPECT_EQ(field.find_first_not_of(' ', used), std::string::npos) << "[" << field << "] in " << line;
    return v;
}

TEST_F(RigidBodyPcrTest, ThreeFilesShareHeaderAndTail) {
    // Kept from before the first write, to compare once all three files are out.
    const std::string held_symbol = SPG.HM_SYMBOL;
    const std::vector<std::pair<std::string, std::string>> files = {
        {"S", "mirvante_Spherical.pcr"}, {"C", "mirvante_Cartesian.pcr"}, {"Z", "mirvante_Zmatrix.pcr"}};
    for (const auto& [code, name] : files) {
        EXPECT_EQ(write(code), framed("     >> " + name + " .PCR file for KESTRANE has been created.")) << code;
        const std::vector<std::string> lines = lines_of(test_support::read_file(name));
        // Title lines ahead of the atoms: the S block has four, the others open with one more "!"
        // line. With four lines for each of three atoms, an S file has 26 + 4 + 12 + 30 = 72 lines
        // and the others 73.
        const std::size_t block = code == "S" ? 4 : 5;
        ASSERT_EQ(lines.size(), 26 + block + 12 + 30) << name;
        std::string header, tail;
        for (std::size_t k = 0; k < 26; ++k) header += lines[k] + "\n";
        for (std::size_t k = lines.size() - 30; k < lines.size(); ++k) tail += lines[k] + "\n";
        EXPECT_EQ(header, golden("header.txt")) << name;
        EXPECT_EQ(tail, golden("tail.txt")) << name;
        EXPECT_EQ(lines[24], "P 1" + std::string(17, ' ') + "<--Space group symbol");
        EXPECT_EQ(lines[lines.size() - 30 + 16],
                  "   1      0.0000      1.0000      0.0000   1  X_RGB_C1" + std::string(18, ' '));
        // The block carries no trailing blank.
        for (std::size_t k = 26; k < lines.size() - 30; ++k) EXPECT_NE(lines[k].back(), ' ') << lines[k];
    }
    // A group never defined is written "P 1"; the model keeps its own symbol.
    EXPECT_EQ(SPG.HM_SYMBOL, held_symbol);
    EXPECT_EQ(SPG.SG_NUMBER, 0);
}

TEST_F(RigidBodyPcrTest, AtomBlockReadsBackFromItsColumns) {
    // What differs between the kinds: mol is the form whose coordinates fill the third line of an
    // atom, p6 the value in columns 57 to 65 of the first atom's first line, and kind the last
    // number of its third line.
    struct Kind {
        std::string code, name;
        const Molecule_Record* mol;
        double p6;
        int kind;
    };
    const Kind kinds[] = {{"S", "x_Spherical.pcr", &forms.spher, 1.0, 0},
                          {"C", "x_Cartesian.pcr", &forms.cart, 1.0, 1},
                          {"Z", "x_Zmatrix.pcr", &forms.zmat, 4.0, 3}};
    for (const Kind& k : kinds) {
        write(k.code, "x.job.cif");
        const std::vector<std::string> lines = lines_of(test_support::read_file(k.name));
        std::size_t at = 26;
        if (k.code == "S") {
            EXPECT_EQ(lines[at], "! => OPTION-1: Spherical internal coordinates r,the,phi");
            EXPECT_EQ(lines[at + 1], "!");
            at += 2;
        } else {
            EXPECT_EQ(lines[at], "!");
            EXPECT_EQ(lines[at + 1], k.code == "C"
                                         ? "! => OPTION-2: Cartesian internal coordinates xc,yc,zc"
                                         : "! => OPTION-3: Z-matrix type: distance - bond angle - torsion angle");
            EXPECT_EQ(lines[at + 2], "!");
            at += 3;
        }
        EXPECT_EQ(lines[at + 1].substr(0, 10), k.code == "Z" ? "!   dist  " : "!  r/xc/rh");
        // From here at is the first line of atom 1, and atom i, counted from 0, starts at at + 4 *
        // i.
        at += 2;
        const Molecule_Record& m = *k.mol;
        const Molecule_Record& angles = k.code == "Z" ? forms.zmat : forms.spher;
        // First atom.
        const std::string& l1 = lines[at];
        ASSERT_EQ(l1.size(), 86u);
        EXPECT_EQ(l1.substr(0, 11), "C1   C     ");
        // The first line carries the fractional coordinates whatever the kind; the internal ones
        // come on the third line.
        for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(number(l1, 12 + 9 * c, 9), forms.frac.I_COOR[0][c], 5e-6);
        EXPECT_NEAR(number(l1, 39, 9), 1.5, 5e-6);
        EXPECT_NEAR(number(l1, 48, 9), 1.0, 5e-6);
        EXPECT_NEAR(number(l1, 57, 9), k.p6, 5e-6);
        // The angles change places: ORIENT[1] is written before ORIENT[0], and ORIENT[2] goes to
        // the third line. The tolerances are half a unit of the third decimal for angles and of
        // the fifth for the other values.
        EXPECT_NEAR(number(l1, 66, 9), angles.ORIENT[1], 5e-4);
        EXPECT_NEAR(number(l1, 75, 9), angles.ORIENT[0], 5e-4);
        EXPECT_EQ(number(l1, 84, 3), 0);
        const std::string& l2 = lines[at + 1];
        ASSERT_EQ(l2.size(), 83u);
        // The two codes that are not zero land in columns 66 and 75, right below the two angles of
        // the line above.
        const double codes2[] = {0, 0, 0, 0, 0, 0, 51, 61};
        for (std::size_t c = 0; c < 8; ++c) EXPECT_EQ(number(l2, 12 + 9 * c, 9), codes2[c]);
        const std::string& l3 = lines[at + 2];
        ASSERT_EQ(l3.size(), 86u);
        EXPECT_NEAR(number(l3, 3, 9), m.I_COOR[0][0], 5e-6);
        EXPECT_NEAR(number(l3, 12, 9), m.I_COOR[0][1], 5e-4);
        EXPECT_NEAR(number(l3, 21, 9), m.I_COOR[0][2], 5e-4);
        for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(number(l3, 30 + 9 * c, 9), m.CENTRE[c], 5e-6);
        EXPECT_NEAR(number(l3, 57, 9), m.ORIENT[2], 5e-4);
        EXPECT_EQ(number(l3, 66, 9), 0);
        EXPECT_EQ(number(l3, 75, 6), 1);
        EXPECT_EQ(number(l3, 81, 6), k.kind);
        const std::string& l4 = lines[at + 3];
        ASSERT_EQ(l4.size(), 65u);
        // Again the codes sit below their values: 11, 21 and 31 under the centre from column 30
        // on, 41 under ORIENT[2] at column 57.
        const double codes4[] = {0, 0, 0, 11, 21, 31, 41};
        for (std::size_t c = 0; c < 7; ++c) EXPECT_EQ(number(l4, 3 + 9 * c, 9), codes4[c]);
        // Atoms 2 and 3; names cut to four characters.
        for (std::size_t i = 1; i < 3; ++i) {
            const std::size_t b = at + 4 * i;
            const std::string& a1 = lines[b];
            ASSERT_EQ(a1.size(), 86u) << a1;
            EXPECT_EQ(a1.substr(0, 11), i == 1 ? "C2   C     " : "O3LO O     ");
            for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(number(a1, 12 + 9 * c, 9), forms.frac.I_COOR[i][c], 5e-6);
            EXPECT_NEAR(number(a1, 39, 9), m.BISO[i], 5e-6);
            EXPECT_NEAR(number(a1, 48, 9), m.OCC[i], 5e-6);
            // Only a Z-matrix file fills the connection columns, three fields of four from column
            // 65; the other kinds have fixed zeros further right.
            if (k.code == "Z") {
                EXPECT_EQ(a1.substr(56, 8), std::string(8, ' '));
                for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(number(a1, 65 + 4 * c, 4), forms.zmat.CONN[i][c]);
                EXPECT_EQ(a1.substr(76, 7), std::string(7, ' '));
            } else {
                EXPECT_EQ(a1.substr(56, 27), std::string(20, ' ') + " 0 0 0 ");
            }
            EXPECT_EQ(number(a1, 84, 3), 0);
            EXPECT_EQ(lines[b + 1], std::string(11, ' ') + "     0.00     0.00     0.00     0.00     0.00");
            const std::string& a3 = lines[b + 2];
            ASSERT_EQ(a3.size(), 29u);
            EXPECT_NEAR(number(a3, 3, 9), m.I_COOR[i][0], 5e-6);
            EXPECT_NEAR(number(a3, 12, 9), m.I_COOR[i][1], 5e-4);
            EXPECT_NEAR(number(a3, 21, 9), m.I_COOR[i][2], 5e-4);
            EXPECT_EQ(lines[b + 3], "       0.00     0.00     0.00");
        }
    }
}

TEST_F(RigidBodyPcrTest, HeaderCountAndStoredSymbol) {
    Molecule_Record m;
    m.ATOM_COUNT = 120;
    SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
    const std::string stored = SPG.HM_SYMBOL;
    std::string text;
    // HEADER_PCR appends to text: after the second call there are 2 * 26 = 52 lines, and the
    // second header starts at index 26.
    HEADER_PCR(m, text);
    m.ATOM_COUNT = 12345;
    HEADER_PCR(m, text);
    const std::vector<std::string> lines = lines_of(text);
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_TRUE(lines[18].starts_with(" 120   0   0 0.0")) << lines[18];
    // The count field is four columns wide: 120 fits with a leading blank, while 12345 turns into
    // stars.
    EXPECT_TRUE(lines[26 + 18].starts_with("****   0   0 0.0")) << lines[26 + 18];
    // A defined group is written as stored and left alone.
    EXPECT_EQ(lines[24], base::pad(stored, 20) + "<--Space group symbol");
    EXPECT_EQ(SPG.HM_SYMBOL, stored);
}

TEST(RigidBodyPcrNames, CutAtTheFirstDotOfTheLastComponent) {
    // Each case in a fresh folder, only the name of the spherical file matters.
    struct Case {
        const char* in;
        const char* name;
    };
    // "run.2.cif" is cut to "run". A name without a dot, like "job", leaves nothing before
    // "_Spherical.pcr". The dot in "d.v1/" belongs to the folder and does not cut. The last two
    // cases give the same file name, so in a shared folder the second could pass on the file of
    // the first.
    for (const Case c : {Case{"mirvante.", "mirvante_Spherical.pcr"}, Case{"run.2.cif", "run_Spherical.pcr"},
                         Case{"job", "_Spherical.pcr"}, Case{"d.v1/job.cif", "d.v1/job_Spherical.pcr"},
                         Case{"d.v1/.job", "d.v1/_Spherical.pcr"}, Case{"d.v1/job", "d.v1/_Spherical.pcr"}}) {
        test_support::TempFolder dir;
        // Declared after dir and so destroyed before it, while the folder object still exists.
        test_support::InFolder in(dir.path());
        std::filesystem::create_directory("d.v1");
        Forms f;
        WRITE_PCR_FHZ(c.in, "S", f.frac, f.spher, f.cart, f.zmat);
        EXPECT_TRUE(std::filesystem::exists(c.name)) << c.in;
        base::close_all_units();
    }
}

TEST_F(RigidBodyPcrTest, RefusalsWriteNothing) {
    // The code is matched with its case: "s" is refused just like "X".
    EXPECT_EQ(write("X"), framed("  !! No rigid-body file written: the coordinate kind is not S, C or Z !!"));
    EXPECT_EQ(write("s"), framed("  !! No rigid-body file written: the coordinate kind is not S, C or Z !!"));
    // Without a count the molecule is left with no atoms, and the other three forms keep theirs.
    Molecule_Tools::Make_Molecule(forms.spher);
    EXPECT_EQ(write("S"), framed("  !! No rigid-body file written: the molecule has no atom !!"));
    EXPECT_TRUE(std::filesystem::is_empty("."));
    // A folder that does not exist: no report, nothing left behind.
    Forms fresh;
    WRITE_PCR_FHZ("nowhere/job.cif", "Z", fresh.frac, fresh.spher, fresh.cart, fresh.zmat);
    // The message names the path as built from the input name, folder included.
    EXPECT_EQ(console(), framed("  !! Unable to write nowhere/job_Zmatrix.pcr !!"));
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

}  // namespace
