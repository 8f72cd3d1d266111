// The blocks of a numor file: marker counting, block location and the seven block readers.
// Every field is read by columns with the one formatted reader; counts and sizes come from the
// file, so nothing here is sized beyond what the file's lines can hold.
#include <algorithm>
#include <cstdint>

#include "base/FormatRead.h"
#include "base/Text.h"
#include "zanf/FacilityData_Tools.h"

namespace FacilityData_Tools {

namespace {

// One row per kind, by kind index: marker letter, values per data line and field width.
struct Block_Kind {
    char letter;
    // Zero for the kinds whose lines never go through read_values, which divides by this number.
    int per_line;
    int width;
    // Must agree with per_line and width, because read_fields finds a column from the width alone:
    // "(5E16.8)" is five fields of 16 characters.
    const char* layout;
};
// The order of the rows is the kind numbering used everywhere else. R is 1 and V is 7, the readers
// pass these numbers as literals, and Block_Counts and Block_Positions are indexed by them, so a
// row cannot be moved alone.
constexpr std::array<Block_Kind, 7> BLOCK_KINDS{{
    {'R', 0, 0, ""},
    {'A', 0, 0, ""},
    {'S', 0, 0, ""},
    {'F', 5, 16, "(5E16.8)"},
    {'I', 10, 8, "(10I8)"},
    {'J', 8, 10, "(8I10)"},
    {'V', 0, 0, ""},
}};
constexpr const char* HEADER_LAYOUT = "(10I8)";

// Kind index (1..7) of a marker line, 0 for any other line.
int marker_kind(std::string_view line) {
    // A marker is its letter repeated in the first ten columns. What follows column ten is
    // ignored, and a shorter line cannot be one.
    if (line.size() < 10) return 0;
    const char c = line[0];
    for (int k = 0; k < 7; ++k) {
        if (BLOCK_KINDS[k].letter != c) continue;
        for (int i = 1; i < 10; ++i)
            if (line[i] != c) return 0;
        return k + 1;
    }
    return 0;
}

// Line numbers are 1-based throughout. A number outside the file gives an empty view, so callers
// may ask for a header or data line that a cut file lacks. The view points into lines and lasts
// only as long as that string is unchanged.
std::string_view line_at(const std::vector<std::string>& lines, int i) {
    if (i < 1 || std::size_t(i) > lines.size()) return {};
    return lines[std::size_t(i - 1)];
}

std::string text_line(std::string_view line) { return base::pad(base::cut(line, 80), 80); }

// The status is not looked at, so text has to be a layout known to compile, as the constants above
// are.
const base::FormatLayout& layout_of(const char* text) {
    int status = 0;
    return *base::compile_layout(text, status);
}

// Reads n fields of width w from the line into out[0..n); a field that is not a number
// reads 0 and reports the line.
template <class T>
void read_fields(std::string_view line, const base::FormatLayout& layout, int w, int n, T* out, char kind,
                 int line_number) {
    int done = 0;
    // Each turn starts a new reader at the column of the next field, so one bad field does not
    // lose those after it. With w = 16 and the third of five fields bad, out[2] becomes 0, done
    // moves to 3 and reading resumes at offset 48.
    while (done < n) {
        const std::size_t from = std::size_t(done) * std::size_t(w);
        base::FormattedReader reader(layout, from < line.size() ? line.substr(from) : std::string_view{});
        for (; done < n; ++done) {
            T v{};
            if (reader.read(v) != 0) break;
            out[done] = v;
        }
        if (done < n) {
            out[done] = T{};
            Set_FacilityData_Error(std::string(" A bad number has been found in Block ") + kind + "-Type, line " +
                      std::to_string(line_number));
            ++done;
        }
    }
}

// The ten header integers of the block whose marker is first_line.
std::array<int, 10> header_values(const std::vector<std::string>& lines, int first_line, char kind) {
    std::array<int, 10> h{};
    read_fields(line_at(lines, first_line + 1), layout_of(HEADER_LAYOUT), 8, 10, h.data(), kind, first_line + 1);
    return h;
}

// Common entry of a block reader: clears the flag and the texts; false when first_line is no
// marker of the kind.
bool block_entry(const std::vector<std::string>& lines, int first_line, int kind) {
    // The texts are shared by all seven readers, so each call drops those of the block before,
    // also when it then fails on the marker.
    FacilityData_Error = false;
    N_Block_Texts = 0;
    Block_Texts = {};
    if (marker_kind(line_at(lines, first_line)) != kind) {
        Set_FacilityData_Error(std::string(" A bad Block ") + BLOCK_KINDS[kind - 1].letter + "-Type has been found");
        return false;
    }
    return true;
}

// Text lines 1..t of a block. With a last line given, a line beyond it stops the copy with
// the message; without, a line beyond the file stays blank.
void copy_texts(const std::vector<std::string>& lines, int first_line, int t, int last_line, const char* message) {
    // Holds the announced count even when fewer lines can be copied, so Block_Texts.size() and not
    // this number bounds an access.
    N_Block_Texts = t;
    if (t <= 0) return;
    const long long available = std::max<long long>(0, (long long)lines.size() - first_line - 1);
    // Sized by the lines left after marker and header, not by the announced count alone. A header
    // announcing a million texts in a file with 20 lines left gives 20 entries.
    Block_Texts.assign(std::size_t(std::min<long long>(t, std::max<long long>(available, 0))), std::string(80, ' '));
    for (int i = 1; i <= t; ++i) {
        const int l = first_line + 1 + i;
        if (message && l > last_line) {
            Set_FacilityData_Error(message);
            return;
        }
        if (std::size_t(i) > Block_Texts.size()) return;
        Block_Texts[std::size_t(i - 1)] = text_line(line_at(lines, l));
    }
}

// The data lines of an F, I or J block: n values, k to a line, the block's last line holding
// the remainder. A data part shorter than the count needs reports it.
template <class T>
void read_values(const std::vector<std::string>& lines, int first_line, int last_line, int t, int n, int kind,
                 std::vector<T>& values) {
    const Block_Kind& b = BLOCK_KINDS[kind - 1];
    const int d = first_line + std::max(t, 0) + 2;
    const int last = std::min<long long>(last_line, (long long)lines.size());
    const long long nlines = std::max<long long>(0, (long long)last - d + 1);
    // Lines needed, rounded up, and the values on the last of them. For 12 reals at five to a
    // line, need is 3 and r is 2; for 10 reals, need is 2 and r is 5, a full line. This holds for
    // n of at least 1, which the callers check.
    const long long need = (n + b.per_line - 1) / b.per_line;
    const int r = n - b.per_line * int(need - 1);
    // The announced count is capped by what the present lines can hold: 1000 reals announced over
    // three lines give 15 entries.
    values.assign(std::size_t(std::min<long long>(n, nlines * b.per_line)), T{});
    const base::FormatLayout& layout = layout_of(b.layout);
    int pos = 0;
    for (int l = d; l <= last && pos < n; ++l) {
        const int cnt = std::min(l == last_line ? r : b.per_line, n - pos);
        read_fields(line_at(lines, l), layout, b.width, cnt, values.data() + pos, b.letter, l);
        pos += cnt;
    }
    bool short_data = nlines < need;
    if (!short_data) {
        const int l = d + int(need) - 1;
        // The last needed line must reach at least the first column of its last field. With r = 2
        // and width 16, a trimmed length below 17 means that the second value is absent.
        short_data = base::len_trim(line_at(lines, l)) < (r - 1) * b.width + 1;
    }
    if (short_data) Set_FacilityData_Error(std::string(" The Block ") + b.letter + "-Type has fewer values than announced");
}

}  // namespace

// Reading past the stored values gives 0, which matters because N_Block_Reals can be larger than
// Block_Reals when the data part is short.
float Block_Real(int k) { return k >= 1 && std::size_t(k) <= Block_Reals.size() ? Block_Reals[std::size_t(k - 1)] : 0.0f; }
int Block_Int(int k) { return k >= 1 && std::size_t(k) <= Block_Ints.size() ? Block_Ints[std::size_t(k - 1)] : 0; }

// First (e = 1) or last (e = 2) line of the n-th block of kind k. A result of 0 means no such
// block, also when n is within C but above the count of that kind.
int Block_Line(int k, int n, int e) {
    if (!Block_Positions.Allocated || k < 1 || k > 7 || n < 1 || n > Block_Positions.C || e < 1 || e > 2) return 0;
    return Block_Positions.at(k, n, e);
}

void Count_Block_Markers(const std::vector<std::string>& Lines, int N_Lines) {
    Block_Counts = {};
    const int n = std::min<long long>(N_Lines, (long long)Lines.size());
    for (int j = 1; j <= n; ++j)
        if (const int k = marker_kind(Lines[std::size_t(j - 1)])) ++Block_Counts[std::size_t(k - 1)];
}

// Needs Count_Block_Markers to have run on the same lines, since Block_Counts sizes the table and
// bounds the search for each kind.
void Locate_Blocks(const std::vector<std::string>& Lines, int N_Lines) {
    Block_Positions = {};
    // All kinds share the largest count as their second dimension. With one R block and three F
    // blocks each kind gets three slots, and the unused ones stay 0.
    const int c = *std::max_element(Block_Counts.begin(), Block_Counts.end());
    if (c <= 0) return;
    Block_Positions.Allocated = true;
    Block_Positions.C = c;
    Block_Positions.Data.assign(std::size_t(7) * std::size_t(c) * 2, 0);
    const int n_lines = std::min<long long>(N_Lines, (long long)Lines.size());
    std::vector<unsigned char> kinds(std::size_t(std::max(n_lines, 0)));
    // Classified once here, because the lines are walked again for each kind present.
    for (int j = 1; j <= n_lines; ++j) kinds[std::size_t(j - 1)] = (unsigned char)marker_kind(Lines[std::size_t(j - 1)]);
    for (int k = 1; k <= 7; ++k) {
        const int count = Block_Counts[std::size_t(k - 1)];
        if (count <= 0) continue;
        int n = 1;
        bool open = false;
        for (int j = 1; j <= n_lines; ++j) {
            const int mk = kinds[std::size_t(j - 1)];
            if (!open) {
                if (mk == k) {
                    Block_Positions.at(k, n, 1) = j;
                    open = true;
                }
            } else if (mk != 0) {
                Block_Positions.at(k, n, 2) = j - 1;
                open = false;
                // Stops before n can pass the count and index beyond the table.
                if (n >= count) break;
                ++n;
                // The closing marker may itself open the next block of this kind; without this
                // test, every second one of adjacent blocks would be missed.
                if (mk == k) {
                    Block_Positions.at(k, n, 1) = j;
                    open = true;
                }
            }
        }
        for (int m = 1; m <= count; ++m) {
            // Only the block still open at the end of the lines has a start without an end, so one
            // match is enough. It runs to N_Lines.
            if (Block_Positions.at(k, m, 1) != 0 && Block_Positions.at(k, m, 2) == 0) {
                Block_Positions.at(k, m, 2) = N_Lines;
                break;
            }
        }
    }
}

void Read_Block_R(const std::vector<std::string>& Lines, int First_Line, int Last_Line, int& Numor,
                  int& R_Third_Value) {
    Numor = R_Third_Value = 0;
    if (!block_entry(Lines, First_Line, 1)) return;
    const auto h = header_values(Lines, First_Line, 'R');
    Numor = h[0];
    R_Third_Value = h[2];
    copy_texts(Lines, First_Line, h[1], Last_Line, "  Impossible to read a line for this block!");
}

void Read_Block_A(const std::vector<std::string>& Lines, int First_Line, int Last_Line, int& N_Chars,
                  std::string& Text, std::size_t text_length) {
    N_Chars = 0;
    Text.assign(text_length, ' ');
    if (!block_entry(Lines, First_Line, 2)) return;
    const auto h = header_values(Lines, First_Line, 'A');
    N_Chars = h[0];
    const int t = h[1];
    copy_texts(Lines, First_Line, t, Last_Line, " Impossible to read a line for this block!");
    if (N_Chars < 1) return;
    // Rounded up to lines of 80 characters: 80 characters take one line, 81 take two.
    const int n_data = (N_Chars + 79) / 80;
    for (int i = 1; i <= n_data; ++i) {
        const long long l = (long long)First_Line + std::max(t, 0) + 1 + i;
        // A full text without trailing blanks takes nothing more.
        if (l > (long long)Lines.size() || base::len_trim(Text) == int(text_length)) break;
        std::string joined = base::trim(Text);
        joined += text_line(Lines[std::size_t(l - 1)]);
        joined += '\n';
        // Text is brought back to text_length after each line, so whatever does not fit is dropped
        // and N_Chars may exceed what Text holds.
        Text = base::pad(base::cut(joined, text_length), text_length);
    }
}

void Read_Block_S(const std::vector<std::string>& Lines, int First_Line, int Last_Line, int& S_Value_1,
                  int& S_Value_2, int& S_Value_3, int& S_Value_4, int& S_Value_6) {
    S_Value_1 = S_Value_2 = S_Value_3 = S_Value_4 = S_Value_6 = 0;
    if (!block_entry(Lines, First_Line, 3)) return;
    const auto h = header_values(Lines, First_Line, 'S');
    S_Value_1 = h[0];
    S_Value_2 = h[1];
    S_Value_3 = h[2];
    S_Value_4 = h[3];
    S_Value_6 = h[5];
    // The fifth header value is the text count here, which is why no S_Value_5 is handed out.
    copy_texts(Lines, First_Line, h[4], Last_Line, " Impossible to read a line for this block!");
}

void Read_Block_F(const std::vector<std::string>& Lines, int First_Line, int Last_Line) {
    // Cleared before the marker check, so a failed call leaves no values from an earlier block.
    N_Block_Reals = 0;
    Block_Reals = {};
    if (!block_entry(Lines, First_Line, 4)) return;
    const auto h = header_values(Lines, First_Line, 'F');
    copy_texts(Lines, First_Line, h[1], Last_Line, nullptr);
    N_Block_Reals = h[0];
    if (h[0] > 0) read_values(Lines, First_Line, Last_Line, h[1], h[0], 4, Block_Reals);
}

namespace {
void read_int_block(const std::vector<std::string>& Lines, int First_Line, int Last_Line, int kind) {
    N_Block_Ints = 0;
    Block_Ints = {};
    if (!block_entry(Lines, First_Line, kind)) return;
    const auto h = header_values(Lines, First_Line, BLOCK_KINDS[kind - 1].letter);
    copy_texts(Lines, First_Line, h[1], Last_Line, nullptr);
    N_Block_Ints = h[0];
    if (h[0] > 0) read_values(Lines, First_Line, Last_Line, h[1], h[0], kind, Block_Ints);
}
}  // namespace

void Read_Block_I(const std::vector<std::string>& Lines, int First_Line, int Last_Line) {
    read_int_block(Lines, First_Line, Last_Line, 5);
}

void Read_Block_J(const std::vector<std::string>& Lines, int First_Line, int Last_Line) {
    read_int_block(Lines, First_Line, Last_Line, 6);
}

void Read_Block_V(const std::vector<std::string>& Lines, int First_Line, int Last_Line) {
    if (!block_entry(Lines, First_Line, 7)) return;
    const int last = std::min<long long>(Last_Line, (long long)Lines.size());
    N_Block_Texts = Last_Line - First_Line;
    if (N_Block_Texts <= 0) return;
    Block_Texts.assign(std::size_t(std::max(0, last - First_Line)), std::string(80, ' '));
    for (int l = First_Line + 1; l <= last; ++l) Block_Texts[std::size_t(l - First_Line - 1)] = text_line(Lines[std::size_t(l - 1)]);
}

}  // namespace FacilityData_Tools
