// The most intense reflections and the difference of two reflection files, typed at the
// prompt of the real program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"

namespace {

using test_support::in_order;
using test_support::RunResult;
using Folder = test_support::RunFolderWithEmptySettings;

const char* const kData =
    "   1   1   1  100.00    2.00   1\n"
    "   2   0   0  250.50    5.00   1\n"
    "   2   2   0  987.65   10.00   2\n"
    "   3   1   1   -3.20    1.50   2\n"
    "   2   2   2   12.50    0.00   1\n"
    "   4   0   0   50.00   25.00   2\n"
    "   0   0   0    0.00    0.00   0\n";

TEST(SortListsRun, MostIntenseReflectionsOfTheFileRead) {
    Folder dir;
    dir.write("data.hkl", kData);
    const RunResult r = dir.run({}, "\nLIST_HKL_MAX 3\nFILE data.hkl\nLIST_HKL_MAX 3\nLIST_HKL_MAX\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"    !! FILE keyword mandatory for the most intensive reflections search procedure !!",
                                 "     List of most intensive reflections:", "   ",
                                 "       1     3   2   2   0  987.65   10.00",
                                 "       2     2   2   0   0  250.50    5.00",
                                 "       3     1   1   1   1  100.00    2.00",
                                 "    Warning: Argument(s) is(are) mandatory for LIST_HKL_MAX keyword ..."}))
        << r.out;
}

// The rank lines of the answer to one LIST_HKL_MAX line of the run.
std::vector<std::string> ranks_listed(const std::string& out, const std::string& line) {
    const std::string echo = ">> Input command: " + line + "\n";
    std::size_t from = out.find(echo);
    if (from == std::string::npos) return {"no answer to " + line};
    from += echo.size();
    const std::string answer = out.substr(from, out.find("> Enter keyword:", from) - from);
    std::vector<std::string> ranks;
    for (const std::string& l : test_support::lines_of(answer))
        if (l.size() == 42 && l.find_first_not_of(' ') == 7) ranks.push_back(l);
    return ranks;
}

TEST(SortListsRun, AsManyOfTheMostIntenseReflectionsAsAsked) {
    Folder dir;
    dir.write("data.hkl", kData);
    const RunResult r = dir.run({}, "\nFILE data.hkl\nLIST_HKL_MAX 3\nLIST_HKL_MAX 2\nLIST_HKL_MAX 0\nLIST_HKL_MAX 99\n"
                                    "LIST_HKL_MAX 1\nEND\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> all = {"       1     3   2   2   0  987.65   10.00",
                                          "       2     2   2   0   0  250.50    5.00",
                                          "       3     1   1   1   1  100.00    2.00",
                                          "       4     6   4   0   0   50.00   25.00",
                                          "       5     5   2   2   2   12.50    0.01",
                                          "       6     4   3   1   1   -3.20    1.50"};
    const auto first = [&all](std::size_t n) { return std::vector<std::string>(all.begin(), all.begin() + n); };
    EXPECT_EQ(ranks_listed(r.out, "LIST_HKL_MAX 3"), first(3)) << r.out;
    EXPECT_EQ(ranks_listed(r.out, "LIST_HKL_MAX 2"), first(2));
    EXPECT_EQ(ranks_listed(r.out, "LIST_HKL_MAX 0"), first(0));
    EXPECT_EQ(ranks_listed(r.out, "LIST_HKL_MAX 99"), all);
    EXPECT_EQ(ranks_listed(r.out, "LIST_HKL_MAX 1"), first(1));
}

TEST(SortListsRun, DifferenceOfTwoFilesNamedAsTyped) {
    Folder dir;
    dir.write("a.hkl", "   1   0   0  100.00    3.00   1\n   0   1   0   50.00    2.00   1\n");
    dir.write("b.hkl", "   0   1   0   40.00    1.50   1\n   1   0   0   90.00    4.00   1\n");
    const RunResult r = dir.run({}, "\nHKL_DIFF a.hkl b.hkl\nHKL_DIFF a.hkl HKL_diff.hkl\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(in_order(r.out, {"    >> HKL_diff.hkl file has been created.",
                                 "    >> HKL_diff.hkl cannot be one of the compared files !"}))
        << r.out;
    EXPECT_EQ(dir.text("HKL_diff.hkl"), "   1   0   0   10.00    5.00\n   0   1   0   10.00    2.50\n");
}

// The six spellings the help gives for the listing list the same reflections (a SHELX file
// and its reflections, read as a user would).
TEST(SortListsRun, EverySpellingOfTheListingListsTheSameReflections) {
    Folder dir;
    for (const char* name : {"thpp.ins", "thpp.hkl"})
        dir.write(name, test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/shelx/" + name));
    const char* const spellings[] = {"LIST_HKL_MAX", "LIST_HKL_FO_MAX", "HKL_MAX", "MAX", "LIST_F2_MAX", "F2_MAX"};
    std::string script = "\nREAD_INS thpp.ins\nFILE thpp.hkl\n";
    for (const char* k : spellings) script += std::string(k) + " 5\n";
    const RunResult r = dir.run({}, script + "END\n");
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> five = ranks_listed(r.out, "LIST_HKL_MAX 5");
    EXPECT_EQ(five, (std::vector<std::string>{"       1   196  -2   0   0 3811.79   22.92",
                                              "       2   199   2   0   0 3750.05   12.15",
                                              "       3   198   2   0   0 3505.60   25.00",
                                              "       4   200  -2   0   0 3278.67    8.89",
                                              "       5   195   2   0   0 3181.69   11.26"}))
        << r.out;
    for (const char* k : spellings) EXPECT_EQ(ranks_listed(r.out, std::string(k) + " 5"), five) << k;
}

}  // namespace
