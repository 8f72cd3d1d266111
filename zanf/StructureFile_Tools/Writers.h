// StructureFile_Tools: writers of a powder-profile CIF block, of CIF templates and of a SHELX
// instruction template. No keyword of the program reaches them; they are library calls.
//
// Units: a file already open on some unit is closed and reopened there; otherwise the writer
// takes a free unit (never a fixed one, so that a file the application or another writer holds
// is never closed). Every writer flushes its unit before it returns. A file that cannot be
// opened or written sets this module's error state with "Error writing the file: " + name.
//
// Code: zanf/StructureFile_Tools/CifPowderProfile.cpp.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "zanf/Pattern_Tools.h"

namespace StructureFile_Tools {

// Writes one powder-profile block: appended when the file is open on a unit (the k-th block
// written into one file is "data_profile_k" from k = 2), else the file is replaced and the
// block is "data_profile". The file stays open when the routine returns. R_Factors: Rp, Rwp,
// Rexp, chi2. Points whose Point_Status is 0 are skipped but keep their numbers. Sigma holds
// variances (Sigma_Is_Variance) or standard uncertainties. Does not clear the error state.
void Write_CIF_Powder_Profile(std::string_view File_Name, const Pattern_Tools::Pattern_Record& Pattern,
                              std::optional<std::array<float, 4>> R_Factors = std::nullopt);

}  // namespace StructureFile_Tools
