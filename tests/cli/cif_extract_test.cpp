// Whole-program runs of CIF_EXTRACT and the WRITE_BONDS family at the prompt, on the CIF that
// READ_CIF accepted.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "session_compare.h"
#include "tests/base/output_lines.h"
#include "tests/support/cif_reader.h"
#include "tests/support/reader_missing.h"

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
    "_cell_length_b 6.0\n"
    "_cell_length_c 7.0\n"
    "_cell_angle_alpha 90\n"
    "_cell_angle_beta 100\n"
    "_cell_angle_gamma 90\n"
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
                          // The refused name leaves the CIF in use: its cell section.
                          command("CIF_EXTRACT CELL"), "  _cell_length_a 5.0"}))
        << r.out;
    EXPECT_EQ(count_of(r.out, "    No C3 - C2 - C1 angles founded in the CIF file !!"), 0) << r.out;
    EXPECT_EQ(count_of(r.out, "    No input CIF file !!"), 1) << r.out;
    EXPECT_EQ(count_of(r.out, "  _space_group_crystal_system monoclinic"), 2) << r.out;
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

// The item keywords read the CIF the last READ_CIF read, whether or not it gave a structure: a
// CIF of bond rows and no cell, read after BaTiO3.cif or in a fresh session, lists its own bonds
// as it does alone, never those of the structure held. A structure read of another kind ends
// that CIF's naming.
TEST(CifExtract, TheItemKeywordsReadTheCifTheLastReadCifRead) {
    test_support::PlacedFiles files = test_support::real_test_files({"cif/BaTiO3.cif", "shelx/thpp.ins"});
    files["cc.cif"] =
        "data_cc\nloop_\n _geom_bond_atom_site_label_1\n _geom_bond_atom_site_label_2\n _geom_bond_distance\n"
        " _geom_bond_site_symmetry_2\n _geom_bond_publ_flag\nC1 O1 1.430(2) . ?\nC3 C4 1.702(4) . ?\n";
    const std::vector<std::string> tail = {"CIF_EXTRACT DIST", "EXPERT", "WRITE_BONDS", "CIF_EXTRACT DIST C O"};
    const test_support::SessionOutcome alone = test_support::run_session(files, {"READ_CIF cc.cif"}, tail);
    EXPECT_TRUE(in_order(alone.out, {"     !! No structure read from cc.cif: the model is left as it was !!",
                                     command("CIF_EXTRACT DIST"), "  C1   O1   1.430(2)", "  C3   C4   1.702(4)",
                                     command("WRITE_BONDS"), "  C1   O1   1.430(2)", command("CIF_EXTRACT DIST C O"),
                                     "     C1 O1 1.430(2) . ?"}))
        << alone.out;
    EXPECT_FALSE(test_support::holds(alone.out, "No input CIF file")) << alone.out;
    const test_support::SessionOutcome after =
        test_support::run_session(files, {"READ_CIF BaTiO3.cif", "READ_CIF cc.cif"}, tail);
    EXPECT_EQ(test_support::session_differences(after, alone), "") << after.out;

    const test_support::SessionOutcome other =
        test_support::run_session(files, {"READ_CIF cc.cif", "READ_INS thpp.ins"}, {"CIF_EXTRACT DIST"});
    EXPECT_TRUE(in_order(other.out, {command("CIF_EXTRACT DIST"), "    No input CIF file !!"})) << other.out;
}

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
                                 "    No C3 - C2 - C1 - O1 torsion angles founded in the CIF file !!",
                                 command("CIF_EXTRACT TORS C1 C2 C3 C4"), "     C1 C2 C3 C4 -60.1(2) ?",
                                 "  ! torsion O1: 2 of 5 values; skipped"}))
        << r.out;
    EXPECT_EQ(count_of(r.out, "  ! torsion O1: 2 of 5 values; skipped"), 2) << r.out;
}

}  // namespace

namespace {

using test_support::lines_of;

// The listing lines a command printed: those after its echo, up to the next prompt, that hold
// a value.
std::vector<std::vector<std::string>> listed_rows(const std::string& out, const std::string& line) {
    std::vector<std::vector<std::string>> rows;
    bool in = false;
    for (const std::string& l : lines_of(out)) {
        if (!in) {
            in = l == command(line);
            continue;
        }
        if (test_support::holds(l, "> Enter keyword")) break;
        std::istringstream in(l);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (!words.empty()) rows.push_back(words);
    }
    return rows;
}

const std::string kReal = std::string(MIRVANTE_TEST_DATA) + "/real/cif/";

const std::vector<std::string> kTorsionNames = {"_geom_torsion_atom_site_label_1", "_geom_torsion_atom_site_label_2",
                                                "_geom_torsion_atom_site_label_3", "_geom_torsion_atom_site_label_4",
                                                "_geom_torsion"};
const std::vector<std::string> kHbondNames = {
    "_geom_hbond_atom_site_label_d", "_geom_hbond_atom_site_label_h", "_geom_hbond_atom_site_label_a",
    "_geom_hbond_distance_dh",       "_geom_hbond_distance_ha",       "_geom_hbond_distance_da",
    "_geom_hbond_angle_dha",         "_geom_hbond_site_symmetry_a"};

// Real CIFs put their loop items in other orders than SHELXL (the symmetry codes of a torsion
// before its value, the acceptor's code before the distances) or leave the publication flag
// out: every torsion and hydrogen bond is listed with the labels and values that the reader
// finds under their names, and a torsion asked by its atoms, in either order, is found with
// its sign.
TEST(CifExtract, RealFilesGeometryLoopsReadByTheirNames) {
    struct Case {
        const char* file;
        std::size_t torsions, hbonds;
        const char* asked;     // four atoms of one listed torsion, in reverse order
        const char* expected;  // its row as echoed
    };
    const Case cases[] = {
        // The row as the file holds it, indented.
        {"cu3182sup1.cif", 110, 10, "C13C C12C C11C C13", "    C13 C11C C12C C13C . . . . -179.8(3) ?"},
        {"lidocainementhol.cif", 43, 0, "C3 C2 C1 O7", "O7 C1 C2 C3 -178.89(16)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Folder dir;
        std::filesystem::copy_file(kReal + c.file, dir.file("job.cif"));
        const cif_reader::Reading reading = cif_reader::read(dir.file("job.cif"));
        if (reading.status == 77) MIRVANTE_READER_MISSING("python3-gemmi python3-pycifrw") << "no independent CIF reader";
        ASSERT_EQ(reading.status, 0) << reading.out;
        const std::string asked = std::string("CIF_EXTRACT TORS ") + c.asked;
        const RunResult r = dir.run({}, "READ_CIF job.cif\nCIF_EXTRACT TORS\n" + asked +
                                            "\nEXPERT\nWRITE_TORSION\nWRITE_HTAB\nxx\n");
        EXPECT_EQ(r.status, 0);
        const std::vector<std::vector<std::string>> torsions = cif_reader::rows(reading, kTorsionNames);
        ASSERT_EQ(torsions.size(), c.torsions);
        EXPECT_EQ(listed_rows(r.out, "CIF_EXTRACT TORS"), torsions);
        EXPECT_EQ(listed_rows(r.out, "WRITE_TORSION"), torsions);
        const std::vector<std::vector<std::string>> hbonds = cif_reader::rows(reading, kHbondNames);
        ASSERT_EQ(hbonds.size(), c.hbonds);
        if (c.hbonds > 0) {
            EXPECT_EQ(listed_rows(r.out, "WRITE_HTAB"), hbonds);
        } else {
            EXPECT_TRUE(in_order(r.out, {command("WRITE_HTAB"), "    No hydrogen bonds founded in the CIF file !!"}));
        }
        EXPECT_TRUE(in_order(r.out, {command(asked), std::string("     ") + c.expected,
                                     "     Number of torsion angles :   1"}));
        EXPECT_FALSE(test_support::holds(r.out, "torsion angles founded")) << r.out;
    }
}

// Loops that end without an empty line: at the next item, the next loop, a text field, the
// next data block; the rows of a loop of the same kind in a later block count too, and a row
// is one row whatever its layout.
const char* kEndsCif =
    "data_first\n"
    "_cell_length_a 5.0\n"
    "_cell_length_b 6.0\n"
    "_cell_length_c 7.0\n"
    "_cell_angle_alpha 90\n"
    "_cell_angle_beta 100\n"
    "_cell_angle_gamma 90\n"
    "loop_\n"
    "_geom_bond_atom_site_label_1\n_geom_bond_atom_site_label_2\n_geom_bond_site_symmetry_2\n"
    "_geom_bond_distance\n"
    "O1 H1 . 0.84\n"
    "C1 O1 . 1.430(2) C2 O1\n"
    "   . 1.431(2)\n"
    "loop_\n"
    "_geom_torsion_atom_site_label_1\n_geom_torsion_atom_site_label_2\n_geom_torsion_atom_site_label_3\n"
    "_geom_torsion_atom_site_label_4\n_geom_torsion_site_symmetry_1\n_geom_torsion_site_symmetry_2\n"
    "_geom_torsion_site_symmetry_3\n_geom_torsion_site_symmetry_4\n_geom_torsion\n_geom_torsion_publ_flag\n"
    "S1' S1 S3 S2 2_655 . . . -85.2(1) ?\n"
    "C1 O1 C2 C3 . . . . 170.1(3) ?\n"
    "_cod_database_code 2002079\n"
    "_publ_section_comment\n"
    ";\n"
    "loop_\n"
    "O1 H1 O9 . 0.84 1.86 2.781(3) 160\n"
    ";\n"
    "loop_\n"
    "_geom_hbond_atom_site_label_D\n_geom_hbond_atom_site_label_H\n_geom_hbond_atom_site_label_A\n"
    "_geom_hbond_site_symmetry_A\n_geom_hbond_distance_DH\n_geom_hbond_distance_HA\n_geom_hbond_distance_DA\n"
    "_geom_hbond_angle_DHA\n"
    "O1 H1 O2 2_655 0.84 1.86 2.781(3) 179.3(2)\n"
    "data_second\n"
    "_journal_year 2001\n"
    "loop_\n"
    "_geom_hbond_atom_site_label_D\n_geom_hbond_atom_site_label_H\n_geom_hbond_atom_site_label_A\n"
    "_geom_hbond_distance_DH\n_geom_hbond_distance_HA\n_geom_hbond_distance_DA\n_geom_hbond_angle_DHA\n"
    "_geom_hbond_site_symmetry_A\n"
    "N1 H1N O3 0.88 2.10 2.95(1) 160 3_565\n"
    "_refine_ls_R_factor_gt 0.041\n"
    "loop_\n"
    "_atom_type_symbol\n_atom_type_description\n"
    "C C\nO O\n";

TEST(CifExtract, ALoopEndsAtTheNextItemLoopOrBlock) {
    Folder dir;
    dir.write("job.cif", kEndsCif);
    const RunResult r =
        dir.run({}, "READ_CIF job.cif\nCIF_EXTRACT DIST O1 H1\nCIF_EXTRACT DIST C O\nCIF_EXTRACT TORS S2 S3 S1 S1'\n"
                    "CIF_EXTRACT TORS\nEXPERT\nWRITE_HTAB\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {command("CIF_EXTRACT DIST O1 H1"), "     O1 H1 . 0.84", "     Number of distances :   1",
                                 // The row that runs over two lines, and the one that shares its first line.
                                 command("CIF_EXTRACT DIST C O"), "     C1 O1 . 1.430(2)", "     C2 O1 . 1.431(2)",
                                 "     Number of distances :   2",
                                 // Asked in reverse order: the listed torsion with its own sign.
                                 command("CIF_EXTRACT TORS S2 S3 S1 S1'"), "     S1' S1 S3 S2 2_655 . . . -85.2(1) ?",
                                 "     Number of torsion angles :   1"}));
    EXPECT_EQ(listed_rows(r.out, "CIF_EXTRACT TORS"),
              (std::vector<std::vector<std::string>>{{"S1'", "S1", "S3", "S2", "-85.2(1)"},
                                                     {"C1", "O1", "C2", "C3", "170.1(3)"}}));
    EXPECT_EQ(listed_rows(r.out, "WRITE_HTAB"),
              (std::vector<std::vector<std::string>>{{"O1", "H1", "O2", "0.84", "1.86", "2.781(3)", "179.3(2)", "2_655"},
                                                     {"N1", "H1N", "O3", "0.88", "2.10", "2.95(1)", "160", "3_565"}}));
    for (const char* never : {"skipped", "founded", "2002079", "O9"}) EXPECT_FALSE(test_support::holds(r.out, never)) << never;
}

}  // namespace

namespace {

// A bond row whose quote is never closed, between two good rows: the listings name it with its
// line and read the rows after it (and the loops after that one); the archive leaves it out and
// says so, and stays a CIF that an independent reader takes whole.
TEST(CifExtract, ARowWhoseQuoteIsNeverClosedIsNamedAndTheOthersRead) {
    Folder dir;
    dir.write("job.cif",
              "data_job\n_shelx_SHELXL_version_number 2019/3\n_space_group_crystal_system monoclinic\n"
              "_space_group_name_H-M_alt 'P 21/c'\n_cell_length_a 5.0\nloop_\n"
              " _geom_bond_atom_site_label_1\n _geom_bond_atom_site_label_2\n _geom_bond_distance\n"
              " _geom_bond_site_symmetry_2\n _geom_bond_publ_flag\n"
              "C1 C2 1.520(3) . ?\nC2 C3 1.530(3) 'a ?\nC3 C4 1.540(3) . ?\n\nloop_\n"
              " _geom_angle_atom_site_label_1\n _geom_angle_atom_site_label_2\n _geom_angle_atom_site_label_3\n"
              " _geom_angle\n _geom_angle_site_symmetry_1\n _geom_angle_site_symmetry_3\n _geom_angle_publ_flag\n"
              "C3 C2 C1 109.47(12) . . ?\n_cell_length_b 6.0\n_cell_length_c 7.0\n_cell_angle_alpha 90\n"
              "_cell_angle_beta 100\n_cell_angle_gamma 90\n");
    const std::string named = "  ! line 13 of the CIF: a quote never closed; the row is skipped: C2 C3 1.530(3) 'a ?";
    const RunResult r = dir.run({}, "READ_CIF job.cif\nEXPERT\nWRITE_BONDS\nCIF_EXTRACT DIST C C\n"
                                    "CIF_EXTRACT ANG C1 C2 C3\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {command("WRITE_BONDS"), named, "  C1   C2   1.520(3)", "  C3   C4   1.540(3)",
                                 command("CIF_EXTRACT DIST C C"), named, "     C1 C2 1.520(3) . ?",
                                 "     C3 C4 1.540(3) . ?", "     Number of distances :   2",
                                 command("CIF_EXTRACT ANG C1 C2 C3"), "     C3 C2 C1 109.47(12) . . ?",
                                 "     Number of angles :   1"}))
        << r.out;
    // Named once in each request, though the request reads the loop a second time.
    EXPECT_EQ(count_of(r.out, named), 2) << r.out;

    const RunResult archive = dir.run({"CREATE_ARCHIVE", "job"}, "y\n");
    EXPECT_TRUE(test_support::holds(
        archive.out, "  ! job.cif line 13: a quote never closed; the row is left out of the archive: C2 C3 1.530(3) 'a ?"))
        << archive.out;
    const std::string text = dir.text("mirvante_archive.cif");
    EXPECT_TRUE(test_support::holds(text, "C1     C2     1.520(3)")) << text;
    EXPECT_TRUE(test_support::holds(text, "C3     C4     1.540(3)")) << text;
    EXPECT_FALSE(test_support::holds(text, "1.530(3)")) << text;
    const cif_reader::Reading reading = cif_reader::read(dir.file("mirvante_archive.cif"));
    if (reading.status == 77) GTEST_SKIP() << "no CIF reader installed";
    ASSERT_EQ(reading.status, 0) << reading.out;
    EXPECT_EQ(cif_reader::texts(reading, "_geom_bond_distance"),
              (std::vector<std::string>{"1.520(3)", "1.540(3)"}))
        << reading.out;
}

}  // namespace
