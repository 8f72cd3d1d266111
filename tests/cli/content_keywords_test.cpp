// Whole-program runs of the content keywords: SFAC with its UNIT line in a command file and at
// the prompt, CONT, CHEM and MU.
#include <gtest/gtest.h>

#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

using test_support::info;
using test_support::framed;
const std::string kPrompt = test_support::prompt_lines();
std::string input(const std::string& line) { return framed("    >> Input command: " + line); }
std::string echo(const std::string& line) { return info("") + info("  > " + line); }
std::string not_yet(const std::string& name) { return info("> " + name + " is not available yet."); }
std::string rejected(const std::string& s) { return info("          >>> Rejected atomic species: " + s) + info(""); }
const std::string kWrongFormula = framed("  ... Wrong input chemical formula! ...");

}  // namespace

TEST(ContentKeywords, ACommandFileGivesTheUnitLineAndStopsWhereItIsMissing) {
    Folder dir;
    dir.write("job.cfl",
              "SFAC C H O\nUNIT 24 32 8\nCONT C H 32\nCONT C 24 H 32 O 8\nCHEM NACL\nCHEM CH4\nMU\n"
              "SFAC C H\nunit 1 2\nTITL never reached\n");
    const RunResult r = dir.run({"job.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    const std::string expected =
        input("SFAC C H O") + echo("SFAC C H O") + not_yet("SFAC") +                                  //
        input("CONT C H 32") + framed(" ! Wrong format for CONT keyword !") + not_yet("SFAC") +       //
        input("CONT C 24 H 32 O 8") + echo("CONT C 24 H 32 O 8") + not_yet("SFAC") +                  //
        input("CHEM NACL") + rejected("A") + rejected("L") + not_yet("SFAC") +                        //
        input("CHEM CH4") + kWrongFormula + not_yet("SFAC") +                                         //
        input("MU") + not_yet("MU") +                                                                 //
        input("SFAC C H") + echo("SFAC C H") + info("  ! UNIT string is missing ! ");
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("NEVER REACHED"), std::string::npos) << r.out;
}

TEST(ContentKeywords, AtThePromptSfacAsksForTheUnitValues) {
    Folder dir;
    const RunResult r = dir.run({}, "SFAC C H O\n24 32 8 99\nSFAC C H\n24 x\nCHEM C6H12O6\nchem q\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string unit_prompt = info("") + info("  > Enter UNIT values:  ");
    const std::string expected =
        kPrompt + input("SFAC C H O") + echo("SFAC C H O") + unit_prompt + not_yet("SFAC") +  //
        kPrompt + input("SFAC C H") + echo("SFAC C H") + unit_prompt + framed(" ! Wrong format for UNIT line !") +
        not_yet("SFAC") +                                                      //
        kPrompt + input("CHEM C6H12O6") + not_yet("SFAC") +  //
        // A formula that fails is told even while an earlier one stands as the content.
        kPrompt + input("CHEM Q") + rejected("Q") + kWrongFormula + not_yet("SFAC") +
        kPrompt;
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}
