// The matrix, geometry, value-list and symmetry-operator requests typed at the prompt of the
// keyword loop: what each line leaves recorded for the actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "src/interactive.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"
#include "src/read_CFL.h"

namespace {

using namespace GLOBAL_VARIABLES;
using MATH_MODULE::Mat3;

Mat3 rows(std::vector<float> v) { return Mat3{{{v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]}}}; }

class RequestsAtThePromptTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        READ_CFL::reset_working_storage();
        // The matrix list as the program fills it before anything is read: an empty slot is
        // singular and refused.
        DEF_TRANSFORMATION_MATRIX();
        // The cell keyword belongs to the data keywords; the geometry requests only test it.
        KEYWORD_CELL = true;
    }
    // The lines typed at the prompt, then the end of the loop.
    void typed(const std::string& lines) {
        type(lines + "END\n");
        EXPECT_FALSE(test_support::ends_program([] { INTERACTIVE_MODE("keyboard"); }));
        console();
    }
};

TEST_F(RequestsAtThePromptTest, MatrixRequests) {
    typed("MAT -C B A\n");
    EXPECT_EQ(MAT, rows({0, 0, -1, 0, 1, 0, 1, 0, 0}));
    typed("MAT A-B A+B C\n");
    EXPECT_EQ(MAT, rows({1, -1, 0, 1, 1, 0, 0, 0, 1}));
    typed("MAT I P\n");
    EXPECT_EQ(MATRIX_NUMOR, 22);
    typed("MAT IP\n");
    EXPECT_EQ(MATRIX_NUMOR, 1);
    typed("MAT 1 0 0 0 1 0 0 0 1 0.5 0.5 0.5 UPDATE\n");
    EXPECT_TRUE(KEYWORD_MAT);
    EXPECT_FLOAT_EQ(TRANSLATION_VECTOR(1), 0.0f);
    typed("MOVE 1 1 1.5 -1\n");
    EXPECT_FLOAT_EQ(TRANSLATION_VECTOR(3), 1.5f);
    EXPECT_FLOAT_EQ(TRANSLATION_VECTOR(4), -1.0f);
    typed("MOVE 1 1 1.5 0\n");
    EXPECT_FLOAT_EQ(TRANSLATION_VECTOR(4), -1.0f);
    typed("UB_MAT 1 2 3 4 5 6 7 8 9\n");
    EXPECT_FLOAT_EQ(ORIENT_MATRIX_UB(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(ORIENT_MATRIX_UB(2, 1), 2.0f);
    EXPECT_FLOAT_EQ(ORIENT_MATRIX_UB(3, 1), 3.0f);
    EXPECT_FLOAT_EQ(ORIENT_MATRIX_UB(1, 2), 4.0f);
    typed("UB_MAT 1 2 3 4 5 6 7 8 9 P4P\n");
    EXPECT_FLOAT_EQ(ORIENT_MATRIX_UB(1, 2), 2.0f);
    typed("CREATE_HKLF5 1 0 0 0 -1 0 0 0 -1 MULT=0.5\n");
    EXPECT_EQ(MAT, rows({1, 0, 0, 0, -1, 0, 0, 0, -1}));
    EXPECT_FLOAT_EQ(HKLF5_MULT, 0.5f);
}

TEST_F(RequestsAtThePromptTest, GeometryListAndSymmetryRequests) {
    // One listing per request: each DIST typed replaces the one before.
    typed("DIST C1 C2\nDIST C3 C4\nDIST C5 C6\n");
    EXPECT_EQ(NB_DIST_CALC, 1);
    EXPECT_EQ(ATOM1_DIST(1), "C5");
    typed("CONN Cu1 MAX=3.1 BVS_30\n");
    EXPECT_EQ(CONN_LABEL, "CU1");
    EXPECT_FLOAT_EQ(CONN_DIST_MAX, 3.1f);
    EXPECT_TRUE(CONN_BVS);
    EXPECT_FLOAT_EQ(BVS_TOLERANCE, 30.0f);
    typed("CONN Si1 MIN=2.9 MAX=2.5\n");
    EXPECT_FLOAT_EQ(CONN_DIST_MIN, 0.5f);
    EXPECT_FLOAT_EQ(CONN_DIST_MAX, 3.0f);

    typed("SHIFT_2TH 0.05\n");
    EXPECT_FLOAT_EQ(SHIFT_2THETA(1), 0.05f);
    typed("THERM_SHELX U_ij 0.01 0.02 0.03 0.004 0.005 0.006\n");
    const std::vector<float> stored = {0.01f, 0.02f, 0.03f, 0.006f, 0.005f, 0.004f};
    for (int i = 1; i <= 6; ++i) EXPECT_FLOAT_EQ(THERM.VALUES(i), stored[static_cast<std::size_t>(i - 1)]);
    // The centroid runs at once; with its atoms known the range is kept as expanded.
    typed("ATOM C31 C 0.1 0.1 0.1\nATOM C32 C 0.2 0.1 0.1\nATOM C33 C 0.3 0.1 0.1\nATOM C34 C 0.4 0.1 0.1\n"
          "ATOM C40 C 0.5 0.1 0.1\nBARY C31 > C34 C40\n");
    EXPECT_EQ(ATOM_BARY(1), (std::vector<std::string>{"C31", "C32", "C33", "C34", "C40"}));

    typed("WRITE_SYM_OP CONDENSED SHELX\n");
    EXPECT_TRUE(SYM_OP_CONDENSED);
    EXPECT_FALSE(SYM_OP_SHELX);
    typed("SITE_INFO O1 PCR\n");
    EXPECT_EQ(SITE_INFO_LABEL(1), "O1");
    EXPECT_EQ(SITE_INFO_LABEL(2), "PCR");
    EXPECT_TRUE(SITE_INFO_PCR);
    typed("OBV_REV 3\n");
    EXPECT_EQ(OBV_REV_TWIN_LAW, 1);
}

}  // namespace
