// The report parameters from the archive CIF, read once into memory.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/kept_model.h"
#include "src/cif_text.h"
#include "src/create_report/report_state.h"
#include "src/create_report/report_tables.h"
#include "src/create_report/table_lines.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/write_debug.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools/CifScan.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace STRUCTURAL_REPORT_MODULE {

const std::string& CifTexts::operator()(std::string_view item) const {
    static const std::string unknown = "?";
    const auto it = text_.find(base::to_lower(item));
    return it == text_.end() ? unknown : it->second;
}

void CifTexts::set(std::string_view item, std::string_view value) {
    text_[base::to_lower(item)] = base::cut(base::trim(value), 256);
}

namespace {

constexpr std::size_t LINE_LENGTH = 256;

void read_error(const std::string& name) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE(" !! Error reading " + name + " file: no report is written !!");
    IO_MODULE::WRITE_INFO("");
}

// A line as the 256-character line buffer holds it.
std::string_view held(std::size_t i) {
    const std::string_view s = ARCHIVE_LINES[i];
    return s.substr(0, std::min(s.size(), LINE_LENGTH));
}

// The archive's scan (Text_Tools::Cif_Scan of ARCHIVE_LINES), made once it is read, and the
// block whose items the report takes (with what a global block without a structure gives it,
// Cif_Scan::gives_to).
std::optional<Text_Tools::Cif_Scan> ARCHIVE_SCAN;
std::size_t report_block = Text_Tools::Cif_Scan::none;

// The value of item k of the scan, as the scan reads it: on its line, on a later one over blank
// and comment lines, a text field (its lines shown on one, blank-separated), or its column in a
// loop's first row; quotes and a comment after it are none.
std::string item_value(std::size_t k) {
    const Text_Tools::Cif_Item item = ARCHIVE_SCAN->item(k);
    if (!item.text_field) return item.value;
    // The report shows a value on one line: a text of several lines is given whole on it.
    return Text_Tools::Cif_Text_On_One_Line(item.value);
}

// Text after the first ":" of a line, "" when it has none.
bool after_colon(std::string_view line, std::string& out) {
    const auto p = line.find(':');
    if (p == std::string_view::npos) return false;
    out = std::string(line.substr(p + 1));
    return true;
}

std::string first_word(std::string_view s) {
    const std::string t = base::adjustl(s);
    const auto b = t.find(' ');
    return base::trim(b == std::string::npos ? t : t.substr(0, b));
}

void set_inversion_law() {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) TWIN_MATRIX[r][c] = r == c ? -1.0f : 0.0f;
}

void diffractometer_text(std::string_view value) {
    const std::string upper = base::to_upper(value);
    for (const DeviceRow& row : DEVICE_TABLE) {
        bool hit = row.words.empty();
        for (const char* w : row.words) {
            if (row.contains ? upper.find(w) != std::string::npos : base::starts_with(value, w)) hit = true;
        }
        if (hit) {
            ARCHIVE_DEVICE.DIFFRACTOMETER_TEXT = std::string(row.model) + " (" + row.maker + ")";
            return;
        }
    }
}

int item_row(std::string_view field);

// The operators of item k of the scan, an operator name: its loop's rows (its names and rows
// wherever they stand, over blank and comment lines), or the one operator of a name written
// with its value.
void operator_loop(std::size_t item) {
    using GLOBAL_VARIABLES::N_OP;
    using GLOBAL_VARIABLES::OP_STRING;
    N_OP = 0;
    ARCHIVE_OP_IDS.clear();
    std::vector<std::string> ops, ids;
    const Text_Tools::Cif_Scan_Name& name = ARCHIVE_SCAN->names()[item];
    if (name.loop != Text_Tools::Cif_Scan::none) {
        const Text_Tools::Cif_Loop loop = ARCHIVE_SCAN->read_loop(name.loop);
        int xyz = loop.column("_space_group_symop_operation_xyz");
        if (xyz < 0) xyz = loop.column("_symmetry_equiv_pos_as_xyz");
        int id = loop.column("_space_group_symop_id");
        if (id < 0) id = loop.column("_symmetry_equiv_pos_site_id");
        const std::size_t width = loop.names.size();
        for (std::size_t r = 0; r < loop.rows() && xyz >= 0; ++r) {
            ops.push_back(loop.values[r * width + static_cast<std::size_t>(xyz)]);
            ids.push_back(id >= 0 ? loop.values[r * width + static_cast<std::size_t>(id)] : std::to_string(r + 1));
        }
    } else {
        const std::string op = item_value(item);
        if (!op.empty()) {
            ops.push_back(op);
            ids.push_back("1");
        }
    }
    for (std::size_t k = 0; k < ops.size(); ++k) {
        if (N_OP == 192) {
            IO_MODULE::REMARK(" !! More than 192 symmetry operators in " + base::trim(GLOBAL_VARIABLES::ARCHIVE_CIF) +
                                  ": the first 192 are used");
            break;
        }
        ARCHIVE_OP_IDS.push_back(ids[k]);
        OP_STRING(++N_OP) = base::strip(ops[k]);
    }
    if (ARCHIVE_ITEMS.TEXT("_space_group_name_h-m_alt") == "?" && N_OP > 0) {
        std::vector<std::string> gens(OP_STRING.begin(), OP_STRING.begin() + N_OP);
        SpaceGroup_Tools::Set_SpaceGroup("", GLOBAL_VARIABLES::SPG, std::span<const std::string>(gens), N_OP, "GEN");
        ARCHIVE_ITEMS.TEXT.set("_space_group_name_h-m_alt", base::cut(GLOBAL_VARIABLES::SPG.HM_SYMBOL, 20));
        ARCHIVE_ITEMS.TEXT.set("_space_group_crystal_system", base::cut(GLOBAL_VARIABLES::SPG.CRYS_SYSTEM, 12));
    }
}

// The acquisition block from its "# Software" line; i is left on its last line.
void acquisition_block(std::size_t& i) {
    using GLOBAL_VARIABLES::ACQ_LINE;
    int n = 1;
    ACQ_LINE(1) = base::cut(base::substr_from(held(i), 2), 80);
    while (i + 1 < ARCHIVE_LINES.size() && !base::is_blank(held(i + 1))) {
        const std::string line = base::cut(base::substr_from(held(++i), 2), 80);
        if (n == 50) continue;  // the block is read to its end
        ACQ_LINE(++n) = line;
        std::string rest;
        if ((line.find("Mean rotation speed    :") != std::string::npos || line.find("Rotation speed") != std::string::npos) &&
            after_colon(line, rest))
            ROTATION_SPEED_TEXT = base::strip(rest);
        if (line.find("Total exposition time") != std::string::npos && after_colon(line, rest))
            EXPOSURE_TIME_TEXT = base::strip(rest);
    }
    GLOBAL_VARIABLES::ACQ_LINES_NB = n;
}

// One item line; returns false on a line that cannot be read.
// The item table's row of each name (from 1).
int item_row(std::string_view field) {
    static const std::unordered_map<std::string, int> rows = [] {
        std::unordered_map<std::string, int> m;
        for (std::size_t r = 0; r < ITEM_TABLE.size(); ++r)
            for (const char* name : ITEM_TABLE[r].names) m.emplace(name, static_cast<int>(r) + 1);
        return m;
    }();
    const auto it = rows.find(base::to_lower(field));
    return it == rows.end() ? 0 : it->second;
}

// The number that stands from `at` up to the "P" (or the ")") that ends it, or empty.
std::string number_before_p(std::string_view v, std::size_t at) {
    const std::size_t p = v.find_first_of("P)", at);
    if (p == std::string_view::npos) return {};
    const std::string number = base::trim(v.substr(at, p - at));
    float x = 0.0f;
    if (number.empty() || base::read_free(number, x) != 0) return {};
    return number;
}

// a and b of the SHELXL scheme "w=1/[\s^2^(Fo^2^)+(aP)^2^+bP]" wherever it stands in the text
// ("calc " or anything else before it); b is "?" for a scheme without its bP term. A text
// that holds no such scheme is taken as a whole for a, b "?".
void weighting_terms(std::string_view v) {
    ARCHIVE_ITEMS.WEIGHTING_A = std::string(v);
    ARCHIVE_ITEMS.WEIGHTING_B = "?";
    const std::size_t fo = v.find("(Fo^2^)+(");
    if (fo == std::string_view::npos) return;
    const std::size_t a_at = fo + 9;
    const std::string a = number_before_p(v, a_at);
    if (a.empty()) return;
    ARCHIVE_ITEMS.WEIGHTING_A = a;
    const std::size_t square = v.find("P)^2^", a_at);
    if (square == std::string_view::npos) return;
    const std::size_t plus = square + 5;
    if (plus < v.size() && v[plus] == '+') {
        const std::string b = number_before_p(v, plus + 1);
        if (!b.empty()) ARCHIVE_ITEMS.WEIGHTING_B = b;
    }
}

// Item k of the scan, a name of the report's block or of a block that gives to it: what the item
// table makes of it.
void take_item(std::size_t k) {
    const std::string_view raw_field = ARCHIVE_SCAN->names()[k].name;
    const int row = item_row(raw_field);
    if (row == 0) return;
    const std::string field = base::to_lower(raw_field);
    switch (row) {
        case 4:
            if (ARCHIVE_ITEMS.TEXT("_space_group_crystal_system") == "?")
                ARCHIVE_ITEMS.TEXT.set("_space_group_crystal_system", item_value(k));
            return;
        case 5:
            if (ARCHIVE_ITEMS.TEXT("_space_group_name_h-m_alt") == "?")
                ARCHIVE_ITEMS.TEXT.set("_space_group_name_h-m_alt", item_value(k));
            return;
        case 6: ARCHIVE_ITEMS.TEXT.set("_space_group_it_number", item_value(k)); return;
        case 7: return;
        case 8: operator_loop(k); return;
        case 13: ARCHIVE_ITEMS.TEXT.set("_diffrn_reflns_av_uneti/neti", item_value(k)); return;
        case 15: {
            const std::string v = item_value(k);
            ARCHIVE_ITEMS.TEXT.set(field, v);
            MACROS_MODULE::GET_VALUE_ESD(v, FLACK_VALUE, FLACK_ESD);
            return;
        }
        case 17: {
            const std::string v = item_value(k);
            ARCHIVE_ITEMS.TEXT.set(field, v);
            weighting_terms(base::trim(v));
            return;
        }
        case 20: {
            const std::string v = item_value(k);
            ARCHIVE_DEVICE.TEXT.set(field, v);
            diffractometer_text(v);
            return;
        }
        case 21:
        case 29: ARCHIVE_DEVICE.TEXT.set(field, item_value(k)); return;
        case 22: {
            const std::string v = item_value(k);
            ARCHIVE_ITEMS.TEXT.set(field, v);
            if (!base::starts_with(v, "?")) H_TREATMENT_GIVEN = true;
            return;
        }
        // The colour and the shape as every value: a "#" inside a word stays in it, a comment after
        // a blank is none.
        case 26: ARCHIVE_ITEMS.TEXT.set(field, item_value(k)); return;
        case 28: SQUEEZE_APPLIED = true; return;
        case 30:
            if (field == "_geom_bond_publ_flag") ARCHIVE_ITEMS.GEOM_BOND_LOOP = true;
            if (field == "_geom_angle_publ_flag") ARCHIVE_ITEMS.GEOM_ANGLE_LOOP = true;
            if (field == "_geom_torsion_publ_flag") ARCHIVE_ITEMS.GEOM_TORSION_LOOP = true;
            if (field == "_geom_hbond_publ_flag") ARCHIVE_ITEMS.GEOM_HBOND_LOOP = true;
            return;
        default: ARCHIVE_ITEMS.TEXT.set(field, item_value(k)); return;
    }
}

// The report's block holds the item of name k of the scan, under one of its names: the rows of the
// item table that list one item's current and older names count as one.
bool report_block_holds(std::size_t k) {
    const Text_Tools::Cif_Scan& scan = *ARCHIVE_SCAN;
    const std::string_view name = scan.names()[k].name;
    static constexpr int kOneItemRows[] = {4, 5, 6, 7, 8, 13};
    const int row = item_row(name);
    if (std::find(std::begin(kOneItemRows), std::end(kOneItemRows), row) == std::end(kOneItemRows))
        return scan.find(name, report_block) != Text_Tools::Cif_Scan::none;
    for (const char* other : ITEM_TABLE[static_cast<std::size_t>(row - 1)].names)
        if (scan.find(other, report_block) != Text_Tools::Cif_Scan::none) return true;
    return false;
}

// One line outside the text fields: the block it opens, and the items that stand on it (each
// as the scan reads it, wherever it stands on the line); false on a line that cannot be read.
bool item_line(std::size_t i) {
    const std::string_view line = Text_Tools::Cif_Left_Adjusted(held(i));
    // The line buffer holds no blank to end the first word.
    if (line.find_first_of(" \t") == std::string_view::npos && line.size() >= LINE_LENGTH) return false;
    const Text_Tools::Cif_Scan& scan = *ARCHIVE_SCAN;
    const std::size_t b = scan.block_of_line(i);
    if (b != Text_Tools::Cif_Scan::none && b == report_block && scan.blocks()[b].opened && scan.blocks()[b].line == i) {
        // The block whose items the report takes names it (a global block when it holds the
        // structure, or when the file holds no other).
        ARCHIVE_BLOCK_NAME = base::trim(scan.blocks()[b].name);
        SAMPLE_ID = ARCHIVE_BLOCK_NAME;
    }
    const auto [from, to] = scan.names_on_line(i);
    for (std::size_t k = from; k < to; ++k) {
        // A block that gives to the report's (a global one without a structure) gives only the
        // items the report's block lacks under each of their names, wherever it stands.
        const std::size_t block = scan.names()[k].block;
        if (block == report_block || (scan.gives_to(block, report_block) && !report_block_holds(k))) take_item(k);
    }
    return true;
}

bool instruction_line(std::string_view line);

// The comment-head and refinement-instruction tests of one line; true when the line is done.
bool comment_and_instruction_line(std::size_t& i) {
    const std::string_view line = held(i);
    if (line[0] != '#') return instruction_line(line);
    std::string rest;
    if (base::starts_with(line, "#  CIF produced by WinGX routine")) WINGX_CIF = true;
    if (base::starts_with(line, "# Date of experiment") || base::starts_with(line, "# Date of diffraction experiment")) {
        if (after_colon(line, rest)) {
            EXPERIMENT_DATE = base::cut(rest, 48);
            const int l = base::len_trim(EXPERIMENT_DATE);
            if (l > 0 && EXPERIMENT_DATE[l - 1] == '#') EXPERIMENT_DATE = EXPERIMENT_DATE.substr(0, l - 1);
        }
    } else if (base::starts_with(line, "# Proposer")) {
        if (after_colon(line, rest)) PROPOSER = base::cut(rest, 64);
    } else if (base::starts_with(line, "# TOLVA ID")) {
        if (after_colon(line, rest)) TOLVA_ID = base::cut(first_word(rest), 16);
    } else if (base::starts_with(line, "# Sample ID")) {
        if (after_colon(line, rest)) SAMPLE_ID = base::cut(first_word(rest), 64);
    }
    // The solvent results do not depend on the acquisition setting.
    if (base::starts_with(line, "# Solvent Accessible Volume =")) {
        SOLVENT_VOLUME_LINE = std::string(line);
        base::read_free(line.substr(line.find('=') + 1), SOLVENT_VOLUME);
        return true;
    }
    if (base::starts_with(line, "# Electrons Found in S.A.V. =")) {
        SOLVENT_ELECTRONS_LINE = std::string(line);
        base::read_free(line.substr(line.find('=') + 1), SOLVENT_ELECTRONS);
        return true;
    }
    if (GLOBAL_VARIABLES::Report_acq && base::starts_with(line, "# Software")) acquisition_block(i);
    return true;
}

// The refinement-instruction tests of a line that is no comment; false: the line goes on.
bool instruction_line(std::string_view line) {
    if (base::starts_with(line, "TWIN")) {
        TWIN_INSTRUCTION = true;
        float m[9];
        if (base::read_free_array(base::substr_from(line, 6), m, 9) != 0) {
            set_inversion_law();
        } else {
            for (int k = 0; k < 9; ++k) TWIN_MATRIX[k / 3][k % 3] = m[k];
        }
    }
    if (base::starts_with(line, "BASF")) base::read_free(base::substr_from(line, 6), TWIN_BASF);
    const auto first = line.find_first_not_of(' ');
    if (first != std::string_view::npos && line[first] == 'H') {
        std::string packed;
        for (const char c : line.substr(first, 16))
            if (c != ' ') packed.push_back(c);
        if (base::starts_with(packed, "HKLF5")) TWIN_HKLF5 = true;
        if (base::starts_with(packed, "HKLF4")) TWIN_HKLF4 = true;
    }
    if (TWIN_BASF > -9.0f) {
        TWINNED = true;
        if (!TWIN_INSTRUCTION) {
            TWIN_INSTRUCTION = true;
            set_inversion_law();
        }
    }
    return false;
}

bool read_archive(const std::string& name) {
    release_archive();
    const auto found = base::resolve_existing(name);
    if (!found) return false;
    std::ifstream in(*found, std::ios::binary);
    if (!in) return false;
    // The whole file in one buffer of its size, the lines as views into it: no heap string
    // per line, so that a large embedded reflection file costs little beyond its own size.
    std::error_code failed;
    const auto known = std::filesystem::file_size(*found, failed);
    const std::size_t size = failed ? 0 : static_cast<std::size_t>(known);
    ARCHIVE_TEXT.resize(size);
    in.read(ARCHIVE_TEXT.data(), static_cast<std::streamsize>(size));
    const auto got = static_cast<std::size_t>(in.gcount());
    ARCHIVE_TEXT.resize(got);
    // A file whose size is not known beforehand (or that grew meanwhile) is read on to its end.
    if (got == size) {
        char chunk[1 << 16];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
            ARCHIVE_TEXT.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    ARCHIVE_LINES = split_lines(ARCHIVE_TEXT);
    return !in.bad();
}

}  // namespace

std::vector<std::string_view> report_block_lines() {
    if (!ARCHIVE_SCAN || report_block == Text_Tools::Cif_Scan::none) return ARCHIVE_LINES;
    // The lines before the first block (the banner of the program that wrote the file), then the
    // block's own.
    const Text_Tools::Cif_Scan_Block& b = ARCHIVE_SCAN->blocks()[report_block];
    const auto at = [](std::size_t k) { return ARCHIVE_LINES.begin() + static_cast<std::ptrdiff_t>(k); };
    const std::size_t head = ARCHIVE_SCAN->blocks().front().opened ? ARCHIVE_SCAN->blocks().front().line : 0;
    std::vector<std::string_view> lines(at(0), at(std::min(head, b.opened ? b.line : 0)));
    lines.insert(lines.end(), at(b.opened ? b.line : 0), at(b.end_line));
    return lines;
}

void release_archive() {
    ARCHIVE_SCAN.reset();
    std::vector<std::string_view>().swap(ARCHIVE_LINES);
    std::string().swap(ARCHIVE_TEXT);
}

void share_archive_items() {
    struct Shared {
        const char* item;
        std::string* field;
        bool device;
    };
    static const Shared shared[] = {
        {"_chemical_formula_moiety", &GLOBAL_VARIABLES::CIF_PARAMETER.chemical_formula_moiety, false},
        {"_chemical_formula_sum", &GLOBAL_VARIABLES::CIF_PARAMETER.chemical_formula_sum, false},
        {"_chemical_formula_weight", &GLOBAL_VARIABLES::CIF_PARAMETER.chemical_formula_weight, false},
        {"_space_group_crystal_system", &GLOBAL_VARIABLES::CIF_PARAMETER.space_group_crystal_system, false},
        {"_space_group_name_h-m_alt", &GLOBAL_VARIABLES::CIF_PARAMETER.space_group_name_H_M_alt, false},
        {"_cell_length_a", &GLOBAL_VARIABLES::CIF_PARAMETER.cell_length_a, false},
        {"_cell_length_b", &GLOBAL_VARIABLES::CIF_PARAMETER.cell_length_b, false},
        {"_cell_length_c", &GLOBAL_VARIABLES::CIF_PARAMETER.cell_length_c, false},
        {"_cell_angle_alpha", &GLOBAL_VARIABLES::CIF_PARAMETER.cell_angle_alpha, false},
        {"_cell_angle_beta", &GLOBAL_VARIABLES::CIF_PARAMETER.cell_angle_beta, false},
        {"_cell_angle_gamma", &GLOBAL_VARIABLES::CIF_PARAMETER.cell_angle_gamma, false},
        {"_cell_volume", &GLOBAL_VARIABLES::CIF_PARAMETER.cell_volume, false},
        {"_cell_formula_units_z", &GLOBAL_VARIABLES::CIF_PARAMETER.cell_formula_units_Z, false},
        {"_cell_measurement_reflns_used", &GLOBAL_VARIABLES::CIF_PARAMETER.cell_measurement_reflns_used, false},
        {"_cell_measurement_theta_min", &GLOBAL_VARIABLES::CIF_PARAMETER.cell_measurement_theta_min, false},
        {"_cell_measurement_theta_max", &GLOBAL_VARIABLES::CIF_PARAMETER.cell_measurement_theta_max, false},
        {"_diffrn_reflns_number", &GLOBAL_VARIABLES::CIF_PARAMETER.diffrn_reflns_number, false},
        {"_reflns_number_total", &GLOBAL_VARIABLES::CIF_PARAMETER.reflns_number_total, false},
        {"_diffrn_reflns_av_r_equivalents", &GLOBAL_VARIABLES::CIF_PARAMETER.diffrn_reflns_av_R_equivalents, false},
        {"_diffrn_reflns_av_sigmai/neti", &GLOBAL_VARIABLES::CIF_PARAMETER.diffrn_reflns_av_sigmaI_netI, false},
        {"_diffrn_reflns_av_uneti/neti", &GLOBAL_VARIABLES::CIF_PARAMETER.diffrn_reflns_av_unetI_netI, false},
        {"_refine_ls_number_parameters", &GLOBAL_VARIABLES::CIF_PARAMETER.refine_ls_number_parameters, false},
        {"_refine_ls_number_restraints", &GLOBAL_VARIABLES::CIF_PARAMETER.refine_ls_number_restraints, false},
        {"_refine_ls_abs_structure_flack", &GLOBAL_VARIABLES::CIF_PARAMETER.refine_ls_abs_structure_Flack, false},
        {"_refine_ls_wr_factor_gt", &GLOBAL_VARIABLES::CIF_PARAMETER.refine_ls_wR_factor_gt, false},
        {"_refine_ls_r_factor_gt", &GLOBAL_VARIABLES::CIF_PARAMETER.refine_ls_R_factor_gt, false},
        {"_refine_ls_r_factor_all", &GLOBAL_VARIABLES::CIF_PARAMETER.refine_ls_R_factor_all, false},
        {"_refine_ls_wr_factor_ref", &GLOBAL_VARIABLES::CIF_PARAMETER.refine_ls_wR_factor_ref, false},
        {"_refine_ls_goodness_of_fit_ref", &GLOBAL_VARIABLES::CIF_PARAMETER.refine_ls_goodness_of_fit_ref, false},
        {"_refine_ls_weighting_details", &GLOBAL_VARIABLES::CIF_PARAMETER.refine_ls_weighting_details, false},
        {"_reflns_number_gt", &GLOBAL_VARIABLES::CIF_PARAMETER.reflns_number_gt, false},
        {"_refine_diff_density_max", &GLOBAL_VARIABLES::CIF_PARAMETER.refine_diff_density_max, false},
        {"_refine_diff_density_min", &GLOBAL_VARIABLES::CIF_PARAMETER.refine_diff_density_min, false},
        {"_refine_diff_density_rms", &GLOBAL_VARIABLES::CIF_PARAMETER.refine_diff_density_rms, false},
        {"_diffrn_measurement_device_type", &GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.diffrn_measurement_device_type, true},
        {"_diffrn_detector", &GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.diffrn_detector, true},
        {"_computing_structure_refinement", &GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.computing_structure_refinement, true},
        {"_diffrn_ambient_temperature", &GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.diffrn_ambient_temperature, true},
        {"_diffrn_radiation_type", &GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.diffrn_radiation_type, true},
        {"_diffrn_radiation_probe", &GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.diffrn_radiation_probe, true},
        {"_diffrn_radiation_source", &GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.diffrn_radiation_source, true},
        {"_diffrn_radiation_monochromator", &GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.diffrn_radiation_monochromator, true},
        {"_diffrn_radiation_wavelength", &GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength, true},
        {"_refine_ls_hydrogen_treatment", &GLOBAL_VARIABLES::CIF_PARAMETER.refine_ls_hydrogen_treatment, false},
        {"_diffrn_reflns_theta_min", &GLOBAL_VARIABLES::CIF_PARAMETER.diffrn_reflns_theta_min, false},
        {"_diffrn_reflns_theta_max", &GLOBAL_VARIABLES::CIF_PARAMETER.diffrn_reflns_theta_max, false},
        {"_diffrn_reflns_limit_h_min", &GLOBAL_VARIABLES::CIF_PARAMETER.diffrn_reflns_limit_h_min, false},
        {"_diffrn_reflns_limit_h_max", &GLOBAL_VARIABLES::CIF_PARAMETER.diffrn_reflns_limit_h_max, false},
        {"_diffrn_reflns_limit_k_min", &GLOBAL_VARIABLES::CIF_PARAMETER.diffrn_reflns_limit_k_min, false},
        {"_diffrn_reflns_limit_k_max", &GLOBAL_VARIABLES::CIF_PARAMETER.diffrn_reflns_limit_k_max, false},
        {"_diffrn_reflns_limit_l_min", &GLOBAL_VARIABLES::CIF_PARAMETER.diffrn_reflns_limit_l_min, false},
        {"_diffrn_reflns_limit_l_max", &GLOBAL_VARIABLES::CIF_PARAMETER.diffrn_reflns_limit_l_max, false},
        {"_exptl_crystal_size_max", &GLOBAL_VARIABLES::CIF_PARAMETER.exptl_crystal_size_max, false},
        {"_exptl_crystal_size_mid", &GLOBAL_VARIABLES::CIF_PARAMETER.exptl_crystal_size_mid, false},
        {"_exptl_crystal_size_min", &GLOBAL_VARIABLES::CIF_PARAMETER.exptl_crystal_size_min, false},
        {"_exptl_crystal_colour", &GLOBAL_VARIABLES::CIF_PARAMETER.exptl_crystal_colour, false},
        {"_diffrn_measured_fraction_theta_max", &GLOBAL_VARIABLES::CIF_PARAMETER.diffrn_measured_fraction_theta_max, false},
        {"_exptl_absorpt_coefficient_mu", &GLOBAL_VARIABLES::CIF_PARAMETER.exptl_absorpt_coefficient_mu, false},
        {"_exptl_absorpt_correction_t_min", &GLOBAL_VARIABLES::CIF_PARAMETER.exptl_absorpt_correction_T_min, false},
        {"_exptl_absorpt_correction_t_max", &GLOBAL_VARIABLES::CIF_PARAMETER.exptl_absorpt_correction_T_max, false},
        {"_diffrn_source_voltage", &GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.diffrn_source_voltage, true},
        {"_diffrn_source_current", &GLOBAL_VARIABLES::CIF_PARAMETER_DEVICE.diffrn_source_current, true},
    };
    for (const Shared& s : shared) *s.field = s.device ? ARCHIVE_DEVICE.TEXT(s.item) : ARCHIVE_ITEMS.TEXT(s.item);
}

bool GET_CIF_PARAMETERS() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "get_CIF_parameter");
    const std::string name = base::trim(ARCHIVE_CIF);
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
    // The message names the missing file; the report is refused, the session goes on and
    // nothing of it changes: the CIF items the session writes stay those of its own files.
    if (!exists) {
        if (DEBUG_MODE) WRITE_DEBUG_PROC(" " + name + " file is missing !", " ");
        return false;
    }
    SQUEEZE_APPLIED = TWINNED = TWIN_HKLF4 = TWIN_HKLF5 = TWIN_INSTRUCTION = false;
    TWIN_BASF = -9999.0f;
    // Nothing of an earlier file may stand for this one's group, operators or solvent.
    ARCHIVE_ITEMS.TEXT.set("_space_group_crystal_system", "?");
    ARCHIVE_ITEMS.TEXT.set("_space_group_name_h-m_alt", "?");
    N_OP = 0;
    ARCHIVE_OP_IDS.clear();
    SOLVENT_VOLUME = 0.0f;
    SOLVENT_ELECTRONS = 0;
    SOLVENT_VOLUME_LINE.clear();
    SOLVENT_ELECTRONS_LINE.clear();
    ARCHIVE_DEVICE.TEXT.set("_diffrn_radiation_wavelength", "?");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("   CIF archive: " + name);
    if (!read_archive(name)) {
        read_error(name);
        release_archive();
        return false;
    }
    if (!cif_text_check(ARCHIVE_TEXT, name)) {
        release_archive();
        return false;
    }
    // A file that holds no data block (not read, or no CIF at all) gives no report.
    ARCHIVE_SCAN.emplace(ARCHIVE_LINES);
    report_block = ARCHIVE_SCAN->structure_block();
    const auto& blocks = ARCHIVE_SCAN->blocks();
    const bool data_block = std::any_of(blocks.begin(), blocks.end(), [](const auto& b) { return b.opened; });
    if (!data_block) {
        IO_MODULE::REFUSE_FRAMED("  !! " + name + " holds no CIF data block: no report written !!");
        release_archive();
        return false;
    }
    // What the items read before a line that cannot be read set in the session's own records
    // (the block name, the group of the operators, the acquisition lines) is given back.
    STRUCTURE_READ::KeptValues session(CIF_BLOCK_NAME, SPG, ACQ_LINE, ACQ_LINES_NB);
    // A text field's lines are its text (the embedded instruction file is read for its
    // twin cards), never an item: a note that names one sets nothing.
    for (std::size_t i = 0; i < ARCHIVE_LINES.size(); ++i) {
        const std::string_view line = held(i);
        if (base::is_blank(line)) continue;
        if (comment_and_instruction_line(i)) continue;
        if (ARCHIVE_SCAN->in_text_field(i)) continue;
        if (!item_line(i)) {
            read_error(name);
            session.put_back();
            release_archive();
            return false;
        }
    }
    share_archive_items();
    return true;
}

}  // namespace STRUCTURAL_REPORT_MODULE
