// Interface part of create_CFL: the state and name rules of the PCR, tidying and P4P writers
// (CREATE_PCR_FILE, CREATE_TIDY_FILE and CREATE_P4P_FILE, declared in src/create_CFL.h; code
// in pcr.cpp, tidy.cpp and p4p.cpp of this folder).
#pragma once

#include <string>
#include <string_view>

namespace CREATE_CFL_MODULE {

// The date of the experiment as the import CIF header gives it; "?" until known. The P4P
// file's FILEID line carries it.
inline std::string HEADER_DATE_OF_EXPERIMENT = "?";

// The P4P file name: the sample name (its "/" made "_", so that it names a file in the
// current folder), "_", the reflection file's last path component before its first "." and
// ".P4P".
std::string p4p_file_name(std::string_view sample_job, std::string_view hkl_file);

}  // namespace CREATE_CFL_MODULE
