// The reflection loops of "import.cif": from the SHELX reflection file of a data collection
// (READ_SHELX_HKL) and from a SAINT raw integration file (READ_RAW_FILE), which can also be
// turned into a SHELX-format reflection file on its own.
//
// Only reflections that were measured reach the outputs: the first 0 0 0 line of a SHELX file
// ends its data, and blank or 0 0 0 lines of a raw file are passed over and counted; a line that
// cannot be read in its columns refuses the file, by name, with nothing written; a field that
// a line does not provide reads as 0, never as the previous line's value.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/FormatRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/cif_writing.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/read_SHELX_HKL.h"
#include "src/sort.h"
#include "src/sort/read_shared.h"
#include "src/write_debug.h"

namespace {

constexpr int REFLECTION_UNIT = 12;
// import.cif is written on a unit of its own, so that "mirvante.cif" stays open on its unit.
constexpr int IMPORT_CIF_UNIT = CIF_MODULE::IMPORT_CIF_UNIT;
constexpr std::size_t LINE_LEN = 256;
const std::string IMPORT_CIF_NAME = "import.cif";

void framed(const std::string& text) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(text);
    IO_MODULE::WRITE_INFO("");
}

[[noreturn]] void unable_to_open(const std::string& name) {
    IO_MODULE::REFUSE_FRAMED("  !! Unable to open " + name + " !!");
    base::stop_on_failure();
}

// The reflections could not all be added to import.cif: the import is not announced.
[[noreturn]] void cannot_complete(int status) {
    IO_MODULE::WRITE_FILE_ERROR(IMPORT_CIF_NAME, status);
    base::stop_on_failure();
}

// The lines of a raw file that hold no reflection (blank, or 0 0 0), passed over.
void report_no_reflection(long long skipped, const std::string& file) {
    if (skipped <= 0) return;
    IO_MODULE::WRITE_INFO("  . " + std::to_string(skipped) + " lines of " + file +
                          " that hold no reflection (blank, or 0 0 0) have been passed over");
}

int read_cut(int unit, std::string& line) {
    const int s = base::read_line(unit, line);
    if (s == 0 && line.size() > LINE_LEN) line.resize(LINE_LEN);
    return s;
}

// The values of one reflection line in the order of the reflection-line layouts.
struct Values {
    int h = 0, k = 0, l = 0, code = 0;
    float f2 = 0.0f, sig = 0.0f;
    std::array<float, 6> cosines{};
};

// Reads the line with the layout: the fields it provides, the others left 0. False when a
// field does not decode.
bool read_values(const base::FormatLayout& layout, std::string_view line, Values& v) {
    v = Values{};
    base::FormattedReader r(layout, line);
    REFLECTION_READER::READ_HKL_FIELDS(r, v);
    for (float& c : v.cosines) r.read(c);
    // A layout that runs out of fields ends its record (status < 0): those read as 0.
    return r.status() <= 0;
}

// A reflection whose values cannot stand in the columns of the import CIF's rows, which its reader
// takes: named with the file it comes from, and the import refused with nothing written (the
// import CIF is written whole; its temporary goes with the stop).
[[noreturn]] void refuse_value(const std::string& file, int h, int k, int l, const std::string& value,
                               std::string_view layout) {
    IO_MODULE::REFUSE_FRAMED("  !! " + file + ", reflection " + std::to_string(h) + " " + std::to_string(k) + " " + std::to_string(l) +
           ": its " + value + " cannot stand in the " + std::string(layout) + " rows of " + IMPORT_CIF_NAME +
           ", the columns its reader takes: " + IMPORT_CIF_NAME + " is not written !!");
    base::stop_on_failure();
}

// The two lines of a reflection in the import CIF's columns (the cosine line when asked).
void append_reflection(std::string& out, const std::string& file, int h, int k, int l, float f2, float sig, int code,
                       const std::array<float, 6>* cosines) {
    std::string refused;
    if (!REFLECTION_READER::APPEND_IMPORT_ROW(out, h, k, l, f2, sig, code, refused))
        refuse_value(file, h, k, l, refused, REFLECTION_READER::IMPORT_ROW_LAYOUT);
    if (cosines != nullptr && !REFLECTION_READER::APPEND_IMPORT_COSINES(out, *cosines, refused))
        refuse_value(file, h, k, l, refused, REFLECTION_READER::IMPORT_COSINE_LAYOUT);
}

// The import CIF the reflections go to: the one the experiment description left open as the
// CIF target (written whole, it takes its name only when its loop is complete), else import.cif
// opened for appending. 0, or the status of the open.
int open_import_cif() {
    if (CIF_MODULE::CIF_UNIT == IMPORT_CIF_UNIT && base::unit_is_open(IMPORT_CIF_UNIT)) return 0;
    return CIF_MODULE::OPEN_CIF_TARGET(IMPORT_CIF_UNIT, IMPORT_CIF_NAME, true);
}

constexpr std::array<std::string_view, 6> LOOP_ITEMS = {
    "_refln_index_h",        "_refln_index_k",         "_refln_index_l",
    "_refln_F_squared_meas", "_refln_F_squared_sigma", "_refln_scale_group_code"};
constexpr std::array<std::string_view, 6> COSINE_ITEMS = {
    "_refln_nonius_incident_cos_astar",   "_refln_nonius_incident_cos_bstar",
    "_refln_nonius_incident_cos_cstar",   "_refln_nonius_diffracted_cos_astar",
    "_refln_nonius_diffracted_cos_bstar", "_refln_nonius_diffracted_cos_cstar"};

void write_items(int unit, bool with_cosines) {
    base::write_line(unit, "loop_");
    for (std::string_view item : LOOP_ITEMS) base::write_line(unit, item);
    if (with_cosines)
        for (std::string_view item : COSINE_ITEMS) base::write_line(unit, item);
}

// Writes the block text gathered in memory (flushed in large pieces).
void flush_block(int unit, std::string& block) {
    if (block.empty()) return;
    if (block.back() == '\n') block.pop_back();
    base::write_line(unit, block);
    block.clear();
}

void shelx_data(const std::string& file) {
    using namespace GLOBAL_VARIABLES;
    if (base::open_unit(REFLECTION_UNIT, file, base::OpenMode::Old) != 0) unable_to_open(file);
    if (open_import_cif() != 0) {
        base::close_unit(REFLECTION_UNIT);
        unable_to_open(IMPORT_CIF_NAME);
    }
    const int cif = CIF_MODULE::CIF_UNIT;
    const bool cosines = HKL_COSINES;
    WRITE_CIF_BANNER(cosines ? "HKL DATA from SAINT"
                              : DIFFRACTOMETER_SYNERGY ? "HKL DATA from CRYSALIS" : "HKL DATA from SADABS");
    write_items(cif, cosines);
    int status = 0;
    const base::FormatLayout* layout = base::compile_layout(base::trim(HKL_FORMAT), status);
    std::array<int, 3> lo{999, 999, 999}, hi{-999, -999, -999};
    std::string line, block;
    Values v;
    for (long long number = 1;; ++number) {
        IER = read_cut(REFLECTION_UNIT, line);
        if (IER != 0 || base::is_blank(line)) break;
        // A row that cannot be read in its columns would leave the import short: refused by
        // name, import.cif not written.
        if (layout == nullptr || !read_values(*layout, line, v)) {
            base::close_unit(REFLECTION_UNIT);
            IO_MODULE::REFUSE_FRAMED("  !! Line " + std::to_string(number) + " of " + file + " cannot be read with the layout " +
                   base::trim(HKL_FORMAT) + ": " + IMPORT_CIF_NAME + " is not written !!");
            base::stop_on_failure();
        }
        // The 0 0 0 line ends the data of a SHELX file: it is no reflection.
        if (v.h == 0 && v.k == 0 && v.l == 0) break;
        append_reflection(block, file, v.h, v.k, v.l, v.f2, v.sig, v.code, cosines ? &v.cosines : nullptr);
        const std::array<int, 3> hkl{v.h, v.k, v.l};
        for (std::size_t i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], hkl[i]);
            hi[i] = std::max(hi[i], hkl[i]);
        }
        if (block.size() > (1u << 20)) flush_block(cif, block);
    }
    flush_block(cif, block);
    base::write_line(cif, "");
    static constexpr std::array<std::string_view, 3> axis = {"h", "k", "l"};
    for (std::size_t i = 0; i < 3; ++i) {
        base::write_line(cif, base::pad("_diffrn_reflns_limit_" + std::string(axis[i]) + "_min", 35) + base::fmt_I(lo[i], 6));
        base::write_line(cif, base::pad("_diffrn_reflns_limit_" + std::string(axis[i]) + "_max", 35) + base::fmt_I(hi[i], 6));
    }
    WRITE_CIF_BANNER("END OF CIF FILE");
    const int closed = CIF_MODULE::CLOSE_CIF_TARGET();
    base::close_unit(REFLECTION_UNIT);
    if (closed != 0) cannot_complete(closed);
}

void shelx_cosines(const std::string& file) {
    using namespace GLOBAL_VARIABLES;
    IO_MODULE::WRITE_INFO("  . HKL file: " + file);
    if (base::open_unit(REFLECTION_UNIT, file, base::OpenMode::Old) != 0) unable_to_open(file);
    HKL_COSINES = false;
    if (base::cut(HKL_FORMAT, 11) == "(3I4,2F8.2)") HKL_FORMAT = DEFAULT_HKL_FORMAT;
    int status = 0;
    const base::FormatLayout* layout = base::compile_layout(base::trim(HKL_FORMAT), status);
    std::string line;
    Values v;
    IER = read_cut(REFLECTION_UNIT, line);
    if (IER == 0 && (layout == nullptr || !read_values(*layout, line, v))) IER = 1;
    if (IER != 0) {
        IO_MODULE::REFUSE_FRAMED("  ! Error reading .hkl file. Wrong format " + base::trim(HKL_FORMAT) + " ?");
        base::close_unit(REFLECTION_UNIT);
        base::stop_on_failure();
    }
    // Direction cosines are often negative: any of some size counts.
    HKL_COSINES = COSINES_GIVEN(v.cosines);
    base::close_unit(REFLECTION_UNIT);
}

}  // namespace

void READ_SHELX_HKL(std::string_view INPUT_STRING) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_SHELX_HKL (" + base::trim(INPUT_STRING) + ")");
    IMPORT_HKL_FILE = base::trim(FILENAME_IN.HKL);
    if (INPUT_STRING.substr(0, std::min<std::size_t>(3, INPUT_STRING.size())) == "cos") shelx_cosines(IMPORT_HKL_FILE);
    else shelx_data(IMPORT_HKL_FILE);
}

void READ_RAW_FILE(std::string_view INPUT_STRING) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "READ_RAW_FILE (" + base::trim(INPUT_STRING) + ")");
    const char mode = INPUT_STRING.empty() ? ' ' : INPUT_STRING.front();
    const std::string raw = base::trim(FILENAME_IN.RAW);
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(raw, exists, "out");
    // A raw file named and missing (said) gives no reflection to any product: the import stops.
    if (!exists) base::stop_on_failure();
    HKL_STRING.settle();  // the index texts of the last read keep their reflections
    // The whole file is read before anything is written, so that a file too large for the
    // reflection arrays, or with a row that cannot be read, is refused with nothing written.
    N_REF = 0;
    long long skipped = 0, beyond = 0;
    if (base::open_unit(REFLECTION_UNIT, raw, base::OpenMode::Old) != 0) unable_to_open(raw);
    {
        std::string_view line;
        REFLECTION_READER::RawLine r;
        for (long long number = 1;; ++number) {
            IER = base::read_line_view(REFLECTION_UNIT, line);
            if (IER != 0) break;
            if (line.size() > LINE_LEN) line = line.substr(0, LINE_LEN);
            if (base::is_blank(line)) {
                ++skipped;
                continue;
            }
            if (REFLECTION_READER::READ_RAW_LINE(line, r) != 0) {
                base::close_unit(REFLECTION_UNIT);
                IO_MODULE::REFUSE_FRAMED("  !! Line " + std::to_string(number) + " of " + raw + " is no raw reflection row" +
                       (r.no_sigma ? " (no sigma in columns 13-28, before the batch number of columns 29-32)" : "") +
                       ": nothing is written !!");
                base::stop_on_failure();
            }
            if (r.h == 0 && r.k == 0 && r.l == 0) {
                ++skipped;
                continue;
            }
            if (N_REF >= Max_ref || static_cast<std::size_t>(N_REF) >= H.size()) {
                ++beyond;
                continue;
            }
            ++N_REF;
            const std::size_t i = static_cast<std::size_t>(N_REF);
            H(i) = r.h;
            K(i) = r.k;
            L(i) = r.l;
            F2(i) = r.f2;
            SIG_F2(i) = r.sig;
            CODE(i) = r.code;
            for (std::size_t c = 0; c < 6; ++c) COS_DIR(i, c + 1) = r.cosines[c];
        }
        base::close_unit(REFLECTION_UNIT);
    }
    if (beyond > 0) {
        IO_MODULE::REFUSE_FRAMED("  !! " + raw + " holds " + std::to_string(static_cast<long long>(N_REF) + beyond) +
               " reflections, more than the " + std::to_string(Max_ref) +
               " of the reflection arrays (settings: [ARRAYS DIMENSIONS]) !!");
        base::stop_on_failure();
    }
    if (mode == '1') {
        IMPORT_HKL_FILE = REFLECTION_OUTPUT_NAME(raw, "_raw.HKL");
        if (!REFLECTION_READER::WRITE_HKL_COPY(IMPORT_HKL_FILE, true)) base::stop_on_failure();
        report_no_reflection(skipped, raw);
        framed(" >> " + IMPORT_HKL_FILE + " file (SHELX format) has been created.");
    } else if (mode == '2') {
        if (open_import_cif() != 0) unable_to_open(IMPORT_CIF_NAME);
        const int cif = CIF_MODULE::CIF_UNIT;
        // The raw file's own 78-column box.
        const std::string frame = "#" + std::string(76, '-') + "#";
        base::write_line(cif, "");
        base::write_line(cif, frame);
        base::write_line(cif, "#" + std::string(19, ' ') + "HKL DATA from SAINT" + std::string(38, ' ') + "#");
        base::write_line(cif, frame);
        base::write_line(cif, "");
        write_items(cif, true);
        std::string block;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(N_REF); ++i) {
            const std::array<float, 6> c{COS_DIR(i, 1), COS_DIR(i, 2), COS_DIR(i, 3), COS_DIR(i, 4), COS_DIR(i, 5), COS_DIR(i, 6)};
            append_reflection(block, raw, H(i), K(i), L(i), F2(i), SIG_F2(i), CODE(i), &c);
            if (block.size() > (1u << 20)) flush_block(cif, block);
        }
        flush_block(cif, block);
        WRITE_CIF_BANNER("END OF CIF FILE");
        if (const int closed = CIF_MODULE::CLOSE_CIF_TARGET(); closed != 0) cannot_complete(closed);
        report_no_reflection(skipped, raw);
    }
}
