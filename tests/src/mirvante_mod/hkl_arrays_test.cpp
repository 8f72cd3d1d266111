// Reflection and plot-data arrays: creation, release, and the stop on a failed creation.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/Stop.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"

namespace {

using namespace HKL_MODULE;

// Extent of each of the 28 arrays in creation order; -1 for an array that does not exist.
std::vector<long long> extents() {
    // An array of extent 0 exists and must be told apart from a released one, hence -1 and not 0.
    // For HKL_FLAG and COS_DIR, which take a second index, size() has to give the number of
    // reflections as well, because the tests expect one common value.
    auto e = [](const auto& a) { return a.allocated() ? static_cast<long long>(a.size()) : -1LL; };
    return {e(H),         e(K),         e(L),          e(CODE),      e(N_REF_CODE), e(F2),
            e(F2C),       e(SIG_F2),    e(SHELX_SIG),  e(E),         e(E2),         e(E3),
            e(E4),        e(E5),        e(E6),         e(SINTHETA_LAMBDA), e(D_HKL), e(THETA_HKL),
            e(ISHELL_HKL), e(HKL_IMPAIR), e(HKL_STRING), e(HKL_LINE), e(HKL_FLAG),  e(HKL_GOOD),
            e(COS_DIR),   e(I_SIGMA),   e(I_),         e(HKL_SEARCH_OK)};
}

// The count must stay equal to the number of entries in extents(), since vectors of different
// length never compare equal.
std::vector<long long> all(long long v) { return std::vector<long long>(28, v); }

// Runs the array routines with the console tied to string streams, so messages can be compared and
// the wait for Enter can be fed. The arrays, Max_ref, the error code and the failure hook are
// globals that outlive a test, so they are set up and put back around each one.
class HklArraysTest : public ::testing::Test {
protected:
    void SetUp() override {
        base::console::set_output(&out_);
        base::console::set_input(&in_);
        GLOBAL_VARIABLES::IER = 0;
        MIRVANTE_MODULE::CREATE_LOG_file = false;
        // Installs the routine that reports and waits; one test below removes it again to reach
        // the shorter path without the wait.
        MIRVANTE_MODULE::ARRAY_CREATION_FAILED = WRITE_ALLOC_ERROR;
    }
    void TearDown() override {
        // Disarms the forced failure before anything else is done, so that a position armed by a
        // test cannot carry over into the next one.
        MIRVANTE_MODULE::fail_array_creation_for_test(0);
        MIRVANTE_MODULE::ARRAY_CREATION_FAILED = nullptr;
        DEALLOCATE_HKL_ARRAYS();
        MIRVANTE_MODULE::DEALLOCATE_PGF_DATA_ARRAYS();
        // Pending console output is ended while out_ is still attached. The streams are members of
        // the fixture, so the console must let go of them before they are destroyed.
        base::console::end_pending();
        base::console::set_output(nullptr);
        base::console::set_input(nullptr);
        GLOBAL_VARIABLES::Max_ref = 1500000;
    }
    // Flushes first, because text still held by the console would be absent from out_.
    std::string console() {
        base::console::flush();
        return out_.str();
    }
    std::ostringstream out_;
    std::istringstream in_;
};

TEST_F(HklArraysTest, CreationGivesOneFreshSetOfTheCurrentExtent) {
    // Extents of 0 and below give arrays that exist with no elements, not released ones: both 0
    // and -5 lead to all(0).
    GLOBAL_VARIABLES::Max_ref = 0;
    ALLOCATE_HKL_ARRAYS();
    EXPECT_EQ(GLOBAL_VARIABLES::IER, 0);
    EXPECT_EQ(extents(), all(0));

    GLOBAL_VARIABLES::Max_ref = -5;
    ALLOCATE_HKL_ARRAYS();
    EXPECT_EQ(extents(), all(0));

    // Nothing is released between the calls, so creation has to replace an existing set, here from
    // 0 to 1000 and later down to 10.
    GLOBAL_VARIABLES::Max_ref = 1000;
    ALLOCATE_HKL_ARRAYS();
    EXPECT_EQ(extents(), all(1000));
    // Indices start at 1, so 1000 is the last valid element of this set.
    H(1000) = 7;
    HKL_FLAG(1000, 3) = -2;
    COS_DIR(1000, 6) = 0.5f;
    // Text elements have a fixed length: this short line is padded to 256 characters, and
    // trimmed() takes the padding off again. HKL_STRING holds 42 characters, so the 50 written to
    // it are cut.
    HKL_LINE.set(1000, "   1   2   3  100.00    1.00");
    HKL_STRING.set(1, std::string(50, 'x'));
    EXPECT_EQ(H(1000), 7);
    // row() gives access counted from 0, so element [2] of the row is column 3.
    EXPECT_EQ(HKL_FLAG.row(1000)[2], -2);
    EXPECT_EQ(COS_DIR(1000, 6), 0.5f);
    EXPECT_EQ(HKL_LINE(1000).size(), 256u);
    EXPECT_EQ(HKL_LINE.trimmed(1000), "   1   2   3  100.00    1.00");
    EXPECT_EQ(HKL_STRING(1), std::string(42, 'x'));

    GLOBAL_VARIABLES::Max_ref = 10;
    N_REF = 3;
    ALLOCATE_HKL_ARRAYS();
    EXPECT_EQ(extents(), all(10));
    EXPECT_EQ(N_REF, 3);  // the count belongs to the readers

    DEALLOCATE_HKL_ARRAYS();
    EXPECT_EQ(extents(), all(-1));
    // Releasing arrays that do not exist must do nothing, as TearDown releases them again after
    // this test.
    DEALLOCATE_HKL_ARRAYS();
    EXPECT_EQ(extents(), all(-1));
    GLOBAL_VARIABLES::Max_ref = 4;
    ALLOCATE_HKL_ARRAYS();
    EXPECT_EQ(extents(), all(4));
    EXPECT_EQ(console(), "");
}

TEST_F(HklArraysTest, PlotDataComponentsTakeTheNumberOfPoints) {
    using MIRVANTE_MODULE::PGF_DATA;
    // The order matters: the last pass leaves 25 points, and the write to STRING(25) after the
    // loop needs them.
    for (int n : {0, -3, 25}) {
        SCOPED_TRACE(n);
        MIRVANTE_MODULE::ALLOCATE_PGF_DATA_ARRAYS(n);
        const std::size_t want = n > 0 ? static_cast<std::size_t>(n) : 0;
        EXPECT_EQ(GLOBAL_VARIABLES::IER, 0);
        for (std::size_t size : {PGF_DATA.X.size(), PGF_DATA.Y.size(), PGF_DATA.H.size(),
                                 PGF_DATA.K.size(), PGF_DATA.L.size(), PGF_DATA.STRING.size()})
            EXPECT_EQ(size, want);
        EXPECT_TRUE(PGF_DATA.STRING.allocated());
    }
    PGF_DATA.STRING.set(25, "peak");
    // The label is padded to 64 characters: 4 of text and 60 blanks.
    EXPECT_EQ(PGF_DATA.STRING(25), "peak" + std::string(60, ' '));
    MIRVANTE_MODULE::DEALLOCATE_PGF_DATA_ARRAYS();
    EXPECT_FALSE(PGF_DATA.X.allocated());
    EXPECT_FALSE(PGF_DATA.STRING.allocated());
    MIRVANTE_MODULE::DEALLOCATE_PGF_DATA_ARRAYS();
}

// A program that never set the report (a tool linking the globals alone) still says which
// array failed and stops, without the wait.
TEST_F(HklArraysTest, FailedCreationWithoutTheReportStillSaysAndStops) {
    GLOBAL_VARIABLES::Max_ref = 100;
    MIRVANTE_MODULE::ARRAY_CREATION_FAILED = nullptr;
    MIRVANTE_MODULE::fail_array_creation_for_test(8);
    // The stop arrives as an exception, which lets a test observe the end of the program. The
    // output that follows lacks the blank line and the Enter prompt of the full report.
    EXPECT_THROW(ALLOCATE_HKL_ARRAYS(), base::ProgramStop);
    EXPECT_EQ(console(), "  ! Problem to allocate memory for sig_F2 array. Program will be stopped!\n");
    EXPECT_FALSE(SIG_F2.allocated());
}

TEST_F(HklArraysTest, FailedCreationOfSigF2ReportsWaitsAndStops) {
    GLOBAL_VARIABLES::Max_ref = 100;
    // The first line is there to be taken by the wait; the second must still be unread at the end.
    in_.str("anything typed\nCELL 1 2 3\n");
    base::console::set_input(&in_, true);  // typed at a terminal
    MIRVANTE_MODULE::fail_array_creation_for_test(8);  // SIG_F2 is the eighth array
    EXPECT_THROW(ALLOCATE_HKL_ARRAYS(), base::ProgramStop);
    EXPECT_EQ(console(),
              "  ! Problem to allocate memory for sig_F2 array. Program will be stopped!\n"
              "   \n"
              "   Press <Enter> key to continue.\n");
    // Creation runs in order and is not rolled back: the seven arrays before the failure stay, and
    // the ninth, SHELX_SIG, is not reached. TearDown releases what was left.
    EXPECT_TRUE(F2C.allocated());
    EXPECT_EQ(F2C.size(), 100u);
    EXPECT_FALSE(SIG_F2.allocated());
    EXPECT_FALSE(SHELX_SIG.allocated());
    // The wait took exactly one line; the next one was not acted upon.
    std::string rest;
    std::getline(in_, rest);
    EXPECT_EQ(rest, "CELL 1 2 3");
}

TEST_F(HklArraysTest, EveryFailureNamesItsArray) {
    // These are the names as the message prints them, in creation order, and they differ in places
    // from the variable names. The index plus 1 is the position to fail, so a new array must be
    // added here at its place in that order.
    const std::vector<std::string> hkl_names = {
        "h", "k", "l", "code", "n_ref_code", "F2", "F2c", "sig_F2", "SHELX_sig", "E",
        "E2", "E3", "E4", "E5", "E6", "sinTheta_lambda", "d_hkl", "Theta_hkl",
        "ishell_hkl_hkl", "HKL_impair", "HKL_string", "HKL_line", "HKL_flag", "HKL_good",
        "cos_dir", "I_sigma", "I_", "HKL_search_ok"};
    const std::vector<std::string> pgf_names = {"PGF_data_X", "PGF_data_Y", "PGF_data_h",
                                                "PGF_data_k", "PGF_data_l", "PGF_data_string"};
    GLOBAL_VARIABLES::Max_ref = 3;
    auto check = [&](const std::vector<std::string>& names, auto allocate) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            // out_ collects over the passes, so it is emptied to compare one message at a time.
            // in_ reached its end in the previous wait, and clear() removes that state before the
            // new text is set.
            out_.str("");
            in_.clear();
            in_.str("");  // end of input ends the wait as Enter would
            MIRVANTE_MODULE::fail_array_creation_for_test(static_cast<int>(i) + 1);
            EXPECT_THROW(allocate(), base::ProgramStop);
            EXPECT_NE(GLOBAL_VARIABLES::IER, 0);
            EXPECT_EQ(console(), "  ! Problem to allocate memory for " + names[i] +
                                     " array. Program will be stopped!\n   \n"
                                     "   Press <Enter> key to continue.\n");
        }
    };
    // Position 1 means h in this call and PGF_data_X in the next, so a position counts within the
    // set being created and not over both.
    check(hkl_names, [] { ALLOCATE_HKL_ARRAYS(); });
    check(pgf_names, [] { MIRVANTE_MODULE::ALLOCATE_PGF_DATA_ARRAYS(3); });
}

TEST_F(HklArraysTest, ExhaustedMemoryIsReportedNotThrown) {
    GLOBAL_VARIABLES::Max_ref = 2147483647;  // 2^31 lines of 256 characters: 512 GiB for HKL_LINE alone
    in_.str("\n");
    // Both outcomes pass, since the result depends on the machine. An exception other than
    // ProgramStop, such as std::bad_alloc, is not caught here and fails the test.
    try {
        ALLOCATE_HKL_ARRAYS();
        SUCCEED() << "the machine had the memory";
    } catch (const base::ProgramStop&) {
        EXPECT_NE(console().find("! Problem to allocate memory for "), std::string::npos);
    }
}

// Signs and order count: neither the inverted triple nor the one with h and k exchanged is taken
// as equal, although a crystal symmetry could relate them.
TEST(HklEquivRef, OnlyIdenticalTriplesAreEqual) {
    EXPECT_FALSE(EQUIV_REF({1, 0, 0}, {-1, 0, 0}));
    EXPECT_TRUE(EQUIV_REF({1, 2, 3}, {1, 2, 3}));
    EXPECT_FALSE(EQUIV_REF({1, 2, 3}, {1, 2, -3}));
    EXPECT_FALSE(EQUIV_REF({1, 2, 3}, {2, 1, 3}));
}

}  // namespace
