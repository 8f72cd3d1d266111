// Internal to the read_CIF_file unit: the lines of the CIF open on a unit, as the item
// getters hold them in memory (each cut to Text_Tools::Cif_Line_Length characters), for the readers of the unit
// that scan the file line by line. The archive completion (src/create_archive_CIF/
// completion.cpp) includes it too, so that it scans the lines the getters it calls hold.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zanf/Text_Tools/CifScan.h"

namespace CIF_LINES {

// The lines of the unit's file, read once until the unit is closed, reopened or written
// (none when the unit cannot be read). Valid until the next call for a unit or the next
// getter call.
const std::vector<std::string_view>& lines_of(int unit);
// The scan of those lines (Text_Tools::Cif_Scan), made once with them; valid as long as they are.
const Text_Tools::Cif_Scan& scan_of(int unit);
// The block the getters read items from (the unit's CIF_ROAD: Cif_Scan::structure_block of the
// scan, or the block of the reflection loop or of the matrix), items of a block that gives to it
// besides (Cif_Scan::gives_to); Cif_Scan::none for a file without data names.
std::size_t block_of(int unit);
// The getters' block itself holds the data name (any case, "/" read "_"): an item it gives under
// one of its names wins over another block's under another (a reader that tries the names of one
// item in turn asks its own block's first).
bool block_holds(int unit, std::string_view name);
// The names the getters read, in the order a reader that walks them takes them: those of
// block_of(unit) in file order, then those of the blocks that give to it, less the names that
// block itself holds (a global block gives only what the structure's block lacks).
const std::vector<std::size_t>& names_for_structure(int unit);
// Leaves the unit after line `line` (0-based), so that its next read takes the line that
// follows; -1 leaves it at the end of the file.
void stand_after(int unit, int line);
// Leaves the unit at column `column` (0-based) of line `line`, so that its next read takes the
// rest of that line from there.
void stand_at(int unit, int line, std::size_t column);

// The hydrogen atoms of an atom-site loop read by the one loop rule, whose columns (from 1; 0
// for none) hold the type symbol and the calc flag: present when a row's type symbol is exactly
// "H"; the treatment "constr" when every one of them has a calc flag beginning with "c", "mixed"
// as soon as one has not (the rows after it are not read: stop_line is the line of that row's
// last value, -1 when every row was read), "?" without them. Where the rows cannot tell it, the
// file's own value (`own`, its _refine_ls_hydrogen_treatment, "?" for none) stands: the treatment
// of hydrogen atoms without a calc-flag column; without a type-symbol column, whether there are
// any (told false: present when the file's own value is known) and how they were treated. The
// rule of DETERMINE_H_TREATMENT and of the archive completion.
struct HydrogenTreatment {
    bool present = false;
    bool told = true;  // the rows tell whether there are hydrogen atoms (a type-symbol column)
    std::string text = "?";
    int stop_line = -1;
};
HydrogenTreatment hydrogen_treatment(const Text_Tools::Cif_Loop& loop, int type_column, int calc_column,
                                     std::string_view own = "?");
// The same for the atom sites of one block of a scanned CIF (Text_Tools::Cif_Scan::blocks), the
// columns those of its own loop and the file's own value that block's: what that block's structure
// says of its hydrogen atoms, whatever the other blocks hold. None when the block holds no atom
// sites.
std::optional<HydrogenTreatment> block_hydrogen_treatment(const Text_Tools::Cif_Scan& scan, std::size_t block);

}  // namespace CIF_LINES
