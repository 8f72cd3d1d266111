// Text_Tools: the values of CIF 1.1 text, and the loops of a CIF held as lines.
//
// Code: zanf/Text_Tools/CifTokens.cpp.
//
// The longest CIF line (`Cif_Line_Length`, 2048 characters, read whole by every CIF reader), the
// words of a CIF line as CIF 1.1 reads them (a quote not followed by a blank stays in its value;
// tabs are blanks), the one value of an item's line (`Cif_Value_Text`: either quote dropped, the
// comment after it too, for every item reader), the number a value gives (`Cif_Number`: quoted or
// not, its uncertainty in parentheses aside, "?" and "." none; the one number rule of every CIF
// road that reads a value as a number), whether a line names a data name outside quoted
// values and text fields, the line that opens or closes a text field and the first line its opening
// ";" line gives it (`Cif_Text_Field_Delimiter`, `Cif_Text_Field_Opening`, the one text-field rule
// of every CIF reader, the extractors of embedded files included), the text of a text field without
// its delimiters, and the loops of a CIF read by their names and values whatever the line ends, a
// row whose quote is never closed left out and named and the rows after it read (`Cif_Read_Loop`,
// the one reader of every structure loop, of the geometry loops CIF_EXTRACT and the WRITE_BONDS
// family list and of the operator loop an archive keeps; its names run over blank lines, comments
// and tabs up to the first word that is no data name, `rows_line`, and read with `header_only` it
// gives the header alone: the one header rule of the reflection loop a reflection CIF is read by
// and the FILE check of its rows, the atom-site lookups, hydrogen rows and aligned rows of the
// archive and its completion, the archive scan's whole header and the wavelength loop of the import
// items; `Cif_Find_Loop`, the loop that holds a name, or the one-row loop of the pairs that give it
// outside a loop); the reserved words in any case: the line that opens a loop and the data names a
// line gives (`Cif_Line_Opens_Loop`, `Cif_Line_Data_Names`), which the archive scan reads its loops
// by, and the line that opens a data block with its name (`Cif_Line_Opens_Block`: `data_` in any
// case after blanks or tabs, the one block rule of every CIF reader: EXTRACT, EXTRACT_OLEX, the
// sample identifier, the archive's scan, completion, sample ID and embedded .fcf, the report, the
// CIF text check, the structure readers' phase blocks, SPLIT's blocks, the deposition copy); where
// a line's text begins, blanks and tabs alike (`Cif_Left_Adjusted`), for every CIF road that looks
// at what a line begins with; a name's category (`Cif_Category_Of`) and the names a loop without a
// whole row owns (`Cif_Own_Names`, up to one of another category after a blank or comment line, for
// the archive and its completion) and the one decision whether a name is a loop's (`Cif_Header_Of`,
// which takes it: the item getters, the report's operator loop, `Cif_Find_Loop` and so
// `Scan_Cif_Symops`, EXTRACT's loop header); the value of a data item (`Cif_Item_Value` with
// `Cif_Item`: its whole name in any case, the value on its line, on a later one over blank and
// comment lines, quoted or a text field from its ";" line, or its loop's first row, a data name
// never a value, the lines the item spans; the one item rule of the item getters, the report's
// items, the import items and wavelength, the structure CIF's single items and the reflection CIF's
// cell and orientation-matrix items).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Text_Tools {

// The longest line CIF 1.1 allows: every CIF reader reads a line of up to this many characters
// whole, and refuses a file with a longer one, naming the line, rather than cut it.
inline constexpr std::size_t Cif_Line_Length = 2048;

// One word of a CIF line: its text without quotes, and whether it was quoted. A quoted word
// never stands for a name, a reserved word or an unknown value.
struct Cif_Word {
    std::string_view text;
    bool quoted = false;
};

// The words of one line, read as CIF 1.1 reads them: blanks and tabs separate words; a word
// that opens with ' or " runs to the same quote followed by a blank or the end of the line (a
// quote followed by anything else belongs to the word: 'N\'egrier' is N\'egrier); a "#" that
// opens a word starts a comment to the end of the line. False when a quote is never closed;
// the words before it are kept.
bool Cif_Line_Words(std::string_view line, std::vector<Cif_Word>& words);

// The values of a line without the comment that follows them: from the start of its first word
// to the end of its last one, quotes included, as Cif_Line_Words reads them; empty when the line
// holds no word. A line whose quote is never closed is given whole, without its blanks around
// it.
std::string_view Cif_Line_Before_Comment(std::string_view line);

// The value that the values of a line give one data name (the text after the name on its line,
// or a line of values after it): the text of its first word without its quotes when that word
// is quoted ('Na Cl' and "Na Cl" give Na Cl), else the values before the comment (blanks and
// tabs around them dropped: "4 # note" gives 4; an unquoted text of several words, as some
// programs write a symbol, is kept whole). A line whose quote is never closed is given whole,
// without its blanks around it. `quoted`, when given, says whether the value was quoted.
std::string_view Cif_Value_Text(std::string_view values, bool* quoted = nullptr);

// The number a CIF value gives, the one rule of every CIF road that reads a value as a number
// (CIF 1.1 lets any value be quoted, and a quoted value is the same value: '0.40' and "0.40"
// are 0.40). `value` is the value as a reader holds it: as its line writes it (quotes kept, a
// comment after it), without its quotes, or a text field's text. It is read by its first word,
// after the blanks before it: an optional sign, digits with an optional point (at least one
// digit), an optional exponent (E or e, an optional sign and digits), and the standard
// uncertainty that may follow it in parentheses ("0.40(2)"), which is no part of the number;
// words after it are not read ("0.40 mm" is 0.40), a number glued to other text is none ("1.2a").
// Cif_Number_Text gives that number's text ("0.40" of "'0.40(2)'"), and the su's digits in `su`
// when asked ("2"); empty for a value that gives no number: "?" (unknown) and "." (absent), a
// text that does not begin with one. Cif_Number reads that text into the target as the one
// free-format reader does (a float rounded once, directly) and gives with_su the uncertainty in
// the number's units (0.02 for "0.40(2)", 2 for "40(2)", 2e-6 for "4.0e-5(2)"), or -1 for none;
// false, the targets unchanged, for a value that gives no number (an integer target also for a
// number with a point or an exponent).
std::string_view Cif_Number_Text(std::string_view value, std::string_view* su = nullptr);
bool Cif_Number(std::string_view value, float& number, float* with_su = nullptr);
bool Cif_Number(std::string_view value, double& number, double* with_su = nullptr);
bool Cif_Number(std::string_view value, int& number);
// The value is a number and nothing more: its text without quotes and comment is the number
// Cif_Number_Text gives, with or without its uncertainty in parentheses ("161.6", '4', "2.5(3)";
// not "1.5 mm", "?", ".").
bool Cif_Is_Number(std::string_view value);

// The word ends the values of a loop: a data name, or a reserved word (loop_, data_..., save_...,
// global_, stop_), none of them quoted.
bool Cif_Word_Ends_Loop(const Cif_Word& word);
// The line's first word ends the values of a loop (Cif_Word_Ends_Loop): the line opens the next
// item, loop or block, wherever the word stands on it.
bool Cif_Line_Ends_Loop(std::string_view line);
// The line without the blanks and tabs before its first character (empty for a blank line): where
// a CIF line's text begins, for the readers that look at what a line begins with.
std::string_view Cif_Left_Adjusted(std::string_view line);

// The line's first word is the reserved word loop_ (any case, unquoted): the line opens a loop.
bool Cif_Line_Opens_Loop(std::string_view line);
// The line opens a data block: after blanks or tabs its first word begins with the reserved word
// data_, in any case (DATA_X and Data_x open blocks as data_x does), unquoted. `name`, when given,
// receives the block's name as written: the rest of that word (empty for a bare "data_"). The one
// block rule every CIF reader keeps; a line of a text field opens none, so callers pass only
// lines outside them. Writers write data_ in lower case.
bool Cif_Line_Opens_Block(std::string_view line, std::string_view* name = nullptr);
// The data names of a line (its unquoted words that begin with "_"), in order: the names a line
// of a loop's header gives it; none for a blank or comment line.
std::vector<std::string_view> Cif_Line_Data_Names(std::string_view line);

// The line holds the data name outside its quoted values and comments: one of its words,
// unquoted, is the name, or begins with it when `prefix` (case is not significant). A line of
// a text field holds no name: callers pass only lines outside them (Cif_Text_Field_Lines).
bool Cif_Line_Names(std::string_view line, std::string_view name, bool prefix = false);

// The line opens or closes a text field: it begins with ";" (in its first column; a ";" after a
// blank is text). Every reader of a CIF tells a text field by this line.
bool Cif_Text_Field_Delimiter(std::string_view line);

// What the ";" line that opens a text field gives the field: the text after its ";", without its
// trailing blanks, which is the field's first line (";TITL t" opens a field whose first line is
// "TITL t"); "" for a ";" alone, whose field begins on the next line.
std::string_view Cif_Text_Field_Opening(std::string_view line);

// The text of the text field whose ";" opens line `at`: the rest of that line, then every line up to
// the next line that begins with ";", joined with "\n". `closing` receives that line's index
// (lines.size() when the field is never closed).
std::string Cif_Text_Field(const std::vector<std::string_view>& lines, std::size_t at, std::size_t& closing);

// The one text of the text field whose ";" opens line `at`, as every reader takes a field's
// value: the rest of that line, then its lines up to the closing ";" line, joined with "\n"; an
// opening line that holds nothing else than the ";" gives no line, a CR ending a line is
// dropped. `closing` receives the closing line (lines.size() when never closed). The readers that
// show it trim it (Cif_Text_Trimmed) or put it on one line (Cif_Text_On_One_Line).
std::string Cif_Text_Field_Value(const std::vector<std::string_view>& lines, std::size_t at, std::size_t& closing);

// A loop read from the lines of a CIF: its names (in their case as written) and its values,
// row after row. A text field (a line beginning with ";" up to the next such line) is one
// value, its text as Cif_Text_Field_Value gives it.
struct Cif_Loop {
    std::vector<std::string> names;
    std::vector<std::string> values;
    std::vector<std::size_t> value_lines;  // the line where each value begins
    // The column (0-based) in its line where each value begins: a quoted value at its opening
    // quote, a text field at its ";". A value shares its line with names or other values as
    // it stands: a reader that copies rows copies them from here, never from the line's start.
    std::vector<std::size_t> value_columns;
    std::vector<std::size_t> name_lines;  // the line of each name
    std::size_t first_line = 0;  // the "loop_" line
    // The end of the header: the line of the first word after the names that is no data name
    // (the first value, or the word that ends a loop without rows; lines.size() at the end).
    // Blank and comment lines between the names and the rows lie before it. The line may hold
    // names too (the last name's line, or the "loop_" line): the rows begin at rows_column.
    std::size_t rows_line = 0;
    std::size_t rows_column = 0;  // where that word begins in rows_line (0 at the end of the lines)
    std::size_t end_line = 0;    // the line that ends the loop (lines.size() at the end)
    bool quote_error = false;    // a quote that is never closed broke a row (or, before any name, the loop)
    std::size_t error_line = 0;  // the line of the first such quote
    // The lines whose quote is never closed: the row each one holds (with the values it began
    // on the lines before) is left out, and the rows after it are read.
    std::vector<std::size_t> broken_lines;

    // The loop found in a part of the lines that begins at line `by` of the whole: every line
    // it names moved to the whole's numbering.
    void shift_lines(std::size_t by);

    // The column of a name (case is not significant), or -1.
    int column(std::string_view name) const;
    bool has(std::string_view name) const { return column(name) >= 0; }
    std::size_t rows() const { return names.empty() ? 0 : values.size() / names.size(); }
    // The values beyond the last whole row: a cut row.
    std::size_t left_over() const { return names.empty() ? 0 : values.size() % names.size(); }
    // The value in a row under a name; "?" when the loop has no such column.
    std::string_view value(std::size_t row, std::string_view name) const;
};

// The category of a data name, in lower case: up to its first "." (_refln.index_h gives
// _refln.), else up to its third "_" (_atom_site_label gives _atom_site_). The one rule every
// reader uses to tell which loop or item a name belongs to.
std::string Cif_Category_Of(std::string_view name);

// The loop whose "loop_" word opens line `at`. Its names are the data names that follow; its
// values run up to the next data name, reserved word or the end of the lines, over blank
// lines, comments and text fields, whatever the line ends: a row may run over several lines
// and a line may hold several rows. A line whose quote is never closed is no row: its row is left
// out (broken_lines names it) and the reading goes on. The one reader of a loop's values: every loop of a
// structure (atom sites, displacements, operators) is read through it. Its names run over blank
// lines, comments and tabs up to the first word that is no data name, outside text fields,
// whatever their category (CIF 1.1): only a value, a reserved word or a text field ends them, on
// the "loop_" line, the last name's line or a line of its own.
// With `header_only` the reading stops there: the names alone, no value, and end_line is
// rows_line (the header of a loop of a million reflections is read without its rows).
Cif_Loop Cif_Read_Loop(const std::vector<std::string_view>& lines, std::size_t at, bool header_only = false);

// The names of a loop read whole (not header_only) that are its own when it has no whole row:
// those before the first name of another category than its first name (Cif_Category_Of) that
// follows a blank or comment line. CIF 1.1 reads such a header and the item after it as one loop
// whose row is cut; a reader that keeps the item as the build before read it (a list written
// without rows, then the next item) takes the names from there on as no names of the loop. All
// the names of a loop with a whole row.
std::size_t Cif_Own_Names(const std::vector<std::string_view>& lines, const Cif_Loop& loop);

// The loop whose header holds the data name `name` on line `at` (case is not significant): line
// `at` is the "loop_" line, or the lines before it, up to a "loop_" line, hold only data names,
// blank lines and comments, as Cif_Read_Loop reads a header. `loop` receives that loop read as
// far as its first row at least (its line indexes those of `lines`; end_line may then be a line
// before the loop's end), `column` the name's column. False when the name is no name of a loop,
// and when it is one of the names that a list written without rows hands on to the item after it
// (Cif_Own_Names): the one decision every reader of a header takes for such a list.
bool Cif_Header_Of(const std::vector<std::string_view>& lines, std::size_t at, std::string_view name, Cif_Loop& loop,
                   std::size_t& column);

// A data item as CIF 1.1 reads it: the value of a name, wherever the value stands.
struct Cif_Item {
    // The value's text: a quoted value without its quotes; a text field's text from the rest of
    // its opening ";" line on (";Na Cl" gives "Na Cl"), its lines joined with "\n", an opening
    // line that holds nothing else than the ";" left out, a CR ending a line dropped; an unquoted
    // value of several words on one line (as some programs write a symbol: P 21/c) whole, up to
    // a comment or the next data name. Empty when the name has none: a data name, a reserved
    // word or the end of the lines follows it. "?" and "." stand as written (see `quoted`).
    std::string value;
    bool quoted = false;      // quoted or a text field: "?" or "." then are texts, not unknown or missing
    bool text_field = false;  // the value is a text field
    // The name is one of a loop's (Cif_Header_Of): no item of its own. The value is then the
    // name's value in the loop's first row (empty for a loop without a row).
    bool looped = false;
    std::size_t name_line = 0;     // the line the name opens
    std::size_t value_line = 0;    // the line where the value begins (name_line for none)
    std::size_t value_column = 0;  // where it begins there: a quote, a text field's ";"
    // The last line of the item: the value's line, a text field's closing ";" line (lines.size()
    // for a field never closed); name_line for no value. A reader that echoes or replaces the
    // item takes the lines name_line..end_line; a reader that goes on reads from the line after.
    std::size_t end_line = 0;
};

// The item whose name opens line `at` (after blanks or tabs; the name in any case, whole: a
// longer name such as _cell_length_a_su is not _cell_length_a; with `prefix` the name only
// begins with `name`), or stands on the "loop_" line `at` (then `looped`). Its value stands
// after the name on its line, or on the first line after it that holds a word (blank and
// comment lines passed over), or is the text field that opens there. A data name or a reserved
// word is never a value. False when the line does not open with such a name. Only lines that
// begin with the name (or with "loop_") are split into words, so a reader may ask it of every
// line of a long file.
bool Cif_Item_Value(const std::vector<std::string_view>& lines, std::size_t at, std::string_view name, Cif_Item& item,
                    bool prefix = false);
// The value of an item as its line writes it: a quoted value with its quotes, an unquoted one
// as it stands; a text field's text as Cif_Item gives it; empty for none. A view into `lines`
// or into `item`.
std::string_view Cif_Item_Written(const std::vector<std::string_view>& lines, const Cif_Item& item);
// A value's text on one line, for a reader that keeps a value of one line: each of its lines
// without the blanks and tabs around it, the empty ones dropped, joined with one blank (a text
// field's lines, "Na Cl" for ";Na Cl" and for ";", "Na Cl", ";").
std::string Cif_Text_On_One_Line(std::string_view text);
// The same, giving the value's text and the item's last line (end_line) alone.
bool Cif_Item_Value(const std::vector<std::string_view>& lines, std::size_t at, std::string_view name,
                    std::string& value, std::size_t& last, bool prefix = false);

// The first loop of the lines that holds the data name `name` (case is not significant; with
// `prefix`, a name that begins with it), read by Cif_Read_Loop. A name that no loop holds but
// that stands outside a loop with its one value (a one-row loop written as pairs, as some
// programs write a loop of one row) gives a loop of one row: the names of the pairs of its run
// (the pairs that stand one after another around it, blank and comment lines between them
// allowed) that share its category (the name up to its first "." or, without one, up to its
// third "_": _atom_site_ for _atom_site_label), each with its value; first_line and end_line
// are the lines of its first name and of the line after its last value. False when neither
// is found. A name in a text field, a quoted value or a comment is none. With `header_only`, a
// loop is read as Cif_Read_Loop reads its header alone.
bool Cif_Find_Loop(const std::vector<std::string_view>& lines, std::string_view name, Cif_Loop& loop,
                   bool prefix = false, bool header_only = false);

// The lines of a CIF, each with what it holds outside the text fields: true for a line that
// opens with ";" (an opening or closing line) or lies inside a text field.
std::vector<bool> Cif_Text_Field_Lines(const std::vector<std::string_view>& lines);

}  // namespace Text_Tools
