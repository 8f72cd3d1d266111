// Whole-program runs of the command-keyword interpreter: the mode keywords, the expert
// shortcuts and the file keywords typed at the prompt, and a command file of another
// extension named on the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Stop.h"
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
// The E statistics of a list of one reflection with a positive intensity.
std::string e_statistics_one_reflection() {
    return info("   ---- E and E2 statistics:") + info("") + info("   . Mean squared normalized structure factor:  1.000") +
           info("   . Mean normalized structure factor:          1.000 (centro: <|E|>~0.80 ; non-centro : <|E|>~0.89)") +
           info("   . Centric structure:  <|E2-1|> = 0.967") + info("   . Acentric structure: <|E2-1|> = 0.736") +
           info("   . Current value of    <|E2-1|> = 0.000") + info("") + info("   >> Structure is probably acentric") +
           info("");
}
// The F2/sigma and F2/F2_max counts of a list of one strong reflection.
std::string ratio_i_sig_one_reflection() {
    std::string s = info("   ---- Statistics on F2/sig:");
    for (const char* level : {"10.", " 5.", " 4.", " 3.", " 2.", " 1."})
        s += info(std::string("         . F2/sig >= ") + level + ":        1  (100.000 %)");
    s += info("         . F2/sig  <  1.:        0  (  0.000 %)") + info("         .     F2  <  0.:        0  (  0.000 %)");
    s += info(" ") + info("   ---- Statistics on F2/F2_max:") + info("         . 1.0 >=  F2/F2_max > 0.9:        1 (100.000 %)");
    const char* limits[] = {"0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1", "0.0"};
    for (int k = 0; k < 9; ++k)
        s += info(std::string("         . ") + limits[k] + " >=  F2/F2_max > " + limits[k + 1] + ":        0 (  0.000 %)");
    s += info("         . 0.0 <=  F2/F2_max      :        0 (  0.000 %)") + info(" ");
    for (int k = 0; k < 10; ++k) s += info(std::string("         . F2/F2_max > ") + limits[k] + ": 100.000 %");
    return s + info("         . F2/F2_max < 0.0:   0.000 %") + info(" ");
}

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
                                    "READ_CIF my.cif.old\nHKL_DIFF a.hkl\nACTA\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string expected =
        // The readers get the name as it was typed; a refused name reaches no reader.
        echo("READ_CIF DATA/SAMPLE_A.CIF ALL") + framed("   Input CIF file: data/Sample_A.cif") +
        info("     >> Cell parameters missing in the CIF file: _cell_length_a, _cell_length_b, _cell_length_c, "
             "_cell_angle_alpha, _cell_angle_beta, _cell_angle_gamma !!");
    // The file holds no structure: the reader says so, and the model stays as it was.
    const std::string expected_cif_end =
        framed("   !! No structure read from data/Sample_A.cif: the model is left as it was !!") +
        echo("FILE DATA.HKL MULT=2") + info("     . Multiplicator of F2 and sig_F2=     2.0000") +
        info(" ") + info("     . HKL file name     : data.hkl");
    // After the reading statistics: the scaled copy, named after the typed name.
    const std::string expected_after_read =
        info("    ==> data_SX.hkl file has been created (SHELX format).") + info(" ") + ratio_i_sig_one_reflection() +
        framed("   Warning: Cell parameters have to be known for analysis of intensities repartition versus "
               "sinTheta/lambda.") +
        e_statistics_one_reflection() + info("") +
        echo("FILE NOFILE.HKL") + missing("nofile.hkl") +  //
        echo("READ_CIF MY.CIF.OLD") + framed(" Only .CIF files can be read with READ_CIF keyword !!") +
        echo("HKL_DIFF A.HKL") + framed("  Warning: Argument(s) is(are) mandatory for HKL_DIFF keyword ...") +
        echo("ACTA") + kPrompt;
    const std::size_t at = r.out.find(expected);
    ASSERT_NE(at, std::string::npos) << r.out;
    const std::size_t end = r.out.find(expected_cif_end, at + expected.size());
    ASSERT_NE(end, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(expected_after_read, end + expected_cif_end.size()), std::string::npos) << r.out;
    EXPECT_EQ(dir.text("data_SX.hkl").substr(0, 28), "   1   0   0     200       2");
    EXPECT_NE(dir.text("mirvante.cif").find("\ndata_mirvante\n"), std::string::npos);
}

// A name in double quotes keeps its blanks wherever it stands: the second name of HKL_DIFF, a
// FILE= name after another word, a structure file, and a CIF named on the command line.
TEST(CommandKeywords, QuotedNamesKeepTheirBlanks) {
    Folder dir;
    const std::string hkl = "   1   1   1  100.00    2.00   1\n   2   0   0  250.50    5.00   1\n   0   0   0    0.00    0.00   0\n";
    dir.write("my data.hkl", hkl);
    dir.write("other set.hkl", hkl);
    dir.write("my model.ins", "TITL x\nCELL 0.71073 5.6 7.2 9.1 90 101.5 90\nZERR 2 0 0 0 0 0 0\nLATT 1\nSYMM -X,1/2+Y,1/2-Z\n"
                              "SFAC C O\nUNIT 8 4\nPLAN 5\nFVAR 1.0\nC1 1 0.1 0.2 0.3 11 0.02\nO1 2 0.3 0.2 0.1 11 0.02\nHKLF 4\nEND\n");
    const RunResult r = dir.run({}, "HKL_DIFF \"my data.hkl\" \"other set.hkl\"\nREAD_INS \"my model.ins\"\n"
                                    "CREATE_XYZ OUT FILE=\"my atoms.xyz\"\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::holds(r.out, framed("   Input INS file: my model.ins"))) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "does not exist")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "Argument(s) is(are) mandatory")) << r.out;
    EXPECT_TRUE(dir.has("HKL_diff.hkl"));
    EXPECT_TRUE(dir.has("my atoms.xyz")) << r.out;

    // The system gives "my demo.cif" as one word; the rebuilt command line keeps it one.
    test_support::RunFolder cli;
    cli.write("my demo.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/cif/cu_complex_1.cif"));
    const RunResult report = cli.run({"REPORT_TXT", "my demo.cif"}, "");
    EXPECT_EQ(report.status, 0);
    EXPECT_FALSE(test_support::holds(report.out, "does not exist")) << report.out;
    EXPECT_TRUE(cli.has("my demo_structural_report.txt")) << report.out;
}

// A line too long for its fields is refused whole with a message: a file name at its end is
// never cut into the name of another file.
TEST(CommandKeywords, AnOverlongLineIsRefusedNotCut) {
    Folder dir;
    const std::string name(300, 'a');
    dir.write(name.substr(0, 240) + ".cif", "data_x\n");
    const RunResult r = dir.run({}, "READ_CIF " + name + ".cif\nCREATE_XYZ FILE=" + name + ".xyz\nxx\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(test_support::count_of(r.out, "    !! Line longer than 256 characters refused: READ_CIF " +
                                                name.substr(0, 31) + "... !!"),
              1)
        << r.out;
    EXPECT_TRUE(test_support::holds(r.out, info("  !! Line longer than 256 characters refused: CREATE_XYZ FILE=" +
                                                name.substr(0, 24) + "... !!")))
        << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "Input CIF file")) << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "does not exist")) << r.out;
}

// A data keyword that is also a command spelling (HKL) does in a command file of another name
// what it does in a .cfl: the calculator of the data keyword, no reflection file named (the
// second pass that gave the line to the command arm too ran no action and is gone).
TEST(CommandKeywords, ADataKeywordLineOfACommandFileDoesWhatItDoesInACfl) {
    std::string cfl_answer;
    int cfl_status = -1;
    for (const std::string name : {"job.cfl", "job.txt"}) {
        SCOPED_TRACE(name);
        Folder dir;
        dir.write(name, "! reflections\nHKL 1 0 0\n");
        const RunResult r = dir.run({name}, "");
        const std::string answer = r.out.substr(r.out.find(">> Input command: HKL 1 0 0"));
        EXPECT_NE(answer.find("> HKL:   1.00  0.00  0.00"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find(missing("1.hkl")), std::string::npos) << r.out;
        if (cfl_status < 0) {
            cfl_answer = answer;
            cfl_status = r.status;
        } else {
            EXPECT_EQ(answer, cfl_answer);
            EXPECT_EQ(r.status, cfl_status);
        }
    }
}

// Spellings of the keyword tables that hold a lower-case letter in the design's list, typed in
// any case, reach their actions.
TEST(CommandKeywords, MixedCaseSpellingsReachTheirActions) {
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nSPGR P 21/c\nWAVE 0.8\n&pattern_Cu\nEXPERT\nPattern_cu\n"
                                    "read_Report%html\nxx\n");
    EXPECT_EQ(r.status, 0);
    // The answer to one typed line, from its echo to the next prompt.
    const auto answer_to = [&r](const std::string& typed) {
        const std::string echoed = test_support::input_echo(typed);
        const std::size_t from = r.out.find(echoed);
        if (from == std::string::npos) return "no answer to " + typed;
        const std::size_t start = from + echoed.size();
        return r.out.substr(start, r.out.find(kPrompt, start) - start);
    };
    // The first reflection of the pattern range at the copper line.
    const std::string first_peak = info("     1    1   0   0     2       0.20000     1.25664     5.00000         17.724");
    EXPECT_TRUE(test_support::holds(answer_to("&PATTERN_CU"), first_peak)) << r.out;
    EXPECT_TRUE(test_support::holds(answer_to("PATTERN_CU"), first_peak)) << r.out;
    EXPECT_EQ(answer_to("READ_REPORT%HTML"), test_support::framed("    >>> nreport.html does not exist !")) << r.out;
}
