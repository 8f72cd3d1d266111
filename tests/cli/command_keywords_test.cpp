// Whole-program runs of the command-keyword interpreter: the mode keywords, the expert
// shortcuts and the file keywords typed at the prompt, and a command file of another
// extension named on the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

using test_support::info;
using test_support::framed;
using test_support::not_yet;
const std::string kPrompt = test_support::prompt_lines();
std::string echo(const std::string& line) { return kPrompt + test_support::input_echo(line); }
std::string missing(const std::string& name) { return framed("    >>> " + name + " does not exist !"); }

}  // namespace

TEST(CommandKeywords, ModesAndExpertShortcutsAtThePrompt) {
    Folder dir;
    const RunResult r = dir.run({}, "EXPERT = OFF\nEXPERT=OFF\nFST\n&FST\n&DEBUG\nMODE\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string expected =
        echo("EXPERT = OFF") + framed(" > Expert mode OFF.") +                       //
        echo("EXPERT=OFF") + framed("  > Unknown EXPERT=OFF keyword !") +            //
        // Refused or without its file, the reflection file is not read: the keyword stays silent.
        echo("FST") + framed(" > Unknown FST keyword !") +  //
        echo("&FST") + missing("import_shell_theta.hkl") +  //
        echo("&DEBUG") + framed(" > Debug mode activated.") +  //
        // &DEBUG did not enter expert mode: MODE does.
        echo("MODE") + framed(" > MIRVANTE is running in EXPERT mode.") + kPrompt;
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
    EXPECT_TRUE(dir.has("mirvante_debug.txt"));
}

TEST(CommandKeywords, FileNamesReachTheirKeywordsWholeAndInTheirCase) {
    Folder dir;
    std::filesystem::create_directory(dir.path() / "data");
    dir.write("data/Sample_A.cif", "data_x\n");
    dir.write("data.hkl", "   1   0   0  100.00    1.00\n");
    const RunResult r = dir.run({}, "READ_CIF data/Sample_A.cif all\nFILE data.hkl MULT=2\nFILE nofile.hkl\n"
                                    "READ_CIF my.data.cif\nHKL_DIFF a.hkl\nACTA\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string expected =
        // The readers get the name as it was typed; a refused name reaches no reader.
        echo("READ_CIF DATA/SAMPLE_A.CIF ALL") + framed("   Input CIF file: data/Sample_A.cif") +
        not_yet("READ_CIF_INPUT_FILE") + not_yet("READ_CIF_INPUT_FILE_VQ") +  //
        echo("FILE DATA.HKL MULT=2") + info("     . Multiplicator of F2 and sig_F2=     2.0000") +
        info(" ") + info("     . HKL file name     : data.hkl");
    // After the reading statistics: the scaled copy, named after the typed name.
    const std::string expected_after_read =
        info("    ==> data_SX.hkl file has been created (SHELX format).") + info(" ") + not_yet("CLASSEMENT") +
        echo("FILE NOFILE.HKL") + missing("nofile.hkl") +  //
        echo("READ_CIF MY.DATA.CIF") + framed(" Only .CIF files can be read with READ_CIF keyword !!") +
        echo("HKL_DIFF A.HKL") + framed("  Warning: Argument(s) is(are) mandatory for HKL_DIFF keyword ...") +
        echo("ACTA") + kPrompt;
    const std::size_t at = r.out.find(expected);
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(expected_after_read, at + expected.size()), std::string::npos) << r.out;
    EXPECT_EQ(dir.text("data_SX.hkl").substr(0, 28), "   1   0   0     200       2");
    EXPECT_NE(dir.text("mirvante.cif").find("\ndata_mirvante\n"), std::string::npos);
}

TEST(CommandKeywords, ADataKeywordLineOfACommandFileAlsoNamesTheReflectionFile) {
    Folder dir;
    dir.write("job.txt", "! reflections\nHKL 1 0 0\n");
    const RunResult r = dir.run({"job.txt"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(missing("1.hkl")), std::string::npos) << r.out;
}
