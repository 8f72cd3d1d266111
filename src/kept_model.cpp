#include "src/kept_model.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Fields.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "src/IO_console.h"
#include "src/cif_writing.h"
#include "src/mirvante_mod.h"
#include "zanf/CellMetrics_Tools.h"

namespace STRUCTURE_READ {

void said_refused(std::string_view file, std::string_view fault) {
    IO_MODULE::REFUSE_FRAMED(" Error reading " + std::string(base::trim_view(file)) + ": " + std::string(fault) + ".");
}

bool said_missing(std::string_view file, StructureItems items) {
    std::string missing;
    for (const auto& [given, item] : items)
        if (!given) missing += (missing.empty() ? "no " : ", no ") + std::string(item);
    if (missing.empty()) return false;
    said_refused(file, missing);
    return true;
}

CellMetrics_Tools::Cell_Fault cell_fault(const std::array<float, 6>& cell) {
    static constexpr std::array<const char*, 3> kNames = {"a", "b", "c"};
    // The lengths first, as CELL has always told them before the angles.
    for (std::size_t i = 0; i < 3; ++i) {
        if (cell[i] >= SHORTEST_CELL_LENGTH) continue;
        // A length that is no number or not above 0 is named by the library's test.
        if (CellMetrics_Tools::Cell_Fault fault = CellMetrics_Tools::Impossible_Cell(cell);
            fault.parameter >= 0 && fault.parameter < 3)
            return fault;
        // The digits a single real holds (0.05 as the file or the user gave it, not the
        // 0.049999997 of the last binary digit).
        char value[32];
        const auto written = std::to_chars(value, value + sizeof value, cell[i], std::chars_format::general, 7);
        return {static_cast<int>(i), std::string(kNames[i]) + " = " + std::string(value, written.ptr) +
                                         ": a length must be 0.1 A at least"};
    }
    // An angle out of range, or angles that close no cell.
    return CellMetrics_Tools::Impossible_Cell(cell);
}

bool said_impossible_cell(std::string_view file, const std::function<std::string(int)>& record_of,
                          const std::array<float, 6>& cell) {
    const CellMetrics_Tools::Cell_Fault fault = cell_fault(cell);
    if (fault.parameter < 0) return false;
    said_refused(file, record_of(fault.parameter) + ", " + fault.reason);
    return true;
}

bool said_impossible_cell(std::string_view file, std::string_view record, const std::array<float, 6>& cell) {
    return said_impossible_cell(file, [&](int) { return std::string(record); }, cell);
}

void cell_without_its_ub_matrix() { GLOBAL_VARIABLES::UB_MATRIX_KNOWN = false; }

namespace {

using GLOBAL_VARIABLES::ModelBlock;

// A value the user, the settings or a data file gave, which a structure file then replaced
// with its own: the value before the file, and the one the file put in place. The next
// structure read gives back the value before the file while the model still holds the
// file's own; a value given since stands.
template <class V>
struct Given {
    V before{}, of_file{};
    bool from_file = false;
    void user_gave() { from_file = false; }
    void file_gave(const V& now) {
        from_file = true;
        of_file = now;
    }
    const V& at_start(const V& now) {
        if (!(from_file && now == of_file)) before = now;
        from_file = false;
        return before;
    }
};

// The incident beam: the wavelength with its keyword flag and the X-ray anode it selects.
struct Beam {
    bool keyword = false;
    float wavelength = 0.0f;
    bool x_rays = false, neutrons = false, anode_known = false;
    int anode = 0;  // the selected X_TARGET entry, 0 for none
    bool operator==(const Beam&) const = default;
};
struct ZGiven {
    bool keyword = false;
    float z = 0.0f;
    bool operator==(const ZGiven&) const = default;
};
// The crystal: its size (with the flag that says it is known), shape, colour and faces.
struct Crystal {
    bool keyword_size = false;
    GLOBAL_VARIABLES::CRYSTAL_RECORD crystal;
    bool operator==(const Crystal&) const = default;
};
struct GivenRecord {
    Given<Beam> beam;
    Given<ZGiven> z;
    Given<Crystal> crystal;
};
GivenRecord given;

Beam beam_now() {
    using namespace GLOBAL_VARIABLES;
    Beam b{KEYWORD_WAVE, WAVELENGTH, BEAM_X_RAYS, BEAM_NEUTRONS, WAVELENGTH_MODULE::ANODE_KNOWN, 0};
    for (int j = 1; j <= WAVELENGTH_MODULE::NB_X_TARGET; ++j)
        if (WAVELENGTH_MODULE::X_TARGET(j).selected) b.anode = j;
    return b;
}
void beam_to(const Beam& b) {
    using namespace GLOBAL_VARIABLES;
    KEYWORD_WAVE = b.keyword;
    WAVELENGTH = b.wavelength;
    BEAM_X_RAYS = b.x_rays;
    BEAM_NEUTRONS = b.neutrons;
    WAVELENGTH_MODULE::ANODE_KNOWN = b.anode_known;
    for (int j = 1; j <= WAVELENGTH_MODULE::NB_X_TARGET; ++j) WAVELENGTH_MODULE::X_TARGET(j).selected = j == b.anode;
}
ZGiven z_now() { return {GLOBAL_VARIABLES::KEYWORD_ZUNIT, GLOBAL_VARIABLES::Z_UNIT}; }
Crystal crystal_now() { return {GLOBAL_VARIABLES::KEYWORD_SIZE, GLOBAL_VARIABLES::CRYSTAL}; }

// The members of the model block that a structure file fills or that are made from its model.
template <class... M>
void to_start(const ModelBlock& start, M ModelBlock::*... members) {
    ((GLOBAL_VARIABLES::MODEL.*members = start.*members), ...);
}

void model_members_to_start() {
    static const ModelBlock start;
    using MB = ModelBlock;
    to_start(start, &MB::SPACE_GROUP_SYMBOL, &MB::MAIN_TITLE, &MB::NB_ATOM, &MB::ATOM_LABEL, &MB::ATOM_TYP,
             &MB::ATOM_COORD, &MB::ATOM_BISO, &MB::ATOM_UISO, &MB::ATOM_UEQ, &MB::ATOM_OCC, &MB::ATOM_OCC_PERC,
             &MB::OCC_REF_FACTOR, &MB::OCC_REF_ATOMS, &MB::SFAC, &MB::ATOM_ADP_TYPE, &MB::CIF_FIRST_ATOM, &MB::CAR_SYMOP, &MB::nb_car_symop,
             &MB::KEYWORD_CELL, &MB::KEYWORD_SPGR, &MB::KEYWORD_SFAC_UNIT, &MB::KEYWORD_CONT, &MB::KEYWORD_CHEM,
             &MB::KEYWORD_CELL_ESD, &MB::NB_ATOMS_TYPE, &MB::SPECIES_OK, &MB::ATOMIC_LABEL_DEFINED, &MB::KEYWORD_SYMM,
             &MB::NB_ATOM_ORBIT, &MB::ATOM_ORBIT_COORD, &MB::ATOM_ORBIT_LABEL, &MB::ATOM_ORBIT_TYP,
             &MB::ATOM_ORBIT_BISO, &MB::ATOM_ORBIT_OCC_PERC, &MB::CELL_ESD_KNOWN, &MB::ATOM_ADP_ANISO,
             &MB::ATOM_ADP_EQUIV, &MB::ALL_ATOMS_ISOTROPIC, &MB::ALL_ATOMS_ANISO, &MB::GROUP_OFF_THE_INDICES);
}

// The CIF items a structure file gives, back to "?".
void cif_items_to_start() {
    using GLOBAL_VARIABLES::CIF_PARAMETER_RECORD;
    static const CIF_PARAMETER_RECORD start;
    CIF_PARAMETER_RECORD& now = GLOBAL_VARIABLES::CIF_PARAMETER;
    // The formula, the names, the group and the cell a structure CIF gives, and what is made
    // of them.
    for (std::string CIF_PARAMETER_RECORD::*item :
         {&CIF_PARAMETER_RECORD::chemical_formula_sum, &CIF_PARAMETER_RECORD::chemical_formula_moiety,
          &CIF_PARAMETER_RECORD::chemical_name_mineral, &CIF_PARAMETER_RECORD::database_code_ICSD,
          &CIF_PARAMETER_RECORD::space_group_name_H_M_alt, &CIF_PARAMETER_RECORD::space_group_crystal_system,
          &CIF_PARAMETER_RECORD::cell_length_a, &CIF_PARAMETER_RECORD::cell_length_b,
          &CIF_PARAMETER_RECORD::cell_length_c, &CIF_PARAMETER_RECORD::cell_angle_alpha,
          &CIF_PARAMETER_RECORD::cell_angle_beta, &CIF_PARAMETER_RECORD::cell_angle_gamma,
          &CIF_PARAMETER_RECORD::cell_volume, &CIF_PARAMETER_RECORD::cell_formula_units_Z,
          &CIF_PARAMETER_RECORD::chemical_formula_weight})
        now.*item = start.*item;
    // The sample identifier a CIF's data block gave.
    now.sample_ID = start.sample_ID;
}

// The SHELX cards and the SFAC, UNIT, FVAR, ZERR and LATT values of an instruction file.
void shelx_cards_to_start() {
    using namespace SHELX_MODULE;
    N_ELEM_ATM = 0;
    ELEM_ATM = {};
    N_ELEM = {};
    N_FVAR = 1;
    FVAR_VALUES = MIRVANTE_MODULE::filled<float, MAX_FVAR>(1.0f);
    SHELX_Z = 1;
    SHELX_NLATT = 1;
    SHELX_NB_SYMM = 0;
    SHELX_NB_SYMM_CARDS = 0;
    LATT_CENTRIC_TEXT.clear();
    LATT_CENTRING_TEXT.clear();
    SHELX_HKLF4 = true;
    SHELX_HKLF5 = false;
    SHELX_LINE.clear();
    SHELX_LINE_COUNT = 0;
    SHELX_FVAR_INDEX = 0;
    SFAC_FORMS.clear();
}

// The SHELX state start_model clears, kept whole for a read that gives nothing.
struct ShelxCards {
    int n_elem_atm = SHELX_MODULE::N_ELEM_ATM;
    MATH_MODULE::OneBased<std::string, SHELX_MODULE::MAX_SFAC> elem_atm = SHELX_MODULE::ELEM_ATM;
    MATH_MODULE::OneBased<float, SHELX_MODULE::MAX_SFAC> n_elem = SHELX_MODULE::N_ELEM;
    int n_fvar = SHELX_MODULE::N_FVAR;
    MATH_MODULE::OneBased<float, SHELX_MODULE::MAX_FVAR> fvar = SHELX_MODULE::FVAR_VALUES;
    int z = SHELX_MODULE::SHELX_Z;
    int nb_symm = SHELX_MODULE::SHELX_NB_SYMM, nb_symm_cards = SHELX_MODULE::SHELX_NB_SYMM_CARDS;
    std::string centric = SHELX_MODULE::LATT_CENTRIC_TEXT, centring = SHELX_MODULE::LATT_CENTRING_TEXT;
    bool hklf4 = SHELX_MODULE::SHELX_HKLF4, hklf5 = SHELX_MODULE::SHELX_HKLF5;
    std::vector<std::string> lines = SHELX_MODULE::SHELX_LINE;
    int line_count = SHELX_MODULE::SHELX_LINE_COUNT, fvar_index = SHELX_MODULE::SHELX_FVAR_INDEX;
    std::vector<StructureFile_Tools::Shx_Sfac_Form> forms = SHELX_MODULE::SFAC_FORMS;
    void put_back() const {
        using namespace SHELX_MODULE;
        N_ELEM_ATM = n_elem_atm;
        ELEM_ATM = elem_atm;
        N_ELEM = n_elem;
        N_FVAR = n_fvar;
        FVAR_VALUES = fvar;
        SHELX_Z = z;
        SHELX_NB_SYMM = nb_symm;
        SHELX_NB_SYMM_CARDS = nb_symm_cards;
        LATT_CENTRIC_TEXT = centric;
        LATT_CENTRING_TEXT = centring;
        SHELX_HKLF4 = hklf4;
        SHELX_HKLF5 = hklf5;
        SHELX_LINE = lines;
        SHELX_LINE_COUNT = line_count;
        SHELX_FVAR_INDEX = fvar_index;
        SFAC_FORMS = forms;
    }
};

// The record of where the model came from: each reader's keyword flag and input name, and for
// an instruction or PCR file named on the command line its input switch.
struct SourceRecord {
    Source source;
    bool* flag;
    std::string* name;
    bool* input;
};

void record_only(Source source) {
    using namespace GLOBAL_VARIABLES;
    const SourceRecord records[] = {{Source::cif, &KEYWORD_READ_CIF, &FILENAME_IN.CIF, nullptr},
                                    {Source::ins, &KEYWORD_READ_INS, &FILENAME_IN.INS, &INPUT_INS},
                                    {Source::pcr, &KEYWORD_READ_PCR, &FILENAME_IN.PCR, &INPUT_PCR},
                                    {Source::cel, &KEYWORD_READ_CEL, &FILENAME_IN.CEL, nullptr},
                                    {Source::ace, &KEYWORD_READ_ACE, &FILENAME_IN.ACE, nullptr},
                                    {Source::pdb, &KEYWORD_READ_PDB, &FILENAME_IN.PDB, nullptr},
                                    {Source::tidy, &KEYWORD_READ_TIDY_OUT, nullptr, nullptr}};
    for (const SourceRecord& r : records) {
        if (r.source == source) continue;
        *r.flag = false;
        if (r.name != nullptr) r.name->clear();
        if (r.input != nullptr) *r.input = false;
    }
}

// What names the structure file read: each reader's keyword flag and input name, the input
// switches of an instruction or PCR file the program was given, and the options of the reading
// keywords. The arms change them when they take a file's name, before the file is read.
struct Naming {
    bool cif = false, ins = false, pcr = false, cel = false, ace = false, pdb = false, tidy = false;
    bool res_weights = false, input_ins = false, input_pcr = false;
    std::string cif_name, ins_name, pcr_name, cel_name, ace_name, pdb_name, tidy_name;
    bool pymol = false, clear = false, voids = false, crystal = false, q_peaks = false, weights = false,
         hfix = false, no_h = false;

    static Naming now() {
        using namespace GLOBAL_VARIABLES;
        Naming n;
        n.cif = KEYWORD_READ_CIF; n.ins = KEYWORD_READ_INS; n.pcr = KEYWORD_READ_PCR; n.cel = KEYWORD_READ_CEL;
        n.ace = KEYWORD_READ_ACE; n.pdb = KEYWORD_READ_PDB; n.tidy = KEYWORD_READ_TIDY_OUT;
        n.res_weights = KEYWORD_READ_RES_WGHT; n.input_ins = INPUT_INS; n.input_pcr = INPUT_PCR;
        n.cif_name = FILENAME_IN.CIF; n.ins_name = FILENAME_IN.INS; n.pcr_name = FILENAME_IN.PCR;
        n.cel_name = FILENAME_IN.CEL; n.ace_name = FILENAME_IN.ACE; n.pdb_name = FILENAME_IN.PDB;
        n.tidy_name = FILENAME_OUT.TIDY;
        n.pymol = KEYWORD_CREATE_CIF_PYMOL; n.clear = CIF_CLEAR; n.voids = CALC_VOIDS; n.crystal = CIF_CRYSTAL_FEATURES;
        n.q_peaks = INS_Q_PEAKS; n.weights = INS_WGHT; n.hfix = INS_HFIX; n.no_h = INS_NO_H;
        return n;
    }
    void put_back() const {
        using namespace GLOBAL_VARIABLES;
        KEYWORD_READ_CIF = cif; KEYWORD_READ_INS = ins; KEYWORD_READ_PCR = pcr; KEYWORD_READ_CEL = cel;
        KEYWORD_READ_ACE = ace; KEYWORD_READ_PDB = pdb; KEYWORD_READ_TIDY_OUT = tidy;
        KEYWORD_READ_RES_WGHT = res_weights; INPUT_INS = input_ins; INPUT_PCR = input_pcr;
        FILENAME_IN.CIF = cif_name; FILENAME_IN.INS = ins_name; FILENAME_IN.PCR = pcr_name;
        FILENAME_IN.CEL = cel_name; FILENAME_IN.ACE = ace_name; FILENAME_IN.PDB = pdb_name;
        FILENAME_OUT.TIDY = tidy_name;
        KEYWORD_CREATE_CIF_PYMOL = pymol; CIF_CLEAR = clear; CALC_VOIDS = voids; CIF_CRYSTAL_FEATURES = crystal;
        INS_Q_PEAKS = q_peaks; INS_WGHT = weights; INS_HFIX = hfix; INS_NO_H = no_h;
    }
};

// The read asked: its file, and what named files before the keyword named it.
struct AskedRead {
    std::string file;
    Naming before;
};
std::optional<AskedRead> asked;

// The file of the last structure read that gave no structure, blank once one gives one.
std::string refused_read;

// The CIF the item keywords read (items_cif).
std::string cif_of_items;

// The naming before the read of FILE was asked, when it is the read asked; the ask is over.
std::optional<Naming> asked_before(std::optional<AskedRead>& ask, std::string_view file) {
    std::optional<Naming> before;
    if (ask && ask->file == base::trim(file)) before = ask->before;
    ask.reset();
    return before;
}

// True when the model in use holds a part of a structure: a cell, a group or an atom.
bool structure_held() {
    using namespace GLOBAL_VARIABLES;
    return KEYWORD_CELL || KEYWORD_SPGR || NB_ATOM > 0;
}

// The end of a read of FILE that gave no structure: said, and what named the file is given
// back as it was before the read was asked (BEFORE, when it was). Where the model left holds
// no part of a structure (a fresh session, a RESET, reads that gave none), a writer would write
// an empty file as if the read had given it: the writers refuse, naming FILE, until a structure
// is read or typed. A structure held stays written as it was; so do the refusals a
// transformation left.
void ended_with_no_structure(std::string_view file, const std::optional<Naming>& before) {
    using namespace GLOBAL_VARIABLES;
    const std::string name = base::trim(file);
    IO_MODULE::REFUSE_FRAMED("   !! No structure read from " + name + ": the model is left as it was !!");
    // A read that gave no structure replaces nothing in the output CIF.
    CIF_OUTPUT::structure_read_given_up();
    refused_read = name;
    if (before) before->put_back();
    if (!STRUCTURE_LEFT_BEHIND() && !structure_held()) {
        FAILED_STRUCTURE_FILE = name;
        FAILED_BY_TRANSFORMATION = false;
        ATOMS_OF_THE_OLD_CELL = false;
        GROUP_OF_THE_OLD_CELL = OldCellGroup::none;
    }
}

}  // namespace

void read_asked(std::string_view file) { asked.emplace(AskedRead{base::trim(file), Naming::now()}); }

void nothing_asked() { asked.reset(); }

bool read_is_asked(std::string_view file) { return asked && asked->file == base::trim(file); }

void read_not_made(std::string_view file) {
    base::count_refused_step();
    if (const std::optional<Naming> before = asked_before(asked, file)) before->put_back();
}

bool gave_no_structure(std::string_view file) { return !refused_read.empty() && refused_read == base::trim(file); }

void read_renamed(std::string_view file, std::string_view copy) {
    if (read_is_asked(file)) asked->file = base::trim(copy);
}

void cif_read_for_items(std::string_view file) { cif_of_items = base::trim(file); }

const std::string& items_cif() { return cif_of_items; }

void file_gave_wavelength() { given.beam.file_gave(beam_now()); }

void user_gave_wavelength() { given.beam.user_gave(); }

void file_gave_z() { given.z.file_gave(z_now()); }

void file_gave_crystal() { given.crystal.file_gave(crystal_now()); }

void user_gave_z() { given.z.user_gave(); }

void user_gave_crystal() { given.crystal.user_gave(); }

void take_z(float z) {
    using namespace GLOBAL_VARIABLES;
    Z_UNIT = z;
    Z_UNIT_INT = static_cast<int>(std::clamp(std::trunc(Z_UNIT), -2.0e9f, 2.0e9f));
    MOLECULE.Z_UNIT = Z_UNIT_INT;
}

void no_file_read() {
    given = GivenRecord{};
    asked.reset();
    refused_read.clear();
    cif_of_items.clear();
}

void start_model(Source source) {
    using namespace GLOBAL_VARIABLES;
    // The read is made, and the file gives the model: the refusals of the model before go.
    asked.reset();
    refused_read.clear();
    if (source != Source::cif) cif_of_items.clear();
    FAILED_STRUCTURE_FILE.clear();
    FAILED_BY_TRANSFORMATION = false;
    ATOMS_OF_THE_OLD_CELL = false;
    GROUP_OF_THE_OLD_CELL = OldCellGroup::none;
    // The file's cell is no UB matrix's: one read before goes with the model it came with.
    cell_without_its_ub_matrix();
    const Beam beam = given.beam.at_start(beam_now());
    const ZGiven z = given.z.at_start(z_now());
    const Crystal crystal = given.crystal.at_start(crystal_now());

    model_members_to_start();
    record_only(source);
    static const LastStateBlock start_state;
    UNIT_CELL = start_state.UNIT_CELL;
    CRYSTAL_SYSTEM = start_state.CRYSTAL_SYSTEM;
    MOLECULE = start_state.MOLECULE;
    beam_to(beam);
    // The loaded reflections stay, but their angles were those of the cell and wavelength that
    // give way: the next user of theta works them out in the file's cell.
    reflection_angles_outdated();
    KEYWORD_ZUNIT = z.keyword;
    take_z(z.z);
    KEYWORD_SIZE = crystal.keyword_size;
    CRYSTAL = crystal.crystal;
    STO = start_state.STO;
    NB_SYMM_OP = 0;
    LAST_STATE.SYMM_OP_ROT = {};
    LAST_STATE.SYMM_OP_TRANS = {};
    LAST_STATE.SYMM_OP_STRING = {};
    cif_items_to_start();
    LIBRARY_CELL = CellMetrics_Tools::Cell_Type{};
    SPG = SpaceGroup_Tools::SpaceGroup_Record{};
    SITE_REPORT = SiteReportBlock{};
    ATOM_GEOMETRY = AtomGeometryBlock{};
    NEW_ATOM_COORD = {};
    // The content and what was computed of it; the radiation of a data file and the element
    // table's fill stay.
    CompositionBlock content;
    content.FRIEDIF_SOURCE = FRIEDIF_SOURCE;
    content.ANODE_INDEX = ANODE_INDEX;
    content.ATOMIC_FEATURES_DEFINED = ATOMIC_FEATURES_DEFINED;
    COMPOSITION = content;
    shelx_cards_to_start();
    // The output CIF takes the items of this structure in place of those of the one before.
    CIF_OUTPUT::structure_read_begins();
}

struct KeptRead::State {
    // Some hundred kilobytes: held apart from the stack.
    GLOBAL_VARIABLES::ModelBlock model = GLOBAL_VARIABLES::MODEL;
    GLOBAL_VARIABLES::LastStateBlock last_state = GLOBAL_VARIABLES::LAST_STATE;
    CellMetrics_Tools::Cell_Type library_cell = GLOBAL_VARIABLES::LIBRARY_CELL;
    SpaceGroup_Tools::SpaceGroup_Record group = GLOBAL_VARIABLES::SPG;
    GLOBAL_VARIABLES::CompositionBlock content = GLOBAL_VARIABLES::COMPOSITION;
    GLOBAL_VARIABLES::CellReportBlock cell_report = GLOBAL_VARIABLES::CELL_REPORT;
    GLOBAL_VARIABLES::EXPERIMENT_RECORD experiment = GLOBAL_VARIABLES::EXPERIMENT;
    std::string sample = GLOBAL_VARIABLES::SAMPLE_JOB;
    std::string format = GLOBAL_VARIABLES::HKL_FORMAT;
    GLOBAL_VARIABLES::FILE_NAME_RECORD names = GLOBAL_VARIABLES::FILENAME_IN;
    CIF_OUTPUT::KeptFile session_cif;
};

KeptRead::KeptRead() : kept_(std::make_unique<const State>()) {}

KeptRead::~KeptRead() = default;

void KeptRead::put_back() const {
    using namespace GLOBAL_VARIABLES;
    MODEL = kept_->model;
    LAST_STATE = kept_->last_state;
    LIBRARY_CELL = kept_->library_cell;
    SPG = kept_->group;
    COMPOSITION = kept_->content;
    CELL_REPORT = kept_->cell_report;
    EXPERIMENT = kept_->experiment;
    SAMPLE_JOB = kept_->sample;
    HKL_FORMAT = kept_->format;
    FILENAME_IN = kept_->names;
    kept_->session_cif.put_back();
}

struct KeptModel::State {
    KeptRead read;
    GLOBAL_VARIABLES::SiteReportBlock sites = GLOBAL_VARIABLES::SITE_REPORT;
    GLOBAL_VARIABLES::AtomGeometryBlock geometry = GLOBAL_VARIABLES::ATOM_GEOMETRY;
    MATH_MODULE::OneBased<std::array<float, 3>, 2000> new_coord = GLOBAL_VARIABLES::NEW_ATOM_COORD;
    int nlatt = GLOBAL_VARIABLES::NLATT;
    ShelxCards cards;
    GivenRecord given_record = given;
    Beam beam = beam_now();
    // The read asked, which start_model ends: a file that gives no structure gives back what
    // named the files before it.
    std::optional<AskedRead> ask = asked;
    std::string items_cif = cif_of_items;
};

KeptModel::KeptModel(Source source) : kept_(std::make_unique<const State>()) { start_model(source); }

KeptModel::~KeptModel() = default;

void KeptModel::put_back(std::string_view file) const {
    using namespace GLOBAL_VARIABLES;
    kept_->read.put_back();
    SITE_REPORT = kept_->sites;
    ATOM_GEOMETRY = kept_->geometry;
    NEW_ATOM_COORD = kept_->new_coord;
    NLATT = kept_->nlatt;
    kept_->cards.put_back();
    given = kept_->given_record;
    beam_to(kept_->beam);
    cif_of_items = kept_->items_cif;
    std::optional<AskedRead> ask = kept_->ask;
    ended_with_no_structure(file, asked_before(ask, file));
}

}  // namespace STRUCTURE_READ

void structure_file_refused(std::string_view file_name) {
    using namespace STRUCTURE_READ;
    // Its refusal fails the step.
    ended_with_no_structure(file_name, asked_before(asked, file_name));
}

void structure_not_followed(std::string_view keyword, std::string_view parts) {
    // The matrix is taken (the cell follows it): what cannot follow is said, a remark.
    IO_MODULE::REMARK_FRAMED("   !! " + std::string(parts) +
                                 " can not follow the transformation: no structure is written until the next one !!");
    GLOBAL_VARIABLES::FAILED_STRUCTURE_FILE = base::trim(keyword);
    GLOBAL_VARIABLES::FAILED_BY_TRANSFORMATION = true;
}

bool ATOMS_IN_THE_OLD_CELL() {
    return GLOBAL_VARIABLES::FAILED_BY_TRANSFORMATION && GLOBAL_VARIABLES::ATOMS_OF_THE_OLD_CELL &&
           !GLOBAL_VARIABLES::FAILED_STRUCTURE_FILE.empty();
}

bool STRUCTURE_LEFT_BEHIND() {
    return GLOBAL_VARIABLES::FAILED_BY_TRANSFORMATION && !GLOBAL_VARIABLES::FAILED_STRUCTURE_FILE.empty();
}

bool ATOMS_LEFT_BEHIND(std::string_view keyword) { return STRUCTURE_LEFT_BEHIND() && NO_STRUCTURE_READ(keyword); }

bool LISTED_WITHOUT(std::string_view what) {
    if (!STRUCTURE_LEFT_BEHIND()) return false;
    IO_MODULE::WRITE_INFO_FRAMED("  No whole structure after " + GLOBAL_VARIABLES::FAILED_STRUCTURE_FILE + " : " +
                                 std::string(what) + " !");
    return true;
}

bool ATOM_WITHOUT_SPECIES(std::string_view keyword) {
    using namespace GLOBAL_VARIABLES;
    int first = 0, count = 0;
    for (int i = 1; i <= std::min(NB_ATOM, static_cast<int>(ATOM_TYP.size())); ++i) {
        if (!base::is_blank(ATOM_TYP(i))) continue;
        if (count++ == 0) first = i;
    }
    if (count == 0) return false;
    std::string line = "  Atom ";
    const std::string label = base::trim(ATOM_LABEL(first));
    line += label.empty() ? "number " + std::to_string(first) : label;
    line += count == 1 ? " has" : " and " + std::to_string(count - 1) + " other atoms have";
    line += " no species : ";
    line += keyword;
    line += " can not be performed !";
    IO_MODULE::REFUSE_FRAMED(line);
    return true;
}

bool NOTHING_TO_WRITE(std::string_view keyword, WriterNeeds needs) {
    using namespace GLOBAL_VARIABLES;
    if (NO_STRUCTURE_READ(keyword)) return true;
    const char* missing = !KEYWORD_CELL                                         ? "Cell parameters are missing"
                          : needs.group && !KEYWORD_SPGR && SPG.SG_NUMBER == 0 ? "Space group is missing"
                          : needs.atoms && NB_ATOM <= 0                         ? "Atoms are missing"
                                                                                : nullptr;
    if (missing == nullptr) return needs.species && ATOM_WITHOUT_SPECIES(keyword);
    IO_MODULE::WRITE_INFO_FRAMED("  " + std::string(missing) + " : " + std::string(keyword) + " can not be performed !");
    base::count_refused_step();
    return true;
}

bool NO_STRUCTURE_READ(std::string_view keyword) {
    using GLOBAL_VARIABLES::FAILED_STRUCTURE_FILE;
    if (FAILED_STRUCTURE_FILE.empty()) return false;
    const char* const after =
        GLOBAL_VARIABLES::FAILED_BY_TRANSFORMATION ? "  No whole structure after " : "  No structure read from ";
    IO_MODULE::REFUSE_FRAMED(after + FAILED_STRUCTURE_FILE + " : " + std::string(keyword) + " can not be performed !");
    return true;
}
