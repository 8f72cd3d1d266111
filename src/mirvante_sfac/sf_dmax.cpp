// The reflections of largest d spacing (GENERATE_HKL_DMAX): the first lines of a powder
// pattern between d = 1.25 max(a, b, c) and 0.5 min(a, b, c), with theta when a wavelength is
// known and the mark of those hidden by the beam stop (theta not above the [DEVICE]
// beam_stop_limit, 2.4 degrees by default). Prints only; the d limits stay in the range
// state and the count is lowered to the reflections found.
#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_sfac.h"
#include "src/mirvante_sfac/internal.h"
#include "src/write_debug.h"
#include "zanf/Hkl_Tools.h"

namespace {

void info(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim(text)); }

}  // namespace

void GENERATE_HKL_DMAX() {
    using namespace GLOBAL_VARIABLES;
    // Default limit in degrees. The keyword text is read into bs first, so an unreadable one
    // (non-zero IER) leaves 2.4 in force. IER is shared state and is overwritten on every call,
    // even one refused below.
    float bstl = 2.4f;
    float bs = 0.0f;
    IER = base::read_free(DEVICE.beam_stop_limit, bs);
    if (IER == 0) bstl = bs;

    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "generate_HKL_DMAX");
    // Both refusals come before the range state and N_DHKL_MAX are touched, so a refused call
    // leaves them as they were.
    if (!KEYWORD_SPGR) {
        IO_MODULE::REFUSE_FRAMED(" SPGR parameter (space group) is a mandatory parameter for this calculation !");
        return;
    }
    if (!KEYWORD_CELL) {
        IO_MODULE::REFUSE_FRAMED(" CELL parameters (in A) are mandatory parameters for this calculation !");
        return;
    }
    const std::string symbol = base::trim(SPG.HM_SYMBOL);
    if (ON_SCREEN && DETAILS_ON_SCREEN) {
        info("");
        if (KEYWORD_WAVE) {
            info("    . Maximum values for d_hkl (l=" + base::fmt_F(WAVELENGTH, 8, 5) + " A)");
            info("      ---------------------------------------");
        } else {
            info("    . Maximum values for d_hkl");
            info("      ------------------------");
        }
        info("");
        info("     Space group: " + symbol);
        info("");
    } else if (SHOW_PROGRESS) {
        info("     ... generation of hkl reflections ...");
    }

    const auto& p = UNIT_CELL.PARAM;
    // Only the edge lengths count, not the angles. A plane (hkl) with h not 0 cuts the a axis at
    // a/h, so d cannot exceed the longest edge and 1.25 leaves a margin above it. Edges 5, 6 and
    // 10 give dmin = 2.5 and dmax = 12.5.
    const float dmin = 0.5f * std::min({p[0], p[1], p[2]});
    const float dmax = 1.25f * std::max({p[0], p[1], p[2]});
    HKL_RANGE_MIN = dmin;
    HKL_RANGE_MAX = dmax;
    // sin(theta)/lambda = 1/(2d) swaps the limits: d from 2.5 to 12.5 becomes 0.04 to 0.2.
    const float stl_min = 0.5f / dmax;
    float stl_max = 0.5f / dmin;
    info(base::blanks(5) + "SinTheta/lambda min : " + base::fmt_F(stl_min, 10, 5) + "   [d_max = " +
         base::fmt_F(dmax, 10, 5) + " A]");
    info(base::blanks(5) + "SinTheta/lambda max : " + base::fmt_F(stl_max, 10, 5) + "   [d_min = " +
         base::fmt_F(dmin, 10, 5) + " A]");

    CREATE_CELL_OBJECT();
    // A volume under 0.1 is taken as not yet computed; it must be filled before the reach is
    // worked out from it.
    if (UNIT_CELL.VOLUME < 0.1f) VOLUME_CALCULATION("no_out");
    const GenerationReach reach = bounded_stl_max(stl_min, stl_max, UNIT_CELL.VOLUME);
    if (reach.none) return;
    // The upper limit may now be lower than the one printed above, while HKL_RANGE_MIN keeps the d
    // first asked for.
    stl_max = reach.stl_max;

    int num_ref = reach.capacity;
    std::vector<Hkl_Tools::Hkl_Entry_Record> reflex_hkl;
    try {
        // The clamp keeps a negative capacity from turning into a huge unsigned size.
        reflex_hkl.resize(static_cast<std::size_t>(std::max(num_ref, 0)));
    } catch (const std::bad_alloc&) {
        WRITE_ALLOC_ERROR("reflex_HKL");
    } catch (const std::length_error&) {
        WRITE_ALLOC_ERROR("reflex_HKL");
    }
    // True for a centre at the origin or elsewhere, false only for an acentric group (code 1). It
    // selects the generator and whether the reduction further down is run.
    const bool friedel = SPG.CENTRE_CODE != 1;
    if (reflex_hkl.empty()) {
        num_ref = 0;
    } else if (friedel) {
        Hkl_Tools::Gen_Asu_Hkl_Range(LIBRARY_CELL, SPG, friedel, stl_min, stl_max, num_ref, reflex_hkl);
    } else {
        Hkl_Tools::Gen_Hkl_Range(LIBRARY_CELL, SPG, stl_min, stl_max, num_ref, reflex_hkl);
    }
    info("");
    const std::string range = base::fmt_F(dmin, 8, 5) + " - " + base::fmt_F(dmax, 8, 5) + " d_hkl(A) range";
    // A list the reflection arrays cut is said not to be the whole range.
    if (reach.whole && !generation_filled(reach, num_ref))
        info(base::blanks(2) + "   Total number of reflections in the " + range + ": " + base::fmt_I_whole(num_ref, 6));
    else
        info(base::blanks(2) + "   Reflections of the " + range + " generated, not the whole range (up to sin(theta)/lambda =" +
             base::fmt_F(reach.stl_max, 9, 5) + " only): " + base::fmt_I_whole(num_ref, 6));
    info("");
    // An empty result ends here, with N_DHKL_MAX not lowered.
    if (num_ref == 0) return;

    if (!friedel) {
        Hkl_Tools::Gen_Unique_Hkl_Array(LIBRARY_CELL, SPG, friedel, stl_min, stl_max, "s", num_ref, reflex_hkl);
        if (ON_SCREEN && DETAILS_ON_SCREEN) {
            info(base::blanks(2) + "   Number of unique reflections: " + base::fmt_I(num_ref, 6));
        }
    }
    Hkl_Tools::Refl_List_Record ref;
    // The table is built from this list, not from reflex_hkl. The flag is true here even for an
    // acentric group, so the unique count printed above need not equal ref.Refl_Count.
    Hkl_Tools::Gen_Unique_Hkl_List(LIBRARY_CELL, SPG, true, stl_min, stl_max, "s", num_ref, ref);
    reflex_hkl = {};

    if (KEYWORD_WAVE) {
        info("");
        info(base::blanks(3) + "Beam stop theta limit: " + base::fmt_F(bstl, 6, 2) + " deg.");
        info("");
        info("   num    h   k   l     m           STL      Q(A-1)        d(A)    theta(deg).");
        info("");
    } else {
        info("   num    h   k   l     m           STL      Q(A-1)        d(A)");
        info("");
    }
    // Keeps the loop inside the list: 20 asked for and 12 found gives 12. The lowered value stays
    // in the shared state after the call.
    N_DHKL_MAX = std::min(N_DHKL_MAX, ref.Refl_Count);

    // Nothing is sorted here; largest d first depends on the list arriving in ascending Stl.
    for (int i = 1; i <= N_DHKL_MAX; ++i) {
        const Hkl_Tools::Refl_Record& r = ref.Refl[static_cast<std::size_t>(i - 1)];
        const float s = r.Stl;
        // d = 1/(2s) and Q = 4 pi s: s = 0.1 gives d = 5 and Q = 1.25664. The positive stl_min
        // keeps s = 0 out of the requested range.
        const float d_hkl = 0.5f / s;
        const float q_hkl = 12.566371f * s;
        std::string row = base::fmt_I(i, 6) + " ";
        for (int k = 0; k < 3; ++k) row += base::fmt_I(r.Hkl[static_cast<std::size_t>(k)], 4);
        row += base::fmt_I(r.Mult, 6) + base::blanks(6) + base::fmt_F(s, 8, 5) + base::blanks(4) +
               base::fmt_F(q_hkl, 8, 5) + base::blanks(4) + base::fmt_F(d_hkl, 8, 5);
        if (KEYWORD_WAVE) {
            float two_theta = 0.0f;
            CALCUL_2THETA(s, two_theta);
            const float theta = 0.5f * two_theta;
            row += base::blanks(8) + base::fmt_F(theta, 7, 3);
            // Written as a negation so that a theta equal to the limit, or one that is not a
            // number, is marked too.
            if (!(theta > bstl)) row += "   !!! behind the beam stop";
        }
        info(row);
    }
    info("");
}
