// The molecule blocks of a CFL phase (StructureFile_Tools) and the molecule records' rotation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Molecule_Tools.h"
#include "zanf/StructureFile_Tools.h"

namespace SF = StructureFile_Tools;
using Lines = std::vector<std::string>;

namespace {
std::string msg() { return base::trim(SF::Err_StructureFile_Mess); }
}  // namespace

TEST(CflMolecules, OnlyMoleLinesCount) {
    Molecule_Tools::Mol_Crystal_Record crystal;
    crystal.MOL_COUNT = 7;
    SF::Clear_StructureFile_Error();
    // A title that mentions molecules is no MOLE block: the crystal is left as it was.
    SF::Read_Cfl_Molecules(Lines{"TITLE Molecular crystal of benzene", "CELL 5 5 5 90 90 90"}, 2, crystal);
    EXPECT_EQ(crystal.MOL_COUNT, 7);
    EXPECT_TRUE(crystal.MOLECULES.empty());
    EXPECT_FALSE(SF::Err_StructureFile);

    // A block: the molecule reader's failure (a header of three words) becomes this
    // module's, no molecule read.
    SF::Read_Cfl_Molecules(Lines{"CELL 5 5 5 90 90 90", "  mole benzene 6", "XYZ_FRAME 0.5 0 0 0 0.5 0 0 0 0"}, 3, crystal);
    EXPECT_EQ(msg(), "Instruction: MOLE[X] N_Atoms Molecule_Name Coordinates_Type, not found!");
    EXPECT_EQ(crystal.MOL_COUNT, 0);
    EXPECT_EQ(crystal.MOLECULES.size(), 1u);
}

TEST(CflMolecules, BlocksAreReadInTurnWithTheirFrames) {
    Molecule_Tools::Mol_Crystal_Record crystal;
    CellMetrics_Tools::SET_CRYSTAL_CELL({5, 5, 5}, {90, 90, 90}, crystal.CELL_INFO);
    SF::Clear_StructureFile_Error();
    // The frame line after the first block belongs to it; the second block has none.
    const Lines lines = {"CELL 5 5 5 90 90 90",  "MOLE 2 first C",    "C1 C 0 0 0", "C2 C 1.4 0 0 1 VARY",
                         "1 1 1",                "XYZ_FRAME 0.5 0 0 0 0.5 0 0.1 0.2 0.3",
                         "MOLE 1 second F",      "O1 O 0.5 0.5 0.5"};
    SF::Read_Cfl_Molecules(lines, static_cast<int>(lines.size()), crystal);
    EXPECT_FALSE(SF::Err_StructureFile) << msg();
    ASSERT_EQ(crystal.MOL_COUNT, 2);
    const Molecule_Tools::Molecule_Record& a = crystal.MOLECULES[0];
    EXPECT_EQ(base::trim(a.MOL_NAME), "first");
    EXPECT_EQ(a.I_COOR_CODES[1], (Molecule_Tools::Vec3{1, 1, 1}));
    EXPECT_TRUE(a.IN_CRYSTAL);
    EXPECT_EQ(a.CENTRE, (Molecule_Tools::Vec3{0.1f, 0.2f, 0.3f}));
    const Molecule_Tools::Molecule_Record& b = crystal.MOLECULES[1];
    EXPECT_EQ(base::trim(b.MOL_NAME), "second");
    EXPECT_EQ(b.COORD_KIND, "F");
    EXPECT_FALSE(b.IN_CRYSTAL);
}

TEST(CflMolecules, ZyzRotation) {
    Molecule_Tools::Mat3 m{};
    Molecule_Tools::Rotation_ZYZ_Angles("D", {90.0f, 0.0f, 0.0f}, m);
    EXPECT_NEAR(m[0][1], -1.0f, 1e-6);
    EXPECT_NEAR(m[1][0], 1.0f, 1e-6);
    // "E" adds 90 to the first angle and takes 90 from the third: a pure z turn cancels.
    Molecule_Tools::Rotation_ZYZ_Angles("E", {0.0f, 0.0f, 0.0f}, m);
    EXPECT_NEAR(m[0][0], 1.0f, 1e-6);
    EXPECT_NEAR(m[0][1], 0.0f, 1e-6);
    Molecule_Tools::Rotation_ZYZ_Angles("D", {0.0f, 90.0f, 0.0f}, m);
    EXPECT_NEAR(m[0][2], 1.0f, 1e-6);
    EXPECT_NEAR(m[2][0], -1.0f, 1e-6);
}
