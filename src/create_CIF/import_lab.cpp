// The data block line of import.cif and the items of the maker's laboratory, which repeat the
// identification header as CIF items and add the formula, its compound class, the wavelength
// and the Friedif value.
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/calculs.h"
#include "src/create_CIF.h"
#include "src/create_CIF/import_blocks.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"

using namespace GLOBAL_VARIABLES;

namespace {

using IMPORT_BLOCKS::record;

// An item whose value is one quoted CIF value, the name padded so that an apostrophe-quoted
// value opens in column 41.
void quoted_item(std::string_view name, std::string_view value) {
    record(base::pad(name, 40) + cif_value(base::trim(value)));
}
void bare_item(std::string_view name, std::string_view value) { record(base::pad(name, 41) + base::trim(value)); }

// The formula analysis for the compound type. An element that the table does not know leaves
// the type unknown; it must not end the run with the file half-written.
void compound_type() {
    VERIF_CHEM_STRING(MOLECULE.FORMULA);
    const bool p4p = KEYWORD_READ_P4P, cif = HKL_FILE_CIF;
    KEYWORD_READ_P4P = HKL_FILE_CIF = false;
    ATOMIC_IDENTIFICATION("");
    KEYWORD_READ_P4P = p4p;
    HKL_FILE_CIF = cif;
    if (ATOMIC_IDENTIFICATION_OK)
        GET_COMPOUND_TYPE();
    else
        COMPOUND_TYPE = "?";
}

}  // namespace

namespace IMPORT_BLOCKS {

void laboratory_block() {
    record("data_collect");
    if (STRINGS_MODULE::U_CASE(base::trim(DEVICE.lab)) != "TOLVA") return;
    record("");
    record(CIF_SEP_LINE);
    record("");
    quoted_item("_TOLVA_Valdun_instrument", instrument_text());
    quoted_item("_TOLVA_Valdun_laboratory", DEVICE.lab);
    if (!base::is_blank(EXPERIMENT.EXPERIMENT_DATE))
        quoted_item("_TOLVA_Valdun_date_of_experiment", EXPERIMENT.EXPERIMENT_DATE);
    else
        quoted_item("_TOLVA_Valdun_date_of_data_reduction", SAINT.REDUCTION_DATE);
    quoted_item("_TOLVA_Valdun_experimenter", experimenter_text());
    if (base::char_at(PROPOSER.name, 1) != '?' && base::char_at(PROPOSER.group, 1) != '?')
        quoted_item("_TOLVA_Valdun_proposer", base::trim(PROPOSER.name) + " [" + base::trim(PROPOSER.group) +
                                                  (PROPOSER.ORVE ? "/ORVE]" : "]"));
    if (base::char_at(TOLVA_ID, 1) != '?') quoted_item("_TOLVA_Valdun_ID", TOLVA_ID);
    quoted_item("_TOLVA_Valdun_sample_ID", CIF_PARAMETER.sample_ID);
    quoted_item("_TOLVA_Valdun_sample_formula", base::strip(MOLECULE.FORMULA));
    compound_type();
    quoted_item("_TOLVA_Valdun_compound_type", base::strip(COMPOUND_TYPE));
    bare_item("_TOLVA_Valdun_experiment_wave", CIF_PARAMETER_DEVICE.diffrn_radiation_wavelength);
    bare_item("_TOLVA_Valdun_sample_Friedif", base::fmt_I(FRIEDIF_VALUE, 4));
}

}  // namespace IMPORT_BLOCKS
