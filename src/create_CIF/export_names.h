// Only the structure exports (the CIF, CEL and ACE files of create_CIF, the CFL file and the
// tidying input of create_CFL) and the keywords that ask for them include this header: the
// names given on a keyword's own line.
#pragma once

#include <string>

namespace EXPORT_NAMES {

// The name given on the line of CREATE_CIF (its first argument or FILE=), CREATE_CEL,
// CREATE_ACE, CREATE_CFL or CREATE_TIDY (FILE=): blank unless the keyword's last line gave one. The
// export writes under it, in place of the name made from the structure file read, and clears
// it, so that a name never carries over to a later line.
inline std::string CIF, CEL, ACE, CFL, TIDY;

}  // namespace EXPORT_NAMES
