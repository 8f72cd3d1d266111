// The folder test and the date-and-time stamp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/Clock.h"
#include "base/Units.h"
#include "zanf/PathDate_Tools.h"

namespace {

namespace fs = std::filesystem;

TEST(CheckDirectory, SeparatorsAndBlanksDoNotChangeTheAnswer) {
    // The process id in the name keeps two runs on one machine from using, and finally removing,
    // the same folder.
    const fs::path d = fs::temp_directory_path() / ("pathdate_" + std::to_string(::getpid()));
    fs::create_directories(d);
    const std::string s = d.string();
    // Trailing separators of both kinds and trailing blanks are ignored. A path with nothing else
    // left is no folder, except "/", the root: "\" alone gives false.
    const struct {
        std::string path;
        bool exists;
    } cases[] = {{s, true},           {s + "/", true}, {s + "\\", true}, {s + "   ", true}, {s + "/\\  ", true},
                 {"/", true},         {s + "/missing", false},           {s + "/missing\\", false},
                 {"", false},         {"   ", false},                    {"\\", false}};
    for (const auto& c : cases) EXPECT_EQ(PathDate_Tools::Check_Directory(c.path), c.exists) << '"' << c.path << '"';
    // A file is not a folder; a path beyond 512 characters is cut before the test.
    std::ofstream(d / "file") << "x";
    EXPECT_FALSE(PathDate_Tools::Check_Directory(s + "/file"));
    // 512 characters in folders of at most 200.
    std::string deep = s + "/" + std::string(200, 'q') + "/" + std::string(200, 'r') + "/";
    // Fills the path up to exactly 512 characters, so that "/more" lies wholly beyond the cut.
    // With s of 20 characters the text so far has 423, and 89 are added.
    deep += std::string(512 - deep.size(), 's');
    // The same argument gives false here and true once the folders exist, although "more" is never
    // made: the answer comes from the first 512 characters.
    EXPECT_FALSE(PathDate_Tools::Check_Directory(deep + "/more"));
    fs::create_directories(deep);
    EXPECT_TRUE(PathDate_Tools::Check_Directory(deep + "/more"));
    fs::remove_all(d);
}

class DateTimeStamp : public ::testing::Test {
protected:
    // The override outlives a test, so it is lifted here, which also happens after a failed
    // ASSERT.
    void TearDown() override { base::set_clock_override(std::nullopt); }
};

TEST_F(DateTimeStamp, UnitAndTextFormsOfOneReading) {
    base::set_clock_override(base::DateTime{2026, 3, 5, 9, 7, 3, 250});
    // The full stamp has 40 characters: a shorter string cuts it, a longer one is filled with
    // blanks.
    const struct {
        std::size_t length;
        std::string expected;
    } cases[] = {{40, "#   Date: 05/03/2026  Time: 09:07:03.250"},
                 {30, "#   Date: 05/03/2026  Time: 09"},
                 {180, "#   Date: 05/03/2026  Time: 09:07:03.250" + std::string(140, ' ')}};
    for (const auto& c : cases) {
        // The 'x' filling shows up wherever the stamp or its padding fails to overwrite the
        // string.
        std::string stamp(c.length, 'x');
        PathDate_Tools::Date_Time_Stamp(std::nullopt, &stamp);
        EXPECT_EQ(stamp, c.expected);
    }

    const fs::path f = fs::temp_directory_path() / ("stamp_" + std::to_string(::getpid()) + ".txt");
    ASSERT_EQ(base::open_unit(71, f.string(), base::OpenMode::Replace), 0);
    std::string stamp(40, ' ');
    PathDate_Tools::Date_Time_Stamp(71, &stamp);
    // Closed before the file is read back, so that no output is still waiting in the unit.
    base::close_unit(71);
    std::ifstream in(f);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "\n => Date: 05/03/2026  Time: 09:07:03.250\n");
    EXPECT_EQ(stamp, "#   Date: 05/03/2026  Time: 09:07:03.250");
    fs::remove(f);

    base::set_clock_override(base::DateTime{2026, 12, 31, 0, 0, 0, 0});
    PathDate_Tools::Date_Time_Stamp(std::nullopt, &stamp);
    EXPECT_EQ(stamp, "#   Date: 31/12/2026  Time: 00:00:00.000");
    // Neither argument: only the clock is read; an unconnected unit drops the write.
    PathDate_Tools::Date_Time_Stamp();
    PathDate_Tools::Date_Time_Stamp(72);
}

}  // namespace
