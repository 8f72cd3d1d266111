// The current instrument: the instrument-definition file read, written in keyword form and
// updated in place, the built-in instruments, and the detector images of single-crystal numors
// laid out over the instrument's pixels.

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/FacilityData_Tools/Instrument.h"
#include "zanf/Text_Tools.h"

namespace FacilityData_Tools {

void Real_Array_3D::allocate(int n1, int n2, int n3) {
    // Negative sizes count as zero, so the product of the unsigned sizes cannot wrap to a huge
    // number. An array without cells is still marked as allocated, and earlier contents are
    // replaced by zeros.
    N1 = std::max(n1, 0);
    N2 = std::max(n2, 0);
    N3 = std::max(n3, 0);
    Data.assign(std::size_t(N1) * std::size_t(N2) * std::size_t(N3), 0.0f);
    Allocated = true;
}

void Real_Array_3D::release() {
    // With the flag down, held() answers 0 for every index, so the writers can still be run on a
    // released array.
    Allocated = false;
    N1 = N2 = N3 = 0;
    Data = {};
}

void Int_Array_2D::allocate(int rows, int cols) {
    Rows = std::max(rows, 0);
    Cols = std::max(cols, 0);
    Data.assign(std::size_t(Rows) * std::size_t(Cols), 0);
    Allocated = true;
}

namespace instrument_forms {

// The geometry is judged by its text and not by IGEOM. The search is case-sensitive and finds
// "Laue" at any position. The keyword writer leaves out the UB matrix and the efficiencies for
// such an instrument.
bool is_laue(const Instrument_Record& r) { return r.GEOM.find("Laue") != std::string::npos; }

// NUM_ANG is stored from the file without an upper bound, while the motor arrays have fixed sizes,
// so the writing loops use this limited count. A negative count passes through and makes those
// loops run zero times.
int shown_angular_motors(const Instrument_Record& r) { return std::min(r.NUM_ANG, Max_Angular_Motors); }
int shown_displacement_motors(const Instrument_Record& r) { return std::min(r.NUM_DISP, Max_Displacement_Motors); }

// Reads with 1-based indices and gives 0 for an unallocated table or an index outside it, so a
// caller may loop over counters that are larger than the table.
float held(const Real_Array_2D& a, int i, int j) {
    return a.Allocated && i >= 1 && j >= 1 && i <= a.Rows && j <= a.Cols ? a(i, j) : 0.0f;
}

float held(const Real_Array_3D& a, int i, int j, int k) {
    return a.Allocated && i >= 1 && j >= 1 && k >= 1 && i <= a.N1 && j <= a.N2 && k <= a.N3 ? a(i, j, k) : 0.0f;
}

// Looks at all Max_Range_Time_Pairs slots of motor m and counts those whose first value is above
// 0.0001. Slots that were not filled hold the zeros set by allocate() and so do not count.
int range_time_pairs(const Instrument_Record& r, int m) {
    int n = 0;
    for (int k = 1; k <= Max_Range_Time_Pairs; ++k)
        if (held(r.RANGE_TIME, 1, k, m) > 0.0001f) ++n;
    return n;
}

void write_surface_rows(int unit, const Instrument_Record& r) {
    std::string line;
    for (int i = 1; i <= r.RS_NROW; ++i) {
        // Each output line holds at most 20 values in fields of 10 after 12 blanks, so a row of 45
        // columns is spread over lines of 20, 20 and 5 values.
        for (int j0 = 1; j0 <= r.RS_NCOL; j0 += 20) {
            line.assign(12, ' ');
            for (int j = j0; j <= std::min(j0 + 19, r.RS_NCOL); ++j)
                base::append_F(line, held(r.RESOLUTION_SURFACE, i, j), 10, 4);
            base::write_line(unit, line);
        }
    }
}

}  // namespace instrument_forms

namespace {

using namespace instrument_forms;

constexpr std::size_t Keyword_Line_Width = 120;
// The largest table a definition file may ask for (cells of 4 bytes: 256 MB).
constexpr std::size_t Max_Table_Cells = std::size_t(1) << 26;

// Closes the unit when the scope ends, on every path.
struct Unit_Closer {
    // The destructor acts on positive numbers only, so -1 means there is nothing to close. Code
    // that closes the unit itself has to put -1 here afterwards, or the same number would be
    // closed a second time.
    int unit = -1;
    bool whole = false;  // a file written whole that was not completed is let go, not put in place
    ~Unit_Closer() {
        if (unit > 0 && whole) base::discard_unit(unit);
        else if (unit > 0) base::close_unit(unit);
    }
};

// Keeps the three tables and the surface sizes across a reset of the record.
void reset_instrument(Instrument_Record& r) {
    // The tables are moved out first because assigning a fresh record would drop them. RS_NROW and
    // RS_NCOL travel with the surface they describe, while flags such as ALPHAS_SET and
    // RESOL_SURF_SET take the values of a fresh record.
    Real_Array_3D range_time = std::move(r.RANGE_TIME);
    Real_Array_2D alphas = std::move(r.DET_ALPHAS);
    Real_Array_2D surface = std::move(r.RESOLUTION_SURFACE);
    const int rows = r.RS_NROW, cols = r.RS_NCOL;
    r = Instrument_Record{};
    r.RANGE_TIME = std::move(range_time);
    r.DET_ALPHAS = std::move(alphas);
    r.RESOLUTION_SURFACE = std::move(surface);
    r.RS_NROW = rows;
    r.RS_NCOL = cols;
}

// An integer word: an optional sign and digits, nothing else.
bool integer_word(std::string_view w, int& v) {
    std::size_t i = 0;
    bool neg = false;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) neg = w[i++] == '-';
    // An empty word or a lone sign has no digits and is refused.
    if (i == w.size()) return false;
    long long n = 0;
    for (; i < w.size(); ++i) {
        if (w[i] < '0' || w[i] > '9') return false;
        n = n * 10 + (w[i] - '0');
        // Testing after each digit keeps n far below the range of long long, however long the word
        // is. 2147483648 is let through here because "-2147483648" is a valid int; without the
        // minus sign it is refused once the sign has been applied.
        if (n > 2147483648LL) return false;
    }
    n = neg ? -n : n;
    if (n > 2147483647LL) return false;
    v = int(n);
    return true;
}

// The file being read: its unit and how many records have been taken.
struct Definition_File {
    int unit = -1;
    std::string name;
    int line_number = 0;
    int next(std::string_view& record) {
        const int status = base::read_line_view(unit, record);
        // Only records actually taken are counted, so after a read error the offending line is
        // line_number + 1.
        if (status == 0) ++line_number;
        return status;
    }
    // What the file holds after the records taken (0 where that cannot be known).
    std::int64_t bytes_left() const {
        const auto size = base::file_size(name);
        const std::int64_t at = base::tell_unit(unit);
        // When the size or the position is unknown the answer is 0, and read_table then refuses a
        // table that has any cells.
        return size && at >= 0 ? std::max<std::int64_t>(*size - at, 0) : 0;
    }
};

// n items from the records that follow, as a list-directed read takes them: a record that ends
// before the row is complete goes on into the next, what a record holds beyond the row is
// ignored, "/" ends the row. item(reader, k) reads item k and returns the reader's status.
// False on an item that cannot be read, a read error or the end of the file. A row of no
// items takes one record.
template <class Item>
bool read_row(Definition_File& in, int n, Item item) {
    std::string_view record;
    if (n <= 0) return in.next(record) == 0;
    int k = 0;
    while (k < n) {
        if (in.next(record) != 0) return false;
        base::FreeReader r(record, base::FreeReader::InPlace{});
        while (k < n) {
            const int status = item(r, k);
            if (status > 0) return false;
            // The record ended before item k, so k is not advanced and the same item is tried on
            // the next record. With n = 5 and three values on the first record, the second record
            // supplies the last two.
            if (status < 0) break;
            // Items from the slash onwards are not read, so their targets keep what they held.
            // Callers that want the earlier values to survive load the targets beforehand.
            if (r.ended_by_slash()) return true;
            ++k;
        }
    }
    return true;
}

bool read_real_row(Definition_File& in, float* values, int n) {
    return read_row(in, n, [values](base::FreeReader& r, int k) { return r.read(values[k]); });
}

// Rows x cols efficiencies, one row of the table after the other, into DET_ALPHAS; false when
// a row cannot be read. An oversized table is refused before anything is released.
enum class Table_Outcome { Read, Too_Large, Unreadable };

Table_Outcome read_table(Definition_File& in, Real_Array_2D& table, int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    // Each value takes two bytes at least (a digit and a separator): a table larger than what
    // is left of the file cannot be there and does not size the array.
    const std::size_t cells = std::size_t(rows) * std::size_t(cols);
    // The + 1 allows for a last value without a separator: a 32 x 32 table has 1024 cells and
    // needs at least 2047 bytes, as (2047 + 1) / 2 = 1024. Both tests come before allocate(), so a
    // refused table leaves the earlier one intact, whereas a row that fails later leaves the new
    // table partly filled.
    if (cells > Max_Table_Cells || std::int64_t(cells) > (in.bytes_left() + 1) / 2) return Table_Outcome::Too_Large;
    table.allocate(rows, cols);
    for (int i = 1; i <= rows; ++i) {
        const bool ok = read_row(in, cols, [&table, i](base::FreeReader& r, int k) { return r.read(table(i, k + 1)); });
        if (!ok) return Table_Outcome::Unreadable;
    }
    return Table_Outcome::Read;
}

// Aliases share one action. A new keyword needs an entry in KEYWORDS and, if it behaves
// differently from the existing ones, a value here with its case in Loader::apply.
enum class Action {
    Info, Name, Geom, Bl_Frame, Dist_Units, Angl_Units, Rot_Order, Det_Type, Dist_Det, Wave, Wave_Limits,
    Dimensions, Gaps, Centre, Tilt, Resol, Gam_Pos, Gam_Neg, Nu_Limits, X_Limits, Z_Limits, Ub_Matrix, Setting,
    Num_Ang, Num_Disp, Ang_Limits, Disp_Limits, Det_Offsets, Range_Time, Alpha_File, Det_Alphas, Resol_Surface
};

struct Keyword_Entry {
    const char* keyword;
    Action action;
    // It is appended directly to "Error in file: " and the file name, so it has to bring its own
    // leading comma and blank.
    const char* ending;  // of the message on failure ("" where the keyword cannot fail)
};

// Every keyword the reader knows, with its aliases.
constexpr Keyword_Entry KEYWORDS[] = {
    {"INFO", Action::Info, ""},
    {"NAME", Action::Name, ""},
    {"GEOM", Action::Geom, ""},
    {"BLFR", Action::Bl_Frame, ""},
    {"DIST_UNITS", Action::Dist_Units, ""},
    {"ANGL_UNITS", Action::Angl_Units, ""},
    {"ROT_ORDER", Action::Rot_Order, ""},
    {"DET_TYPE", Action::Det_Type, ", reading the type of detector (ipsd)"},
    {"DIST_DET", Action::Dist_Det, ", reading the distance sample-detector"},
    {"WAVE", Action::Wave, ", reading the wavelength"},
    {"WAVE_LIMITS", Action::Wave_Limits, ", reading the wavelength limits"},
    {"WAV_LIMITS", Action::Wave_Limits, ", reading the wavelength limits"},
    {"DIM_XY", Action::Dimensions, ", reading the dimensions of the detector"},
    {"DIM_XZ", Action::Dimensions, ", reading the dimensions of the detector"},
    {"DIM_XZP", Action::Dimensions, ", reading the dimensions of the detector"},
    {"GAPS_DET", Action::Gaps, ", reading the gaps between anodes and between cathodes"},
    {"GAPS_CA_AN", Action::Gaps, ", reading the gaps between anodes and between cathodes"},
    {"GN_CENTRE", Action::Centre, ", reading Gamma and Nu of detector centre"},
    {"GAMMA_NU_CENTRE", Action::Centre, ", reading Gamma and Nu of detector centre"},
    {"TILT_ANGLES", Action::Tilt, ", reading the Tilt Angles"},
    {"RESOL", Action::Resol, ", reading the resolution d_min value"},
    {"GAM+_LIMITS", Action::Gam_Pos, ", reading the Gamma(positive) limits"},
    {"GAM-_LIMITS", Action::Gam_Neg, ", reading the Gamma(negative) limits"},
    {"NU_LIMITS", Action::Nu_Limits, ", reading the Nu limits"},
    {"X_LIMITS", Action::X_Limits, ", reading the X limits"},
    {"Z_LIMITS", Action::Z_Limits, ", reading the Z limits"},
    {"UBMAT", Action::Ub_Matrix, ", reading the UB-matrix"},
    {"SETTING", Action::Setting, ", reading the setting vectors"},
    {"NUM_ANG", Action::Num_Ang, ""},
    {"NUM_DISP", Action::Num_Disp, ""},
    {"ANG_LIMITS", Action::Ang_Limits, ", reading the angular names, limits, offsets and velocities"},
    {"DISP_LIMITS", Action::Disp_Limits, ", reading the displacement limits"},
    {"DET_OFF", Action::Det_Offsets, ", reading the detector offsets"},
    {"DISP_CENTRE", Action::Det_Offsets, ", reading the detector offsets"},
    {"RANGE_TIME", Action::Range_Time, ", reading section of pairs range - time"},
    {"ALPHA_FILE", Action::Alpha_File, ""},
    {"DET_ALPHAS", Action::Det_Alphas, ", reading the efficiency of 2D-detector"},
    {"RESOLUTION_SURFACE", Action::Resol_Surface, ", reading the dimension of resolution surface of the 2D-detector"},
};

// The comparison is exact and the caller passes the word in upper case, so table entries have to
// be upper case too. A null result makes the reader skip the line.
const Keyword_Entry* find_keyword(std::string_view keyword) {
    for (const auto& k : KEYWORDS)
        if (keyword == k.keyword) return &k;
    return nullptr;
}

// What one load keeps beside the record.
struct Load_State {
    // LIMITS_SET is derived from these four after the last line. Either of the two gamma keywords
    // raises gamma, so a file with limits for one sign of gamma is enough.
    bool gamma = false, nu = false, x = false, z = false;
    bool ub_read = false, setting_read = false;
    // Size of the efficiency table until a dimensions line replaces it, so that line has to come
    // before DET_ALPHAS or ALPHA_FILE for a detector that is not 32 x 32.
    int alpha_rows = 32, alpha_cols = 32;
    // Empty until a WAVE or WAVE_LIMITS line has been read; the record's own WAVE then serves for
    // the orientation.
    std::optional<float> ub_wave;
    Mat3 ub{};
};

// Applies the keyword lines of one load to Current_Instrm, reading their sections from the file.
class Loader {
public:
    // Keeps a reference, so the file has to outlive the loader. Sections are taken through the
    // same Definition_File as the keyword lines, which is why the main loop resumes right after a
    // section and the line count stays right.
    explicit Loader(Definition_File& in) : in_(in) {}

    // An empty text on success; else the whole message.
    std::string apply(const Keyword_Entry& k, const std::string& line, const std::string& value);
    Load_State state;

private:
    std::string fail(const char* ending) const { return "Error in file: " + in_.name + ending; }
    Definition_File& in_;
};

template <class... T>
bool values(const std::string& text, T&... targets) {
    return base::read_free(text, targets...) == 0;
}

// Applies one keyword line, taking further records from the file where the keyword opens a
// section. Text fields use the left-adjusted text, and numbers are read from the value. A
// non-empty result ends the load, but what earlier lines stored in Current_Instrm remains there.
std::string Loader::apply(const Keyword_Entry& k, const std::string& line, const std::string& value) {
    Instrument_Record& r = Current_Instrm;
    const std::string text = base::adjustl(value);
    switch (k.action) {
        case Action::Info: r.INFO = base::pad(text, 80); break;
        case Action::Name: r.NAME = base::pad(text, 12); break;
        case Action::Bl_Frame: r.BL_FRAME = base::pad(text, 6); break;
        case Action::Dist_Units: r.DIST_UNITS = base::pad(text, 4); break;
        case Action::Angl_Units: r.ANGL_UNITS = base::pad(text, 4); break;
        case Action::Rot_Order: r.ROT_ORDER = base::pad(text, 3); break;
        case Action::Geom: {
            // The code, then the name after its first blank with 15 characters of its own.
            const int blank = base::index(text, " ");
            int code = 0;
            if (blank > 1 && integer_word(std::string_view(text).substr(0, std::size_t(blank - 1)), code)) {
                r.IGEOM = code;
                r.GEOM = base::pad(base::adjustl(base::substr_from(text, blank + 1)), 15);
            } else {
                r.IGEOM = 0;
                r.GEOM = base::pad(text, 15);
            }
            break;
        }
        case Action::Det_Type: {
            r.DET_TYPE = base::pad(text, 30);
            // This is the code when the text does not contain "ipsd" in lower case. In "Flat_rect
            // ipsd 1" the word starts at position 11, and the number is read from position 15.
            r.IPSD = 2;
            const int at = base::index(r.DET_TYPE, "ipsd");
            if (at > 0) {
                int ipsd = 0;
                if (!values(base::substr_from(r.DET_TYPE, at + 4), ipsd)) return fail(k.ending);
                r.IPSD = ipsd;
            }
            break;
        }
        case Action::Dist_Det: {
            // The local starts from the record's value and is copied back after a successful read,
            // so a failed line leaves the field unchanged. The numeric cases below follow the same
            // pattern.
            float v = r.DIST_DET;
            if (!values(value, v)) return fail(k.ending);
            r.DIST_DET = v;
            break;
        }
        case Action::Wave: {
            float v = r.WAVE;
            if (!values(value, v)) return fail(k.ending);
            // A single wavelength closes the band to one value. A WAVE line placed after
            // WAVE_LIMITS therefore overwrites the band.
            r.WAVE = r.LAMBDA_MIN = r.LAMBDA_MAX = v;
            state.ub_wave = v;
            break;
        }
        case Action::Wave_Limits: {
            float lo = r.LAMBDA_MIN, hi = r.LAMBDA_MAX;
            if (!values(value, lo, hi)) return fail(k.ending);
            r.LAMBDA_MIN = lo;
            r.LAMBDA_MAX = hi;
            state.ub_wave = (hi - lo) * 0.5f;
            break;
        }
        case Action::Dimensions: {
            float h = r.HORIZ_SIZE, v = r.VERT_SIZE;
            int nh = r.HORIZ_PXEL, nv = r.VERT_PXEL;
            // The line gives the horizontal before the vertical value, for sizes and then for
            // pixels.
            if (!values(value, h, v, nh, nv)) return fail(k.ending);
            r.HORIZ_SIZE = h;
            r.VERT_SIZE = v;
            r.HORIZ_PXEL = nh;
            r.VERT_PXEL = nv;
            // Efficiencies have one row for each vertical pixel and one column for each horizontal
            // pixel. "DIM_XZP 256 198 2560 1980" thus announces 1980 rows of 2560 values.
            state.alpha_rows = nv;
            state.alpha_cols = nh;
            break;
        }
        case Action::Gaps: {
            float c = r.CATHODE_GAP, a = r.ANODE_GAP;
            if (!values(value, c, a)) return fail(k.ending);
            r.CATHODE_GAP = c;
            r.ANODE_GAP = a;
            break;
        }
        case Action::Centre: {
            std::array<float, 2> v = r.GN_CENTRE;
            if (!values(value, v[0], v[1])) return fail(k.ending);
            r.GN_CENTRE = v;
            break;
        }
        case Action::Tilt: {
            Vec3 v = r.TILT_ANGLES;
            if (!values(value, v[0], v[1], v[2])) return fail(k.ending);
            r.TILT_ANGLES = v;
            // One angle beyond 0.0001 in absolute value is enough to raise TILTED; a line of zeros
            // leaves the flag as it was.
            for (float t : v)
                if (std::abs(t) > 0.0001f) r.TILTED = true;
            break;
        }
        case Action::Resol: {
            float v = r.RESOL;
            if (!values(value, v)) return fail(k.ending);
            r.RESOL = v;
            break;
        }
        case Action::Gam_Pos:
        case Action::Gam_Neg:
        case Action::Nu_Limits:
        case Action::X_Limits:
        case Action::Z_Limits: {
            // The five keywords each carry a pair of numbers, so they share one reading path: this
            // pointer selects the pair in the record, and the chain at the end raises the matching
            // flag in the load state.
            std::array<float, 2>* target = k.action == Action::Gam_Pos   ? &r.GAM_POS_LIMITS
                                           : k.action == Action::Gam_Neg ? &r.GAM_NEG_LIMITS
                                           : k.action == Action::Nu_Limits ? &r.NU_LIMITS
                                           : k.action == Action::X_Limits  ? &r.X_LIMITS
                                                                           : &r.Z_LIMITS;
            std::array<float, 2> v = *target;
            if (!values(value, v[0], v[1])) return fail(k.ending);
            *target = v;
            if (k.action == Action::Gam_Pos || k.action == Action::Gam_Neg) state.gamma = true;
            else if (k.action == Action::Nu_Limits) state.nu = true;
            else if (k.action == Action::X_Limits) state.x = true;
            else state.z = true;
            break;
        }
        case Action::Ub_Matrix: {
            // The three rows go into a copy, so a section that breaks off leaves state.ub as it
            // was. The matrix waits in the load state and reaches Current_Orient only when the
            // whole file has been read.
            Mat3 ub = state.ub;
            for (auto& row : ub)
                if (!read_real_row(in_, row.data(), 3)) return fail(k.ending);
            state.ub = ub;
            state.ub_read = true;
            break;
        }
        case Action::Setting: {
            // The nine numbers run by columns of SETTING: number 3 * c + i belongs to row i and
            // column c, so the sixth one (c = 1, i = 2) lands in SETTING[2][1]. write_keyword_form
            // writes them in the same order.
            std::array<float, 9> v{};
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < 3; ++i) v[std::size_t(3 * c + i)] = r.SETTING[std::size_t(i)][std::size_t(c)];
            if (base::read_free_array(value, v.data(), 9) != 0) return fail(k.ending);
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < 3; ++i) r.SETTING[std::size_t(i)][std::size_t(c)] = v[std::size_t(3 * c + i)];
            state.setting_read = true;
            break;
        }
        case Action::Num_Ang: {
            // A count that cannot be read keeps the earlier one without a message. The number is
            // stored as given, so the sections that depend on it check its range themselves.
            int n = r.NUM_ANG;
            if (values(value, n)) r.NUM_ANG = n;
            break;
        }
        case Action::Num_Disp: {
            int n = r.NUM_DISP;
            if (values(value, n)) r.NUM_DISP = n;
            break;
        }
        case Action::Ang_Limits: {
            // NUM_ANG has to come before this section. The upper bound is tested before the loop
            // because the motor arrays are indexed by m directly.
            if (r.NUM_ANG == 0) return fail(", Number of angular motors missing!");
            if (r.NUM_ANG > Max_Angular_Motors) return fail(k.ending);
            for (int m = 0; m < r.NUM_ANG; ++m) {
                std::string name;
                // Item 0 of the row is the name and items 1 to 4 land in v as minimum, maximum,
                // offset and velocity. Name and numbers start from the record's values, so a row
                // ended early by "/" keeps the remaining ones. "Omega 1 49 0 0.5" gives limits 1
                // and 49, offset 0 and velocity 0.5.
                std::array<float, 4> v{r.ANG_LIMITS[std::size_t(m)][0], r.ANG_LIMITS[std::size_t(m)][1],
                                       r.ANG_OFFSETS[std::size_t(m)], r.ANG_VELOCITY[std::size_t(m)]};
                name = r.ANG_NAMES[std::size_t(m)];
                const bool ok = read_row(in_, 5, [&](base::FreeReader& fr, int item) {
                    return item == 0 ? fr.read(name, 12, true) : fr.read(v[std::size_t(item - 1)]);
                });
                if (!ok) return fail(k.ending);
                r.ANG_NAMES[std::size_t(m)] = base::pad(name, 12);
                r.ANG_LIMITS[std::size_t(m)] = {v[0], v[1]};
                r.ANG_OFFSETS[std::size_t(m)] = v[2];
                r.ANG_VELOCITY[std::size_t(m)] = v[3];
            }
            break;
        }
        case Action::Disp_Limits: {
            if (r.NUM_DISP == 0) return fail(", Number of displacement motors missing!");
            if (r.NUM_DISP > Max_Displacement_Motors) return fail(k.ending);
            for (int m = 0; m < r.NUM_DISP; ++m) {
                std::string name = r.DISP_NAMES[std::size_t(m)];
                // Works like the angular rows but without a velocity: a name followed by minimum,
                // maximum and offset.
                std::array<float, 3> v{r.DISP_LIMITS[std::size_t(m)][0], r.DISP_LIMITS[std::size_t(m)][1],
                                       r.DISP_OFFSETS[std::size_t(m)]};
                const bool ok = read_row(in_, 4, [&](base::FreeReader& fr, int item) {
                    return item == 0 ? fr.read(name, 12, true) : fr.read(v[std::size_t(item - 1)]);
                });
                if (!ok) return fail(k.ending);
                r.DISP_NAMES[std::size_t(m)] = base::pad(name, 12);
                r.DISP_LIMITS[std::size_t(m)] = {v[0], v[1]};
                r.DISP_OFFSETS[std::size_t(m)] = v[2];
            }
            break;
        }
        case Action::Det_Offsets: {
            Vec3 v = r.DET_OFFSET;
            if (!values(value, v[0], v[1], v[2])) return fail(k.ending);
            r.DET_OFFSET = v;
            break;
        }
        case Action::Range_Time: {
            if (r.NUM_ANG == 0)
                return fail(", the number of angular motors is needed before giving range_time values");
            const int motors = std::max(r.NUM_ANG, 0);
            // Each motor's values take a record of their own at least.
            if (std::size_t(2 * Max_Range_Time_Pairs) * std::size_t(motors) > Max_Table_Cells ||
                motors > in_.bytes_left())
                return fail(k.ending);
            // The flag goes down before allocate() wipes the old pairs and comes back up after the
            // last motor, so a section that fails halfway is not presented as a complete table.
            r.RANGE_TIME_SET = false;
            r.RANGE_TIME.allocate(2, Max_Range_Time_Pairs, motors);
            for (int m = 1; m <= motors; ++m) {
                std::string header;
                // Blank lines and comment lines are skipped only here, in front of a motor's
                // header. The rows of pairs after the header have to follow without such lines
                // between them.
                for (;;) {
                    std::string_view record;
                    if (in_.next(record) != 0) return fail(k.ending);
                    header = base::adjustl(base::pad(record, Keyword_Line_Width));
                    if (!base::is_blank(header) && header[0] != '!' && header[0] != '#') break;
                }
                // The header is a motor name followed by its number of pairs, such as "Omega 2".
                // The name is not compared with ANG_NAMES: sections belong to motors by their
                // order, and the header text is used just for error messages.
                const int blank = base::index(header, " ");
                int pairs = 0;
                if (blank == 0 || !values(base::substr_from(header, blank + 1), pairs))
                    return fail(", reading name of motor and number of pairs range - time");
                const std::string motor_ending = ", reading pairs range - time for motor: " + base::trim(header);
                // The table has room for Max_Range_Time_Pairs pairs per motor, so a larger count
                // is refused before anything is stored for this motor. With a count of zero or
                // less no rows are read.
                if (pairs > Max_Range_Time_Pairs) return fail(motor_ending.c_str());
                for (int p = 1; p <= pairs; ++p) {
                    std::array<float, 2> v{};
                    if (!read_real_row(in_, v.data(), 2)) return fail(motor_ending.c_str());
                    r.RANGE_TIME(1, p, m) = v[0];
                    r.RANGE_TIME(2, p, m) = v[1];
                }
            }
            r.RANGE_TIME_SET = true;
            break;
        }
        case Action::Alpha_File: {
            // The path is cut from the whole line: ALPHA_FILE fills columns 1 to 10, so the name
            // is looked for from column 11 and may take the 110 columns that remain of 120.
            const std::string side = base::cut(base::trim(base::adjustl(base::substr_from(line, 11))), 110);
            if (!base::file_exists(side)) return "Error the alpha file: " + side + ", does not exist!";
            // The side file gets a Definition_File of its own, so reading it does not move the
            // position or the line count of the definition file. It holds no keyword: its first
            // record is already the first row of the table.
            Definition_File alpha;
            alpha.name = side;
            alpha.unit = Text_Tools::Free_Logical_Unit();
            if (alpha.unit < 0 || base::open_unit(alpha.unit, side, base::OpenMode::Old) != 0)
                return "Error opening the file: " + side;
            Unit_Closer closer{alpha.unit};
            if (read_table(alpha, r.DET_ALPHAS, state.alpha_rows, state.alpha_cols) != Table_Outcome::Read)
                return "Error in file: " + side + ", reading the efficiency of 2D-detector";
            r.ALPHA_FILE = base::pad(side, 512);
            r.ALPHAS_SET = true;
            break;
        }
        case Action::Det_Alphas:
            // The rows start on the record after the keyword, with the size known from the load
            // state and not from this line.
            if (read_table(in_, r.DET_ALPHAS, state.alpha_rows, state.alpha_cols) != Table_Outcome::Read)
                return fail(k.ending);
            r.ALPHAS_SET = true;
            break;
        case Action::Resol_Surface: {
            int rows = 0, cols = 0;
            if (!values(value, rows, cols)) return fail(k.ending);
            r.RS_NROW = std::max(rows, 0);
            r.RS_NCOL = std::max(cols, 0);
            if (read_table(in_, r.RESOLUTION_SURFACE, rows, cols) != Table_Outcome::Read)
                return fail(", reading the resolution surface of 2D-detector");
            // Raised only once the rows have been read, as the keyword writer relies on this flag
            // before it prints the surface.
            r.RESOL_SURF_SET = true;
            break;
        }
    }
    return {};
}

}  // namespace

// The three tables and the surface sizes survive this reset, and Current_Instrm_Set and
// Current_Orient are not touched.
void Init_Current_Instrm() { reset_instrument(Current_Instrm); }

// Loads an instrument from a definition file: each line's first word is looked up in KEYWORDS and
// handed to the Loader, which updates Current_Instrm as it goes. The values that depend on several
// lines, LIMITS_SET and the orientation, are settled after the last line, and Current_Instrm_Set
// is raised at the very end.
void Read_Current_Instrm(std::string_view File_Name) {
    Definition_File in;
    in.name = base::trim(File_Name);
    in.unit = Text_Tools::Free_Logical_Unit();
    // Opening comes before the reset, so a file that cannot be opened leaves the current
    // instrument as it was.
    if (in.unit < 0 || base::open_unit(in.unit, in.name, base::OpenMode::Old) != 0) {
        Set_FacilityData_Error("Error opening the file: " + in.name);
        return;
    }
    Unit_Closer closer{in.unit};
    reset_instrument(Current_Instrm);
    Loader loader(in);
    for (;;) {
        std::string_view record;
        const int status = in.next(record);
        // A negative status is the end of the file and the normal way out; a positive one is a
        // read error.
        if (status < 0) break;
        if (status > 0) {
            Set_FacilityData_Error("Error in file: " + in.name + ", reading line " + std::to_string(in.line_number + 1));
            return;
        }
        const std::string line = base::adjustl(base::pad(record, Keyword_Line_Width));
        if (base::is_blank(line) || line[0] == '!' || line[0] == '#') continue;
        const int blank = base::index(line, " ");
        // The keyword runs up to the first blank and is matched without regard to case: "wave
        // 0.84" gives "WAVE" and the value "0.84".
        const std::string keyword = base::to_upper(blank > 0 ? std::string_view(line).substr(0, std::size_t(blank - 1)) : line);
        const Keyword_Entry* k = find_keyword(keyword);
        // Unknown words are passed over without a message, so titles and other free lines may
        // stand between the keywords.
        if (!k) continue;
        const std::string message = loader.apply(*k, line, blank > 0 ? base::substr_from(line, blank + 1) : std::string());
        // The load stops at the first failing line. The record then holds what was applied so far,
        // while LIMITS_SET, the orientation and Current_Instrm_Set are not updated.
        if (!message.empty()) {
            Set_FacilityData_Error(message);
            return;
        }
    }
    const Load_State& s = loader.state;
    Current_Instrm.LIMITS_SET = s.gamma && s.nu && s.x && s.z;
    base::close_unit(in.unit);
    closer.unit = -1;
    // The orientation is set last because the WAVE and SETTING lines may stand before or after
    // UBMAT. Without a SETTING line the null pointer selects the identity, and a file without
    // UBMAT leaves Current_Orient unchanged.
    if (s.ub_read)
        Set_Current_Orient(s.ub_wave.value_or(Current_Instrm.WAVE), s.ub,
                           s.setting_read ? &Current_Instrm.SETTING : nullptr);
    Current_Instrm_Set = true;
}

// ---- Built-in instruments -----------------------------------------------------------------

namespace {

constexpr Mat3 DEFAULT_UB = {{{-0.0989455f, 0.0045075f, -0.1588914f},
                              {0.0671905f, -0.1487497f, -0.0460609f},
                              {-0.1005396f, -0.0642365f, 0.0607861f}}};

struct Motor_Default {
    const char* name;
    float min, max;
};

// The constants below are initialised by position, so the order of the fields matters. Vertical
// comes before horizontal and anode before cathode here, the reverse of the DIM_XZP and GAPS_CA_AN
// lines.
struct Built_In {
    const char* info;
    const char* name;
    const char* geom;
    int igeom;
    float vert_size, horiz_size, anode_gap, cathode_gap;
    int vert_pxel, horiz_pxel;
    std::array<Motor_Default, 4> motors;
    float wave;
};

constexpr Built_In FOUR_CIRCLE{"Default 4-cercles diffractrometer",
                               "4C-Diff",
                               "4C-Diff High-Chi, Eulerian cradle",
                               2,
                               64.0f,
                               64.0f,
                               2.0f,
                               2.0f,
                               32,
                               32,
                               {{{"2Theta", 2.0f, 130.0f}, {"Omega", 1.0f, 49.0f}, {"Chi", 77.0f, 202.0f},
                                 {"Phi", -180.0f, 180.0f}}},
                               0.71f};

constexpr Built_In LAUE_DIFFRACTOMETER{"Default Laue diffractrometer",
                                       "LaueDiff",
                                       "Laue",
                                       3,
                                       198.0f,
                                       256.0f,
                                       0.0f,
                                       0.0f,
                                       1980,
                                       2560,
                                       {{{"Gamma", 2.0f, 175.0f}, {"Omega", 1.0f, 49.0f}, {"Chi", 77.0f, 202.0f},
                                         {"Phi", -180.0f, 180.0f}}},
                                       2.0f};

}  // namespace

// Makes a built-in instrument current. The presence of Laue_Choice selects the Laue
// diffractometer, and its absence the four-circle one. Wave_Limits counts only together with
// Laue_Choice.
void Set_Default_Instrm(std::optional<Laue_Instrument> Laue_Choice, std::optional<std::array<float, 2>> Wave_Limits) {
    Instrument_Record& r = Current_Instrm;
    r.DET_OFFSET = {};
    r.DISP_OFFSETS = {};
    r.DISP_LIMITS = {};
    r.ANG_LIMITS = {};
    r.DISP_NAMES.fill(std::string(12, ' '));
    r.ANG_NAMES.fill(std::string(12, ' '));
    r.SETTING = Vector3D_Tools::IDENTITY_3;

    const Built_In& d = Laue_Choice ? LAUE_DIFFRACTOMETER : FOUR_CIRCLE;
    r.INFO = base::pad(d.info, 80);
    r.NAME = base::pad(d.name, 12);
    r.GEOM = base::pad(d.geom, 15);
    r.IGEOM = d.igeom;
    r.BL_FRAME = base::pad("z-up", 6);
    r.DIST_UNITS = base::pad("mm", 4);
    r.ANGL_UNITS = base::pad("deg", 4);
    r.DET_TYPE = base::pad("Flat_rect", 30);
    r.IPSD = 2;
    r.DIST_DET = 488.0f;
    if (Laue_Choice) {
        // Without limits from the caller the Laue band runs from 0.7 to 5.5.
        r.LAMBDA_MIN = Wave_Limits ? (*Wave_Limits)[0] : 0.7f;
        r.LAMBDA_MAX = Wave_Limits ? (*Wave_Limits)[1] : 5.5f;
    }
    r.VERT_SIZE = d.vert_size;
    r.HORIZ_SIZE = d.horiz_size;
    r.ANODE_GAP = d.anode_gap;
    r.CATHODE_GAP = d.cathode_gap;
    r.VERT_PXEL = d.vert_pxel;
    r.HORIZ_PXEL = d.horiz_pxel;
    r.NUM_ANG = int(d.motors.size());
    for (std::size_t m = 0; m < d.motors.size(); ++m) {
        r.ANG_NAMES[m] = base::pad(d.motors[m].name, 12);
        r.ANG_LIMITS[m] = {d.motors[m].min, d.motors[m].max};
    }
    r.NUM_DISP = 0;
    // The table is filled by hand because allocate() is not told a starting value, and an
    // efficiency of 1 leaves the counts unchanged when Get_Frame_Image multiplies by it. The Laue
    // detector takes 1980 x 2560 = 5068800 cells.
    r.DET_ALPHAS.Allocated = true;
    r.DET_ALPHAS.Rows = r.VERT_PXEL;
    r.DET_ALPHAS.Cols = r.HORIZ_PXEL;
    r.DET_ALPHAS.Data.assign(std::size_t(r.VERT_PXEL) * std::size_t(r.HORIZ_PXEL), 1.0f);
    // The built-in wavelength goes into Current_Orient, and without a setting argument the
    // identity is used.
    Set_Current_Orient(d.wave, DEFAULT_UB);
    Current_Instrm_Set = true;
}

// ---- The keyword form -----------------------------------------------------------------------

namespace {

// Fw.d for a field that the reader takes back: a value too wide for d decimals keeps the most
// decimals that fit (the minimal field when none do), and a field that would touch the text
// before it gets one blank in front.
void put_F(std::string& line, float v, int w, int d) {
    // Remembers where the field starts, so that a field without a leading blank can be removed and
    // written again. 12345.678 in F8.3 does not fit; F8.2 gives "12345.68", which fills the field,
    // so one blank is put in front of it. Without that blank the number would run into the text
    // before it and could not be read back.
    const std::size_t at = line.size();
    base::append_F(line, v, w, d);
    if (line[at] == ' ') return;
    line.resize(at);
    // Starts again at d decimals because a field may fit exactly and lack just the blank: -100.0
    // in F8.3 is "-100.000" and is kept in full behind one blank.
    for (int dd = d; dd >= 0; --dd) {
        const std::string s = base::fmt_F(v, w, dd);
        if (s[0] != '*') {
            if (s[0] != ' ') line += ' ';
            line += s;
            return;
        }
    }
    line += ' ';
    // Not even the form without decimals fits, so the width is given up and the number takes the
    // room it needs.
    line += base::fmt_F(v, 0, d);
}

// Iw under the same rule.
void put_I(std::string& line, int v, int w) {
    const std::string s = base::fmt_I(v, w);
    // A leading blank proves that the number fits and is separated. Otherwise, whether it fills
    // the field or is too wide for it, it is written at its own length behind one blank: 2560 in
    // width 5 is " 2560", and 12345 becomes " 12345".
    if (s[0] == ' ') {
        line += s;
    } else {
        line += ' ';
        line += base::fmt_I(v, 0);
    }
}

// Writes Current_Instrm and Current_Orient as keyword lines. The order follows what the reader
// needs: DIM_XZP before DET_ALPHAS, NUM_ANG before ANG_LIMITS and RANGE_TIME, and NUM_DISP before
// DISP_LIMITS.
void write_keyword_form(int u) {
    const Instrument_Record& r = Current_Instrm;
    const Orientation_Record& o = Current_Orient;
    const bool laue = is_laue(r);
    std::string l;
    // Writes the line built so far and does not clear it, so each line starts with an assignment
    // or a clear(). The comma operators below make one statement of building and writing a line;
    // where an if stands in front, splitting it would need braces.
    auto out = [u, &l]() { base::write_line(u, l); };

    l = "INFO " + base::pad(r.INFO, 80), out();
    l = "NAME " + base::pad(r.NAME, 12), out();
    l = "GEOM ", put_I(l, r.IGEOM, 3), l += "  " + base::pad(r.GEOM, 15), out();
    l = "BLFR " + base::pad(r.BL_FRAME, 6), out();
    l = "ROT_ORDER " + base::pad(r.ROT_ORDER, 3), out();
    l = "DIST_UNITS " + base::pad(r.DIST_UNITS, 4), out();
    l = "ANGL_UNITS " + base::pad(r.ANGL_UNITS, 4), out();
    // A type text that already names its code keeps it once.
    l = "DET_TYPE " + base::trim(r.DET_TYPE);
    // A type of "Flat_rect" with code 2 is written as "Flat_rect ipsd   2", from which the reader
    // recovers the code.
    if (r.DET_TYPE.find("ipsd") == std::string::npos) l += " ipsd ", put_I(l, r.IPSD, 3);
    out();
    l = "DIST_DET ", put_F(l, r.DIST_DET, 8, 3), out();
    l = "DIM_XZP     ", put_F(l, r.HORIZ_SIZE, 8, 3), put_F(l, r.VERT_SIZE, 8, 3);
    put_I(l, r.HORIZ_PXEL, 5), put_I(l, r.VERT_PXEL, 5), out();
    l = "GAPS_CA_AN  ", put_F(l, r.CATHODE_GAP, 8, 4), put_F(l, r.ANODE_GAP, 8, 4), out();
    // Taken from Current_Orient and not from the record, because Set_Default_Instrm stores its
    // wavelength there.
    l = "WAVE        ", put_F(l, o.WAVE, 8, 5), out();
    // After the WAVE line, which sets both limits, so that the band survives a reading.
    if (laue) l = "WAVE_LIMITS ", put_F(l, r.LAMBDA_MIN, 8, 3), put_F(l, r.LAMBDA_MAX, 8, 3), out();
    l = "GN_CENTRE   ", put_F(l, r.GN_CENTRE[0], 8, 5), put_F(l, r.GN_CENTRE[1], 8, 5), out();
    l = "TILT_ANGLES ";
    for (float t : r.TILT_ANGLES) put_F(l, t, 8, 5);
    out();
    l = "RESOL       ", put_F(l, r.RESOL, 8, 5), out();
    // The five lines are written together or not at all; reading them back raises the four flags
    // that LIMITS_SET needs.
    if (r.LIMITS_SET) {
        const std::array<std::pair<const char*, const std::array<float, 2>*>, 5> limits{{
            {"GAM+_LIMITS ", &r.GAM_POS_LIMITS},
            {"GAM-_LIMITS ", &r.GAM_NEG_LIMITS},
            {"NU_LIMITS   ", &r.NU_LIMITS},
            {"X_LIMITS    ", &r.X_LIMITS},
            {"Z_LIMITS    ", &r.Z_LIMITS},
        }};
        for (const auto& [label, v] : limits) l = label, put_F(l, (*v)[0], 10, 4), put_F(l, (*v)[1], 10, 4), out();
    }
    if (!laue) {
        l = "UBMAT", out();
        for (const auto& row : o.UB) {
            l.clear();
            for (float v : row) put_F(l, v, 14, 9);
            out();
        }
    }
    l = "SETTING  ";
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 3; ++i) put_F(l, r.SETTING[std::size_t(i)][std::size_t(c)], 6, 1);
    out();
    // The limited counts are used for the NUM_ANG and NUM_DISP lines as well as for the loops, so
    // the numbers announced agree with the rows that follow.
    const int motors = shown_angular_motors(r), displacements = shown_displacement_motors(r);
    l = "NUM_ANG  ", put_I(l, motors, 4), out();
    l = "NUM_DISP ", put_I(l, displacements, 4), out();
    // The column titles share the keyword's line, which is harmless because the reader does not
    // use the value of ANG_LIMITS.
    l = "ANG_LIMITS         Min      Max    Offset  Velocity(deg/s)", out();
    for (int i = 0; i < motors; ++i) {
        const std::size_t m = std::size_t(i);
        l = "      " + base::pad(r.ANG_NAMES[m], 12);
        put_F(l, r.ANG_LIMITS[m][0], 8, 2), put_F(l, r.ANG_LIMITS[m][1], 8, 2);
        put_F(l, r.ANG_OFFSETS[m], 10, 4), put_F(l, r.ANG_VELOCITY[m], 10, 4), out();
    }
    if (r.RANGE_TIME_SET) {
        l = "RANGE_TIME", out();
        for (int h = 1; h <= motors; ++h) {
            const int n = range_time_pairs(r, h);
            // A header is written for every motor, even one with no pairs, because the reader
            // expects as many sections as NUM_ANG announces.
            l = base::pad(r.ANG_NAMES[std::size_t(h - 1)], 12), put_I(l, n, 4), out();
            for (int k = 1; k <= n; ++k)
                l.clear(), put_F(l, held(r.RANGE_TIME, 1, k, h), 10, 4), put_F(l, held(r.RANGE_TIME, 2, k, h), 10, 4),
                    out();
        }
    }
    // The section is left out when there are no displacement motors, since the reader treats
    // DISP_LIMITS with NUM_DISP at 0 as an error.
    if (displacements >= 1) {
        l = "DISP_LIMITS", out();
        for (int i = 0; i < displacements; ++i) {
            const std::size_t m = std::size_t(i);
            l = "      " + base::pad(r.DISP_NAMES[m], 12);
            put_F(l, r.DISP_LIMITS[m][0], 8, 2), put_F(l, r.DISP_LIMITS[m][1], 8, 2);
            put_F(l, r.DISP_OFFSETS[m], 10, 4), out();
        }
    }
    l.clear(), out();
    if (r.RESOL_SURF_SET) {
        l = "RESOLUTION SURFACE OF THE INSTRUMENT: " + base::trim(r.NAME), out();
        write_surface_rows(u, r);
    } else {
        l = " => No resolution surface has been provided", out();
    }
    l = "DET_OFF ";
    for (float v : r.DET_OFFSET) put_F(l, v, 10, 4);
    out();
    const int rows = r.VERT_PXEL, cols = r.HORIZ_PXEL;
    // The loops below index the table by the pixel counts, so it has to be at least that large;
    // what it holds beyond them is not written. A detector without pixels passes because no cell
    // is read.
    const bool holds = std::size_t(std::max(rows, 0)) * std::size_t(std::max(cols, 0)) == 0 ||
                       (r.DET_ALPHAS.Allocated && r.DET_ALPHAS.Rows >= rows && r.DET_ALPHAS.Cols >= cols);
    if (!laue && rows <= 512 && cols <= 512 && holds) {
        l = "DET_ALPHAS", out();
        // One line holds a whole pixel row, so 512 columns of width 8 make at least 4096
        // characters. The reader copes because read_row works on the full record and not on the
        // 120 columns used for keyword lines.
        for (int j = 1; j <= rows; ++j) {
            l.clear();
            for (int i = 1; i <= cols; ++i) put_F(l, r.DET_ALPHAS(j, i), 8, 4);
            out();
        }
    }
}

}  // namespace

// The presence of Form selects the keyword form, and without it the listing is written. Without a
// unit the text goes to unit 6.
void Write_Current_Instrm(std::optional<int> Unit, std::optional<Keyword_Form_Choice> Form) {
    const int u = Unit.value_or(6);
    if (Form) write_keyword_form(u);
    else write_listing(u);
}

// ---- The update of a definition file ------------------------------------------------------

namespace {

constexpr std::size_t Update_Line_Width = 120;

// A line of the file as the update holds it: shorter lines blank-padded to the width, longer
// ones kept whole (an efficiency row of a wide detector runs past it and must survive).
std::string held_line(std::string_view l) {
    return l.size() >= Update_Line_Width ? std::string(l) : base::pad(l, Update_Line_Width);
}

std::string ub_row(const Mat3& ub, int i) {
    std::string l;
    for (float v : ub[std::size_t(i)]) base::append_F(l, v, 16, 9);
    return held_line(l);
}

// The lines written whole over the target (into a new file beside it, renamed over it once
// complete, with the target's permissions); on any failure the target is left as it was.
// Returns "" or the message with its cause.
std::string replace_whole(const std::string& target, const std::string& shown, const std::vector<std::string>& lines) {
    // With whole set to true, leaving the function before the file is completed discards the new
    // file instead of putting it in place.
    Unit_Closer out{Text_Tools::Free_Logical_Unit(), true};
    int status = out.unit <= 0 ? EMFILE : base::open_unit(out.unit, target, base::OpenMode::Whole);
    if (status == 0) {
        // The loop stops at the first failed write and hands that status to close_or_discard, so a
        // partly written file does not replace the target. The unit is then cleared to keep the
        // destructor away from it.
        for (std::size_t i = 0; i < lines.size() && status == 0; ++i) status = base::write_line(out.unit, lines[i]);
        status = base::close_or_discard(out.unit, status);
        out.unit = -1;
    }
    if (status == 0) return {};
    return "Error updating the file: " + shown + " (" + base::status_text(status) + ")";
}

}  // namespace

// Puts a new UB matrix and wavelength into an existing definition file. The lines are read into
// memory and copied to a ".bak" file, the WAVE and UBMAT entries are replaced or appended, the
// current orientation is set, and the file is rewritten whole. An instrument has to be current,
// because its SETTING enters the orientation.
void Update_Instrm_File(std::string_view File_Name, const Mat3& UB, float Wave) {
    if (!Current_Instrm_Set) {
        Set_FacilityData_Error(" Current Instrument not set! (call subroutine: Read_Current_Instrm) ");
        return;
    }
    const std::string name = base::trim(File_Name);
    int n = Text_Tools::Count_File_Lines(name);
    if (n <= 0) {
        Set_FacilityData_Error("Error opening the file: " + name + " => ZERO lines found!");
        return;
    }
    Unit_Closer in{Text_Tools::Free_Logical_Unit()};
    if (in.unit < 0 || base::open_unit(in.unit, name, base::OpenMode::Old) != 0) {
        in.unit = -1;
        Set_FacilityData_Error("Error opening the file: " + name);
        return;
    }
    // The resolved name is what gets replaced, while the backup and the messages use the name as
    // the caller gave it.
    const std::string target = base::resolve_existing(name).value_or(name);
    // The backup is written whole too: an earlier backup stays until the new one is complete.
    Unit_Closer backup{Text_Tools::Free_Logical_Unit(), true};
    if (const int status = backup.unit <= 0 ? EMFILE : base::open_unit(backup.unit, name + ".bak", base::OpenMode::Whole);
        status != 0) {
        backup.unit = -1;
        Set_FacilityData_Error("Error opening the backup file: " + name + ".bak (" + base::status_text(status) + ")");
        return;
    }
    std::vector<std::string> lines;
    // At most five lines are appended below (WAVE, UBMAT and three rows), so the reserve covers
    // them.
    lines.reserve(std::size_t(n) + 10);
    int copied = 0;
    for (int i = 0; i < n; ++i) {
        std::string_view record;
        if (base::read_line_view(in.unit, record) != 0) break;
        lines.push_back(held_line(record));
        // Once a write has failed, copied keeps that first status and nothing more goes to the
        // backup, though the reading goes on.
        if (copied == 0) copied = base::write_line(backup.unit, lines.back());
    }
    // The count is taken again from the lines actually read, since the loop may have ended early.
    n = int(lines.size());
    // The input is closed here, before replace_whole renames a new file over the same path.
    base::close_unit(in.unit);
    copied = base::close_or_discard(backup.unit, copied);
    in.unit = backup.unit = -1;
    // Without a complete backup the file is not touched.
    if (copied != 0) {
        Set_FacilityData_Error("Error writing the backup file: " + name + ".bak (" + base::status_text(copied) + ")");
        return;
    }

    int wave_line = 0, wave_blank = 0, ub_line = 0;
    // The search ends as soon as both keywords have been seen; positions are 1-based, and 0 means
    // not found.
    for (int i = 1; i <= n && (wave_line == 0 || ub_line == 0); ++i) {
        const std::string& line = lines[std::size_t(i - 1)];
        // verify gives the 1-based position of the first character that is not a blank, or 0 for a
        // blank line.
        const int lead = base::verify(line, " ");
        if (lead == 0 || line[std::size_t(lead - 1)] == '!' || line[std::size_t(lead - 1)] == '#') continue;
        const std::string adjusted = base::adjustl(line);
        const int blank = base::index(adjusted, " ");
        const std::string keyword = base::to_upper(base::substr(adjusted, 1, blank > 0 ? blank - 1 : int(adjusted.size())));
        if (keyword == "WAVE") {
            wave_line = i;
            // Counts the columns up to and including the blank after the keyword. For "  WAVE 1.5"
            // lead is 3 and blank is 5, so 3 - 1 + 5 = 7 columns, "  WAVE ", are kept.
            wave_blank = lead - 1 + blank;
        } else if (keyword == "UBMAT") {
            ub_line = i;
        }
    }

    std::string wave_field = base::fmt_F(Wave, 10, 5);
    if (wave_line > 0) {
        std::string& line = lines[std::size_t(wave_line - 1)];
        // Whatever followed the keyword is replaced, trailing remarks included; the indentation
        // and the spelling of the keyword stay. A wavelength of 0.84 is written as "   0.84000".
        line = held_line(line.substr(0, std::size_t(wave_blank)) + wave_field);
    }
    if (ub_line > 0) {
        // Rows that would fall beyond the end of the file are added there.
        for (int i = 0; i < 3; ++i) {
            const std::size_t at = std::size_t(ub_line + i);
            if (at < lines.size()) lines[at] = ub_row(UB, i);
            else lines.push_back(ub_row(UB, i));
        }
        // Appended after the rows, because a file that ends at UBMAT has just had its rows added
        // there and a line in between would be read as part of the matrix.
        if (wave_line == 0) lines.push_back(held_line("WAVE " + wave_field));
    } else {
        if (wave_line == 0) lines.push_back(held_line("WAVE " + wave_field));
        lines.push_back(held_line("UBMAT"));
        for (int i = 0; i < 3; ++i) lines.push_back(ub_row(UB, i));
    }

    // This comes after the backup is complete and before the file is replaced. If the replacement
    // fails, the error is reported and the new orientation stays in memory.
    Set_Current_Orient_Setting(Wave, UB, &Current_Instrm.SETTING);

    const std::string message = replace_whole(target, name, lines);
    if (!message.empty()) Set_FacilityData_Error(message);
}

// ---- Detector images ------------------------------------------------------------------------

namespace {

// The frame's column of counts when the frame and n values lie within the numor.
const float* frame_column(int frame, const SXTAL_Numor_Record& num, long long n) {
    // Frames are the columns of Counts, stored one after the other, so with 1024 rows frame 3
    // starts at offset 2 * 1024 = 2048. The result points into the numor's own data and is usable
    // only while that array is unchanged.
    const Real_Array_2D& c = num.Counts;
    if (!c.Allocated || frame < 1 || frame > num.N_Frames || frame > c.Cols) return nullptr;
    // The limit is the smaller of the declared pixels and the rows held. n is a long long so that
    // the callers can multiply two sizes without overflow.
    if (n > (long long)std::min(num.N_Pixels, c.Rows)) return nullptr;
    return c.Data.data() + std::size_t(frame - 1) * std::size_t(c.Rows);
}

// Header positions 22-23 read as I2 with blanks ignored; nothing when they hold no integer.
std::optional<int> header_year(const std::string& header) {
    // Blanks are dropped before the digits are joined, so " 5" and "5 " both give 5. Two blanks or
    // a lone sign count as 0, and other text gives no year.
    std::string digits;
    for (int p : {22, 23})
        if (base::char_at(header, p) != ' ') digits += base::char_at(header, p);
    if (digits.empty() || digits == "-" || digits == "+") return 0;
    int v = 0;
    if (!integer_word(digits, v)) return std::nullopt;
    return v;
}

// Year takes the storage order from the header year, Plain has the first index running fastest,
// and Refused stands for a machine name that is not in the lists.
enum class Layout { Year, Plain, Refused };

// Copies one frame into counts, which the caller has already sized: its rows and columns define
// the shape, and they also decide how the frame's flat column is cut up. Each layout has its own
// converter for the values.
template <class Array, class Convert>
void lay_out(int frame, const SXTAL_Numor_Record& num, std::string_view machine, Array& counts, Convert convert_year,
             Convert convert_plain) {
    // Zeroing comes first, so the error returns below leave zeros and no remains of an earlier
    // frame.
    std::fill(counts.Data.begin(), counts.Data.end(), typename decltype(counts.Data)::value_type{});
    const std::string m = Text_Tools::To_Lower_Case(base::trim_view(machine));
    Layout layout = Layout::Refused;
    if (m == "z8" || m == "t6p") layout = Layout::Year;
    else if (m == "q2y_hb" || m == "q2y" || m == "zk47" || m == "l4x" || m == "1") layout = Layout::Plain;
    if (m == "q2y_vb") {
        Set_FacilityData_Error("Can't read Q2Y Vertical Banana Detector data!");
        return;
    }
    if (layout == Layout::Refused) {
        Set_FacilityData_Error("Error in Get_Counts: Unknown machine!");
        return;
    }
    const int P = counts.Rows, Q = counts.Cols;
    // For the Year layout, header years 71 to 98 inclusive mean that the first index runs fastest.
    // Other years, or a header without a readable year, mean that the second index does.
    const bool first_fastest = [&] {
        if (layout == Layout::Plain) return true;
        const std::optional<int> year = header_year(num.Header);
        return year && *year >= 71 && *year <= 98;
    }();
    const float* f = frame_column(frame, num, (long long)std::max(P, 0) * std::max(Q, 0));
    if (!f) {
        Set_FacilityData_Error("Error in Get_Counts: frame or array size outside the numor!");
        return;
    }
    if (P < 1 || Q < 1) return;
    for (int j = 1; j <= Q; ++j)
        for (int i = 1; i <= P; ++i) {
            // With P = 2 and Q = 3, element (2, 1) is value k = 1 when the first index runs
            // fastest and k = 3 otherwise. Both forms stay below P * Q, the number of values
            // frame_column has checked.
            const std::size_t k = first_fastest ? std::size_t(i - 1) + std::size_t(j - 1) * std::size_t(P)
                                                : std::size_t(j - 1) + std::size_t(i - 1) * std::size_t(Q);
            counts(i, j) = layout == Layout::Year ? convert_year(f[k]) : convert_plain(f[k]);
        }
}

}  // namespace

void Get_Counts(int Frame, const SXTAL_Numor_Record& Numor, std::string_view Machine, Int_Array_2D& Counts) {
    using C = int (*)(float);
    // The Year layout truncates and the Plain layout rounds, so 2.7 becomes 2 or 3. Casting both
    // lambdas to C gives them one type, without which the template could not deduce Convert.
    lay_out(Frame, Numor, Machine, Counts, C([](float v) { return base::trunc_int(v); }),
            C([](float v) { return base::nint(v); }));
}

void Get_Counts(int Frame, const SXTAL_Numor_Record& Numor, std::string_view Machine, Real_Array_2D& Counts) {
    using C = float (*)(float);
    // Real counts pass unchanged in both layouts, so here the layouts differ in storage order
    // only.
    lay_out(Frame, Numor, Machine, Counts, C([](float v) { return v; }), C([](float v) { return v; }));
}

// Turns one frame into an image whose first index is horizontal and second vertical, then scales
// it by the efficiencies on request. The detector size comes from Current_Instrm, so the right
// instrument has to be current before the call.
void Get_Frame_Image(int Frame, int Orientation, const SXTAL_Numor_Record& Numor, Real_Array_2D& Image,
                     std::optional<bool> Use_Efficiencies) {
    const int H = Current_Instrm.HORIZ_PXEL, V = Current_Instrm.VERT_PXEL;
    // An orientation outside 1 to 4, or a detector without pixels, skips the copying and raises no
    // error.
    if (H >= 1 && V >= 1 && Orientation >= 1 && Orientation <= 4) {
        const float* f = frame_column(Frame, Numor, (long long)H * V);
        // Image has to be allocated beforehand with at least H x V cells; cells beyond that are
        // not written by the copy.
        if (!f || Image.Rows < H || Image.Cols < V) {
            Set_FacilityData_Error("Error in Get_Frame_Image: frame or detector size outside the numor!");
            return;
        }
        const std::size_t h = std::size_t(H), v = std::size_t(V);
        for (std::size_t j = 1; j <= v; ++j)
            for (std::size_t i = 1; i <= h; ++i) {
                std::size_t k = 0;  // 1-based position in the frame
                // For H = 3 and V = 2, image position (1, 1) takes value 1 in orientations 1 and
                // 2, value (3 - 1) * 2 + 1 = 5 in orientation 3, and value 3 + 3 - 1 + 1 = 6 in
                // orientation 4, which reads the frame backwards. Since i and j stay within h and
                // v, the unsigned differences cannot wrap.
                switch (Orientation) {
                    case 1:
                    case 2: k = (j - 1) * h + i; break;
                    case 3: k = (h - i) * v + j; break;
                    default: k = (v - j) * h + h - i + 1; break;
                }
                Image(int(i), int(j)) = f[k - 1];
            }
    }
    const Instrument_Record& r = Current_Instrm;
    // Scaling is off unless asked for, and it also needs a table that a load has marked as set.
    if (Use_Efficiencies.value_or(false) && r.ALPHAS_SET && r.DET_ALPHAS.Allocated) {
        // Image position (i, j), i horizontal, meets the efficiency of pixel row j, column i.
        const int cols = std::min(Image.Rows, r.DET_ALPHAS.Cols), rows = std::min(Image.Cols, r.DET_ALPHAS.Rows);
        for (int j = 1; j <= rows; ++j)
            for (int i = 1; i <= cols; ++i) Image(i, j) *= r.DET_ALPHAS(j, i);
    }
}

}  // namespace FacilityData_Tools
