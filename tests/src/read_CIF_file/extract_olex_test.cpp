// The instruction file and the SHELX reflection file rebuilt from an Olex2 or Jana CIF: the
// report, the scaling of F2 and sigma, the reflection source used, the two loop readings,
// the copies and the failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/FileSys.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::holds;
using test_support::info;
using test_support::lines_of;

const std::string kOlex = std::string(MIRVANTE_TEST_DATA) + "/cif/olex.cif";

const char* kLoopHead = "loop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n_refln_F_squared_meas\n"
                        "_refln_F_squared_sigma\n";
const char* kRes = "_iucr_refine_instructions_details\n;\nTITL x in P-1\nEND\n;\n";

class ExtractOlexTest : public test_support::AppTest {
protected:
    std::string run(const std::string& name, const std::string& content) {
        test_support::write_file(name, content);
        ARCHIVE_CIF = name;
        console();
        EXTRACT_FROM_CIF_OLEX();
        EXPECT_FALSE(base::unit_is_open(41) || base::unit_is_open(12));
        return console();
    }
};

TEST_F(ExtractOlexTest, TheLoopBecomesAShelxReflectionFileScaledToFit) {
    const std::string out = run("a.b.cif", test_support::read_file(kOlex));
    EXPECT_EQ(out, info("") + info("  . Structure ID: x") + info("    >> Extract .RES file                 : a_x.res") +
                       info("    >> Extract .HKL data (in free format): a_x.hkl") + info("") +
                       info("       !! F2's and ESD's have been divided by   10 to be compatible with SHELXL format "
                            "(3I4, 2F8.2)") +
                       info("") + info("") +
                       info("       Created .HKL file is now compatible with SHELXL format (3I4, 2F8.2).") + info(""));
    EXPECT_EQ(lines_of(test_support::read_file("a_x.hkl")),
              (std::vector<std::string>{"   1   0   012345.67  123.45", "   0   2   0   -4.56    1.23",
                                        "   1   1   1   10.00    0.05"}));
    EXPECT_EQ(test_support::read_file("a_x.res"), "TITL x in P-1\nEND\n");
    // The list keeps the values as read.
    ASSERT_EQ(HKL_MODULE::N_REF, 3);
    EXPECT_EQ(HKL_MODULE::F2(1), 123456.7f);
    EXPECT_EQ(HKL_MODULE::SIG_F2(1), 1234.5f);
    EXPECT_EQ(HKL_MODULE::L(3), 1);
}

TEST_F(ExtractOlexTest, TheDivisorMakesEveryValueFitItsField) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::string divisor;  // "" for no division
        std::string first;    // the first line of the file
    };
    const std::vector<Case> cases = {
        {"largest 99999.99", {"1 0 0 99999.99 1.0", "0 1 0 5.0 1.0"}, "", "   1   0   099999.99    1.00"},
        {"largest 1.0E5", {"1 0 0 1.0E5 20.0"}, "  10", "   1   0   010000.00    2.00"},
        {"largest 2.5E6", {"1 0 0 2.5E6 2500.0", "0 0 1 10.0 1.0"}, " 100", "   1   0   025000.00   25.00"},
        {"all negative", {"1 0 0 -5.0 1.0", "0 1 0 -7.5 2.0"}, "", "   1   0   0   -5.00    1.00"},
        {"a sigma too large", {"1 0 0 10.0 150000.0"}, "  10", "   1   0   0    1.0015000.00"},
        {"an intensity too negative", {"1 0 0 -12345.0 3.0"}, "  10", "   1   0   0-1234.50    0.30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string cif = std::string("data_d\n") + kLoopHead;
        for (const std::string& r : c.rows) cif += r + "\n";
        const std::string out = run("d.cif", cif);
        EXPECT_EQ(holds(out, "have been divided by"), !c.divisor.empty());
        if (!c.divisor.empty()) {
            EXPECT_TRUE(holds(out, "have been divided by " + c.divisor + " to be compatible"));
        }
        const std::vector<std::string> file = lines_of(test_support::read_file("d_d.hkl"));
        ASSERT_EQ(file.size(), c.rows.size());
        EXPECT_EQ(file[0], c.first);
        EXPECT_TRUE(holds(out, "Created .HKL file is now compatible"));
    }
}

TEST_F(ExtractOlexTest, OnlyTheFirstReflectionSourceIsUsed) {
    // A reflection field before the loop: the field is the file, the loop is not read.
    HKL_MODULE::N_REF = 0;
    std::string out = run("f.cif", std::string("data_f\n") + kRes +
                                       "_shelx_hkl_file\n;\n   1   0   0   12.00    1.00\n;\n" + kLoopHead +
                                       "2 0 0 1.0E6 1.0\n\n");
    EXPECT_EQ(test_support::read_file("f_f.hkl"), "   1   0   0   12.00    1.00\n");
    EXPECT_EQ(HKL_MODULE::N_REF, 0);
    EXPECT_FALSE(holds(out, "divided"));
    EXPECT_TRUE(holds(out, "Created .HKL file is now compatible"));

    // The reverse order: the loop is the file, the field is not extracted; the report names
    // the last block.
    out = run("r.cif", std::string("data_r\n") + kLoopHead + "2 0 0 50.0 1.0\n\ndata_GLOBAL\n" +
                           "_shelx_hkl_file\n;\n   1   0   0   12.00    1.00\n;\n");
    EXPECT_EQ(test_support::read_file("r_r.hkl"), "   2   0   0   50.00    1.00\n");
    EXPECT_FALSE(base::file_exists("r_?.hkl"));
    EXPECT_TRUE(test_support::in_order(out, {"    . Structure ID: ?", "      >> RES file not extracted !"}));
}

TEST_F(ExtractOlexTest, TheObservedStatusItemAnywhereChoosesTheEightValueReading) {
    // Values under their names: h, k, l, F2 and sigma, the sixth column dropped; a row whose
    // values are no numbers skipped.
    std::string out = run("five.cif", std::string("data_v\n") + kLoopHead +
                                          "_refln_scale_group_code\n1 0 0 40.0 2.0 1\n? ? ? ? ? ?\n0 1 0 8.0 1.0 1\n");
    EXPECT_EQ(lines_of(test_support::read_file("five_v.hkl")),
              (std::vector<std::string>{"   1   0   0   40.00    2.00", "   0   1   0    8.00    1.00"}));

    // A loop that does not name F2 and its sigma is read in a fixed order: with the observed
    // status item anywhere in the file (here in another block), h k l Fc Fo sigma weight ...,
    // so the same seven columns give F2 2.0 and sigma 1; without it, h k l F2 sigma.
    const std::string unnamed = std::string("data_v\nloop_\n_refln_index_h\n_refln_index_k\n_refln_index_l\n") +
                                "_refln_F_calc\n_refln_F_meas\n_refln_F_sigma\n_refln_scale_group_code\n" +
                                "1 0 0 40.0 2.0 1.0 1\n0 0 2 3.0 4.0 0.5 1\n";
    out = run("eight.cif", unnamed + "\ndata_w\nloop_\n_refln_observed_status\n");
    EXPECT_EQ(lines_of(test_support::read_file("eight_v.hkl")),
              (std::vector<std::string>{"   1   0   0    2.00    1.00", "   0   0   2    4.00    0.50"}));
    EXPECT_EQ(HKL_MODULE::N_REF, 2);
    out = run("fixed.cif", unnamed);
    EXPECT_EQ(lines_of(test_support::read_file("fixed_v.hkl")),
              (std::vector<std::string>{"   1   0   0   40.00    2.00", "   0   0   2    3.00    4.00"}));

    // A body in which no row reads: an empty list and an empty file.
    out = run("none.cif", std::string("data_n\n") + kLoopHead + "x y z\n");
    EXPECT_EQ(HKL_MODULE::N_REF, 0);
    EXPECT_EQ(test_support::read_file("none_n.hkl"), "");
}

TEST_F(ExtractOlexTest, TheInstructionItemMustStandAlone) {
    const std::string out =
        run("i.cif", "data_i\n_shelx_res_file ;\nTITL no\n  _shelx_res_file   \n;\nTITL yes\n;\n");
    EXPECT_EQ(test_support::read_file("i_i.res"), "TITL yes\n");
    EXPECT_TRUE(test_support::in_order(out, {"      >> Extract .RES file                 : i_i.res",
                                             "      >> hkl data not extracted !"}));
    EXPECT_FALSE(holds(out, "Created .HKL"));
}

TEST_F(ExtractOlexTest, TheFilesStayBesideTheInput) {
    // A dotted folder keeps its dot, the name gets ".cif", a block name cannot lead elsewhere.
    std::filesystem::create_directory("v1.2");
    test_support::write_file("v1.2/o.cif", std::string("data_../x\n") + kRes + kLoopHead + "1 0 0 1 1\n");
    ARCHIVE_CIF = "v1.2/o";
    EXTRACT_FROM_CIF_OLEX();
    EXPECT_EQ(ARCHIVE_CIF, "v1.2/o.cif");
    EXPECT_EQ(test_support::read_file("v1.2/o_.._x.res"), "TITL x in P-1\nEND\n");
    EXPECT_EQ(test_support::read_file("v1.2/o_.._x.hkl"), "   1   0   0    1.00    1.00\n");
}

TEST_F(ExtractOlexTest, TheFilesAreCopiedForALaboratoryUserInExpertMode) {
    LAB_USER = true;
    EXPERT_MODE = true;
    std::filesystem::copy_file(kOlex, "a.b.cif");
    std::filesystem::create_directory("job.hkl");
    const std::string out = run("a.b.cif", test_support::read_file("a.b.cif"));
    EXPECT_TRUE(test_support::in_order(out, {"         Created .HKL file is now compatible with SHELXL format (3I4, 2F8.2).",
                                             "     . a_x.res file has been copied to job.ins",
                                             "    !! a_x.hkl could not be copied to job.hkl !!"}));
    EXPECT_EQ(test_support::read_file("job.ins"), "TITL x in P-1\nEND\n");
}

TEST_F(ExtractOlexTest, ReflectionsThatCannotBeWrittenLeaveNoFile) {
    LAB_USER = true;
    EXPERT_MODE = true;
    // More rows than the arrays hold.
    Max_ref = 2;
    std::string out = run("m.cif", std::string("data_m\n") + kRes + kLoopHead + "1 0 0 1 1\n0 1 0 1 1\n0 0 1 1 1\n");
    EXPECT_TRUE(test_support::in_order(
        out, {"    !! m.cif holds more than 2 reflections (settings: [ARRAYS DIMENSIONS]): hkl data not extracted !!",
              "    . Structure ID: m", "      >> Extract .RES file                 : m_m.res"}));
    EXPECT_FALSE(holds(out, "Extract .HKL") || holds(out, "Created .HKL") || holds(out, "copied"));
    EXPECT_FALSE(base::file_exists("m_m.hkl") || base::file_exists("job.ins"));
    EXPECT_EQ(HKL_MODULE::N_REF, 2);

    // An output that cannot be created.
    Max_ref = 10;
    std::filesystem::create_directory("u_u.hkl");
    out = run("u.cif", std::string("data_u\n") + kLoopHead + "1 0 0 1 1\n");
    EXPECT_TRUE(test_support::in_order(out, {"    !! Unable to create u_u.hkl (Is a directory) !!", "    . Structure ID: u"}));
    EXPECT_FALSE(holds(out, "Extract .HKL") || holds(out, "Created .HKL") || holds(out, "copied"));
    EXPECT_FALSE(base::file_exists("job.ins"));
}

}  // namespace
