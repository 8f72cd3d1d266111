// The settings file "mirvante.ini": where it is found, and how it is read section by section
// into the shared state.
//
// READ_MIRVANTE_INI finds the file (current folder first, then the installation folder named
// by the environment variable MIRVANTE, then the folder of the plotting program named by
// QUENDRAL), opens it read-only on unit 40 and reads it once per section, in the fixed order
// of the section table: the external-program keys through the whole file, then each section
// searched from the top of the file by its header. The file is never written here.
//
// Plugging a section in: a section is one row of the table in mirvante_ini/mirvante_ini.cpp (its header
// texts, how a line is prepared before the header test, and up to three handlers); each
// handler lives in its own file src/mirvante_ini_<section>.cpp and is declared below. Most
// handlers read their key lines through run_key_block with a function that applies one
// KeyLine; the values are converted with the readers below.
//
// Settings file "mirvante.ini", one file per section.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

// Applies the settings file. Only the first character of the stage counts: "1" (start-up, the
// one-line script runner) tells the user of a missing file and waits for Enter; any other
// ("2": after the command-line options, and on reset) is silent when the file is missing.
// Every call reads the whole file again.
void READ_MIRVANTE_INI(std::string_view stage);

// The installation folder named by MIRVANTE as the reader keeps it: one pair of enclosing
// double or single quotes and one trailing "\" or "/" removed; blank when the variable is
// not set.
std::string installation_folder();

namespace SETTINGS_FILE {

// The settings file is read on this unit, open only during one call of READ_MIRVANTE_INI.
inline constexpr int INI_UNIT = 40;
// Only the first 256 characters of a line count.
inline constexpr std::size_t INI_LINE_LENGTH = 256;
// File names built from the folders.
inline constexpr std::string_view INI_FILE_NAME = "mirvante.ini";
inline constexpr std::string_view CSS_FILE_NAME = "mirvante.css";
inline constexpr std::string_view REPORT_CSS_FILE_NAME = "mirvante_report.css";
inline constexpr std::string_view QUENDRAL_EXE_NAME = "quendral";

// Work texts of the reader, as the sections leave them (trimmed texts):
// READ_LINE, the current line after the comment cut and the left adjustment (also the
// buffer in which a section dump composes a numeric value); KEYWORD_INI, the normalised key
// of the current key line; INI_STRING, the value part of the current key line; READ_STRING,
// the wave value while its number is read.
inline std::string READ_LINE;
inline std::string KEYWORD_INI;
inline std::string INI_STRING;
inline std::string READ_STRING;

// ---- Lines ------------------------------------------------------------------------------

// Reads the next line of the settings file, cut to 256 characters and without trailing
// blanks. Returns the status (also left in IER): 0, or not 0 at the end of the file or on a
// read error, which the sections treat alike.
int read_ini_line(std::string& line);
// Rewinds the settings file; the lines are counted again from 1.
void rewind_ini();
// Whether the lines that cannot be taken are named on the console: at the first reading of a
// run only, so that the readings that follow (stage "2", a reset) do not repeat them.
inline bool NAME_BAD_LINES = false;
// The comment cut: false when the line is a comment line ("!" in column 1: skip it);
// otherwise true, the line cut before its first "!" (a "!" inside a value counts too).
bool comment_cut(std::string& line);
// The key normalisation: every "_" and every blank removed, then lower-cased.
std::string normalise_key(std::string_view key);
// The text without its leading blanks (the left adjustment of a held, trimmed text).
std::string without_leading_blanks(std::string_view s);

// One key line of a key block, the pieces the key tests and value readers use. All texts
// are held without trailing blanks.
struct KeyLine {
    std::string line;     // after the comment cut and the left adjustment
    std::string raw_key;  // the text before the first "=", without trailing blanks
    std::string key;      // raw_key normalised (normalise_key)
    std::string value;    // the text after the first "=", as it stands (leading blanks kept)
    // The value without its leading blanks.
    std::string value_left() const;
};
// Splits a prepared line (comment cut, left-adjusted) at its first "="; false when the line
// holds no "=".
bool split_key_line(std::string_view line, KeyLine& key_line);

// ---- Key tests ----------------------------------------------------------------------------

// Normalised key: the normalised key begins with the name lower-cased (a key that goes on
// after the name matches it: ISigma is the key ISig).
bool key_is(const KeyLine& k, std::string_view name);
// Line key: the first characters of the line itself, lower-cased, equal the name; blanks and
// "_" inside the key count ("e_mail" is not "email").
bool line_key_is(const KeyLine& k, std::string_view name);
// Exact key: the raw key lower-cased equals the name, nothing may follow.
bool exact_key_is(const KeyLine& k, std::string_view name);

// ---- Value readers --------------------------------------------------------------------------
// The numeric readers take the first item of the value (free format, up to a blank, a comma
// or a slash); false, the target unchanged, when there is no readable number (an empty value
// too): the caller then ends the key block. The status is left in IER.

bool read_real(std::string_view value, float& target);
bool read_integer(std::string_view value, int& target);
// A number as the refusals name it: a whole number without decimals ("25", "0"), another with
// the shortest decimals that read back as the same single real ("0.02").
std::string value_text(float v);
// Names a key line's value with what becomes of it: "the value '<value>' of the key <key>
// <what>".
void name_value_said(const KeyLine& k, std::string_view what);
// Names a key line whose readable value the key's range refuses, with what the value must
// be and the value the key keeps: "the value '0.155' of the key LOCK_wave_value is refused:
// it must be at least 0 and below 0.05; the key keeps its value 0.02".
void name_value_refused(const KeyLine& k, std::string_view requirement, std::string_view kept);
// A number read from the value, taken when it is finite and accept says so; a readable number
// that is refused is named (requirement: what accept takes) and passed over, and the block
// goes on (true); no number ends the block.
template <class Accept>
bool read_checked(const KeyLine& k, float& target, Accept accept, std::string_view requirement) {
    float v = target;
    if (!read_real(k.value, v)) return false;
    if (std::isfinite(v) && accept(v)) target = v;
    else name_value_refused(k, requirement, "its value " + value_text(target));
    return true;
}
// A capacity or count, taken when 1 <= value < limit (truncated toward zero; limit a whole
// number); any other readable value, a not-a-number too, is named and passed over and the
// block goes on (true); no number ends the block.
bool read_capacity(const KeyLine& k, float limit, int& target);
// The first list item as a text: up to the first blank, comma or slash, or, when the value
// begins with an apostrophe or a quotation mark, up to the matching closing one without the
// quotes. False (the target unchanged) for an empty value.
bool read_item(std::string_view value, std::string& target);
// Yes/no by the first character of the value without its leading blanks: "1", "Y", "T" mean
// yes; "0", "N", "F" mean no (either case); an empty value is neither.
bool value_is_yes(std::string_view value);
bool value_is_no(std::string_view value);

// ---- Key blocks and sections ------------------------------------------------------------------

// One line of a key block, as every section takes it: raw is the line as read (without
// trailing blanks), cut the same after the comment cut (not left-adjusted).
struct BlockLine {
    std::string raw;
    std::string cut;
};
// The next key line of a block, the one rule of every section: false at the end of the file,
// at a blank line and at a section header (a line whose first non-blank character is "["),
// which end the block. A comment line (also one indented) is skipped; a line that holds no
// "=" after the comment cut is named and passed over. A section whose lines are taken as
// they stand (Comments::AsRead: a "!" is part of the line) has no comment lines.
enum class Comments { Cut, AsRead };
bool next_block_line(BlockLine& line, Comments comments = Comments::Cut);
// Names a key line whose value could not be taken; the key keeps the value it had.
void name_value_not_taken(const KeyLine& k);

// Applies one key line; returns false when its value could not be taken (the key keeps its
// value, the line is named and the block goes on).
using KeyApplier = bool (*)(const KeyLine&);
// The general key block that follows a header line: reads its key lines through
// next_block_line. Sets READ_LINE, KEYWORD_INI and INI_STRING for each key line before apply
// sees it.
void run_key_block(KeyApplier apply);

// How a line is prepared before it is compared with a section's header texts.
enum class HeaderPrep {
    AsRead,        // the line as read: the header must begin in column 1
    CutLeft,       // comment cut and left adjustment; compared exactly in case
    CutLeftUpper,  // comment cut, left adjustment and upper-casing
};

// One section of the settings file. The frame rewinds the file, calls begin, searches the
// file for the headers and calls key_block after each header line found (key_block reads the
// lines after it; the search goes on after the line that ended the block), and calls end once
// the search has met the end of the file (derived values and the dump). A null handler is
// skipped; a row whose three handlers are null is not searched at all.
struct Section {
    std::string_view title;
    std::string_view headers[3];  // the header texts; unused slots empty
    HeaderPrep prep;
    void (*begin)();
    void (*key_block)();
    void (*end)();
};

// True when a debug dump line is to be written (DEBUG_MODE is on).
bool dumping();
// The dump line of a section through WRITE_DEBUG_PROC: the label and the value trimmed.
void dump(std::string_view label, std::string_view value);

// ---- Section handlers (one file each) ---------------------------------------------------------

// External programs (mirvante_ini/programs.cpp): each program key looked for through the
// whole file; and the web addresses, section "[WEB".
void read_external_programs();
void web_begin();
void web_key_block();
// User and experimenter (mirvante_ini/user.cpp): "[AUTHOR", "[USER]", "[EXPERIMENTER]".
void user_key_block();
void user_end();
// True when the family name is the first entry of the built-in staff list (lab_user), or
// any entry (staff_user); the whole name, trimmed and upper-cased, is compared.
void staff_test(std::string_view family_name, bool& lab_user, bool& staff_user);
// Diffractometer (mirvante_ini/device.cpp): "[DEVICE".
void device_key_block();
void device_end();
// Numeric parameters, array capacities, instruction-file choices (mirvante_ini/parameters.cpp).
void parameters_key_block();
void parameters_end();
void arrays_key_block();
void arrays_end();
void create_ins_key_block();
void create_ins_end();
// Files created from a structure file named on the command line (mirvante_ini/create.cpp):
// "[COMMAND LINE ARGUMENTS]".
void command_line_key_block();
void command_line_end();
// Options (mirvante_ini/options.cpp): "[OPTIONS]".
void options_begin();
void options_key_block();
void options_end();
// Archive and report (mirvante_ini/archive.cpp): "[ARCHIVE_AND_REPORT]".
void archive_key_block();
void archive_end();
// Pattern simulation (mirvante_ini/pattern.cpp): "[PATTERN SIMULATION".
void pattern_begin();
void pattern_key_block();
void pattern_end();
// User transformation matrices (mirvante_ini/matrices.cpp): "[USER TRANSFORMATION MATRICES]".
void matrices_key_block();
void matrices_end();
// User shortcuts (mirvante_ini/shortcuts.cpp): "[USER SHORTCUTS]".
void shortcuts_begin();
void shortcuts_key_block();
void shortcuts_end();
// Structure programs and computing citations (mirvante_ini/citations.cpp):
// "[STRUCTURE PROGRAMS]", "[PROGRAMS]".
void programs_key_block();
void programs_end();

}  // namespace SETTINGS_FILE
