// The command-file reader: the second pass over a command file, after the line-by-line pass
// through both interpreters, and the content checks at its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/src/app_fixture.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/read_CFL.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;

class CommandFileTest : public test_support::AppTest {
protected:
    // Both passes over the open file.
    void run_file(const std::string& text, bool first_pass = true) {
        test_support::write_file("job.txt", text);
        ASSERT_EQ(base::open_unit(READ_CFL::CFL_UNIT, "job.txt", base::OpenMode::Old), 0);
        if (first_pass) READ_CFL_INPUT_FILE(READ_CFL::CFL_UNIT);
        READ_INPUT_FILE_KEYWORDS(READ_CFL::CFL_UNIT);
        base::close_unit(READ_CFL::CFL_UNIT);
    }
};

TEST_F(CommandFileTest, EachCommandLineIsInterpretedOnce) {
    std::filesystem::create_directory("Sub");
    // A reflection file whose first line is a reflection: FILE takes it.
    test_support::write_file("Sub/Data.hkl", "   1   0   0  100.00    1.00\n");
    run_file("MODE\n  ! a remark\n# another\nFILE Sub/Data.hkl\n");
    EXPECT_TRUE(EXPERT_MODE);
    EXPECT_EQ(HKL_FILE, "Sub/Data.hkl");
    EXPECT_TRUE(KEYWORD_FILE);
    console();
    // A data keyword that is also a command keyword reaches the command arm in the second pass;
    // the missing file it names leaves the file in use.
    run_file("HKL 1 0 0\n");
    EXPECT_NE(console().find("      >>> 1.hkl does not exist !\n"), std::string::npos);
    EXPECT_TRUE(KEYWORD_FILE);
    EXPECT_EQ(HKL_FILE, "Sub/Data.hkl");
    run_file("hkl Sub/Data.hkl\n");
    EXPECT_EQ(HKL_FILE, "Sub/Data.hkl");
}

TEST_F(CommandFileTest, CommentsOnlyRecordNothing) {
    run_file("! one\n   # two\n\n", false);
    EXPECT_EQ(console(), "");
    EXPECT_FALSE(UNKNOWN_KEYWORD);
}

TEST_F(CommandFileTest, AFormulaWithoutZEndsTheProgram) {
    KEYWORD_CHEM = true;
    std::string out;
    EXPECT_TRUE(test_support::ends_program([&] { run_file("VER\n", false); }, out));
    // Without a beam the content sets the X-ray beam first.
    EXPECT_EQ(out, "   \n    >> ZUNIT keyword is missing ! \n   \n");

    // A content given with its Z, and a beam, goes on.
    KEYWORD_ZUNIT = true;
    KEYWORD_BEAM = true;
    KEYWORD_CONT = true;
    EXPECT_FALSE(test_support::ends_program([&] { run_file("VER\n", false); }));
    EXPECT_EQ(console(), "");
}

}  // namespace
