// PathDate_Tools: the folder test of the facility-data routines and the date-and-time stamp
// of the CIF writers.
//
// Module state: none.
//
// Folder test (trailing "/" or "\" dropped) and the date-and-time stamp.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace PathDate_Tools {

// True when the folder exists. Trailing blanks are ignored, the path is cut to 512
// characters, and trailing "/" and "\" are dropped before the test (a lone "/" stays): on
// this system "\" is a name character, so a folder completed with one by a caller is still
// found. A blank text gives false without asking the file system.
bool Check_Directory(std::string_view Directory);

// Reads the clock once. With a unit: an empty line, then " => Date: DD/MM/YYYY  Time:
// hh:mm:ss.sss" (a failed write is not reported). With a stamp: "#   Date: ..." assigned to
// it, cut or blank-filled to its present length.
void Date_Time_Stamp(std::optional<int> Unit = std::nullopt, std::string* Stamp = nullptr);

}  // namespace PathDate_Tools
