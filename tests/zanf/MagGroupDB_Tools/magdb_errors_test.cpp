// Failures of the database reader and of the binary cache, each on a small fixture made from
// the first lines of the committed file; the program goes on after every one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/Env.h"
#include <sstream>
#include "base/Text.h"
#include "tests/support/size_cap.h"
#include "tests/zanf/MagGroupDB_Tools/magdb_fixture.h"
#include "zanf/MagGroupDB_Tools.h"

using namespace MagGroupDB_Tools;
namespace fs = std::filesystem;

namespace {

// The file is read on the first call and kept for the life of the process. Callers share one
// vector by const reference, so a test that wants damaged lines edits the copy returned by head().
const std::vector<std::string>& committed_lines() {
    static const auto lines = magdb_test::read_lines(magdb_test::Data_Folder + "/Databases/magnetic_data.txt");
    return lines;
}

// Index of the labels line of group g in the committed file (groups start after 72 lines).
std::size_t labels_line(int g) {
    // Yields lines.size() when fewer than g labels lines exist, so callers have to check the
    // result before using it as an index.
    const auto& lines = committed_lines();
    int seen = 0;
    // The order of the conditions matters: lines[i][0] is reached after both searches have
    // matched, so the line is not empty, and ++seen stands last so that it counts full matches
    // alone.
    for (std::size_t i = 72; i < lines.size(); ++i) {
        // A labels line is the only one holding a quoted BNS number.
        if (lines[i].find(" \"") != std::string::npos && lines[i].find('.') != std::string::npos &&
            lines[i][0] != '0' && ++seen == g)
            return i;
    }
    return lines.size();
}

class MagDbErrors : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = magdb_test::make_temp_folder();
        fs::create_directories(root_ / "Databases");
        base::set_env_override("KESTRANE", root_.string());
    }
    // Freeing the arrays here matters to the next test: MissingVariableAllocatesNothing expects
    // nothing to be allocated when it starts.
    void TearDown() override {
        Free_Mag_Database();
        base::clear_env_overrides();
        fs::remove_all(root_);
    }
    // Opening the stream truncates an earlier fixture, and its destructor closes the file, so a
    // reader called afterwards sees all the lines.
    void write_fixture(const std::vector<std::string>& lines) {
        std::ofstream f(root_ / "Databases" / "magnetic_data.txt");
        for (const auto& l : lines) f << l << '\n';
    }
    // n is clamped to the length of the file, so a labels_line() result of "not found" plus an
    // offset gives the whole file and does not run past its end.
    std::vector<std::string> head(std::size_t n) {
        const auto& all = committed_lines();
        return {all.begin(), all.begin() + static_cast<long>(std::min(n, all.size()))};
    }
    // For reads that must fail. The check is an EXPECT because a fatal ASSERT cannot be used in a
    // function that returns a value.
    std::string read_error() {
        Read_Mag_Database();
        EXPECT_TRUE(magdb_error);
        return magdb_error_message;
    }
    fs::path root_;
};

TEST_F(MagDbErrors, MissingVariableAllocatesNothing) {
    const std::string expected =
        " => The KESTRANE environment variable is not defined! \r\n"
        "    This is needed for localizing the data base: magnetic_data.txt\r\n"
        "    that should be within the %KESTRANE%/Databases directory";
    // The length pins the trailing blank of the first line and the two CR LF pairs: 56 + 68 + 60 =
    // 184.
    ASSERT_EQ(expected.size(), 184u);
    // An unset variable and one holding nothing but blanks must end in the same message.
    for (std::optional<std::string> value : {std::optional<std::string>{}, std::optional<std::string>{"   "}}) {
        base::set_env_override("KESTRANE", value);
        EXPECT_EQ(read_error(), expected);
        EXPECT_FALSE(magdb_loaded);
        EXPECT_FALSE(nonhex_op_name.allocated());
    }
}

TEST_F(MagDbErrors, FileNameAndOpenFailure) {
    base::set_env_override("KESTRANE", "/nonexistent");
    EXPECT_EQ(read_error(), "     Error opening the data base: /nonexistent/Databases/magnetic_data.txt");
    // An open failure leaves the database unloaded, unlike a failure while parsing, after which
    // magdb_loaded is true (see DamagedFiles).
    EXPECT_FALSE(magdb_loaded);
    // A trailing separator gets no second one; the reader then reaches the file.
    write_fixture({});
    base::set_env_override("KESTRANE", root_.string() + "/");
    EXPECT_EQ(read_error(), "Error reading nonhexagonal point operators for i =  1");
}

TEST_F(MagDbErrors, DamagedFiles) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string message;
    };
    auto renumbered = head(72);
    renumbered[2].replace(0, 1, "4");
    // The hexagonal operators start at index 48, after the nonhexagonal ones, so index 48 + 4 is
    // the fifth of them and the message says i =  5.
    auto hexbad = head(72);
    hexbad[48 + 4].replace(0, 1, "x");
    const std::size_t g100 = labels_line(100);
    // Without group 100 the cuts below would fall at the end of the file and test something else.
    ASSERT_LT(g100, committed_lines().size());
    auto cut_ops = head(g100 + 3);  // labels, type and the count, but no operator line
    // Group 3 has an OG description of its own. Keeping its labels line and the 11 lines after it
    // leaves the BNS part whole and ends the file inside the OG part.
    auto og_cut = head(labels_line(3) + 12);
    auto bad_op = head(labels_line(100) + 4);
    bad_op.back() = "1 0 0 x";
    // Numbers in these messages take at least two places: 1, 5 and 3 get an extra blank, 100 does
    // not. The cache reader's "MSG = 1" has no such padding.
    std::vector<Case> cases = {
        {"empty", {}, "Error reading nonhexagonal point operators for i =  1"},
        {"renumbered", renumbered, "Error in numbering of nonhexagonal point operators"},
        {"hexagonal", hexbad, "Error reading hexagonal point operators for i =  5"},
        {"cut before 100", head(g100), "Error reading labels for MSG = 100"},
        {"cut inside 100", cut_ops, "Error reading the BNS description for MSG = 100"},
        {"not a number", bad_op, "Error reading the BNS description for MSG = 100"},
        {"cut in OG", og_cut, "Error reading the OG description for MSG =  3"},
    };
    // The arrays are not freed between cases, so each read after the first also has to cope with
    // what the previous failure left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_fixture(c.lines);
        EXPECT_EQ(read_error(), c.message);
        EXPECT_TRUE(magdb_loaded);
    }
}

TEST_F(MagDbErrors, CountAboveItsExtentStoresNothingPastIt) {
    const std::size_t g100 = labels_line(100);
    auto lines = head(g100 + 2);
    ASSERT_NE(committed_lines()[g100 + 1], "4");  // no transformation record follows
    lines.push_back("97");
    // All 97 operators are written out in full, six numbers each, so the read can fail on the
    // count but not on missing data.
    std::string ops;
    for (int k = 0; k < 97; ++k) ops += "1 0 0 0 1 1 ";
    lines.push_back(ops);
    write_fixture(lines);
    // The arrays must exist before the marker is set. The read then keeps them, since a second
    // Make_Mag_Database leaves allocated arrays as they are.
    Make_Mag_Database();
    bns_op_point(1, 101) = -12345;  // the slot right after the last one of group 100
    EXPECT_EQ(read_error(), "Count out of range in the data base for MSG = 100");
    EXPECT_EQ(bns_op_point(1, 101), -12345);
}

// ---- Binary cache -------------------------------------------------------------------

class MagDbCache : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        dir_ = magdb_test::make_temp_folder();
        fs::current_path(dir_);
    }
    void TearDown() override {
        // The working directory is restored first, so that the folder being removed is no longer
        // the current one.
        fs::current_path(old_);
        fs::remove_all(dir_);
        Free_Mag_Database();
        base::clear_env_overrides();
    }
    fs::path old_, dir_;
};

// Rebuilds the file size from the counts in memory; 4176 bytes precede group 1. For example, 2
// operators, 3 lattice vectors and one Wyckoff position with 2 points take 88 + 48 + 48 + (9 +
// 176) = 369 bytes. For type 4 with equal OG counts, 64 + 48 + 48 + 185 = 345 more follow.
std::uintmax_t cache_size_from_counts() {
    std::uintmax_t size = 4176;
    for (int g = 1; g <= Num_Groups; ++g) {
        std::uintmax_t sites = 0;
        for (int j = 1; j <= n_wyckoff(g); ++j) sites += 9 + 88u * static_cast<unsigned>(wyckoff_npos(j, g));
        size += 88 + 24u * n_ops(g) + 16u * n_bns_lattice(g) + sites;
        if (magtype(g) == 4) size += 64 + 24u * n_ops(g) + 16u * n_og_lattice(g) + sites;
    }
    return size;
}

TEST_F(MagDbCache, RoundTrip) {
    magdb_test::load_committed_database();
    // Taken while the arrays are loaded, because the counts are gone after Free_Mag_Database.
    const std::uintmax_t expected = cache_size_from_counts();
    Write_Mag_Database_Bin();
    ASSERT_FALSE(magdb_error) << magdb_error_message;
    EXPECT_EQ(fs::file_size("magnetic_data.bin"), expected);
    // A fixed total also catches a change in the counts themselves, which would move the computed
    // and the actual size together.
    EXPECT_EQ(expected, 12038943u);
    fs::copy_file("magnetic_data.bin", "first.bin");

    // Fresh arrays make sure that the values checked below come from the cache and not from the
    // earlier text read.
    Free_Mag_Database();
    Make_Mag_Database();
    Read_Mag_Database_Bin();
    ASSERT_FALSE(magdb_error) << magdb_error_message;
    EXPECT_TRUE(base::is_blank(uni_symbol(3)));
    EXPECT_EQ(base::trim(og_symbol(1599)), "I_Pm-3m");
    EXPECT_EQ(n_og_lattice(3), 3);
    EXPECT_EQ(og_lattice(3, 3, 3), 2);
    EXPECT_EQ(og_wyck_transl(3, 2, 1, 3), 1);
    EXPECT_EQ(bns_wyck_moment(3, 3, 2, 1, 3), -1);
    EXPECT_EQ(wyckoff_letter(8, 1651), "a");
    EXPECT_EQ(base::trim(nonhex_op_text(2)), "x,-y,-z");
    // The first row of x-y,x,z is 1 -1 0, so row 1, column 2 is -1. A transposed matrix would give
    // 1 here.
    EXPECT_EQ(hex_op_rot(1, 2, 2), -1);  // 6z: x-y,x,z, row by row
    // Writing what was read gives the same bytes.
    Write_Mag_Database_Bin();
    std::ifstream a("first.bin", std::ios::binary), b("magnetic_data.bin", std::ios::binary);
    // The form with four iterators also compares the lengths, so a file that is merely a prefix of
    // the other fails.
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {}));
}

TEST_F(MagDbCache, Failures) {
    Read_Mag_Database_Bin();
    EXPECT_TRUE(magdb_error);
    EXPECT_EQ(magdb_error_message, "The magnetic data base is not allocated");
    Make_Mag_Database();
    Read_Mag_Database_Bin();
    EXPECT_TRUE(magdb_error);
    EXPECT_EQ(magdb_error_message, "Error opening the binary data base: magnetic_data.bin");

    // A cut file and a count above its extent.
    magdb_test::load_committed_database();
    Write_Mag_Database_Bin();
    // 5000 lies beyond the 4176 leading bytes, so the file ends within the group data.
    fs::resize_file("magnetic_data.bin", 5000);
    Read_Mag_Database_Bin();
    EXPECT_EQ(magdb_error_message, "Error reading the binary data base: magnetic_data.bin");
    Write_Mag_Database_Bin();
    {
        // Opening with both in and out keeps the existing bytes; the inner block closes the
        // stream, so the new count is in the file before it is read.
        std::fstream f("magnetic_data.bin", std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(4176 + 76);  // n_ops of group 1
        const int n = 97;
        f.write(reinterpret_cast<const char*>(&n), 4);
    }
    Read_Mag_Database_Bin();
    EXPECT_EQ(magdb_error_message, "Count out of range in magnetic_data.bin for MSG = 1");

    // The failed read left a count of 97 in the arrays: the writer refuses to go past it.
    Write_Mag_Database_Bin();
    EXPECT_EQ(magdb_error_message, "Count out of range in the data base for MSG = 1");

    // A write that cannot create its file leaves no error unreported.
    magdb_test::load_committed_database();
    fs::remove("magnetic_data.bin");
    fs::create_directory("magnetic_data.bin");
    Write_Mag_Database_Bin();
    EXPECT_TRUE(magdb_error);
    EXPECT_EQ(magdb_error_message, "Error opening the binary data base: magnetic_data.bin (Is a directory)");
}

// A write cut short by a file-size limit in a child: the earlier cache stays byte for byte, no temporary is left, and the message
// names the cause.
TEST_F(MagDbCache, AFailedWriteKeepsTheEarlierCache) {
    magdb_test::load_committed_database();
    Write_Mag_Database_Bin();
    ASSERT_FALSE(magdb_error) << magdb_error_message;
    fs::copy_file("magnetic_data.bin", "first.bin");
    // The limit of 65536 bytes is far below the 12038943 of a full cache, so the write breaks off
    // midway. The child's variables do not reach this process, hence the message is handed back as
    // a string.
    const std::string message = test_support::run_under_size_cap(65536, [] {
        Write_Mag_Database_Bin();
        return magdb_error ? magdb_error_message : std::string();
    });
    EXPECT_EQ(message, "Error writing the binary data base: magnetic_data.bin (File too large)");
    std::ifstream a("first.bin", std::ios::binary), b("magnetic_data.bin", std::ios::binary);
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {}));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"first.bin", "magnetic_data.bin"}));
}

TEST(MagDbArrays, MakeAndFreeAreIdempotent) {
    Free_Mag_Database();
    EXPECT_FALSE(magdb_loaded);
    Make_Mag_Database();
    // The value serves as a marker: it survives the second Make_Mag_Database only if that call
    // neither reallocates nor clears.
    n_ops(7) = 42;
    Make_Mag_Database();
    EXPECT_EQ(n_ops(7), 42);
    Free_Mag_Database();
    Free_Mag_Database();
    EXPECT_FALSE(magdb_loaded);
    EXPECT_FALSE(og_wyck_moment.allocated());
    // Nothing to describe: one console line, nothing on the unit.
    std::ostringstream console;
    base::console::set_output(&console);
    // Group 3 exists in the loaded database; it counts as out of range here because the arrays
    // have been freed. capture() still ends a record on the unit, which must not add a line.
    const auto lines = magdb_test::capture([](int u) { Write_Mag_Group_Entry_Binary(3, u); });
    // The flush has to come before the output is switched back, so that pending text lands in the
    // local stream, which is destroyed when the test ends.
    base::console::flush();
    base::console::set_output(nullptr);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(console.str(), " => Magnetic group number out of range in Write_Mag_Group_Entry_Binary!\n");
}

}  // namespace
