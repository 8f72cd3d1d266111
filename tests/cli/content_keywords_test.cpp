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
std::string input(const std::string& line) { return test_support::input_echo(line); }
std::string echo(const std::string& line) { return info("") + info("  > " + line); }
using test_support::not_yet;
std::string rejected(const std::string& s) { return info("          >>> Rejected atomic species: " + s) + info(""); }
const std::string kWrongFormula = framed("  ... Wrong input chemical formula! ...");
// The content keywords hand the cell content to the species identification.
const std::string kIdentify = not_yet("ATOMIC_IDENTIFICATION");

}  // namespace

TEST(ContentKeywords, ACommandFileGivesTheUnitLineAndStopsWhereItIsMissing) {
    Folder dir;
    dir.write("job.cfl",
              "SFAC C H O\nUNIT 24 32 8\nCONT C H 32\nCONT C 24 H 32 O 8\nCHEM NACL\nCHEM CH4\nMU\n"
              "SFAC C H\nunit 1 2\nTITL never reached\n");
    const RunResult r = dir.run({"job.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    const std::string expected =
        input("SFAC C H O") + echo("SFAC C H O") + kIdentify +                                  //
        input("CONT C H 32") + framed(" ! Wrong format for CONT keyword !") + kIdentify +       //
        input("CONT C 24 H 32 O 8") + echo("CONT C 24 H 32 O 8") + kIdentify +                  //
        // The decoded formula gives Z = 1: the molecular weight follows its identification.
        input("CHEM NACL") + rejected("A") + rejected("L") + kIdentify + not_yet("MOLECULAR_WEIGHT") +
        input("CHEM CH4") + kWrongFormula + kIdentify +                                         //
        input("MU") + not_yet("ABSORPTION_ROUTINE") +                                           //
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
        kPrompt + input("SFAC C H O") + echo("SFAC C H O") + unit_prompt + kIdentify +  //
        kPrompt + input("SFAC C H") + echo("SFAC C H") + unit_prompt + framed(" ! Wrong format for UNIT line !") +
        kIdentify +                                                                             //
        kPrompt + input("CHEM C6H12O6") + kIdentify + not_yet("MOLECULAR_WEIGHT") +             //
        // A formula that fails is told even while an earlier one stands as the content; its
        // species are not all known, so nothing follows the identification.
        kPrompt + input("CHEM Q") + rejected("Q") + kWrongFormula + kIdentify +
        kPrompt;
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}
