// The supercell on models set up directly: the cell told, the images of the cell's atoms with
// their labels and listing styles, the store read by the PCR and INS writers, and the limits.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "src/create_CFL.h"
#include "src/fixed_order_runner.h"
#include "src/mirvante_mod.h"
#include "src/write_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/SpaceGroup_Tools.h"

using namespace GLOBAL_VARIABLES;
using test_support::count_of;
using test_support::holds;
using test_support::in_order;
using test_support::framed;
using test_support::info;

namespace {

// A console line without its line end.
std::string L(const std::string& text) {
    // Going through info gives the expected text the same framing as a console line. Dropping the
    // line end lets a test give only the start of a longer line.
    std::string s = info(text);
    s.pop_back();
    return s;
}

// The supercell code reads global model state, so the fixture fills those globals directly and no
// input file is read. A test sets the multipliers, adds atoms, then calls generate(). The text
// console() returns starts after the previous console() call, so two runs in one test can be
// checked separately.
class SupercellTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        KEYWORD_CELL = KEYWORD_SUPERCELL = true;
        UNIT_CELL.PARAM = {5.4f, 5.4f, 5.4f, 90, 90, 90};
        // The volume is set by hand and must agree with the cell edges: 5.4 x 5.4 x 5.4 = 157.464.
        UNIT_CELL.VOLUME = 157.464f;
        CREATE_CFL_MODULE::NB_ATOMS_SUPERCELL = 0;
        NB_ATOM = 0;
        // No group: each atom stands alone in the cell.
        SPG = SpaceGroup_Tools::SpaceGroup_Record{};
        KEYWORD_SPGR = false;
    }
    void multipliers(int a, int b, int c) {
        SUP_CELL(1) = a;
        SUP_CELL(2) = b;
        SUP_CELL(3) = c;
    }
    void atom(const std::string& label, std::array<float, 3> x, float biso = 0.5f) {
        // The model arrays count from 1 here, and NB_ATOM is both the number of atoms and the
        // index of the last one. Setting NB_ATOM back to 0 makes the next call overwrite slot 1.
        const int i = ++NB_ATOM;
        ATOM_LABEL(i) = label;
        ATOM_TYP(i) = "O";
        ATOM_COORD(i) = x;
        ATOM_BISO(i) = biso;
        ATOM_OCC_PERC(i) = 1.0f;
    }
    std::string generate() {
        WRITE_MOD::generate_supercell_of_model();
        return console();
    }
};

// The supercell's cell is told each time from the model's cell, which stays as it is.
TEST_F(SupercellTest, TheToldCellLeavesTheModelCell) {
    multipliers(2, 1, 1);
    WRITE_SUPERCELL();
    // The second call shows that the multiplier is not applied to the model's cell in place: 2 x
    // 5.4 is 10.8 both times, where a scaled cell would give 21.6 on the second. The volume is 2 x
    // 157.464 = 314.928, and the last digit printed is single precision rounding.
    WRITE_SUPERCELL();
    const std::string out = console();
    EXPECT_EQ(count_of(out, L("           a =        10.80000 A")), 2) << out;
    EXPECT_TRUE(holds(out, L("      Volume =       314.92801 A3"))) << out;
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 5.4f);
    EXPECT_FLOAT_EQ(UNIT_CELL.VOLUME, 157.464f);
    // Without a cell only the multipliers.
    multipliers(2, 2, 2);
    KEYWORD_CELL = false;
    WRITE_SUPERCELL();
    EXPECT_EQ(console(), framed("  > SUPERCELL:  2a *  2b *  2c"));
}

// Every atom of the cell is repeated: an atom of a group comes with its images, none needed
// from a site report first.
TEST_F(SupercellTest, TheAtomsOfTheCellComeWithTheirImages) {
    // The group has four general positions, so one atom gives 4 in the cell and 4 x 2 = 8 in the
    // supercell. The image C1_3 comes from -x, y+1/2, -z+1/2: (0.1, 0.2, 0.3) goes to (0.9, 0.7,
    // 0.2), and halving x gives 0.45.
    SpaceGroup_Tools::Set_SpaceGroup("P 1 21/c 1", SPG);
    KEYWORD_SPGR = true;
    atom("C1", {0.1f, 0.2f, 0.3f});
    multipliers(2, 1, 1);
    const std::string out = generate();
    EXPECT_TRUE(in_order(out, {L(" Number of atoms in the intial cell:      4"),
                               L(" Number of atoms in the supercell:        8"),
                               L("        1  C1_1             O          0.05000   0.20000   0.30000"),
                               L("        2  C1_2             O          0.55000   0.20000   0.30000"),
                               L("        1  C1_3             O          0.45000   0.70000   0.20000")}))
        << out;
    EXPECT_EQ(CREATE_CFL_MODULE::NB_ATOMS_SUPERCELL, 8);
}

TEST_F(SupercellTest, ImagesAreNumberedOverTheWholeSupercell) {
    atom("O1", {0.3f, 0.2f, 0.25f});
    atom("Si2", {0.5f, 0.5f, 0.5f});
    atom("C3", {0.0f, 0.0f, 0.0f});
    multipliers(2, 2, 2);
    // The c translation runs fastest: copy 2 of O1 has z = (0.25 + 1) / 2 = 0.625, and copy 8 is
    // moved along all three axes. The number in front restarts at 1 for each atom while the
    // label's suffix runs on, so Si2 starts at 9 and C3 ends at 3 x 8 = 24.
    const std::string out = generate();
    EXPECT_TRUE(in_order(out, {L(" Number of atoms in the intial cell:      3"),
                               L(" Number of atoms in the supercell:       24"),
                               L("        1  O1_1             O          0.15000   0.10000   0.12500"),
                               L("        2  O1_2             O          0.15000   0.10000   0.62500"),
                               L("        8  O1_8             O          0.65000   0.60000   0.62500"), L(""),
                               L("        1  Si2_9            O          0.25000   0.25000   0.25000"),
                               L("        8  C3_24            O          0.50000   0.50000   0.50000"), L("")}));
    EXPECT_EQ(CREATE_CFL_MODULE::NB_ATOMS_SUPERCELL, 24);
    // The store counts from 0, unlike the model arrays, so index 23 is the last of the 24 atoms.
    EXPECT_FLOAT_EQ(CREATE_CFL_MODULE::AT_BISO[23], 0.5f);
}

// The command file run in its fixed order builds the supercell of the atom list as well.
TEST_F(SupercellTest, TheBatchRunnerGeneratesFromTheAtomList) {
    atom("O1", {0.3f, 0.2f, 0.25f});
    multipliers(2, 1, 1);
    // No supercell routine is called by name here; the two atoms must come from the runner's own
    // steps, driven by the keywords set in SetUp.
    RUN_KEYWORDS();
    EXPECT_TRUE(holds(console(), L("        2  O1_2             O          0.65000   0.20000   0.25000")));
    EXPECT_EQ(CREATE_CFL_MODULE::NB_ATOMS_SUPERCELL, 2);
}

TEST_F(SupercellTest, PcrAndInsStylesFillTheStore) {
    atom("O1", {0.3f, 0.2f, 0.25f}, 0.7f);
    multipliers(2, 1, 1);
    KEYWORD_CELL = false;  // the store alone, no file of it
    SUPERCELL_PCR = true;
    // The column after the coordinates shows 0.25000 although the atom was given 0.7. The given
    // value is found in AT_BISO, checked below.
    EXPECT_TRUE(in_order(generate(), {L("O1_1             O          0.15000   0.20000   0.25000  0.25000   1.00000"),
                                      L("                           0.00      0.00      0.00     0.00      0.00"),
                                      L("O1_2             O          0.65000   0.20000   0.25000  0.25000   1.00000")}));
    using namespace CREATE_CFL_MODULE;
    ASSERT_EQ(NB_ATOMS_SUPERCELL, 2);
    EXPECT_EQ(AT_LABEL[1], "O1_2");
    // The type is kept padded with blanks to 32 characters, while the label next to it has no
    // padding. A comparison with a bare "O" would fail.
    EXPECT_EQ(AT_TYP[1], std::string("O") + std::string(31, ' '));
    EXPECT_FLOAT_EQ(AT_COORD[1][0], 0.65f);
    EXPECT_FLOAT_EQ(AT_UEQ[1], 0.03f);
    EXPECT_FLOAT_EQ(AT_BISO[1], 0.7f);

    SUPERCELL_PCR = false;
    SUPERCELL_INS = true;
    DETAILS_ON_SCREEN = false;
    EXPECT_EQ(generate(), info(""));  // only the line after each input atom
    DETAILS_ON_SCREEN = true;
    EXPECT_TRUE(holds(generate(), L("O1_1             O          0.15000   0.20000   0.25000  0.03000   1.0000")));
}

TEST_F(SupercellTest, LabelsKeepTheirWholeText) {
    std::string label;
    WRITE_MOD::GET_NEW_LABEL("Si2", 1234, label);
    EXPECT_EQ(label, "Si2_1234");
    const std::string long_label(31, 'X');
    // The same string receives both results, so the second call must replace the text of the
    // first. The new label has 31 + 2 = 33 characters.
    WRITE_MOD::GET_NEW_LABEL(long_label, 7, label);
    EXPECT_EQ(label, long_label + "_7");
    atom(long_label, {0, 0, 0});
    multipliers(1, 1, 1);
    SUPERCELL_INS = true;
    // The listing shows 12 characters, the store the whole label.
    EXPECT_TRUE(holds(generate(), L("XXXXXXXXXXXX     O          0.00000")));
    EXPECT_EQ(CREATE_CFL_MODULE::AT_LABEL[0], long_label + "_1");
}

TEST_F(SupercellTest, TooManyAtomsLeaveTheStoreEmpty) {
    atom("O1", {0.3f, 0.2f, 0.25f});
    multipliers(2, 1, 1);
    SUPERCELL_PCR = true;
    // This first run fills the store with two atoms, so that the count of 0 further down proves
    // that a run over the limit empties it.
    generate();
    ASSERT_EQ(CREATE_CFL_MODULE::NB_ATOMS_SUPERCELL, 2);

    // 13 x 13 x 13 = 2197 is above 2000. The listing still runs up to the limit: copy 2000 has
    // 1999 = 11 x 169 + 10 x 13 + 10 copies before it, so its x is (0.3 + 11) / 13 = 0.86923 and
    // its y is (0.2 + 10) / 13 = 0.78462.
    multipliers(13, 13, 13);
    const std::string out = generate();
    EXPECT_TRUE(in_order(out, {L(" Number of atoms in the supercell:     2197"),
                               L("  Number if atoms in the supercell is too high. PCR file can be be created"),
                               L("O1_2000          O          0.86923   0.78462   0.78846  0.25000   1.00000"), L(""),
                               L(" > Number of atoms in supercell is greater than allowed limit (2000) !!"),
                               L("   Please reduce the size of the supercell.")}));
    EXPECT_FALSE(holds(out, "O1_2001"));
    EXPECT_EQ(CREATE_CFL_MODULE::NB_ATOMS_SUPERCELL, 0);
    EXPECT_TRUE(CREATE_CFL_MODULE::AT_LABEL.empty());

    // 300 atoms of 8 images: the first 250 atoms, then the limit message alone.
    NB_ATOM = 0;
    // The atoms are written from slot 1 again, over the O1 used above. With 8 copies each, atom
    // 250 ends exactly at 250 x 8 = 2000, so C251 is the first that must not be listed.
    for (int i = 0; i < 300; ++i) atom(std::string("C").append(std::to_string(i + 1)), {0.1f, 0.1f, 0.1f});
    SUPERCELL_PCR = false;
    multipliers(2, 2, 2);
    const std::string many = generate();
    EXPECT_TRUE(in_order(many, {L("        8  C250_2000        O          0.55000   0.55000   0.55000"), L(""),
                                L(" > Number of atoms in supercell is greater than allowed limit (2000) !!"), L("")}));
    EXPECT_FALSE(holds(many, "Please reduce")) << "only one atom's images";
    EXPECT_FALSE(holds(many, "C251_"));
}

TEST_F(SupercellTest, TheAtomCountOfTheSupercellDoesNotWrap) {
    // 16384 x 64 x 64 x 64 is 2^32: zero in 32 bits.
    const std::size_t n = 16384;
    std::vector<MATH_MODULE::Vec3> coord(n);
    const std::vector<std::string> labels(n, "O1"), types(n, "O");
    const std::vector<float> b(n, 1.0f), occ(n, 1.0f);
    multipliers(64, 64, 64);
    DETAILS_ON_SCREEN = false;
    // The arrays go in as arguments, so the model's own atom list plays no part. A count that
    // wrapped to zero would pass the limit of 2000, and the message expected below would not
    // appear.
    GENERATE_ATOMS_IN_SUPERCELL(static_cast<int>(n), coord, labels, types, 4, b, occ);
    EXPECT_TRUE(holds(console(), L("  Number if atoms in the supercell is too high. PCR file can be be created")));
    EXPECT_EQ(CREATE_CFL_MODULE::NB_ATOMS_SUPERCELL, 0);
}

}  // namespace
