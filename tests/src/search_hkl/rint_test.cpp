// The grouping of equivalent reflections against a one-by-one scan, the agreement sums of
// small groups, the merged-file name and the expected-reflection counts.
#include <gtest/gtest.h>

#include "base/Parallel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "src/calculs.h"
#include "src/search_hkl.h"
#include "src/search_hkl/internal.h"
#include "tests/src/app_fixture.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace SEARCH_HKL_INTERNAL;
using Hkl_Tools::Hkl3;
using SpaceGroup_Tools::SpaceGroup_Record;

SpaceGroup_Record group(const std::string& symbol) {
    SpaceGroup_Record g;
    SpaceGroup_Tools::Set_SpaceGroup(symbol, g);
    EXPECT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << symbol;
    return g;
}

// The scan as the design states it: each unplaced reflection not absent opens a group, every
// later reflection equivalent to it joins, the scan ends at the first one more than 0.2
// degree away when the window is on.
struct Literal {
    std::vector<int> itreat;
    std::vector<int> openers;
    std::vector<std::vector<int>> members;
    int rejected = 0;
};

Literal literal_scan(const std::vector<Hkl3>& h, const std::vector<float>& theta, const SpaceGroup_Record& g,
                     bool friedel, bool window) {
    Literal r;
    const int n = static_cast<int>(h.size());
    r.itreat.assign(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        if (r.itreat[static_cast<std::size_t>(i)] != 0) continue;
        if (Hkl_Tools::Is_Absent_Hkl(h[static_cast<std::size_t>(i)], g)) {
            ++r.rejected;
            continue;
        }
        r.itreat[static_cast<std::size_t>(i)] = i + 1;
        r.openers.push_back(i);
        r.members.push_back({i});
        for (int j = i + 1; j < n; ++j) {
            if (window && std::fabs(theta[static_cast<std::size_t>(i)] - theta[static_cast<std::size_t>(j)]) > 0.2f) break;
            if (Hkl_Tools::Are_Equivalent_Hkl(h[static_cast<std::size_t>(i)], h[static_cast<std::size_t>(j)], g, friedel)) {
                r.itreat[static_cast<std::size_t>(j)] = i + 1;
                r.members.back().push_back(j);
            }
        }
    }
    return r;
}

TEST(RintGrouping, SameGroupsAsTheOneByOneScan) {
    const std::vector<std::string> symbols = {"P 1",       "P -1",    "P 1 21/c 1", "P 21 21 21", "P 43 21 2",
                                              "R -3",      "P 63/m",  "F m -3 m",   "P n n n"};
    std::mt19937 rng(54);
    std::uniform_int_distribution<int> idx(-4, 4);
    std::uniform_real_distribution<float> th(0.0f, 6.0f);
    for (const std::string& s : symbols) {
        const SpaceGroup_Record g = group(s);
        const int n = 2000;
        std::vector<Hkl3> hkl(n);
        std::vector<float> theta(n);
        for (int i = 0; i < n; ++i) {
            hkl[static_cast<std::size_t>(i)] = Hkl3{idx(rng), idx(rng), idx(rng)};
            theta[static_cast<std::size_t>(i)] = th(rng);
        }
        std::sort(theta.begin(), theta.end());
        std::vector<int> h(n), k(n), l(n);
        for (int i = 0; i < n; ++i) {
            h[static_cast<std::size_t>(i)] = hkl[static_cast<std::size_t>(i)][0];
            k[static_cast<std::size_t>(i)] = hkl[static_cast<std::size_t>(i)][1];
            l[static_cast<std::size_t>(i)] = hkl[static_cast<std::size_t>(i)][2];
        }
        for (bool friedel : {true, false}) {
            if (!friedel && g.CENTRE_CODE != 1) continue;
            for (bool window : {false, true}) {
                const Literal want = literal_scan(hkl, theta, g, friedel, window);
                // On one thread, and shared among four in short pieces.
                for (const unsigned threads : {1u, 4u}) {
                    const unsigned before = base::set_worker_count_for_test(threads);
                    const std::size_t grain = base::set_piece_grain_for_test(threads > 1 ? 16 : 0);
                    Grouping got;
                    group_equivalents(n, h, k, l, theta, g, friedel, window, got);
                    base::set_worker_count_for_test(before);
                    base::set_piece_grain_for_test(grain);
                    ASSERT_EQ(got.groups.size(), want.openers.size()) << s << " window " << window << " threads " << threads;
                    EXPECT_EQ(static_cast<int>(got.rejected.size()), want.rejected) << s;
                    for (std::size_t i = 0; i < got.groups.size(); ++i) {
                        const Group& gr = got.groups[i];
                        ASSERT_EQ(gr.opener, want.openers[i]) << s << " group " << i << " threads " << threads;
                        const std::vector<int> mem(got.members.begin() + gr.first, got.members.begin() + gr.first + gr.count);
                        ASSERT_EQ(mem, want.members[i]) << s << " group " << i << " threads " << threads;
                    }
                }
            }
        }
    }
}

// Two or three members of one reflection: positions 0.. with given intensities and sigmas.
Stats sums_of(const std::vector<float>& f2, const std::vector<float>& sig, bool merge, std::vector<MergedLine>* out) {
    Grouping g;
    Group gr;
    gr.opener = 0;
    gr.first = 0;
    gr.count = static_cast<int>(f2.size());
    for (int i = 0; i < gr.count; ++i) g.members.push_back(i);
    g.groups.push_back(gr);
    Stats st;
    merging_sums(g, gr.count, f2, sig, merge, st, out);
    return st;
}

TEST(RintSums, WeightedPairAndMergedTriple) {
    const Stats st = sums_of({100.0f, 200.0f}, {10.0f, 20.0f}, false, nullptr);
    EXPECT_FLOAT_EQ(st.F2_SUM, 100.0f);
    EXPECT_FLOAT_EQ(st.SUM_AN, 300.0f);
    EXPECT_FLOAT_EQ(st.SUM_AW, 1600.0f);
    EXPECT_FLOAT_EQ(st.SUM_ANW, 16000.0f);
    EXPECT_NEAR(st.RINT, 33.33f, 0.005f);
    EXPECT_NEAR(st.RWINT, 31.62f, 0.005f);
    float mean = 0, v = 0;
    bool zero = false;
    const std::vector<int> mem{0, 1};
    const std::vector<float> f{100.0f, 200.0f}, s{10.0f, 20.0f};
    group_mean(mem, f, s, mean, v, zero);
    EXPECT_FLOAT_EQ(mean, 120.0f);
    EXPECT_FLOAT_EQ(v, 80.0f);

    std::vector<MergedLine> merged;
    sums_of({100.0f, 110.0f, 90.0f}, {10.0f, 10.0f, 10.0f}, true, &merged);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_NEAR(merged[0].mean, 100.0f, 1e-4f);
    EXPECT_NEAR(merged[0].sigma, 5.7735f, 1e-4f);
}

TEST(RintSums, SigmaZeroGivesFiniteNumbers) {
    std::vector<MergedLine> merged;
    const Stats st = sums_of({100.0f, 120.0f, 80.0f}, {0.0f, 10.0f, 0.0f}, true, &merged);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_FLOAT_EQ(merged[0].mean, 90.0f);
    EXPECT_FLOAT_EQ(merged[0].sigma, 0.0f);
    EXPECT_TRUE(std::isfinite(st.RINT));
    EXPECT_TRUE(std::isfinite(st.RWINT));
    EXPECT_TRUE(std::isfinite(st.i_over_sig()));
    EXPECT_FLOAT_EQ(st.SUM_AW, 0.0f);
}

TEST(RintMergedName, LastComponentUpToItsFirstDot) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"data.hkl", "data_merge.hkl"}, Case{"run1.old.hkl", "run1_merge.hkl"},
                          Case{"nodot", "merge.hkl"}, Case{".hkl", "_merge.hkl"},
                          Case{"/data/run.v2/x.hkl", "/data/run.v2/x_merge.hkl"}, Case{"./x.hkl", "./x_merge.hkl"},
                          Case{"dir.d/nodot", "dir.d/merge.hkl"}})
        EXPECT_EQ(merged_file_name(c.in), c.out) << c.in;
}

// A complete P 1 21 1 set: the acentric expected count keeps a centric reflection once.
TEST(RintExpected, AcentricCountsCentricReflectionsOnce) {
    const SpaceGroup_Record g = group("P 1 21 1");
    CellMetrics_Tools::Cell_Type cell;
    CellMetrics_Tools::SET_CRYSTAL_CELL({5.5f, 7.2f, 9.1f}, {90.0f, 101.3f, 90.0f}, cell);
    // Brute force: every non-absent reflection with d >= 0.9 A, one per class of the Laue
    // group, and the centric ones (-h equivalent to h by a rotation); the data's own limits.
    const KeyMaker laue(g, true);
    std::vector<std::uint64_t> seen;
    int centric = 0;
    float smin = 1e9f, smax = 0.0f;
    for (int h = -12; h <= 12; ++h)
        for (int k = -12; k <= 12; ++k)
            for (int l = -12; l <= 12; ++l) {
                const Hkl3 t{h, k, l};
                if (t == Hkl3{}) continue;
                const float s = Hkl_Tools::Sin_Theta_Lambda(t, cell);
                // 0 8 0 lies at d = 0.9 exactly (b / 8): the set stops just short of it.
                if (1.0f / (2.0f * s) < 0.90001f) continue;
                if (Hkl_Tools::Is_Absent_Hkl(t, g)) continue;
                smin = std::min(smin, s);
                smax = std::max(smax, s);
                const std::uint64_t key = KeyMaker::pack(laue.canonical(t));
                if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
                seen.push_back(key);
                if (Hkl_Tools::Are_Equivalent_Hkl(t, Hkl3{-h, -k, -l}, g, false)) ++centric;
            }
    std::vector<Hkl_Tools::Hkl_Entry_Record> list;
    int nc = 0;
    // Capacity 1: the generation must grow it until every reflection is in.
    expected_reflections(cell, g, false, smin, smax, 1, list, nc);
    const int num = static_cast<int>(list.size());
    EXPECT_EQ(num, static_cast<int>(seen.size()));
    EXPECT_EQ(nc, centric);
    EXPECT_EQ(2 * num - nc, 1003);
    EXPECT_EQ(num - nc, 454);
}

// The program's state around a small list: P 21/c, the cell and wavelength given.
class RintAppTest : public test_support::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        using namespace GLOBAL_VARIABLES;
        Max_ref = 50;
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        SpaceGroup_Tools::Set_SpaceGroup("P 21/c", SPG);
        UNIT_CELL.PARAM = {5.0f, 6.0f, 7.0f, 90.0f, 100.0f, 90.0f};
        WAVELENGTH = 0.71073f;
        KEYWORD_FILE = KEYWORD_CELL = KEYWORD_WAVE = true;
        HKL_FILE = "six.hkl";
    }
    void load(const std::vector<std::array<int, 3>>& hkl) {
        HKL_MODULE::N_REF = static_cast<int>(hkl.size());
        for (std::size_t i = 0; i < hkl.size(); ++i) {
            HKL_MODULE::H(i + 1) = hkl[i][0];
            HKL_MODULE::K(i + 1) = hkl[i][1];
            HKL_MODULE::L(i + 1) = hkl[i][2];
            HKL_MODULE::F2(i + 1) = 100.0f;
            HKL_MODULE::SIG_F2(i + 1) = 10.0f;
        }
        GLOBAL_VARIABLES::THETA_HKL_COMPUTED = false;
        GLOBAL_VARIABLES::HKL_SORTED_BY_THETA = false;
    }
};

// A shell count below 1 has no shell table: the overall statistics run instead.
TEST_F(RintAppTest, ShellCountBelowOneRunsTheOverallStatistics) {
    load({{1, 0, 0}, {-1, 0, 0}, {0, 0, 2}});
    CALCUL_GLOBAL_RINT("", "out", "");  // sorts the list and computes the cell volume
    console();
    CALCUL_GLOBAL_RINT("", "out", "");
    const std::string overall = console();
    GLOBAL_VARIABLES::RINT_SHELL_NB = 0;
    CALCUL_GLOBAL_RINT_SHELL("", "out", "");
    const std::string shells = console();
    EXPECT_EQ(shells, overall);
    EXPECT_EQ(shells.find("until theta"), std::string::npos);
    EXPECT_EQ(HKL_MODULE::N_REF, 3);
}

// No reflection: no generation from undefined limits, the "?" line, no crash.
TEST_F(RintAppTest, EmptyListGivesTheQuestionMarkLine) {
    load({});
    CALCUL_GLOBAL_RINT("", "out", "");
    const std::string out = console();
    EXPECT_NE(out.find("    . Completeness    = ?"), std::string::npos) << out;
    EXPECT_NE(out.find("    . R_int (%)                      =     0.00  (HKL data have probably been merged)"),
              std::string::npos)
        << out;
    GLOBAL_VARIABLES::RINT_SHELL_NB = 2;
    CALCUL_GLOBAL_RINT_SHELL("", "out", "");
    EXPECT_NE(console().find("        until theta =  0.00 deg."), std::string::npos);
}

// Theta recomputed for another cell: the list is no longer in increasing theta and is sorted
// again, so that the theta window finds the equivalents.
TEST_F(RintAppTest, StaleThetaOrderIsSortedAgain) {
    using namespace GLOBAL_VARIABLES;
    // a = c / 2: 1 0 0 and 0 0 2 share one theta, and the sort may interleave them.
    UNIT_CELL.PARAM = {5.0f, 6.0f, 10.0f, 90.0f, 100.0f, 90.0f};
    load({{1, 0, 0}, {0, 0, 2}, {-1, 0, 0}, {0, 0, -2}, {1, 0, 0}, {0, 0, 2}});
    CRYSTAL_SYSTEM = "MONO";
    UNIT_CELL.SYSTEM_NAME = "Monoclinic";  // the theta window on
    CALCUL_GLOBAL_RINT("", "out", "");
    EXPECT_TRUE(HKL_SORTED_BY_THETA);
    console();
    UNIT_CELL.PARAM = {7.0f, 6.0f, 10.0f, 90.0f, 100.0f, 90.0f};
    THETA_HKL_COMPUTED = false;
    CALCUL_GLOBAL_RINT("", "out", "");
    const std::string out = console();
    EXPECT_NE(out.find("  ... Sort reflections in ascending theta values ..."), std::string::npos) << out;
    EXPECT_NE(out.find("    . Number of valid independent reflections                      :        2"), std::string::npos)
        << out;
    EXPECT_NE(out.find("    . Number of treated             reflections                    :        6"), std::string::npos)
        << out;
}

// The pair of the checkCIF completeness is printed only with centric figures of the same data.
TEST_F(RintAppTest, CompletenessPairOnlyForTheSameData) {
    using namespace GLOBAL_VARIABLES;
    load({{1, 0, 0}, {-1, 0, 0}, {0, 1, 1}, {0, -1, 1}, {0, 0, 2}, {1, 1, 0}, {-1, 1, 0}});
    UNIT_CELL.VOLUME = 206.8f;
    CHECKCIF_COMPLETENESS = true;
    const std::string pair = "    . Completeness in CHECKCIF (c1 / c2) = ";
    SpaceGroup_Tools::Set_SpaceGroup("P 1 21 1", SPG);
    CALCUL_GLOBAL_RINT("", "out", "");
    EXPECT_EQ(console().find(pair), std::string::npos);  // no centric run yet
    SpaceGroup_Tools::Set_SpaceGroup("P 1 2/m 1", SPG);
    CALCUL_GLOBAL_RINT("", "out", "");
    SpaceGroup_Tools::Set_SpaceGroup("P 1 21 1", SPG);
    console();
    CALCUL_GLOBAL_RINT("", "out", "");
    const std::string same = console();
    EXPECT_NE(same.find(pair), std::string::npos) << same;
    EXPECT_NE(same.find("       c1 = Number of valid independent reflections in P 1 2/m 1 / Number of calculated "
                        "reflexions in P 1 21 1  [     4 /     10 ]"),
              std::string::npos)
        << same;
    // Another wavelength: the centric figures belong to other data.
    WAVELENGTH = 1.5406f;
    THETA_HKL_COMPUTED = false;
    CALCUL_GLOBAL_RINT("", "out", "");
    EXPECT_EQ(console().find(pair), std::string::npos);
}

// A long list's report on several threads is the report of one: the theta range of the
// completeness among the rest.
TEST_F(RintAppTest, ReportOnThreadsIsTheReportOfOne) {
    using namespace GLOBAL_VARIABLES;
    HKL_MODULE::DEALLOCATE_HKL_ARRAYS();
    Max_ref = 3000;
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    std::vector<std::array<int, 3>> hkl;
    for (int i = 0; i < 2500; ++i) hkl.push_back({i % 7 - 3, (i / 7) % 9 - 4, (i / 63) % 11 - 5});
    std::string out[2];
    for (const unsigned threads : {1u, 4u}) {
        const unsigned before = base::set_worker_count_for_test(threads);
        const std::size_t grain = base::set_piece_grain_for_test(threads > 1 ? 100 : 0);
        load(hkl);
        UNIT_CELL.VOLUME = 206.8f;
        console();
        CALCUL_GLOBAL_RINT("", "out", "");
        out[threads > 1] = console();
        base::set_worker_count_for_test(before);
        base::set_piece_grain_for_test(grain);
    }
    EXPECT_NE(out[0].find("    . Theta_min             = "), std::string::npos) << out[0];
    EXPECT_EQ(out[1], out[0]);
}

// The stand-alone merge: groups of two or more, indices as measured, its own count line.
TEST_F(RintAppTest, StandAloneMergeWritesGroupsOfTwoOrMore) {
    using namespace GLOBAL_VARIABLES;
    load({{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {0, 0, 2}, {0, 1, 0}});
    HKL_MODULE::F2(2) = 110.0f;
    HKL_MODULE::F2(3) = 90.0f;
    CALCUL_THETA();
    CALCUL_MERGE_HKL();
    const std::string out = console();
    EXPECT_NE(out.find("  ... Sort reflections in ascending theta values ..."), std::string::npos) << out;
    EXPECT_NE(out.find("   ... Merging the data ...\n   \n    >>> merged HKL file: six_merge.hkl\n"
                       "      . Number of valid independent reflections            :        2\n"),
              std::string::npos)
        << out;
    base::close_all_units();
    const std::string text = test_support::read_file("six_merge.hkl");
    // One line: the first of 1 1 0, -1 1 0, 1 -1 0 in theta order (all equal: SORT's order).
    ASSERT_EQ(text.size(), 29u) << text;
    EXPECT_EQ(text.substr(12), "    100.  5.7735\n") << text;
    int n_ok = 0, n_ok_2 = 0;
    GET_N_BIJVOET(n_ok, n_ok_2);
    EXPECT_EQ(n_ok, 2);  // the two measurements beyond the first of the 1 1 0 group
    EXPECT_EQ(n_ok_2, 2);
}

}  // namespace
