// Whole-program runs of READ_INS and CELL on defective copies of a real instruction file, each
// one change of thpp.ins as users meet them (a hand edit, a cut download), read after a CIF: a
// copy SHELX refuses leaves the CIF's model whole and writes nothing; a card missing its
// continuation line is named and the cards after it are read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "session_compare.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::RunResult;

std::string line(const std::string& text) { return "  " + text; }

const std::string kData = MIRVANTE_TEST_DATA;
const std::string kThpp = test_support::read_file(kData + "/real/shelx/thpp.ins");
const std::string kCaTiO3 = test_support::read_file(kData + "/real/cif/CaTiO3.cif");

// thpp.ins with one text replaced, or cut after the given text.
std::string changed(const std::string& from, const std::string& to) { return test_support::changed_text(kThpp, from, to); }
std::string cut_after(const std::string& last) {
    const std::size_t at = kThpp.find(last);
    return at == std::string::npos ? "" : kThpp.substr(0, at + last.size());
}

// What the run shows of the CIF's model: its atoms, cell and group.
const std::vector<std::string> kCifModel = {
    line("     4   O2       O        0.28970   0.28880   0.03730   0.57902   1.00000    1.0000      8"),
    line("                 .      a =        5.3800(10) A"), line("  >>> SYMMETRY OPERATORS FOR:  P b n m <<<")};

}  // namespace

// An atom card whose SFAC number names no species (SFAC C H F N), whose words fit no atom form or
// whose value is no number, a file cut inside an atom card before its HKLF and END cards, a LATT
// card that names no lattice (a code SHELX does not know, no number, a word) and a CELL card that
// no crystal can have: each copy is refused, naming the card, and LST_ATOMS, WRITE_CELL and WRITE_SYM_OP
// give the CIF read before, while CREATE_CIF writes nothing.
TEST(ShelxDefects, ACopySHELXRefusesLeavesTheModelBefore) {
    const std::string sfac = " names none of the 4 species of the SFAC card.";
    const std::string latt = " is no lattice code (1 to 7, or -1 to -7 without a centre of symmetry).";
    const std::string form = " words: an atom card holds 5 to 8, or 12 with six U values.";
    struct Case {
        std::string content, message;
    };
    const std::vector<Case> cases = {
        {changed("C1    1", "C1    5"), " Error reading bad.ins: the card of atom C1 (line 37), SFAC number 5" + sfac},
        {changed("C1    1", "C1    0"), " Error reading bad.ins: the card of atom C1 (line 37), SFAC number 0" + sfac},
        {changed("C1    1", "C1    ?"), " Error reading bad.ins: the card of atom C1 (line 37), SFAC number ?" + sfac},
        {changed("0.20604", "0.2a604"), " Error reading bad.ins: the card of atom C1 (line 37), x = 0.2a604 is no number."},
        {changed("-0.00127  0.00281", "-0.00127  0.0a281"),
         " Error reading bad.ins: the card of atom C1 (line 37), U12 = 0.0a281 is no number."},
        {changed("0.01778 =\n -0.00389 -0.00127  0.00281\n", "0.01778\n"),
         " Error reading bad.ins: the card of atom C1 (line 37), 9" + form},
        {changed(" -0.00389 -0.00127  0.00281\n", " -0.00389 -0.00127\n"),
         " Error reading bad.ins: the card of atom C1 (line 37), 11" + form},
        {cut_after("C1    1     0.20604  0.45735 -0.10937  11.00000  0.02242  0.02167  0.01778 ="),
         " Error reading bad.ins: the file ends at line 37, in the card C1, before any HKLF or END card: it is cut."},
        {changed("LATT 1", "LATT 9"), " Error reading bad.ins: the LATT card, 9" + latt},
        {changed("LATT 1", "LATT -9"), " Error reading bad.ins: the LATT card, -9" + latt},
        {changed("LATT 1", "LATT"), " Error reading bad.ins: the LATT card, no lattice code is given" + latt.substr(19)},
        {changed("LATT 1", "LATT x"), " Error reading bad.ins: the LATT card, x" + latt},
        {changed("6.9196 14.5749", "6.9196 0"), " Error reading bad.ins: the CELL card, b = 0: a length must be above 0."},
        {changed("6.9196 14.5749", "6.9196 -14.575"),
         " Error reading bad.ins: the CELL card, b = -14.575: a length must be above 0."},
        {changed("90 90.637 90", "120 120 120"),
         " Error reading bad.ins: the CELL card, alpha, beta, gamma = 120 120 120: the angles leave no volume."},
        // The wavelength left out: no cell, and no displacement or distance computed on zeros.
        {changed("CELL 0.71073 ", "CELL "),
         "  !! No valid CELL card in bad.ins (wavelength and six cell parameters expected) !!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ASSERT_FALSE(c.content.empty());
        test_support::RunFolderWithEmptySettings dir;
        dir.write("CaTiO3.cif", kCaTiO3);
        dir.write("bad.ins", c.content);
        const RunResult r = dir.run(
            {}, "READ_CIF CaTiO3.cif\nREAD_INS bad.ins\nLST_ATOMS\nWRITE_CELL\nWRITE_SYM_OP\nCREATE_CIF out.cif\nEND\n");
        EXPECT_EQ(r.status, 0);
        const std::size_t at = r.out.find("Input command: READ_INS");
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string after = r.out.substr(at);
        std::vector<std::string> expected = {line(c.message),
                                             line("   !! No structure read from bad.ins: the model is left as it was !!")};
        expected.insert(expected.end(), kCifModel.begin(), kCifModel.end());
        EXPECT_TRUE(test_support::in_order(after, expected)) << r.out;
        // Nothing of the file: no atom of it, no cell report; the CIF written is the model before,
        // as without the read.
        for (const char* of_thpp : {"F1 ", "N8 ", ". CELL:", "14.5749", "P 1 21/n 1"})
            EXPECT_FALSE(test_support::holds(after, of_thpp)) << of_thpp << "\n" << r.out;
        const test_support::PlacedFiles placed = {{"CaTiO3.cif", kCaTiO3}, {"bad.ins", c.content}};
        const std::vector<std::string> tail = {"CREATE_CIF out.cif"};
        const test_support::SessionOutcome with =
            test_support::run_session(placed, {"READ_CIF CaTiO3.cif", "READ_INS bad.ins"}, tail);
        const test_support::SessionOutcome without = test_support::run_session(placed, {"READ_CIF CaTiO3.cif"}, tail);
        EXPECT_EQ(test_support::session_differences(with, without), "") << with.out;
        EXPECT_EQ(with.files.count("out.cif"), 1u) << with.out;
    }
}

// F2's continuation line removed: the card of F2 is named as cut, N8 after it is read as its own
// card, and the CIF written holds the 17 atoms read, N8 with its six U values.
TEST(ShelxDefects, ACardWithoutItsContinuationSwallowsNoOther) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("f2.ins", changed("0.03281 =\n -0.00250 -0.00502 -0.00279\n", "0.03281 =\n"));
    const RunResult r = dir.run({}, "READ_INS f2.ins\nLST_ATOMS\nWRITE_CELL\nWRITE_SYM_OP\nCREATE_CIF out.cif\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out, {line("  !! The card of atom F2 is cut: the atom is not read !!"),
                line("    2 N8   N      0.36220   0.66937   0.07644   1.00000   0.02115     4   1.00000   0.02801   0.01729"
                     "   0.01820  -0.00146   0.00220  -0.00038"),
                line(" >> Number of different atomic sites in the compound:      17"),
                line("     2   N8       N        0.36220   0.66937   0.07644   1.67012   1.00000    1.0000      4"),
                line("    17   C3       C        0.22193   0.43032   0.12983   1.68257   0.50000    0.5000      4"),
                line("                 .      b =       14.5749(2) A"), line("  >>> SYMMETRY OPERATORS FOR:  P 1 21/n 1 <<<"),
                line("   >> out.cif file has been created.")}))
        << r.out;
    ASSERT_TRUE(dir.has("out.cif")) << r.out;
    const std::string cif = dir.text("out.cif");
    EXPECT_TRUE(test_support::in_order(cif, {"F1   F      0.16726  0.42638 -0.23772  0.02817 Uani  1.00000",
                                             "N8   N      0.36220  0.66937  0.07644  0.02115 Uani  1.00000",
                                             "N8     0.02801   0.01729   0.01820  -0.00038   0.00220  -0.00146"}))
        << cif;
    EXPECT_FALSE(test_support::holds(cif, "\nF2 ")) << cif;
}

// The CELL keyword on a copy whose CELL card no crystal can have, or whose LATT code is no
// lattice: the cell and group of the CIF read before stay, and nothing is written from them as
// the file's.
TEST(ShelxDefects, TheCellKeywordRefusesTheHeadOfADefectiveCopy) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {changed("6.9196 14.5749", "6.9196 0"), " Error reading bad.ins: the CELL card, b = 0: a length must be above 0."},
        {changed("LATT 1", "LATT 9"),
         " Error reading bad.ins: the LATT card, 9 is no lattice code (1 to 7, or -1 to -7 without a centre of symmetry)."},
        {changed("LATT 1", "LATT"),
         " Error reading bad.ins: the LATT card, no lattice code is given (1 to 7, or -1 to -7 without a centre of "
         "symmetry)."},
    };
    for (const auto& [content, message] : cases) {
        SCOPED_TRACE(message);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("CaTiO3.cif", kCaTiO3);
        dir.write("bad.ins", content);
        const RunResult r =
            dir.run({}, "READ_CIF CaTiO3.cif\nCELL bad.ins\nWRITE_CELL\nWRITE_SYM_OP\nCREATE_CIF out.cif\nEND\n");
        EXPECT_EQ(r.status, 0);
        const std::string after = r.out.substr(r.out.find("Input command: CELL"));
        EXPECT_TRUE(test_support::in_order(
            after, {line(message), line("   !! No structure read from bad.ins: the model is left as it was !!"),
                    line("                 .      a =        5.3800(10) A"),
                    line("  >>> SYMMETRY OPERATORS FOR:  P b n m <<<")}))
            << r.out;
        EXPECT_FALSE(test_support::holds(after, "14.5749")) << r.out;
        // The CIF written is the model before, as without the refused cell.
        const test_support::PlacedFiles placed = {{"CaTiO3.cif", kCaTiO3}, {"bad.ins", content}};
        const std::vector<std::string> tail = {"CREATE_CIF out.cif"};
        const test_support::SessionOutcome with =
            test_support::run_session(placed, {"READ_CIF CaTiO3.cif", "CELL bad.ins"}, tail);
        const test_support::SessionOutcome without = test_support::run_session(placed, {"READ_CIF CaTiO3.cif"}, tail);
        EXPECT_EQ(test_support::session_differences(with, without), "") << with.out;
        EXPECT_EQ(with.files.count("out.cif"), 1u) << with.out;
    }
}

// The HFIX edit on a copy whose HFIX card, among the atoms, ends in "=" with no continuation
// line after it: the card moves before FVAR alone, without the "=" that FVAR would continue,
// and the atom card after it, N12 with its own continuation, stays among the atoms, so the
// edited file reads back with its 18 atoms.
TEST(ShelxDefects, TheHfixEditMovesNoAtomAfterACardWithoutItsContinuation) {
    const std::string n12 = "N12   4     0.25129  0.63888 -0.31966  11.00000  0.05489  0.03497  0.02311 =\n"
                            " 0.00384 -0.00181 -0.00450\n";
    test_support::RunFolderWithEmptySettings dir;
    dir.write("job.ins", changed(n12, "HFIX 43 C6 =\n" + n12));
    const RunResult r = dir.run({}, "READ_INS job.ins HFIX\nREAD_INS job.ins\nLST_ATOMS\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::string text = dir.text("job.ins");
    const std::string c6 = "C6    1     0.36454  0.63430  0.32066  11.00000  0.04896  0.02569  0.02000 =\n"
                           " -0.00456 -0.00017 -0.00449\n";
    // The HFIX card alone before FVAR, its only place; N12 whole after C6, as it was.
    const std::size_t hfix = text.find("\nHFIX 43 C6\nFVAR 0.35838 ");
    EXPECT_NE(hfix, std::string::npos) << text;
    EXPECT_EQ(text.find("HFIX"), hfix + 1) << text;
    EXPECT_NE(text.find(c6 + n12 + "PART 1\n"), std::string::npos) << text;
    EXPECT_TRUE(test_support::in_order(
        r.out, {line("    >    1 HFIX instructions have been relocated before the atoms list [job.ins file.]"),
                line(" >> Number of different atomic sites in the compound:      18")}))
        << r.out;
}
