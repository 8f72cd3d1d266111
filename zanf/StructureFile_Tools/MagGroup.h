// StructureFile_Tools: magnetic space groups built from the magnetic database.
//
// Code: zanf/StructureFile_Tools/MagGroup.cpp.
#pragma once

#include <optional>
#include <string_view>

#include "zanf/SpaceGroup_Tools.h"

namespace StructureFile_Tools {

// The magnetic space group group_text (its sequential number 1..1651, or its BNS, OG or
// unified symbol compared with its case and leading blanks, trailing blanks ignored) from
// KESTRANE/Databases/magnetic_data.txt, read in full at every call. A setting text other than
// blank or "a,b,c;0,0,0" goes through Setting_Change_MagGroup (setting_flag handed on), whose
// failures stay in the SpaceGroup_Tools error state. parent_text: "symbol [number] [from
// parent]". The database is freed at return unless keep_database is given (whatever its
// value), and kept after a read failure. Clears this module's error state first; on failure
// the group keeps its default value and the state holds one of
//   " => Error reading the magnetic database: " + the database's message,
//   " => The number of the Shubnikov group: " + I4 + " is illegal!",
//   " => The BNS symbol: " + text + " is illegal! ".
// The operator arrays hold the listed positions times the centring vectors, which is the
// Multiplicity.
void Set_Mag_Group_From_Database(std::string_view group_text, std::string_view setting_text,
                                 SpaceGroup_Tools::Mag_Group_Record& group,
                                 std::optional<std::string_view> parent_text = std::nullopt,
                                 std::optional<bool> mxyz_notation = std::nullopt,
                                 std::optional<bool> keep_database = std::nullopt,
                                 std::optional<bool> setting_flag = std::nullopt);

}  // namespace StructureFile_Tools
