// The dispatcher's reflection, search, merging, shell, data, output and structure-file groups,
// run in-process with the state the interpreters would leave. The actions not built yet
// answer with one line each, so the lines show which actions ran, in which order, and with
// which texts where their line names them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "base/Text.h"
#include "src/external_applications.h"
#include "src/interactive.h"
#include "src/interactive/groups.h"
#include "src/kept_model.h"
#include "src/read_KEYW.h"
#include "src/X_space.h"
#include "src/atome_mod.h"
#include "src/mirvante_mod.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using test_support::read_file;
using test_support::write_file;
using namespace GLOBAL_VARIABLES;

std::string info(std::string_view text) {
    return base::is_blank(text) ? std::string("   \n") : "  " + std::string(text) + "\n";
}
std::string framed(std::string_view text) { return info("") + info(text) + info(""); }
// The E statistics of a list of one reflection with a positive intensity.
std::string e_statistics_one_reflection() {
    return info("   ---- E and E2 statistics:") + info("") + info("   . Mean squared normalized structure factor:  1.000") +
           info("   . Mean normalized structure factor:          1.000 (centro: <|E|>~0.80 ; non-centro : <|E|>~0.89)") +
           info("   . Centric structure:  <|E2-1|> = 0.967") + info("   . Acentric structure: <|E2-1|> = 0.736") +
           info("   . Current value of    <|E2-1|> = 0.000") + info("") + info("   >> Structure is probably acentric") +
           info("");
}
// The space-group report's short summary of a centrosymmetric monoclinic group.
std::string group_summary(std::string_view hm, std::string_view number, std::string_view multiplicity) {
    return info("") + info("          > HM symbol : " + std::string(hm)) + info("                 IT # : " + std::string(number)) +
           info("              centric : yes (-1 at origin)") + info("       crystal system : Monoclinic") +
           info("          point group : 2/m") + info(" general multiplicity : " + std::string(multiplicity)) + info("") +
           info("    Enter SG_INFO [ALL] keyword for more details about selected space group.") + info("");
}

class DispatchDataTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    }
    // What the keyword's group wrote.
    std::string run(std::string_view keyword) {
        console();
        RUN_KEYWORD_INTERACTIVE(keyword);
        return console();
    }
    void set_group(std::string_view symbol) {
        SpaceGroup_Tools::Set_SpaceGroup(symbol, SPG);
        ASSERT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << symbol;
        SPACE_GROUP_SYMBOL = std::string(symbol);
        KEYWORD_SPGR = true;
    }
    std::string path(std::string_view name) const { return (std::filesystem::current_path() / name).string(); }
    // A program that appends its arguments, one per line, to the file.
    std::string recorder(std::string_view log) {
        const std::string script = path("record.sh");
        write_file(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + path(log) + "'; done\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script;
    }
};

// ---- d-spacing, angle and reflection-file keywords ----------------------------------------

TEST_F(DispatchDataTest, ValueConversionsRunOnlyWithRecordedValues) {
    struct Case {
        std::string_view keyword;
        int& count;
        std::string_view mode;
    };
    const Case cases[] = {{"STL", NB_STL_VALUE, "STL"},          {"SINTHETA/LAMBDA", NB_STL_VALUE, "STL"},
                          {"DHKL", NB_DHKL_VALUE, "DHKL"},       {"D_REC_HKL", NB_DSTAR_VALUE, "DSTAR"},
                          {"Q_HKL", NB_QHKL_VALUE, "QHKL"},      {"TH", NB_THETA_VALUE, "THETA"},
                          {"TWO_THETA", NB_TWO_THETA_VALUE, "2THETA"}};
    KEYWORD_WAVE = true;  // the angle kinds then show their own headers
    for (const Case& c : cases) {
        c.count = 0;
        EXPECT_EQ(run(c.keyword), "") << c.keyword;
        c.count = 2;
        X_SPACE_CALCULATION(c.mode);
        const std::string direct = console();
        EXPECT_NE(direct, "") << c.keyword;
        EXPECT_EQ(run(c.keyword), direct) << c.keyword;
    }
    NB_HKL = 1;
    // No cell: the listing refuses.
    EXPECT_EQ(run("CALC_HKL"), framed("   CELL parameters have to be known for d_hkl calculation ..."));
}

TEST_F(DispatchDataTest, StructureFactorsOfTypedReflectionsNeedCellAndGroup) {
    NB_SF_HKL = 2;
    EXPECT_EQ(run("SF_HKL"), "");
    KEYWORD_CELL = true;
    EXPECT_EQ(run("SFAC_HKL"), "");
    KEYWORD_SPGR = true;
    // The command runs: without atoms it answers with its refusal.
    EXPECT_EQ(run("SF_HKL"), framed("  !! No input atoms !!"));
}

TEST_F(DispatchDataTest, ReflectionFileLoadReplacesTheListAndDescribesTheFile) {
    write_file("data.hkl", "   1   0   0  100.00    1.00\n");
    HKL_FILE = "data.hkl";
    EXPECT_EQ(run("FILE"), "");  // no file accepted by the interpreter

    KEYWORD_FILE = true;
    set_group("P 21/c");
    DETAILS_ON_SCREEN = false;
    HKL_MODULE::N_REF = 12;
    // No format flag: the reader refuses the file and the list of an earlier file is gone, which
    // is said. No reflection read: no count against the space group.
    EXPECT_EQ(run("&FIT"), framed("  >>>> Unknown extension for data file <<<<") +
                               framed("  !! data.hkl could not be read whole: the 12 reflections held before it are "
                                      "dropped, and FILE is wanted again !!"));
    EXPECT_EQ(HKL_MODULE::N_REF, 0);
    EXPECT_EQ(HKL_FILE_SIZE[0], 29);
    EXPECT_FALSE(HKL_FILE_DATES[1].empty());
    // The refused file is forgotten, as a missing one is.
    EXPECT_FALSE(KEYWORD_FILE);
    EXPECT_TRUE(base::trim(HKL_FILE).empty());

    // As FILE at the prompt records it: a SHELX file whose data are not held.
    KEYWORD_FILE = true;
    HKL_FILE = "data.hkl";
    FORMAT_HKL = true;
    KEYWORD_CREATE_P4P = true;
    // Without details the read shows only the line of progress marks that the first reflection
    // opens ten columns in, ended by the statistics' blank line, and the blank line after it.
    const std::string read = std::string(10, ' ') + info("") + info("");
    // The general report of the list (no cell known): the cell warning, the E2 statistics.
    const std::string report = framed("   Warning: Cell parameters have to be known for analysis of intensities "
                                      "repartition versus sinTheta/lambda.") +
                               e_statistics_one_reflection() + info("");
    const std::string numref = info("") + info("  Reflections in agreement with P 21/c space group:") + info("") +
                               info("  >> Systematic absence violations:                0") +
                               info("  >> Total number of reflections:                  1") +
                               info("  >> Number of reflections with I/sig > 2.:        1 (100.00 %)") +
                               info("  >> Number of reflections with I/sig > 3.:        1 (100.00 %)") + info("");
    const std::string p4p = info("") + info("    ==> job_data.P4P file has been created.");
    EXPECT_EQ(run("READ_HKL"), read + report + p4p + numref);
    EXPECT_EQ(HKL_MODULE::N_REF, 1);
    EXPECT_EQ(HKL_MODULE::H(1), 1);
    // FILE named again: its interpreter marks the data as not held, so they are read again.
    HKL_FILE_LOADED = false;
    KEYWORD_SPGR = false;
    EXPECT_EQ(run("FIC"), read + report + p4p);
}

TEST_F(DispatchDataTest, OtherReflectionFilesRunOnlyWhenRecorded) {
    EXPECT_EQ(run("FCF"), "");
    EXPECT_EQ(run("READ_HKLF5"), "");
    EXPECT_EQ(run("HKL_DIFF"), "");
    KEYWORD_FCF_FILE = true;
    KEYWORD_FILE_HKLF5 = true;
    KEYWORD_HKL_DIFF = true;
    // No Fo/Fc file recorded here: the analysis reports the missing file and stops.
    EXPECT_EQ(run("OPEN_FCF"), info(" ") + info("  >> FCF file name:") + info(" ") + framed("    >>>  does not exist !"));
    HKL_FILE = "twin.hkl";  // the twinned file named with READ_HKLF5, missing here
    EXPECT_EQ(run("FILE_HKLF5"), framed("    >>> twin.hkl does not exist !"));
    EXPECT_EQ(run("DIFF_HKL"), info("") + info("  >> HKL_diff.hkl file has been created.") + info(""));
}

// ---- Absences, searches, lookup and merging -----------------------------------------------

TEST_F(DispatchDataTest, SearchesAndLookupsFollowTheirFlags) {
    KEYWORD_SEARCH_SPGR = true;
    DETAILS_ON_SCREEN = true;
    EXPECT_EQ(run("&SSG"), framed("  !! FILE keyword mandatory for the search group procedure !!"));
    DETAILS_ON_SCREEN = false;
    EXPECT_EQ(run("VORSKAT"), framed("  !! FILE keyword mandatory for the search group procedure !!"));

    for (std::string_view k : {"FIND_HKL", "EQUIV", "MULT", "FIND_HKL_LIST", "MAX", "HKL_POS", "HKL_NEG",
                               "ABSENT_HKL", "SHELL", "SORT"}) {
        EXPECT_EQ(run(k), "") << k;
    }
    KEYWORD_FIND_HKL = KEYWORD_EQUIV = KEYWORD_MULT_HKL = KEYWORD_LIST_HKL_FO_MAX = true;
    KEYWORD_HKL_POS = KEYWORD_HKL_NEG = KEYWORD_HKL_ABSENT = true;
    HKL_LIST_SELECTION.RULE = 3;
    NB_SHELL = NB_SORT = 1;
    HKL_FILE = "x.hkl";
    EXPECT_EQ(run("SEARCH_HKL"), framed("  !! FILE keyword mandatory for the search reflections procedure !!"));
    EXPECT_EQ(run("HKL_EQUIV"), framed("  !! SPGR keyword mandatory for the search equivalent reflections procedure !!"));
    EXPECT_EQ(run("MUL_HKL"), framed("  !! SPGR keyword mandatory for the search equivalent reflections procedure !!"));
    EXPECT_EQ(run("EXTRACT_HKL_LST"), framed("  !! FILE keyword mandatory for the search extinctions procedure !!"));
    // No file read yet: the listing asks for one.
    EXPECT_EQ(run("F2_MAX"), info("") +
                                 info("  !! FILE keyword mandatory for the most intensive reflections search procedure !!") +
                                 info(""));
    for (std::string_view k : {"POSITIVE_HKL", "NEG_HKL", "HKL_ABSENT"})
        EXPECT_EQ(run(k), framed("  !! FILE keyword mandatory for the search extinctions procedure !!")) << k;
    // The shell and sort passes describe the file and name their output files after the mode.
    write_file("x.hkl", "   1   0   0  100.00    1.00\n");
    KEYWORD_FILE = true;
    DETAILS_ON_SCREEN = true;
    const std::string described = info(" ") + info("     . HKL file name     : x.hkl") + info(" ");
    EXPECT_EQ(run("&ST25"), described);
    EXPECT_EQ(SORTED_FILE_THETA, "x_shell_theta.hkl");
    EXPECT_EQ(run("SORT"), described);
    EXPECT_EQ(SORTED_FILE_THETA, "x_sort_theta.hkl");
    EXPECT_EQ(run("MERGE"), framed("  !! SPGR keyword mandatory for the Rint calculation procedure !!"));
    EXPECT_EQ(run("FRIEDEL_PAIRS"), framed("  !! SPGR keyword mandatory to calculate Friedel pairs number !!"));
    // The start-up cell (all zero) is no pseudo-cubic cell; the Laue-group search needs a cell.
    EXPECT_NE(run("GET_TETRAGONAL_AXIS").find("=> Angle alfa  (   0.00000) too far from 90.0 deg."), std::string::npos);
    EXPECT_NE(run("SEARCH_LAUE").find(framed("  !! CELL keyword mandatory for the Rint calculation procedure !!")),
              std::string::npos);
    const std::string rules = run("LST_EXTI_RULE");
    EXPECT_EQ(std::count(rules.begin(), rules.end(), '\n'), 35);
    EXPECT_EQ(rules.substr(0, rules.find('\n') + 1), info("  #1  h00     h=2n+1  21 .  ."));
}

TEST_F(DispatchDataTest, RintRetriesInLowerSymmetryAndKeepsTheUsersGroup) {
    // Each run of the agreement refuses for want of a reflection file: one refusal per run.
    const std::string once = framed("  !! FILE keyword mandatory for the Rint calculation procedure !!");
    for (std::string_view group : {"P 6/m m m", "P -3 m 1", "P 21/c"}) {
        set_group(group);
        const std::string user_group = SPG.HM_SYMBOL;
        const int user_operators = SPG.GENERAL_MULTIPLICITY;
        LAST_RINT = 30.0f;
        EXPECT_EQ(run("R_INT"), once + once) << group;
        EXPECT_EQ(base::trim(SPACE_GROUP_SYMBOL), group);
        EXPECT_EQ(SPG.HM_SYMBOL, user_group);
        EXPECT_EQ(SPG.GENERAL_MULTIPLICITY, user_operators);
        EXPECT_TRUE(KEYWORD_SPGR);
    }
    // At the criterion itself no retry runs.
    LAST_RINT = BAD_RINT_CRITERIA;
    EXPECT_EQ(run("RINT"), once);
}

TEST_F(DispatchDataTest, RetryGroupIsBuiltFromTheLatticeAndTheLowerPointGroup) {
    // The library names the point group of P -3 m 1 "-3m" and that of P -3 1 m "-31m".
    struct Case {
        std::string_view group;
        std::string_view retry;
    };
    const Case cases[] = {{"P 6/m m m", "P 6/m"}, {"P -3 m 1", "P -3"}, {"P -3 1 m", "P -3 m 1"},
                          {"P 21/c", "P 2/m"},    {"R -3 m", "R -3"},   {"F m -3 m", "F m -3"},
                          {"I 4/m m m", "I 4/m"}};
    for (const Case& c : cases) {
        set_group(c.group);
        const std::string retry = INTERACTIVE_GROUPS::lower_symmetry_symbol(SPG.LATTICE_LETTER, SPG.POINT_GROUP);
        EXPECT_EQ(retry, c.retry) << c.group;
        SpaceGroup_Tools::SpaceGroup_Record built;
        SpaceGroup_Tools::Set_SpaceGroup(retry, built);
        EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << retry;
    }
    using INTERACTIVE_GROUPS::lower_symmetry_symbol;
    EXPECT_EQ(lower_symmetry_symbol("P", "-3m1 "), "P -3 1 m");
    EXPECT_EQ(lower_symmetry_symbol("P", "-3"), "P -3");
    EXPECT_EQ(lower_symmetry_symbol("C ", "2/m  "), "C 2/m");
}

TEST_F(DispatchDataTest, RintCentricPassOnlyForAcentricGroupsOutsideRLattices) {
    // Each run of the agreement (overall or per shell) refuses for want of a reflection file.
    const std::string once = framed("  !! FILE keyword mandatory for the Rint calculation procedure !!");
    RINT_CENTRIC = true;
    LAST_RINT = 5.0f;
    set_group("R 3");
    UNIT_CELL.LATTICE = "R";
    EXPECT_EQ(run("R_INT"), once);
    EXPECT_FALSE(CENTRIC_RINT_PASS);

    set_group("P 3");
    UNIT_CELL.LATTICE = "P";
    EXPECT_EQ(run("R_INT"), once + framed("    > Calculation of Rint and completeness for a centric space group:") + once);
    EXPECT_TRUE(CENTRIC_RINT_PASS);
    EXPECT_FALSE(THETA_HKL_DONE);
    EXPECT_EQ(base::trim(SPACE_GROUP_SYMBOL), "P 3");

    // Per shell when asked; the P3/P6 search replaces the agreement and its centric pass, and
    // the retry follows it.
    RINT_SHELL = true;
    set_group("P -1");
    CENTRIC_RINT_PASS = false;
    EXPECT_EQ(run("R_INT"), once);
    KEYWORD_SEARCH_P3P6 = true;
    LAST_RINT = 40.0f;
    set_group("P -3 m 1");
    const std::string p3p6 = run("RINT");
    EXPECT_NE(p3p6.find("     . ratio_Rint =  20.00 %"), std::string::npos) << p3p6;
    EXPECT_EQ(p3p6.substr(p3p6.size() - 2 * once.size()), once + once) << p3p6;
}

TEST_F(DispatchDataTest, RintRetryWithAGroupThatCannotBeBuiltKeepsTheGroup) {
    set_group("P 21/c");
    SPG.POINT_GROUP = "q";
    const SpaceGroup_Tools::SpaceGroup_Record before = SPG;
    LAST_RINT = 30.0f;
    EXPECT_EQ(run("RINT"), framed("  !! FILE keyword mandatory for the Rint calculation procedure !!") +
                               framed("  !! The space group P q can not be built: no Rint in lower symmetry !!"));
    EXPECT_EQ(SPG.HM_SYMBOL, before.HM_SYMBOL);
    EXPECT_EQ(SPG.GENERAL_MULTIPLICITY, before.GENERAL_MULTIPLICITY);
    EXPECT_EQ(base::trim(SPACE_GROUP_SYMBOL), "P 21/c");
}

// ---- Setting keywords, shell commands, data tables ----------------------------------------

TEST_F(DispatchDataTest, ShellCommandIsRecordedInTmpBatAndRun) {
    EXPECT_EQ(run("SYST"), "");
    EXPECT_FALSE(std::filesystem::exists("tmp.bat"));

    SYST_COMMAND = "echo hi >> out.txt";
    EXPECT_EQ(run("SYST"), "");
    EXPECT_EQ(read_file("tmp.bat"), "prompt [MIRVANTE] %username% / $P$G\necho hi >> out.txt\n");
    EXPECT_EQ(read_file("out.txt"), "hi\n");
    // SYST again without a command: the interpreter kept the last one.
    run("CMD");
    EXPECT_EQ(read_file("out.txt"), "hi\nhi\n");
}

TEST_F(DispatchDataTest, DirArgumentsNeverReachTheShell) {
    READ_KEYW::KEYWORD_LINE.INPUT_KEYWORD = "DIR";
    SYST_COMMAND = "dir";
    run("DIR");
    EXPECT_EQ(read_file("tmp.bat"), "prompt [MIRVANTE] %username% / $P$G\ndir\n");
    SYST_COMMAND = "dir ; touch pwned";
    run("DIR");
    EXPECT_EQ(read_file("tmp.bat"), "prompt [MIRVANTE] %username% / $P$G\ndir ; touch pwned\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    // The same line typed with SYST is the user's own shell command.
    READ_KEYW::KEYWORD_LINE.INPUT_KEYWORD = "SYST";
    run("SYST");
    EXPECT_TRUE(std::filesystem::exists("pwned"));
}

TEST_F(DispatchDataTest, ShellCommandThatCannotBeRecordedDoesNotRun) {
    std::filesystem::create_directory("tmp.bat");
    SYST_COMMAND = "touch ran";
    EXPECT_EQ(run("DOS"), framed("  !! Unable to create the tmp.bat file !!"));
    EXPECT_FALSE(std::filesystem::exists("ran"));
}

// The headings of the element data tables that one output holds, in order.
std::vector<std::string> data_headings(const std::string& out) {
    std::vector<std::string> found;
    for (const std::string& l : test_support::lines_of(out))
        if (l.rfind("       Element ", 0) == 0 || l.rfind("                      ", 0) == 0) found.push_back(l.substr(2));
    return found;
}

TEST_F(DispatchDataTest, ElementDataListingsInTheFixedOrder) {
    EXPECT_EQ(run("DATA_ATOMIC"), "");
    KEYWORD_DATA_ATOMIC = true;
    DATA_ATOMIC_VOL = true;
    DATA_ATOMIC_RADIUS = true;
    EXPECT_EQ(data_headings(run("ATOMIC_DATA")),
              (std::vector<std::string>{"     Element       atomic_radius", "     Element       atomic_volume"}));
    EXPECT_TRUE(DATA_ATOMIC_VOL && DATA_ATOMIC_RADIUS);

    DATA_ATOMIC_ALL = true;
    EXPECT_EQ(data_headings(run("DATA_ATOMIC")),
              (std::vector<std::string>{"     Element       atomic_radius", "     Element       covalent_radius",
                                        "     Element       vdw_radius", "     Element       atomic_volume",
                                        "     Element       atomic_weight", "     Element       atomic_density",
                                        "     Element       electr. configuration"}));
    EXPECT_FALSE(DATA_ATOMIC_RADIUS || DATA_ATOMIC_CR || DATA_ATOMIC_VDWR || DATA_ATOMIC_VOL || DATA_ATOMIC_WGT ||
                 DATA_ATOMIC_DENSITY);
    EXPECT_TRUE(DATA_ATOMIC_ELECTR_CONFIG);
}

TEST_F(DispatchDataTest, NeutronListingFollowsItsWords) {
    const std::string elements = "     Element        coherent scattering length (10-12 cm)";
    const std::string gd = "     Element : Gd_157";
    ATOME_MODULE::CURRENT_RE_NUMBER = 7;
    ATOME_MODULE::CURRENT_RE_N = 100;
    ATOME_MODULE::CURRENT_RE_LABEL = "Gd_157";
    EXPECT_EQ(data_headings(run("DATA_NEUTRONS")).front(), elements);
    NEUTRON_PLOT_ALL_OPTION = true;
    EXPECT_EQ(data_headings(run("NEUTRON_DATA")).front(), elements);
    // With PLOT_ALL the one three-pattern file, without it the three one-pattern files.
    NEUTRON_RE_OPTION = true;
    DATA_NEUTRONS_PLOT = true;
    EXPECT_EQ(data_headings(run("DATA_NEUTRON")).front(), gd);
    EXPECT_TRUE(std::filesystem::exists("neutrons_Gd_157.pgf"));
    EXPECT_FALSE(std::filesystem::exists("neutrons_Gd_157_mod.pgf"));
    NEUTRON_PLOT_ALL_OPTION = false;
    EXPECT_EQ(data_headings(run("NEUTRONS_DATA")).front(), gd);
    EXPECT_TRUE(std::filesystem::exists("neutrons_Gd_157_mod.pgf"));
    EXPECT_EQ(data_headings(run("XRAY_DATA")).front(), "                    total interaction cross section (in barns)");
}

TEST_F(DispatchDataTest, CountedListingsAndCommentsAndTransformations) {
    for (std::string_view k : {"MENDEL", "SHAN", "RESET", "WEB", "WATER", "UPDATE", "REM", "!", "#"}) {
        EXPECT_EQ(run(k), "") << k;
    }
    NB_MENDEL_ATOM = 1;
    MENDEL_ATOM_LABEL(1) = "FE";
    MENDEL_WGT = true;
    NB_SHANNON_ION = 1;
    SHANNON_ATOM_LABEL(1) = "CU+2";
    KEYWORD_WATER_H = true;
    EXPECT_NE(run("MENDEL").find(info("  >> Fe  :")), std::string::npos);
    EXPECT_NE(run("SHANNON").find(info("   CU+2   3d9    VI            0.870  0.730")), std::string::npos);
    EXPECT_NE(run("WATER_H").find("hatoms.out does not exist !"), std::string::npos);
    EXPECT_NE(run("MAGNETISM").find("     Cu2+   3d9 "), std::string::npos);
    EXPECT_EQ(run("TWINNING_OBV_REV"), framed(" Please input hkl file !"));
    EXPECT_NE(run("RHOMB_TO_HEXA").find(info("  ---------Special transformations -----------") +
                                        info("         (equiv keyword : MAT# 9)")),
              std::string::npos);
    EXPECT_NE(run("HEXA_TO_RHOMB").find(info("         (equiv keyword : MAT#10)")), std::string::npos);
    EXPECT_NE(run("PERMUT").find(info(" --------- Transformations -----------")), std::string::npos);
}

TEST_F(DispatchDataTest, ResetReturnsToTheStartUpState) {
    KEYWORD_RESET = true;
    KEYWORD_CELL = true;
    SYST_COMMAND = "ls";
    run("RAZ");
    EXPECT_FALSE(KEYWORD_CELL);
    EXPECT_FALSE(KEYWORD_RESET);
    EXPECT_TRUE(base::trim(SYST_COMMAND).empty());
}

TEST_F(DispatchDataTest, WebOpensTheAddressAsAWebAddressWithoutAShell) {
    MIRVANTE_MODULE::MY_BROWSER.COMMAND = recorder("browser.log");
    KEYWORD_WEB = true;
    BROWSE_LOCAL_FILE = true;
    WEB_ADDRESS = "https://example.org/a?b=1;touch pwned  ";
    EXPECT_EQ(run("INTERNET"), "");
    EXPECT_FALSE(BROWSE_LOCAL_FILE);
    EXPECT_EQ(read_file("browser.log"), "https://example.org/a?b=1;touch pwned\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

// ---- Launchers ----------------------------------------------------------------------------

TEST_F(DispatchDataTest, BrowserNotDefinedIsToldAndNothingStarts) {
    MIRVANTE_MODULE::MY_BROWSER.COMMAND = std::string(1, '?');
    MIRVANTE_MODULE::MIRVANTE.ini_file.clear();
    console();
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_BROWSER("mirvante.HTML");
    EXPECT_EQ(console(), info("") + info("    Please define a browser in the  setting file !!") + info(""));
}

TEST_F(DispatchDataTest, BrowserGetsALocalFileAsFileAddress) {
    write_file("temp_file", "the user's own file\n");
    MIRVANTE_MODULE::MY_BROWSER.COMMAND = recorder("browser.log");
    BROWSE_LOCAL_FILE = true;
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_BROWSER("mirvante.HTML");
    EXPECT_EQ(read_file("browser.log"),
              EXTERNAL_APPLICATIONS_MODULE::file_address(path("mirvante.HTML")) + "\n");
    // The current folder comes from the system, not from a listing into a scratch file.
    EXPECT_EQ(read_file("temp_file"), "the user's own file\n");
}

TEST_F(DispatchDataTest, LatexRunsTwiceWithTheFileAsItsArgument) {
    MIRVANTE_MODULE::MY_PDFLATEX.COMMAND = recorder("latex.log");
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_PDFLATEX("mirvante_manual.tex ");
    EXPECT_EQ(read_file("latex.log"), "mirvante_manual.tex\nmirvante_manual.tex\n");
    EXPECT_EQ(console(), "");
}

TEST_F(DispatchDataTest, WordProcessorGetsTheFileOfTheCurrentFolder) {
    MIRVANTE_MODULE::MY_WORD.COMMAND = recorder("word.log");
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_WORD("report; rm x.txt");
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_WORD("");
    EXPECT_EQ(read_file("word.log"), path("report; rm x.txt") + "\n");
    MIRVANTE_MODULE::MY_WORD.COMMAND = " ";
    EXTERNAL_APPLICATIONS_MODULE::LAUNCH_WORD("a.doc");
    EXPECT_EQ(console(), "");
}

// ---- Output keywords ----------------------------------------------------------------------

TEST_F(DispatchDataTest, WriteCellNeedsACell) {
    EXPECT_EQ(run("WC"), framed("  Cell parameters has to be known for WRITE_CELL keyword"));
    KEYWORD_CELL = true;
    EXPECT_NE(run("&WC").find("          Crystallographic unit cell "), std::string::npos);
    CART_OPTION = true;
    EXPECT_NE(run("OUTPUT_CELL").find("  => Direct cell parameters:"), std::string::npos);
}

TEST_F(DispatchDataTest, ReferenceChoiceTakesTheFirstWordOfTheOrder) {
    using INTERACTIVE_GROUPS::reference_name;
    EXPECT_EQ(reference_name(), "");
    EXPECT_EQ(run("REF"), info("") + info("   >> Reference not implemented.") + info(""));
    REF_SADABS = true;
    REF_SHELX = true;
    EXPECT_EQ(reference_name(), "SHELX");
    // One reference per call.
    const std::string one = run("WRITE_REFERENCE");
    EXPECT_NE(one.find("SHELX PROGRAMS"), std::string::npos);
    EXPECT_EQ(one.find("ABSORPTION CORRECTION"), std::string::npos);
    REF_SHELX = false;
    REF_SPF = true;
    EXPECT_EQ(reference_name(), "SPF");
    REF_SPF = REF_SADABS = false;
    REF_ABS_CRYSALIS = true;
    EXPECT_EQ(reference_name(), "CRYSALIS");
    REF_EVAL = true;
    EXPECT_EQ(reference_name(), "EVAL");
    REF_KCCD = true;
    EXPECT_EQ(reference_name(), "KCCD");
    // The two D8 Venture words reach the routine under the names it knows.
    REF_KCCD = REF_EVAL = REF_ABS_CRYSALIS = false;
    REF_D8V_CU = true;
    EXPECT_EQ(reference_name(), "D8V_CU");
    REF_D8V_MO = true;
    EXPECT_EQ(reference_name(), "D8V_MO");
}

TEST_F(DispatchDataTest, PanelsFollowTheirFlags) {
    for (std::string_view k : {"WRITE_QVEC", "WRITE_SUPERCELL", "WRITE_SG", "WRITE_WAVE", "WRITE_Z", "SIR",
                               "VERSION", "X_WAVE"}) {
        EXPECT_EQ(run(k), "") << k;
    }
    EXPECT_NE(run("DIFFRACTO").find("  > DIFFRACTOMETER  : unknown"), std::string::npos);
    EXPECT_NE(run("OUTPUT_INCIDENT_BEAM").find(" > Incident radiation beam : X-rays"), std::string::npos);
    EXPECT_NE(run("WRITE_MOLECULE").find("    >> Molecular features:"), std::string::npos);
    EXPECT_NE(run("EULER_TO_KAPPA").find(" Diffractometer geometry : EULER"), std::string::npos);
    KEYWORD_SPGR = KEYWORD_WAVE = KEYWORD_ZUNIT = KEYWORD_SIR = KEYWORD_VERSION = true;
    KEYWORD_XRAYS_WAVELENGTH = KEYWORD_WRITE_QVEC = KEYWORD_WRITE_SUPERCELL = true;
    // No group was ever built.
    EXPECT_EQ(run("WRITE_SPACE_GROUP"), info("  !! Unknown space group !!") + info(""));
    EXPECT_NE(run("OUTPUT_QVEC").find("  > Modulation wave vector Qvec = "), std::string::npos);
    EXPECT_NE(run("OUTPUT_SUPERCELL").find("> SUPERCELL:"), std::string::npos);
    EXPECT_NE(run("OUTPUT_WAVE").find("  > WAVELENGTH (A):"), std::string::npos);
    EXPECT_NE(run("WRITE_ZUNIT").find("  > Z unit number of molecular unit) =  1."), std::string::npos);
    EXPECT_EQ(run("SIR97"), info("") + info("  >>> CELL keyword is mandatory to create an input file for SIR97 <<<") + info(""));
    EXPECT_NE(run("VER").find("     > MIRVANTE version      : 26.06\n"), std::string::npos);
    EXPECT_NE(run("XRAYS_WAVELENGTH").find("  >> Main Xrays wavelength (A):"), std::string::npos);
}

// ---- Structure-file keywords --------------------------------------------------------------

TEST_F(DispatchDataTest, WrongSfacUnitStopsTheShelxGroup) {
    write_file("X.INS", "TITL x\nSFAC C H\nUNIT 4\n");
    KEYWORD_READ_INS = true;
    FILENAME_IN.INS = "X.INS";
    STRUCTURE_READ::read_asked("X.INS");  // as the interpreter does for a name it takes
    INS_HFIX = INS_NO_H = true;
    EXPECT_EQ(run("READ_INS"), framed("   !! Wrong SFAC/UNIT format in X.INS SHELX file !!"));
}

TEST_F(DispatchDataTest, ShelxFileReadSetsTheLatticeAndSystemFromItsGroup) {
    write_file("x.ins", "TITL x\nCELL 0.7 10 11 12 90 100 90\nZERR 8 0 0 0 0 0 0\nLATT 7\nSYMM -X,Y,1/2-Z\n"
                        "SFAC C\nUNIT 8\nFVAR 1.0\nC1 1 0.1 0.2 0.3 11.0 0.05\nEND\n");
    KEYWORD_READ_INS = true;
    FILENAME_IN.INS = "x.ins";
    STRUCTURE_READ::read_asked("x.ins");
    INS_HFIX = true;
    const std::string out = run("RES");
    const std::string tail = group_summary("C 1 2/c 1", " 15", "  8") +
                             framed("    >    0 HFIX instructions have been relocated before the atoms list [x.ins file.]");
    EXPECT_EQ(out.substr(out.size() - std::min(out.size(), tail.size())), tail) << out;
    EXPECT_EQ(SHELX_MODULE::SHELX_LINE_COUNT, 3);
    EXPECT_EQ(UNIT_CELL.LATTICE, "C");
    EXPECT_EQ(base::trim(UNIT_CELL.SYSTEM_NAME), "Monoclinic");
    EXPECT_FALSE(base::unit_is_open(INTERACTIVE_GROUPS::SHELX_FILE_UNIT));

    // A result file named with WGHT: only its weighting line is carried over.
    KEYWORD_READ_INS = false;
    KEYWORD_READ_RES_WGHT = INS_WGHT = true;
    STRUCTURE_READ::read_asked("x.ins");
    INS_HFIX = false;
    INS_NO_H = true;
    EXPECT_EQ(run("READ_RES"), framed("    > Weighting scheme can not be updated !") +
                                   framed("    > Hydrogen atoms have been removed from x.ins file."));
}

TEST_F(DispatchDataTest, CifIsRewrittenBeforeItIsReadAndFollowUpsDependOnTheFormula) {
    write_file("a.cif",
               "data_a\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n_cell_angle_alpha 90\n"
               "_cell_angle_beta 100\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 21/c'\nloop_\n"
               "_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
               "_atom_site_fract_z\nQq1 Qq 0.1 0.2 0.3\nC1 C 0.3 0.2 0.1\n");
    KEYWORD_READ_CIF = true;
    FILENAME_IN.CIF = "a.cif";
    STRUCTURE_READ::read_asked("a.cif");
    CIF_CLEAR = true;
    LAB_USER = true;
    CIF_PARAMETER.chemical_formula_sum = "?";
    const std::string out = run("OPEN_CIF");
    EXPECT_TRUE(test_support::in_order(
        out, {"    ... Input CIF file has been modified to add quotes to the space group symbol",
              "    . SPACE GROUP: P 21/c"}));
    // CLEAR hands the readers its copy, which the quoting then rewrites.
    EXPECT_EQ(base::trim(FILENAME_IN.CIF), "a_cif");
    EXPECT_TRUE(test_support::holds(read_file("a_cif"), "_symmetry_space_group_name_H-M   'P 21/c'"));
    const std::string tail = group_summary("P 21/c", " 14", "  4");
    EXPECT_EQ(out.substr(out.size() - std::min(out.size(), tail.size())), tail);
    EXPECT_FALSE(base::unit_is_open(INTERACTIVE_GROUPS::CIF_FILE_UNIT));

    // A formula of the file whose species are not all known is refused: the structure keeps its
    // group and operators, and the PyMOL file of it is written.
    CIF_CLEAR = LAB_USER = false;
    const std::string model = read_file("a_cif");
    write_file("b.cif", "data_b\n_chemical_formula_sum 'Qq C'\n_cell_formula_units_Z 4\n" + model.substr(model.find("_cell")));
    FILENAME_IN.CIF = "b.cif";
    STRUCTURE_READ::read_asked("b.cif");
    KEYWORD_CREATE_CIF_PYMOL = true;
    // The structure reader's own report is left out here.
    DETAILS_ON_SCREEN = false;
    const std::string read = info("");
    EXPECT_EQ(run("CIF"), read + info("") +
                              info("   ... Analysing \"chemical_formula_sum\" value ...") +
                              info("") + info("   !!! Qq: incorrect atomic symbol !!!") + info("") +
                              info("   >> b_cif_pml.CIF CIF file for Pymol has been created.") + info(""));
    EXPECT_FALSE(SPECIES_OK);
    EXPECT_EQ(SPG.SG_NUMBER, 14);
    ASSERT_EQ(NB_SYMM_OP, 4);
    // P 21/c: the identity, the screw axis, the centre and the glide, none of them empty.
    for (int n = 1; n <= NB_SYMM_OP; ++n) {
        const MATH_MODULE::Mat3& r = SYMM_OP_ROT(n);
        EXPECT_EQ(std::fabs(r(1, 1) * r(2, 2) * r(3, 3)), 1.0f) << n;
    }
}

TEST_F(DispatchDataTest, StructureFileThatDoesNotOpenIsToldAndNotRead) {
    KEYWORD_READ_CIF = true;
    FILENAME_IN.CIF = "gone.cif";
    STRUCTURE_READ::read_asked("gone.cif");
    EXPECT_EQ(run("READ_CIF"), framed("  !! Unable to open gone.cif CIF file !!"));
    KEYWORD_READ_PCR = true;
    FILENAME_IN.PCR = "gone.pcr";
    STRUCTURE_READ::read_asked("gone.pcr");
    EXPECT_EQ(run("PCR"), framed("  !! Unable to open gone.pcr PCR file !!"));
}

TEST_F(DispatchDataTest, ReadersOfTheOtherStructureFiles) {
    write_file("s.ace", "x\n");
    write_file("s.pcr", "x\n");
    write_file("stidy.out", "x\n");
    KEYWORD_READ_ACE = KEYWORD_READ_PCR = KEYWORD_READ_TIDY_OUT = KEYWORD_READ_SFRM = true;
    FILENAME_IN.ACE = "s.ace";
    FILENAME_IN.PCR = "s.pcr";
    FILENAME_OUT.TIDY = "stidy.out";
    FILENAME_IN.SFRM = "f.sfrm";
    KEYWORD_CREATE_CIF_PYMOL = true;
    // A file without any marker reads nothing: no viewer CIF of the model before it.
    STRUCTURE_READ::read_asked("s.ace");
    EXPECT_EQ(run("READ_CARINE"),
              info("") + info("") + framed(" Error reading s.ace: no cell lengths, no cell angles, no space group, no atoms.") +
                  framed("   !! No structure read from s.ace: the model is left as it was !!"));
    EXPECT_FALSE(std::filesystem::exists("s_ace_pml.CIF"));
    KEYWORD_SPGR = true;
    // The file holds no symbol, no cell and no atom: the reader says so, the model and its
    // group stay as they were, unreported, and no viewer CIF is written of them.
    STRUCTURE_READ::read_asked("s.pcr");
    EXPECT_EQ(run("FILE_PCR"), framed(" Error reading s.pcr: no cell parameters, no space group, no atoms.") +
                                   framed("   !! No structure read from s.pcr: the model is left as it was !!"));
    EXPECT_FALSE(std::filesystem::exists("s_pcr_pml.CIF"));
    EXPECT_TRUE(KEYWORD_SPGR);
    STRUCTURE_READ::read_asked("stidy.out");
    EXPECT_EQ(run("TIDY"), framed("  . TIDY output file: stidy.out") +
                               framed(" Error reading stidy.out: no space group, no cell parameters, no atoms.") +
                               framed("   !! No structure read from stidy.out: the model is left as it was !!"));
    // f.sfrm does not exist: the listing says so and shows nothing else.
    EXPECT_EQ(run("SFRM"), framed("  . SFRM file: f.sfrm") + info("  !! f.sfrm cannot be opened !!") + info(""));
    for (int unit : {INTERACTIVE_GROUPS::ACE_FILE_UNIT, INTERACTIVE_GROUPS::PCR_FILE_UNIT,
                     INTERACTIVE_GROUPS::TIDY_FILE_UNIT}) {
        EXPECT_FALSE(base::unit_is_open(unit)) << unit;
    }
    // Each of the two keywords does its own job on the file, whichever flags are set.
    write_file("sq.ins", "L.S. 4 0 0 511\n");
    FILENAME_IN.INS = "sq.ins";
    KEYWORD_ABIN = KEYWORD_REMOVE_511 = true;
    EXPECT_EQ(run("REMOVE_511"), framed("    511 code has been removed in the sq.ins file."));
    EXPECT_EQ(run("ABIN"), framed("    ABIN keyword has been added in the sq.ins file."));
}

// A CIF with one row in each geometry loop (the items as a refinement program writes them), the
// cell items and the space-group items.
void write_geometry_cif() {
    write_file("job.cif",
               "data_x\n_shelx_SHELXL_version_number 2019/3\n_space_group_name_H-M_alt 'P 1'\n"
               "_shelx_space_group_comment x\n_space_group_crystal_system triclinic\n"
               "_cell_measurement_reflns_used 9\n_atom_site_aniso_label\nC1 0.01\n_geom_special_details ?\n"
               "loop_\n _geom_bond_atom_site_label_1\n _geom_bond_atom_site_label_2\n _geom_bond_distance\n"
               " _geom_bond_site_symmetry_2\n _geom_bond_publ_flag\nC1 O1 1.430(2) . ?\n\n"
               "loop_\n _geom_torsion_atom_site_label_1\n _geom_torsion_atom_site_label_2\n"
               " _geom_torsion_atom_site_label_3\n _geom_torsion_atom_site_label_4\n _geom_torsion\n"
               " _geom_torsion_site_symmetry_1\n _geom_torsion_site_symmetry_2\n _geom_torsion_site_symmetry_3\n"
               " _geom_torsion_site_symmetry_4\n _geom_torsion_publ_flag\nC6 C1 C2 C3 -0.5(2) . . . . ?\n\n");
    FILENAME_IN.CIF = "job.cif";
    KEYWORD_READ_CIF = true;
    STRUCTURE_READ::cif_read_for_items("job.cif");
}

TEST_F(DispatchDataTest, CifSectionsRunOnceInTheFixedOrder) {
    write_geometry_cif();
    EXPECT_EQ(run("CIF_EXTRACT"), "");
    KEYWORD_CIF_EXTRACT = true;
    CIF_EXTRACT_SECTION.ADP = CIF_EXTRACT_SECTION.CELL = true;
    EXPECT_EQ(run("EXTRACT_CIF"), info("") + info("_space_group_crystal_system triclinic") + info("") +
                                      info("_atom_site_aniso_label") + info("C1 0.01"));
    CIF_EXTRACT_SECTION = {};
    CIF_EXTRACT_SECTION.DIST = CIF_EXTRACT_SECTION.DIST_ONLY = true;
    EXPECT_EQ(run("CIF_EXTRACT"), info("C1   O1   1.430(2)"));
    CIF_EXTRACT_SECTION = {};
    CIF_EXTRACT_SECTION.SG = CIF_EXTRACT_SECTION.TORS = CIF_EXTRACT_SECTION.DIST = true;
    CIF_EXTRACT_DIST_ATOM = {{"C", "O"}};
    CIF_EXTRACT_TORS_ATOM = {{"C6", "C1", "C2", "C3"}};
    EXPECT_EQ(run("EXTRACT_FROM_CIF"), info("   C1 O1 1.430(2) . ?") + info("") + info("   Number of distances :   1") +
                                           info("   C6 C1 C2 C3 -0.5(2) . . . . ?") + info("") +
                                           info("   Number of torsion angles :   1") + info("") +
                                           info("_space_group_name_H-M_alt 'P 1'"));
    // A CIF removed since READ_CIF: one message for the line.
    std::filesystem::remove("job.cif");
    EXPECT_EQ(run("CIF_EXTRACT"), framed("    >>> job.cif does not exist !"));
}

TEST_F(DispatchDataTest, CifGeometryListingsOnlyInExpertModeAfterACif) {
    write_geometry_cif();
    EXPERT_MODE = false;
    for (std::string_view k : {"WRITE_BONDS", "WRITE_ANGLES", "WRITE_TORSION", "WRITE_HTAB"}) {
        EXPECT_EQ(run(k), "") << k;
    }
    EXPERT_MODE = true;
    EXPECT_EQ(run("WRITE_DISTANCES"), info("C1   O1   1.430(2)"));
    EXPECT_EQ(run("WRITE_TORSION_ANGLES"), info("C6   C1   C2   C3     -0.5(2)"));
    EXPECT_EQ(run("WRITE_HTAB"), framed("  No hydrogen bonds founded in the CIF file !!"));
    // A structure read of another kind ends the CIF's naming.
    STRUCTURE_READ::start_model(STRUCTURE_READ::Source::ins);
    EXPECT_EQ(run("WRITE_ANGLES"), "");
}

}  // namespace
