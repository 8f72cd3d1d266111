// Interface part of write_mod: the energy panel, reached only through the beam panel, and the
// line writer the panels share.
#pragma once

#include <string>

// The panel of a beam given by its energy (BEAM E=): the derived wavelength, stored in
// WAVELENGTH when the panel prints, and the quantities that follow from it, by beam kind.
void WRITE_ENERGY_FEATURES();

namespace WRITE_MOD {

// A composed line into MESSAGE_TEXT, passed to WRITE_INFO without its trailing blanks.
void write_message(const std::string& text);

// The credit line of the formal-charge panel (left out when the library's report is shown).
std::string formal_charges_credit();

}  // namespace WRITE_MOD
