// The expert vocabulary summary.
#include "src/HELP/help_aliases.h"

namespace HELP_DATA {

namespace {
// EXPERT_HELP prints one console line per element, so the empty strings are the blank lines of the
// layout. The array takes its size from the list, and a line can be added without changing a
// count. Listing a word here gives it no help block: SEARCH_SYMM has one through the alias table,
// while WC has none and HELP_ON_LINE refuses it.
constexpr std::string_view EXPERT_LINES[] = {
    "",
    " > List of specific keywords (for experts only) :",
    "",
    "  . ABIN               :          adapt .INS file for squeezed data refinement with SHELX2014",
    "  . DEBUG              :          access to debug mode (mirvante_debug.txt)",
    "  . DEBUG_2            :          access to debug mode (level #2)",
    "  . DEBUG_3            :          access to debug mode (level #3)",
    "  . NO_DETAILS         :          condensed outputs without details",
    "  . SEARCH_SYMM        :          calculation of internal R values for different symmetry",
    "  . FIC                =          FILE import.cif",
    "  . FIT                =          FILE import_trans.hkl",
    "  . FSD                =          FILE import_shell_d.hkl",
    "  . FST                =          FILE import_shell_theta.hkl",
    "  . PDP                =          GEN_HKL theta_min=0. theta_max=120 pat",
    "  . PDP_Cu             =          GEN_HKL theta_min=0. theta_max=120 pat (Ka Cu radiation)",
    "  . SD7                =          SHELL d 0.77 7",
    "  . ST25               =          SHELL theta 2.5 25.",
    "  . GSG, SSG, SGG      =          SEARCH_GROUP get",
    "  . WC                 =          WRITE_CELL",
    "",
    " > List of expert options in mirvante.ini",
    "",
    "  . tarvelon_out  =               1/0",
    "  . debug_level_2 =               1/0",
    "  . debug_level_3 =               1/0",
    "",
};
}  // namespace

// The span takes its length from the array and points at static storage, so it stays valid for the
// whole run and the caller frees nothing.
std::span<const std::string_view> expert_help_lines() { return EXPERT_LINES; }

}  // namespace HELP_DATA
