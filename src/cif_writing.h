// The CIF text rules of the writing side: values, item and text-field lines, block names,
// labels, lines and section banners; the output CIF's filter that keeps each data name once
// in "mirvante.cif" (CIF_OUTPUT); and the pointer through which the units below the output
// CIF's section writer ask it for a section (CIF_BLOCK_WRITER).
//
// The CIF text rules of the writing side: values, item and text-field lines, block names and labels
// (`cif_value`, `cif_item_value`, `cif_item_line`, `cif_text_line`, `cif_block_name`,
// `cif_label_value`, `values.cpp`), `WRITE_CIF` and the section banners (`section.cpp`); the output
// CIF's filter `CIF_OUTPUT` that keeps each data name once in "mirvante.cif" and the file as a step
// found it, given back whole when the step is refused (`KeptFile`) (`output_cif.cpp`); and
// `CIF_BLOCK_WRITER` with `cif_block`, through which the units below the writers ask
// `WRITE_CIF_FILE` for a section.
//
// While the target is "mirvante.cif", every section and loop row passes through `CIF_OUTPUT`
// (`src/cif_writing/output_cif.cpp`), which keeps each data name once in the block: later values
// replace earlier ones, model loops are replaced, bond and angle rows add to their loop (a bond
// that the loop holds seen from its other atom is not written again; the rows of a keyword that
// writes many are held and written once, loop by loop: `HeldRows`), and values that stand there
// in another form stay in the listing; a section banner written on its own stays only with
// something under it (a refused line or a report of values the file holds leaves no empty frame).
// After every keyword (the end of `RUN_KEYWORD_INTERACTIVE`, and of the fixed-order run),
// `CIF_OUTPUT::follow_model` (`src/create_CIF/follow_model.cpp`) writes again the items that follow
// from the model (cell, Z, group and operators, atoms, the crystal faces on the cell's axes, the
// reflections' index and theta range, F(000), mu and density, and the wavelength in use; "?" for
// those the session no longer holds, as after a structure read that replaced the one they were of)
// where the values held differ from the file's, so that the file ends with the values the session
// ends with; while a transformation leaves the atoms or the group behind, it takes the group and
// atom items out, so that the file stays one structure (the cell and its content), and writes the
// next whole structure whole; faces a change of axes could not carry are taken out the same way
// (`withdraw_faces`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The output CIF's section writer (WRITE_CIF_FILE, src/create_CIF.h) stands above the
// readers, computations and reports that ask it for a section by its key, since it builds
// its sections from their results: it sets itself here when the program starts; tests record
// the keys instead. Null: no section is written.
inline void (*CIF_BLOCK_WRITER)(std::string_view key) = nullptr;
// One output-CIF section through CIF_BLOCK_WRITER (none when it is null).
inline void cif_block(std::string_view key) {
    if (CIF_BLOCK_WRITER != nullptr) CIF_BLOCK_WRITER(key);
}

// A text from outside (a name, a formula, a symbol) as one quoted CIF value, trailing blanks
// dropped: between apostrophes when they can carry it (no apostrophe inside followed by a
// blank or ending it), else between double quotes, else as a text field (";" lines); a text
// already quoted that way stays as it is. (Code: cif_writing/values.cpp.)
std::string cif_value(std::string_view text);
// A text from outside (a setting, a device description) as one CIF value that keeps its
// meaning, trailing blanks dropped: "?" for a blank text; the text itself when it is one value
// already (a word without blanks that cannot be taken for a data name, a comment, a reserved
// word or a quoted text, such as ?, 1.5 or multi-scan; or a text in one kind of quote that no
// such quote followed by a blank ends early); otherwise quoted as cif_value quotes it.
std::string cif_item_value(std::string_view text);
// The item line of a stored text: the name padded to width, then the text (without its
// blanks around it) as one CIF value, cif_item_value's; a value that needs a text field goes
// on the lines after the bare name. With keep_lead, a text that stands bare as it is keeps
// its leading blanks (a number in its field).
std::string cif_item_line(std::string_view name, std::size_t width, std::string_view text, bool keep_lead = false);
// A line of a text field: one beginning with ";" gets a leading blank, so that it cannot end
// the field.
std::string cif_text_line(std::string_view line);
// A data-block name: every blank and every character outside "!".."~" becomes "_".
std::string cif_block_name(std::string_view text);
// A label (of an atom, a site) as one CIF value: bare when it is one (not empty, no blank, not
// "." or "?", not beginning with a character that starts another CIF token), else whole
// between the quotes of cif_value's rule; blank-padded to at least width columns. (Code:
// cif_writing/values.cpp.)
std::string cif_label_value(std::string_view label, std::size_t width = 0);

// Writes the text up to its last non-blank character as one line on the unit (leading
// blanks stay; a blank text gives an empty line).
void WRITE_CIF(int unit, std::string_view text);

// Writes a section banner on the current CIF target: an empty line, the 80-column rule "#",
// 78 "-", "#", the trimmed title centred by CIF_MODULE::CENTER_CIF_LINE (cut to 76
// characters), the rule again, and a line of one blank, except after "EMBEDDED CIF FILES".
void WRITE_CIF_SECTION(std::string_view title);
// The same banner without its closing line of one blank (four lines): the form of the
// import.cif reflection banners.
void WRITE_CIF_BANNER(std::string_view title);

// The output CIF that ACTA keeps open holds each data name once in its data block
// (cif_writing/output_cif.cpp). While the current target is that file, what is written into it
// is compared with the block: a data name already there takes the later value in its place (a
// later "?" or "." keeps the value given); a loop that lists the model (atoms, operators)
// replaces the earlier one; the rows of the bond and angle loops add to their loop, which
// moves to the end of the block when other items followed it, and a row already there is not
// repeated. A data name that stands in the block in another form (an item against a loop
// column, loops of other columns) keeps its place, and the section writes nothing and says
// that its values are in the listing only. Any other target gets the text as it is.
namespace CIF_OUTPUT {
// True when the current CIF target is the output CIF.
bool gated();
// True when what the CIF writers write goes to the output CIF: it is the current target, or a
// section is being held for it (Capture).
bool for_output_cif();
// A section's text; loop names the first data name of the loop that rows without a header
// in it belong to (empty when it has none).
void write_section(std::string_view text, std::string_view loop = {});
// Rows of the loop whose first data name is given. same_as, when given, holds rows that name
// the same entry as the text's (a bond seen from its other atom): when the loop holds one of
// them, whatever its measured value (distance or angle), nothing is written.
void write_rows(std::string_view loop, std::string_view text, std::span<const std::string> same_as = {});
// While one lives, the rows given to write_rows for the output CIF are held in memory by loop
// and written when the last one ends, in one rewrite of the file at most: the file is then
// what writing them row by row would have made of it, item for item, at a cost that grows with
// the rows and not with their square (a request for many atoms alternates between the bond
// and the angle loop). Whatever else goes into the file (a section, a frame, the model's
// follower, a kept file, the file closed) writes the rows held first, and so does a write to
// the unit from elsewhere, at the next rows; the rows held go with a step given back
// (KeptFile::put_back), a step ended by an exception, and the file the unit lets go of.
class HeldRows {
public:
    HeldRows();
    ~HeldRows();
    HeldRows(const HeldRows&) = delete;
    HeldRows& operator=(const HeldRows&) = delete;
};
// A frame (a section banner written as a section of its own) that nothing came under since it
// was written is taken out of the output CIF again: after each keyword.
void drop_frame_left_empty();
// The output CIF closed, as it stands, with what this filter remembers of it: the next ACTA
// begins a new one (RESET).
void close_output_cif();
// The output CIF as it stands when a step begins (nothing while no output CIF is open): a step
// that is then refused gives it back whole (put_back), so that the file holds nothing of what
// the step wrote into it as it went. A file left as it was is not written again.
class KeptFile {
public:
    KeptFile();
    void put_back() const;

private:
    std::optional<std::string> content_;
    std::uint64_t version_ = 0;
    // The frame the file ended with, nothing under it yet, when the step began.
    std::string frame_;
    bool frame_open_ = false;
};
// While it lives, what the CIF writers write on the current target, when that is the output
// CIF, is held in memory; at its end it goes through write_section.
class Capture {
public:
    explicit Capture(std::string_view loop = {});
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

private:
    std::string loop_;
    bool active_ = false;
};

// ---- What the model follower of create_CIF (CIF_OUTPUT::follow_model) asks of the file ----
// True while the sections are written again after the session's model changed: an unknown
// space-group name ('?') then replaces a symbol that no longer names the group, and a number
// written another way (4 and 4.0) stands as it was written.
inline bool following = false;
// The whole output CIF as it stands, the rows held written into it first; nothing (and said so)
// when it cannot be read back.
std::optional<std::string> file_content();
// The data names of the last data block of a CIF text (of the whole text when it has none).
class BlockNames {
public:
    explicit BlockNames(std::string_view text);
    // Whether the block holds the data name (any case).
    bool holds(std::string_view name) const;
    // Whether it holds the group's items (its symbol, number and operators), or the atoms' (the
    // atom sites and the geometry measured between them).
    bool holds_group() const;
    bool holds_atoms() const;

private:
    std::vector<std::string> names_;  // lower case
};
// A number with its uncertainty in parentheses, as a CIF writes it: its value and the
// uncertainty's digits, or nothing for a text that is not one.
std::optional<std::pair<double, std::string>> number_of(const std::string& text);
// The text with a piece ending in a line end.
void add_lines(std::string& to, std::string_view text);
// Takes the structure items (the group and its operators, the atoms, the geometry measured
// between them) out of the output CIF, whose content is given (its other items stay where
// they stand), and says so; true when the file holds none of them afterwards. With group or
// atoms false, those items stay: a read that gave a cell without a group, or a group without
// atoms, leaves the file no items of the structure it replaced.
bool withdraw_structure(const std::string& content, bool group = true, bool atoms = true);
// Takes the crystal faces (the face loop) out of the output CIF, whose content is given, and
// says so; true when the file holds none afterwards.
bool withdraw_faces(const std::string& content);
// A structure read replaces in the output CIF the items of the one before whole: from its
// start (structure_read_begins, at the start of every structure read) to the end of the model's
// follower after its keyword (structure_read_ends), the data names written into the file are
// the read's; at its end, the data names the read before wrote (with its follower) that this
// one did not, or wrote only as unknown ("?", which replaces no value where it stands), and the
// geometry measured between the atoms before, are taken out of the file (an item goes unknown).
// A name something else wrote in between (a keyword typed) stays. A read refused (its
// KeptFile given back) or that gave no structure replaces nothing (structure_read_given_up).
void structure_read_begins();
bool structure_read_under_way();
void structure_read_given_up();
void structure_read_ends();
// The output CIF was opened while a structure read holds the model (ACTA after the read): what
// the model's follower writes into it then are that read's items, which the next read replaces.
void file_opened();
}  // namespace CIF_OUTPUT
