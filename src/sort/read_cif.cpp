// The CIF branch of the reflection reader: the identification header and experiment items of
// an "import.cif", its reflection loop, and the SHELX-format copy of the reflections.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FormatRead.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/macros/strings.h"
#include "src/mirvante_mod.h"
#include "src/niggli.h"
#include "src/read_CIF_file.h"
#include "src/keyword_args.h"
#include "src/kept_model.h"
#include "src/sort.h"
#include "src/sort/read_cif.h"
#include "src/sort/read_shared.h"
#include "src/transf.h"
#include "src/write_debug.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace {

constexpr int HKL_UNIT = 12;
// The columns of the import rows, which the writers of the import loops write in too.
constexpr std::string_view CIF_LAYOUT = REFLECTION_READER::IMPORT_ROW_LAYOUT;
constexpr std::string_view COSINE_LAYOUT = REFLECTION_READER::IMPORT_COSINE_LAYOUT;
// The end record of an HKLF 5 file.
constexpr std::string_view HKLF5_TERMINATOR = "   0   0   0    0.00    0.00   0";

const base::FormatLayout& layout_of(std::string_view text) {
    int status = 0;
    return *base::compile_layout(text, status);  // the built-in layouts always compile
}

// The identification header of the file: each of its three items shown (empty when this
// file lacks it, whatever an earlier file gave), and the reflections it announces checked
// against the capacity of the arrays before anything is read.
void identification_header() {
    using namespace GLOBAL_VARIABLES;
    struct Item {
        const char* key;
        const char* label;
    };
    static constexpr std::array<Item, 3> ITEMS = {{{"TOLVA_ID", ". TOLVA_ID  : "},
                                                   {"SAMPLE_ID", ". Sample_ID : "},
                                                   {"NUMBER OF REFLECTIONS", ". Number of reflections : "}}};
    std::string count;
    for (const Item& item : ITEMS) {
        std::string text;
        GET_IDS_FROM_IMPORT_CIF_HEADER(item.key, text);
        MESSAGE_TEXT = "     " + std::string(item.label) + base::trim(text);
        IO_MODULE::WRITE_INFO(base::trim(MESSAGE_TEXT));
        count = text;
    }
    int announced = 0;
    IER = base::read_free(count, announced);
    if (IER == 0) CHECK_MAX(announced, "nref");
}

// The sample name of the CIF, without its quotes and blanks ('Cu complex 2' gives
// Cucomplex2). It goes into file names: a "/" becomes "_", as in the item names.
void sample_name() {
    using namespace GLOBAL_VARIABLES;
    std::string value;
    bool found = false;
    GET_CHAMP_VALUE(HKL_UNIT, "_chemical_name_common", value, found);
    if (found) SAMPLE_JOB = base::cut(value, 256);
    std::string job = base::trim(SAMPLE_JOB);
    if (!job.empty() && job.front() == '\'' && job.back() == '\'') job = job.size() >= 2 ? job.substr(1, job.size() - 2) : "";
    std::erase(job, ' ');
    std::replace(job.begin(), job.end(), '/', '_');
    SAMPLE_JOB = job;
}

// One reflection as the loop gives it.
struct Entry {
    int h = 0, k = 0, l = 0, code = 0;
    float f2 = 0.0f, sig = 0.0f;
    // The columns of the line that F2 and sigma were read from, when plain (else null).
    const char* f2_text = nullptr;
    const char* sig_text = nullptr;
};

// The first line of a reflection in "(i4,2i5,2F9.2,I5)": its fields decoded directly while
// they have the plain forms, else by the formatted reader (which gives the same values where
// both succeed). The status of the formatted reader (0: decoded); e is set only then, with
// the eight columns F2 and sigma were read from when each field is a blank and eight
// columns of the plain form (for the copy).
[[gnu::flatten]] int decode_entry(std::string_view line, const base::FormatLayout& layout, Entry& e) {
    using REFLECTION_READER::quick_int_field, REFLECTION_READER::quick_real_field, REFLECTION_READER::quick_real_field8;
    Entry q;
    if (line.size() >= 32 && line[14] == ' ' && line[23] == ' ' && quick_int_field(line, 0, 4, q.h) &&
        quick_int_field(line, 4, 5, q.k) && quick_int_field(line, 9, 5, q.l) &&
        quick_real_field8(line.data() + 15, 2, q.f2) && quick_real_field8(line.data() + 24, 2, q.sig) &&
        quick_int_field(line, 32, 5, q.code)) {
        q.f2_text = line.data() + 15;
        q.sig_text = line.data() + 24;
        e = q;
        return 0;
    }
    q = Entry{};
    if (quick_int_field(line, 0, 4, q.h) && quick_int_field(line, 4, 5, q.k) && quick_int_field(line, 9, 5, q.l) &&
        quick_real_field(line, 14, 9, 2, q.f2) && quick_real_field(line, 23, 9, 2, q.sig) &&
        quick_int_field(line, 32, 5, q.code)) {
        e = q;
        return 0;
    }
    q = Entry{};
    base::FormattedReader r(layout, line);
    REFLECTION_READER::READ_HKL_FIELDS(r, q);
    if (r.status() == 0) e = q;
    return r.status();
}

using REFLECTION_READER::ImportColumns;

// How a line stands in the fields of a fixed layout. in_columns: each field holds one word, with
// no blank or tab inside it and no quote or comment opening it, and no field is empty before one
// that holds a value. Trailing fields may be empty when the line has no value for them (a loop
// without a batch code, a row cut short); values after the last field are counted in `beyond`
// (a comment is none). A line indented, tabbed or quoted does not stand in the columns: read by
// them, its values would be taken shifted (two blanks before "2 0 0" give 0 2 0). Digits that run
// on from one field into the next are read by the columns, as fixed columns read them (sigma
// 1.00 and code 99999 of "1.0099999" under the sigma and code fields).
struct Placement {
    bool in_columns = false;
    std::size_t values = 0;  // the fields that hold a value
    std::size_t beyond = 0;  // the values after the last field
};

template <std::size_t N>
Placement placement_in(std::string_view line, const std::array<ImportColumns, N>& fields) {
    // Read by the test of each column, not by splitting the line into words: it runs once a row.
    const auto blank = [](char c) { return c == ' ' || c == '\r'; };
    const auto at = [&line](std::size_t i) { return i < line.size() ? line[i] : ' '; };
    Placement p;
    for (std::size_t k = 0; k < N; ++k) {
        const std::size_t from = fields[k].from, to = from + fields[k].width;
        std::size_t b = from, e = to;
        while (b < e && blank(at(b))) ++b;
        while (e > b && blank(at(e - 1))) --e;
        if (b == e) {
            // An empty field: the line holds no more values (a comment may follow).
            std::size_t i = to;
            while (i < line.size() && blank(line[i])) ++i;
            p.in_columns = i >= line.size() || line[i] == '#';
            return p;
        }
        // One word that opens no quote and no comment.
        if (at(b) == '\'' || at(b) == '"' || at(b) == '#') return p;
        for (std::size_t i = b; i < e; ++i)
            if (at(i) == ' ' || at(i) == '\t') return p;
        ++p.values;
    }
    p.in_columns = true;
    const std::size_t end = fields[N - 1].from + fields[N - 1].width;
    if (end < line.size()) {
        // The words after the last field, as CIF reads them (the rare line that holds any).
        const std::string_view rest = line.substr(end);
        if (rest.find_first_not_of(" \t\r") != std::string_view::npos) {
            static thread_local std::vector<Text_Tools::Cif_Word> words;
            Text_Tools::Cif_Line_Words(rest, words);
            p.beyond = words.size();
        }
    }
    return p;
}

// The first three words of a line (the indices of a reflection row), one blank between them.
std::string first_words(std::string_view line) {
    std::string label;
    int words = 0;
    for (std::size_t i = 0; i < line.size() && words < 3;) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t from = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i == from) break;
        label += (label.empty() ? "" : " ") + std::string(line.substr(from, i - from));
        ++words;
    }
    return label;
}

// Why a row line of the fixed layout is not read (the first cause its tests find, the only one
// said).
enum class RowFault { not_in_columns, too_many_values, runs_on, no_number };

// Says that line `number` of the file cannot be read in the fixed layout, and why: its values do
// not stand in the layout's columns, it holds more values than a row (rows two to a line), a row
// runs on to the next line, or a field holds no number; FILE ... FREE, which reads the loop's
// values as words, is named.
void say_row_fault(std::string_view line, std::size_t number, std::string_view layout, RowFault fault,
                   std::size_t values = 0, std::size_t wanted = 0) {
    const std::string file = base::trim(GLOBAL_VARIABLES::HKL_FILE);
    const std::string where = "  !! " + file + " line " + std::to_string(number) + ": ";
    const std::string row(base::trim_view(base::left_trim_view(line)));
    const std::string lay(layout);
    const std::string free = "FILE " + file + " FREE";
    switch (fault) {
        case RowFault::not_in_columns:
            IO_MODULE::WRITE_INFO(where + "the values do not stand in the columns of " + lay +
                                  ", which would read them shifted; " + free + " reads them: " + row);
            break;
        case RowFault::too_many_values:
            IO_MODULE::WRITE_INFO(where + "the line holds " + std::to_string(values) + " values, a row " +
                                  std::to_string(wanted) + ": the columns of " + lay +
                                  " read one row a line, and would leave the rest unread; " + free +
                                  " reads them: " + row);
            break;
        case RowFault::runs_on:
            IO_MODULE::WRITE_INFO(where + "the row holds " + std::to_string(values) + " of its " +
                                  std::to_string(wanted) + " values, the others on the lines after it: the columns of " +
                                  lay + " read one row a line; " + free + " reads the values across lines: " + row);
            break;
        case RowFault::no_number:
            IO_MODULE::REMARK(where + "no number in the columns of " + lay + "; " + free +
                                  " names each row it cannot read and reads the others: " + row);
            break;
    }
}

// The file refused as one whose reflection lines do not decode (what was wrong with the line has
// been said): the reading's status, the message, and the step counted as refused, so that a
// command list that holds it ends failed. False, for the reader to return.
bool refuse_file(int status) {
    GLOBAL_VARIABLES::IER = status;
    IO_MODULE::REFUSE_FRAMED(" !! Problem reading h,k,l,F2,sig from .CIF file. Is format correct ?");
    return false;
}

// The cosine line of a reflection in "(F8.5,5F9.5)"; false when it does not decode.
bool decode_cosines(std::string_view line, const base::FormatLayout& layout, std::array<float, 6>& cosines) {
    using REFLECTION_READER::quick_real_field;
    std::array<float, 6> q{};
    bool quick = quick_real_field(line, 0, 8, 5, q[0]);
    for (std::size_t c = 1; quick && c < 6; ++c) quick = quick_real_field(line, 8 + 9 * (c - 1), 9, 5, q[c]);
    if (!quick) {
        q = {};
        base::FormattedReader r(layout, line);
        for (float& x : q) r.read(x);
        if (r.status() != 0) return false;
    }
    cosines = q;
    return true;
}

// The name of the copy in the current folder. A sample name comes from the CIF: any "/" left
// in it becomes "_", so the copy never lands in another folder.
std::string copy_name() {
    using namespace GLOBAL_VARIABLES;
    const std::string_view base_name = COS_DIR_PRESENT ? "import_cos.hkl" : "import.hkl";
    if (!P4P_CREATE) return std::string(base_name);
    std::string sample = base::trim(SAMPLE_JOB);
    std::replace(sample.begin(), sample.end(), '/', '_');
    return sample + "_" + std::string(base_name);
}

// The lines before the data: the progress text, the layout, the announcement.
void announce_reading(bool fixed) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2)
        WRITE_DEBUG_PROC_LEVEL(2, COS_DIR_PRESENT ? "READ (with dir. cos.) and CHECK HKL"
                                                  : "READ (without dir. cos.) and CHECK HKL");
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO_NO_ADVANCE("    ... read and process the data");
    const std::string under(33, ' ');
    if (DETAILS_ON_SCREEN) {
        if (fixed) {
            IO_MODULE::WRITE_INFO("[Reading format: " + base::trim(HKL_FORMAT) + "]");
            if (COS_DIR_PRESENT) IO_MODULE::WRITE_INFO(under + "[(F8.5,5F9.5) for cos. dir.]");
        } else {
            IO_MODULE::WRITE_INFO("[Reading format: free format]");
            if (COS_DIR_PRESENT) IO_MODULE::WRITE_INFO(under + "[free format for cos. dir.]");
        }
    }
    if (!DETAILS_ON_SCREEN) IO_MODULE::WRITE_INFO("");
    if (OUT_EVERY_N) {
        IO_MODULE::WRITE_INFO("  ... and write hkl file ...");
        IO_MODULE::WRITE_INFO("");
    } else {
        IO_MODULE::WRITE_INFO("  ... and write hkl file");
    }
}

// The copy of the stored reflections scaled so that the largest F2 becomes 9999.99, in
// "(3I4,2F8.2,I4)" and with cosines "(3I4,2F8.2,I4,6F8.5)". Without a positive F2 the factor
// stays 1.0: the values go as stored.
void write_normalised(REFLECTION_READER::CopyLines& copy, int& lines) {
    using namespace GLOBAL_VARIABLES;
    using namespace HKL_MODULE;
    using HKL_MODULE::H, HKL_MODULE::K, HKL_MODULE::L;
    float max_f2 = -std::numeric_limits<float>::max();
    for (std::size_t i = 1; i <= static_cast<std::size_t>(N_REF); ++i) max_f2 = std::max(max_f2, F2(i));
    MULT_F2_FACTOR = N_REF > 0 && max_f2 > 0.0f ? 9999.99f / max_f2 : 1.0f;
    const float factor = MULT_F2_FACTOR;
    std::string line;
    for (std::size_t i = 1; i <= static_cast<std::size_t>(N_REF); ++i) {
        line.clear();
        base::append_I(line, H(i), 4);
        base::append_I(line, K(i), 4);
        base::append_I(line, L(i), 4);
        base::append_F_whole(line, F2(i) * factor, 8, 2);
        base::append_F_whole(line, SIG_F2(i) * factor, 8, 2);
        base::append_I(line, CODE(i), 4);
        if (COS_DIR_PRESENT)
            for (std::size_t c = 1; c <= 6; ++c) base::append_F(line, COS_DIR(i, c), 8, 5);
        copy.add_text(line);
        ++lines;
    }
}

// The columns of the reflection loop that its free reading takes by name: h, k, l, F2, sigma,
// the batch code and the six direction cosines, in this order, each the loop's column of one of
// the names the dictionaries give it (the batch code of a reflection is also written in the
// category of the measured reflections, _diffrn_refln_scale_group_code) or -1 when the loop has
// none (a batch code or a cosine the loop lacks is 0).
constexpr std::size_t kLoopValues = 12;
struct LoopColumns {
    std::size_t width = 0;
    std::vector<int> value_of;  // for each column of the loop, the value it gives (-1: none)
};

// The columns of the loop header by name; none (width 0) unless it names h, k, l, F2 and sigma.
LoopColumns columns_by_name(const Text_Tools::Cif_Loop& header) {
    static constexpr std::array<std::array<std::string_view, 2>, kLoopValues> NAMES = {{
        {"_refln_index_h", ""},
        {"_refln_index_k", ""},
        {"_refln_index_l", ""},
        {"_refln_F_squared_meas", ""},
        {"_refln_F_squared_sigma", ""},
        {"_refln_scale_group_code", "_diffrn_refln_scale_group_code"},
        {"_refln_nonius_incident_cos_astar", "_nonius_refln_incident_cos_astar"},
        {"_refln_nonius_incident_cos_bstar", "_nonius_refln_incident_cos_bstar"},
        {"_refln_nonius_incident_cos_cstar", "_nonius_refln_incident_cos_cstar"},
        {"_refln_nonius_diffracted_cos_astar", "_nonius_refln_diffracted_cos_astar"},
        {"_refln_nonius_diffracted_cos_bstar", "_nonius_refln_diffracted_cos_bstar"},
        {"_refln_nonius_diffracted_cos_cstar", "_nonius_refln_diffracted_cos_cstar"},
    }};
    LoopColumns c;
    c.value_of.assign(header.names.size(), -1);
    for (std::size_t v = 0; v < kLoopValues; ++v) {
        int column = -1;
        for (const std::string_view name : NAMES[v])
            if (column < 0 && !name.empty()) column = header.column(name);
        if (column < 0 && v < 5) return {};
        if (column >= 0) c.value_of[static_cast<std::size_t>(column)] = static_cast<int>(v);
    }
    c.width = header.names.size();
    return c;
}

// The values of the reflection loop read on, word by word, as CIF writes them: over line ends,
// blank lines and comments, a line holding one row, part of one or several. The loop ends at
// the word that ends it (a data name, "loop_", a block) or at the end of the file.
class LoopWords {
public:
    explicit LoopWords(int unit) : unit_(unit) {}
    // The next value; false at the end of the loop, the status then in `status` (-1 at the end of
    // the file, 1 at the word that ends the loop).
    bool next(std::string_view& word, int& status) {
        while (at_ >= words_.size()) {
            if (base::read_line(unit_, line_) != 0) {
                status = -1;
                return false;
            }
            // A quote never closed ends the line's values.
            Text_Tools::Cif_Line_Words(line_, words_);
            at_ = 0;
        }
        const Text_Tools::Cif_Word& w = words_[at_++];
        if (Text_Tools::Cif_Word_Ends_Loop(w)) {
            status = 1;
            return false;
        }
        word = w.text;
        return true;
    }

private:
    int unit_;
    std::string line_;
    std::vector<Text_Tools::Cif_Word> words_;
    std::size_t at_ = 0;
};

// One row of the loop by its columns: the status of the reading (0: read; -1 at the end of the
// file or of the loop, a row it cuts left out; > 0 for a value of the row that is no number, the
// row then read to its end, so that the next row begins with its own first value, and `refused`
// naming it: its indices as written and the value's name and text).
int read_row_by_name(LoopWords& words, const LoopColumns& columns, const Text_Tools::Cif_Loop& header, Entry& e,
                     std::array<float, 6>& cosines, std::string& refused) {
    int failed = 0;
    std::array<std::string, 3> indices;
    std::string bad;
    for (std::size_t column = 0; column < columns.width; ++column) {
        std::string_view word;
        int status = 0;
        if (!words.next(word, status)) return -1;
        const int v = columns.value_of[column];
        if (v < 0) continue;
        if (v < 3) indices[static_cast<std::size_t>(v)] = word;
        if (failed != 0) continue;
        int* const integers[] = {&e.h, &e.k, &e.l};
        if (v < 3) status = base::read_free(word, *integers[v]);
        else if (v == 3) status = base::read_free(word, e.f2);
        else if (v == 4) status = base::read_free(word, e.sig);
        else if (v == 5) status = base::read_free(word, e.code);
        else status = base::read_free(word, cosines[static_cast<std::size_t>(v - 6)]);
        if (status != 0) {
            failed = status;
            bad = header.names[column] + " " + std::string(word);
        }
    }
    if (failed != 0) refused = indices[0] + " " + indices[1] + " " + indices[2] + ": " + bad + " is no number";
    return failed;
}

}  // namespace

void GET_TARGET(float wavelength, std::string& SOURCE) {
    struct Anode {
        float wavelength;
        const char* symbol;
    };
    static constexpr std::array<Anode, 5> ANODES = {{
        {2.29f, "Cr"}, {1.93f, "Fe"}, {1.54f, "Cu"}, {0.71f, "Mo"}, {0.556f, "Ag"}}};
    for (const Anode& a : ANODES) {
        if (std::fabs(wavelength - a.wavelength) < 0.01f) {
            // The symbol fills the first 16 characters; what lies beyond them stays.
            const std::string rest = SOURCE.size() > 16 ? SOURCE.substr(16) : std::string();
            SOURCE = base::trim(base::pad(a.symbol, 16) + rest);
            return;
        }
    }
}

bool REFLECTION_READER::READ_CIF_REFLECTION_LOOP(bool& OK, bool& copy_written) {
    using namespace GLOBAL_VARIABLES;
    copy_written = false;
    const bool fixed = !FREE_FORMAT && !SEMIFREE_FORMAT;
    // Read free, the loop's values are taken by its names; a loop that does not name its
    // columns is read by their place.
    const Text_Tools::Cif_Loop header = REFLECTION_LOOP_HEADER(HKL_UNIT);
    const LoopColumns columns = fixed ? LoopColumns{} : columns_by_name(header);
    const bool cosines = COS_DIR_PRESENT;
    HKL_OUT_FILE = copy_name();
    if (fixed) HKL_FORMAT = std::string(CIF_LAYOUT);
    announce_reading(fixed);

    if (!MULT_F2) MULT_F2_FACTOR = 1.0f;
    const float s = MULT_F2_FACTOR;
    const std::string target = base::trim(HKL_OUT_FILE);
    const bool target_existed = base::file_exists(target);
    CopyLines copy(target);
    int lines = 0;
    // Lines without cosines leave every cosine 0: written by one fill at the end.
    std::optional<CosinesByFill> zero_cosines;
    if (!cosines) zero_cosines.emplace();
    std::array<float, 6> read_cosines{};
    const auto keep = [&](const Entry& e, const std::array<float, 6>& c) {
        // Neither stored nor copied: a 0 0 0 row would end the copy there.
        if (PASSED_OVER_AS_ORIGIN(e.h, e.k, e.l)) return;
        float f2 = e.f2, sig = e.sig;
        if (!NORM_F2) {
            // Unscaled values are written as read: their text gives the field where it can.
            if (s == 1.0f)
                copy.add_values(e.h, e.k, e.l, f2, sig, e.code, cosines ? &c : nullptr, e.f2_text, e.sig_text);
            else
                copy.add_values(e.h, e.k, e.l, f2 * s, sig * s, e.code, cosines ? &c : nullptr);
            ++lines;
        }
        CHECK_HKL(e.h, e.k, e.l, f2, sig, e.code, c);
    };
    // An entry read free (by the loop's names or by the columns' places) with the status of its
    // reading: kept, or false when it ends the data. A 0 0 0 entry ends the data unless the
    // entries carry cosines: it is then passed over.
    const auto keep_free = [&](const Entry& e, int status) {
        IER = status;
        if (status != 0) return false;
        if (!cosines && e.h == 0 && e.k == 0 && e.l == 0) return false;
        if (cosines) COS_DIR_ = read_cosines;
        keep(e, COS_DIR_);
        return true;
    };
    const base::FormatLayout& entry_layout = layout_of(CIF_LAYOUT);
    const base::FormatLayout& cosine_layout = layout_of(COSINE_LAYOUT);
    std::string_view line;
    // The fixed columns are those of whole lines: rows that begin on a line of names (the last
    // name's line, or the "loop_" line) cannot be read so, and the file is refused as one whose
    // lines do not decode.
    if (fixed && !header.name_lines.empty() && header.rows_line <= header.name_lines.back()) return refuse_file(1);
    // A line without values (blank, or a comment alone) between the rows is no reflection and
    // ends nothing, as a reading of values passes over it; a line that opens the next item, loop
    // or block ends the loop's rows, and the data.
    // Both are told by the line's first character where they can: a row's line is split into
    // words only when it may open something else.
    const auto no_values = [](std::string_view l) {
        const std::string_view t = Text_Tools::Cif_Left_Adjusted(l);
        return t.empty() || t.front() == '#' || (t.front() == '\r' && t.size() == 1);
    };
    const auto ends_rows = [](std::string_view l) {
        const std::string_view t = Text_Tools::Cif_Left_Adjusted(l);
        if (t.empty()) return false;
        const char c = static_cast<char>(t.front() | 0x20);
        return (t.front() == '_' || c == 'l' || c == 'd' || c == 's' || c == 'g') && Text_Tools::Cif_Line_Ends_Loop(l);
    };
    // The number (from 1) of the file's line read last: the reading stands before the rows' line.
    std::size_t line_number = header.rows_line;
    // A row line of the fixed layout that cannot be read so: said with its line and why, and the
    // file refused as one whose lines do not decode, nothing of it kept.
    const auto refuse_line = [&](std::string_view text, std::size_t number, std::string_view layout, RowFault fault,
                                 std::size_t values = 0, std::size_t wanted = 0) {
        say_row_fault(text, number, layout, fault, values, wanted);
        return refuse_file(1);
    };
    // The next line that holds values; false at the end of the file or of the loop.
    const auto next_row_line = [&]() {
        while (base::read_line_view(HKL_UNIT, line) == 0) {
            ++line_number;
            if (!no_values(line)) return !ends_rows(line);
        }
        return false;
    };
    // The values the first line of a reflection holds: the loop's names, or with cosines the six
    // before them; the cosine line holds the six cosines, or the rest of the names when the loop
    // has more than twelve (columns the layout leaves unread).
    const std::size_t names = header.name_lines.empty() ? 0 : header.names.size();
    const std::size_t row_values = cosines || names == 0 ? 6 : names;
    const std::size_t cosine_values = cosines && names > 12 ? names - 6 : 6;
    // A row line that gives fewer values than a row is a row cut short at the end of the file or
    // of the loop (said and left out, so that no F2 is made of a cut number), or one whose values
    // run on to the lines after it, which the columns cannot read: that is told by the next row
    // line, if any. Kept here with its line number until then.
    std::string short_row;
    std::size_t short_values = 0, short_number = 0;
    // The tests of a row line in their order, each of which names its cause; true when the line
    // can be read by the columns. A short row is kept for the next line to tell.
    const auto row_line_fault = [&](const Placement& p, std::size_t wanted, std::string_view layout, bool& refused) {
        refused = false;
        if (!short_row.empty()) {
            refused = true;
            return refuse_line(short_row, short_number, CIF_LAYOUT, RowFault::runs_on, short_values, row_values);
        }
        if (!p.in_columns) {
            refused = true;
            return refuse_line(line, line_number, layout, RowFault::not_in_columns);
        }
        if (p.values + p.beyond > wanted) {
            refused = true;
            return refuse_line(line, line_number, layout, RowFault::too_many_values, p.values + p.beyond, wanted);
        }
        return true;
    };
    // A short row left at the end of the data: named and left out.
    const auto say_short_row = [&]() {
        if (short_row.empty()) return;
        IO_MODULE::WRITE_INFO("! reflection " + first_words(short_row) + ": " + std::to_string(short_values) + " of " +
                              std::to_string(row_values) + " values; skipped");
        short_row.clear();
    };
    if (fixed && !cosines) {
        for (;;) {
            Entry e;
            int status = base::read_line_view(HKL_UNIT, line);
            if (status < 0) break;
            ++line_number;
            if (status == 0 && no_values(line)) continue;
            if (status == 0 && ends_rows(line)) break;
            IER = status;
            if (status != 0) return refuse_file(status);
            const Placement p = placement_in(line, REFLECTION_READER::IMPORT_ROW_FIELDS);
            bool refused = false;
            if (!row_line_fault(p, row_values, CIF_LAYOUT, refused) || refused) return false;
            if (p.values + p.beyond < row_values) {
                short_row = line;
                short_values = p.values;
                short_number = line_number;
                continue;
            }
            if (decode_entry(line, entry_layout, e) != 0) return refuse_line(line, line_number, CIF_LAYOUT, RowFault::no_number);
            if (e.h == 0 && e.k == 0 && e.l == 0) break;
            if (e.code < 0 && -e.code > REFLECTION_READER::N_DOMAINS) REFLECTION_READER::N_DOMAINS = -e.code;
            keep(e, COS_DIR_);
        }
        say_short_row();
    } else if (fixed) {
        for (;;) {
            Entry e;
            if (!next_row_line()) break;
            const Placement p = placement_in(line, REFLECTION_READER::IMPORT_ROW_FIELDS);
            bool refused = false;
            if (!row_line_fault(p, 6, CIF_LAYOUT, refused) || refused) return false;
            if (p.values + p.beyond < 6) {
                short_row = line;
                short_values = p.values;
                short_number = line_number;
                continue;
            }
            if (decode_entry(line, entry_layout, e) != 0) return refuse_line(line, line_number, CIF_LAYOUT, RowFault::no_number);
            if (e.h == 0 && e.k == 0 && e.l == 0) break;
            // The next read reuses the line's buffer.
            e.f2_text = e.sig_text = nullptr;
            const std::string label = first_words(line);
            if (!next_row_line()) {
                // The file or the loop ends before the reflection's cosine line: a cut row.
                IO_MODULE::WRITE_INFO("! reflection " + label + ": no line of direction cosines; skipped");
                break;
            }
            const Placement c = placement_in(line, REFLECTION_READER::IMPORT_COSINE_FIELDS);
            if (!c.in_columns) return refuse_line(line, line_number, COSINE_LAYOUT, RowFault::not_in_columns);
            if (const std::size_t n = c.values + c.beyond; n != cosine_values)
                return refuse_line(line, line_number, COSINE_LAYOUT,
                                   n > cosine_values ? RowFault::too_many_values : RowFault::runs_on, n, cosine_values);
            if (!decode_cosines(line, cosine_layout, read_cosines))
                return refuse_line(line, line_number, COSINE_LAYOUT, RowFault::no_number);
            COS_DIR_ = read_cosines;
            keep(e, COS_DIR_);
        }
        say_short_row();
    } else if (columns.width > 0) {
        // Read free-format by the loop's names, whatever their number and order: the end of the
        // loop or of the file ends the data; a row with a value that is no number is named and
        // passed over, nothing of it taken, and the rows after it are read.
        LoopWords words(HKL_UNIT);
        for (;;) {
            Entry e;
            read_cosines = {};
            std::string refused;
            const int status = read_row_by_name(words, columns, header, e, read_cosines, refused);
            if (status > 0) {
                IO_MODULE::WRITE_INFO("! reflection " + refused + "; skipped");
                continue;
            }
            if (!keep_free(e, status)) break;
        }
    } else {
        // Read free-format, an entry that does not decode (the item or "loop_" line after
        // the loop) ends the data, as the end of the file does; nothing of it is taken.
        FreeNumbers numbers;
        for (;;) {
            Entry e;
            int status = numbers.next(e.h);
            if (status == 0) status = numbers.next(e.k);
            if (status == 0) status = numbers.next(e.l);
            if (status == 0) status = numbers.next(e.f2);
            if (status == 0) status = numbers.next(e.sig);
            if (status == 0) status = numbers.next(e.code);
            for (std::size_t c = 0; cosines && status == 0 && c < 6; ++c) status = numbers.next(read_cosines[c]);
            numbers.end_record();
            if (!keep_free(e, status)) break;
        }
    }
    if (zero_cosines) zero_cosines->finish();
    COS_DIR_ = {};
    if (NORM_F2) write_normalised(copy, lines);
    // A twinned copy is an HKLF 5 file: it needs its end record.
    if (REFLECTION_READER::N_DOMAINS >= 2) {
        copy.add_text(HKLF5_TERMINATOR);
        ++lines;
    }
    OK = true;
    HKL_DATA_READ = true;
    // Without a line to write, an earlier file of that name is left as it was; a read that
    // stored no reflection fails, and writes no copy.
    if (HKL_MODULE::N_REF > 0 && (lines > 0 || !target_existed)) copy_written = copy.finish();
    return true;
}

namespace {

// Whether the metric of the cell holds the crystal system of the name: the metric's own
// system, triclinic, or a system whose rotations on the cell's axes (its lowest point group,
// with each axis unique for monoclinic) keep the cell's lengths and angles.
bool metric_holds_system(std::string_view name, const std::array<float, 6>& cell) {
    using namespace GLOBAL_VARIABLES;
    const std::string word = STRINGS_MODULE::L_CASE(base::trim_view(name));
    const std::string kept = CRYSTAL_SYSTEM;
    GET_CRYSTAL_SYSTEM(cell);
    std::string metric = CRYSTAL_SYSTEM;
    CRYSTAL_SYSTEM = kept;
    if (metric == "rhomboedral") metric = "trigonal";
    if (word == metric || word == "triclinic") return true;
    std::vector<std::string_view> symbols;
    if (word == "monoclinic") symbols = {"P 1 2 1", "P 1 1 2", "P 2 1 1"};
    else if (word == "orthorhombic") symbols = {"P 2 2 2"};
    else if (word == "tetragonal") symbols = {"P 4"};
    else if (word == "trigonal") symbols = {"P 3"};
    else if (word == "hexagonal") symbols = {"P 6"};
    else if (word == "cubic") symbols = {"P 2 3"};
    return std::any_of(symbols.begin(), symbols.end(), [&cell](std::string_view symbol) {
        SpaceGroup_Tools::SpaceGroup_Record group;
        SpaceGroup_Tools::Set_SpaceGroup(std::string(symbol), group);
        const bool built = !SpaceGroup_Tools::Err_SpaceGroup;
        SpaceGroup_Tools::Clear_Sym_Error();
        return built && METRIC_HOLDS_GROUP(group, cell);
    });
}

// The crystal system the file names (a monoclinic crystal may have a beta of 90 degrees), taken
// when the metric of its cell holds it; one the metric cannot hold (tetragonal on a = 4.65,
// b = 4.80) gives way to the metric's, said.
void system_of_the_file() {
    using namespace GLOBAL_VARIABLES;
    const std::string code = CRYSTAL_SYSTEM, name = UNIT_CELL.SYSTEM_NAME;
    GET_CRYSTAL_SYSTEM_FROM_CIF_FILE(HKL_UNIT, CRYSTAL_SYSTEM);
    if ((CRYSTAL_SYSTEM == code && UNIT_CELL.SYSTEM_NAME == name) ||
        metric_holds_system(UNIT_CELL.SYSTEM_NAME, UNIT_CELL.PARAM))
        return;
    const std::string named = base::trim(UNIT_CELL.SYSTEM_NAME);
    GET_CRYSTAL_SYSTEM(UNIT_CELL.PARAM);
    UNIT_CELL.SYSTEM_NAME = CRYSTAL_SYSTEM;
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REMARK(" ... The crystal system of the .cif file (" + named + ") does not fit its cell: " +
                          base::trim(CRYSTAL_SYSTEM) + " is taken !!");
    IO_MODULE::WRITE_INFO("");
}

}  // namespace

bool READ_CIF_REFLECTIONS(bool& OK, bool& copy_written) {
    using namespace GLOBAL_VARIABLES;
    copy_written = false;
    // Every item below is the reflection loop's block's (with what a global block without a
    // structure gives it), whatever blocks stand before or after it.
    const CIF_ROAD_OF_UNIT road(HKL_UNIT, CIF_ROAD::reflections);
    identification_header();
    // The experiment of the CIF replaces what was given before, ahead of the first
    // reflection, so that the checks work with its cell and wavelength.
    sample_name();
    GET_WAVELENGTH_FROM_CIF_FILE(HKL_UNIT, WAVELENGTH);
    GET_TARGET(WAVELENGTH, EXPERIMENT.X_RAY_TARGET);
    // Without a wavelength in the CIF or before it, none is known.
    if (WAVELENGTH > 0.0f) KEYWORD_WAVE = true;
    reflection_angles_outdated();
    // The file's cell is taken as CELL of it is, with the file's uncertainties. An item without
    // a number gives none (never the value of the cell in use); a cell CELL refuses, or one
    // given in part, refuses the file with what its items said.
    std::array<float, 6> cell, esd{};
    cell.fill(CELL_VALUE_NOT_GIVEN);
    {
        CIF_PARAMETER_RECORD& p = CIF_PARAMETER;
        STRUCTURE_READ::KeptValues items(KEYWORD_CELL_ESD, p.cell_length_a, p.cell_length_b, p.cell_length_c,
                                         p.cell_angle_alpha, p.cell_angle_beta, p.cell_angle_gamma);
        GET_CELL_PARAMETERS_FROM_CIF_FILE(HKL_UNIT, cell, esd);
        // No other line of the file gives a cell: one it lacks, whole or in part, refuses it.
        if (!take_file_cell(HKL_FILE, "the _cell items", cell, &esd, true)) {
            items.put_back();
            return false;
        }
    }
    const MATH_MODULE::Mat3 matrix_before = UB_MATRIX;
    UbRounding ub_rounding{};
    GET_UB_MATRIX_FROM_CIF_FILE(HKL_UNIT, UB_MATRIX, &ub_rounding);
    // The matrix belongs to the file's cell (or, without one, to the cell in use) only when it
    // gives it, within the digits of the _cell items; with no cell at all it gives the cell.
    if (const bool file_cell = !std::isnan(cell[0]); file_cell || KEYWORD_CELL) {
        const CIF_PARAMETER_RECORD& p = CIF_PARAMETER;
        ub_matrix_of_its_cell(HKL_FILE, UNIT_CELL.PARAM,
                              file_cell ? cell_rounding({p.cell_length_a, p.cell_length_b, p.cell_length_c,
                                                         p.cell_angle_alpha, p.cell_angle_beta, p.cell_angle_gamma})
                                        : cell_rounding({}),
                              matrix_before, ub_rounding);
    }
    VOLUME_CALCULATION("no_out");
    system_of_the_file();
    GET_CIF_PARAMETERS_FROM_IMPORT_CIF(HKL_UNIT);
    GET_HM_FROM_CIF_FILE(HKL_UNIT, UNIT_CELL.HM_SYMBOL);
    // The item readers give "/" as "_": a symbol such as P 21/c gets its slash back.
    std::replace(UNIT_CELL.HM_SYMBOL.begin(), UNIT_CELL.HM_SYMBOL.end(), '_', '/');
    KEYWORD_ARGS::GET_SPG(CRYSTAL_SYSTEM);
    // The lattice stated is the group's in use: the file's symbol gives it when it builds the group;
    // one that builds none (or "?") leaves the group in use, whose lattice it is.
    UNIT_CELL.LATTICE = KEYWORD_SPGR && SPG.SG_NUMBER != 0 ? base::cut(SPG.LATTICE_LETTER, 1)
                                                           : base::cut(UNIT_CELL.HM_SYMBOL, 1);
    // Read as values, the rows begin at the loop's first value wherever it stands in its line.
    READ_LINES_BEFORE_HKL(HKL_UNIT, COS_DIR_PRESENT, FREE_FORMAT || SEMIFREE_FORMAT);
    return REFLECTION_READER::READ_CIF_REFLECTION_LOOP(OK, copy_written);
}
