// The laboratory identifier drawn from the installation's counter file, the team codes, the
// staff list, and the cell check before the cell items of a CIF.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Env.h"
#include "base/Text.h"
#include "src/create_CIF.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;

namespace {

using test_support::framed;
using test_support::read_file;
using test_support::write_file;

// The current folder is "root/work"; the installation folder "root/install" (MIRVANTE).
class TolvaId : public test_support::AppTest {
protected:
    // The folders must exist before the test enters "work", and the MIRVANTE override must be in
    // place before installation_folder() is asked for the path. From "work", the sample's file is
    // "../TOLVA_ID", which is the same file as sample_file().
    void SetUp() override {
        AppTest::SetUp();
        std::filesystem::create_directory(dir_.file("work"));
        std::filesystem::create_directory(dir_.file("install"));
        // The optional lets the stay in "work" begin here, after the folder is made, and end at a
        // chosen point in TearDown.
        in_work_.emplace(dir_.file("work"));
        base::set_env_override("MIRVANTE", dir_.file("install"));
        MIRVANTE_MODULE::MIRVANTE.folder = installation_folder();
        // The year 2021 agrees with the "21-" of the ids the tests pass in.
        EXPERIMENT.EXPERIMENT_DATE = "29/01/2021";
    }
    void TearDown() override {
        // The stay in "work" ends before the base teardown runs, in the reverse order of SetUp.
        in_work_.reset();
        AppTest::TearDown();
    }
    std::string counter() const { return dir_.file("install") + "/TOLVA_ID"; }
    std::string sample_file() const { return dir_.file("TOLVA_ID"); }
    std::optional<test_support::InFolder> in_work_;
};

TEST_F(TolvaId, NextNumberOfTheCounter) {
    struct Case {
        std::string counter, passed, expected;
    };
    // A counter of the same year goes up by one and keeps four digits, so 0009 becomes 0010. A
    // counter of another year starts again at 0001. The last case shows that only the first line
    // is read and that a carriage return does not disturb it.
    const std::vector<Case> cases = {{"21-0041", "21-xxxx", "21-0042"},
                                     {"21-0009", "21-xxxx", "21-0010"},
                                     {"21-0999", "21-xxxx", "21-1000"},
                                     {"19-0417", "21-xxxx", "21-0001"},
                                     {"08-0417\r\nold line", "21-xxxx", "21-0001"}};
    for (const Case& c : cases) {
        // Without this the sample's file of the previous case would supply the id and no number
        // would be drawn.
        std::filesystem::remove(sample_file());
        write_file(counter(), c.counter + "\n");
        std::string id = c.passed;
        // Empties the captured console, so that the check below sees the output of this draw
        // alone.
        console();
        GET_TOLVA_ID(id);
        EXPECT_EQ(id, c.expected) << c.counter;
        EXPECT_EQ(read_file(sample_file()), c.expected + "\n");
        // The counter is replaced whole: the "old line" of the last case is gone afterwards.
        EXPECT_EQ(read_file(counter()), c.expected + "\n");
        EXPECT_EQ(console(), "");
    }
    // A year below 10 keeps its leading zero.
    std::filesystem::remove(sample_file());
    EXPERIMENT.EXPERIMENT_DATE = "13/02/2009";
    write_file(counter(), "08-0003\n");
    std::string id = "09-xxxx";
    GET_TOLVA_ID(id);
    EXPECT_EQ(id, "09-0001");
    // No temporary file is left beside either file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.file("install")), {}), 1);
}

TEST_F(TolvaId, TheSampleFileWinsAndMissingFilesChangeNothing) {
    write_file(counter(), "21-0041\n");
    write_file(sample_file(), "free text\n");
    // The id is both input and output. It is set again before each call, so that a call that does
    // nothing cannot pass on the result of the one before.
    std::string id = "21-xxxx";
    GET_TOLVA_ID(id);
    // The text of the sample's file is taken as it is, without its line end and without a check of
    // its form.
    EXPECT_EQ(id, "free text");
    EXPECT_EQ(read_file(counter()), "21-0041\n");
    // The sample's file found without regard to case.
    std::filesystem::rename(sample_file(), dir_.file("tolva_id"));
    id = "21-xxxx";
    GET_TOLVA_ID(id);
    EXPECT_EQ(id, "free text");
    std::filesystem::remove(dir_.file("tolva_id"));
    std::filesystem::remove(counter());
    id = "21-xxxx";
    GET_TOLVA_ID(id);
    EXPECT_EQ(id, "21-xxxx");
    EXPECT_FALSE(std::filesystem::exists(sample_file()));
}

TEST_F(TolvaId, CountersThatGiveNoNumber) {
    struct Case {
        std::string content, message;
    };
    const std::string path = counter();
    // A letter in the year or in the number counts as a wrong format, as does an empty file.
    // "21-9999" is well formed, but the next number would need a fifth digit.
    const std::vector<Case> cases = {
        {"garbage\n", "  >>> " + path + " has a wrong format !!"},
        {"", "  >>> " + path + " has a wrong format !!"},
        {"2x-0041\n", "  >>> " + path + " has a wrong format !!"},
        {"21-00a1\n", "  >>> " + path + " has a wrong format !!"},
        {"21-9999\n", "  >>> " + path + ": number 9999 reached for year 21 !!"}};
    for (const Case& c : cases) {
        write_file(path, c.content);
        std::string id = "21-xxxx";
        console();
        GET_TOLVA_ID(id);
        EXPECT_EQ(console(), framed(c.message)) << c.content;
        EXPECT_EQ(read_file(path), c.content);
        EXPECT_FALSE(std::filesystem::exists(sample_file())) << c.content;
    }
}

TEST_F(TolvaId, AFileThatCannotBeWrittenChangesNeither) {
    write_file(counter(), "21-0041\n");
    // A folder in the place of the sample's file: it cannot be written, the counter is kept.
    std::filesystem::create_directory(sample_file());
    std::string id = "21-xxxx";
    console();
    GET_TOLVA_ID(id);
    EXPECT_EQ(console(), framed("  >>> ../TOLVA_ID cannot be written !!"));
    EXPECT_EQ(id, "21-xxxx");
    EXPECT_EQ(read_file(counter()), "21-0041\n");
    // The three entries are "work", "install" and the folder TOLVA_ID; a temporary file left
    // behind would be a fourth.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.file("")), {}), 3);
    std::filesystem::remove(sample_file());

    // The superuser can write in spite of the mode bits, so the failure below could not be
    // produced. The first half of the test has already run by then.
    if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
    // The installation folder refuses new files: the sample's file is taken back.
    ::chmod(dir_.file("install").c_str(), 0500);
    id = "21-xxxx";
    console();
    GET_TOLVA_ID(id);
    ::chmod(dir_.file("install").c_str(), 0700);
    EXPECT_EQ(console(), framed("  >>> " + counter() + " cannot be written !!"));
    EXPECT_EQ(id, "21-xxxx");
    EXPECT_EQ(read_file(counter()), "21-0041\n");
    // If a sample's file with 21-0042 stayed while the counter still said 21-0041, the next sample
    // would be given 0042 again.
    EXPECT_FALSE(std::filesystem::exists(sample_file()));
}

// Two runs drawing at the same moment, each for its own samples, never get the same number.
TEST_F(TolvaId, TwoRunsDrawDistinctNumbers) {
    write_file(counter(), "21-0000\n");
    constexpr int kDraws = 40;
    // Each run works below its own parent folder and so has its own sample's file, while both
    // share the one counter in "install".
    auto draw = [&](const std::string& parent) {
        std::filesystem::create_directories(parent + "/work");
        test_support::InFolder in(parent + "/work");
        std::string drawn;
        for (int i = 0; i < kDraws; ++i) {
            // The sample's file of the previous draw would otherwise be returned on every later
            // round.
            std::filesystem::remove("../TOLVA_ID");
            std::string id = "21-xxxx";
            GET_TOLVA_ID(id);
            drawn += id + "\n";
        }
        // The numbers go through a file because the child's memory is not shared with the parent.
        write_file(parent + "/drawn", drawn);
    };
    // Separate processes are needed because the current folder belongs to a whole process, and
    // each run needs its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child leaves through _exit, so it never returns into the test framework or runs the
        // fixture's teardown on folders the parent still uses.
        draw(dir_.file("b"));
        ::_exit(0);
    }
    draw(dir_.file("a"));
    int status = 0;
    ::waitpid(child, &status, 0);
    std::set<std::string> ids;
    for (const char* parent : {"a", "b"})
        for (const std::string& id : test_support::lines_of(read_file(dir_.file(parent) + "/drawn"))) ids.insert(id);
    // The set merges equal ids, so 80 entries from 2 x 40 draws prove that no number was given
    // twice.
    EXPECT_EQ(ids.size(), 2u * kDraws);
    EXPECT_EQ(ids.count("21-xxxx"), 0u);
    // The counter started at 0000, so 0080 also shows that no number was skipped.
    EXPECT_EQ(read_file(counter()), "21-0080\n");
}

TEST(TeamCodes, ListedCodesCompareWithCase) {
    // Trailing blanks are ignored, but case counts and a mere beginning of a code is not accepted.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"TOLVA", true}, {"TOLVA  ", true}, {"tolva", false}, {"", false}, {"TOLV", false}};
    for (const auto& [code, expected] : cases) {
        // Starting from the opposite answer reveals a call that leaves its output untouched.
        bool answer = !expected;
        TEST_ORVE(code, answer);
        EXPECT_EQ(answer, expected) << "'" << code << "'";
    }
}

TEST_F(TolvaId, TeamOfAStaffMember) {
    // The team stands after a name column of 39 characters. Empty lines and lines whose first
    // visible character is "#" or "!" are not staff rows, which leaves a count of 2.
    write_file(dir_.file("install") + "/ORVE_effectif.txt",
               "# staff list\n"
               "   ! a comment after blanks\n"
               "\n"
               "Ada Lovelace                           TOLVA\n"
               "Bertrand Russellx                      TEAMB\n");
    std::string team = "none";
    GET_TEAM_ORVE("ADA LOVELACE", team);
    EXPECT_EQ(team, "TOLVA");
    EXPECT_EQ(WORKING.nb_staff, 2);
    team = "none";
    GET_TEAM_ORVE("Bertrand Russellx", team);
    // This row is in the list and counted, yet with TEAMB the passed text stays as it was.
    EXPECT_EQ(team, "none");
    GET_TEAM_ORVE("Nobody", team);
    EXPECT_EQ(team, "none");
}

TEST(CellCheck, LengthsTiedToAByTheCrystalSystem) {
    struct Case {
        const char* system;
        const char* a;
        const char* b;
        const char* c;
    };
    // b enters as "5.4300(3)" and c as "7.1000(5)".
    const std::vector<Case> cases = {{"Cubic", "5.4310(2)", "5.4310", "5.4310"},
                                     {"CUBIC", "5.4310(2)", "5.4310", "5.4310"},
                                     {"Cubic", "5.4310", "5.4300(3)", "7.1000(5)"},
                                     {"Tetragonal", "5.4310(2)", "5.4310", "7.1000(5)"},
                                     {"Hexagonal", "5.4310(2)", "5.4310", "7.1000(5)"},
                                     {"Trigonal", "5.4310(2)", "5.4310", "7.1000(5)"},
                                     {"Orthorhombic", "5.4310(2)", "5.4300(3)", "7.1000(5)"},
                                     {"", "5.4310(2)", "5.4300(3)", "7.1000(5)"},
                                     {"Cubic", "?", "5.4300(3)", "7.1000(5)"}};
    for (const Case& c : cases) {
        SPG.CRYS_SYSTEM = c.system;
        CIF_PARAMETER.cell_length_a = c.a;
        // CHECK_CELL_PARAM changes b and c in place, so both are set again for each case.
        CIF_PARAMETER.cell_length_b = "5.4300(3)";
        CIF_PARAMETER.cell_length_c = "7.1000(5)";
        CHECK_CELL_PARAM();
        EXPECT_EQ(CIF_PARAMETER.cell_length_a, c.a) << c.system;
        EXPECT_EQ(base::trim(CIF_PARAMETER.cell_length_b), c.b) << c.system << " " << c.a;
        EXPECT_EQ(base::trim(CIF_PARAMETER.cell_length_c), c.c) << c.system << " " << c.a;
    }
}

}  // namespace
