// Whole-program runs of the words the help gives as identical keywords: each one typed at the
// prompt, or read from a command file, gives what the keyword it stands for gives, and the
// prompts and option words the help shows (a UNIT line after SFAC, UPDATE after the axis
// notation of MAT) are taken.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const std::string kModel =
    "CELL 5.64 5.64 5.64 90 90 90\nSPGR F m -3 m\nATOM Na NA 0 0 0 0.5\nATOM Cl CL 0.5 0.5 0.5 0.6\n";

std::string echo(const std::string& line) { return "      >> Input command: " + line; }

// What the run printed for the line typed: from its echo to the next prompt, the echo left out.
std::string answer(const std::string& out, const std::string& line) {
    const std::string mark = echo(line) + "\n";
    const std::size_t from = out.find(mark);
    if (from == std::string::npos) return "<no " + line + ">";
    const std::size_t start = from + mark.size();
    return out.substr(start, out.find(" > Enter keyword: ", start) - start);
}

std::string base_upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TEST(KeywordAliases, EveryHelpAliasGivesWhatItsKeywordGives) {
    struct Case {
        std::string alias, keyword;
    };
    const std::vector<Case> cases = {
        {"WRITE_UIJ", "WRITE_ADP"},
        {"OUTPUT_BEAM", "WRITE_BEAM"},
        {"OUTPUT_INCIDENT_BEAM", "WRITE_BEAM"},
        {"SG_INFO_EXTI", "SG_ALL"},
        {"SP_INFO_EXTI", "SG_ALL"},
        {"SG_EXTI_INFO", "SG_ALL"},
        {"SP_EXTI_INFO", "SG_ALL"},
        {"LIST_EXTINCTIONS", "SG_EXTI"},
        {"LIST_SPACE_GROUP_EXINCTIONS", "SPACE_GROUP_EXTINCTIONS"},
        {"SINTHETA/WAVE 0.3", "STL 0.3"},
        {"SINTHETA/LAMBDA 0.3 0.45", "STL 0.3 0.45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alias);
        Folder dir;
        const RunResult r = dir.run({}, kModel + c.keyword + "\n" + c.alias + "\nxx\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.find("keyword !"), std::string::npos) << r.out;
        const std::string expected = answer(r.out, c.keyword);
        // Each one lists something: the atoms, the beam, the group, the values.
        EXPECT_GT(test_support::lines_of(expected).size(), 3u) << expected;
        EXPECT_EQ(answer(r.out, c.alias), expected) << r.out;
    }
}

// A slash inside a keyword is no end of it: typed in small letters, quoted, or read from a
// command file, SINTHETA/LAMBDA converts its values as STL does.
TEST(KeywordAliases, AKeywordWithASlashIsOneWordWhereverItIsRead) {
    Folder dir;
    const RunResult typed = dir.run({}, "STL 0.25\nsintheta/lambda 0.25\n'SINTHETA/WAVE' 0.25\nxx\n");
    EXPECT_EQ(typed.out.find("keyword !"), std::string::npos) << typed.out;
    const std::string expected = answer(typed.out, "STL 0.25");
    EXPECT_NE(expected.find("          0.25000        3.14159        2.00000        0.50000"), std::string::npos) << expected;
    EXPECT_EQ(answer(typed.out, "SINTHETA/LAMBDA 0.25"), expected);
    EXPECT_EQ(answer(typed.out, "'SINTHETA/WAVE' 0.25"), expected);

    dir.write("job.cfl", "SINTHETA/LAMBDA 0.25\nEND\n");
    const RunResult file = dir.run({"job.cfl"}, "");
    EXPECT_EQ(file.status, 0);
    EXPECT_EQ(file.out.find("keyword !"), std::string::npos) << file.out;
    EXPECT_NE(file.out.find("          0.25000        3.14159        2.00000        0.50000"), std::string::npos) << file.out;
}

// The line the help shows for the UNIT prompt, "UNIT 24 24", is taken as the bare values are.
TEST(KeywordAliases, TheUnitPromptTakesTheLineTheHelpShows) {
    for (const std::string unit : {"24 24", "UNIT 24 24", "unit 24, 24", "UNIT= 24 24"}) {
        SCOPED_TRACE(unit);
        Folder dir;
        const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nSFAC C H\n" + unit + "\nxx\n");
        EXPECT_EQ(r.out.find("Wrong format for UNIT line"), std::string::npos) << r.out;
        EXPECT_TRUE(in_order(r.out, {"    > Enter UNIT values:  ", "         C              11.43",
                                     "         H              11.43"}))
            << r.out;
    }
    // A word that only begins so is no UNIT word: the line is refused and nothing is computed.
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nSFAC C H\nUNITS 24 24\nxx\n");
    EXPECT_NE(r.out.find(" ! Wrong format for UNIT line !"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Atomic density"), std::string::npos) << r.out;
}

// UPDATE and NO_UPDATE after the axis, lattice-pair and one-word notations are option words,
// not a part of the matrix: MAT C A B UPDATE is MAT C A B.
TEST(KeywordAliases, MatTakesItsOptionWordsAfterEveryNotation) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"MAT C A B UPDATE", "MAT C A B"}, {"MAT -C B A update", "MAT -C B A"},
        {"MAT F P UPDATE", "MAT F P"},     {"MAT FP UPDATE", "MAT FP"},
        {"MAT #4 UPDATE", "MAT #4"},
    };
    for (const auto& [with_word, without] : cases) {
        SCOPED_TRACE(with_word);
        Folder a;
        Folder b;
        const RunResult ra = a.run({}, kModel + with_word + "\nWRITE_CELL\nxx\n");
        const RunResult rb = b.run({}, kModel + without + "\nWRITE_CELL\nxx\n");
        EXPECT_EQ(ra.out.find("Warning"), std::string::npos) << ra.out;
        const std::string expected = answer(rb.out, without);
        EXPECT_NE(expected.find("Matrix determinant"), std::string::npos) << expected;
        EXPECT_EQ(answer(ra.out, base_upper(with_word)), expected);
        EXPECT_EQ(answer(ra.out, "WRITE_CELL"), answer(rb.out, "WRITE_CELL"));
    }
    // NO_UPDATE keeps the cell in use, UPDATE replaces it.
    Folder dir;
    const RunResult r = dir.run({}, "CELL 5 6 7 90 90 90\nMAT C A B NO_UPDATE\nWRITE_CELL\nMAT C A B UPDATE\nWRITE_CELL\nxx\n");
    const std::string kept = answer(r.out, "WRITE_CELL");
    EXPECT_NE(kept.find("5.0000"), std::string::npos) << r.out;
    const std::size_t second = r.out.rfind(echo("WRITE_CELL"));
    ASSERT_NE(second, std::string::npos);
    const std::string changed = answer(r.out.substr(second), "WRITE_CELL");
    EXPECT_NE(changed, kept) << r.out;
    EXPECT_NE(changed.find("7.0000"), std::string::npos) << changed;
}
