#include "src/mirvante_ini.h"

#include <cmath>
#include <string>
#include <utility>

#include "base/Console.h"
#include "base/Env.h"
#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/FreeRead.h"
#include "base/Lines.h"
#include "base/Round.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/macros.h"
#include "src/macros/strings.h"
#include "src/mirvante_end.h"
#include "src/mirvante_init.h"
#include "src/mirvante_mod.h"
#include "src/write_debug.h"

namespace SETTINGS_FILE {

namespace {

// The sections in the order in which they are read. The external programs come first and
// are looked for through the whole file (read_external_programs). A later section may use
// what an earlier one set. Rows without handlers are sections whose reading is still to be
// plugged in: they are not searched.
const Section SECTIONS[] = {
    {"web addresses", {"[WEB"}, HeaderPrep::CutLeftUpper, web_begin, web_key_block, nullptr},
    {"user", {"[AUTHOR", "[USER]", "[EXPERIMENTER]"}, HeaderPrep::CutLeft, nullptr, user_key_block, user_end},
    {"diffractometer", {"[DEVICE"}, HeaderPrep::CutLeftUpper, nullptr, device_key_block, device_end},
    {"parameters", {"[PARAMETERS]"}, HeaderPrep::CutLeft, nullptr, parameters_key_block, parameters_end},
    {"array dimensions", {"[ARRAYS DIMENSIONS]"}, HeaderPrep::AsRead, nullptr, arrays_key_block, arrays_end},
    {"instruction-file creation", {"[CREATE INS]"}, HeaderPrep::AsRead, nullptr, create_ins_key_block,
     create_ins_end},
    {"command-line arguments", {"[COMMAND LINE ARGUMENTS]"}, HeaderPrep::CutLeft, nullptr, command_line_key_block,
     command_line_end},
    {"options", {"[OPTIONS]"}, HeaderPrep::CutLeft, options_begin, options_key_block, options_end},
    {"archive and report", {"[ARCHIVE_AND_REPORT]"}, HeaderPrep::CutLeft, nullptr, archive_key_block, archive_end},
    {"pattern simulation", {"[PATTERN SIMULATION"}, HeaderPrep::CutLeft, pattern_begin, pattern_key_block,
     pattern_end},
    {"user transformation matrices", {"[USER TRANSFORMATION MATRICES]"}, HeaderPrep::CutLeft, nullptr,
     matrices_key_block, matrices_end},
    {"user shortcuts", {"[USER SHORTCUTS]"}, HeaderPrep::CutLeft, shortcuts_begin, shortcuts_key_block,
     shortcuts_end},
    {"structure programs", {"[STRUCTURE PROGRAMS]", "[PROGRAMS]"}, HeaderPrep::CutLeft, nullptr,
     programs_key_block, programs_end},
};

// One pair of enclosing quotes (both double or both single) taken away.
std::string unquoted(std::string text) {
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return text;
}

// One trailing "\" or "/" taken away, except from a folder that is nothing else (the root).
std::string without_trailing_separator(std::string folder) {
    if (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

bool header_matches(const Section& section, std::string line) {
    if (section.prep != HeaderPrep::AsRead) {
        if (!comment_cut(line)) return false;
        line = without_leading_blanks(line);
        if (section.prep == HeaderPrep::CutLeftUpper) line = base::to_upper(line);
    }
    for (std::string_view header : section.headers)
        if (!header.empty() && base::starts_with(line, header)) return true;
    return false;
}

// Section search: from the top of the file, every header line found opens a key block; the
// search goes on after the line that ended the block, up to the end of the file.
void read_section(const Section& section) {
    if (section.begin == nullptr && section.key_block == nullptr && section.end == nullptr) return;
    rewind_ini();
    if (section.begin != nullptr) section.begin();
    std::string line;
    while (read_ini_line(line) == 0) {
        if (base::is_blank(line)) continue;
        if (header_matches(section, line) && section.key_block != nullptr) section.key_block();
    }
    if (section.end != nullptr) section.end();
}

// A note between two empty lines; a note that is no name-value line is written alone, after
// the blank that begins every line of the debug file.
void debug_note(std::string_view note) {
    if (!dumping()) return;
    WRITE_DEBUG_PROC("", "");
    if (base::starts_with(note, "!")) {
        WRITE_DEBUG_PROC(note, "");
    } else {
        base::write_line(GLOBAL_VARIABLES::DEBUG_UNIT, " " + std::string(note));
    }
    WRITE_DEBUG_PROC("", "");
}

// The pause that lets the user read the warning loses no line of the input: a job piped or
// redirected into the program gets no pause, and a line typed at the pause that is not empty
// is kept as the first line the session reads. What was done is said.
void start_up_pause() {
    if (!base::console::input_is_terminal()) {
        IO_MODULE::WRITE_INFO(" The input is no terminal: no pause, no line of it is skipped.");
        return;
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(" Press <Enter> key to continue.");
    std::string answer;
    // The end of input counts as Enter: the next read finds it again.
    if (IO_MODULE::READ_ANSWER_LINE(answer) != 0 || base::is_empty_line(answer)) return;
    IO_MODULE::WRITE_INFO(" The line typed is kept and read as the first input line: " + base::trim(answer));
    base::console::unread_line(std::move(answer));
}

// The default values stay; at stage "1" the user is told and the pause lets them read it.
void missing_file(bool start_up) {
    using MIRVANTE_MODULE::MIRVANTE;
    // The message reaches the log too: it is opened here when logging is on and it is not
    // open yet.
    if (MIRVANTE_MODULE::CREATE_LOG_file && !base::file_is_open("mirvante.log")) {
        base::close_unit(IO_MODULE::LOG_UNIT);
        // Under the lock of the runs of this folder: another run's log is left as it is.
        GLOBAL_VARIABLES::IER = base::hold_file_lock("mirvante.log");
        if (GLOBAL_VARIABLES::IER == 0)
            GLOBAL_VARIABLES::IER = base::open_unit(IO_MODULE::LOG_UNIT, "mirvante.log", base::OpenMode::Replace);
    }
    if (start_up) {
        const std::string ini = base::trim(MIRVANTE.ini_file);
        IO_MODULE::WRITE_INFO("");
        IO_MODULE::REMARK("!! " + ini + " does not exist. Default values will be used !!");
        IO_MODULE::WRITE_INFO("");
        start_up_pause();
        CIF_DEFAULT_VALUES();
        if (dumping()) {
            debug_note("!! " + ini + " does not exist. Default values will be used.");
            WRITE_DEFAULT_VALUES();
        }
    }
    MIRVANTE.ini_file.clear();
}

}  // namespace

// ---- Lines and keys ---------------------------------------------------------------------

namespace {
int line_number = 0;

// One line of the settings file named on the console, with its number.
void name_line(std::string_view what) {
    if (!NAME_BAD_LINES) return;
    IO_MODULE::REMARK("!! " + base::trim(MIRVANTE_MODULE::MIRVANTE.ini_file) + ", line " +
                          std::to_string(line_number) + ": " + std::string(what) + " !!");
}
}  // namespace

void rewind_ini() {
    base::rewind_unit(INI_UNIT);
    line_number = 0;
}

int read_ini_line(std::string& line) {
    const int status = base::read_line(INI_UNIT, line);
    GLOBAL_VARIABLES::IER = status;
    if (status != 0) {
        line.clear();
        return status;
    }
    ++line_number;
    if (line.size() > INI_LINE_LENGTH) line.resize(INI_LINE_LENGTH);
    line = base::trim(line);
    return 0;
}

bool comment_cut(std::string& line) {
    const std::size_t p = line.find('!');
    if (p == 0) return false;
    if (p != std::string::npos) line.resize(p);
    return true;
}

std::string normalise_key(std::string_view key) {
    return base::trim(STRINGS_MODULE::L_CASE(STRINGS_MODULE::FULL_STRING(key)));
}

std::string without_leading_blanks(std::string_view s) {
    const std::size_t p = s.find_first_not_of(' ');
    return p == std::string_view::npos ? std::string() : std::string(s.substr(p));
}

std::string KeyLine::value_left() const { return without_leading_blanks(value); }

bool split_key_line(std::string_view line, KeyLine& key_line) {
    const std::size_t p = line.find('=');
    if (p == std::string_view::npos) return false;
    key_line.line = base::trim(line);
    key_line.raw_key = base::trim(line.substr(0, p));
    key_line.key = normalise_key(key_line.raw_key);
    key_line.value = base::trim(line.substr(p + 1));
    return true;
}

bool key_is(const KeyLine& k, std::string_view name) {
    return base::starts_with(k.key, base::to_lower(name));
}

bool line_key_is(const KeyLine& k, std::string_view name) {
    return base::starts_with(base::to_lower(k.line), base::to_lower(name));
}

bool exact_key_is(const KeyLine& k, std::string_view name) {
    return base::to_lower(k.raw_key) == base::to_lower(name);
}

// ---- Values -----------------------------------------------------------------------------

namespace {

// The first item of the value into the target; false when there is none to take (an empty
// value, a value that is no number, or a "/" before any item).
template <class T>
bool read_first(std::string_view value, T& target) {
    T v = target;
    base::FreeReader reader(value, base::FreeReader::InPlace{});
    const int status = reader.read(v);
    GLOBAL_VARIABLES::IER = status;
    if (status != 0 || reader.ended_by_slash()) return false;
    target = v;
    return true;
}

}  // namespace

bool read_real(std::string_view value, float& target) { return read_first(value, target); }

bool read_integer(std::string_view value, int& target) { return read_first(value, target); }

std::string value_text(float v) {
    // A whole number is said without decimals, as a count is.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1.0e7f) return std::to_string(base::trunc_int(v));
    return base::trim(base::adjustl(base::fmt_F_given(v, 1, 1)));
}

bool read_capacity(const KeyLine& k, float limit, int& target) {
    float v = 0.0f;
    if (!read_real(k.value, v)) return false;
    if (v >= 1.0f && v < limit) {
        target = base::trunc_int(v);
    } else {
        name_value_refused(k, "a whole number from 1 to " + std::to_string(base::trunc_int(limit) - 1),
                           "its value " + std::to_string(target));
    }
    return true;
}

bool read_item(std::string_view value, std::string& target) {
    std::string item;
    base::FreeReader reader(value, base::FreeReader::InPlace{});
    const int status = reader.read(item, INI_LINE_LENGTH);
    GLOBAL_VARIABLES::IER = status;
    if (status != 0 || reader.ended_by_slash()) return false;
    target = base::trim(item);
    return true;
}

bool value_is_yes(std::string_view value) { return MACROS_MODULE::ANSWER_YES(without_leading_blanks(value)); }

bool value_is_no(std::string_view value) { return MACROS_MODULE::ANSWER_NO(without_leading_blanks(value)); }

// ---- Key blocks and dumps ---------------------------------------------------------------

bool next_block_line(BlockLine& line, Comments comments) {
    while (read_ini_line(line.raw) == 0) {
        const std::string adjusted = without_leading_blanks(line.raw);
        if (adjusted.empty() || adjusted.front() == '[') return false;
        line.cut = line.raw;
        // A comment, also an indented one, is no line of the block.
        if (comments == Comments::Cut && (!comment_cut(line.cut) || base::is_blank(line.cut))) continue;
        if (line.cut.find('=') != std::string::npos) return true;
        name_line("'" + adjusted + "' is no key line (key = value) and no section header; it is passed over");
    }
    return false;
}

void name_value_not_taken(const KeyLine& k) {
    const std::string value = k.value_left();
    if (value.empty()) {
        name_line("the key " + k.raw_key + " has no value; it keeps its value");
    } else {
        name_line("the value '" + value + "' of the key " + k.raw_key + " can not be read; the key keeps its value");
    }
}

void name_value_said(const KeyLine& k, std::string_view what) {
    name_line("the value '" + k.value_left() + "' of the key " + k.raw_key + " " + std::string(what));
}

void name_value_refused(const KeyLine& k, std::string_view requirement, std::string_view kept) {
    name_value_said(k, "is refused: it must be " + std::string(requirement) + "; the key keeps " + std::string(kept));
}

void run_key_block(KeyApplier apply) {
    BlockLine line;
    while (next_block_line(line)) {
        READ_LINE = base::trim(without_leading_blanks(line.cut));
        KeyLine k;
        split_key_line(READ_LINE, k);
        KEYWORD_INI = k.key;
        INI_STRING = k.value_left();
        if (!apply(k)) name_value_not_taken(k);
    }
}

bool dumping() { return GLOBAL_VARIABLES::DEBUG_MODE; }

void dump(std::string_view label, std::string_view value) {
    if (!dumping()) return;
    WRITE_DEBUG_PROC(label, base::strip(value));
}

}  // namespace SETTINGS_FILE

// ---- The reader -----------------------------------------------------------------------------

std::string installation_folder() {
    std::string folder = base::trim(base::get_env("MIRVANTE"));
    if (folder.empty()) return folder;
    // Quotes belong to a command line, not to a folder name: a quoted folder is found
    // without them, whether it was quoted with double or with single quotes.
    folder = SETTINGS_FILE::without_trailing_separator(SETTINGS_FILE::unquoted(folder));
    return base::trim(folder);
}

void READ_MIRVANTE_INI(std::string_view stage) {
    using namespace SETTINGS_FILE;
    using MIRVANTE_MODULE::MIRVANTE;
    using MIRVANTE_MODULE::QUENDRAL_EXE;
    using MIRVANTE_MODULE::QUENDRAL_PATH_NAME;
    const bool start_up = base::char_at(stage, 1) == '1';

    // Installation folder and the style sheets in it.
    MIRVANTE.folder = installation_folder();
    if (!MIRVANTE.folder.empty()) {
        MIRVANTE.css_file = base::join_path(MIRVANTE.folder, CSS_FILE_NAME);
        MIRVANTE.report_css_file = base::join_path(MIRVANTE.folder, REPORT_CSS_FILE_NAME);
    }
    // The plotting program: its folder is the last place where the settings file is looked for.
    const auto plotting_program = [&] {
        QUENDRAL_PATH_NAME = without_trailing_separator(base::trim(base::get_env("QUENDRAL")));
        if (!QUENDRAL_PATH_NAME.empty()) QUENDRAL_EXE = base::join_path(QUENDRAL_PATH_NAME, QUENDRAL_EXE_NAME);
    };

    if (base::file_exists(INI_FILE_NAME)) {
        MIRVANTE.ini_file = std::string(INI_FILE_NAME);
        plotting_program();
    } else {
        if (!MIRVANTE.folder.empty()) MIRVANTE.ini_file = base::join_path(MIRVANTE.folder, INI_FILE_NAME);
        plotting_program();
        if (!QUENDRAL_PATH_NAME.empty() && base::is_blank(MIRVANTE.ini_file))
            MIRVANTE.ini_file = base::join_path(QUENDRAL_PATH_NAME, INI_FILE_NAME);
        if (base::is_blank(MIRVANTE.ini_file) && base::is_blank(QUENDRAL_EXE)) {
            debug_note("No environment variable defined for MIRVANTE.");
            return;
        }
        if (base::is_blank(QUENDRAL_EXE)) debug_note("Quendral not installed or wrong Quendral environment variable.");
    }

    if (dumping()) {
        WRITE_DEBUG_PROC("", "");
        dump("MIRVANTE_ini", MIRVANTE.ini_file);
        dump("MIRVANTE_css", MIRVANTE.css_file);
        dump("MIRVANTE_report_css", MIRVANTE.report_css_file);
        WRITE_DEBUG_PROC("", "");
        dump("Quendral_path", QUENDRAL_PATH_NAME);
        dump("Quendral_exe", QUENDRAL_EXE);
        WRITE_DEBUG_PROC("", "");
    }

    MIRVANTE.ini_file = base::trim(unquoted(base::trim(MIRVANTE.ini_file)));
    // A file that exists but cannot be opened (locked, unreadable) is taken as missing.
    if (!base::file_exists(MIRVANTE.ini_file) ||
        base::open_unit(INI_UNIT, MIRVANTE.ini_file, base::OpenMode::Old) != 0) {
        missing_file(start_up);
        return;
    }

    NAME_BAD_LINES = start_up;
    read_external_programs();
    for (const Section& section : SECTIONS) read_section(section);
    NAME_BAD_LINES = false;
    if (dumping()) {
        WRITE_DEBUG_PROC("", "");
        WRITE_DEBUG_PROC("", "");
    }
    base::close_unit(INI_UNIT);
}
