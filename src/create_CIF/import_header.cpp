// The identification header of import.cif: who measured which sample on which instrument.
#include <string>

#include "base/Fields.h"
#include "base/Text.h"
#include "src/create_CIF.h"
#include "src/create_CIF/import_blocks.h"
#include "src/macros.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"

using namespace GLOBAL_VARIABLES;

namespace {

using IMPORT_BLOCKS::comment;
using IMPORT_BLOCKS::record;

// Writes the comment header that opens import.cif and fills globals on the way.
// identification_header calls proposer_line and laboratory_id_line, which leave out their line
// when the value is unknown. laboratory_block later reads PROPOSER and TOLVA_ID again and reuses
// instrument_text and experimenter_text, so the header has to be written first for the CIF items
// to repeat it.
void labelled(std::string_view label, std::string_view value) { comment(std::string(label) + base::trim(value)); }

// The proposer and the research group from the folder path (the sample folder's parents).
void proposer_line() {
    std::string path;
    MACROS_MODULE::GET_CURRENT_FOLDER_NAME(path);
    MACROS_MODULE::GET_PROPOSER_FROM_CURRENT_FOLDER_NAME(path, PROPOSER.name, PROPOSER.group);
    // The replacement makes the text longer, since "_" turns into two characters: "x_abc" becomes
    // "x. abc". The name is padded to 256 characters beforehand and trimmed again afterwards.
    PROPOSER.name = base::trim(STRINGS_MODULE::REPLACE_CAR(base::pad(PROPOSER.name, 256), "_", ". "));
    // "Unknown" does not begin with "?", so a guest folder still gets its proposer line. The ORVE
    // test below then sees this group, not the one from the path.
    if (base::trim(PROPOSER.name) == "guest") PROPOSER.name = PROPOSER.group = "Unknown";
    TEST_ORVE(base::trim(PROPOSER.group), PROPOSER.ORVE);
    // Positions count from 1. A leading "?" in either the name or the group drops the whole line.
    if (base::char_at(PROPOSER.name, 1) == '?' || base::char_at(PROPOSER.group, 1) == '?') return;
    comment("Proposer               : " + base::trim(PROPOSER.name) + " [" + base::trim(PROPOSER.group) +
            (PROPOSER.ORVE ? "/ORVE]" : "]"));
}

// The laboratory code of the sample, for the maker's laboratory only.
void laboratory_id_line() {
    const std::string date = base::trim(EXPERIMENT.EXPERIMENT_DATE);
    const std::string lab5 = base::substr(DEVICE.lab, 1, 5);
    if (STRINGS_MODULE::U_CASE(lab5) != "TOLVA" || date.size() < 3) return;
    // The prefix is the last two characters of the date, so a date ending in "17" gives "17-xxxx".
    TOLVA_ID = date.substr(date.size() - 2) + "-xxxx";
    if (lab5 == "TOLVA") GET_TOLVA_ID(TOLVA_ID);
    if (base::char_at(TOLVA_ID, 1) == '?') return;
    // The device type is held in quotes, so its first letter is at position 2, after the
    // apostrophe.
    comment("TOLVA ID               : " +
            std::string(1, base::char_at(CIF_PARAMETER_DEVICE.diffrn_measurement_device_type, 2)) +
            base::trim(TOLVA_ID));
    EXPERIMENT.lab_id = base::cut(base::trim(TOLVA_ID), 16);
}

}  // namespace

namespace IMPORT_BLOCKS {

std::string instrument_text() {
    std::string text = base::trim(CIF_PARAMETER_DEVICE.diffrn_measurement_device_type);
    // Both quotes must be there to be removed. The size test keeps a lone apostrophe from counting
    // as opening and closing quote at once, which would make the length size - 2 wrap round.
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') text = text.substr(1, text.size() - 2);
    return text;
}

std::string experimenter_text() {
    const std::string name = base::trim(USER.name);
    // "ABC" and "abc" both become "Abc". An empty name is passed through, because substr(1) on an
    // empty string throws.
    std::string family = name.empty() ? name
                                      : STRINGS_MODULE::U_CASE(name.substr(0, 1)) + STRINGS_MODULE::L_CASE(name.substr(1));
    return base::trim(USER.first_name) + " " + family;
}

void identification_header() {
    std::string date_time;
    MACROS_MODULE::GET_DATE_AND_TIME(date_time);
    record("");
    record(CIF_HASH_LINE);
    record(CIF_SEP_LINE);
    record(CIF_BLANK_LINE);
    CIF_MODULE::CENTER_CIF_LINE("CIF file created by MIRVANTE (ver. " + base::trim(MIRVANTE_MODULE::MIRVANTE.version) + ")");
    record(CIF_BLANK_LINE);
    comment(" Date of file creation: " + base::trim(date_time));
    record(CIF_BLANK_LINE);
    record(CIF_SEP_LINE);
    record(CIF_BLANK_LINE);

    labelled("Instrument             : ", instrument_text());
    labelled("Laboratory             : ", DEVICE.lab);
    // Called before the first EXPERIMENT field is read; the detector, date, X-ray and temperature
    // lines below depend on that structure.
    GET_EXPERIMENT_FEATURES();
    // An unknown detector leaves the CIF item with the value it already had.
    if (base::trim(EXPERIMENT.DETECTOR_TYPE) != "?") CIF_PARAMETER_DEVICE.diffrn_detector = EXPERIMENT.DETECTOR_TYPE;
    if (!base::is_blank(EXPERIMENT.EXPERIMENT_DATE))
        labelled("Date of experiment     : ", EXPERIMENT.EXPERIMENT_DATE);
    else
        labelled("Date of data reduction : ", SAINT.REDUCTION_DATE);
    proposer_line();
    labelled("Experimenter           : ", experimenter_text());
    laboratory_id_line();
    record(CIF_BLANK_LINE);
    labelled("Sample ID              : ", CIF_PARAMETER.sample_ID);
    // Both mosaicity values must be positive; a zero in either one leaves the line out.
    if (MOSAICITY[0] > 0.0f && MOSAICITY[1] > 0.0f)
        comment("Sample mosaic          : " + (" " + base::fmt_F(MOSAICITY[0], 5, 2)) + " " +
                base::fmt_F(MOSAICITY[1], 5, 2));
    record(CIF_BLANK_LINE);
    labelled("X-ray target           : ", EXPERIMENT.X_RAY_TARGET);
    labelled("X-ray wavelength       : ", EXPERIMENT.X_RAY_WAVELENGTH);
    labelled("X-ray voltage          : ", EXPERIMENT.X_RAY_VOLTAGE);
    labelled("X-ray current          : ", EXPERIMENT.X_RAY_CURRENT);
    labelled("Detector               : ", EXPERIMENT.DETECTOR_TYPE);
    labelled("Detector temperature   : ", EXPERIMENT.DETECTOR_TEMPERATURE);
    labelled("Experiment temperature : ", EXPERIMENT.EXPERIMENT_TEMPERATURE);
    record(CIF_BLANK_LINE);
}

}  // namespace IMPORT_BLOCKS
