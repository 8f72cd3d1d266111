// The twinning test of the archive inputs and the formula cleaner.
#include <gtest/gtest.h>

#include <string>

#include "base/Units.h"
#include "src/create_archive_CIF.h"
#include "src/mirvante_mod.h"
#include "tests/src/app_fixture.h"

namespace {

using TWIN_MODULE::TWIN_STATE;

// Feeds short texts to TEST_TWINNING and checks what it records about twinning, then tests the
// formula cleaner by itself. The helper writes the text to a file, opens it on unit 61, runs the
// scan and closes the unit. Results land in the global TWIN_STATE, which is reset before each test
// and between scans within a test. TWIN_BASF lies outside that state, so a reset of TWIN_STATE
// leaves it as it was.
class TwinningTest : public test_support::AppTest {
protected:
    // Tests the text as the file name, on unit 61 as the archive builder does.
    void test(const std::string& name, const std::string& text) {
        test_support::write_file(name, text);
        ASSERT_EQ(base::open_unit(61, name, base::OpenMode::Old), 0);
        base::read_line_view(61, scratch_);  // the test rewinds first
        TEST_TWINNING(61, name);
        base::close_unit(61);
    }
    void SetUp() override {
        AppTest::SetUp();
        TWIN_STATE = {};
    }
    std::string_view scratch_;
};

TEST_F(TwinningTest, TwinInstructionGivesItsLawRowByRow) {
    // The first nine numbers fill the matrix by rows: 0 1 0, then 1 0 0, then 0 0 -1. The tenth,
    // 2, is not part of the law.
    test("job.cif", "_shelx_res_file\n;\nTITL x\nTWIN 0 1 0 1 0 0 0 0 -1 2\nHKLF 4\n;\n");
    EXPECT_TRUE(TWIN_STATE.TWIN_INSTRUCTION);
    EXPECT_TRUE(TWIN_STATE.TWIN_FOR_ARCHIVE);
    EXPECT_FALSE(TWIN_STATE.TWIN_MATRIX_DEFAULT);
    const TWIN_MODULE::TwinMatrix law = {{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}};
    EXPECT_EQ(TWIN_STATE.TWIN_MATRIX[0], law);
    EXPECT_TRUE(TWIN_STATE.TWIN_HKLF4);
    EXPECT_FALSE(TWIN_STATE.TWINNED);  // no BASF read yet
}

TEST_F(TwinningTest, TwinWithoutNineNumbersTakesTheInversion) {
    // No numbers, five numbers and words instead of numbers: a partial matrix is not kept, the
    // default law replaces it whole.
    for (const char* line : {"TWIN\n", "TWIN 1 0 0 0 -1\n", "TWIN a b c\n"}) {
        // Cleared in every round, or the flags set by the previous line would satisfy the checks.
        TWIN_STATE = {};
        test("job.cif", line);
        EXPECT_TRUE(TWIN_STATE.TWIN_MATRIX_DEFAULT) << line;
        EXPECT_TRUE(TWIN_STATE.TWIN_FOR_ARCHIVE) << line;
        EXPECT_EQ(TWIN_STATE.TWIN_MATRIX[0], TWIN_MODULE::DEFAULT_TWIN_LAW) << line;
    }
}

TEST_F(TwinningTest, BasfAndHklfLines) {
    // Only the first BASF number, 0.23, is expected in TWIN_BASF.
    test("job.cif", "BASF 0.23 0.1\nHKLF 5\n");
    EXPECT_FLOAT_EQ(TWIN_MODULE::TWIN_BASF, 0.23f);
    EXPECT_TRUE(TWIN_STATE.TWINNED);
    EXPECT_TRUE(TWIN_STATE.TWIN_HKLF5);
    EXPECT_FALSE(TWIN_STATE.TWIN_FOR_ARCHIVE);

    // A BASF without a number keeps the factor; HKLF -4 is neither kind.
    TWIN_STATE = {};
    test("job.cif", "BASF\nHKLF -4\n");
    EXPECT_FLOAT_EQ(TWIN_MODULE::TWIN_BASF, 0.23f);
    EXPECT_FALSE(TWIN_STATE.TWIN_HKLF4);
    EXPECT_FALSE(TWIN_STATE.TWIN_HKLF5);
}

TEST_F(TwinningTest, InstructionsAreTakenOnlyInCapitalsFromColumnOne) {
    test("job.cif", "twin 0 1 0 1 0 0 0 0 -1\n TWIN 0 1 0 1 0 0 0 0 -1\n BASF 0.3\n");
    EXPECT_FALSE(TWIN_STATE.TWIN_INSTRUCTION);
    EXPECT_FLOAT_EQ(TWIN_MODULE::TWIN_BASF, -9999.0f);
    EXPECT_FALSE(TWIN_STATE.TWINNED);
}

TEST_F(TwinningTest, TwinLawCommentOfImportCifEndsTheScan) {
    test("import.cif", "# Twin law: 2-fold about a*\nTWIN\nBASF 0.4\n");
    EXPECT_TRUE(TWIN_STATE.TWINNED);
    EXPECT_TRUE(TWIN_STATE.IMPORT_TWIN_LAW);
    EXPECT_FALSE(TWIN_STATE.TWIN_INSTRUCTION);
    EXPECT_FLOAT_EQ(TWIN_MODULE::TWIN_BASF, -9999.0f);
    // In another file the comment is only read past.
    TWIN_STATE = {};
    test("other.cif", "# Twin law: 2-fold about a*\nTWIN\n");
    EXPECT_TRUE(TWIN_STATE.TWIN_INSTRUCTION);
    EXPECT_FALSE(TWIN_STATE.IMPORT_TWIN_LAW);
}

TEST(CheckFormula, ItemsOfZeroCountAreRemoved) {
    // The limit lies between 0.00009, which is removed, and 0.0001, which is kept. An element
    // without a number, such as Cl, stays.
    const std::pair<const char*, const char*> cases[] = {
        {"C12 H10 N0 O2", "C12 H10 O2"},
        {"Cl Na0.00 O4", "Cl O4"},
        {"C1 H0.0001 O1", "C1 H0.0001 O1"},
        {"C1 H0.00009 O1", "C1 O1"},
        {"", ""},
    };
    for (const auto& [in, want] : cases) {
        std::string f = in;
        CHECK_FORMULA(f);
        EXPECT_EQ(f, want) << in;
    }
}

}  // namespace
