// The end of the archive: embedded files, powder profile, the END box, and the file put in
// place of the temporary one.
#include <string>

#include "base/FileSys.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_archive_CIF.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/mirvante_mod.h"
#include "src/read_CIF_file.h"

namespace ARCHIVE_BUILDER {

namespace {

using namespace GLOBAL_VARIABLES;
using namespace MIRVANTE_MODULE;
using IO_MODULE::WRITE_INFO;

// The archive has been given back as the CIF target (CLOSE_CIF_TARGET is due once).
bool target_open() { return !TEMP_ARCHIVE_FILE.empty(); }

}  // namespace

void discard_temporary_archive() {
    if (!target_open()) return;
    // The temporary goes, an earlier archive stays.
    base::discard_unit(ARCHIVE_UNIT);
    CIF_MODULE::CLOSE_CIF_TARGET();
    TEMP_ARCHIVE_FILE.clear();
}

void END_ARCHIVE() {
    WRITE_INFO("");
    if (CIF_SINGLE_CRYSTAL && (Include_HKL_file || Include_RES_file)) {
        write_archive_line(CIF_SEP_LINE);
        CIF_MODULE::CENTER_CIF_LINE("EMBEDDED FILES");
        write_archive_line(CIF_SEP_LINE);
        CIF_MODULE::WRITE_CIF_LINE("");
    }
    if (Include_RES_file) INCLUDE_FILE_INTO_CIF("res");
    if (Include_HKL_file) {
        INCLUDE_FILE_INTO_CIF("hkl");
        INCLUDE_FILE_INTO_CIF("fab");
    }
    if (Include_FCF_file) INCLUDE_FILE_INTO_CIF("fcf");
    WRITE_INFO("");
    if (CIF_powder) {
        if (KS_CIF_PROF)
            CIF_POWDER_PROFILE(INPUT_UNIT, base::strip(INPUT_CIF_FILE(I_KS_CIF_PROF)), "KS");
        else if (JANA_CIF)
            CIF_POWDER_PROFILE(INPUT_UNIT, base::strip(INPUT_CIF_FILE(1)), "JANA");
    }
    write_archive_line("");
    write_archive_line(CIF_SEP_LINE);
    const std::string id = base::strip(SAMPLE_ID);
    CIF_MODULE::WRITE_CIF_LINE(id.empty() ? std::string("===END OF CIF FILE")
                                          : "===END OF CIF FILE FOR " + base::to_upper(id));
    write_archive_line(CIF_SEP_LINE);
    write_archive_line(CIF_BLANK_LINE);
    write_archive_line(CIF_HASH_LINE);

    // The archive takes its name only once it is whole; an earlier archive of that name
    // stays until then.
    const std::string name = base::strip(ARCHIVE_FILE_NAME);
    const int status = CIF_MODULE::CLOSE_CIF_TARGET();
    TEMP_ARCHIVE_FILE.clear();
    if (status != 0) {
        IO_MODULE::WRITE_FILE_ERROR(name, status);
        base::stop_on_failure();
    }
    if (ARCHIVE_ON_SCREEN) WRITE_INFO("");
    if (!ON_SCREEN) WRITE_INFO("");
    if (Include_FCF_file)
        WRITE_INFO("   >> " + name + " file has been created  (.fcf embedded).");
    else
        WRITE_INFO("   >> " + name + " file has been created.");
    WRITE_INFO("");
    base::stop_program();
}

}  // namespace ARCHIVE_BUILDER
