// The structural report's reading of an archive CIF: the input as the archive of a whole
// report of every kind (no outside program is configured, so none is started).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support.h"
#include "src/create_report.h"
#include "src/mirvante_mod.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Run run;
    fuzz_support::write_file("archive.cif", fuzz_support::text_of(data, size));
    fuzz_support::until_stop([] {
        using namespace GLOBAL_VARIABLES;
        ARCHIVE_CIF = "archive.cif";
        REPORT_KIND_HTML = REPORT_KIND_TXT = REPORT_KIND_SUMM = REPORT_KIND_VSS = REPORT_KIND_LATEX = true;
        LONG_REPORT = KEYWORD_REPORT = REPORT_SYMM_FOOTNOTE = Report_acq = true;
        for (bool& t : REPORT_TABLE) t = true;
        CREATE_STRUCTURAL_REPORT();
    });
    return 0;
}
