// The atom-site loops of the output CIF: banner, loop header and rows of the atom sites,
// the anisotropic displacement loop, and the short loop of the molecular viewer.
#include <string>
#include <string_view>

#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/atome_mod/atom_names.h"
#include "src/create_CIF.h"
#include "src/create_CIF/sections.h"
#include "src/mirvante_mod.h"

using namespace GLOBAL_VARIABLES;

namespace {

void out(std::string_view line) { WRITE_CIF(CIF_MODULE::CIF_UNIT, line); }

bool anisotropic(int i) { return base::equal_trim(ATOM_ADP_TYPE(i), "aniso"); }

int atoms() { return NB_ATOM < ATOM_LABEL.size() ? NB_ATOM : ATOM_LABEL.size(); }

// A label or type symbol as one CIF value in its four columns; a longer one is written whole,
// so that two labels differing after the fourth character stay two labels.
void append_name(std::string& row, std::string_view text) { row += cif_label_value(text, 4); }

// Label, blank, type, blank and x, y, z: the first columns of an atom-site row. Every number
// of a row is written whole, apart from the one before it, however far a translation or a
// file took it: a field of asterisks, or two numbers joined, would break the loop.
std::string site_columns(int i, const std::vector<std::string>& label) {
    std::string row;
    append_name(row, label[static_cast<std::size_t>(i)]);
    row += ' ';
    append_name(row, ATOM_TYP(i));
    row += ' ';
    for (float x : ATOM_COORD(i)) base::append_F_free(row, x, 9, 5);
    return row;
}

}  // namespace

namespace CIF_SECTIONS {

void atoms_header(std::string_view) { WRITE_CIF_SECTION("ATOMIC TYPES, COORDINATES AND THERMAL PARAMETERS"); }

void atoms_header_loop(std::string_view) {
    // A loop needs rows: without atoms the items are left out.
    if (atoms() < 1) return;
    out("loop_");
    for (const char* name : {"_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x", "_atom_site_fract_y",
                             "_atom_site_fract_z", "_atom_site_U_iso_or_equiv", "_atom_site_adp_type",
                             "_atom_site_occupancy"}) {
        out(std::string("   ") + name);
    }
}

void atom(std::string_view) {
    const int last = atoms();
    const std::vector<std::string> label = ATOM_NAMES::cif_site_labels().name;
    for (int i = CIF_FIRST_ATOM < 1 ? 1 : CIF_FIRST_ATOM; i <= last; ++i) {
        std::string row = site_columns(i, label);
        base::append_F_free(row, ATOM_UEQ(i), 9, 5);
        row += anisotropic(i) ? " Uani " : " Uiso ";
        base::append_F_free(row, ATOM_OCC_PERC(i), 8, 5);
        out(row);
    }
}

void atoms_aniso_header(std::string_view) {
    const int last = atoms();
    bool any = false;
    for (int i = 1; i <= last && !any; ++i) any = anisotropic(i);
    if (!any) return;
    base::write_line(CIF_MODULE::CIF_UNIT, " ");
    out("loop_");
    for (const char* name : {"_atom_site_aniso_label", "_atom_site_aniso_U_11", "_atom_site_aniso_U_22",
                             "_atom_site_aniso_U_33", "_atom_site_aniso_U_23", "_atom_site_aniso_U_13",
                             "_atom_site_aniso_U_12"}) {
        out(std::string("     ") + name);
    }
}

void atoms_aniso(std::string_view) {
    const int last = atoms();
    const std::vector<std::string> label = ATOM_NAMES::cif_site_labels().name;
    for (int i = 1; i <= last; ++i) {
        if (!anisotropic(i)) continue;
        std::string row;
        append_name(row, label[static_cast<std::size_t>(i)]);
        // Stored U11, U22, U33, U12, U13, U23; the loop wants U23, U13, U12 last.
        const auto& u = ATOM_ADP_ANISO(i);
        for (std::size_t k : {0u, 1u, 2u, 5u, 4u, 3u}) base::append_F(row, u[k], 10, 5);
        out(row);
    }
}

void atoms_pymol(std::string_view) {
    if (atoms() < 1) return;
    out("loop_");
    for (const char* name : {"_atom_site_label", "_atom_site_type_symbol", "_atom_site_fract_x", "_atom_site_fract_y",
                             "_atom_site_fract_z"}) {
        out(name);
    }
    const int last = atoms();
    const std::vector<std::string> label = ATOM_NAMES::cif_site_labels().name;
    for (int i = 1; i <= last; ++i) out(site_columns(i, label));
}

}  // namespace CIF_SECTIONS
