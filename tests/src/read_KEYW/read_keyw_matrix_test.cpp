// The matrix keywords of the command-keyword interpreter (transformation matrix, user
// matrices, DIAG, TRANSLATION, REDUCE, UB matrix, HKLF5), the cell-setting and twin-law
// keywords and the goniometer angles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/app_fixture.h"
#include "base/Units.h"
#include "src/matrix_mod.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/tables.h"
#include "src/read_CIF_file.h"
#include "src/read_KEYW.h"

namespace {

using namespace GLOBAL_VARIABLES;
using MATH_MODULE::Mat3;
using MATRIX_LIST_MODULE::TRANSF_MAT;

const std::string kBlank = "   \n";
std::string info(const std::string& text) { return "  " + text + "\n"; }
std::string framed(const std::string& text) { return kBlank + info(text) + kBlank; }
// The text says MATRIX for other keywords too: the tests below expect it from DIAG, UB_MAT and the
// HKLF5 keywords as well.
const std::string kMatrixWarning =
    framed("  Warning: Arguments (components of the 3*3 matrix) are mandatory for MATRIX keyword ...");

// Builds a matrix from nine values given row by row, so rows({1, 2, 3, ...}) has 1, 2, 3 as its
// first row. The vector must hold at least nine values, as its size is not tested.
Mat3 rows(std::vector<float> v) { return Mat3{{{v[0], v[1], v[2]}, {v[3], v[4], v[5]}, {v[6], v[7], v[8]}}}; }

class MatrixKeywordTest : public test_support::AppTest {
protected:
    // The matrix list as the program fills it before anything is read.
    void SetUp() override {
        // The base fixture is set up first, so that the matrix list is filled on top of the state
        // it leaves.
        AppTest::SetUp();
        DEF_TRANSFORMATION_MATRIX();
    }
    // The known-keyword check holds for refused lines as well: a matrix that is turned down must
    // not make its keyword unknown.
    void line(std::string text) {
        UNKNOWN_KEYWORD = false;
        IDENTIFICATION_KEYWORDS(text);
        EXPECT_FALSE(UNKNOWN_KEYWORD) << text;
    }
};

TEST_F(MatrixKeywordTest, MatSelectsASlotOfTheMatrixList) {
    struct Case {
        const char* text;
        int slot;
    };
    // Word breaks can matter: "IP" as one word selects the identity in slot 1, while "I P" selects
    // slot 22. For the rhombohedral names, joined and separate spellings reach the same slot.
    for (const Case& c : std::vector<Case>{{"MAT I", 1},
                                           {"MAT +I", 1},
                                           {"MATRIX IDENTITY", 1},
                                           {"MAT IP", 1},
                                           {"MAT I P", 22},
                                           {"MAT #12", 12},
                                           {"MAT P R", 9},
                                           {"MAT PR", 9},
                                           {"MAT PRIM RHOMB", 9},
                                           {"MAT r_rev r_obv", 11},
                                           {"MAT RREVROBV", 11},
                                           {"MAT XROBVRREV", 12},
                                           {"TRANSF C I", 38}}) {
        SCOPED_TRACE(c.text);
        // The zero matrix wipes out the result of the row before, so a match below has to come
        // from this line.
        MAT = Mat3{};
        line(c.text);
        EXPECT_EQ(MATRIX_NUMOR, c.slot);
        EXPECT_TRUE(KEYWORD_MAT);
        // Comparing with the list itself keeps the test free of the matrix elements; the slot
        // number is what is fixed here.
        EXPECT_EQ(MAT, TRANSF_MAT(c.slot));
    }
    EXPECT_EQ(console(), "");
}

TEST_F(MatrixKeywordTest, MatRefusesWhatItCannotRead) {
    // Gives the refusals a known matrix to fall back on, and raises the flag that the first
    // refused line has to lower.
    line("MAT #12");
    const Mat3 kept = MAT;
    // The determinant is reported before the refusal, so both texts are expected. In "A B A+B" the
    // third row is the sum of the other two, and in the numeric case it equals the first: the
    // determinant is 0 in both.
    const std::string kSingular =
        info("  > Matrix determinant:    0.000") + kBlank +
        framed("  !! Matrix determinant equal to zero: the matrix is refused, nothing is transformed or written !!");
    // Exchanging two axes, as in "B A C", turns the determinant from 1 to -1. Inverting all three
    // gives -1 * -1 * -1 = -1 as well.
    const std::string kLeftHanded =
        info("  > Matrix determinant:   -1.000") + kBlank +
        framed("  !! Matrix determinant negative: the new axes would be left-handed; the matrix is refused, nothing is"
               " transformed or written !!");
    struct Case {
        const char* text;
        std::string message;
    };
    // The refusals fall into groups with their own texts: a slot number out of range, a slot that
    // is no number, an unknown pair of names, a wrong count or unreadable element, and a
    // determinant that is zero or negative.
    const std::vector<Case> cases = {
        {"MAT #49", framed(" ... Numor of matrix has to be in the 1-48 range...")},
        {"MAT #-1", framed(" ... Numor of matrix has to be in the 1-48 range...")},
        {"MAT #x", framed(" ... Incorrect way to input the matrix. Please enter \"MAN MAT\" keyword for more details.")},
        {"MAT X Y", info("  > Unknown matrix !! ")},
        {"MAT XYZ", kMatrixWarning},
        {"MAT", kMatrixWarning},
        {"MAT 1 0 0 0 1", kMatrixWarning},
        // A matrix with an element that is no number is not taken in part.
        {"MAT 1 0 0 0 x 0 0 0 1", kMatrixWarning},
        {"MAT 1 0 0 0 1 0 0 0", kMatrixWarning},
        // A singular matrix, in any notation, gives way to the matrix in use.
        {"MAT 1 0 0 0 1 0 1 0 0", kSingular},
        {"MAT A B A+B", kSingular},
        // So does a change to left-handed axes, in any notation (-I is slot 2).
        {"MAT -I", kLeftHanded},
        {"MAT 0 1 0 1 0 0 0 0 1", kLeftHanded},
        {"MAT B A C", kLeftHanded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        line(c.text);
        EXPECT_FALSE(KEYWORD_MAT);
        // The matrix is compared after each refusal, so a row that let part of its elements
        // through would be caught at that row.
        EXPECT_EQ(MAT, kept);
        EXPECT_EQ(console(), c.message);
    }
    // The slot and the determinant of the matrix in use stand again.
    line("MAT #12");
    // A singular matrix typed as elements: the slot number and determinant must return to those of
    // slot 12 along with the matrix, or later output would describe a matrix that is not in use.
    line("MAT 0 0 0 0 1 0 0 0 1");
    EXPECT_EQ(MATRIX_NUMOR, 12);
    EXPECT_FLOAT_EQ(MAT_DET, MATRIX_MODULE::MATRIX_DETERMINANT_33(kept));
    // Drops the refusal text, which the table above already covers.
    console();
    // #0 keeps the matrix in use and takes it.
    line("MAT #0");
    // The refusal before had lowered this flag, so #0 is what raises it, even though 0 lies
    // outside the 1-48 range named in the message.
    EXPECT_TRUE(KEYWORD_MAT);
    EXPECT_EQ(MAT, kept);
}

TEST_F(MatrixKeywordTest, MatFromAxisExpressionsAndElements) {
    line("MAT -C B A");
    // Each row is a new axis written in the old ones: -C gives 0 0 -1, B gives 0 1 0 and A gives 1
    // 0 0. The determinant is 1, so the change is accepted.
    EXPECT_EQ(MAT, rows({0, 0, -1, 0, 1, 0, 1, 0, 0}));
    // Slot 0 stands for a matrix that was typed and not picked from the list.
    EXPECT_EQ(MATRIX_NUMOR, 0);
    line("MAT A-B A+B C");
    EXPECT_EQ(MAT, rows({1, -1, 0, 1, 1, 0, 0, 0, 1}));
    // 1 * 1 - (-1 * 1) = 2: a determinant other than 1 is accepted as long as it is positive.
    EXPECT_FLOAT_EQ(MAT_DET, 2.0f);

    // The fourth component carries the sign of a translation. A value of -1 is planted here to
    // show that an origin shift given with MAT leaves it alone.
    TRANSLATION_VECTOR(4) = -1.0f;
    // Twelve arguments are nine elements and a three-component shift. The last element, -1, makes
    // up for the exchange of the first two axes, so the determinant is 1.
    line("MAT 0 1 0 1 0 0 0 0 -1 0.5 0.25 0");
    EXPECT_EQ(MAT, rows({0, 1, 0, 1, 0, 0, 0, 0, -1}));
    EXPECT_FLOAT_EQ(TRANSLATION_VECTOR(1), 0.5f);
    EXPECT_FLOAT_EQ(TRANSLATION_VECTOR(2), 0.25f);
    // The sign of an earlier TRANSLATION stays.
    EXPECT_FLOAT_EQ(TRANSLATION_VECTOR(4), -1.0f);
    EXPECT_TRUE(MAT_INTEGER);

    // 13 arguments: the shift is not read; the option word counts.
    update_parameters = false;
    line("MAT 1 0 0 0 1 0 0 0 1 0.5 0.5 0.5 UPDATE");
    EXPECT_EQ(MAT, Mat3::identity());
    // The shift is set to zero and not merely skipped: neither the 0.5 typed here nor the 0.5 of
    // the line before remains.
    EXPECT_FLOAT_EQ(TRANSLATION_VECTOR(1), 0.0f);
    EXPECT_TRUE(update_parameters);
    // With ten arguments the option word directly follows the nine elements; it takes back the
    // update asked for by the line before.
    line("MAT 1 0 0 0 1 0 0 0 1 NO_UPDATE");
    EXPECT_FALSE(update_parameters);
    // With twelve arguments an option word leaves its shift component at zero.
    line("MAT 1 0 0 0 1 0 0 0 1 0.5 0.5 UPDATED");
    EXPECT_TRUE(update_parameters);
    EXPECT_FLOAT_EQ(TRANSLATION_VECTOR(2), 0.5f);
    EXPECT_FLOAT_EQ(TRANSLATION_VECTOR(3), 0.0f);

    line("MAT 1/2 1/2 0 -1/2 1/2 0 0 0 1 0.3 0.3 0.3");
    // Fractions are read as numbers, 1/2 as 0.5. The determinant is 0.25 + 0.25 = 0.5, which is
    // positive and therefore accepted.
    EXPECT_EQ(MAT, rows({0.5f, 0.5f, 0, -0.5f, 0.5f, 0, 0, 0, 1}));
    // There are twelve arguments again, but with fractional elements the typed 0.3 is not taken
    // and the shift is zero.
    EXPECT_FLOAT_EQ(TRANSLATION_VECTOR(1), 0.0f);
    EXPECT_FALSE(MAT_INTEGER);
    EXPECT_EQ(console(), "");

    // A shift that does not read refuses the whole line; the matrix in use stays.
    line("MAT 0 1 0 1 0 0 0 0 1 0.5 x 0");
    EXPECT_FALSE(KEYWORD_MAT);
    EXPECT_EQ(MAT, rows({0.5f, 0.5f, 0, -0.5f, 0.5f, 0, 0, 0, 1}));
    // The nine elements alone have determinant -1, yet no determinant is reported: the unreadable
    // shift ends the line before the matrix is judged.
    EXPECT_EQ(console(), framed("  !! Wrong origin shift: its three components have to be numbers !!") +
                             framed("  !! MAT: X is no number, refused; the matrix in use stays !!"));
}

TEST_F(MatrixKeywordTest, UserMatrices) {
    // Without user matrices, even number 1 is refused, with a text of its own instead of a range.
    MATRIX_LIST_MODULE::NB_USER_MAT = 0;
    line("USER_MAT 1");
    EXPECT_EQ(console(), framed(" ... No matrix provided by user in the mirvante.ini setting file !"));

    MATRIX_LIST_MODULE::NB_USER_MAT = 2;
    // User matrix 2 is stored in slot 41 of the common list. The test writes it there directly,
    // and its determinant is 1, so it passes the handedness rule.
    TRANSF_MAT(41) = rows({0, 0, 1, 0, 1, 0, -1, 0, 0});
    MATRIX_LIST_MODULE::USER_MAT_TEXT(2) = "swap";
    // A plain number, a number after # and a name after $ reach the same matrix. The stored name
    // is in lower case and the typed one in upper case, so case does not count.
    for (const char* text : {"USER_MAT 2", "USER_MAT #2", "MAT_USER $SWAP"}) {
        SCOPED_TRACE(text);
        MAT = Mat3{};
        line(text);
        EXPECT_EQ(MATRIX_NUMOR, 41);
        EXPECT_TRUE(KEYWORD_MAT);
        EXPECT_EQ(MAT, TRANSF_MAT(41));
        EXPECT_EQ(console(), info("  > Matrix determinant:    1.000") + kBlank);
    }
    line("USER_MAT 3");
    EXPECT_FALSE(KEYWORD_MAT);
    // The upper limit in the message is the current number of user matrices, here 2.
    EXPECT_EQ(console(), framed(" ... Numor of user matrix has to be in the 1- 2 range..."));
    line("USER_MAT $other");
    // The name is kept in upper case even when no matrix bears it.
    EXPECT_EQ(USER_MAT_NAME, "OTHER");
    EXPECT_EQ(console(), framed(" ... Matrix not defined in the setting file !"));
    // Alone, the keyword takes the matrix in use.
    line("USER_MAT");
    EXPECT_TRUE(KEYWORD_MAT);
    EXPECT_EQ(MATRIX_NUMOR, 0);
    // The matrix in use is still the one from slot 41, since the two refusals between left it
    // alone; its determinant of 1 is reported again.
    EXPECT_EQ(console(), info("  > Matrix determinant:    1.000") + kBlank);
}

TEST_F(MatrixKeywordTest, DiagTranslationAndFlagKeywords) {
    line("DIAG 2 0 0 0 1 0 0 0 1");
    EXPECT_TRUE(KEYWORD_DIAG);
    // DIAG shares MAT with the transformation keywords but raises its own flag, so no
    // transformation is requested.
    EXPECT_FALSE(KEYWORD_MAT);
    EXPECT_EQ(console(), info("  > Matrix determinant:    2.000") + kBlank);
    // DIAG takes exactly nine arguments: ten are refused, although the first nine are readable.
    // MAT, by contrast, accepts an option word in tenth place.
    line("DIAG_MATRIX 1 0 0 0 1 0 0 0 1 2");
    EXPECT_FALSE(KEYWORD_DIAG);
    EXPECT_EQ(console(), kMatrixWarning);
    line("DIAG 1 0 0 0 1 0 0 0 z");
    EXPECT_FALSE(KEYWORD_DIAG);
    // The 2 of the first DIAG line is still there, so neither the ten-argument line nor the one
    // ending in z touched the matrix.
    EXPECT_EQ(MAT, rows({2, 0, 0, 0, 1, 0, 0, 0, 1}));

    struct Case {
        const char* text;
        std::vector<float> vector;
    };
    // The fourth component is reduced to a sign: missing or 2 gives 1, while 0 and -1 give -1. A
    // fifth argument is ignored.
    for (const Case& c : std::vector<Case>{{"TRANSLATION 0.5 0.5 0.5", {0.5f, 0.5f, 0.5f, 1.0f}},
                                           {"MOVE 1 1 1.5 -1", {1, 1, 1.5f, -1}},
                                           {"SHIFT 1 1 1.5 0", {1, 1, 1.5f, -1}},
                                           {"TRANSLATE 0.1 0.2 0.3 2 9", {0.1f, 0.2f, 0.3f, 1}}}) {
        SCOPED_TRACE(c.text);
        // Lowered for each row, so that the spelling tested has to raise it itself.
        KEYWORD_TRANSLATION = false;
        line(c.text);
        EXPECT_TRUE(KEYWORD_TRANSLATION);
        for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(TRANSLATION_VECTOR(i), c.vector[static_cast<std::size_t>(i - 1)]);
    }
    console();
    KEYWORD_TRANSLATION = false;
    line("MOVE 0.5 0.5");
    EXPECT_EQ(console(), framed("  Warning: 3 arguments are mandatory for TRANSLATION keyword ..."));
    // A vector is taken whole or not at all.
    line("MOVE 0.5 x 0.5");
    EXPECT_EQ(console(), framed("  Warning: uncorrect arguments are mandatory for TRANSLATION keyword ...") +
                             framed("  !! TRANSLATION: X is no number, refused; nothing is translated !!"));
    EXPECT_FALSE(KEYWORD_TRANSLATION);
    // The 0.2 comes from the TRANSLATE line, the last one accepted; the readable 0.5 values of the
    // refused lines were not stored.
    EXPECT_FLOAT_EQ(TRANSLATION_VECTOR(2), 0.2f);

    line("REDUCE F");
    EXPECT_EQ(REDUCE_LATTICE, "F");
    // X is no lattice letter the keyword accepts, so it falls back to P and the request still
    // stands. The F of the line before is not kept.
    line("REDUCED_CELL X");
    EXPECT_EQ(REDUCE_LATTICE, "P");
    EXPECT_TRUE(KEYWORD_REDUCE);
    for (const char* text : {"MATMUL", "GTM", "LIST_MATRIX", "MAT_LIST_USER"}) line(text);
    EXPECT_TRUE(KEYWORD_MATMUL && KEYWORD_GET_TRANSF_MAT && KEYWORD_LST_MAT && KEYWORD_LST_MAT_USER);
}

TEST_F(MatrixKeywordTest, UbMatrixTypedInEitherOrder) {
    line("UB_MAT 1 2 3 4 5 6 7 8 9");
    EXPECT_TRUE(KEYWORD_UB_MAT);
    // Without an order word, the nine numbers run down the columns: 1 2 3 becomes the first
    // column, so the first row is 1 4 7.
    EXPECT_EQ(ORIENT_MATRIX_UB, rows({1, 4, 7, 2, 5, 8, 3, 6, 9}));
    // These words announce row order. The long one spells the order out as index pairs, 11 12 13
    // 21 and so on, and must be matched as a word and not read as a tenth number.
    for (const char* order : {"P4P", "ORT", "111213212223313233"}) {
        SCOPED_TRACE(order);
        // Cleared so that the row-order result cannot be left over from the previous word, which
        // gives the same matrix.
        ORIENT_MATRIX_UB = Mat3{};
        line(std::string("UB_MATRIX 1 2 3 4 5 6 7 8 9 ") + order);
        EXPECT_EQ(ORIENT_MATRIX_UB, rows({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
    // The other index word, 11 21 31 12 and so on, names the column order that is also the
    // default: 9 8 7 fills the first column.
    line("UB_MAT 9 8 7 6 5 4 3 2 1 112131122232132333");
    EXPECT_EQ(ORIENT_MATRIX_UB, rows({9, 6, 3, 8, 5, 2, 7, 4, 1}));
    const Mat3 kept = ORIENT_MATRIX_UB;
    EXPECT_EQ(console(), "");

    struct Case {
        const char* text;
        std::string message;
    };
    // The first four rows are refused without a message: an unknown order word, a single number, a
    // file that is not a CIF and no argument at all. The other two name the reason.
    for (const Case& c : std::vector<Case>{{"UB_MAT 1 2 3 4 5 6 7 8 9 ROWS", ""},
                                           {"UB_MAT 1", ""},
                                           {"UB_MAT job.txt", ""},
                                           {"UB_MAT", ""},
                                           {"UB_MAT 1 2 3 4 5", kMatrixWarning},
                                           // One element that does not read refuses the matrix.
                                           {"UB_MAT 1 2 3 4 x 6 7 8 9",
                                            kMatrixWarning +
                                                framed("  !! UB_MATRIX: X is no number, refused; the matrix in use stays !!")}}) {
        SCOPED_TRACE(c.text);
        line(c.text);
        // The accepted line before the table raised the flag, so the first row shows that even a
        // silent refusal withdraws the request.
        EXPECT_FALSE(KEYWORD_UB_MAT);
        EXPECT_EQ(ORIENT_MATRIX_UB, kept);
        EXPECT_EQ(console(), c.message);
    }
}

TEST_F(MatrixKeywordTest, UbMatrixFromACif) {
    // Eight of the nine items. The complete file adds UB_33, the incomplete one is written as it
    // stands.
    const std::string items =
        "data_x\n_diffrn_orient_matrix_UB_11 0.1\n_diffrn_orient_matrix_UB_12 0.2\n"
        "_diffrn_orient_matrix_UB_13 0.3\n_diffrn_orient_matrix_UB_21 0.4\n_diffrn_orient_matrix_UB_22 0.5\n"
        "_diffrn_orient_matrix_UB_23 0.6\n_diffrn_orient_matrix_UB_31 0.7\n_diffrn_orient_matrix_UB_32 0.8\n";
    test_support::write_file("Job.cif", items + "_diffrn_orient_matrix_UB_33 0.9\n");
    test_support::write_file("part.cif", items);

    // The output CIF of ACTA stays open and untouched.
    ASSERT_EQ(base::open_unit(CIF_MODULE::CIF_UNIT, "mirvante.cif", base::OpenMode::Replace), 0);
    line("UB_MAT Job.cif");
    EXPECT_TRUE(KEYWORD_UB_MAT && UB_FROM_CIF && UB_CIF_COMPLETE);
    EXPECT_EQ(FILENAME_IN.CIF, "Job.cif");
    // The items carry their row and column, so UB_12 = 0.2 lands in the first row, second column.
    // The column order of typed numbers does not apply to a CIF.
    EXPECT_EQ(ORIENT_MATRIX_UB, rows({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}));
    EXPECT_TRUE(base::unit_is_open(CIF_MODULE::CIF_UNIT));
    EXPECT_EQ(console(), "");

    // A CIF without all nine items gives no matrix: the one in use stays.
    ORIENT_MATRIX_UB(3, 3) = 5.0f;
    line("UB_MAT part.cif");
    EXPECT_FALSE(KEYWORD_UB_MAT);
    EXPECT_FALSE(UB_CIF_COMPLETE);
    // The 5.0 was planted after the complete file was read, so finding it here shows that the last
    // element was neither cleared nor set back to 0.9.
    EXPECT_FLOAT_EQ(ORIENT_MATRIX_UB(3, 3), 5.0f);
    EXPECT_FLOAT_EQ(ORIENT_MATRIX_UB(1, 1), 0.1f);
    EXPECT_EQ(console(), framed("  !! The UB matrix of part.cif is incomplete: nine _diffrn_orient_matrix_UB items are needed !!"));

    // A file refused names nothing: the writers name their files as before it.
    EXPECT_EQ(FILENAME_IN.CIF, "Job.cif");
    line("UB_MAT none.cif");
    // This flag tells that a CIF was named, not that it gave a matrix: it is true even for a file
    // that does not exist. KEYWORD_UB_MAT is the one that reports success.
    EXPECT_TRUE(UB_FROM_CIF);
    EXPECT_FALSE(KEYWORD_UB_MAT);
    EXPECT_EQ(FILENAME_IN.CIF, "Job.cif");
    EXPECT_NE(console().find("none.cif does not exist"), std::string::npos);
}

TEST_F(MatrixKeywordTest, UbItemsOfAnOpenCif) {
    // Each item must begin its line; the elements read stay, one that does not read keeps its value.
    test_support::write_file("u.cif", " _diffrn_orient_matrix_UB_11 7\n_diffrn_orient_matrix_UB_11 1\n"
                                      "_diffrn_orient_matrix_UB_12 2\n_diffrn_orient_matrix_UB_13 x\n");
    ASSERT_EQ(base::open_unit(77, "u.cif", base::OpenMode::Old), 0);
    Mat3 ub{};
    // Raised beforehand, so the false below must come from the reader finding fewer than nine
    // items.
    UB_CIF_COMPLETE = true;
    GET_UB_MATRIX_FROM_CIF_FILE(77, ub);
    EXPECT_FALSE(UB_CIF_COMPLETE);
    // The 7 is on a line that begins with a blank and is passed over, so element 11 is 1. The x
    // leaves element 13 at its starting 0, and the items not in the file leave theirs at 0 too.
    EXPECT_EQ(ub, rows({1, 2, 0, 0, 0, 0, 0, 0, 0}));
    // The test opened this unit itself, so it also closes it.
    base::close_unit(77);
}

TEST_F(MatrixKeywordTest, Hklf5Keywords) {
    // The multiplier is the tenth argument, directly after the nine elements. This twin law has
    // determinant 1 * -1 * -1 = 1 and is accepted.
    line("CREATE_HKLF5 1 0 0 0 -1 0 0 0 -1 MULT=0.5");
    EXPECT_EQ(MAT, rows({1, 0, 0, 0, -1, 0, 0, 0, -1}));
    EXPECT_TRUE(KEYWORD_MAT && KEYWORD_CREATE_HKLF5 && HKLF5_MULT_GIVEN);
    EXPECT_FLOAT_EQ(HKLF5_MULT, 0.5f);
    EXPECT_EQ(console(), info("  > Matrix determinant:    1.000") + kBlank +
                             info("      . Multiplicator of F2 and sig_F2=     0.5000"));
    line("HKLF5 1/2 1/2 0 -1/2 1/2 0 0 0 1 X MULT=2");
    EXPECT_EQ(MAT, rows({0.5f, 0.5f, 0, -0.5f, 0.5f, 0, 0, 0, 1}));
    // MULT=2 is in eleventh place, behind X, and is not taken. The flag tells that no multiplier
    // was given on this line, while the number itself keeps the earlier 0.5.
    EXPECT_FALSE(HKLF5_MULT_GIVEN);
    EXPECT_FLOAT_EQ(HKLF5_MULT, 0.5f);
    console();
    line("WRITE_HKLF5 1 0 0 0 1 0 0 0");
    EXPECT_EQ(console(), kMatrixWarning);
    // The request of the earlier, accepted line survives a line with too few elements.
    EXPECT_TRUE(KEYWORD_CREATE_HKLF5);
    KEYWORD_MAT = false;
    // Nine arguments this time, but the last is a word: the count alone is not enough, the
    // elements must also be readable.
    line("HKLF5 1 0 0 0 1 0 0 0 none");
    EXPECT_EQ(console(), kMatrixWarning);
    EXPECT_FALSE(KEYWORD_MAT);
    // A singular twin law gives way to the matrix in use, and no HKLF 5 file is asked for.
    const Mat3 in_use = MAT;
    line("HKLF5 1 0 0 0 1 0 1 0 0");
    EXPECT_EQ(MAT, in_use);
    // Unlike the short line above, a singular law also withdraws the HKLF 5 request raised
    // earlier.
    EXPECT_FALSE(KEYWORD_MAT || KEYWORD_CREATE_HKLF5);
    EXPECT_NE(console().find("!! Matrix determinant equal to zero: the matrix is refused"), std::string::npos);

    line("FILE_HKLF5 sub/Twin5");
    // The extension is added when the name has none, and the typed case of folder and file is
    // kept.
    EXPECT_EQ(HKL_FILE, "sub/Twin5.hkl");
    EXPECT_TRUE(KEYWORD_FILE_HKLF5);
    line("READ_HKLF5 my.dir/twin5.HKL OUTPUT NORM ANA_OUT ONLY_1X");
    EXPECT_EQ(HKL_FILE, "my.dir/twin5.HKL");
    // ANA_OUT raises two flags, the analysis and its output, although ANA itself was not typed.
    EXPECT_TRUE(HKLF5_OUT && HKLF5_NOR && HKLF5_ANA && HKLF5_ANA_OUT);
    // The option has to match as a whole word, so ONLY_1X does not count as ONLY_1.
    EXPECT_FALSE(HKLF5_ONLY_1);
    line("OPEN_HKLF5 a.dir/twin5 ONLY_1");
    // The dot in the folder name is not taken for the start of an extension, so .hkl is still
    // added.
    EXPECT_EQ(HKL_FILE, "a.dir/twin5.hkl");
    EXPECT_TRUE(HKLF5_ONLY_1);
    // The options belong to one line: those of the line before are cleared, not carried over.
    EXPECT_FALSE(HKLF5_OUT || HKLF5_ANA || HKLF5_NOR || HKLF5_ANA_OUT);
    line("FILE_HKLF5");
    // Without an argument the options are cleared all the same, but the file name of the earlier
    // line stays.
    EXPECT_FALSE(HKLF5_ONLY_1);
    EXPECT_EQ(HKL_FILE, "a.dir/twin5.hkl");
    EXPECT_EQ(console(), framed("  Warning: Argument(s) is(are) mandatory for READ_HKLF5 keyword ..."));
}

TEST_F(MatrixKeywordTest, CellSettingTwinAndGoniometerKeywords) {
    for (const char* text : {"PERMUTATION_ABC", "TRICL", "MONOCL", "TWINNING_HEXAGONAL", "TWIN_PSEUDO_HEXA"}) line(text);
    EXPECT_TRUE(KEYWORD_PERMUT && KEYWORD_TRICLINIC && KEYWORD_MONOCLINIC && KEYWORD_HEXA_TWIN &&
                KEYWORD_TWIN_PSEUDO_HEXA);
    // A leftover slot number shows that the cell-setting keywords reset it to 0, since their
    // matrix is not chosen by slot.
    MATRIX_NUMOR = 12;
    line("RHOMB_TO_HEX");
    EXPECT_TRUE(KEYWORD_RHOMB_HEX);
    EXPECT_EQ(MATRIX_NUMOR, 0);
    MATRIX_NUMOR = 12;
    line("HEXA_RHOMB");
    EXPECT_TRUE(KEYWORD_HEX_RHOMB);
    EXPECT_EQ(MATRIX_NUMOR, 0);

    struct Law {
        const char* text;
        int law;
    };
    // The order of the rows matters. X gives 2 after a line with law 2 but 1 after a line with law
    // 1, so an unreadable word leaves the law as it was. The numbers 3 and -2 both give law 1.
    for (const Law& c : std::vector<Law>{{"OBV_REV 2", 2},
                                         {"OBV_REV", 2},
                                         {"TWIN_OBV_REV X", 2},
                                         {"OBV_REV 3", 1},
                                         {"OBV_REV X", 1},
                                         {"OBV_REV -2", 1}}) {
        SCOPED_TRACE(c.text);
        line(c.text);
        EXPECT_EQ(OBV_REV_TWIN_LAW, c.law);
    }
    EXPECT_TRUE(KEYWORD_OBV_REV);

    line("NIGGLI");
    EXPECT_FALSE(KEYWORD_NIGGLI);
    EXPECT_EQ(console(), framed(" CELL paramters has to be known"));
    KEYWORD_CELL = true;
    line("NIGGLI_CELL");
    EXPECT_TRUE(KEYWORD_NIGGLI);
    // A cell refused since withdraws the earlier request with the refusal.
    KEYWORD_CELL = false;
    line("NIGGLI");
    EXPECT_FALSE(KEYWORD_NIGGLI);
    EXPECT_EQ(console(), framed(" CELL paramters has to be known"));
    KEYWORD_CELL = true;
    line("NIGGLI");
    EXPECT_TRUE(KEYWORD_NIGGLI);

    struct Angles {
        const char* text;
        std::vector<float> motor;
    };
    // Exactly three angles are needed: two or four arguments leave all three motors at zero, also
    // clearing those of the row before. With three arguments an unreadable one counts as zero and
    // the others are kept.
    for (const Angles& c : std::vector<Angles>{{"KAPPA 10 20 30", {10, 20, 30}},
                                               {"EULER 10 X 30", {10, 0, 30}},
                                               {"KAPPA_TO_EULER 10 20", {0, 0, 0}},
                                               {"EULER_TO_KAPPA 1 2 3 4", {0, 0, 0}}}) {
        SCOPED_TRACE(c.text);
        line(c.text);
        for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(MOTOR(i), c.motor[static_cast<std::size_t>(i - 1)]);
    }
    // None of these lines prints anything, not even the ones with a wrong number of angles.
    EXPECT_EQ(console(), "");
}

}  // namespace
