// The twinning details of import.cif: the twin domains of the twin-domain cell file of a
// TWINABS data set, each with its rotation and its twin law.
#include <algorithm>
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/create_CIF/import_blocks.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_CELL.h"

using namespace GLOBAL_VARIABLES;

namespace IMPORT_BLOCKS {

void twinning_block() {
    if (!TWINABS_DATA) return;
    // The domain file is named after the sample ID of the P4P file's FILEID line, which the
    // frame and listing names may not share.
    if (base::is_blank(CN_FILE))
        CN_FILE = base::trim(base::is_blank(SAINT.SAMPLE_ID) ? CIF_PARAMETER.sample_ID : SAINT.SAMPLE_ID) + "._cn";
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(base::trim(CN_FILE), exists, "no_out");
    if (!exists) {
        show("  !! " + base::trim(CN_FILE) + " (twin-domain file) does not exist: no twinning details !!");
        return;
    }

    record(CIF_SEP_LINE);
    CIF_MODULE::CENTER_CIF_LINE("TWINNING DETAILS");
    record(CIF_SEP_LINE);
    comment("");
    comment_and_show(base::pad(" . CELL_now output file ", 25) + " : " + base::trim(CN_FILE));
    READ_CN_FILE("TWIN");
    record(CIF_BLANK_LINE);
    comment("");
    comment_and_show("   Number of domains: " + base::fmt_I(TWIN_MODULE::NB_DOMAIN, 2));

    const int domains = std::min(TWIN_MODULE::NB_DOMAIN, 5);
    for (int i = 2; i <= domains; ++i) {
        comment("");
        show("");
        comment_and_show("  . Domain #" + base::fmt_I(i, 2) + ": ");
        comment_and_show("    " + base::trim(TWIN_MODULE::STR(i)(1)));
        comment_and_show("    " + base::trim(TWIN_MODULE::STR(i)(2)));
        comment("");
        show("");
        const std::string title = "Twin law to convert hkl from first to this domain (SHELXL TWIN matrix):";
        comment(title);
        show("    " + title);
        for (int r = 1; r <= 3; ++r) {
            std::string row = base::blanks(5);
            for (int c = 1; c <= 3; ++c) {
                row += ' ';
                row += base::fmt_F(TWIN_MODULE::MAT(i)(r, c), 6, 3);
            }
            comment_and_show(row);
        }
    }
}

}  // namespace IMPORT_BLOCKS
