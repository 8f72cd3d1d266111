// Console and log output, keyboard input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "base/Console.h"
#include "base/Stop.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"

namespace fs = std::filesystem;

namespace {

class IoConsoleTest : public test_support::InTempFolderTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        base::console::set_output(&out_);
        base::console::set_input(&in_);
        MIRVANTE_MODULE::CREATE_LOG_file = true;
        GLOBAL_VARIABLES::MANUAL_OUTPUT = false;
        GLOBAL_VARIABLES::IER = 0;
    }
    void TearDown() override {
        base::close_all_units();
        base::console::end_pending();
        base::console::set_output(nullptr);
        base::console::set_input(nullptr);
    }
    void open_log(const std::string& name = "mirvante.log") {
        ASSERT_EQ(base::open_unit(IO_MODULE::LOG_UNIT, name, base::OpenMode::Replace), 0);
    }
    std::string console() {
        base::console::flush();
        return out_.str();
    }
    // Closes unit 2 and returns what reached the file.
    std::string log(const std::string& name = "mirvante.log") {
        base::close_unit(IO_MODULE::LOG_UNIT);
        return test_support::read_file(dir_.file(name));
    }
    void type(const std::string& keyboard) {
        in_.str(keyboard);
        in_.clear();
    }

    std::ostringstream out_;
    std::istringstream in_;
};

TEST_F(IoConsoleTest, WritersLayOutConsoleAndLogLines) {
    open_log();
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("    ");
    IO_MODULE::WRITE_INFO("Cell read");
    IO_MODULE::WRITE_INFO_ADJUSTL("SYMM -X,Y,Z");
    IO_MODULE::WRITE_INFO_ADJUSTL("");
    IO_MODULE::WRITE_INFO_ADVANCE("col1");
    IO_MODULE::WRITE_INFO_ADVANCE("  ");
    EXPECT_EQ(console(),
              "   \n"
              "   \n"
              "  Cell read\n"
              "  SYMM -X,Y,Z\n"
              " \n"
              "col1\n"
              " \n");
    EXPECT_EQ(log(),
              "  \n"
              "      \n"
              "  Cell read\n"
              "SYMM -X,Y,Z\n"
              " \n"
              "col1\n"
              " \n");
    EXPECT_EQ(GLOBAL_VARIABLES::IER, 0);
}

TEST_F(IoConsoleTest, UntrimmedBufferKeepsItsTrailingBlanks) {
    open_log();
    const std::string buffer = "Reflections: 12" + std::string(512 - 15, ' ');
    IO_MODULE::WRITE_INFO(buffer);
    EXPECT_EQ(console(), "  " + buffer + "\n");
    EXPECT_EQ(log(), "  " + buffer + "\n");
}

TEST_F(IoConsoleTest, NonAdvancingLineIsContinuedByTheNextWriter) {
    open_log();
    IO_MODULE::WRITE_INFO_NO_ADVANCE("ab");
    IO_MODULE::WRITE_INFO_NO_ADVANCE("cd");
    IO_MODULE::WRITE_INFO("x");
    // A blank text moves ten columns; the blanks appear because text follows.
    IO_MODULE::WRITE_INFO_NO_ADVANCE("Reading");
    IO_MODULE::WRITE_INFO_NO_ADVANCE("");
    IO_MODULE::WRITE_INFO_NO_ADVANCE("...");
    IO_MODULE::WRITE_INFO_ADVANCE("done");
    const std::string expected = "abcd  x\nReading" + std::string(10, ' ') + "...done\n";
    EXPECT_EQ(console(), expected);
    EXPECT_EQ(log(), expected);
}

TEST_F(IoConsoleTest, NothingReachesUnitTwoUnlessSwitchedOnAndOpen) {
    // Logging on, log not open yet: console only, and no file appears.
    IO_MODULE::WRITE_INFO("early");
    IO_MODULE::WRITE_INFO_NO_ADVANCE("a");
    IO_MODULE::WRITE_INFO_ADVANCE("b");
    IO_MODULE::WRITE_INFO_ADJUSTL("c");
    EXPECT_EQ(console(), "  early\nab\n  c\n");
    EXPECT_TRUE(fs::is_empty(dir_.path()));

    // Log open but both switches off.
    open_log();
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    IO_MODULE::WRITE_INFO("quiet");
    IO_MODULE::WRITE_INFO_ADJUSTL("quiet");
    EXPECT_EQ(log(), "");

    // Another file (a keyword-list dump) on unit 2: the writers leave it alone.
    MIRVANTE_MODULE::CREATE_LOG_file = true;
    ASSERT_EQ(base::open_unit(IO_MODULE::LOG_UNIT, "keywords.txt", base::OpenMode::Replace), 0);
    IO_MODULE::WRITE_INFO("not copied");
    EXPECT_EQ(log("keywords.txt"), "");
}

TEST_F(IoConsoleTest, ManualTextFileReceivesOnlyWriteInfoLines) {
    MIRVANTE_MODULE::CREATE_LOG_file = false;
    GLOBAL_VARIABLES::MANUAL_OUTPUT = true;
    // Opened in another case than the one the writer asks for.
    open_log("MIRVANTE_manual.txt");
    IO_MODULE::WRITE_INFO("KEYWORD CELL");
    IO_MODULE::WRITE_INFO_ADJUSTL("variant");
    IO_MODULE::WRITE_INFO_ADVANCE("variant");
    IO_MODULE::WRITE_INFO_NO_ADVANCE("variant");
    IO_MODULE::WRITE_INFO("");
    EXPECT_EQ(log("MIRVANTE_manual.txt"), "  KEYWORD CELL\n  \n");
    EXPECT_EQ(console(), "  KEYWORD CELL\n  variant\nvariant\nvariant   \n");
}

TEST_F(IoConsoleTest, FailedLogWriteNamesTheFileAndStops) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    for (const std::string name : {"mirvante.log", "MIRVANTE_manual.txt"}) {
        SCOPED_TRACE(name);
        fs::create_symlink("/dev/full", dir_.file(name));
        GLOBAL_VARIABLES::MANUAL_OUTPUT = true;
        ASSERT_EQ(base::open_unit(IO_MODULE::LOG_UNIT, name, base::OpenMode::Append), 0);
        out_.str("");
        EXPECT_THROW(IO_MODULE::WRITE_INFO("first message"), base::ProgramStop);
        EXPECT_NE(GLOBAL_VARIABLES::IER, 0);
        // What reached the file is said to stop short of the run.
        EXPECT_EQ(console(), "  first message\n"
                             "  !! " + name + " cannot be written (No space left on device): it is cut short !!\n"
                             "  Unable to write in " + name +
                             " file. Please check permissions in the current folder !\n"
                             "  Program will be stopped !\n");
        base::close_all_units();
        fs::remove(dir_.file(name));
    }
}

TEST_F(IoConsoleTest, ReadInputLineSkipsBlankLinesAndKeepsALongLineWhole) {
    const std::string long_line = std::string(255, 'a') + "bcdef" + std::string(40, 'z');
    type("\n   \n\nCELL 5.4\n\t\n \t \n" + long_line + "\r\nshort\r\n");
    std::string s;
    IO_MODULE::READ_INPUT_LINE(s);
    EXPECT_EQ(GLOBAL_VARIABLES::IER, 0);
    EXPECT_EQ(s, "CELL 5.4" + std::string(248, ' '));
    // A line of tabs and blanks is an empty line too.
    IO_MODULE::READ_INPUT_LINE(s);
    // Whole, for its reader to refuse: a cut line would pass for another.
    EXPECT_EQ(s, long_line);
    IO_MODULE::READ_INPUT_LINE(s);
    EXPECT_EQ(s, "short" + std::string(251, ' '));
    EXPECT_EQ(GLOBAL_VARIABLES::IER, 0);
    IO_MODULE::READ_INPUT_LINE(s);
    EXPECT_NE(GLOBAL_VARIABLES::IER, 0);
    EXPECT_EQ(console(), "");
}

TEST_F(IoConsoleTest, EndOfInputAfterBlankLinesIsReported) {
    type("\n  \n");
    std::string s;
    IO_MODULE::READ_INPUT_LINE(s);
    EXPECT_NE(GLOBAL_VARIABLES::IER, 0);
    EXPECT_EQ(console(), "");
}

}  // namespace

namespace {

// Held lines reach neither the console nor the log until shown, then each as its writer lays it
// out, in their order; a holder inside another holds nothing of its own, and lines held but not
// shown go unseen.
TEST_F(IoConsoleTest, HeldLinesAreWrittenOnlyWhenShown) {
    open_log();
    {
        IO_MODULE::HeldLines held;
        IO_MODULE::WRITE_INFO_FRAMED("refused");
        {
            IO_MODULE::HeldLines inner;
            IO_MODULE::WRITE_INFO_NO_ADVANCE("part");
            inner.show();
        }
        IO_MODULE::WRITE_INFO_ADVANCE(" end");
        EXPECT_EQ(console(), "");
        held.show();
    }
    {
        IO_MODULE::HeldLines dropped;
        IO_MODULE::WRITE_INFO("unseen");
    }
    IO_MODULE::WRITE_INFO("after");
    EXPECT_EQ(console(), "   \n  refused\n   \npart end\n  after\n");
    EXPECT_EQ(log(), "  \n  refused\n  \npart end\n  after\n");
}

// A refusal is laid out as WRITE_INFO lays its line out and fails the step running; a remark is
// laid out the same and fails nothing, whatever its words.
TEST_F(IoConsoleTest, ARefusalFailsItsStepAndARemarkNone) {
    open_log();
    {
        const base::StepRecord step;
        IO_MODULE::REMARK("!! 3 rows skipped, the others read !!");
        IO_MODULE::REMARK_FRAMED("!! a remark !!");
        EXPECT_EQ(step.result(), base::StepResult::Done);
    }
    {
        const base::StepRecord step;
        IO_MODULE::REFUSE("!! x.hkl not read !!");
        EXPECT_EQ(step.result(), base::StepResult::NotDone);
    }
    {
        const base::StepRecord step;
        IO_MODULE::REFUSE_FRAMED("> Unknown FOO keyword !");
        EXPECT_EQ(step.result(), base::StepResult::NotDone);
    }
    EXPECT_EQ(console(), "  !! 3 rows skipped, the others read !!\n   \n  !! a remark !!\n   \n  !! x.hkl not read !!\n   \n"
                         "  > Unknown FOO keyword !\n   \n");
    EXPECT_EQ(log(), "  !! 3 rows skipped, the others read !!\n  \n  !! a remark !!\n  \n  !! x.hkl not read !!\n  \n"
                     "  > Unknown FOO keyword !\n  \n");
}

// A refusal said while the lines are held is held with them: dropped, it fails nothing (the step
// tried was taken); shown, it fails the step then.
TEST_F(IoConsoleTest, AHeldRefusalFailsTheStepOnlyWhenShown) {
    {
        const base::StepRecord step;
        {
            IO_MODULE::HeldLines dropped;
            IO_MODULE::REFUSE("!! unseen !!");
        }
        EXPECT_EQ(step.result(), base::StepResult::Done);
    }
    const base::StepRecord step;
    IO_MODULE::HeldLines held;
    IO_MODULE::REFUSE("!! shown !!");
    EXPECT_EQ(step.result(), base::StepResult::Done);
    held.show();
    EXPECT_EQ(step.result(), base::StepResult::NotDone);
    EXPECT_EQ(console(), "  !! shown !!\n");
}

}  // namespace
