// Whole-program runs of CIF_EXTRACT and the WRITE_BONDS family at the prompt, on the CIF that
// READ_CIF accepted.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string command(const std::string& line) { return "      >> Input command: " + line; }

const char* kJobCif =
    "data_job\n"
    "_shelx_SHELXL_version_number 2019/3\n"
    "_space_group_crystal_system monoclinic\n"
    "_space_group_name_H-M_alt 'P 21/c'\n"
    "_shelx_space_group_comment\n"
    "_cell_length_a 5.0\n"
    "_cell_measurement_reflns_used 99\n"
    "loop_\n"
    " _geom_bond_atom_site_label_1\n _geom_bond_atom_site_label_2\n _geom_bond_distance\n"
    " _geom_bond_site_symmetry_2\n _geom_bond_publ_flag\n"
    "C1 O1 1.430(2) . ?\nC2 O1 1.431(2) . ?\nC7 O2 1.211(2) . ?\nC3 C4 1.702(4) . ?\n"
    "\n"
    "loop_\n"
    " _geom_angle_atom_site_label_1\n _geom_angle_atom_site_label_2\n _geom_angle_atom_site_label_3\n"
    " _geom_angle\n _geom_angle_site_symmetry_1\n _geom_angle_site_symmetry_3\n _geom_angle_publ_flag\n"
    "C3 C2 C1 109.47(12) . . ?\nC2 C1 C6 98.7(2) . . ?\n"
    "\n";

TEST(CifExtract, GeometryValuesSectionsAndListingsAtThePrompt) {
    Folder dir;
    dir.write("job.cif", kJobCif);
    const RunResult r = dir.run({}, "CIF_EXTRACT CELL\nREAD_CIF job.cif\nCIF_EXTRACT DIST C1\nCIF_EXTRACT DIST C O\n"
                                    "CIF_EXTRACT DIST C C\nCIF_EXTRACT ANG C1 C2 C3\nCIF_EXTRACT SG CELL\n"
                                    "CIF_EXTRACT DIST\nWRITE_BONDS\nCIF_EXTRACT ANG\nREAD_CIF job.txt\n"
                                    "CIF_EXTRACT CELL\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out,
                         {command("CIF_EXTRACT CELL"), "    No input CIF file !!", command("READ_CIF JOB.CIF"),
                          // The first geometry request without its atoms searches for "?" and "?".
                          command("CIF_EXTRACT DIST C1"), "    No ? - ? bonds founded in the CIF file !!",
                          command("CIF_EXTRACT DIST C O"), "     C1 O1 1.430(2) . ?", "     C2 O1 1.431(2) . ?",
                          "     C7 O2 1.211(2) . ?", "   ", "     Number of distances :   3",
                          "     . d_min (C7   - O2)   : 1.211(2) A", "     . d_max (C2   - O1)   : 1.431(2) A",
                          "     . d_mean              : 1.357(2) A", command("CIF_EXTRACT DIST C C"),
                          "     C3 C4 1.702(4) . ?****", "     Number of distances :   1",
                          // Found in the reverse order, without a message.
                          command("CIF_EXTRACT ANG C1 C2 C3"), "     C3 C2 C1 109.47(12) . . ?",
                          "     Number of angles :   1",
                          // The cell before the space group, whatever the order of the words.
                          command("CIF_EXTRACT SG CELL"), "  _space_group_crystal_system monoclinic",
                          "  _space_group_name_H-M_alt 'P 21/c'", command("CIF_EXTRACT DIST"), "  C1   O1   1.430(2)",
                          "  C3   C4   1.702(4)", command("WRITE_BONDS"), command("CIF_EXTRACT ANG"),
                          "  C3   C2   C1   109.47(12)", "  C2   C1   C6    98.7(2)", command("READ_CIF JOB.TXT"),
                          // Refused for want of a CIF: nothing of the earlier requests runs.
                          command("CIF_EXTRACT CELL"), "    No input CIF file !!"}))
        << r.out;
    EXPECT_EQ(count_of(r.out, "    No C3 - C2 - C1 angles founded in the CIF file !!"), 0) << r.out;
    EXPECT_EQ(count_of(r.out, "  _space_group_crystal_system monoclinic"), 1) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "does not exist")) << r.out;
    EXPECT_EQ(count_of(r.out, "  C3   C2   C1   109.47(12)"), 1) << r.out;
    // WRITE_BONDS outside expert mode lists nothing: the bond rows once, from CIF_EXTRACT DIST.
    EXPECT_EQ(count_of(r.out, "  C1   O1   1.430(2)"), 1) << r.out;
    // Nothing written beyond the journal and log of the run (and the settings of the folder).
    for (const std::string& name : dir.left())
        EXPECT_TRUE(name == "job.cif" || name == "mirvante.cfl" || name == "mirvante.log" || name == "mirvante.ini")
            << name;
}

}  // namespace

namespace {

// A bond row cut short (a file cut inside the loop) is named once, even when the request is
// read again with its atoms exchanged; the whole rows still count.
TEST(CifExtract, ACutGeometryRowIsNamed) {
    Folder dir;
    dir.write("job.cif", std::string(kJobCif) + "loop_\n _geom_torsion_atom_site_label_1\n"
                                                " _geom_torsion_atom_site_label_2\n _geom_torsion_atom_site_label_3\n"
                                                " _geom_torsion_atom_site_label_4\n _geom_torsion\n"
                                                " _geom_torsion_publ_flag\nC1 C2 C3 C4 -60.1(2) ?\nO1 C1");
    const RunResult r = dir.run({}, "READ_CIF job.cif\nCIF_EXTRACT TORS O1 C1 C2 C3\nCIF_EXTRACT TORS C1 C2 C3 C4\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {command("CIF_EXTRACT TORS O1 C1 C2 C3"), "  ! torsion O1: 2 of 5 values; skipped",
                                 "    No C3 - C1 - C2 - O1 torsion angles founded in the CIF file !!",
                                 command("CIF_EXTRACT TORS C1 C2 C3 C4"), "     C1 C2 C3 C4 -60.1(2) ?",
                                 "  ! torsion O1: 2 of 5 values; skipped"}))
        << r.out;
    EXPECT_EQ(count_of(r.out, "  ! torsion O1: 2 of 5 values; skipped"), 2) << r.out;
}

}  // namespace
