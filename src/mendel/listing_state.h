// The table-filled flag of the Shannon listing, cleared with the defaults: the listing fills
// the table on its first use after each reset.
#pragma once

namespace GLOBAL_VARIABLES {

inline bool SHANNON_TABLE_SET = false;

}  // namespace GLOBAL_VARIABLES
