// The grouping of equivalent reflections takes one of several routes by the size of the
// indices (a table of class numbers, a radix sort of 32-bit codes, a sort of the canonical
// triples in a wide or in an unbounded range). Each route against the one-by-one scan, on
// lists built from a few hundred reflections and their random equivalents, so that classes
// hold several members, some are cut by the theta window and some open on absent members.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/Parallel.h"
#include "src/search_hkl/internal.h"
#include "zanf/Hkl_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using Hkl_Tools::Hkl3;
using SpaceGroup_Tools::SpaceGroup_Record;

struct Scan {
    std::vector<int> openers;
    std::vector<std::vector<int>> members;
    int rejected = 0;
};

// Each unplaced reflection not absent opens a group; every later equivalent joins, up to the
// first reflection more than 0.2 degree away when the window is on.
Scan one_by_one(const std::vector<Hkl3>& h, const std::vector<float>& theta, const SpaceGroup_Record& g, bool friedel,
                bool window) {
    Scan r;
    const std::size_t n = h.size();
    std::vector<bool> placed(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (placed[i]) continue;
        if (Hkl_Tools::Is_Absent_Hkl(h[i], g)) {
            ++r.rejected;
            continue;
        }
        placed[i] = true;
        r.openers.push_back(static_cast<int>(i));
        r.members.push_back({static_cast<int>(i)});
        for (std::size_t j = i + 1; j < n; ++j) {
            if (window && std::fabs(theta[i] - theta[j]) > 0.2f) break;
            if (!placed[j] && Hkl_Tools::Are_Equivalent_Hkl(h[i], h[j], g, friedel)) {
                placed[j] = true;
                r.members.back().push_back(static_cast<int>(j));
            }
        }
    }
    return r;
}

// `bases` reflections with indices within +-range, each given one to five equivalents under
// the group's operators (and Friedel opposites when they count), in random order; a few
// reflections of the form 0 k 0 and h 0 l with odd k and l are among the bases.
std::vector<Hkl3> equivalents_list(const SpaceGroup_Record& g, bool friedel, int range, int bases, std::mt19937& gen) {
    std::uniform_int_distribution<int> idx(-range, range);
    std::uniform_int_distribution<int> copies(1, 5);
    const int nops = std::max(1, g.CENTRE_CODE == 1 ? g.NUM_REDUCED_OPS : 2 * g.NUM_REDUCED_OPS);
    std::uniform_int_distribution<int> op(0, std::min(nops, static_cast<int>(g.SYMOP.size())) - 1);
    std::vector<Hkl3> out;
    for (int b = 0; b < bases; ++b) {
        Hkl3 base{idx(gen), idx(gen), idx(gen)};
        if (b % 17 == 0) base = {0, 2 * (idx(gen) / 2) + 1, 0};
        if (b % 17 == 1) base = {idx(gen), 0, 2 * (idx(gen) / 2) + 1};
        const int c = copies(gen);
        for (int e = 0; e < c; ++e) {
            Hkl3 t = Hkl_Tools::Hkl_Times_Rot(base, g.SYMOP[static_cast<std::size_t>(op(gen))].ROT_MATRIX);
            if (friedel && (gen() & 1)) t = {-t[0], -t[1], -t[2]};
            out.push_back(t);
        }
    }
    std::shuffle(out.begin(), out.end(), gen);
    return out;
}

TEST(RintGroupingRoutes, EveryIndexRangeGivesTheOneByOneGroups) {
    struct Case {
        const char* symbol;
        bool friedel;
    };
    const Case cases[] = {{"P 1", false},      {"P 1", true},       {"P -1", true},   {"P 1 21/c 1", true},
                          {"P 21 21 21", false}, {"P 21 21 21", true}, {"P 43 21 2", true}, {"R -3", true},
                          {"P 63/m", true},    {"F m -3 m", true},  {"P 2 3", false}};
    // Index ranges of each route: a class-number table, the radix sort of 32-bit codes,
    // canonical triples within a 32-bit box, and beyond it.
    const int ranges[] = {6, 150, 1000, 4000, 300000};
    std::mt19937 gen(5454);
    for (const Case& c : cases) {
        SpaceGroup_Record g;
        SpaceGroup_Tools::Set_SpaceGroup(c.symbol, g);
        ASSERT_FALSE(SpaceGroup_Tools::Err_SpaceGroup) << c.symbol;
        for (const int range : ranges) {
            const std::vector<Hkl3> hkl = equivalents_list(g, c.friedel, range, 150, gen);
            const int n = static_cast<int>(hkl.size());
            std::vector<int> h(hkl.size()), k(hkl.size()), l(hkl.size());
            for (std::size_t i = 0; i < hkl.size(); ++i) {
                h[i] = hkl[i][0];
                k[i] = hkl[i][1];
                l[i] = hkl[i][2];
            }
            std::vector<float> theta(hkl.size());
            std::uniform_real_distribution<float> th(0.0f, 2.0f);
            for (float& t : theta) t = th(gen);
            std::sort(theta.begin(), theta.end());
            // The codes of the classes are made on one thread, and on four in pieces of 256.
            for (const auto& [window, shared] : {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}}) {
                const std::string what = std::string(c.symbol) + (c.friedel ? " friedel" : "") + " range " +
                                         std::to_string(range) + (window ? " window" : "") + (shared ? " threads" : "");
                const Scan want = one_by_one(hkl, theta, g, c.friedel, window);
                SEARCH_HKL_INTERNAL::Grouping got;
                const unsigned threads = base::set_worker_count_for_test(shared ? 4 : 1);
                const std::size_t grain = base::set_piece_grain_for_test(shared ? 1 : 0);
                SEARCH_HKL_INTERNAL::group_equivalents(n, h, k, l, theta, g, c.friedel, window, got);
                base::set_worker_count_for_test(threads);
                base::set_piece_grain_for_test(grain);
                ASSERT_EQ(got.groups.size(), want.openers.size()) << what;
                EXPECT_EQ(static_cast<int>(got.rejected.size()), want.rejected) << what;
                EXPECT_TRUE(std::is_sorted(got.rejected.begin(), got.rejected.end())) << what;
                for (std::size_t i = 0; i < got.groups.size(); ++i) {
                    const SEARCH_HKL_INTERNAL::Group& gr = got.groups[i];
                    ASSERT_EQ(gr.opener, want.openers[i]) << what << " group " << i;
                    const std::vector<int> mem(got.members.begin() + gr.first, got.members.begin() + gr.first + gr.count);
                    ASSERT_EQ(mem, want.members[i]) << what << " group " << i;
                }
            }
        }
    }
}

}  // namespace
