// The Rietveld control file of the current structure, in the single-pattern and the
// multi-pattern layout (CREATE_PCR_FILE).
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/create_CFL.h"
#include "src/create_CFL/file_lines.h"
#include "src/create_CFL/pcr_layout.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/space_group.h"
#include "src/write_debug.h"
#include "src/write_mod.h"
#include "zanf/CellMetrics_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;
using namespace CREATE_CFL_MODULE;
using namespace PATTERN_PROFILE_MODULE;

constexpr std::string_view kIsoCodesSingle = "                       0.00     0.00     0.00     0.00     0.00";
constexpr std::string_view kCodes17 = "                 0.00     0.00     0.00     0.00     0.00";
constexpr std::string_view kIsoTail = "   0   0   0    0";
constexpr std::string_view kAnisoTail = "   0   0   2    0";
constexpr std::string_view kAnisoBiso = "     0.00 ";
constexpr std::string_view kSpaceGroupTail = "             <--Space group symbol";

// The choices of one run.
struct PcrRun {
    bool multi = false;
    bool supercell = false;  // the model's atoms are the supercell's
    int jobtyp = 0;
    int nprof = 5;
    int nb_atom_eff = 0;
    PATTERN_PARAMETERS pattern;
    PROFILE_PARAMETERS profile;
    // The file carries the symbol alone: the atoms in its table's origin.
    TableOriginAtoms atoms{false};
};

bool is_h(int i) { return base::trim_view(ATOM_TYP(i)) == "H"; }

// The text before the first "_" and the text from the last "_" on; a label without "_" is
// kept whole.
std::string supercell_label(std::string_view label) {
    const std::string t = base::strip(label);
    const std::size_t first = t.find('_');
    if (first == std::string::npos) return t;
    return t.substr(0, first) + t.substr(t.rfind('_'));
}

// The supercell store as the atoms of the P 1 model being written, each with the occupancy of
// its site (the writer of the supercell's files puts the model back afterwards).
void take_supercell() {
    const int n = std::min({NB_ATOMS_SUPERCELL, MAX_SUPERCELL_ATOMS, static_cast<int>(AT_LABEL.size()),
                            static_cast<int>(AT_TYP.size()), static_cast<int>(AT_COORD.size()),
                            static_cast<int>(AT_BISO.size()), static_cast<int>(AT_OCC.size())});
    NB_ATOM = std::max(n, 0);
    for (int i = 1; i <= NB_ATOM; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        ATOM_LABEL(i) = AT_LABEL[k];
        ATOM_TYP(i) = base::cut(AT_TYP[k], 8);
        ATOM_COORD(i) = AT_COORD[k];
        ATOM_BISO(i) = AT_BISO[k];
        ATOM_OCC(i) = AT_OCC[k];
    }
}

void add_F(std::string& line, float v, int w, int d) {
    line += ' ';
    line += base::fmt_F_whole(v, w, d, base::NumberLayout::column);
}

// The Occ column: the site's share (occupancy x m / M), with five decimals when they give it,
// else with six, as the instruction file writes an occupancy (1/48 is 0.020833, not 0.02083,
// which reads back as an occupancy of 0.99984).
std::string occ_text(float occ) {
    const std::string six = base::fmt_F_whole(occ, 8, 6, base::NumberLayout::free);
    return six.back() == '0' ? base::fmt_F_whole(occ, 8, 5, base::NumberLayout::column) : six;
}

// Label and species. A label that fills its 8 columns gets one blank before the species, so
// that the two stay apart; a supercell label has two blanks before it.
void atom_head(std::string& line, int i, bool supercell) {
    const std::string label = supercell ? base::cut(supercell_label(ATOM_LABEL(i)), 8) : base::cut(ATOM_LABEL(i), 8);
    line += base::pad(label, 8);
    if (supercell)
        line += "  ";
    else if (base::len_trim(label) == 8)
        line += ' ';
    line += base::pad(base::cut(ATOM_TYP(i), 8), 8);
}

void atom_block(FileLines& out, const PcrRun& run) {
    std::string line;
    for (int i = 1; i <= NB_ATOM; ++i) {
        if (PCR_NO_H && is_h(i)) continue;
        const float occ = written_occupancy(i);
        // Supercell atoms have no displacement tensor of their own.
        const bool aniso = !run.supercell && !ATOM_LIST_ISO && base::trim_view(ATOM_ADP_TYPE(i)) == "aniso";
        line.clear();
        atom_head(line, i, run.supercell);
        for (const float x : run.atoms.coord(i)) add_F(line, x, 8, 5);
        if (!aniso) {
            add_F(line, ATOM_BISO(i), 8, 5);
            line += ' ' + occ_text(occ);
            line += kIsoTail;
            out.add(line);
            out.add(run.multi ? kCodes17 : kIsoCodesSingle);
            continue;
        }
        line += kAnisoBiso;
        line += occ_text(occ);
        line += kAnisoTail;
        out.add(line);
        out.add(kCodes17);
        const CellMetrics_Tools::Adp6 beta = CellMetrics_Tools::U_To_Beta(ATOM_ADP_ANISO(i), LIBRARY_CELL);
        line = "   ";
        for (const float b : beta) add_F(line, b, 8, 5);
        out.add(line);
        line = "   ";
        for (int k = 0; k < 6; ++k) add_F(line, 0.0f, 8, 2);
        out.add(line);
    }
}

bool row_wanted(PcrWhen when, const PcrRun& run, bool titled) {
    switch (when) {
        case PcrWhen::always: return true;
        case PcrWhen::mpo_clear: return !PCR_MPO;
        case PcrWhen::mpo_set: return PCR_MPO;
        case PcrWhen::ref_clear: return !PCR_REFINEMENT;
        case PcrWhen::ref_set: return PCR_REFINEMENT;
        case PcrWhen::atoms: return run.nb_atom_eff != 0;
        case PcrWhen::no_atoms: return run.nb_atom_eff == 0;
        case PcrWhen::pv: return run.nprof == 5;
        case PcrWhen::tch: return run.nprof == 7;
        case PcrWhen::title: return titled;
        case PcrWhen::no_title: return !titled;
    }
    return false;
}

// "Phase #1:" stands for a blank title and for one that begins with ten "#".
std::string phase_name() {
    const std::string title = base::trim(base::cut(MAIN_TITLE, 80));
    if (title.empty() || base::starts_with(title, "##########")) return "Phase #1:";
    return title;
}

std::string space_group_line(const PcrRun& run) {
    const std::string symbol = run.supercell ? std::string("P 1") : base::trim(base::cut(SPG.HM_SYMBOL, 20));
    return symbol + std::string(kSpaceGroupTail);
}

void add_profile_values(std::string& line, const PcrRun& run) {
    const PROFILE_PARAMETERS& p = run.profile;
    const float pv[] = {p.U, p.V, p.W, p.ETA1};
    const float tch[] = {p.U, p.V, p.W, p.X, p.Y, p.Z};
    if (run.nprof == 5)
        for (const float v : pv) add_F(line, v, 10, 6);
    else
        for (const float v : tch) add_F(line, v, 10, 6);
}

void add_range(std::string& line, const PcrRun& run) {
    base::append_F(line, run.pattern.XMIN, 10, 4);
    base::append_F(line, run.pattern.STEP, 10, 4);
    base::append_F(line, run.pattern.XMAX, 10, 4);
}

void add_cell(std::string& line) {
    for (const float v : UNIT_CELL.PARAM) add_F(line, v, 10, 6);
}

// The row's texts with its numbers between them: the layout tables give the order.
std::string single_row(const PcrRow& r, const PcrRun& run) {
    const auto t = [&](int k) { return std::string_view(r.text[static_cast<std::size_t>(k)]); };
    std::string line;
    const float wave = pattern_wavelength();
    switch (r.no) {
        case 3:
            base::append_I(line, run.jobtyp, 4);
            base::append_I(line, run.nprof, 4);
            line += t(0);
            return line;
        case 9:
            base::append_F(line, wave, 9, 6);
            base::append_F(line, wave, 9, 6);
            line += t(0);
            base::append_F(line, run.pattern.CTHM, 6, 3);
            line += t(1);
            base::append_F(line, run.pattern.RPOLAR, 6, 3);
            line += t(2);
            return line;
        case 12:
            line = t(0);
            add_range(line, run);
            line += t(1);
            return line;
        case 20:
            base::append_F(line, run.pattern.BACKGROUND, 12, 3);
            line += t(0);
            return line;
        case 25: return phase_name();
        case 28:
            base::append_I(line, run.nb_atom_eff, 4);
            line += t(0);
            base::append_I(line, run.nprof, 4);
            line += t(1);
            return line;
        case 29: return space_group_line(run);
        case 35:
            base::append_F(line, run.pattern.SCALE, 10, 6);
            if (run.nprof == 5) base::append_F(line, run.profile.ETA0, 10, 5);
            line += t(0);
            return line;
        case 38:
            add_profile_values(line, run);
            line += t(0);
            return line;
        case 41: add_cell(line); return line;
        default: return std::string(t(0));
    }
}

std::string multi_row(const PcrRow& r, const PcrRun& run) {
    const auto t = [&](int k) { return std::string_view(r.text[static_cast<std::size_t>(k)]); };
    std::string line;
    const float wave = pattern_wavelength();
    switch (r.no) {
        case 7:
            base::append_I(line, run.jobtyp, 4);
            base::append_I(line, run.nprof, 4);
            line += t(0);
            return line;
        case 15:
            base::append_F(line, wave, 9, 6);
            base::append_F(line, wave, 9, 6);
            line += t(0);
            return line;
        case 16: return line;
        case 20:
            add_range(line, run);
            line += t(0);
            return line;
        case 32: return phase_name();
        case 35:
            base::append_I(line, run.nb_atom_eff, 4);
            line += t(0);
            return line;
        case 39:
            line = t(0);
            base::append_I(line, run.nprof, 4);
            base::append_I(line, run.jobtyp, 4);
            line += t(1);
            return line;
        case 43: return base::trim(base::cut(SPG.HM_SYMBOL, 20)) + std::string(t(0));
        case 48:
            base::append_F(line, run.pattern.SCALE, 10, 6);
            if (run.nprof == 5) base::append_F(line, run.profile.ETA0, 10, 5);
            line += t(0);
            return line;
        case 51:
            add_profile_values(line, run);
            line += run.nprof == 5 ? t(0) : t(1);
            return line;
        case 54: add_cell(line); return line;
        default: return std::string(t(0));
    }
}

}  // namespace

void CREATE_PCR_FILE(std::string_view file_name, std::string_view extension) {
    (void)extension;  // the kind names neither the file nor anything in it
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "create_PCR_file");
    if (NOTHING_TO_WRITE("CREATE_PCR")) return;
    PcrRun run;
    run.multi = PCR_MULTI_PATTERN;
    run.supercell = WRITING_SUPERCELL;
    // The supercell's atoms are written in P 1; any other file names the group by its number.
    if (!run.supercell && SYMBOL_ALONE_MISSES_THE_GROUP("CREATE_PCR")) return;

    // The pattern and profile of the beam; the pattern simulation goes on with them.
    run.pattern = BEAM_X_RAYS ? (BEAM_SYNCHROTRON ? S_PATTERN : X_PATTERN) : N_PATTERN;
    const bool pv = base::cut(PROFILE_FUNCTION, 2) == "PV";
    run.nprof = pv ? 5 : 7;
    CURRENT_PATTERN = run.pattern;
    if (pv) {
        CURRENT_PROFILE = BEAM_X_RAYS ? X_PROFILE : N_PROFILE;
        run.profile = CURRENT_PROFILE;
    } else {
        CURRENT_PROFILE_TCH = BEAM_X_RAYS ? X_PROFILE_TCH : N_PROFILE_TCH;
        run.profile = CURRENT_PROFILE_TCH;
    }
    run.jobtyp = run.pattern.JOB_TYPE - (PCR_REFINEMENT ? 2 : 0);

    if (run.supercell) take_supercell();
    // The supercell's atoms are written in P 1, whose origin is anywhere.
    run.atoms = TableOriginAtoms(!run.supercell);
    run.nb_atom_eff = NB_ATOM;
    if (PCR_NO_H)
        for (int i = 1; i <= NB_ATOM; ++i) run.nb_atom_eff -= is_h(i) ? 1 : 0;

    const std::string name = run.supercell ? std::string(file_name) : output_name_from_input(file_name, "", ".pcr");
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) return;
    const bool titled = phase_name() != "Phase #1:";
    FileLines out(ECHO_CREATED_FILE);
    out.reserve(4096 + static_cast<std::size_t>(std::max(NB_ATOM, 0)) * 300);
    const std::vector<PcrRow>& rows = run.multi ? PCR_MULTI_ROWS : PCR_SINGLE_ROWS;
    const int atom_row = run.multi ? 45 : 32;
    for (const PcrRow& r : rows) {
        if (!row_wanted(r.when, run, titled)) continue;
        if (r.no == atom_row) {
            atom_block(out, run);
            continue;
        }
        out.add(run.multi ? multi_row(r, run) : single_row(r, run));
        if (r.no == 1 && !run.multi) out.show(".........");
    }
    out.show(".........");

    if (!write_whole_file(name, out.text())) return;
    run.atoms.report_created("   >> " + name +
                              (run.multi ? " file (multipattern format) has been created." : " file has been created."));
}
