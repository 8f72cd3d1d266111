// The writing formats of reflection lines, the JANA .m95 records kept per reflection and the
// reflection count that the HKLF 5 reader leaves alone.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"

namespace {

using test_support::holds;

TEST(WritingFormat, DecimalsFollowTheDigitsOfTheValues) {
    struct Case {
        float f2, sig;
        const char* mode;
        const char* format;
    };
    const Case cases[] = {
        {123.45f, 2.5f, "nocos", "(3I4,F8.2,F8.1,I4)"},
        {100.0f, 1.0f, "nocos_cif", "(I4,2I5,F8.0,F8.0,I5)"},
        {0.0f, 0.05f, "cos", "(3I4,F8.0,F8.2, I4, 6F8.5)"},
        {-3.5f, 0.5f, "cos_cif", "(I4,2I5,F8.1,F8.1,I4, 6F8.5)"},
        {2000000.0f, 12.3f, "nocos", "(3I4,F8.0,F8.1,I4)"},
        {7.125f, 0.002f, "nocos", "(3I4,F8.3,F8.3,I4)"},
        {-0.05f, 0.000001f, "nocos", "(3I4,F8.2,F8.6,I4)"},
        {0.5f, 1e8f, "nocos ", "(3I4,F8.1,F8.0,I4)"},
        {123.45f, 2.5f, "NOCOS", "F8.2,F8.1"},
        {123.45f, 2.5f, "nocos_x", "F8.2,F8.1"},
        {123.45f, 2.5f, "nocos_F2_sig", "(1x,2I8,2x, 3I4,3F8.2)"},
    };
    for (const Case& c : cases) {
        std::string fmt;
        GET_WRITING_FMT(c.f2, c.sig, c.mode, fmt);
        EXPECT_EQ(fmt, c.format) << c.f2 << " " << c.sig << " " << c.mode;
        EXPECT_LE(fmt.size(), 28u);
    }
    // Five digits before the point keep one decimal, six or seven none; a value just below 0.1
    // that rounds to 0.1000000 is in plain notation.
    EXPECT_EQ(WRITING_DECIMALS(12345.67f), 1);
    EXPECT_EQ(WRITING_DECIMALS(123456.7f), 0);
    EXPECT_EQ(WRITING_DECIMALS(0.123456f), 5);
    EXPECT_EQ(WRITING_DECIMALS(-1234567.0f), 0);
}

class FormatsReadTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        GLOBAL_VARIABLES::Max_ref = 20;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        GLOBAL_VARIABLES::HKL_FILE_SIZE = {1000, 100};
    }
    void TearDown() override {
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
        HKL_MODULE::N_REF = 0;
        AppTest::TearDown();
    }
    static void write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }
    // Reads the file as FILE would once its flag is set.
    static bool read(const std::string& name, bool& flag) {
        using namespace GLOBAL_VARIABLES;
        HKL_FILE = name;
        flag = true;
        base::open_unit(12, name, base::OpenMode::Old);
        bool ok = false;
        READ_DATA_FILE(ok, "out");
        flag = false;
        return ok;
    }
};

TEST_F(FormatsReadTest, M95RecordsKeepTheirFlagsCosinesAndHeader) {
    using namespace HKL_MODULE;
    std::string text = "import_report_begin\n";
    for (int i = 1; i <= 8; ++i) text += "header " + std::to_string(i) + "\n";
    text += "    12   1   0   0   0.10   0.20   0.30   0.40   0.123456E+03   0.123456E+01     0.500 1 0\n"
            "second line of the record\n"
            "     3   2   0   0   0.10   0.20   0.30   0.40   0.500000E+02   0.100000E+01     0.250 0 1\n";
    write("data.m95", text);
    EXPECT_TRUE(read("data.m95", GLOBAL_VARIABLES::FORMAT_M95));
    // The last record lacks its second line: it is dropped, and said.
    ASSERT_EQ(N_REF, 1);
    EXPECT_TRUE(holds(console(), "  !! Line 12 of data.m95: the file ends before the second line of its reflection, "
                                 "which is not read !!"));
    EXPECT_EQ(GLOBAL_VARIABLES::M95_COMMENT_LINES_NB, 9);
    EXPECT_EQ(GLOBAL_VARIABLES::M95_COMMENT_LINE(8), "header 8");
    EXPECT_EQ(GLOBAL_VARIABLES::HKL_FORMAT, "(I6, 3I4, 4F7.2, 2E15.6, F10.3, 2I2)");
    EXPECT_FLOAT_EQ(F2(1), 123.456f);
    EXPECT_FLOAT_EQ(SIG_F2(1), 1.23456f);
    EXPECT_EQ(HKL_FLAG(1, 1), 12);
    EXPECT_EQ(HKL_FLAG(1, 2), 1);
    EXPECT_EQ(HKL_FLAG(1, 3), 0);
    const float cos[6] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.0f};
    for (std::size_t c = 1; c <= 6; ++c) EXPECT_FLOAT_EQ(COS_DIR(1, c), cos[c - 1]) << c;
    EXPECT_EQ(HKL_LINE.trimmed(1), "second line of the record");
    EXPECT_FALSE(GLOBAL_VARIABLES::COS_DIR_PRESENT);

    // Without the header block the first line is the first record.
    write("plain.m95", "    12   1   0   0   0.10   0.20   0.30   0.40   0.123456E+03   0.123456E+01     0.500 1 0\nsecond\n");
    EXPECT_TRUE(read("plain.m95", GLOBAL_VARIABLES::FORMAT_M95));
    EXPECT_EQ(N_REF, 1);
    EXPECT_EQ(GLOBAL_VARIABLES::M95_COMMENT_LINES_NB, 0);

    // A file of another format leaves no header block behind.
    write("data.m91", "   1   2   3   1234.5     12.3 extra text\n   2   0   0    567.8      5.6\n");
    EXPECT_TRUE(read("data.m91", GLOBAL_VARIABLES::FORMAT_M91));
    EXPECT_EQ(GLOBAL_VARIABLES::M95_COMMENT_LINES_NB, 0);
    ASSERT_EQ(N_REF, 2);
    EXPECT_EQ(HKL_LINE(1), std::string(" extra text") + std::string(245, ' '));
    EXPECT_EQ(HKL_LINE.trimmed(2), "");
}

TEST_F(FormatsReadTest, KestraneCellIsTakenOnlyWhole) {
    using namespace GLOBAL_VARIABLES;
    UNIT_CELL.PARAM = {5.0f, 6.0f, 7.0f, 90.0f, 95.0f, 90.0f};
    write("half.hkl", "x CELL: 5.431 5.431 abc\nt\nt\n   1   0   0     6        100.000          1.000      8.15000      0.00000\n"
                      "   1   1   1     8       1234.500         12.300     14.22000      0.00000\n   0   0   0\n");
    HKL_FORMAT = HKL_FORMAT_KS;
    EXPECT_TRUE(read("half.hkl", FORMAT_KS));
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{5.0f, 6.0f, 7.0f, 90.0f, 95.0f, 90.0f}));
    EXPECT_EQ(HKL_MODULE::N_REF, 1);
    EXPECT_FLOAT_EQ(HKL_MODULE::THETA_HKL(1), 14.22f);
}

// The file's cell is the cell known from then on: each reflection gets its d and
// sin(theta)/lambda from it, and its theta too once a wavelength is known; the file's theta
// stands where none can be computed.
TEST_F(FormatsReadTest, KestraneCellGivesTheCrystalSystemAndTheSpacings) {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_CELL = false;
    KEYWORD_WAVE = false;
    write("ks.hkl", "Si powder CELL: 5.431 5.431 5.431 90 90 90\nt\nt\n"
                    "   1   0   0     6        100.000          1.000      8.15000      0.00000\n"
                    "   1   1   1     8       1234.500         12.300     14.22000      0.00000\n   0   0   0\n");
    HKL_FORMAT = HKL_FORMAT_KS;
    EXPECT_TRUE(read("ks.hkl", FORMAT_KS));
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{5.431f, 5.431f, 5.431f, 90.0f, 90.0f, 90.0f}));
    EXPECT_EQ(CRYSTAL_SYSTEM, "cubic");
    EXPECT_TRUE(KEYWORD_CELL);
    ASSERT_EQ(HKL_MODULE::N_REF, 1);
    const double d111 = 5.431 / std::sqrt(3.0);
    EXPECT_NEAR(HKL_MODULE::D_HKL(1), d111, 1e-5);
    EXPECT_NEAR(HKL_MODULE::SINTHETA_LAMBDA(1), 1 / (2 * d111), 1e-6);
    EXPECT_FLOAT_EQ(HKL_MODULE::THETA_HKL(1), 14.22f);
    EXPECT_TRUE(THETA_HKL_COMPUTED);

    KEYWORD_WAVE = true;
    WAVELENGTH = 0.7f;
    EXPECT_TRUE(read("ks.hkl", FORMAT_KS));
    ASSERT_EQ(HKL_MODULE::N_REF, 1);
    EXPECT_NEAR(HKL_MODULE::D_HKL(1), d111, 1e-5);
    EXPECT_NEAR(HKL_MODULE::THETA_HKL(1), std::asin(0.7 / (2 * d111)) * 180 / std::acos(-1.0), 1e-4);
    EXPECT_TRUE(THETA_HKL_COMPUTED);
    KEYWORD_WAVE = false;

    // Without a cell known there are none.
    write("nocell.hkl", "no cell here\nt\nt\n"
                        "   1   0   0     6        100.000          1.000      8.15000      0.00000\n"
                        "   1   1   1     8       1234.500         12.300     14.22000      0.00000\n   0   0   0\n");
    KEYWORD_CELL = false;
    EXPECT_TRUE(read("nocell.hkl", FORMAT_KS));
    EXPECT_FALSE(KEYWORD_CELL);
    ASSERT_EQ(HKL_MODULE::N_REF, 1);
    EXPECT_TRUE(std::isnan(HKL_MODULE::D_HKL(1)));
    EXPECT_TRUE(std::isnan(HKL_MODULE::SINTHETA_LAMBDA(1)));
    EXPECT_FLOAT_EQ(HKL_MODULE::THETA_HKL(1), 14.22f);
}

// The split files of twinned data: the name is split at its first "." (a name without one
// gets ".hkl"), component 1 goes to its own file with ONLY_1, empty requested files are
// removed.
TEST_F(FormatsReadTest, Hklf5SplitFileNames) {
    using namespace GLOBAL_VARIABLES;
    const std::string data = "   1   0   0  100.00    2.00   1\n   0   1   0   50.00    1.00   2\n"
                             "   1   1   0   80.00    4.00  -2\n   1   1   0   80.00    4.00   1\n"
                             "   0   0   0    0.00    0.00   0\n";
    write("a.b.hkl", data);
    write("nodot", data);
    write("only1.hkl", "   1   0   0  100.00    2.00   1\n   0   0   0    0.00    0.00   0\n");
    HKLF5_NOR = HKLF5_ONLY_1 = true;
    for (const char* name : {"a.b.hkl", "nodot", "only1.hkl"}) {
        HKL_FILE = name;
        READ_HKLF5_FILE();
    }
    HKLF5_NOR = HKLF5_ONLY_1 = false;
    const auto text = [](const char* name) {
        std::ifstream in(name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(text("a_NOR.b.hkl"), "   0   1   0   50.00    1.00   2\n");
    EXPECT_EQ(text("a_NOR_t2.hkl"), "   0   1   0   50.00    1.00   2\n");
    EXPECT_EQ(text("a_1.b.hkl"), "   1   0   0  100.00    2.00   1\n   1   1   0   80.00    4.00   1\n");
    EXPECT_EQ(text("nodot_NOR.hkl"), "   0   1   0   50.00    1.00   2\n");
    EXPECT_EQ(text("nodot_1.hkl"), "   1   0   0  100.00    2.00   1\n   1   1   0   80.00    4.00   1\n");
    // Component 1 single reflections count only in the file of component 1.
    EXPECT_FALSE(std::filesystem::exists("a_NOR_t1.hkl"));
    EXPECT_FALSE(std::filesystem::exists("only1_NOR.hkl"));
    EXPECT_TRUE(std::filesystem::exists("only1_1.hkl"));
    const std::string out = console();
    EXPECT_TRUE(holds(out, "  a_1.b.hkl file has been created: it contains only reflections of domain #1\n")) << out;
    EXPECT_TRUE(holds(out, "   . Number of reflections of domain #1              =      2\n")) << out;
}

// A plain HKLF 4 file has blank batch fields (m = 0): one cluster that never closes, larger
// than any fixed table would hold; the file ends without a terminator.
TEST_F(FormatsReadTest, Hklf5PlainFileIsOneOpenCluster) {
    using namespace GLOBAL_VARIABLES;
    std::string text;
    for (int i = 0; i < 150000; ++i) text += "   1   2   3  100.00    2.00\n";
    write("plain.hkl", text);
    HKL_FILE = "plain.hkl";
    OK = true;
    READ_HKLF5_FILE();
    EXPECT_FALSE(OK);
    const std::string out = console();
    EXPECT_TRUE(holds(out, "   . Total number of reflections                         = 150000\n")) << out;
    EXPECT_TRUE(holds(out, "   . Effective number of observed reflections            =      0\n")) << out;
    EXPECT_TRUE(holds(out, "   . Number of domains                                   =      1\n")) << out;
}

TEST_F(FormatsReadTest, Hklf5LeavesTheReflectionsHeld) {
    using namespace GLOBAL_VARIABLES;
    write("small.hkl", "   1   1   1  100.00    2.00   1\n   0   0   0    0.00    0.00   0\n");
    EXPECT_TRUE(read("small.hkl", FORMAT_HKL));
    ASSERT_EQ(HKL_MODULE::N_REF, 1);
    std::string twin;
    for (int i = 0; i < 30; ++i) twin += "   1   0   " + std::to_string(i % 10) + "  100.00    2.00   1\n";
    twin += "   0   0   0    0.00    0.00   0\n";
    write("big.hkl", twin);
    HKL_FILE = "big.hkl";
    HKLF5_ANA = true;
    OK = true;
    READ_HKLF5_FILE();
    EXPECT_EQ(HKL_MODULE::N_REF, 1);
    EXPECT_TRUE(OK);
    const std::string out = console();
    EXPECT_TRUE(holds(out, "   . Total number of reflections                         =     30")) << out;
    // Ten groups of three lines: a finds b, c stays alone.
    EXPECT_TRUE(holds(out, "      >>> 10 reflections are appearing several times.")) << out;
    HKLF5_ANA = false;
}

// The analysis on its own compares only the lines that are there: a file shorter than the
// count clears OK, and lines that do not decode are passed over.
TEST_F(FormatsReadTest, AnalysisOfAShortFile) {
    using namespace GLOBAL_VARIABLES;
    write("short5.hkl", "   1   0   0  100.00    2.00   1\n   1   x   0  100.00    2.00   1\n"
                        "   1   0   0   99.00    2.00  -1\n");
    HKL_FILE = "short5.hkl";
    OK = true;
    ANALYSE_HKLF5_2(5);
    EXPECT_FALSE(OK);
    const std::string out = console();
    EXPECT_TRUE(holds(out, "      >>> 1 reflections are appearing several times. Has HKLF5 file really been merged ?\n")) << out;
    OK = true;
    ANALYSE_HKLF5_2(0);
    EXPECT_TRUE(OK);
    EXPECT_TRUE(holds(console(), "      >>> HKLF5 file seems to be correct (no redondant reflections in the merged file).\n"));
}

}  // namespace
