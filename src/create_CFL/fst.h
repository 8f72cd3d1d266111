// Only the create_CFL unit, the CREATE_FST keyword and the input-file road include this
// header: the pieces of the 3-D viewer file (".FST") that CREATE_FST_FILE writes.
//
// The 3-D viewer file of CREATE_FST: header, atom lines with radius and colour, the element
// presence set and the built-in bond table, the report and the viewer launch.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace CREATE_FST {

// The name of the last viewer file written (blank before the first one).
inline std::string FST_FILE_NAME;
// Set by the CREATE_FST keyword when its own line gave a FILE= name (held in
// FILENAME_OUT.NAME); the writer then writes that file and clears the flag on every run, so
// an earlier line's name never carries over.
inline bool FST_FILE_GIVEN = false;

// The drawing radius texts, set anew at the start of every run of the writer.
inline std::string RADIUS_BOND = "RADIUS 1.0";
inline std::string RADIUS_BOND_H = "RADIUS 0.5";
inline std::string RADIUS_ATOM = "RADIUS 1.0";
inline std::string RADIUS_H = "RADIUS 0.3";
inline std::string RADIUS_C = "RADIUS 0.8";
inline std::string RADIUS_N = "RADIUS 0.8";
inline std::string RADIUS_O = "RADIUS 0.8";
// RADIUS_BOND and RADIUS_ATOM become "RADIUS 0.0" with the POLY option.
void SET_RADIUS_TEXTS(bool poly);

// ---- Element presence set ------------------------------------------------------------------
// The 50 elements the bond table knows; the flag of a symbol (ATOM_CL for CL) is the entry of
// that symbol in the set.
inline constexpr std::size_t NB_PRESENCE_SYMBOLS = 50;
extern const std::array<std::string_view, NB_PRESENCE_SYMBOLS> PRESENCE_SYMBOLS;

// The species of an atom type as the pass compares it: the type without its charge, cut to
// four characters, upper-cased, without trailing blanks ("Fe3+" and "Fe+3" give "FE").
std::string fst_species(std::string_view atom_type);

class PresenceSet {
public:
    // Records the species (an upper-cased, trimmed species text); only a whole symbol counts.
    void record(std::string_view upper_species);
    // The flag of the symbol (false for a symbol outside the set).
    bool has(std::string_view symbol) const;
    int count() const;

private:
    std::array<bool, NB_PRESENCE_SYMBOLS> flags_{};
};

// ---- Bond table ----------------------------------------------------------------------------
struct BondEntry {
    std::string_view first, second, limit;
    bool hydrogen;  // C-H, N-H, O-H and SI-H take RADIUS_BOND_H
};
inline constexpr std::size_t NB_BOND_ENTRIES = 212;
extern const std::array<BondEntry, NB_BOND_ENTRIES> BOND_TABLE;

// The line text of an entry before its radius text: 22 characters, 21 for the SN entries
// (their second symbol has three columns), trailing blank included.
std::string bond_text(const BondEntry& entry);

// The lines of one viewer file, each kept without its trailing blanks and, with echo set,
// also shown on the console as it is added.
struct FileLines {
    bool echo = false;
    std::string text;
    void add(std::string_view line);
};

// The CONN lines of the entries whose elements are all present, in table order, each ended
// by its radius text; no bond to hydrogen when no_h is set.
void append_bond_lines(FileLines& out, const PresenceSet& present, bool no_h);

// ---- Atom lines ----------------------------------------------------------------------------
// The 83-column ATOM line of one atom (label, species as GET_SPECIE_FROM_TYPE gives it, its
// coordinates and its element slot, 0 for none), or "" when the atom gets none: a label
// beginning with Q, or hydrogen with no_h set.
std::string atom_line(std::string_view label, std::string_view species, const std::array<float, 3>& x, int slot,
                      bool no_h);

// The slot of the element table whose symbol equals the upper-cased species (a blank one
// matches the first blank symbol), 0 for none; the table must have been filled.
class ElementSlots {
public:
    ElementSlots();  // reads the filled table once
    int slot(std::string_view upper_species) const;

private:
    std::unordered_map<std::string, int> slots_;
};

// ---- Names ---------------------------------------------------------------------------------
// The viewer-file name taken from the structure file: its name cut at the first "." of its
// last path component (folder kept), "_", the trimmed type and ".FST"; "mirvante.FST" in the
// same folder when the last component has no ".".
std::string fst_file_name(std::string_view file_in, std::string_view file_type);

// The input-file road's name of a structure file: its last component lower-cased, the folder
// part as typed.
std::string lower_case_file_part(std::string_view name);

}  // namespace CREATE_FST
