// FacilityData_Tools, single-crystal side: the numor readers of the single-crystal
// diffractometers and their dispatcher (_SXtal.cpp), and the data, temporary, instrument and
// geometry folders (_Directories.cpp).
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

bool Init_Data_Directory();
bool Init_Temp_Directory();
bool Init_Directories();
inline bool Init_Both_Directories() { return Init_Directories(); }
void Set_Data_Directory(std::string_view Path);
void Set_Instrm_Directory(std::optional<std::string_view> Working_Dir = std::nullopt,
                          std::optional<std::string_view> Instrm = std::nullopt,
                          std::optional<int> Year = std::nullopt, std::optional<int> Cycle = std::nullopt);
void Set_Geometry_Directory(std::optional<std::string_view> Working_Dir = std::nullopt);

}  // namespace FacilityData_Tools
