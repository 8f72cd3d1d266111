// The viewer CIF of a structure read: its name, its data block and its frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/src/app_fixture.h"
#include "tests/support/cif_syntax.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Lines = std::vector<std::string>;
using test_support::lines_of;
using test_support::read_file;

// Runs CREATE_CIF_PYMOL_FILE on a one-atom structure held in the global variables and reads back
// the file and the console text. SetUp fills in that structure, so a test only picks the input
// name and kind. The tests also check that CIF_UNIT ends up at OUTPUT_CIF_UNIT, on success and on
// failure, because later CIF lines are written through it.
class PymolCifTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
        NB_ATOM = 1;
        ATOM_LABEL(1) = "C1";
        ATOM_TYP(1) = "C";
        // Quarters and eighths are exact in a float, so the five printed decimals carry no
        // rounding.
        ATOM_COORD(1) = {0.25f, 0.5f, 0.125f};
    }
    // Does not descend into subfolders, so a file created inside v1.2 leaves this set unchanged.
    static std::set<std::string> here() {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(".")) names.insert(e.path().filename().string());
        return names;
    }
};

TEST_F(PymolCifTest, NamedAfterTheFileInItsFolder) {
    // The dot in the folder name shows that only the file name is cut at a dot, not the whole
    // path.
    std::filesystem::create_directory("v1.2");
    struct Case {
        const char *input, *kind, *file, *block;
    };
    // The stem ends at the first dot, so a.b.cif with kind cif gives a_cif_pml.CIF and data_a.
    // Blanks after the kind are dropped; a blank inside the stem stays in the file name but
    // becomes an underscore in the block name.
    for (const Case& c : {Case{"sample.cif", "cif", "sample_cif_pml.CIF", "data_sample"},
                          Case{"sample.ins", "ins", "sample_ins_pml.CIF", "data_sample"},
                          Case{"a.b.cif", "cif", "a_cif_pml.CIF", "data_a"},
                          Case{"v1.2/job.cif", "cif", "v1.2/job_cif_pml.CIF", "data_job"},
                          Case{"job", "cif", "job_cif_pml.CIF", "data_job"},
                          Case{"my cell.cel", "cel ", "my cell_cel_pml.CIF", "data_my_cell"}}) {
        const std::set<std::string> before = here();
        CREATE_CIF_PYMOL_FILE(c.input, c.kind);
        EXPECT_EQ(FILENAME_OUT.CIF_PYMOL, c.file);
        EXPECT_EQ(console(), test_support::framed("   >> " + std::string(c.file) + " CIF file for Pymol has been created."));
        const Lines lines = lines_of(read_file(c.file));
        // Stops the test before a short file is indexed at lines[1] or three lines back from its
        // end.
        ASSERT_GT(lines.size(), 4u) << c.file;
        // A structure read from anything but a CIF has no identifier of its own.
        EXPECT_EQ(lines[1], c.block);
        EXPECT_EQ(Lines(lines.end() - 3, lines.end()), (Lines{"", "#END", std::string(55, '#')}));
        EXPECT_EQ(lines.front(), std::string(55, '#'));
        EXPECT_TRUE(IsValidCif(c.file));
        // Only the case with a folder must add nothing to the working folder.
        if (std::string(c.file).find('/') != std::string::npos) {
            EXPECT_EQ(here(), before) << c.file;
        }
    }
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
}

TEST_F(PymolCifTest, SectionsBetweenTheRules) {
    // The trailing blank must not reach the block name, which is data_cu_2024 and not data_run.
    CIF_PARAMETER.sample_ID = "cu_2024 ";  // a CIF's own identifier is kept
    CREATE_CIF_PYMOL_FILE("run.cif", "cif");
    const Lines lines = lines_of(read_file("run_cif_pml.CIF"));
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[1], "data_cu_2024");
    EXPECT_EQ(lines[2], "_symmetry_cell_setting                   Monoclinic");
    EXPECT_TRUE(test_support::in_order(read_file("run_cif_pml.CIF"),
                                       {"_symmetry_equiv_pos_as_xyz", "1 'x, y, z'", "4 'x, -y+1/2, z+1/2'",
                                        "loop_", "_atom_site_fract_z", "C1   C      0.25000  0.50000  0.12500", "",
                                        "#END"}));
}

// The output CIF of the calculations stays open and keeps its own lines.
TEST_F(PymolCifTest, OutputCifStaysTheTarget) {
    ASSERT_EQ(base::open_unit(CIF_MODULE::OUTPUT_CIF_UNIT, "mirvante.cif", base::OpenMode::Replace), 0);
    CREATE_CIF_PYMOL_FILE("s.cel", "cel");
    EXPECT_TRUE(base::unit_is_open(CIF_MODULE::OUTPUT_CIF_UNIT));
    // Reaches mirvante.cif only if CIF_UNIT points back at the unit opened above.
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "after");
    base::close_unit(CIF_MODULE::OUTPUT_CIF_UNIT);
    EXPECT_EQ(read_file("mirvante.cif"), "after\n");
}

TEST_F(PymolCifTest, FolderThatCannotBeWritten) {
    CREATE_CIF_PYMOL_FILE("gone/s.cif", "cif");
    EXPECT_EQ(console(), test_support::framed("  !! gone/s_cif_pml.CIF cannot be written !!"));
    // The failed open must not leave later output directed at the viewer file.
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
    EXPECT_FALSE(std::filesystem::exists("gone"));
}

}  // namespace
