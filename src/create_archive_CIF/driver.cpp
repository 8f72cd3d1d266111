// The archive builder's run: the input list and its checks, the archive file, the reading of
// the inputs, and the order of the sections.
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "base/Console.h"
#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/cif_text.h"
#include "src/create_archive_CIF.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/create_archive_CIF/twinning.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

namespace ARCHIVE_BUILDER {

namespace {

using namespace GLOBAL_VARIABLES;
using namespace MIRVANTE_MODULE;
using IO_MODULE::WRITE_INFO;

// Removes the temporary archive on every stop of the run (the orderly stop unwinds through
// here), so that no half-written archive is left and an earlier one keeps its place.
struct TemporaryArchiveGuard {
    ~TemporaryArchiveGuard() { discard_temporary_archive(); }
};

void check_inputs() {
    NB_FILES_EXIST = 0;
    IMPORT_CIF_EXIST = false;
    for (int i = 1; i <= 10; ++i) CIF_FILE_EXIST(i) = false;
    for (int i = 1; i <= NB_INPUT_CIF_FILE; ++i) {
        bool exists = false;
        MACROS_MODULE::TEST_FILE_EXIST(INPUT_CIF_FILE(i), exists, "out");
        CIF_FILE_EXIST(i) = exists;
        if (!exists) continue;
        // An input that is no CIF would be copied into the archive as it stands.
        if (!cif_file_check(INPUT_CIF_FILE(i))) {
            WRITE_INFO(" Program will be stopped !");
            WRITE_INFO("");
            base::stop_on_failure();
        }
        // An input without a data block gives the archive nothing: it counts as missing.
        if (!cif_file_block_check(INPUT_CIF_FILE(i), "nothing is read from it")) {
            CIF_FILE_EXIST(i) = false;
            continue;
        }
        ++NB_FILES_EXIST;
        if (base::to_lower(base::strip(INPUT_CIF_FILE(i))) == "import.cif") IMPORT_CIF_EXIST = true;
    }
    if (NB_FILES_EXIST == 0) {
        WRITE_INFO("");
        WRITE_INFO("CIF files do not exist. Program will be stopped !");
        WRITE_INFO("");
        base::stop_on_failure();
    }
    if (NB_FILES_EXIST < NB_INPUT_CIF_FILE) {
        WRITE_INFO("");
        WRITE_INFO(" >>> Final archive CIF file will not be completed !!");
        WRITE_INFO("     Do you want to continue (y/n[=def]) ?");
        std::string answer;
        IO_MODULE::READ_YES_NO_ANSWER(answer);
        // An input that ends here leaves the archive asked for unmade: the run has failed.
        if (GLOBAL_VARIABLES::IER != 0) {
            IO_MODULE::SAY_INPUT_ENDED();
            base::stop_on_failure();
        }
        const std::string word = base::strip(answer);
        if (word.empty() || (word.front() != 'y' && word.front() != 'Y')) base::stop_program();
        WRITE_INFO("");
    }
}

void open_archive() {
    base::close_unit(ARCHIVE_UNIT);
    ARCHIVE_FILE_NAME = Include_HKL_file ? "mirvante_archive_hkl.cif" : "mirvante_archive.cif";
    if (!base::is_blank(ARCHIVE_NAME)) ARCHIVE_FILE_NAME = base::strip(ARCHIVE_NAME);
    // An archive named as one of its inputs (the settings' name, the refinement CIF given
    // again) would be written over the file it is made from.
    std::vector<std::string> inputs;
    for (int i = 1; i <= NB_INPUT_CIF_FILE; ++i)
        if (CIF_FILE_EXIST(i)) inputs.push_back(base::strip(INPUT_CIF_FILE(i)));
    if (MACROS_MODULE::OUTPUT_IS_AN_INPUT(ARCHIVE_FILE_NAME, inputs)) base::stop_on_failure();
    // Written beside its final place, and renamed over it at the end only when whole.
    const int status = base::folder_exists(ARCHIVE_FILE_NAME)
                           ? EISDIR
                           : CIF_MODULE::OPEN_WHOLE_CIF_TARGET(ARCHIVE_UNIT, ARCHIVE_FILE_NAME);
    if (status != 0) {
        WRITE_INFO("");
        WRITE_INFO("  Error opening " + ARCHIVE_FILE_NAME + " file. Program will be stopped !!");
        WRITE_INFO("");
        base::stop_on_failure();
    }
    TEMP_ARCHIVE_FILE = ARCHIVE_FILE_NAME;
}

// The twinning test of one input: what earlier inputs' tests found stays found.
void test_twinning_of(const std::string& name) {
    using TWIN_MODULE::TWIN_STATE;
    const TWIN_MODULE::TwinState before = TWIN_STATE;
    if (base::open_unit(INPUT_UNIT, name, base::OpenMode::Old) != 0) return;
    TEST_TWINNING(INPUT_UNIT, name);
    base::close_unit(INPUT_UNIT);
    TWIN_STATE.TWINNED = TWIN_STATE.TWINNED || before.TWINNED;
    TWIN_STATE.TWIN_INSTRUCTION = TWIN_STATE.TWIN_INSTRUCTION || before.TWIN_INSTRUCTION;
    if (before.TWIN_FOR_ARCHIVE && !TWIN_STATE.TWIN_FOR_ARCHIVE) {
        // The law of the earlier TWIN instruction is the one kept.
        TWIN_STATE.TWIN_FOR_ARCHIVE = true;
        TWIN_STATE.TWIN_MATRIX_DEFAULT = before.TWIN_MATRIX_DEFAULT;
        TWIN_STATE.TWIN_MATRIX[0] = before.TWIN_MATRIX[0];
    }
    // The experiment readers take the twinned-data items, and the refinement block its twin
    // note, from these.
    TWINNED_CRYSTAL = TWINNED_CRYSTAL || TWIN_STATE.IMPORT_TWIN_LAW;
    TWIN_HKLF4_REFINEMENT = TWIN_HKLF4_REFINEMENT || TWIN_STATE.TWIN_HKLF4;
}

// The experiment items of the refinement CIF, each kept when the file gives it a value.
void read_input_experiment(const std::string& name) {
    INPUT_EXPERIMENT.clear();
    if (base::open_unit(INPUT_UNIT, name, base::OpenMode::Old) != 0) return;
    INPUT_CIF::read_input_experiment(INPUT_UNIT);
    base::close_unit(INPUT_UNIT);
}

void read_inputs() {
    INPUT_EXPERIMENT.clear();
    FIRST_CIF_REFUSED = false;
    for (int i = 1; i <= NB_INPUT_CIF_FILE; ++i) {
        if (!CIF_FILE_EXIST(i)) continue;
        const std::string name = base::strip(INPUT_CIF_FILE(i));
        base::close_unit(INPUT_UNIT);
        test_twinning_of(name);
        if (i == 1) {
            FIRST_CIF_REFUSED = !READ_CIF_INPUT_FILE(name, "?");
            READ_CIF_INPUT_FILE_VQ(INPUT_UNIT, name);
            if (CIF_powder) READ_CIF_POWDER_INPUT_FILE(INPUT_UNIT, name);
            ATOMIC_IDENTIFICATION("");
            MOLECULAR_WEIGHT();
            base::close_unit(INPUT_UNIT);
            read_input_experiment(name);
        } else if (KS_CIF_DIS && i == I_KS_CIF_DIS) {
            READ_CIF_INPUT_FILE_VQ(INPUT_UNIT, name);
        } else if (KS_CIF_PROF && i == I_KS_CIF_PROF) {
            READ_CIF_POWDER_INPUT_FILE(INPUT_UNIT, name);
        } else if (CIF_SINGLE_CRYSTAL) {
            GET_CIF_PARAMETERS_FROM_IMPORT_CIF_2(INPUT_UNIT, name);
            base::close_unit(INPUT_UNIT);
            if (base::open_unit(INPUT_UNIT, name, base::OpenMode::Old) == 0)
                GET_UB_MATRIX_FROM_CIF_FILE(INPUT_UNIT, UB_MATRIX);
        } else {
            READ_CIF_POWDER_INPUT_FILE(INPUT_UNIT, name);
        }
        base::close_unit(INPUT_UNIT);
    }
}

}  // namespace

}  // namespace ARCHIVE_BUILDER

void READ_CIF_AND_CREATE_ARCHIVE() {
    using namespace ARCHIVE_BUILDER;
    using GLOBAL_VARIABLES::CIF_SINGLE_CRYSTAL;
    using GLOBAL_VARIABLES::CIF_powder;
    // The item getters echo what they take from the inputs when the run's details are on.
    GLOBAL_VARIABLES::EXTRACTED_CIF_ON_SCREEN = GLOBAL_VARIABLES::ARCHIVE_ON_SCREEN;
    check_inputs();
    TWIN_MODULE::TWIN_STATE = {};
    TemporaryArchiveGuard guard;
    open_archive();
    WRITE_ARCHIVE_HEADER();
    read_inputs();
    GLOBAL_VARIABLES::CIF_PARAMETER.exptl_absorpt_correction_T_min = input_or("_exptl_absorpt_correction_T_min", "?");
    GLOBAL_VARIABLES::CIF_PARAMETER.exptl_absorpt_correction_T_max = input_or("_exptl_absorpt_correction_T_max", "?");
    WRITE_ARCHIVE_DATA_BLOCK();
    // Both kinds of data; the sections leave out their single-crystal blocks for powder.
    WRITE_ARCHIVE_FORMULA_TO_ABSORPTION();
    WRITE_ARCHIVE_DATA_COLLECTION();
    WRITE_ARCHIVE_REFINEMENT();
    if (CIF_powder) WRITE_ARCHIVE_POWDER_REFINEMENT();
    SCAN_INPUT_CIFS();
    END_ARCHIVE();
}
