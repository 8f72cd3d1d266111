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
    int n_req = 0, n_2sig = 0, n_3sig = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int a = h[i], b = k[i], c = l[i];
        bool may_be_absent = every;
        for (std::size_t r = 0; r < kept_by.size() && !may_be_absent; ++r)
            may_be_absent = SEARCH_SPGR_INTERNAL::keeps(kept_by[r], a, b, c);
        if (may_be_absent && Hkl_Tools::Is_Absent_Hkl({a, b, c}, SPG)) continue;
        ++n_req;
        n_2sig += static_cast<int>(f2[i] >= 2.0f * sig[i]);
        n_3sig += static_cast<int>(f2[i] >= 3.0f * sig[i]);
    }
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
