// The atom list of the current model and its displacement-parameter analysis.
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "base/Fields.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/create_CIF.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_symm.h"
#include "src/space_group.h"
#include "src/therm.h"
#include "src/write_debug.h"
#include "src/write_mod.h"
#include "src/write_mod/files.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using WRITE_MOD::aw;

constexpr const char* NPD_COMMENT = "-> Matrix U non-positive definite!";

constexpr const char* HEAD_BISO =
    "         LABEL     NAME          x         y         z      Biso       Occ    Occ(%)   Mult";
constexpr const char* HEAD_UISO =
    "         LABEL     NAME          x         y         z      Uiso       Occ    Occ(%)   Mult";
constexpr const char* HEAD_IN_A = "         x(A)      y(A)      z(A)";
constexpr const char* HEAD_STOECH = "    Stoech.";
constexpr const char* HEAD_PLAIN = "   LABEL     NAME          x         y         z       Beq       Occ";

std::string adp_header() {
    if (ATOM_LIST_ISO) return "   NAME     LABEL    U_iso";
    return std::string("   NAME     LABEL    U_11      U_22      U_33      U_23      U_13      U_12") +
           "       <U1>      <U2>      <U3>  <U1>/<U3>";
}

bool pcr_source() { return KEYWORD_READ_PCR || INPUT_PCR; }

// What the listing takes from the model. While a transformation left the group or the atoms
// behind, the group is not these atoms' (a site's multiplicity from it on the new coordinates
// is another site's): the atoms are listed as with no group. Atoms left in the old cell have
// no position in angstrom on the cell held.
struct Form {
    bool group = KEYWORD_SPGR;
    bool in_a = ATOM_LIST_IN_A;
};

// The column header of the listing; empty when none is printed.
std::string column_header(const Form& form) {
    if (KEYWORD_WRITE_ADP) {
        if (ALL_ATOMS_ISOTROPIC) return "   NAME     LABEL    Ueq";
        return WRITE_ADP_DETAILS ? std::string() : adp_header();
    }
    if (!form.group) return form.in_a ? std::string(HEAD_PLAIN) + HEAD_IN_A : std::string(HEAD_PLAIN);
    if (pcr_source() || ATOM_ADP_MODE == 0) {
        if (form.in_a) return std::string(HEAD_BISO) + HEAD_IN_A;
        if (ATOM_LIST_ONLY) return std::string(HEAD_BISO) + HEAD_STOECH;
        return HEAD_BISO;
    }
    return form.in_a ? std::string(HEAD_UISO) + HEAD_IN_A : std::string(HEAD_UISO);
}

// Label and type at 4 characters each: 3X, A4, 5X, A4, 2X.
std::string names(int i) { return "   " + aw(ATOM_LABEL(i), 4) + "     " + aw(ATOM_TYP(i), 4) + "  "; }

void add_F(std::string& s, float v, int w, int d) { base::append_F(s, v, w, d); }

// The six values in the order U11, U22, U33, U23, U13, U12.
std::string six_values(int i) {
    const auto& u = ATOM_ADP_ANISO(i);
    std::string s;
    for (int k : {0, 1, 2, 5, 4, 3}) add_F(s, u[static_cast<std::size_t>(k)], 10, 5);
    return s;
}

struct Counts {
    int noh = 0, species = 0, npd = 0, ratios = 0;
    std::array<int, 4> stars{};  // four, three, two, one star
    float mean_u1_u3 = 0.0f, sto_total = 0.0f;
};

void print_rule() { IO_MODULE::WRITE_INFO("  " + std::string(80, '-')); }

void adp_line(int i, Counts& n) {
    const bool isotropic = base::trim_view(ATOM_ADP_TYPE(i)) == "isotr";
    if (isotropic || ATOM_LIST_ISO) {
        // With ISO only isotropic atoms are listed, each by its Ueq.
        if (ATOM_LIST_ISO) {
            if (isotropic) IO_MODULE::WRITE_INFO(base::trim(names(i) + base::fmt_F(ATOM_UEQ(i), 10, 5)));
            return;
        }
        if (!ALL_ATOMS_ISOTROPIC) {
            IO_MODULE::WRITE_INFO(base::trim(names(i) + "   Uiso = " + base::fmt_F(ATOM_UEQ(i), 10, 5)));
        } else if (!WRITE_ADP_DETAILS) {
            IO_MODULE::WRITE_INFO(base::trim(names(i) + base::fmt_F(ATOM_UEQ(i), 10, 5)));
        }
        return;
    }
    const std::string values = names(i) + six_values(i);
    if (WRITE_ADP_DETAILS) {
        IO_MODULE::WRITE_INFO("");
        print_rule();
        IO_MODULE::WRITE_INFO(base::trim(values));
        print_rule();
        IO_MODULE::WRITE_INFO("");
    }
    std::array<float, 3> rms{}, msd{};
    std::string comment;
    // One verdict on the tensor: the analysis's, which its detail block gives as well.
    CHECK_ADP(ATOM_ADP_ANISO(i), rms, msd, comment, WRITE_ADP_DETAILS);
    if (base::trim_view(comment) == NPD_COMMENT) ++n.npd;
    if (WRITE_ADP_DETAILS) {
        IO_MODULE::WRITE_INFO(adp_header());
        IO_MODULE::WRITE_INFO("");
    }
    if (!base::is_blank(comment)) {
        IO_MODULE::WRITE_INFO(base::trim(values + "   " + base::trim(comment)));
        return;
    }
    const float r = msd[0] / msd[2];
    const WRITE_MOD::AnisotropyMark mark = WRITE_MOD::anisotropy_mark(r);
    if (mark.star_class >= 0) ++n.stars[static_cast<std::size_t>(mark.star_class)];
    n.mean_u1_u3 += r;
    ++n.ratios;
    std::string line = values;
    for (float v : msd) {
        line += "  ";
        add_F(line, v, 8, 4);
    }
    line += "   ";
    add_F(line, r, 6, 2);
    IO_MODULE::WRITE_INFO(base::trim(line + mark.text));
}

void listing_line(int i, const Form& form, Counts& n) {
    const float adp_iso = ATOM_ADP_MODE == 0 ? ATOM_BISO(i) : ATOM_UEQ(i);
    const auto& x = ATOM_COORD(i);
    const bool in_a = form.in_a && KEYWORD_CELL;
    const auto& p = UNIT_CELL.PARAM;
    std::string angstrom;
    if (in_a) {
        angstrom = "   ";
        for (std::size_t k = 0; k < 3; ++k) add_F(angstrom, x[k] * p[k], 10, 5);
    }
    if (!form.group) {
        std::string line = names(i);
        for (float v : {x[0], x[1], x[2], adp_iso}) add_F(line, v, 10, 5);
        add_F(line, ATOM_OCC_PERC(i), 10, 4);
        IO_MODULE::WRITE_INFO(base::trim(line + angstrom));
        return;
    }
    ATOM_MULT(i) = SpaceGroup_Tools::Position_Multiplicity({x[0], x[1], x[2]}, SPG);
    const float occ_perc = ATOM_OCC_PERC(i);
    float occ = ATOM_OCC(i);
    // The occupancy factor is shown as the group gives it, and the model keeps its own: the
    // writers make theirs when they write.
    if (!(pcr_source() || ATOM_OCC_TYPE == 1)) occ = in_a ? site_share(x) : site_occupation_factor(i);
    std::string line = "   " + base::fmt_I(i, 3) + names(i);
    for (float v : {x[0], x[1], x[2], adp_iso, occ}) add_F(line, v, 10, 5);
    add_F(line, occ_perc, 10, 4);
    line += "   " + base::fmt_I(ATOM_MULT(i), 4);
    if (in_a) {
        line += angstrom;
    } else if (ATOM_LIST_ONLY) {
        const float sto = occ_perc * static_cast<float>(ATOM_MULT(i));
        n.sto_total += sto;
        add_F(line, sto, 10, 4);
    }
    IO_MODULE::WRITE_INFO(base::trim(line));
}

void count_line(const std::string& text, long long value) {
    IO_MODULE::WRITE_INFO(base::trim("   " + text + base::fmt_I(value, 6)));
}

void charge_totals() {
    if (!WRITE_MOD::library_atoms_match()) return;
    float positive = 0.0f, negative = 0.0f;
    for (int i = 0; i < NB_ATOM; ++i) {
        const auto& a = LIBRARY_ATOMS.ATOM[static_cast<std::size_t>(i)];
        const float m = static_cast<float>(a.MULT);
        if (a.CHARGE > 0.01f) {
            positive += m * a.CHARGE;
        } else {
            negative += m * std::abs(a.CHARGE);
        }
    }
    if (positive > 1e-5f)
        IO_MODULE::WRITE_INFO("    => Total positive charge per unit cell: " + base::fmt_F(positive, 12, 4));
    if (negative > 1e-5f) {
        IO_MODULE::WRITE_INFO("    => Total negative charge per unit cell: " + base::fmt_F(0.0f - negative, 12, 4));
        IO_MODULE::WRITE_INFO("");
    }
}

// The file of the current CIF target, as an absolute name; empty when no file is open on it.
std::string cif_target() {
    if (!base::unit_is_open(CIF_MODULE::CIF_UNIT)) return {};
    std::error_code ec;
    const auto path = std::filesystem::absolute(base::unit_file_name(CIF_MODULE::CIF_UNIT), ec);
    return ec ? std::string() : path.lexically_normal().string();
}

void warning(int count, const char* tail) {
    if (count == 0) return;
    IO_MODULE::WRITE_INFO("   ** Warning:     " + base::fmt_I(count, 4) + " atom" + (count != 1 ? "s" : "") + tail);
}

// The space-group report ends its CIF blocks with the atom list; it sits below this writer,
// so the writer sets itself as the report's list.
[[maybe_unused]] const bool space_group_lists_here = (ATOM_LIST_WRITER = WRITE_ATOM_LIST, true);

}  // namespace

namespace WRITE_MOD {

AnisotropyMark anisotropy_mark(float ratio) {
    if (ratio > 10.0f) return {"  ****", 0};
    if (ratio > 7.5f) return {"  ***", 1};
    if (ratio > 5.0f) return {"  **", 2};
    if (ratio > 2.5f) return {"  *", 3};
    return {"", -1};
}

bool library_atoms_match() {
    if (LIBRARY_ATOMS.N_ATOMS != NB_ATOM || LIBRARY_ATOMS.ATOM.size() < static_cast<std::size_t>(NB_ATOM)) return false;
    for (int i = 1; i <= NB_ATOM; ++i)
        if (!base::equal_trim(LIBRARY_ATOMS.ATOM[static_cast<std::size_t>(i - 1)].LABEL, base::cut(ATOM_LABEL(i), 20)))
            return false;
    return true;
}

}  // namespace WRITE_MOD

void WRITE_ATOM_LIST() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_atoms_list");
    // Tensors left in the old cell are analysed with the cell held: WRITE_ADP computes nothing
    // from them, as every keyword that computes from the atoms with the cell.
    if (KEYWORD_WRITE_ADP && ATOMS_IN_THE_OLD_CELL() && ATOMS_LEFT_BEHIND("WRITE_ADP")) return;
    // While the group cannot follow, what it gives (the sites' multiplicities, the occupancy
    // factors, formula and charges made from them) is said to be left out; the labels,
    // coordinates and displacements, which stay true, are listed.
    const bool old_cell = ATOMS_IN_THE_OLD_CELL();
    const bool left = LISTED_WITHOUT(old_cell ? "the atoms are listed in the cell before it, with no site multiplicity,"
                                                " formula or charge of the model"
                                              : "no site multiplicity, formula or charge of the model is listed");
    Form form;
    if (left) form.group = false;
    if (old_cell) form.in_a = false;
    IO_MODULE::WRITE_INFO_FRAMED("  > ATOMS LIST:");
    const std::string header = column_header(form);
    if (!header.empty()) IO_MODULE::WRITE_INFO(header);
    IO_MODULE::WRITE_INFO("");

    Counts n;
    if (form.group && (pcr_source() || ATOM_OCC_TYPE == 1) && NB_ATOM > 0) {
        const auto& x = ATOM_COORD(1);
        ATOM_MULT(1) = SpaceGroup_Tools::Position_Multiplicity({x[0], x[1], x[2]}, SPG);
    }
    // Every structure reader leaves the model's tensors as U_ij (the PCR reader turns its betas
    // into them), whatever file they came from: the analysis takes them so, and the kind flags
    // that it changes on its way are put back, as a listing changes nothing of the model.
    const THERM_RECORD remembered = THERM;
    const std::string requested = base::pad(base::to_lower(base::cut(ATOM_LIST_ONLY_TYPE, 4)), 4);

    for (int i = 1; i <= NB_ATOM; ++i) {
        const bool hydrogen = base::trim_view(ATOM_TYP(i)) == "H";
        if (hydrogen && ATOM_LIST_NO_H) continue;
        if (!hydrogen) ++n.noh;
        if (ATOM_LIST_ONLY) {
            if (base::pad(base::to_lower(base::cut(ATOM_TYP(i), 4)), 4) != requested) continue;
            ++n.species;
        }
        if (KEYWORD_WRITE_ADP) {
            THERM.U_IJ = true;
            THERM.B_IJ = THERM.BETA_IJ = false;
            adp_line(i, n);
        } else {
            listing_line(i, form, n);
        }
    }
    THERM = remembered;

    IO_MODULE::WRITE_INFO("");
    count_line("Total number of atomic sites              : ", NB_ATOM);
    count_line("Number of atomic sites (H atoms excluded) : ", n.noh);
    const std::string species = base::trim(ATOM_LIST_ONLY_TYPE);
    if (n.species != 0) count_line("Number of " + species + " sites                         : ", n.species);
    if (ATOM_LIST_ONLY && !left)
        count_line("Number of " + species + " atoms                         : ", base::trunc_int(n.sto_total));
    if (KEYWORD_READ_INS || KEYWORD_READ_CIF) GET_DIFFERENT_SPECIES();

    // The charges per cell count each site by the multiplicity the group gave it.
    if (!left) charge_totals();

    // The means are over the atoms whose ratio was taken.
    if (n.mean_u1_u3 > 1e-5f && n.ratios > 0) {
        const float count = static_cast<float>(n.ratios);
        IO_MODULE::WRITE_INFO("   Mean value for <U1>/<U3>           = " + base::fmt_F(n.mean_u1_u3 / count, 6, 2));
        IO_MODULE::WRITE_INFO("   Mean value for <U3>/<U1>           = " + base::fmt_F(count / n.mean_u1_u3, 6, 2));
    }
    IO_MODULE::WRITE_INFO("");

    warning(n.npd, " NPD ");
    warning(n.stars[0], " with <U1>/<U3> > 10. (****)");
    warning(n.stars[1], " with <U1>/<U3> > 7.5 (***)");
    warning(n.stars[2], " with <U1>/<U3> > 5.  (**)");
    warning(n.stars[3], " with <U1>/<U3> > 2.5 (*)");

    // No structure is written while a part is left behind (the output CIF holds none then).
    if (KEYWORD_ACTA && !left) {
        CIF_FIRST_ATOM = 1;
        // A CIF block may not repeat a data name: each loop goes once into the CIF it writes to
        // (the space-group report of a structure read and a later LST_ATOMS both list the atoms).
        const std::string target = cif_target();
        std::string& written = KEYWORD_WRITE_ADP ? WRITE_MOD::ANISO_LOOP_CIF : WRITE_MOD::ATOM_LOOP_CIF;
        if (target.empty() || target != written) {
            if (KEYWORD_WRITE_ADP) {
                WRITE_CIF_FILE("ATOMS_ANISO_HEADER");
                WRITE_CIF_FILE("ATOMS_ANISO");
            } else {
                WRITE_CIF_FILE("ATOMS_HEADER");
                WRITE_CIF_FILE("ATOMS_HEADER_LOOP");
                WRITE_CIF_FILE("ATOM");
                // An atom listed as Uani has its row in the aniso loop (the header and the
                // rows are left out when no atom is anisotropic).
                if (target.empty() || target != WRITE_MOD::ANISO_LOOP_CIF) {
                    WRITE_CIF_FILE("ATOMS_ANISO_HEADER");
                    WRITE_CIF_FILE("ATOMS_ANISO");
                    WRITE_MOD::ANISO_LOOP_CIF = target;
                }
            }
            written = target;
        }
    }
}
