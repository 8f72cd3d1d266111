// CREATE_FST_FILE on models set by hand: the whole file of a small model read back line by
// line, the options, the colour of unknown species, the refusals, the name rule, a file that
// cannot be written, and the viewer started on the file with its name as one argument.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CFL.h"
#include "src/create_CFL/fst.h"
#include "src/mirvante_mod.h"
#include "tests/base/fake_program.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::framed;
using test_support::info;
using test_support::lines_of;

// Places small models in the program's globals, runs CREATE_FST_FILE and compares the file, the
// console text and the file name it leaves. model() fills the group, cell and atoms, and the
// options are global flags read by the next run; written() fetches the file and read_back() checks
// it line by line. The flags outlast a call, so a test that runs several variants lowers those it
// no longer wants. The viewer is replaced by a script found through PATH.
struct Atom {
    std::string label, type;
    float x, y, z;
};

// One ATOM line of a viewer file taken apart by its columns.
struct AtomFields {
    std::string label, species, radius, colour;
    double x = 0, y = 0, z = 0;
};

// Reads a viewer file back: every line must be of a known kind, the ATOM lines 83 columns
// with their fields where the viewer expects them. Returns the atom lines' fields.
std::vector<AtomFields> read_back(const std::string& text) {
    std::vector<AtomFields> atoms;
    const std::vector<std::string> lines = lines_of(text);
    // The smallest file has the header, title, group, cell and box lines and one atom.
    EXPECT_GE(lines.size(), 6u);
    for (const std::string& l : lines) {
        // For an empty line find_last_not_of gives npos, and adding 1 wraps it to 0, which equals
        // the size. Such a line passes here and is caught below as an unknown kind.
        EXPECT_EQ(l.find_last_not_of(' ') + 1, l.size()) << "trailing blank: [" << l << "]";
        if (l.starts_with("ATOM ")) {
            EXPECT_EQ(l.size(), 83u) << l;
            AtomFields a;
            a.label = base::trim(l.substr(5, 6));
            a.species = base::trim(l.substr(11, 4));
            for (std::size_t k = 0; k < 3; ++k) {
                // The three fields start at columns 16, 25 and 34, counted from 0, each 8 wide
                // with a blank before it at 15, 24 and 33. They end at column 42, where the two
                // blanks before the radius begin.
                EXPECT_EQ(l[15 + 9 * k], ' ') << l;
                char* end = nullptr;
                const std::string field = l.substr(16 + 9 * k, 8);
                const double v = std::strtod(field.c_str(), &end);
                // With five decimals the point is the sixth character from the end. A field filled
                // with asterisks fails here.
                EXPECT_EQ(field[field.size() - 6], '.') << l;  // five decimals
                (k == 0 ? a.x : k == 1 ? a.y : a.z) = v;
            }
            EXPECT_EQ(l.substr(42, 2), "  ") << l;
            a.radius = l.substr(44, 10);
            EXPECT_TRUE(a.radius.starts_with("RADIUS ")) << l;
            // The colour takes everything from column 54 to the end, 29 characters, which together
            // make up the 83 of the line.
            a.colour = l.substr(54);
            EXPECT_TRUE(a.colour.starts_with(" COLOR ") && a.colour.ends_with(" 0.8")) << l;
            atoms.push_back(a);
        } else if (l.starts_with("CONN ")) {
            EXPECT_TRUE(l.ends_with("RADIUS 1.0") || l.ends_with("RADIUS 0.5") || l.ends_with("RADIUS 0.0")) << l;
        } else {
            // Each line kind besides ATOM and CONN has to be listed here; a new one written to the
            // file fails the check until it is added.
            const bool known = l == "!  File for KS_Studio (created by MIRVANTE)" || l.starts_with("TITLE") ||
                               l.starts_with("SPACEG  ") || l.starts_with("!SPACEG  ") ||
                               l == "! next line is commented : only the asymetric unit cell is drawn" ||
                               (l.starts_with("CELL  ") && l.ends_with("   DISPLAY MULTIPLE")) ||
                               l.starts_with("BOX  ") || l.starts_with("POLY ") || l.starts_with("!POLY ");
            EXPECT_TRUE(known) << l;
        }
    }
    return atoms;
}

class FstWriterTest : public test_support::AppTest {
protected:
    // The group and cell keywords are raised along with the values, since CREATE_FST_FILE refuses
    // to run without a known group. The title, group and cell are the same for every model.
    void model(const std::vector<Atom>& list) {
        MAIN_TITLE = "NI TEST";
        SPACE_GROUP_SYMBOL = "P 21/c";
        KEYWORD_SPGR = true;
        UNIT_CELL.PARAM = {5.4f, 6.1f, 11.5f, 90.0f, 95.5f, 90.0f};
        KEYWORD_CELL = true;
        // NB_ATOM bounds the atoms in use, so a shorter model after a longer one needs no clearing
        // of the slots beyond it.
        NB_ATOM = static_cast<int>(list.size());
        for (int i = 1; i <= NB_ATOM; ++i) {
            // The global atom arrays count from 1 and the given list from 0.
            const Atom& a = list[static_cast<std::size_t>(i - 1)];
            ATOM_LABEL(i) = a.label;
            ATOM_TYP(i) = a.type;
            ATOM_COORD(i) = {a.x, a.y, a.z};
        }
    }
    // Six atoms go in but only five are expected in the file: Q1 gets no ATOM line although it is
    // typed as carbon. The label "c1a" is in small letters to show that labels are written in
    // capitals.
    void ni_model() {
        model({{"Ni1", "Ni", 0, 0, 0},
               {"O1", "O", 0.1f, 0.2f, 0.25f},
               {"c1a", "C", 0.9f, 0.8f, 0.75f},
               {"H1", "H", 0.3f, 0.4f, 0.5f},
               {"Cl1", "Cl", 0.25f, 0.5f, 0.125f},
               {"Q1", "C", 0.5f, 0.5f, 0.5f}});
    }
    std::string written(const std::string& name = "mirvante.FST") { return test_support::read_file(name); }
};

// The order is part of the check: five head lines, the atoms in model order, the bonds in the
// order of the bond table, and the polyhedron line, which stays commented out while FST_POLY is
// off.
const std::vector<std::string> kNiFile = {
    "!  File for KS_Studio (created by MIRVANTE)",
    "TITLE   NI TEST",
    "SPACEG  P 21/c",
    "CELL     5.4000   6.1000  11.5000   90.000   95.500   90.000   DISPLAY MULTIPLE",
    "BOX  -0.15  1.15  -0.15 1.15  -0.15 1.15",
    "ATOM NI1   NI    0.00000  0.00000  0.00000  RADIUS 1.0 COLOR  0.398 0.801 0.664 0.8",
    "ATOM O1    O     0.10000  0.20000  0.25000  RADIUS 0.8 COLOR  0.766 0.203 0.176 0.8",
    "ATOM C1A   C     0.90000  0.80000  0.75000  RADIUS 0.8 COLOR  0.414 0.352 0.801 0.8",
    "ATOM H1    H     0.30000  0.40000  0.50000  RADIUS 0.3 COLOR  0.996 0.781 0.195 0.8",
    "ATOM CL1   CL    0.25000  0.50000  0.12500  RADIUS 1.0 COLOR  0.496 0.996 0.828 0.8",
    "CONN C   C   0.   1.7 RADIUS 1.0",
    "CONN C   O   0.   1.7 RADIUS 1.0",
    "CONN C   H   0.   1.4 RADIUS 0.5",
    "CONN CL  O   0.   2.0 RADIUS 1.0",
    "CONN NI  C   0.   2.6 RADIUS 1.0",
    "CONN NI  CL  0.   2.6 RADIUS 1.0",
    "CONN NI  O   0.   2.6 RADIUS 1.0",
    "CONN O   H   0.   1.4 RADIUS 0.5",
    "!POLY Ni1 COLOR 1 1 0 0.5 EDGES RADIUS 1. EDGECOL 1 1 0"};

// Every line is closed with a newline, the last one too, as in the written file.
std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

TEST_F(FstWriterTest, WholeFileOfASmallModelReadsBack) {
    ni_model();
    CREATE_FST_FILE("", "");
    EXPECT_EQ(console(), framed("   >> mirvante.FST (for KS_studio) file has been created."));
    const std::string text = written();
    EXPECT_EQ(text, joined(kNiFile));
    const std::vector<AtomFields> atoms = read_back(text);
    // The count is a fatal check because the loop below uses the same index in both lists.
    ASSERT_EQ(atoms.size(), 5u);
    const std::vector<Atom> expected = {{"NI1", "NI", 0, 0, 0},
                                        {"O1", "O", 0.1f, 0.2f, 0.25f},
                                        {"C1A", "C", 0.9f, 0.8f, 0.75f},
                                        {"H1", "H", 0.3f, 0.4f, 0.5f},
                                        {"CL1", "CL", 0.25f, 0.5f, 0.125f}};
    for (std::size_t k = 0; k < atoms.size(); ++k) {
        EXPECT_EQ(atoms[k].label, expected[k].label);
        EXPECT_EQ(atoms[k].species, expected[k].type);
        // The tolerance is half a unit of the fifth decimal, the largest error that rounding to
        // five decimals brings in.
        EXPECT_NEAR(atoms[k].x, expected[k].x, 5e-6);
        EXPECT_NEAR(atoms[k].y, expected[k].y, 5e-6);
        EXPECT_NEAR(atoms[k].z, expected[k].z, 5e-6);
    }
    EXPECT_EQ(CREATE_FST::FST_FILE_NAME, "mirvante.FST");
    // A second run replaces the file with the same content.
    CREATE_FST_FILE("", "");
    EXPECT_EQ(written(), text);
}

TEST_F(FstWriterTest, OptionsShapeTheFile) {
    ni_model();
    FST_POLY = FST_NO_H = ECHO_CREATED_FILE = true;
    CREATE_FST_FILE("", "");
    const std::vector<std::string> lines = lines_of(written());
    // Five head lines, four atoms, six bonds and the polyhedron line make 16: NO_H removes the
    // atom H1 as well as the C-H and O-H bonds.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[5], "ATOM NI1   NI    0.00000  0.00000  0.00000  RADIUS 0.0 COLOR  0.398 0.801 0.664 0.8");
    // POLY brings only the radius 1.0 of atoms such as NI1 and CL1 to zero; the oxygen keeps its
    // 0.8.
    EXPECT_EQ(lines[6].substr(44, 10), "RADIUS 0.8");
    EXPECT_EQ(lines[8], "ATOM CL1   CL    0.25000  0.50000  0.12500  RADIUS 0.0 COLOR  0.496 0.996 0.828 0.8");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.end() - 1),
              (std::vector<std::string>{"CONN C   C   0.   1.7 RADIUS 0.0", "CONN C   O   0.   1.7 RADIUS 0.0",
                                        "CONN CL  O   0.   2.0 RADIUS 0.0", "CONN NI  C   0.   2.6 RADIUS 0.0",
                                        "CONN NI  CL  0.   2.6 RADIUS 0.0", "CONN NI  O   0.   2.6 RADIUS 0.0"}));
    EXPECT_EQ(lines.back(), "POLY ??? COLOR 1 1 0 0.5 EDGES RADIUS 2. EDGECOL 1 1 0");
    // The echo: the dotted line, every file line in file order, the dotted line, the report.
    std::string echo = info(".........");
    for (const std::string& l : lines) echo += info(l);
    echo += info(".........") + framed("   >> mirvante.FST (for KS_studio) file has been created.");
    EXPECT_EQ(console(), echo);

    // After a connectivity around Ni1 the polyhedron line names that atom.
    FST_NO_H = ECHO_CREATED_FILE = false;
    CONN_ATOM_LABEL = "Ni1";
    ATOM_CONN_SPECIES = "Ni";
    CREATE_FST_FILE("", "");
    EXPECT_EQ(lines_of(written()).back(), "POLY NI1 COLOR 1 1 0 0.5 EDGES RADIUS 2. EDGECOL 1 1 0");

    // MOLE: the group line commented out and the box taken from the atoms.
    FST_POLY = false;
    // The upper limits expected below lie 0.01 above the largest coordinates, 0.90, 0.80 and 0.75,
    // which gives 0.91, 0.81 and 0.76. The lower ones are the smallest coordinates themselves, all
    // 0 from Ni1.
    FST_MOLE = true;
    CREATE_FST_FILE("", "");
    const std::vector<std::string> mole = lines_of(written());
    EXPECT_EQ(
        std::vector<std::string>(mole.begin() + 2, mole.begin() + 6),
        (std::vector<std::string>{"! next line is commented : only the asymetric unit cell is drawn", "!SPACEG  P 21/c",
                                  kNiFile[3], "BOX    0.00    0.91    0.00    0.81    0.00    0.76"}));
    // The plain file has 19 lines; the remark above the commented group line is the twentieth.
    EXPECT_EQ(mole.size(), 20u);
    read_back(written());

    // Without options the file is the first one again: the radius texts are set on every run.
    FST_MOLE = false;
    CREATE_FST_FILE("", "");
    EXPECT_EQ(written(), joined(kNiFile));
}

TEST_F(FstWriterTest, SpeciesWithoutElementGetTheUnlistedColour) {
    // An unknown species after nickel does not take nickel's colour, nor does it as first atom.
    const std::string unlisted = " COLOR  0.098 0.098 0.098 0.8";
    for (const std::vector<Atom>& atoms : {std::vector<Atom>{{"Ni1", "Ni", 0, 0, 0}, {"O1", "Ow", 0.1f, 0.2f, 0.3f}},
                                           std::vector<Atom>{{"O1", "Ow", 0.1f, 0.2f, 0.3f}, {"Ni1", "Ni", 0, 0, 0}}}) {
        model(atoms);
        CREATE_FST_FILE("", "");
        for (const std::string& l : lines_of(written())) {
            if (l.starts_with("ATOM O1    OW")) {
                EXPECT_TRUE(l.ends_with("RADIUS 1.0" + unlisted)) << l;
            }
            if (l.starts_with("ATOM NI1")) {
                EXPECT_TRUE(l.ends_with(" COLOR  0.398 0.801 0.664 0.8")) << l;
            }
        }
        // The checks in the loop above are conditional and would pass if no such atom line were
        // written, so the number of atoms is checked too.
        EXPECT_EQ(read_back(written()).size(), 2u);
    }
    // A blank species keeps slot 104 (Gray75); a coordinate too wide fills its field.
    model({{"X1", "", 100.0f, -10.0f, -9.99999f}, {"Ca1", "Ca", 0, 0, 0}});
    CREATE_FST_FILE("", "");
    const std::vector<std::string> lines = lines_of(written());
    EXPECT_EQ(lines[5], "ATOM X1         ******** ******** -9.99999  RADIUS 1.0 COLOR  0.746 0.746 0.746 0.8");
    EXPECT_EQ(lines[6].substr(0, 15) + lines[6].substr(44, 10), "ATOM CA1   CA  RADIUS 1.0");
}

TEST_F(FstWriterTest, RefusesWithoutGroupOrAtoms) {
    const std::string no_group = framed(" Space group has be known. Please enter SPGR instruction !");
    const std::string no_atoms = framed(" No atoms. Please enter ATOM instruction !");
    // A recognisable name is set beforehand to show that a refused run leaves the last file name
    // alone.
    CREATE_FST::FST_FILE_NAME = "earlier.FST";
    // With both the group and the atoms missing, only the group is reported, so that check comes
    // first and ends the run.
    CREATE_FST_FILE("job.cif", "CIF");  // neither
    EXPECT_EQ(console(), no_group);
    ni_model();
    KEYWORD_SPGR = false;
    CREATE_FST_FILE("job.cif", "CIF");
    EXPECT_EQ(console(), no_group);
    KEYWORD_SPGR = true;
    NB_ATOM = 0;
    CREATE_FST_FILE("job.cif", "CIF");
    EXPECT_EQ(console(), no_atoms);
    // The refusals come before any file is opened, so the working folder is still empty.
    EXPECT_TRUE(std::filesystem::is_empty("."));
    EXPECT_EQ(CREATE_FST::FST_FILE_NAME, "earlier.FST");
}

TEST_F(FstWriterTest, EntryTraceAtDebugLevelTwo) {
    // The trace goes to DEBUG_UNIT, which the test opens itself on a file of its own choice.
    ASSERT_EQ(base::open_unit(DEBUG_UNIT, "trace.txt", base::OpenMode::Replace), 0);
    DEBUG_LEVEL_2 = true;
    CREATE_FST_FILE("", "");  // traced before the checks
    DEBUG_LEVEL_2 = false;
    CREATE_FST_FILE("", "");
    base::close_unit(DEBUG_UNIT);
    // One line for two calls: the first is traced although it is then refused for want of a group,
    // and the second, with the level off, writes nothing.
    EXPECT_EQ(test_support::read_file("trace.txt"), " . debug_level 2 :  routine = CREATE_FST_FILE\n");
}

TEST(FstFileName, CutAtTheFirstDotOfTheLastComponent) {
    struct Case {
        const char* in;
        const char* type;
        const char* name;
    };
    // The stem ends at the first dot, so "run.2.cif" gives "run", then "_" and the type in the
    // case it was given. Without a dot in the last part, as in "data.old/job", the default name
    // replaces that part but the folder stays. For ".job" the stem is empty and the name starts
    // with "_".
    for (const Case c :
         {Case{"job.cif", "CIF", "job_CIF.FST"}, Case{"run.2.cif", "cif", "run_cif.FST"}, Case{"job.", "", "job_.FST"},
          Case{"", "", "mirvante.FST"}, Case{"job", "CIF", "mirvante.FST"},
          Case{"data.old/job.cif", "CIF", "data.old/job_CIF.FST"}, Case{"./job.cif", "cif", "./job_cif.FST"},
          Case{"/data/v1.2/job.cif", "CIF", "/data/v1.2/job_CIF.FST"},
          Case{"data.old/job", "CIF", "data.old/mirvante.FST"}, Case{"d/.job", "res", "d/_res.FST"}})
        EXPECT_EQ(CREATE_FST::fst_file_name(c.in, c.type), c.name) << c.in;
    // Held whole, however long.
    const std::string folder = std::string(200, 'a') + "/" + std::string(200, 'b');
    EXPECT_EQ(CREATE_FST::fst_file_name(folder + "/job.cif", "CIF"), folder + "/job_CIF.FST");
    // Only the part after the last "/" is lowered; the folder keeps its letters.
    EXPECT_EQ(CREATE_FST::lower_case_file_part("Data.Old/JOB.CIF"), "Data.Old/job.cif");
}

TEST_F(FstWriterTest, NamesTheFileAfterTheInputOrTheGivenName) {
    ni_model();
    namespace fs = std::filesystem;
    // A folder part of more than 256 characters: the file written is the one reported.
    const std::string folder = std::string(150, 'a') + ".d/" + std::string(150, 'b');
    // The folders must exist beforehand, since a run into a missing folder is reported as a
    // failure instead of creating it.
    fs::create_directories(folder);
    CREATE_FST_FILE(folder + "/job.cif", "CIF");
    EXPECT_TRUE(fs::exists(folder + "/job_CIF.FST"));
    EXPECT_EQ(console(), framed("   >> " + folder + "/job_CIF.FST (for KS_studio) file has been created."));
    // A FILE= name of this keyword line names the file; it does not carry over.
    FILENAME_OUT.NAME = "given.fst";
    // The mark holds for one run: the second call below does not set it again and goes back to the
    // name taken from the input.
    CREATE_FST::FST_FILE_GIVEN = true;
    CREATE_FST_FILE("job.cif", "CIF");
    EXPECT_TRUE(fs::exists("given.fst"));
    CREATE_FST_FILE("job.cif", "CIF");
    EXPECT_TRUE(fs::exists("job_CIF.FST"));
}

TEST_F(FstWriterTest, AFileThatCannotBeWrittenIsNotReported) {
    ni_model();
    // The viewer is asked for as well, so the exact console text also shows that nothing is
    // launched after a failed write.
    CREATE_FST_VIEW = true;
    CREATE_FST_FILE("nowhere/job.cif", "CIF");
    EXPECT_EQ(console(), framed("  !! Unable to write nowhere/job_CIF.FST (No such file or directory) !!"));
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

TEST_F(FstWriterTest, AFolderWithoutWritePermissionKeepsItsFile) {
    // The super-user may write into the folder whatever its permissions are, so the refusal could
    // not be provoked.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
    namespace fs = std::filesystem;
    ni_model();
    fs::create_directory("ro");
    test_support::write_file("ro/job_CIF.FST", "earlier\n");
    // The folder can be listed and entered, but no entry can be added to it. The old file itself
    // is not protected, so the refusal shows that the run needs a new entry in the folder instead
    // of overwriting the file in place.
    fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
    CREATE_FST_FILE("ro/job.cif", "CIF");
    // The rights are given back before the checks, so that the folder can be read and removed
    // whatever they find.
    fs::permissions("ro", fs::perms::owner_all);
    EXPECT_EQ(console(), framed("  !! Unable to write ro/job_CIF.FST (Permission denied) !!"));
    EXPECT_EQ(written("ro/job_CIF.FST"), "earlier\n");
    // Just the earlier file is left, without any partly written companion.
    EXPECT_EQ(std::distance(fs::directory_iterator("ro"), fs::directory_iterator()), 1);
}

TEST_F(FstWriterTest, ViewerGetsTheFileNameAsOneArgument) {
    namespace fs = std::filesystem;
    fs::create_directory("bin");
    // The fake viewer writes its arguments, one a line, into args.txt.
    test_support::write_program(
        "bin/KS_studio", "for a in \"$@\"; do echo \"$a\" >> args.txt; done\nsleep 0.2\necho done >> args.txt\n");
    // The folder is given as an absolute path so that the lookup of KS_studio does not depend on
    // the working folder.
    const test_support::PathInFront path(fs::absolute("bin").string());
    ni_model();
    CREATE_FST_VIEW = true;
    fs::create_directory("data.old");
    CREATE_FST_FILE("data.old/job.cif", "CIF");
    EXPECT_EQ(console(), framed("   >> data.old/job_CIF.FST (for KS_studio) file has been created.") +
                             info("             ... KS_studio will be launched ...") + info(""));
    // The run waited for the viewer to end.
    EXPECT_EQ(test_support::read_file("args.txt"), "data.old/job_CIF.FST\ndone\n");
    // The script appends to args.txt, so the first call's lines have to go before the second call.
    fs::remove("args.txt");
    // A shell would cut this name at the ";" and run touch. Passed directly as one argument it
    // arrives whole, blank included, and no file named hacked_CIF.FST appears.
    CREATE_FST_FILE("a;touch hacked.cif", "CIF");
    EXPECT_EQ(test_support::read_file("args.txt"), "a;touch hacked_CIF.FST\ndone\n");
    EXPECT_FALSE(fs::exists("hacked_CIF.FST"));
    EXPECT_TRUE(fs::exists("a;touch hacked_CIF.FST"));
}

TEST_F(FstWriterTest, AViewerThatCannotStartLeavesTheFile) {
    // PATH is then reduced to this one folder, which does not exist, so no KS_studio can be found
    // even on a machine that has it.
    const test_support::PathInFront path("/nonexistent-folder");
    ::setenv("PATH", "/nonexistent-folder", 1);
    ni_model();
    CREATE_FST_VIEW = true;
    CREATE_FST_FILE("job.cif", "CIF");
    // The launch is announced before it is tried, so the failure message comes after the
    // announcement and does not replace it.
    EXPECT_EQ(console(), framed("   >> job_CIF.FST (for KS_studio) file has been created.") +
                             info("             ... KS_studio will be launched ...") + info("") +
                             info("   > KS_studio could not be started."));
    // The file was complete before the launch, and a failed start does not remove it.
    EXPECT_EQ(written("job_CIF.FST").substr(0, 10), "!  File fo");
}

}  // namespace
