#include "src/IO_console.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Console.h"
#include "base/Lines.h"
#include "base/Stop.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/mirvante_mod.h"

namespace IO_MODULE {
namespace {

constexpr std::string_view LOG_FILE = "mirvante.log";
constexpr std::string_view MANUAL_FILE = "mirvante_manual.txt";
constexpr std::string_view KEYS_FILE = "MIRVANTE_keys.txt";
constexpr std::size_t INPUT_LINE_LEN = 256;

// The copy of the line for unit 2 could not be written: the program cannot go on without
// its log. The message names the file actually on the unit.
[[noreturn]] void log_write_failed() {
    std::string name = base::unit_file_name(LOG_UNIT);
    if (base::is_blank(name)) name = std::string(LOG_FILE);
    const int cause = base::unit_status(LOG_UNIT);
    base::console::end_pending();
    // What reached the file is kept; it is said to stop short of the run.
    if (cause != 0)
        base::console::write_line("  !! " + name + " cannot be written (" + base::status_text(cause) +
                                  "): it is cut short !!");
    base::console::write_line("  Unable to write in " + name +
                              " file. Please check permissions in the current folder !");
    base::console::write_line("  Program will be stopped !");
    base::stop_on_failure();
}

void store_status(int status) {
    GLOBAL_VARIABLES::IER = status;
    if (status != 0) log_write_failed();
}

// Asked at every line, so answered from the unit table: a copy can only go to unit 2, and
// nothing is asked of the file system while unit 2 is not connected.
bool is_open(std::string_view name) {
    return base::unit_is_open(LOG_UNIT) && base::file_is_open(name);
}

// The three variants copy to the log only, never to the manual text file.
bool log_copy_wanted() { return MIRVANTE_MODULE::CREATE_LOG_file && is_open(LOG_FILE); }

// The lines a HeldLines holds: each with the writer that was asked to write it.
enum class Writer { info, no_advance, advance, adjustl, refusal };
std::vector<std::pair<Writer, std::string>>* held = nullptr;

bool hold(Writer w, std::string_view text) {
    if (held == nullptr) return false;
    held->emplace_back(w, std::string(text));
    return true;
}

}  // namespace

HeldLines::HeldLines() : owner_(held == nullptr) {
    if (owner_) held = new std::vector<std::pair<Writer, std::string>>();
}

HeldLines::~HeldLines() {
    if (!owner_) return;
    delete held;
    held = nullptr;
}

void HeldLines::show() {
    if (!owner_ || held == nullptr) return;
    const std::unique_ptr<std::vector<std::pair<Writer, std::string>>> lines(held);
    held = nullptr;
    for (const auto& [w, text] : *lines) {
        switch (w) {
            case Writer::info: WRITE_INFO(text); break;
            case Writer::no_advance: WRITE_INFO_NO_ADVANCE(text); break;
            case Writer::advance: WRITE_INFO_ADVANCE(text); break;
            case Writer::adjustl: WRITE_INFO_ADJUSTL(text); break;
            case Writer::refusal: REFUSE(text); break;
        }
    }
}

void WRITE_INFO(std::string_view text) {
    if (hold(Writer::info, text)) return;
    const bool blank = base::len_trim(text) == 0;
    std::string line;
    line.reserve(text.size() + 2);
    line = "  ";
    line += text;
    base::console::write_line(blank ? std::string_view("   ") : std::string_view(line));

    if (!MIRVANTE_MODULE::CREATE_LOG_file && !GLOBAL_VARIABLES::MANUAL_OUTPUT) return;
    if (!is_open(LOG_FILE) && !is_open(MANUAL_FILE) && !is_open(KEYS_FILE)) return;
    store_status(base::write_line(LOG_UNIT, line));
}

void WRITE_INFO_FRAMED(std::string_view text) {
    WRITE_INFO("");
    WRITE_INFO(text);
    WRITE_INFO("");
}

void REFUSE(std::string_view text) {
    if (hold(Writer::refusal, text)) return;
    WRITE_INFO(text);
    base::step_not_done();
}

void REFUSE_FRAMED(std::string_view text) {
    WRITE_INFO("");
    REFUSE(text);
    WRITE_INFO("");
}

void REMARK(std::string_view text) { WRITE_INFO(text); }

void REMARK_FRAMED(std::string_view text) { WRITE_INFO_FRAMED(text); }

void WRITE_FILE_ERROR(std::string_view name, int status) {
    REFUSE_FRAMED("  !! " + base::trim(name) + " cannot be written (" + base::status_text(status) + ") !!");
}

bool CLOSE_OUTPUT_FILE(int unit, std::string_view name) {
    const int status = base::close_unit(unit);
    if (status != 0) WRITE_FILE_ERROR(name, status);
    return status == 0;
}

void REPORT_RUN_FILE_FAILURES() {
    const auto report = [](int unit, int status) {
        base::console::end_pending();
        base::console::write_line("");
        std::string text = "  !! ";
        text += base::unit_file_name(unit);
        text += " cannot be written (";
        text += base::status_text(status);
        text += "): it is cut short there and written no further !!";
        base::console::write_line(text);
        base::console::write_line("");
        // The step that wrote it is not done, and the run that leaves it cut has failed.
        base::step_not_done();
        base::mark_run_failed();
    };
    // The log is not among them: a failed log write stops the program (log_write_failed).
    for (const int unit : {CIF_MODULE::OUTPUT_CIF_UNIT, CFL_JOURNAL_UNIT, OOL_JOURNAL_UNIT, GLOBAL_VARIABLES::DEBUG_UNIT})
        base::report_unit_failure(unit, report);
}

void FLUSH_RUN_FILES() {
    // A failed log write stops the program, as at any line (log_write_failed).
    if (is_open(LOG_FILE) && base::flush_unit(LOG_UNIT) != 0) log_write_failed();
    for (const int unit : {CIF_MODULE::OUTPUT_CIF_UNIT, CFL_JOURNAL_UNIT, OOL_JOURNAL_UNIT, GLOBAL_VARIABLES::DEBUG_UNIT})
        base::flush_unit(unit);
}

bool CLOSE_LOG() {
    if (!is_open(LOG_FILE)) return true;
    const std::string name = base::unit_file_name(LOG_UNIT);
    const int status = base::close_unit(LOG_UNIT);
    if (status == 0) return true;
    base::console::end_pending();
    base::console::write_line("");
    base::console::write_line("  !! " + name + " cannot be written (" + base::status_text(status) + "): it is cut short !!");
    base::console::write_line("");
    base::mark_run_failed();
    return false;
}

void WRITE_INFO_NO_ADVANCE(std::string_view text) {
    if (hold(Writer::no_advance, text)) return;
    const bool blank = base::len_trim(text) == 0;
    if (blank) {
        base::console::skip(10);
    } else {
        base::console::write(text);
    }
    if (!log_copy_wanted()) return;
    if (blank) {
        base::skip_columns(LOG_UNIT, 10);
        GLOBAL_VARIABLES::IER = 0;
    } else {
        store_status(base::write_no_advance(LOG_UNIT, text));
    }
}

void WRITE_INFO_ADVANCE(std::string_view text) {
    if (hold(Writer::advance, text)) return;
    const bool blank = base::len_trim(text) == 0;
    const std::string_view line = blank ? std::string_view(" ") : text;
    base::console::write_line(line);
    if (!log_copy_wanted()) return;
    store_status(base::write_line(LOG_UNIT, line));
}

void WRITE_INFO_ADJUSTL(std::string_view text) {
    if (hold(Writer::adjustl, text)) return;
    const bool blank = base::len_trim(text) == 0;
    if (blank) {
        base::console::write_line(" ");
    } else {
        std::string line = "  ";
        line += text;
        base::console::write_line(line);
    }
    if (!log_copy_wanted()) return;
    store_status(base::write_line(LOG_UNIT, blank ? std::string_view(" ") : text));
}

namespace {

// A script's line that answers no question goes back to the input for the keyword reader, said
// on a line of its own after the question left open.
void give_back_for_keyword(std::string line) {
    base::console::unread_line(std::move(line));
    base::console::end_pending();
    base::end_record(LOG_UNIT);
    WRITE_INFO("  . No answer in the input: its next line is kept and read as the next keyword.");
}

}  // namespace

int READ_ANSWER_LINE(std::string& ANSWER) {
    std::string line;
    const int status = base::console::read_line(line);
    ANSWER = status == 0 ? std::string(base::line_text(line)) : std::string();
    return status;
}

void READ_INPUT_LINE(std::string& STRING_INFO) {
    std::string line;
    for (;;) {
        const int status = READ_ANSWER_LINE(line);
        GLOBAL_VARIABLES::IER = status;
        if (status != 0) return;
        STRING_INFO = line.size() > INPUT_LINE_LEN ? line : base::pad(line, INPUT_LINE_LEN);
        if (!base::is_empty_line(STRING_INFO)) return;
    }
}

void READ_YES_NO_ANSWER(std::string& ANSWER, bool skip_blank_lines) {
    ANSWER.clear();
    const bool terminal = base::console::input_is_terminal();
    std::string line;
    for (;;) {
        const int status = READ_ANSWER_LINE(line);
        GLOBAL_VARIABLES::IER = status;
        if (status != 0) return;
        // In a script an empty line is an answer: passing over it would take the next keyword.
        if (!terminal || !skip_blank_lines || !base::is_empty_line(line)) break;
    }
    if (!terminal) {
        // The first word, up to a blank or a comma, as the questions read their answer.
        const std::string word = base::to_upper(line.substr(0, line.find_first_of(" ,\t")));
        if (!word.empty() && word != "Y" && word != "YES" && word != "N" && word != "NO") {
            give_back_for_keyword(std::move(line));
            return;
        }
    }
    ANSWER = std::move(line);
}

void SAY_INPUT_ENDED() {
    base::console::end_pending();
    base::end_record(LOG_UNIT);
    WRITE_INFO("");
    WRITE_INFO("  !! The input ended before the question was answered: the run stops !!");
    WRITE_INFO("");
}

int READ_ASKED_AGAIN_ANSWER(std::string& ANSWER, const std::function<bool(const std::string&)>& takes) {
    READ_INPUT_LINE(ANSWER);
    if (GLOBAL_VARIABLES::IER != 0) {
        SAY_INPUT_ENDED();
        return -1;
    }
    if (base::console::input_is_terminal() || takes(ANSWER)) return 0;
    give_back_for_keyword(base::trim(ANSWER));
    return 1;
}

int WAIT_FOR_ENTER() {
    std::string line;
    const int status = READ_ANSWER_LINE(line);
    // A script's empty line is its Enter; any other line is its next keyword.
    if (status == 0 && !base::console::input_is_terminal() && !base::is_empty_line(line))
        base::console::unread_line(std::move(line));
    return status;
}

}  // namespace IO_MODULE
