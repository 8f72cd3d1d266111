// Interface part of FacilityData_Tools, included by its callers beside zanf/FacilityData_Tools.h:
// the single-crystal side, the numor readers of the single-crystal diffractometers and their
// dispatcher (FacilityData_Tools/SXtal.cpp), and the data, temporary, instrument and geometry
// folders (FacilityData_Tools/Directories.cpp).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "zanf/FacilityData_Tools.h"

namespace FacilityData_Tools {

// ---- Single-crystal numors ----------------------------------------------------------------
void Read_Numor_S3(std::string_view File_Name, SXTAL_Numor_Record& Num);
void Read_Numor_S43(std::string_view File_Name, SXTAL_Numor_Record& Num);
void Read_Numor_S46(std::string_view File_Name, SXTAL_Numor_Record& Num);
// Reads the header once per file and record, then only the sections of the frames selected
// (all when Frames is absent). The file stays open on its unit; a record switched to another
// file first closes the file it held.
void Read_Numor_S49(std::string_view File_Name, SXTAL_Numor_Record& Num,
                    std::optional<std::span<const int>> Frames = std::nullopt);
void Read_SXTAL_Numor(std::string_view File_Name, std::string_view Instrument_Name, SXTAL_Numor_Record& Num,
                      std::optional<bool> Header_Only = std::nullopt,
                      std::optional<std::span<const int>> Frames = std::nullopt);

// ---- Folders ------------------------------------------------------------------------------
// Each folder text ends with "/" unless blank; its flag says whether the folder exists.
// The Init_ routines report nothing and return their flag.
inline constexpr std::string_view Start_Data_Directory = "c:/diffraction_Windows/nfxdata/";
// The facility's network share, used when NFXDATA is blank.
inline constexpr std::string_view Network_Data_Directory = "/mnt/nfxdata/";
inline std::string Data_Directory{Start_Data_Directory};
inline bool Data_Directory_Exists = false;
inline std::string Temp_Directory{Start_Data_Directory};
inline bool Temp_Directory_Exists = false;
inline std::string Instrm_Directory;
inline bool Instrm_Directory_Exists = false;
inline std::string Geometry_Directory;
inline bool Geometry_Directory_Exists = false;

// The search of the data tree reads the two existence flags under these names.
inline bool& Data_Directory_Ready = Data_Directory_Exists;
inline bool& Temp_Directory_Ready = Temp_Directory_Exists;

bool Init_Data_Directory();
bool Init_Temp_Directory();
bool Init_Directories();
inline bool Init_Both_Directories() { return Init_Directories(); }
void Set_Data_Directory(std::string_view Path);
void Set_Instrm_Directory(std::optional<std::string_view> Working_Dir = std::nullopt,
                          std::optional<std::string_view> Instrm = std::nullopt,
                          std::optional<int> Year = std::nullopt, std::optional<int> Cycle = std::nullopt);
void Set_Geometry_Directory(std::optional<std::string_view> Working_Dir = std::nullopt);

// ---- The facility's data tree (FacilityData_Tools/DataTree.cpp) ----------------------------
// The archiver setting: its words, then the ".Z" path as one more argument; it unpacks to its
// standard output. "7z e -y -so" when blank at the first unpacking.
inline std::string Uncompress_Command;
// The cycle being tried: two-digit year and cycle 1..7 (7 the newest); year 72 ends a walk.
inline int Cycle_Year = 0;
inline int Cycle_Number = 0;

void Set_Uncompress_Command(std::string_view Command);
// Path of the numor's file in the data tree ("" when none is found), searching the given
// cycle, "data", "data-1" and then the cycles backwards from the current year. A compressed
// numor is unpacked into Temp_Directory; source_path then names the ".Z" file. A failed
// unpacking gives a blank path (source_path still names the ".Z" file).
void Locate_Numor_File(int Numor, std::string_view Instrument, std::string& Path,
                       std::optional<int> Year = std::nullopt, std::optional<int> Cycle = std::nullopt,
                       std::string* Source_Path = nullptr);
// Lines before the first frame marker and lines of the first frame section (its marker
// included). On success the file is left open on its unit (base::unit_of_file), rewound; a
// file this call opened is closed again when it has no header or no frame.
void Count_Header_Frame_Lines(std::string_view File_Name, int& Header_Lines, int& Frame_Lines);
// The next cycle code backwards (Start true: the newest of the current year; Start false: the
// same code again), in the first three characters of Code, blank at year 72. An empty Code
// gets five characters.
void Get_Cycle_Code(std::string& Code, std::optional<bool> Start = std::nullopt);

}  // namespace FacilityData_Tools
