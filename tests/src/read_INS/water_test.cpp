// The water hydrogens of "hatoms.out" turned into the SHELXL fragment "hatoms_out.ins".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

// Feeds small hatoms.out files to READ_H_ATOMS_CALDRIX and checks the console text together with
// hatoms_out.ins. The reader takes no argument and finds its input by a fixed name, so each test
// writes the file first and calls it afterwards. Rows are taken in pairs, two hydrogens to a
// molecule, and the output is written only when the whole input fits.
class WaterTest : public test_support::AppTest {};

// Two rows are the smallest whole molecule; the refusal test puts the same rows in front of its
// bad ones, so that the fault lies in what follows them.
const std::string kOne =
    "H1O1  2  0.10000  0.20000  0.30000  1.00000  0.05000\n"
    "H2O1  2  0.11000  0.21000  0.31000  1.00000  0.05000\n";

}  // namespace

TEST_F(WaterTest, OneMoleculeGivesItsRestraintsAndAtoms) {
    test_support::write_file("hatoms.out", kOne);
    READ_H_ATOMS_CALDRIX();
    // The console row ends with the 0.05 that was read, while the row in the file ends with -1.20.
    // In SHELXL a negative value like this ties the hydrogen's U to 1.2 times that of its parent
    // atom.
    EXPECT_TRUE(test_support::in_order(console(),
                                       {"   . Number of water molecules:    1", "   . Molecule #1 (Hydrogen atoms closed to O1)",
                                        "       DFIX  0.85 0.01 O1      Hw1a", "       DFIX  1.37 0.01 Hw1a    Hw1b",
                                        "       Hw1a     2  0.10000  0.20000  0.30000   1.00   0.05",
                                        "    >> hatoms_out.ins file (for SHELXL input file) has been created."}));
    // The whole file is compared, so the blanks after each second label and the empty line count
    // too. Two O-H distances of 0.85 with H-H at 1.37 hold the molecule at an angle of about 107
    // degrees.
    EXPECT_EQ(test_support::read_file("hatoms_out.ins"),
              "DFIX  0.85 0.01 O1      Hw1a  \n"
              "DFIX  0.85 0.01 O1      Hw1b  \n"
              "DFIX  1.37 0.01 Hw1a    Hw1b  \n"
              "\n"
              "AFIX 2\n"
              "Hw1a     2  0.10000  0.20000  0.30000   1.00  -1.20\n"
              "Hw1b     2  0.11000  0.21000  0.31000   1.00  -1.20\n"
              "AFIX 0\n");
}

// An odd count, a line that does not read and a missing file write nothing: an existing
// output file keeps its contents.
TEST_F(WaterTest, FilesThatDoNotFitWriteNothing) {
    // This marker text survives only if none of the three runs below rewrites the output file.
    test_support::write_file("hatoms_out.ins", "kept\n");
    test_support::write_file("hatoms.out", kOne + "H3O2  2  0.1 0.2 0.3 1.0 0.05\n");
    READ_H_ATOMS_CALDRIX();
    EXPECT_TRUE(test_support::in_order(
        console(), {"   Number of Hydrogen atoms ( 3) not in agreement with water molecules !", " Program can not continue."}));
    EXPECT_EQ(test_support::read_file("hatoms_out.ins"), "kept\n");

    // Four rows pass the count check as 4 / 2 = 2 molecules, so it is the x among the coordinates
    // that stops the run.
    test_support::write_file("hatoms.out", kOne + "H3O2  2  0.1 x 0.3 1.0 0.05\nH4O2  2  0.1 0.2 0.3 1.0 0.05\n");
    READ_H_ATOMS_CALDRIX();
    EXPECT_TRUE(test_support::in_order(console(), {"   Error reading hatoms.out file !!"}));
    EXPECT_EQ(test_support::read_file("hatoms_out.ins"), "kept\n");

    std::filesystem::remove("hatoms.out");
    READ_H_ATOMS_CALDRIX();
    EXPECT_TRUE(test_support::holds(console(), "hatoms.out does not exist !"));
    EXPECT_EQ(test_support::read_file("hatoms_out.ins"), "kept\n");
}

// The tables grow with the file: eleven molecules are all written, the tenth numbered in two
// digits.
TEST_F(WaterTest, MoreThanTenMoleculesAreAllWritten) {
    std::string text;
    // The digit is i modulo 10, which keeps labels short: rows 19 and 20 are H9O9 and H0O0. They
    // form molecule 10, reported as O9, so pairs go by position and the oxygen comes from the
    // first row of the pair.
    for (int i = 1; i <= 22; ++i) {
        const std::string digit = std::to_string(i % 10);
        text.append("H").append(digit).append("O").append(digit).append(" 2 0.1 0.2 0.3 1.0 0.05\n");
    }
    test_support::write_file("hatoms.out", text);
    READ_H_ATOMS_CALDRIX();
    const std::string out = console();
    EXPECT_TRUE(test_support::in_order(out, {"   . Number of water molecules:   11", "   . Molecule #10 (Hydrogen atoms closed to O9)",
                                             "   . Molecule #11 (Hydrogen atoms closed to O1)"}));
    // Each molecule opens with one AFIX 2 line, and the closing AFIX 0 does not match, so the
    // count is the number of molecules written.
    EXPECT_EQ(test_support::count_of(test_support::read_file("hatoms_out.ins"), "AFIX 2"), 11);
}
