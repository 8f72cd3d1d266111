// CaRIne files: markers found anywhere in a line, in any order.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/Text.h"
#include "src/interactive/groups.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"
#include "src/read_PCR.h"
#include "tests/src/read_PCR/cell_content.h"
#include "tests/src/read_PCR/structure_file_fixture.h"

using namespace GLOBAL_VARIABLES;
using test_support::info;

namespace {

const std::string kCopper =
    "a=3.615 b=3.615 c=3.615\n"
    "alpha=90.000 beta=90.000 gamma=90.000\n"
    "Space Group Number=225\n"
    "Number of positions in Cell=1\n"
    "Atom  Name  X  Y  Z  Oxi  Occ\n"
    "Cu1 Cu 0.00000 0.00000 0.00000 1 1.000\n";

class CarineFileTest : public test_support::StructureFileTest {
protected:
    std::string read_ace(const std::string& text, const std::string& name = "cu.ace") {
        return read(INTERACTIVE_GROUPS::ACE_FILE_UNIT, name, text, READ_ACE_INPUT_FILE);
    }
};

}  // namespace

TEST_F(CarineFileTest, CellGroupAndAtomsBecomeTheModel) {
    EXPECT_EQ(read_ace(kCopper),
              info("     > CELL PARAMETERS:    3.61500    3.61500    3.61500   90.00000   90.00000   90.00000") +
                  info("     > SPACE GROUP    : F m -3 m") + info("     > Number of atoms :   1") +
                  info("     > ATOM           :    Cu1    0.00000 0.00000 0.00000 1.00000") + info("") + info(""));
    ASSERT_EQ(NB_ATOM, 1);
    // The type is the label.
    EXPECT_EQ(ATOM_TYP(1), "Cu1");
    EXPECT_FLOAT_EQ(ATOM_OCC(1), 1.0f);
    EXPECT_TRUE(KEYWORD_CELL && KEYWORD_SPGR);
    EXPECT_EQ(SPG.SG_NUMBER, 225);
    EXPECT_EQ(CRYSTAL_SYSTEM, "cubic");
    EXPECT_NEAR(UNIT_CELL.VOLUME, 47.242f, 1e-3f);
    EXPECT_EQ(test_support::cell_content(), (test_support::Content{{"Cu1", 4.0f}}));
}

// Tabs read as blanks, a missing occupancy as 1, a long label is echoed by its first four
// characters and typed by its first eight; markers in capitals are not markers.
TEST_F(CarineFileTest, AtomLinesAndMarkers) {
    const std::string out = read_ace(
        "a=4 b=5 c=6\nalpha=90 beta=90 gamma=90\nA=9 B=9 C=9\nSpace Group Number=1\n"
        "Number of positions in Cell=2\nAtom\nCu1\tCu\t0.25\t0.5\t0.75\t1\t0.5\nOxygen123 O 0.1 0.2 0.3\n");
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{4.0f, 5.0f, 6.0f, 90.0f, 90.0f, 90.0f}));
    ASSERT_EQ(NB_ATOM, 2);
    EXPECT_EQ(ATOM_COORD(1), (std::array<float, 3>{0.25f, 0.5f, 0.75f}));
    EXPECT_FLOAT_EQ(ATOM_OCC(1), 0.5f);
    EXPECT_FLOAT_EQ(ATOM_OCC(2), 1.0f);
    // The chemical occupancy that the content and the writers take: a half site stays half.
    EXPECT_FLOAT_EQ(ATOM_OCC_PERC(1), 0.5f);
    EXPECT_FLOAT_EQ(ATOM_OCC_PERC(2), 1.0f);
    EXPECT_EQ(ATOM_TYP(2), "Oxygen12");
    EXPECT_TRUE(test_support::holds(out, info("     > ATOM           :    Oxyg   0.10000 0.20000 0.30000 1.00000")))
        << out;
}

// A group number the library refuses and values that do not read leave the file without its
// group and cell: nothing of it is taken. The atom table ends at the end of the file or at an
// atom line without its coordinates, and only the atoms read count.
TEST_F(CarineFileTest, UnreadableValuesKeepTheModel) {
    read_ace(kCopper);
    const std::string out = read_ace(
        "Space Group Number=231\n"
        "a=4.0 b=x c=4.0\n"
        "alpha=90 beta=90 gamma=\n"
        "Number of positions in Cell=3\n"
        "Atom\n"
        "Ag1 Ag 0.5 0.5 0.5 1 1\n"
        "Ag2 Ag 0.5 0.5\n"
        "Ag3 Ag 0 0 0 1 1\n");
    EXPECT_TRUE(test_support::in_order(
        out, {"       > SPACE GROUP    :", "   ", "   >>> Erroneous space group !!!", "   ",
              "    !! Unreadable cell parameters at line 2 of cu.ace !!",
              "    !! Unreadable cell parameters at line 3 of cu.ace !!", "    !! Problem reading atom line 7 of cu.ace !!",
              "   Error reading cu.ace: no cell lengths, no cell angles, no space group.", "   ", "   ",
              "     !! No structure read from cu.ace: the model is left as it was !!"}))
        << out;
    EXPECT_EQ(SPG.SG_NUMBER, 225);
    EXPECT_EQ(base::trim(SPACE_GROUP_SYMBOL), "225");
    EXPECT_TRUE(KEYWORD_SPGR);
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{3.615f, 3.615f, 3.615f, 90.0f, 90.0f, 90.0f}));
    EXPECT_EQ(NB_ATOM, 1);
    EXPECT_EQ(ATOM_LABEL(1), "Cu1");
    EXPECT_TRUE(STRUCTURE_READ::gave_no_structure("cu.ace"));

    const std::string head = kCopper.substr(0, kCopper.find("Number of"));
    read_ace(head + "Number of positions in Cell=4\nAtom\nK1 K 0 0 0 1 1\nK2 K 0.5 0.5 0.5 1 1\n");
    EXPECT_EQ(NB_ATOM, 2);
    EXPECT_EQ(ATOM_LABEL(2), "K2");
}

// The lengths may come after the angles: the cell is rebuilt from what the file gave last.
TEST_F(CarineFileTest, LengthsAfterTheAngles) {
    const std::string out =
        read_ace("alpha=90 beta=90 gamma=120\na=3 b=3 c=5\nSpace Group Number=191\n"
                 "Number of positions in Cell=1\nAtom\nC1 C 0 0 0 1 1\n");
    EXPECT_TRUE(test_support::holds(out, "CELL PARAMETERS:    0.00000")) << out;
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{3.0f, 3.0f, 5.0f, 90.0f, 90.0f, 120.0f}));
    EXPECT_NEAR(UNIT_CELL.VOLUME, 38.971f, 1e-3f);
}

TEST_F(CarineFileTest, TheAtomListHolds2000) {
    std::string text = "a=50 b=50 c=50\nalpha=90 beta=90 gamma=90\nNumber of positions in Cell=2500\nAtom\n";
    for (int i = 1; i <= 2500; ++i) {
        text += "C";
        text += std::to_string(i);
        text += " C 0.1 0.2 0.3 0 1\n";
    }
    text += "Space Group Number=2\n";
    const std::string out = read_ace(text, "big.ace");
    EXPECT_TRUE(test_support::holds(
        out, "  !! big.ace: 2500 atoms, more than the 2000 of the atom list: the first 2000 are read !!\n"));
    EXPECT_EQ(NB_ATOM, 2000);
    EXPECT_EQ(ATOM_LABEL(2000), "C2000");
    EXPECT_EQ(SPG.SG_NUMBER, 2);
}

// The line after the count's last row: another atom row refuses the file (the count and the
// table disagree, and the first atoms alone are another structure); any other line is the
// file's next item and is scanned for its markers.
TEST_F(CarineFileTest, ARowBeyondTheCountRefusesTheFile) {
    const std::string two = test_support::changed_text(kCopper, "Cell=1", "Cell=2") + "Cu2 Cu 0.5 0.5 0.5 1 1.000\n";
    struct Case {
        std::string after;  // the line after the count's last row
        const char* told;   // "" when the file reads
    };
    const Case cases[] = {
        {"Cu3 Cu 0.5 0.5 0 1 1.000\n",
         "   Error reading cu.ace: line 8 holds the atom Cu3, one more than the 2 that \"Number of positions in "
         "Cell=\" gives at line 4: the count and the atom table disagree."},
        {"Cu3\tCu\t0.5\t0.5\t0\n", "line 8 holds the atom Cu3"},  // tabs, no occupancy
        {"\n", ""},
        {"0.5 0.5 0 1 1\n", ""},  // no label
        {"End of the table\n", ""},
        {"Space Group Number=221\n", ""},  // a marker after the table is still read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        read_ace(kCopper);
        const std::string out = read_ace(two + c.after);
        if (*c.told == 0) {
            EXPECT_FALSE(test_support::holds(out, "Error reading")) << out;
            EXPECT_EQ(NB_ATOM, 2);
            EXPECT_EQ(ATOM_LABEL(2), "Cu2");
        } else {
            EXPECT_TRUE(test_support::holds(out, c.told)) << out;
            EXPECT_TRUE(test_support::holds(out, "!! No structure read from cu.ace: the model is left as it was !!"));
            EXPECT_EQ(NB_ATOM, 1);
            EXPECT_EQ(ATOM_LABEL(1), "Cu1");
            EXPECT_TRUE(STRUCTURE_READ::gave_no_structure("cu.ace"));
        }
    }
    read_ace(two + "Space Group Number=221\n");
    EXPECT_EQ(SPG.SG_NUMBER, 221);
}
