/*
 * Sends trimmed text to a unit as one line.
 */
#include "src/create_CIF.h"

#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"

// Trimming works on a view; the caller's text stays unchanged.
void WRITE_CIF(int unit, std::string_view text) { base::write_line(unit, base::trim_view(text)); }
