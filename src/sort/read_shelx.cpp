// The SHELX branch of the reflection reader: fixed columns by the layout HKL_FORMAT, free
// format or semifree format, and the copy "_SX.hkl" of a file read in free form or scaled.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "base/Fields.h"
#include "base/FormatRead.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/sort.h"
#include "src/sort/read_shared.h"
#include "src/write_debug.h"

namespace {

constexpr int HKL_UNIT = 12;
constexpr int COPY_UNIT = 31;

using REFLECTION_READER::SAY_UNREADABLE_LINE;

using REFLECTION_READER::FreeNumbers;

// How many fields the layout text holds when it is one of the usual spellings (three I4, two
// F8.2, the batch I4, six F8.5 cosines); 0 otherwise: any other text, even an equivalent
// one, goes to the general reader.
int plain_layout_fields(std::string_view text) {
    const std::string t = base::to_upper(base::trim(text));
    if (t == "(3I4,2F8.2)") return 5;
    if (t == "(3I4,2F8.2,I4)") return 6;
    if (t == "(3I4,2F8.2,I4,6F8.5)") return 12;
    return 0;
}

// The first n fields (5, 6 or 12) of a line of the usual layouts, decoded directly. False,
// with nothing stored, when a field holds a form the quick fields leave to the general
// reader (a tab, a CR, an exponent, a letter, too many digits): that reader then reads the
// line, with the same result wherever this one succeeds.
// (Flattened: the quick fields are then specialised for their fixed columns.)
[[gnu::flatten]] bool read_plain_line(std::string_view line, int n, int& h, int& k, int& l, float& f2, float& sig,
                                      int& code, std::array<float, 6>& cosines) {
    using REFLECTION_READER::quick_int_field, REFLECTION_READER::quick_real_field;
    int hh = 0, kk = 0, ll = 0, cc = 0;
    float ff = 0.0f, ss = 0.0f;
    std::array<float, 6> cos{};
    if (!quick_int_field(line, 0, 4, hh) || !quick_int_field(line, 4, 4, kk) || !quick_int_field(line, 8, 4, ll) ||
        !quick_real_field(line, 12, 8, 2, ff) || !quick_real_field(line, 20, 8, 2, ss))
        return false;
    if (n >= 6 && !quick_int_field(line, 28, 4, cc)) return false;
    // A line that ends before the cosines' columns leaves them blank, each 0: set whole
    // below, not field by field.
    const bool no_cosine_columns = line.size() <= 32;
    if (n == 12 && !no_cosine_columns)
        for (std::size_t c = 0; c < 6; ++c)
            if (!quick_real_field(line, 32 + 8 * c, 8, 5, cos[c])) return false;
    h = hh;
    k = kk;
    l = ll;
    f2 = ff;
    sig = ss;
    if (n >= 6) code = cc;
    if (n == 12) {
        if (no_cosine_columns) cosines = {};
        else cosines = cos;
    }
    return true;
}

// Reads the whole lines of the usual layouts (n fields: 5, 6 or 12) at the start of the
// buffered text, as far as each is an ordinary reflection that CHECK_HKL_RUN takes (see
// there): h, k, l, F2 and sigma, and the batch and cosine columns blank or beyond the line
// (a code 0 written as such is taken too), decoded in one loop for a run of lines, then
// stored in one. Stops before the first line that is anything else (a field of another
// form, a line short of the five columns, a code or cosines given, the 0 0 0 end, an
// intensity or sigma that a check changes or reports, no room left), which the line-by-line
// read then takes. The bytes of the lines taken.
std::size_t read_plain_run(std::string_view text, int n_fields, long long& lines) {
    using namespace GLOBAL_VARIABLES;
    using REFLECTION_READER::quick_int_field4, REFLECTION_READER::quick_real_field8;
    constexpr std::size_t RUN = 512;
    constexpr std::size_t FIELDS = 28;  // 3I4, 2F8.2
    const long long room = static_cast<long long>(Max_ref) - HKL_MODULE::N_REF;
    const std::size_t most = room <= 0 ? 0 : std::min<std::size_t>(RUN, static_cast<std::size_t>(room));
    // The longest line whose batch and cosine columns read as 0 without being looked at.
    const std::size_t plain_end = n_fields == 5 ? std::string_view::npos : FIELDS;
    std::array<int, RUN> h, k, l;
    std::array<float, RUN> f2, sig;
    const char* p = text.data();
    const char* const end = p + text.size();
    std::size_t n = 0;
    while (n < most && p < end) {
        // Every line of the text ends with its line end; the usual one at column 29.
        const char* nl = end - p > static_cast<std::ptrdiff_t>(FIELDS) && p[FIELDS] == '\n'
                             ? p + FIELDS
                             : static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (nl == nullptr) break;
        std::size_t len = static_cast<std::size_t>(nl - p);
        if (len > 0 && p[len - 1] == '\r') --len;
        if (len < FIELDS || !quick_int_field4(p, h[n]) || !quick_int_field4(p + 4, k[n]) ||
            !quick_int_field4(p + 8, l[n]) || !quick_real_field8(p + 12, 2, f2[n]) ||
            !quick_real_field8(p + 20, 2, sig[n]))
            break;
        if (len > plain_end) {
            // A batch column of 0 (or blanks), and nothing after it.
            int code = 0;
            if (len != FIELDS + 4 || !quick_int_field4(p + FIELDS, code) || code != 0) break;
        }
        if ((h[n] == 0 && k[n] == 0 && l[n] == 0) || !(f2[n] >= 0.00001f) || !(sig[n] >= 0.01f)) break;
        ++n;
        p = nl + 1;
    }
    if (n == 0) return 0;
    lines += static_cast<long long>(n);
    REFLECTION_READER::CHECK_HKL_RUN(n, h.data(), k.data(), l.data(), f2.data(), sig.data());
    // The cosines of the last line read, as the line-by-line read leaves them.
    if (n_fields == 12) REFLECTION_READER::COS_DIR_ = {};
    return static_cast<std::size_t>(p - text.data());
}

// One reflection of a line read by the layout (the plain layouts, or semifree: fixed 3I4 for
// the indices and free format for F2 and sigma after column 12), the layout going on to the
// next records of the file when it runs out of fields. The status: 0, > 0 for a field that
// does not decode, < 0 for the end of the file inside the record (which ends the data as the
// end of the file does). A semifree line whose indices are 0 0 0 (a blank line) is the end
// of the data: 0, with the indices 0 0 0.
int decode_record(const base::FormatLayout& layout, std::string_view line,
                  const std::function<bool(std::string_view&)>& next_record, int fields, int& h, int& k, int& l,
                  float& f2, float& sig, int& code, std::array<float, 6>& cosines) {
    using GLOBAL_VARIABLES::SEMIFREE_FORMAT;
    base::FormattedReader r(layout, line, next_record);
    int status = 0;
    if (SEMIFREE_FORMAT) {
        r.read(h);
        r.read(k);
        status = r.read(l);
        if (status != 0) return 1;
        if (h == 0 && k == 0 && l == 0) return 0;
        base::FreeReader rest(line.size() > 12 ? line.substr(12) : "");
        rest.read(f2);
        status = rest.read(sig);
        return status < 0 || rest.ended_by_slash() ? 1 : status;
    }
    r.read(h);
    r.read(k);
    r.read(l);
    r.read(f2);
    status = r.read(sig);
    if (fields >= 6) status = r.read(code);
    if (fields == 12)
        for (float& c : cosines) status = r.read(c);
    return status;
}

// The columns of the first line: its words, or, in the fixed columns of the SHELX layout
// (3I4,2F8.2,I4,6F8.5), the fields that hold text when there are more of them: an F2 of 10,000
// or more fills its eight columns and touches the index before it, a word of its own all the
// same, so that the batch column after it is still read.
int first_line_columns(std::string_view line) {
    using namespace GLOBAL_VARIABLES;
    int words = 0;
    MACROS_MODULE::GET_NB_COL(line, words);
    if (FREE_FORMAT || SEMIFREE_FORMAT || base::to_upper(base::cut(HKL_FORMAT, 11)) != "(3I4,2F8.2)") return words;
    // A line end's CR or a tab after the last field is no field.
    line = line.substr(0, line.find_last_not_of(" \t\r") + 1);
    static constexpr std::array<std::size_t, 12> widths{4, 4, 4, 8, 8, 4, 8, 8, 8, 8, 8, 8};
    int fields = 0;
    std::size_t at = 0;
    for (std::size_t k = 0; k < widths.size() && at < line.size(); at += widths[k++])
        if (!base::is_blank(line.substr(at, widths[k]))) fields = static_cast<int>(k) + 1;
    return std::max(words, fields);
}

// The layout of the lines from the first one's columns: the plain layout keeps its decimals
// when the batch column, or the batch and the cosines, follow (HKL_FORMAT is set so).
void layout_from_columns(int NB_COL) {
    using namespace GLOBAL_VARIABLES;
    if (base::to_upper(base::cut(HKL_FORMAT, 11)) == "(3I4,2F8.2)") {
        if (NB_COL == 6) HKL_FORMAT = "(3I4,2F8.2,I4)";
        else if (NB_COL == 12) HKL_FORMAT = DEFAULT_HKL_FORMAT;
    }
}

// The layout compiled for the reading mode; nullptr when it cannot be used.
const base::FormatLayout* reading_layout() {
    using namespace GLOBAL_VARIABLES;
    int status = 0;
    return base::compile_layout(SEMIFREE_FORMAT ? std::string_view("(3I4)") : std::string_view(base::trim(HKL_FORMAT)),
                                status);
}

int fields_of_columns(int NB_COL) { return NB_COL == 5 ? 5 : NB_COL == 6 ? 6 : 12; }

bool write_copy(float max_f2) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    HKL_OUT_FILE = REFLECTION_OUTPUT_NAME(HKL_FILE, "_SX.hkl");
    // Written whole: it takes its name at the close that READ_AND_SORT_HKL checks.
    if (base::open_unit(COPY_UNIT, HKL_OUT_FILE, base::OpenMode::Whole) != 0) {
        IO_MODULE::REFUSE_FRAMED("  !! Unable to create the file " + HKL_OUT_FILE + " !!");
        return false;
    }
    if (!MULT_F2) MULT_F2_FACTOR = 1.0f;
    // A largest intensity of zero or below gives no usable normalisation factor.
    if (NORM_F2) MULT_F2_FACTOR = max_f2 > 0.0f ? 9999.99f / max_f2 : 1.0f;
    const float scale = MULT_F2_FACTOR;
    std::string line;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(N_REF); ++i) {
        line.clear();
        base::append_I(line, H(i), 4);
        base::append_I(line, K(i), 4);
        base::append_I(line, L(i), 4);
        if (MULT_F2) {
            base::append_truncated_whole(line, F2(i) * scale, 8);
            base::append_truncated_whole(line, SIG_F2(i) * scale, 8);
        } else {
            base::append_F_whole(line, F2(i) * scale, 8, 2);
            base::append_F_whole(line, SIG_F2(i) * scale, 8, 2);
        }
        base::append_I(line, CODE(i), 4);
        for (std::size_t c = 1; c <= 6; ++c) base::append_F(line, COS_DIR(i, c), 8, 5);
        base::write_line(COPY_UNIT, line);
    }
    return true;
}

}  // namespace

bool READ_SHELX_REFLECTIONS(bool& OK, bool& copy_written) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    using REFLECTION_READER::COS_DIR_;
    copy_written = false;
    std::string READ_LINE;
    if (base::read_line(HKL_UNIT, READ_LINE) != 0) {
        IO_MODULE::WRITE_INFO_FRAMED(" > Problem reading HKL file in free format !");
        return false;
    }
    const int NB_COL = first_line_columns(READ_LINE);
    if (FREE_FORMAT && NB_COL < 5) {
        IO_MODULE::WRITE_INFO_FRAMED(" > Problem reading HKL file in free format : at least 5 columns have to be present !");
        return false;
    }
    layout_from_columns(NB_COL);
    base::rewind_unit(HKL_UNIT);
    if (DEBUG_LEVEL_2 && FREE_FORMAT) WRITE_DEBUG_PROC_LEVEL(2, "READ (in free format) and CHECK HKL");
    else if (DEBUG_LEVEL_2 && SEMIFREE_FORMAT) WRITE_DEBUG_PROC_LEVEL(2, "READ (in semifree format) and CHECK HKL");
    if (DETAILS_ON_SCREEN) {
        if (FREE_FORMAT) {
            IO_MODULE::WRITE_INFO("       Reading format: free ");
        } else if (SEMIFREE_FORMAT) {
            IO_MODULE::WRITE_INFO("       Reading format: semifree (fixed 3I4 for h,k,l and free for F2 and sig_F2");
        } else {
            IO_MODULE::WRITE_INFO("       Reading format hkl>>>: " + base::trim(HKL_FORMAT));
            IO_MODULE::WRITE_INFO("");
        }
    }
    int status = 0;
    const base::FormatLayout* layout = nullptr;
    if (!FREE_FORMAT) {
        layout = reading_layout();
        if (layout == nullptr) {
            // A layout that cannot be used reads no line of the file.
            SAY_UNREADABLE_LINE(1);
            return false;
        }
    }
    const int fields = fields_of_columns(NB_COL);
    // The usual layouts are decoded directly while their lines keep the usual forms.
    const bool plain = !FREE_FORMAT && !SEMIFREE_FORMAT && plain_layout_fields(HKL_FORMAT) >= fields;
    FreeNumbers free_numbers;
    // Lines without cosines leave every cosine 0: written by one fill at the end. A layout
    // with cosines whose lines leave them blank (the plain five columns under the default
    // layout) fills the same way until a line gives one: the slots stored before it are
    // then filled and each later line's cosines stored with it.
    REFLECTION_READER::CosinesByFill zero_cosines;
    const bool cosines_read = fields == 12 && !FREE_FORMAT && !SEMIFREE_FORMAT;
    static constexpr std::array<float, 6> no_cosines{};
    std::string next_line;
    // The lines of the file read so far (the free-format reader counts its own).
    long long lines = 0;
    // A layout that runs out of fields goes on with the next line of the file.
    const auto next_record = [&](std::string_view& l) {
        if (base::read_line(HKL_UNIT, next_line) != 0) return false;
        ++lines;
        l = next_line;
        return true;
    };
    // The usual layouts without an OUT_n listing go by runs of lines while they last.
    const bool runs = plain && !OUT_EVERY_N && MAX_SCANS >= 0;
    for (;;) {
        if (runs) {
            const int before = N_REF;
            const std::size_t taken = read_plain_run(base::buffered_records(HKL_UNIT), fields, lines);
            if (taken > 0) {
                base::skip_buffered(HKL_UNIT, taken);
                IER = 0;
                if (before < 1) COS_DIR_PRESENT = COSINES_GIVEN(COS_DIR_);
                continue;
            }
        }
        int h = 0, k = 0, l = 0, code = 0;
        float f2 = 0.0f, sig = 0.0f;
        if (FREE_FORMAT) {
            status = free_numbers.next(h);
            if (status == 0) status = free_numbers.next(k);
            if (status == 0) status = free_numbers.next(l);
            if (status == 0) status = free_numbers.next(f2);
            if (status == 0) status = free_numbers.next(sig);
            if (status <= 0) free_numbers.end_record(HKL_FILE, status < 0);
            lines = free_numbers.line();
        } else {
            std::string_view held;
            status = base::read_line_view(HKL_UNIT, held);
            if (status == 0) ++lines;
            if (status == 0 && !(plain && read_plain_line(held, fields, h, k, l, f2, sig, code, COS_DIR_))) {
                READ_LINE.assign(held);
                status = decode_record(*layout, READ_LINE, next_record, fields, h, k, l, f2, sig, code, COS_DIR_);
            }
        }
        IER = status;
        if (status > 0) {
            SAY_UNREADABLE_LINE(lines);
            return false;
        }
        if (status < 0) break;
        if (fields == 5 || FREE_FORMAT || SEMIFREE_FORMAT) code = 0;
        if (h == 0 && k == 0 && l == 0) break;
        if (code > MAX_SCANS) CHECK_MAX(code, "scans");
        // Any bit set (a -0 too) is a cosine the slot must hold as read.
        if (cosines_read && REFLECTION_READER::COSINES_BY_FILL &&
            std::memcmp(COS_DIR_.data(), no_cosines.data(), sizeof no_cosines) != 0)
            zero_cosines.finish();
        CHECK_HKL(h, k, l, f2, sig, code, COS_DIR_);
        if (N_REF == 1) COS_DIR_PRESENT = COSINES_GIVEN(COS_DIR_);
    }
    zero_cosines.finish();
    if (FREE_FORMAT) free_numbers.finish(HKL_FILE);
    OK = true;
    HKL_DATA_READ = true;
    if (FREE_FORMAT || SEMIFREE_FORMAT || MULT_F2 || NORM_F2) {
        float max_f2 = -std::numeric_limits<float>::max();
        for (std::size_t i = 1; i <= static_cast<std::size_t>(N_REF); ++i) max_f2 = std::max(max_f2, F2(i));
        // A read that stored no reflection fails: it writes no copy.
        copy_written = N_REF > 0 && write_copy(max_f2);
    } else {
        HKL_OUT_FILE = HKL_FILE;
    }
    return true;
}

bool SHELX_FIRST_RECORD_READS(const std::string& file) {
    using namespace GLOBAL_VARIABLES;
    if (base::unit_is_open(HKL_UNIT)) return true;
    if (base::open_unit(HKL_UNIT, file, base::OpenMode::Old) != 0) return true;
    // The layout the reader would take from the first line's columns is tried, not kept.
    const std::string format = HKL_FORMAT;
    long long line = 1;
    const auto verdict = [&]() {
        std::string first;
        if (base::read_line(HKL_UNIT, first) != 0) return true;
        const int NB_COL = first_line_columns(first);
        int h = 0, k = 0, l = 0, code = 0;
        float f2 = 0.0f, sig = 0.0f;
        std::array<float, 6> cosines{};
        if (FREE_FORMAT) {
            if (NB_COL < 5) {
                IO_MODULE::WRITE_INFO_FRAMED(
                    " > Problem reading HKL file in free format : at least 5 columns have to be present !");
                return false;
            }
            base::FreeReader r(first);
            int status = r.read(h);
            if (status == 0) status = r.read(k);
            if (status == 0) status = r.read(l);
            if (status == 0) status = r.read(f2);
            if (status == 0) status = r.read(sig);
            if (status <= 0) return true;
        } else {
            layout_from_columns(NB_COL);
            const base::FormatLayout* layout = reading_layout();
            if (layout != nullptr) {
                std::string more;
                const std::function<bool(std::string_view&)> next_record = [&](std::string_view& rest) {
                    if (base::read_line(HKL_UNIT, more) != 0) return false;
                    ++line;
                    rest = more;
                    return true;
                };
                if (decode_record(*layout, first, next_record, fields_of_columns(NB_COL), h, k, l, f2, sig, code,
                                  cosines) <= 0)
                    return true;
            }
        }
        SAY_UNREADABLE_LINE(line, {}, 1);
        return false;
    };
    const bool reads = verdict();
    HKL_FORMAT = format;
    base::close_unit(HKL_UNIT);
    return reads;
}
