// The facility's data tree: locating numor files (with a fake archiver first on PATH),
// measuring numor files and walking the cycle codes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Clock.h"
#include "base/Env.h"
#include "base/Text.h"
#include "base/Units.h"
#include "tests/zanf/FacilityData_Tools/numor_fixture.h"
#include "zanf/FacilityData_Tools/SXtal.h"

namespace fd = FacilityData_Tools;
namespace fs = std::filesystem;

namespace {

// The error text is a fixed-length buffer padded with blanks. Trimming takes off the trailing ones
// but keeps a leading blank, which some messages expected below begin with.
std::string message() { return base::trim(fd::FacilityData_Error_Mess); }

// Returns "" for a file that can't be opened as well as for an empty one, so an expected non-empty
// content also proves that the file exists.
std::string slurp(const std::string& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the missing parent folders and replaces an existing file. The stream is a temporary,
// closed at the end of its statement, so the content is on disk before the caller goes on.
void put_file(const std::string& p, const std::string& content) {
    fs::create_directories(fs::path(p).parent_path());
    std::ofstream(p) << content;
}

// Pins the clock to noon on 1 June of the year. The backward walk over the cycles starts from the
// clock's year, so the expected folders don't depend on the day the tests run.
void set_year(int year) { base::set_clock_override(base::DateTime{year, 6, 1, 12, 0, 0, 0}); }

// Gives each test its own data, temporary and program folders and points the library at them. The
// library keeps its folders, flags and last error in globals, so both SetUp and TearDown reset
// them to keep one test from steering the next.
class DataTree : public ::testing::Test {
protected:
    numor_fixture::Temp_Folder dir;
    std::string root, temp, bin, old_path;
    void SetUp() override {
        root = dir.path + "/root";
        temp = dir.path + "/tmp";
        bin = dir.path + "/bin";
        fs::create_directories(root);
        fs::create_directories(temp);
        fs::create_directories(bin);
        base::set_env_override("NFXDATA", root);
        base::set_env_override("TEMP", temp);
        // With the flags down, the next lookup reads the overridden variables again instead of
        // keeping folders found earlier.
        fd::Data_Directory_Exists = fd::Temp_Directory_Exists = false;
        // FailedUnpackingIsNoFoundNumor sets a command that TearDown doesn't undo, so the clearing
        // has to happen here.
        fd::Uncompress_Command.clear();
        set_year(2026);
        // Must be read before PATH is changed, as TearDown restores this value. The bin folder
        // goes in front so that the fake 7z wins over an installed one; the old path stays behind
        // it because the script still needs cat.
        old_path = base::get_env("PATH");
        ::setenv("PATH", (bin + ":" + old_path).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", old_path.c_str(), 1);
        base::clear_env_overrides();
        base::set_clock_override(std::nullopt);
        fd::Data_Directory_Exists = fd::Temp_Directory_Exists = false;
        fd::Clear_FacilityData_Error();
    }
    // A fake archiver: it notes its arguments one to a line and writes the last one's content
    // to its output (nothing at all and status 1 when failing).
    void fake_7z(bool failing = false) {
        const std::string p = bin + "/7z";
        // The redirection covers the whole loop, so args is rewritten on each run and holds the
        // last call's arguments. The second loop leaves the last argument in last, and cat sends
        // that file to standard output. A failing archiver still notes its arguments before it
        // exits.
        std::ofstream(p) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << dir.path
                         << "/args'\n"
                         << (failing ? "exit 1\n" : "for a; do last=\"$a\"; done\ncat \"$last\"\n");
        // The script needs the execute bit to be started. It is already closed at this point;
        // Linux refuses to run a file that is still open for writing.
        fs::permissions(p, fs::perms::owner_all);
    }
    std::string located(int numor, const char* inst, std::optional<int> y = {}, std::optional<int> c = {},
                        std::string* source = nullptr) {
        // Starts from a non-empty value, so an expected "" proves that the call cleared the path
        // rather than left it alone.
        std::string path = "stale";
        fd::Locate_Numor_File(numor, inst, path, y, c, source);
        return path;
    }
};

TEST_F(DataTree, PlainNumorsInTheDataFolders) {
    // The g9f numors lie in a subfolder that matches the ten-thousands digit of the six-digit
    // name: 012345 is under g9f_1 and 054321 under g9f_5. The q2y_hb numor lies directly in its
    // instrument folder.
    put_file(root + "/data/g9f/g9f_1/012345", "n");
    put_file(root + "/data-1/q2y_hb/012345", "n");
    put_file(root + "/143/g9f/g9f_5/054321", "n");
    std::string source;
    // The instrument name is matched without its leading blank and in lower case, so " G9F" leads
    // to g9f.
    EXPECT_EQ(located(12345, " G9F", {}, {}, &source), root + "/data/g9f/g9f_1/012345");
    EXPECT_EQ(source, root + "/data/g9f/g9f_1/012345");
    EXPECT_EQ(located(12345, "Q2Y_HB"), root + "/data-1/q2y_hb/012345");
    // Year 14 and cycle 3 together name the folder 143.
    EXPECT_EQ(located(54321, "g9f", 14, 3), root + "/143/g9f/g9f_5/054321");
    // Seven digits don't fit the six-digit file name. This number, a name with path parts and a
    // blank name all end in an empty path.
    EXPECT_EQ(located(1000000, "g9f"), "");
    EXPECT_EQ(located(12345, "../g9f"), "");
    EXPECT_EQ(located(12345, "   "), "");

    // After the data folder is set explicitly, the temporary folder is still looked up.
    fd::Set_Data_Directory(root);
    fd::Temp_Directory_Exists = false;
    EXPECT_EQ(located(12345, "g9f"), root + "/data/g9f/g9f_1/012345");
}

// Without a year and cycle the search goes back from the clock's year, here 26, and leaves the
// place where it stopped in Cycle_Year and Cycle_Number.
TEST_F(DataTree, BackwardSearchOverTheCycles) {
    put_file(root + "/731/g9f/g9f_0/000001", "n");
    put_file(root + "/721/g9f/g9f_0/000002", "n");
    put_file(root + "/268/g9f/g9f_0/000003", "n");
    EXPECT_EQ(located(1, "g9f"), root + "/731/g9f/g9f_0/000001");
    EXPECT_EQ(fd::Cycle_Year, 73);
    EXPECT_EQ(fd::Cycle_Number, 1);
    // The file exists under 721, but the search ends on reaching year 72 without looking there.
    EXPECT_EQ(located(2, "g9f"), "");
    EXPECT_EQ(fd::Cycle_Year, 72);
    EXPECT_EQ(located(3, "g9f"), "");  // no cycle 8
    // 2072 has the same two digits as 1972, so the walk is at its end before it starts and folder
    // 727 is not tried.
    set_year(2072);
    put_file(root + "/727/g9f/g9f_0/000004", "n");
    EXPECT_EQ(located(4, "g9f"), "");
}

TEST_F(DataTree, CompressedNumorUnpackedWithoutAShell) {
    fake_7z();
    // The content is plain text despite the .Z name, since the fake archiver merely copies it.
    // Cycle 1 is the last one tried for 2026, after 267 down to 262.
    const std::string z = root + "/261/g9f/g9f_1/012345.Z";
    put_file(z, "numor 12345\n");
    // A link planted at the numor's name in the temporary folder is replaced, not followed.
    const std::string victim = dir.file("victim");
    put_file(victim, "keep");
    fs::create_symlink(victim, temp + "/012345");
    std::string source;
    EXPECT_EQ(located(12345, "g9f", {}, {}, &source), temp + "/012345");
    EXPECT_EQ(source, z);
    EXPECT_EQ(slurp(victim), "keep");
    EXPECT_FALSE(fs::is_symlink(temp + "/012345"));
    EXPECT_EQ(slurp(temp + "/012345"), "numor 12345\n");
    // One line per argument shows that the path arrived whole. With -so the archiver writes to
    // standard output, and that output becomes the file in the temporary folder.
    EXPECT_EQ(slurp(dir.path + "/args"), "e\n-y\n-so\n" + z + "\n");

    // A path that would break out of a shell line is one argument like any other.
    const std::string odd_root = dir.path + "/'; touch hacked; '";
    base::set_env_override("NFXDATA", odd_root);
    // Without this the old root would stay in use, and its own 012345.Z would be found. The
    // content "odd" checked below tells the two apart.
    fd::Data_Directory_Exists = false;
    put_file(odd_root + "/261/g9f/g9f_1/012345.Z", "odd\n");
    EXPECT_EQ(located(12345, "g9f"), temp + "/012345");
    EXPECT_FALSE(fs::exists("hacked"));
    EXPECT_FALSE(fs::exists(dir.path + "/hacked"));
    EXPECT_EQ(slurp(temp + "/012345"), "odd\n");
}

// An archiver that exits with 1 and one that can't be started give the same result: an empty path
// and no partial file left in the temporary folder. The source still names the compressed file
// that was found.
TEST_F(DataTree, FailedUnpackingIsNoFoundNumor) {
    fake_7z(true);
    const std::string z = root + "/265/g9f/g9f_1/012345.Z";
    put_file(z, "x");
    std::string source;
    EXPECT_EQ(located(12345, "g9f", {}, {}, &source), "");
    EXPECT_EQ(source, z);
    EXPECT_TRUE(fs::is_empty(temp));
    fd::Set_Uncompress_Command("no-such-archiver-here");
    EXPECT_EQ(located(12345, "g9f"), "");
    EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(DataTree, HeaderAndFrameLineCounts) {
    std::string good;
    for (int i = 0; i < 30; ++i) good += "header\n";
    for (int f = 0; f < 3; ++f) good += std::string(10, 'S') + "\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n";
    const std::string p = dir.file("good");
    put_file(p, good);
    int h = -1, f = -1;
    fd::Count_Header_Frame_Lines(p, h, f);
    EXPECT_FALSE(fd::FacilityData_Error) << message();
    EXPECT_EQ(h, 30);
    EXPECT_EQ(f, 12);
    // After a successful count the file is still open and back at its start, so the caller can
    // read it at once and has to close it.
    const int unit = base::unit_of_file(p);
    ASSERT_GT(unit, 0);
    std::string first;
    base::read_line(unit, first);
    EXPECT_EQ(first, "header");
    base::close_unit(unit);

    const std::string m(10, 'S');
    // No line before the marker means no header, which also covers the empty file. No marker, or
    // no line between a marker and the next one or the end of the file, means no frame.
    struct Case {
        const char* name;
        std::string content;
        const char* what;
    } cases[] = {{"empty", "", " has no header."},
                 {"marker first", m + "\nx\n", " has no header."},
                 {"no marker", "a\nb\n", " has no frame."},
                 {"marker last", "a\n" + m + "\n", " has no frame."},
                 {"two markers", "a\n" + m + "\n" + m + "\nx\n", " has no frame."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string q = dir.file(c.name);
        put_file(q, c.content);
        fd::Count_Header_Frame_Lines(q, h, f);
        EXPECT_EQ(fd::FacilityData_Error_Mess, base::pad(" " + q + c.what, 150));
        EXPECT_EQ(base::unit_of_file(q), 0);  // not going to be read: given back
    }
    // A file the caller had open stays open after a failure.
    const std::string q = dir.file("no marker");
    // Reopens the file the loop wrote for the "no marker" case, this time on a unit of the
    // caller's own.
    ASSERT_EQ(base::open_unit(90, q, base::OpenMode::Old), 0);
    fd::Count_Header_Frame_Lines(q, h, f);
    EXPECT_EQ(base::unit_of_file(q), 90);
    base::close_unit(90);

    fd::Count_Header_Frame_Lines(dir.file("none"), h, f);
    EXPECT_EQ(message(), " The file " + dir.file("none") + " does not exist.");
}

// The second argument chooses the action: true starts again from the clock's year, false repeats
// the current code, and leaving it out steps back one cycle. Year and cycle are kept in globals
// between calls.
TEST_F(DataTree, CycleCodesWalkBackwards) {
    fd::Cycle_Year = fd::Cycle_Number = 0;
    // Five characters for a three-character code: the question marks show that the rest is
    // overwritten with blanks.
    std::string code(5, '?');
    fd::Get_Cycle_Code(code, false);
    EXPECT_EQ(code, "000  ");
    // A step below cycle 0 leaves nothing that fits the single digit, so a star is printed in its
    // place.
    fd::Get_Cycle_Code(code);
    EXPECT_EQ(code, "00*  ");

    // Returns the starting code and one more for each call. It works on the outer code string and
    // the library's globals, so the position it reaches stays in force afterwards.
    auto walk = [&](int year, int calls) {
        set_year(year);
        std::vector<std::string> got;
        fd::Get_Cycle_Code(code, true);
        got.push_back(base::trim(code));
        for (int i = 0; i < calls; ++i) {
            fd::Get_Cycle_Code(code);
            got.push_back(base::trim(code));
        }
        return got;
    };
    // Seven steps from 267 pass cycle 1 and go on with cycle 7 of the year before, 257.
    EXPECT_EQ(walk(2026, 7), (std::vector<std::string>{"267", "266", "265", "264", "263", "262", "261", "257"}));
    fd::Get_Cycle_Code(code, false);
    EXPECT_EQ(code, "257  ");
    // Going back from year 00 wraps to 99, so 001 is followed by 997.
    EXPECT_EQ(walk(2000, 7), (std::vector<std::string>{"007", "006", "005", "004", "003", "002", "001", "997"}));
    EXPECT_EQ(walk(2072, 0), (std::vector<std::string>{""}));

    set_year(2073);
    fd::Get_Cycle_Code(code, true);
    // Six steps lead from 737 to 731. The next seven, which would be 727 to 721, come out blank,
    // yet they still count as steps; the one after them gives 717.
    for (int i = 0; i < 6; ++i) fd::Get_Cycle_Code(code);
    EXPECT_EQ(code, "731  ");
    for (int i = 0; i < 7; ++i) {
        fd::Get_Cycle_Code(code);
        EXPECT_EQ(code, "     ");
    }
    fd::Get_Cycle_Code(code);
    EXPECT_EQ(code, "717  ");

    std::string three(3, ' ');
    fd::Get_Cycle_Code(three, false);
    EXPECT_EQ(three, "717");
}

}  // namespace
