// The structure-model groups of the data-keyword interpreter: TITL, CELL, SPGR, and the two
// routines that name the crystal system of the current model.
//
// The groups only record: the cell, the symbol and their flags. The dispatcher acts on them
// afterwards (the cell report, the building of the space group), but for the group that SYMM
// lines typed before SPGR make in an origin no table row holds, which SPGR keeps at once.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/create_CIF.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/niggli.h"
#include "src/read_CELL.h"
#include "src/read_CFL.h"
#include "src/read_CIF_file.h"
#include "src/read_INS/services.h"
#include "src/keyword_args.h"
#include "src/kept_model.h"
#include "src/read_PCR.h"
#include "src/space_group.h"
#include "src/transf.h"
#include "zanf/CellMetrics_Tools.h"

namespace READ_CFL {
namespace {

constexpr std::size_t TITLE_LENGTH = 80;
constexpr std::size_t SYMBOL_LENGTH = 20;
constexpr std::size_t CELL_FILE_NAME_LENGTH = 64;


// The twelve kinds of cell file, in the order their extensions are tested.
struct CellFileKind {
    std::array<std::string_view, 2> extensions;
    bool GLOBAL_VARIABLES::ModelBlock::*flag;
    std::string GLOBAL_VARIABLES::ModelBlock::*file_name;
};
using MB = GLOBAL_VARIABLES::ModelBlock;
constexpr std::array<CellFileKind, 12> CELL_FILE_KINDS = {{
    {{".P4P"}, &MB::KEYWORD_CELL_P4P, &MB::P4P_FILE_NAME},
    {{".M50"}, &MB::KEYWORD_CELL_M50, &MB::M50_FILE_NAME},
    {{".CIF", ".CIF_OD"}, &MB::KEYWORD_CELL_CIF, &MB::CIF_FILE_NAME},
    {{".INS", ".RES"}, &MB::KEYWORD_CELL_INS, &MB::INS_FILE_NAME},
    {{"._CN"}, &MB::KEYWORD_CELL_CN, &MB::CN_FILE_NAME},
    {{"._LS"}, &MB::KEYWORD_CELL_LS, &MB::LS_FILE_NAME},
    {{".PCR"}, &MB::KEYWORD_CELL_PCR, &MB::PCR_FILE_NAME},
    {{".X"}, &MB::KEYWORD_CELL_X, &MB::X_FILE_NAME},
    {{".RMAT"}, &MB::KEYWORD_CELL_RMAT, &MB::RMAT_FILE_NAME},
    {{".RED"}, &MB::KEYWORD_CELL_RED, &MB::RED_FILE_NAME},
    {{".SUM"}, &MB::KEYWORD_CELL_SUM, &MB::SUM_FILE_NAME},
    {{".SCA"}, &MB::KEYWORD_CELL_SCA, &MB::SCA_FILE_NAME},
}};

void reset_cell_source() {
    using namespace GLOBAL_VARIABLES;
    for (const CellFileKind& kind : CELL_FILE_KINDS) MODEL.*kind.flag = false;
    KEYWORD_CELL_FILE = false;
    KEYWORD_CELL_SUMMARY = false;
    STRUCTURE_READ::cell_without_its_ub_matrix();
    KEYWORD_CELL_ESD = false;
    // The uncertainties known are those of the cell before: the new one has those its form gives.
    CELL_ESD_KNOWN = false;
    KEYWORD_CREATE_P4P = false;
    KEYWORD_EDIT_P4P = false;
}

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The readers of the data-reduction cell files, with the message for a file that gave no
// cell.
struct FlaggedCellReader {
    bool GLOBAL_VARIABLES::ModelBlock::*flag;
    void (*read)(std::string_view, bool&);
    std::string_view problem;
};
constexpr std::array<FlaggedCellReader, 6> FLAGGED_CELL_READERS = {{
    {&MB::KEYWORD_CELL_M50, READ_M50_FILE, "   >>> Problem reading M50 file <<<"},
    {&MB::KEYWORD_CELL_X, READ_X_INPUT_FILE, "   >>> Problem reading DENZO .x file"},
    {&MB::KEYWORD_CELL_RMAT, READ_RMAT_INPUT_FILE, "   >>> Problem reading DIRAX .rmat file"},
    {&MB::KEYWORD_CELL_RED, READ_RED_INPUT_FILE, "   >>> Problem reading PELMOX .red file"},
    {&MB::KEYWORD_CELL_SUM, READ_SUM_INPUT_FILE, "   >>> Problem reading CRYSALIS _red.SUM file"},
    {&MB::KEYWORD_CELL_SCA, READ_SCA_INPUT_FILE, "   >>> Problem reading DENZO/SCALEPACK .SCA file"},
}};

// Reads the cell file of a data-reduction kind; true when it gave the cell. The cell is known
// only when the reader stored one (CHECK_OK): a file without a cell, or with a cell no crystal
// has, keeps the cell, its uncertainties, its orientation matrix and its flag as they were.
bool read_data_reduction_cell(const CellFileKind& kind, const std::string& name) {
    using namespace GLOBAL_VARIABLES;
    // What a reader sets as it meets its file's lines besides what the caller keeps (the cell,
    // the orientation matrix, the names: STRUCTURE_READ::KeptRead); a file refused gives it back.
    STRUCTURE_READ::KeptValues kept(TWIN_MODULE::NB_DOMAIN);
    // The cell read carries the uncertainties its file gives, or none: never those of the cell
    // before (a typed cell without them has none either).
    UNIT_CELL.PARAM_ESD = {};
    UNIT_CELL.VOLUME_ESD = 0.0f;
    CELL_ESD_KNOWN = false;
    // The symbol a file may give (a SCALEPACK file's group word) is this file's.
    const std::string symbol_before = UNIT_CELL.HM_SYMBOL;
    UNIT_CELL.HM_SYMBOL.clear();
    std::string_view problem;
    if (kind.flag == &MB::KEYWORD_CELL_CN) {
        FILENAME_IN.CN = name;
        bool exists = false;
        MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
        READ_CN_FILE("CELL");
        problem = "   >>> Problem reading CELL_NOW ._cn file";
    } else if (kind.flag == &MB::KEYWORD_CELL_LS) {
        FILENAME_IN.LS = name;
        bool exists = false;
        MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
        READ_LS_FILE();
        problem = "   >>> Problem reading SAINT ._ls file";
    } else {
        const FlaggedCellReader* reader = nullptr;
        for (const FlaggedCellReader& r : FLAGGED_CELL_READERS)
            if (r.flag == kind.flag) reader = &r;
        if (reader == nullptr) return true;
        reader->read(name, CHECK_OK);
        problem = reader->problem;
    }
    if (!CHECK_OK) {
        kept.put_back();
        UNIT_CELL.HM_SYMBOL = symbol_before;
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(problem);
        IO_MODULE::WRITE_INFO("");
        return false;
    }
    // A cell CELL refuses is not taken: the cell known before stays, with its orientation
    // matrix.
    if (STRUCTURE_READ::said_impossible_cell(name, "the cell it gives", UNIT_CELL.PARAM)) {
        kept.put_back();
        UNIT_CELL.HM_SYMBOL = symbol_before;
        return false;
    }
    // The cell report names the system of the cell read, not of the one before, and the lattice
    // of the group the file gave or of the one in use, or none.
    GET_CRYSTAL_SYSTEM(UNIT_CELL.PARAM);
    UNIT_CELL.SYSTEM_NAME = CRYSTAL_SYSTEM;
    const std::string file_symbol = UNIT_CELL.HM_SYMBOL;
    if (file_symbol.empty()) UNIT_CELL.HM_SYMBOL = symbol_before;
    CELL_STATES_ITS_LATTICE(CRYSTAL_SYSTEM, file_symbol, false);
    KEYWORD_CELL = true;
    return true;
}

// The crystal system and lattice of a SHELX file read for its cell: from the group of its
// LATT and SYMM cards when they name one, else from the cell.
void shelx_system_and_lattice(bool group_named) {
    using namespace GLOBAL_VARIABLES;
    if (group_named && system_and_lattice_of_group()) return;
    GET_CRYSTAL_SYSTEM(UNIT_CELL.PARAM);
    UNIT_CELL.SYSTEM_NAME = CRYSTAL_SYSTEM;
    CELL_STATES_ITS_LATTICE(CRYSTAL_SYSTEM, {}, false);
}

// The group and operators held before a SHELX file is read for its cell, with the LATT and SYMM
// values its cards replace.
struct ShelxGroupBefore {
    MODEL_MATRIX::KeptGroup group;
    bool known = GLOBAL_VARIABLES::KEYWORD_SPGR, symm = GLOBAL_VARIABLES::KEYWORD_SYMM;
    int latt = SHELX_MODULE::SHELX_NLATT, nb_symm = SHELX_MODULE::SHELX_NB_SYMM,
        nb_symm_cards = SHELX_MODULE::SHELX_NB_SYMM_CARDS;
    std::string centric = SHELX_MODULE::LATT_CENTRIC_TEXT, centring = SHELX_MODULE::LATT_CENTRING_TEXT;
    void put_back() const {
        group.put_back();
        GLOBAL_VARIABLES::KEYWORD_SPGR = known;
        GLOBAL_VARIABLES::KEYWORD_SYMM = symm;
        SHELX_MODULE::SHELX_NLATT = latt;
        SHELX_MODULE::SHELX_NB_SYMM = nb_symm;
        SHELX_MODULE::SHELX_NB_SYMM_CARDS = nb_symm_cards;
        SHELX_MODULE::LATT_CENTRIC_TEXT = centric;
        SHELX_MODULE::LATT_CENTRING_TEXT = centring;
    }
};

// The group of the LATT and SYMM cards of a SHELX file read for its cell is the model's, as
// reading the whole file makes it: its operators (the whole group, not the cards' generators)
// are those every listing, expansion and writer reads, and the atoms' sites are its. Cards
// that name no known group (said by the reader) leave the group in use and its operators:
// false then.
bool take_shelx_group(std::string_view file, const ShelxGroupBefore& before) {
    using namespace GLOBAL_VARIABLES;
    const bool unknown = SPG.SG_NUMBER == 0 || SPG.GENERAL_MULTIPLICITY <= 0 ||
                         base::starts_with(base::to_lower(base::adjustl(SPG.HM_SYMBOL)), "unknown");
    if (unknown) {
        before.put_back();
        const bool in_use = KEYWORD_SPGR && SPG.SG_NUMBER != 0;
        IO_MODULE::WRITE_INFO_FRAMED("     >> " + std::string(file) + ": its LATT and SYMM cards name no space group: " +
                                     (in_use ? "the space group in use stays " + base::trim(SPG.HM_SYMBOL)
                                             : std::string("no space group is in use")));
        return false;
    }
    SpaceGroup_Tools::SpaceGroup_Record group = SPG;
    TAKE_SPACE_GROUP(std::move(group), SPACE_GROUP_SYMBOL);
    GROUP_GIVEN();
    return true;
}

// What a CIF read for its cell names besides the cell: its crystal system (its cell-setting
// item, empty when it has none) and the symbol of its group.
struct CifCellNames {
    std::string system, symbol;
};
CifCellNames CIF_CELL_NAMES;

// The crystal system and group symbol of a CIF read for its cell; its uncertainties count as
// known when it gave any. Only the cell is read: the file's group is not taken. What the cell
// then states is set once the cell is the model's (CELL_STATES_ITS_LATTICE): the file's group
// is stated only while no group was read or typed before, never beside a group in use that
// lacks its centring (F beside P 1 21/n 1).
void cif_system_of_its_cell(const std::string& name) {
    using namespace GLOBAL_VARIABLES;
    constexpr int CIF_ITEM_UNIT = 61;
    KEYWORD_CELL_ESD =
        std::any_of(UNIT_CELL.PARAM_ESD.begin(), UNIT_CELL.PARAM_ESD.end(), [](float e) { return e > 0.0f; });
    CIF_CELL_NAMES = CifCellNames{};
    if (base::open_unit(CIF_ITEM_UNIT, name, base::OpenMode::Old) == 0) {
        // The item getter names the system only when the file gives it.
        const std::string system_before = UNIT_CELL.SYSTEM_NAME;
        UNIT_CELL.SYSTEM_NAME.clear();
        GET_CRYSTAL_SYSTEM_FROM_CIF_FILE(CIF_ITEM_UNIT, CRYSTAL_SYSTEM);
        CIF_CELL_NAMES.system = base::trim(UNIT_CELL.SYSTEM_NAME);
        if (CIF_CELL_NAMES.system.empty()) UNIT_CELL.SYSTEM_NAME = system_before;
        GET_HM_FROM_CIF_FILE(CIF_ITEM_UNIT, CIF_CELL_NAMES.symbol);
        base::close_unit(CIF_ITEM_UNIT);
    }
}

// What the file form did: the line is in number form (none), the group ends (finished), the
// cell file was missing or refused and the group ends with the model as it was, the flags CELL
// reset given back (refused), or a structure file gave the cell and the group goes on to its
// report (read).
enum class FileForm { none, finished, refused, read };

FileForm read_cell_file(const CellFileKind& kind);

// The file form, when the first argument names a cell file of a known kind.
FileForm cell_file_form() {
    using namespace GLOBAL_VARIABLES;
    if (KEYWORD_LINE.NB_ARG == 0) return FileForm::none;
    const std::string& arg = KEYWORD_LINE.ARG_STRING(1);
    const std::size_t dot = arg.find('.');
    if (dot == std::string::npos) return FileForm::none;
    const std::string_view ext = base::trim_view(std::string_view(arg).substr(dot));
    for (const CellFileKind& kind : CELL_FILE_KINDS) {
        bool match = false;
        for (std::string_view e : kind.extensions) match = match || (!e.empty() && e == ext);
        if (!match) continue;
        MODEL.*kind.flag = true;
        KEYWORD_CELL_FILE = true;
        MODEL.*kind.file_name = base::cut(base::trim_view(arg), CELL_FILE_NAME_LENGTH);
        if ((kind.flag == &MB::KEYWORD_CELL_CIF || kind.flag == &MB::KEYWORD_CELL_INS) &&
            KEYWORD_LINE.NB_ARG >= 2) {
            const std::string& option = KEYWORD_LINE.ARG_STRING(2);
            if (starts_with(option, "CREATE_P4P") || starts_with(option, "EXTRACT_P4P"))
                KEYWORD_CREATE_P4P = true;
            for (std::string_view word : {"CREATE_EDIT_P4P", "CREATE_P4P_EDIT", "EXTRACT_EDIT_P4P", "EXTRACT_P4P_EDIT"})
                if (starts_with(option, word)) KEYWORD_CREATE_P4P = KEYWORD_EDIT_P4P = true;
            if (kind.flag == &MB::KEYWORD_CELL_CIF &&
                (starts_with(option, "RESUME") || starts_with(option, "SUMMARY")))
                KEYWORD_CELL_SUMMARY = true;
        }
        // The line's record of the file (its kind, name and options) stays; a file refused
        // gives back all that its read changed (the cell, the model, the output CIF). No P4P
        // file is made of a CIF refused.
        const STRUCTURE_READ::KeptRead read_before;
        const FileForm form = read_cell_file(kind);
        if (form == FileForm::refused) {
            read_before.put_back();
            base::step_not_done();
            if (kind.flag == &MB::KEYWORD_CELL_CIF) KEYWORD_CREATE_P4P = KEYWORD_EDIT_P4P = false;
        }
        return form;
    }
    return FileForm::none;
}

// The read of the cell file the line named, of its kind.
FileForm read_cell_file(const CellFileKind& kind) {
    using namespace GLOBAL_VARIABLES;
    if (kind.flag == &MB::KEYWORD_CELL_CIF) {
        // The cell of the CIF, read in the reader's cell-only mode: KEYWORD_CELL is set
        // only when the file gave all six items.
        const std::string name = base::trim(KEYWORD_LINE.TYPED_ARG_STRING(1));
        bool exists = false;
        MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
        if (!exists) return FileForm::refused;
        // A cell no crystal can have, or one the file lacks, whole or in part, is refused,
        // said by the reader: the cell stays with its uncertainties and matrix.
        if (!READ_CIF_INPUT_FILE(name, "CELL")) return FileForm::refused;
        cif_system_of_its_cell(name);
        return FileForm::read;
    }
    if (kind.flag == &MB::KEYWORD_CELL_INS) {
        // The head of the SHELX file through its space group, silently; the reader sets
        // KEYWORD_CELL only for a CELL card with its seven numbers.
        const std::string name = base::trim(KEYWORD_LINE.TYPED_ARG_STRING(1));
        // A file missing, or a folder of that name, is named for what it is, as for a CIF.
        bool exists = false;
        MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
        if (!exists) return FileForm::refused;
        // A head refused (said) leaves the cell and group as they were: no report of them.
        const ShelxGroupBefore group_before;
        if (!READ_INS_INPUT_FILE(name, "CELL") && STRUCTURE_READ::gave_no_structure(name))
            return FileForm::refused;
        shelx_system_and_lattice(take_shelx_group(name, group_before));
        return FileForm::read;
    }
    if (kind.flag == &MB::KEYWORD_CELL_P4P) {
        // The P4P reader itself, not the chooser: the cell is known only when the file
        // gave its CELL line. A file refused is not the P4P file of the data either (the
        // caller gives its name back).
        // Beside a content whose figures were made, the cell is taken and not the
        // formula text; the figures follow the cell (CELL_CONTENT::follow_model).
        const std::string formula_before = MOLECULE.FORMULA;
        FILENAME_IN.P4P = base::trim(KEYWORD_LINE.TYPED_ARG_STRING(1));
        READ_P4P_FILE();
        if (!READ_OK) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("   >>> Problem reading P4P file <<<");
            IO_MODULE::WRITE_INFO("");
            return FileForm::refused;
        }
        P4P_FORMULA_BESIDE_A_CONTENT(formula_before);
        CRYSTAL_SYSTEM = base::cut(UNIT_CELL.SYSTEM_NAME, 16);
        KEYWORD_CELL = true;
        return FileForm::finished;
    }
    if (kind.flag == &MB::KEYWORD_CELL_PCR) {
        // Only the cell of the PCR file; the reader sets KEYWORD_CELL when it read six values.
        constexpr int PCR_UNIT = 67;
        if (!MACROS_MODULE::open_input_file(PCR_UNIT, base::trim(KEYWORD_LINE.TYPED_ARG_STRING(1))))
            return FileForm::refused;
        // A file that gives no cell, or one no crystal has, leaves the cell as it was.
        const bool read = READ_PCR_INPUT_FILE(PCR_UNIT, "CELL");
        base::close_unit(PCR_UNIT);
        if (!read) return FileForm::refused;
        // The system of the cell read, not of the one before, and the lattice of the group in
        // use it holds, or none.
        GET_CRYSTAL_SYSTEM(UNIT_CELL.PARAM);
        UNIT_CELL.SYSTEM_NAME = CRYSTAL_SYSTEM;
        CELL_STATES_ITS_LATTICE(CRYSTAL_SYSTEM, {}, false);
        return FileForm::finished;
    }
    return read_data_reduction_cell(kind, base::trim(KEYWORD_LINE.TYPED_ARG_STRING(1))) ? FileForm::finished
                                                                                       : FileForm::refused;
}

bool cell_error() {
    MACROS_MODULE::ERROR_MESSAGE("CELL");
    return false;
}

// A value of the line that is no number, named, after the reading error of CELL.
bool cell_value_error(std::string_view text) {
    cell_error();
    KEYWORD_ARGS::no_number_refused("CELL", text,
                                    GLOBAL_VARIABLES::KEYWORD_CELL ? "the cell in use stays" : "no cell is in use");
    return false;
}

// The number form: the six cell values (and their uncertainties and decimals) of the line.
bool cell_number_form() {
    using namespace GLOBAL_VARIABLES;
    auto& line = KEYWORD_LINE;
    const int nb = line.NB_ARG;
    std::array<std::string, 6> text;
    std::string preset;
    switch (nb) {
        case 1: text = {line.ARG_STRING(1), line.ARG_STRING(1), line.ARG_STRING(1), "90.0", "90.0", "90.0"}; preset = "cubic"; break;
        case 2: text = {line.ARG_STRING(1), line.ARG_STRING(1), line.ARG_STRING(2), "90.0", "90.0", "90.0"}; preset = "tetragonal"; break;
        case 3: text = {line.ARG_STRING(1), line.ARG_STRING(2), line.ARG_STRING(3), "90.0", "90.0", "90.0"}; preset = "orthorhombic"; break;
        case 4: text = {line.ARG_STRING(1), line.ARG_STRING(2), line.ARG_STRING(3), "90.0", line.ARG_STRING(4), "90.0"}; preset = "monoclinic"; break;
        case 0:
        case 5: KEYWORD_ARGS::CHECK_ARG_NB("6", "CELL"); return false;
        default:
            // Seven values are a wavelength and the cell, whatever the output switch says.
            for (int i = 0; i < 6; ++i) text[i] = line.ARG_STRING(nb == 7 ? i + 2 : i + 1);
    }
    auto& work = CELL_WORK;
    work = CellWork{};
    bool esd = false;
    for (int i = 0; i < 6; ++i) {
        const std::string& t = text[i];
        const std::size_t open = t.find('('), close = t.find(')');
        if (open != std::string::npos && close != std::string::npos && close > open) {
            const std::string value = t.substr(0, open);
            float digits = 0.0f;
            if (!read_real_item(value, work.VAR[i])) return cell_value_error(value);
            if (!read_real_item(t.substr(open + 1, close - open - 1), digits)) return cell_value_error(t);
            const std::size_t point = value.find('.');
            work.ND[i] = point == std::string::npos ? 0 : static_cast<int>(value.size() - point - 1);
            work.VAR_ESD[i] = static_cast<float>(digits / std::pow(10.0, work.ND[i]));
            esd = true;
        } else if (!read_real_item(t, work.VAR[i])) {
            return cell_value_error(t);
        }
    }
    // A cell no crystal has is refused whole, before it touches anything: the cell in use stays.
    // An edge beyond any crystal's is named with the range; one below it is told by the cell
    // checks, as ever.
    const bool had_cell = KEYWORD_CELL;
    bool edges = true;
    for (int i = 0; i < 3 && edges; ++i)
        if (work.VAR[i] >= KEYWORD_ARGS::CELL_LENGTH_RANGE.low)
            edges = KEYWORD_ARGS::quantity_or_refused("CELL", text[i], work.VAR[i], KEYWORD_ARGS::CELL_LENGTH_RANGE);
    if (edges) {
        CHECK_CELL_VALUES({work.VAR[0], work.VAR[1], work.VAR[2], work.VAR[3], work.VAR[4], work.VAR[5]});
    } else {
        KEYWORD_CELL = false;
    }
    if (!KEYWORD_CELL) {
        KEYWORD_CELL = had_cell;
        if (had_cell) {
            std::string text = "  > The cell in use stays: ";
            for (int i = 0; i < 6; ++i) text += base::fmt_F(UNIT_CELL.PARAM[i], 12, i < 3 ? 4 : 3);
            IO_MODULE::WRITE_INFO(text);
            IO_MODULE::WRITE_INFO("");
        }
        return false;
    }
    if (!preset.empty()) {
        CRYSTAL_SYSTEM = preset;
        UNIT_CELL.SYSTEM_NAME = preset;
    }
    if (nb == 7) {
        float wave = 0.0f;
        if (!read_real_item(line.ARG_STRING(1), wave)) return cell_value_error(line.ARG_STRING(1));
        // Neither the wavelength nor the cell may carry an uncertainty here.
        if (esd) return cell_error();
        if (!wavelength_writable(wave)) {
            say_wavelength_refused(line.ARG_STRING(1), "CELL");
            return cell_error();
        }
        take_wavelength(wave, "CELL", WaveRoad::given);
        if (DETAILS_ON_SCREEN) {
            IO_MODULE::WRITE_INFO(" ");
            IO_MODULE::WRITE_INFO("  > WAVELENGTH (A):" + base::fmt_F(WAVELENGTH, 10, 5));
        }
        if (KEYWORD_ACTA) WRITE_CIF_FILE("WAVE");
    }
    KEYWORD_CELL_ESD = esd;
    for (int i = 0; i < 6; ++i) UNIT_CELL.PARAM[i] = work.VAR[i];
    reflection_angles_outdated();
    // The uncertainties belong to the values they were measured with: a cell typed without them
    // has none, not those of the cell read before it (which the CIF and INS writers would put on
    // the new values).
    for (int i = 0; i < 6; ++i) UNIT_CELL.PARAM_ESD[i] = esd ? work.VAR_ESD[i] : 0.0f;
    CHECK_CELL_VALUES(UNIT_CELL.PARAM);
    if (!KEYWORD_CELL) return false;
    GET_CRYSTAL_SYSTEM(UNIT_CELL.PARAM);
    UNIT_CELL.SYSTEM_NAME = CRYSTAL_SYSTEM;
    return true;
}

void cell_report() {
    using namespace GLOBAL_VARIABLES;
    if (!DETAILS_ON_SCREEN || KEYWORD_CELL_SUMMARY) return;
    std::string text = "  > CELL PARAMETERS: ";
    for (int i = 0; i < 6; ++i) text += base::fmt_F(UNIT_CELL.PARAM[i], 12, i < 3 ? 4 : 3);
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(text);
    if (!KEYWORD_CELL_ESD) return;
    std::string esd(21, ' ');
    for (int i = 0; i < 6; ++i) {
        const int nd = KEYWORD_CELL_FILE ? (i < 3 ? 4 : 3) : std::min(CELL_WORK.ND[i], 9);
        esd += base::fmt_F(UNIT_CELL.PARAM_ESD[i], 12, nd);
    }
    IO_MODULE::WRITE_INFO(esd);
}

}  // namespace

void typed_model() {
    // A group left behind is no group of the atoms typed: only a group given ends it.
    if (GLOBAL_VARIABLES::GROUP_OF_THE_OLD_CELL == GLOBAL_VARIABLES::OldCellGroup::none)
        GLOBAL_VARIABLES::FAILED_STRUCTURE_FILE.clear();
}

namespace {

// A cell given while a transformation left the atoms' fractions in the old cell gives them a
// cell of theirs again: the content and Z are those they make in it, no longer the ones the
// transformation scaled to its cell.
void atoms_given_a_cell(bool atoms_in_the_old_cell) {
    using namespace GLOBAL_VARIABLES;
    if (!atoms_in_the_old_cell || !KEYWORD_CELL) return;
    if (OLD_CELL_CONTENT_SCALE > 0.0f && OLD_CELL_CONTENT_SCALE != 1.0f)
        CELL_CONTENT::scale(1.0f / OLD_CELL_CONTENT_SCALE);
    OLD_CELL_CONTENT_SCALE = 1.0f;
}

}  // namespace

void group_TITL() {
    using namespace GLOBAL_VARIABLES;
    MAIN_TITLE = base::cut(base::trim_view(KEYWORD_LINE.ARG_LINE), TITLE_LENGTH);
    if (DETAILS_ON_SCREEN) {
        IO_MODULE::WRITE_INFO(" ");
        IO_MODULE::WRITE_INFO("  . TITL: " + std::string(base::trim_view(MAIN_TITLE)));
    }
}

void group_CELL() {
    using namespace GLOBAL_VARIABLES;
    // A cell file or a cell refused changes nothing: the orientation matrix and the
    // uncertainties known before stay known.
    STRUCTURE_READ::KeptValues kept(UB_MATRIX_KNOWN, KEYWORD_CELL_ESD, CELL_ESD_KNOWN);
    reset_cell_source();
    const bool atoms_in_the_old_cell = ATOMS_IN_THE_OLD_CELL();
    // A group the new cell's metric cannot hold is left behind, whichever form gave the cell.
    // One left under an earlier cell with the atoms' fractions gets this one, which its metric
    // must hold (the same cell typed again holds it no better); one left on other axes gets none.
    const CellAndGroupBefore before;
    const bool group_under_a_cell = GROUP_OF_THE_OLD_CELL == OldCellGroup::under_a_new_cell;
    const auto cell_typed = [group_under_a_cell] {
        if (group_under_a_cell) GROUP_OF_THE_OLD_CELL = OldCellGroup::none;
        typed_model();
    };
    // A cell file's group (a .red file's SPGR) is tested as the cell is, whether or not the
    // file's cell is the one in use.
    const auto group_of_the_metric = [&before, group_under_a_cell](bool typed) {
        before.off_the_metric("CELL", typed && group_under_a_cell);
    };
    switch (cell_file_form()) {
        case FileForm::finished:
            group_of_the_metric(false);
            return;
        case FileForm::refused:
            kept.put_back();
            return;
        case FileForm::read:
            // The cell of a structure file: confirmed as a typed one is when the file gave it.
            if (!KEYWORD_CELL) return;
            cell_typed();
            if (KEYWORD_CELL_CIF) CELL_STATES_ITS_LATTICE(CIF_CELL_NAMES.system, CIF_CELL_NAMES.symbol);
            atoms_given_a_cell(atoms_in_the_old_cell);
            cell_report();
            reflection_angles_outdated();
            if (KEYWORD_FILE) CALCUL_THETA();
            group_of_the_metric(true);
            return;
        case FileForm::none: break;
    }
    // A typed cell refused leaves the cell and all made of it, and the output CIF, as they were.
    const STRUCTURE_READ::KeptRead typed_before;
    if (!cell_number_form()) {
        typed_before.put_back();
        kept.put_back();
        return;
    }
    cell_typed();
    // A typed cell states the lattice of the group in use it holds, or none: never one a file gave.
    CELL_STATES_ITS_LATTICE(CRYSTAL_SYSTEM, {}, false);
    atoms_given_a_cell(atoms_in_the_old_cell);
    cell_report();
    KEYWORD_CELL = true;
    group_of_the_metric(true);
    // The number form has made the angles of a loaded file out of date.
    if (KEYWORD_FILE) CALCUL_THETA();
}

namespace {

// SYMM lines typed before the symbol that make the whole operator store and close into the
// symbol's group in an origin no table row holds are the model's group, named by the symbol, as
// a CIF's operators are (a command file written from such a group gives it so): built from
// the symbol it would be the table's origin, another structure.
void group_of_typed_operators() {
    using namespace GLOBAL_VARIABLES;
    if (NB_SYMM_OP <= 0 || std::ssize(TYPED_OPERATORS) < NB_SYMM_OP) return;
    std::vector<std::string> ops;
    for (int i = 1; i <= NB_SYMM_OP; ++i) {
        const MATH_MODULE::OneBased<std::string, 3>& typed = TYPED_OPERATORS[static_cast<std::size_t>(i - 1)];
        if (typed != SYMM_OP_STRING(i)) return;
        ops.push_back(base::trim(typed(1)) + "," + base::trim(typed(2)) + "," + base::trim(typed(3)));
    }
    SpaceGroup_Tools::SpaceGroup_Record of_symbol, found;
    SpaceGroup_Tools::Set_SpaceGroup(base::trim(SPACE_GROUP_SYMBOL), of_symbol);
    if (SpaceGroup_Tools::Err_SpaceGroup) return;
    const FileOperators verdict = GROUP_OF_OPERATOR_TEXTS(ops, of_symbol, found);
    if (verdict != FileOperators::untabulated) return;
    if (ON_SCREEN) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(FILE_OPERATORS_LINE(base::trim(of_symbol.HM_SYMBOL), verdict, of_symbol, found));
    }
    SPG = std::move(found);
    SPACE_GROUP_SYMBOL = base::trim(base::cut(SPG.HM_SYMBOL, SYMBOL_LENGTH));
}

}  // namespace

void group_SPGR() {
    using namespace GLOBAL_VARIABLES;
    // The option words are not part of a symbol; the frame has taken NO_OUT and NO_DETAILS
    // out of the arguments, and DETAILS and OUT are dropped here.
    std::string symbol, typed;
    for (int i = 1; i <= KEYWORD_LINE.NB_ARG; ++i) {
        const std::string_view word = base::trim_view(KEYWORD_LINE.ARG_STRING(i));
        if (word == "DETAILS" || word == "OUT" || word == "NO_OUT" || word == "NO_DETAILS") continue;
        if (!symbol.empty()) {
            symbol += ' ';
            typed += ' ';
        }
        symbol += word;
        typed += base::trim_view(KEYWORD_LINE.TYPED_ARG_STRING(i));
    }
    if (symbol.empty()) {
        KEYWORD_ARGS::CHECK_ARG_NB("0", "SPGR");
        return;
    }
    const std::string given = base::cut(symbol, SYMBOL_LENGTH);
    if (DETAILS_ON_SCREEN) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO("  > SPACE GROUP : " + std::string(base::trim_view(given)));
    }
    // A new symbol asks for the short summary; the subgroup and Wyckoff choices stay.
    KEYWORD_SG_INFO = KEYWORD_SG_ALL = KEYWORD_SG_EXTI = KEYWORD_SG_SUB = false;
    WRITE_SPG_INFO = WRITE_SPG_INFO_FULL = WRITE_SPG_EXTI = false;
    // A symbol that builds no group is refused and named, as a refused cell or Z is: the group
    // in use, its symbol and all that was built from it stay (the report then shows that group).
    SPGR_LINE_REFUSED = !SPACE_GROUP_SYMBOL_BUILDS(given);
    if (SPGR_LINE_REFUSED) {
        const std::string reason = base::strip(SpaceGroup_Tools::Err_SpaceGroup_Mess);
        const bool in_use = KEYWORD_SPGR && SPG.SG_NUMBER != 0;
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REFUSE("   >> SPGR: the space group " + typed + " is refused; " +
                              (in_use ? "the space group in use stays " + base::trim(SPG.HM_SYMBOL)
                                      : std::string("no space group is in use")));
        if (!reason.empty()) IO_MODULE::WRITE_INFO("   >> " + reason);
        IO_MODULE::WRITE_INFO("");
        return;
    }
    SPACE_GROUP_SYMBOL = given;
    KEYWORD_SPGR = true;
    // The group given is the one of the cell, the atoms and the indices the reflections now
    // have; atoms a matrix left in the old cell stay refused until a cell or the atoms are
    // typed, or a structure is read.
    GROUP_GIVEN();
    group_of_typed_operators();
    THETA_HKL_DONE = false;
}

void group_Z() {
    using namespace GLOBAL_VARIABLES;
    if (KEYWORD_LINE.NB_ARG == 0) {
        KEYWORD_ARGS::CHECK_ARG_NB("0", "ZUNIT");
        return;
    }
    float z = 0.0f;
    if (!read_real_item(KEYWORD_LINE.ARG_STRING(1), z)) {
        MACROS_MODULE::ERROR_MESSAGE("Zunit");
        base::step_not_done();
        KEYWORD_ARGS::no_number_refused("ZUNIT", KEYWORD_LINE.TYPED_ARG_STRING(1),
                                        KEYWORD_ZUNIT ? "the Z in use stays" : "no Z is in use");
        return;
    }
    // No cell holds a number of formula units beyond the range: the Z in use stays.
    if (!KEYWORD_ARGS::quantity_or_refused("ZUNIT", KEYWORD_LINE.TYPED_ARG_STRING(1), z,
                                           KEYWORD_ARGS::FORMULA_UNITS_RANGE,
                                           KEYWORD_ZUNIT ? "the Z in use stays " + base::strip(base::fmt_F(Z_UNIT, 8, 2))
                                                         : std::string("no Z is in use")))
        return;
    Z_UNIT = z;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  > Z (num. of molecular unit): " + base::fmt_F(Z_UNIT, 5, 1));
    IO_MODULE::WRITE_INFO("");
    KEYWORD_ZUNIT = true;
    // A content from a formula counts per formula unit; per-cell contents stay as given. The
    // panels' content text follows the new count (the formula unit and density follow Z after
    // the keyword: CELL_CONTENT::follow_model).
    if (KEYWORD_CHEM) CELL_CONTENT::counts_for_z();
    if (KEYWORD_ACTA) WRITE_CIF_FILE("ZUNIT");
    // The formula unit's Z, which the Z and molecular panels show, follows the keyword.
    STRUCTURE_READ::take_z(Z_UNIT);
    STRUCTURE_READ::user_gave_z();
}

}  // namespace READ_CFL

void CHECK_CELL_VALUES(const std::array<float, 6>& cell) {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_CELL = true;
    // Every length and angle is tested, and the angles must be able to close a cell: a zero
    // or imaginary volume would be divided by later on. The one test a file's cell meets too.
    const CellMetrics_Tools::Cell_Fault fault = STRUCTURE_READ::cell_fault(cell);
    if (fault.parameter < 0) return;
    KEYWORD_CELL = false;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE(fault.parameter < 3 ? "  Wrong cell parameters values !!" : "  Wrong angles values !!");
    IO_MODULE::WRITE_INFO("");
}
