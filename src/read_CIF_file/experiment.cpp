// The experiment and refinement items of a structure CIF and the line count down to the
// cell volume.
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/cif_writing.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_CIF_file/cif_lines.h"
#include "src/read_CIF_file/model_sites.h"
#include "src/read_PCR.h"
#include "src/write_debug.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr std::size_t kEchoNameWidth = 48;

struct Reader {
    int unit;
    std::string source;  // the trimmed file name, for the echo lines

    void into(std::string_view item, std::string& field, std::size_t width = 256) const {
        GET_CHAMP_VALUE_NEW(unit, item, field, width, source);
    }
    // A number's text as the file writes its digits, without the quotes it may stand in: the
    // cell texts are written back and compared with the cell as numbers, and a quoted 90.00
    // is the same 90.00.
    void number_into(std::string_view item, std::string& field) const {
        into(item, field);
        field = std::string(Text_Tools::Cif_Value_Text(field));
    }
    // GET_CHAMP_VALUE: true for a usable value.
    bool value(std::string_view item, std::string& text) const {
        bool found = false;
        GET_CHAMP_VALUE(unit, item, text, found);
        return found;
    }
    void echo(std::string_view item, std::string_view text) const {
        if (EXTRACTED_CIF_ON_SCREEN) WRITE_EXTRACTED_CIF_PARAMETER(base::pad(item, kEchoNameWidth), source, text);
    }
};

// One crystal size: found with a number, it goes into SIZE(element) and the other field.
bool crystal_size(const Reader& r, std::string_view item, int element, float& dimension) {
    std::string text;
    float v = 0.0f;
    if (!r.value(item, text) || !Text_Tools::Cif_Number(text, v)) return false;
    CRYSTAL.SIZE[static_cast<std::size_t>(element - 1)] = v;
    dimension = v;
    r.echo(item, text);
    return true;
}

void crystal_panel() {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("    > Crystal features:");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("     . description : " + base::trim(CRYSTAL.CRYSTAL_DESCRIPTION));
    IO_MODULE::WRITE_INFO("     . color       : " + base::trim(CRYSTAL.CRYSTAL_COLOUR));
    IO_MODULE::WRITE_INFO("     . size min.   : " + base::fmt_F(CRYSTAL.SIZE[2], 6, 3));
    IO_MODULE::WRITE_INFO("     . size mid.   : " + base::fmt_F(CRYSTAL.SIZE[1], 6, 3));
    IO_MODULE::WRITE_INFO("     . size max.   : " + base::fmt_F(CRYSTAL.SIZE[0], 6, 3));
}

// The cell volume and its uncertainty from a value v(e), quoted or not; a value without "(...)"
// changes neither.
void volume_with_esd(std::string_view value) {
    float volume = 0.0f, esd = -1.0f;
    if (!Text_Tools::Cif_Number(value, volume, &esd) || esd < 0.0f) return;
    GIVE_CELL_VOLUME(volume, esd);
}

// "_refine_ls_abs_structure_details", kept from the first file that gives it: a value that is
// one CIF value as written, or a text field: ";", at most three of its text lines, each
// left-adjusted, and ";".
void abs_structure_details(const Reader& r) {
    std::string text;
    const bool found = r.value("_refine_ls_abs_structure_details", text);
    if (!found || base::trim(CIF_PARAMETER.ABS_STRUCTURE_DETAILS(1)) != "?") return;
    auto& lines = CIF_PARAMETER.ABS_STRUCTURE_DETAILS;
    ABS_STRUCTURE_DETAILS_NB = 1;
    if (cif_item_value(text) == base::trim(text)) {
        lines(1) = base::trim(base::cut(text, 256));
    } else {
        // The text of a text field, its lines joined with line ends.
        lines(1) = ";";
        for (std::size_t from = 0; from <= text.size() && ABS_STRUCTURE_DETAILS_NB < 4;) {
            std::size_t to = text.find('\n', from);
            if (to == std::string::npos) to = text.size();
            lines(++ABS_STRUCTURE_DETAILS_NB) = base::trim(base::adjustl(base::cut(text.substr(from, to - from), 256)));
            from = to + 1;
        }
        lines(++ABS_STRUCTURE_DETAILS_NB) = ";";
    }
    r.echo("_refine_ls_abs_structure_details", text);
}

// The cell content of the atom sites, species by species (their symbols as the sites give them,
// upper case).
SiteContent site_content() {
    GET_SFAC_UNIT();
    SiteContent c;
    for (int k = 1; k <= NB_ATOMS_TYPE; ++k) {
        c.type.push_back(base::to_upper(base::trim(SFAC.TYPE(k))));
        c.number.push_back(SFAC.NUMBER(k));
    }
    return c;
}

// The integer Z of the formula unit, which the density and the atom count of the cell use, as
// the Z keyword sets it.
void set_integer_z() { STRUCTURE_READ::take_z(Z_UNIT); }

// A file that gives a formula and no Z: Z is the atoms of the formula's species that the sites
// put in the cell, divided by the formula's counts of those species (hydrogen left out when
// other species match, as hydrogen atoms are often not in the model), rounded when within 0.05
// of a whole number. The formula's species then count what the sites hold, and a species
// without sites its formula count times Z. Nothing changes when no species matches.
void derive_z_from_sites(const SiteContent& sites) {
    std::vector<int> site_of(static_cast<std::size_t>(std::max(NB_ATOMS_TYPE, 0)), -1);
    float in_cell[2] = {0.0f, 0.0f}, in_formula[2] = {0.0f, 0.0f};  // [0] every species, [1] no hydrogen
    for (int k = 1; k <= NB_ATOMS_TYPE; ++k) {
        const std::string type = base::to_upper(base::trim(SFAC.TYPE(k)));
        for (std::size_t j = 0; j < sites.type.size(); ++j) {
            if (sites.type[j] != type) continue;
            site_of[static_cast<std::size_t>(k - 1)] = static_cast<int>(j);
            for (int pass = 0; pass < 2; ++pass) {
                if (pass == 1 && (type == "H" || type == "D")) continue;
                in_cell[pass] += sites.number[j];
                in_formula[pass] += STO(k);
            }
            break;
        }
    }
    const int pass = in_formula[1] > 0.0f ? 1 : 0;
    if (in_formula[pass] <= 0.0f || in_cell[pass] <= 0.0f) return;
    float z = in_cell[pass] / in_formula[pass];
    const float whole = static_cast<float>(base::nint(z));
    if (whole >= 1.0f && std::abs(z - whole) <= 0.05f) z = whole;
    Z_UNIT = z;
    KEYWORD_ZUNIT = true;
    set_integer_z();
    STRUCTURE_READ::file_gave_z();
    for (int k = 1; k <= NB_ATOMS_TYPE; ++k) {
        const int j = site_of[static_cast<std::size_t>(k - 1)];
        SFAC.NUMBER(k) = j >= 0 ? sites.number[static_cast<std::size_t>(j)] : STO(k) * Z_UNIT;
    }
    GET_CONTENT();
    if (ON_SCREEN) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  > No \"_cell_formula_units_Z\": Z derived from the atom sites and \"_chemical_formula_sum\": " +
                              base::strip(base::fmt_F(Z_UNIT, 8, 2)));
    }
}

}  // namespace

void INPUT_CIF::read_input_experiment(int unit) {
    INPUT_EXPERIMENT.clear();
    for (const char* item : kInputExperimentItems) {
        std::string value;
        bool found = false;
        GET_CHAMP_CIF_TEXT(unit, item, value, found);
        const std::string v = base::strip(value);
        if (found && !v.empty() && v != "?" && v != ".") INPUT_EXPERIMENT[item] = v;
    }
}

void NUMBER_LINES_VQ(std::string_view file_name, int& count) {
    constexpr int kUnit = 61;
    count = 0;
    IER = base::open_unit(kUnit, std::string(base::trim_view(file_name)), base::OpenMode::Old);
    if (IER != 0) return;
    std::string_view line;
    while ((IER = base::read_line_view(kUnit, line)) == 0) {
        ++count;
        if (base::starts_with(line, "_cell_volume")) break;
    }
    base::close_unit(kUnit);
}

CifFormula READ_CIF_INPUT_FILE_VQ(int CIF_UNIT, std::string_view CIF_FILE_NAME) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_CIF_INPUT_FILE_VQ");
    const Reader r{CIF_UNIT, base::trim(CIF_FILE_NAME)};
    if (base::unit_of_file(r.source) != CIF_UNIT &&
        base::open_unit(CIF_UNIT, r.source, base::OpenMode::Old) != 0) {
        IO_MODULE::REFUSE(" !! " + r.source + " cannot be opened !!");
        return CifFormula::none;
    }
    GET_SAMPLE_ID(CIF_UNIT);
    base::rewind_unit(CIF_UNIT);

    r.into("_database_code_ICSD", CIF_PARAMETER.database_code_ICSD);
    r.into("_chemical_name_mineral", CIF_PARAMETER.chemical_name_mineral);
    r.into("_audit_creation_method", CIF_PARAMETER.audit_creation_method);
    r.into("_audit_creation_date", CIF_PARAMETER.audit_creation_date);
    const GLOBAL_VARIABLES::CRYSTAL_RECORD crystal_before = CRYSTAL;
    const bool size_before = KEYWORD_SIZE;
    r.into("_exptl_crystal_description", CRYSTAL.CRYSTAL_DESCRIPTION, 32);
    r.into("_exptl_crystal_colour", CRYSTAL.CRYSTAL_COLOUR, 32);

    // The sizes, largest first: each is sought only when the one before was found.
    const bool size_max = crystal_size(r, "_exptl_crystal_size_max", 1, CRYSTAL.SIZE_MAXIMUM);
    if (size_max && crystal_size(r, "_exptl_crystal_size_mid", 2, CRYSTAL.SIZE_MID) &&
        crystal_size(r, "_exptl_crystal_size_min", 3, CRYSTAL.SIZE_MIN))
        KEYWORD_SIZE = true;
    if (size_max && KEYWORD_SIZE) CRYSTAL_VOLUME_CALCULATION("no_out");
    if (CRYSTAL.SIZE[0] < 1.0e-6f && CRYSTAL.SIZE[1] < 1.0e-6f && CRYSTAL.SIZE[2] < 1.0e-6f) KEYWORD_SIZE = false;
    if (READ_CIF_CRYSTAL) crystal_panel();
    if (!(CRYSTAL == crystal_before) || KEYWORD_SIZE != size_before) STRUCTURE_READ::file_gave_crystal();

    std::string text;
    float number = 0.0f;
    const bool z_given = r.value("_cell_formula_units_Z", text) && Text_Tools::Cif_Number(text, number);
    if (z_given) {
        KEYWORD_ZUNIT = true;
        Z_UNIT = number;
        STRUCTURE_READ::file_gave_z();
        // The number as the file writes its digits, without the quotes it may stand in, as the
        // cell texts are kept: the cell's section writes it back as a number.
        CIF_PARAMETER.cell_formula_units_Z = base::trim(base::cut(std::string(Text_Tools::Cif_Value_Text(text)), 256));
        r.echo("_cell_formula_units_Z", text);
    }
    set_integer_z();

    std::string formula;
    const bool formula_found = r.value("_chemical_formula_sum", formula);
    // One value, in either quote: 'Na Cl' and "Na Cl" are the same formula; a text field's lines
    // are read whole, on one line.
    formula = Text_Tools::Cif_Text_On_One_Line(formula);
    formula = base::strip(Text_Tools::Cif_Value_Text(formula));
    std::erase(formula, '\'');
    formula = base::strip(formula);
    const bool formula_given = formula_found && !formula.empty() && formula.front() != '?';
    bool taken = false;
    if (formula_given) {
        std::erase(formula, '\t');
        formula = base::strip(formula);
        int columns = 0;
        MACROS_MODULE::GET_NB_COL(formula, columns);
        std::string decoded = formula;
        // Without Z the formula alone does not say how many atoms the cell holds: the sites
        // of this file's model do.
        const bool derive = !z_given && NB_ATOM > 0 && CIF_MODEL_SITES::source == r.source;
        SiteContent sites;
        if (derive) sites = site_content();
        const bool species_ok = SPECIES_OK;
        SPECIES_OK = false;  // set by a formula that decodes
        taken = TAKE_CIF_FORMULA(decoded, columns, CifFormulaRoad::structure);
        if (taken && derive) derive_z_from_sites(sites);
        if (!taken) SPECIES_OK = species_ok;
        // A refused formula has been said; the model keeps no text of it.
        if (taken) MOLECULE.FORMULA = base::trim(base::cut(formula, 64));
        r.echo("_chemical_formula_sum", formula);
    }
    const CifFormula formula_state = !formula_given ? CifFormula::none
                                     : taken        ? CifFormula::taken
                                                    : CifFormula::refused;
    r.into("_chemical_formula_weight", CIF_PARAMETER.chemical_formula_weight);

    text.clear();
    std::string_view wave_item = "_cell_measurement_wavelength";
    bool wave = r.value(wave_item, text) && Text_Tools::Cif_Number(text, number);
    if (!wave) {
        wave_item = "_diffrn_radiation_wavelength";
        wave = r.value(wave_item, text) && Text_Tools::Cif_Number(text, number);
    }
    // The file's wavelength on the beam in use, through the door of every road: a value no
    // wavelength can have is refused and named, the one in use stays; an X-ray one is locked
    // to an anode line as a typed one is.
    if (wave && take_wavelength(number, std::string(base::trim_view(CIF_FILE_NAME)) + ", " + std::string(wave_item),
                                WaveRoad::structure_file)) {
        std::string word;
        base::read_free(text, word);
        CIF_CELL_MEASUREMENT.wavelength = base::trim(base::cut(word, 64));
        // After the anode is chosen: the wavelength the model holds is the anode's line.
        STRUCTURE_READ::file_gave_wavelength();
    }

    r.number_into("_cell_length_a", CIF_PARAMETER.cell_length_a);
    r.number_into("_cell_length_b", CIF_PARAMETER.cell_length_b);
    r.number_into("_cell_length_c", CIF_PARAMETER.cell_length_c);
    r.number_into("_cell_angle_alpha", CIF_PARAMETER.cell_angle_alpha);
    r.number_into("_cell_angle_beta", CIF_PARAMETER.cell_angle_beta);
    r.number_into("_cell_angle_gamma", CIF_PARAMETER.cell_angle_gamma);
    // The volume and its uncertainty only from a volume this file gives: a text kept from an
    // earlier file would replace the volume just computed from this file's cell.
    std::string volume = "?";
    r.number_into("_cell_volume", volume);
    if (volume != "?") {
        CIF_PARAMETER.cell_volume = volume;
        volume_with_esd(volume);
    }

    if (!KEYWORD_CREATE_ARCHIVE && !XTALAB_DEVICE) return formula_state;

    r.into("_exptl_crystal_density_meas", CRYSTAL.exptl_crystal_density_meas, 32);
    r.into("_exptl_crystal_density_diffrn", CRYSTAL.exptl_crystal_density_diffrn, 32);
    r.into("_exptl_crystal_density_method", CRYSTAL.exptl_crystal_density_method, 32);
    r.into("_exptl_crystal_F_000", CRYSTAL.exptl_crystal_F_000, 32);
    r.into("_cell_measurement_reflns_used", CIF_CELL_MEASUREMENT.reflns_used, 64);
    r.into("_cell_measurement_theta_min", CIF_CELL_MEASUREMENT.theta_min, 64);
    r.into("_cell_measurement_theta_max", CIF_CELL_MEASUREMENT.theta_max, 64);
    r.into("_cell_measurement_wavelength", CIF_CELL_MEASUREMENT.wavelength, 64);
    auto& device = CIF_PARAMETER_DEVICE;
    r.into("_diffrn_measurement_device_type", device.diffrn_measurement_device_type);
    r.into("_diffrn_measurement_method", device.diffrn_measurement_method);
    r.into("_diffrn_detector", device.diffrn_detector);
    r.into("_diffrn_detector_area_resol_mean", device.diffrn_detector_area_resol_mean);
    r.into("_diffrn_radiation_wavelength", device.diffracto_radiation_wavelength);
    r.into("_diffrn_radiation_type", device.diffracto_radiation_type);
    r.into("_diffrn_radiation_probe", device.diffracto_radiation_probe);
    r.into("_diffrn_radiation_source", device.diffracto_radiation_source);
    r.into("_diffrn_radiation_monochromator", device.diffracto_radiation_monochromator);
    r.into("_cell_measurement_temperature", CIF_CELL_MEASUREMENT.temperature, 64);
    device.diffracto_temperature = base::trim(base::cut(CIF_CELL_MEASUREMENT.temperature, 64));
    r.into("_exptl_absorpt_coefficient_mu", CIF_PARAMETER.exptl_absorpt_coefficient_mu);
    SADABS.MU = CIF_PARAMETER.exptl_absorpt_coefficient_mu;

    auto& p = CIF_PARAMETER;
    const std::pair<const char*, std::string*> reflections[] = {
        {"_diffrn_reflns_av_R_equivalents", &p.diffrn_reflns_av_R_equivalents},
        {"_diffrn_reflns_av_sigmaI/netI", &p.diffrn_reflns_av_sigmaI_netI},
        {"_diffrn_reflns_av_unetI/netI", &p.diffrn_reflns_av_unetI_netI},
        {"_diffrn_reflns_number", &p.diffrn_reflns_number},
        {"_diffrn_reflns_limit_h_min", &p.diffrn_reflns_limit_h_min},
        {"_diffrn_reflns_limit_h_max", &p.diffrn_reflns_limit_h_max},
        {"_diffrn_reflns_limit_k_min", &p.diffrn_reflns_limit_k_min},
        {"_diffrn_reflns_limit_k_max", &p.diffrn_reflns_limit_k_max},
        {"_diffrn_reflns_limit_l_min", &p.diffrn_reflns_limit_l_min},
        {"_diffrn_reflns_limit_l_max", &p.diffrn_reflns_limit_l_max},
        {"_diffrn_reflns_theta_min", &p.diffrn_reflns_theta_min},
        {"_diffrn_reflns_theta_max", &p.diffrn_reflns_theta_max},
        {"_diffrn_reflns_theta_full", &p.diffrn_reflns_theta_full},
        {"_diffrn_measured_fraction_theta_full", &p.diffrn_measured_fraction_theta_full},
        {"_diffrn_measured_fraction_theta_max", &p.diffrn_measured_fraction_theta_max},
        {"_reflns_number_total", &p.reflns_number_total},
        {"_reflns_number_gt", &p.reflns_number_gt},
        {"_refine_ls_weighting_details", &p.refine_ls_weighting_details},
        {"_reflns_Friedel_coverage", &p.reflns_Friedel_coverage},
        {"_reflns_Friedel_fraction_full", &p.reflns_Friedel_fraction_full},
        {"_reflns_Friedel_fraction_max", &p.reflns_Friedel_fraction_max},
    };
    for (const auto& [item, field] : reflections) r.into(item, *field);
    // The older name of R(sigma) stands for the current one when the file gives only it, or when
    // the structure's block gives only it (a global block's current name gives what it lacks).
    const bool own_older_only = CIF_LINES::block_holds(CIF_UNIT, "_diffrn_reflns_av_sigmaI/netI") &&
                                !CIF_LINES::block_holds(CIF_UNIT, "_diffrn_reflns_av_unetI/netI");
    if ((base::trim(p.diffrn_reflns_av_unetI_netI) == "?" || own_older_only) && base::trim(p.diffrn_reflns_av_sigmaI_netI) != "?")
        p.diffrn_reflns_av_unetI_netI = p.diffrn_reflns_av_sigmaI_netI;
    // The moiety formula as the file gives it: the sum alone loses the grouping (a solvent of
    // crystallisation).
    r.into("_chemical_formula_moiety", p.chemical_formula_moiety);
    // Its text without the quotes of the file (the getter keeps them).
    std::string& moiety = p.chemical_formula_moiety;
    if (moiety.size() >= 2 && (moiety.front() == '\'' || moiety.front() == '"') && moiety.back() == moiety.front())
        moiety = base::strip(moiety.substr(1, moiety.size() - 2));
    r.into("_computing_data_collection", device.computing_data_collection);
    r.into("_computing_structure_solution", device.computing_structure_solution);
    r.into("_computing_structure_refinement", device.computing_structure_refinement);
    r.into("_computing_molecular_graphics", device.computing_molecular_graphics);
    r.into("_atom_sites_solution_primary", p.atom_sites_solution_primary);
    r.into("_atom_sites_solution_secondary", p.atom_sites_solution_secondary);
    r.into("_atom_sites_solution_hydrogens", p.atom_sites_solution_hydrogens);
    DETERMINE_H_TREATMENT(CIF_UNIT, p.refine_ls_hydrogen_treatment);
    const std::pair<const char*, std::string*> refinement[] = {
        {"_refine_ls_extinction_method", &p.refine_ls_extinction_method},
        {"_refine_ls_extinction_coef", &p.refine_ls_extinction_coef},
        {"_refine_ls_number_reflns", &p.refine_ls_number_reflns},
        {"_refine_ls_number_parameters", &p.refine_ls_number_parameters},
        {"_refine_ls_number_restraints", &p.refine_ls_number_restraints},
        {"_refine_ls_R_factor_all", &p.refine_ls_R_factor_all},
        {"_refine_ls_R_factor_gt", &p.refine_ls_R_factor_gt},
        {"_refine_ls_wR_factor_ref", &p.refine_ls_wR_factor_ref},
        {"_refine_ls_wR_factor_gt", &p.refine_ls_wR_factor_gt},
        {"_refine_ls_goodness_of_fit_ref", &p.refine_ls_goodness_of_fit_ref},
        {"_refine_ls_restrained_S_all", &p.refine_ls_restrained_S_all},
        {"_refine_ls_shift/su_max", &p.refine_ls_shift_su_max},
        {"_refine_ls_shift/su_mean", &p.refine_ls_shift_su_mean},
        {"_refine_ls_abs_structure_Flack", &p.refine_ls_abs_structure_Flack},
    };
    for (const auto& [item, field] : refinement) r.into(item, *field);
    abs_structure_details(r);
    const std::pair<const char*, std::string*> residuals[] = {
        {"_refine_diff_density_max", &p.refine_diff_density_max},
        {"_refine_diff_density_min", &p.refine_diff_density_min},
        {"_refine_diff_density_rms", &p.refine_diff_density_rms},
        {"_shelx_res_checksum", &p.shelx_res_checksum},
        {"_shelx_hkl_checksum", &p.shelx_hkl_checksum},
        {"_shelx_fab_checksum", &p.shelx_fab_checksum},
    };
    for (const auto& [item, field] : residuals) r.into(item, *field);
    return formula_state;
}
