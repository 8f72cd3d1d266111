// The instruction files of a structure re-expressed by the current matrix: the file in the
// new space group and MIRVANT_new.ins with the file's own operators transformed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Units.h"
#include "src/math_mod.h"
#include "src/mirvante_mod.h"
#include "src/read_INS/services.h"
#include "src/transf.h"
#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/src/app_fixture.h"

using namespace GLOBAL_VARIABLES;
using MATH_MODULE::Mat3;
using test_support::read_file;
using test_support::write_file;

namespace {

const std::string kJob = test_support::read_file(std::string(MIRVANTE_TEST_DATA) + "/shelx/job.res");

// A small file of the given LATT and SYMM cards, with one carbon atom of a long label.
std::string small_file(const std::string& symmetry) {
    return "TITL t\nCELL 0.71073 10.0 10.0 12.0 90 90 90\nZERR 4 0.001 0.001 0.001 0 0 0\n" + symmetry +
           "SFAC C\nUNIT 8\nFVAR 1.0\nC12AB 1 0.10000 0.20000 0.30000 11.00000 0.05000\nHKLF 4\nEND\n";
}

const Mat3 kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Mat3 kExchange{{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}};

class ShelxTransformedTest : public test_support::AppTest {
protected:
    // The file read as READ_INS reads it at the prompt, then transformed by m.
    void read_and_transform(const std::string& text, const Mat3& m) {
        write_file("job.res", text);
        FILENAME_IN.INS = "job.res";
        READ_INS_INPUT_FILE("job.res", "ALL");
        READ_INS_SHELX_LINES();
        base::close_unit(INS_UNIT);
        MAT = m;
        WRITE_MATRICE();
        TRANSF_CELL_PARAMETERS();
        TRANSF_COORD();
        console();
    }
    std::vector<std::string> cards(const std::string& file, const std::string& key) {
        std::vector<std::string> out;
        for (const std::string& l : test_support::lines_of(read_file(file)))
            if (l.rfind(key, 0) == 0) out.push_back(l);
        return out;
    }
};

}  // namespace

TEST_F(ShelxTransformedTest, NewInstructionFileWithTheTransformedOperators) {
    read_and_transform(kJob, kExchange);
    CREATE_NEW_INS();
    const std::string out = console();
    // The wavelength in use: the file's 0.71073, locked to the Mo line.
    EXPECT_EQ(read_file("MIRVANT_new.ins"),
              "TITL  after transformation with matrix:\n"
              "REM  0.0000  0.0000  1.0000    1.0000  0.0000  0.0000    0.0000  1.0000  0.0000\n"
              "CELL  0.70932  12.0000  10.0000  11.0000  90.0000  90.0000 100.0000\n"
              "ZERR     4.00   0.0012   0.0010   0.0011   0.0000   0.0000   0.0100\n"
              "LATT    1\n"
              "SYMM -x+1/2,-y,z+1/2\n"
              "SFAC  C      H      N      O\n"
              "UNIT 24 16 4 8\n"
              "FVAR   1.0000  0.7000\n"
              "C1    1    0.300000    0.100000    0.200000   11.000000    0.050000\n"
              "C2    1    0.400000    0.200000    0.300000   11.000000    0.035435\n"
              "N1    3    0.500000    0.300000    0.400000   10.700000    0.040000\n"
              "O1    4    0.000000    0.000000    0.000000   10.500000    0.060000\n"
              "H1    2    0.350000    0.150000    0.250000   11.000000    0.072000\n"
              "HKLF  4\n"
              "END\n");
    EXPECT_TRUE(test_support::in_order(out, {"    LATT:  1 (centric )", "    SYMM#  1 : -x+1/2,  -y,  z+1/2",
                                             "    SYMM#  2 : -x,  -y,  -z", "    > New Space group: P 1 1 21/a",
                                             "    MIRVANT_new.INS file has been created "}));
    // Every operator is kept in the list, transformed.
    EXPECT_EQ(CAR_SYMOP(1), "-x+1/2,-y,z+1/2");
    EXPECT_EQ(CAR_SYMOP(2), "-x,-y,-z");

    // A file that cannot be written is told, and the operators stay as they were.
    std::filesystem::remove("MIRVANT_new.ins");
    std::filesystem::create_directory("MIRVANT_new.ins");
    read_and_transform(kJob, kExchange);
    CREATE_NEW_INS();
    EXPECT_TRUE(test_support::holds(console(), test_support::framed("   !! MIRVANT_new.ins can not be created !!")));
    EXPECT_EQ(CAR_SYMOP(1), "-X, 1/2+Y, 1/2-Z");
}

// Operators taken into the new basis as a change of basis does (the fourfold axis stays a
// fourfold axis, translations come back into the cell); the LATT card gives the lattice of
// the new group with the sign read, and only the file's own SYMM cards are written, since
// LATT already implies the inversion and the centring.
TEST_F(ShelxTransformedTest, OperatorsLatticeAndSymmCardsInTheNewBasis) {
    struct Case {
        const char* symmetry;
        Mat3 m;
        std::vector<std::string> symm;
        const char* latt;
        const char* group;
    };
    const Case cases[] = {
        {"LATT 1\nSYMM -X,-Y,Z\nSYMM -Y, X, Z\nSYMM Y,-X,Z\n", kIdentity,
         {"SYMM -x,-y,z", "SYMM -y,x,z", "SYMM y,-x,z"}, "LATT    1", "P 4/m"},
        {"LATT -1\nSYMM 1/2-X,-Y,1/2+Z\nSYMM -X,1/2+Y,1/2-Z\nSYMM 1/2+X,1/2-Y,-Z\n", Mat3{{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}},
         {"SYMM -x+1/2,-y,z+1/2", "SYMM -x,y+1/2,-z+1/2", "SYMM x+1/2,-y+1/2,-z"}, "LATT   -1", "P 21 21 21"},
        // The C centring becomes a B centring when b and c are exchanged.
        {"LATT 7\nSYMM -X,Y,1/2-Z\n", Mat3{{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}}, {"SYMM -x,-y+1/2,z"}, "LATT    6",
         "B 1 1 2/b"},
        {"LATT 1\n", kIdentity, {}, "LATT    1", "P -1"},
        // A group that is not identified: the LATT card read and the whole list.
        {"LATT 1\nSYMM -X,1/2+Y,1/2-Z\n", Mat3{{{0.5f, 0, 0}, {0, 2, 0}, {0, 0, 1}}},
         {"SYMM -x,y+1/4,-z+1/2", "SYMM -x,-y,-z"}, "LATT    1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symmetry);
        read_and_transform(small_file(c.symmetry), c.m);
        CREATE_NEW_INS();
        const std::string out = console();
        EXPECT_EQ(cards("MIRVANT_new.ins", "SYMM"), c.symm);
        EXPECT_EQ(cards("MIRVANT_new.ins", "LATT"), std::vector<std::string>{c.latt});
        if (*c.group) {
            EXPECT_TRUE(test_support::holds(out, "  > New Space group: " + std::string(c.group) + "\n")) << out;
        }
        // A label is written whole, without its trailing blanks.
        EXPECT_EQ(cards("MIRVANT_new.ins", "C12AB").size(), 1u);
        EXPECT_EQ(cards("MIRVANT_new.ins", "C12AB")[0].substr(0, 9), "C12AB  1 ");
    }
}

// The group of the current setting stays in SPG while the space-group search of the same run
// has yet to transform it, so that it is transformed once.
TEST_F(ShelxTransformedTest, CurrentGroupIsLeftToTheSpaceGroupSearch) {
    read_and_transform(kJob, kExchange);
    ASSERT_TRUE(KEYWORD_SPGR);
    CREATE_NEW_INS();
    EXPECT_EQ(base::trim(SPG.HM_SYMBOL), "P 1 21/c 1");
    FIND_NEW_GROUP();
    EXPECT_TRUE(NEW_GROUP_FOUND);
    EXPECT_EQ(base::trim(SPG.HM_SYMBOL), "P 1 1 21/a");

    read_and_transform(kJob, kExchange);
    KEYWORD_SPGR = false;
    CREATE_NEW_INS();
    EXPECT_EQ(base::trim(SPG.HM_SYMBOL), "P 1 1 21/a");
}

TEST_F(ShelxTransformedTest, FileInTheNewSpaceGroupIsNamedBesideTheFileRead) {
    std::filesystem::create_directory("run.2");
    // No lines of an earlier file: nothing left out of them is said.
    SHELX_MODULE::SHELX_LINE.clear();
    SHELX_MODULE::SHELX_LINE_COUNT = 0;
    SHELX_MODULE::SHELX_FVAR_INDEX = 0;
    // The cell a matrix gave, which the file carries.
    UNIT_CELL.NEW_PARAM = {10.0f, 10.0f, 12.0f, 90.0f, 90.0f, 90.0f};
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"job.res", "job_trans.ins"},
                 {"run.2/job.ins", "run.2/job_trans.ins"},
                 {"run.2/job.v1.res", "run.2/job_trans.ins"},
                 {"run.2/job", "run.2/MIRVANTE_trans.ins"}};
    for (const auto& c : cases) {
        FILENAME_IN.INS = c.in;
        NEW_GROUP_FOUND = true;
        CREATE_TRANSF_INS();
        EXPECT_TRUE(std::filesystem::exists(c.out)) << c.in;
        EXPECT_EQ(console(), test_support::framed("   >> The " + std::string(c.out) + " file has been created.")) << c.in;
    }
    EXPECT_FALSE(std::filesystem::exists("run_trans.ins"));

    FILENAME_IN.INS = "job.res";
    NEW_GROUP_FOUND = false;
    std::filesystem::remove("job_trans.ins");
    CREATE_TRANSF_INS();
    EXPECT_EQ(console(),
              test_support::framed("   >> job_trans.ins not created: the space group in the new cell is not identified."));
    EXPECT_FALSE(std::filesystem::exists("job_trans.ins"));

    FILENAME_IN.INS = "missing/job.res";
    NEW_GROUP_FOUND = true;
    CREATE_TRANSF_INS();
    EXPECT_EQ(console(), test_support::framed("   !! missing/job_trans.ins can not be created !!"));
}
