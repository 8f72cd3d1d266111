// The counts of the reflection list against the current space group.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Parallel.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "src/search_spgr/internal.h"
#include "src/transf.h"
#include "src/write_debug.h"
#include "zanf/Hkl_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

void info(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim_view(text)); }

std::size_t usable_count() {
    namespace HM = HKL_MODULE;
    return HM::HELD_REFLECTIONS({HM::H.size(), HM::K.size(), HM::L.size(), HM::F2.size(), HM::SIG_F2.size()});
}

struct Counts {
    int absent = 0, n_2sig = 0, n_3sig = 0;
};

// A rotation whose matrix is diagonal (entries 1 or -1) keeps h exactly when the indices it
// turns over are 0: one mask per index, all ones where the entry is -1. Any other rotation
// has no masks and is tested by its products.
struct KeepTest {
    SEARCH_SPGR_INTERNAL::Rot3 R;
    bool diagonal = false;
    int mh = 0, mk = 0, ml = 0;
    explicit KeepTest(const SEARCH_SPGR_INTERNAL::Rot3& r) : R(r) {
        const auto unit = [](int v) { return v == 1 || v == -1; };
        diagonal = r[0][1] == 0 && r[0][2] == 0 && r[1][0] == 0 && r[1][2] == 0 && r[2][0] == 0 && r[2][1] == 0 &&
                   unit(r[0][0]) && unit(r[1][1]) && unit(r[2][2]);
        mh = r[0][0] == -1 ? -1 : 0;
        mk = r[1][1] == -1 ? -1 : 0;
        ml = r[2][2] == -1 ? -1 : 0;
    }
};

// The F2/sigma counts of the reflections that are not absent, with the absences counted. The
// counts of each tile are taken for all of its reflections, in a loop that compares several at
// a time; those that may be absent are found next: each rotation marks the reflections it keeps
// in a pass over the tile (no branch, no early stop), and only the marked ones are tested, the
// absent ones then taken out of the counts. Built a second time for processors with eight
// lanes, chosen at start: the same integer and comparison results on both.
[[gnu::target_clones("avx2", "default")]] Counts absent_taken_out(std::size_t n, const int* h, const int* k,
                                                                    const int* l, const float* f2, const float* sig,
                                                                    const std::vector<SEARCH_SPGR_INTERNAL::Rot3>& kept_by) {
    std::vector<KeepTest> tests;
    tests.reserve(kept_by.size());
    for (const SEARCH_SPGR_INTERNAL::Rot3& R : kept_by) tests.emplace_back(R);
    Counts c;
    constexpr std::size_t TILE = 1024;
    alignas(8) unsigned char kept[TILE];
    for (std::size_t i0 = 0; i0 < n; i0 += TILE) {
        const std::size_t m = std::min(TILE, n - i0);
        const int* const a = h + i0;
        const int* const b = k + i0;
        const int* const e = l + i0;
        const float* const f = f2 + i0;
        const float* const s = sig + i0;
        int c2 = 0, c3 = 0;
        for (std::size_t j = 0; j < m; ++j) {
            c2 += static_cast<int>(f[j] >= 2.0f * s[j]);
            c3 += static_cast<int>(f[j] >= 3.0f * s[j]);
        }
        c.n_2sig += c2;
        c.n_3sig += c3;
        std::fill_n(kept, TILE, static_cast<unsigned char>(0));
        for (const KeepTest& t : tests) {
            if (t.diagonal) {
                const int mh = t.mh, mk = t.mk, ml = t.ml;
                for (std::size_t j = 0; j < m; ++j)
                    kept[j] |= static_cast<unsigned char>(((a[j] & mh) | (b[j] & mk) | (e[j] & ml)) == 0);
            } else {
                for (std::size_t j = 0; j < m; ++j)
                    kept[j] |= static_cast<unsigned char>(SEARCH_SPGR_INTERNAL::keeps(t.R, a[j], b[j], e[j]));
            }
        }
        // Eight marks at a time: most words hold none.
        for (std::size_t j8 = 0; j8 < m; j8 += 8) {
            std::uint64_t word;
            std::memcpy(&word, kept + j8, sizeof word);
            if (word == 0) continue;
            for (std::size_t j = j8; j < std::min(j8 + 8, m); ++j) {
                if (!kept[j] || !Hkl_Tools::Is_Absent_Hkl({a[j], b[j], e[j]}, GLOBAL_VARIABLES::SPG)) continue;
                ++c.absent;
                c.n_2sig -= static_cast<int>(f[j] >= 2.0f * s[j]);
                c.n_3sig -= static_cast<int>(f[j] >= 3.0f * s[j]);
            }
        }
    }
    return c;
}

}  // namespace

void GET_NUMREF_SPG() {
    namespace HM = HKL_MODULE;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "get_numref_SPG");
    // The reflections are read: the absence test left out is a remark, not a refusal of the read.
    if (NO_GROUP_OF_THE_INDICES("The absence test of the reflections", false)) return;
    const std::size_t n = usable_count();
    const int* h = HM::H.data();
    const int* k = HM::K.data();
    const int* l = HM::L.data();
    const float* f2 = HM::F2.data();
    const float* sig = HM::SIG_F2.data();
    // Only a reflection that a translated operator's rotation keeps can be absent: the others
    // need no test. A translated identity (a centred lattice) can forbid any reflection.
    const std::vector<SEARCH_SPGR_INTERNAL::Rot3> kept_by = SEARCH_SPGR_INTERNAL::translated_rotations(SPG);
    const SEARCH_SPGR_INTERNAL::Rot3 identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const bool every = std::find(kept_by.begin(), kept_by.end(), identity) != kept_by.end();
    // A long list is counted a stretch on each thread, the counts of the stretches added
    // (whole numbers, the same however the list is split).
    Counts total;
    std::mutex joined;
    base::run_pieces(n, std::size_t{1} << 16, [&](std::size_t from, std::size_t to) {
        Counts c;
        if (every) {
            for (std::size_t i = from; i < to; ++i) {
                if (Hkl_Tools::Is_Absent_Hkl({h[i], k[i], l[i]}, SPG)) {
                    ++c.absent;
                } else {
                    c.n_2sig += static_cast<int>(f2[i] >= 2.0f * sig[i]);
                    c.n_3sig += static_cast<int>(f2[i] >= 3.0f * sig[i]);
                }
            }
        } else {
            c = absent_taken_out(to - from, h + from, k + from, l + from, f2 + from, sig + from, kept_by);
        }
        const std::lock_guard<std::mutex> hold(joined);
        total.absent += c.absent;
        total.n_2sig += c.n_2sig;
        total.n_3sig += c.n_3sig;
    });
    const int n_absent = total.absent, n_2sig = total.n_2sig, n_3sig = total.n_3sig;
    const int n_req = static_cast<int>(n) - n_absent;
    HM::N_REF_ISIG_2 = n_2sig;
    HM::N_REF_ISIG_3 = n_3sig;

    info("");
    MESSAGE_TEXT = "  Reflections in agreement with " + base::trim(SPG.HM_SYMBOL) + " space group:";
    info(MESSAGE_TEXT);
    info("");
    MESSAGE_TEXT = "  >> Systematic absence violations:         " + base::fmt_I(HM::N_REF - n_req, 8);
    info(MESSAGE_TEXT);
    MESSAGE_TEXT = "  >> Total number of reflections:           " + base::fmt_I(n_req, 8);
    info(MESSAGE_TEXT);
    if (n_req == 0) return;
    // Percentages of the whole list, absences included.
    const float all = static_cast<float>(HM::N_REF);
    auto share = [all](int count) { return static_cast<float>(count) / all * 100.0f; };
    MESSAGE_TEXT = "  >> Number of reflections with I/sig > 2.: " + base::fmt_I(n_2sig, 8) + " (" +
                   base::fmt_F(share(n_2sig), 6, 2) + " %)";
    info(MESSAGE_TEXT);
    MESSAGE_TEXT = "  >> Number of reflections with I/sig > 3.: " + base::fmt_I(n_3sig, 8) + " (" +
                   base::fmt_F(share(n_3sig), 6, 2) + " %)";
    info(MESSAGE_TEXT);
    info("");
}
