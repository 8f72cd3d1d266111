// The model panels: modulation vector, Z, the formula unit, the formal charges and the
// library's cell metrics. The two library reports are captured on an in-memory unit, so no
// scratch file is made in the user's folder.
#include <cmath>
#include <algorithm>
#include <cstddef>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_build_settings.h"
#include "src/mirvante_dist.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"
#include "src/write_mod.h"
#include "src/write_mod/atoms.h"
#include "src/write_mod/files.h"
#include "src/write_mod/panels.h"
#include "zanf/BondValence_Tools.h"
#include "zanf/CellMetrics_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

constexpr int REPORT_UNIT = 22;
constexpr std::size_t REPORT_LINE_LENGTH = 256;

// Reads the report back from the start of the in-memory unit and closes it: each line cut to
// 256 characters and passed, after the prefix, without its trailing blanks. The status of
// the last read is left in IER.
void echo_report(const std::string& prefix) {
    base::rewind_unit(REPORT_UNIT);
    std::string line;
    while ((IER = base::read_line(REPORT_UNIT, line)) == 0)
        IO_MODULE::WRITE_INFO(prefix + base::trim(base::cut(line, REPORT_LINE_LENGTH)));
    base::close_unit(REPORT_UNIT);
}

// The library atom list rebuilt from the current atom arrays, when it does not hold them
// (a model read from a PCR or ACE file, or atoms typed): same atoms, same order, with the
// fields the connectivity calculation gives its list (the occupancy as the site's share of
// the cell, MULT over the general multiplicity).
void fill_library_atoms() {
    Atom_Tools::Allocate_Atom_List(std::max(NB_ATOM, 0), LIBRARY_ATOMS);
    const float general = static_cast<float>(std::max(SPG.GENERAL_MULTIPLICITY, 1));
    for (int i = 1; i <= NB_ATOM && i <= static_cast<int>(LIBRARY_ATOMS.ATOM.size()); ++i) {
        MODEL_ATOM_RECORD(i, general, LIBRARY_ATOMS.ATOM[static_cast<std::size_t>(i - 1)]);
    }
}

void error_report(const std::string& message, std::string_view closing) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE(base::trim(message));
    IO_MODULE::WRITE_INFO(closing);
    IO_MODULE::WRITE_INFO("");
}

}  // namespace

namespace WRITE_MOD {
std::string formal_charges_credit() {
    return "   (formal charges of the ZANF bond-valence module, " + std::string(MIRVANTE_BUILD::AUTHOR) +
           ", version June 2026)";
}
}  // namespace WRITE_MOD

void WRITE_QVEC() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_QVEC");
    IO_MODULE::WRITE_INFO("");
    WRITE_MOD::write_message("  > Modulation wave vector Qvec = " + base::fmt_F(QVEC(1), 6, 2) + base::fmt_F(QVEC(2), 6, 2) +
                             base::fmt_F(QVEC(3), 6, 2));
    IO_MODULE::WRITE_INFO("");
}

namespace {
// The Z in use as the panels show it: a whole number as it stands, a Z that is not whole (one
// derived from a file's sites, or that of a smaller cell) with its decimals, since every number
// of the panels is computed from it.
bool whole_z() { return std::fabs(Z_UNIT - std::nearbyint(Z_UNIT)) < 1.0e-4f; }
}  // namespace

void WRITE_ZUNIT_FEATURES() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_Zunit_features");
    if (!ON_SCREEN) return;
    IO_MODULE::WRITE_INFO("");
    WRITE_MOD::write_message("  > Z unit number of molecular unit) = " +
                             (whole_z() ? base::fmt_F_whole(static_cast<float>(MOLECULE.Z_UNIT), 3, 0, base::NumberLayout::free)
                                        : base::fmt_F_whole(Z_UNIT, 6, 2, base::NumberLayout::free)));
    IO_MODULE::WRITE_INFO("");
}

void WRITE_MOLECULAR_FEATURES() {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "write_molecular_features");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("    >> Molecular features:");
    IO_MODULE::WRITE_INFO("");
    WRITE_MOD::write_message("    . formula                                     : " + base::trim(MOLECULE.FORMULA));
    if (!whole_z() && Z_UNIT > 0.0f)
        WRITE_MOD::write_message("    . number of formula units                     : " + base::fmt_F_whole(Z_UNIT, 6, 2, base::NumberLayout::free));
    else if (MOLECULE.Z_UNIT != 0)
        WRITE_MOD::write_message("    . number of formula units                     : " + base::fmt_I_whole(MOLECULE.Z_UNIT, 3));
    if (base::char_at(MOLECULE.CONTENT, 1) != '?')
        WRITE_MOD::write_message("    . content                                     : " + base::trim(MOLECULE.CONTENT));
    WRITE_MOD::write_message("    . weight                                      : " + base::fmt_F_whole(MOLECULE.WEIGHT, 8, 2, base::NumberLayout::free));
    if (MOLECULE.DENSITY > 0.01f)
        WRITE_MOD::write_message("    . density                                     : " +
                                 base::fmt_F_whole(MOLECULE.DENSITY, 9, 3, base::NumberLayout::free));
    if (MOLECULE.NB_ELECTRONS != 0)
        WRITE_MOD::write_message("    . total number of electrons in the molecule   : " +
                                 base::fmt_I_whole(MOLECULE.NB_ELECTRONS, 6));
    IO_MODULE::WRITE_INFO("");
}

void WRITE_FORMAL_CHARGES() {
    if (!KEYWORD_READ_CIF && !KEYWORD_READ_INS && !KEYWORD_READ_PCR && !KEYWORD_READ_ACE) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("  Please provide crystal structure from .CIF, .INS or .PCR file");
        IO_MODULE::WRITE_INFO("");
        return;
    }
    // The list must hold the current atoms: a PCR or ACE model, or an earlier structure, is
    // replaced by the atoms of the arrays, so that no charge is read past the list's count.
    if (!WRITE_MOD::library_atoms_match()) fill_library_atoms();
    const int count = std::min(NB_ATOM, static_cast<int>(LIBRARY_ATOMS.ATOM.size()));
    for (int i = 1; i <= count; ++i) LIBRARY_ATOMS.ATOM[static_cast<std::size_t>(i - 1)].MULT = ATOM_MULT(i);

    // The charge balance counts the atoms the cell holds: each site weighs its multiplicity
    // times its occupancy, as the cell content does. The search gets a copy whose occupancy
    // is that share of the cell, whatever form the reader left in the list (a CIF's site
    // occupancy, or the share itself), and the charges it finds go back to the list.
    Atom_Tools::Atom_Set weighed = LIBRARY_ATOMS;
    const float general = static_cast<float>(std::max(SPG.GENERAL_MULTIPLICITY, 1));
    for (int i = 1; i <= count; ++i)
        weighed.ATOM[static_cast<std::size_t>(i - 1)].OCC =
            static_cast<float>(ATOM_MULT(i)) * ATOM_OCC_PERC(i) / general;

    // A failure left by an earlier bond-valence calculation is not this search's failure.
    BondValence_Tools::Module_Error_State.Flag = false;
    const bool captured = base::open_memory_unit(REPORT_UNIT) == 0;
    BondValence_Tools::Assign_Formal_Charges(SPG, LIBRARY_CELL, weighed, 0.002f, captured ? REPORT_UNIT : -1);
    for (int i = 1; i <= count; ++i) {
        Atom_Tools::Atom_Record& a = LIBRARY_ATOMS.ATOM[static_cast<std::size_t>(i - 1)];
        const Atom_Tools::Atom_Record& w = weighed.ATOM[static_cast<std::size_t>(i - 1)];
        a.CHARGE = w.CHARGE;
        a.CHEM_SYMBOL = w.CHEM_SYMBOL;
        a.Z = w.Z;
    }
    if (captured && FORMAL_CHARGES_DETAILS)
        echo_report("");
    else
        base::close_unit(REPORT_UNIT);

    if (BondValence_Tools::Module_Error_State.Flag) {
        error_report(BondValence_Tools::Module_Error_State.Message, "=> PROGRAM FORMAL_CHARGES finished in error!");
        return;
    }
    if (BondValence_Tools::Charges_Error.Flag) {
        error_report(BondValence_Tools::Charges_Error.Message, " => PROGRAM FORMAL_CHARGES finished in error!");
        return;
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" => Formal Charges: ");
    if (!FORMAL_CHARGES_DETAILS) IO_MODULE::WRITE_INFO(WRITE_MOD::formal_charges_credit());
    IO_MODULE::WRITE_INFO("");
    for (int i = 1; i <= count; ++i) {
        const Atom_Tools::Atom_Record& a = LIBRARY_ATOMS.ATOM[static_cast<std::size_t>(i - 1)];
        WRITE_MOD::write_message("    " + base::pad(base::cut(a.LABEL, 4), 4) + ": " + base::fmt_F(a.CHARGE, 5, 2));
    }
    IO_MODULE::WRITE_INFO("");
}

void WRITE_CRYSTAL_CELL_XYZ() {
    CREATE_CELL_OBJECT();
    // The listing is made from a cell of its own in the chosen frame without uncertainties:
    // LIBRARY_CELL keeps the uncertainties that CREATE_CELL_OBJECT gave it.
    CellMetrics_Tools::Cell_Type cell;
    const CellMetrics_Tools::Vec3 lengths = {UNIT_CELL.PARAM[0], UNIT_CELL.PARAM[1], UNIT_CELL.PARAM[2]};
    const CellMetrics_Tools::Vec3 angles = {UNIT_CELL.PARAM[3], UNIT_CELL.PARAM[4], UNIT_CELL.PARAM[5]};
    const std::string frame(1, WRITE_MOD::frame_letter());
    CellMetrics_Tools::SET_CRYSTAL_CELL(lengths, angles, cell, frame);
    if (base::open_memory_unit(REPORT_UNIT) != 0) return;
    CellMetrics_Tools::Print_Cell_Metrics(cell, REPORT_UNIT);
    echo_report(" ");
}
