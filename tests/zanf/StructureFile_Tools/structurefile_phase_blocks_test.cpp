// The phase-block locators of CIF and PCR files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/StructureFile_Tools.h"

namespace SF = StructureFile_Tools;

namespace {

std::string data(const std::string& name) { return std::string(MIRVANTE_TEST_DATA) + "/" + name; }

// A temporary folder removed at the end of the test.
struct TempDir {
    // The process id keeps test programs that run at the same time apart. Two of these objects
    // alive in one process would share the path, and the first one destroyed would remove the
    // other's files.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sf_phases_" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
    // The stream closes on return, so the lines are written out before a reader opens the path
    // handed back.
    std::string write(const std::string& name, const std::vector<std::string>& lines) const {
        const std::string file = (path / name).string();
        std::ofstream out(file);
        for (const std::string& l : lines) out << l << '\n';
        return file;
    }
};

}  // namespace

TEST(PhaseBlocks, CifAndPcrFiles) {
    std::vector<std::string> names(20);
    std::vector<std::array<int, 2>> ranges(20);
    int n = 0;
    SF::Locate_Phase_Blocks(data("cif/cu3182sup1.cif"), n, names, ranges);
    EXPECT_FALSE(SF::Err_StructureFile);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(names[0], "I");
    EXPECT_EQ(ranges[0], (std::array<int, 2>{25, 878}));

    SF::Locate_Phase_Blocks(data("pcr/two_phases.pcr"), n, names, ranges);
    EXPECT_FALSE(SF::Err_StructureFile);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(names[0], "Silicon");
    EXPECT_EQ(names[1], "Corundum");
    // Ranges are the first and last line of a phase, counted from 1 and both included: the first
    // ends at 15 and the second starts at 16.
    EXPECT_EQ(ranges[0], (std::array<int, 2>{5, 15}));
    EXPECT_EQ(ranges[1], (std::array<int, 2>{16, 29}));
}

TEST(PhaseBlocks, CifBlockHeadersIgnoreCase) {
    TempDir dir;
    // Filler lines that open no block; index i here is line i + 1 of the file.
    std::vector<std::string> lines(150, "_x 1");
    lines[0] = "data_global";
    lines[9] = "  data_phase1";
    lines[79] = "DATA_X";
    lines[99] = "# data_comment";
    const std::string file = dir.write("x.Cif", lines);
    std::vector<std::string> names(5);
    std::vector<std::array<int, 2>> ranges(5);
    int n = 0;
    SF::Locate_Phase_Blocks(file, n, names, ranges);
    EXPECT_FALSE(SF::Err_StructureFile);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(names[0], "phase1");
    EXPECT_EQ(names[1], "X");
    EXPECT_EQ(ranges[0], (std::array<int, 2>{10, 79}));
    EXPECT_EQ(ranges[1], (std::array<int, 2>{80, 150}));

    // More blocks than the caller's arrays hold: the ones that fit, then the message.
    std::vector<std::string> many;
    // Every line is a header, so a block is one line long and the fifth one covers {5, 5}.
    for (int i = 0; i < 250; ++i) many.push_back("data_b" + std::to_string(i));
    SF::Locate_Cif_Phase_Blocks(dir.write("many.cif", many), n, names, ranges);
    EXPECT_TRUE(SF::Err_StructureFile);
    EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess), " => Too many phases in this file");
    // The count stops at the 5 entries the arrays hold, not at the 250 blocks of the file, so it
    // can still be used to index them.
    EXPECT_EQ(n, 5);
    EXPECT_EQ(ranges[4], (std::array<int, 2>{5, 5}));
}

TEST(PhaseBlocks, Failures) {
    TempDir dir;
    std::vector<std::string> names(3);
    std::vector<std::array<int, 2>> ranges(3);
    int n = 7;
    struct Case {
        std::string file, message;
    };
    const std::string missing = (dir.path / "missing.cif").string();
    const std::vector<Case> cases{
        {"noext", "No extension was found in the name of the file!"},
        {"a.xyz", "Extension for this file not valid!"},
        {missing, "No lines were read for " + missing + " !!"},
        {dir.write("three.pcr", {"COMM", "!Job", " 0 5 3 0", "! Data for PHASE 1", "A", "! Data for PHASE 2", "B"}),
         " Locating Phases failed in this PCR. Please, check it!"},
    };
    // The PCR case must stay last: the checks after the loop read what it leaves in the shared
    // arrays.
    for (const Case& c : cases) {
        SF::Locate_Phase_Blocks(c.file, n, names, ranges);
        EXPECT_TRUE(SF::Err_StructureFile) << c.file;
        EXPECT_EQ(base::trim(SF::Err_StructureFile_Mess), c.message);
    }
    // The phases found before the failure, their last lines at the preset.
    EXPECT_EQ(names[1], "B");
    EXPECT_EQ(ranges[1], (std::array<int, 2>{7, 7}));
}
