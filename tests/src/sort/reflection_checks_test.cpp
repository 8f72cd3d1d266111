// The per-reflection checks, the capacity guard, the output names and 1/d**2 of the reflection
// readers.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>
#include <fstream>
#include <sstream>
#include <cmath>
#include <string>

#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "base/Parallel.h"
#include "base/Units.h"
#include "src/interactive/groups.h"
#include "src/sort.h"
#include "src/sort/read_shared.h"

namespace {

using test_support::holds;

class ReflectionChecksTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        GLOBAL_VARIABLES::Max_ref = 20;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        HKL_MODULE::N_REF = 0;
        for (int& n : HKL_MODULE::N_REF_CODE) n = 0;  // as the reader frame leaves it
        GLOBAL_VARIABLES::HKL_FILE_SIZE = {1000, 100};
    }
    void TearDown() override {
        HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
        HKL_MODULE::N_REF = 0;
        AppTest::TearDown();
    }
    static void check(int h, int k, int l, float& f2, float& sig, int code = 1) {
        CHECK_HKL(h, k, l, f2, sig, code, std::array<float, 6>{});
    }
};

TEST_F(ReflectionChecksTest, NegativeIntensityPolicies) {
    using namespace HKL_MODULE;
    GLOBAL_VARIABLES::NEG_F2_AS_IS = true;  // as the FILE keyword sets it
    float f2 = -3.5f, sig = 1.2f;
    check(1, 0, 0, f2, sig);  // kept as read, counted negative
    EXPECT_EQ(N_REF, 1);
    EXPECT_EQ(F2(1), -3.5f);
    EXPECT_EQ(N_REF_NEG, 1);
    EXPECT_EQ(N_REF_ISIG_2 + N_REF_ISIG_3, 0);

    GLOBAL_VARIABLES::NEG_F2_AS_IS = false;  // NEG: replaced, not counted, no strange sigma
    f2 = -3.5f;
    sig = 0.0f;
    check(1, 1, 0, f2, sig);
    EXPECT_EQ(F2(2), 0.0001f);
    EXPECT_EQ(SIG_F2(2), 0.01f);
    EXPECT_EQ(f2, 0.0001f);
    EXPECT_EQ(sig, 0.01f);
    EXPECT_EQ(N_REF_NEG, 1);
    EXPECT_FALSE(holds(console(), "strange sigma"));

    GLOBAL_VARIABLES::EXCLUDE_NEG_F2 = true;  // rejected below 0.00001
    f2 = 0.0f;
    sig = 1.0f;
    check(2, 0, 0, f2, sig);
    EXPECT_EQ(N_REF, 2);
    EXPECT_EQ(N_REF_NEG, 2);
    f2 = 0.00002f;
    check(2, 0, 0, f2, sig);
    EXPECT_EQ(N_REF, 3);

    // A zero sigma: counted at 2 and 3 sigma, floored with its line, I/sigma from the floor.
    GLOBAL_VARIABLES::EXCLUDE_NEG_F2 = false;
    const int isig3 = N_REF_ISIG_3;
    f2 = 10.0f;
    sig = 0.0f;
    check(1, 2, 3, f2, sig);
    EXPECT_EQ(N_REF_ISIG_3, isig3 + 1);
    EXPECT_EQ(I_SIGMA(4), 1000.0f);
    EXPECT_EQ(N_REF_SIG_LOW, 1);
    EXPECT_TRUE(holds(console(), "     !! (   1   2   3) : strange sigma (      0.00 fixed to 0.01) !!"));
    EXPECT_EQ(HKL_STRING.trimmed(4), "(   1   2   3)   F2=        10.00000");
}

TEST_F(ReflectionChecksTest, GeometryFromTheCellAndWavelength) {
    using namespace HKL_MODULE;
    using namespace GLOBAL_VARIABLES;
    float f2 = 1.0f, sig = 1.0f;
    check(1, 1, 1, f2, sig);  // no cell: no geometry, NaN rather than what was there
    EXPECT_TRUE(std::isnan(D_HKL(1)));
    EXPECT_TRUE(std::isnan(THETA_HKL(1)));
    KEYWORD_CELL = true;
    UNIT_CELL.PARAM = {5.64f, 5.64f, 5.64f, 90.0f, 90.0f, 90.0f};
    check(1, 1, 1, f2, sig);  // cell, no wavelength
    EXPECT_NEAR(D_HKL(2), 5.64f / std::sqrt(3.0f), 1e-5f);
    EXPECT_TRUE(std::isnan(THETA_HKL(2)));
    EXPECT_FALSE(THETA_HKL_COMPUTED);
    KEYWORD_WAVE = true;
    WAVELENGTH = 1.54f;
    UNIT_CELL.PARAM = {1.0f, 1.0f, 1.0f, 90.0f, 90.0f, 90.0f};
    check(2, 0, 0, f2, sig);  // d = 0.5: beyond the wavelength, no angle
    EXPECT_TRUE(std::isnan(THETA_HKL(3)));
    EXPECT_TRUE(THETA_HKL_COMPUTED);
    // 0 0 0 is no reflection: passed over and counted, nothing stored. A satellite of the main
    // indices 0 0 0 is stored, d infinite.
    const long long passed = REFLECTION_READER::ORIGIN_ENTRIES_PASSED;
    check(0, 0, 0, f2, sig);
    EXPECT_EQ(N_REF, 3);
    EXPECT_EQ(REFLECTION_READER::ORIGIN_ENTRIES_PASSED, passed + 1);
    CHECK_HKLM(0, 0, 0, 1, f2, sig);
    EXPECT_EQ(REFLECTION_READER::ORIGIN_ENTRIES_PASSED, passed + 1);
    ASSERT_EQ(N_REF, 4);
    EXPECT_EQ(SINTHETA_LAMBDA(4), 0.0f);
    EXPECT_TRUE(std::isinf(D_HKL(4)));
    EXPECT_EQ(THETA_HKL(4), 0.0f);
}

// The geometry worked out in batches, several reflections side by side, has the bits of the
// geometry of each reflection alone: defined and undefined Q (a cell that gives none), theta
// beyond the wavelength, a satellite of the main indices 0 0 0, without a wavelength, across
// the lanes.
TEST_F(ReflectionChecksTest, GeometryInBatchesIsTheGeometryOneAtATime) {
    using namespace HKL_MODULE;
    using namespace GLOBAL_VARIABLES;
    const std::array<std::array<int, 3>, 11> hkl{{{1, 1, 1}, {2, 0, 0}, {0, 0, 0}, {-3, 5, 2}, {7, -1, 0}, {1, 2, 3},
                                                 {0, 9, -4}, {11, 0, 1}, {3, 3, -3}, {-1, 0, 8}, {4, 4, 4}}};
    struct Model {
        std::array<float, 6> cell;
        bool wave;
    };
    const Model models[] = {{{5.64f, 6.1f, 7.3f, 90.0f, 101.5f, 90.0f}, true},
                            {{1.0f, 1.2f, 1.1f, 90.0f, 90.0f, 120.0f}, true},  // many d below lambda / 2
                            {{5.0f, 5.0f, 5.0f, 150.0f, 150.0f, 150.0f}, true},  // no real cell
                            {{5.64f, 6.1f, 7.3f, 90.0f, 101.5f, 90.0f}, false}};
    KEYWORD_CELL = true;
    WAVELENGTH = 1.54f;
    for (const Model& m : models) {
        UNIT_CELL.PARAM = m.cell;
        KEYWORD_WAVE = m.wave;
        // One at a time, at the end of a read, at the end of a read on four threads (pieces of
        // two slots), and for runs of lines (without 0 0 0, which ends a run) on four threads.
        std::array<std::vector<std::uint32_t>, 4> seen;
        for (const int mode : {0, 1, 2, 3}) {
            N_REF = 0;
            const unsigned threads = base::set_worker_count_for_test(mode >= 2 ? 4 : 1);
            const std::size_t grain = base::set_piece_grain_for_test(mode >= 2 ? 2 : 0);
            {
                std::optional<REFLECTION_READER::GeometryBatches> batch;
                if (mode > 0) batch.emplace();
                if (mode == 3) {
                    std::vector<int> h, k, l;
                    for (const auto& r : hkl)
                        if (r != std::array<int, 3>{0, 0, 0}) {
                            h.push_back(r[0]);
                            k.push_back(r[1]);
                            l.push_back(r[2]);
                        }
                    const std::vector<float> f2(h.size(), 10.0f), sig(h.size(), 1.0f);
                    REFLECTION_READER::CHECK_HKL_RUN(h.size(), h.data(), k.data(), l.data(), f2.data(), sig.data());
                } else {
                    for (const auto& r : hkl) {
                        float f2 = 10.0f, sig = 1.0f;
                        if (r == std::array<int, 3>{0, 0, 0}) CHECK_HKLM(0, 0, 0, 1, f2, sig);
                        else check(r[0], r[1], r[2], f2, sig);
                    }
                }
            }
            base::set_worker_count_for_test(threads);
            base::set_piece_grain_for_test(grain);
            for (std::size_t i = 1; i <= static_cast<std::size_t>(N_REF); ++i)
                for (const float v : {SINTHETA_LAMBDA(i), D_HKL(i), THETA_HKL(i)})
                    seen[static_cast<std::size_t>(mode)].push_back(std::bit_cast<std::uint32_t>(v));
        }
        EXPECT_EQ(seen[0], seen[1]);
        EXPECT_EQ(seen[0], seen[2]);
        // The run's slots are those of the other reflections, 0 0 0 (the third) left out.
        std::vector<std::uint32_t> without_origin = seen[0];
        without_origin.erase(without_origin.begin() + 6, without_origin.begin() + 9);
        EXPECT_EQ(seen[3], without_origin);
    }
}

TEST_F(ReflectionChecksTest, ListingEveryNthReflectionAndCodes) {
    using namespace HKL_MODULE;
    GLOBAL_VARIABLES::OUT_EVERY_N = true;
    GLOBAL_VARIABLES::HKL_OUT_STEP = 3;
    float f2 = 5.0f, sig = 1.0f;
    for (int& c : CODE) c = 7;  // what an earlier list left: a code 0 still replaces it
    for (int i = 1; i <= 9; ++i) check(i, 0, 0, f2, sig, i % 3 - 1);
    const std::string out = console();
    EXPECT_EQ(out, test_support::info("            3     3   0   0        5.00000        1.00000  -1") +
                       test_support::info("            6     6   0   0        5.00000        1.00000  -1") +
                       test_support::info("            9     9   0   0        5.00000        1.00000  -1"));
    EXPECT_EQ(CODE(1), 0);
    EXPECT_EQ(CODE(2), 1);
    EXPECT_EQ(CODE(3), -1);
    EXPECT_EQ(N_REF_CODE(1), 3);  // only positive codes are counted
    // OUT_0 lists every reflection instead of dividing by zero.
    GLOBAL_VARIABLES::HKL_OUT_STEP = 0;
    check(1, 1, 1, f2, sig);
    EXPECT_TRUE(holds(console(), "           10"));
}

TEST_F(ReflectionChecksTest, CapacityGuard) {
    using GLOBAL_VARIABLES::Max_ref;
    Max_ref = 1500000;
    CHECK_MAX(1500000, "nref");
    CHECK_MAX(99999999, "NREF");
    CHECK_MAX(99999999, "other");
    EXPECT_EQ(console(), "");
    std::string out;
    EXPECT_TRUE(test_support::ends_program([] { CHECK_MAX(1500001, "nref"); }, out));
    EXPECT_EQ(out, test_support::info("") + test_support::info("  >> Number of reflections larger than arrays dimensions.") +
                       test_support::info("     Change the hkl array in the mirvante.ini setting file") +
                       test_support::info("     if lower than  1500000 or contact the author of MIRVANTE") +
                       test_support::info("     " + MIRVANTE_MODULE::MIRVANTE.email) +
                       test_support::info("     Program will be stopped.") + test_support::info(""));
    EXPECT_TRUE(test_support::ends_program([] { CHECK_MAX(1001, "scans"); }, out));
    EXPECT_TRUE(holds(out, "  >> Number of scans larger than array dimension.\n") &&
                holds(out, "     Change the \"nb_scans\" value in the mirvante.ini setting file\n"));
    EXPECT_TRUE(test_support::ends_program([] { CHECK_MAX(2001, "tors"); }, out));
    EXPECT_TRUE(holds(out, "  >> Number of torsion angles larger than array dimension !!\n") &&
                holds(out, "\"MAX_geom\""));
    Max_ref = 20;
}

TEST(ReflectionReading, OutputNamesStayBesideTheInput) {
    EXPECT_EQ(REFLECTION_OUTPUT_NAME("data.hkl", "_sort_d.hkl"), "data_sort_d.hkl");
    EXPECT_EQ(REFLECTION_OUTPUT_NAME("run.1.hkl", "_SX.hkl"), "run_SX.hkl");
    EXPECT_EQ(REFLECTION_OUTPUT_NAME("./data.hkl", "_sort_d.hkl"), "./data_sort_d.hkl");
    EXPECT_EQ(REFLECTION_OUTPUT_NAME("../run.1/data.hkl", "_sort_d.hkl"), "../run.1/data_sort_d.hkl");
    EXPECT_EQ(REFLECTION_OUTPUT_NAME("noext", "_SX.hkl"), "noext_SX.hkl");
}

// The driver and the frame on a small file: which requests run, the refusals, the state an
// earlier file leaves, and the copy of values that do not fit their columns.
class ReflectionDriverTest : public ReflectionChecksTest {
protected:
    void SetUp() override {
        ReflectionChecksTest::SetUp();
        using namespace GLOBAL_VARIABLES;
        write("data.hkl", "   1   0   0  100.00    1.00\n   0   2   0  200.00    2.00\n");
        HKL_FILE = "data.hkl";
        KEYWORD_FILE = true;
        FORMAT_HKL = true;
        NEG_F2_AS_IS = true;
        HKL_DATA_READ = false;
        DETAILS_ON_SCREEN = true;
    }
    static void write(const std::string& name, const std::string& text) {
        std::ofstream(name) << text;
    }
    static std::string text_of(const std::string& name) {
        std::ifstream in(name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(ReflectionDriverTest, TheRequestsOfTheModeRun) {
    using namespace GLOBAL_VARIABLES;
    NB_SHELL_TYPE = 1;
    SHELL_TYPE(1) = "d";
    NB_SORT_TYPE = 1;
    SORT_TYPE(1) = "int";
    // SORT while a shell request is recorded sorts, under the sort names.
    READ_AND_SORT_HKL("sort", "no_out");
    std::string out = console();
    EXPECT_TRUE(holds(out, "  >>> SORT HKL file in decreasing intensities and create data_sort_i.hkl file ...")) << out;
    EXPECT_FALSE(holds(out, "shell")) << out;
    EXPECT_EQ(HKL_MODULE::N_REF, 2);
    // A shell in d needs a cell: no d was computed for the file.
    READ_AND_SORT_HKL("shell", "no_out");
    out = console();
    EXPECT_TRUE(holds(out, "  >>> cell parameters are mandatory to calculate d values <<<")) << out;
    EXPECT_FALSE(holds(out, "CLASSEMENT")) << out;
    EXPECT_EQ(SORTED_FILE_D, "data_shell_d.hkl");
    // Twinned data refuse SHELL; a new read of an untwinned file accepts it again.
    NB_DOMAINS = 2;
    READ_AND_SORT_HKL("shell", "no_out");
    EXPECT_TRUE(holds(console(), "  >>> SHELL keyword is not compatible with twinned data  !"));
    base::open_unit(12, "data.hkl", base::OpenMode::Old);
    READ_DATA_FILE(OK, "no_out");
    EXPECT_EQ(NB_DOMAINS, 1);
    EXPECT_TRUE(OK);
    EXPECT_EQ(HKL_FILE_SHELX, "data.hkl");  // already in SHELX form
}

TEST_F(ReflectionDriverTest, AnEarlierFileLeavesNoCosinesOrThetas) {
    using namespace GLOBAL_VARIABLES;
    write("cos.hkl", "   1   0   0  100.00    1.00   1-0.1000 -0.2000 -0.3000 -0.4000 -0.5000 -0.6000 \n");
    HKL_FILE = "cos.hkl";
    KEYWORD_CELL = KEYWORD_WAVE = true;
    UNIT_CELL.PARAM = {5, 5, 5, 90, 90, 90};
    WAVELENGTH = 0.71f;
    base::open_unit(12, HKL_FILE, base::OpenMode::Old);
    READ_DATA_FILE(OK, "no_out");
    EXPECT_TRUE(COS_DIR_PRESENT);  // negative cosines count too
    EXPECT_TRUE(THETA_HKL_COMPUTED);
    KEYWORD_WAVE = false;
    HKL_FILE = "data.hkl";
    base::open_unit(12, HKL_FILE, base::OpenMode::Old);
    READ_DATA_FILE(OK, "no_out");
    EXPECT_FALSE(COS_DIR_PRESENT);
    EXPECT_FALSE(THETA_HKL_COMPUTED);
}

TEST_F(ReflectionDriverTest, ACopyKeepsValuesThatDoNotFitReadable) {
    using namespace GLOBAL_VARIABLES;
    write("big.hkl", "   1   0   0 12345.67    1.00\n");
    HKL_FILE = "big.hkl";
    MULT_F2 = false;
    FREE_FORMAT = false;
    SEMIFREE_FORMAT = false;
    NORM_F2 = false;
    // Free format forces the copy; the scaled value beyond F8.2 loses decimals, not digits.
    write("big.hkl", "1 0 0 123456.7 1.0\n");
    FREE_FORMAT = true;
    base::open_unit(12, HKL_FILE, base::OpenMode::Old);
    READ_DATA_FILE(OK, "no_out");
    EXPECT_EQ(text_of("big_SX.hkl").substr(0, 32), "   1   0   0123456.7    1.00   0");
    EXPECT_EQ(HKL_FILE_SHELX, "big_SX.hkl");  // what the transformations read
    // NORM with no positive intensity keeps the factor 1.
    write("neg.hkl", "   1   0   0   -5.00    1.00\n");
    HKL_FILE = "neg.hkl";
    FREE_FORMAT = false;
    NORM_F2 = true;
    base::open_unit(12, HKL_FILE, base::OpenMode::Old);
    READ_DATA_FILE(OK, "no_out");
    EXPECT_EQ(MULT_F2_FACTOR, 1.0f);
    EXPECT_EQ(text_of("neg_SX.hkl").substr(0, 28), "   1   0   0   -5.00    1.00");
}

// The FILE step of the dispatcher reads the file a FILE line named into new arrays; after a
// line that named none (a bare FILE, a refused name) the reflections held stay, not read again.
TEST_F(ReflectionDriverTest, NewArraysAreFilledAgain) {
    using namespace GLOBAL_VARIABLES;
    DETAILS_ON_SCREEN = false;
    INTERACTIVE_GROUPS::reflection_file_group();
    ASSERT_EQ(HKL_MODULE::N_REF, 2);
    EXPECT_TRUE(HKL_DATA_READ);
    write("data.hkl", "   1   0   0  100.00    1.00\n   0   2   0  300.00    2.00\n");
    INTERACTIVE_GROUPS::reflection_file_group();
    EXPECT_EQ(HKL_MODULE::N_REF, 2);
    EXPECT_EQ(HKL_MODULE::F2(2), 200.0f);
    // Named again, as the FILE line marks it: read anew.
    HKL_DATA_READ = false;
    INTERACTIVE_GROUPS::reflection_file_group();
    EXPECT_EQ(HKL_MODULE::N_REF, 2);
    EXPECT_EQ(HKL_MODULE::F2(2), 300.0f);
}

}  // namespace
