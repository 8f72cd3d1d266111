// Console and log output, keyboard input.
//
// Every writer writes to the console first and then, when its condition holds, copies the
// line to unit 2 (the log "mirvante.log" or the manual text file "mirvante_manual.txt",
// names compared without regard to case); the status of the copy goes to IER. A failed copy
// stops the program. A line left open by WRITE_INFO_NO_ADVANCE is continued by the next
// write to the same destination.
//
// Console and log output (`WRITE_INFO`), keyboard input and the one reader of an answer line
// (`READ_ANSWER_LINE`, the keyword line's blank rule), the units of the log and the keyboard
// journals.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace IO_MODULE {

// Unit of the log and of the manual text file.
inline constexpr int LOG_UNIT = 2;
// Units of the two keyboard journals (kept open for the run, like the log).
inline constexpr int CFL_JOURNAL_UNIT = 44;
inline constexpr int OOL_JOURNAL_UNIT = 45;

// Two blanks, then the text (a blank or empty text: three blanks on the console, two blanks
// and the text in the log). Copied when CREATE_LOG_file or MANUAL_OUTPUT is set and the log,
// or else the manual text file, is open.
void WRITE_INFO(std::string_view text);
// WRITE_INFO of an empty line, the text and an empty line: the frame of most messages.
void WRITE_INFO_FRAMED(std::string_view text);
// The text from column 1, the line left open; a blank text moves the position ten columns
// to the right. Copied to the log only (CREATE_LOG_file set and "mirvante.log" open), as are
// the two writers below.
void WRITE_INFO_NO_ADVANCE(std::string_view text);
// The text from column 1 (a blank text: a line of one blank).
void WRITE_INFO_ADVANCE(std::string_view text);
// Two blanks and the text on the console, the text from column 1 in the log (a blank text:
// a line of one blank on both).
void WRITE_INFO_ADJUSTL(std::string_view text);
// A refusal: the text said as WRITE_INFO says it, and the step running now not done
// (base::step_not_done), so that a command list it stands in ends failed. The one door of every
// refusal a keyword says (a file missing or that gives nothing, a value that is not one, a label
// the model does not hold, a step that needs something first, a writer with nothing to write, a
// message of the library's error flag): its words and the step's result come from here alone,
// and the shared refusal routines (MACROS_MODULE::ERROR_MESSAGE, KEYWORD_ARGS::write_wrong_labels,
// ...) call it. A refusal said while HeldLines holds the lines is held with them: shown, it
// fails the step; dropped, it fails nothing.
void REFUSE(std::string_view text);
// REFUSE between empty lines, as WRITE_INFO_FRAMED frames a line.
void REFUSE_FRAMED(std::string_view text);
// A remark or a warning: said as WRITE_INFO says it, the step's result left alone, whatever its
// words (a step that did its work and says what it left out, a default it took).
void REMARK(std::string_view text);
// REMARK between empty lines.
void REMARK_FRAMED(std::string_view text);
// The framed refusal of a file that could not be written, with the cause in words:
// "  !! name cannot be written (No space left on device) !!" (REFUSE_FRAMED).
void WRITE_FILE_ERROR(std::string_view name, int status);
// Closes an output unit (a file written whole reaches its name here); false, after the
// message above, when a write, the flush, the close or the rename failed. The success line
// of a writer comes after a true answer only.
bool CLOSE_OUTPUT_FILE(int unit, std::string_view name);
// The files kept open for a whole run (the keyword journals, the output CIF of ACTA, the
// debug file) say on the console, once per opening, the first write that failed and why,
// "  !! <name> cannot be written (<cause>): it is cut short there and written no further !!";
// they are then written no further, the step running is not done, and the run goes on to its
// end, which is a failed one.
void REPORT_RUN_FILE_FAILURES();
// Takes what the files kept for the run (the log, the output CIF, the journals, the debug file)
// hold so far to the disk, so that a failure is said in the step that wrote (after every
// keyword, and before the end lines name those files). A failed log stops the program, after
// "  !! mirvante.log cannot be written (<cause>): it is cut short !!" and the two lines of any
// failed log write.
void FLUSH_RUN_FILES();
// Closes the log at the end of the run: true when it is whole; else, on the console only,
// "  !! mirvante.log cannot be written (<cause>): it is cut short !!" between empty lines, and
// the run has failed.
bool CLOSE_LOG();
// Reads one line of the input as every question takes its answer: the line without the blanks
// (blanks, tabs, carriage returns) that begin and end it (base::line_text), the rule of a
// keyword line. Returns the read status: 0, < 0 at end of input, > 0 on a read error (ANSWER is
// then empty). Writes nothing and leaves IER alone. Every reader of an answer below reads by it.
int READ_ANSWER_LINE(std::string& ANSWER);
// Reads one non-blank line (blank-padded to 256 characters; a longer line is held whole, so
// that its reader can refuse it rather than work on a cut text) into STRING_INFO; empty and
// blank lines are skipped. IER is 0, or not 0 at end of input or on a read error
// (STRING_INFO is then not to be used). Writes nothing.
void READ_INPUT_LINE(std::string& STRING_INFO);
// Reads the answer to a yes/no question into ANSWER, as READ_ANSWER_LINE reads it. At a terminal
// the line typed is the answer, whatever it holds (blank lines are first passed over when skip_blank_lines).
// On input that is no terminal (a script), only a line whose first word (up to a blank or a
// comma) is y, yes, n or no (any case), and an empty or blank line, answer: any other line is
// given back to the input for the keyword reader, said in one line, and ANSWER is empty, the
// question's default; so a script that answers keeps working and one that does not loses no
// keyword. IER is 0, or not 0 at end of input or on a read error (ANSWER is then empty). The
// caller writes the question first.
void READ_YES_NO_ANSWER(std::string& ANSWER, bool skip_blank_lines = false);
// Says, between empty lines, that the input ended before the question was answered and the run
// stops: every question whose input ends says so before its caller ends the run failed.
void SAY_INPUT_ENDED();
// The answer to a question asked again until it is answered (a choice, numbers), read as
// READ_INPUT_LINE reads a line into ANSWER. At a terminal the line is the answer, for the
// caller to take or ask again. On input that is no terminal (a script) a line that takes
// refuses is given back to the input for the keyword reader, said in one line, and the
// question ends unanswered: asked again, it would take every later line of the script, END
// included, for a wrong answer. Returns 0 for an answer, 1 when the question ends unanswered,
// and -1, said, at the end of input or on a read error: the question can never be answered,
// and the caller ends the run failed.
int READ_ASKED_AGAIN_ANSWER(std::string& ANSWER, const std::function<bool(const std::string&)>& takes);
// The wait for Enter, the caller's prompt written: at a terminal one line is read and
// discarded; on input that is no terminal only an empty or blank line (a script's Enter) is
// taken, and any other line is given back for the keyword reader, so that no keyword of a
// script is lost. Returns the read status: 0, or not 0 at end of input or on a read error.
int WAIT_FOR_ENTER();

// While one exists, the lines the writers above would write (console and log) are held, in
// their order, not written: show() writes them as they would have been, and the lines still
// held when it ends go unseen. For a step tried before it is taken, whose lines belong only
// to a refusal. One inside another holds nothing of its own: the outer one holds its lines.
class HeldLines {
public:
    HeldLines();
    ~HeldLines();
    HeldLines(const HeldLines&) = delete;
    HeldLines& operator=(const HeldLines&) = delete;
    void show();

private:
    bool owner_ = false;
};

}  // namespace IO_MODULE
