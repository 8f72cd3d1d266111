// Whole-program runs of the content keywords: SFAC with its UNIT line in a command file and at
// the prompt, CONT, CHEM and MU.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

using test_support::info;
using test_support::framed;
const std::string kPrompt = test_support::prompt_lines();
std::string input(const std::string& line) { return test_support::input_echo(line); }
std::string echo(const std::string& line) { return info("") + info("  > " + line); }
using test_support::not_yet;
const std::string kWrongFormula = framed("  ... Wrong input chemical formula! ...");
// The content keywords hand the cell content to the species identification, which is silent
// when every species is known; the molecular-weight report follows when Z is known.
const std::string kMolecular = info(" ") + info("    > Molecular features:");

}  // namespace

TEST(ContentKeywords, ACommandFileGivesTheUnitLineAndStopsWhereItIsMissing) {
    Folder dir;
    dir.write("job.cfl",
              "SFAC C H O\nUNIT 24 32 8\nCONT C H 32\nCONT C 24 H 32 O 8\nCHEM NACL\nCHEM C-4\nMU\n"
              "SFAC C H\nunit 1 2\nTITL never reached\n");
    const RunResult r = dir.run({"job.cfl"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_TRUE(test_support::texts_in_order(
        r.out,
        {input("SFAC C H O") + echo("SFAC C H O") +                                            //
             input("CONT C H 32") + framed(" ! Wrong format for CONT keyword !") +
            framed("  !! CONT: H is no number, refused; the content stays as it was !!") +             //
             input("CONT C 24 H 32 O 8") + echo("CONT C 24 H 32 O 8") +                        //
             // The decoded formula gives Z = 1: the molecular weight follows its identification.
             input("CHEM NACL") + kMolecular,
         // The failed formula leaves the previous content, which is reported again.
         input("CHEM C-4") + info("") + info("   !!! C -4: no number of atoms in the formula unit (0 to 99999.99) !!!") +
             kWrongFormula + kMolecular,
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
    EXPECT_TRUE(test_support::texts_in_order(
        r.out,
        {kPrompt + input("SFAC C H O") + echo("SFAC C H O") + unit_prompt +  //
             kPrompt + input("SFAC C H") + echo("SFAC C H") + unit_prompt + framed(" ! Wrong format for UNIT line !") +
             kPrompt + input("CHEM C6H12O6") + kMolecular,
         // A formula that fails is told even while an earlier one stands as the content; that
         // content is identified and reported again.
         kPrompt + input("CHEM Q") + info("") + info("   !!! q: incorrect atomic symbol !!!") + kWrongFormula +
             kMolecular}))
        << r.out;
}

// A content that names a species the element table lacks, or a count no cell holds, is refused
// whole, wherever the species stands and whichever content keyword gives it: the symbol (or
// the count) is named, the refusal said, and the content of the read structure stays, in the
// panel and in the SFAC and UNIT cards of the instruction file, as in a session without the
// line.
TEST(ContentKeywords, AContentWithAnUnknownSymbolIsRefusedWhole) {
    const std::string cif =
        test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/TiO2_anatase.cif");
    const auto session = [&](const std::string& lines, std::string& out) {
        Folder dir;
        dir.write("TiO2_anatase.cif", cif);
        const RunResult r = dir.run({}, "READ_CIF TiO2_anatase.cif\n" + lines + "WRITE_CHEM\nCREATE_INS\nxx\n");
        EXPECT_EQ(r.status, 0) << r.out;
        out = r.out;
        std::vector<std::string> kept;
        for (const std::string& line : test_support::lines_of(dir.text("TiO2_anatase_CIF.INS")))
            if (line.rfind("SFAC", 0) == 0 || line.rfind("UNIT", 0) == 0) kept.push_back(line);
        return kept;
    };
    const std::string panel_from = "      >> Molecular features:";
    std::string fresh_out;
    const std::vector<std::string> fresh = session("", fresh_out);
    EXPECT_EQ(fresh, (std::vector<std::string>{"SFAC  Ti     O", "UNIT 4 8"}));
    const std::string fresh_panel = fresh_out.substr(fresh_out.rfind(panel_from));
    struct Case {
        std::string lines, keyword, said;
    };
    // A count that is no number of atoms in the cell (below 0, not finite, absurd) is refused
    // the same way, the species and the count named as typed.
    const std::string counts = ": no number of atoms in the cell (0 to 99999.99) !!!";
    const Case cases[] = {{"CONT Xq 4\n", "CONT", "XQ: incorrect atomic symbol !!!"},
                          {"CONT Ti 4 Xq 8\n", "CONT", "XQ: incorrect atomic symbol !!!"},
                          {"SFAC Ti Xq\n4 8\n", "SFAC", "XQ: incorrect atomic symbol !!!"},
                          {"CONT Ti -2\n", "CONT", "TI -2" + counts},
                          {"CONT Ti 4 O 1e30\n", "CONT", "O 1E30" + counts},
                          {"CONT Ti inf O 8\n", "CONT", "TI INF" + counts},
                          {"SFAC Ti O\n-4 8\n", "SFAC", "TI -4" + counts},
                          {"SFAC Ti O\nUNIT 4 1e30\n", "SFAC", "O 1e30" + counts}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        std::string out;
        EXPECT_EQ(session(c.lines, out), fresh);
        EXPECT_TRUE(test_support::texts_in_order(out, {info("") + info("   !!! " + c.said) +
                                      info(" ! " + c.keyword + " refused: the cell content in use stays !")}))
            << out;
        EXPECT_EQ(out.substr(out.rfind(panel_from)).substr(0, fresh_panel.find("Enter keyword")),
                  fresh_panel.substr(0, fresh_panel.find("Enter keyword")));
    }
}

// A refused count writes no figure made of it: with no content before, CONT C -4 H 8, C 1e30 and
// the SFAC and UNIT lines of -4 8 leave no F(000), mu, atomic density or weight of that content
// (no "-16.0", "Infinity", "Inf" or asterisks) on the screen or in the session CIF. A species of
// no atom is no part of a formula (C4 H8 O0 gives C4 H8), and an element is named once in it,
// whatever the ion types of its species (Ti4+ 2 O2- 4 O 2 gives Ti1 O3 for Z 2).
TEST(ContentKeywords, ARefusedCountWritesNoFigure) {
    const std::string lines[] = {"CONT C -4 H 8\n", "CONT C 1e30 H 8\n", "SFAC C H\nUNIT -4 8\n"};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        Folder dir;
        const RunResult r =
            dir.run({}, "ACTA\nCELL 10 10 10 90 90 90\nZUNIT 1\nWAVE 0.71073\n" + line + "MU\nWRITE_CHEM\nxx\n");
        ASSERT_EQ(r.status, 0) << r.out;
        const std::string cif = dir.text("mirvante.cif");
        EXPECT_TRUE(IsValidCif(dir.file("mirvante.cif")));
        for (const std::string& text : {r.out, cif}) {
            for (const char* bad : {"-16.0", "Infinity", "Inf", "NaN", "-4.00"})
                EXPECT_EQ(text.find(bad), std::string::npos) << bad << "\n" << text;
            // Asterisks only in the banner's rules.
            for (const std::string& l : test_support::lines_of(text))
                EXPECT_TRUE(l.find("********") == std::string::npos || l.find_first_not_of("* ") == std::string::npos) << l;
        }
    }
    Folder dir;
    const RunResult r = dir.run({}, "ACTA\nCELL 10 10 10 90 90 90\nZUNIT 1\nWAVE 0.71073\nCONT C 4 H 8 O 0\nMU\nxx\n");
    EXPECT_NE(dir.text("mirvante.cif").find("'C4 H8'"), std::string::npos) << dir.text("mirvante.cif");
    Folder ions;
    ions.run({}, "ACTA\nCELL 4.6 4.6 3 90 90 90\nZUNIT 2\nWAVE 0.71073\nCONT Ti4+ 2 O2- 4 O 2\nMU\nxx\n");
    EXPECT_NE(ions.text("mirvante.cif").find("'Ti1 O3'"), std::string::npos) << ions.text("mirvante.cif");
}

// A formula is read whole or refused by name, as CONT refuses its counts: a negative count, a
// count that stands apart from its symbol, a word that is no number, a count no cell holds. The
// content in use stays after each refusal (the shared NaCl CIF's Na Cl, Z 4); NaCl typed is
// sodium and chlorine, and the session's CIF holds that content, its weight and F(000).
TEST(ContentKeywords, AFormulaIsReadWholeOrRefusedByName) {
    Folder dir;
    dir.write("NaCl.cif", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/cif/NaCl.cif"));
    const struct {
        std::string typed;  // as the program echoes it
        std::string said;
    } refused[] = {
        {"CHEM C-4 H2", "   !!! C -4: no number of atoms in the formula unit (0 to 99999.99) !!!"},
        {"CHEM TI-1 O2", "   !!! Ti -1: no number of atoms in the formula unit (0 to 99999.99) !!!"},
        {"CHEM C6 H-12 O6", "   !!! H -12: no number of atoms in the formula unit (0 to 99999.99) !!!"},
        {"CHEM C6 H 12 O6", "   !!! 12: a count without its element symbol (C6 H12 O6) !!!"},
        {"CHEM NAN", "   !!! NaN: no number, no formula !!!"},
        {"CHEM C200000 H5", "   !!! C 200000: no number of atoms in the formula unit (0 to 99999.99) !!!"},
        {"CHEM C30000 H5", "   !!! C 30000: no number of atoms in the formula unit (0 to 99999.99) !!!"},
        {"CHEM C6 H1.2.3", "   !!! H1.2.3: its count is no number !!!"},
        {"CHEM FE(CN6", "   !!! (CN6: a group that no \")\" closes ((SO4)2) !!!"},
        {"CHEM XY2", "   !!! Xy: incorrect atomic symbol !!!"},
    };
    std::string script = "ACTA\nREAD_CIF NaCl.cif\n";
    for (const auto& c : refused) {
        std::string typed = c.typed;
        // Typed in the case of the symbols, which the echo upper-cases.
        const std::vector<std::pair<std::string, std::string>> cased = {
            {"TI-1", "Ti-1"}, {"NAN", "NaN"}, {"FE(CN", "Fe(CN"}, {"XY2", "Xy2"}};
        for (const auto& [from, to] : cased)
            if (const std::size_t at = typed.find(from); at != std::string::npos) typed.replace(at, from.size(), to);
        script += typed + "\nWRITE_CHEM\n";
    }
    const RunResult r = dir.run({}, script + "CHEM NaCl\nWRITE_CHEM\nEND\n");
    EXPECT_EQ(r.status, 0);
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        const std::size_t from = r.out.find(input(c.typed));
        ASSERT_NE(from, std::string::npos) << r.out;
        const std::string answer = r.out.substr(from, r.out.find(input("WRITE_CHEM"), from) - from);
        EXPECT_TRUE(test_support::texts_in_order(answer, {info(c.said), kWrongFormula})) << answer;
        const std::size_t listing = r.out.find(input("WRITE_CHEM"), from);
        const std::string content = r.out.substr(listing, r.out.find(">> Input command:", listing + 20) - listing);
        EXPECT_NE(content.find(". weight                                      :    58.44"), std::string::npos) << content;
    }
    const std::size_t nacl = r.out.find(input("CHEM NACL"));
    ASSERT_NE(nacl, std::string::npos);
    const std::string read = r.out.substr(nacl);
    EXPECT_EQ(read.find("!!!"), std::string::npos) << read;
    EXPECT_NE(read.find(". formula                                     : Na1 Cl1"), std::string::npos) << read;
    EXPECT_NE(read.find(". weight                                      :    58.44"), std::string::npos) << read;
    ASSERT_TRUE(dir.has("mirvante.cif")) << r.out;
    const std::string cif = dir.text("mirvante.cif");
    EXPECT_EQ(cif.find("4800020"), std::string::npos) << cif;
    EXPECT_TRUE(test_support::texts_in_order(cif, {"_chemical_formula_sum                  'Na1 Cl1'",
                                  "_chemical_formula_weight                   58.44"}))
        << cif;
}
