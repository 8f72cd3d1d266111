// The buffer file that lists the CIFs of the current folder for a global CIF.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "src/create_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;
using test_support::info;
using test_support::read_file;
using test_support::write_file;

namespace {

// The buffer name travels in the CIF_BUFFER global, so run() sets it before each call and hands
// back what the call printed.
class CifBufferTest : public test_support::AppTest {
protected:
    std::string run(const std::string& buffer = "CIF_files.buf") {
        CIF_BUFFER = buffer;
        CREATE_CIF_BUFFER_FILE();
        return console();
    }
};

// Expected between the creation message and the closing blank line of a successful listing.
const std::string kNoEditor = test_support::editor_not_found();

TEST_F(CifBufferTest, ListsTheCifsOfTheFolderWithoutRegardToCase) {
    for (const char* f : {"b.cif", "A.CIF", "notes.txt", "c.cif.bak"}) write_file(f, "");
    // A folder with a .cif name is no CIF: the count stays 2 and d.cif is absent from the list.
    std::filesystem::create_directory("d.cif");
    EXPECT_EQ(run(), info("") + info("     >>> CIF_files.buf has been created: it contains 2 CIF files.") + kNoEditor +
                         info(""));
    EXPECT_EQ(read_file("CIF_files.buf"), "A.CIF\nb.cif\n");
}

TEST_F(CifBufferTest, CountsOfOneAndOfTenOrMore) {
    write_file("x.cif", "");
    // The semicolon and blanks are part of one file name. The count is right-aligned in two
    // columns, hence the two blanks before the 1.
    EXPECT_TRUE(test_support::holds(run("x; rm -rf y"), "     >>> x; rm -rf y has been created: it contains just  1 CIF file."));
    EXPECT_EQ(read_file("x; rm -rf y"), "x.cif\n");
    for (int i = 0; i < 11; ++i) write_file("f" + std::to_string(i) + ".cif", "");
    // x.cif and f0 to f10 make 12.
    EXPECT_TRUE(test_support::holds(run(), " has been created: it contains 12 CIF files."));
    // Counts past two columns are written in full.
    for (int i = 11; i < 99; ++i) write_file("f" + std::to_string(i) + ".cif", "");
    // f11 to f98 add 88 files to the 12.
    EXPECT_TRUE(test_support::holds(run(), " has been created: it contains 100 CIF files."));
}

TEST_F(CifBufferTest, AnEmptyFolderLeavesNoBuffer) {
    // A list left by an earlier run has to be removed, or old.cif would still pass for a file of
    // this folder.
    write_file("CIF_files.buf", "old.cif\n");
    EXPECT_EQ(run(), info("") + info("   No .CIF files in the current folder !!") + info(""));
    EXPECT_FALSE(std::filesystem::exists("CIF_files.buf"));
}

}  // namespace
