// The data-keyword interpreter frame, the names of the keywords that take a file name, and
// the matrix check. The groups are in read_CFL/groups.cpp; the command-file loop that feeds
// this interpreter is the command-keyword interpreter's (read_KEYW/command_file.cpp).
#include "src/read_CFL.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/mirvante_end.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace READ_CFL {

void reset_working_storage() {
    KEYWORD_LINE = KEYWORD_LINE_RECORD{};
    READ_CFL_LINE.clear();
    CELL_WORK = CellWork{};
    TYPED_OPERATORS.clear();
    SUPERCELL_LINE_ACCEPTED = false;
    CONTENT_LINE_REFUSED = false;
    SPGR_LINE_REFUSED = false;
}

namespace {

// The 96 keyword names whose first argument is a file name.
constexpr std::array<std::string_view, 96> FILE_KEYWORDS = {
    // reflection file
    "FILE", "READ_HKL", "HKL", "OPEN_HKL",
    // Fo/Fc file
    "FCF_FILE", "FILE_FCF", "READ_FCF", "FCF", "OPEN_FCF",
    // P4P file
    "READ_P4P", "READ_P4P_FILE", "P4P_FILE", "FILE_P4P", "OPEN_P4P", "P4P",
    // PDB file
    "READ_PDB", "READ_PDB_FILE", "PDB_FILE", "FILE_PDB", "OPEN_PDB", "PDB",
    // sequential-refinement file
    "READ_SEQ", "READ_SEQ_FILE", "SEQ_FILE", "FILE_SEQ", "OPEN_SEQ", "SEQ",
    // HKLF 5 file
    "FILE_HKLF5", "READ_HKLF5", "OPEN_HKLF5",
    // report file
    "READ_NREPORT", "READ_NREPORT_HTML",
    // CaRIne file
    "READ_ACE", "READ_ACE_FILE", "FILE_ACE", "READ_CARINE", "OPEN_ACE", "ACE",
    // PowderCell file
    "READ_CEL", "READ_CEL_FILE", "CEL_FILE", "READ_POWDERCELL", "FILE_CEL", "OPEN_CEL", "CEL",
    // CIF
    "READ_CIF", "READ_CIF_FILE", "CIF_FILE", "OPEN_CIF", "CIF",
    // CIF to extract from
    "CIF_EXTRACT", "EXTRACT_CIF", "EXTRACT_FROM_CIF",
    // experiment file
    "READ_EXP", "FILE_EXP", "OPEN_EXP",
    // crystal-faces file
    "READ_FACES", "FACES",
    // SHELX instruction file
    "READ_INS", "READ_INS_FILE", "INS_FILE", "FILE_INS", "OPEN_INS", "INS",
    // SHELX result file
    "READ_RES", "READ_RES_FILE", "RES_FILE", "FILE_RES", "OPEN_RES", "RES",
    // SHELX listing
    "READ_LST", "READ_LST_FILE", "LST_FILE", "FILE_LST", "OPEN_LST", "LST",
    // Rietveld PCR file
    "READ_PCR", "READ_PCR_FILE", "PCR_FILE", "FILE_PCR", "OPEN_PCR", "PCR",
    // SUPERFLIP output
    "READ_SPF", "READ_SUPERFLIP",
    // EDMA output
    "READ_EDMA", "FILE_EDMA",
    // XYZ file
    "READ_XYZ", "READ_CART_XYZ",
    // tidy output
    "READ_TIDY_OUT", "READ_TIDY", "OPEN_TIDY_OUT", "OPEN_TIDY",
    // frame file
    "READ_SFRM", "READ_SFRM_HEADER", "SFRM", "OPEN_SFRM",
};

// One argument of the line: where it stands in the argument text, its text without the
// double quotes that enclose it, and whether it was so enclosed (as the command-keyword
// interpreter splits the same line).
struct Column {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string text;
    bool quoted = false;
};

// The argument columns: a name in double quotes is one column wherever it stands.
std::vector<Column> columns_of(std::string_view args) {
    std::vector<Column> columns;
    for (std::string_view view : MACROS_MODULE::split_arguments(args)) {
        Column c;
        c.offset = static_cast<std::size_t>(view.data() - args.data());
        c.length = view.size();
        if (view.size() >= 2 && view.front() == '"' && view.back() == '"') {
            view = view.substr(1, view.size() - 2);
            c.quoted = true;
        }
        c.text = std::string(view);
        columns.push_back(std::move(c));
    }
    return columns;
}

bool is_no_details_word(std::string_view upper_word) {
    return upper_word == "NO_DETAILS" || upper_word == "NO_OUT";
}

bool is_details_word(std::string_view upper_word) {
    return upper_word == "DETAILS" || upper_word == "OUT";
}

// The stop when the first item of the line cannot be read.
[[noreturn]] void keyword_read_failed() {
    IO_MODULE::WRITE_INFO("     >> Problem reading input keyword !");
    IO_MODULE::WRITE_INFO("     >> MIRVANTE will be stopped.");
    IO_MODULE::WRITE_INFO("");
    PAUSE_ROUTINE();
    base::stop_on_failure();
}

// The two keyboard journals: opened at the first journaled line, left open. A journal that
// cannot be opened is skipped for this line. Each records the line as typed (tabs made blanks,
// the ends trimmed): a journal run again reads it as the keyboard line was read, and a
// formula read in the case typed (CHEM COCl2) stays the same formula.
void write_journals(std::string_view line) {
    using namespace MIRVANTE_MODULE;
    if (CREATE_CFL_file) {
        if (!base::unit_is_open(CFL_JOURNAL_UNIT)) {
            base::open_unit(CFL_JOURNAL_UNIT, "mirvante.cfl",
                            CFL_FILE_APPEND ? base::OpenMode::Append : base::OpenMode::Replace);
        }
        if (base::unit_is_open(CFL_JOURNAL_UNIT)) base::write_line(CFL_JOURNAL_UNIT, line);
    }
    if (CREATE_OOL) {
        if (!base::unit_is_open(OOL_JOURNAL_UNIT) &&
            base::open_unit(OOL_JOURNAL_UNIT, "mirvante.ool", base::OpenMode::Replace) == 0) {
            base::write_no_advance(OOL_JOURNAL_UNIT, "\\ ");
        }
        if (base::unit_is_open(OOL_JOURNAL_UNIT)) {
            base::write_no_advance(OOL_JOURNAL_UNIT, std::string(line) + " ; ");
        }
    }
}

// The group refuses a line whose arguments do not fit the parsed line.
void too_many_arguments(std::string_view keyword) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("  > Too many arguments for " + std::string(keyword) + " keyword (at most 20) !");
    IO_MODULE::WRITE_INFO("");
}

}  // namespace
}  // namespace READ_CFL

void TEST_KEYWORD_OPEN_FILE(std::string_view INPUT_KEYWORD, bool& KW_READ_FILE) {
    const std::string_view kw = base::trim_view(INPUT_KEYWORD);
    KW_READ_FILE = std::find(READ_CFL::FILE_KEYWORDS.begin(), READ_CFL::FILE_KEYWORDS.end(), kw) !=
                   READ_CFL::FILE_KEYWORDS.end();
}

void IDENTIFICATION_CFL_KEYWORDS(std::string& READ_LINE) {
    using namespace GLOBAL_VARIABLES;
    using namespace READ_CFL;
    KEYWORD_LINE_RECORD& K = KEYWORD_LINE;

    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "IDENTIFICATION_CFL_KEYWORDS");

    // A tab separates as a blank does, for every keyword.
    std::replace(READ_LINE.begin(), READ_LINE.end(), '\t', ' ');
    READ_LINE = base::adjustl(READ_LINE);
    // Comment lines have no effect at all.
    if (!READ_LINE.empty() && (READ_LINE.front() == '!' || READ_LINE.front() == '#')) return;

    if (!KEYWORD_NO_DETAILS) DETAILS_ON_SCREEN = true;

    // The keyword: the first free-format item, at most 32 characters. A line that begins with
    // a separator item ("/", ",") gives a blank keyword rather than the previous line's.
    std::string keyword;
    IER = base::read_free(READ_LINE, keyword);
    if (IER != 0) keyword_read_failed();
    keyword = base::cut(keyword, INPUT_KEYWORD_LENGTH);
    K.INPUT_KEYWORD = base::trim(base::to_upper(base::adjustl(keyword)));

    TEST_KEYWORD_OPEN_FILE(K.INPUT_KEYWORD, K.KW_READ_FILE);

    // A trailing "=" belongs to the separator: CELL= 5 5 5 is CELL 5 5 5.
    K.LONG_KW = base::len_trim(K.INPUT_KEYWORD);
    if (K.LONG_KW > 0 && K.INPUT_KEYWORD.back() == '=') {
        K.INPUT_KEYWORD = base::trim(K.INPUT_KEYWORD.substr(0, K.INPUT_KEYWORD.size() - 1));
        K.LONG_KW = base::len_trim(K.INPUT_KEYWORD);
    }

    // The argument text: from the column after the keyword, left-adjusted, a leading "="
    // dropped; at most 256 characters.
    const std::string typed = base::trim(READ_LINE);
    std::size_t arg_start = std::min(static_cast<std::size_t>(K.LONG_KW), typed.size());
    arg_start = std::min(typed.find_first_not_of(' ', arg_start), typed.size());
    if (arg_start < typed.size() && typed[arg_start] == '=') {
        arg_start = std::min(typed.find_first_not_of(' ', arg_start + 1), typed.size());
    }
    K.TYPED_LINE = typed;
    K.TYPED_ARG_LINE = base::trim(base::cut(std::string_view(typed).substr(arg_start), ARG_LINE_LENGTH));

    // The arguments, and the option words among them: they count only as whole words (the
    // keyword is one of the words); NO_DETAILS and NO_OUT are taken out of the arguments.
    const std::vector<Column> columns = columns_of(K.TYPED_ARG_LINE);
    bool no_details = is_no_details_word(K.INPUT_KEYWORD);
    bool details = is_details_word(K.INPUT_KEYWORD);
    std::vector<const Column*> kept;
    for (const Column& c : columns) {
        const std::string upper_word = base::to_upper(c.text);
        if (!c.quoted && is_no_details_word(upper_word)) {
            no_details = true;
            continue;
        }
        if (!c.quoted && is_details_word(upper_word)) details = true;
        kept.push_back(&c);
    }
    if (no_details) {
        DETAILS_ON_SCREEN = false;
    } else if (details) {
        DETAILS_ON_SCREEN = true;
    }

    // The case rule: the line in upper case, except the file name of a keyword that takes one.
    const Column* file_name = K.KW_READ_FILE && !kept.empty() ? kept.front() : nullptr;
    std::string upper = base::to_upper(READ_LINE);
    if (file_name != nullptr) {
        const std::size_t from = arg_start + file_name->offset;
        upper.replace(from, file_name->length, typed, from, file_name->length);
    }
    READ_LINE = upper;
    K.ARG_LINE = base::trim(base::cut(std::string_view(base::trim(READ_LINE)).substr(arg_start), ARG_LINE_LENGTH));

    const int count = static_cast<int>(kept.size());
    K.NB_ARG = std::min(count, MAX_CFL_ARG);
    for (int i = 1; i <= K.NB_ARG; ++i) {
        const Column& c = *kept[static_cast<std::size_t>(i - 1)];
        K.TYPED_ARG_STRING(i) = c.text;
        // A file name is kept whole: cut, it would name another file.
        K.ARG_STRING(i) = &c == file_name ? c.text : base::cut(base::to_upper(c.text), ARG_STRING_LENGTH);
    }

    if (KEYBOARD_SESSION) write_journals(K.TYPED_LINE);

    const GroupAction group = find_group(K.INPUT_KEYWORD);
    if (group == nullptr) {
        UNKNOWN_CFL_KEYWORD = true;
        return;
    }
    if (count > MAX_CFL_ARG) {
        too_many_arguments(K.INPUT_KEYWORD);
        return;
    }
    group();
}

