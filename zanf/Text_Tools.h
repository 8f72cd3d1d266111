// Text_Tools: the library's text and number utilities.
//
//   - text basics: case, blank removal, a set comparison of text lists, a real in a field,
//     substring and path helpers;
//   - fraction texts of reals and 3-vectors ("+1/2", "(1/2,-1/4,0)") and the free file unit;
//   - the format-driven line reader FindFMT with its own line counter and message lines;
//   - algebraic triplets ("x-y,x,z") and setting texts ("a,b,c;0,0,0");
//   - numbers and words of a line (GETNUM, values with uncertainties, word splitting);
//   - text files brought into memory and the keyword readers over their lines;
//   - values with uncertainties written as "1.235(2)", and the module's error state.
//
// Texts. A text result that the design sizes from its argument (case conversion, blank
// removal, Text_Before_Last) has exactly that length. Any other text result is returned
// without trailing blanks: a caller that keeps it in a field of fixed length applies that
// length itself (base::pad / base::cut). Only the blank (code 32) is a blank; only ASCII
// letters have a case; positions are 1-based.
//
// Errors. Routines that can fail report through Err_Text / Err_Text_Mess; which routine
// clears the state at entry and which leaves it alone is listed with each routine. FindFMT
// keeps its own state (FindFMT_Error, FindFMT_Messages). Nothing here throws.
//
// Arrays. Output arrays are spans: no routine writes beyond the span it is given. Where a
// line holds more items than the span can take, the routine stores what fits, sets the
// error state with a capacity message and returns.
//
// Single-threaded: the module state below is shared by every caller.
//
// Text and number utilities, FindFMT reader.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Text_Tools {

using Vec3 = std::array<float, 3>;
// Row i of the matrix (element [i-1]) holds the coefficients of component i of a triplet.
using Mat3 = std::array<std::array<float, 3>, 3>;

// ---------------------------------------------------------------------------------------
// Error state.

inline constexpr std::size_t Err_Text_Mess_Length = 150;
inline bool Err_Text = false;
inline std::string Err_Text_Mess = std::string(Err_Text_Mess_Length, ' ');

// Err_Text false, Err_Text_Mess 150 blanks.
void Clear_Text_Error();

// Messages beyond the design's own, for a full output array.
inline constexpr std::string_view GETNUM_ARRAYS_FULL_MESSAGE = "Dimension of the number arrays exceeded in GETNUM";
inline constexpr std::string_view ESD_ARRAYS_FULL_MESSAGE =
    "Dimension of the value arrays exceeded in Read_Values_With_Esd";

namespace detail {
// Err_Text true, the message cut or padded to 150 characters.
void set_text_error(std::string_view message);
// 10 raised to n in single precision, as a real raised to an integer power is evaluated
// (square and multiply; a negative n gives the reciprocal).
float pow10_int(int n);
// The parts joined into one text.
std::string join(std::initializer_list<std::string_view> parts);
}  // namespace detail

// ---------------------------------------------------------------------------------------
// Text basics. None of these reads or sets the error state.

// The text with "A"-"Z" (To_Lower_Case) or "a"-"z" (To_Upper_Case) changed; every other byte
// (digits, blanks, tabs, bytes above 127) unchanged; same length as the argument.
std::string To_Lower_Case(std::string_view text);
std::string To_Upper_Case(std::string_view text);
// The non-blank characters in order, followed by as many blanks as the trimmed text held:
// a text of the argument's trimmed length ("  a b  " gives "ab" and three blanks).
std::string Remove_Blanks(std::string_view text);
// True when every one of the first count1 entries of list1 equals (character for
// character) one of the first count2 entries of list2. False when the counts differ or the
// entry lengths of the two lists differ; true for counts of 0 or less. A list's entries share
// one declared length, which is the length of its first entry (0 for an empty list): hold
// them blank-padded to that length.
bool Same_Text_Set(std::span<const std::string> list1, int count1, std::span<const std::string> list2,
                   int count2);
// The value right-aligned in the first width characters of a 40-character blank text, in
// fixed-point form with as many decimals as fit, or exponent form for large values; "NaN"
// and "INF" for those values. width 3..40 (clamped to that range).
std::string Real_To_Field_Text(float value, int width);
// Non-overlapping occurrences of part (without its trailing blanks) in the trimmed text;
// 0 for a blank part.
int Count_Substring(std::string_view text, std::string_view part);
// The characters before the last occurrence of part (trimmed) in a text of the trimmed length
// of text; the trimmed text itself when part does not occur (or is blank).
std::string Text_Before_Last(std::string_view text, std::string_view part);
// The characters after the first character of the last occurrence of part (trimmed): for a
// one-character separator everything after the last one; the whole text when part does not
// occur (or is blank).
std::string Text_After_Last(std::string_view text, std::string_view part);
// The path before its last separator ("/" or "\"), without that separator; the whole path
// (trimmed) when it holds none.
std::string Folder_Of_Path(std::string_view path);
// The extension of the last path component: from its last "." to the end, the point included
// unless with_dot is false; "" when that component has no ".". A point in a folder name does
// not count ("../run1/file" has none).
std::string Extension_Of_Path(std::string_view path, bool with_dot = true);

// ---------------------------------------------------------------------------------------
// Fraction texts and the free file unit. No error state.

// An integer ("+2", "-3", "0"), a fraction in lowest terms ("+1/2", "-5/12"; numerators and
// denominators up to 24) or, failing both, a decimal ("+0.1235", "-0.1235"), with no blanks.
// Integers of 1000 or more give "+***"; decimals beyond 9999.9999 give "+" and nine
// asterisks. The comparisons use the Numeric_Tools tolerance.
std::string Real_To_Fraction_Text(float value);
// The same text blank-padded to 10 characters.
std::string Real_To_Fraction_Text_10(float value);
// As Real_To_Fraction_Text with numerators and denominators up to 9, a two-digit integer
// field ("+**" from 100 on) and decimals "+0.100" (positive) or "-0.1000" (negative).
std::string Ninths_Fraction_Text(float value);
// "(x,y,z)" of three Real_To_Fraction_Text_10 texts without their "+": "(1/2,-1/4,0)",
// "(1/10,0,-7/10)".
std::string FRAC_TRANS_2DIG(const Vec3& vector);
// "(x,y,z)" of three Ninths_Fraction_Text texts without their "+": "(0.100,0,-0.7000)".
std::string Padded_Fraction_Vector(const Vec3& vector);
// The first unit number of 7..499 with no file open on it, or -1 when all are in use.
// Nothing is reserved: two calls without an open in between give the same number.
int Free_Logical_Unit();

// ---------------------------------------------------------------------------------------
// Format-driven line reader (FindFMT).

// Message lines left for the caller: lines[0 .. count-1] are filled (132 characters each).
struct FindFMT_Messages_Type {
    int count = 0;
    std::array<std::string, 5> lines = {std::string(132, ' '), std::string(132, ' '), std::string(132, ' '),
                                        std::string(132, ' '), std::string(132, ' ')};
};

// 0 no error; -1 end of file; -100 - s a read error of status s; 1..12 field and format
// errors (see FindFMT_Message_Texts).
inline int FindFMT_Error = 0;
// Number of the last line read, comment and blank lines included.
inline int FindFMT_Line_Count = 0;
inline FindFMT_Messages_Type FindFMT_Messages;

// The message texts, entry k holding the text of error number k - 2 (so entry 0 is the
// read-error text, entry 14 error 12).
inline constexpr std::array<std::string_view, 15> FindFMT_Message_Texts = {
    "FindFMT: data line unit read error nber:",
    "FindFMT: End of file !",
    "FindFMT: no error",
    "FindFMT: empty format descriptor (0 field) !",
    "FindFMT: data string, read error !",
    "FindFMT: integer field found real !",
    "FindFMT: begged dot, sign or 'e' character !",
    "FindFMT: invalid character in an integer field !",
    "FindFMT: invalid field in format descriptor !",
    "FindFMT: invalid character in a numeric field !",
    "FindFMT: 0 character in current field !",
    "FindFMT: format string length exceeded !",
    "FindFMT: separator missing !",
    "FindFMT: incomplete E or D format !",
    "FindFMT: incomplete number !",
};

// Declared length of the format text when the caller names none.
inline constexpr int FindFMT_Format_Length = 256;

// Reads the next data line of the open file on unit (unit <= 0: analyses line as passed) and
// builds in format a fixed-column format that reads it under the field descriptor fields
// ("I" integer, "F" real, "1".."9" and "A".."E" texts of at most 1..14 characters): for
// "5FFIF" and "ABC   1.5  -2.25  7  3.0E2" the format is "(a3,f6.0,f7.0,i3,f7.0)". Comment
// ("!", "#") and blank lines are skipped and counted; echo_unit (when positive) receives
// every line read; strip_comments cuts a trailing "#" or "!" comment when the last field is
// numeric. format_length is the declared length of format (error 9 beyond it). On failure
// the format is left as far as it was built and FindFMT_Messages holds the message lines.
void FindFMT(int unit, std::string& line, std::string_view fields, std::string& format,
             std::optional<int> echo_unit = std::nullopt, bool strip_comments = false,
             int format_length = FindFMT_Format_Length);
// FindFMT_Line_Count = line_count; FindFMT_Messages emptied (count 0, five blank lines).
void Init_FindFMT(int line_count = 0);
void Add_FindFMT_Line_Count(int lines_read);
// Writes message lines 1..3 for the current FindFMT_Error (nothing for 0 and -1): the
// message, the line between apostrophes and, for column >= 1, a caret under that column.
void Report_FindFMT_Error(std::string_view line, int column);

// The steps of FindFMT. Decode: index + 1 -> the kind of that descriptor character (-1
// integer, -2 real, 49..62 text of at most kind - 48 characters, 0 invalid or beyond the
// descriptor); index is advanced. The scans start after column (the last character
// consumed), leave in column the last character of the field and in width its width (text
// fields: the blanks before the text, and kind becomes 48 + the text's length); errors go to
// FindFMT_Error. Append writes the item after position (the last character of format) and
// advances it; error 9 when format would grow beyond format_length.
int Decode_FindFMT_Field(std::string_view fields, int& index);
void Scan_FindFMT_Numeric_Field(int kind, std::string& line, int& column, int& width);
void Scan_FindFMT_Text_Field(int& kind, std::string_view line, int& column, int& width);
void Append_FindFMT_Item(int kind, int width, std::string& format, int& position,
                         int format_length = FindFMT_Format_Length);

// ---------------------------------------------------------------------------------------
// Algebraic expressions and setting texts. Variable names are the first three characters
// of names ("xyz", "abc").

// "" or "+" -> 1, "-" -> -1, "3/4" -> 0.75, else the number read free-format. A piece that
// cannot be read (or a zero denominator) gives 0 and sets " The provided symbol is illegal: "
// and the piece. Does not clear the error state.
float Read_Fraction_Value(std::string_view term);
// The coefficients of the three names in one component ("x-2y" -> 1, -2, 0; constant terms
// ignored). A name in two terms sets " The provided symbol is illegal: " and the component
// (coefficients read so far stay). Does not clear the error state.
void Read_Linear_Expression(std::string_view component, Vec3& coefficients, std::string_view names);
// Rows 1..3 from the three comma-separated components. Clears the error state first.
void Read_Expression_Triplet(std::string_view triplet, Mat3& matrix, std::string_view names);
// Matrix and origin shift of "a-b,a+b,c;1/2,0,0" (the parts may come in either order;
// parentheses are ignored). codes: the three names and the separator. Clears the error state
// first.
void Read_Setting_Text(std::string_view setting, Mat3& matrix, Vec3& origin, std::string_view codes = "abc;");
// The triplet text of the matrix: rows (1,1,0), (-1,1,0), (0,0,1) over "abc" give "a+b,-a+b,c".
std::string Expression_From_Matrix(const Mat3& matrix, std::string_view names);
// 1-based positions of separator in the trimmed text outside double-quoted parts.
std::vector<int> Locate_Separators(std::string_view text, char separator);
// 1-based start positions of every occurrence (overlapping ones too) of the trimmed part.
std::vector<int> Locate_Substrings(std::string_view text, std::string_view part);
// Every occurrence of old in text replaced by new_text; text keeps its length. message is
// blank, or a warning when a piece of more than 1024 characters had to be cut.
void Replace_Substring(std::string& text, std::string_view old, std::string_view new_text, std::string& message);

// ---------------------------------------------------------------------------------------
// Numbers and words.

// The number of every blank-separated word of line into values and ints (count of them): a
// word of digits, ".", "-" and "E" (any case; "+" only after "E"). The integer part holds
// the digits before the point ("2E3" gives 2 and 2000). Clears the error state first; every
// entry of both spans is set to 0.
void GETNUM(std::string_view line, std::span<float> values, std::span<int> ints, int& count);
// Words "1.2345(12)" into values and esds (the uncertainty in units of the last digit);
// words without parentheses get uncertainty 0; a "!" or "#" comment is ignored. Clears the
// error state first; every entry of both spans is set to 0.
void Read_Values_With_Esd(std::string_view line, std::span<float> values, std::span<float> esds, int& count);
// Removes the first word of line (which keeps its length, left-adjusted); the outputs given
// receive the length of what is left, the word and the word's length. Never touches the
// error state.
void Cut_First_Word(std::string& line, int* rest_length = nullptr, std::string* word = nullptr,
                    int* word_length = nullptr);
// The words of line into dire, a double-quoted part being one word (without its quotes).
// Clears the error state first; more words than entries leave count one above the capacity.
void Split_Words(std::string_view line, std::span<std::string> dire, int& count);
void Lower_Case_In_Place(std::string& line);
void Upper_Case_In_Place(std::string& line);

// ---------------------------------------------------------------------------------------
// File lines and keyword readers.
//
// A line array holds one text per line. Read_File_Lines stores each line cut to the line
// length and without trailing blanks; the keyword readers take each entry as blank-padded.

// Default length of a line read from a file.
inline constexpr std::size_t File_Line_Length = 256;

// The number of lines of the file (0 when it does not exist), or with begin_text the number
// of lines before the first one whose start, left-adjusted and upper-cased, equals begin_text
// (trimmed, upper-cased). A file already open is rewound before and after; 0 when the file
// cannot be opened. No error state.
int Count_File_Lines(std::string_view file_name, std::optional<std::string_view> begin_text = std::nullopt);
// Lines 1..count of the file into lines[0 .. count-1] (lines grows to count when it is
// shorter; entries past count are untouched; lines missing at the end of the file are blank).
// Clears the error state; a missing file sets "The file <name> does not exist " and leaves
// lines untouched (as do "The file <name> cannot be opened " and "No free logical unit to
// read the file <name>" when no unit of 7..499 is free).
void Read_File_Lines(std::string_view file_name, int count, std::vector<std::string>& lines,
                     std::size_t line_length = File_Line_Length);
// The total width of the fields of a numeric format: "(3F10.4,2X,I5)" gives 37. A format
// without any such field gives 0 and sets "Illegal format string passed to subroutine:
// NumCol_from_NumFmt". Does not clear the error state.
int NumCol_from_NumFmt(std::string_view format);

// The keyword readers search lines first..last (1-based, last clamped to the array) for the
// first line, not blank and not a comment ("!" or the comment character in front), that holds
// the keyword (left-adjusted, lower-cased, with its trailing blanks) anywhere, without regard
// to case; the rest of that line after the word holding the keyword is then read. first
// becomes the line found; it is unchanged when no line holds the keyword.
//
// text = the rest, case as written ("" when not found). Never touches the error state.
void Read_Keyword_String(std::span<const std::string> lines, int& first, int last, std::string_view keyword,
                         std::string& text, char comment = ' ');
// text = the rest, case as written.
void Read_Keyword_Text(std::span<const std::string> lines, int& first, int last, std::string_view keyword,
                       std::string& text, char comment = ' ');
// The same, and the numbers of the rest (GETNUM) into values, ints and count.
void Read_Keyword_Text(std::span<const std::string> lines, int& first, int last, std::string_view keyword,
                       std::string& text, std::span<float> values, std::span<int> ints, int& count,
                       char comment = ' ');
// The numbers of the rest (GETNUM); text, when given, the rest in lower case. first is set
// only when GETNUM succeeded.
void Read_Keyword_Numbers(std::span<const std::string> lines, int& first, int last, std::string_view keyword,
                          std::span<float> values, std::span<int> ints, int& count, char comment = ' ',
                          std::string* text = nullptr);
// The values and uncertainties of the rest (Read_Values_With_Esd). first is set only when
// the reading succeeded.
void Read_Keyword_Values_Esd(std::span<const std::string> lines, int& first, int last,
                             std::string_view keyword, std::span<float> values, std::span<float> esds,
                             int& count, char comment = ' ');

// ---------------------------------------------------------------------------------------
// Values with uncertainties.

// " 1.235(2)" for 1.23456 and 0.0023: the decimals are those at which the uncertainty
// reaches 2 units of the last digit, decided on the uncertainty's decimal value (0.02 gives
// two decimals and "(2)"). Without uncertainty (below 1e-8) the value alone, as
// Real_To_Field_Text writes it in 8 characters. A positive value gets a leading blank. A
// negative uncertainty gives "" and sets "A negative standard deviation was passed on
// SetNum_Std procedure!". Never clears the error state.
std::string SetNum_Std(float value, float esd);

}  // namespace Text_Tools
