// Whole-program runs of the content keywords: SFAC with its UNIT line in a command file and at
// the prompt, CONT, CHEM and MU.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
// The content keywords hand the cell content to the species identification, which is silent
// when every species is known; the molecular-weight report follows when Z is known.
const std::string kMolecular = info(" ") + info("    > Molecular features:");

// True when the pieces occur in the output one after the other, in this order.
::testing::AssertionResult in_sequence(const std::string& out, const std::vector<std::string>& pieces) {
    std::size_t at = 0;
    for (const std::string& p : pieces) {
        const std::size_t found = out.find(p, at);
        if (found == std::string::npos) return ::testing::AssertionFailure() << "missing after " << at << ":\n" << p;
        at = found + p.size();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(ContentKeywords, ACommandFileGivesTheUnitLineAndStopsWhereItIsMissing) {
    Folder dir;
    dir.write("job.cfl",
              "SFAC C H O\nUNIT 24 32 8\nCONT C H 32\nCONT C 24 H 32 O 8\nCHEM NACL\nCHEM CH4\nMU\n"
              "SFAC C H\nunit 1 2\nTITL never reached\n");
    const RunResult r = dir.run({"job.cfl"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_sequence(
        r.out,
        {input("SFAC C H O") + echo("SFAC C H O") +                                            //
             input("CONT C H 32") + framed(" ! Wrong format for CONT keyword !") +             //
             input("CONT C 24 H 32 O 8") + echo("CONT C 24 H 32 O 8") +                        //
             // The decoded formula gives Z = 1: the molecular weight follows its identification.
             input("CHEM NACL") + rejected("A") + rejected("L") + kMolecular,
         // The failed formula leaves the previous content, which is reported again.
         input("CHEM CH4") + kWrongFormula + kMolecular,
         input("MU") + info(" Cell parameters are mandatory for a absorption coefficient calculation. Please enter "
                            "CELL keyword to input cell parameters.") +
             info("") + input("SFAC C H") + echo("SFAC C H") + info("  ! UNIT string is missing ! ")}))
        << r.out;
    EXPECT_EQ(r.out.find("NEVER REACHED"), std::string::npos) << r.out;
}

TEST(ContentKeywords, AtThePromptSfacAsksForTheUnitValues) {
    Folder dir;
    const RunResult r = dir.run({}, "SFAC C H O\n24 32 8 99\nSFAC C H\n24 x\nCHEM C6H12O6\nchem q\nxx\n");
    EXPECT_EQ(r.status, 0);
    const std::string unit_prompt = info("") + info("  > Enter UNIT values:  ");
    EXPECT_TRUE(in_sequence(
        r.out,
        {kPrompt + input("SFAC C H O") + echo("SFAC C H O") + unit_prompt +  //
             kPrompt + input("SFAC C H") + echo("SFAC C H") + unit_prompt + framed(" ! Wrong format for UNIT line !") +
             kPrompt + input("CHEM C6H12O6") + kMolecular,
         // A formula that fails is told even while an earlier one stands as the content; that
         // content is identified and reported again.
         kPrompt + input("CHEM Q") + rejected("Q") + kWrongFormula + kMolecular}))
        << r.out;
}
