// CFL files with magnetic phases (StructureFile_Tools).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/Env.h"
#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"

namespace SF = StructureFile_Tools;
using Lines = std::vector<std::string>;

namespace {
std::string msg() { return base::trim(SF::Err_StructureFile_Mess); }
}  // namespace

TEST(CflMagnetic, GroupTextAndSettingInBraces) {
    struct Case {
        std::string text, group, setting;
    };
    // The text before the brace is the group and the text inside is the setting, both without
    // outer blanks. Empty braces, no braces and an unclosed brace all give an empty setting,
    // without spoiling the group.
    for (const Case& c : std::vector<Case>{{"P 21'/c {a,b,c;0,0,0}", "P 21'/c", "a,b,c;0,0,0"},
                                           {"P 21'/c", "P 21'/c", ""},
                                           {"P -1' {}", "P -1'", ""},
                                           {"14.79 { 2a,b,c;1/2,0,0 }  ", "14.79", "2a,b,c;1/2,0,0"},
                                           {"P 1 {", "P 1", ""}}) {
        std::string g, s;
        SF::Split_Mag_Group_Text(c.text, g, s);
        EXPECT_EQ(g, c.group) << c.text;
        EXPECT_EQ(s, c.setting) << c.text;
    }
}

// A group text that is no database symbol is refused; the atoms are still read, and the group's
// failure is what the caller sees at the end.
TEST(CflMagnetic, AtomsReadAndTheGroupFailureKept) {
    // Fe1 has a thermal value but no occupancy, while O1 gives both, 0.4 and 0.9; the occupancy
    // checks below rest on that difference.
    const Lines lines = {"TITLE mag", "CELL 5 5 5 90 90 90", "SPGR P 21'/c {a,b,c;0,0,0}",
                         "ATOM Fe1 MFE3 0 0 0 0.5 Moment: 0 0 4.5", "ATOM O1 O2- 0.1 0.2 0.3 0.4 0.9"};
    CellMetrics_Tools::Cell_Type cell;
    SpaceGroup_Tools::Mag_Group_Record group;
    Atom_Tools::Atom_Set atoms;
    SF::Job_Record job;
    // The path is joined from adjacent string literals, so the macro must expand to a literal. The
    // override is taken away right after the read, so that it does not carry over into later
    // tests.
    base::set_env_override("KESTRANE", MIRVANTE_TEST_DATA "/../../data");
    SF::Read_Cfl_Mag_Structure(lines, 5, cell, group, atoms, std::nullopt, std::nullopt, &job);
    base::set_env_override("KESTRANE", std::nullopt);
    // The symbol is quoted without its braces, so the setting was split off before the lookup.
    EXPECT_EQ(msg(), " => The BNS symbol: P 21'/c is illegal!");
    EXPECT_EQ(job.Title, "MAG");
    ASSERT_EQ(atoms.N_ATOMS, 2);
    const Atom_Tools::Atom_Record& fe = atoms.ATOM[0];
    EXPECT_EQ(fe.CHEM_SYMBOL, "Fe");
    EXPECT_FLOAT_EQ(fe.MOM_XYZ[2], 4.5f);
    EXPECT_FLOAT_EQ(fe.MOMENT, 4.5f);
    // No occupancy given and a group without operators: finite, multiplicity over one.
    EXPECT_TRUE(std::isfinite(fe.OCC));
    EXPECT_FLOAT_EQ(fe.OCC, static_cast<float>(fe.MULT));
    // An occupancy given on the line is kept as it stands and not derived from the multiplicity.
    EXPECT_FLOAT_EQ(atoms.ATOM[1].OCC, 0.9f);

    // Without a group text that failure comes first and is the one kept.
    SF::Read_Cfl_Mag_Structure(Lines{"CELL 5 5 5 90 90 90", "ATOM Fe1 MFE3 0 0 0 Moment: 0 0 1"}, 2, cell, group, atoms);
    EXPECT_EQ(msg(), " Problems reading the Space Group symbol/number");
    EXPECT_EQ(atoms.N_ATOMS, 1);
    // Five cell numbers fail, and that message is the one reported, although the group text can be
    // read.
    SF::Read_Cfl_Mag_Structure(Lines{"CELL 5 5 90 90 90", "SPGR P 1"}, 2, cell, group, atoms);
    EXPECT_EQ(msg(), " Bad Cell Parameters...");
}

TEST(CflMagnetic, FileLinesModeAndMissingFile) {
    // The process id keeps test programs that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("sf_mag_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string name = (dir / "x.cfl").string();
    CellMetrics_Tools::Cell_Type cell;
    SpaceGroup_Tools::Mag_Group_Record group;
    Atom_Tools::Atom_Set atoms;

    // The file was never created; a missing file is reported as one that contains nothing.
    SF::Read_Mag_Structure_File((dir / "x.res").string(), cell, group, atoms);
    EXPECT_EQ(msg(), "The file " + (dir / "x.res").string() + " contains nothing");

    // Given lines are read and the file named is not opened (it does not exist).
    SF::File_Lines given;
    given.line = {"CELL 4 4 4 90 90 90", "ATOM A C 0 0 0"};
    // The count is a separate field and must be set along with the lines.
    given.nlines = 2;
    SF::Read_Mag_Structure_File(name, cell, group, atoms, std::nullopt, std::nullopt, nullptr, &given);
    EXPECT_FLOAT_EQ(cell.cell[0], 4.0f);
    EXPECT_EQ(atoms.N_ATOMS, 1);
    EXPECT_EQ(msg(), " Problems reading the Space Group symbol/number");

    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read.
        std::ofstream(name) << "CELL 6 6 6 90 90 90\nSPGR P 1\n";
    }
    SF::File_Lines received;
    // An empty record works the other way round from the filled one above: the file is read and
    // its two lines are handed back. The mode word decides the format, in any mix of case, so a
    // file named .cfl is read as MCIF and fails for want of operators.
    SF::Read_Mag_Structure_File(name, cell, group, atoms, "Cif", std::nullopt, nullptr, &received);
    EXPECT_EQ(msg(), " No symmetry operators have been provided in the MCIF file " + name);
    EXPECT_EQ(received.nlines, 2);
    SF::Read_Mag_Structure_File(name, cell, group, atoms, "cfl");
    EXPECT_FLOAT_EQ(cell.cell[0], 6.0f);
    // The test uses only EXPECT checks, so a failed one does not skip this removal.
    std::filesystem::remove_all(dir);
}
