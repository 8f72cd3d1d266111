// The detector calibration files of the powder instruments K7P, K8Q, K5 and K65, and their
// dispatcher. K7P, K8Q and K5 files are read as lines of numbers; K65 as a stream of
// free-format values after a first line that gives the cell count. Calibration files come
// from outside: a count is checked against what the file can hold before it sizes anything,
// and every index a line gives is checked against the record.
#include <algorithm>
#include <array>
#include <cstdint>

#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/FacilityData_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Text_Tools.h"

namespace FacilityData_Tools {

void Logical_Array_2D::allocate(int rows, int cols, bool value) {
    Rows = std::max(rows, 0);
    Cols = std::max(cols, 0);
    Data.assign(std::size_t(Rows) * std::size_t(Cols), value ? 1 : 0);
    Allocated = true;
}

void Logical_Array_2D::release() {
    Data.clear();
    Data.shrink_to_fit();
    Rows = Cols = 0;
    Allocated = false;
}

namespace {

void start_reader(Powder_Calibration_Record& cal) {
    cal = Powder_Calibration_Record{};
    Clear_FacilityData_Error();
    Calibration_Loaded = false;
}

void size_record(Powder_Calibration_Record& cal, std::string_view name, int detectors, int cells, bool active) {
    cal.Instrument = base::pad(name, 12);
    cal.N_Detectors = detectors;
    cal.N_Cells = cells;
    cal.Position.assign(std::size_t(std::max(detectors, 0)), 0.0f);
    cal.Efficiency.allocate(cells, detectors);
    std::fill(cal.Efficiency.Data.begin(), cal.Efficiency.Data.end(), 1.0f);
    cal.Active.allocate(cells, detectors, active);
}

void release_arrays(Powder_Calibration_Record& cal) {
    cal.Position.clear();
    cal.Position.shrink_to_fit();
    cal.Efficiency.release();
    cal.Active.release();
}

void deactivate_negative(Powder_Calibration_Record& cal) {
    for (std::size_t k = 0; k < cal.Efficiency.Data.size(); ++k)
        if (cal.Efficiency.Data[k] < 0.0f) cal.Active.Data[k] = 0;
}

// The file as lines of 512 characters; false (with the reader's message) when it is missing
// or empty.
bool read_lines(std::string_view file_name, std::string_view instrument, std::vector<std::string>& lines) {
    const std::string path = base::trim(file_name);
    const int n = Text_Tools::Count_File_Lines(path);
    if (n < 1) {
        Set_FacilityData_Error(" Problems reading Calibration File for " + std::string(instrument) + " Instrument");
        return false;
    }
    Text_Tools::Read_File_Lines(path, n, lines, 512);
    lines.resize(std::size_t(n));
    return true;
}

// The numbers of a line as GETNUM finds them, up to N of them; one more than N is reported
// as N + 1, so a line holding too many numbers never passes for a full one.
template <int N>
struct Line_Numbers {
    std::array<float, N + 1> values{};
    std::array<int, N + 1> ints{};
    int count = 0;
    explicit Line_Numbers(std::string_view line) { Text_Tools::GETNUM(line, values, ints, count); }
};

// Line number (1-based) of the first line holding keyword, case as written; 0 when none.
int keyword_line(const std::vector<std::string>& lines, std::string_view keyword) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(keyword) != std::string::npos) return int(i) + 1;
    return 0;
}

}  // namespace

void Read_Calibration_K7P(std::string_view File_Name, Powder_Calibration_Record& Calibration) {
    start_reader(Calibration);
    std::vector<std::string> lines;
    if (!read_lines(File_Name, "K7P", lines)) return;
    size_record(Calibration, "K7P", 25, 1, true);
    // A line the file lacks holds no number.
    auto line = [&](std::size_t k) { return k <= lines.size() ? std::string_view(lines[k - 1]) : std::string_view(); };
    {
        const Line_Numbers<25> p(line(2));
        if (p.count != 25) return Set_FacilityData_Error(" Problems reading Positions of Detectors for K7P Instrument");
        std::copy_n(p.values.begin(), 25, Calibration.Position.begin());
    }
    {
        const Line_Numbers<25> e(line(3));
        if (e.count != 25) return Set_FacilityData_Error(" Problems reading Efficiency values for Detectors of K7P Instrument");
        for (int d = 1; d <= 25; ++d) Calibration.Efficiency(1, d) = e.values[std::size_t(d - 1)];
    }
    deactivate_negative(Calibration);
    Calibration_Loaded = true;
}

namespace {

// The three sections of a K8Q file; false with the section's message.
bool read_k8q_sections(const std::vector<std::string>& lines, Powder_Calibration_Record& cal) {
    const int n_lines = int(lines.size());
    const std::string angles_message = " Problems reading Angles positions for Detectors in K8Q Instrument";
    const std::string zones_message = " Problems reading active zones for Detectors in K8Q Instrument";
    const std::string effic_message = " Problems reading Efficiencies values for Detectors in K8Q Instrument";

    int at = keyword_line(lines, "angles");
    if (at == 0) return Set_FacilityData_Error(angles_message), false;
    for (int filled = 0, l = at + 1; filled < 128 && l <= n_lines; ++l) {
        const Line_Numbers<6> v(lines[std::size_t(l - 1)]);
        if (v.count < 1 || v.count > 6 || filled + v.count > 128) return Set_FacilityData_Error(angles_message), false;
        for (int k = 0; k < v.count; ++k) cal.Position[std::size_t(filled++)] = v.values[std::size_t(k)];
    }

    at = keyword_line(lines, "zones");
    if (at == 0) return Set_FacilityData_Error(" Problems reading Zones values for Detectors in K8Q Instrument"), false;
    for (int pair = 1; pair <= 64 && at + pair <= n_lines; ++pair) {
        const Line_Numbers<6> v(lines[std::size_t(at + pair - 1)]);
        if (v.count != 4) return Set_FacilityData_Error(zones_message), false;
        const int a = v.ints[0], b = v.ints[1], c = v.ints[2], d = v.ints[3];
        if (a < 1 || b > 128 || c < 129 || d > 256) return Set_FacilityData_Error(zones_message), false;
        for (int cell = a; cell <= b; ++cell) cal.Active(cell, 2 * pair - 1) = 1;
        for (int cell = 257 - d; cell <= 257 - c; ++cell) cal.Active(cell, 2 * pair) = 1;
    }

    at = keyword_line(lines, "efficiencies");
    if (at == 0) return Set_FacilityData_Error(effic_message), false;
    std::array<float, 128> block;
    block.fill(1.0f);
    int filled = 0, detector = 0;
    for (int l = at + 1; l <= n_lines && detector < 128; ++l) {
        const Line_Numbers<6> v(lines[std::size_t(l - 1)]);
        // A block is at most 21 lines of six values closed by one line of two.
        if (v.count == 6 && filled + 6 <= 126) {
            std::copy_n(v.values.begin(), 6, block.begin() + filled);
            filled += 6;
        } else if (v.count == 2) {
            std::copy_n(v.values.begin(), 2, block.begin() + filled);
            ++detector;
            for (int s = 1; s <= 128; ++s) {
                const int cell = detector % 2 == 1 ? s : 129 - s;
                cal.Efficiency(cell, detector) = block[std::size_t(s - 1)];
            }
            block.fill(1.0f);
            filled = 0;
        } else {
            return Set_FacilityData_Error(effic_message), false;
        }
    }
    return true;
}

// The two sections of a K5 file. Only the first 80 characters after the leading blanks of a
// line are read; blank lines and lines opening with "#" are skipped.
bool read_k5_sections(const std::vector<std::string>& lines, Powder_Calibration_Record& cal) {
    const int n_lines = int(lines.size());
    const std::string angles_message = " Problems reading Angles positions for Detectors in K5 Instrument";
    const std::string effic_message = " Problems reading Efficiencies values for Detectors in K5 Instrument";
    auto data_text = [&](int l, std::string& text) {
        text = base::trim(base::cut(base::adjustl(lines[std::size_t(l - 1)]), 80));
        return !text.empty() && text[0] != '#';
    };
    std::string text;

    int at = keyword_line(lines, "angles");
    if (at == 0) return Set_FacilityData_Error(angles_message), false;
    for (int detector = 0, l = at + 1; detector < 9 && l <= n_lines; ++l) {
        if (!data_text(l, text)) continue;
        const Line_Numbers<6> v(text);
        if (v.count != 2) return Set_FacilityData_Error(angles_message), false;
        cal.Position[std::size_t(detector++)] = v.values[1];
    }

    at = keyword_line(lines, "effic");
    if (at == 0) return Set_FacilityData_Error(effic_message), false;
    for (int l = at + 1; l <= n_lines; ++l) {
        if (!data_text(l, text)) continue;
        const Line_Numbers<6> v(text);
        if (v.count != 3) return Set_FacilityData_Error(effic_message), false;
        const int detector = v.ints[0], cell = v.ints[1];
        if (detector < 1 || detector > 9 || cell < 1 || cell > 64) return Set_FacilityData_Error(effic_message), false;
        cal.Efficiency(cell, detector) = v.values[2];
    }
    return true;
}

}  // namespace

void Read_Calibration_K8Q(std::string_view File_Name, Powder_Calibration_Record& Calibration) {
    start_reader(Calibration);
    std::vector<std::string> lines;
    if (!read_lines(File_Name, "K8Q", lines)) return;
    size_record(Calibration, "K8Q", 128, 128, false);
    if (!read_k8q_sections(lines, Calibration)) return release_arrays(Calibration);
    deactivate_negative(Calibration);
    Calibration_Loaded = true;
}

void Read_Calibration_K5(std::string_view File_Name, Powder_Calibration_Record& Calibration) {
    start_reader(Calibration);
    std::vector<std::string> lines;
    if (!read_lines(File_Name, "K5", lines)) return;
    size_record(Calibration, "K5", 9, 64, true);
    if (!read_k5_sections(lines, Calibration)) return release_arrays(Calibration);
    deactivate_negative(Calibration);
    Calibration_Loaded = true;
}

namespace {

// Reads n free-format values from the unit's following lines into out; the rest of the line
// holding the last value is dropped. A "/" ends the list, the values after it unchanged.
// 0, > 0 a value that is not a number, < 0 the end of the file first.
int read_stream_values(int unit, float* out, int n) {
    int got = 0;
    std::string line;
    while (got < n) {
        if (base::read_line(unit, line) != 0) return -1;
        base::FreeReader r(line, base::FreeReader::InPlace{});
        while (got < n) {
            const int s = r.read(out[got]);
            if (s > 0) return s;
            if (s < 0) break;
            if (r.ended_by_slash()) return 0;
            ++got;
        }
    }
    return 0;
}

}  // namespace

void Read_Calibration_K65(std::string_view File_Name, Powder_Calibration_Record& Calibration) {
    start_reader(Calibration);
    const std::string path = base::trim(File_Name);
    const int unit = Text_Tools::Free_Logical_Unit();
    if (unit < 0 || base::open_unit(unit, path, base::OpenMode::Old) != 0)
        return Set_FacilityData_Error(" Problems reading Calibration File: " + path + ", for K65 Instrument");
    struct Closer {
        int unit;
        ~Closer() { base::close_unit(unit); }
    } closer{unit};

    std::string first;
    int n = 0;
    {
        const bool has_line = base::read_line(unit, first) == 0;
        first = base::cut(first, 160);
        const int open = base::index(first, "("), close = base::index(first, ")");
        if (!has_line || close == 0 || close < open ||
            base::read_free(base::substr(first, open + 1, close - 1), n) != 0)
            return Set_FacilityData_Error(" Problem reading the number of points of the K65 detector in calibration file: " + path);
        // Each value takes at least two bytes (a digit and a separator), so a count beyond half
        // the file's size cannot be there and is not allowed to size the arrays.
        const auto size = base::file_size(path);
        if (n > 0 && (!size || std::int64_t(n) > *size / 2))
            return Set_FacilityData_Error(" Problem reading the number of points of the K65 detector in calibration file: " + path);
    }

    Calibration.N_Detectors = n;
    const int cells = std::max(n, 0);
    size_record(Calibration, "K65", cells, 1, true);
    Calibration.N_Detectors = n;
    K65_Cell_Order.assign(std::size_t(cells), 0);
    K65_Cell_Order.shrink_to_fit();

    if (read_stream_values(unit, Calibration.Position.data(), cells) != 0)
        return Set_FacilityData_Error(" Problem reading cell positions of K65 detector in calibration file: " + path);
    if (read_stream_values(unit, Calibration.Efficiency.Data.data(), cells) != 0)
        return Set_FacilityData_Error(" Problem reading efficiencies of K65 detector in calibration file: " + path);

    Numeric_Tools::SORT(Calibration.Position, cells, K65_Cell_Order);
    for (int i = 1; i <= cells; ++i) {
        float& e = Calibration.Efficiency(1, i);
        if (e > 0.0f)
            e = 1.0f / e;
        else
            Calibration.Active(1, i) = 0;
    }
    Calibration_Loaded = true;
}

void Read_Calibration_File(std::string_view File_Name, std::string_view Instrument_Name,
                           Powder_Calibration_Record& Calibration) {
    Calibration = Powder_Calibration_Record{};
    Clear_FacilityData_Error();
    const std::string name = base::trim(Instrument_Name);
    const std::string key = Text_Tools::To_Upper_Case(name);
    if (key == "K7P")
        Read_Calibration_K7P(File_Name, Calibration);
    else if (key == "K8Q")
        Read_Calibration_K8Q(File_Name, Calibration);
    else if (key == "K5")
        Read_Calibration_K5(File_Name, Calibration);
    else if (key == "K65")
        Read_Calibration_K65(File_Name, Calibration);
    else
        Set_FacilityData_Error(" Problems reading Calibration File for " + name + " Instrument");
}

}  // namespace FacilityData_Tools
