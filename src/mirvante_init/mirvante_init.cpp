/*
 * Gives the shared state its defaults, and afterwards switches the X-ray source and the instrument
 * description. MIRVANTE_INIT replaces the global records one after another, then fills those that
 * do not start blank from the tables of MIRVANTE_INIT_DATA and the texts of the build settings.
 * The order counts: a fill comes after the reset of its record, and the current device description
 * is set before the presets, which copy its graphics and publication lines. CIF_DEFAULT_VALUES and
 * apply_device_preset later copy a finished preset over CIF_PARAMETER_DEVICE, and GET_X_RADIATION
 * picks from the anode table, so these need MIRVANTE_INIT to have run first.
 */
#include "src/mirvante_init.h"

#include <string>

#include "base/Text.h"
#include "src/kept_model.h"
#include "src/mendel/listing_state.h"
#include "src/mirvante_build_settings.h"
#include "src/mirvante_mod.h"
#include "src/text_mod.h"
#include "src/write_debug.h"

namespace {

using namespace GLOBAL_VARIABLES;
namespace BUILD = MIRVANTE_BUILD;

// A string_view cannot be joined to a literal with +, so the build texts are turned into strings
// here before they are put together.
std::string text(std::string_view s) { return std::string(s); }

// "DOI: " and the resolver address in front of the DOI, after two blanks; some records
// leave out the label.
std::string doi_line(std::string_view doi, bool with_label) {
    std::string line = "  ";
    if (with_label) line += "DOI: ";
    line += BUILD::DOI_RESOLVER;
    line += doi;
    return line;
}

// The reference line of a literature block: two blanks, the authors and the reference.
// A reference that begins with its year in parentheses follows the authors after a blank,
// any other after a comma.
std::string reference_line(std::string_view authors, std::string_view reference) {
    std::string line = "  ";
    line += authors;
    // With authors "A", "Acta Cryst. A71 (2015), 3-8" gives "  A, Acta Cryst. A71 (2015), 3-8",
    // while "(2009). Acta Cryst. D65, 148-155." gives "  A (2009). Acta Cryst. D65, 148-155.".
    line += reference.starts_with("(") ? " " : ", ";
    line += reference;
    return line;
}

// The comparison is exact, case included. The reference returned points into the constant table
// and stays valid.
const MIRVANTE_INIT_DATA::LiteratureRow& literature_row(std::string_view name) {
    for (const auto& row : MIRVANTE_INIT_DATA::literature())
        if (name == row.name) return row;
    // A name without a row yields the SHELXL-97 row rather than an error, so a misspelt name shows
    // up only as the wrong citation in the output.
    return MIRVANTE_INIT_DATA::literature().front();
}

// Lines first..first+3 of a literature record: name, reference, title, DOI.
void put_block(LITERATURE_RECORD& rec, int first, std::string_view name, std::string_view authors,
               bool doi_label) {
    // The block takes four lines counted from first, so consecutive blocks start four apart (7,
    // 11, 15 in SHELX_REFERENCE). Lines outside these four are left alone.
    const auto& row = literature_row(name);
    rec.DETAILS(first) = row.name;
    rec.DETAILS(first + 1) = reference_line(authors, row.reference);
    rec.DETAILS(first + 2) = row.title;
    rec.DETAILS(first + 3) = doi_line(row.doi, doi_label);
}

// "_computing_structure_solution" (or refinement) padded to 33 columns, then the program
// label padded to the record's width and the citation, between single quotes.
std::string computing_line(const MIRVANTE_INIT_DATA::ComputingRow& row, std::size_t label_width,
                           std::string_view authors) {
    // The two item names have 29 and 31 characters, so padding to 33 puts the opening quote in
    // column 34 for both and keeps the lines aligned.
    std::string line = base::pad(row.solution ? "_computing_structure_solution" : "_computing_structure_refinement", 33);
    line += "'";
    line += base::pad(row.label, label_width);
    // The authors bring their own punctuation: the SHELX lines pass the name with a comma added,
    // the SIR lines pass their text unchanged. Only a blank is added before the reference.
    line += authors;
    line += " ";
    line += row.reference;
    line += "'";
    return line;
}

// ---- Block 3 ---------------------------------------------------------------------------

void set_program_citations() {
    // The records hold "?" from the block's reset; the default programs replace it.
    SHELXL_97_REFERENCE = text(BUILD::CITED_AUTHOR) + ", Acta Cryst. 2008, A64, 112-122";
    SHELXL_2014_REFERENCE = text(BUILD::CITED_AUTHOR) + ", Acta Cryst. 2015, C71, 3-8";
    // The values are matched by position: program name, full citation, short citation with the
    // year, bare DOI.
    STRUCTURE_SOLUTION = {"SHELXT", text(BUILD::CITED_AUTHOR) + ", Acta Cryst. 2015, A71, 3-8",
                          "SHELXT (" + text(BUILD::CITED_AUTHOR) + ", 2015)", "10.1107/S2053273314026370"};
    // Uses SHELXL_2014_REFERENCE, so the assignment of that text has to come first. The "/6"
    // appears only in the short citation, while the program name stays "SHELXL-2014".
    STRUCTURE_REFINEMENT = {"SHELXL-2014", base::trim(SHELXL_2014_REFERENCE),
                            "SHELXL-2014/6 (" + text(BUILD::CITED_AUTHOR) + ", 2015)",
                            "10.1107/S2053229614024218"};
}

// ---- Block 6 ---------------------------------------------------------------------------

void fill_x_targets() {
    // X_TARGET counts from 1, which leaves 0 free for anode_named to mean that no anode was found.
    int i = 1;
    for (const auto& row : MIRVANTE_INIT_DATA::anodes()) {
        const std::string lower = base::to_lower(row.label);
        // The whole entry is replaced, so a selection made before a RESET does not survive. The
        // values are positional and must follow the member order of the record. For Cu the two
        // file names become "xrays_tics_cu.pgf" and "xrays_mac_cu.pgf".
        WAVELENGTH_MODULE::X_TARGET(i) = {false, true, row.ka1, row.ka2, row.kb1, row.label,
                                          "xrays_tics_" + lower + ".pgf", "xrays_mac_" + lower + ".pgf"};
        ++i;
    }
}

// ---- Block 8 ---------------------------------------------------------------------------

// Every text of the current description "?" and both counts 0, then the default citations
// of the graphics and publication programs.
void set_device_description() {
    CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    const std::string unset = "?";
    // The record is not cleared as a whole here; only the texts listed get "?". A text added to
    // the record has to be added to this list too, or this routine leaves its old value in place
    // on a RESET.
    for (std::string* t : {&d.diffracto_device_type, &d.diffracto_radiation_type, &d.diffracto_radiation_source,
                           &d.diffracto_radiation_wavelength, &d.diffracto_radiation_probe,
                           &d.diffracto_radiation_monochromator, &d.diffracto_temperature, &d.diffrn_source,
                           &d.diffrn_source_type, &d.diffrn_source_current, &d.diffrn_source_voltage,
                           &d.diffrn_source_power, &d.diffrn_source_target, &d.diffrn_radiation_wavelength,
                           &d.diffrn_radiation_type, &d.diffrn_radiation_source, &d.diffrn_radiation_monochromator,
                           &d.diffrn_radiation_collimation, &d.diffrn_radiation_probe, &d.diffrn_measurement_device,
                           &d.diffrn_measurement_device_type, &d.diffrn_measurement_method,
                           &d.diffrn_measurement_specimen_support, &d.diffrn_detector, &d.diffrn_detector_type,
                           &d.diffrn_detector_area_resol_mean, &d.computing_data_collection,
                           &d.computing_cell_refinement, &d.computing_data_reduction,
                           &d.computing_structure_solution, &d.computing_structure_refinement,
                           &d.computing_molecular_graphics})
        *t = unset;
    for (auto& t : d.COMPUTING_DATA_COLLECTION_STRING) t = unset;
    for (auto& t : d.COMPUTING_CELL_REFINEMENT_STRING) t = unset;
    for (auto& t : d.computing_publication_material) t = unset;
    d.NB_COMPUTING_DATA_COLLECTION = 0;
    d.NB_COMPUTING_CELL_REFINEMENT = 0;
    // Has to follow the loops above, which would otherwise put "?" back over these defaults.
    // build_preset copies this text and the two publication lines into presets, so a change here
    // reaches them as well.
    d.computing_molecular_graphics = "'SXGRAPH (" + text(BUILD::CITED_AUTHOR) + ", 1999), Mercury (CSD, 2020)'";
    // The two publication lines form one text: the first ends with a comma and the second carries
    // on from it.
    d.computing_publication_material(1) = "WinGX publication routines (" + text(BUILD::CITED_AUTHOR) + ", 2012),";
    // The year is copied into the text at this moment, so changing it later does not alter the
    // line until the defaults are set again.
    d.computing_publication_material(2) = "MIRVANTE (" + text(BUILD::AUTHOR_SHORT) + ", local program, ver. " +
                                          base::trim(MIRVANTE_MODULE::MIRVANTE.year) + ")";
}

// Turns a table row into a complete description in three steps: the tabulated texts, the texts
// built from the build settings, then the values derived by rule. It reads CIF_PARAMETER_DEVICE
// for the graphics and publication texts, so set_device_description must have run before.
CIF_DEVICE_RECORD build_preset(const MIRVANTE_INIT_DATA::PresetRow& row) {
    const std::string key = row.key;
    CIF_DEVICE_RECORD p;  // every text empty, both counts 0
    p.diffrn_measurement_device_type = row.device_type;
    p.diffrn_measurement_method = row.method;
    p.diffrn_detector = row.detector;
    p.diffrn_detector_area_resol_mean = row.resol_mean;
    p.diffrn_radiation_type = row.radiation_type;
    p.diffrn_radiation_wavelength = row.wavelength;
    p.diffrn_radiation_source = row.radiation_source;
    p.diffrn_radiation_monochromator = row.monochromator;
    p.diffrn_source = row.source;
    p.diffrn_source_current = row.source_current;
    p.diffrn_source_voltage = row.source_voltage;
    p.diffrn_source_power = row.source_power;
    p.diffrn_measurement_device = row.measurement_device;
    p.computing_data_collection = row.data_collection;
    // Assigning nullptr to a std::string is undefined behaviour, hence the tests on the two
    // columns that may hold it. The text then stays empty until the key is handled below.
    if (row.cell_refinement) p.computing_cell_refinement = row.cell_refinement;
    if (row.data_reduction) p.computing_data_reduction = row.data_reduction;
    // The texts that name people.
    if (key == "X2S") {
        p.computing_data_reduction = "'SAINT (Bruker, 2009); XPREP (" + text(BUILD::CITED_AUTHOR) + ", 2008)'";
    } else if (key == "KCCD") {
        p.computing_cell_refinement = "'HKL Scalepack (" + text(BUILD::CITED_AUTHORS) + ", 1997)'";
        p.computing_data_reduction = "'HKL Denzo and Scalepack (" + text(BUILD::CITED_AUTHORS) + ", 1997)'";
    }
    // Rules common to every preset.
    p.diffrn_radiation_probe = "x-ray";
    // The description holds the radiation data twice, under diffrn_ and diffracto_ names. The
    // lines below derive the second set from the first, so they have to come after the row has
    // been copied.
    p.diffracto_radiation_probe = "x-ray";
    p.diffrn_source_target = "?";
    p.diffracto_temperature = "?";
    // For these three keys diffracto_radiation_type stays empty although diffrn_radiation_type is
    // filled: with SYNERGY the latter holds the Mo text and the former nothing.
    const bool no_read_type = key == "SUPERNOVA" || key == "SYNERGY" || key == "STOE";
    if (!no_read_type) p.diffracto_radiation_type = p.diffrn_radiation_type;
    // For STOE the two sets differ: diffrn_radiation_source keeps the tabulated "Axo_Mo", and
    // diffracto_radiation_source gets a general wording.
    p.diffracto_radiation_source = key == "STOE" ? "X-ray microsource" : p.diffrn_radiation_source;
    p.diffracto_radiation_wavelength = p.diffrn_radiation_wavelength;
    p.diffracto_radiation_monochromator = p.diffrn_radiation_monochromator;
    p.computing_structure_solution = "?";
    p.computing_structure_refinement = "?";
    p.computing_molecular_graphics = CIF_PARAMETER_DEVICE.computing_molecular_graphics;
    // KCCD is the one preset that does not take over the current publication lines; both are set
    // to "?".
    if (key == "KCCD") {
        p.computing_publication_material(1) = "?";
        p.computing_publication_material(2) = "?";
    } else {
        p.computing_publication_material = CIF_PARAMETER_DEVICE.computing_publication_material;
    }
    return p;
}

// Maps a key to the global record that holds its preset. The match is exact and in upper case, and
// nullptr means an unknown key. "D8V" is accepted here although the table has no such row. A new
// preset needs both a table row and a line here.
CIF_DEVICE_RECORD* preset_slot(std::string_view key) {
    if (key == "APEX") return &CIF_parameter_DEVICE_APEX;
    if (key == "X2S") return &CIF_parameter_DEVICE_X2S;
    if (key == "D8V_CU") return &CIF_parameter_DEVICE_D8V_CU;
    if (key == "D8V_MO") return &CIF_parameter_DEVICE_D8V_MO;
    if (key == "D8V_AG") return &CIF_parameter_DEVICE_D8V_AG;
    if (key == "D8V") return &CIF_parameter_DEVICE_D8V;
    if (key == "KCCD") return &CIF_parameter_DEVICE_KCCD;
    if (key == "CAD4") return &CIF_parameter_DEVICE_CAD4;
    if (key == "XCALIBUR") return &CIF_parameter_DEVICE_XCALIBUR;
    if (key == "SUPERNOVA") return &CIF_parameter_DEVICE_SUPERNOVA;
    if (key == "SYNERGY") return &CIF_parameter_DEVICE_SYNERGY;
    if (key == "STOE") return &CIF_parameter_DEVICE_STOE;
    return nullptr;
}

void build_presets() {
    // The slot is written to without a test, which relies on preset_slot knowing all the keys of
    // the table.
    for (const auto& row : MIRVANTE_INIT_DATA::presets()) *preset_slot(row.key) = build_preset(row);
    // Must come after the loop, since it copies the D8V_MO record built there. Choosing plain
    // "D8V" therefore gives the Mo description.
    CIF_parameter_DEVICE_D8V = CIF_parameter_DEVICE_D8V_MO;
}

void set_literature() {
    const std::string author = text(BUILD::CITED_AUTHOR);
    const std::string et_al = text(BUILD::CITED_AUTHORS_ET_AL);

    LITERATURE_RECORD& shelx = SHELX_REFERENCE;
    shelx.correction_type_line = "";
    shelx.DETAILS(1) = ";";
    int n = 2;
    for (const auto& row : MIRVANTE_INIT_DATA::shelx_computing()) shelx.DETAILS(n++) = computing_line(row, 15, author + ",");
    shelx.DETAILS(6) = ";";
    put_block(shelx, 7, "SHELXL-97", author, true);
    put_block(shelx, 11, "SHELXL-2014", author, true);
    put_block(shelx, 15, "SHELXT", author, true);

    LITERATURE_RECORD& sir = SIR_REFERENCE;
    sir.DETAILS(1) = ";";
    n = 2;
    for (const auto& row : MIRVANTE_INIT_DATA::sir_computing()) sir.DETAILS(n++) = computing_line(row, 11, et_al);
    sir.DETAILS(7) = ";";
    n = 8;
    for (std::string_view name : {"SIR92", "SIR97", "SIR2004", "SIR2011", "SIR2014"}) {
        put_block(sir, n, name, et_al, true);
        n += 4;
    }

    put_block(SUPERFLIP_REFERENCE, 1, "SUPERFLIP", text(BUILD::CITED_AUTHORS), true);
    put_block(PLATON_REFERENCE, 1, "PLATON", author, false);
    // Appends to the DOI line that put_block has just written, so the two statements cannot change
    // places.
    PLATON_REFERENCE.DETAILS(4) += " ";
    put_block(SQUEEZE_REFERENCE, 1, "SQUEEZE", author, false);

    // These two programs have no row in the literature table; their texts come from the build
    // settings, so the four lines are built by hand in the same layout as put_block: name,
    // reference, title, DOI.
    KESTRANE_REFERENCE.DETAILS(1) = "KESTRANE";
    KESTRANE_REFERENCE.DETAILS(2) = "  " + text(BUILD::KESTRANE_REFERENCE);
    KESTRANE_REFERENCE.DETAILS(3) = "  " + text(BUILD::KESTRANE_TITLE);
    KESTRANE_REFERENCE.DETAILS(4) = doi_line(BUILD::KESTRANE_DOI, false);
    QUENDRAL_REFERENCE.DETAILS(1) = "Quendral";
    QUENDRAL_REFERENCE.DETAILS(2) = "  " + text(BUILD::QUENDRAL_REFERENCE);
    QUENDRAL_REFERENCE.DETAILS(3) = "  " + text(BUILD::QUENDRAL_TITLE);
    QUENDRAL_REFERENCE.DETAILS(4) = doi_line(BUILD::QUENDRAL_DOI, false);

    // Absorption correction.
    SADABS.correction_type_line = base::pad("_exptl_absorpt_correction_type", 53) + "multi-scan";
    SADABS.DETAILS(1) = "_exptl_absorpt_process_details";
    SADABS.DETAILS(2) = ";";
    SADABS.DETAILS(3) = "  [" + author + " (2014). SADABS Bruker AXS Inc., Madison, Wisconsin, USA]";
    SADABS.DETAILS(4) = ";";
    SADABS.DETAILS(5) = "SADABS";
    SADABS.DETAILS(6) = "  " + text(BUILD::CITED_AUTHORS);
    SADABS.DETAILS(7) = "  Comparison of silver and molydenum microfocus X-ray sources for single-crystal structure "
                        "determination, J. Appl. Cryst. (2015) 48, 3-10";
    SADABS.DETAILS(8) = doi_line("10.1107/S1600576714022985", true);
    // A second opening for the same record, naming TWINABS instead of SADABS. It has only the
    // quoted text between semicolons, with no literature lines of its own.
    SADABS.TW_DETAILS(1) = "_exptl_absorpt_process_details";
    SADABS.TW_DETAILS(2) = ";";
    SADABS.TW_DETAILS(3) = "  [" + author + " (2012). TWINABS Bruker AXS Inc., Madison, Wisconsin, USA]";
    SADABS.TW_DETAILS(4) = ";";

    // The item name has 30 characters. Padding to 56 puts the value in column 57, whereas the 53
    // used for SADABS puts it in column 54.
    CRYSALIS_ABSORPTION.correction_type_line = base::pad("_exptl_absorpt_correction_type", 56) + "multi-scan";
    CRYSALIS_ABSORPTION.DETAILS(1) = "_exptl_absorpt_process_details";
    CRYSALIS_ABSORPTION.DETAILS(2) = ";";
    CRYSALIS_ABSORPTION.DETAILS(3) = "  CrysAlisPro, Agilent Technologies, Version 1.171.36.28c";
    CRYSALIS_ABSORPTION.DETAILS(4) = "  Empirical absorption correction using spherical harmonics";
    CRYSALIS_ABSORPTION.DETAILS(5) = "  emplemented in SCALE3 ABSPACK scaling algorithm.";
    CRYSALIS_ABSORPTION.DETAILS(6) = ";";

    COMPUTING_EVAL(1) = "'Collect (Nonius BV, 1997-2000)'";
    COMPUTING_EVAL(2) = "'Dirax/lsq (" + text(BUILD::CITED_AUTHORS) + ", 1989-2000)'";
    COMPUTING_EVAL(3) = "'EvalCCD (" + text(BUILD::CITED_AUTHORS) + ", 1990-2000)'";

    REPORT_DOI(1) = "10.1107/S0021889899006020";
    REPORT_DOI(2) = "10.1107/S0108767389011189";
    REPORT_DOI(3) = "10.1107/S0021889802022112";
}

void fill_keyword_table() {
    NB_HELP_ARG = NB_HELP_KEYWORDS;
    for (bool& w : WRITE_KEYS) w = true;
    int i = 1;
    // Fills HELP_STRING from 1 in table order, so an entry's index is its help number. Names are
    // padded to 20 columns, so a comparison with a plain name has to allow for the trailing
    // blanks.
    for (std::string_view name : MIRVANTE_INIT_DATA::keyword_names()) HELP_STRING(i++) = base::pad(name, 20);
    for (auto& t : HELP_LATEX_STRING) t.clear();
    // Copies the finished list, so it must follow the loop that fills HELP_STRING. Together with
    // the count set at the top and the numbers below, the help selection starts as the full list
    // in its natural order.
    HELP_ARG = HELP_STRING;
    for (i = 1; i <= NB_HELP_KEYWORDS; ++i) HELP_NUMBER(i) = i;
}

}  // namespace

// Assigning {} replaces a whole record by a freshly initialised one, so a plain default belongs in
// the member initialiser of the record and a new member is reset without a change here. Only
// values that are computed or read from tables need a fill routine, called after the reset.
void MIRVANTE_INIT() {
    // 1. Identity, log and journal switches.
    MIRVANTE_MODULE::IDENTITY = {};
    // 2. Outside programs, web addresses, user, staff switches, device, diffractometer flags.
    MIRVANTE_MODULE::EXTERNAL_PROGRAMS = {};
    SITE = {};
    // 3. Program citations: "?" first, then the default programs.
    CITATIONS = {};
    set_program_citations();
    // 4. Debug and screen switches, distance and connectivity options.
    SWITCHES = {};
    // 5. Blank working records.
    WORKING = {};
    TWIN_MODULE::TWIN = {};
    // Only the two name fields are set at this point; the text lines of the record follow in
    // set_literature.
    SHELX_REFERENCE.name = "SHELX";
    SHELX_REFERENCE.second = "";
    // 6. Options, limits, formats, reports; pattern simulation; the anode table.
    OPTIONS = {};
    PATTERN_PROFILE_MODULE::PATTERN = {};
    fill_x_targets();
    // 7. Current model, keyword flags and their options; the create-file flags.
    MODEL = {};
    STRUCTURE_READ::no_file_read();
    MATRIX_LIST_MODULE::NB_USER_MAT = 0;
    // The cards of the SHELX file read last.
    SHELX_MODULE::SHELX_CARDS = {};
    INIT_CREATE();
    // 8. CIF descriptions and presets, citation texts of methods, the last keyword state,
    //    the keyword-name table.
    CIF_POWDER_MODULE::CIF_POWDER = {};
    LAST_STATE = {};
    set_device_description();
    // Has to follow set_device_description: the presets copy the graphics and publication texts
    // from the current description, and on a RESET they would otherwise pick up those of the
    // instrument selected before.
    build_presets();
    set_literature();
    KEYWORD_TABLE = {};
    fill_keyword_table();
    REFLECTION_READING = {};
    SYMMETRY_KEYWORDS = {};
    TRANSFORMATION = {};
    TRANSFORMED_FILES = {};
    DISTANCES = {};
    OTHER_FORMATS = {};
    HELP_ELEMENT = {};
    EXTRACTION = {};
    // The atom texts of CIF_EXTRACT match no label until a request names its atoms.
    EXTRACTION.CIF_EXTRACT_DIST_ATOM.a.fill("?");
    EXTRACTION.CIF_EXTRACT_ANG_ATOM.a.fill("?");
    EXTRACTION.CIF_EXTRACT_TORS_ATOM.a.fill("?");
    CELL_REPORT = {};
    ATOM_GEOMETRY = {};
    VALUES_STATE = {};
    COMPOSITION = {};
    OPERATOR_STORE = {};
    SITE_REPORT = {};
    IMPORT_LOOPS = {};
    SORT_LISTS = {};
    CONNECTIVITY = {};
    CONNECT_SHAPE = {};
    DISTANCE_TEXTS = {};
    SORT_SHELLS = {};
    FCF_ANALYSIS = {};
    RINT_STATE = {};
    INTENSITY_STATS = {};
    GEN_HKL_STATE = {};
    PATTERN_FILES = {};
    LAUE_SEARCH_STATE = {};
    SHELL_STATS = {};
    SELECTION_MEANS = {};
    // 9. The element-data tables fill again on their next use.
    NEUTRON_DATA_DEFINED = false;
    // Clearing a flag is enough here; the tables themselves are not touched, so a reset does not
    // pay for filling them.
    XRAY_DATA_DEFINED = false;
    MAG_DATA_DEFINED = false;
    SHANNON_TABLE_SET = false;
    // 10. The title box and the CIF comment box depend only on the identity set above; the
    //     CIF writers read the comment box whether or not the title banner was shown.
    TEXT_MODULE::DEF_TITLE_LINES();
    TEXT_MODULE::DEF_CIF_FILE_TITLE();
}

// Kept apart from MIRVANTE_INIT so that the create-file flags can be cleared without touching the
// rest of the state.
void INIT_CREATE() { CREATE_FLAGS = {}; }

void SPG_INIT() {
    // The whole record, its lattice letter and operators too: nothing of the group before a
    // reset shows after it (a refused group would otherwise lend its letter to the cell).
    SPG = SpaceGroup_Tools::SpaceGroup_Record{};
}

int anode_named(std::string_view INPUT_STRING) {
    using WAVELENGTH_MODULE::X_TARGET;
    const int LONG_INPUT_STRING = base::len_trim(INPUT_STRING);
    // The anode symbols all have two letters, so a valid name has 3 characters ("XCU") or 4
    // ("X_CU"), and the length alone tells which form to compare with. An empty or blank text has
    // length 0 and is refused here.
    if (LONG_INPUT_STRING != 3 && LONG_INPUT_STRING != 4) return 0;
    const std::string_view head = INPUT_STRING.substr(0, static_cast<std::size_t>(LONG_INPUT_STRING));
    for (int i = 1; i <= WAVELENGTH_MODULE::NB_X_TARGET; ++i) {
        // Only the label is converted to upper case, not the input, so "X_CU" followed by blanks
        // returns 3 while "x_cu" returns 0.
        const std::string symbol = base::to_upper(X_TARGET(i).label);
        const std::string name = (LONG_INPUT_STRING == 3 ? "X" : "X_") + symbol;
        if (head == name) return i;
    }
    return 0;
}

void GET_X_RADIATION(std::string_view INPUT_STRING) {
    using WAVELENGTH_MODULE::X_TARGET;
    WAVELENGTH_MODULE::X_TARGET_KNOWN = false;
    const int found = anode_named(INPUT_STRING);
    // Clearing all the marks first ensures that at most one anode is selected, also when the name
    // is not recognised.
    for (auto& t : X_TARGET) t.selected = false;
    if (found != 0) {
        // For example, "XCU" finds entry 3 and sets WAVELENGTH to 1.54059, the K-alpha1 value and
        // not the mean 1.54184 quoted in the D8V_CU preset.
        WAVELENGTH = X_TARGET(found).ka1;
        X_TARGET(found).selected = true;
        WAVELENGTH_MODULE::X_TARGET_KNOWN = true;
        KEYWORD_WAVE = true;
    } else {
        WAVELENGTH_MODULE::X_TARGET_KNOWN = false;
        KEYWORD_WAVE = false;
    }
}

void CIF_DEFAULT_VALUES() {
    // Copies the description only. Unlike apply_device_preset("APEX"), it does not raise
    // DIFFRACTOMETER_APEX.
    CIF_PARAMETER_DEVICE = CIF_parameter_DEVICE_APEX;
    if (!DEBUG_MODE) return;
    const CIF_DEVICE_RECORD& d = CIF_PARAMETER_DEVICE;
    // One writer is shared by the lines below and the write_ helpers, so that their values reach
    // the debug file trimmed in the same way.
    const auto put = [](std::string_view label, std::string_view value) {
        WRITE_DEBUG_PROC(label, base::trim_view(value));
    };
    put("-", "");
    write_program_lines(put);
    put("USER_name", USER.name);
    put("USER_first_name", USER.first_name);
    put("USER_address", USER.address);
    put("USER_email", USER.email);
    put("USER_CSD_affiliation", USER.CSD_affiliation);
    put("USER_CSD_country", USER.CSD_country);
    put("USER_orcid", USER.orcid);
    put("USER_web", USER.web);
    write_device_lines(put);
    write_measurement_lines(put);
    put("COMPUTING_data_collection", d.computing_data_collection);
    put("COMPUTING_cell_refinement", d.computing_cell_refinement);
    put("COMPUTING_data_reduction", d.computing_data_reduction);
    put("COMPUTING_structure_solution", d.computing_structure_solution);
    put("COMPUTING_structure_refinement", d.computing_structure_refinement);
    put("COMPUTING_molecular_graphics", d.computing_molecular_graphics);
    // The two publication lines are listed under the same label, in their order.
    put("COMPUTING_publication_material", d.computing_publication_material(1));
    put("COMPUTING_publication_material", d.computing_publication_material(2));
}

bool apply_device_preset(std::string_view key) {
    const CIF_DEVICE_RECORD* preset = preset_slot(key);
    // The key is tested before anything is written, which is what leaves the state unchanged on a
    // false return.
    if (!preset) return false;
    // Replaces the description as a whole, so the structure solution and refinement entries return
    // to the "?" of the preset and earlier changes to the current description are lost.
    CIF_PARAMETER_DEVICE = *preset;
    if (key == "APEX") DIFFRACTOMETER_APEX = true;
    if (key == "CAD4") DIFFRACTOMETER_CAD4 = true;
    // Unknown keys have already returned, so the prefix stands for D8V, D8V_CU, D8V_MO and D8V_AG.
    // The last three raise a second flag, with Ag sharing that of Mo, while plain "D8V" raises
    // only the family flag. Flags are never lowered here: after "D8V_CU" and then "D8V_MO", both
    // variants are marked although the description is that of the second.
    if (key.starts_with("D8V")) DIFFRACTOMETER_D8V = true;
    if (key == "D8V_CU") DIFFRACTOMETER_D8V_CU = true;
    if (key == "D8V_MO" || key == "D8V_AG") DIFFRACTOMETER_D8V_MO = true;
    if (key == "KCCD") DIFFRACTOMETER_KCCD = true;
    if (key == "XCALIBUR") DIFFRACTOMETER_XCALIBUR = true;
    if (key == "SYNERGY") DIFFRACTOMETER_SYNERGY = true;
    if (key == "SUPERNOVA") DIFFRACTOMETER_SUPERNOVA = true;
    if (key == "STOE") DIFFRACTOMETER_STOE = true;
    if (key == "X2S") DIFFRACTOMETER_X2S = true;
    return true;
}
