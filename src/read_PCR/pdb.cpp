// Protein Data Bank files: the cell and space group of CRYST1, the orthonormal-to-crystal
// matrix of SCALE1-SCALE3, the atoms of the ATOM records and their ANISOU values, up to the
// first record whose name begins with "END".
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/Fields.h"
#include "base/FormatRead.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/kept_model.h"
#include "src/mirvante_mod.h"
#include "src/read_PCR.h"
#include "src/space_group.h"
#include "src/read_PCR/structure_input.h"
#include "src/write_debug.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/SpaceGroup_Tools.h"

namespace {

constexpr int kUnit = 68;

using Mat3 = std::array<std::array<float, 3>, 3>;

// The record layouts, by the columns of the format.
constexpr std::string_view kCryst1Layout = "(6X,3F9.3,3F7.2,1X,A11)";
constexpr std::string_view kScaleLayout = "(10X,3F10.6)";
constexpr std::string_view kAtomLayout = "(6X,I5,1X,A4,14X,3F8.3,2F6.2,10X,A2)";
constexpr std::string_view kSerialLayout = "(6X,I5)";
constexpr std::string_view kAnisouLayout = "(6X,I5,1X,A4,12X,6I7,6X,A2)";

const base::FormatLayout& layout(std::string_view text) {
    int status = 0;
    return *base::compile_layout(text, status);  // the layouts above always compile
}

// The orthonormal-to-crystal matrix of the PDB's own frame: x along a, y in the a-b plane,
// z along c*. Zero for a cell without volume.
Mat3 pdb_frame(const std::array<float, 6>& p) {
    constexpr double rad = 3.14159265358979323846 / 180.0;
    const double a = p[0], b = p[1], c = p[2];
    const double ca = std::cos(p[3] * rad), cb = std::cos(p[4] * rad), cg = std::cos(p[5] * rad);
    const double sg = std::sin(p[5] * rad);
    const double root = 1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg;
    Mat3 m{};
    if (!(root > 0.0) || !(a > 0.0) || !(b > 0.0) || !(c > 0.0) || !(std::fabs(sg) > 0.0)) return m;
    // The crystal-to-orthonormal matrix is upper triangular; its inverse is written out.
    const double u00 = a, u01 = b * cg, u02 = c * cb;
    const double u11 = b * sg, u12 = c * (ca - cb * cg) / sg;
    const double u22 = c * std::sqrt(root) / sg;
    m[0] = {static_cast<float>(1.0 / u00), static_cast<float>(-u01 / (u00 * u11)),
            static_cast<float>((u01 * u12 - u02 * u11) / (u00 * u11 * u22))};
    m[1] = {0.0f, static_cast<float>(1.0 / u11), static_cast<float>(-u12 / (u11 * u22))};
    m[2] = {0.0f, 0.0f, static_cast<float>(1.0 / u22)};
    return m;
}

// The space-group text of CRYST1 as the library reads it: one blank between its words, upper
// case, a setting suffix (":1", ":2", ":R", ":H") joined to the symbol and taken as written. A
// bare symbol is the table's bare row (origin choice 2 of a group with two origins). The axes of
// an R group without a suffix follow the cell, as PDB readers take them: rhombohedral on a cell
// with a = b = c and equal angles other than 90, hexagonal otherwise. The old "H" names of the
// hexagonal-axes R groups ("H 3", "H 3 2") are those R groups; they come with a hexagonal cell,
// and on a rhombohedral one the cell's axes hold, as for the other readers.
std::string group_text(std::string_view raw, const std::array<float, 6>& p) {
    std::string text;
    for (std::size_t i = 0; i < raw.size();) {
        while (i < raw.size() && raw[i] == ' ') ++i;
        std::size_t j = i;
        while (j < raw.size() && raw[j] != ' ') ++j;
        if (j > i) {
            if (!text.empty()) text += ' ';
            text += base::to_upper(raw.substr(i, j - i));
        }
        i = j;
    }
    std::string suffix;
    if (const std::size_t colon = text.find(':'); colon != std::string::npos) {
        suffix = base::strip(text.substr(colon + 1));
        text = base::strip(text.substr(0, colon));
    }
    if (text.size() > 1 && text[0] == 'H' && !std::isalpha(static_cast<unsigned char>(text[1]))) text[0] = 'R';
    if (suffix.empty() && !text.empty() && text[0] == 'R') {
        const bool rhombohedral_axes = std::fabs(p[0] - p[1]) < 1e-4f && std::fabs(p[0] - p[2]) < 1e-4f &&
                                       std::fabs(p[3] - p[4]) < 1e-4f && std::fabs(p[3] - p[5]) < 1e-4f &&
                                       std::fabs(p[3] - 90.0f) >= 1e-4f;
        // Only the trigonal R groups have rhombohedral axes; an R-centred triclinic cell has none.
        if (rhombohedral_axes) {
            SpaceGroup_Tools::SpaceGroup_Record group;
            SpaceGroup_Tools::Set_SpaceGroup(text, group);
            if (!SpaceGroup_Tools::Err_SpaceGroup && group.SG_NUMBER >= 143 && group.SG_NUMBER <= 167) suffix = "R";
        }
    }
    if (!suffix.empty()) text += ":" + suffix;
    return text;
}

// An ANISOU tensor (U11, U22, U33, U12, U13, U23 in 1e-4 A^2, on the Cartesian axes of the
// file) as U_ij on the crystal axes, the form every writer and computation takes, by the
// conversion the PDB writer inverts: S the matrix that turns the file's Cartesian positions into
// fractions. Without reciprocal lengths (no cell) the values stay as read.
std::array<float, 6> crystal_axes_u(const std::array<int, 6>& given, const Mat3& s, const std::array<float, 3>& rcell) {
    std::array<float, 6> cart{};
    for (std::size_t k = 0; k < 6; ++k) cart[k] = static_cast<float>(given[k]) / 10000.0f;
    std::array<float, 6> turned = CellMetrics_Tools::Cartesian_U_To_U(cart, s, rcell);
    // The file gives 1e-4 A^2: what the rounding of the frame leaves of a zero term is noise,
    // and would be written as "-0.00000".
    const float scale = std::max({std::fabs(turned[0]), std::fabs(turned[1]), std::fabs(turned[2])});
    for (float& v : turned)
        if (std::fabs(v) < 1e-6f * scale) v = 0.0f;
    return turned;
}

std::string listed(std::string_view text) { return base::pad(base::cut(text, 4), 4); }

// A chemical element of the table, deuterium included, in the case symbols are written ("Cl"),
// or empty (the table's pseudo-elements are none).
std::string element_named(char first, char second) {
    const auto up = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    const std::string key{up(first), second == ' ' ? ' ' : up(second)};
    const auto& table = ElementData_Tables::CHEM_INFO;
    if (!table.allocated()) ElementData_Tables::Fill_ChemInfo_Table();
    constexpr int kLastElement = 103;
    for (int i = 1; i <= table.size(); ++i) {
        if (table(i).SYMBOL != key || (i > kLastElement && key != "D ")) continue;
        std::string symbol(1, key[0]);
        if (second != ' ') symbol += static_cast<char>(std::tolower(static_cast<unsigned char>(second)));
        return symbol;
    }
    return {};
}

// The element of an atom whose element columns (77-78) are blank, from its name, as the PDB
// format places it in columns 13-14 of such records: right-justified, so a blank or a digit in
// column 13 (" CA ", "1HB ") leaves the one-letter element of column 14, and two letters there
// ("CA  ", "FE1 ") are a two-letter element. A name of four characters starts in column 13
// whatever its element, and one that begins with H there is a hydrogen's ("HG21", "HD11"). A
// one-letter element written from column 13 ("C1  ", "O   ", the names of hand-made files) is
// that element. Empty when the name gives none.
std::string element_of_name(std::string_view line) {
    const std::string name = base::pad(base::substr(line, 13, 16), 4);
    const char c13 = name[0], c14 = name[1];
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    if (c13 == ' ' || std::isdigit(static_cast<unsigned char>(c13))) return letter(c14) ? element_named(c14, ' ') : "";
    if (!letter(c13)) return {};
    if (std::toupper(static_cast<unsigned char>(c13)) == 'H' && name.find(' ') == std::string::npos) return "H";
    if (letter(c14)) return element_named(c13, c14);
    return element_named(c13, ' ');
}

// Names of the atoms a message is about, the first ones in full.
class NamedAtoms {
public:
    void add(std::string_view label, int line) {
        ++count_;
        if (count_ <= kShown) names_ += std::string(names_.empty() ? "" : ", ") + std::string(label) + " (line " +
                                        std::to_string(line) + ")";
    }
    int count() const { return count_; }
    std::string text() const {
        return count_ > kShown ? names_ + " and " + std::to_string(count_ - kShown) + " more" : names_;
    }

private:
    static constexpr int kShown = 10;
    int count_ = 0;
    std::string names_;
};

// The six number fields of CRYST1 by their columns (1-based, inclusive), with their names.
struct Cryst1Field {
    std::size_t first, last;
    std::string_view name;
};
constexpr std::array<Cryst1Field, 6> kCryst1Fields = {{{7, 15, "a"},
                                                       {16, 24, "b"},
                                                       {25, 33, "c"},
                                                       {34, 40, "alpha"},
                                                       {41, 47, "beta"},
                                                       {48, 54, "gamma"}}};

// A CRYST1 field whose number has a blank inside holds the ends of two numbers: the fields of
// the record stand off their columns (a shifted or hand-typed line). Read with the blanks
// ignored it would give a cell of other values, so the record is named instead: the reason,
// or empty when every field holds one number in its place.
std::string misplaced_cryst1_field(std::string_view line) {
    for (const Cryst1Field& f : kCryst1Fields) {
        const std::string_view field =
            line.size() >= f.first ? line.substr(f.first - 1, f.last - f.first + 1) : std::string_view();
        const std::string number = base::strip(field);
        if (number.find(' ') == std::string::npos) continue;
        return std::string(f.name) + " = \"" + number + "\" in columns " + std::to_string(f.first) + "-" +
               std::to_string(f.last) + ": blanks inside a number, the fields stand off their columns";
    }
    return {};
}

}  // namespace

void READ_PDB_INPUT_FILE(std::string_view file_name) {
    using namespace GLOBAL_VARIABLES;
    if (DEBUG_LEVEL_2) WRITE_DEBUG_PROC_LEVEL(2, "read_PDB_input_file");
    const std::string name = base::trim(file_name);
    // The records are taken as they come: a file without its cell, group or atoms leaves the
    // model as it was.
    const STRUCTURE_READ::KeptModel kept(STRUCTURE_READ::Source::pdb);
    bool cell_given = false, group_given = false;
    int N = 0;
    // The matrix that turns the Cartesian positions into fractions: the library cell's until a
    // CRYST1 record gives the PDB frame of its cell, each SCALE row replacing its own.
    Mat3 to_fractions = LIBRARY_CELL.Orth_Cr_cel;
    int stored = 0;       // ATOM records stored, in file order, in slots 1, 2, 3, ...
    int atom_records = 0; // ATOM records that could be read
    int skipped = 0;      // ATOM and ANISOU records that could not be read or had no atom
    // HETATM records are not read: their serial numbers tell their ANISOU records from those
    // of no atom, so that each is said for what it is.
    std::unordered_set<int> hetatm_serials;
    int hetatm_records = 0, hetatm_anisou = 0;
    // A CRYST1 record that gives no possible cell ends the read: nothing is taken of the file.
    bool refused = false;
    // ATOM records whose element came from the name, those whose name gave none, and those cut
    // before the end of their B field (column 66).
    constexpr std::size_t kEndOfB = 66;
    int from_names = 0;
    NamedAtoms no_element, cut_short;
    // The slot of the last ATOM record of each serial number; 0 past the capacity.
    std::unordered_map<int, int> slot_of_serial;
    std::string read;
    for (;;) {
        ++N;
        IER = base::read_line(kUnit, read);
        if (IER != 0) {
            IO_MODULE::WRITE_INFO_FRAMED("Error reading " + name + "at line " + base::fmt_I(N, 3) + ".");
            base::close_unit(kUnit);
            break;
        }
        const std::string line = base::adjustl(READ_PCR::line_of(read));
        if (base::starts_with(line, "CRYST1")) {
            base::FormattedReader r(layout(kCryst1Layout), line);
            std::array<float, 6> cell{};
            for (float& v : cell) r.read(v);
            std::string group;
            r.read(group, 11);
            IER = r.status();
            // Fields off their columns, or a cell no crystal has: the positions converted with
            // it would be no structure.
            if (const std::string misplaced = misplaced_cryst1_field(line); !misplaced.empty()) {
                STRUCTURE_READ::said_refused(name, "the CRYST1 record, " + misplaced);
                refused = true;
                break;
            }
            if (IER != 0) {
                READ_PCR::say_unreadable("CRYST1 record", N, name);
                continue;
            }
            if (STRUCTURE_READ::said_impossible_cell(name, "the CRYST1 record", cell)) {
                refused = true;
                break;
            }
            READ_PCR::take_cell(cell);
            to_fractions = pdb_frame(cell);
            IO_MODULE::WRITE_INFO(READ_PCR::cell_echo(UNIT_CELL.PARAM));
            const std::string text = group_text(group, cell);
            cell_given = true;
            group_given = !text.empty() && set_space_group_from_text(text, "     > SPACE GROUP    : ");
        } else if (base::starts_with(line, "SCALE1") || base::starts_with(line, "SCALE2") ||
                   base::starts_with(line, "SCALE3")) {
            const int row = line[5] - '1';
            base::FormattedReader r(layout(kScaleLayout), line);
            std::array<float, 3> s{};
            for (float& v : s) r.read(v);
            IER = r.status();
            if (IER != 0) {
                READ_PCR::say_unreadable("SCALE" + std::string(1, line[5]) + " record", N, name);
                continue;
            }
            LIBRARY_CELL.Orth_Cr_cel[static_cast<std::size_t>(row)] = s;
            to_fractions[static_cast<std::size_t>(row)] = s;
        } else if (base::starts_with(line, "ATOM")) {
            base::FormattedReader r(layout(kAtomLayout), line);
            int serial = 0;
            std::string label, type;
            std::array<float, 3> cart{};
            float occ = 0.0f, b = 0.0f;
            r.read(serial);
            r.read(label, 4);
            for (float& v : cart) r.read(v);
            r.read(occ);
            r.read(b);
            r.read(type, 2);
            if (r.status() != 0) {
                ++skipped;
                continue;
            }
            ++atom_records;
            // Older files leave the element columns blank: the name gives the element.
            if (base::is_blank(type)) {
                type = element_of_name(line);
                ++from_names;
                if (type.empty()) no_element.add(base::trim(base::adjustl(label)), N);
            }
            // A record cut before its B field: the fields it lacks read as blank, as 0.
            if (base::trim(line).size() < kEndOfB) cut_short.add(base::trim(base::adjustl(label)), N);
            if (stored == READ_PCR::kMaxAtoms) {
                slot_of_serial[serial] = 0;
                continue;
            }
            const int slot = ++stored;
            slot_of_serial[serial] = slot;
            ATOM_LABEL(slot) = base::trim(base::adjustl(label));
            ATOM_TYP(slot) = base::trim(base::adjustl(type));
            ATOM_OCC(slot) = occ;
            ATOM_BISO(slot) = b;
            // The U of the B, as every later writer takes ATOM_UEQ.
            ATOM_UEQ(slot) = b / 78.95684f;
            std::string echo = "     > ATOM:  " + listed(ATOM_LABEL(slot)) + "  " + listed(ATOM_TYP(slot)) + "  ";
            for (float v : cart) {
                echo += ' ';
                base::append_F(echo, v, 8, 5);
            }
            echo += ' ';
            base::append_F(echo, occ, 8, 4);
            echo += ' ';
            echo += base::fmt_F_whole(b, 6, 3, base::NumberLayout::column);
            IO_MODULE::WRITE_INFO(echo);
            auto& x = ATOM_COORD(slot);
            for (std::size_t i = 0; i < 3; ++i) {
                x[i] = 0.0f;
                for (std::size_t j = 0; j < 3; ++j) x[i] += to_fractions[i][j] * cart[j];
            }
        } else if (base::starts_with(line, "HETATM")) {
            base::FormattedReader r(layout(kSerialLayout), line);
            int serial = 0;
            r.read(serial);
            ++hetatm_records;
            if (r.status() == 0) hetatm_serials.insert(serial);
        } else if (base::starts_with(line, "ANISOU")) {
            base::FormattedReader r(layout(kAnisouLayout), line);
            int serial = 0;
            std::string label, type;
            std::array<int, 6> u{};
            r.read(serial);
            r.read(label, 4);
            for (int& v : u) r.read(v);
            r.read(type, 2);
            const auto found = slot_of_serial.find(serial);
            if (r.status() == 0 && found == slot_of_serial.end() && hetatm_serials.count(serial) != 0) {
                ++hetatm_anisou;
                continue;
            }
            if (r.status() != 0 || found == slot_of_serial.end()) {
                ++skipped;
                continue;
            }
            const int slot = found->second;
            if (slot == 0) continue;  // its atom is past the capacity
            ATOM_LABEL(slot) = base::trim(base::adjustl(label));
            // Blank element columns leave the element the atom's record gave.
            if (!base::is_blank(type)) ATOM_TYP(slot) = base::trim(base::adjustl(type));
            ATOM_ADP_ANISO(slot) = crystal_axes_u(u, to_fractions, LIBRARY_CELL.rcell);
            ALL_ATOMS_ISOTROPIC = false;
            THERM.BETA_IJ = false;
            THERM.B_IJ = false;
            THERM.U_IJ = true;
            ATOM_ADP_TYPE(slot) = "aniso";
        } else if (base::starts_with(line, "END")) {
            base::close_unit(kUnit);
            break;
        }
    }

    if (refused) {
        base::close_unit(kUnit);
        kept.put_back(name);
        return;
    }
    // What the reader does not take, said before whatever follows from it (a file of HETATM
    // records alone gives no atom).
    if (hetatm_records != 0)
        IO_MODULE::REMARK("  !! " + name + ": " + std::to_string(hetatm_records) +
                              " HETATM records, which are not read, were skipped !!");
    if (hetatm_anisou != 0)
        IO_MODULE::REMARK("  !! " + name + ": " + std::to_string(hetatm_anisou) +
                              " ANISOU records of HETATM atoms, which are not read, were skipped !!");
    if (STRUCTURE_READ::said_missing(name, {{cell_given, "CRYST1 record"}, {group_given, "space group"}, {stored > 0, "ATOM record"}})) {
        base::close_unit(kUnit);
        kept.put_back(name);
        return;
    }
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO("     Number of atoms: " + base::fmt_I(stored, 4));
    IO_MODULE::WRITE_INFO("");
    if (stored != 0) {
        IO_MODULE::WRITE_INFO(base::blanks(33) + "x       y       z    occ.    Beq");
        IO_MODULE::WRITE_INFO("");
        for (int slot = 1; slot <= stored; ++slot) {
            std::string line = "     > ATOM:  " + listed(ATOM_LABEL(slot)) + "  " + listed(ATOM_TYP(slot)) + "  ";
            for (float v : ATOM_COORD(slot)) base::append_F(line, v, 8, 5);
            base::append_F(line, ATOM_OCC(slot), 8, 4);
            line += ' ';
            line += base::fmt_F_whole(ATOM_BISO(slot), 6, 3, base::NumberLayout::column);
            IO_MODULE::WRITE_INFO(line);
            // The occupancy of the file is the atom's chemical one (an alternate conformer
            // holds part of its site): the writers and the cell content take it from here.
            ATOM_OCC_PERC(slot) = ATOM_OCC(slot);
        }
        NB_ATOM = stored;
    }
    if (atom_records > READ_PCR::kMaxAtoms) READ_PCR::say_too_many_atoms(name, atom_records);
    if (skipped != 0)
        IO_MODULE::REMARK("  !! " + name + ": " + std::to_string(skipped) +
                              " ATOM/ANISOU records could not be read and were skipped !!");
    if (from_names != 0)
        IO_MODULE::REMARK("  !! " + name + ": " + std::to_string(from_names) +
                              " ATOM records with blank element columns (77-78): their elements are taken from "
                              "their names (columns 13-14) !!");
    if (no_element.count() != 0)
        IO_MODULE::REMARK("  !! " + name + ": blank element columns and no element in the name of " +
                              no_element.text() + ": no species for " +
                              (no_element.count() == 1 ? "this atom" : "these atoms") + " !!");
    if (cut_short.count() != 0)
        IO_MODULE::REMARK("  !! " + name + ": ATOM records that end before their B field (column 66), the "
                              "fields they lack read as 0: " + cut_short.text() + " !!");
    base::close_unit(kUnit);
    GET_SFAC_UNIT();
}
