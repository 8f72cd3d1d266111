// The header readers of a data-collection CIF ("import.cif"): the input read on one unit by
// the wavelength, cell, UB-matrix, crystal-system, import-item, symbol, scan and loop-position
// readers in the order the reflection-file reader calls them, by the two older readers, and
// by the archive builder's readers of the same file (its items, with the echo lines on; the
// identification lines of its header with the acquisition and twin-law lines, with both date forms; the sample ID of its data block),
// and by the absorption step's reader of the transmission remarks.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Units.h"
#include "fuzz/support.h"
#include "src/calculs.h"
#include "src/create_archive_CIF.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace GLOBAL_VARIABLES;
    const std::string text = fuzz_support::text_of(data, size);
    {
        fuzz_support::Run run;
        fuzz_support::write_file("import.cif", text);
        base::open_unit(12, "import.cif", base::OpenMode::Old);
        fuzz_support::until_stop([] { GET_WAVELENGTH_FROM_CIF_FILE(12, WAVELENGTH); });
        fuzz_support::until_stop([] { GET_CELL_PARAMETERS_FROM_CIF_FILE(12, UNIT_CELL.PARAM, UNIT_CELL.PARAM_ESD); });
        fuzz_support::until_stop([] {
            GET_UB_MATRIX_FROM_CIF_FILE(12, UB_MATRIX);
            GET_CRYSTAL_SYSTEM_FROM_CIF_FILE(12, CRYSTAL_SYSTEM);
            GET_CRYSTAL_SYSTEM_FROM_CIF_FILE_OLD(12, CRYSTAL_SYSTEM);
        });
        fuzz_support::until_stop([] { GET_CIF_PARAMETERS_FROM_IMPORT_CIF(12); });
        fuzz_support::until_stop([] {
            GET_HM_FROM_CIF_FILE(12, UNIT_CELL.HM_SYMBOL);
            GET_H_M_FROM_CIF_FILE(12, UNIT_CELL.HM_SYMBOL);
            GET_SCANS_FROM_CIF_FILE(12);
            READ_LINES_BEFORE_HKL(12, HKL_COSINES);
            std::string line;
            base::read_line(12, line);
        });
    }
    {
        fuzz_support::Run run;
        fuzz_support::write_file("import.cif", text);
        TWINNED_DATA = HKLF4_DATA = true;
        EXTRACTED_CIF_ON_SCREEN = true;
        fuzz_support::until_stop([] {
            GET_CIF_PARAMETERS_FROM_IMPORT_CIF_2(61, "import.cif");
            GET_UB_MATRIX_FROM_CIF_FILE(61, UB_MATRIX);
        });
    }
    {
        fuzz_support::Run run;
        fuzz_support::write_file("import.cif", text);
        std::string date, experimenter, proposer, sample, lab_id;
        Report_acq = true;
        GET_ITEMS_FROM_IMPORT_CIF_HEADER(date, experimenter, proposer, sample, lab_id);
        DATE_FORMAT_2(date);
        DATE_FORMAT(experimenter);
        GET_SAMPLE_ID_FROM_IMPORT_CIF(sample);
        GET_SAMPLE_ID_FROM_CIF("import.cif", sample);
        GET_SADABS_RATIO();
    }
    return 0;
}
