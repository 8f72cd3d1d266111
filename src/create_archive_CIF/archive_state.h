// The working state of one run of the archive builder, shared by its phases: the header and
// the item sections, the scan of the input CIFs and their loops, and the embedded files and
// end of the archive.
#pragma once

#include <string>

#include "src/math_mod.h"

namespace ARCHIVE_BUILDER {

inline constexpr int ARCHIVE_UNIT = 41;  // the archive, opened as the current CIF target
inline constexpr int INPUT_UNIT = 61;    // one input CIF at a time

inline int NB_FILES_EXIST = 0;
inline MATH_MODULE::OneBased<bool, 10> CIF_FILE_EXIST{};
inline bool IMPORT_CIF_EXIST = false;
inline bool KS_CIF_DIS = false, KS_CIF_PROF = false;
inline int I_KS_CIF_DIS = 0, I_KS_CIF_PROF = 0;
// Flavour of the refinement CIF (the first input).
inline bool SHELXL_CIF = false, OLEX2_CIF = false, KS_CIF = false, JANA_CIF = false;
inline std::string ARCHIVE_FILE_NAME;
inline std::string SAMPLE_ID;

// The scan of the input CIFs: copies and reformats their loops into the archive, then hands
// over to the end of the archive. Returns when every input has been scanned.
void SCAN_INPUT_CIFS();

}  // namespace ARCHIVE_BUILDER
