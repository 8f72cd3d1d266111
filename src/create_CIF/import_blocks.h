// Only src/create_CIF includes this: the blocks of the experiment description "import.cif",
// which CREATE_IMPORT_CIF writes one after the other on the current CIF target.
#pragma once

#include <string>
#include <string_view>

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/mirvante_mod.h"

namespace IMPORT_BLOCKS {

// A whole record on the current CIF target (the comment rules, empty records, item lines).
inline void record(std::string_view text) { base::write_line(CIF_MODULE::CIF_UNIT, base::trim_view(text)); }
// A framed comment line.
inline void comment(std::string_view text) { CIF_MODULE::WRITE_CIF_LINE(text); }
// A framed comment line, also shown on the console and in the log.
inline void comment_and_show(std::string_view text) {
    CIF_MODULE::WRITE_CIF_LINE(text);
    IO_MODULE::WRITE_INFO(base::trim(text));
}
inline void show(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim(text)); }

// The instrument text: the device type without the quotes of the preset texts.
std::string instrument_text();
// The user's first name, a blank, and the name with only its first letter in capitals.
std::string experimenter_text();

// Opening, identification header (with the frame features, proposer and laboratory code).
void identification_header();
// Data-collection strategy: scan summaries, exposition times and the scan table.
void strategy_block();
// Twinning details of a TWINABS data set with its twin-domain cell file.
void twinning_block();
// Data reduction and absorption correction; closes the comment header.
void reduction_block();
// The data block line and the items of the maker's laboratory.
void laboratory_block();

}  // namespace IMPORT_BLOCKS
