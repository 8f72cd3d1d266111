// The data, temporary, instrument and geometry folders of the facility data tree. Every
// folder text uses "/" as its separator and ends with "/" unless blank.
#include "base/Env.h"
#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Text.h"
#include "zanf/FacilityData_Tools/SXtal.h"
#include "zanf/PathDate_Tools.h"

namespace FacilityData_Tools {

namespace {

// The text without trailing blanks and with a closing "/"; a blank text stays blank.
std::string completed(std::string_view text) {
    std::string s = base::trim(text);
    // The blank check has to come first, since back() on an empty string is undefined. "/data/nfx"
    // becomes "/data/nfx/" and "/data/nfx/" stays as it is, so callers can append a folder name
    // directly.
    if (!s.empty() && s.back() != '/') s += '/';
    return s;
}

// An instrument text that would leave the data tree as a path component.
bool unsafe_component(std::string_view s) {
    return s.empty() || s.find('/') != std::string_view::npos || s.find('\\') != std::string_view::npos ||
           s == "." || s == "..";
}

}  // namespace

bool Init_Data_Directory() {
    Data_Directory = completed(base::get_env("NFXDATA"));
    // The fallback constant does not go through completed(), so it has to carry its own closing
    // "/", because Set_Instrm_Directory appends the next level straight to this text.
    if (Data_Directory.empty()) Data_Directory = std::string(Network_Data_Directory);
    Data_Directory_Exists = PathDate_Tools::Check_Directory(Data_Directory);
    return Data_Directory_Exists;
}

bool Init_Temp_Directory() {
    std::string value;
    // The first variable with a non-blank value wins, whether or not its folder exists. When all
    // three are blank, Temp_Directory becomes blank.
    for (const char* name : {"TEMP", "TMP", "USERPROFILE"}) {
        value = base::trim(base::get_env(name));
        if (!value.empty()) break;
    }
    Temp_Directory = completed(value);
    Temp_Directory_Exists = PathDate_Tools::Check_Directory(Temp_Directory);
    return Temp_Directory_Exists;
}

bool Init_Directories() {
    // Both calls run before their results are combined; chaining the calls with && would leave the
    // temporary folder unset whenever the data folder is missing.
    const bool data = Init_Data_Directory();
    const bool temp = Init_Temp_Directory();
    return data && temp;
}

void Set_Data_Directory(std::string_view Path) {
    Clear_FacilityData_Error();
    if (base::len_trim(Path) == 0) {
        // A blank path is accepted without a check. Instrument folders are then built relative to
        // the current directory, for example "data/abc/".
        Data_Directory.clear();
        Data_Directory_Exists = true;
        return;
    }
    Data_Directory = completed(base::strip(Path));
    Data_Directory_Exists = PathDate_Tools::Check_Directory(Data_Directory);
    if (!Data_Directory_Exists) Set_FacilityData_Error("The NFX directory: '" + Data_Directory + "' doesn't exist");
}

void Set_Instrm_Directory(std::optional<std::string_view> Working_Dir, std::optional<std::string_view> Instrm,
                          std::optional<int> Year, std::optional<int> Cycle) {
    Clear_FacilityData_Error();
    // A working directory takes precedence: the instrument name, year and cycle are then ignored.
    if (Working_Dir) {
        Instrm_Directory = base::strip(*Working_Dir);
        if (Instrm_Directory.empty()) return Set_FacilityData_Error("Provided working directory string is empty");
        Instrm_Directory = completed(Instrm_Directory);
    } else {
        if (!Instrm) return Set_FacilityData_Error("A working directory or an instrument name must be at least provided.");
        const std::string inst = base::strip(*Instrm);
        // A name that is blank, or that would climb out of the data tree, names no instrument.
        if (unsafe_component(inst)) return Set_FacilityData_Error("An instrument name must be at least provided");
        std::string level = "data";
        // Year 1998 and cycle 2 give "19982", and three characters from offset 2 give the level
        // "982". With the year or the cycle absent, the level stays "data".
        if (Year && Cycle) level = (base::fmt_I(*Year, 4, 4) + base::fmt_I(*Cycle, 1)).substr(2, 3);
        Instrm_Directory = base::trim(Data_Directory) + level + "/" + inst + "/";
    }
    Instrm_Directory_Exists = PathDate_Tools::Check_Directory(Instrm_Directory);
    if (!Instrm_Directory_Exists) {
        Set_FacilityData_Error("The INSTRM directory: '" + Instrm_Directory + "' doesn't exist");
        // Cleared after the message is built, because the message quotes the rejected path.
        Instrm_Directory.clear();
    }
}

void Set_Geometry_Directory(std::optional<std::string_view> Working_Dir) {
    if (!Working_Dir) {
        // No argument selects the current directory, held as a blank path and counted as existing.
        Geometry_Directory.clear();
        Geometry_Directory_Exists = true;
        return;
    }
    Geometry_Directory = completed(base::strip(*Working_Dir));
    Clear_FacilityData_Error();
    Geometry_Directory_Exists = PathDate_Tools::Check_Directory(Geometry_Directory);
    if (!Geometry_Directory_Exists) {
        Set_FacilityData_Error("The INSTRM Geometry directory doesn't exist, current directory assumed");
        Geometry_Directory.clear();
    }
}

}  // namespace FacilityData_Tools
