// The Rietveld PCR reader: title, wavelength, atoms, space group and cell, found through the
// comment lines that stand above the blocks of a PCR file (the program's own PCR writer
// writes them too), each value read from the line after its header.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FreeRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/calculs.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"
#include "src/read_PCR.h"
#include "src/read_PCR/structure_input.h"
#include "src/space_group.h"
#include "src/write_debug.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

using namespace GLOBAL_VARIABLES;

constexpr std::size_t LINE_LENGTH = 256;
constexpr std::size_t TITLE_LENGTH = 80;
constexpr std::size_t SYMBOL_LENGTH = 20;
constexpr std::size_t LABEL_LENGTH = 32;
constexpr std::size_t TYPE_LENGTH = 8;
constexpr int MAX_ATOMS = 2000;
constexpr float EIGHT_PI_SQUARED = 78.95684f;

// The header texts the reader looks for.
constexpr std::string_view WAVE_HEADER = "! lambda1";            // in the lower-cased line
constexpr std::string_view COUNT_HEADER = "!Nat";                // exact case
constexpr std::string_view ATOM_HEADER = "!atom";                // in the lower-cased line
constexpr std::string_view GROUP_MARKER = "<--Space group symbol";  // exact case
constexpr std::string_view CELL_HEADER =                         // in the lower-cased line
    "!     a          b         c        alpha      beta       gamma";

void say(std::string_view text) { IO_MODULE::WRITE_INFO(base::trim_view(text)); }
// The same line as a remark: said, the step's result left alone.
void remark_say(std::string_view text) { IO_MODULE::REMARK(base::trim_view(text)); }
// The same line as a refusal: said, and the step not done.
void refuse_say(std::string_view text) { IO_MODULE::REFUSE(base::trim_view(text)); }

// The file as the reader sees it: its lines, each cut to the line buffer, and its name for
// the messages.
struct PcrFile {
    std::vector<std::string> lines;
    std::string name;

    std::size_t size() const { return lines.size(); }
    // Line i (0-based) holds the header text, compared as written or lower-cased.
    bool holds(std::size_t i, std::string_view text, bool lower_case) const {
        return (lower_case ? base::to_lower(lines[i]) : lines[i]).find(text) != std::string::npos;
    }
    // The first line from `from` on that holds the text, or size().
    std::size_t find(std::size_t from, std::string_view text, bool lower_case) const {
        for (std::size_t i = from; i < size(); ++i)
            if (holds(i, text, lower_case)) return i;
        return size();
    }
    void unreadable(std::string_view item, std::size_t line) const {
        refuse_say("  !! Unreadable " + std::string(item) + " at line " + std::to_string(line + 1) + " of " + name + " !!");
    }
};

// A free-format read from line `from` on, going on to the next lines while the values are
// not all there, as a list-directed read of the file does. `reads` takes the values from
// the reader and returns its status. Returns that status (< 0 when the file ends first) and
// puts into `next` the line after the last one the read took.
template <class Reads>
int read_values(const PcrFile& file, std::size_t from, std::size_t& next, Reads&& reads) {
    std::vector<std::string> records;
    int status = -1;
    next = from;
    // Blank lines give no item; every other line gives at least one, so the read is tried
    // again at most once per value asked for.
    while (next < file.size()) {
        const std::string& line = file.lines[next++];
        if (base::is_blank(line)) continue;
        records.push_back(line);
        base::FreeReader reader(records);
        status = reads(reader);
        if (status >= 0) break;
    }
    IER = status;
    return status;
}

bool cell_mode(std::string_view mode) { return base::trim_view(mode) == "CELL"; }

std::string right6(std::string_view text) {
    const std::string t = base::cut(base::trim_view(text), 6);
    return base::blanks(static_cast<int>(6 - t.size())) + t;
}

// Pass 1: the title of line 1 and the first wavelength.
void read_title_and_wavelength(const PcrFile& file) {
    std::string first = base::to_upper(base::cut(file.lines[0], LINE_LENGTH));
    first.erase(0, std::min(first.find_first_not_of(' '), first.size()));
    if (base::starts_with(first, "COMM")) {
        MAIN_TITLE = base::trim(base::cut(base::substr(first, 5, 84), TITLE_LENGTH));
        if (DETAILS_ON_SCREEN) say(" " + std::string("  > TITL: ") + MAIN_TITLE);
    } else {
        MAIN_TITLE.clear();
    }

    const std::size_t header = file.find(1, WAVE_HEADER, true);
    if (header + 1 >= file.size()) return;
    float wave = 0.0f;
    std::size_t next = 0;
    const int status = read_values(file, header + 1, next, [&](base::FreeReader& r) { return r.read(wave); });
    // A wavelength that cannot be read, or is not above 0, is no wavelength: the one known
    // before stays.
    if (status != 0 || !(wave > 0.0f)) {
        file.unreadable("wavelength", header + 1);
        return;
    }
    // The door of every road: a wavelength no writer puts whole is refused and named; an X-ray
    // one is locked to an anode line as a typed one is.
    if (!take_wavelength(wave, file.name + ", Lambda1", WaveRoad::structure_file)) return;
    STRUCTURE_READ::file_gave_wavelength();
    if (DETAILS_ON_SCREEN) say("  > WAVE: " + base::fmt_F(WAVELENGTH, 10, 5));
}

// One atom entry as read, before it is stored.
struct PcrAtom {
    std::string label, type;
    std::array<float, 3> x{};
    float biso = 0.0f, occ = 0.0f;
    int in = 0, fin = 0, n_t = 0;
    std::array<float, 6> betas{};
};

enum class Entry { read, end_of_file, unreadable };

// The values of an atom line: label, type, x, y, z, Biso, Occ, In, Fin, N_t. Returns the
// reader's status.
int read_atom_line(base::FreeReader& r, PcrAtom& atom) {
    r.read(atom.label, LABEL_LENGTH);
    r.read(atom.type, TYPE_LENGTH);
    for (float& v : atom.x) r.read(v);
    r.read(atom.biso);
    r.read(atom.occ);
    r.read(atom.in);
    r.read(atom.fin);
    return r.read(atom.n_t);
}

// Reads the atom entry that begins at line `at`; on success `at` is the line after it.
Entry read_atom_entry(const PcrFile& file, std::size_t& at, PcrAtom& atom, std::size_t& bad_line) {
    std::size_t next = 0;
    int status = read_values(file, at, next, [&](base::FreeReader& r) { return read_atom_line(r, atom); });
    if (status < 0) return Entry::end_of_file;
    bad_line = at;
    if (status > 0) return Entry::unreadable;
    // The refinement codes of the atom line.
    if (next >= file.size()) return Entry::end_of_file;
    at = next + 1;
    if (atom.n_t != 2) return Entry::read;
    status = read_values(file, at, next, [&](base::FreeReader& r) {
        for (float& b : atom.betas) r.read(b);
        return r.status();
    });
    if (status < 0) return Entry::end_of_file;
    bad_line = at;
    if (status > 0) return Entry::unreadable;
    // The codes of the betas.
    if (next >= file.size()) return Entry::end_of_file;
    at = next + 1;
    return Entry::read;
}

void store_atom(int n, const PcrAtom& atom) {
    ATOM_LABEL(n) = atom.label;
    ATOM_TYP(n) = atom.type;
    ATOM_COORD(n) = atom.x;
    ATOM_BISO(n) = atom.biso;
    ATOM_OCC(n) = atom.occ;
    if (atom.n_t == 2) {
        ATOM_ADP_ANISO(n) = atom.betas;
        ATOM_ADP_TYPE(n) = "aniso";
        // The values as read are betas, until the cell turns them into U below.
        THERM_BETA = true;
        THERM_UIJ = THERM_BIJ = false;
        ALL_ATOMS_ISOTROPIC = false;
    } else {
        ATOM_ADP_TYPE(n) = "isotr";
    }
    if (DETAILS_ON_SCREEN) {
        std::string text = "  > ATOM: " + right6(atom.label) + right6(atom.type);
        for (float v : {atom.x[0], atom.x[1], atom.x[2], atom.biso, atom.occ}) {
            text += ' ';
            base::append_F(text, v, 8, 5);
        }
        say(text);
    }
}

// The atom block as the file gives it: whether its count could be read, the count, the entries
// read (at most the capacity of the atom list) and the line of an entry that could not be read.
struct PcrAtoms {
    bool counted = false;
    int announced = 0;
    std::vector<PcrAtom> atoms;
    bool unreadable = false;
    std::size_t bad_line = 0;
    std::size_t count_line = 0;
    // An atom entry right after the count's last one (its line, the file's end when none).
    std::size_t beyond_line = std::string::npos;
    std::string beyond_label;
};

PcrAtoms scan_atoms(const PcrFile& file) {
    PcrAtoms block;
    const std::size_t count_line = file.find(0, COUNT_HEADER, false);
    if (count_line + 1 >= file.size()) return block;
    std::size_t next = 0;
    if (read_values(file, count_line + 1, next, [&](base::FreeReader& r) { return r.read(block.announced); }) != 0)
        return block;
    block.counted = true;
    block.count_line = count_line + 1;
    const int wanted = std::min(block.announced, MAX_ATOMS);
    std::size_t at = file.find(next, ATOM_HEADER, true);
    if (at >= file.size()) return block;
    ++at;
    while (at < file.size()) {
        const std::string& line = file.lines[at];
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line[first] != '!') break;
        ++at;
    }
    while (static_cast<int>(block.atoms.size()) < wanted && at < file.size()) {
        PcrAtom atom;
        std::size_t bad_line = at;
        const Entry entry = read_atom_entry(file, at, atom, bad_line);
        if (entry == Entry::unreadable) {
            block.unreadable = true;
            block.bad_line = bad_line;
        }
        if (entry != Entry::read) break;
        block.atoms.push_back(atom);
    }
    // One atom line more, where the phase's next block should begin: the count and the atoms
    // disagree. The line must hold a whole atom line, beginning with a letter: a comment line,
    // a line of numbers or the space-group line is the next block.
    if (!block.atoms.empty() && static_cast<int>(block.atoms.size()) == block.announced && at < file.size()) {
        const std::string& line = file.lines[at];
        const std::size_t first = line.find_first_not_of(' ');
        base::FreeReader r(line);
        PcrAtom atom;
        if (first != std::string::npos && std::isalpha(static_cast<unsigned char>(line[first])) &&
            read_atom_line(r, atom) == 0 && !r.ended_by_slash()) {
            block.beyond_line = at;
            block.beyond_label = base::trim(atom.label);
        }
    }
    return block;
}

void say_unreadable_atom(const PcrFile& file, const PcrAtoms& block) {
    if (block.unreadable)
        refuse_say("  !! Problem reading atom line " + std::to_string(block.bad_line + 1) + " of " + file.name + " !!");
}

// Pass 2: the atom list. Returns the number of atoms read from the file.
int read_atoms(const PcrFile& file, const PcrAtoms& block) {
    // Without a readable count no atom is read and the list stays as it was.
    if (!block.counted) return 0;
    NB_ATOM = 0;
    if (block.announced > MAX_ATOMS)
        remark_say("  !! " + file.name + ": " + std::to_string(block.announced) + " atoms, more than the " +
            std::to_string(MAX_ATOMS) + " of the atom list: the first " + std::to_string(MAX_ATOMS) + " are read !!");
    int read = 0;
    for (const PcrAtom& atom : block.atoms) {
        ++read;
        store_atom(read, atom);
        NB_ATOM = read;
    }
    say_unreadable_atom(file, block);
    return read;
}

// The space-group line: its index (the end of the file without one) and the symbol before
// its marker.
std::size_t find_space_group(const PcrFile& file, std::string& symbol) {
    const std::size_t at = file.find(0, GROUP_MARKER, false);
    if (at >= file.size()) return at;
    const std::string& line = file.lines[at];
    symbol =
        base::trim(base::adjustl(base::cut(std::string_view(line).substr(0, line.find(GROUP_MARKER)), SYMBOL_LENGTH)));
    return at;
}

// Step 13: the space-group line. Returns the line after it, or the end of the file; `built`
// tells whether its symbol built the group.
std::size_t read_space_group(const PcrFile& file, bool& built) {
    built = false;
    std::string symbol;
    const std::size_t at = find_space_group(file, symbol);
    if (at >= file.size()) return at;
    if (DETAILS_ON_SCREEN) say("  > SPACE GROUP : " + symbol);
    // A symbol that builds no group leaves the group known before (symbol, flag and record).
    if (!SPACE_GROUP_SYMBOL_BUILDS(symbol)) {
        IO_MODULE::REFUSE_FRAMED(" >>> Erroneous space group !!!");
        return at + 1;
    }
    SPACE_GROUP_SYMBOL = symbol;
    KEYWORD_SPGR = true;
    SPACE_GROUP_INFO();
    built = true;
    return at + 1;
}

// Step 14: site multiplicities, and each atom's chemical occupancy: the PCR Occ column holds the
// chemical occupancy times m / M, so it is Occ M / m, whatever the first atom's (a first site
// that is shared keeps its own share, and the atoms after it keep theirs).
void relative_occupancies() {
    if (!KEYWORD_SPGR || SPG.SG_NUMBER == 0 || SPG.GENERAL_MULTIPLICITY <= 0) return;
    const int M = SPG.GENERAL_MULTIPLICITY;
    for (int i = 1; i <= NB_ATOM; ++i) {
        const int mi = SpaceGroup_Tools::Position_Multiplicity(ATOM_COORD(i), SPG);
        ATOM_MULT(i) = mi;
        ATOM_OCC_PERC(i) = mi > 0 ? ATOM_OCC(i) * static_cast<float>(M) / static_cast<float>(mi) : ATOM_OCC(i);
    }
}

// The six values of the line after the cell header, searched from `from` on; `header` is the
// header's line (the end of the file without one). False when no header or not six values.
bool cell_values(const PcrFile& file, std::size_t from, std::array<float, 6>& cell, std::size_t& header) {
    header = file.find(from, CELL_HEADER, true);
    if (header + 1 >= file.size()) return false;
    std::size_t next = 0;
    return read_values(file, header + 1, next, [&](base::FreeReader& r) {
               for (float& p : cell) r.read(p);
               return r.status();
           }) == 0;
}

// The record that gives the cell: the values' line after the header found at `header`.
std::string cell_record(std::size_t header) { return "the cell parameters at line " + std::to_string(header + 2); }

// Step 15: the cell from the line after its header, searched from `from` on. False when no
// cell was read; a cell no crystal can have is said and not taken, and sets `impossible`.
bool read_cell(const PcrFile& file, std::size_t from, bool report, bool& impossible) {
    std::array<float, 6> cell{};
    std::size_t header = 0;
    // Six values or none: a cell half old and half new is no cell.
    if (!cell_values(file, from, cell, header)) {
        if (header + 1 < file.size()) file.unreadable("cell parameters", header + 1);
        return false;
    }
    if (STRUCTURE_READ::said_impossible_cell(file.name, cell_record(header), cell)) {
        impossible = true;
        return false;
    }
    for (std::size_t i = 0; i < 6; ++i) UNIT_CELL.PARAM[i] = cell[i];
    READ_PCR::no_cell_uncertainties();
    KEYWORD_CELL = true;
    if (report && DETAILS_ON_SCREEN) {
        std::string text = "  > CELL PARAMETERS: ";
        for (float p : cell) base::append_F(text, p, 10, 4);
        say(text);
    }
    return true;
}

// Step 17: betas to U with the cell just built; the equivalent U of every atom read. An
// anisotropic atom's isotropic value is the equivalent of its tensor, as after a CIF or SHELX
// file: the Biso column beside the betas is 0 in the files of the refinement program and of
// this one, and the isotropic structure factors would take it as the atom's B. A Biso that is
// not 0 there is not taken, and said.
void displacement_values(int nb_read) {
    bool converted = false;
    for (int n = 1; n <= nb_read; ++n) {
        if (base::trim_view(ATOM_ADP_TYPE(n)) == "aniso") {
            ATOM_ADP_ANISO(n) = CellMetrics_Tools::Beta_To_U(ATOM_ADP_ANISO(n), LIBRARY_CELL);
            ATOM_UEQ(n) = CellMetrics_Tools::U_EQUIV(LIBRARY_CELL, ATOM_ADP_ANISO(n));
            if (ATOM_BISO(n) != 0.0f)
                say("  > " + base::trim(ATOM_LABEL(n)) + ": the Biso beside its betas (" +
                    base::strip(base::fmt_F(ATOM_BISO(n), 14, 4)) +
                    ") is not taken: its B is the equivalent of its betas");
            ATOM_BISO(n) = EIGHT_PI_SQUARED * ATOM_UEQ(n);
            converted = true;
        } else {
            ATOM_UEQ(n) = ATOM_BISO(n) / EIGHT_PI_SQUARED;
        }
    }
    // The flags name what the values are now.
    if (converted) {
        THERM_UIJ = true;
        THERM_BIJ = THERM_BETA = false;
    }
}

}  // namespace

bool READ_PCR_INPUT_FILE(int unit, std::string_view text) {
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "read_PCR_input_file");
    PcrFile file;
    file.name = base::trim(base::unit_file_name(unit));
    std::string line;
    while (base::read_line(unit, line) == 0) file.lines.push_back(base::cut(line, LINE_LENGTH));
    const bool cell_only = cell_mode(text);
    bool cell = false, group = false, impossible = false;
    int nb_read = 0;
    if (cell_only) {
        // An empty file has nothing to read: the model stays as it was.
        if (!file.lines.empty()) cell = read_cell(file, 0, false, impossible);
        // A cell no crystal can have leaves the cell known before, and has been said.
        if (impossible) return false;
    } else {
        // The items are looked at before any is taken: a file without the cell, the group or
        // the atoms of a structure leaves the model as it was, for one of its items beside the
        // others of the model before would describe neither structure.
        std::string symbol;
        const std::size_t group_at = find_space_group(file, symbol);
        const bool builds = group_at < file.size() && SPACE_GROUP_SYMBOL_BUILDS(symbol);
        std::array<float, 6> values{};
        std::size_t header = 0;
        // Without a space-group line the cell search starts at the end of the file.
        const bool cell_given = cell_values(file, std::min(group_at + 1, file.size()), values, header);
        const PcrAtoms block = scan_atoms(file);
        // A cell no crystal can have gives no structure either: its atoms would be placed in it.
        if (cell_given && STRUCTURE_READ::said_impossible_cell(file.name, cell_record(header), values)) {
            structure_file_refused(file.name);
            return false;
        }
        if (block.beyond_line < file.size()) {
            STRUCTURE_READ::said_refused(
                file.name, READ_PCR::row_beyond_count(static_cast<int>(block.beyond_line) + 1, block.beyond_label,
                                                      block.announced, "the phase's atom count (Nat)",
                                                      static_cast<int>(block.count_line) + 1));
            structure_file_refused(file.name);
            return false;
        }
        if (!builds || !cell_given || block.atoms.empty()) {
            if (!cell_given && header + 1 < file.size()) file.unreadable("cell parameters", header + 1);
            say_unreadable_atom(file, block);
            STRUCTURE_READ::said_missing(
                file.name, {{cell_given, "cell parameters"}, {builds, "space group"}, {!block.atoms.empty(), "atoms"}});
            structure_file_refused(file.name);
            return false;
        }
        STRUCTURE_READ::start_model(STRUCTURE_READ::Source::pcr);
        read_title_and_wavelength(file);
        nb_read = read_atoms(file, block);
        const std::size_t after_group = read_space_group(file, group);
        relative_occupancies();
        cell = read_cell(file, after_group, true, impossible);
        // The crystal system and lattice of the group read, not of the model before.
        if (group) READ_CFL::system_and_lattice_of_group();
    }
    if (!file.lines.empty()) {
        CREATE_CELL_OBJECT();
        displacement_values(nb_read);
        GET_SFAC_UNIT();
        say("");
    }
    // The blocks are found by their headers, so a file of another kind, cut or empty reads
    // without any other message: only what was found tells a structure from nothing.
    return !STRUCTURE_READ::said_missing(file.name, {{cell, "cell parameters"}, {group || cell_only, "space group"}});
}
