// Whole-program runs of the structure-output, reflection and symmetry-search requests typed at
// the prompt: the keywords are known, their messages, and the reflection files that the
// selection lists open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::count_of;
using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

std::string command(const std::string& line) { return "      >> Input command: " + line; }
std::string pending(const std::string& name) { return "  > " + name + " is not available yet."; }
// The answer of the reflection-file pass when no FILE named a file.
const std::string kNoFile = "    >>> FILE is a mandatory keyword !";

}  // namespace

TEST(CommandKeywords2, RequestsAreKnownAtThePrompt) {
    Folder dir;
    const RunResult r = dir.run({}, "CREATE_CIF mystruct.res\nCREATE_CIF a.b FILE=c.cif\nCREATE_ACE OUTPUT\n"
                                    "CREATE_FST OUTPUT\nCREATE_INS ISO ANIS\nSOLVE SPF_PROT\nSEARCH_SPGR\n"
                                    "SEARCH_SPGR CENTRIC 4\nSEARCH_SPGR P CENTRIC\nSEARCH_SPGR RH\n"
                                    "SEARCH_TETRA 0.5 2.5 20\nSEARCH_SYMM ALL 30\nSEARCH_SYMM 0 -1\n"
                                    "RINT MONO SHELL_15\nMERGE MONOCLINIC\nSORT d\nSORT theta PLOT\n"
                                    "GEN_HKL 2THETA_MIN=0. 2THETA_MAX=140. PAT\nD_HKL_MAX 0\nLIST_HKL_FC_MAX\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("> Unknown"), std::string::npos) << r.out;  // no keyword unknown
    EXPECT_EQ(r.out.find("Warning"), std::string::npos) << r.out;
    // Without a structure held the CIF has nothing to write: refused, named; the CaRIne file is
    // refused too.
    EXPECT_TRUE(in_order(r.out, {command("CREATE_CIF MYSTRUCT.RES"),
                                 "    Cell parameters are missing : CREATE_CIF can not be performed !",
                                 command("CREATE_CIF A.B FILE=C.CIF"),
                                 "    Cell parameters are missing : CREATE_CIF can not be performed !",
                                 command("CREATE_ACE OUTPUT"), "   ! A CIF file has to be read first !",
                                 // Without a space group the viewer file is refused.
                                 command("CREATE_FST OUTPUT"), "   Space group has be known. Please enter SPGR instruction !",
                                 command("CREATE_INS ISO ANIS"), "    Cell parameters are missing : CREATE_INS can not be performed !",
                                 command("SOLVE SPF_PROT"), "    !! Chemical formula is missing !!",
                                 command("SEARCH_SPGR RH"), "    !! FILE keyword mandatory for the search group procedure !!",
                                 command("SEARCH_TETRA 0.5 2.5 20"),
                                 "      => Angle alfa  (   0.00000) too far from 90.0 deg. !! [delta_max =  2.50]",
                                 command("SEARCH_SYMM 0 -1"), "    !! FILE keyword mandatory for the Rint calculation procedure !!",
                                 command("RINT MONO SHELL_15"), "    !! SPGR keyword mandatory for the Rint calculation procedure !!",
                                 // MONOCLINIC sets a group; no reflection file is known.
                                 command("MERGE MONOCLINIC"), "    !! FILE keyword mandatory for the Rint calculation procedure !!",
                                 command("SORT THETA PLOT"), kNoFile,
                                 command("GEN_HKL 2THETA_MIN=0. 2THETA_MAX=140. PAT"),
                                 "    !! No input atoms : diffraction pattern can not be calculated !!",
                                 "   SPGR parameter (space group) is a mandatory parameter for this calculation !",
                                 // Without a model both answer with their first refusal.
                                 command("D_HKL_MAX 0"),
                                 "   SPGR parameter (space group) is a mandatory parameter for this calculation !",
                                 command("LIST_HKL_FC_MAX"), "    !! No input atoms : structure factors can not be calculated !!"}))
        << r.out;
}

TEST(CommandKeywords2, SelectionListsOpenTheirReflectionFiles) {
    Folder dir;
    dir.write("data.hkl", "   1   0   0  100.00    1.00\n");
    const RunResult r = dir.run({}, "FILE data.hkl\nFIND_HKL_LIST 12 OUT_10 WRITE 5\nFIND_HKL_LIST 36\n"
                                    "FIND_HKL_LIST ALL WRITE\nFIND_HKL_LIST -3 REMOVE\nABSENT_HKL WRITE\nxx\n");
    EXPECT_EQ(r.status, 0);
    // A refused rule number leaves the rule of the line before, which the lookup runs again.
    EXPECT_TRUE(in_order(r.out, {command("FILE DATA.HKL"), "       . HKL file name     : data.hkl",
                                 "    >> Total number of reflections                    :          1",
                                 "     >> Structure is probably acentric",
                                 command("FIND_HKL_LIST 12 OUT_10 WRITE 5"),
                                 "    ... Search for reflections:   hk0   h+k=2n+1  .  .  n  [#12]",
                                 command("FIND_HKL_LIST 36"), "  ... Wrong selection rule number ...",
                                 "    ... Search for reflections:   hk0   h+k=2n+1  .  .  n  [#12]",
                                 command("FIND_HKL_LIST ALL WRITE"),
                                 "    ... Search for reflections:   hkl   k+l=2n+1  (A)  [#16]",
                                 command("ABSENT_HKL WRITE"),
                                 "    !! SPGR keyword mandatory for the search absent reflections procedure !!"}))
        << r.out;
    // ALL is the A-centring rule 16, not an option. A refused list writes no file.
    for (const char* name : {"data_exti_12.hkl", "data_exti_16.hkl", "data_suppress_exti_m3.hkl"})
        EXPECT_TRUE(dir.has(name)) << name;
    EXPECT_FALSE(dir.has("data_exti_36.hkl"));
    EXPECT_FALSE(dir.has("data_ABSENT.hkl"));
}

TEST(CommandKeywords2, RefusedRequestsSayWhy) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL_ESD 0.001 0.002 0.003 0.01\nCELL_ESD 0.001 X\nSORT i\nRINT TRIG SHELL_-2\n"
                                    "FIND_HKL 1 2\nSD7\n&SD7\nGSG\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {command("CELL_ESD 0.001 0.002 0.003 0.01"), "    !! Wrong input ESD cell parameters !!",
                                 command("CELL_ESD 0.001 X"), "    !! Wrong input ESD cell parameters !!",
                                 command("SORT I"), "   Warning: Unknown argument for SORT ...",
                                 // The refused shell count leaves the agreement without shells.
                                 command("RINT TRIG SHELL_-2"),
                                 "    !! The number of resolution shells must lie between 1 and 10 !!",
                                 "    !! SPGR keyword mandatory for the Rint calculation procedure !!",
                                 command("FIND_HKL 1 2"), "    Warning: 3 arguments are mandatory for FIND_HKL keyword ...",
                                 // Refused in user mode, SD7 records no shell request; &SD7 does.
                                 command("SD7"), "   > Unknown SD7 keyword !", command("&SD7"),
                                 kNoFile, command("GSG"),
                                 "   > Unknown GSG keyword !"}))
        << r.out;
    // The refused requests run nothing: one reflection-file pass (the shells of &SD7), no sort,
    // no search, no lookup.
    EXPECT_EQ(count_of(r.out, kNoFile), 1) << r.out;
    EXPECT_EQ(count_of(r.out, "    !! FILE keyword mandatory for the search group procedure !!"), 0) << r.out;
    EXPECT_EQ(count_of(r.out, pending("SEARCH_HKL")), 0) << r.out;
}
