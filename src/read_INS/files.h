// Only the read_INS unit includes this header: the whole-file writer of its instruction files.
#pragma once

#include <string>
#include <vector>

namespace READ_INS_FILES {

// Writes the lines as they are (each reads back as it was written, a CR at its end included)
// to a new file beside target and renames it over target: a replaced file keeps its
// permissions, a new one gets those a file created here normally has.
// False, with target untouched and "   !! <target> can not be created !!" told between empty
// lines, when that fails.
bool replace_file(const std::string& target, const std::vector<std::string>& lines);

}  // namespace READ_INS_FILES
