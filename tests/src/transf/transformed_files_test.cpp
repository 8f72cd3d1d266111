// The files re-indexed by the current matrix (reflection file, HKLF 5 twin file, crystal
// faces), the matrix between two cells and the reports of new cells, run in-process on a
// state set by hand: the reflection reader that names HKL_FILE_SHELX and fills the arrays is
// not part of these tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/base/temp_folder.h"
#include "tests/src/app_fixture.h"
#include "src/mirvante_mod.h"
#include "src/transf.h"
#include "zanf/CellMetrics_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using test_support::in_order;
using test_support::lines_of;

// Fills the matrix row by row with 1-based indices, so a call reads as the matrix is written on
// paper. The loop takes nine values without checking the count: a shorter list would be read past
// its end.
MATH_MODULE::Mat3 rows(std::initializer_list<float> v) {
    MATH_MODULE::Mat3 m{};
    auto it = v.begin();
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) m(i, j) = *it++;
    return m;
}

// New h k l = old l h k, for example (1, 2, 3) becomes (3, 1, 2). The determinant is +1 and whole
// indices stay whole.
const MATH_MODULE::Mat3 kCAB = rows({0, 0, 1, 1, 0, 0, 0, 1, 0});
// New h = (h + k)/2, new k = (k - h)/2, new l = l, so the new indices are whole only when h + k is
// even: (1, 1, 0) gives (1, 0, 0), but (1, 0, 0) gives (0.5, -0.5, 0). The determinant is 0.5.
const MATH_MODULE::Mat3 kHalf = rows({0.5f, 0.5f, 0, -0.5f, 0.5f, 0, 0, 0, 1});

// The functions under test take no arguments for their input: they read global state and write
// into the test's folder. The helpers here set that state and read the results back, so a test
// sets everything its function reads before it calls it.
class TransformedFilesTest : public test_support::AppTest {
protected:
    explicit TransformedFilesTest(std::string keyboard = "") : AppTest(std::move(keyboard)) {}
    // Lists the names directly inside the folder, subfolders included by name but not entered. The
    // sorted set makes comparisons independent of the order in which the directory is walked, and
    // comparing the whole set also catches outputs that should not exist.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_.path())) names.insert(e.path().filename().string());
        return names;
    }
    std::string text(const std::string& name) const { return test_support::read_file(dir_.file(name)); }
    void write(const std::string& name, const std::string& content) const {
        test_support::write_file(dir_.file(name), content);
    }
    // The reflection file as the reader leaves it named: SHELX form already.
    void reflection_file(const std::string& name, const std::string& content, const MATH_MODULE::Mat3& m,
                         bool integral) {
        write(name, content);
        // Both names are set, but TRANSF_HKL_FILE opens the SHELX one, as the error messages in
        // FilesThatCannotBeOpenedLeaveNothingWritten show.
        HKL_FILE = HKL_FILE_SHELX = name;
        MAT = m;
        // The flag is given beside the matrix and not worked out from it. It decides the set of
        // outputs: true gives the _trans file alone, false gives four files.
        MAT_INTEGER = integral;
    }
    // Reflections held in memory for the twin file.
    void reflections(const std::vector<std::array<float, 5>>& r) {
        // ALLOCATE_HKL_ARRAYS takes no size, so the limit has to be in place before the call. It
        // is one more than the number of reflections held.
        Max_ref = static_cast<int>(r.size()) + 1;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        HKL_MODULE::N_REF = static_cast<int>(r.size());
        // The reflection arrays count from 1 and the vector from 0, hence r[i - 1]. The indices
        // pass through float and are truncated, so the tests give whole numbers.
        for (std::size_t i = 1; i <= r.size(); ++i) {
            HKL_MODULE::H(i) = static_cast<int>(r[i - 1][0]);
            HKL_MODULE::K(i) = static_cast<int>(r[i - 1][1]);
            HKL_MODULE::L(i) = static_cast<int>(r[i - 1][2]);
            HKL_MODULE::F2(i) = r[i - 1][3];
            HKL_MODULE::SIG_F2(i) = r[i - 1][4];
        }
        // CREATE_HKLF5_FILE refuses to run unless both flags are set. The file name only serves to
        // build the output name: no data.hkl is written, the intensities come from the arrays.
        KEYWORD_MAT = KEYWORD_FILE = true;
        HKL_FILE = "data.hkl";
    }
};

// ---- the reflection file ----------------------------------------------------------------

TEST_F(TransformedFilesTest, AnIntegralMatrixWritesOnlyTheTransFileWithoutCosines) {
    // The first record carries six more columns after the batch number. They are not copied to the
    // output, since they would no longer belong to the new axes.
    reflection_file("data.hkl",
                    "   1   2   3  100.00    5.00   1 0.10000 0.20000 0.30000 0.40000 0.50000 0.60000\n"
                    "  -2   0   1   12.50    0.75   2\n"
                    "   0   0   0    0.00    0.00   0\n",
                    kCAB, true);
    TRANSF_HKL_FILE();
    // With kCAB, (1, 2, 3) becomes (3, 1, 2) and (-2, 0, 1) becomes (1, -2, 0); intensity, sigma
    // and batch number pass through unchanged. The closing 0 0 0 record is written too.
    EXPECT_EQ(text("data_trans.HKL"), "   3   1   2  100.00    5.00   1\n"
                                      "   1  -2   0   12.50    0.75   2\n"
                                      "   0   0   0    0.00    0.00   0\n");
    // An integral matrix leaves no reflection with fractional indices, so none of the _ini_1,
    // _ini_2 and _new_2 files is made.
    EXPECT_EQ(files(), (std::set<std::string>{"data.hkl", "data_trans.HKL"}));
    EXPECT_EQ(HKL_FILE_TRANS, "data_trans.HKL");
    EXPECT_EQ(console(), test_support::info(" ") + test_support::info("  >> HKL file after matrix transformation: data_trans.HKL") +
                             test_support::info(" "));
}

TEST_F(TransformedFilesTest, AHalfMatrixSplitsTheReflectionsByIntegralNewIndices) {
    // The name has two dots on purpose: only the part after the last one is cut, so the outputs
    // begin with "a.b".
    reflection_file("a.b.hkl",
                    "   1   1   0  100.00    5.00   1\n"
                    "   1   0   0   50.00    2.50   1\n"
                    "   0   0   0    0.00    0.00   0\n",
                    kHalf, false);
    TRANSF_HKL_FILE();
    // Only reflections whose new indices are whole reach this file: (1, 1, 0) arrives as (1, 0,
    // 0), while (1, 0, 0) would be (0.5, -0.5, 0) and is left out.
    EXPECT_EQ(text("a.b_trans.HKL"), "   1   0   0  100.00    5.00   1\n"
                                     "   0   0   0    0.00    0.00   0\n");
    // The _ini_ files keep the old indices and divide the input between them: _ini_1 has the
    // records that also went to _trans, _ini_2 the others. The 0 0 0 record has whole new indices,
    // so it ends up in _ini_1 and _ini_2 has no end record.
    EXPECT_EQ(text("a.b_ini_1.HKL"), "   1   1   0  100.00    5.00   1\n"
                                     "   0   0   0    0.00    0.00   0\n");
    EXPECT_EQ(text("a.b_ini_2.HKL"), "   1   0   0   50.00    2.50   1\n");
    // This file holds both kinds of reflection with their new indices as real numbers, so nothing
    // of the input is lost here.
    EXPECT_EQ(text("a.b_new_2.HKL"), "   1.000   0.000   0.000   100.00    5.00   1\n"
                                     "   0.500  -0.500   0.000    50.00    2.50   1\n"
                                     "   0.000   0.000   0.000     0.00    0.00   0\n");
    EXPECT_TRUE(in_order(console(), {"    >> HKL file after matrix transformation: a.b_trans.HKL",
                                     "    >> HKL file after matrix transformation (reals indices): a.b_new_2.HKL",
                                     "    >> Initial HKL file with \"even\" indices: a.b_ini_1.HKL",
                                     "    >> Initial HKL file with \"odd\" indices : a.b_ini_2.HKL"}));
}

// The first 0 0 0 record ends the data, a blank one too, as the SHELX readers take it: the
// end is written and what follows is not re-indexed into rows after it.
TEST_F(TransformedFilesTest, TheFirstZeroRecordOrBlankLineEndsTheData) {
    // Three ways to end the data: the zero record, an empty line and a line of sixteen blanks. For
    // each, the output must close with a written 0 0 0 record and the -2 0 1 reflection behind it
    // must not appear.
    for (const char* end : {"   0   0   0    0.00    0.00   0\n", "\n", "                \n"}) {
        reflection_file("data.hkl",
                        std::string("   1   2   3  100.00    5.00   1\n") + end +
                            "  -2   0   1   12.50    0.75   2\n   0   0   0    0.00    0.00   0\n",
                        kCAB, true);
        TRANSF_HKL_FILE();
        EXPECT_EQ(text("data_trans.HKL"), "   3   1   2  100.00    5.00   1\n"
                                          "   0   0   0    0.00    0.00   0\n")
            << '"' << end << '"';
    }
}

TEST_F(TransformedFilesTest, OutputNamesAreCutInTheLastPathComponentOnly) {
    // The folder name has a dot and the file name has none. A search for the dot through the whole
    // path would cut inside "data.v2" and put the output beside the folder instead of in it.
    std::filesystem::create_directory(dir_.file("data.v2"));
    reflection_file("data.v2/run", "   1   0   0    1.00    1.00   1\n", kCAB, true);
    TRANSF_HKL_FILE();
    // A last component without a dot leaves nothing in front of the suffix, so "run" does not
    // appear in the output name.
    EXPECT_EQ(HKL_FILE_TRANS, "data.v2/_trans.HKL");
    // The input has no 0 0 0 record and none is added: reaching the end of the file is not treated
    // like a blank line.
    EXPECT_EQ(text("data.v2/_trans.HKL"), "   0   1   0    1.00    1.00   1\n");
}

TEST_F(TransformedFilesTest, UnreadableRecordsAndIndicesThatMissWholeNumbersAreCountedNotWritten) {
    // An element whole only within 0.001: the matrix counts as integral, yet 2 h misses.
    reflection_file("data.hkl",
                    "   1   0   0   10.00    1.00   1\n"
                    "   1   x   0   99.00    9.00   1\n"
                    "   2   0   0   20.00    2.00   1\n",
                    rows({1.0006f, 0, 0, 0, 1, 0, 0, 0, 1}), true);
    // The first record gives h = 1.0006, close enough to be written as 1; the third gives 2.0012,
    // which is too far from 2 and is dropped. The middle record has a letter in the k field and is
    // counted as unreadable, separately from the dropped one.
    TRANSF_HKL_FILE();
    EXPECT_EQ(text("data_trans.HKL"), "   1   0   0   10.00    1.00   1\n");
    // The matrix was declared integral, so the dropped reflection goes to no other file; the
    // console count is its only trace.
    EXPECT_EQ(files(), (std::set<std::string>{"data.hkl", "data_trans.HKL"}));
    EXPECT_TRUE(in_order(console(), {"    >> 1 unreadable records skipped",
                                     "    >> 1 reflections with non-integral new indices dropped",
                                     "    >> HKL file after matrix transformation: data_trans.HKL"}));
}

TEST_F(TransformedFilesTest, FilesThatCannotBeOpenedLeaveNothingWritten) {
    // A marker value: a call that fails must leave the name of the last good output alone, which
    // is checked at the end of the test.
    HKL_FILE_TRANS = "before.HKL";
    // A missing input, and a blank input name.
    for (const std::string& name : {std::string("missing.hkl"), std::string()}) {
        // HKL_FILE stays the same in both passes while HKL_FILE_SHELX changes, so the message
        // shows which of the two names is opened.
        HKL_FILE = "missing.hkl";
        HKL_FILE_SHELX = name;
        TRANSF_HKL_FILE();
        EXPECT_EQ(console(), test_support::framed("   >>> Error opening the " + name + " file <<<"));
        EXPECT_TRUE(files().empty());
    }
    // The last of the four outputs cannot be created: the three opened before are removed.
    reflection_file("data.hkl", "   1   1   0  100.00    5.00   1\n", kHalf, false);
    // A folder that already has the output's name makes the opening fail on any platform, without
    // playing with access rights.
    std::filesystem::create_directory(dir_.file("data_ini_2.HKL"));
    TRANSF_HKL_FILE();
    EXPECT_EQ(console(), test_support::framed("   >>> Error opening the data_ini_2.HKL file <<<"));
    // The folder in the way is still there, and _trans, _ini_1 and _new_2 are gone: a failure
    // leaves no half set of outputs behind.
    EXPECT_EQ(files(), (std::set<std::string>{"data.hkl", "data_ini_2.HKL"}));
    EXPECT_EQ(HKL_FILE_TRANS, "before.HKL");
}

TEST_F(TransformedFilesTest, AnEmptyReflectionFileGivesEmptyOutputs) {
    // Without a single record there is nothing to copy and no end record is made up. All four
    // files are still created and reported as usual.
    reflection_file("empty.hkl", "", kHalf, false);
    TRANSF_HKL_FILE();
    for (const char* name : {"empty_trans.HKL", "empty_ini_1.HKL", "empty_ini_2.HKL", "empty_new_2.HKL"})
        EXPECT_EQ(text(name), "") << name;
    EXPECT_TRUE(in_order(console(), {"    >> HKL file after matrix transformation: empty_trans.HKL"}));
}

// ---- the HKLF 5 twin file ---------------------------------------------------------------

TEST_F(TransformedFilesTest, TheIdentityOverlapsEveryReflectionWithItself) {
    reflections({{1, 1, 0, 100.0f, 5.0f}, {0, 0, 2, 12.5f, 1.25f}, {-1, 2, 3, 7.0f, 0.5f}});
    MAT = MATH_MODULE::Mat3::identity();
    CREATE_HKLF5_FILE();
    // Each overlapped reflection takes two lines, the -2 one first. In HKLF 5 a negative batch
    // number ties a record to the one after it, so exchanging the lines of a pair would break the
    // grouping.
    EXPECT_EQ(text("data_hklf5.hkl"), "   1   1   0  100.00    5.00  -2\n"
                                      "   1   1   0  100.00    5.00   1\n"
                                      "   0   0   2   12.50    1.25  -2\n"
                                      "   0   0   2   12.50    1.25   1\n"
                                      "  -1   2   3    7.00    0.50  -2\n"
                                      "  -1   2   3    7.00    0.50   1\n");
    // The counts are of reflections, not of lines written: three reflections gave six lines and
    // are reported as 3.
    EXPECT_EQ(console(), test_support::info("") + test_support::info("  >> data_hklf5.hkl has been created (hklf5 format):") +
                             test_support::info("      . reflections overlapping criteria=   0.10") +
                             test_support::info("      . number of overlapped reflections=      3") +
                             test_support::info("      . number of single reflections=          0") +
                             test_support::info(""));
}

TEST_F(TransformedFilesTest, TheOverlapCriterionTheMultiplierAndTooWideValues) {
    // 0.93 and 1.08 lie within 0.10 of 1; 0.88 does not.
    reflections({{1, 1, 1, 123.45f, 1.23f}, {1, 1, 1, -3.75f, 1.0f}});
    // The diagonal terms move h by 0.07 and k by 0.08 for the reflection 1 1 1. Each index is
    // within the criterion, so both reflections count as overlapped.
    MAT = rows({0.93f, 0, 0, 0, 1.08f, 0, 0, 0, 1});
    HKLF5_MULT_GIVEN = true;
    HKLF5_MULT = 10.0f;
    CREATE_HKLF5_FILE();
    // With a multiplier the values are written as whole numbers, cut toward zero: 123.45 x 10 =
    // 1234.5 gives 1234 and 1.23 x 10 gives 12.
    EXPECT_EQ(lines_of(text("data_hklf5.hkl"))[0], "   1   1   1    1234      12  -2");
    // Index 2 is the second reflection, as each one takes two lines. -3.75 x 10 = -37.5 gives -37,
    // which shows truncation and not rounding.
    EXPECT_EQ(lines_of(text("data_hklf5.hkl"))[2], "   1   1   1     -37      10  -2");
    EXPECT_TRUE(in_order(console(), {"        . Multiplicator of F2 and sig_F2=    10.0000"}));

    // 0.88 is 0.12 away from 1, so both reflections are now single and take one line each with
    // batch number 1.
    MAT = rows({0.88f, 0, 0, 0, 1, 0, 0, 0, 1});
    HKLF5_MULT_GIVEN = false;
    // With two decimals this value needs nine characters and the field has eight. It is written
    // with one decimal, which fills the field up to the l index, and is counted for the warning.
    HKL_MODULE::F2(2) = 100000.0f;
    CREATE_HKLF5_FILE();
    // The first intensity reads 123.45 again: the multiplier of the earlier call was applied to
    // the output only and never stored in the arrays. The second call also replaces the file of
    // the first.
    EXPECT_EQ(text("data_hklf5.hkl"), "   1   1   1  123.45    1.23   1\n"
                                      "   1   1   1100000.0    1.00   1\n");
    EXPECT_TRUE(in_order(console(), {"        . number of overlapped reflections=      0",
                                     "        . number of single reflections=          2",
                                     "        . 1 intensities do not fit their field: use MULT= to scale them"}));
}

TEST_F(TransformedFilesTest, TheTwinFileIsRefusedWithoutMatrixFileOrUsableName) {
    // This sets both keyword flags and the name; every case below overwrites all three, so only
    // the condition it names is missing.
    reflections({{1, 0, 0, 1.0f, 1.0f}});
    struct Case {
        bool mat, file;
        const char* name;
        const char* message;
    };
    // The last two cases have no dot in the file's own name. The dot in "set.1" belongs to the
    // folder and does not count.
    for (const Case& c : {Case{false, true, "data.hkl", "  >> Transformation matrix not known !"},
                          Case{true, false, "data.hkl", "  >> hkl file not known !"},
                          Case{true, true, "data", "  >> Erroneous hkl file name !"},
                          Case{true, true, "set.1/data", "  >> Erroneous hkl file name !"}}) {
        KEYWORD_MAT = c.mat;
        KEYWORD_FILE = c.file;
        HKL_FILE = c.name;
        CREATE_HKLF5_FILE();
        // console() returns what was printed since it was last read, so each pass compares with
        // its own message alone.
        EXPECT_EQ(console(), test_support::framed(c.message)) << c.name;
    }
    EXPECT_TRUE(files().empty());
    // The first "." of the file's own name; the folder is kept.
    std::filesystem::create_directory(dir_.file("set.1"));
    KEYWORD_MAT = KEYWORD_FILE = true;
    // Of "data.old.hkl" only "data" is kept, unlike the re-indexed reflection file, whose name is
    // cut at the last dot.
    HKL_FILE = "set.1/data.old.hkl";
    CREATE_HKLF5_FILE();
    EXPECT_TRUE(std::filesystem::exists(dir_.file("set.1/data_hklf5.hkl")));
}

// ---- crystal faces ------------------------------------------------------------------------

TEST_F(TransformedFilesTest, FacesAreReindexedAndWrittenAfterTheNewCell) {
    // The faces are numbered from 1. They transform like reflection indices: under kCAB (1, 0, 0)
    // becomes (0, 1, 0) and (0, -1, 2) becomes (2, 0, -1). The distances are copied as they are.
    CRYSTAL.NB_FACE = 2;
    CRYSTAL.FACE_INDEX(1) = {1, 0, 0};
    CRYSTAL.FACE_DISTANCE(1) = 0.12f;
    CRYSTAL.FACE_INDEX(2) = {0, -1, 2};
    CRYSTAL.FACE_DISTANCE(2) = 0.0375f;
    FILENAME_IN.FACES = "faces.Def";
    MAT = kCAB;
    TRANSF_FACES();
    EXPECT_EQ(text("faces_new.Def"), "FACE      0     1     0    0.1200\n"
                                     "FACE      2     0    -1    0.0375\n");
    EXPECT_EQ(console(), test_support::info(" FACE #  1:  h1 k1 l1 :   1.00  0.00  0.00             h2 k2 l2 :   0.00  1.00  0.00") +
                             test_support::info(" FACE #  2:  h1 k1 l1 :   0.00 -1.00  2.00             h2 k2 l2 :   2.00  0.00 -1.00") +
                             test_support::info("") + test_support::info("faces_new.Def has been created.") +
                             test_support::info(""));
    // With a cell, the transformed cell heads the file; a name without "." gives absorb_new.ins.
    KEYWORD_CELL = true;
    // The new cell is set by hand and comes out unchanged: TRANSF_FACES prints NEW_PARAM and does
    // not work it out, so the cell has to be transformed before the faces.
    UNIT_CELL.NEW_PARAM = {7.0f, 5.0f, 6.0f, 90.0f, 90.0f, 100.0f};
    FILENAME_IN.FACES = "faces";
    TRANSF_FACES();
    EXPECT_EQ(lines_of(text("absorb_new.ins")),
              (std::vector<std::string>{"# The unit cell upon which faces are based:",
                                        "# CELL     7.0000    5.0000    6.0000   90.0000   90.0000  100.0000",
                                        "FACE      0     1     0    0.1200", "FACE      2     0    -1    0.0375"}));
}

TEST_F(TransformedFilesTest, FractionalFaceIndicesAreMultipliedToTheSamePlane) {
    CRYSTAL.NB_FACE = 3;
    CRYSTAL.FACE_INDEX(1) = {1, 0, 0};  // (1/2, -1/2, 0): times 2
    CRYSTAL.FACE_INDEX(2) = {3, 0, 0};  // (3/2, -3/2, 0): -1.50 is not -1
    CRYSTAL.FACE_INDEX(3) = {1, 1, 1};  // (1, 0, 1) already whole
    for (int j = 1; j <= 3; ++j) CRYSTAL.FACE_DISTANCE(j) = 0.1f;
    FILENAME_IN.FACES = "x.ins";
    MAT = kHalf;
    TRANSF_FACES();
    // The multiplier has to make all three indices whole at once: 2 turns (1/2, -1/2, 0) into (1,
    // -1, 0) and (3/2, -3/2, 0) into (3, -3, 0). A common factor keeps the direction of the face
    // normal, so the distance needs no change.
    EXPECT_EQ(lines_of(text("x_new.ins")), (std::vector<std::string>{"FACE      1    -1     0    0.1000",
                                                                      "FACE      3    -3     0    0.1000",
                                                                      "FACE      1     0     1    0.1000"}));
    // Kept in a variable because a second call to console() would not return the same text again,
    // and two checks need it.
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {"   FACE #1: indices multiplied by 2", "   FACE #2: indices multiplied by 2"}));
    EXPECT_FALSE(test_support::holds(out, "FACE #3: indices"));
    // No multiplier up to 12 makes 1/13 whole: the old truncation, with a warning.
    CRYSTAL.NB_FACE = 1;
    CRYSTAL.FACE_INDEX(1) = {1, 0, 0};
    // Even 12/13 is only about 0.92, so the largest multiplier tried still leaves h short of 1.
    MAT = rows({1.0f / 13.0f, 0, 0, 0, 1, 0, 0, 0, 1});
    TRANSF_FACES();
    EXPECT_EQ(lines_of(text("x_new.ins"))[0], "FACE      0     0     0    0.1000");
    EXPECT_TRUE(in_order(console(), {"   FACE #1: non-integral indices truncated"}));
}

TEST_F(TransformedFilesTest, AFacesFileThatCannotBeCreatedIsTold) {
    CRYSTAL.NB_FACE = 1;
    FILENAME_IN.FACES = "no_folder/faces.ins";
    // The matrix is integral and the face has nothing to multiply, so the missing folder is the
    // only thing that can go wrong. The message names the output, not the faces file given.
    MAT = kCAB;
    TRANSF_FACES();
    EXPECT_EQ(console(), test_support::framed("   >>> Error opening the no_folder/faces_new.ins file <<<"));
}

// ---- the matrix between two cells ---------------------------------------------------------

class MatrixSearchTest : public TransformedFilesTest {
protected:
    // Starts with no keyboard text; the tests supply their answers with type() before each search.
    MatrixSearchTest() : TransformedFilesTest("") {}
};

TEST_F(MatrixSearchTest, TwoIdenticalTriclinicCellsGiveTheIdentity) {
    // With no current cell, two lines are read: first cell #1, then cell #2.
    type("5 6 7 80 85 95\n5 6 7 80 85 95\n");
    GET_TRANSFORMATION_MATRIX();
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {"   >> Input cell parameters for cell #1: ", "   >> Input cell parameters for cell #2: ",
                               "    > Parameters for CELL #1:       5.0000      6.0000      7.0000      80.000      85.000      95.000     VOL=     204.90",
                               "     Transformation matrix from cell #1 to cell #2:",
                               "                 |  1.  0.  0.|     a2 =  a1",
                               "            M =  |  0.  1.  0.|     b2 = +b1",
                               "                 |  0.  0.  1.|     c2 = +c1",
                               "            M =     1.  0.  0.    0.  1.  0.    0.  0.  1."}))
        << out;
    EXPECT_TRUE(TRANSF_MAT_FOUND);
    // The typed cell #1 became the current cell parameters; cell #2 is kept.
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{5, 6, 7, 80, 85, 95}));
    EXPECT_EQ(UNIT_CELL.SECOND_CELL, (std::array<float, 6>{5, 6, 7, 80, 85, 95}));
}

TEST_F(MatrixSearchTest, AxisTextsNameOnlyTheUnitTerms) {
    // a and b exchanged: a pure exchange (determinant -1) is never a candidate, so all three
    // axes are reversed as well. Cell #1 is the current cell: no first prompt.
    KEYWORD_CELL = true;
    // A current cell together with KEYWORD_CELL replaces the first answer, so the keyboard holds
    // one line only. Its three values are enough for a cell with right angles.
    UNIT_CELL.PARAM = {5, 6, 7, 90, 90, 90};
    type("6 5 7\n");
    GET_TRANSFORMATION_MATRIX();
    const std::string out = console();
    EXPECT_FALSE(test_support::holds(out, "cell #1: "));
    // The exchange with three sign changes has determinant (-1) x (-1) = +1. With right angles the
    // signs do not alter lengths or angles, so the expected lines also fix which of the equivalent
    // matrices is reported.
    EXPECT_TRUE(in_order(out, {"                 |  0. -1.  0.|     a2 = -b1", "            M =  | -1.  0.  0.|     b2 = -a1",
                               "                 |  0.  0. -1.|     c2 = -c1"}))
        << out;
}

TEST_F(MatrixSearchTest, FailedSearchesAskForATolerance) {
    KEYWORD_CELL = true;
    UNIT_CELL.PARAM = {5, 6, 7, 90, 90, 90};
    // 0.5 retries, a blank answer retries with 0.3, -1 ends without further output.
    type("5 6 8\n0.5\n\n-1\n");
    GET_TRANSFORMATION_MATRIX();
    std::string out = console();
    EXPECT_EQ(test_support::count_of(out, "      >> Input new tolerance value [def.=0.3 / <0 to exit]: "), 3);
    EXPECT_TRUE(in_order(out, {"     No transformation matrix with det=1 and integer values elements",
                               "     from cell #1 to cell #2 has been founded.",
                               "     Check input cell parameters or increase tolerance [current value= 0.3] !",
                               "     Check input cell parameters or increase tolerance [current value= 0.5] !",
                               "     Check input cell parameters or increase tolerance [current value= 0.3] !"}));
    // The match depends on the capital T: the failure message has "No transformation matrix" in
    // small letters and must not count as a result.
    EXPECT_FALSE(test_support::holds(out, "Transformation matrix from"));
    EXPECT_FALSE(TRANSF_MAT_FOUND);
    // The end of the input at the tolerance prompt ends the dialogue as a negative answer.
    type("5 6 8\n");
    GET_TRANSFORMATION_MATRIX();
    EXPECT_EQ(test_support::count_of(console(), "      >> Input new tolerance value [def.=0.3 / <0 to exit]: "), 1);
}

TEST_F(MatrixSearchTest, WrongCellLinesAndTheEndOfInputEndTheSearch) {
    // Four numbers are not a cell; in the second text the first line is accepted and the second is
    // unreadable; the empty text is the end of input at the first prompt.
    for (const std::string& keyboard : {std::string("5 6 7 8\n"), std::string("5 6 7\n5 x 7\n"), std::string("")}) {
        type(keyboard);
        UNIT_CELL.SECOND_CELL = {};
        GET_TRANSFORMATION_MATRIX();
        const std::string out = console();
        // The end of the input is not a wrong line, so it ends the search without this message.
        EXPECT_EQ(test_support::holds(out, "  !! Wrong input cell parameters !!"), !keyboard.empty()) << keyboard;
        EXPECT_FALSE(test_support::holds(out, "Parameters for CELL")) << keyboard;
    }
}

TEST_F(MatrixSearchTest, TheSecondFormGivesTheCurrentCellBack) {
    KEYWORD_CELL = true;
    UNIT_CELL.PARAM = {2.5f, 3, 3.5f, 90, 90, 90};
    UNIT_CELL.VOLUME = 26.25f;
    // The roles are turned round here: the second cell is reported as cell #1 and the current cell
    // is the target. Each current axis is half as long, so the elements are 0.5 in size and the
    // volumes 210 and 26.25 differ by a factor of 8.
    UNIT_CELL.SECOND_CELL = {5, 6, 7, 90, 90, 90};
    GET_TRANSFORMATION_MATRIX_2();
    const std::string out = console();
    EXPECT_TRUE(in_order(out, {"    > Parameters for CELL #1:       5.0000      6.0000      7.0000      90.000      90.000      90.000     VOL=     210.00",
                               // The elements are printed halved (F4.0 of -0.5 is "-0."), tested against +-0.5.
                               "                 | -0.  0.  0.|     a2 = -a1", "            M =  |  0. -0.  0.|     b2 = -b1",
                               "                 |  0.  0.  0.|     c2 = +c1"}))
        << out;
    // The search reports another cell as its first one, so both the parameters and the volume of
    // the current cell must be back in place for whatever runs next.
    EXPECT_EQ(UNIT_CELL.PARAM, (std::array<float, 6>{2.5f, 3, 3.5f, 90, 90, 90}));
    EXPECT_EQ(UNIT_CELL.VOLUME, 26.25f);
}

// ---- reports of new cells -------------------------------------------------------------------

TEST_F(TransformedFilesTest, AnACentredMonoclinicCellHasItsCCentredEquivalent) {
    CellMetrics_Tools::Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL({5, 6, 7}, {90, 100, 90}, cell);
    // The last element is 10 and not 9: with 9 the rows would be linearly dependent, the
    // determinant zero and no inverse could be printed.
    CellMetrics_Tools::Mat3 Ftr = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}};
    WRITE_NEW_MONOC_CELL(Ftr, "Monoclinic, A-centred cell", cell);
    // The new axes are c, -b, a. Exchanging a and c alone would flip the handedness; the minus
    // sign on b restores it, so the determinant stays -3. The cell lengths become 7, 6, 5 and beta
    // stays 100.
    EXPECT_EQ(Ftr, (CellMetrics_Tools::Mat3{{{7, 8, 10}, {-4, -5, -6}, {1, 2, 3}}}));
    const std::vector<std::string> out = lines_of(console());
    // Stops the test here when lines are missing, as the checks below index up to out[8].
    ASSERT_GE(out.size(), 9u);
    EXPECT_EQ(out[0], "    Equivalent C-centred Cell:    7.00000   6.00000   5.00000   90.000  100.000   90.000");
    EXPECT_EQ(out[2], "                                     /    7.000000    8.000000   10.000000\\");
    EXPECT_EQ(out[3], "       Final Tranformation Matrix:  |    -4.000000   -5.000000   -6.000000 |     (Acc) = Ftr (Aic)");
    EXPECT_EQ(out[6], "       Determinant:    -3.000000");
    EXPECT_EQ(out[8], "     Inverse Tranformation Matrix:  |    -2.000000   -3.666667   -0.666667 |    (Aic) = (Ftr)^(-1) (Acc)");
    // Other lattices write nothing and keep the matrix.
    WRITE_NEW_MONOC_CELL(Ftr, "Monoclinic, C-centred cell", cell);
    EXPECT_EQ(console(), "");
    EXPECT_EQ(Ftr[0][0], 7.0f);
}

TEST_F(TransformedFilesTest, AnICentredMonoclinicCellTakesTheDiagonalKeepingBetaAtLeast80) {
    CellMetrics_Tools::Cell_Type cell;
    CellMetrics_Tools::Mat3 Ftr = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    // a + c makes beta below 80 degrees here: a - c is taken.
    CellMetrics_Tools::SET_CRYSTAL_CELL({5, 6, 7}, {90, 100, 90}, cell);
    WRITE_NEW_MONOC_CELL(Ftr, "Monoclinic, I-centred cell", cell);
    // Against c, the axis a + c makes about 39 degrees and a - c about 148. Only the first row
    // changes, and subtracting c from a leaves the determinant at 1.
    EXPECT_EQ(Ftr, (CellMetrics_Tools::Mat3{{{1, 0, -1}, {0, 1, 0}, {0, 0, 1}}}));
    EXPECT_TRUE(in_order(console(), {"       Determinant:     1.000000"}));
}

TEST_F(TransformedFilesTest, TheNewCellReportShowsTrFtrAndTheInverse) {
    CellMetrics_Tools::Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL({5.431f, 5.431f, 5.431f}, {90, 90, 90}, cell);
    const CellMetrics_Tools::IMat3 Tr = {{{-1, 1, 1}, {1, -1, 1}, {1, 1, -1}}};
    const CellMetrics_Tools::Mat3 NM = {{{0.5f, 0, 0.5f}, {0.5f, 0.5f, 0}, {0, 0.5f, 0.5f}}};
    CellMetrics_Tools::Mat3 Ftr{};
    WRITE_NEW_CELL("Metrically ", "Cubic, F-centred cell", Tr, NM, Ftr, cell);
    // Ftr is an output, the product Tr x NM. First row: -(0.5, 0, 0.5) + (0.5, 0.5, 0) + (0, 0.5,
    // 0.5) = (0, 1, 0). The determinants 4 and 1/4 multiply to the 1.000000 reported below.
    EXPECT_EQ(Ftr, (CellMetrics_Tools::Mat3{{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}}));
    EXPECT_TRUE(in_order(console(), {
        "   " + std::string(120, '-'),
        "   => The new Cell is Metrically Cubic, F-centred cell and the transformation matrix from then Niggli cell is:",
        "   " + std::string(120, '-'),
        "                           / -1   1   1 \\",
        "    (Acc) = Tr (AN);  Tr: |   1  -1   1  |   Determinant:    4",
        "                           \\  1   1  -1 /",
        "    Conventional Cell:    5.43100   5.43100   5.43100   90.000   90.000   90.000",
        "       Final Tranformation Matrix:  |     0.000000    0.000000    1.000000 |   (Acc) = Ftr (Aic)",
        "       Determinant:     1.000000",
        "     Inverse Tranformation Matrix:  |     1.000000    0.000000   -0.000000 |   (Aic) = (Ftr)^(-1) (Acc)"}));
}

}  // namespace
