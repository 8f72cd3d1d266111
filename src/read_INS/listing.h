// Only the read_INS unit (and its tests) include this header: the SHELXL listing held in
// memory, its section printer and the split-atom file written from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace LISTING_FILE {

// The lines of a listing, each a view cut after its 256th character, into a text held beside
// them; the views stay valid as long as the record lives.
struct Lines {
    std::string content;
    std::vector<std::string_view> line;
};

// Splits text into its lines (no line ends, one trailing CR dropped, each cut at 256).
void split_lines(Lines& held, std::string text);

// Whether text occurs in line, the line counting as extended with blanks to 256 characters
// (so a text that ends in blanks also matches at the end of a shorter line). An empty text
// occurs in every line.
bool contains(std::string_view line, std::string_view text);

// Whether the lower-case text occurs in the line with its letters lower-cased.
bool contains_lower(std::string_view line, std::string_view lower_text);

}  // namespace LISTING_FILE

// Prints every occurrence of the section WORD of the held listing (from its start text to the
// end text chosen by OPTION; TITLE is the end text of H). FOUND becomes true when the start
// text occurs, and is never cleared. MDR filters its reflections by LST_MDR_CRIT (OMIT lines
// with LST_MDR_OMIT); UNIT builds SFAC and UNIT lines from its species table; HTAB adds the
// hydrogen-bond blocks of the result file beside the listing.
void WRITE_LST_EXTRACT_LINES(const LISTING_FILE::Lines& lst, std::string_view WORD, bool& FOUND, int OPTION,
                             std::string_view TITLE);

// Writes "<listing name before its first dot>_split.ins" with an EADP line and a PART block
// per atom that the held listing proposes to split; with LST_SPLIT_EDIT the file then goes
// to the editor.
void WRITE_LST_SPLITTED_ATOMS(const LISTING_FILE::Lines& lst);
