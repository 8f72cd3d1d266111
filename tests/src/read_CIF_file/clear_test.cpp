// READ_CIF ... CLEAR: the copy without blank lines, its name beside the CIF, and a copy that
// cannot be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "src/read_CIF_file.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "tests/support/cif_syntax.h"

namespace {

using test_support::framed;
using test_support::read_file;
using test_support::write_file;

// Runs CLEAR_FILE on small files written into the test's folder and checks the name it hands back,
// the text of the copy and, where it matters, the console. The name goes in and comes out through
// one argument, so a single comparison shows whether it moved on to the copy or stayed with the
// input.
class ClearFileTest : public test_support::AppTest {
protected:
    std::string clear(std::string name) {
        CLEAR_FILE(name);
        return name;
    }
};

TEST_F(ClearFileTest, TheCopyLeavesOutEmptyAndBlankLines) {
    // At 300 characters this line shows that the copy neither cuts nor splits a long line.
    const std::string long_line(300, 'x');
    write_file("job.cif", "data_job\n\n   \n_cell_length_a   5.4(1)   \n\t\n" + long_line + "\n\n");
    EXPECT_EQ(clear("job.cif"), "job_cif");
    // Blank means spaces here: the line of three spaces goes, the line of two tabs stays. Spaces
    // at the end of the cell line are cut, those between name and value are kept.
    EXPECT_EQ(read_file("job_cif"), "data_job\n_cell_length_a   5.4(1)\n\t\n" + long_line + "\n");

    // A second run replaces the first copy.
    write_file("job.cif", "data_job\n\n_cell_length_b 6.5\n");
    EXPECT_EQ(clear("job.cif"), "job_cif");
    // The second text is shorter than the first, so anything left of the old copy would show at
    // the end.
    EXPECT_EQ(read_file("job_cif"), "data_job\n_cell_length_b 6.5\n");
    EXPECT_TRUE(IsValidCif("job_cif"));
    EXPECT_EQ(console(), "");
}

TEST_F(ClearFileTest, TheCopyIsNamedBesideTheFile) {
    struct Case {
        std::string input, copy;
    };
    std::filesystem::create_directories("run.1");
    std::filesystem::create_directories("dir");
    // The first dot of the file name becomes the underscore, hence a_b.cif and not a.b_cif. A dot
    // in the folder name does not count, and a file name without a dot gets the underscore in
    // front.
    for (const Case& c : std::vector<Case>{{"job.cif", "job_cif"},
                                           {"a.b.cif", "a_b.cif"},
                                           {"run.1/job.cif", "run.1/job_cif"},
                                           {"dir/job", "dir/_job"},
                                           {"job", "_job"}}) {
        SCOPED_TRACE(c.input);
        write_file(c.input, "data_x\n\n");
        // The blanks added to the input name reach neither the file that is read nor the name of
        // the copy.
        EXPECT_EQ(clear(c.input + "  "), c.copy);
        EXPECT_EQ(read_file(c.copy), "data_x\n");
    }
}

TEST_F(ClearFileTest, ACopyThatCannotBeMadeKeepsTheName) {
    write_file("job.cif", "data_job\n\n_a 1\n");
    // A folder stands where the copy would go.
    std::filesystem::create_directory("job_cif");
    EXPECT_EQ(clear("job.cif"), "job.cif");
    EXPECT_EQ(console(), framed("  !! Unable to create job_cif !!"));
    EXPECT_TRUE(std::filesystem::is_directory("job_cif"));
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(".")) left.insert(e.path().filename().string());
    // The listing would also show a partial or temporary file left behind by the failed copy.
    EXPECT_EQ(left, (std::set<std::string>{"job.cif", "job_cif"}));
}

}  // namespace
