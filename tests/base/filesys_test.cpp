/*
 * Checks path, size, date, listing, copy and temporary-file functions against real files on disk,
 * and the name functions against plain strings. Tests that touch files mostly share a fixture
 * holding a temporary folder, and those that use relative names first create an InFolder object,
 * so its place before the first write matters. Contents are read back with the test helpers and
 * modes with stat, so a wrong answer from the code under test cannot confirm itself. Rules with
 * many cases are tables whose failing row is printed by name. The tests count on a case-sensitive
 * file system with symbolic links and POSIX modes.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/FileSys.h"
#include "temp_folder.h"
#include "tests/support/size_cap.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::write_file;

class FileSysTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each TEST_F, so files left by one test are not
    // seen by the next.
    test_support::TempFolder tmp;
};

TEST_F(FileSysTest, ResolvesAnExistingNameWithoutRegardToCase) {
    // The object needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before the relative names below are used.
    test_support::InFolder here(tmp.path());
    fs::create_directory("Data");
    write_file("Data/Sample.HKL", "x");
    // Two files whose names differ only in case. On a file system that ignores case the second
    // write would replace the first, and the ambiguous row below would then find a single
    // candidate.
    write_file("twice.txt", "a");
    write_file("TWICE.txt", "b");
    struct Case {
        const char* name;
        const char* resolved;  // nullptr: none
    } cases[] = {
        {"Data/Sample.HKL", "Data/Sample.HKL"},
        {"Data/sample.hkl", "Data/Sample.HKL"},
        {"Data/SAMPLE.HKL   ", "Data/Sample.HKL"},
        {"data", "Data"},
        {"twice.txt", "twice.txt"},  // the exact name wins
        {"Twice.txt", nullptr},      // two candidates: neither
        {"Data/missing.hkl", nullptr},
        {"nofolder/sample.hkl", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto r = base::resolve_existing(c.name);
        if (c.resolved) {
            // ASSERT rather than EXPECT, because the next line dereferences the optional.
            ASSERT_TRUE(r.has_value()) << c.name;
            EXPECT_EQ(*r, c.resolved) << c.name;
        } else {
            EXPECT_FALSE(r.has_value()) << c.name;
        }
    }
    EXPECT_FALSE(base::file_exists("data/SAMPLE.hkl"));  // only the last component is folded
    EXPECT_TRUE(base::file_exists("Data/SAMPLE.hkl"));
    // Existence is checked by kind: a folder is not a file here, and two lines down a file is not
    // a folder, though both names resolve.
    EXPECT_FALSE(base::file_exists("Data"));
    EXPECT_TRUE(base::folder_exists("DATA"));
    EXPECT_FALSE(base::folder_exists("Data/Sample.HKL"));
}

// The test of a writer whose output must not be one of its inputs: the same file however it is
// reached (another spelling of the path, a link, a case the folder resolves), or the same path
// for a file not made yet.
TEST_F(FileSysTest, SameFileHoweverItIsReached) {
    test_support::InFolder here(tmp.path());
    // The folder must exist for the row "sub/../thpp.cif": the system walks through "sub" before
    // it goes back up.
    fs::create_directory("sub");
    write_file("thpp.cif", "data_thpp\n");
    write_file("other.cif", "data_other\n");
    fs::create_symlink("thpp.cif", "list");
    // Neither new.buf nor list.buf is created. The first pair therefore can match only by path,
    // "./new.buf" against "new.buf", and the second shows that sharing a stem with the link "list"
    // is not enough.
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"thpp.cif", "thpp.cif", true},       {"./thpp.cif", "thpp.cif", true},
        {"sub/../thpp.cif", "thpp.cif", true}, {"THPP.CIF", "thpp.cif", true},
        {"list", "thpp.cif", true},           {"thpp.cif  ", "thpp.cif", true},
        {"new.buf", "./new.buf", true},       {"other.cif", "thpp.cif", false},
        {"list.buf", "thpp.cif", false},      {"sub", "thpp.cif", false},
        {"", "thpp.cif", false},
    };
    for (const auto& c : cases) EXPECT_EQ(base::same_file(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST_F(FileSysTest, SizeOfAFile) {
    const std::string f = tmp.file("r.hkl");
    write_file(f, std::string(999'999, 'x'));
    ASSERT_TRUE(base::file_size(f).has_value());
    EXPECT_EQ(*base::file_size(f), 999'999);
    // The size is found through a name in another case, as in the resolving test above.
    EXPECT_EQ(*base::file_size(tmp.file("R.HKL")), 999'999);
    // Sizes beyond 32 bits are kept (a sparse file takes no room).
    const std::string big = tmp.file("big.hkl");
    write_file(big, "");
    // 2,500,000,000 is above 2,147,483,647, the largest signed 32-bit value. Cut to 32 signed bits
    // it would read as -1,794,967,296, so a narrow type anywhere on the way shows up here.
    fs::resize_file(big, 2'500'000'000ULL);
    EXPECT_EQ(*base::file_size(big), 2'500'000'000LL);
    EXPECT_FALSE(base::file_size(tmp.file("missing")).has_value());
    // A folder has no size here, just like a missing file: the result is empty, not 0.
    EXPECT_FALSE(base::file_size(tmp.path()).has_value());
}

TEST_F(FileSysTest, TimesOfAFile) {
    const std::string f = tmp.file("dated.txt");
    write_file(f, "x");
    const std::time_t modified = 1'700'000'000, accessed = 1'600'000'000;
    // utimensat takes the access time first and the modification time second. The two differ by
    // years, so fields filled in the wrong order would fail, and 250,000,000 ns must come back as
    // 250 ms.
    const struct timespec times[2] = {{accessed, 0}, {modified, 250'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
    const base::FileTimes t = base::file_times(f);
    ASSERT_TRUE(t.modified.has_value());
    ASSERT_TRUE(t.accessed.has_value());
    // The expected value goes through the same local-time conversion, so the test does not depend
    // on the time zone of the machine.
    EXPECT_EQ(*t.modified, base::local_date_time(modified, 250'000'000));
    EXPECT_EQ(t.modified->millisecond, 250);
    EXPECT_EQ(*t.accessed, base::local_date_time(accessed));
    // Creation time exists only where the file system records it; when it does, it is recent.
    if (t.created) {
        // utimensat cannot set the creation time, so it stays at the moment of the test. The
        // modification time set above falls in 2023, so a creation time copied from it would fail
        // this check.
        EXPECT_GE(t.created->year, 2024);
    }
    const base::FileTimes none = base::file_times(tmp.file("missing"));
    EXPECT_FALSE(none.created || none.modified || none.accessed);
}

TEST(FileSysDate, ListingLayout) {
    // The fields are year, month, day, hour, minute, second, millisecond, and the text puts the
    // day first with two blanks before the time. Seconds are dropped, not rounded: 23:59:59.999
    // stays 23:59.
    EXPECT_EQ(base::listing_date({2026, 3, 2, 9, 5, 3, 0}), "02/03/2026  09:05");
    EXPECT_EQ(base::listing_date({1999, 12, 31, 23, 59, 59, 999}), "31/12/1999  23:59");
}

TEST_F(FileSysTest, ListsRegularFilesByPatternSorted) {
    for (const char* n : {"b.hkl", "A.HKL", "c.txt", "ab.hkl.bak", "x.Hkl"}) write_file(tmp.file(n), "");
    // This name matches "*.hkl" but belongs to a folder, so it must be absent from the lists
    // below.
    fs::create_directory(tmp.file("d.hkl"));
    using Names = std::vector<std::string>;
    EXPECT_EQ(base::list_folder(tmp.path(), "*.hkl"), (Names{"A.HKL", "b.hkl", "x.Hkl"}));
    EXPECT_EQ(base::list_folder(tmp.path(), "?.TXT"), (Names{"c.txt"}));
    EXPECT_EQ(base::list_folder(tmp.path(), "a*"), (Names{"A.HKL", "ab.hkl.bak"}));
    EXPECT_EQ(base::list_folder(tmp.path(), "*"), (Names{"A.HKL", "ab.hkl.bak", "b.hkl", "c.txt", "x.Hkl"}));
    // "?" takes exactly one character and "*" any run, even an empty one: in ab.hkl.bak the "?"
    // takes "k" and the last "*" takes ".bak", while in b.hkl that "*" takes nothing.
    EXPECT_EQ(base::list_folder(tmp.path(), "*.h?l*"), (Names{"A.HKL", "ab.hkl.bak", "b.hkl", "x.Hkl"}));
    EXPECT_TRUE(base::list_folder(tmp.path(), "*.cif").empty());
    // A folder that does not exist gives an empty list, the same answer as a folder without
    // matches.
    EXPECT_TRUE(base::list_folder(tmp.file("nowhere"), "*").empty());
    test_support::InFolder here(tmp.path());
    // An empty folder name stands for the current folder.
    EXPECT_EQ(base::list_folder("", "c*"), (Names{"c.txt"}));
}

TEST_F(FileSysTest, CurrentFolder) {
    test_support::InFolder here(tmp.path());
    EXPECT_EQ(fs::path(base::current_folder()), fs::current_path());
    EXPECT_TRUE(base::is_absolute_path(base::current_folder()));
}

TEST_F(FileSysTest, RemoveCopyAndRename) {
    test_support::InFolder here(tmp.path());
    // The steps below build on one another: copy.txt is made, overwritten, renamed to moved.txt
    // and then removed, so a step that fails takes later ones with it.
    write_file("Keep.txt", "content");
    EXPECT_TRUE(base::copy_file("keep.TXT", "copy.txt"));
    EXPECT_EQ(read_file("copy.txt"), "content");
    write_file("copy.txt", "older");
    EXPECT_TRUE(base::copy_file("Keep.txt", "copy.txt"));  // replaces the target
    EXPECT_EQ(read_file("copy.txt"), "content");
    EXPECT_TRUE(base::rename_file("COPY.TXT", "moved.txt"));
    EXPECT_FALSE(fs::exists("copy.txt"));
    EXPECT_EQ(read_file("moved.txt"), "content");
    EXPECT_TRUE(base::remove_file("MOVED.txt"));
    EXPECT_FALSE(fs::exists("moved.txt"));
    EXPECT_FALSE(base::remove_file("moved.txt"));
    fs::create_directory("folder");
    EXPECT_FALSE(base::remove_file("folder"));
    // std::filesystem::remove would delete an empty folder, so the refusal is checked on the disk
    // as well as in the return value.
    EXPECT_TRUE(fs::exists("folder"));
    EXPECT_FALSE(base::copy_file("missing", "x"));
    EXPECT_FALSE(base::rename_file("missing", "x"));
}

// A copy cut by a full disk (here a file-size cap) leaves the earlier target as it was and no
// temporary beside it; a whole copy keeps the earlier file's mode.
TEST_F(FileSysTest, ACopyIsWholeOrLeavesTheTargetAsItWas) {
    test_support::InFolder here(tmp.path());
    write_file("big.txt", std::string(20000, 'x') + "\n");
    write_file("copy.txt", "older");
    // The mode is set outright, since the one a new file gets depends on the umask.
    ASSERT_EQ(::chmod("copy.txt", 0640), 0);
    // big.txt holds 20,001 bytes, so a cap of 4096 stops the copy partway. The lambda turns the
    // outcome into text, which comes back as the result of the call.
    const std::string said = test_support::run_under_size_cap(
        4096, [] { return std::string(base::copy_file("big.txt", "copy.txt") ? "copied" : "refused"); });
    EXPECT_EQ(said, "refused");
    EXPECT_EQ(read_file("copy.txt"), "older");
    EXPECT_EQ(base::list_folder("", ".copy*"), std::vector<std::string>{});
    EXPECT_TRUE(base::copy_file("big.txt", "copy.txt"));
    EXPECT_EQ(read_file("copy.txt"), read_file("big.txt"));
    struct stat st {};
    ASSERT_EQ(::stat("copy.txt", &st), 0);
    // The mask 07777 removes the file type bits from st_mode and keeps the permission, set-id and
    // sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(base::list_folder("", ".copy*"), std::vector<std::string>{});
}

TEST(FileSysNames, PartsOfAName) {
    struct Case {
        const char* name;
        const char* ext;
        const char* stripped;
        const char* file;
        const char* folder;
    } cases[] = {
        {"data.hkl", "hkl", "data", "data.hkl", ""},
        {"run/a.tar.gz", "gz", "run/a.tar", "a.tar.gz", "run"},
        {"dir.v2/name", "", "dir.v2/name", "name", "dir.v2"},
        {"/abs/x.", "", "/abs/x", "x.", "/abs"},
        {"/x.cif", "cif", "/x", "x.cif", "/"},
        {"noext", "", "noext", "noext", ""},
        {"folder/", "", "folder/", "", "folder"},
        {"a.b.CIF  ", "CIF", "a.b", "a.b.CIF", ""},
    };
    // Only a dot in the last component starts an extension, so "dir.v2/name" has none. Trailing
    // blanks are dropped first: "a.b.CIF  " gives "CIF" with its case kept.
    for (const Case& c : cases) {
        EXPECT_EQ(base::extension(c.name), c.ext) << c.name;
        EXPECT_EQ(base::strip_extension(c.name), c.stripped) << c.name;
        EXPECT_EQ(base::file_part(c.name), c.file) << c.name;
        EXPECT_EQ(base::folder_part(c.name), c.folder) << c.name;
    }
    EXPECT_TRUE(base::is_absolute_path("/tmp"));
    EXPECT_FALSE(base::is_absolute_path("tmp/x"));
    EXPECT_FALSE(base::is_absolute_path(""));
    EXPECT_EQ(base::join_path("a", "b.txt"), "a/b.txt");
    EXPECT_EQ(base::join_path("a/", "b.txt"), "a/b.txt");
    EXPECT_EQ(base::join_path("/", "b.txt"), "/b.txt");
    EXPECT_EQ(base::join_path("", "b.txt"), "b.txt");
}

TEST(FileSysNames, OutputNameCutsTheLastComponentOnly) {
    struct Case {
        const char* input;
        const char* first_dot;
        const char* last_dot;
    } cases[] = {
        {"a.b.cif", "a_X.T", "a.b_X.T"},
        {"v1.2/x.cif", "v1.2/x_X.T", "v1.2/x_X.T"},
        {"run.2/job.v1.res", "run.2/job_X.T", "run.2/job.v1_X.T"},
        {"x", "_X.T", "x_X.T"},
        {"v1.2/x", "v1.2/_X.T", "v1.2/x_X.T"},
        {".hidden", "_X.T", "_X.T"},
        {"my data.v2.cif  ", "my data_X.T", "my data.v2_X.T"},
        {"/abs/x.cif", "/abs/x_X.T", "/abs/x_X.T"},
    };
    for (const Case& c : cases) {
        // For "run.2/job.v1.res" the first dot of the last component leaves "run.2/job" and the
        // last one "run.2/job.v1". Without a dot, first_dot drops the whole component ("x" gives
        // "_X.T") while last_dot keeps it ("x_X.T").
        EXPECT_EQ(base::output_name(c.input, base::NameCut::first_dot, "_X.T"), c.first_dot) << c.input;
        EXPECT_EQ(base::output_name(c.input, base::NameCut::last_dot, "_X.T"), c.last_dot) << c.input;
    }
}

TEST(FileSysTemp, PrivateFileInAPrivateFolder) {
    const auto a = base::make_temp_file("mirvante_list");
    const auto b = base::make_temp_file("mirvante_list");
    // Both results are dereferenced from here on, so the test must stop if either is empty.
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_EQ(base::folder_part(*a), base::folder_part(*b));
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(base::file_part(*a).rfind("mirvante_list", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(a->c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(base::folder_part(*a).c_str(), &st), 0);
    // 0600 on the file and 0700 on its folder leave access to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_NE(base::folder_part(*a), base::current_folder());
}

}  // namespace
