// The PowderCell and CaRIne files of the current structure: their names, lines and bytes,
// the echo, atomic numbers of types that are not element symbols, and their refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Lines = std::vector<std::string>;
using test_support::framed;
using test_support::info;
using test_support::lines_of;
using test_support::read_file;

// Writes the current structure as a PowderCell .CEL file and a CaRIne .ACE file and checks their
// names, exact contents and console messages. SetUp puts a small triclinic structure into the
// global state and marks it as read from ex.ins, from which both writers derive the names
// ex_ins.CEL and ex_ins.ACE. The tests change part of that state, call a writer and read the file
// back. console() hands over the messages gathered since it was last called, so where it is called
// among the writers matters.
class CelAceTest : public test_support::AppTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, so nothing it resets can undo the structure set below.
        AppTest::SetUp();
        SpaceGroup_Tools::Set_SpaceGroup("P -1", SPG);
        UNIT_CELL.PARAM = {5.6f, 7.2f, 9.1f, 90.0f, 101.5f, 90.0f};
        KEYWORD_CELL = true;
        atoms({{"C", {0.1f, 0.2f, 0.3f}}, {"O", {0.25f, 0.1f, 0.4f}}});
        // The flag tells the writers which input name to use, here FILENAME_IN.INS, and also
        // supplies the "_ins" in the output names.
        KEYWORD_READ_INS = true;
        FILENAME_IN.INS = "ex.ins";
    }
    struct Site {
        std::string type;
        std::array<float, 3> x;
    };
    static void atoms(const std::vector<Site>& sites) {
        // The list replaces the atoms held before: entries past the new count may remain in the
        // arrays but no longer belong to the structure.
        NB_ATOM = static_cast<int>(sites.size());
        for (int i = 1; i <= NB_ATOM; ++i) {
            // The atom arrays count from 1 and the vector from 0, hence the shift by one.
            ATOM_TYP(i) = sites[static_cast<std::size_t>(i - 1)].type;
            ATOM_COORD(i) = sites[static_cast<std::size_t>(i - 1)].x;
            // Sets the occupancy back to full, so a test that wants another value has to assign it
            // after calling atoms().
            ATOM_OCC_PERC(i) = 1.0f;
        }
    }
    static std::string tabbed(const Lines& fields) {
        std::string line;
        // A tab goes in front of a field once the line has content, so the first field must not be
        // empty or the tab after it would be missing.
        for (const std::string& f : fields) line += (line.empty() ? "" : "\t") + f;
        return line;
    }
};

TEST_F(CelAceTest, NamedAfterTheFirstStructureFileReadCutAtItsLastDot) {
    struct Case {
        bool cif, ins, pcr, cel, ace;
        const char *name, *cel_file, *ace_file;
    };
    // The writers do not create directories, so the one used by the last case has to exist
    // beforehand.
    std::filesystem::create_directory("data.v2");
    // The extension is cut at the last dot and the kind of input is appended: "a.b.ins" gives
    // "a.b_ins". In "data.v2/run" the only dot belongs to the directory, so nothing is cut. An
    // empty expected name marks the writer that must refuse.
    for (const Case& c :
         {Case{true, false, false, false, false, "quartz.cif", "quartz_cif.CEL", "quartz_cif.ACE"},
          Case{false, true, false, false, false, "a.b.ins", "a.b_ins.CEL", "a.b_ins.ACE"},
          Case{true, false, true, false, false, "q.cif", "q_cif.CEL", "q_cif.ACE"},  // CIF before PCR
          Case{false, false, false, true, false, "quartz.cel", "", "quartz_cel.ACE"},
          Case{false, false, false, false, true, "c.ace", "c_ace.CEL", ""},
          Case{false, false, true, false, false, "data.v2/run", "data.v2/run_pcr.CEL", "data.v2/run_pcr.ACE"}}) {
        // All five flags are assigned in every round, which also clears the INS flag left by
        // SetUp.
        KEYWORD_READ_CIF = c.cif;
        KEYWORD_READ_INS = c.ins;
        KEYWORD_READ_PCR = c.pcr;
        KEYWORD_READ_CEL = c.cel;
        KEYWORD_READ_ACE = c.ace;
        // Every kind gets the same name, so the suffix of the output alone shows which flag
        // decided.
        FILENAME_IN.CIF = FILENAME_IN.INS = FILENAME_IN.PCR = FILENAME_IN.CEL = FILENAME_IN.ACE = c.name;
        // A writer that refuses must leave its output name untouched. The marker text makes that
        // visible, and the check after the loop shows that no file was created under it.
        FILENAME_OUT.CEL = FILENAME_OUT.ACE = "kept";
        CREATE_CEL_FROM_CIF();
        CREATE_ACE_FROM_CIF();
        const std::string cel = *c.cel_file ? c.cel_file : "kept";
        const std::string ace = *c.ace_file ? c.ace_file : "kept";
        EXPECT_EQ(FILENAME_OUT.CEL, cel);
        EXPECT_EQ(FILENAME_OUT.ACE, ace);
        // The file of the structure's own kind is refused, the other written.
        const std::string refused = framed(" ! A CIF file has to be read first !");
        EXPECT_EQ(console(), (*c.cel_file ? framed("   >> " + cel + " file has been created.") : refused) +
                                 (*c.ace_file ? framed("   >> " + ace + " file has been created.") : refused))
            << c.name;
        // The second line of an ACE file repeats its own name, directory included.
        if (*c.ace_file) {
            EXPECT_EQ(lines_of(read_file(ace))[1], "Cell Standard ASCII File=" + ace);
        }
    }
    EXPECT_FALSE(std::filesystem::exists("kept"));
}

TEST_F(CelAceTest, PowderCellLines) {
    CREATE_CEL_FROM_CIF();
    EXPECT_EQ(lines_of(read_file("ex_ins.CEL")),
              (Lines{"CELL     5.6000    7.2000    9.1000   90.0000  101.5000   90.0000", "natom    2",
                     "C     6   0.10000   0.20000   0.30000   1.00000", "O     8   0.25000   0.10000   0.40000   1.00000",
                     "rgnr   2"}));
    // One atom: no count line. No group: 0.
    atoms({{"Si", {0.25f, 0.0f, 0.0f}}});
    // Set after atoms(), which has just put the occupancy back to 1.
    ATOM_OCC_PERC(1) = 0.5f;
    // An empty record stands for a structure without a space group.
    SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    CREATE_CEL_FROM_CIF();
    EXPECT_EQ(lines_of(read_file("ex_ins.CEL")),
              (Lines{"CELL     5.6000    7.2000    9.1000   90.0000  101.5000   90.0000",
                     "Si   14   0.25000   0.00000   0.00000   0.50000", "rgnr   0"}));
}

TEST_F(CelAceTest, AtomicNumberOfTypesThatAreNoElementSymbol) {
    // The number is found without regard to case, charge, trailing digit or leading blank: "Fe3+"
    // gives 26 and "O1" gives 8. The type column still shows "O1" whole, but "Fe3+" as Fe. An
    // unknown type is written with 0, and although Xx occurs twice it is reported once.
    atoms({{"fe", {}}, {"Fe3+", {}}, {"O1", {}}, {" Cl", {}}, {"Xx", {}}, {"Q", {}}, {"Xx", {}}});
    CREATE_CEL_FROM_CIF();
    const Lines lines = lines_of(read_file("ex_ins.CEL"));
    // One cell line, one count line, seven atoms and the group line. The assertion also protects
    // the indexing below.
    ASSERT_EQ(lines.size(), 10u);
    Lines numbers;
    for (std::size_t i = 2; i < 9; ++i) numbers.push_back(lines[i].substr(0, 7));
    EXPECT_EQ(numbers, (Lines{"fe   26", "Fe   26", "O1    8", "Cl   17", "Xx    0", "Q     0", "Xx    0"}));
    EXPECT_EQ(console(), info("   ! Xx: unknown element, atomic number 0 written") +
                             info("   ! Q: unknown element, atomic number 0 written") +
                             framed("   >> ex_ins.CEL file has been created."));
}

TEST_F(CelAceTest, CarineLinesAndBytes) {
    CREATE_ACE_FROM_CIF();
    const Lines lines = lines_of(read_file("ex_ins.ACE"));
    // The special letters are expected as single bytes, not as UTF-8. The literal is split after
    // \xEF because a hexadecimal escape would otherwise take the following "e" as one more digit.
    EXPECT_EQ(lines, (Lines{"CaRIne Crystallography 3.0",
                            "Cell Standard ASCII File=ex_ins.ACE",
                            "File Version Number=1",
                            "",
                            "Colors Refered to: Mendel\xEF" "ev Table",
                            "",
                            "----------------------",
                            "Cell Definition",
                            "----------------------",
                            "",
                            "Cell Parameters(\xC5 and \xB0)",
                            tabbed({"a=5.60000", "b=7.20000", "c=9.10000"}),
                            tabbed({"alpha=90.00000", "beta=101.50000", "gamma=90.00000"}),
                            "",
                            "System=Triclinic",
                            "Space Group Number=2",
                            "Only Non Equivalent Positions are listed",
                            "Number of positions in Cell=2",
                            "",
                            tabbed({"Atom", "Oxi.", "X", "Y", "Z", "R(\xC5)", "Occ."}),
                            tabbed({"C", "0+", "0.10000", "0.20000", "0.30000", "1", "1.00"}),
                            tabbed({"O", "0+", "0.25000", "0.10000", "0.40000", "1", "1.00"})}));
}

TEST_F(CelAceTest, CarineDescriptionOfTheGroup) {
    struct Case {
        const char* group;
        std::array<float, 6> cell;
        Lines lines;  // lines 15 to 18
    };
    const std::array<float, 6> hex{4.9f, 4.9f, 17.0f, 90.0f, 90.0f, 120.0f};
    const std::array<float, 6> rho{6.0f, 6.0f, 6.0f, 46.1f, 46.1f, 46.1f};
    // The R groups get a description of their axes, hexagonal or, for the ":R" setting on a
    // rhombohedral cell, trigonal. P 3 is trigonal as well but gets the general line, as the cubic
    // group does. Without a group the system is written as CEL and the number as Unknown.
    for (const Case& c :
         {Case{"R -3 m", hex, {"System=Trigonal", "Space Group Number=166", "Hexagonal description"}},
          Case{"R -3 m:R", rho, {"System=Trigonal", "Space Group Number=166", "Trigonal description"}},
          Case{"R 3", hex, {"System=Trigonal", "Space Group Number=146", "Hexagonal description"}},
          Case{"P 3", hex, {"System=Trigonal", "Space Group Number=143", "Only Non Equivalent Positions are listed"}},
          Case{"F m -3 m", {4, 4, 4, 90, 90, 90}, {"System=Cubic", "Space Group Number=225", "Only Non Equivalent Positions are listed"}},
          Case{"", hex, {"System=CEL", "Space Group Number=Unknown", "Only Non Equivalent Positions are listed"}}}) {
        // Clears the group of the previous round; the last case sets none and would otherwise
        // still hold F m -3 m.
        SPG = SpaceGroup_Tools::SpaceGroup_Record{};
        if (*c.group) SpaceGroup_Tools::Set_SpaceGroup(c.group, SPG);
        UNIT_CELL.PARAM = c.cell;
        KEYWORD_CELL = true;
        CREATE_ACE_FROM_CIF();
        const Lines lines = lines_of(read_file("ex_ins.ACE"));
        ASSERT_GT(lines.size(), 17u);
        // Index 14 is the system line; the group number and the description follow it.
        EXPECT_EQ(Lines(lines.begin() + 14, lines.begin() + 17), c.lines) << c.group;
    }
}

TEST_F(CelAceTest, EchoedLinesBetweenDots) {
    ECHO_CREATED_FILE = true;
    atoms({{"Si", {0.25f, 0.0f, 0.0f}}});
    CREATE_CEL_FROM_CIF();
    // The echo repeats the file between two dotted lines, and the message about the created file
    // comes after it.
    EXPECT_EQ(console(), info(".........") + info("CELL     5.6000    7.2000    9.1000   90.0000  101.5000   90.0000") +
                             info("Si   14   0.25000   0.00000   0.00000   1.00000") + info("rgnr   2") +
                             info(".........") + framed("   >> ex_ins.CEL file has been created."));
    CREATE_ACE_FROM_CIF();
    const std::string out = console();
    // A reverse search limited to position 0 finds the text only at the very start, so this tests
    // how the output begins. The next check covers its end; the lines between are not compared.
    EXPECT_EQ(out.rfind(info(".........") + info("CaRIne Crystallography 3.0") + info("Cell Standard ASCII File=ex_ins.ACE"), 0), 0u);
    EXPECT_TRUE(test_support::holds(out, info(tabbed({"Si", "0+", "0.25000", "0.00000", "0.00000", "1", "1.00"})) +
                                             info(".........") + framed("   >> ex_ins.ACE file has been created.")));
}

TEST_F(CelAceTest, FileThatCannotBeWritten) {
    // The directory does not exist, so opening either file fails. Each writer reports this with
    // the system's reason.
    FILENAME_IN.INS = "gone/ex.ins";
    CREATE_CEL_FROM_CIF();
    CREATE_ACE_FROM_CIF();
    EXPECT_EQ(console(), framed("  !! gone/ex_ins.CEL can not be written (No such file or directory) !!") +
                             framed("  !! gone/ex_ins.ACE can not be written (No such file or directory) !!"));
    // The failed attempts must not have created the directory.
    EXPECT_FALSE(std::filesystem::exists("gone"));
}

}  // namespace
