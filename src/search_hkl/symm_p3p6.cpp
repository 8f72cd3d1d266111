// The trigonal and hexagonal symmetry search (SEARCH_P3P6, P3P6, and RINT once P3P6 was given).
#include <array>
#include <string>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"
#include "src/niggli.h"
#include "src/search_hkl.h"
#include "src/search_hkl/symm_internal.h"

namespace SYMM_SEARCH {

P3P6Decision p3p6_decision(std::span<const float, 5> r, float ratio) {
    P3P6Decision d;
    const int ok = lowest(r);
    d.best = ok + 1;
    const float rmin = r[static_cast<std::size_t>(ok)];
    d.possible[static_cast<std::size_t>(ok)] = true;
    for (int i = 0; i < 5; ++i) {
        if (i == ok) continue;
        const std::size_t u = static_cast<std::size_t>(i);
        if (relative_distance(r[u], rmin) > ratio) d.any_worse = true;
        else d.possible[u] = true;
    }
    return d;
}

}  // namespace SYMM_SEARCH

namespace {

using namespace GLOBAL_VARIABLES;

struct P3P6Row {
    const char* symbol;
    const char* system;
};
constexpr std::array<P3P6Row, 5> kGroups{{{"P -3", "trigonal"},
                                          {"P -3 1 m", "trigonal"},
                                          {"P -3 m 1", "trigonal"},
                                          {"P 6/m", "hexagonal"},
                                          {"P 6/m m m", "hexagonal"}}};

}  // namespace

bool SEARCH_P3P6_SYMMETRY() {
    using namespace SYMM_SEARCH;
    const float ratio = SEARCH_P3P6_CRITERIA[0];
    if (DETAILS_ON_SCREEN) SYMM_SEARCH::write_cell_and_ratio(ratio);
    if (!KEYWORD_FILE) {
        IO_MODULE::REFUSE_FRAMED("  !! FILE keyword mandatory for the Rint calculation procedure !!");
        return false;
    }
    const std::string system = STRINGS_MODULE::L_CASE(UNIT_CELL.SYSTEM_NAME);
    if (!base::equal_trim(system, "hexagonal") && !base::equal_trim(system, "trigonal")) {
        IO_MODULE::REFUSE_FRAMED("  !! Crystal system has to be hexagonal or trigonal for SEARCH_P3P6 routine !!");
        return false;
    }
    // The groups tried have their unique axis along c: on a cell whose unique axis is a or b
    // they would be merged on the wrong reflections.
    if (const int unique = METRIC_UNIQUE_AXIS(UNIT_CELL.PARAM); unique == 1 || unique == 2) {
        IO_MODULE::REMARK_FRAMED(std::string("  !! The unique axis of the cell is ") + (unique == 1 ? "a" : "b") +
                                     ": SEARCH_P3P6 tries groups whose unique axis is c !!");
        return false;
    }
    // Without a cell or a wavelength no group can be merged: said once, not per group.
    if (!rint_inputs_given()) return false;
    std::array<float, 5> r{};
    {
        const GroupKeeper keep;
        for (std::size_t i = 0; i < kGroups.size(); ++i) {
            r[i] = 100.0f;
            if (!build_candidate(kGroups[i].symbol)) continue;
            r[i] = merged_rint("P3P6", "no_out", "");
            IO_MODULE::WRITE_INFO(base::blanks(8).append(" Rint : ").append(base::fmt_F(r[i], 6, 2)));
            IO_MODULE::WRITE_INFO("");
        }
    }
    const P3P6Decision d = p3p6_decision(r, ratio);
    if (!d.any_worse) {
        IO_MODULE::REMARK("   >> No obvious hexagonal or trigonal symmetry !! [criteria : " + base::fmt_F(ratio, 6, 2) +
                              "]");
        IO_MODULE::WRITE_INFO("      The right point group is probably the most symmetrical one.");
        return true;
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO_NO_ADVANCE("    Possible symmetries deduced from Rint values:");
    for (std::size_t i = 0; i < kGroups.size(); ++i) {
        if (!d.possible[i]) continue;
        IO_MODULE::WRITE_INFO("");
        // The group field keeps its 12 columns: the mark of the last line stands in one column.
        IO_MODULE::WRITE_INFO_NO_ADVANCE(std::string("      . ")
                                             .append(base::pad(kGroups[i].system, 14))
                                             .append(" :    Laue group: ")
                                             .append(base::pad(kGroups[i].symbol, 12)));
    }
    IO_MODULE::WRITE_INFO(" <<<<");
    return true;
}
