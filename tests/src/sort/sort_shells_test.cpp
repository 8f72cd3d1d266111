// The shared reorder of the reflection list, the sorted-file lines, the plot files and the
// sort and shell runs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"
#include "src/atome_mod.h"
#include "src/plot_files.h"
#include "src/sort.h"
#include "zanf/Numeric_Tools.h"

namespace {

using test_support::info;
using test_support::lines_of;

// Reads the file in binary mode, so line ends are compared as written. A file that cannot be
// opened gives an empty string, not an error.
std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Shared fixture: put fills a slot of the global reflection arrays from one number, the tag, and
// holds_tag tells which reflection a slot holds after a sort. Both work on the arrays that SetUp
// allocates, so neither may run outside a test body.
class SortShellsTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Set ahead of the allocation. 4000 leaves room for the longest list used here, the 2500
        // reflections of the progress-line test.
        GLOBAL_VARIABLES::Max_ref = 4000;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        HKL_MODULE::N_REF = 0;
    }
    void TearDown() override {
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
        // The count is a global that outlives the fixture. Left as it was, it would announce
        // reflections in arrays that have just been released.
        HKL_MODULE::N_REF = 0;
        AppTest::TearDown();
    }
    // Reflection number r (1-based) gets values that all derive from `tag`, so that a test
    // can tell from any column which reflection stands in a slot.
    static void put(int r, int tag) {
        using namespace HKL_MODULE;
        // The reflection arrays count from 1, so r goes in unshifted; slot 0 does not exist.
        const std::size_t i = static_cast<std::size_t>(r);
        // The columns use different factors so that a value landing in the wrong column shows. Tag
        // 3 gives h 3, k -3, l 6, code 103, F2 30 and F2C 33.
        H(i) = tag;
        K(i) = -tag;
        L(i) = 2 * tag;
        CODE(i) = 100 + tag;
        F2(i) = 10.0f * tag;
        F2C(i) = 11.0f * tag;
        SIG_F2(i) = 0.5f * tag;
        SHELX_SIG(i) = 0.25f * tag;
        for (auto* e : {&E, &E2, &E3, &E4, &E5, &E6}) (*e)(i) = 3.0f * tag;
        SINTHETA_LAMBDA(i) = 0.01f * tag;
        // Unlike the other real columns this one falls as the tag grows: tags 1, 2 and 5 give 50,
        // 25 and 10. Sorting by increasing d therefore reverses the tags. The tag must not be 0,
        // since it divides here.
        D_HKL(i) = 50.0f / tag;
        THETA_HKL(i) = 1.5f * tag;
        ISHELL_HKL(i) = tag % 7;
        HKL_IMPAIR(i) = tag % 2;
        HKL_STRING.set(i, "(" + std::to_string(tag) + ")");
        HKL_LINE.set(i, "line of " + std::to_string(tag));
        // The column number is part of the value, so exchanged columns show too: tag 3 gives 31,
        // 32 and 33.
        for (std::size_t c = 1; c <= 3; ++c) HKL_FLAG(i, c) = tag * 10 + static_cast<int>(c);
        HKL_GOOD(i) = tag % 2 == 0;
        for (std::size_t c = 1; c <= 6; ++c) COS_DIR(i, c) = 0.1f * static_cast<float>(c) + tag;
        I_SIGMA(i) = 20.0f * tag;
        I_(i) = 9.0f * tag;
        HKL_SEARCH_OK(i) = tag % 3 == 0;
        // Marks a search has written (unwritten ones hold nothing and stay).
        HKL_GOOD_WRITTEN = HKL_SEARCH_OK_WRITTEN = true;
    }
    // Every per-reflection column of slot r holds the values of `tag`.
    static ::testing::AssertionResult holds_tag(int r, int tag) {
        using namespace HKL_MODULE;
        // The floats are compared with == on purpose. Each expected value comes from the same
        // expression as in put, so a column that was moved and not recalculated matches exactly. A
        // change to a formula in put must be made here as well.
        const std::size_t i = static_cast<std::size_t>(r);
        bool same = H(i) == tag && K(i) == -tag && L(i) == 2 * tag && CODE(i) == 100 + tag && F2(i) == 10.0f * tag &&
                    F2C(i) == 11.0f * tag && SIG_F2(i) == 0.5f * tag && SHELX_SIG(i) == 0.25f * tag &&
                    SINTHETA_LAMBDA(i) == 0.01f * tag && D_HKL(i) == 50.0f / tag && THETA_HKL(i) == 1.5f * tag &&
                    ISHELL_HKL(i) == tag % 7 && HKL_IMPAIR(i) == tag % 2 &&
                    HKL_STRING.trimmed(i) == "(" + std::to_string(tag) + ")" &&
                    HKL_LINE.trimmed(i) == "line of " + std::to_string(tag) && HKL_GOOD(i) == (tag % 2 == 0) &&
                    I_SIGMA(i) == 20.0f * tag && I_(i) == 9.0f * tag && HKL_SEARCH_OK(i) == (tag % 3 == 0);
        for (auto* e : {&E, &E2, &E3, &E4, &E5, &E6}) same = same && (*e)(i) == 3.0f * tag;
        for (std::size_t c = 1; c <= 3; ++c) same = same && HKL_FLAG(i, c) == tag * 10 + static_cast<int>(c);
        for (std::size_t c = 1; c <= 6; ++c) same = same && COS_DIR(i, c) == 0.1f * static_cast<float>(c) + tag;
        if (same) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "slot " << r << " does not hold reflection " << tag << " (h " << H(i)
                                             << ", line '" << HKL_LINE.trimmed(i) << "')";
    }
    // Gives the order of increasing keys as 1-based positions: keys 5, 1, 3 give 2, 3, 1.
    // SORT_ARRAYS takes this same increasing order for both directions, so callers do not reverse
    // it for "-".
    static std::vector<int> order_of(std::span<const float> keys) {
        // The result is sized beforehand, because SORT is handed the vector to fill.
        std::vector<int> order(keys.size());
        Numeric_Tools::SORT(keys, static_cast<int>(keys.size()), order);
        return order;
    }
};

TEST_F(SortShellsTest, SortArraysMovesEveryColumnWithItsReflection) {
    // Reflections A, B, C (tags 1, 2, 3) with keys 5, 1, 3 in an array of the caller, of a
    // JANA list (whose rest of each record moves too).
    GLOBAL_VARIABLES::HKL_FILE_M95 = true;
    HKL_MODULE::N_REF = 3;
    for (int r = 1; r <= 3; ++r) put(r, r);
    std::vector<float> key{5.0f, 1.0f, 3.0f};
    std::vector<int> order = order_of(key);
    // The increasing order of keys 5, 1, 3 is reflections 2, 3, 1, and the slots must hold these
    // tags afterwards. The key array, which belongs to the caller, is rearranged along with the
    // columns.
    SORT_ARRAYS("sort_stl", "+", order, key, "no_out");
    EXPECT_EQ(key, (std::vector<float>{1.0f, 3.0f, 5.0f}));
    EXPECT_TRUE(holds_tag(1, 2));
    EXPECT_TRUE(holds_tag(2, 3));
    EXPECT_TRUE(holds_tag(3, 1));

    // The first sort moved both the reflections and the key, while order still describes the first
    // arrangement. Both are put back so that order is valid again for the "-" run.
    for (int r = 1; r <= 3; ++r) put(r, r);
    key = {5.0f, 1.0f, 3.0f};
    SORT_ARRAYS("sort_stl", "-", order, key, "no_out");
    EXPECT_EQ(key, (std::vector<float>{5.0f, 3.0f, 1.0f}));
    // Decreasing keys 5, 3, 1 belong to reflections 1, 3 and 2: the same order read from its end.
    EXPECT_TRUE(holds_tag(1, 1));
    EXPECT_TRUE(holds_tag(2, 3));
    EXPECT_TRUE(holds_tag(3, 2));
    EXPECT_EQ(console(), "");
}

// Marks no search has written since the arrays were made hold nothing: the reorder leaves them
// as they are, and moves them once a search has written them.
TEST_F(SortShellsTest, SortArraysMovesTheMarksOnlyOnceASearchHasWrittenThem) {
    using namespace HKL_MODULE;
    N_REF = 3;
    for (int r = 1; r <= 3; ++r) put(r, r);
    for (const bool written : {false, true}) {
        // This must follow the calls of put, which set both switches to true. The unwritten case
        // runs first.
        HKL_GOOD_WRITTEN = HKL_SEARCH_OK_WRITTEN = written;
        for (int r = 1; r <= 3; ++r) {
            // One mark per column, on different reflections: good on reflection 1, found on
            // reflection 3. The two columns then end differently and cannot be taken for one
            // another.
            HKL_GOOD(static_cast<std::size_t>(r)) = r == 1;
            HKL_SEARCH_OK(static_cast<std::size_t>(r)) = r == 3;
        }
        // Key, order and marks are made anew in each pass, since the sort of the previous pass
        // rearranged the key. The other columns may stay in their sorted state, as nothing below
        // looks at them.
        std::vector<float> key{5.0f, 1.0f, 3.0f};
        const std::vector<int> order = order_of(key);
        SORT_ARRAYS("sort_stl", "+", order, key, "no_out");
        // Reflection 1 (key 5) ends last, reflection 3 (key 3) in the middle.
        const std::vector<bool> good{HKL_GOOD(1), HKL_GOOD(2), HKL_GOOD(3)};
        const std::vector<bool> found{HKL_SEARCH_OK(1), HKL_SEARCH_OK(2), HKL_SEARCH_OK(3)};
        // Once written, the mark of reflection 1 follows it to slot 3. Unwritten, it stays in slot
        // 1 although the reflection has left.
        EXPECT_EQ(good, written ? (std::vector<bool>{false, false, true}) : (std::vector<bool>{true, false, false}));
        // In the same way the mark of reflection 3 moves to slot 2 when written and stays in slot
        // 3 otherwise.
        EXPECT_EQ(found, written ? (std::vector<bool>{false, true, false}) : (std::vector<bool>{false, false, true}));
    }
}

// The key passed here is itself one of the columns that the reorder moves. Moved once as the key
// and again as a column, it would be permuted twice and no longer match its reflections.
TEST_F(SortShellsTest, SortArraysKeyThatIsAColumnMovesOnce) {
    // D_HKL as the key (50/tag: decreasing in the tag) and F2C, which also moves as a column.
    using namespace HKL_MODULE;
    N_REF = 5;
    // Mixed tags, giving d values 12.5, 50, 10, 25 and about 16.67. In increasing d the tags are
    // 5, 4, 3, 2, 1, hence 6 - r in slot r.
    const std::array<int, 5> tags{4, 1, 5, 2, 3};
    for (int r = 1; r <= 5; ++r) put(r, tags[static_cast<std::size_t>(r - 1)]);
    // holds_tag also compares HKL_LINE, the rest of a JANA record, so the list is marked as a JANA
    // list for that text to move with its reflection.
    GLOBAL_VARIABLES::HKL_FILE_M91 = true;
    // The order covers the five reflections in use, not the whole allocated column; the values
    // beyond N_REF must not take part in the sort.
    std::vector<int> order = order_of({D_HKL.data(), 5});
    // Here the key is the whole column, longer than the order. The number of reflections to move
    // does not follow from the length of the key.
    SORT_ARRAYS("sort_d", "+", order, {D_HKL.data(), D_HKL.size()}, "no_out");
    for (int r = 1; r <= 5; ++r) EXPECT_TRUE(holds_tag(r, 6 - r));

    // The first sort left F2C at 55, 44, 33, 22, 11, so a new order is needed. Increasing F2C
    // reverses the list and puts tag r in slot r.
    order = order_of({F2C.data(), 5});
    SORT_ARRAYS("sort_F2c", "+", order, {F2C.data(), F2C.size()}, "no_out");
    for (int r = 1; r <= 5; ++r) EXPECT_TRUE(holds_tag(r, r));
}

TEST_F(SortShellsTest, SortArraysProgressLines) {
    using namespace HKL_MODULE;
    GLOBAL_VARIABLES::HKL_FILE_M91 = true;
    N_REF = 2500;
    for (int r = 1; r <= N_REF; ++r) put(r, r);
    std::vector<float> key(2500);
    // The key rises with the slot: reflection r has the key (r - 1) / 2, from 0 to 1249.5.
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<float>(i) * 0.5f;
    std::vector<int> order = order_of(key);
    SORT_ARRAYS("sort_int", "-", order, key, "out");
    // In decreasing order step 1000 is reflection 2500 - 999 = 1501, with key 750. Its k of -1501
    // needs five characters in a field of four and prints as asterisks, while l fills its field
    // with 3002. Step 2000 is reflection 501, and the closing step 2500 is reflection 1 with key
    // 0.
    EXPECT_EQ(console(), info("   ...  1000 ...   Intensity =     750.00  (1501****3002)") +
                             info("   ...  2000 ...   Intensity =     250.00  ( 501-5011002)") +
                             info("   ...  2500 ...   Intensity =       0.00  (   1  -1   2)"));

    // Fewer than 1000: the final line only; an unknown key word: a blank label; "output"
    // writes like "out", "no_out" and "xxx" write nothing.
    N_REF = 3;
    for (int r = 1; r <= 3; ++r) put(r, r);
    key = {5.0f, 1.0f, 3.0f};
    order = order_of(key);
    SORT_ARRAYS("by_tag", "+", order, key, "output");
    // The closing line shows the last slot after the sort: the largest key, 5, and the indices of
    // reflection 1.
    EXPECT_EQ(console(), info("   ...     3 ...    =       5.00  (   1  -1   2)"));
    for (const char* mode : {"no_out", "xxx"}) {
        // The order is computed again from the key, which the calls before have already
        // rearranged.
        SORT_ARRAYS("sort_d", "+", order_of(key), key, mode);
        EXPECT_EQ(console(), "") << mode;
    }
}

// The direction is compared as a whole word: "++" begins with a valid sign and is still refused. A
// refused direction leaves the key and the columns untouched.
TEST_F(SortShellsTest, SortArraysOtherDirectionOrEmptyListChangesNothing) {
    using namespace HKL_MODULE;
    GLOBAL_VARIABLES::HKL_FILE_M91 = true;
    N_REF = 3;
    for (int r = 1; r <= 3; ++r) put(r, r);
    std::vector<float> key{5.0f, 1.0f, 3.0f};
    const std::vector<int> order = order_of(key);
    for (const char* direction : {"", "*", "++"}) {
        SORT_ARRAYS("sort_d", direction, order, key, "out");
        EXPECT_EQ(key, (std::vector<float>{5.0f, 1.0f, 3.0f}));
        for (int r = 1; r <= 3; ++r) EXPECT_TRUE(holds_tag(r, r));
    }
    N_REF = 0;
    SORT_ARRAYS("sort_d", "+", {}, {}, "out");
    // The console was not read inside the loop, so this check covers the three refused directions
    // as well as the empty list, all of them called with "out".
    EXPECT_EQ(console(), "");
}

TEST_F(SortShellsTest, SortArraysKeepsTheThetaMarkOnlyForIncreasingTheta) {
    using namespace HKL_MODULE;
    GLOBAL_VARIABLES::HKL_FILE_M91 = true;
    N_REF = 3;
    // Tags 3, 2, 1 give theta 4.5, 3 and 1.5, so sorting by increasing theta reverses the list and
    // leaves tag r in slot r.
    for (int r = 1; r <= 3; ++r) put(r, 4 - r);
    // The mark is set by hand before the list is in theta order. The test asks whether a sort
    // keeps or clears it, not whether a sort sets it.
    GLOBAL_VARIABLES::HKL_SORTED_BY_THETA = true;
    SORT_ARRAYS("sort_theta", "+", order_of({THETA_HKL.data(), 3}), {THETA_HKL.data(), 3}, "no_out");
    EXPECT_TRUE(GLOBAL_VARIABLES::HKL_SORTED_BY_THETA);
    for (int r = 1; r <= 3; ++r) EXPECT_TRUE(holds_tag(r, r));
    // Theta order and d order are opposite for these tags, so this sort reverses the list again
    // and the mark must go.
    SORT_ARRAYS("sort_d", "+", order_of({D_HKL.data(), 3}), {D_HKL.data(), 3}, "no_out");
    EXPECT_FALSE(GLOBAL_VARIABLES::HKL_SORTED_BY_THETA);
}


// ---- the sorted-file line ------------------------------------------------------------

class SortedFileTest : public SortShellsTest {
protected:
    void SetUp() override {
        SortShellsTest::SetUp();
        using namespace HKL_MODULE;
        N_REF = 1;
        H(1) = 1;
        K(1) = -2;
        L(1) = 3;
        F2(1) = 123.456f;
        SIG_F2(1) = 1.5f;
        CODE(1) = 1;
        const std::array<float, 6> cosines{0.1f, -0.2f, 0.3f, -0.4f, 0.5f, -0.6f};
        for (std::size_t c = 1; c <= 6; ++c) COS_DIR(1, c) = cosines[c - 1];
        // The short form, without code and cosines. WRITE_SORTED_FILE extends this global, as the
        // first layout test checks, so it is set again for each test.
        GLOBAL_VARIABLES::HKL_FORMAT = "(3I4,2F8.2)";
    }
    // The lines that WRITE_SORTED_FILE gives for reflection 1 with the current switches.
    std::string written(bool& ok) {
        // WRITE_SORTED_FILE takes no unit and writes to unit 12, which must be open before the
        // call. Replace makes the file hold the output of this call alone, and closing the unit
        // puts the text on disk before it is read.
        base::open_unit(12, "sorted.hkl", base::OpenMode::Replace);
        WRITE_SORTED_FILE(1, ok);
        base::close_unit(12);
        return read_file("sorted.hkl");
    }
};

TEST_F(SortedFileTest, LayoutsOfEachInputKind) {
    using namespace GLOBAL_VARIABLES;
    bool ok = false;
    // The default layout: indices and code in four columns, F2 and sigma in eight with two
    // decimals, so 123.456 becomes 123.46. The cosines are set but not written.
    EXPECT_EQ(written(ok), "   1  -2   3  123.46    1.50   1\n");
    EXPECT_TRUE(ok);
    EXPECT_EQ(HKL_FORMAT, "(3I4,2F8.2,I4,6F8.5)");

    SIGMA_DIVIDER = 2.0f;  // the sigma only
    EXPECT_EQ(written(ok), "   1  -2   3  123.46    0.75   1\n");
    // Back to 1 at once, because the expected lines that follow contain the undivided sigma, 1.5.
    SIGMA_DIVIDER = 1.0f;

    // 100000.00 would need nine characters in a field of eight, while 100000.0 fits exactly and
    // touches the l index.
    HKL_MODULE::F2(1) = 100000.0f;  // too wide for two decimals: the most that fit
    EXPECT_EQ(written(ok), "   1  -2   3100000.0    1.50   1\n");
    EXPECT_TRUE(ok);
    // Even without decimals the number needs nine characters, sign included; -1.2E+07 takes the
    // full eight.
    HKL_MODULE::F2(1) = -12345678.0f;  // too wide for any decimals: the exponent form
    EXPECT_EQ(written(ok), "   1  -2   3-1.2E+07    1.50   1\n");
    EXPECT_TRUE(ok);
    HKL_MODULE::F2(1) = 123.456f;

    // The rest of the record is written without its outer blanks, two blanks after sigma. When it
    // is empty, nothing follows sigma, not even blanks. This layout has one decimal and no code.
    HKL_MODULE::HKL_LINE.set(1, "  extra text   ");
    HKL_FILE_M91 = true;
    EXPECT_EQ(written(ok), "   1  -2   3    123.5      1.5  extra text\n");
    HKL_MODULE::HKL_LINE.set(1, "");
    EXPECT_EQ(written(ok), "   1  -2   3    123.5      1.5\n");
    HKL_FILE_M91 = false;

    HKL_FILE_M95 = true;
    HKL_MODULE::HKL_LINE.set(1, "   second line  ");
    // The flags become 12, 1 and 2. The first opens the record and the other two close it, so
    // their places in the expected line can be told apart.
    for (std::size_t c = 1; c <= 3; ++c) HKL_MODULE::HKL_FLAG(1, c) = c == 1 ? 12 : static_cast<int>(c) - 1;
    // The exponent form here starts with 0: 123.456 is 0.123456E+03. The stored text becomes a
    // second line that loses its trailing blanks, so one reflection takes two lines of the file.
    EXPECT_EQ(written(ok),
              "    12   1  -2   3   0.10  -0.20   0.30  -0.40   0.123456E+03   0.150000E+01     0.500 1 2\n"
              "   second line\n");
    EXPECT_TRUE(ok);

    // The direction cosines win over the JANA layouts.
    HKL_FILE_M91 = true;
    // Both JANA switches are on at this point, so the line shows which layout has priority. The
    // cosines stand in eight columns with five decimals, and a minus sign uses up the blank
    // between two of them.
    HKL_WITH_COS_DIR = true;
    EXPECT_EQ(written(ok), "   1  -2   3  123.46    1.50   1 0.10000-0.20000 0.30000-0.40000 0.50000-0.60000\n");
}

TEST_F(SortedFileTest, AFailedWriteIsReportedInEveryLayout) {
    // A full device: the write fails at once (its failure shows at the write).
    using namespace GLOBAL_VARIABLES;
    // The first three members are the layout switches. They are set together for each case, so
    // none is left over from the case before.
    struct Case {
        bool cos, m91, m95;
        std::string message;
    };
    // The layout with cosines has a message of its own, with the number of the reflection and its
    // indices; the other three share one text.
    const std::vector<Case> cases = {
        {false, false, false, " >> Wrong writing format. Writing file routine is stopped."},
        {true, false, false, "  >> Wrong writing format at line 1 (   1  -2   3). Writing file routine is stopped."},
        {false, true, false, " >> Wrong writing format. Writing file routine is stopped."},
        {false, false, true, " >> Wrong writing format. Writing file routine is stopped."},
    };
    for (const Case& c : cases) {
        HKL_WITH_COS_DIR = c.cos;
        HKL_FILE_M91 = c.m91;
        HKL_FILE_M95 = c.m95;
        // Opening this device succeeds and writing to it fails for lack of space, so the failure
        // tested is that of the write and not of the open.
        ASSERT_EQ(base::open_unit(12, "/dev/full", base::OpenMode::Replace), 0);
        // Starts as true, so a false afterwards can only have been set by the routine.
        bool ok = true;
        WRITE_SORTED_FILE(1, ok);
        // Closed ahead of the checks, since the next case opens unit 12 again.
        base::close_unit(12);
        EXPECT_FALSE(ok) << c.message;
        EXPECT_NE(IER, 0);
        EXPECT_EQ(console(), info(c.message));
    }
}

// ---- plot files --------------------------------------------------------------------

class PlotFileTest : public SortShellsTest {
protected:
    // Writes the plot file of the points with 64-character comments "p1", "p2", ...
    std::vector<std::string> plot(const std::vector<float>& x, const std::vector<float>& y, std::string_view kind,
                                  bool* ok = nullptr) {
        // The count is taken from x, so y must hold at least as many values. The comment strings
        // are allocated for this count before they are set, and they count from 1.
        const int n = static_cast<int>(x.size());
        MIRVANTE_MODULE::ALLOCATE_PGF_DATA_ARRAYS(n);
        for (int i = 1; i <= n; ++i) {
            std::string comment(1, 'p');
            comment.append(std::to_string(i));
            MIRVANTE_MODULE::PGF_DATA.STRING.set(static_cast<std::size_t>(i), comment);
        }
        GLOBAL_VARIABLES::PGF_FILE_NAME = "plot.pgf";
        // The result goes into a local first, because ok may be null when the caller does not need
        // it.
        const bool written = CREATE_PGF_FILE(x, y, MIRVANTE_MODULE::PGF_DATA.STRING, n, kind);
        if (ok != nullptr) *ok = written;
        return lines_of(read_file("plot.pgf"));
    }
};

TEST_F(PlotFileTest, SinglePatternFile) {
    bool ok = false;
    // The x axis starts at 0 although the smallest x is 0.1, and ends at 0.70, past the largest x
    // of 0.62. The y range is that of the data, -1.5 to 20.25.
    const std::vector<std::string> l = plot({0.1f, 0.35f, 0.62f}, {5.0f, -1.5f, 20.25f}, "sinTheta", &ok);
    EXPECT_TRUE(ok);
    const std::string comment = "p1" + std::string(62, ' ');
    const std::vector<std::string> expected = {
        "# .PGF (Quendral Graphics file) created by MIRVANTE",
        "#",
        "# MAIN LEGEND TEXT: F2 = f(sinTheta/lambda)",
        "# X LEGEND TEXT   : sin(Theta)/lambda (A-1)",
        "# Y LEGEND TEXT   : F2",
        "#   XMIN XMAX     :    0.00   0.70",
        "#   YMIN YMAX     :         -1.50000        20.25000",
        "# NUMBER OF PATTERNS: 1",
        "#" + std::string(70, '-'),
        "# >>>>>>>> PATTERN #: 1",
        "#             TITLE : F2_=_f(sinTheta/lambda)",
        "#  NUMBER OF POINTS :        3",
        "#            MARKER : 4",
        "#          RGBCOLOR : RGB(255,  0,  0)",
        "#              SIZE : 1.5",
        "#             STYLE : 0",
        "#   DATA: X Y COMM",
        "  0.100000         5.00000     " + comment,
        "  0.350000        -1.50000     p2" + std::string(62, ' '),
        "  0.620000        20.25000     p3" + std::string(62, ' '),
        "# END OF FILE",
    };
    EXPECT_EQ(l, expected);
    // 10 characters for x, 16 for y, 5 blanks and 64 for the comment make 95.
    EXPECT_EQ(l[17].size(), 95u);
}

TEST_F(PlotFileTest, FoFcFileHasTheDiagonal) {
    // Both axes get the range of x, 2 to 950.5; the y value of 10000 does not widen it. With the
    // same range on both axes the diagonal runs from corner to corner.
    const std::vector<std::string> l = plot({950.5f, 2.0f, 40.0f}, {900.0f, 3.0f, 1.0e4f}, "fcf");
    ASSERT_GE(l.size(), 10u);
    EXPECT_EQ(l[2], "# X SPACE         : -1  0");
    EXPECT_EQ(l[6], "#   XMIN XMAX     : " + std::string(9, ' ') + "2.00000" + std::string(7, ' ') + "950.50000");
    EXPECT_EQ(l[7], "#   YMIN YMAX     : " + std::string(9, ' ') + "2.00000" + std::string(7, ' ') + "950.50000");
    EXPECT_EQ(l[8], "# FRAME FEATURES:           0.50");
    EXPECT_EQ(l[9], "# NUMBER OF PATTERNS: 2");
    EXPECT_EQ(l[19], "      950.50000       900.00000     p1" + std::string(62, ' '));
    // Here x takes 15 characters with five decimals, not 10 with six: 15 + 16 + 5 + 64 = 100.
    EXPECT_EQ(l[19].size(), 100u);
    // The last 12 lines are the second pattern and the end mark. The pattern is a line through two
    // points, (2, 2) and (950.5, 950.5), on which both values are equal.
    const std::vector<std::string> tail(l.end() - 12, l.end());
    const std::vector<std::string> expected = {
        "#" + std::string(70, '-'),          "# >>>>>>>> PATTERN #: 2", "#             TITLE : F2_c = F2_o",
        "#  NUMBER OF POINTS :        2",    "#            MARKER : 4", "#          RGBCOLOR : RGB(255,  0,  0)",
        "#              SIZE : 0",            "#             STYLE : 1", "#   DATA: X Y",
        "        2.00000        2.00000",     "      950.50000      950.50000", "# END OF FILE",
    };
    EXPECT_EQ(tail, expected);
}

// The plotting program reads its numbers between blanks: one too wide for its field takes the
// width it needs, never asterisks.
TEST_F(PlotFileTest, AValueTooWideForItsFieldTakesTheWidthItNeeds) {
    // 1234.500000 needs 11 characters in a field of 10. 2.5e9 is exact as a float, so its printed
    // digits are predictable, and a blank must still separate it from x.
    const std::vector<std::string> l = plot({1234.5f, 2.0f}, {2.5e9f, 1.0f}, "d_hkl");
    ASSERT_GE(l.size(), 19u);
    for (const std::string& line : l) EXPECT_EQ(line.find('*'), std::string::npos) << line;
    EXPECT_EQ(l[5], "#   XMIN XMAX     :    0.00 1234.60");
    EXPECT_EQ(l[6], "#   YMIN YMAX     :          1.00000 2500000000.00000");
    EXPECT_EQ(l[17], "1234.500000 2500000000.00000     p1" + std::string(62, ' '));
}

TEST_F(PlotFileTest, LegendsOfTheKindWords) {
    // Lines 3 on (the legend lines), the title and the style of each kind word.
    struct Case {
        std::string kind;
        std::vector<std::string> legend;
        std::string title;
        char style;
    };
    const std::string xz = "# X LEGEND TEXT   : Atomic number";
    // The label is padded with blanks to 12 characters, and the legend must show it without them.
    ATOME_MODULE::CURRENT_RE_LABEL = "Gd_157      ";
    const std::vector<std::string> re = {
        "# DATA FROM:  Atomic data and nuclear data tables 44, 191-207 (1990)",
        "#             Resonance effects in neutron scattering lengths or rare-earth nuclides",
        "#             J.E. Lynn and P.A. Seeger, Los Alamos National Laboratory",
        "# MAIN LEGEND TEXT: Neutron coherent scattering length for Gd_157",
        "# X LEGEND TEXT   : Energy (ev)",
    };
    // The two RE kinds differ by this line: RE_data_mod has a Y legend and RE_data_Re has none.
    std::vector<std::string> re_mod = re;
    re_mod.push_back("# Y LEGEND TEXT   : |b| (10^-12 cm)");
    // Kind words are matched exactly, case included. An unknown one still gives a complete plot
    // file, but without legend lines, with a blank title and with style 0. For the f0_ kind the
    // legend keeps the trailing blanks of the label and the title drops them.
    const std::vector<Case> cases = {
        {"d_hkl", {"# MAIN LEGEND TEXT: F2 = f(d_hkl)", "# X LEGEND TEXT   : d_hkl(A)", "# Y LEGEND TEXT   : F2"},
         "F2_=_f(d_hkl)", '0'},
        {"bcoh", {"# MAIN LEGEND TEXT: Neutron coherent scattering length", xz, "# Y LEGEND TEXT   : bcoh (10-12 cm)"},
         "bcoh_=_f(element)", '0'},
        {"sedinc", {"# MAIN LEGEND TEXT: Neutron incoherent cross section", xz, "# Y LEGEND TEXT   : sed_inc (barns)"},
         "sed_inc_=_f(element)", '1'},
        {"Mo_tics",
         {"# MAIN LEGEND TEXT: Total interaction cross section (Mo radiation)", xz, "# Y LEGEND TEXT   : barns"},
         "TICS_X_Mo = f(element)", '1'},
        {"Cr_cam", {"# MAIN LEGEND TEXT: Mass attenuation coefficient (Cr radiation)", xz, "# Y LEGEND TEXT   : cm2/g"},
         "MAC_X_Cr = f(element)", '1'},
        {"volume", {"# MAIN LEGEND TEXT: Atomic volume (A3)", xz, "# Y LEGEND TEXT   : volume (A3)"},
         "atomic_volume = f(element)", '1'},
        {"RE_data_mod", re_mod, "mod_b = f(energy)", '1'},
        {"RE_data_Re", re, "Re_b = f(energy)", '1'},
        {"f0_:FE  ",
         {"# MAIN LEGEND TEXT: X ray scattering factor for FE  ", "# X LEGEND TEXT   : sin(Theta)/lambda (A-1)",
          "# Y LEGEND TEXT   : f0 "},
         "FE", '1'},
        // Not recognised: another case, a leading blank, an anode outside the table.
        {"D_HKL", {}, "", '0'},
        {" sinTheta", {}, "", '0'},
        {"Zn_tics", {}, "", '0'},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> l = plot({1.0f}, {2.0f}, c.kind);
        ASSERT_GT(l.size(), c.legend.size() + 10) << c.kind;
        EXPECT_EQ(std::vector<std::string>(l.begin() + 2, l.begin() + 2 + static_cast<long>(c.legend.size())), c.legend)
            << c.kind;
        // Two opening lines and the legend come first, then five lines: both ranges, the number of
        // patterns, the rule and the pattern number. With three legend lines the title is
        // therefore at index 10, and the style five lines further on.
        const std::size_t title = 2 + c.legend.size() + 5;
        EXPECT_EQ(l[title], "#             TITLE : " + c.title) << c.kind;
        EXPECT_EQ(l[title + 5], std::string("#             STYLE : ") + c.style) << c.kind;
    }
}

TEST_F(PlotFileTest, AxisEndAndEmptyOrUnwritablePlots) {
    // The axis ends at the tenth beyond the largest x. 0.62 gives 0.70, and 1.2, already a full
    // tenth, still moves on to 1.30, so the last point does not lie on the edge.
    for (const auto& [x, end] : std::vector<std::pair<float, std::string>>{{0.62f, "0.70"}, {1.2f, "1.30"}, {96.0f, " 96.10"}}) {
        const std::vector<std::string> l = plot({0.0f, x}, {1.0f, 1.0f}, "bcoh");
        // Pads the end value to the six characters of its field: two blanks for 0.70 and none for
        // " 96.10", which brings its own. An entry longer than six would make this unsigned
        // difference wrap around.
        EXPECT_EQ(l[5], "#   XMIN XMAX     :    0.00 " + std::string(6 - end.size(), ' ') + end) << x;
    }
    // No point: zero ranges, the whole header, no data line.
    std::vector<std::string> l = plot({}, {}, "theta");
    // A largest x of 0 follows the same rule and gives 0.10, so the axis has a length even without
    // points.
    EXPECT_EQ(l[5], "#   XMIN XMAX     :    0.00   0.10");
    EXPECT_EQ(l[6], "#   YMIN YMAX     :          0.00000         0.00000");
    EXPECT_EQ(l[11], "#  NUMBER OF POINTS :        0");
    EXPECT_EQ(l[l.size() - 2], "#   DATA: X Y COMM");
    EXPECT_EQ(l.back(), "# END OF FILE");
    l = plot({}, {}, "unknown kind");
    // An unknown kind writes no legend, so the ranges move up from index 5 to 2 and the title from
    // 10 to 7.
    EXPECT_EQ(l[2], "#   XMIN XMAX     :    0.00   0.10");
    EXPECT_EQ(l[7], "#             TITLE : ");

    // A file that cannot be written: a message, no file, the caller goes on.
    GLOBAL_VARIABLES::PGF_FILE_NAME = "no_such_folder/plot.pgf";
    EXPECT_FALSE(CREATE_PGF_FILE(std::vector<float>{1.0f}, std::vector<float>{1.0f}, MIRVANTE_MODULE::PGF_DATA.STRING, 1, "d_hkl"));
    EXPECT_EQ(console(), info("  >> no_such_folder/plot.pgf cannot be written !"));
    // This name can be opened but not written to, unlike the one in the absent folder. Both
    // failures end in the same message and a false result.
    GLOBAL_VARIABLES::PGF_FILE_NAME = "/dev/full";
    EXPECT_FALSE(CREATE_PGF_FILE(std::vector<float>{1.0f}, std::vector<float>{1.0f}, MIRVANTE_MODULE::PGF_DATA.STRING, 1, "d_hkl"));
    EXPECT_EQ(console(), info("  >> /dev/full cannot be written !"));
}

TEST_F(PlotFileTest, MultiPatternDataLinesAndTheMissingPlotter) {
    MIRVANTE_MODULE::ALLOCATE_PGF_DATA_ARRAYS(2);
    MIRVANTE_MODULE::PGF_DATA.STRING.set(1, "Fe");
    MIRVANTE_MODULE::PGF_DATA.STRING.set(2, "Co");
    // CREATE_PGF_FILE_MULTI gets the number of a unit that is already open and adds data lines to
    // it; opening and closing the unit are left to the caller.
    base::open_unit(11, "multi.pgf", base::OpenMode::Replace);
    // A count of 0 succeeds and writes nothing although two points are passed, so the file read
    // below holds just the two lines of the next call.
    EXPECT_TRUE(CREATE_PGF_FILE_MULTI(11, std::vector<float>{26.0f, 27.0f}, std::vector<float>{1.25f, -2.0f},
                                      MIRVANTE_MODULE::PGF_DATA.STRING, 0));
    EXPECT_TRUE(CREATE_PGF_FILE_MULTI(11, std::vector<float>{26.0f, 27.0f}, std::vector<float>{1.25f, -2.0f},
                                      MIRVANTE_MODULE::PGF_DATA.STRING, 2));
    base::close_unit(11);
    EXPECT_EQ(read_file("multi.pgf"), " 26.000000         1.25000     Fe" + std::string(62, ' ') + "\n" +
                                          " 27.000000        -2.00000     Co" + std::string(62, ' ') + "\n");

    MIRVANTE_MODULE::QUENDRAL_EXE = "";
    LAUNCH_QUENDRAL("   Warning: Quendral is not installed ");
    EXPECT_EQ(console(), info("") + info("   Warning: Quendral is not installed ") + info(""));
}


// ---- the sort and shell runs -------------------------------------------------------

class ClassementTest : public SortShellsTest {
protected:
    // Three reflections of d 1, 2 and 3 angstrom, a cell known.
    void SetUp() override {
        SortShellsTest::SetUp();
        using namespace HKL_MODULE;
        N_REF = 3;
        for (int r = 1; r <= 3; ++r) put(r, r);
        // Replaces the values 50, 25 and about 16.67 from put by 1, 2 and 3, so that shell limits
        // between whole numbers pick a known number of reflections.
        for (int r = 1; r <= 3; ++r) D_HKL(static_cast<std::size_t>(r)) = static_cast<float>(r);
        GLOBAL_VARIABLES::KEYWORD_CELL = true;
        // Entry 1 is the name for d and entry 4 the one for the intensity. The tests open unit 12
        // under these same names.
        GLOBAL_VARIABLES::SORTED_FILE_NAME(1) = "out_d.hkl";
        GLOBAL_VARIABLES::SORTED_FILE_NAME(4) = "out_i.hkl";
    }
    // Runs request n of the mode onto a fresh file and returns the kept-count line.
    std::string kept_after(int n, std::string_view mode, const std::string& file) {
        base::open_unit(12, file, base::OpenMode::Replace);
        CLASSEMENT(n, mode);
        base::close_unit(12);
        const std::string out = console();
        const std::size_t at = out.find("     . number of reflections          :");
        // The search text starts with five blanks and the result two characters later, so three
        // blanks stand before the dot. Without such a line the whole console text is returned,
        // which makes a failed comparison show what was printed.
        return at == std::string::npos ? out : out.substr(at + 2, out.find('\n', at) - at - 2);
    }
};

TEST_F(ClassementTest, EachShellTakesItsOwnLimitsAndASortAsks) {
    using namespace GLOBAL_VARIABLES;
    // Two SHELL keywords of a command file, the second with other limits.
    NB_SHELL = 2;
    SHELL_LIMITS_GIVEN = true;
    SHELL_MIN(1) = 0.5f;
    SHELL_MAX(1) = 1.5f;
    SHELL_MIN(2) = 1.5f;
    SHELL_MAX(2) = 3.5f;
    EXPECT_EQ(kept_after(1, "shell_d", "out_d.hkl"), "   . number of reflections          :        1");
    EXPECT_EQ(kept_after(2, "shell_d", "out_d.hkl"), "   . number of reflections          :        2");
    // A sort asks, whatever a SHELL keyword gave.
    type("0 0\n");
    EXPECT_EQ(kept_after(1, "sort_d", "out_d.hkl"), "   . number of reflections          :        3");
    // A FILE keyword after the SHELL keyword left no record: the shell asks.
    NB_SHELL = 0;
    type("0 1.5\n");
    EXPECT_EQ(kept_after(1, "shell_d", "out_d.hkl"), "   . number of reflections          :        1");
}

// The percentage of excluded reflections would be 0 divided by 0 here, and it must be printed as
// 0.000%.
TEST_F(ClassementTest, AnEmptyListExcludesNothing) {
    GLOBAL_VARIABLES::KEYWORD_CELL = false;
    HKL_MODULE::N_REF = 0;
    base::open_unit(12, "out_i.hkl", base::OpenMode::Replace);
    CLASSEMENT(1, "shell_int");
    base::close_unit(12);
    EXPECT_TRUE(test_support::in_order(console(), {"    >>> out_i.hkl file has been created.",
                                                   "       . number of reflections          :        0",
                                                   "       . number of excluded reflections :        0 (  0.000%)"}));
    EXPECT_EQ(read_file("out_i.hkl"), "");
}

TEST_F(ClassementTest, AFailedWriteAbandonsTheRun) {
    // The SHELX line of the first reflection cannot be written: no count, no plot.
    using namespace GLOBAL_VARIABLES;
    NB_SHELL = 1;
    SHELL_LIMITS_GIVEN = true;
    // Limits 0 to 10 take in d = 1, 2 and 3, so the run does reach the writing of a reflection.
    SHELL_MIN(1) = 0.0f;
    SHELL_MAX(1) = 10.0f;
    // A plot is requested so that its absence from the output below is a result of the failed
    // write.
    SHELL_PLOT(1) = true;
    ASSERT_EQ(base::open_unit(12, "/dev/full", base::OpenMode::Replace), 0);
    CLASSEMENT(1, "shell_d");
    base::close_unit(12);
    const std::string out = console();
    EXPECT_TRUE(test_support::holds(out, info(" >> Wrong writing format. Writing file routine is stopped."))) << out;
    EXPECT_FALSE(test_support::holds(out, "has been created")) << out;
    EXPECT_FALSE(test_support::holds(out, "Quendral")) << out;
}

}  // namespace
