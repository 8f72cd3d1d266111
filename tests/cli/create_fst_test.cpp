// Whole-program runs of CREATE_FST: a new user's command file, the options on one model, the
// names taken from a CIF read by a keyword or named on the command line, and the viewer
// started on the new file with its name as one argument.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/fake_program.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::in_order;
using test_support::lines_of;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

// The tests run the program on small models and compare the viewer file it writes, line by line
// where the layout matters, along with the report on screen. One nickel model serves the layout
// and option tests, and a short CIF serves those about file names. Expected screen lines are built
// with this helper, which adds the two leading spaces, while lines of the viewer file are compared
// without them.
std::string line(const std::string& text) { return "  " + text; }
// A blank screen line is not empty: it holds three spaces, the usual two and one more.
const std::string kBlank = "   ";

// Six atoms are typed, but the plain viewer file is expected to hold five atom rows. C1A has the
// largest coordinate on each axis, which fixes the box of the MOLE option.
const std::string kNiModel =
    "TITL NI TEST\n"
    "CELL 5.4 6.1 11.5 90 95.5 90\n"
    "SPGR P 21/c\n"
    "ATOM NI1 NI 0 0 0\n"
    "ATOM O1 O 0.1 0.2 0.25\n"
    "ATOM C1A C 0.9 0.8 0.75\n"
    "ATOM H1 H 0.3 0.4 0.5\n"
    "ATOM CL1 CL 0.25 0.5 0.125\n"
    "ATOM Q1 C 0.5 0.5 0.5\n";

// The two-atom CIF of the name tests.
const std::string kCif =
    "data_job\n_cell_length_a 5.4\n_cell_length_b 6.1\n_cell_length_c 11.5\n_cell_angle_alpha 90\n"
    "_cell_angle_beta 95.5\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 21/c'\n"
    "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
    "Ni1 Ni 0 0 0\nO1 O 0.1 0.2 0.25\n";

std::string report(const std::string& name) {
    return line("   >> " + name + " (for KS_studio) file has been created.");
}

TEST(CreateFst, NewUserWritesTheViewerFile) {
    Folder dir;
    dir.write("ni.cfl", kNiModel + "CREATE_FST\n");
    const RunResult r = dir.run({"ni.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = lines_of(dir.text("mirvante.FST"));
    // The count is 5 header lines, 5 atoms, 8 CONN lines and 1 POLY line. It is an ASSERT because
    // the fixed indexes below would read past the end of a shorter file.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "!  File for KS_Studio (created by MIRVANTE)");
    EXPECT_EQ(lines[1], "TITLE   NI TEST");
    // Only the two ends are compared, which leaves the padding between them free. The symbol typed
    // as P 21/c is written as P 21/C.
    EXPECT_TRUE(lines[2].starts_with("SPACEG  ") && lines[2].ends_with("P 21/C")) << lines[2];
    EXPECT_EQ(lines[3], "CELL     5.4000   6.1000  11.5000   90.000   95.500   90.000   DISPLAY MULTIPLE");
    EXPECT_EQ(lines[4], "BOX  -0.15  1.15  -0.15 1.15  -0.15 1.15");
    EXPECT_EQ(lines[5], "ATOM NI1   NI    0.00000  0.00000  0.00000  RADIUS 1.0 COLOR  0.398 0.801 0.664 0.8");
    EXPECT_EQ(lines[8], "ATOM H1    H     0.30000  0.40000  0.50000  RADIUS 0.3 COLOR  0.996 0.781 0.195 0.8");
    for (std::size_t k = 5; k < 10; ++k) EXPECT_EQ(lines[k].size(), 83u) << lines[k];
    // Skips the ten header and atom lines and the closing POLY line, so the bond list must match
    // in content, order and number.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 10, lines.end() - 1),
              (std::vector<std::string>{"CONN C   C   0.   1.7 RADIUS 1.0", "CONN C   O   0.   1.7 RADIUS 1.0",
                                        "CONN C   H   0.   1.4 RADIUS 0.5", "CONN CL  O   0.   2.0 RADIUS 1.0",
                                        "CONN NI  C   0.   2.6 RADIUS 1.0", "CONN NI  CL  0.   2.6 RADIUS 1.0",
                                        "CONN NI  O   0.   2.6 RADIUS 1.0", "CONN O   H   0.   1.4 RADIUS 0.5"}));
    // Without the POLY option the line is still written, but commented out with a leading '!' and
    // with a fixed Ni1 rather than the model's own label NI1.
    EXPECT_EQ(lines.back(), "!POLY Ni1 COLOR 1 1 0 0.5 EDGES RADIUS 1. EDGECOL 1 1 0");
    EXPECT_TRUE(in_order(r.out, {kBlank, report("mirvante.FST"), kBlank})) << r.out;
}

// All commands run in one session, so an option that stayed set would show in a later file. CONN
// NI1 stands between the two POLY commands because it supplies the atom name that the second one
// writes.
TEST(CreateFst, OptionsHoldForTheirOwnLineOnly) {
    Folder dir;
    dir.write("ni.cfl",
              kNiModel +
                  "CREATE_FST\nCREATE_FST POLY NO_H OUT FILE=poly.fst\nCONN NI1\nCREATE_FST POLY FILE=conn.fst\n"
                  "CREATE_FST MOLE FILE=mole.fst\nCREATE_FST POLYHEDRA OUTPUT RUNNING\n");
    const RunResult r = dir.run({"ni.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> poly = lines_of(dir.text("poly.fst"));
    // NO_H removes three lines from the plain 19: the H1 atom and the C-H and O-H bonds.
    ASSERT_EQ(poly.size(), 16u);
    EXPECT_TRUE(poly[5].ends_with("RADIUS 0.0 COLOR  0.398 0.801 0.664 0.8")) << poly[5];
    EXPECT_EQ(poly.back(), "POLY ??? COLOR 1 1 0 0.5 EDGES RADIUS 2. EDGECOL 1 1 0");
    // The echo of every file line between the dotted lines, then the report.
    std::vector<std::string> echo = {line(".........")};
    for (const std::string& l : poly) echo.push_back(line(l));
    echo.insert(echo.end(), {line("........."), kBlank, report("poly.fst")});
    EXPECT_TRUE(in_order(r.out, echo));
    EXPECT_EQ(lines_of(dir.text("conn.fst")).back(), "POLY NI1 COLOR 1 1 0 0.5 EDGES RADIUS 2. EDGECOL 1 1 0");
    const std::vector<std::string> mole = lines_of(dir.text("mole.fst"));
    ASSERT_GE(mole.size(), 6u);
    EXPECT_EQ(mole[2], "! next line is commented : only the asymetric unit cell is drawn");
    EXPECT_TRUE(mole[3].starts_with("!SPACEG  ")) << mole[3];
    // The upper limits are the largest coordinates plus 0.01: 0.90, 0.80 and 0.75 give 0.91, 0.81
    // and 0.76. The lower limits stay at the smallest coordinate, 0.
    EXPECT_EQ(mole[5], "BOX    0.00    0.91    0.00    0.81    0.00    0.76");
    // Words that only begin like an option set nothing, and FILE= does not carry over: the last
    // line writes the plain file again, once as the first line did, and echoes nothing.
    EXPECT_EQ(count_of(r.out, report("mirvante.FST")), 2);
    // One echo prints two dotted lines, so a count of 2 means that only the command with OUT
    // echoed its file.
    EXPECT_EQ(count_of(r.out, line(".........")), 2);
    // A length of 19 shows that the file was replaced and not appended to, and that NO_H no longer
    // holds.
    EXPECT_EQ(lines_of(dir.text("mirvante.FST")).size(), 19u);
}

TEST(CreateFst, RefusesWithoutGroupOrAtoms) {
    Folder dir;
    // SPGR comes after CREATE_FST here: commands act in the order they stand, so the group is
    // still unknown when the file is asked for.
    dir.write("a.cfl", "CELL 5 5 5 90 90 90\nATOM C1 C 0 0 0\nCREATE_FST\nSPGR P 1\n");
    dir.write("b.cfl", "CELL 5 5 5 90 90 90\nSPGR P 1\nCREATE_FST\n");
    const RunResult a = dir.run({"a.cfl"}, "");
    EXPECT_TRUE(in_order(a.out, {kBlank, line(" Space group has be known. Please enter SPGR instruction !"), kBlank}));
    const RunResult b = dir.run({"b.cfl"}, "");
    EXPECT_TRUE(in_order(b.out, {kBlank, line(" No atoms. Please enter ATOM instruction !"), kBlank}));
    EXPECT_FALSE(dir.has("mirvante.FST"));
}

TEST(CreateFst, NamesFromTheCifAndTheViewerGetsOneArgument) {
    Folder dir;
    // The dot in the folder name checks that only the file's own extension is replaced:
    // data.old/job.cif must give data.old/job_CIF.FST.
    std::filesystem::create_directories(dir.path() / "data.old");
    std::filesystem::create_directories(dir.path() / "bin");
    dir.write("data.old/job.cif", kCif);
    dir.write("a;touch hacked.cif", kCif);
    // The fake viewer notes its arguments, one a line, and takes a moment before it ends.
    test_support::write_program(dir.file("bin/KS_studio"),
                                "for a in \"$@\"; do echo \"$a\" >> args.txt; done\nsleep 0.2\necho end >> args.txt\n");
    // The quotes keep the name with a space as one word. RUN and VIEW are both used, as either one
    // starts the viewer.
    dir.write("k.cfl", "READ_CIF data.old/job.cif\nCREATE_FST RUN\nREAD_CIF \"a;touch hacked.cif\"\nCREATE_FST VIEW\n");
    // getenv returns null when PATH is unset, hence the empty fallback below. The fake viewer's
    // folder goes first so that it is the one found, and the rest of PATH stays because its script
    // calls sleep.
    const char* path = ::getenv("PATH");
    const RunResult r = dir.run({"k.cfl"}, "", {{"PATH", dir.file("bin") + ":" + (path ? path : "")}});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(
        in_order(r.out, {report("data.old/job_CIF.FST"), kBlank,
                         line("             ... KS_studio will be launched ..."), report("a;touch hacked_CIF.FST")}))
        << r.out;
    // Each run waited for the viewer, which had the file name alone as its argument.
    EXPECT_EQ(dir.text("args.txt"), "data.old/job_CIF.FST\nend\na;touch hacked_CIF.FST\nend\n");
    EXPECT_TRUE(dir.has("data.old/job_CIF.FST"));
    EXPECT_TRUE(dir.has("a;touch hacked_CIF.FST"));
    // If the name went through a shell, the part after the semicolon would run as a touch command
    // and create this file.
    EXPECT_FALSE(dir.has("hacked_CIF.FST"));

    // Without the viewer on PATH the file stays, the run says the viewer did not start.
    dir.write("v.cfl", "READ_CIF data.old/job.cif\nCREATE_FST RUN\n");
    // The PATH given here replaces the earlier one, so neither the fake viewer nor an installed
    // one can be found.
    const RunResult v = dir.run({"v.cfl"}, "", {{"PATH", "/nonexistent-folder"}});
    EXPECT_TRUE(in_order(v.out, {report("data.old/job_CIF.FST"), line("   > KS_studio could not be started.")}))
        << v.out;
}

// No CREATE_FST command is given: the settings entry alone asks for the file. Names also differ
// from the keyword road: the ending is _cif in lower case, run.2.cif is cut to run, and JOB
// becomes job, while the folder Up.D keeps its dot and capitals.
TEST(CreateFst, CommandLineStructureFileWithTheSettingsRequest) {
    struct Case {
        const char* input;
        const char* written;
    };
    for (const Case c :
         {Case{"run.2.cif", "run_cif.FST"}, Case{"JOB.CIF", "job_cif.FST"}, Case{"Up.D/JOB.CIF", "Up.D/job_cif.FST"}}) {
        // The plain run folder is used because this test writes its own settings file, with the
        // request in it.
        test_support::RunFolder dir;
        dir.write("mirvante.ini", "[COMMAND LINE ARGUMENTS]\ncreate_FST = yes\n");
        std::filesystem::create_directories(dir.path() / "Up.D");
        dir.write(c.input, kCif);
        const RunResult r = dir.run({c.input}, "");
        EXPECT_EQ(r.status, 0) << c.input;
        EXPECT_TRUE(dir.has(c.written)) << c.input << "\n" << r.out;
        EXPECT_EQ(count_of(r.out, report(c.written)), 1) << c.input;
    }
}

}  // namespace
