#include "src/command_line.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/HELP.h"
#include "src/IO_console.h"
#include "src/interactive.h"
#include "src/macros.h"
#include "src/mirvante_end.h"
#include "src/mirvante_ini.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mod/shell.h"
#include "src/read_CFL.h"
#include "src/read_KEYW.h"
#include "src/keyword_args.h"
#include "src/write_mod.h"
#include "src/write_debug.h"

namespace {

using GLOBAL_VARIABLES::MAX_CMD_ARG;
using GLOBAL_VARIABLES::MAX_CMD_WORDS;

// Unit of the ".OOL" argument file (shared with the one-line journal, which is not open
// during the start-up).
constexpr int OOL_UNIT = 45;

// A command line the program will not take: the message (also into a fresh log when
// logging is on), a wait for Enter, and the stop.
[[noreturn]] void refuse_command_line(std::string_view reason) {
    if (MIRVANTE_MODULE::CREATE_LOG_file && !base::file_is_open("mirvante.log")) {
        base::close_unit(IO_MODULE::LOG_UNIT);
        // Under the lock of the runs of this folder: another run's log is left as it is.
        GLOBAL_VARIABLES::IER = base::hold_file_lock("mirvante.log");
        if (GLOBAL_VARIABLES::IER == 0)
            GLOBAL_VARIABLES::IER = base::open_unit(IO_MODULE::LOG_UNIT, "mirvante.log", base::OpenMode::Replace);
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(reason);
    IO_MODULE::WRITE_INFO(" Program will be stopped.");
    PAUSE_ROUTINE();
    base::stop_on_failure();
}

// A word the system gave the program, as a word of the rebuilt line: one that holds a blank
// is put between double quotes, so that splitting the line again keeps it whole.
std::string line_word(std::string_view word) {
    const std::string w = base::trim(word);
    if (w.find(' ') == std::string::npos || w.find('"') != std::string::npos) return w;
    std::string quoted(1, '"');
    quoted.append(w).push_back('"');
    return quoted;
}

// Every ":" of the line becomes a word separator, except one before a "\" (a drive path of
// another system), those of a word that is an absolute path and those between double quotes
// (a quoted name is one word). "/" is left alone.
std::string split_at_colons(std::string line) {
    bool in_word = false;
    bool absolute = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close != std::string::npos) {
                if (!in_word) absolute = false;
                in_word = true;
                i = close;
                continue;
            }
        }
        if (c == ' ') {
            in_word = false;
            continue;
        }
        if (!in_word) {
            in_word = true;
            absolute = c == '/';
        }
        if (c == ':' && !absolute && !(i + 1 < line.size() && line[i + 1] == '\\')) {
            line[i] = ' ';
            in_word = false;
        }
    }
    return line;
}

// CMD_ARG receives the words of the line, as many as it holds; the entries after them are
// blank. An ordinary line with more words than that is refused; a script runs from the line
// itself, so only its first words are kept.
void store_words(std::string_view line, bool script, MATH_MODULE::OneBased<std::string, 100>& CMD_ARG) {
    const std::vector<std::string> words = command_line_words(line);
    if (!script && static_cast<int>(words.size()) > MAX_CMD_ARG) {
        refuse_command_line(" Number of words in the command line too large (max. = 100) !");
    }
    for (int i = 1; i <= MAX_CMD_ARG; ++i) {
        CMD_ARG(i) = i <= static_cast<int>(words.size()) ? words[static_cast<std::size_t>(i - 1)] : std::string();
    }
}

// A closing "\" or "|" (a script's closing delimiter) is taken off the line; a closing ";"
// ends the last piece of a script and stays.
void drop_closing_backslash(std::string& CMD_LINE) {
    const int last = base::len_trim(CMD_LINE);
    if (last == 0) return;
    const char c = CMD_LINE[static_cast<std::size_t>(last - 1)];
    if (c == '\\' || c == '|') CMD_LINE.resize(static_cast<std::size_t>(last - 1));
}

// The ".OOL" form: the first line of the named file is the command line, run as a script.
void read_ool_file(const std::string& name, std::string& CMD_LINE, int& NB_ARG,
                   MATH_MODULE::OneBased<std::string, 100>& CMD_ARG, bool& KW_ONLINE) {
    bool exists = false;
    MACROS_MODULE::TEST_FILE_EXIST(name, exists, "out");
    if (!exists) base::stop_on_failure();
    std::string line;
    int status = base::open_unit(OOL_UNIT, name, base::OpenMode::Old);
    if (status == 0) status = base::read_line(OOL_UNIT, line);
    base::close_unit(OOL_UNIT);
    GLOBAL_VARIABLES::IER = status;
    if (status != 0) {
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(" Error reading " + name + " OOL file. Program will be stopped.");
        IO_MODULE::WRITE_INFO("");
        base::stop_on_failure();
    }
    CMD_LINE = line;
    MACROS_MODULE::GET_NB_COL(CMD_LINE, NB_ARG);
    store_words(CMD_LINE, true, CMD_ARG);
    KW_ONLINE = true;
    drop_closing_backslash(CMD_LINE);
}

// ---- Option words ----------------------------------------------------------------------

// The name of a file-valued word (the rest after its "="), with the extension added when
// the name does not hold it anywhere (letter case aside).
std::string file_word_name(std::string_view word, int name_start, std::string_view extension) {
    std::string name = base::trim(base::substr_from(word, name_start));
    if (base::index(base::to_upper(name), extension) == 0) name += extension;
    return name;
}

// The powder-pattern sub-options of a PAT word (given upper-cased).
void apply_pattern_word(const std::string& word) {
    using PATTERN_PROFILE_MODULE::PDP_SIMU;
    const int length = static_cast<int>(word.size());
    if (length >= 5) {
        const std::string tail = word.substr(word.size() - 2);
        if (tail == "_X") PDP_SIMU.pdp_beam = "x-rays";
        if (tail == "_S") PDP_SIMU.pdp_beam = "synchrotron";
        if (tail == "_N") PDP_SIMU.pdp_beam = "neutrons";
    }
    if (length >= 8 && (base::starts_with(word, "PAT_NORM") || word.substr(word.size() - 5) == "_NORM")) {
        PDP_SIMU.normalize = true;
    }
    if (word.find("PLOT_PRF") != std::string::npos) PDP_SIMU.plot_PRF = true;
    if (word.find("PLOT_XY") != std::string::npos) PDP_SIMU.plot_XY = true;
    if (word.find("PLOT") != std::string::npos) GLOBAL_VARIABLES::PAT_PLOT = true;
    if (word.find("AUTO_SCALING") != std::string::npos) PDP_SIMU.auto_scaling = true;
}

// TWINABS output files named by HKL=: "_4.HKL" (HKLF 4) or "_5.HKL" (HKLF 5).
void apply_twinabs_name(const std::string& name) {
    using namespace GLOBAL_VARIABLES;
    const std::string upper = base::to_upper(name);
    const std::string first_nine = upper.substr(0, 9);
    if (upper.find("_4.HKL") != std::string::npos || first_nine == "TWIN4.HKL") {
        TWINABS_DATA = true;
        TWINABS_HKLF4 = true;
        ABS_CORRECTION_PROGRAM = "TWINABS";
    } else if (upper.find("_5.HKL") != std::string::npos || first_nine == "TWIN5.HKL") {
        TWINABS_DATA = true;
        TWINABS_HKLF4 = false;
        ABS_CORRECTION_PROGRAM = "TWINABS";
    }
}

}  // namespace

std::vector<std::string> command_line_words(std::string_view line) {
    std::vector<std::string> words;
    for (std::string_view column : MACROS_MODULE::split_arguments(line)) {
        if (column.size() >= 2 && (column.front() == '"' || column.front() == '\'') && column.back() == column.front()) {
            column = column.substr(1, column.size() - 2);
        }
        words.emplace_back(column);
    }
    return words;
}

void COMMAND_LINE(std::string& CMD_LINE, int& NB_ARG, MATH_MODULE::OneBased<std::string, 100>& CMD_ARG,
                  int& LEN_CMD_LINE, bool& KW_ONLINE) {
    const std::vector<std::string>& words = GLOBAL_VARIABLES::PROGRAM_ARGUMENTS;
    NB_ARG = static_cast<int>(words.size());
    const std::string first_arg = words.empty() ? std::string() : words.front();
    const std::string last_arg = words.empty() ? std::string() : words.back();
    const int last = base::len_trim(last_arg);

    for (const char delimiter : {';', '\\', '|'}) {
        if (base::char_at(first_arg, 1) == delimiter && last > 0 && base::char_at(last_arg, last) == delimiter) {
            KW_ONLINE = true;
        }
    }
    if (!KW_ONLINE && NB_ARG > MAX_CMD_WORDS) {
        refuse_command_line(" Number of arguments in the command line too large (max. = 10) !");
    }

    if (GLOBAL_VARIABLES::EXPERT_MODE && base::index(base::to_upper(first_arg), ".OOL") > 0) {
        read_ool_file(base::trim(first_arg), CMD_LINE, NB_ARG, CMD_ARG, KW_ONLINE);
        return;
    }

    LEN_CMD_LINE = 0;
    for (int i = 1; i <= NB_ARG; ++i) {
        const std::string& word = words[static_cast<std::size_t>(i - 1)];
        if (i <= MAX_CMD_ARG) CMD_ARG(i) = word;
        LEN_CMD_LINE += base::len_trim(word);
        // A script is one text however the system split it; any other word stays one word.
        CMD_LINE = base::trim(CMD_LINE) + " " + (KW_ONLINE ? base::trim(word) : line_word(word));
    }
    if (NB_ARG != 0) {
        CMD_LINE = split_at_colons(CMD_LINE);
        NB_ARG = static_cast<int>(command_line_words(CMD_LINE).size());
        if (!KW_ONLINE) CHECK_COMMAND_LINE(CMD_LINE, NB_ARG);
        store_words(CMD_LINE, KW_ONLINE, CMD_ARG);
    }
    drop_closing_backslash(CMD_LINE);
}

void CHECK_COMMAND_LINE(std::string& CMD_LINE, int& NB_ARG) {
    if (NB_ARG == 0 || CMD_LINE.find('=') == std::string::npos) return;
    const std::string upper = base::to_upper(CMD_LINE);
    if (upper.find("P4P=") != std::string::npos) {
        std::vector<std::string_view> keys = {"P4P="};
        if (upper.find("HKL=") != std::string::npos) {
            keys.push_back("HKL=");
        } else if (upper.find("RAW=") != std::string::npos) {
            keys.push_back("RAW=");
        }
        keys.push_back("ABS=");
        keys.push_back("CN=");
        // Only the blanks right after a key's "=" go: every other word of the line stays a
        // word of its own (a switch between two keys is not glued to a file name).
        for (const std::string_view key : keys) {
            std::size_t from = 0;
            for (;;) {
                const std::size_t at = base::to_upper(CMD_LINE).find(key, from);
                if (at == std::string::npos) break;
                from = at + key.size();
                const std::size_t value = CMD_LINE.find_first_not_of(' ', from);
                CMD_LINE.erase(from, (value == std::string::npos ? CMD_LINE.size() : value) - from);
            }
        }
        // A key glued to the word before it starts a word of its own.
        for (const std::string_view key : keys) {
            const int p = base::index(base::to_upper(CMD_LINE), key);
            if (p > 1 && CMD_LINE[static_cast<std::size_t>(p - 2)] != ' ') {
                CMD_LINE.insert(static_cast<std::size_t>(p - 1), 1, ' ');
            }
        }
    }
    NB_ARG = static_cast<int>(command_line_words(CMD_LINE).size());
}

namespace {

// The keyword of a script piece: its first free-format item (a blank or a comma ends it, a
// "/" ends the read), cut to 32 characters.
std::string piece_keyword(std::string_view piece) {
    std::string word;
    base::read_free(piece, word);
    return base::trim(base::adjustl(base::cut(word, INTERACTIVE::KEYWORD_LENGTH)));
}

[[noreturn]] void wrong_command_line(std::string_view rest) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::REFUSE(" ... Wrong command line: " + base::trim(rest));
    IO_MODULE::WRITE_INFO("");
    base::stop_on_failure();
}

}  // namespace

void MIRVANTE_KW_ONLINE(std::string& CMD_LINE) {
    using namespace GLOBAL_VARIABLES;
    base::close_unit(IO_MODULE::LOG_UNIT);
    if (MIRVANTE_MODULE::CREATE_LOG_file) {
        // Another run of this folder holding the log stops this one before it writes anything.
        IER = base::hold_file_lock("mirvante.log");
        if (IER == 0) IER = base::open_unit(IO_MODULE::LOG_UNIT, "mirvante.log", base::OpenMode::Replace);
        if (IER != 0) MACROS_MODULE::STOP_MIRVANTE(IER);
    }
    READ_MIRVANTE_INI("1");
    if (SHOW_SETUP && DETAILS_ON_SCREEN) WRITE_MIRVANTE_TITLE();

    // The script without its opening delimiter. It is echoed and tested in upper case; the
    // interpreters receive each piece as typed, so that a file name keeps its case (they
    // upper-case everything else themselves), and the command log keeps it as typed, as the
    // command line of any other run, so that a formula logged stays the formula typed. The
    // whole script is held, however long: a replayed journal runs to its end or not at all.
    std::string typed = base::adjustl(CMD_LINE);
    if (!typed.empty()) typed.erase(0, 1);
    CMD_LINE = base::to_upper(typed);
    const std::string script = typed;

    // A refused piece is said and the script runs on to its end; the run then ends failed.
    const CommandListSteps steps;
    for (;;) {
        const int I1 = base::index(CMD_LINE, ";");
        if (I1 == 0) wrong_command_line(CMD_LINE);
        const int LONG = base::len_trim(CMD_LINE);
        const std::size_t end = static_cast<std::size_t>(I1 - 1);
        const std::string piece = base::trim(base::adjustl(CMD_LINE.substr(0, end)));
        std::string line = base::trim(base::adjustl(typed.substr(0, end)));

        IO_MODULE::WRITE_INFO("");
        IO_MODULE::WRITE_INFO(" ... MIRVANTE instruction: " + piece);
        IO_MODULE::WRITE_INFO("");
        // A piece too long for the interpreters stops the script, as a wrong piece does.
        if (KEYWORD_ARGS::line_too_long(line)) {
            MACROS_MODULE::DEL_FORT();
            base::stop_on_failure();
        }

        const std::string keyword = piece_keyword(piece);
        const base::StepRecord step;
        if (!READ_KEYW::interpret_line(line)) {
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::REFUSE("  > Unknown " + keyword + " keyword");
            IO_MODULE::WRITE_INFO("");
            IO_MODULE::WRITE_INFO("  MIRVANTE will be stopped.");
            IO_MODULE::WRITE_INFO("");
            MACROS_MODULE::DEL_FORT();
            base::stop_on_failure();
        }
        RUN_KEYWORD_INTERACTIVE(keyword);
        steps.take(step.result());

        if (I1 == LONG) break;
        CMD_LINE = base::adjustl(CMD_LINE.substr(static_cast<std::size_t>(I1)));
        typed = base::adjustl(typed.substr(static_cast<std::size_t>(I1)));
    }

    base::close_unit(IO_MODULE::LOG_UNIT);
    if (EXPERT_MODE) WRITE_MIRVANTE_CMD_LOG("\\" + base::trim(script) + " \\");
    MACROS_MODULE::DEL_FORT();
    base::stop_program();
}

bool OPTION_WORD_POSITIONS::holds(int p) const {
    for (const int q : {I_ARG_DEBUG, I_ARG_NOLOG, I_ARG_NOCFL, I_ARG_NOOUT, I_ARG_OUT, I_ARG_NOHKL, I_ARG_NORES,
                        I_ARG_CIFDEP, I_ARG_ACTA, I_ARG_PYMOL, I_ARG_NO_SQUEEZE}) {
        if (q != 0 && q == p) return true;
    }
    return false;
}

bool OPTION_WORD_POSITIONS::any() const {
    return I_ARG_DEBUG != 0 || I_ARG_NOLOG != 0 || I_ARG_NOCFL != 0 || I_ARG_NOOUT != 0 || I_ARG_OUT != 0 ||
           I_ARG_NOHKL != 0 || I_ARG_NORES != 0 || I_ARG_CIFDEP != 0 || I_ARG_ACTA != 0 || I_ARG_PYMOL != 0 ||
           I_ARG_NO_SQUEEZE != 0;
}

OPTION_WORD_POSITIONS APPLY_OPTION_WORDS(int NB_ARG, bool& ARG_KEYWORD) {
    using namespace GLOBAL_VARIABLES;
    using MIRVANTE_MODULE::CREATE_CFL_file;
    using MIRVANTE_MODULE::CREATE_LOG_file;
    OPTION_WORD_POSITIONS at;
    const int n = std::min(NB_ARG, MAX_CMD_ARG);
    for (int I = 1; I <= n; ++I) {
        const std::string word = base::trim(CMD_ARG(I));
        const std::string U = base::to_upper(word);
        if (base::starts_with(U, "DEBUG") || U == "LOG") {
            DEBUG_MODE = true;
            DEBUG_LEVEL_1 = true;
            if (U == "DEBUG_2") DEBUG_LEVEL_2 = true;
            if (U == "DEBUG_3") DEBUG_LEVEL_2 = DEBUG_LEVEL_3 = true;
            at.I_ARG_DEBUG = I;
        } else if (U == "NO_LOG") {
            CREATE_LOG_file = false;
            at.I_ARG_NOLOG = I;
        } else if (U == "NO_CFL") {
            CREATE_CFL_file = false;
            at.I_ARG_NOCFL = I;
        } else if (U == "NO_OUT") {
            ON_SCREEN = false;
            at.I_ARG_NOOUT = I;
        } else if (U == "OUT") {
            ON_SCREEN = true;
            at.I_ARG_OUT = I;
        } else if (U == "NO_HKL" || U == "INCLUDE_HKL") {
            Include_HKL_file = U == "INCLUDE_HKL";
            INCLUDE_HKL_FIXED = 1;
            at.I_ARG_NOHKL = I;
        } else if (U == "NO_RES" || U == "INCLUDE_RES") {
            Include_RES_file = U == "INCLUDE_RES";
            INCLUDE_RES_FIXED = 1;
            at.I_ARG_NORES = I;
        } else if (U == "CIFDEP") {
            CIF_author = true;
            at.I_ARG_CIFDEP = I;
        } else if (U == "ACTA") {
            ARCHIVE_ACTA_TEXT = true;
            at.I_ARG_ACTA = I;
        } else if (U == "PYMOL") {
            KEYWORD_CREATE_CIF_PYMOL = true;
            at.I_ARG_PYMOL = I;
        } else if (U == "NO_SQUEEZE" || U == "NO_SQZ") {
            INCLUDE_SQUEEZE = false;
            at.I_ARG_NO_SQUEEZE = I;
        } else if (base::starts_with(U, "RAW=")) {
            FILENAME_IN.RAW = file_word_name(word, 5, ".RAW");
            RAW_INPUT = true;
        } else if (base::starts_with(U, "ABS=")) {
            FILENAME_IN.ABS = file_word_name(word, 5, ".ABS");
        } else if (base::starts_with(U, "CN=")) {
            FILENAME_IN.CN = file_word_name(word, 4, "._CN");
        } else if (base::starts_with(U, "SEQ=")) {
            FILENAME_IN.SEQ = file_word_name(word, 5, ".SEQ");
            // The table is named after the file without its extension (the part after the
            // last "." of its last path component), so a folder such as "./" stays in place.
            FILENAME_OUT.SEQ_TABLE = base::strip_extension(FILENAME_IN.SEQ) + "_table.seq";
            SEQ_INPUT = true;
        } else if (base::starts_with(U, "HKL=")) {
            FILENAME_IN.HKL = file_word_name(word, 5, ".HKL");
            apply_twinabs_name(FILENAME_IN.HKL);
        } else if (base::starts_with(U, "P4P=")) {
            FILENAME_IN.P4P = file_word_name(word, 5, ".P4P");
            P4P_INPUT = true;
            ARG_KEYWORD = true;
        } else if (base::starts_with(U, "PAT")) {
            create_PAT_PRF = true;
            KEYWORD_CREATE_PAT_PRF = true;
            PATTERN_MODE = true;
            apply_pattern_word(U);
        }
    }
    if (!Include_RES_file) INCLUDE_SQUEEZE = false;
    return at;
}

void REBUILD_COMMAND_LINE(const OPTION_WORD_POSITIONS& positions, int& NB_ARG, int& LEN_CMD_LINE) {
    using namespace GLOBAL_VARIABLES;
    if (positions.any()) {
        // The words left keep their order and move up, so that CMD_ARG(1..NB_ARG) are the
        // words of the rebuilt line.
        std::vector<std::string> kept;
        const int n = std::min(NB_ARG, MAX_CMD_ARG);
        for (int p = 1; p <= n; ++p) {
            if (!positions.holds(p)) kept.push_back(base::trim(CMD_ARG(p)));
        }
        NEW_CMD_LINE.clear();
        for (const std::string& word : kept) NEW_CMD_LINE = base::trim(NEW_CMD_LINE) + " " + line_word(word);
        for (int i = 1; i <= MAX_CMD_ARG; ++i) {
            CMD_ARG(i) = i <= static_cast<int>(kept.size()) ? kept[static_cast<std::size_t>(i - 1)] : std::string();
        }
        NB_ARG = static_cast<int>(kept.size());
        LEN_CMD_LINE = base::len_trim(NEW_CMD_LINE);
    }
    if (!base::is_blank(NEW_CMD_LINE)) {
        CMD_LINE = NEW_CMD_LINE;
        LEN_CMD_LINE = base::len_trim(CMD_LINE);
    }
}

void COMMAND_LINE_OPTIONS(int& NB_ARG, int& LEN_CMD_LINE, bool& ARG_KEYWORD) {
    using namespace GLOBAL_VARIABLES;
    if (NB_ARG != 0) {
        const OPTION_WORD_POSITIONS positions = APPLY_OPTION_WORDS(NB_ARG, ARG_KEYWORD);
        if (DEBUG_MODE) OPEN_DEBUG_FILE();
        if (DEBUG_MODE) {
            base::write_line(DEBUG_UNIT, " COMMAND LINE : ");
            base::write_line(DEBUG_UNIT, base::trim(CMD_LINE));
            const int n = std::min(NB_ARG, MAX_CMD_ARG);
            for (int i = 1; i <= n; ++i) {
                base::write_line(DEBUG_UNIT, " . arg_" + base::fmt_I(i, 0) + " : " + base::trim(CMD_ARG(i)));
            }
            base::write_line(DEBUG_UNIT, "");
        }
        REBUILD_COMMAND_LINE(positions, NB_ARG, LEN_CMD_LINE);
    }
    if (DEBUG_MODE) {
        base::write_line(DEBUG_UNIT, " NEW COMMAND LINE : ");
        base::write_line(DEBUG_UNIT, base::trim(NEW_CMD_LINE));
    }
}
