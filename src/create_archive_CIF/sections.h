// Internal to the create_archive_CIF unit: the rules of the item sections that the sections
// share or that are worth checking on their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ARCHIVE_BUILDER {

// The blank-separated words of the text.
std::vector<std::string> blank_words(std::string_view text);
// The formula text of the archive: the columns joined by single blanks, element symbols in
// normal case, a count "1" after a letter dropped (C12 H10 CL2 O1 gives C12 H10 Cl2 O).
std::string archive_formula(std::string_view formula);
// The quoted absolute-configuration value for the Flack text, or "" when the text is "?".
std::string absolute_configuration(std::string_view flack, bool heavy_atom, std::string_view radiation_type);
// The operator loop of a CIF's structure (Cif_Scan::loop_for_structure: its block's, or a global
// block's without a structure), under its current or its older name: every operator as listed,
// in the input's order, as one CIF value each, and whether the loop numbers them (with the ids
// as given).
struct OperatorLoop {
    std::vector<std::string> rows;
    bool id_column = false;
    std::vector<std::string> ids;  // one per row when the loop numbers them
    // The line (from 1) of a row whose quote is never closed, 0 when none: such a loop gives
    // no operator, for a list without one of its rows would renumber the others.
    std::size_t broken_line = 0;
};
OperatorLoop operator_loop(const std::vector<std::string>& lines);
// The absorption coefficient in cm-1 from its text in mm-1; previous when the text is no number.
float absorption_mu_cm(std::string_view mu_mm, float previous);
// The two rows of the twin-domain loop from the batch scale factor and the twin law.
std::vector<std::string> twin_rows(float basf, const float (&law)[3][3]);

}  // namespace ARCHIVE_BUILDER
