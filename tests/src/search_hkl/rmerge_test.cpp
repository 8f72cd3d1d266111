// The merging R factors of one shell: small groups with known values, the refusals, the
// grouping against the one-by-one window scan, and the theta order of the list.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Parallel.h"
#include "base/Stop.h"
#include "src/mirvante_end.h"
#include "src/calculs.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "tests/base/output_lines.h"
#include "tests/src/app_fixture.h"
#include "tests/support/refusing_new.h"
#include "src/stat_data.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

namespace HM = HKL_MODULE;
using Hkl_Tools::Hkl3;
using test_support::info;

struct Ref {
    int h, k, l;
    float f2, sig, theta;
    int shell;
};

struct R3 {
    float merge = -1.0f, meas = -1.0f, pim = -1.0f;
};

class Rmerge : public test_support::AppTest {
protected:
    void TearDown() override {
        HM::DEALLOCATE_HKL_ARRAYS();
        HM::N_REF = 0;
        test_support::AppTest::TearDown();
    }
    // The list held with its thetas as given (theta known), FILE, CELL and WAVE set.
    void hold(const std::vector<Ref>& refs, const std::string& group) {
        using namespace GLOBAL_VARIABLES;
        HM::DEALLOCATE_HKL_ARRAYS();
        Max_ref = static_cast<int>(refs.size()) + 2;
        HM::ALLOCATE_HKL_ARRAYS();
        HM::N_REF = static_cast<int>(refs.size());
        for (std::size_t i = 0; i < refs.size(); ++i) {
            HM::H(i + 1) = refs[i].h;
            HM::K(i + 1) = refs[i].k;
            HM::L(i + 1) = refs[i].l;
            HM::F2(i + 1) = refs[i].f2;
            HM::SIG_F2(i + 1) = refs[i].sig;
            HM::THETA_HKL(i + 1) = refs[i].theta;
            HM::ISHELL_HKL(i + 1) = refs[i].shell;
        }
        KEYWORD_FILE = KEYWORD_CELL = KEYWORD_WAVE = true;
        THETA_HKL_COMPUTED = true;
        HKL_SORTED_BY_THETA = false;
        SPG = SpaceGroup_Tools::SpaceGroup_Record{};
        if (!group.empty()) SpaceGroup_Tools::Set_SpaceGroup(group, SPG);
    }
    R3 run(int shell) {
        R3 r;
        CALCUL_RMERGE(shell, r.merge, r.meas, r.pim);
        return r;
    }
    std::vector<int> h_order() {
        std::vector<int> v;
        for (int i = 1; i <= HM::N_REF; ++i) v.push_back(HM::H(static_cast<std::size_t>(i)));
        return v;
    }
};

std::string four(float v) { return base::fmt_F(v, 10, 4); }

TEST_F(Rmerge, SmallGroupsGiveTheirValues) {
    struct Case {
        const char* what;
        const char* group;
        std::vector<Ref> refs;
        int shell;
        float merge, meas, pim;
    };
    const std::vector<Case> cases = {
        {"equal sigma", "P 1 2/m 1", {{1, 2, 3, 100, 10, 7.0f, 1}, {-1, 2, -3, 120, 10, 7.1f, 1}}, 1, 9.0909f, 12.8565f, 9.0909f},
        // Weights 0.8 and 0.2: mean 104, deviations 4 and 16.
        {"sigma 1 and 2", "P 1 2/m 1", {{1, 2, 3, 100, 1, 7.0f, 1}, {-1, 2, -3, 120, 2, 7.1f, 1}}, 1, 9.0909f, 12.8565f, 9.0909f},
        {"sum below 1", "P 1 2/m 1", {{1, 2, 3, 0.2f, 1, 7.0f, 1}, {-1, 2, -3, 0.3f, 1, 7.1f, 1}}, 1, 10.0f, 14.1421f, 10.0f},
        {"absent pair", "P 1 21/c 1", {{0, 1, 0, 100, 10, 7.0f, 1}, {0, -1, 0, 120, 10, 7.1f, 1}}, 1, 0, 0, 0},
        {"Friedel pair, centric", "P 1 2/m 1", {{1, 2, 3, 100, 10, 7.0f, 1}, {-1, -2, -3, 120, 10, 7.1f, 1}}, 1, 9.0909f, 12.8565f, 9.0909f},
        {"Friedel pair, acentric", "P 1 2 1", {{1, 2, 3, 100, 10, 7.0f, 1}, {-1, -2, -3, 120, 10, 7.1f, 1}}, 1, 0, 0, 0},
        {"equivalent, acentric", "P 1 2 1", {{1, 2, 3, 100, 10, 7.0f, 1}, {-1, 2, -3, 120, 10, 7.1f, 1}}, 1, 9.0909f, 12.8565f, 9.0909f},
        {"beyond the window", "P 1 2/m 1", {{1, 2, 3, 100, 10, 7.0f, 1}, {-1, 2, -3, 120, 10, 7.25f, 1}}, 1, 0, 0, 0},
        {"no reflection in the shell", "P 1 2/m 1", {{1, 2, 3, 100, 10, 7.0f, 1}, {-1, 2, -3, 120, 10, 7.1f, 1}}, 2, 0, 0, 0},
        // A repeated measurement joins the group of its equivalent.
        {"repeat", "P 1 2/m 1", {{1, 2, 3, 100, 10, 7.0f, 1}, {1, 2, 3, 100, 10, 7.0f, 1}, {-1, 2, -3, 130, 10, 7.1f, 1}},
         1, 100.0f * 40.0f / 330.0f, 100.0f * std::sqrt(1.5f) * 40.0f / 330.0f, 100.0f * std::sqrt(0.5f) * 40.0f / 330.0f},
        // Members come from any shell: the opener of shell 1 takes the one of shell 2, which
        // then opens its own group of one in shell 2.
        {"member of another shell", "P 1 2/m 1", {{1, 2, 3, 100, 10, 7.0f, 1}, {-1, 2, -3, 120, 10, 7.1f, 2}}, 1, 9.0909f, 12.8565f, 9.0909f},
        {"opener after its equivalent", "P 1 2/m 1", {{1, 2, 3, 100, 10, 7.0f, 1}, {-1, 2, -3, 120, 10, 7.1f, 2}}, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        hold(c.refs, c.group);
        const R3 r = run(c.shell);
        EXPECT_EQ(four(r.merge), four(c.merge)) << c.what;
        EXPECT_EQ(four(r.meas), four(c.meas)) << c.what;
        EXPECT_EQ(four(r.pim), four(c.pim)) << c.what;
        EXPECT_EQ(console(), "") << c.what;
    }
}

TEST_F(Rmerge, RefusalsKeepTheResults) {
    const std::vector<Ref> pair = {{1, 2, 3, 100, 10, 7.0f, 1}, {-1, 2, -3, 120, 10, 7.1f, 1}};
    // No space group: nothing at all.
    hold(pair, "");
    R3 r = run(1);
    EXPECT_EQ(r.merge, -1.0f);
    EXPECT_EQ(r.meas, -1.0f);
    EXPECT_EQ(r.pim, -1.0f);
    EXPECT_EQ(console(), "");
    struct Case {
        bool* flag;
        const char* keyword;
    };
    for (const Case& c : {Case{&GLOBAL_VARIABLES::KEYWORD_FILE, "FILE"}, Case{&GLOBAL_VARIABLES::KEYWORD_CELL, "CELL"},
                          Case{&GLOBAL_VARIABLES::KEYWORD_WAVE, "WAVE"}}) {
        hold(pair, "P 1 2/m 1");
        *c.flag = false;
        r = run(1);
        EXPECT_EQ(r.merge, -1.0f) << c.keyword;
        EXPECT_EQ(console(), info("") + info(std::string("  !! ") + c.keyword +
                                             " keyword mandatory for the Rmerge/Rmeas/Rpim calculation procedure !!") +
                                 info(""));
        EXPECT_EQ(h_order(), (std::vector<int>{1, -1})) << "no sort";
    }
    // A count left behind by a failed read, with no arrays: no slot is read.
    hold(pair, "P 1 2/m 1");
    HM::DEALLOCATE_HKL_ARRAYS();
    HM::N_REF = 40;
    r = run(1);
    EXPECT_EQ(r.merge, 0.0f);
}

// The routine as designed: every unplaced reflection of the shell that is not absent opens a
// group; every later reflection equivalent to it joins, from whatever shell, until the first
// one more than 0.2 degree away; sums over the groups of two or more.
R3 literal_scan(const std::vector<Ref>& refs, int shell, const SpaceGroup_Tools::SpaceGroup_Record& g) {
    const bool friedel = g.CENTRE_CODE != 1;
    const int n = static_cast<int>(refs.size());
    std::vector<int> itreat(static_cast<std::size_t>(n), 0);
    float f2_sum = 0, meas_sum = 0, pim_sum = 0, sum_an = 0;
    for (int i = 0; i < n; ++i) {
        const Ref& a = refs[static_cast<std::size_t>(i)];
        if (a.shell != shell || itreat[static_cast<std::size_t>(i)] != 0) continue;
        if (Hkl_Tools::Is_Absent_Hkl(Hkl3{a.h, a.k, a.l}, g)) continue;
        std::vector<int> members{i};
        itreat[static_cast<std::size_t>(i)] = i + 1;
        float s = 1.0f / (a.sig * a.sig);
        for (int j = i + 1; j < n; ++j) {
            const Ref& b = refs[static_cast<std::size_t>(j)];
            if (std::fabs(a.theta - b.theta) > 0.2f) break;
            if (Hkl_Tools::Are_Equivalent_Hkl(Hkl3{a.h, a.k, a.l}, Hkl3{b.h, b.k, b.l}, g, friedel)) {
                itreat[static_cast<std::size_t>(j)] = i + 1;
                members.push_back(j);
                s += 1.0f / (b.sig * b.sig);
            }
        }
        float mean = 0;
        for (int j : members) {
            const Ref& b = refs[static_cast<std::size_t>(j)];
            mean += b.f2 * ((1.0f / (b.sig * b.sig)) / s);
        }
        if (members.size() < 2) continue;
        const float c = static_cast<float>(members.size());
        const float nm = std::sqrt(c / (c - 1.0f)), np = std::sqrt(1.0f / (c - 1.0f));
        for (int j : members) {
            const float d = std::fabs(mean - refs[static_cast<std::size_t>(j)].f2);
            f2_sum += d;
            meas_sum += nm * d;
            pim_sum += np * d;
            sum_an += refs[static_cast<std::size_t>(j)].f2;
        }
    }
    const float den = std::max(1.0f, sum_an);
    return R3{100.0f * f2_sum / den, 100.0f * meas_sum / den, 100.0f * pim_sum / den};
}

TEST_F(Rmerge, SameValuesAsTheOneByOneScanInBothThetaOrders) {
    std::mt19937 rng(52);
    std::uniform_int_distribution<int> idx(-2, 2), shell(1, 3);
    std::uniform_real_distribution<float> f(0.0f, 500.0f), sg(1.0f, 20.0f), step(0.0f, 0.02f);
    for (const char* symbol : {"P 1 2/m 1", "P 1 21/c 1", "P 1 2 1", "P 43 21 2", "R -3", "F m -3 m"}) {
        std::vector<Ref> refs;
        float theta = 2.0f;
        for (int i = 0; i < 600; ++i) {
            theta += step(rng);
            refs.push_back({idx(rng), idx(rng), idx(rng), f(rng), sg(rng), theta, shell(rng)});
        }
        for (bool decreasing : {false, true}) {
            std::vector<Ref> list = refs;
            if (decreasing) std::reverse(list.begin(), list.end());
            hold(list, symbol);
            const std::vector<int> before = h_order();
            const RmergeShellRun shared;  // the classes kept between the shells, as in a table
            float seen = 0.0f;
            for (int s = 1; s <= 3; ++s) {
                const R3 expected = literal_scan(list, s, GLOBAL_VARIABLES::SPG);
                const R3 got = run(s);
                seen += got.merge;
                EXPECT_EQ(got.merge, expected.merge) << symbol << " shell " << s << " decreasing " << decreasing;
                EXPECT_EQ(got.meas, expected.meas) << symbol << " shell " << s;
                EXPECT_EQ(got.pim, expected.pim) << symbol << " shell " << s;
            }
            EXPECT_GT(seen, 0.0f) << symbol << ": groups were formed";
            // Monotone either way: used as it stands.
            EXPECT_EQ(h_order(), before) << symbol;
            EXPECT_EQ(GLOBAL_VARIABLES::HKL_SORTED_BY_THETA, !decreasing) << symbol;
        }
    }
}

TEST_F(Rmerge, AListOutOfThetaOrderIsSortedOnceWhateverTheFlagSays) {
    // File order 7.1, 7.0, 9.0, 7.05: not monotone. The pair 1 2 3 / -1 2 -3 and 2 0 0 alone.
    const std::vector<Ref> list = {{-1, 2, -3, 120, 10, 7.1f, 1}, {1, 2, 3, 100, 10, 7.0f, 1},
                                   {2, 0, 0, 50, 5, 9.0f, 1}, {1, 2, 3, 110, 10, 7.05f, 1}};
    for (bool stale_flag : {false, true}) {
        hold(list, "P 1 2/m 1");
        GLOBAL_VARIABLES::HKL_SORTED_BY_THETA = stale_flag;
        const R3 r = run(1);
        // Sorted: 1 2 3 (100), 1 2 3 (110), -1 2 -3 (120): mean 110, deviations 10, 0, 10.
        EXPECT_EQ(four(r.merge), four(100.0f * 20.0f / 330.0f)) << stale_flag;
        EXPECT_EQ(h_order(), (std::vector<int>{1, 1, -1, 2})) << stale_flag;
        EXPECT_TRUE(GLOBAL_VARIABLES::HKL_SORTED_BY_THETA);
        // The shells and intensities moved with their reflections.
        EXPECT_EQ(HM::F2(4), 50.0f);
        EXPECT_EQ(HM::THETA_HKL(4), 9.0f);
        EXPECT_EQ(console(), "");
    }
}

}  // namespace

namespace {

// The classes of equivalents of a long list are the merge's largest scratch: with the address
// space held to what the list already takes, they cannot be had, and the run stops with the
// report of a failed creation that names them instead of ending without a word.
TEST_F(Rmerge, ScratchThatCannotBeHadStopsWithTheAllocationReport) {
    // The child starts afresh: a fork of this process would lack the threads the earlier tests
    // started, which the sort and the merge share their passes with.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int n = 1 << 18;
    std::vector<Ref> refs(n);
    for (int i = 0; i < n; ++i)
        refs[static_cast<std::size_t>(i)] = {i % 50, (i / 50) % 50, i / 2500 + 1, 100.0f, 1.0f, 1.0f + float(i) / n, 1};
    hold(refs, "P 1");
    MIRVANTE_MODULE::ARRAY_CREATION_FAILED = WRITE_ALLOC_ERROR;
    const auto child = [this] {
        // The shared threads are started before the limit, as a long run has them.
        base::run_pieces(std::size_t{1} << 22, std::size_t{1} << 16, [](std::size_t, std::size_t) {});
        long kb = 0;
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmSize:", 0) == 0) kb = std::stol(line.substr(7));
        const rlim_t limit = static_cast<rlim_t>(kb) * 1024 + (1u << 20);
        const rlimit r{limit, limit};
        setrlimit(RLIMIT_AS, &r);
        bool stopped = false;
        try {
            run(1);
        } catch (const base::ProgramStop&) {
            stopped = true;
        }
        const std::string said = console();
        const bool ok = stopped && said.find("! Problem to allocate memory for merge_classes array. Program will be "
                                             "stopped!") != std::string::npos;
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
    MIRVANTE_MODULE::ARRAY_CREATION_FAILED = nullptr;
}

}  // namespace
