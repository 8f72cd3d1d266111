#include "src/import_cif.h"

#include <string>

#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/create_CIF.h"
#include "src/fcf_mod.h"
#include "src/macros.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"
#include "src/read_CIF_file.h"
#include "src/read_SHELX_HKL.h"
#include "src/text_mod.h"

namespace {

constexpr int COLLECTION_CIF_UNIT = 61;
constexpr std::size_t EXPERIMENT_TEXT = 48;

void created_line() {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("    >>> import.cif file has been created.");
    IO_MODULE::WRITE_INFO("");
}

// The characters of text before the first occurrence of part, found without regard to
// case; empty when part does not occur.
std::string prefix_before(const std::string& text, std::string_view part) {
    const int i = base::index(base::to_lower(text), part);
    return base::substr(text, 1, i - 1);
}

// The formula of the .P4P file, or the default one.
void check_formula() {
    using namespace GLOBAL_VARIABLES;
    MOLECULE.FORMULA_SAVE = MOLECULE.FORMULA;
    if (base::char_at(MOLECULE.FORMULA, 1) == '?') {
        MOLECULE.FORMULA = IMPORT_CIF::DEFAULT_FORMULA;
        MOLECULE.WEIGHT = IMPORT_CIF::DEFAULT_WEIGHT;
        return;
    }
    VERIF_CHEM_STRING(MOLECULE.FORMULA);
    if (!ATOMIC_IDENTIFICATION_OK) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(" Problem decoding molecule formula (" + base::trim(MOLECULE.FORMULA_SAVE) +
                              ") in .P4P file !");
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(" MIRVANTE will be stopped.");
        IO_MODULE::WRITE_INFO("");
        PAUSE_ROUTINE();
        base::stop_on_failure();
    }
    ATOMIC_IDENTIFICATION("");
    // The identification has told which symbol it does not know.
    if (!ATOMIC_IDENTIFICATION_OK) base::stop_on_failure();
    MOLECULAR_WEIGHT();
}

// import.cif, written whole: its experiment description, then the reflection loop that the
// loop writer adds and closes the file with. A file that could not be opened has been said: the
// run fails with no reflections written anywhere.
void write_import_cif(void (*reflection_loop)()) {
    CREATE_CIF_P4P_IMPORT("IMPORT");
    if (CIF_MODULE::CIF_UNIT != CIF_MODULE::IMPORT_CIF_UNIT) base::stop_on_failure();
    reflection_loop();
}

[[noreturn]] void automatic_collection() {
    using namespace GLOBAL_VARIABLES;
    const std::string p4p = base::trim(FILENAME_IN.P4P);
    const int i = base::index(base::to_lower(p4p), "_auto.p4p");
    if (i == 0) {
        // An XtaLAB collection comes as "<base>_auto.p4p": say which file was expected.
        const std::string expected = base::strip_extension(p4p) + "_auto.p4p";
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(" " + p4p + " is not the .P4P file of an automatic collection: " + expected +
                              " expected !");
        IO_MODULE::WRITE_INFO("");
        base::stop_on_failure();
    }
    const std::string stem = base::substr(p4p, 1, i - 1);
    bool exists = false;
    FILENAME_IN.HKL = stem + "_auto.hkl";
    MACROS_MODULE::TEST_FILE_EXIST(FILENAME_IN.HKL, exists, "stop");
    FILENAME_IN.CIF = stem + "_auto.cif";
    MACROS_MODULE::TEST_FILE_EXIST(FILENAME_IN.CIF, exists, "stop");
    IO_MODULE::WRITE_INFO(". P4P file: " + p4p);
    IO_MODULE::WRITE_INFO(". HKL file: " + FILENAME_IN.HKL);
    IO_MODULE::WRITE_INFO(". CIF file: " + FILENAME_IN.CIF);

    // The reflections go into import.cif after its experiment description, once: import.cif is
    // written whole below, so a run that stops before leaves no file and no earlier one changed.
    if (base::open_unit(COLLECTION_CIF_UNIT, FILENAME_IN.CIF, base::OpenMode::Old) != 0) {
        STOP_PROGRAM(FILENAME_IN.CIF);
    }
    READ_CIF_INPUT_FILE_VQ(COLLECTION_CIF_UNIT, FILENAME_IN.CIF);
    EXPERIMENT.EXPERIMENT_DATE = base::cut(base::trim(CIF_PARAMETER.audit_creation_date), EXPERIMENT_TEXT);
    EXPERIMENT.EXPERIMENT_TEMPERATURE = base::cut(base::trim(CIF_PARAMETER.cell_measurement_temperature), EXPERIMENT_TEXT);
    EXPERIMENT.X_RAY_TARGET = base::cut(CIF_PARAMETER_DEVICE.diffrn_radiation_type, 2);
    EXPERIMENT.X_RAY_WAVELENGTH = base::cut(base::trim(CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength), EXPERIMENT_TEXT);
    EXPERIMENT.X_RAY_VOLTAGE = base::cut(base::trim(CIF_PARAMETER_DEVICE.diffrn_source_voltage), EXPERIMENT_TEXT);
    EXPERIMENT.X_RAY_CURRENT = base::cut(base::trim(CIF_PARAMETER_DEVICE.diffrn_source_current), EXPERIMENT_TEXT);
    EXPERIMENT.DETECTOR_TYPE = base::cut(base::trim(CIF_PARAMETER_DEVICE.diffrn_detector), EXPERIMENT_TEXT);
    CIF_PARAMETER.sample_ID = stem;

    const MATH_MODULE::Mat3 matrix_before = UB_MATRIX;
    UbRounding ub_rounding{};
    GET_UB_MATRIX_FROM_CIF_FILE(COLLECTION_CIF_UNIT, UB_MATRIX, &ub_rounding);
    {
        // The collection's matrix is written only beside the cell it gives.
        const CIF_PARAMETER_RECORD& p = CIF_PARAMETER;
        ub_matrix_of_its_cell(FILENAME_IN.CIF, {p.cell_length_a, p.cell_length_b, p.cell_length_c, p.cell_angle_alpha,
                                                p.cell_angle_beta, p.cell_angle_gamma},
                              matrix_before, ub_rounding);
    }
    GET_SCANS_FROM_CIF_FILE(COLLECTION_CIF_UNIT);
    GET_CRYSTAL_SYSTEM_FROM_CIF_FILE(COLLECTION_CIF_UNIT, CRYSTAL_SYSTEM);
    // The collection CIF's crystal-system section reads the lower-case word of the data set.
    UNIT_CELL.BRAVAIS_SYSTEM = base::cut(STRINGS_MODULE::L_CASE(base::trim(UNIT_CELL.SYSTEM_NAME)), 64);
    GET_HM_FROM_CIF_FILE(COLLECTION_CIF_UNIT, UNIT_CELL.HM_SYMBOL);
    UNIT_CELL.LATTICE = std::string(1, base::char_at(base::strip(UNIT_CELL.HM_SYMBOL), 1));
    base::close_unit(COLLECTION_CIF_UNIT);

    write_import_cif([] { READ_SHELX_HKL("data"); });
    created_line();
    base::stop_program();
}

// The log of an ordinary import is removed (kept under another name in expert mode),
// so that "import.cif" is the product of the run.
void remove_the_log() {
    using namespace GLOBAL_VARIABLES;
    base::close_unit(IO_MODULE::LOG_UNIT);
    if (!MIRVANTE_MODULE::CREATE_LOG_file) return;
    if (EXPERT_MODE) base::copy_file("mirvante.log", "mirvante_import_cif.log");
    base::remove_file("mirvante.log");
}

}  // namespace

namespace IMPORT_CIF {

std::string reflection_file_of(const std::string& p4p) { return prefix_before(p4p, ".p4p") + ".hkl"; }

std::string absorption_listing_of(const std::string& p4p) { return prefix_before(p4p, "_0m.p4p") + ".abs"; }

}  // namespace IMPORT_CIF

void import_p4p_collection() {
    using namespace GLOBAL_VARIABLES;
    WRITE_MIRVANTE_TEXT("MIRVANTE routine : creation of import.cif file", "0");
    bool exists = false;
    if (!base::is_blank(FILENAME_IN.P4P)) MACROS_MODULE::TEST_FILE_EXIST(FILENAME_IN.P4P, exists, "stop");
    READ_P4P();
    if (!CHECK_OK) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(" Problem reading .P4P file !");
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(" MIRVANTE will be stopped.");
        IO_MODULE::WRITE_INFO("");
        base::stop_on_failure();
    }
    check_formula();
    if (DIFFRACTOMETER_SYNERGY) automatic_collection();

    FILENAME_IN.P4P = base::trim(FILENAME_IN.P4P);
    // A file named on the command line (RAW=, ABS=) that is missing stops the import before
    // anything is read or written: an import without it would be short of what was asked.
    for (const std::string* named : {&FILENAME_IN.RAW, &FILENAME_IN.ABS}) {
        if (base::is_blank(*named)) continue;
        MACROS_MODULE::TEST_FILE_EXIST(*named, exists, "out");
        if (!exists) base::stop_on_failure();
    }
    if (!base::is_blank(FILENAME_IN.RAW)) {
        // The reflections come from the raw file, which carries the direction cosines.
        HKL_COSINES = true;
        for (bool& used : EFF) used = true;
        NB_SCANS_USED = NB_SCANS;
    } else {
        if (base::is_blank(FILENAME_IN.HKL)) FILENAME_IN.HKL = IMPORT_CIF::reflection_file_of(FILENAME_IN.P4P);
        if (base::is_blank(FILENAME_IN.ABS)) FILENAME_IN.ABS = IMPORT_CIF::absorption_listing_of(FILENAME_IN.P4P);
        MACROS_MODULE::TEST_FILE_EXIST(FILENAME_IN.HKL, exists, "stop");
        READ_SHELX_HKL("cos");
        if (!HKL_COSINES) READ_SADABS_FILE();
    }
    READ_LS_FILES();
    if (ON_SCREEN && EXPERT_MODE) READ_0M_LS_FILE();

    if (base::is_blank(FILENAME_IN.RAW)) {
        write_import_cif([] { READ_SHELX_HKL("data"); });
    } else {
        HKL_MODULE::ALLOCATE_HKL_ARRAYS();
        write_import_cif([] { READ_RAW_FILE("2"); });
    }
    created_line();
    if (base::starts_with(base::to_upper(base::strip(DEVICE.lab)), "TOLVA")) {
        IO_MODULE::WRITE_INFO(
            "        TOLVA_ID = " + std::string(1, base::char_at(base::strip(DEVICE.diffractometer), 1)) +
            base::trim(base::cut(EXPERIMENT.lab_id, 16)));
    }
    IO_MODULE::WRITE_INFO("");
    remove_the_log();
    base::stop_program();
}

void import_raw_file() {
    using namespace GLOBAL_VARIABLES;
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(base::trim(FILENAME_IN.RAW), exists, "stop");
    WRITE_MIRVANTE_TEXT("MIRVANTE routine : creation of import.cif file", "0");
    HKL_MODULE::ALLOCATE_HKL_ARRAYS();
    READ_RAW_FILE("1");
    base::stop_program();
}
