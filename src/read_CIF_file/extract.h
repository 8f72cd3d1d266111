// Internal to the read_CIF_file unit: what the extractors of embedded files share.
#pragma once

#include <string>
#include <string_view>

namespace EXTRACT {

// The CIF is read on this unit, as the output CIF stream is numbered.
inline constexpr int CIF_IN_UNIT = 41;
// CIF lines are read in 256 characters.
inline constexpr std::size_t LINE_LEN = 256;

// The record as a CIF line: cut to 256 characters, leading and trailing blanks left out
// (the left-adjusted line without its trailing blanks).
std::string_view adjusted(std::string_view record);

// Appends ".cif" to archive when its last path component holds no "."; returns the prefix of
// the output names: the folder part and that component up to, not including, its first ".".
std::string output_prefix(std::string& archive);

// Copies the existing file from to the name to of the current folder and says so:
// "   . <from> file has been copied to <to>", or "  !! <from> could not be copied to <to> !!".
void copy_job_file(const std::string& from, const std::string& to);

// Reads the item text that follows on the CIF unit as EXTRACT_FILE_FROM_CIF does; with
// write false nothing is created and nothing is shown (the text is only read through).
// Returns false when the output could not be created.
bool copy_item_text(std::string_view mode, std::string_view file_name, bool write);

}  // namespace EXTRACT
