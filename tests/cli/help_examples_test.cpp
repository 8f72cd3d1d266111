// The help's own examples run as a user copies them: CLONE's example clones its fragment onto
// the starting atom it names, and each example of MAT is a matrix the keyword takes; the one
// notation MAT refuses (a negative determinant, as -I gives) is said in its help, not offered.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/Stop.h"
#include "cli_run.h"

namespace {

using test_support::RunResult;

// The example lines of a keyword's help, as HELP prints them.
std::vector<std::string> help_examples(const std::string& keyword) {
    test_support::RunFolderWithEmptySettings dir;
    const RunResult help = dir.run({}, "HELP " + keyword + "\nEND\n");
    std::vector<std::string> examples;
    std::istringstream in(help.out);
    bool within = false;
    for (std::string line; std::getline(in, line);) {
        const std::size_t label = line.find(". example");
        if (label != std::string::npos && label < 10) {
            within = true;
            line = line.substr(line.find(':', label) + 1);
        } else if (!within || line.find_first_not_of(' ') < 20 || line.find_first_not_of(' ') == std::string::npos) {
            within = false;
            continue;
        }
        const std::size_t from = line.find_first_not_of(' ');
        if (from != std::string::npos) examples.push_back(line.substr(from));
    }
    return examples;
}

TEST(HelpExamples, CloneCopiesItsFragmentOntoTheStartingAtomItsExampleNames) {
    const std::vector<std::string> examples = help_examples("CLONE");
    ASSERT_EQ(examples, std::vector<std::string>{"CLONE C1 C2 C3 C4 C5 C6 C11"});
    // A ring of six atoms and the atom the copy starts on.
    const std::array<std::array<double, 3>, 7> at = {{{0.10, 0.20, 0.30},
                                                      {0.22, 0.21, 0.30},
                                                      {0.28, 0.32, 0.31},
                                                      {0.22, 0.43, 0.32},
                                                      {0.10, 0.42, 0.32},
                                                      {0.04, 0.31, 0.31},
                                                      {0.55, 0.60, 0.70}}};
    const std::array<std::string, 7> labels = {"C1", "C2", "C3", "C4", "C5", "C6", "C11"};
    std::string model = "CELL 10 11 12 90 90 90\nSPGR P 1\n";
    for (std::size_t k = 0; k < at.size(); ++k) {
        std::ostringstream line;
        line << "ATOM " << labels[k] << " C " << at[k][0] << " " << at[k][1] << " " << at[k][2] << "\n";
        model += line.str();
    }
    test_support::RunFolderWithEmptySettings dir;
    dir.write("job.cfl", model + examples.front() + "\n");
    const RunResult r = dir.run({"job.cfl"}, "");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("    . Cloned fragment starting point: C11"), std::string::npos) << r.out;
    // Each copied atom is its model atom moved by C11 - C1.
    for (std::size_t k = 0; k < 6; ++k) {
        std::smatch m;
        const std::regex row(labels[k] + R"(b\s+(-?[0-9.]+)\s+(-?[0-9.]+)\s+(-?[0-9.]+))");
        ASSERT_TRUE(std::regex_search(r.out, m, row)) << labels[k] << "\n" << r.out;
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(std::stod(m[c + 1]), at[k][c] + at[6][c] - at[0][c], 6e-6) << labels[k] << " " << c;
    }
}

TEST(HelpExamples, EveryExampleOfMatIsAMatrixTheKeywordTakes) {
    const std::vector<std::string> examples = help_examples("MAT");
    ASSERT_GE(examples.size(), 10u);
    for (const std::string& example : examples) {
        SCOPED_TRACE(example);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("job.cfl", "CELL 10 11 12 90 100 90\n" + example + "\n");
        const RunResult r = dir.run({"job.cfl"}, "");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("refused"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Matrix determinant"), std::string::npos) << r.out;
        EXPECT_EQ(example.find("-I"), std::string::npos);
    }
    // The inversion, which the help names as refused, is refused with its reason.
    test_support::RunFolderWithEmptySettings dir;
    dir.write("job.cfl", "CELL 10 11 12 90 100 90\nMAT -I\n");
    const RunResult r = dir.run({"job.cfl"}, "");
    EXPECT_EQ(r.status, base::FAILED_RUN_STATUS);
    EXPECT_NE(r.out.find("the new axes would be left-handed"), std::string::npos) << r.out;
}

}  // namespace
