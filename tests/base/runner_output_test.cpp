/*
 * Runs real programs with their output sent to a file in a scratch folder, then checks both the
 * returned status and the file's text. A second test reads a small file through a numbered unit,
 * notes an offset, runs to the end and seeks back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Runner.h"
#include "base/Units.h"
#include "temp_folder.h"

namespace {

TEST(RunnerOutput, StandardOutputGoesIntoTheFile) {
    test_support::TempFolder tmp;
    const std::string out = tmp.file("out");
    EXPECT_EQ(base::run_program_to_file({"sh", "-c", "printf 'a b\\n'; exit 3"}, out), 3);
    EXPECT_EQ(test_support::read_file(out), "a b\n");
    EXPECT_EQ(base::run_program_to_file({"printf", "x"}, out), 0);
    EXPECT_EQ(test_support::read_file(out), "x");  // truncated first
    EXPECT_EQ(base::run_program_to_file({"no-such-program-mirvante-test"}, out), -1);

    // A symbolic link at the output path is not followed: its target stays as it was.
    const std::string target = tmp.file("target"), link = tmp.file("link");
    test_support::write_file(target, "keep");
    std::filesystem::create_symlink(target, link);
    EXPECT_EQ(base::run_program_to_file({"printf", "y"}, link), -1);
    EXPECT_EQ(test_support::read_file(target), "keep");
}

TEST(UnitOffsets, TellThenSeekComesBackToTheRecord) {
    test_support::TempFolder tmp;
    const std::string f = tmp.file("lines");
    test_support::write_file(f, "one\r\ntwo\nthree\n");
    ASSERT_EQ(base::open_unit(41, f, base::OpenMode::Old), 0);
    std::string line;
    base::read_line(41, line);
    const std::int64_t at_two = base::tell_unit(41);
    // "one\r\n" takes 5 bytes, so the offset counts the carriage return as well as the line feed.
    EXPECT_EQ(at_two, 5);
    base::read_line(41, line);
    base::read_line(41, line);
    EXPECT_LT(base::read_line(41, line), 0);
    // The seek must work even after a read has hit the end of the file.
    ASSERT_EQ(base::seek_unit(41, at_two), 0);
    ASSERT_EQ(base::read_line(41, line), 0);
    EXPECT_EQ(line, "two");
    base::close_unit(41);
    EXPECT_EQ(base::tell_unit(41), -1);
}

}  // namespace
