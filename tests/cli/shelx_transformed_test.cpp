// Whole-program runs of a matrix keyword after READ_INS: the instruction file in the new
// setting, beside the file read, and none when the group of the new cell is not identified.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"

namespace {

using test_support::framed;
using test_support::RunResult;

// The fixture job.res, with other SFAC and UNIT cards and further atom lines before HKLF.
std::string job(const std::string& sfac = "SFAC C H N O\nUNIT 24 16 4 8\n", const std::string& atoms = "") {
    std::string text = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/shelx/job.res");
    const std::string cards = "SFAC C H N O\nUNIT 24 16 4 8\n";
    text.replace(text.find(cards), cards.size(), sfac);
    text.insert(text.find("HKLF 4\n"), atoms);
    return text;
}

const std::string kExchange = "MAT 0 0 1 1 0 0 0 1 0\n";

}  // namespace

TEST(ShelxTransformed, InstructionFileInTheNewSetting) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("job.res", job());
    const RunResult r = dir.run({}, "READ_INS job.res\n" + kExchange + "END\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::holds(r.out, test_support::info("  > New Space group: P 1 1 21/a"))) << r.out;
    EXPECT_TRUE(test_support::holds(r.out, framed("   >> The job_trans.ins file has been created."))) << r.out;
    // The wavelength in use: the file's 0.71073, locked to the Mo line.
    EXPECT_EQ(dir.text("job_trans.ins"),
              "TITL new space group: P 1 1 21/a\n"
              "REM Not carried: free-variable occupancies and riding U written as fixed values\n"
              "CELL  0.70932  12.0000  10.0000  11.0000  90.0000  90.0000 100.0000\n"
              "ZERR     4.00   0.0012   0.0010   0.0011   0.0000   0.0000   0.0100\n"
              "LATT    1\n"
              "SYMM " + std::string("-X+1/2,-Y,Z+1/2").append(35, ' ') + "\n"
              "SFAC  C      H      N      O     \n"
              "UNIT 24 16 4 8\n"
              "L.S. 4\n"
              "PLAN 20\n"
              "WGHT 0.1\n"
              "FVAR   1.0000  0.7000\n"
              "C1      1   0.30000   0.10000   0.20000  11.00000   0.05000\n"
              "C2      1   0.40000   0.20000   0.30000  11.00000   0.03543\n"
              "N1      3   0.50000   0.30000   0.40000  10.70000   0.04000\n"
              "O1      4   0.00000   0.00000   0.00000  10.50000   0.06000\n"
              "H1      2   0.35000   0.15000   0.25000  11.00000   0.07200\n"
              "HKLF  4\n"
              "END\n");

    // A species written otherwise than on the SFAC card keeps its SFAC number.
    dir.write("cl.res", job("SFAC C H N O CL\nUNIT 24 16 4 8 4\n", "CL1   5    0.45000    0.10000    0.20000    11.00000    0.05000\n"));
    dir.run({}, "READ_INS cl.res\n" + kExchange + "END\n");
    EXPECT_TRUE(test_support::holds(dir.text("cl_trans.ins"), "\nCL1     5   0.20000   0.45000   0.10000  11.00000   0.05000\n"))
        << dir.text("cl_trans.ins");
}

// The name is cut in the last component of the file read and the file goes beside it.
TEST(ShelxTransformed, FileGoesBesideTheFileRead) {
    test_support::RunFolderWithEmptySettings dir;
    std::filesystem::create_directory(dir.path() / "run.2");
    dir.write("run.2/job.res", job());
    dir.run({}, "READ_INS run.2/job.res\n" + kExchange + "END\n");
    EXPECT_TRUE(dir.has("run.2/job_trans.ins"));
    EXPECT_FALSE(dir.has("run_trans.ins"));
}

// A matrix that takes the group into no space group: the cards of the old group would
// describe another structure, so no file is written.
TEST(ShelxTransformed, NoFileWhenTheNewGroupIsNotIdentified) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("job.res", job());
    const RunResult r = dir.run({}, "READ_INS job.res\nMAT 0.5 0 0 0 2 0 0 0 1\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out, {"    > New Space group: can not be deduced from symmetry operators list",
                "     >> job_trans.ins not created: the space group in the new cell is not identified."}))
        << r.out;
    EXPECT_FALSE(dir.has("job_trans.ins"));
}

// A matrix of determinant 2 carries neither the group nor the coordinates: the atoms have no
// place in the new cell, and no file gives them one.
TEST(ShelxTransformed, NoFileWhenTheAtomsCannotFollow) {
    test_support::RunFolderWithEmptySettings dir;
    dir.write("job.res", job());
    const RunResult r = dir.run({}, "READ_INS job.res\nMAT 2 0 0 0 1 0 0 0 1\nEND\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(test_support::in_order(
        r.out, {"     >>> Matrix determinant /= 1 : new atomic coordinates can not be calculated !",
                "     !! The atoms and the space group can not follow the transformation: no structure is written until the"
                " next one !!"}))
        << r.out;
    EXPECT_FALSE(test_support::holds(r.out, "has been created")) << r.out;
    EXPECT_FALSE(dir.has("job_trans.ins"));
}
