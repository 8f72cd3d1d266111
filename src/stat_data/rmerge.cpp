// Merging agreement factors (Rmerge, Rmeas, Rpim) of one resolution shell.
//
// The equivalents are found by the canonical-key classes of src/hkl_classes.h, the
// grouping the overall merging statistics use: each reflection of the shell that no opener of
// this call took opens a group, and the later members of its class within 0.2 degree of its
// theta join it, from whatever shell they are. On a list that stands monotone in theta this is
// exactly the group of the one-by-one window scan from that reflection.
#include "src/stat_data.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/hkl_classes.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/reflection_order.h"
#include "src/write_debug.h"
#include "zanf/Hkl_Tools.h"

namespace {

namespace HM = HKL_MODULE;
using Hkl_Tools::Hkl3;

// The reflections every array of the routine holds: none when one of them does not exist
// (a failed read may leave a count behind with no list).
int held_count() {
    if (HM::N_REF < 1) return 0;
    const std::size_t n = static_cast<std::size_t>(HM::N_REF);
    for (std::size_t s : {HM::H.size(), HM::K.size(), HM::L.size(), HM::F2.size(), HM::SIG_F2.size(),
                          HM::THETA_HKL.size(), HM::ISHELL_HKL.size()})
        if (s < n) return 0;
    return HM::N_REF;
}

enum class ThetaOrder { ascending, descending, neither };

// One pass: does the list stand in increasing or in decreasing theta?
ThetaOrder theta_order(int n) {
    const float* t = HM::THETA_HKL.data();
    bool up = true, down = true;
    for (int i = 1; i < n && (up || down); ++i) {
        if (t[i] < t[i - 1]) up = false;
        if (t[i] > t[i - 1]) down = false;
    }
    return up ? ThetaOrder::ascending : down ? ThetaOrder::descending : ThetaOrder::neither;
}

// The classes of equivalents of the list as it stands: for each position the next member of
// its class (-1 after the last), and the absence of each position once it was tested. They
// depend on the indices and the group only, and are kept with a copy of the indices they were
// built from: a later call on the same list (the next table) finds them still good.
struct Classes {
    bool valid = false;
    int n = 0;
    int sg_number = 0;
    std::string symbol;
    bool friedel = false;
    std::vector<int> h, k, l;
    std::vector<int> next;
    std::vector<signed char> absent;  // -1 not tested yet, 0 present, 1 absent
    int largest = 1;                  // members of the largest class

    bool fits(int count, bool friedel_flag) const {
        if (!valid || n != count || sg_number != GLOBAL_VARIABLES::SPG.SG_NUMBER ||
            symbol != GLOBAL_VARIABLES::SPG.HM_SYMBOL || friedel != friedel_flag)
            return false;
        const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(int);
        return count == 0 || (std::memcmp(h.data(), HM::H.data(), bytes) == 0 &&
                              std::memcmp(k.data(), HM::K.data(), bytes) == 0 &&
                              std::memcmp(l.data(), HM::L.data(), bytes) == 0);
    }

    void build(int count, bool friedel_flag) {
        valid = false;
        const std::size_t un = static_cast<std::size_t>(count);
        std::vector<int> members;
        std::vector<std::pair<int, int>> runs;
        SEARCH_HKL_INTERNAL::sort_classes(count, {HM::H.data(), un}, {HM::K.data(), un}, {HM::L.data(), un},
                                          GLOBAL_VARIABLES::SPG, friedel_flag, members, runs);
        next.assign(un, -1);
        largest = 1;
        for (const auto& [first, size] : runs) largest = std::max(largest, size);
        for (const auto& [first, size] : runs)
            for (int i = first; i + 1 < first + size; ++i)
                next[static_cast<std::size_t>(members[static_cast<std::size_t>(i)])] =
                    members[static_cast<std::size_t>(i + 1)];
        absent.assign(un, -1);
        h.assign(HM::H.data(), HM::H.data() + un);
        k.assign(HM::K.data(), HM::K.data() + un);
        l.assign(HM::L.data(), HM::L.data() + un);
        valid = true;
        n = count;
        sg_number = GLOBAL_VARIABLES::SPG.SG_NUMBER;
        symbol = GLOBAL_VARIABLES::SPG.HM_SYMBOL;
        friedel = friedel_flag;
    }

    bool is_absent(int p) {
        signed char& a = absent[static_cast<std::size_t>(p)];
        if (a < 0) {
            const std::size_t u = static_cast<std::size_t>(p);
            a = Hkl_Tools::Is_Absent_Hkl(Hkl3{HM::H.data()[u], HM::K.data()[u], HM::L.data()[u]}, GLOBAL_VARIABLES::SPG)
                    ? 1
                    : 0;
        }
        return a == 1;
    }
};

Classes g_classes;

// What one shell table holds between its calls, while its shells stand: the theta order
// checked once, the positions of each shell number, and the marks of the positions taken.
struct ShellRun {
    bool ordered = false;
    bool indexed = false;
    int low = 0;                  // smallest shell number; shell s at by_shell[first[s - low]..]
    std::vector<int> first;       // per shell number from low, its start in by_shell (one more at the end)
    std::vector<int> by_shell;    // positions, shell by shell, ascending within each
    std::vector<std::uint32_t> mark;
    std::uint32_t call = 0;
    std::vector<int> group;       // scratch of the group being formed
    std::vector<float> weight;

    void index(int n, const std::int8_t* ishell) {
        indexed = true;
        first.clear();
        by_shell.clear();
        if (n == 0) return;
        const auto [lo, hi] = std::minmax_element(ishell, ishell + n);
        // Shell numbers of one table span a few tens at most; anything else is scanned.
        if (static_cast<long long>(*hi) - *lo > 4096) {
            indexed = false;
            return;
        }
        low = *lo;
        first.assign(static_cast<std::size_t>(*hi - *lo) + 2, 0);
        for (int i = 0; i < n; ++i) ++first[static_cast<std::size_t>(ishell[i] - low) + 1];
        for (std::size_t s = 1; s < first.size(); ++s) first[s] += first[s - 1];
        by_shell.resize(static_cast<std::size_t>(n));
        std::vector<int> at(first.begin(), first.end() - 1);
        for (int i = 0; i < n; ++i) by_shell[static_cast<std::size_t>(at[static_cast<std::size_t>(ishell[i] - low)]++)] = i;
    }
};

ShellRun* g_run = nullptr;

// Said for each shell of the statistics table, whose other columns are computed: a remark.
void refuse(const char* keyword) {
    IO_MODULE::REMARK_FRAMED(std::string("  !! ") + keyword +
                                 " keyword mandatory for the Rmerge/Rmeas/Rpim calculation procedure !!");
}

}  // namespace

RmergeShellRun::RmergeShellRun() : previous_(g_run) { g_run = new ShellRun; }

RmergeShellRun::~RmergeShellRun() {
    delete g_run;
    g_run = static_cast<ShellRun*>(previous_);
}

void CALCUL_RMERGE(int shell, float& rmerge, float& rmeas, float& rpim) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "calcul_Rmerge in shell");
    if (SPG.SG_NUMBER == 0) return;
    if (!KEYWORD_FILE) return refuse("FILE");
    if (!KEYWORD_CELL) return refuse("CELL");
    if (!KEYWORD_WAVE) return refuse("WAVE");
    const int n = held_count();
    // (A count left without its arrays is no list: nothing to compute theta for.)
    if (!THETA_HKL_COMPUTED && n == std::max(HM::N_REF, 0)) CALCUL_THETA();

    ShellRun single;
    ShellRun& run = g_run ? *g_run : single;
    if (!run.ordered) {
        // A list in decreasing theta (increasing d) is scanned as it stands: the window works
        // the same way, and the d order of a sort by d is kept. Any other order is sorted, every
        // reflection array (the shells too) moving with it.
        switch (theta_order(n)) {
            case ThetaOrder::ascending:
                HKL_SORTED_BY_THETA = true;
                break;
            case ThetaOrder::descending:
                HKL_SORTED_BY_THETA = false;
                break;
            case ThetaOrder::neither:
                SEARCH_HKL_INTERNAL::sort_by_theta("no_out");
                break;
        }
        run.ordered = true;
        const bool friedel = SPG.CENTRE_CODE != 1;
        // The classes, the index of the shells and the marks of a long list are its largest
        // scratch: without room for them the run stops with the report of a failed creation.
        try {
            if (!g_classes.fits(n, friedel)) g_classes.build(n, friedel);
            run.index(n, HM::ISHELL_HKL.data());
            run.mark.assign(static_cast<std::size_t>(n), 0);
        } catch (const std::bad_alloc&) {
            g_classes = Classes{};
            run = ShellRun{};
            WRITE_ALLOC_ERROR("merge_classes");
        }
    }
    Classes& classes = g_classes;
    const std::uint32_t call = ++run.call;

    const std::int8_t* ishell = HM::ISHELL_HKL.data();
    const float* theta = HM::THETA_HKL.data();
    const float* f2 = HM::F2.data();
    const float* sig = HM::SIG_F2.data();
    std::uint32_t* mark = run.mark.data();
    // The positions of the shell, ascending: from the index, or by a scan of the list.
    const int* pos = nullptr;
    int count = n;
    if (run.indexed) {
        const long long slot = static_cast<long long>(shell) - run.low;
        count = 0;
        if (slot >= 0 && slot + 1 < static_cast<long long>(run.first.size())) {
            pos = run.by_shell.data() + run.first[static_cast<std::size_t>(slot)];
            count = run.first[static_cast<std::size_t>(slot) + 1] - run.first[static_cast<std::size_t>(slot)];
        }
    }
    // The members of the group being formed and their weights 1 / sig^2, in two buffers of the
    // run: no call inside the loops (a call would keep the running sums out of registers).
    // A group never holds more than its class.
    const std::size_t room = static_cast<std::size_t>(classes.largest);
    if (run.group.size() < room) {
        try {
            run.group.resize(room);
            run.weight.resize(room);
        } catch (const std::bad_alloc&) {
            WRITE_ALLOC_ERROR("merge_group");
        }
    }
    int* group = run.group.data();
    float* w = run.weight.data();
    const int* next = classes.next.data();
    float f2_sum = 0.0f, f2_meas_sum = 0.0f, f2_pim_sum = 0.0f, sum_an = 0.0f;
    for (int c = 0; c < count; ++c) {
        const int i = pos ? pos[c] : c;
        const std::size_t ui = static_cast<std::size_t>(i);
        if (ishell[ui] != shell || mark[ui] == call) continue;
        if (classes.is_absent(i)) continue;
        mark[ui] = call;
        std::size_t m = 0;
        group[m] = i;
        w[m] = 1.0f / (sig[ui] * sig[ui]);
        float s = w[m];
        ++m;
        const float theta_i = theta[ui];
        for (int j = next[ui]; j >= 0; j = next[static_cast<std::size_t>(j)]) {
            const std::size_t uj = static_cast<std::size_t>(j);
            if (std::fabs(theta_i - theta[uj]) > 0.2f) break;
            mark[uj] = call;
            group[m] = j;
            w[m] = 1.0f / (sig[uj] * sig[uj]);
            s += w[m];
            ++m;
        }
        if (m < 2) continue;
        float f2_av = 0.0f;
        for (std::size_t g = 0; g < m; ++g) f2_av += f2[static_cast<std::size_t>(group[g])] * (w[g] / s);
        const float members = static_cast<float>(m);
        const float n_meas = std::sqrt(members / (members - 1.0f));
        const float n_pim = std::sqrt(1.0f / (members - 1.0f));
        for (std::size_t g = 0; g < m; ++g) {
            const float f = f2[static_cast<std::size_t>(group[g])];
            const float d = std::fabs(f2_av - f);
            f2_sum += d;
            f2_meas_sum += n_meas * d;
            f2_pim_sum += n_pim * d;
            sum_an += f;
        }
    }
    const float denominator = std::max(1.0f, sum_an);
    rmerge = 100.0f * f2_sum / denominator;
    rmeas = 100.0f * f2_meas_sum / denominator;
    rpim = 100.0f * f2_pim_sum / denominator;
}
