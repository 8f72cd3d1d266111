// The CIF of a structure read from a file: its name, its header and block, the sections it
// leaves out, the output CIF it leaves open, the viewer and the folder it cannot write in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "tests/support/cif_syntax.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using Lines = std::vector<std::string>;
using test_support::framed;
using test_support::info;
using test_support::lines_of;
using test_support::read_file;

const std::string kBanner = "#------------------------------------------------------------------------------#";

class CifFromStructTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        SpaceGroup_Tools::Set_SpaceGroup("P -1", SPG);
        KEYWORD_SPGR = KEYWORD_CELL = true;
        UNIT_CELL.PARAM = {5.6f, 7.2f, 9.1f, 90.0f, 101.5f, 90.0f};
        NB_ATOM = 1;
        ATOM_LABEL(1) = "C1";
        ATOM_TYP(1) = "C";
        ATOM_COORD(1) = {0.1f, 0.2f, 0.3f};
        ATOM_OCC_PERC(1) = 1.0f;
    }
    void read_ins(const std::string& name) {
        KEYWORD_READ_INS = true;
        FILENAME_IN.INS = name;
    }
};

TEST_F(CifFromStructTest, NamedAfterTheFirstStructureFileReadInItsOrder) {
    std::filesystem::create_directories("data.v2");
    struct Case {
        bool ins, pcr, cel, ace;
        const char* name;  // the name of each kind read
        const char* file;
    };
    for (const Case& c : {Case{true, false, false, false, "sample.res", "sample_ins.CIF"},
                          Case{false, true, false, false, "run.2.pcr", "run_pcr.CIF"},
                          Case{false, false, true, false, "cell.cel", "cell_cel.CIF"},
                          Case{true, false, false, true, "x.ins", "x_ins.CIF"},  // INS before ACE
                          Case{false, true, true, false, "p.pcr", "p_pcr.CIF"},
                          // The stem is cut in the last path component; the folder is kept.
                          Case{true, false, false, false, "data.v2/x.ins", "data.v2/x_ins.CIF"},
                          Case{false, false, false, true, "./a.ace", "./a_ace.CIF"},
                          // One name on this system: cut at its first ".".
                          Case{true, false, false, false, "..\\data\\x.ins", "_ins.CIF"}}) {
        KEYWORD_READ_INS = c.ins;
        KEYWORD_READ_PCR = c.pcr;
        KEYWORD_READ_CEL = c.cel;
        KEYWORD_READ_ACE = c.ace;
        FILENAME_IN.INS = FILENAME_IN.PCR = FILENAME_IN.CEL = FILENAME_IN.ACE = c.name;
        CREATE_CIF_FROM_STRUCT();
        EXPECT_EQ(FILENAME_OUT.CIF, c.file);
        EXPECT_EQ(console(), framed("   >> " + std::string(c.file) + " file has been created.")) << c.file;
        EXPECT_TRUE(IsValidCif(c.file)) << c.file;
    }
}

TEST_F(CifFromStructTest, WithoutSuchAFileTheGivenOrEarlierNameServes) {
    KEYWORD_READ_CIF = true;  // a CIF read names no CIF export
    CREATE_CIF_FROM_STRUCT();
    EXPECT_EQ(FILENAME_OUT.CIF, "mirvante_.cif");
    FILENAME_OUT.NAME = FILENAME_OUT.CIF = "new.cif";  // as CREATE_CIF new records it
    CREATE_CIF_FROM_STRUCT();
    EXPECT_EQ(FILENAME_OUT.CIF, "new.cif");
    // A FILE= name of another writer names that writer's file, whatever its extension: it is
    // not replaced by a CIF.
    for (const char* other : {"job.ins", "job.cif"}) {
        FILENAME_OUT.NAME = other;
        test_support::write_file(other, "TITL kept\n");
        CREATE_CIF_FROM_STRUCT();
        EXPECT_EQ(FILENAME_OUT.CIF, "new.cif");
        EXPECT_EQ(read_file(other), "TITL kept\n");
    }
}

TEST_F(CifFromStructTest, HeaderBlockAndSections) {
    read_ins("ex.ins");
    CREATE_CIF_FROM_STRUCT();
    const Lines lines = lines_of(read_file("ex_ins.CIF"));
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 9),
              (Lines{"", "# CIF file created by MIRVANTE", "# input .INS file : ex.ins", "", "data_ex_ins", "", "",
                     kBanner, "#                    SPACE GROUP AND UNIT CELL INFORMATION                     #"}));
    EXPECT_TRUE(test_support::in_order(read_file("ex_ins.CIF"),
                                       {"_space_group_IT_number                     2", "'-x,-y,-z'",
                                        "_cell_angle_beta                     101.50000", "   _atom_site_occupancy",
                                        "C1   C      0.10000  0.20000  0.30000  0.00000 Uiso  1.00000"}));
    EXPECT_EQ(lines.back(), "");
    EXPECT_TRUE(IsValidCif("ex_ins.CIF"));
}

TEST_F(CifFromStructTest, BlockNameIsOneWord) {
    struct Case {
        const char *sample, *block;
    };
    for (const Case& c : {Case{"cu_2024", "data_cu_2024"}, Case{"Cu complex 2", "data_Cu_complex_2"},
                          Case{"", "data_my_run_ins"}, Case{"?", "data_my_run_ins"}}) {
        CIF_PARAMETER.sample_ID = c.sample;
        read_ins("my run.ins");
        CREATE_CIF_FROM_STRUCT();
        EXPECT_EQ(lines_of(read_file("my run_ins.CIF"))[4], c.block) << c.sample;
        EXPECT_TRUE(IsValidCif("my run_ins.CIF")) << c.sample;
    }
    // A structure from a CaRIne file has no input line.
    CIF_PARAMETER.sample_ID = "";
    KEYWORD_READ_INS = false;
    KEYWORD_READ_ACE = true;
    FILENAME_IN.ACE = "a.ace";
    CREATE_CIF_FROM_STRUCT();
    const Lines ace = lines_of(read_file("a_ace.CIF"));
    ASSERT_GT(ace.size(), 4u);
    EXPECT_EQ(Lines(ace.begin(), ace.begin() + 4), (Lines{"", "# CIF file created by MIRVANTE", "", "data_a_ace"}));
}

TEST_F(CifFromStructTest, UnknownPartsAreSaidAndLeftOut) {
    read_ins("ex.ins");
    NB_ATOM = 0;
    CREATE_CIF_FROM_STRUCT();
    EXPECT_EQ(console(), info("   . Unknown atomic coordinates  !") + framed("   >> ex_ins.CIF file has been created."));
    const Lines lines = lines_of(read_file("ex_ins.CIF"));
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"_cell_measurement_temperature           ?", ""}));

    KEYWORD_SPGR = false;
    CREATE_CIF_FROM_STRUCT();
    EXPECT_EQ(console(), info("   . Unknown space group !") + info("   . Unknown atomic coordinates  !") +
                             framed("   >> ex_ins.CIF file has been created."));
    EXPECT_TRUE(IsValidCif("ex_ins.CIF"));

    // With no cell held there is nothing to write: the export is refused by name and the file
    // written before stays as it was.
    const std::string before = read_file("ex_ins.CIF");
    KEYWORD_CELL = false;
    CREATE_CIF_FROM_STRUCT();
    EXPECT_EQ(console(), framed("  Cell parameters are missing : CREATE_CIF can not be performed !"));
    EXPECT_EQ(read_file("ex_ins.CIF"), before);
}

// ACTA writes typed atoms one by one and leaves the atom-site block at the last one: the
// export still lists them all.
TEST_F(CifFromStructTest, EveryAtomAfterAtomsWrittenOneByOne) {
    NB_ATOM = 2;
    ATOM_LABEL(2) = "O1";
    ATOM_TYP(2) = "O";
    ATOM_COORD(2) = {0.25f, 0.1f, 0.4f};
    ATOM_OCC_PERC(2) = 1.0f;
    CIF_FIRST_ATOM = 2;
    read_ins("ex.ins");
    CREATE_CIF_FROM_STRUCT();
    EXPECT_TRUE(test_support::in_order(read_file("ex_ins.CIF"),
                                       {"C1   C      0.10000  0.20000  0.30000  0.00000 Uiso  1.00000",
                                        "O1   O      0.25000  0.10000  0.40000  0.00000 Uiso  1.00000"}));
    EXPECT_EQ(CIF_FIRST_ATOM, 2);
}

// The output CIF of the calculations stays open on its unit and keeps receiving its lines.
TEST_F(CifFromStructTest, OutputCifOpenBeforeStaysOpen) {
    ASSERT_EQ(base::open_unit(CIF_MODULE::OUTPUT_CIF_UNIT, "mirvante.cif", base::OpenMode::Replace), 0);
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "before");
    read_ins("ex.ins");
    CREATE_CIF_FROM_STRUCT();
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "after");
    base::close_unit(CIF_MODULE::OUTPUT_CIF_UNIT);
    EXPECT_EQ(read_file("mirvante.cif"), "before\nafter\n");
    EXPECT_FALSE(test_support::holds(read_file("ex_ins.CIF"), "after"));
}

// Named after the output CIF itself, the export would cut off what is written to it later.
TEST_F(CifFromStructTest, FileOpenOnAUnitIsNotReplaced) {
    ASSERT_EQ(base::open_unit(CIF_MODULE::OUTPUT_CIF_UNIT, "mirvante.cif", base::OpenMode::Replace), 0);
    FILENAME_OUT.CIF = "MIRVANTE.cif";
    CREATE_CIF_FROM_STRUCT();
    EXPECT_EQ(console(), framed("  !! MIRVANTE.cif can not be written (it is open in this run) !!"));
    WRITE_CIF(CIF_MODULE::CIF_UNIT, "after");
    base::close_unit(CIF_MODULE::OUTPUT_CIF_UNIT);
    EXPECT_EQ(read_file("mirvante.cif"), "after\n");
}

TEST_F(CifFromStructTest, FileThatCannotBeWritten) {
    read_ins("gone/ex.ins");
    CREATE_CIF_FROM_STRUCT();
    EXPECT_EQ(console(), framed("  !! gone/ex_ins.CIF can not be written (No such file or directory) !!"));
    EXPECT_FALSE(std::filesystem::exists("gone"));
    EXPECT_EQ(CIF_MODULE::CIF_UNIT, CIF_MODULE::OUTPUT_CIF_UNIT);

    // A folder of that name is not replaced, and nothing is left beside it.
    std::filesystem::create_directory("ex_ins.CIF");
    read_ins("ex.ins");
    CREATE_CIF_FROM_STRUCT();
    EXPECT_EQ(console(), framed("  !! ex_ins.CIF can not be written (Is a directory) !!"));
    EXPECT_TRUE(std::filesystem::is_directory("ex_ins.CIF"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

TEST_F(CifFromStructTest, ViewerGetsTheNameAsOneArgument) {
    read_ins("a b;rm x.ins");
    CREATE_CIF_VIEW = true;
    CREATE_CIF_FROM_STRUCT();
    EXPECT_EQ(console(), framed("   >> a b;rm x_ins.CIF file has been created.") +
                             framed("   > CIFviewer not defined in the mirvante.ini setting file !"));

    // A recording viewer, named with quotes and an option of its own.
    test_support::write_file("viewer.sh", "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > viewed.txt\n");
    ::chmod("viewer.sh", 0755);
    MIRVANTE_MODULE::MY_CIF_VIEWER.COMMAND = "\"" + std::filesystem::current_path().string() + "/viewer.sh\" -r";
    MIRVANTE_MODULE::MY_CIF_VIEWER.EXIST = true;
    CREATE_CIF_FROM_STRUCT();
    EXPECT_EQ(read_file("viewed.txt"), "[-r]\n[a b;rm x_ins.CIF]\n");
}

}  // namespace
