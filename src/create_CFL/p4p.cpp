// The P4P parameter file of the current cell, orientation matrix and source
// (CREATE_P4P_FILE).
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/create_CFL.h"
#include "src/create_CFL/file_lines.h"
#include "src/create_CFL/pcr_tidy_p4p.h"
#include "src/editor.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "zanf/Text_Tools.h"

using namespace GLOBAL_VARIABLES;

namespace {

// The anodes of the SOURCE line, in the order of X_TARGET.
constexpr std::array<std::string_view, 7> kAnodes = {"AG", "MO", "CU", "NI", "CO", "FE", "CR"};

struct Abbreviation {
    std::string_view head;
    std::string_view text;
};
constexpr std::array<Abbreviation, 7> kSystems = {{{"TRICLI", "tricl"},
                                                   {"MONOCL", "monocl"},
                                                   {"TETRAG", "tetra"},
                                                   {"TRIGON", "trig"},
                                                   {"ORTHOR", "ortho"},
                                                   {"HEXAGO", "hexa"},
                                                   {"CUBIC", "cubic"}}};

void add_cell(std::string& line, const std::array<float, 6>& p, float volume) {
    for (const float v : p) base::append_F(line, v, 10, 4);
    line += ' ';
    line += base::fmt_F_whole(volume, 10, 3, base::NumberLayout::column);
}

// The CELL line of the cell in use. A value the data-collection file gave (its text kept with
// the cell) is written at the digits it was given, so that the matrix written beside it, which a
// reader checks against the cell within those digits, is taken again; four decimals would claim
// a cell ten times finer than the file's, and the matrix would read as one of another cell.
std::string cell_line() {
    const CIF_PARAMETER_RECORD& p = CIF_PARAMETER;
    const std::array<const std::string*, 6> texts = {&p.cell_length_a,    &p.cell_length_b,   &p.cell_length_c,
                                                     &p.cell_angle_alpha, &p.cell_angle_beta, &p.cell_angle_gamma};
    std::string line = "CELL   ";
    for (std::size_t i = 0; i < 6; ++i) {
        const float v = UNIT_CELL.PARAM[i];
        std::string text = base::trim(*texts[i]);
        const std::size_t open = text.find('(');
        if (open != std::string::npos) text.erase(open);
        float given = 0.0f;
        const bool same = !text.empty() && text.size() <= 9 && text.find_first_of("eE") == std::string::npos &&
                          Text_Tools::Cif_Number(text, given) &&
                          std::abs(given - v) <= rounding_of_number_text(text) &&
                          rounding_of_number_text(text) >= 0.00005f;
        if (same)
            line += std::string(10 - text.size(), ' ') + text;
        else
            base::append_F(line, v, 10, 4);
    }
    line += ' ';
    line += base::fmt_F_whole(UNIT_CELL.VOLUME, 10, 3, base::NumberLayout::column);
    return line;
}

// "?" stands for a value the settings left empty.
std::string given(std::string_view value) {
    const std::string t = base::trim(value);
    return t.empty() ? std::string("?") : t;
}

std::string source_line() {
    const std::string code = base::to_upper(base::cut(EXPERIMENT.X_RAY_TARGET, 2));
    for (std::size_t k = 0; k < kAnodes.size(); ++k) {
        if (code != kAnodes[k]) continue;
        const WAVELENGTH_MODULE::X_TARGET_RECORD& anode = WAVELENGTH_MODULE::X_TARGET(static_cast<int>(k) + 1);
        const float mean_ka = (2.0f * anode.ka1 + anode.ka2) / 3.0f;
        std::string line = "SOURCE " + code + "  ";
        base::append_F(line, mean_ka, 10, 5);
        base::append_F(line, anode.ka1, 10, 5);
        base::append_F(line, anode.ka2, 10, 5);
        return line + "  2.000  " + given(CIF_PARAMETER_DEVICE.diffrn_source_voltage) + "    " +
               given(CIF_PARAMETER_DEVICE.diffrn_source_current);
    }
    return {};
}

// The console line of the staff list: system, lattice, cell and volume.
void lab_user_line() {
    const std::string system = base::to_upper(base::trim(UNIT_CELL.SYSTEM_NAME));
    std::string abbreviation;
    for (const Abbreviation& a : kSystems)
        if (base::starts_with(system, a.head)) {
            abbreviation = a.text;
            break;
        }
    std::string line = base::pad(abbreviation, 6);
    if (base::starts_with(abbreviation, "tricl"))
        line += "      ";
    else
        line += "  " + std::string(1, base::char_at(UNIT_CELL.LATTICE, 1)) + "   ";
    add_cell(line, UNIT_CELL.PARAM, UNIT_CELL.VOLUME);
    base::console::write_line("   ");
    base::console::write_line("  " + base::trim(line));
}

}  // namespace

namespace CREATE_CFL_MODULE {

std::string p4p_file_name(std::string_view sample_job, std::string_view hkl_file) {
    std::string sample = base::trim(sample_job);
    for (char& c : sample)
        if (c == '/') c = '_';
    const std::string hkl = base::file_part(base::trim(hkl_file));
    const std::size_t dot = hkl.find('.');
    return sample + "_" + (dot == std::string::npos ? std::string() : hkl.substr(0, dot)) + ".P4P";
}

}  // namespace CREATE_CFL_MODULE

void CREATE_P4P_FILE() {
    using namespace CREATE_CFL_MODULE;
    const std::string name = p4p_file_name(SAMPLE_JOB, HKL_FILE);
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) return;
    FILENAME_OUT.P4P = name;
    const std::string job = base::trim(SAMPLE_JOB);
    const std::string date = base::trim(HEADER_DATE_OF_EXPERIMENT);

    FileLines out(false);
    out.add(date == "?" ? "FILEID " + job : "FILEID " + job + std::string(10, ' ') + date);
    out.add("TITLE  Integration of " + job);
    out.add("CHEM   " + base::trim(MOLECULE.FORMULA));
    out.add(cell_line());
    std::string line = "CELLSD ";
    add_cell(line, UNIT_CELL.PARAM_ESD, CELL_VOLUME_HELD().esd);
    out.add(line);
    if (UB_MATRIX_KNOWN) {
        for (int k = 1; k <= 3; ++k) {
            line = "ORT" + std::to_string(k) + "   ";
            for (int j = 1; j <= 3; ++j) {
                // The decimals the matrix's file gave, as the cell's: a digit added would narrow
                // the margin its cell is checked with when the file is read back.
                const int d = decimals_of_rounding(
                    UB_MATRIX_ROUNDING[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(j - 1)]);
                line += ' ';
                base::append_F(line, UB_MATRIX(k, j), std::max(10, d + 3), d);
            }
            out.add(line);
        }
    }
    line = source_line();
    if (!line.empty()) out.add(line);
    out.add("BRAVAIS " + base::trim(UNIT_CELL.SYSTEM_NAME) + "     " + base::trim(UNIT_CELL.LATTICE));

    if (!write_whole_file(name, out.text())) return;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("    ==> " + name + " file has been created.");
    if (KEYWORD_EDIT_P4P) EDIT_A_FILE(name);
    if (!LAB_USER) return;
    lab_user_line();
    base::remove_file(name);
}
