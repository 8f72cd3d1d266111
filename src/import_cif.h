// The data-collection import of the command line: "import.cif", the data-collection part of
// the final CIF followed by the reflections, from the files of a collection.
//
// Two kinds of collection: an ordinary one, whose reflection file, absorption-correction
// listing and integration listings lie next to its .P4P file, and an automatic one of an
// XtaLAB diffractometer, three files "<base>_auto.p4p", "<base>_auto.hkl" and
// "<base>_auto.cif". Both roads end the program without closing lines (exit status 0, or
// non-zero after a file that cannot be read).
//
// Data-collection import CIF ("import.cif").
#pragma once

#include <string>

// The .P4P road (first word P4P or *.P4P, or the option word P4P=).
[[noreturn]] void import_p4p_collection();

// The raw-file road (first word *.RAW, or the option word RAW= without a .P4P file): the raw
// integration file written as a SHELX reflection file.
[[noreturn]] void import_raw_file();

namespace IMPORT_CIF {

// The formula and weight given to "import.cif" when the .P4P file names no formula.
inline constexpr const char* DEFAULT_FORMULA = "C4 H9 N1 O6";
inline constexpr float DEFAULT_WEIGHT = 167.12f;

// The companion names of an ordinary collection, as the road derives them from the .P4P
// name: the reflection file (the name before ".p4p", then ".hkl") and the absorption
// listing (the name before "_0m.p4p", then ".abs"); a part not found gives an empty prefix.
std::string reflection_file_of(const std::string& p4p);
std::string absorption_listing_of(const std::string& p4p);

}  // namespace IMPORT_CIF
