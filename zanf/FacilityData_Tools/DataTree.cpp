// The facility's data tree: where a numor's file lies (cycle folders, "data", "data-1"),
// unpacking a compressed numor, measuring a numor file, and walking the cycle codes. Every
// path uses "/" as its separator. No shell is involved in unpacking: the archiver is started
// with an argument vector and its output goes to a fresh private file renamed into place.
#include <algorithm>
#include <filesystem>

#include "base/Clock.h"
#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Runner.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/FacilityData_Tools/SXtal.h"
#include "zanf/Text_Tools.h"

namespace FacilityData_Tools {

namespace {

std::string cycle_code(int year, int cycle) { return (base::fmt_I(year, 4, 4) + base::fmt_I(cycle, 1)).substr(2, 3); }

void step_back_cycle() {
    if (Cycle_Number == 1) {
        Cycle_Number = 7;
        Cycle_Year = Cycle_Year == 0 ? 99 : Cycle_Year - 1;
    } else {
        --Cycle_Number;
    }
}

bool is_marker(std::string_view line) { return line.size() >= 10 && line.substr(0, 10) == "SSSSSSSSSS"; }

// Unpacks the ".Z" file into Temp_Directory + numor text; the target path, or "" when the
// archiver could not be started, failed or wrote nothing.
std::string unpack(const std::string& z_path, const std::string& numor_text) {
    std::vector<std::string> argv = base::split_words(Uncompress_Command);
    argv.push_back(z_path);
    const std::string folder = base::trim(Temp_Directory);
    const auto work = base::make_temp_file_in(folder, "numor");
    if (!work) return "";
    std::error_code ec;
    const int status = base::run_program_to_file(argv, *work);
    if (status != 0 || std::filesystem::file_size(*work, ec) == 0 || ec) {
        std::filesystem::remove(*work, ec);
        return "";
    }
    // A rename replaces whatever stands at the target, a symbolic link included, never what
    // a link points to.
    const std::string target = folder + numor_text;
    std::filesystem::rename(*work, target, ec);
    if (ec) {
        std::filesystem::remove(*work, ec);
        return "";
    }
    return target;
}

// The instrument text as a folder name: lower case, at most 8 characters; "" for a name that
// is blank or would leave the data tree.
std::string instrument_text(std::string_view instrument) {
    std::string s = base::trim(Text_Tools::To_Lower_Case(base::cut(base::strip(instrument), 8)));
    if (s.find('/') != std::string::npos || s.find('\\') != std::string::npos || s == "." || s == "..") return "";
    return s;
}

}  // namespace

void Set_Uncompress_Command(std::string_view Command) { Uncompress_Command = base::trim(base::cut(Command, 512)); }

void Locate_Numor_File(int Numor, std::string_view Instrument, std::string& Path, std::optional<int> Year,
                       std::optional<int> Cycle, std::string* Source_Path) {
    Path.clear();
    if (Source_Path) Source_Path->clear();
    if (!Data_Directory_Ready) Init_Data_Directory();
    // The temporary folder is looked up whenever it is not usable, also after the data folder
    // was set explicitly.
    if (!Temp_Directory_Ready) Init_Temp_Directory();
    if (!Data_Directory_Ready || !Temp_Directory_Ready) return;
    if (Numor < 0 || Numor > 999999) return;
    const std::string inst = instrument_text(Instrument);
    if (inst.empty()) return;
    if (base::len_trim(Uncompress_Command) == 0) Uncompress_Command = "7z e -y -so";

    const std::string numor_text = base::fmt_I(Numor, 6, 6);
    static const std::string with_sub[] = {"m5x", "g9f", "z8", "n8c", "q2y", "l4x"};
    std::string sub;
    if (std::find(std::begin(with_sub), std::end(with_sub), inst) != std::end(with_sub))
        sub = inst + "_" + numor_text.substr(1, 1) + "/";
    const std::string root = base::trim(Data_Directory);
    auto candidate = [&](const std::string& level) { return root + level + "/" + inst + "/" + sub + numor_text; };
    auto found = [&](const std::string& p) {
        Path = p;
        if (Source_Path) *Source_Path = p;
    };
    auto try_level = [&](const std::string& level, bool compressed) {
        const std::string p = candidate(level);
        if (base::file_exists(p)) return found(p), true;
        if (!compressed || !base::file_exists(p + ".Z")) return false;
        Path = unpack(p + ".Z", numor_text);
        if (Source_Path) *Source_Path = p + ".Z";
        return true;
    };

    if (Year && Cycle && try_level(cycle_code(*Year, *Cycle), true)) return;
    if (try_level("data", false) || try_level("data-1", false)) return;
    Cycle_Year = base::now().year % 100;
    Cycle_Number = 7;
    while (Cycle_Year != 72) {
        if (try_level(cycle_code(Cycle_Year, Cycle_Number), true)) return;
        step_back_cycle();
    }
    Path.clear();
    if (Source_Path) Source_Path->clear();
}

void Count_Header_Frame_Lines(std::string_view File_Name, int& Header_Lines, int& Frame_Lines) {
    Clear_FacilityData_Error();
    Header_Lines = 0;
    Frame_Lines = 1;
    const std::string name = base::trim(File_Name);
    if (!base::file_exists(name)) return Set_FacilityData_Error(" The file " + name + " does not exist.");
    int unit = base::unit_of_file(name);
    const bool opened_here = unit <= 0;
    if (opened_here) {
        unit = Text_Tools::Free_Logical_Unit();
        if (unit <= 0 || base::open_unit(unit, name, base::OpenMode::Old) != 0)
            return Set_FacilityData_Error(" The file " + name + " cannot be opened.");
    } else {
        base::rewind_unit(unit);
    }
    std::string_view line;
    bool marker = false;
    while (base::read_line_view(unit, line) == 0) {
        if (is_marker(line)) {
            marker = true;
            break;
        }
        ++Header_Lines;
    }
    // A file that is not going to be read gives its unit back, when this call took it.
    auto fail = [&](const std::string& what) {
        if (opened_here) base::close_unit(unit);
        Set_FacilityData_Error(" " + name + what);
    };
    if (Header_Lines == 0) return fail(" has no header.");
    if (marker)
        while (base::read_line_view(unit, line) == 0 && !is_marker(line)) ++Frame_Lines;
    if (Frame_Lines == 1) return fail(" has no frame.");
    base::rewind_unit(unit);
}

void Get_Cycle_Code(std::string& Code, std::optional<bool> Start) {
    if (Start && *Start) {
        Cycle_Year = base::now().year % 100;
        Cycle_Number = 7;
    } else if (!Start) {
        step_back_cycle();
    }
    const std::size_t width = Code.empty() ? 5 : Code.size();
    const std::string code = Cycle_Year == 72 ? std::string() : cycle_code(Cycle_Year, Cycle_Number);
    Code = base::pad(base::cut(code, width), width);
}

}  // namespace FacilityData_Tools
