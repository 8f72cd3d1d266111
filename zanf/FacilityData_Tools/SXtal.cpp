// The single-crystal numor readers (S3, S43, S46 read whole; S49 read section by section) and
// their dispatcher. Header values sit at fixed positions of the first I and F blocks; a
// position beyond a block's count is not read and its field keeps its value.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/Console.h"
#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/FacilityData_Tools/SXtal.h"
#include "zanf/Text_Tools.h"

namespace FacilityData_Tools {

namespace {

constexpr float MILLI = 0.001f;
const std::string Frame_Marker(10, 'S');

std::string frame_text(int t) { return base::strip(base::fmt_I(t, 5)); }
std::string time_message(int t, int numor) {
    return "Problem reading Time, Monitor, Counts, Angles parameters in the Frame: " + frame_text(t) +
           ", Numor:" + base::fmt_I(numor, 6, 6);
}
std::string counts_message(int t) { return "Problem reading Counts in the Frame: " + frame_text(t); }

std::string printable(std::string s) {
    for (char& c : s)
        if ((unsigned char)c < 32) c = ' ';
    return s;
}
std::string field_text(std::string_view s, std::size_t width) {
    return base::pad(base::cut(printable(std::string(s)), width), width);
}

int read_a(const std::vector<std::string>& lines, int n, std::string& text) {
    int n_chars = 0;
    Read_Block_A(lines, Block_Line(2, n, 1), Block_Line(2, n, 2), n_chars, text, 80);
    return n_chars;
}
void read_f(const std::vector<std::string>& lines, int n) { Read_Block_F(lines, Block_Line(4, n, 1), Block_Line(4, n, 2)); }
void read_i(const std::vector<std::string>& lines, int n) { Read_Block_I(lines, Block_Line(5, n, 1), Block_Line(5, n, 2)); }

void take_f(int k, float& dst) {
    if (k >= 1 && k <= N_Block_Reals) dst = Block_Real(k);
}
void take_i(int k, int& dst) {
    if (k >= 1 && k <= N_Block_Ints) dst = Block_Int(k);
}

// The header fields shared by every single-crystal reader, from the located blocks of lines.
void header_texts(const std::vector<std::string>& lines, SXTAL_Numor_Record& num) {
    std::string t;
    if (read_a(lines, 1, t) > 0) {
        num.Instrument = field_text(t.substr(0, 4), 12);
        num.Header = field_text(t.substr(4, 10) + "   " + t.substr(14, 18), 32);
    }
}
// Title and scan type; true when the second A block yielded a text.
bool title_texts(const std::vector<std::string>& lines, SXTAL_Numor_Record& num) {
    std::string t;
    if (read_a(lines, 2, t) <= 0) return false;
    num.Title = field_text(t.substr(0, 60), 60);
    num.Scan_Type = field_text(t.substr(72, 8), 8);
    return true;
}
void header_ints(SXTAL_Numor_Record& num) {
    take_i(4, num.Principal_Angle);
    take_i(5, num.N_Angles);
    take_i(7, num.N_Frames);
    take_i(9, num.Angle_Calc_Type);
    take_i(24, num.N_Pixels);
    for (int i = 0; i < 7; ++i) take_i(25 + i, num.Control_Values[std::size_t(i)]);
}
void header_reals(SXTAL_Numor_Record& num) {
    for (int i = 0; i < 3; ++i) {
        take_f(1 + i, num.HKL_Min[std::size_t(i)]);
        take_f(22 + i, num.HKL_Max[std::size_t(i)]);
        take_f(25 + i, num.Delta_HKL[std::size_t(i)]);
        take_f(36 + i, num.Scan_Values[std::size_t(i)]);
    }
    for (int i = 0; i < 5; ++i) {
        take_f(4 + i, num.Angles[std::size_t(i)]);
        take_f(46 + i, num.Conditions[std::size_t(i)]);
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) take_f(9 + 3 * i + j, num.UB[std::size_t(i)][std::size_t(j)]);
    take_f(18, num.Wavelength);
    take_f(30, num.Aux_Value);
    take_f(39, num.Preset);
    take_f(43, num.Coupling_Factor);
}

// Column v of Frame_Values from the F block read last: m values, row 1 and rows 4 onwards in
// thousandths. Rows beyond the array (a block longer than N_Angles + 3) are not stored.
void store_frame_values(SXTAL_Numor_Record& num, int v, int m) {
    const int rows = std::min(m, num.Frame_Values.Rows);
    for (int k = 1; k <= rows; ++k) num.Frame_Values(k, v) = (k == 2 || k == 3) ? Block_Real(k) : Block_Real(k) * MILLI;
}
void store_counts(SXTAL_Numor_Record& num, int v) {
    for (int k = 1; k <= num.N_Pixels; ++k) num.Counts(k, v) = float(Block_Int(k));
}

struct Reader_Kind {
    const char* name;  // "S3", "S43", "S46"
    bool refuse_point_detector;
    bool strict_frames;  // S46: exactly N_Angles + 3 values per frame, no q-scan mark
};

void read_whole_numor(std::string_view File_Name, SXTAL_Numor_Record& Num, const Reader_Kind& kind) {
    Init_SXTAL_Numor(Num);
    Clear_FacilityData_Error();
    const std::string path(File_Name);
    const std::string name(kind.name);
    const int n = Text_Tools::Count_File_Lines(path);
    if (n < 1) return Set_FacilityData_Error(" Problems trying to read the Numor for " + name + " Instrument in file " + path);
    std::vector<std::string> lines;
    Text_Tools::Read_File_Lines(path, n, lines, 80);
    lines.resize(std::size_t(n));
    Count_Block_Markers(lines, n);
    Locate_Blocks(lines, n);

    std::string t;
    read_a(lines, 1, t);
    if (base::index(t.substr(0, 4), name) == 0) return Set_FacilityData_Error("This numor does not correspond with " + name + " Format");
    int third = 0;
    Read_Block_R(lines, Block_Line(1, 1, 1), Block_Line(1, 1, 2), Num.Numor, third);
    header_texts(lines, Num);
    if (title_texts(lines, Num) && base::len_trim(Num.Scan_Type) == 0) Num.Scan_Type = "q-scan  ";
    read_i(lines, 1);
    if (N_Block_Ints >= 1) {
        if (kind.refuse_point_detector && Block_Int(2) != 2)
            return Set_FacilityData_Error("This numor was made using Point detector in the " + name + " Instrument");
        header_ints(Num);
    }
    read_f(lines, 1);
    if (N_Block_Reals >= 1) header_reals(Num);
    if (Read_Header_Only) return;

    // A damaged header may announce more than the file holds: every count takes at least a
    // tenth of a line, so larger arrays are refused before they are allocated.
    const long long cap = 10LL * n, frames = std::max(Num.N_Frames, 0);
    if (std::max(Num.N_Pixels, 0) * frames > cap || std::max(Num.N_Angles + 3, 0) * frames > cap)
        return Set_FacilityData_Error(counts_message(1));
    Num.Counts.allocate(Num.N_Pixels, Num.N_Frames);
    Num.Frame_Values.allocate(Num.N_Angles + 3, Num.N_Frames);
    bool q_scan = false;
    for (int j = 1; j <= Num.N_Frames; ++j) {
        read_f(lines, j + 1);
        const int m = N_Block_Reals;
        if (kind.strict_frames) {
            if (m != Num.N_Angles + 3) return Set_FacilityData_Error(time_message(j, Num.Numor));
            store_frame_values(Num, j, m);
        } else if (m >= 1 && m <= 3) {
            return Set_FacilityData_Error(time_message(j, Num.Numor));
        } else if (m >= 4) {
            store_frame_values(Num, j, m);
            if (m >= 6) q_scan = true;
        }
        read_i(lines, j + 1);
        if (N_Block_Ints != Num.N_Pixels) return Set_FacilityData_Error(counts_message(j));
        store_counts(Num, j);
    }
    if (q_scan) Num.Scan_Type = "q-scan  ";
}

}  // namespace

void Read_Numor_S3(std::string_view File_Name, SXTAL_Numor_Record& Num) { read_whole_numor(File_Name, Num, {"S3", false, false}); }
void Read_Numor_S43(std::string_view File_Name, SXTAL_Numor_Record& Num) { read_whole_numor(File_Name, Num, {"S43", true, false}); }
void Read_Numor_S46(std::string_view File_Name, SXTAL_Numor_Record& Num) { read_whole_numor(File_Name, Num, {"S46", true, true}); }

namespace {

bool is_marker(std::string_view line) { return line.size() >= 10 && line.substr(0, 10) == Frame_Marker; }

// Reads n lines of the unit into lines (80 characters each); false at the end of the file.
bool read_lines(int unit, int n, std::vector<std::string>& lines) {
    lines.clear();
    std::string l;
    for (int i = 0; i < n; ++i) {
        if (base::read_line(unit, l) != 0) return false;
        lines.push_back(base::pad(l, 80));
    }
    return true;
}
bool skip_lines(int unit, long long n) {
    std::string_view l;
    for (long long i = 0; i < n; ++i)
        if (base::read_line_view(unit, l) != 0) return false;
    return true;
}

// Where the frame sections of the open S49 file start, as far as a read has passed them:
// Starts[t - 1] is the byte offset of section t. A section is reached by seeking to its start,
// or to the furthest known one and reading forward, so a selection in any order costs one
// pass over the sections it reaches. Kept for one unit while it holds the same file.
struct Section_Starts {
    int unit = 0;
    std::uint64_t version = 0;
    std::vector<std::int64_t> Starts;
    bool valid_for(int u) const { return u == unit && version != 0 && version == base::unit_version(u); }
    void reset(int u, std::int64_t first) {
        unit = u;
        version = base::unit_version(u);
        Starts.assign(1, first);
    }
};
Section_Starts s49_sections;

// Places the unit at the start of section t; false when the file ends before it.
bool go_to_section(int unit, int t, int frame_lines) {
    auto& starts = s49_sections.Starts;
    if (std::size_t(t) <= starts.size()) return base::seek_unit(unit, starts[std::size_t(t - 1)]) == 0;
    if (base::seek_unit(unit, starts.back()) != 0) return false;
    while (starts.size() < std::size_t(t)) {
        if (!skip_lines(unit, frame_lines)) return false;
        const std::int64_t at = base::tell_unit(unit);
        if (at < 0) return false;
        starts.push_back(at);
    }
    return true;
}

}  // namespace

void Read_Numor_S49(std::string_view File_Name, SXTAL_Numor_Record& Num, std::optional<std::span<const int>> Frames) {
    Clear_FacilityData_Error();
    const std::string path(File_Name);
    if (!base::file_exists(path)) return Set_FacilityData_Error(" The file " + path + " does not exist.");
    const std::string previous = base::trim(Num.File_Name);
    const bool new_file = path != previous;
    // A record switched to another file lets go of the one it held, so units do not run out.
    if (new_file && !previous.empty()) {
        const int old_unit = base::unit_of_file(previous);
        if (old_unit > 0) base::close_unit(old_unit);
    }
    int unit = base::unit_of_file(path);
    if (unit <= 0) {
        unit = Text_Tools::Free_Logical_Unit();
        if (unit <= 0 || base::open_unit(unit, path, base::OpenMode::Old) != 0)
            return Set_FacilityData_Error(" The file " + path + " cannot be opened.");
    }
    std::vector<std::string> lines;
    if (new_file) {
        Init_SXTAL_Numor(Num);
        Num.File_Name = base::pad(path, 512);
        Clear_FacilityData_Error();
        Num.Header_Lines = 0;
        Num.Frame_Lines = 1;
        base::rewind_unit(unit);
        std::string l;
        bool marker = false;
        while (base::read_line(unit, l) == 0) {
            if (is_marker(l)) {
                marker = true;
                break;
            }
            ++Num.Header_Lines;
        }
        if (Num.Header_Lines == 0) return Set_FacilityData_Error(" " + path + " has no header.");
        if (marker)
            while (base::read_line(unit, l) == 0 && !is_marker(l)) ++Num.Frame_Lines;
        if (Num.Frame_Lines == 1) return Set_FacilityData_Error(" " + path + " has no frame.");
        base::rewind_unit(unit);
        read_lines(unit, Num.Header_Lines, lines);
        const int n = int(lines.size());
        Count_Block_Markers(lines, n);
        Locate_Blocks(lines, n);
        std::string t;
        read_a(lines, 1, t);
        if (base::index(Text_Tools::To_Upper_Case(t.substr(0, 4)), "S49") == 0)
            return Set_FacilityData_Error("This numor does not match with S49 Format");
        int third = 0;
        Read_Block_R(lines, Block_Line(1, 1, 1), Block_Line(1, 1, 2), Num.Numor, third);
        header_texts(lines, Num);
        title_texts(lines, Num);
        read_i(lines, 1);
        if (N_Block_Ints >= 1) header_ints(Num);
        read_f(lines, 1);
        if (N_Block_Reals >= 1) header_reals(Num);
    }
    if (Read_Header_Only) return;

    Num.Selected_Frames.clear();
    Num.Selected_Frames_Allocated = false;
    // A damaged header may announce more than the file holds. Every frame has its section of
    // Frame_Lines lines (a byte at least each) after the header, and its values and counts lie
    // in that section, each taking at least a tenth of a line: a frame or an array beyond
    // that is refused before anything is allocated.
    const long long bytes = base::file_size(path).value_or(0);
    const long long frames_held = std::max(0LL, bytes + 1 - Num.Header_Lines) / std::max(Num.Frame_Lines, 1);
    const long long values_held = 10LL * Num.Frame_Lines;
    std::vector<int> list;
    if (!Frames) {
        if (Num.N_Frames > frames_held) return Set_FacilityData_Error(time_message(int(frames_held) + 1, Num.Numor));
        for (int t = 1; t <= Num.N_Frames; ++t) list.push_back(t);
    } else {
        for (int t : *Frames)
            if (t >= 1 && t <= Num.N_Frames) list.push_back(t);
        if (list.empty()) return Set_FacilityData_Error(" Invalid frames selection.");
        for (int t : list)
            if (t > frames_held) return Set_FacilityData_Error(time_message(t, Num.Numor));
    }
    if (!list.empty() && Num.N_Angles + 3LL > values_held)
        return Set_FacilityData_Error(time_message(list.front(), Num.Numor));
    if (!list.empty() && Num.N_Pixels > values_held) return Set_FacilityData_Error(counts_message(list.front()));
    Num.Selected_Frames = list;
    Num.Selected_Frames_Allocated = true;
    const int n_sel = int(list.size());

    // Always start from frame 1: rewind and read over the header.
    base::rewind_unit(unit);
    skip_lines(unit, Num.Header_Lines);
    if (new_file || !s49_sections.valid_for(unit)) s49_sections.reset(unit, base::tell_unit(unit));
    Num.Counts.allocate(std::max(0, Num.N_Pixels), n_sel);
    Num.Frame_Values.allocate(std::max(0, Num.N_Angles + 3), n_sel);
    for (int v = 1; v <= n_sel; ++v) {
        const int t = list[std::size_t(v - 1)];
        // A section that ends early, or the end of the file, counts as a frame whose F block
        // has the wrong number of values.
        if (!go_to_section(unit, t, Num.Frame_Lines) || !read_lines(unit, Num.Frame_Lines, lines) ||
            !is_marker(lines.front()))
            return Set_FacilityData_Error(time_message(t, Num.Numor));
        if (std::size_t(t) == s49_sections.Starts.size()) s49_sections.Starts.push_back(base::tell_unit(unit));
        const int n = int(lines.size());
        Count_Block_Markers(lines, n);
        Locate_Blocks(lines, n);
        read_f(lines, 1);
        if (N_Block_Reals < 1 || N_Block_Reals != Num.N_Angles + 3) return Set_FacilityData_Error(time_message(t, Num.Numor));
        store_frame_values(Num, v, N_Block_Reals);
        read_i(lines, 1);
        if (N_Block_Ints != Num.N_Pixels) return Set_FacilityData_Error(counts_message(t));
        store_counts(Num, v);
    }
}

void Read_SXTAL_Numor(std::string_view File_Name, std::string_view Instrument_Name, SXTAL_Numor_Record& Num,
                      std::optional<bool> Header_Only, std::optional<std::span<const int>> Frames) {
    Clear_FacilityData_Error();
    if (base::len_trim(File_Name) == 0 || base::len_trim(Instrument_Name) == 0) return;
    const std::string key = base::trim(Text_Tools::To_Upper_Case(base::strip(Instrument_Name)));
    const std::string file = base::trim(File_Name);
    if (file.find(".Z") != std::string::npos)
        return Set_FacilityData_Error(" Numor file is compressed. Please uncompress the numor before to use this routine");
    const bool header_only = Header_Only.value_or(false);
    if (header_only) Read_Header_Only = true;
    if (key == "S3") {
        Read_Numor_S3(file, Num);
    } else if (key == "S43") {
        Read_Numor_S43(file, Num);
    } else if (key == "S46") {
        Read_Numor_S46(file, Num);
    } else if (key == "S49" || key == "S49_HB") {
        base::console::write_line(" => Reading ASCII files");
        Read_Numor_S49(file, Num, Frames);
    } else {
        Set_FacilityData_Error(" Not Implemented for the SXTAL Instrument name: " + base::trim(Instrument_Name));
    }
    if (header_only) Read_Header_Only = false;
}

}  // namespace FacilityData_Tools
