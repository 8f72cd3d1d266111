#include "src/SIR_to_INS.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"
#include "src/read_INS/services.h"
#include "src/write_debug.h"
#include "zanf/StructureFile_Tools.h"

namespace {

constexpr int kOutUnit = 24;
constexpr std::size_t kMaxSolutions = 26;

void info(std::string_view text) { IO_MODULE::WRITE_INFO(text); }

// One candidate solution and what its SHELXT remarks say of it.
struct Solution {
    std::string res, hkl;
    std::string solution = "?", spg = "?", r_factors = "?", formula = "?";
};

// The reflection file of a solution: its name up to and including its first "." and "hkl".
std::string reflection_name(const std::string& res) {
    const std::size_t dot = res.find('.');
    return dot == std::string::npos ? std::string("hkl") : res.substr(0, dot + 1) + "hkl";
}

std::vector<std::string> read_lines(const std::string& name) {
    std::vector<std::string> lines;
    if (base::open_unit(kOutUnit, name, base::OpenMode::Old) != 0) return lines;
    std::string line;
    while (base::read_line(kOutUnit, line) == 0) lines.push_back(line);
    base::close_unit(kOutUnit);
    return lines;
}

// Columns from..to (1-based) of a line, "" beyond its end.
std::string columns(const std::string& line, int from, int to = 256) { return base::substr(line, from, to); }

// The remarks of a SHELXT solution file; the job title follows its "REM Old TITL" line.
void scan_solution(Solution& s, std::string& job_title, std::size_t& max_long_spg) {
    for (const std::string& line : read_lines(s.res)) {
        if (base::starts_with(line, "REM Old TITL")) job_title = base::trim(columns(line, 14));
        if (base::starts_with(line, "REM SHELXT solution in")) {
            s.solution = line;
            const int c = base::index(line, ":");
            s.spg = base::trim(base::adjustl(c > 0 ? columns(line, 23, c - 1) : columns(line, 23)));
            s.r_factors = c > 0 ? base::trim(columns(line, c + 1)) : std::string();
            max_long_spg = std::max(max_long_spg, s.spg.size());
        }
        if (base::starts_with(line, "REM Formula found by SHELXT:")) s.formula = base::trim(columns(line, 31));
    }
}

// One keyboard line; end of input reads as an empty line.
std::string keyboard_line() {
    std::string line;
    if (IO_MODULE::READ_ANSWER_LINE(line) != 0) line.clear();
    return line;
}

// The solution chosen from the menu, or nothing for the answer 0 (end of input included).
std::optional<std::size_t> choose(const std::vector<Solution>& list, std::size_t max_long_spg) {
    using GLOBAL_VARIABLES::SOLVE_FIRST;
    while (true) {
        info(" ");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Solution& s = list[i];
            info(std::string(5, ' ') + base::fmt_I(static_cast<long long>(i + 1), 2) + ". " + base::trim(s.res) + " [" +
                 base::pad(base::cut(s.spg, max_long_spg), max_long_spg) + " : " + s.r_factors + " / " + s.formula + "]");
        }
        info(" ");
        if (SOLVE_FIRST) {
            info(" > First solution is selected [" + list.front().spg + "]");
            info("");
            return 0;
        }
        IO_MODULE::WRITE_INFO_NO_ADVANCE("  > Select the .RES file to extract structural model [0 to exit]: ");
        std::string answer;
        if (IO_MODULE::READ_ANSWER_LINE(answer) != 0) return std::nullopt;
        // Only a whole number is an answer.
        const std::string word = base::strip(answer);
        if (word.empty() || word.find_first_not_of("0123456789+-") != std::string::npos) continue;
        int choice = -1;
        if (base::read_free(word, choice) != 0) continue;
        if (choice == 0) return std::nullopt;
        if (choice >= 1 && static_cast<std::size_t>(choice) <= list.size()) return static_cast<std::size_t>(choice - 1);
    }
}

// The temperature typed at the keyboard, in degrees Celsius.
float typed_temperature() {
    const std::string t = base::trim(base::adjustl(base::to_upper(keyboard_line())));
    float value = 20.0f;
    if (t.empty() || base::starts_with(t, "AMB") || base::starts_with(t, "RT")) {
        value = 20.0f;
    } else if (base::starts_with(t, "BT") || base::starts_with(t, "LT")) {
        value = -173.0f;
    } else if (t.back() == 'K') {
        float k = 0.0f;
        value = base::read_free(t.substr(0, t.size() - 1), k) == 0 ? k - 273.0f : 20.0f;
    } else if (base::read_free(t, value) != 0) {
        value = 20.0f;
    }
    return std::abs(value) < 0.1f ? 20.0f : value;
}

// The skip level of atoms with a large Uiso, asked when the settings give none; nothing when
// no atom is to be left out.
std::optional<float> skip_level() {
    using GLOBAL_VARIABLES::INS_U_THRESHOLD;
    float level = INS_U_THRESHOLD;
    if (INS_U_THRESHOLD < -900.0f) {
        base::console::write_line(" ");
        base::console::write(" > Skip atoms with large Uiso (y/n) ? ");
        std::string answer;
        IO_MODULE::READ_YES_NO_ANSWER(answer);
        if (GLOBAL_VARIABLES::IER != 0) answer = "n";
        if (base::char_at(base::adjustl(base::to_upper(answer)), 1) != 'Y') return std::nullopt;
        base::console::write(" > Enter skip level (def.=0.1) : ");
        const std::string typed = base::strip(keyboard_line());
        level = 0.1f;
        if (!typed.empty() && base::read_free(typed, level) != 0) level = 0.1f;
    }
    if (level < 0.0f) level = 0.1f;
    INS_U_THRESHOLD = level;
    info("  . U_threshold    : " + base::fmt_F(level, 5, 2));
    return level;
}

// The ANIS card of the option word: "_" stands for a blank, or for " $" when no "$" follows.
std::string anis_card(const std::string& text) {
    std::string card = text;
    if (card.find('_') != std::string::npos) {
        const std::string by = card.find("_$") != std::string::npos ? " " : " $";
        std::string out;
        for (char c : card) out += c == '_' ? by : std::string(1, c);
        card = out;
    }
    return base::trim(base::cut(card, 8));
}

// A line of the solution file as the copy reads it: left-adjusted, and its key, the first four
// characters; the text of a TITL card after its key.
struct Card {
    std::string line, key;
    explicit Card(const std::string& raw)
        : line(base::trim(base::adjustl(raw))), key(line.substr(0, std::min<std::size_t>(4, line.size()))) {}
    std::string title() const { return base::trim(base::adjustl(columns(line, 5))); }
};

// A title of 12 characters or more naming one of the dual-space program's solution files: its
// CELL and ZERR cards are copied as they stand.
bool shelxt_title(const std::string& title) {
    return base::starts_with(title, "import_") && base::substr(title, 9, 12) == ".res";
}

// Whether the copy of the solution's lines writes its CELL or ZERR card from the CIF's cell, as
// every solution does but one whose TITL card, met before, names a dual-space solution file.
bool writes_cif_cell(const std::vector<std::string>& lines) {
    bool shelx_solve = false;
    for (const std::string& raw : lines) {
        const Card card(raw);
        if (card.key == "TITL") {
            const std::string title = card.title();
            if (title.size() >= 12) shelx_solve = shelxt_title(title);
        } else if ((card.key == "CELL" || card.key == "ZERR") && !shelx_solve) {
            return true;
        }
    }
    return false;
}

// What the solution file gives the output and the CIF read must not replace.
struct SolutionModel {
    Atom_Tools::Atom_Set atoms;
    MATH_MODULE::OneBased<std::string, SHELX_MODULE::MAX_SFAC> elem_atm;
    int n_elem_atm = 0;
    int nb_atoms_type = 0;
    std::vector<std::string> types;
    float wavelength = 0.0f;
    int shelx_z = 1;

    void save() {
        using namespace GLOBAL_VARIABLES;
        atoms = ATM_LIST;
        elem_atm = SHELX_MODULE::ELEM_ATM;
        n_elem_atm = SHELX_MODULE::N_ELEM_ATM;
        nb_atoms_type = NB_ATOMS_TYPE;
        types.clear();
        for (int j = 1; j <= NB_ATOMS_TYPE && j <= 2000; ++j) types.push_back(SFAC.TYPE(j));
        wavelength = WAVELENGTH;
        shelx_z = SHELX_MODULE::SHELX_Z;
    }
    void restore() const {
        using namespace GLOBAL_VARIABLES;
        ATM_LIST = atoms;
        SHELX_MODULE::ELEM_ATM = elem_atm;
        SHELX_MODULE::N_ELEM_ATM = n_elem_atm;
        NB_ATOMS_TYPE = nb_atoms_type;
        for (std::size_t j = 0; j < types.size(); ++j) SFAC.TYPE(static_cast<int>(j + 1)) = types[j];
        WAVELENGTH = wavelength;
        SHELX_MODULE::SHELX_Z = shelx_z;
    }
};

}  // namespace

bool CREATE_INS_FROM_SOLVE() {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_MODE) WRITE_DEBUG_PROC_LEVEL(2, "create_INS_file_from_solve");

    // Step 1: job title and output name.
    std::string folder, job_title;
    MACROS_MODULE::GET_CURRENT_FOLDER_NAME(folder);
    std::string output = "job.ins";
    if (SAMPLE_ID_FROM_FOLDER) {
        MACROS_MODULE::GET_SAMPLE_ID_FROM_FOLDER_NAME(folder, SAMPLE_JOB);
        job_title = base::trim(SAMPLE_JOB);
        if (!base::starts_with(job_title, "job")) output = job_title + ".ins";
    } else {
        MACROS_MODULE::GET_SAMPLE_ID_FROM_FOLDER_NAME(folder, job_title);
        job_title = base::trim(job_title);
    }

    // Step 2: banner.
    const std::string stars(65, '*');
    info(" ");
    info(stars);
    info(" ");
    info(base::pad("    . read STRUCT.CIF file and get cell parameters with esd's", 65));
    info(base::pad("    . read import.RES file created by SIRxx or SHELXS", 65));
    info("");
    info(base::pad("    >> create .INS file for SHELXL with correct esd's", 65));
    info(base::pad("       and different useful SHELXL keywords (ACTA, BOND$H...)", 65));
    info(" ");
    info(stars);
    info(" ");

    // Step 3: the crystal-description file.
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST("struct.cif", exists, "out");
    if (!exists) return false;
    info("");
    info("  . CIF file : struct.cif");

    // Step 4: the candidate solutions.
    std::vector<Solution> list;
    std::size_t max_long_spg = 0;
    if (base::file_exists("import.res")) {
        list.push_back(Solution{"import.res", "import.hkl"});
    } else {
        for (const std::string& name : base::list_folder("", "import*.res")) {
            if (list.size() == kMaxSolutions) break;
            Solution s{name, reflection_name(name)};
            scan_solution(s, job_title, max_long_spg);
            list.push_back(s);
        }
        if (list.empty()) {
            info("");
            info(" ! No solution founded by the solving program !");
            info(" ! MIRVANTE will be stopped                   !");
            info("");
            PAUSE_ROUTINE();
            base::stop_on_failure();
        }
    }
    std::size_t selected = 0;
    if (list.size() > 1) {
        const std::optional<std::size_t> choice = choose(list, max_long_spg);
        // Leaving the choice is the user's: the run has not failed.
        if (!choice) return true;
        selected = *choice;
    }
    const Solution& chosen = list[selected];

    // Step 5: the choice.
    info("  . RES file : " + chosen.res);
    info("  . HKL file : " + chosen.hkl);

    // Step 6: temperature.
    float temperature = INS_TEMPERATURE >= -900.0f ? INS_TEMPERATURE : typed_temperature();
    INS_TEMPERATURE = temperature;
    info("");
    info("  . Temperature (C): " + base::fmt_F(temperature, 8, 2));

    // Step 7: atoms with a large Uiso.
    const std::optional<float> skip = skip_level();

    // Step 9: the model of the solution, the cell of the CIF.
    verify_sfac_unit_or_stop(chosen.res);
    const bool solution_read = READ_INS_INPUT_FILE(chosen.res, "NO_OUT");
    base::close_unit(INS_UNIT);
    // A solution the reader refused (it has said why) gave no model: its Z, species and atoms
    // would be those of the defaults or of nothing, and no instruction file comes of it.
    if (!solution_read) return false;
    SolutionModel model;
    model.save();
    const bool cell_read = READ_CIF_INPUT_FILE("struct.cif", "NO_OUT");
    model.restore();
    // A cell no crystal can have (the reader has named it) gives no CELL card either.
    if (!cell_read && writes_cif_cell(read_lines(chosen.res))) {
        IO_MODULE::REFUSE("   !! No instruction file is written !!");
        info("");
        return false;
    }
    // The CIF is where the cell and its uncertainties come from: without one of its items the
    // CELL card would give a 1 A cube or a right angle that no measurement gave.
    if (!CIF_CELL_ITEMS_MISSING().empty() && writes_cif_cell(read_lines(chosen.res))) {
        info("");
        IO_MODULE::REFUSE("   !! Cell parameters missing in struct.cif: " + CIF_CELL_ITEMS_MISSING() + " !!");
        IO_MODULE::REFUSE("   !! No instruction file is written !!");
        info("");
        return false;
    }
    const std::array<float, 6> param = UNIT_CELL.PARAM;
    const std::array<float, 6> esd = UNIT_CELL.PARAM_ESD;

    // Step 8: the reflection file, copied only once the solution has given a model: a solution
    // the reader refused, or whose SFAC and UNIT cards disagree, leaves no file of the run.
    info("");
    info("  ... Copy " + chosen.hkl + " job.hkl");
    if (!base::copy_file(chosen.hkl, "job.hkl")) IO_MODULE::REFUSE("  !! " + chosen.hkl + " can not be copied to job.hkl !!");

    // Step 10: the solution's cards, with the refinement cards.
    std::vector<std::string> out;
    bool shelx_solve = false, shelxs_file = false, h_present = false;
    // Whether the solution gives FVAR cards (before its END or HKLF card).
    bool solution_fvar = false;
    for (const std::string& raw : read_lines(chosen.res)) {
        const Card card(raw);
        if (card.key == "HKLF" || base::starts_with(card.key, "END")) break;
        solution_fvar = solution_fvar || card.key == "FVAR";
    }
    bool atoms = false;
    const auto block = [&] {
        out.emplace_back("REM  PLAN -20  : Fourier peak list");
        out.emplace_back("PLAN -20");
        out.emplace_back("REM  ACTA      : create .CIF file");
        out.emplace_back("ACTA");
        out.emplace_back("REM  BOND $H   : include H in bond lengths / angles table");
        if (h_present) out.emplace_back("BOND $H");
        out.emplace_back("REM  HTAB      : analyse all hydrogen bonds");
        if (h_present) out.emplace_back("HTAB");
        if (model.wavelength - 0.71073f < 0.01f) {
            out.emplace_back("REM  SHEL 20. 0.77 : exclude data out of the d_A range");
            out.emplace_back("SHEL 20. 0.77");
        }
        out.emplace_back("REM  CONF      : all torsion angles except involving hydrogen");
        out.emplace_back("CONF");
        out.emplace_back("WPDB -2     !");
        out.emplace_back("REM MORE -1       !  output correlation matrix");
        if (SOLVE_ANIS) out.push_back(anis_card(SOLVE_ANIS_TEXT));
        if (!SHELX_MODULE::INS_HAS_TEMP) {
            out.emplace_back("REM  TEMP      : temperature in celcius");
            out.push_back("TEMP  " + base::fmt_F(temperature, 8, 0) + "    ! temperature in celcius");
        }
        // A scale of its own before the solution's FVAR cards would shift every free variable.
        if (shelxs_file && !solution_fvar) out.emplace_back("FVAR 1.0");
    };
    bool ended = false;
    const std::vector<std::string> res_lines = read_lines(chosen.res);
    const auto continuation = [&](std::size_t k) {
        return k > 0 && StructureFile_Tools::Shx_Continued(res_lines[k - 1], res_lines[k]);
    };
    for (std::size_t k = 0; k < res_lines.size(); ++k) {
        const std::string& raw = res_lines[k];
        // The continuation lines of a card left out or written anew go with it.
        if (continuation(k)) continue;
        // A card copied as it stands goes whole (its continuation lines keep their leading
        // blank, as SHELX reads them), the line after it next.
        const auto copy_card = [&] {
            int end = 0;
            std::vector<std::string> lines = StructureFile_Tools::Shx_Card_Lines(res_lines, static_cast<int>(k + 1), &end);
            lines.front() = base::trim(base::adjustl(lines.front()));
            for (std::string& l : lines) out.push_back(std::move(l));
            k = static_cast<std::size_t>(end - 1);
        };
        const Card card(raw);
        const std::string& line = card.line;
        const std::string& key = card.key;
        if (line.empty()) {
            shelxs_file = true;
            out.emplace_back();
        } else if (key == "TITL") {
            const std::string title = card.title();
            if (title.size() < 12) {
                out.push_back(SHELX_TITLE_CARD("TITL ", job_title + " [created by MIRVANTE]"));
            } else {
                shelx_solve = shelxt_title(title);
                const int c = base::index(chosen.solution, ":");
                if (shelx_solve && c > 0) {
                    out.push_back(SHELX_TITLE_CARD("TITL ", job_title + " [Space group=" + columns(chosen.solution, 23, c - 1) + "]"));
                } else {
                    out.push_back(SHELX_TITLE_CARD("TITL ", job_title + " [created by MIRVANTE from " + title + "]"));
                }
            }
        } else if (key == "CELL") {
            if (shelx_solve) {
                copy_card();
            } else {
                // The wavelength of the solution, molybdenum when it gives none.
                std::string card = "CELL " + base::fmt_F(model.wavelength != 0.0f ? model.wavelength : 0.71073f, 10, 5);
                for (const float p : param) base::append_F(card, p, 10, 4);
                out.push_back(card);
            }
        } else if (key == "TEMP") {
            SHELX_MODULE::INS_HAS_TEMP = true;
            copy_card();
        } else if (key == "ZERR") {
            if (shelx_solve) {
                copy_card();
            } else {
                std::string card = "ZERR  " + base::fmt_I(model.shelx_z, 8);
                for (const float e : esd) base::append_F(card, e, 10, 4);
                out.push_back(card);
            }
        } else if (key == "OMIT" || key == "BOND") {
        } else if (key == "SFAC") {
            // The card's species across its continuation lines.
            const std::string words = columns(StructureFile_Tools::Shx_Card(res_lines, static_cast<int>(k + 1)), 5);
            for (std::string_view w : MACROS_MODULE::split_columns(words))
                if (w == "H") h_present = true;
            copy_card();
        } else if (key == "LIST") {
            out.emplace_back("LIST 4");
        } else if (key == "L.S.") {
            out.emplace_back("L.S. 4");
        } else if (key == "PLAN") {
            block();
        } else if (key == "FVAR" || key == "MOLE") {
            copy_card();
            // SHELX joins every FVAR card into one list: the solution's later ones (before its
            // END or HKLF card) go here, each with its continuation lines, so that the file
            // holds each free variable once and in its place.
            for (std::size_t j = k + 1; j < res_lines.size(); ++j) {
                const Card later(res_lines[j]);
                if (later.key == "HKLF" || base::starts_with(later.key, "END")) break;
                if (later.key != "FVAR" || continuation(j)) continue;
                k = j;
                copy_card();
                j = k;
            }
            atoms = true;
            break;
        } else if (base::starts_with(line, "END") && (line.size() == 3 || line[3] == ' ')) {
            out.push_back(line);
            ended = true;
            break;
        } else {
            copy_card();
        }
    }
    // A solution file that ends before its atoms ends as at an END card.
    if (!atoms && !ended) out.emplace_back("END");

    // Step 11: the atoms.
    int skipped = 0;
    if (atoms) {
        for (const Atom_Tools::Atom_Record& a : model.atoms.ATOM) {
            if (skip && (a.UEQ > *skip || a.UEQ < 0.00002f)) {
                ++skipped;
                continue;
            }
            int order = 0;
            GET_ATOM_ORDER(a.CHEM_SYMBOL, order);
            std::string card = base::pad(base::cut(base::trim(a.LABEL), 4), 4) + " " + base::fmt_I(order, 4);
            for (const float x : a.X) base::append_F(card, x, 10, 5);
            base::append_F(card, a.OCC + 10.0f, 10, 5);
            base::append_F(card, a.UEQ, 10, 5);
            out.push_back(card);
        }
        out.emplace_back(" ");
        out.emplace_back("HKLF    4");
        out.emplace_back("END");
    }

    // Step 12: the file and the closing report.
    // Written whole: a failed write keeps an earlier file as it was.
    int status = base::open_unit(kOutUnit, output, base::OpenMode::Whole);
    for (std::size_t i = 0; status == 0 && i < out.size(); ++i) status = base::write_line(kOutUnit, out[i]);
    status = base::close_or_discard(kOutUnit, status);
    if (status != 0) {
        info("");
        IO_MODULE::REFUSE("   !! " + output + " can not be created (" + base::status_text(status) + ") !!");
        info("");
        return false;
    }
    if (skipped != 0) info("   " + base::fmt_I(skipped, 3) + " atoms have been skipped (too large value of Uiso).");
    info("");
    info("");
    info("   >>> " + output + " file for SHELXL has been created.");
    info("");
    return true;
}
