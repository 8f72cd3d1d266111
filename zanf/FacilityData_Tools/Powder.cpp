// The powder numor readers (K7P, K7Q, K8Q, K5, K65) and their dispatcher. Header values sit at
// fixed positions of the header blocks; a position beyond a block's count is not read and its
// field keeps its value. Sizes taken from a file are checked against what the file can hold
// before anything is allocated, since numor files may be damaged.
#include <algorithm>
#include <cstdint>

#include "base/Fields.h"
#include "base/Text.h"
#include "zanf/FacilityData_Tools.h"
#include "zanf/Numeric_Tools.h"
#include "zanf/Text_Tools.h"

namespace FacilityData_Tools {

namespace {

// Factor for values the files hold in thousandths: a raw time of 60000 is stored as 60.0.
constexpr float MILLI = 0.001f;

std::string six_digits(int numor) { return base::fmt_I(numor, 6, 6); }
// A frame (field of 5) or detector (field of 3) number, left-adjusted without blanks.
std::string number_in(int v, int w) { return base::strip(base::fmt_I(v, w)); }

// Characters below code 32 (the line feeds of joined block texts) become blanks in texts
// copied into record fields.
std::string printable(std::string s) {
    // The cast matters where char is signed: a code above 127 would compare as negative and be
    // blanked along with the control characters.
    for (char& c : s)
        if ((unsigned char)c < 32) c = ' ';
    return s;
}

// Cutting before padding gives exactly width characters whatever the input length, so "K7P" at
// width 12 gains 9 blanks.
std::string field_text(std::string_view s, std::size_t width) { return base::pad(base::cut(printable(std::string(s)), width), width); }

// The numor file held as lines of 80 characters.
struct Numor_File {
    std::vector<std::string> lines;
    int n = 0;
    // Values the file can hold at most: 10 integers per line.
    long long capacity() const { return 10LL * n; }
};

// Opening steps: the record reset, the flag cleared, the lines read and the markers counted.
bool open_numor(std::string_view file_name, std::string_view message, Powder_Numor_Record& num, Numor_File& f) {
    // The record is reset before the file is touched, so a failed open leaves an empty record and
    // not values of the numor read before.
    num = Powder_Numor_Record{};
    FacilityData_Error = false;
    const std::string path = base::trim(file_name);
    f.n = Text_Tools::Count_File_Lines(path);
    if (f.n < 1) {
        Set_FacilityData_Error(std::string(message) + path);
        return false;
    }
    // The resize after the read keeps lines.size() equal to n, the count that capacity() and the
    // block search work from.
    Text_Tools::Read_File_Lines(path, f.n, f.lines, 80);
    f.lines.resize(std::size_t(f.n));
    // Only the markers are counted here. Block positions are not known until the caller runs
    // Locate_Blocks, which has to come before any block read.
    Count_Block_Markers(f.lines, f.n);
    return true;
}

bool counts_are(const std::array<int, 7>& expected) {
    return Numeric_Tools::Vectors_Equal(std::span<const int>(Block_Counts), std::span<const int>(expected), 7);
}

// Block n of kind k read with the block reader of that kind.
void read_f(const Numor_File& f, int n) { Read_Block_F(f.lines, Block_Line(4, n, 1), Block_Line(4, n, 2)); }
void read_i(const Numor_File& f, int n) { Read_Block_I(f.lines, Block_Line(5, n, 1), Block_Line(5, n, 2)); }
void read_j(const Numor_File& f, int n) { Read_Block_J(f.lines, Block_Line(6, n, 1), Block_Line(6, n, 2)); }
// Returns the character count the block reader reports, which callers test before using text. A
// damaged block can report more characters than text holds.
int read_a(const Numor_File& f, int n, std::string& text, std::size_t length = 80) {
    int n_chars = 0;
    Read_Block_A(f.lines, Block_Line(2, n, 1), Block_Line(2, n, 2), n_chars, text, length);
    return n_chars;
}
// The block reader also delivers a third value, which no powder reader uses.
int read_numor(const Numor_File& f) {
    int numor = 0, third = 0;
    Read_Block_R(f.lines, Block_Line(1, 1, 1), Block_Line(1, 1, 2), numor, third);
    return numor;
}

// F(k) and I(k) of the block read last, into the field only when k lies within its count.
void take_f(int k, float& dst) {
    if (k >= 1 && k <= N_Block_Reals) dst = Block_Real(k);
}
void take_i(int k, int& dst) {
    if (k >= 1 && k <= N_Block_Ints) dst = Block_Int(k);
}
// Overload picked by the type of the destination, for float fields filled from an integer block,
// such as Monitor in the second K7Q layout.
void take_i(int k, float& dst) {
    if (k >= 1 && k <= N_Block_Ints) dst = float(Block_Int(k));
}

// Instrument and Header from A block 1; K5 upper-cases the instrument characters.
void header_texts(const Numor_File& f, Powder_Numor_Record& num, bool upper = false) {
    std::string t;
    // Without a text both fields keep their reset values, so a name test on Instrument that
    // follows works on the reset value.
    if (read_a(f, 1, t) <= 0) return;
    std::string inst = t.substr(0, 4);
    if (upper) inst = Text_Tools::To_Upper_Case(inst);
    num.Instrument = field_text(inst, 12);
    // The parts are characters 5-14 and 15-32 of the text. With the three blanks between them they
    // make 10 + 3 + 18 = 31 characters, so one blank is padded on to reach 32.
    num.Header = field_text(t.substr(4, 10) + "   " + t.substr(14, 18), 32);
}

void title_text(const Numor_File& f, Powder_Numor_Record& num) {
    std::string t;
    if (read_a(f, 2, t) > 0) num.Title = field_text(t.substr(0, 32), 32);
}

// The products of header counts that size the arrays fit in what the file can hold.
bool fits(const Numor_File& f, long long rows, long long cols) {
    // Negative counts act as 0, so two of them cannot multiply into a positive size. The arguments
    // are long long because header counts can overflow an int product. With 100 lines the limit is
    // 1000 values: 64 rows by 15 columns (960) pass, 64 by 16 (1024) are refused.
    return std::max(rows, 0LL) * std::max(cols, 0LL) <= f.capacity();
}

// Copies F(first) to F(first + count - 1) into Conditions from index 0, so first 46 with count 5
// takes F(46) to F(50). Each position is checked on its own, and a short block fills only the
// leading entries. count must not exceed the size of Conditions.
void set_conditions(Powder_Numor_Record& num, int first, int count) {
    for (int i = 0; i < count; ++i) take_f(first + i, num.Conditions[std::size_t(i)]);
}

}  // namespace

void Read_Numor_K7P(std::string_view File_Name, Powder_Numor_Record& Num) {
    Numor_File f;
    if (!open_numor(File_Name, " Problems trying to read the Numor for K7P Instrument in file ", Num, f)) return;
    const char* not_k7p = "This numor does not correspond with K7P Format";
    if (!counts_are({1, 2, 1, 1, 2, 0, 0})) return Set_FacilityData_Error(not_k7p);
    Locate_Blocks(f.lines, f.n);
    Num.Numor = read_numor(f);
    header_texts(f, Num);
    // The block counts alone do not settle the format: K7Q accepts the same set as its second
    // layout. The instrument name decides, so header_texts has to run first.
    if (base::index(Text_Tools::To_Upper_Case(Num.Instrument), "K7P") == 0) return Set_FacilityData_Error(not_k7p);
    title_text(f, Num);
    read_i(f, 1);
    if (N_Block_Ints >= 1) {
        take_i(4, Num.Principal_Angle);
        take_i(5, Num.N_Angles);
        take_i(7, Num.N_Frames);
        take_i(24, Num.N_Pixels);
    }
    read_f(f, 1);
    // The next block read clears the flag: a short or unreadable F block must stop here.
    if (FacilityData_Error) return;
    if (N_Block_Reals >= 1) {
        Num.Scan_Type = base::pad("2theta", 8);
        take_f(18, Num.Wavelength);
        set_conditions(Num, 46, 5);
    }
    // A header-only read ends before the arrays are allocated, and Count_Time and Monitor stay at
    // their reset values because they are summed from the frames.
    if (Read_Header_Only) return;
    const char* counts_problem = "Counts problems in Numor format for K7P Instrument";
    const long long frames = Num.N_Frames, pixels = Num.N_Pixels, angles = Num.N_Angles;
    // Both arrays are checked before either is allocated. The 2 extra rows of Frame_Values are
    // time and monitor.
    if (!fits(f, pixels, frames) || !fits(f, angles + 2, frames)) return Set_FacilityData_Error(counts_problem);
    Num.Counts.allocate(Num.N_Pixels, Num.N_Frames);
    Num.Frame_Values.allocate(Num.N_Angles + 2, Num.N_Frames);
    read_i(f, 2);
    if (N_Block_Ints < 1) return;
    // One step: monitor, time, the angles (the first kept in row 3) and the counts.
    const long long group = pixels + angles + 2;
    // The length must match exactly, or every later frame would be read shifted. With 400 pixels,
    // 1 angle and 10 frames a group has 403 values and the block 4030. The match also keeps the
    // indices below within int, since none exceeds frames * group.
    if ((long long)N_Block_Ints != frames * group) return Set_FacilityData_Error(counts_problem);
    const int rows = Num.Frame_Values.Rows;
    for (int s = 1; s <= Num.N_Frames; ++s) {
        // With groups of 403 values and 1 angle, frame 2 has base_index 403: its monitor is
        // integer 404, its time 405, its angle 406 and its counts start at 407.
        const long long base_index = (long long)(s - 1) * group;
        // Values beyond the rows of the column are not stored.
        if (rows >= 2) Num.Frame_Values(2, s) = float(Block_Int(int(base_index + 1)));
        // The file gives monitor before time, but the record keeps time in row 1 and monitor in
        // row 2, as the other readers do.
        if (rows >= 1) Num.Frame_Values(1, s) = float(Block_Int(int(base_index + 2))) * MILLI;
        if (rows >= 3 && angles >= 1) Num.Frame_Values(3, s) = float(Block_Int(int(base_index + 3))) * MILLI;
        // The offset skips all the angles of the group, including those after the first, which are
        // not stored.
        for (int k = 1; k <= Num.N_Pixels; ++k) Num.Counts(k, s) = float(Block_Int(int(base_index + 2 + angles + k)));
    }
    float time = 0.0f, monitor = 0.0f;
    for (int s = 1; s <= Num.N_Frames; ++s) {
        if (rows >= 1) time += Num.Frame_Values(1, s);
        if (rows >= 2) monitor += Num.Frame_Values(2, s);
    }
    // Count_Time is the total over the frames while Monitor is the mean: monitors of 1000 and 1200
    // give 1100. Without a frame Monitor is left alone, which avoids a division by zero.
    Num.Count_Time = time;
    if (Num.N_Frames > 0) Num.Monitor = monitor / float(Num.N_Frames);
}

void Read_Numor_K7Q(std::string_view File_Name, Powder_Numor_Record& Num) {
    Numor_File f;
    if (!open_numor(File_Name, " Problems trying to read the Numor for K7Q Instrument in file ", Num, f)) return;
    int layout = 0;
    if (counts_are({1, 2, 1, 2, 2, 0, 0}))
        layout = 1;
    else if (counts_are({1, 2, 1, 1, 2, 0, 0}))
        layout = 2;
    else if (counts_are({1, 2, 1, 2, 1, 0, 0}))
        layout = 3;
    if (layout == 0) return Set_FacilityData_Error("This numor does not correspond with K7Q Format");
    Locate_Blocks(f.lines, f.n);
    Init_Powder_Numor(Num);
    Num.Scan_Type = base::pad("2theta", 8);
    Num.N_Frames = 1;
    Num.Numor = read_numor(f);
    // Depends on the numor just read, so read_numor must come first: 102576 gives 0.2 and 102577
    // gives 0.1.
    Num.Scan_Values[1] = Num.Numor < 102577 ? 0.2f : 0.1f;
    header_texts(f, Num);
    title_text(f, Num);
    read_i(f, 1);
    if (N_Block_Ints >= 1) {
        if (layout == 1) {
            take_i(4, Num.Principal_Angle);
            take_i(5, Num.N_Angles);
            take_i(9, Num.Angle_Calc_Type);
            take_i(24, Num.N_Pixels);
            for (int i = 0; i < 7; ++i) take_i(25 + i, Num.Control_Values[std::size_t(i)]);
        } else {
            take_i(8, Num.Control_Values[0]);
        }
    }
    read_f(f, 1);
    if (N_Block_Reals >= 1) {
        take_f(18, Num.Wavelength);
        // Layout 3 has monitor and time in this header block. The other two layouts take them from
        // their second blocks further down.
        if (layout == 3) {
            take_f(3, Num.Scan_Values[0]);
            set_conditions(Num, 15, 3);
            take_f(1, Num.Monitor);
            take_f(2, Num.Count_Time);
        } else {
            set_conditions(Num, 46, layout == 1 ? 5 : 3);
            if (layout == 1) take_f(7, Num.Scan_Values[0]);
        }
    }
    const std::string counts_problem = "Problem reading Counts in Numor:" + six_digits(Num.Numor);
    if (layout == 1) {
        if (!fits(f, Num.N_Pixels, 1) || !fits(f, (long long)Num.N_Angles + 4, 1)) return Set_FacilityData_Error(counts_problem);
        Num.Counts.allocate(Num.N_Pixels, 1);
        // One row more than the K8Q frame arrays, which have N_Angles + 3.
        Num.Frame_Values.allocate(Num.N_Angles + 4, 1);
        Num.Monitor = Num.Count_Time = 0.0f;
        read_f(f, 2);
        if (N_Block_Reals < 1)
            return Set_FacilityData_Error("Problem reading Time, Monitor, Counts, Angles parameters in Numor:" + six_digits(Num.Numor));
        // A block shorter than the array fills just the leading rows, and a longer one is cut off
        // at the last row. K8Q, by contrast, insists on the exact length.
        const int rows = std::min(Num.Frame_Values.Rows, N_Block_Reals);
        for (int k = 1; k <= rows; ++k) {
            const float v = Block_Real(k);
            // Rows 2 and 3 are kept as read; time in row 1 and the rows from 4 on are in
            // thousandths.
            Num.Frame_Values(k, 1) = k == 2 || k == 3 ? v : v * MILLI;
        }
        if (Num.Frame_Values.Rows >= 1) Num.Count_Time = Num.Frame_Values(1, 1);
        if (Num.Frame_Values.Rows >= 2) Num.Monitor = Num.Frame_Values(2, 1);
        // The header-only exit comes this late because Monitor and Count_Time of this layout are
        // known only once the second F block has been read.
        if (Read_Header_Only) return;
        read_i(f, 2);
        if (N_Block_Ints != Num.N_Pixels) return Set_FacilityData_Error(counts_problem);
        for (int k = 1; k <= Num.N_Pixels; ++k) Num.Counts(k, 1) = float(Block_Int(k));
    } else if (layout == 2) {
        read_i(f, 2);
        if (N_Block_Ints < 1) return;
        // The first three integers are monitor, time and a scan value, so a block of 403 gives 400
        // pixels and count k is integer k + 3. Blocks of three values or fewer give 0 or less, and
        // the test before the allocation passes over them.
        Num.N_Pixels = N_Block_Ints - 3;
        take_i(1, Num.Monitor);
        if (N_Block_Ints >= 2) Num.Count_Time = float(Block_Int(2)) * MILLI;
        if (N_Block_Ints >= 3) Num.Scan_Values[0] = float(Block_Int(3)) * MILLI;
        if (Read_Header_Only) return;
        // A truncated block has reported itself; its counts are not taken.
        if (Num.N_Pixels > 0 && Block_Ints.size() == std::size_t(N_Block_Ints)) {
            Num.Counts.allocate(Num.N_Pixels, 1);
            for (int k = 1; k <= Num.N_Pixels; ++k) Num.Counts(k, 1) = float(Block_Int(k + 3));
        }
    } else {
        read_f(f, 2);
        if (N_Block_Reals < 1) return;
        Num.N_Pixels = N_Block_Reals;
        if (Read_Header_Only) return;
        // N_Block_Reals is the announced count and the vector size the number really read. Counts
        // are taken only when the two agree.
        if (Block_Reals.size() == std::size_t(N_Block_Reals)) {
            Num.Counts.allocate(Num.N_Pixels, 1);
            for (int k = 1; k <= Num.N_Pixels; ++k) Num.Counts(k, 1) = Block_Real(k);
        }
    }
}

void Read_Numor_K8Q(std::string_view File_Name, Powder_Numor_Record& Num) {
    Numor_File f;
    if (!open_numor(File_Name, " Problems trying to read the Numor for K8Q Instrument in file ", Num, f)) return;
    Locate_Blocks(f.lines, f.n);
    {
        std::string t;
        read_a(f, 1, t);
        if (base::index(Text_Tools::To_Upper_Case(t.substr(0, 4)), "K8Q") == 0)
            return Set_FacilityData_Error("This numor does not correspond to K8Q Format");
    }
    Num.Numor = read_numor(f);
    header_texts(f, Num);
    {
        std::string t;
        if (read_a(f, 2, t) > 0) {
            Num.Title = field_text(t.substr(0, 32), 32);
            // The scan type is in characters 73-80 of the same text as the title, which is why
            // title_text is not used here.
            Num.Scan_Type = field_text(t.substr(72, 8), 8);
        }
    }
    read_i(f, 1);
    if (N_Block_Ints >= 1) {
        take_i(4, Num.Principal_Angle);
        take_i(5, Num.N_Angles);
        take_i(7, Num.N_Frames);
        take_i(9, Num.Angle_Calc_Type);
        take_i(24, Num.N_Pixels);
        for (int i = 0; i < 7; ++i) take_i(25 + i, Num.Control_Values[std::size_t(i)]);
    }
    read_f(f, 1);
    if (N_Block_Reals >= 1) {
        take_f(18, Num.Wavelength);
        for (int i = 0; i < 3; ++i) take_f(36 + i, Num.Scan_Values[std::size_t(i)]);
        set_conditions(Num, 46, 5);
    }
    const long long frames = Num.N_Frames, angles = Num.N_Angles;
    // This check comes before any header-only exit because the arrays are allocated in both modes:
    // the values of frame 1 are stored even for a header-only read. The 3 extra rows are time,
    // monitor and one more value ahead of the angles.
    if (!fits(f, Num.N_Pixels, frames) || !fits(f, angles + 3, frames))
        return Set_FacilityData_Error("Problem reading Counts in Frame: 1");
    Num.Counts.allocate(Num.N_Pixels, Num.N_Frames);
    Num.Frame_Values.allocate(Num.N_Angles + 3, Num.N_Frames);
    Num.Count_Time = 0.0f;
    if (Num.N_Frames < 1) return;  // no frame, no mean monitor: 0
    Num.Monitor = 0.0f;
    read_f(f, 2);
    for (int fr = 1;; ++fr) {
        const long long n = N_Block_Reals;
        // The required length equals the row count of Frame_Values, so the loop below fills the
        // column exactly.
        if (n < 1 || n != angles + 3)
            return Set_FacilityData_Error("Problem reading Time, Monitor, Counts, Angles parameters in Frame: " + number_in(fr, 5) +
                             " Numor:" + six_digits(Num.Numor));
        for (int k = 1; k <= int(n); ++k) {
            const float v = Block_Real(k);
            Num.Frame_Values(k, fr) = k == 2 || k == 3 ? v : v * MILLI;
        }
        Num.Count_Time += Num.Frame_Values(1, fr);
        Num.Monitor += Num.Frame_Values(2, fr);
        // After a header-only read Count_Time and Monitor are those of frame 1, not the total and
        // the mean.
        if (Read_Header_Only) return;
        read_i(f, fr + 1);
        if (N_Block_Ints != Num.N_Pixels) return Set_FacilityData_Error("Problem reading Counts in Frame: " + number_in(fr, 5));
        for (int k = 1; k <= Num.N_Pixels; ++k) Num.Counts(k, fr) = float(Block_Int(k));
        // The sum becomes a mean only at the last frame. If an earlier frame fails, Monitor holds
        // the partial sum and the error is set.
        if (fr == Num.N_Frames) {
            Num.Monitor /= float(Num.N_Frames);
            return;
        }
        read_f(f, fr + 2);
    }
}

void Read_Numor_K5(std::string_view File_Name, Powder_Numor_Record& Num) {
    Numor_File f;
    if (!open_numor(File_Name, " Problems trying to read the Numor for K5 Instrument in file ", Num, f)) return;
    Locate_Blocks(f.lines, f.n);
    {
        std::string t;
        read_a(f, 1, t);
        if (base::index(Text_Tools::To_Upper_Case(t.substr(0, 4)), "K5") == 0)
            return Set_FacilityData_Error("This numor does not correspond with K5 Format");
    }
    // The sizes are constants of the format and do not come from the file, so no capacity check is
    // needed. The 9 "frames" are detectors: column d of Counts is detector d.
    Num.N_Frames = 9;
    Num.N_Pixels = 64;
    Num.Counts.allocate(64, 9);
    // Must be allocated before the header is read, because take_f below writes straight into
    // column 1. The remaining columns are not filled by this reader.
    Num.Frame_Values.allocate(12, 9);
    Num.Numor = read_numor(f);
    header_texts(f, Num, true);
    {
        std::string t;
        if (read_a(f, 2, t) > 0) {
            // Positions are 1-based, with 0 for not found. The search respects case, so "Title"
            // cannot match inside "Subtitle".
            const int ti = base::index(t, "Title"), u = base::index(t, "Subtitle");
            if (ti > 0) {
                // Takes the text after the word "Title" up to the character before "Subtitle":
                // with the words at 1 and 41 that is characters 6 to 40. If "Subtitle" is missing
                // the piece is blank, no colon is found and Title keeps its value.
                const std::string piece =
                    base::pad(base::adjustl(u - ti - 5 > 0 ? base::substr(t, ti + 5, u - 1) : std::string()), 80);
                const int c = base::index(piece, ":");
                // c is the 1-based position of the colon, which makes it the 0-based index of the
                // character after it.
                if (c > 0) Num.Title = field_text(piece.substr(std::size_t(c)), 32);
            }
            Num.Scan_Type = base::pad("2Theta", 8);
        }
    }
    read_f(f, 1);
    if (N_Block_Reals >= 1) {
        take_f(1, Num.Monitor);
        take_f(2, Num.Count_Time);
        take_f(5, Num.Wavelength);
        take_f(12, Num.Scan_Values[0]);
        take_f(2, Num.Frame_Values(1, 1));
        take_f(1, Num.Frame_Values(2, 1));
        take_f(11, Num.Frame_Values(3, 1));
        // Rows 4 to 12 come from F(31) to F(39), without the factor of a thousandth that the other
        // readers apply to these rows.
        for (int k = 4; k <= 12; ++k) take_f(27 + k, Num.Frame_Values(k, 1));
    }
    read_f(f, 2);
    if (N_Block_Reals >= 1) {
        // The first three values go into Conditions in reverse order.
        take_f(1, Num.Conditions[2]);
        take_f(2, Num.Conditions[1]);
        take_f(3, Num.Conditions[0]);
    }
    if (Read_Header_Only) return;
    for (int d = 1; d <= Num.N_Frames; ++d) {
        read_i(f, d);
        if (N_Block_Ints != Num.N_Pixels)
            return Set_FacilityData_Error("Problem reading Counts for Detector " + number_in(d, 3) + " for K5 Instrument");
        for (int k = 1; k <= Num.N_Pixels; ++k) Num.Counts(k, d) = float(Block_Int(k));
    }
}

void Read_Numor_K65(std::string_view File_Name, Powder_Numor_Record& Num) {
    Numor_File f;
    const std::string path = base::trim(File_Name);
    if (!open_numor(File_Name, " Problems trying to read the numor for K65 Instrument in file ", Num, f)) return;
    if (!counts_are({1, 2, 1, 6, 0, 1, 0}))
        return Set_FacilityData_Error("This numor: " + path + " does not correspond with K65 Format");
    Locate_Blocks(f.lines, f.n);
    Init_Powder_Numor(Num);
    Num.Scan_Type = base::pad("2theta", 8);
    Num.N_Frames = 1;
    Num.Numor = read_numor(f);
    std::string t;
    // header_texts is not used because it reads with the default length of 80, while the texts of
    // this format are read with 1024.
    if (read_a(f, 1, t, 1024) > 0) {
        Num.Instrument = field_text(t.substr(0, 4), 12);
        Num.Header = field_text(t.substr(4, 10) + "   " + t.substr(14, 18), 32);
    }
    if (read_a(f, 2, t, 1024) > 0) {
        const int p = base::index(t, "Title :"), q = base::index(t, "Local");
        // The label "Title :" has 7 characters, so the title begins at p + 7. It ends two
        // positions before "Local": labels at 1 and 50 give characters 8 to 48. If "Local" is
        // missing, q is 0 and the title becomes blank.
        if (p > 0) Num.Title = field_text(q - 2 < p + 7 ? std::string() : base::substr(t, p + 7, q - 2), 32);
        // The label must match with its exact run of blanks; it is 20 characters long, which is
        // the s + 20 below.
        const int s = base::index(t, "SAMPLE             :"), e = base::index(t, "Experimentalist");
        if (s > 0) {
            const std::string sample = e - 2 < s + 20 ? std::string() : base::trim(base::substr(t, s + 20, e - 2));
            // The sample name goes in front of the title already found, and the whole is cut to 32
            // characters, so a long sample name pushes the title out.
            Num.Title = field_text(sample + "--" + base::trim(Num.Title), 32);
        }
    }
    read_f(f, 1);
    if (N_Block_Reals >= 1) take_f(4, Num.Wavelength);
    read_f(f, 5);
    if (N_Block_Reals >= 1) {
        take_f(51, Num.Monitor);
        take_f(52, Num.Count_Time);
    }
    read_f(f, 6);
    if (N_Block_Reals >= 1) {
        set_conditions(Num, 2, 3);
        take_f(5, Num.Scan_Values[0]);
    }
    if (Read_Header_Only) return;
    // The pixel count is known only from the length of this block, so a header-only read leaves
    // N_Pixels and Scan_Values[1] without a value from it.
    read_j(f, 1);
    Num.N_Pixels = N_Block_Ints;
    // A span of 160 shared among the pixels: 1600 of them give a step of 0.1. An empty block gives
    // 0 instead of a division by zero.
    Num.Scan_Values[1] = Num.N_Pixels != 0 ? 160.0f / float(Num.N_Pixels) : 0.0f;
    // A truncated block has reported itself; its counts are not taken.
    if (Num.N_Pixels >= 1 && Block_Ints.size() == std::size_t(N_Block_Ints)) {
        Num.Counts.allocate(Num.N_Pixels, 1);
        for (int i = 1; i <= Num.N_Pixels; ++i) Num.Counts(i, 1) = float(Block_Int(i));
    }
}

// Repeats the steps of open_numor, which works on a powder record, and then files the whole header
// under names: the second A block as text entries, the six F blocks as value lists and the J block
// as the list of counts.
void Read_Numor_Info_K65(std::string_view File_Name, Numor_Info_Record& Info) {
    Info = Numor_Info_Record{};
    FacilityData_Error = false;
    const std::string path = base::trim(File_Name);
    Numor_File f;
    f.n = Text_Tools::Count_File_Lines(path);
    if (f.n < 1) return Set_FacilityData_Error(" Problems trying to read the numor for K65 Instrument in file " + path);
    Text_Tools::Read_File_Lines(path, f.n, f.lines, 80);
    f.lines.resize(std::size_t(f.n));
    Count_Block_Markers(f.lines, f.n);
    if (!counts_are({1, 2, 1, 6, 0, 1, 0}))
        return Set_FacilityData_Error("This numor: " + path + " does not correspond with K65 Format");
    Locate_Blocks(f.lines, f.n);
    Info.Numor = read_numor(f);
    std::string t;
    if (read_a(f, 1, t, 1024) > 0) {
        Info.Instrument = field_text(t.substr(0, 4), 4);
        Info.Experiment_Name = field_text(t.substr(4, 10), 10);
        Info.Date = field_text(t.substr(14, 18), 20);
    }
    const int n_chars = read_a(f, 2, t, 1024);
    auto& sample = Info.Sample_Info;
    // A text of a single line has no labels to split on. It serves as both the title and the
    // "Name" entry, and the other three entries stay blank.
    if (n_chars >= 1 && n_chars <= 80) {
        sample.Num_Values = 4;
        sample.Names = {base::pad("Name", 40), base::pad("Local Contact", 40), base::pad("Experimentalist", 40),
                        base::pad("Proposal Number", 40)};
        sample.Values.assign(4, std::string(80, ' '));
        sample.Values[0] = field_text(base::trim(t), 80);
        Info.Title = field_text(base::trim(t), 80);
    } else if (n_chars > 80) {
        // One entry per 80-character line of the block, and no more than the lines the
        // joined text can hold (a damaged count announces any number).
        const int n = std::min((n_chars + 79) / 80, int((t.size() + 79) / 80));
        sample.Num_Values = n;
        sample.Names.assign(std::size_t(n), std::string(40, ' '));
        sample.Values.assign(std::size_t(n), std::string(80, ' '));
        std::string rest = base::trim(t);
        for (int i = 0; i < n; ++i) {
            // Entries are ended by tabs. Once no tab is left, piece stays empty and the remaining
            // entries come out blank.
            const std::size_t tab = rest.find('\t');
            std::string piece;
            if (tab != std::string::npos) {
                piece = rest.substr(0, tab);
                rest = rest.substr(tab + 1);
            }
            // The name is what precedes the first colon, the value what follows it, up to
            // character 80 of the piece. Without a colon c is 0: the name is blank and the value
            // starts at character 1.
            const int c = base::index(piece, ":");
            sample.Names[std::size_t(i)] = field_text(base::substr(piece, 1, c - 1), 40);
            sample.Values[std::size_t(i)] = field_text(base::trim(base::substr(piece, c + 1, 80)), 80);
        }
    }
    // The order is that of the F blocks: list k - 1 receives block k, so entries must not be
    // rearranged.
    const std::array<Real_Values_List*, 6> lists{&Info.Optics_Reactor_Params, &Info.Mono_Motor_Params,
                                                 &Info.Diff_Motor_Params,     &Info.Detector_DAS_Params,
                                                 &Info.Acquisition_Params,    &Info.Sample_Status};
    for (int k = 1; k <= 6; ++k) {
        read_f(f, k);
        if (N_Block_Reals < 1) continue;
        Real_Values_List& l = *lists[std::size_t(k - 1)];
        // A damaged block gives only the values it holds.
        l.Num_Values = int(std::min<std::size_t>(std::size_t(N_Block_Reals), Block_Reals.size()));
        l.Names.assign(std::size_t(l.Num_Values), std::string(40, ' '));
        l.Values.assign(Block_Reals.begin(), Block_Reals.begin() + l.Num_Values);
        const int texts = std::min<int>(N_Block_Texts, int(Block_Texts.size()));
        for (int i = 2; i <= texts; ++i)
            for (int m = 0; m < 5; ++m) {
                const int idx = 5 * (i - 2) + m;
                if (idx >= l.Num_Values) break;
                l.Names[std::size_t(idx)] = field_text(Block_Texts[std::size_t(i - 1)].substr(std::size_t(16 * m), 16), 40);
            }
    }
    read_j(f, 1);
    if (N_Block_Ints >= 1) {
        auto& c = Info.Counts_Info;
        c.Num_Values = int(std::min<std::size_t>(std::size_t(N_Block_Ints), Block_Ints.size()));
        // One name stands for the whole list, unlike the F block lists with a name per value.
        c.Names = {base::pad(" N. of Counts", 40)};
        c.Values.assign(Block_Ints.begin(), Block_Ints.begin() + c.Num_Values);
    }
}

void Read_Powder_Numor(std::string_view File_Name, std::string_view Instrument_Name, Powder_Numor_Record& Num,
                       std::optional<bool> Header_Only) {
    Num = Powder_Numor_Record{};
    Clear_FacilityData_Error();
    // A blank file or instrument name is not an error: the caller gets an empty record and a
    // cleared flag.
    if (base::is_blank(File_Name) || base::is_blank(Instrument_Name)) return;
    // Case and leading blanks do not matter, so " k7p" selects K7P. Only four characters are kept,
    // and the key must then match a name in full: "K7PX" is not K7P.
    Numor_Instrument_Key = base::cut(Text_Tools::To_Upper_Case(base::adjustl(Instrument_Name)), 4);
    // Paths split at the last "/"; a ".Z" in the file-name part marks a compressed numor.
    const std::string path = base::trim(File_Name);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        Numor_Directory_Part.clear();
        Numor_File_Part = base::cut(path, 80);
    } else {
        // The slash stays with the directory, so joining the two parts gives a path that can be
        // opened: "data/012345" splits into "data/" and "012345".
        Numor_Directory_Part = base::cut(path.substr(0, slash + 1), 512);
        Numor_File_Part = base::cut(path.substr(slash + 1), 80);
    }
    if (Numor_File_Part.find(".Z") != std::string::npos)
        return Set_FacilityData_Error(" Numor file is compressed. Please uncompress the numor before to use this routine");
    const bool header_only = Header_Only.value_or(false);
    // Read_Header_Only is shared by all the readers. It is set only after the last early return,
    // so every path that sets it also reaches the line that clears it.
    if (header_only) Read_Header_Only = true;
    const std::string full = base::trim(Numor_Directory_Part) + base::trim(Numor_File_Part);
    const std::string key = base::trim(Numor_Instrument_Key);
    if (key == "K7P")
        Read_Numor_K7P(full, Num);
    else if (key == "K7Q")
        Read_Numor_K7Q(full, Num);
    else if (key == "K8Q")
        Read_Numor_K8Q(full, Num);
    else if (key == "K5")
        Read_Numor_K5(full, Num);
    else if (key == "K65")
        Read_Numor_K65(full, Num);
    else
        Set_FacilityData_Error(" Not Implemented for the Powder Instrument name: " +
                  std::string(Instrument_Name.substr(0, std::size_t(base::len_trim(Instrument_Name)))));
    // Cleared only if this call set it; a caller that switched the flag on by itself finds it
    // unchanged.
    if (header_only) Read_Header_Only = false;
}

}  // namespace FacilityData_Tools
