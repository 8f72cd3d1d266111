// PowderCell files: cell, atom lines by their column count, space group, and the files that
// break the fixed order of the lines.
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
#include "tests/support/structure_fixtures.h"

using namespace GLOBAL_VARIABLES;
using test_support::info;

namespace {

using test_support::kNaClCel;

class PowderCellFileTest : public test_support::StructureFileTest {
protected:
    std::string read_cel(const std::string& text, const std::string& name = "nacl.cel") {
        return read(INTERACTIVE_GROUPS::CEL_FILE_UNIT, name, text, READ_CEL_INPUT_FILE);
    }
};

}  // namespace

TEST_F(PowderCellFileTest, CellAtomsAndGroupBecomeTheModel) {
    const std::string out = read_cel(kNaClCel);
    EXPECT_EQ(out, info("     > CELL PARAMETERS:    5.64020    5.64020    5.64020   90.00000   90.00000   90.00000") +
                       info("") + info("     > ATOM:    Na1    0.00000 0.00000 0.00000 1.00000 0.50000") +
                       info("     > ATOM:    Cl1    0.50000 0.50000 0.50000 1.00000 0.60000") + info("") +
                       info("     > SPACE GROUP : F m -3 m"));
    ASSERT_EQ(NB_ATOM, 2);
    EXPECT_EQ(ATOM_TYP(1), "NA");
    EXPECT_EQ(ATOM_TYP(2), "CL");
    EXPECT_EQ(ATOM_LABEL(2), "Cl1");
    EXPECT_FLOAT_EQ(ATOM_BISO(2), 0.6f);
    EXPECT_FLOAT_EQ(ATOM_OCC_PERC(1), 1.0f);
    EXPECT_TRUE(KEYWORD_CELL);
    EXPECT_TRUE(KEYWORD_SPGR);
    EXPECT_EQ(SPG.SG_NUMBER, 225);
    EXPECT_EQ(CRYSTAL_SYSTEM, "cubic");
    // The library cell follows the new cell.
    EXPECT_NEAR(UNIT_CELL.VOLUME, 179.425f, 1e-3f);
    EXPECT_NEAR(LIBRARY_CELL.cell[0], 5.6402f, 1e-6f);
    EXPECT_EQ(test_support::cell_content(), (test_support::Content{{"NA", 4.0f}, {"CL", 4.0f}}));
}

// Without a natom line the second line is the one atom; the column count decides what is
// read: 5 columns or more than 7 take occupancy 1 and no Biso, 6 read the occupancy and no Biso,
// 7 read both. A Biso not read is that of a fresh model, not one of the model read before.
// Indented, lower-case keywords are taken.
TEST_F(PowderCellFileTest, AtomLinesByTheirColumns) {
    struct Case {
        std::string atom;
        float occ, biso;
    };
    const Case cases[] = {
        {"Si1 14 0.1 0.2 0.3", 1.0f, 0.0f},
        {"Si1 14 0.1 0.2 0.3 0.5", 0.5f, 0.0f},
        {"Si1 14 0.1 0.2 0.3 0.5 1.5", 0.5f, 1.5f},
        {"Si1 14 0.1 0.2 0.3 0.5 1.5 9", 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        ATOM_BISO(1) = 7.0f;
        NB_ATOM = 5;
        read_cel("  Cell 5.43 5.43 5.43 90 90 90\n  " + c.atom + "\n  RgNr 227\n");
        SCOPED_TRACE(c.atom);
        EXPECT_EQ(NB_ATOM, 1);
        EXPECT_EQ(ATOM_TYP(1), "SI");
        EXPECT_EQ(ATOM_COORD(1), (std::array<float, 3>{0.1f, 0.2f, 0.3f}));
        EXPECT_FLOAT_EQ(ATOM_OCC(1), c.occ);
        // The chemical occupancy that the content and the writers take: a half site stays half.
        EXPECT_FLOAT_EQ(ATOM_OCC_PERC(1), c.occ);
        EXPECT_FLOAT_EQ(ATOM_BISO(1), c.biso);
        EXPECT_EQ(SPG.SG_NUMBER, 227);
    }
}

TEST_F(PowderCellFileTest, ElementSymbols) {
    const std::pair<int, std::string> cases[] = {{1, "H "}, {14, "SI"}, {105, "HA"}, {0, "xx"}, {106, "xx"}};
    for (const auto& [z, symbol] : cases) {
        std::string s = "xx";
        GET_ATOM_TYP(z, s);
        EXPECT_EQ(s, symbol) << z;
    }
    // An element the table does not hold leaves the type blank and is said.
    const std::string out = read_cel("CELL 5 5 5 90 90 90\nX1 130 0 0 0\nRGNR 1\n");
    EXPECT_TRUE(test_support::holds(out, "  !! Unknown element number 130 on atom line 1 of nacl.cel !!")) << out;
    EXPECT_EQ(ATOM_TYP(1), "");
}

// A file that breaks the fixed order of the lines gives no structure: a first line that is not
// CELL, an atom line of fewer than 5 columns, a file ending after its atoms. Each is said, and
// the model stays as it was.
TEST_F(PowderCellFileTest, FilesOutOfOrder) {
    read_cel(kNaClCel);
    ModelBlock model = MODEL;
    const UNIT_CELL_RECORD cell = UNIT_CELL;
    const std::string refused = test_support::framed("   !! No structure read from nacl.cel: the model is left as it was !!");
    const std::pair<std::string, std::string> cases[] = {
        {"natom 2\n" + kNaClCel, " Error reading nacl.cel at line 1 (CELL)."},
        {"CELL 6 6 6 90 90 90\nnatom 3\nK1 19 0.1 0 0\nNa1,11,0,0,0\n", "  > Problem reading nacl.cel file. Wrong format ?"},
        {"CELL 6 6 6 90 90 90\nK1 19 0.1 0 0\n", " Error reading nacl.cel (rgnr)."},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(message);
        const std::string out = read_cel(text);
        EXPECT_TRUE(test_support::holds(out, test_support::framed(message) + refused)) << out;
        EXPECT_TRUE(MODEL == model);
        EXPECT_TRUE(UNIT_CELL == cell);
    }
}

// Values that do not read leave what they would have replaced: an atom line without its
// coordinates ends the atoms there; a cell with a letter or a group number the library refuses
// leaves the file without a structure, and the model as it was.
TEST_F(PowderCellFileTest, UnreadableValuesKeepTheModel) {
    std::string out = read_cel("CELL 6.1 6.1 6.1 90 90 90\nnatom 2\nK1 19 0.1 0 0\nK2 19 a b c\nRGNR 225\n");
    EXPECT_TRUE(test_support::holds(out, "  !! Problem reading atom line 4 of nacl.cel !!\n")) << out;
    EXPECT_EQ(NB_ATOM, 1);
    EXPECT_FALSE(STRUCTURE_READ::gave_no_structure("nacl.cel"));
    read_cel(kNaClCel);
    out = read_cel("CELL 6.1 6.1 x 90 90 90\nnatom 2\nK1 19 0.1 0 0\nK2 19 a b c\nRGNR 231\n");
    EXPECT_TRUE(test_support::holds(out, "  !! Unreadable cell parameters at line 1 of nacl.cel !!\n")) << out;
    EXPECT_TRUE(test_support::holds(out, info("     > SPACE GROUP :") + test_support::framed(" >>> Erroneous space group !!!")))
        << out;
    EXPECT_TRUE(test_support::holds(out, test_support::framed(" Error reading nacl.cel: no cell parameters, no space group.")))
        << out;
    EXPECT_FLOAT_EQ(UNIT_CELL.PARAM[0], 5.6402f);
    EXPECT_NEAR(UNIT_CELL.VOLUME, 179.425f, 1e-3f);
    EXPECT_EQ(NB_ATOM, 2);
    EXPECT_EQ(ATOM_TYP(1), "NA");
    EXPECT_EQ(SPG.SG_NUMBER, 225);
    EXPECT_EQ(base::trim(SPACE_GROUP_SYMBOL), "225");
    EXPECT_TRUE(KEYWORD_SPGR);
    EXPECT_TRUE(STRUCTURE_READ::gave_no_structure("nacl.cel"));
}

// More atoms than the list holds: the first 2000 are read, the rest passed over to the group.
TEST_F(PowderCellFileTest, TheAtomListHolds2000) {
    std::string text = "CELL 50 50 50 90 90 90\nnatom 2500\n";
    for (int i = 1; i <= 2500; ++i) {
        text += 'C';
        text += std::to_string(i);
        text += " 6 0.1 0.2 0.3\n";
    }
    text += "RGNR 2\n";
    const std::string out = read_cel(text, "big.cel");
    EXPECT_TRUE(test_support::holds(
        out, "  !! big.cel: 2500 atoms, more than the 2000 of the atom list: the first 2000 are read !!\n"));
    EXPECT_EQ(NB_ATOM, 2000);
    EXPECT_EQ(ATOM_LABEL(2000), "C2000");
    EXPECT_EQ(SPG.SG_NUMBER, 2);
}
