// The keyword list reached without its keys file, and the command-log line.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/Clock.h"
#include "base/Stop.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "src/write_mod.h"

namespace {

class VersionHelp : public test_support::AppTest {};

TEST_F(VersionHelp, KeysListWithoutItsFileHasNoClosingLine) {
    // The listing is printed before the program stop is thrown, so the console still holds its
    // keywords. The closing line would come after the stop and never appears.
    EXPECT_THROW(WRITE_KEYWORD(), base::ProgramStop);
    const std::string out = console();
    EXPECT_TRUE(test_support::holds(out, "       . ZUNIT\n"));
    EXPECT_FALSE(test_support::holds(out, "keys stored in"));
}

TEST_F(VersionHelp, CommandLogLinesAccumulate) {
    // A fixed clock gives both lines the same known stamp.
    base::set_clock_override(base::DateTime{2026, 6, 5, 7, 8, 9});
    // Trailing blanks are cut but the leading one stays, hence two spaces after MIRVANTE. The
    // second call appends, and an empty command still makes a line.
    WRITE_MIRVANTE_CMD_LOG(" SEQ=run.SEQ   ");
    WRITE_MIRVANTE_CMD_LOG("");
    std::ifstream in("mirvante_cmd.log");
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "05-06-2026 at 07:08:09          MIRVANTE  SEQ=run.SEQ\n"
                       "05-06-2026 at 07:08:09          MIRVANTE \n");
}

}  // namespace
