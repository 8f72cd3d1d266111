// One phase of a CFL file read by StructureFile_Tools::Read_Cfl_Structure.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"

namespace SF = StructureFile_Tools;
using Lines = std::vector<std::string>;

namespace {

// Holds what one call of Read_Cfl_Structure fills in. The error flag and message are not part of
// it: they belong to the module, so a test has to check them before its next read.
struct Read {
    CellMetrics_Tools::Cell_Type cell;
    SpaceGroup_Tools::SpaceGroup_Record group;
    Atom_Tools::Atom_Set atoms;
    SF::Job_Record job;
};

// Clears the module's error state first, so that a failure seen afterwards belongs to this read.
// Phases are counted from 1, and the whole list is passed on with its size as the line count.
Read read(const Lines& lines, int phase = 1) {
    Read r;
    SF::Clear_StructureFile_Error();
    SF::Read_Cfl_Structure(lines, static_cast<int>(lines.size()), r.cell, r.group, r.atoms, std::nullopt, phase, &r.job);
    return r;
}

// Hands back the lines alone; the separate count is not needed because read() takes it from the
// list's size.
Lines garnet_corundum() {
    SF::File_Lines image;
    SF::Load_File_Lines(std::string(MIRVANTE_TEST_DATA) + "/cfl/garnet_corundum.cfl", image);
    return image.line;
}

// The reference points into r, so the result of read() must be kept in a variable for as long as
// the atom is used.
const Atom_Tools::Atom_Record& atom(const Read& r, int i) { return r.atoms.ATOM[static_cast<std::size_t>(i)]; }

// Used for both phases, since the job must come out the same whichever phase is read. The ASSERT
// checks leave only this function, not the test that calls it.
void expect_job(const SF::Job_Record& job) {
    EXPECT_EQ(job.Title, "GARNET AND CORUNDUM, TWO PHASES");
    ASSERT_EQ(job.Num_Phases, 2);
    // The text after the keyword keeps its leading blank, unlike the title, which is put in
    // capitals.
    EXPECT_EQ(job.Phase_Name[0], " Garnet");
    EXPECT_EQ(job.Phase_Name[1], " Corundum");
    ASSERT_EQ(job.Num_Patterns, 1);
    EXPECT_EQ(job.Pat_Type[0], "XRAY_2THE");
    EXPECT_FLOAT_EQ(job.Lambda[0][0], 1.5406f);
    EXPECT_FLOAT_EQ(job.Lambda[0][1], 1.5444f);
    EXPECT_FLOAT_EQ(job.Ratio[0], 0.5f);
    EXPECT_FLOAT_EQ(job.Range_2Theta[0][0], 5.0f);
    EXPECT_FLOAT_EQ(job.Range_2Theta[0][1], 120.0f);
    // This is sin(theta)/lambda. At the lower limit theta is 2.5 degrees and the first wavelength
    // is used: 0.043619 / 1.5406 = 0.028313.
    EXPECT_NEAR(job.Range_Stl[0][0], 0.028313, 5e-6);
    // The upper limit uses the second wavelength: sin(60) / 1.5444 = 0.56075, where the first
    // would give 0.56214.
    EXPECT_NEAR(job.Range_Stl[0][1], 0.56075, 5e-5);
    // Q is 4 pi times the value above: 12.566 x 0.028313 = 0.35579.
    EXPECT_NEAR(job.Range_Q[0][0], 0.35579, 5e-5);
    EXPECT_NEAR(job.Range_Q[0][1], 7.0466, 5e-4);
    // d is 1 / (2 sin(theta)/lambda), which falls as the angle grows, so the smaller d comes from
    // the upper angle: 1 / (2 x 0.56075) = 0.89166.
    EXPECT_NEAR(job.Range_D[0][0], 0.89166, 5e-5);
    EXPECT_NEAR(job.Range_D[0][1], 17.660, 5e-3);
    const std::array<float, 5> uvwxy{0.01f, -0.005f, 0.003f, 0.0f, 0.05f};
    EXPECT_EQ(job.Profile_Uvwxy, uvwxy);
    EXPECT_FLOAT_EQ(job.Step, 0.02f);
    EXPECT_FLOAT_EQ(job.Background, 35.0f);
    ASSERT_EQ(job.Num_Cmd, 1);
    EXPECT_EQ(job.Cmd_Line[0], "simulate both phases");
}

}  // namespace

TEST(CflStructure, GarnetPhase) {
    const Read r = read(garnet_corundum(), 1);
    ASSERT_FALSE(SF::Err_StructureFile) << SF::Err_StructureFile_Mess;
    EXPECT_FLOAT_EQ(r.cell.cell[0], 11.846f);
    EXPECT_FLOAT_EQ(r.cell.cell_std[0], 0.0003f);
    EXPECT_EQ(r.group.SG_NUMBER, 230);
    // This is the divisor of the default occupancies below: a site of multiplicity 24 gives 24 /
    // 96 = 0.25, and the general position gives 96 / 96 = 1.
    EXPECT_EQ(r.group.GENERAL_MULTIPLICITY, 96);
    ASSERT_EQ(r.atoms.N_ATOMS, 4);
    struct Row {
        std::string label, chem;
        float charge;
        int mult;
        float occ;
    };
    const std::vector<Row> rows = {{"Ca1", "Ca", 2, 24, 0.25f},
                                   {"Al1", "Al", 3, 16, 16.0f / 96.0f},
                                   {"Si1", "Si", 4, 24, 0.25f},
                                   {"O1", "O", -2, 96, 1.0f}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Atom_Tools::Atom_Record& a = r.atoms.ATOM[i];
        EXPECT_EQ(a.LABEL, rows[i].label);
        EXPECT_EQ(a.CHEM_SYMBOL, rows[i].chem);
        EXPECT_FLOAT_EQ(a.CHARGE, rows[i].charge) << a.LABEL;
        EXPECT_EQ(a.MULT, rows[i].mult) << a.LABEL;
        EXPECT_NEAR(a.OCC, rows[i].occ, 1e-5) << a.LABEL;
    }
    const Atom_Tools::Atom_Record& o1 = atom(r, 3);
    EXPECT_EQ(base::trim(o1.INFO), " framework oxygen");
    EXPECT_EQ(o1.ADP_KIND, "aniso");
    // The structure reader converts the anisotropic values to beta, while Read_Cfl_Atoms alone
    // leaves them in the kind written.
    EXPECT_EQ(o1.U_KIND, "beta");
    // beta_ii = 2 pi^2 U_ii / a^2 on the cubic cell.
    const std::array<double, 6> beta{9.8466e-4, 1.1253e-3, 8.4399e-4, 7.0333e-5, -2.8133e-5, 1.4067e-5};
    // The tolerance is relative because the values run from about 1e-5 to 1e-3. As an example,
    // U_11 = 0.007 gives 19.739 x 0.007 / 140.33 = 9.8466e-4.
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(o1.U[k], beta[k], std::fabs(beta[k]) * 1e-4) << k;
    expect_job(r.job);
}

TEST(CflStructure, CorundumPhaseAndItsJobFromTheWholeFile) {
    const Read r = read(garnet_corundum(), 2);
    ASSERT_FALSE(SF::Err_StructureFile) << SF::Err_StructureFile_Mess;
    EXPECT_FLOAT_EQ(r.cell.ang[2], 120.0f);
    EXPECT_EQ(r.group.SG_NUMBER, 167);
    ASSERT_EQ(r.atoms.N_ATOMS, 2);
    EXPECT_EQ(atom(r, 0).MULT, 12);
    // The general multiplicity of this group is 36 on hexagonal axes, so the two sites give 12 /
    // 36 and 18 / 36.
    EXPECT_NEAR(atom(r, 0).OCC, 1.0f / 3.0f, 1e-6);
    EXPECT_EQ(atom(r, 1).MULT, 18);
    EXPECT_NEAR(atom(r, 1).OCC, 0.5f, 1e-6);
    expect_job(r.job);
}

TEST(CflStructure, PhaseRanges) {
    const Lines file = {"CELL 5 5 5 90 90 90", "SPGR P 1", "ATOM A C 0 0 0", "ATOM B C 0.5 0.5 0.5"};
    EXPECT_EQ(read(file, 1).atoms.N_ATOMS, 2);
    // A phase beyond the count reads the last line only: it has no cell.
    read(file, 2);
    EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess), " Bad Cell Parameters...");
    read(file, 0);
    EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess), " Bad Cell Parameters...");
    int first = 0, last = 0;
    Lines phases(30, "x");
    phases[2] = "phase_1 A";
    phases[19] = "  Phase_2 B";
    SF::Cfl_Phase_Range(phases, 30, 1, first, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 20);
    SF::Cfl_Phase_Range(phases, 30, 2, first, last);
    EXPECT_EQ(first, 20);
    EXPECT_EQ(last, 30);
    // A phase that is not there gets the last line as both ends, not an empty range.
    SF::Cfl_Phase_Range(phases, 30, 3, first, last);
    EXPECT_EQ(first, 30);
    EXPECT_EQ(last, 30);
}

TEST(CflStructure, SpaceGroupFromSymbolOrOperatorLines) {
    Read r = read({"CELL 5 6 7 90 100 90", "spaceg P 1 21/c 1", "ATOM A C 0.1 0.2 0.3", "ATOM B C 0 0 0"});
    EXPECT_EQ(r.group.SG_NUMBER, 14);
    EXPECT_FLOAT_EQ(atom(r, 0).OCC, 1.0f);
    // Atom B sits on an inversion centre, so it has 2 of the 4 general positions: 2 / 4 = 0.5.
    // Atom A is in a general position and gets 1.
    EXPECT_FLOAT_EQ(atom(r, 1).OCC, 0.5f);
    r = read({"CELL 5 5 5 90 90 90", "Spgr F m -3 m"});
    EXPECT_EQ(r.group.SG_NUMBER, 225);
    EXPECT_EQ(r.atoms.N_ATOMS, 0);
    // Closing these three under multiplication would add x,-y+1/2,z+1/2 and give 4, so the count
    // of 3 shows that nothing is generated.
    r = read({"CELL 5 5 5 90 90 90", "SYMM x,y,z", "SYMM -x,-y,-z", "  symm -x,y+1/2,-z+1/2"});
    EXPECT_FALSE(SF::Err_StructureFile);
    EXPECT_EQ(r.group.GENERAL_MULTIPLICITY, 3);  // "fix": the operators as given
    r = read({"CELL 5 5 5 90 90 90", "SYMM x,y,z", "SYMM -x,-y,-z", "GEN -x,y+1/2,-z+1/2"});
    EXPECT_FALSE(SF::Err_StructureFile);
    // SYMM and GEN lines are not merged: together these operators would generate a group of four.
    EXPECT_EQ(r.group.GENERAL_MULTIPLICITY, 2);
    // A line that is no operator builds no group: the phase gives none and no atoms.
    r = read({"CELL 5 5 5 90 90 90", "SYMM x,y,z", "SYMM -x,-y", "ATOM A C 0.1 0.2 0.3"});
    // The number in the message is the line's place in the file, counted from 1, not its place
    // among the SYMM lines.
    EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess), " The SYMM line 3: -x,-y is no symmetry operator (it has 2 parts, not 3)");
    EXPECT_EQ(r.group.GENERAL_MULTIPLICITY, 0);
    EXPECT_EQ(r.atoms.N_ATOMS, 0);
    r = read({"CELL 5 5 5 90 90 90", "GEN -x,y+1/2,-q+1/2", "ATOM A C 0.1 0.2 0.3"});
    EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess),
              " The GEN line 2: -x,y+1/2,-q+1/2 is no symmetry operator (its third part '-q+1/2' is no sum of x, y, z "
              "and numbers)");
    EXPECT_EQ(r.group.GENERAL_MULTIPLICITY, 0);
    EXPECT_EQ(r.atoms.N_ATOMS, 0);
    r = read({"CELL 5 5 5 90 90 90", "ATOM A C 0 0 0"});
    EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess), " Problems reading the Space Group symbol/number");
    // The atom line is readable, but without a group the reader stops before the atoms.
    EXPECT_EQ(r.atoms.N_ATOMS, 0);
}

// A title or remark that mentions a keyword is not that keyword's line.
TEST(CflStructure, KeywordsAreFirstWords) {
    const Read r = read({"TITLE Unit cell of quartz", "REM spgr given below", "CELL 4.9134 4.9134 5.4052 90 90 120",
                         "SPGR P 32 2 1", "ATOM Si1 SI4+ 0.4697 0 0 0.5"});
    ASSERT_FALSE(SF::Err_StructureFile) << SF::Err_StructureFile_Mess;
    EXPECT_FLOAT_EQ(r.cell.cell[2], 5.4052f);
    EXPECT_EQ(r.group.SG_NUMBER, 154);
    ASSERT_EQ(r.atoms.N_ATOMS, 1);
    EXPECT_EQ(atom(r, 0).CHEM_SYMBOL, "Si");
}

TEST(CflStructure, IndentedAtomLinesAreRead) {
    const Read r = read({"CELL 5 5 5 90 90 90", "SPGR P -1", "  ATOM A C 0.1 0.2 0.3", "    U_IJ 0.01 0.01 0.01 0 0 0",
                         "\tATOM? x", "ATOM B C 0 0 0"});
    ASSERT_EQ(r.atoms.N_ATOMS, 2);
    EXPECT_EQ(atom(r, 0).U_KIND, "beta");
    // U_11 = 0.01 on an edge of 5 becomes 2 pi^2 x 0.01 / 25, about 0.0079.
    EXPECT_NEAR(atom(r, 0).U[0], 2 * 9.8696 * 0.01 / 25, 1e-6);
    // At the origin of P -1 the inversion maps the atom onto itself, leaving one position out of
    // two.
    EXPECT_EQ(atom(r, 1).MULT, 1);
}

// A symbol the space-group builder refuses leaves a group without operators: the occupancies
// still come out finite.
TEST(CflStructure, OccupancyWithoutGroupStaysFinite) {
    const Read r = read({"CELL 5 5 5 90 90 90", "SPGR Q 9 9", "ATOM A C 0.1 0.2 0.3", "ATOM B C 0.1 0.2 0.3 1 0.7"});
    ASSERT_EQ(r.atoms.N_ATOMS, 2);
    EXPECT_EQ(r.group.GENERAL_MULTIPLICITY, 0);
    EXPECT_TRUE(std::isfinite(atom(r, 0).OCC));
    EXPECT_FLOAT_EQ(atom(r, 0).OCC, static_cast<float>(atom(r, 0).MULT));
    // The given value passes through untouched; only a missing occupancy is worked out from the
    // multiplicity.
    EXPECT_FLOAT_EQ(atom(r, 1).OCC, 0.7f);
}

// A refused ATOM line anywhere stops the reader before the multiplicities, with its message.
TEST(CflStructure, RefusedAtomLineIsReported) {
    Read r = read({"CELL 5 5 5 90 90 90", "SPGR P -1", "ATOM O1 O 0.1 0.2", "ATOM B C 0 0 0"});
    EXPECT_EQ(SF::Err_StructureFile_Mess, base::pad("Error reading Coordinates of atom:" + base::pad("O1", 20), 150));
    // Reading goes on past the refused O1, so B is stored and stands at index 0.
    ASSERT_EQ(r.atoms.N_ATOMS, 1);
    // The 0 is the sign that the multiplicity step was not reached.
    EXPECT_EQ(atom(r, 0).MULT, 0);
    // Here the fault is in the line after an atom: the five values refuse A, while B, read before
    // it, stays.
    r = read({"CELL 5 5 5 90 90 90", "SPGR P -1", "ATOM B C 0 0 0", "ATOM A C 0 0 0.5", "U_IJ 1 1 1 0 0"});
    EXPECT_TRUE(base::starts_with(SF::Err_StructureFile_Mess, "  Error reading the anisotropic thermal parameters of atom:A"));
    EXPECT_EQ(r.atoms.N_ATOMS, 1);
    EXPECT_EQ(atom(r, 0).MULT, 0);
}

TEST(CflStructure, BadCellStopsAfterTheJob) {
    CellMetrics_Tools::Cell_Type cell;
    // Known values go in beforehand, so that a cell overwritten in spite of the failure would
    // show.
    cell.cell = {1, 2, 3};
    SpaceGroup_Tools::SpaceGroup_Record group;
    Atom_Tools::Atom_Set atoms;
    SF::Job_Record job;
    const Lines lines = {"TITLE t", "CELL 5 5 5 90 90", "SPGR P 1", "ATOM A C 0 0 0"};
    SF::Read_Cfl_Structure(lines, 4, cell, group, atoms, std::nullopt, std::nullopt, &job);
    EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess), " Bad Cell Parameters...");
    EXPECT_FLOAT_EQ(cell.cell[1], 2.0f);
    // The job is read before the cell is judged, so its title is there even though the phase
    // fails.
    EXPECT_EQ(job.Title, "T");
    EXPECT_EQ(atoms.N_ATOMS, 0);
    // More lines than the array holds are clamped.
    SF::Read_Cfl_Structure(lines, 99, cell, group, atoms);
    EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess), " Bad Cell Parameters...");
}
