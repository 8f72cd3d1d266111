// Friedel and Bijvoet pair counts: GET_FRIEDEL_PAIRS_NUMBER and its counting routines.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/mirvante_mod.h"
#include "src/search_hkl.h"
#include "src/search_hkl/internal.h"
#include "src/transf.h"
#include "src/write_debug.h"
#include "zanf/CellMetrics_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using namespace SEARCH_HKL_INTERNAL;

// Groups the whole reflection list in its present order. THETA_HKL_COMPUTED is passed as the
// window switch: when it is set, a class of equivalents is cut wherever a member's theta differs
// by more than 0.2 from that of its group's opener, so one class can yield several groups. A
// negative N_REF counts as 0 and leaves g empty.
void group_list(bool friedel, Grouping& g) {
    const int n = std::max(HKL_MODULE::N_REF, 0);
    const std::size_t un = static_cast<std::size_t>(n);
    group_equivalents(n, {HKL_MODULE::H.data(), un}, {HKL_MODULE::K.data(), un}, {HKL_MODULE::L.data(), un},
                      {HKL_MODULE::THETA_HKL.data(), un}, SPG, friedel, THETA_HKL_COMPUTED, g);
}

}  // namespace

// N_OK is the number of groups, and N_OK_2 the number whose opener has F2 above twice its sigma;
// the opener's own values are tested, not the group's mean. Systematic absences open no group and
// so enter neither count.
void GET_N_OK(int& N_OK, int& N_OK_2, bool FRIEDEL) {
    Grouping g;
    group_list(FRIEDEL, g);
    N_OK = static_cast<int>(g.groups.size());
    N_OK_2 = 0;
    const float* f2 = HKL_MODULE::F2.data();
    const float* sig = HKL_MODULE::SIG_F2.data();
    for (const Group& gr : g.groups)
        if (f2[gr.opener] > 2.0f * sig[gr.opener]) ++N_OK_2;
}

// Counts the members beyond the opener of each group, with Friedel mates kept apart: groups of 1,
// 3 and 2 members give 0 + 2 + 1 = 3. For N_OK_2 the opener alone decides whether its group's
// extra members count.
void GET_N_BIJVOET(int& N_OK, int& N_OK_2) {
    Grouping g;
    group_list(false, g);
    N_OK = 0;
    N_OK_2 = 0;
    const float* f2 = HKL_MODULE::F2.data();
    const float* sig = HKL_MODULE::SIG_F2.data();
    for (const Group& gr : g.groups) {
        N_OK += gr.count - 1;
        if (f2[gr.opener] > 2.0f * sig[gr.opener]) N_OK_2 += gr.count - 1;
    }
}

// Returns false as soon as a requirement is not met, before anything is counted. A run that goes
// on may recompute theta and reorder the shared reflection list, so positions held by a caller may
// no longer fit.
bool GET_FRIEDEL_PAIRS_NUMBER() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "get_Friedel_pairs_number");
    const char* refusal = nullptr;
    if (SPG.SG_NUMBER == 0) refusal = "  !! SPGR keyword mandatory to calculate Friedel pairs number !!";
    else if (!KEYWORD_FILE) refusal = "  !! FILE keyword mandatory to calculate Friedel pairs number !!";
    else if (!KEYWORD_CELL) refusal = "  !! CELL keyword mandatory to calculate Friedel pairs number !!";
    else if (!KEYWORD_WAVE) refusal = "  !! WAVE keyword mandatory to calculate Friedel pairs number !!";
    else if (SPG.CENTRE_CODE != 1) refusal = "  !! Number of Friedel pairs are calculated only for acentric space groups !!";
    if (refusal) {
        IO_MODULE::REFUSE_FRAMED(refusal);
        return false;
    }
    if (NO_GROUP_OF_THE_INDICES("FRIEDEL")) return false;
    // Theta has to be there before the order check and the grouping, which both read it.
    if (!THETA_HKL_COMPUTED) CALCUL_THETA();
    // Theta recomputed for a new cell or wavelength may no longer stand in increasing order.
    if (HKL_SORTED_BY_THETA && !theta_ascending()) HKL_SORTED_BY_THETA = false;
    if (!HKL_SORTED_BY_THETA) {
        sort_by_theta("no_out");
        IO_MODULE::WRITE_INFO("");
    }
    IO_MODULE::WRITE_INFO("   ... Get Friedel pairs number in " + base::trim(SPG.HM_SYMBOL) + " ...");
    IO_MODULE::WRITE_INFO("");
    int n_ok_c = 0, n_ok_2_c = 0, n_ok_nc = 0, n_ok_2_nc = 0;
    GET_N_OK(n_ok_c, n_ok_2_c, true);
    GET_N_OK(n_ok_nc, n_ok_2_nc, false);
    // A reflection measured with its mate forms two groups here but one in the merged count, so it
    // adds 2 - 1 = 1; one without its mate adds 1 - 1 = 0.
    const int nb_friedel = n_ok_nc - n_ok_c;
    const int nb_friedel_2 = n_ok_2_nc - n_ok_2_c;

    const int n = std::max(HKL_MODULE::N_REF, 0);
    // The opposite extremes let the first reflection replace both limits.
    float theta_min = std::numeric_limits<float>::max(), theta_max = -std::numeric_limits<float>::max();
    const float* t = HKL_MODULE::THETA_HKL.data();
    for (int i = 0; i < n; ++i) {
        theta_min = std::min(theta_min, t[i]);
        theta_max = std::max(theta_max, t[i]);
    }
    const float pi = 3.1415927f;
    // Theta is in degrees: 30 degrees at wavelength 1.0 gives 0.5.
    const float stl_min = std::sin(theta_min * pi / 180.0f) / WAVELENGTH;
    const float stl_max = std::sin(theta_max * pi / 180.0f) / WAVELENGTH;
    // The negated test also holds for a NaN volume, which a plain "less than" would let through.
    if (!(UNIT_CELL.VOLUME >= 0.1f)) VOLUME_CALCULATION("no_out");
    const CellMetrics_Tools::Vec3 len{UNIT_CELL.PARAM[0], UNIT_CELL.PARAM[1], UNIT_CELL.PARAM[2]};
    const CellMetrics_Tools::Vec3 ang{UNIT_CELL.PARAM[3], UNIT_CELL.PARAM[4], UNIT_CELL.PARAM[5]};
    CellMetrics_Tools::SET_CRYSTAL_CELL(len, ang, LIBRARY_CELL);
    // Both counts stay 0 when the list is empty or the cell is rejected.
    int num = 0, nc = 0;
    if (n > 0 && !CellMetrics_Tools::Err_Cell) expected_count(LIBRARY_CELL, SPG, true, stl_min, stl_max, num, nc);
    // An entry that is its own Friedel mate (a centric reflection) has no pair.
    const int num_ref = num - nc;
    IO_MODULE::WRITE_INFO("  . Thmin = " + base::fmt_F(theta_min, 5, 2));
    IO_MODULE::WRITE_INFO("  . Thmax = " + base::fmt_F(theta_max, 5, 2));
    IO_MODULE::WRITE_INFO("  . Number of expected Friedel pairs         : " + base::fmt_I(num_ref, 8));
    const float percent = static_cast<float>(nb_friedel) * 100.0f / static_cast<float>(num_ref);
    IO_MODULE::WRITE_INFO("  . Number of valid Friedel pairs            : " + base::fmt_I(nb_friedel, 8) + "  (" +
                          base::fmt_F(percent, 6, 2) + "%)");
    IO_MODULE::WRITE_INFO("  . Number of valid Friedel pairs with I>2sig: " + base::fmt_I(nb_friedel_2, 8));
    return true;
}
