// The space-group and crystal-system sections of the output CIF.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "src/mirvante_mod.h"
#include "tests/src/create_CIF/section_fixture.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Lines = std::vector<std::string>;
using test_support::after;

class CifSymmetryTest : public test_support::CifSectionTest {
protected:
    void group(const char* symbol) {
        SpaceGroup_Tools::Set_SpaceGroup(symbol, SPG);
        ASSERT_NE(SPG.SG_NUMBER, 0) << symbol;
    }
    static void store(int q, std::string x, std::string y, std::string z) {
        SYMM_OP_STRING(q)(1).swap(x);
        SYMM_OP_STRING(q)(2).swap(y);
        SYMM_OP_STRING(q)(3).swap(z);
    }
    const Lines unset_header = {"_space_group_crystal_system              '?'",
                                "_space_group_name_H-M_alt                '?'",
                                "_space_group_name_Hall                   '?'",
                                "_space_group_IT_number                   '?'"};
};

TEST_F(CifSymmetryTest, SpaceGroupOfTheLibrary) {
    group("P 21/c");
    const Lines expected = {"_space_group_crystal_system              monoclinic",
                            "_space_group_name_H-M_alt                'P 1 21/c 1'",
                            "_space_group_name_Hall                   '-P 2ybc'",
                            "_space_group_IT_number                    14",
                            "loop_",
                            "  _space_group_symop_operation_xyz",
                            "'x,y,z'",
                            "'-x,y+1/2,-z+1/2'",
                            "'-x,-y,-z'",
                            "'x,-y+1/2,z+1/2'",
                            ""};
    EXPECT_EQ(section_lines("SPACE_GROUP"), expected);

    // Without a group the program's own operators are listed, x, y and z parts joined.
    SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    NB_SYMM_OP = 2;
    store(1, "x   ", "y", "z");
    store(2, "-x", "-y", "z+1/2  ");
    Lines own = unset_header;
    for (const char* line : {"loop_", "  _space_group_symop_operation_xyz", "'x, y, z'", "'-x, -y, z+1/2'", ""}) {
        own.push_back(line);
    }
    EXPECT_EQ(section_lines("SPACE_GROUP"), own);
    // No operator at all: a loop needs rows, so it is left out.
    NB_SYMM_OP = 0;
    EXPECT_EQ(after(section_lines("SPACE_GROUP"), 4), (Lines{""}));
}

// In an archive build the refinement CIF's operator texts come first, as they were read, the
// library's texts fill the rest of the group, and every operator the CIF listed beyond the
// group's count stays too (its symmetry codes may name it), with the ids the CIF gave.
TEST_F(CifSymmetryTest, SpaceGroupOfAnArchiveBuild) {
    CREATE_ARCHIVE_MODE = true;
    group("P 21/c");
    CIF_PARAMETER.SYM_OP(1) = "'x, y, z'";
    CIF_PARAMETER.SYM_OP(2) = "'-x, y+1/2, -z+1/2'   ";
    EXPECT_EQ(after(section_lines("SPACE_GROUP"), 4), (Lines{"loop_", "  _space_group_symop_operation_xyz", "'x, y, z'",
                                                       "'-x, y+1/2, -z+1/2'", "'-x,-y,-z'", "'x,-y+1/2,z+1/2'", ""}));
    for (int q = 3; q <= 6; ++q) CIF_PARAMETER.SYM_OP(q) = "op" + std::to_string(q);
    CIF_PARAMETER.space_group_symop_id = true;
    EXPECT_EQ(after(section_lines("SPACE_GROUP"), 4),
              (Lines{"loop_", "  _space_group_symop_id", "  _space_group_symop_operation_xyz", "  1  'x, y, z'",
                     "  2  '-x, y+1/2, -z+1/2'", "  3  op3", "  4  op4", "  5  op5", "  6  op6", ""}));
    CIF_PARAMETER.symop_ids = {"1", "-1", "2", "-2", "3", "-3"};
    EXPECT_EQ(after(section_lines("SPACE_GROUP"), 7), (Lines{"  1  'x, y, z'", " -1  '-x, y+1/2, -z+1/2'", "  2  op3",
                                                           " -2  op4", "  3  op5", " -3  op6", ""}));

    // No group and no operator read: the unset header, and no operator loop, which would have
    // no rows.
    SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    CIF_PARAMETER.space_group_symop_id = false;
    CIF_PARAMETER.symop_ids.clear();
    for (int q = 1; q <= 6; ++q) CIF_PARAMETER.SYM_OP(q) = "?";
    Lines none = unset_header;
    none.push_back("");
    EXPECT_EQ(section_lines("SPACE_GROUP"), none);
}

// The symbol is the full one of the tabulated setting, in mixed case, whatever form the group
// was typed in.
TEST_F(CifSymmetryTest, FullHermannMauguinSymbol) {
    const std::pair<const char*, const char*> cases[] = {
        {"P 21/n", "'P 1 21/n 1'"}, {"p 21/c", "'P 1 21/c 1'"}, {"C 2/c", "'C 1 2/c 1'"},
        {"F m -3 m", "'F m -3 m'"}, {"P 63/m m c", "'P 63/m m c'"}, {"R -3 c", "'R -3 c'"},
        {"R -3 c:R", "'R -3 c:R'"}, {"P 1", "'P 1'"}};
    for (const auto& [typed, written] : cases) {
        group(typed);
        const Lines lines = section_lines("SPACE_GROUP");
        ASSERT_GE(lines.size(), 2u) << typed;
        EXPECT_EQ(lines[1], std::string("_space_group_name_H-M_alt                ") + written) << typed;
    }
}

// The viewer's loop takes the group's own operators, whatever the program's store holds, and
// quotes each so that a row stays two values.
TEST_F(CifSymmetryTest, SpaceGroupOfTheViewer) {
    group("P 21/c");
    store(1, "stale", "stale", "stale");
    NB_SYMM_OP = 0;
    const Lines expected = {"_symmetry_cell_setting                   Monoclinic",
                            "_symmetry_space_group_name_H-M          'P 1 21/c 1'",
                            "_symmetry_space_group_name_Hall         '-P 2ybc'",
                            "_symmetry_Int_Tables_number               14",
                            "loop_",
                            "_symmetry_equiv_pos_site_id",
                            "_symmetry_equiv_pos_as_xyz",
                            "1 'x, y, z'",
                            "2 '-x, y+1/2, -z+1/2'",
                            "3 '-x, -y, -z'",
                            "4 'x, -y+1/2, z+1/2'"};
    EXPECT_EQ(section_lines("SPACE_GROUP_PYMOL"), expected);
    EXPECT_EQ(NB_SYMM_OP, 0);

    // Without a group: the unset header one column to the right, and the stored operators
    // numbered with their own digits.
    SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    NB_SYMM_OP = 10;
    for (int q = 1; q <= 10; ++q) store(q, "x", "y", "z");
    const Lines lines = section_lines("SPACE_GROUP_PYMOL");
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
              (Lines{"_symmetry_cell_setting                   '?'", "_symmetry_space_group_name_H-M           '?'",
                     "_symmetry_space_group_name_Hall          '?'", "_symmetry_Int_Tables_number              '?'"}));
    EXPECT_EQ(lines[15], "9 'x, y, z'");
    EXPECT_EQ(lines[16], "10 'x, y, z'");
}

TEST_F(CifSymmetryTest, CrystalSystemOfTheCollection) {
    struct Case {
        std::string system, symbol;
        Lines lines;
    };
    const Case cases[] = {
        // No lattice: no group, and no system but the one given, never P 1 beside it.
        {"", "?", {"_space_group_crystal_system              ?", "_space_group_name_H-M_alt               ?", ""}},
        {"?", "   ", {"_space_group_crystal_system              ?", "_space_group_name_H-M_alt               ?", ""}},
        {"monoclinic", "?", {"_space_group_crystal_system              monoclinic", "_space_group_name_H-M_alt               ?", ""}},
        {"monoclinic", "P 21/c  ",
         {"_space_group_crystal_system              monoclinic", "_space_group_name_H-M_alt               'P 21/c'", ""}},
        // The system is the symbol's (cctbx: sgtbx.space_group_info("F m -3 m").group().crystal_system()
        // is Cubic), never another file's beside it.
        {"monoclinic", "F m -3 m", {"_space_group_crystal_system              cubic", "_space_group_name_H-M_alt               'F m -3 m'", ""}},
        // A symbol read from a file that an apostrophe and a blank would end early.
        {"Trigonal", "R 3' m",
         {"_space_group_crystal_system              Trigonal", "_space_group_name_H-M_alt               \"R 3' m\"", ""}},
    };
    for (const Case& c : cases) {
        UNIT_CELL.BRAVAIS_SYSTEM = c.system;
        UNIT_CELL.HM_SYMBOL = c.symbol;
        EXPECT_EQ(section_lines("CRYSTAL_SYSTEM"), c.lines) << c.system;
    }
}

}  // namespace
