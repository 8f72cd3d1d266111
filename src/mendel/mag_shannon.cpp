// MAG and SHAN: rows of the magnetic-ion tables and of the Shannon radii, chosen by label
// prefix, every field printed as stored.
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/atome_mod.h"
#include "src/mendel.h"
#include "src/mendel/data.h"
#include "src/mendel/listing_state.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace {

using MENDEL_DATA::print_line;

void literal(std::string_view text) { IO_MODULE::WRITE_INFO(text); }

// The three headers are fixed texts set to the spacing of the rows printed below, so a change of
// column in one must be made in the other.
constexpr std::string_view HEADER_3D = "   ion    ec    level   g       p_calc_g     S     p_calc_S   p_exp ";
constexpr std::string_view HEADER_4F = "   ion    ec     level    L    S    J      g        p       gJ ";
constexpr std::string_view HEADER_SHANNON = "    ion   ec     CN      SP    CR     IR ";

void table_header(std::string_view header) {
    literal("");
    literal(header);
    literal("");
}

}  // namespace

// Scans both magnetic-ion tables in full for the recorded label and prints each selected row under
// its table's header. A label may give rows from one table, from both or from neither.
void WRITE_MAG_LINES() {
    using namespace MAGNETIC_MODULE;
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_mag_lines");
    // The tables must be ready before the first row is read.
    ensure_mag_data();
    const std::string& label = GLOBAL_VARIABLES::MAG_ATOM_LABEL;
    int n_3d = 0;
    for (int i = 1; i <= MAG_ROWS; ++i) {
        const MAG_3D_RECORD& r = MAG_3D(i);
        if (!ion_selected(r.ION, label)) continue;
        // The header is printed with the first selected row, so a table without a match leaves no
        // empty heading. The same counter serves the test for no match at the end.
        if (++n_3d == 1) table_header(HEADER_3D);
        print_line("   " + r.ION + "   " + r.EC + "   " + r.LEVEL + "   " + r.G + "    " + "   " + r.P_CALC_G + "   " +
                   r.S + "    " + "     " + r.P_CALC_S + "     " + r.P_EXP);
    }
    int n_4f = 0;
    for (int i = 1; i <= MAG_ROWS; ++i) {
        const MAG_4F_RECORD& r = MAG_4F(i);
        if (!ion_selected(r.ION, label)) continue;
        if (++n_4f == 1) table_header(HEADER_4F);
        print_line("   " + r.ION + "   " + r.EC + "   " + r.LEVEL + "   " + r.L + "   " + r.S + "   " + r.J + "   " + r.G +
                   "   " + r.P + "   " + r.GJ);
    }
    // The refusal needs both counts at 0; a match in just one table is a normal result.
    if (n_3d == 0 && n_4f == 0) {
        // No ion of the tables has the name: the step gives nothing.
        literal("");
        IO_MODULE::REFUSE(" Please check the input magnetic atom (ex: Mn3+ and not Mn+3)");
        literal("");
    }
}

// Lists, for each recorded label, every Shannon row whose ion begins with it, and refuses a label
// that finds no row before going on to the next.
void WRITE_SHANNON_LINES() {
    using SHANNON_MODULE::SHANNON;
    if (GLOBAL_VARIABLES::DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_shannon_lines");
    if (!GLOBAL_VARIABLES::SHANNON_TABLE_SET) {
        SHANNON_MODULE::SET_SHANNON();
        // The flag is set only after the table has been filled, so later calls skip the filling
        // until the flag is cleared.
        GLOBAL_VARIABLES::SHANNON_TABLE_SET = true;
    }
    constexpr std::size_t LABEL_LENGTH = 4;
    int listed = 0;
    const int labels = GLOBAL_VARIABLES::NB_SHANNON_ATOM;
    for (int l = 1; l <= labels; ++l) {
        const std::string key = base::to_upper(base::cut(GLOBAL_VARIABLES::SHANNON_ATOM_LABEL(l), LABEL_LENGTH));
        // Only the first n characters are compared. The label fe gives the key FE with n = 2 and
        // takes every ion beginning with FE; the key C has n = 1 and so also takes ions beginning
        // with CA. A blank label has n = 0 and matches every row.
        const std::size_t n = static_cast<std::size_t>(base::len_trim(key));
        // listed runs on over all labels, so the count before this label is kept to tell whether
        // the label itself added any row.
        const int listed_before = listed;
        for (int i = 1; i <= SHANNON_MODULE::SHANNON_ROWS; ++i) {
            const SHANNON_MODULE::SHANNON_RECORD& r = SHANNON(i);
            if (base::pad(r.ION, LABEL_LENGTH).compare(0, n, key, 0, n) != 0) continue;
            // The header appears once for the whole listing, above the first row found for any
            // label.
            if (++listed == 1) {
                literal(HEADER_SHANNON);
                literal("");
            }
            print_line("   " + r.ION + "   " + r.EC + "   " + r.CN + "   " + r.SP + "  " +
                       base::fmt_F(static_cast<double>(r.CR), 7, 3) + base::fmt_F(static_cast<double>(r.IR), 7, 3));
        }
        // A name no ion of the table begins with gives no radius: said, the step not done.
        if (listed == listed_before) IO_MODULE::REFUSE("  !! " + base::trim(key) + ": no ion of this name in the Shannon radii table !!");
        literal("");
    }
}
