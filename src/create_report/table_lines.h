// What the report tables share: reading the held archive lines the way the tables read them,
// writing a line into the report kinds being written, and the registry that turns the symmetry
// codes of a geometry table into footnote marks.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "src/create_report/tables.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace STRUCTURAL_REPORT_MODULE {

// A table reads at most this much of an archive line; the rest is never looked at.
inline constexpr std::size_t TABLE_LINE_LENGTH = 256;
// Every value of a table row is held in a field of at least this many characters.
inline constexpr std::size_t TABLE_FIELD_LENGTH = 12;

// The archive line as a table sees it: its first 256 characters.
inline std::string_view table_line(std::string_view line) { return line.substr(0, std::min(line.size(), TABLE_LINE_LENGTH)); }
// The lines of the archive (none when the inputs hold none).
const std::vector<std::string_view>& archive_lines_of(const ReportTableInputs& in);

// The lines of a text as views into it: each ends at a "\n", and a "\r" just before that end
// is dropped; a last line without its "\n" still counts, an end "\n" opens no empty line.
std::vector<std::string_view> split_lines(std::string_view text);

// The line without its leading and trailing blanks (tabs and line-end characters count as
// blanks, so a file written with CR LF ends reads the same).
std::string_view strip_blanks(std::string_view s);
std::string_view trim_right(std::string_view s);
bool blank_line(std::string_view s);

// Hands each loop of the archive, in file order, to visit. False when a line outside the text
// fields holds a quote that is never closed: the message (with the line when `with_line`) is
// shown and the loops after it are not visited.
bool visit_loops(const std::vector<std::string_view>& lines, bool with_line,
                 const std::function<void(const Text_Tools::Cif_Loop&)>& visit);

// A value as a table holds it: blank-padded to 12 characters; a longer one is kept whole and
// followed by one blank, so that no value runs into the next.
std::string table_field(std::string_view value);
// A label in a column of the width given, before a separator: blank-padded; a longer one is
// kept whole and followed by one blank.
std::string whole_field(std::string_view value, std::size_t width);

// Writes one line into the file of each report kind (HTML 47, long text 49, LaTeX 50).
void write_html(std::string_view line);
void write_text(std::string_view line);
void write_latex(std::string_view line);

// Shows the message of an archive line that cannot be read, between empty lines.
void report_read_error(std::string_view message);

// The symmetry codes of one geometry table (4 bonds, 5 angles, 6 torsions, 7 hydrogen bonds).
// Made when the table's first loop is found: a further loop of the same table goes on with the
// same numbering and the same footnote block. Marks number the distinct codes from 1 in the
// order they first appear.
class SymmetryCodeRegistry {
public:
    SymmetryCodeRegistry(int table, int capacity);

    // The mark of an atom with this code: empty for the atom as listed (the identity test of
    // the table; a missing code counts as "."), else "_#" and the footnote number. Every coded
    // occurrence counts against the capacity; the one beyond it stops the program through
    // CHECK_MAX with the message of the table.
    std::string mark(std::string_view code);

    // After the table's closing lines: the footnote block into each kind being written (the
    // long text only when the table itself goes there). Nothing when no code was registered.
    void close(const ReportTableInputs& in) const;

    int occurrences() const { return occurrences_; }
    int footnotes() const { return static_cast<int>(op_n_.size()); }

private:
    bool as_listed(std::string_view code) const;

    int table_;
    int capacity_;
    int occurrences_ = 0;
    std::unordered_map<std::string, int> numbers_;  // code without trailing blanks -> footnote
    std::vector<int> op_n_;                         // by footnote number - 1
    std::vector<std::array<int, 3>> op_t_;
};

}  // namespace STRUCTURAL_REPORT_MODULE
