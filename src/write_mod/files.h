// Internal part of write_mod (only its own files include it): the whole-file writing of the
// XYZ, SHAPE and PDB files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace WRITE_MOD {

// True when there are atoms and a cell and no structure read is pending failed (the refusal
// then names KEYWORD); otherwise that refusal or "    !! No input atoms !!" (or "CELL")
// framed, and a FILE= name of this keyword line dropped.
bool atoms_and_cell_given(std::string_view keyword);

// Writes the lines whole to the file on the unit, replacing an earlier file only once complete.
// A file that cannot be created or written leaves the earlier one as it was and is reported
// with "  !! Unable to write <name> (<cause>) !!" between empty lines; the answer is then false.
bool write_file_lines(int unit, const std::string& name, const std::vector<std::string>& lines);

// The output name: the FILE= name of this keyword line when one was given (taken and cleared),
// otherwise the structure's name rule with the suffix.
std::string take_output_name(const std::string& suffix);

// The first w characters of the text blank-padded to w: a stored field shown at width w.
std::string aw(std::string_view text, int w);

// The frame letter of CARTESIAN_FRAME: its first character, "A" unless it is "C".
char frame_letter();

}  // namespace WRITE_MOD
