// The data block of the archive: its name, the flavour of the refinement CIF, the date box,
// the audit items and the chemistry opening; then what the later sections need from the
// refinement CIF.
#include <string>
#include <string_view>

#include "base/Clock.h"
#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/create_CIF.h"
#include "src/create_archive_CIF/archive_state.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod2.h"
#include "src/read_CIF_file.h"

namespace ARCHIVE_BUILDER {

namespace {

using namespace GLOBAL_VARIABLES;
using namespace MIRVANTE_MODULE;

void out(std::string_view t) { write_archive_line(t); }

// The value of the first line of the file that begins with the text: the rest of that line,
// left-adjusted.
void comment_value(const std::string& file, std::string_view start, std::string& value) {
    std::string_view line;
    base::rewind_unit(INPUT_UNIT);
    while (base::read_line_view(INPUT_UNIT, line) == 0) {
        if (!base::starts_with(line, start)) continue;
        value = base::strip(line.substr(start.size()));
        if (ARCHIVE_ON_SCREEN) WRITE_EXTRACTED_CIF_PARAMETER(base::pad(start, 48), file, value);
        return;
    }
}

void squeeze_results(const std::string& file) {
    SQUEEZE_APPLIED = false;
    SQUEEZE_VOLUME = SQUEEZE_ELECTRONS = "?";
    std::string value;
    bool found = false;
    GET_CHAMP_VALUE(INPUT_UNIT, "_platon_squeeze_void_nr", value, found);
    SQUEEZE_APPLIED = found;
    comment_value(file, "# Solvent Accessible Volume =", SQUEEZE_VOLUME);
    comment_value(file, "# Electrons Found in S.A.V. =", SQUEEZE_ELECTRONS);
    base::rewind_unit(INPUT_UNIT);
}

}  // namespace

void SET_ARCHIVE_FLAVOUR(std::string& method) {
    SHELXL_CIF = OLEX2_CIF = KS_CIF = JANA_CIF = false;
    std::string m = base::strip(method);
    if (m.empty() || m == "?") return;
    if (m.size() >= 2 && m.front() == m.back() && (m.front() == '\'' || m.front() == '"')) m = m.substr(1, m.size() - 2);
    method = m;
    const std::string upper = base::to_upper(m);
    SHELXL_CIF = upper.find("SHELXL") != std::string::npos;
    OLEX2_CIF = upper.find("OLEX2 ") != std::string::npos;
    KS_CIF = upper.find("KESTRANE") != std::string::npos;
    JANA_CIF = upper.find("JANA") != std::string::npos;
}

void WRITE_ARCHIVE_DATA_BLOCK() {
    // The sample ID comes from a header line of import.cif: a blank inside it would end the
    // block name and leave the rest as stray values.
    out(SAMPLE_ID.empty() ? std::string("data_global") : "data_" + cif_block_name(SAMPLE_ID));
    out("");

    std::string& method = CIF_PARAMETER.audit_creation_method;
    SET_ARCHIVE_FLAVOUR(method);
    const std::string m = base::strip(method);
    if (!m.empty() && m != "?") {
        if (!base::is_blank(DATE_OF_EXPERIMENT)) {
            out(CIF_SEP_LINE);
            CIF_MODULE::WRITE_CIF_LINE("Date of experiment: " + base::strip(DATE_OF_EXPERIMENT));
            out(CIF_SEP_LINE);
            out("");
        }
        if (CIF_audit) {
            const base::DateTime t = base::now();
            write_archive_item("_audit_creation_date", base::fmt_I(t.year, 4, 4) + "-" + base::fmt_I(t.month, 2, 2) +
                                                           "-" + base::fmt_I(t.day, 2, 2));
            // Composed texts go through the one quoting rule, so that a quote inside the
            // method or a name cannot end the value early.
            write_archive_item("_audit_creation_method",
                               cif_value(m + ", MIRVANTE (" + base::strip(MIRVANTE.version) + ")"));
            out("");
            ACCENTS_MODULE::DEF_ACCENTS();
            for (std::string* field : {&USER.name, &USER.first_name, &USER.address, &USER.email})
                VERIF_CIF_CHARACTER(*field);
            write_archive_item("_audit_contact_author_name",
                               cif_value(base::strip(USER.name) + ", " + base::strip(USER.first_name)));
            write_archive_item("_audit_contact_author_email", cif_value(base::strip(USER.email)));
            out("_audit_contact_author_address");
            WRITE_CIF_ADDRESS(CIF_MODULE::CIF_UNIT, USER.address, USER.address_2, USER.address_3);
        }
    }

    WRITE_CIF_FILE("CHEMICAL_INFORMATION");
    out("_chemical_name_systematic");
    out(";");
    out(" ?");
    out(";");

    base::close_unit(INPUT_UNIT);
    if (CIF_FILE_EXIST(1)) {
        const std::string file = base::strip(INPUT_CIF_FILE(1));
        if (base::open_unit(INPUT_UNIT, file, base::OpenMode::Old) == 0) {
            GET_CIF_CHAMP_NB(INPUT_UNIT, "_atom_site_label", ::ATOM_SITE_NB_ITEM, ::ATOM_SITE_LOOP_LINE);
            GET_CIF_NUMORS(INPUT_UNIT);
            squeeze_results(file);
        }
    }
    MOLECULE.FORMULA = base::to_upper(MOLECULE.FORMULA);
}

}  // namespace ARCHIVE_BUILDER
