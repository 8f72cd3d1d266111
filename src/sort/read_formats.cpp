// The reflection-reader branches of the other file formats: KESTRANE, SCALEPACK, SAINT .raw
// and .mul, JANA .m91 and .m95, .int and .col files, with their SHELX-format copies.
//
// A copy is written whole into a fresh file beside its target and renamed over it at the
// end, so that a read stopped half-way (a batch number beyond the scan capacity) or a failed
// write never leaves an earlier good copy empty or half-written.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FormatRead.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/kept_model.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/niggli.h"
#include "src/sort.h"
#include "src/sort/read_shared.h"
#include "src/write_debug.h"

namespace {

constexpr int HKL_UNIT = 12;
constexpr int COPY_UNIT = 31;
constexpr std::size_t LINE_LEN = 256;

// The next line of unit 12, cut to 256 characters; the read status.
int next_line(std::string& line) {
    const int s = base::read_line(HKL_UNIT, line);
    if (s == 0 && line.size() > LINE_LEN) line.resize(LINE_LEN);
    return s;
}

using REFLECTION_READER::SAY_UNREADABLE_LINE;

// The lines of unit 12 with the number of the last one read, for the messages that name it.
struct NumberedLines {
    long long number = 0;
    int next(std::string& line) {
        const int s = next_line(line);
        if (s == 0) ++number;
        return s;
    }
};

const base::FormatLayout& layout_of(std::string_view text) {
    int status = 0;
    return *base::compile_layout(text, status);  // the built-in layouts always compile
}

// Six free-format numbers of the text into the cell, taken only when all six were read, so
// that a short or damaged cell never mixes with the one held.
bool read_cell(std::string_view text, std::array<float, 6>& cell) {
    std::array<float, 6> v{};
    base::FreeReader r(text);
    for (float& x : v)
        if (r.read(x) != 0 || r.ended_by_slash()) return false;
    cell = v;
    return true;
}


// Writes the stored reflections as the copy named in HKL_OUT_FILE: h, k, l, F2 and sigma with
// the decimals of GET_WRITING_FMT, and with cosines (mode "cos") the batch number and the six
// direction cosines. False when the copy could not be written (reported).
bool write_copy(bool with_cosines) {
    return REFLECTION_READER::WRITE_HKL_COPY(base::trim(GLOBAL_VARIABLES::HKL_OUT_FILE), with_cosines);
}

void show_format(std::string_view format) {
    if (GLOBAL_VARIABLES::DETAILS_ON_SCREEN) IO_MODULE::WRITE_INFO("        Reading format: " + base::trim(format));
}

// The end of a branch that writes a copy: the data are held, then the copy is written.
// The start of a branch with a fixed layout of its own: the copy's name beside the input,
// the trace, the layout set, shown and compiled.
const base::FormatLayout& fixed_layout_branch(bool& copy_written, std::string_view suffix, std::string_view trace,
                                              std::string_view format) {
    using namespace GLOBAL_VARIABLES;
    copy_written = false;
    HKL_OUT_FILE = REFLECTION_OUTPUT_NAME(HKL_FILE, suffix);
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, trace);
    HKL_FORMAT = std::string(format);
    show_format(HKL_FORMAT);
    return layout_of(HKL_FORMAT);
}

bool finish_with_copy(bool& OK, bool& copy_written, bool with_cosines) {
    OK = true;
    GLOBAL_VARIABLES::HKL_DATA_READ = true;
    // A read that stored no reflection fails: it writes no copy.
    copy_written = HKL_MODULE::N_REF > 0 && write_copy(with_cosines);
    return true;
}

// Stores one reflection through CHECK_HKL; true when it was stored (N_REF grew).
bool store(int h, int k, int l, float f2, float sig, int code, const std::array<float, 6>& cosines) {
    const int before = HKL_MODULE::N_REF;
    CHECK_HKL(h, k, l, f2, sig, code, cosines);
    return HKL_MODULE::N_REF > before;
}

}  // namespace

void REFLECTION_READER::SAY_UNREADABLE_LINE(long long line, std::string_view reason, long long reflection) {
    std::string& m = GLOBAL_VARIABLES::MESSAGE_TEXT;
    if (reflection <= 0) reflection = static_cast<long long>(HKL_MODULE::N_REF) + 1;
    m = "      Error reading line " + std::to_string(line);
    if (reflection != line) m += " (reflection " + std::to_string(reflection) + ")";
    if (!reason.empty()) m += " (" + std::string(reason) + ")";
    m += " ! Program will stop reading file.";
    IO_MODULE::WRITE_INFO(m);
}

namespace {

constexpr long long NAMED_ONE_BY_ONE = 10;
constexpr std::size_t SHOWN_TEXT = 60;

// A text of the file as a message shows it: at most 60 characters ("..." after them), each
// character outside printable ASCII as "?".
std::string shown(std::string_view text) {
    std::string out(text.substr(0, SHOWN_TEXT));
    for (char& c : out)
        if (c < ' ' || c > '~') c = '?';
    if (text.size() > SHOWN_TEXT) out += "...";
    return out;
}

}  // namespace

void REFLECTION_READER::FreeNumbers::end_record(std::string_view file, bool at_end) {
    const std::string name = base::trim(file);
    // What the line holds after the reflection is quoted as written and counted, never
    // spelt out item by item: a repeat count "r*v" stands for r items.
    base::FreeReader::Rest rest;
    if (reader_ && !at_end) rest = reader_->skip_rest();
    const long long first = first_;
    end_record();
    if (rest.items == 0 && !(at_end && first != 0)) return;
    if (++named_ > NAMED_ONE_BY_ONE) return;
    const std::string begun = first == line_number_ ? "" : " begun on line " + std::to_string(first);
    const std::string reflection = begun.empty() ? "its reflection" : "the reflection" + begun;
    std::string m = "  !! Line " + std::to_string(line_number_) + " of " + name + ": ";
    if (at_end) {
        m += "the file ends inside the reflection" + (begun.empty() ? " begun there" : begun) + ", which is not read !!";
    } else if (rest.repeated) {
        // A repeat count may give the reflection's numbers too: the whole line is quoted.
        m += "\"" + shown(base::strip(line_)) + "\" holds " + std::to_string(rest.items) + " items after the five numbers of " +
             reflection + ", which are not read !!";
    } else {
        m += "\"" + shown(rest.text) + "\", after the five numbers of " + reflection + ", is not read !!";
    }
    IO_MODULE::WRITE_INFO(m);
}

void REFLECTION_READER::FreeNumbers::finish(std::string_view file) const {
    if (named_ <= NAMED_ONE_BY_ONE) return;
    IO_MODULE::REMARK("  !! " + std::to_string(named_ - NAMED_ONE_BY_ONE) + " more lines of " + base::trim(file) +
                          " hold numbers that are not read !!");
}

// The copy on unit 31 is written whole; a read that does not get as far as finish (the
// owner's guard also runs while an orderly stop unwinds) lets it go, the target as it was.
REFLECTION_READER::CopyLines::CopyLines(std::string target) : target_(std::move(target)) {
    // A file tried is read for nothing: no copy of it.
    if (TRIAL_READ) return;
    status_ = base::open_unit(COPY_UNIT, target_, base::OpenMode::Whole);
    ok_ = open_ = status_ == 0;
    block_.resize(BLOCK + LINE_ROOM);
}

REFLECTION_READER::CopyLines::~CopyLines() {
    if (open_ && base::unit_file_name(COPY_UNIT) == base::trim(target_)) base::discard_unit(COPY_UNIT);
}

namespace {

// F8 with the decimals of WRITING_DECIMALS of the value stored: from the input's text when
// the value is the one read from it and the text gives the field.
[[gnu::always_inline]] inline char* put_written(char* p, float v, const char* text, float read) {
    if (text != nullptr && std::bit_cast<std::uint32_t>(v) == std::bit_cast<std::uint32_t>(read) &&
        REFLECTION_READER::written_field8(text, p))
        return p + 8;
    return base::put_F_whole(p, v, 8, WRITING_DECIMALS(v));
}

}  // namespace

void REFLECTION_READER::CopyLines::add(std::size_t i, bool with_cosines, const RawLine* from) {
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    if (!ok_) return;
    char* const line = block_.data() + used_;
    char* p = line;
    p = put_I4(p, H(i));
    p = put_I4(p, K(i));
    p = put_I4(p, L(i));
    if (from != nullptr) {
        p = put_written(p, F2(i), from->f2_text, from->f2);
        p = put_written(p, SIG_F2(i), from->sig_text, from->sig);
    } else {
        p = base::put_F_whole(p, F2(i), 8, WRITING_DECIMALS(F2(i)));
        p = base::put_F_whole(p, SIG_F2(i), 8, WRITING_DECIMALS(SIG_F2(i)));
    }
    if (with_cosines) {
        p = put_I4(p, CODE(i));
        if (from != nullptr && from->cosine_text != nullptr) {
            std::memcpy(p, from->cosine_text, 48);
            p += 48;
        } else {
            for (std::size_t c = 1; c <= 6; ++c) p = base::put_F(p, COS_DIR(i, c), 8, 5);
        }
    }
    *p++ = '\n';
    used_ += static_cast<std::size_t>(p - line);
    if (used_ >= BLOCK) flush();
}

void REFLECTION_READER::CopyLines::flush() {
    // The block's last end of line is the record's own.
    if (ok_ && used_ > 0) {
        status_ = base::write_line(COPY_UNIT, std::string_view(block_.data(), used_ - 1));
        ok_ = status_ == 0;
    }
    used_ = 0;
}

bool REFLECTION_READER::CopyLines::finish() {
    flush();
    if (open_) status_ = base::close_or_discard(COPY_UNIT, status_);
    open_ = false;
    ok_ = status_ == 0;
    if (!ok_)
        IO_MODULE::REFUSE_FRAMED("  !! Unable to create the file " + target_ + " (" + base::status_text(status_) +
                                     ") !!");
    return ok_;
}

bool REFLECTION_READER::WRITE_HKL_COPY(const std::string& target, bool with_cosines) {
    CopyLines copy(target);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(HKL_MODULE::N_REF); ++i) copy.add(i, with_cosines, nullptr);
    return copy.finish();
}

[[gnu::flatten]] void REFLECTION_READER::CopyLines::add_values(int h, int k, int l, float f2, float sig, int code,
                                              const std::array<float, 6>* cosines, const char* f2_text,
                                              const char* sig_text) {
    if (!ok_) return;
    char* const line = block_.data() + used_;
    char* p = line;
    p = put_I4(p, h);
    p = put_I4(p, k);
    p = put_I4(p, l);
    p = put_written(p, f2, f2_text, f2);
    p = put_written(p, sig, sig_text, sig);
    p = put_I4(p, code);
    if (cosines != nullptr)
        for (const float c : *cosines) p = base::put_F(p, c, 8, 5);
    *p++ = '\n';
    used_ += static_cast<std::size_t>(p - line);
    if (used_ >= BLOCK) flush();
}

void REFLECTION_READER::CopyLines::add_text(std::string_view text) {
    if (!ok_) return;
    if (used_ + text.size() + 1 > block_.size()) flush();
    if (text.size() + 1 > block_.size()) block_.resize(text.size() + 1);
    std::memcpy(block_.data() + used_, text.data(), text.size());
    used_ += text.size();
    block_[used_++] = '\n';
    if (used_ >= BLOCK) flush();
}

namespace {

// Bit i set for a blank in byte i of the eight characters.
std::uint32_t blank_bits(std::uint64_t x) {
    const std::uint64_t t = x ^ 0x2020202020202020ULL;  // a blank becomes 0
    const std::uint64_t zero = ~(((t & 0x7F7F7F7F7F7F7F7FULL) + 0x7F7F7F7F7F7F7F7FULL) | t) & 0x8080808080808080ULL;
    return static_cast<std::uint32_t>(((zero >> 7) * 0x0102040810204080ULL) >> 56);
}

// The raw line of the fixed form nearly every file has, decoded in one pass: h, k, l and the
// batch number as whole I4 fields, F2 and sigma each a whole F8 field of blanks and a number
// (columns 13-20 and 21-28, a blank after F2: the free-format reading of columns 13-28 then
// takes just these two; the batch may fill its four columns), six cosines (with their text kept for a copy when it is the plain form), and
// the columns of F2 and sigma kept for a copy. False for any other form, which the quick and
// the general readers decide.
[[gnu::flatten]] bool fixed_raw_line(std::string_view line, REFLECTION_READER::RawLine& r) {
    using namespace REFLECTION_READER;
    if (line.size() < 80) return false;
    const char* const t = line.data();
    if (t[20] != ' ') return false;
    if (!quick_int_field4(t, r.h) || !quick_int_field4(t + 4, r.k) || !quick_int_field4(t + 8, r.l) ||
        !quick_real_field8(t + 12, 0, r.f2) || !quick_real_field8(t + 20, 0, r.sig) ||
        !quick_int_field4(t + 28, r.code))
        return false;
    if (PLAIN_COSINE_TEXT(line)) {
        for (std::size_t c = 0; c < 6; ++c) r.cosines[c] = plain_cosine_value(t + 32 + 8 * c);
        r.cosine_text = t + 32;
    } else {
        for (std::size_t c = 0; c < 6; ++c)
            if (!quick_real_field8(t + 32 + 8 * c, 5, r.cosines[c])) return false;
        r.cosine_text = nullptr;
    }
    r.f2_text = t + 12;
    r.sig_text = t + 20;
    return true;
}

// The raw line of the plain form, decoded in one pass: h, k, l and the batch and cosine
// fields as quick fields, F2 and sigma two plain numbers between blanks in columns 13-28 (the
// second ends by column 28 at the latest, whatever column 29 holds: a batch of four characters
// follows it directly). False for any other form, which the general readers decide.
[[gnu::flatten]] bool quick_raw_line(std::string_view line, REFLECTION_READER::RawLine& r) {
    using REFLECTION_READER::quick_int_field, REFLECTION_READER::quick_real_field;
    if (!quick_int_field(line, 0, 4, r.h) || !quick_int_field(line, 4, 4, r.k) || !quick_int_field(line, 8, 4, r.l))
        return false;
    const std::size_t n = line.size();
    std::size_t p = 12;
    float* const targets[2] = {&r.f2, &r.sig};
    // Bit j for a blank in column 13 + j (j < 16), and bit 16 for the end of column 28, where
    // the batch's columns begin: both numbers found from it when the line reaches column 29.
    std::uint32_t blank = 0;
    if (n > 28) {
        std::uint64_t a, b;
        std::memcpy(&a, line.data() + 12, 8);
        std::memcpy(&b, line.data() + 20, 8);
        blank = blank_bits(a) | blank_bits(b) << 8 | std::uint32_t{1} << 16;
    }
    for (float* t : targets) {
        std::size_t start = 0;
        if (n > 28) {
            const std::uint32_t from = ~std::uint32_t{0} << (p - 12);
            const std::uint32_t filled = ~blank & 0xFFFFu & from;
            if (filled == 0) return false;  // no number before column 29
            start = 12 + static_cast<std::size_t>(std::countr_zero(filled));
            const std::uint32_t ends = blank & (~std::uint32_t{0} << (start - 12));
            p = 12 + static_cast<std::size_t>(std::countr_zero(ends));
        } else {
            while (p < n && line[p] == ' ') ++p;
            start = p;
            while (p < n && line[p] != ' ') ++p;
        }
        if (p == start || p > 28) return false;
        // The eight columns ending with the number: blanks and the number, or a form the
        // character loop decides.
        if (p - start <= 8 && p >= 20 && REFLECTION_READER::quick_real_field8(line.data() + (p - 8), 0, *t)) continue;
        if (!quick_real_field(line, start, p - start, 0, *t)) return false;
    }
    if (!quick_int_field(line, 28, 4, r.code)) return false;
    for (std::size_t c = 0; c < 6; ++c)
        if (!quick_real_field(line, 32 + 8 * c, 8, 5, r.cosines[c])) return false;
    return true;
}

}  // namespace

int REFLECTION_READER::READ_RAW_LINE(std::string_view line, RawLine& r) {
    if (fixed_raw_line(line, r)) return 0;
    r.f2_text = r.sig_text = r.cosine_text = nullptr;
    if (quick_raw_line(line, r)) {
        if (PLAIN_COSINE_TEXT(line)) r.cosine_text = line.data() + 32;
        return 0;
    }
    return READ_RAW_LINE_GENERAL(line, r);
}

namespace {

// F2 and sigma of a raw line as its two 8-column fields of columns 13-20 and 21-28, each a
// number in its own columns; false when either is blank or no number.
bool two_fields(std::string_view line, REFLECTION_READER::RawLine& r) {
    using REFLECTION_READER::quick_real_field;
    if (line.size() <= 20 || base::is_blank(line.substr(12, 8)) || base::is_blank(line.substr(20, 8))) return false;
    return quick_real_field(line, 12, 8, 0, r.f2) && quick_real_field(line, 20, 8, 0, r.sig);
}

}  // namespace

int REFLECTION_READER::READ_RAW_LINE_GENERAL(std::string_view line, RawLine& r) {
    // Compiled once: the layouts live as long as the program.
    static const base::FormatLayout& indices = layout_of("(3I4)");
    static const base::FormatLayout& batch = layout_of("(I4,6F8.5)");
    r = RawLine{};
    base::FormattedReader ri(indices, line);
    ri.read(r.h);
    ri.read(r.k);
    int status = ri.read(r.l);
    if (status == 0) {
        // F2 and sigma stand in columns 13-28, before the batch of columns 29-32, which may
        // fill its four columns (1234, -999) right after sigma: they are the two numbers
        // those columns hold, parted by blanks or a comma, or else their two 8-column fields
        // (an F2 that fills its eight columns meets sigma without a blank).
        const std::string_view values = line.size() > 12 ? line.substr(12, 16) : std::string_view{};
        base::FreeReader rf(values, base::FreeReader::InPlace{});
        const int f2_status = rf.read(r.f2);
        status = f2_status == 0 ? rf.read(r.sig) : f2_status;
        if (status == 0 && rf.ended_by_slash()) status = 1;
        if (status > 0 && two_fields(line, r)) {
            status = 0;
        } else if (f2_status == 0 && status < 0) {
            // One number in columns 13-28: the line has no sigma.
            r.no_sigma = true;
            status = 1;
        }
    }
    if (status == 0) {
        base::FormattedReader rb(batch, line.size() > 28 ? line.substr(28) : std::string_view{});
        rb.read(r.code);
        for (float& c : r.cosines) status = rb.read(c);
        if (status == 0) status = rb.status();
    }
    return status;
}

bool READ_KS_REFLECTIONS(bool& OK, bool& copy_written) {
    using namespace GLOBAL_VARIABLES;
    copy_written = false;
    std::string READ_LINE;
    if (next_line(READ_LINE) != 0) {
        IO_MODULE::WRITE_INFO_FRAMED(" > Problem reading KS file !");
        return false;
    }
    const int marker = base::index(READ_LINE, "CELL:");
    // A cell that is not six numbers leaves the cell and its crystal system as they were.
    std::array<float, 6> cell{};
    if (marker > 0 && read_cell(std::string_view(READ_LINE).substr(static_cast<std::size_t>(marker) + 4), cell)) {
        // The file's cell is the cell of its reflections: their d and sin(theta)/lambda
        // come from it, as a SCALEPACK file's do from its own, and its volume is the one the
        // expected reflections of the completeness are counted in. It is taken as CELL of it;
        // one CELL refuses refuses the file.
        if (!take_file_cell(GLOBAL_VARIABLES::HKL_FILE, "the cell after CELL: on line 1", cell, nullptr)) return false;
        VOLUME_CALCULATION("no_out");
    }
    for (int i = 0; i < 2; ++i) {
        std::string skipped;
        if (next_line(skipped) != 0) {
            IO_MODULE::WRITE_INFO_FRAMED(" > Problem reading KS file !");
            return false;
        }
    }
    if (next_line(READ_LINE) != 0) {
        IO_MODULE::WRITE_INFO_FRAMED(" > Problem reading HKL file in free format !");
        return false;
    }
    int NB_COL = 0;
    MACROS_MODULE::GET_NB_COL(READ_LINE, NB_COL);
    if (NB_COL < 8) {
        IO_MODULE::WRITE_INFO_FRAMED(" > Problem reading KESTRANE HKL file : at least 8 columns have to be present !");
        return false;
    }
    // Line 4 only serves for the column count: the reflections start on line 5.
    if (base::to_upper(base::cut(HKL_FORMAT, 15)) == "(3I4,I6,2F15.3)" && NB_COL == 8) HKL_FORMAT = HKL_FORMAT_KS;
    int status = 0;
    const base::FormatLayout* layout = base::compile_layout(base::trim(HKL_FORMAT), status);
    // The reflections start on line 5.
    NumberedLines lines{4};
    if (layout == nullptr) {
        SAY_UNREADABLE_LINE(5);
        return false;
    }
    std::string more;
    const auto next_record = [&](std::string_view& l) {
        if (lines.next(more) != 0) return false;
        l = more;
        return true;
    };
    for (;;) {
        status = lines.next(READ_LINE);
        int h = 0, k = 0, l = 0, m = 0;
        float f2 = 0.0f, sig = 0.0f, theta = 0.0f, last = 0.0f;
        if (status == 0) {
            base::FormattedReader r(*layout, READ_LINE, next_record);
            r.read(h);
            r.read(k);
            r.read(l);
            r.read(m);
            r.read(f2);
            r.read(sig);
            r.read(theta);
            status = r.read(last);
        }
        IER = status;
        if (status > 0) {
            SAY_UNREADABLE_LINE(lines.number);
            return false;
        }
        if (status < 0) break;
        if (h == 0 && k == 0 && l == 0) break;
        CHECK_HKL_KS(h, k, l, f2, sig, theta);
    }
    OK = true;
    HKL_DATA_READ = true;
    return true;
}

bool READ_SCA_REFLECTIONS(bool& OK, bool& copy_written) {
    using namespace GLOBAL_VARIABLES;
    // No copy: this format has no defined copy, and an empty file must replace nothing.
    copy_written = false;
    HKL_FORMAT = "(3I4, 2F8.1)";
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ .SCA file and CHECK HKL");
    std::string READ_LINE;
    if (next_line(READ_LINE) == 0) next_line(READ_LINE);
    const int status3 = next_line(READ_LINE);
    std::array<float, 6> cell{};
    if (status3 != 0 || !read_cell(READ_LINE, cell)) {
        IO_MODULE::WRITE_INFO_FRAMED(" > Problem reading SCA file !");
        return false;
    }
    // Taken as CELL of it, without the uncertainties and volume of the cell before; one CELL
    // refuses refuses the file.
    if (!take_file_cell(HKL_FILE, "the cell of line 3", cell, nullptr)) return false;
    const base::FormatLayout& layout = layout_of("(3I4, 2F8.1)");
    // The reflections start on line 4.
    NumberedLines lines{3};
    while (lines.next(READ_LINE) == 0) {
        // A blank line is no reflection.
        if (base::is_blank(READ_LINE)) continue;
        int h = 0, k = 0, l = 0;
        float f2 = 0.0f, sig = 0.0f;
        base::FormattedReader r(layout, READ_LINE);
        r.read(h);
        r.read(k);
        r.read(l);
        r.read(f2);
        IER = r.read(sig);
        if (IER != 0) {
            SAY_UNREADABLE_LINE(lines.number);
            return false;
        }
        CHECK_HKL(h, k, l, f2, sig, 0, REFLECTION_READER::COS_DIR_);
    }
    OK = true;
    HKL_DATA_READ = true;
    return true;
}

bool READ_RAW_MUL_REFLECTIONS(bool& OK, bool& copy_written) {
    using namespace GLOBAL_VARIABLES;
    using REFLECTION_READER::COS_DIR_;
    copy_written = false;
    const std::string suffix = FORMAT_RAW ? "_raw" : "_mul";
    HKL_OUT_FILE = REFLECTION_OUTPUT_NAME(HKL_FILE, suffix + ".hkl");
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ " + suffix + " file (with dir. cos.) and CHECK HKL");
    const bool mul = !FORMAT_RAW;
    if (mul) NB_DOMAINS = 1;
    const base::FormatLayout& domain = layout_of("(I4)");
    // The copy is written as the reflections are stored, each line from the stored values
    // (so the same as written from the arrays after the read), the cosines copied from the
    // input line when they are there exactly as F8.5 writes them.
    REFLECTION_READER::CopyLines copy(base::trim(HKL_OUT_FILE));
    std::string_view line;
    long long line_number = 0;
    while (base::read_line_view(HKL_UNIT, line) == 0) {
        ++line_number;
        if (line.size() > LINE_LEN) line = line.substr(0, LINE_LEN);
        // Only values of the line itself reach the checks: a blank line is skipped, and a
        // line whose fields do not decode refuses the file.
        if (base::is_blank(line)) continue;
        int m = 0;
        REFLECTION_READER::RawLine raw;
        int status = REFLECTION_READER::READ_RAW_LINE(line, raw);
        const int h = raw.h, k = raw.k, l = raw.l, code = raw.code;
        float f2 = raw.f2, sig = raw.sig;
        COS_DIR_ = raw.cosines;
        if (status == 0 && mul) {
            base::FormattedReader rd(domain, line.size() > 251 ? line.substr(251) : std::string_view{});
            status = rd.read(m);
        }
        IER = status;
        if (status != 0) {
            COS_DIR_ = {};
            SAY_UNREADABLE_LINE(line_number, raw.no_sigma ? "no sigma before the batch number of columns 29-32" : "");
            return false;
        }
        CHECK_MAX(code, "scans");
        const int before = HKL_MODULE::N_REF;
        CHECK_HKL(h, k, l, f2, sig, code, COS_DIR_);
        if (HKL_MODULE::N_REF > before) {
            copy.add(static_cast<std::size_t>(HKL_MODULE::N_REF), true, &raw);
        }
        if (before == 0 && HKL_MODULE::N_REF == 1) COS_DIR_PRESENT = COSINES_GIVEN(COS_DIR_);
        if (mul && std::abs(m) > NB_DOMAINS) NB_DOMAINS = std::abs(m);
    }
    COS_DIR_ = {};
    OK = true;
    HKL_DATA_READ = true;
    // A read that stored no reflection fails: it writes no copy.
    copy_written = HKL_MODULE::N_REF > 0 && copy.finish();
    return true;
}

bool READ_M91_REFLECTIONS(bool& OK, bool& copy_written) {
    using namespace GLOBAL_VARIABLES;
    const base::FormatLayout& layout =
        fixed_layout_branch(copy_written, "_m91.hkl", "READ .M91 and CHECK HKL", "(3I4,2F9.1,a)");
    std::string READ_LINE, rest;
    NumberedLines lines;
    while (lines.next(READ_LINE) == 0) {
        // A blank line is no reflection (its columns would read as 0 0 0).
        if (base::is_blank(READ_LINE)) continue;
        int h = 0, k = 0, l = 0;
        float f2 = 0.0f, sig = 0.0f;
        base::FormattedReader r(layout, READ_LINE);
        r.read(h);
        r.read(k);
        r.read(l);
        r.read(f2);
        r.read(sig);
        IER = r.read(rest, HKL_MODULE::HKL_LINE_LEN);
        if (IER != 0) {
            SAY_UNREADABLE_LINE(lines.number);
            return false;
        }
        if (h == 999) break;
        if (store(h, k, l, f2, sig, 0, REFLECTION_READER::COS_DIR_))
            HKL_MODULE::HKL_LINE.set(static_cast<std::size_t>(HKL_MODULE::N_REF), rest);
    }
    return finish_with_copy(OK, copy_written, false);
}

bool READ_M95_REFLECTIONS(bool& OK, bool& copy_written) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    copy_written = false;
    HKL_OUT_FILE = REFLECTION_OUTPUT_NAME(HKL_FILE, "_m95.hkl");
    std::string READ_LINE, second;
    // An empty file, or one that ends inside its header block, gives nothing at all.
    if (next_line(READ_LINE) != 0) return false;
    M95_COMMENT_LINES_NB = 0;
    if (base::starts_with(READ_LINE, "import_report_begin")) {
        for (int i = 1; i <= 8; ++i) {
            if (next_line(M95_COMMENT_LINE(i)) != 0) return false;
        }
        M95_COMMENT_LINES_NB = 9;
    } else {
        base::backspace_unit(HKL_UNIT);
    }
    NumberedLines lines{M95_COMMENT_LINES_NB};
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ .M95 and CHECK HKL");
    // The layout is 36 characters long and is kept whole.
    HKL_FORMAT = "(I6, 3I4, 4F7.2, 2E15.6, F10.3, 2I2)";
    show_format(HKL_FORMAT);
    const base::FormatLayout& layout = layout_of(HKL_FORMAT);
    while (lines.next(READ_LINE) == 0) {
        // A blank line is no reflection; the second line of one is kept as it stands.
        if (base::is_blank(READ_LINE)) continue;
        int flag1 = 0, h = 0, k = 0, l = 0, flag2 = 0, flag3 = 0;
        std::array<float, 5> extra{};
        float f2 = 0.0f, sig = 0.0f;
        base::FormattedReader r(layout, READ_LINE);
        r.read(flag1);
        r.read(h);
        r.read(k);
        r.read(l);
        for (int i = 0; i < 4; ++i) r.read(extra[static_cast<std::size_t>(i)]);
        r.read(f2);
        r.read(sig);
        r.read(extra[4]);
        r.read(flag2);
        IER = r.read(flag3);
        if (IER != 0) {
            SAY_UNREADABLE_LINE(lines.number);
            return false;
        }
        // A reflection without its second line is dropped, and said.
        if (lines.next(second) != 0) {
            IO_MODULE::REMARK("  !! Line " + std::to_string(lines.number) + " of " + base::trim(HKL_FILE) +
                                  ": the file ends before the second line of its reflection, which is not read !!");
            break;
        }
        if (!store(h, k, l, f2, sig, 0, REFLECTION_READER::COS_DIR_)) continue;
        const std::size_t n = static_cast<std::size_t>(N_REF);
        HKL_LINE.set(n, second);
        for (std::size_t c = 1; c <= 5; ++c) COS_DIR(n, c) = extra[c - 1];
        COS_DIR(n, 6) = 0.0f;
        HKL_FLAG(n, 1) = flag1;
        HKL_FLAG(n, 2) = flag2;
        HKL_FLAG(n, 3) = flag3;
    }
    return finish_with_copy(OK, copy_written, false);
}

namespace {

// True when the first ten data fields of the layout are the three integer indices, two
// reals, the integer batch number and four reals, on one record.
bool int_layout_fits(const base::FormatLayout& layout) {
    using Kind = base::FormatLayout::Kind;
    static constexpr Kind wanted[10] = {Kind::Int,  Kind::Int,  Kind::Int,  Kind::Real, Kind::Real,
                                        Kind::Int,  Kind::Real, Kind::Real, Kind::Real, Kind::Real};
    int n = 0;
    for (const auto& f : layout.fields) {
        if (n == 10) break;
        if (f.kind == Kind::Skip) continue;
        if (f.kind != wanted[n]) return false;
        ++n;
    }
    return n == 10;
}

// The ten values of an .int data line by the layout of the file; the status of the reads.
struct IntLine {
    int h = 0, k = 0, l = 0, code = 0;
    float f2 = 0.0f, sig = 0.0f;
};
int read_int_line(const base::FormatLayout& layout, std::string_view line, IntLine& v) {
    float unused = 0.0f;
    base::FormattedReader r(layout, line);
    REFLECTION_READER::READ_HKL_FIELDS(r, v);
    int status = 0;
    for (int i = 0; i < 4; ++i) status = r.read(unused);
    return status;
}

}  // namespace

bool READ_INT_REFLECTIONS(bool& OK, bool& copy_written) {
    using namespace GLOBAL_VARIABLES;
    copy_written = false;
    HKL_OUT_FILE = REFLECTION_OUTPUT_NAME(HKL_FILE, "_int.hkl");
    std::string title, format, wave_line;
    if (next_line(title) != 0 || next_line(format) != 0) {
        IO_MODULE::WRITE_INFO_FRAMED(" > Problem reading INT file !");
        return false;
    }
    show_format(format);
    // The layout comes from the file. A line 2 that is no layout (a text in parentheses the
    // formatted reader can use) is a missing format line, and a layout that does not give
    // the ten values would decode no line: either refuses the file.
    int status = 0;
    const std::string layout_text = base::trim(format);
    const base::FormatLayout* layout =
        layout_text.starts_with('(') ? base::compile_layout(layout_text, status) : nullptr;
    if (layout == nullptr) {
        IO_MODULE::WRITE_INFO_FRAMED(" > Problem reading INT file : line 2 is no format of the data lines !");
        return false;
    }
    if (!int_layout_fits(*layout)) {
        IO_MODULE::WRITE_INFO_FRAMED(" > Problem reading INT file : the format of line 2 does not give h, k, l, F2, "
                                     "sig(F2), the batch number and four reals !");
        return false;
    }
    if (next_line(wave_line) != 0) {
        IO_MODULE::WRITE_INFO_FRAMED(" > Problem reading INT file !");
        return false;
    }
    // Line 3 holds the wavelength first: a line with no number first, or one that the format
    // of line 2 reads as a reflection line of its ten columns, is a missing wavelength line.
    float wave = WAVELENGTH;
    base::FreeReader rw(wave_line);
    int columns = 0;
    MACROS_MODULE::GET_NB_COL(wave_line, columns);
    IntLine as_data;
    if (rw.read(wave) != 0 || rw.ended_by_slash() || (columns >= 6 && read_int_line(*layout, wave_line, as_data) == 0)) {
        IO_MODULE::WRITE_INFO_FRAMED(" > Problem reading INT file : line 3 is no wavelength line !");
        return false;
    }
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ and CHECK HKL");
    std::string READ_LINE;
    // The reflections start on line 4.
    NumberedLines lines{3};
    while (lines.next(READ_LINE) == 0) {
        // A blank line is no reflection (its columns would read as 0 0 0).
        if (base::is_blank(READ_LINE)) continue;
        IntLine v;
        IER = read_int_line(*layout, READ_LINE, v);
        if (IER != 0) {
            SAY_UNREADABLE_LINE(lines.number);
            return false;
        }
        CHECK_MAX(v.code, "scans");
        CHECK_HKL(v.h, v.k, v.l, v.f2, v.sig, v.code, REFLECTION_READER::COS_DIR_);
    }
    // The file's wavelength, once the file is read whole (the angles wait for it), goes through
    // the door of every road: refused and named when no writer can put it whole, the one in use
    // kept; locked to an anode line as any other.
    take_wavelength(wave, base::trim(HKL_FILE) + ", line 3", WaveRoad::given);
    return finish_with_copy(OK, copy_written, false);
}

bool READ_COL_REFLECTIONS(bool& OK, bool& copy_written) {
    using namespace GLOBAL_VARIABLES;
    const base::FormatLayout& layout =
        fixed_layout_branch(copy_written, "_col.hkl", "READ .COL and CHECK HKL", "(i6,3i4,2F10.2,4F8.2)");
    std::string READ_LINE;
    NumberedLines lines;
    while (lines.next(READ_LINE) == 0) {
        // A blank line is no reflection (its columns would read as 0 0 0).
        if (base::is_blank(READ_LINE)) continue;
        int n = 0, h = 0, k = 0, l = 0;
        float f2 = 0.0f, sig = 0.0f, unused = 0.0f;
        base::FormattedReader r(layout, READ_LINE);
        r.read(n);
        r.read(h);
        r.read(k);
        r.read(l);
        r.read(f2);
        r.read(sig);
        for (int i = 0; i < 4; ++i) IER = r.read(unused);
        if (IER != 0) {
            SAY_UNREADABLE_LINE(lines.number);
            return false;
        }
        CHECK_HKL(h, k, l, f2, sig, 0, REFLECTION_READER::COS_DIR_);
    }
    return finish_with_copy(OK, copy_written, false);
}
