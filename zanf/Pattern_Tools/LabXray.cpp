// The readers of laboratory X-ray exports chosen by extension under one mode: CSV, UDF, JCAMP.
#include <array>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/Pattern_Tools.h"
#include "zanf/Pattern_Tools/Reading.h"

namespace Pattern_Tools {

namespace {

// Reads one line cut to width columns; false at the end of the file or on a bad read.
bool next_line(int unit, std::string_view& line, std::size_t width) {
    if (base::read_line_view(unit, line) != 0) return false;
    if (line.size() > width) line = line.substr(0, width);
    return true;
}

// The value text of a key line: from the column value_col (1-based) to the last non-blank.
std::string_view value_text(std::string_view line, std::size_t value_col) {
    const std::size_t last = static_cast<std::size_t>(base::len_trim(line));
    // A line that ends before the value column has no value; without this test the start could lie
    // past the end of the view. For "No. of points,4501" the column is 15 and the result "4501".
    if (last < value_col) return {};
    return line.substr(value_col - 1, last - value_col + 1);
}

// Free-form values, each stored only when it reads; an earlier value of the text stands.
template <class T>
bool take(base::FreeReader& r, T& field) {
    // The temporary keeps a failed read from touching the field, so presets and values from
    // earlier lines survive.
    T v{};
    if (r.read(v) != 0) return false;
    field = v;
    return true;
}

// Ties a row of the key table to its case in Read_CSV_Profile; a new key needs both.
enum class CsvKey { Title, Alpha1, Alpha2, Ratio, Range, Step, Points, Scan };
struct CsvRow {
    std::string_view key;
    CsvKey what;
};
// The value of a numeric key begins after the key and its separator.
constexpr std::array<CsvRow, 8> kCsvKeys = {{
    {"Title 1", CsvKey::Title},
    {"K-Alpha1 wavelength", CsvKey::Alpha1},
    {"K-Alpha2 wavelength", CsvKey::Alpha2},
    {"Ratio K-Alpha2/K-Alpha1", CsvKey::Ratio},
    {"Data angle range", CsvKey::Range},
    {"Scan step size", CsvKey::Step},
    {"No. of points", CsvKey::Points},
    {"[Scan points]", CsvKey::Scan},
}};

constexpr std::size_t kCsvWidth = 180;
constexpr const char* kCsvEnd = " Error reading a profile CSV-DATA file: end of file";
constexpr const char* kCsvCount = " Error in (Csv)Intensity file, Number of points negative or zero!";

// One point: "x,y" (the intensity from the text after the first comma) or "x y".
bool read_csv_point(std::string_view line, float& x, float& y) {
    // Splitting at the comma gives each number its own reader: "10.02,350" yields 10.02 and 350,
    // and a bad abscissa stops before the intensity is tried.
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
        base::FreeReader r(line, base::FreeReader::InPlace{});
        return take(r, x) && take(r, y);
    }
    base::FreeReader rx(line.substr(0, comma), base::FreeReader::InPlace{});
    if (!take(rx, x)) return false;
    base::FreeReader ry(line.substr(comma + 1), base::FreeReader::InPlace{});
    return take(ry, y);
}

// Ties the rows of the key table to the cases of Read_UDF_Profile. Raw carries no value and only
// ends the header.
enum class UdfKey { Alpha1, Alpha2, Ratio, Range, Step, Raw };
struct UdfRow {
    std::string_view key;
    std::size_t value_col;  // 1-based; the value ends two columns before the line's last
    UdfKey what;
};
// The wavelengths stand in column 23, ten columns past their key's comma.
constexpr std::array<UdfRow, 6> kUdfKeys = {{
    {"LabdaAlpha1,", 23, UdfKey::Alpha1},
    {"LabdaAlpha2,", 23, UdfKey::Alpha2},
    {"RatioAlpha21,", 14, UdfKey::Ratio},
    {"DataAngleRange,", 16, UdfKey::Range},
    {"ScanStepSize,", 14, UdfKey::Step},
    {"RawScan", 0, UdfKey::Raw},
}};

constexpr std::size_t kUdfWidth = 132;
constexpr const char* kUdfEnd = " Error reading a profile UDF-DATA file: end of file";
// Eight counts of eight columns, each but the last followed by a column that is skipped.
constexpr std::string_view kUdfData = "(8(F8.0,1X))";

// Columns value_col to L - 2, L the last non-blank column.
std::string_view udf_value(std::string_view line, std::size_t value_col) {
    // The last two non-blank columns are dropped: "ScanStepSize,0.020,/" has 20 columns, so
    // columns 14 to 18 give "0.020". The arithmetic is signed because a blank line makes the
    // result -2.
    const int last = base::len_trim(line) - 2;
    if (last < static_cast<int>(value_col)) return {};
    return line.substr(value_col - 1, static_cast<std::size_t>(last) - value_col + 1);
}

// The outcome is ignored on purpose of the header rules: an absent or unreadable value leaves the
// field alone and reading goes on, unlike take_required.
template <class T>
void take_text(std::string_view text, T& field) {
    base::FreeReader r(text, base::FreeReader::InPlace{});
    take(r, field);
}

// Ties the rows of the key table to the cases of Read_JCAMP_Profile, where Data reads the whole
// block of points.
enum class JcpKey { Alpha1, Alpha2, Ratio, First, Last, Delta, Points, Data };
struct JcpRow {
    std::string_view key;
    JcpKey what;
};
// The keys include their equals sign where the value follows it, so the value starts right behind
// the key. They are compared as exact prefixes, blanks and capitals included.
constexpr std::array<JcpRow, 8> kJcpKeys = {{
    {"##$WAVELENGTH ALPHA1=", JcpKey::Alpha1},
    {"##$WAVELENGTH ALPHA2=", JcpKey::Alpha2},
    {"##$INTENSITY RATIO ALPHA2/ALPHA1=", JcpKey::Ratio},
    {"## FIRSTX=", JcpKey::First},
    {"## LASTX=", JcpKey::Last},
    {"## DELTAX=", JcpKey::Delta},
    {"## NPOINTS=", JcpKey::Points},
    {"## XYDATA= X++<Y..Y>", JcpKey::Data},
}};
// Kept out of the table because it ends the header loop itself and is tested before the other
// keys.
constexpr std::string_view kJcpEndKey = "## END=";
constexpr std::size_t kJcpWidth = 132;
constexpr const char* kJcpEnd = " Error reading a profile JCP-DATA file: end of file";
// One abscissa and five intensities, three implied decimals each.
constexpr std::string_view kJcpData = "(F9.3,1X,5F11.3)";

// False reports a missing or unreadable value, on which Read_JCAMP_Profile gives up. The field
// keeps its former value in that case.
template <class T>
bool take_required(std::string_view text, T& field) {
    base::FreeReader r(base::trim_view(text), base::FreeReader::InPlace{});
    return take(r, field);
}

}  // namespace

// Keys are handled as their lines come, and the data block is read from inside the same loop,
// which then continues to the end key. NPOINTS and DELTAX must therefore stand before XYDATA: the
// first sizes the arrays and the second spaces the abscissae within a line.
void Read_JCAMP_Profile(int unit, Pattern_Record& p) {
    Clear_Pattern_Error();
    p.Fixed_Step = false;
    p.TSample = p.TSetting = p.Scale_Factor = p.Monitor = 0.0f;

    // The count the arrays were made for: a later NPOINTS line does not resize them.
    int made = 0;
    bool data_read = false;
    std::string_view line;
    for (bool first = true;; first = false) {
        if (!next_line(unit, line, kJcpWidth)) {
            detail::set_pattern_error(kJcpEnd);
            return;
        }
        // The first line is the title, yet it still goes through the key tests below.
        if (first) p.Title = base::trim(line);
        if (base::starts_with(line, kJcpEndKey)) break;
        for (const JcpRow& row : kJcpKeys) {
            if (!base::starts_with(line, row.key)) continue;
            const std::string_view v = line.substr(row.key.size());
            bool ok = true;
            switch (row.what) {
            case JcpKey::Alpha1: ok = take_required(v, p.Wave_Constants[0]); break;
            case JcpKey::Alpha2: ok = take_required(v, p.Wave_Constants[1]); break;
            case JcpKey::Ratio: ok = take_required(v, p.Wave_Constants[2]); break;
            case JcpKey::First: ok = take_required(v, p.Xmin); break;
            case JcpKey::Last: ok = take_required(v, p.Xmax); break;
            case JcpKey::Delta: ok = take_required(v, p.Step); break;
            // A count below 1 is refused where it is read, so it never reaches Make_Pattern from
            // this line.
            case JcpKey::Points: ok = take_required(v, p.Npoints) && p.Npoints >= 1; break;
            case JcpKey::Data: {
                Make_Pattern(p);
                if (Pattern_Error) return;  // no arrays to read into
                made = p.Npoints;
                for (int k = 0; k < made; k += 5) {
                    float v6[6] = {0, 0, 0, 0, 0, 0};
                    // Six fields are asked for even on the last line, although fewer of them may
                    // be stored.
                    if (!next_line(unit, line, kJcpWidth) || detail::read_fixed_line(line, kJcpData, v6, 6) != 0) {
                        detail::set_pattern_error(kJcpEnd);
                        return;
                    }
                    // For 12 points the lines start at k = 0, 5 and 10, and the last one supplies
                    // only 2.
                    const int count = std::min(5, made - k);
                    for (int m = 0; m < count; ++m) {
                        const std::size_t u = static_cast<std::size_t>(k + m);
                        p.Y[u] = v6[1 + m];
                        // A line prints only its first abscissa. With 10.0 printed and a step of
                        // 0.02, the fourth intensity stands at 10.06. Starting again from each
                        // printed value keeps rounding errors within one line.
                        p.X[u] = m == 0 ? v6[0] : v6[0] + static_cast<float>(m) * p.Step;
                    }
                }
                data_read = true;
                break;
            }
            }
            if (!ok) {
                detail::set_pattern_error(kJcpEnd);
                return;
            }
            break;
        }
    }
    // The end key can come before any data block, in which case no arrays were made or filled.
    if (!data_read) {
        detail::set_pattern_error(kJcpEnd);
        return;
    }
    // A count read after the data block would disagree with the arrays, so the count they were
    // filled with is put back.
    p.Npoints = made;
    // The format brings no deviations, so the magnitude of the intensity serves as the variance.
    for (int k = 0; k < made; ++k) p.Sigma[static_cast<std::size_t>(k)] = std::fabs(p.Y[static_cast<std::size_t>(k)]);
    detail::set_y_range(p);
}

// Header lines are matched against the key table until RawScan, and the intensities start on the
// next line. Abscissae are not in the file but computed from start and step. The range line has to
// precede the step line, because the point count is worked out as soon as the step is known.
void Read_UDF_Profile(int unit, Pattern_Record& p) {
    Clear_Pattern_Error();
    p.TSample = p.TSetting = p.Scale_Factor = p.Monitor = 0.0f;
    p.Fixed_Step = true;

    std::string_view line;
    for (bool first = true, raw = false; !raw; first = false) {
        if (!next_line(unit, line, kUdfWidth)) {
            detail::set_pattern_error(kUdfEnd);
            return;
        }
        if (first) p.Title = base::trim(line);
        for (const UdfRow& row : kUdfKeys) {
            if (!base::starts_with(line, row.key)) continue;
            // The RawScan row has column 0 and no value; calling udf_value with it would make the
            // start column wrap below zero.
            const std::string_view v = row.value_col ? udf_value(line, row.value_col) : std::string_view{};
            switch (row.what) {
            case UdfKey::Alpha1: take_text(v, p.Wave_Constants[0]); break;
            case UdfKey::Alpha2: take_text(v, p.Wave_Constants[1]); break;
            case UdfKey::Ratio: take_text(v, p.Wave_Constants[2]); break;
            case UdfKey::Range: {
                const std::size_t comma = v.find(',');
                // "10.0,80.0" sets both ends. Without a comma the text is taken as the upper end
                // and Xmin stays as it was.
                if (comma == std::string_view::npos) {
                    take_text(v, p.Xmax);
                } else {
                    take_text(v.substr(0, comma), p.Xmin);
                    take_text(v.substr(comma + 1), p.Xmax);
                }
                break;
            }
            case UdfKey::Step: {
                take_text(v, p.Step);
                // The added 1.2 lets a quotient of n + 0.8 or more count one point more.
                const float q = (p.Xmax - p.Xmin) / p.Step + 1.2f;
                // From 10 to 80 by 0.02 the quotient is 3500, which gives 3501.2 and so 3501
                // points, both ends included.
                p.Npoints = detail::trunc_count_of(q);
                if (p.Npoints < 1) {
                    detail::set_pattern_error(kUdfEnd);
                    return;
                }
                break;
            }
            case UdfKey::Raw: raw = true; break;
            }
            break;
        }
    }
    Make_Pattern(p);
    // A failed Make_Pattern sets n to 0 instead of returning, so the loops below touch no array
    // and the empty range is still set.
    const int n = Pattern_Error ? 0 : p.Npoints;
    for (int k = 0; k < n; k += 8) {
        // The last line may hold fewer than eight values: 3501 points leave 5 for it.
        const int count = std::min(8, n - k);
        // Data lines are not cut to the header width; the fixed format alone decides which columns
        // count.
        if (!next_line(unit, line, std::string_view::npos) ||
            detail::read_fixed_line(line, kUdfData, p.Y.data() + k, count) != 0) {
            detail::set_pattern_error(kUdfEnd);
            return;
        }
    }
    for (int i = 0; i < n; ++i) {
        const std::size_t u = static_cast<std::size_t>(i);
        p.Sigma[u] = std::fabs(p.Y[u]);
        p.X[u] = p.Xmin + static_cast<float>(i) * p.Step;
    }
    if (n > 0) {
        detail::set_y_range(p);
    } else {
        // An empty pattern gets an inverted range, Ymin above Ymax, the usual starting state of a
        // search for extremes.
        p.Ymin = std::numeric_limits<float>::max();
        p.Ymax = -std::numeric_limits<float>::max();
    }
}

// Header keys may come in any order up to "[Scan points]"; the line of column titles is then
// dropped and the points follow, one a line. The stated count only sizes the arrays and limits the
// reading, and the record ends with the number of points really read.
void Read_CSV_Profile(int unit, Pattern_Record& p) {
    Clear_Pattern_Error();
    p.Fixed_Step = false;
    p.TSample = p.TSetting = p.Scale_Factor = p.Monitor = 0.0f;

    std::string_view line;
    for (bool scan = false; !scan;) {
        if (!next_line(unit, line, kCsvWidth)) {
            detail::set_pattern_error(kCsvEnd);
            return;
        }
        for (const CsvRow& row : kCsvKeys) {
            if (!base::starts_with(line, row.key)) continue;
            const std::string_view v = value_text(line, row.key.size() + 2);
            base::FreeReader r(v, base::FreeReader::InPlace{});
            switch (row.what) {
            case CsvKey::Title: p.Title = base::trim(line.substr(row.key.size())); break;
            case CsvKey::Alpha1: take(r, p.Wave_Constants[0]); break;
            case CsvKey::Alpha2: take(r, p.Wave_Constants[1]); break;
            case CsvKey::Ratio: take(r, p.Wave_Constants[2]); break;
            case CsvKey::Range:
                // The upper end is tried only after the lower one has been read, so it cannot take
                // the first number's place.
                if (take(r, p.Xmin)) take(r, p.Xmax);
                break;
            case CsvKey::Step: take(r, p.Step); break;
            case CsvKey::Points: take(r, p.Npoints); break;
            case CsvKey::Scan: scan = true; break;
            }
            break;
        }
    }
    if (!next_line(unit, line, kCsvWidth)) {  // the column titles
        detail::set_pattern_error(kCsvEnd);
        return;
    }
    // The count is tested after the header rather than at its key, so a file without a readable
    // count is caught here too when the record held none before.
    if (p.Npoints < 1) {
        detail::set_pattern_error(kCsvCount);
        return;
    }
    Make_Pattern(p);
    if (Pattern_Error) return;

    // Only the points read count: a file shorter than its header ends the pattern there.
    const int n = p.Npoints;
    int read = 0;
    // The count is tested first, so no line beyond the last expected point is consumed.
    while (read < n && next_line(unit, line, kCsvWidth)) {
        const std::size_t i = static_cast<std::size_t>(read);
        if (!read_csv_point(line, p.X[i], p.Y[i])) {
            p.X[i] = p.Y[i] = 0.0f;  // the point that failed is not kept
            break;
        }
        p.Sigma[i] = std::fabs(p.Y[i]);
        ++read;
    }
    // A first point that fails to read leaves nothing to keep, and this is reported as a bad
    // count.
    if (read == 0) {
        detail::set_pattern_error(kCsvCount);
        return;
    }
    // Only the points read are checked, since the rest of the arrays holds no data from the file.
    // Abscissae that do not increase end the call before the count is updated.
    if (!detail::abscissae_increase(p.X.data(), static_cast<std::size_t>(read))) return;
    // The count is reduced before the intensity range is set, so the record already describes the
    // shortened pattern.
    p.Npoints = read;
    detail::set_y_range(p);
}

}  // namespace Pattern_Tools
