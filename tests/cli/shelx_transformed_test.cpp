// Whole-program runs of a matrix keyword after READ_INS: the instruction file in the new
// setting, beside the file read, and none when the group of the new cell is not identified.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli_run.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/support/model_reader.h"
#include "tests/support/reader_missing.h"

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
              "SFAC  C      H      N      O\n"
              "UNIT 24 16 4 8\n"
              "L.S. 4\n"
              "PLAN 20\n"
              "WGHT 0.1\n"
              "FVAR   1.0000  0.7000\n"
              "C1    1    0.300000    0.100000    0.200000   11.000000    0.050000\n"
              "C2    1    0.400000    0.200000    0.300000   11.000000    0.035435\n"
              "N1    3    0.500000    0.300000    0.400000   10.700000    0.040000\n"
              "O1    4    0.000000    0.000000    0.000000   10.500000    0.060000\n"
              "H1    2    0.350000    0.150000    0.250000   11.000000    0.072000\n"
              "HKLF  4\n"
              "END\n");

    // A species written otherwise than on the SFAC card keeps its SFAC number.
    dir.write("cl.res", job("SFAC C H N O CL\nUNIT 24 16 4 8 4\n", "CL1   5    0.45000    0.10000    0.20000    11.00000    0.05000\n"));
    dir.run({}, "READ_INS cl.res\n" + kExchange + "END\n");
    EXPECT_TRUE(test_support::holds(dir.text("cl_trans.ins"), "\nCL1   5    0.200000    0.450000    0.100000   11.000000    0.050000\n"))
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

// The instruction file in the new setting after the content changed since the file was read (an
// atom of a species the file's SFAC card lacks, a content typed of one species): its SFAC and
// UNIT cards are those CREATE_INS writes after the same lines, and cctbx's SHELX reader reads
// every atom of it with the species of its type, each SFAC number being one of its list (thpp:
// C H F N of the file, and Fe; with SFAC C alone, its F and N atoms join the list).
TEST(ShelxTransformed, TheContentCardsAndAtomNumbersAreTheModels) {
    const std::string mat = "MAT 0 1 0 1 0 0 0 0 -1";
    const std::vector<std::string> roads = {"ATOM Fe1 Fe 0.1 0.2 0.3\n" + mat + "\n",
                                            "SFAC C\nUNIT 1\n" + mat + " UPDATE\n"};
    for (const std::string& road : roads) {
        SCOPED_TRACE(road);
        test_support::RunFolderWithEmptySettings dir;
        dir.write("thpp.ins", test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/real/shelx/thpp.ins"));
        const RunResult r = dir.run({}, "READ_INS thpp.ins\n" + road + "CREATE_INS\nEND\n");
        ASSERT_EQ(r.status, 0) << r.out;
        ASSERT_TRUE(dir.has("thpp_trans.ins")) << r.out;
        const auto content_cards = [](const std::string& text) {
            std::vector<std::string> kept;
            for (const std::string& line : test_support::lines_of(text))
                if (line.rfind("SFAC", 0) == 0 || line.rfind("UNIT", 0) == 0) kept.push_back(line);
            return kept;
        };
        const std::vector<std::string> trans = content_cards(dir.text("thpp_trans.ins"));
        EXPECT_EQ(trans, content_cards(dir.text("mirvante.ins")));
        ASSERT_EQ(trans.size(), 2u);
        const std::vector<model_reader::Model> m = model_reader::read({"ins", dir.file("thpp_trans.ins")});
        if (m[0].status == 77) MIRVANTE_READER_MISSING("python3-cctbx") << "cctbx is not installed";
        ASSERT_EQ(m[0].status, 0) << m[0].text;
        ASSERT_FALSE(m[0].no_sites) << m[0].text << dir.text("thpp_trans.ins");
        // The species of each atom as its label names it (C7A, N12, FE1).
        std::map<std::string, std::string> element;
        for (const model_reader::Site& site : m[0].sites) element[site.label] = site.element;
        ASSERT_EQ(element.size(), road.rfind("ATOM", 0) == 0 ? 19u : 18u) << m[0].text;
        for (const auto& [label, species] : element) {
            const std::string letters = label.substr(0, label.find_first_of("0123456789"));
            std::string expected = letters.substr(0, 1) + (letters.size() > 1 ? std::string(1, static_cast<char>(std::tolower(letters[1]))) : "");
            EXPECT_EQ(species, expected) << label;
        }
    }
}
