// The counts of the reflection list against the current space group.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "src/search_spgr/internal.h"
#include "src/write_debug.h"
#include "zanf/Hkl_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

void info(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim_view(text)); }

std::size_t usable_count() {
    namespace HM = HKL_MODULE;
    return HM::HELD_REFLECTIONS({HM::H.size(), HM::K.size(), HM::L.size(), HM::F2.size(), HM::SIG_F2.size()});
}

}  // namespace

void GET_NUMREF_SPG() {
    namespace HM = HKL_MODULE;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "get_numref_SPG");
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
    // The F2/sigma counts of reflection i, added (+1) or taken out (-1).
    int n_2sig = 0, n_3sig = 0;
    const auto count = [&](std::size_t i, int sign) {
        n_2sig += sign * static_cast<int>(f2[i] >= 2.0f * sig[i]);
        n_3sig += sign * static_cast<int>(f2[i] >= 3.0f * sig[i]);
    };
    int n_absent = 0;
    if (every) {
        for (std::size_t i = 0; i < n; ++i) {
            if (Hkl_Tools::Is_Absent_Hkl({h[i], k[i], l[i]}, SPG)) ++n_absent;
            else count(i, 1);
        }
    } else {
        // The counts of the whole list first, in a pass that compares several reflections at
        // a time; the absent reflections are taken out of them afterwards. Those that may be
        // absent are found a tile at a time: each rotation marks the reflections it keeps in a
        // pass over the tile (no branch, no early stop), and only the marked ones are tested.
        for (std::size_t i = 0; i < n; ++i) count(i, 1);
        constexpr std::size_t TILE = 1024;
        unsigned char kept[TILE];
        for (std::size_t i0 = 0; i0 < n; i0 += TILE) {
            const std::size_t m = std::min(TILE, n - i0);
            const int* const a = h + i0;
            const int* const b = k + i0;
            const int* const c = l + i0;
            std::fill_n(kept, m, static_cast<unsigned char>(0));
            for (const SEARCH_SPGR_INTERNAL::Rot3& R : kept_by)
                for (std::size_t j = 0; j < m; ++j)
                    kept[j] |= static_cast<unsigned char>(SEARCH_SPGR_INTERNAL::keeps(R, a[j], b[j], c[j]));
            for (std::size_t j = 0; j < m; ++j) {
                if (!kept[j] || !Hkl_Tools::Is_Absent_Hkl({a[j], b[j], c[j]}, SPG)) continue;
                ++n_absent;
                count(i0 + j, -1);
            }
        }
    }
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
