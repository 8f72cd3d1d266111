// CFL files of a crystal and of a molecular crystal, written on a unit the caller holds.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/StructureFile_Tools/Writer_Lines.h"
#include "zanf/StructureFile_Tools/Writers.h"
#include "zanf/Text_Tools.h"

namespace StructureFile_Tools {
namespace {

using Atom_Tools::Atom_Record;
using CellMetrics_Tools::Adp6;
using CellMetrics_Tools::Cell_Type;
using writer_lines::put_left;

// The fixed lines of the files. Their column titles do not line up with the data below them;
// readers skip them as comments.
constexpr std::string_view Generated_Comment = "!  Automatically generated CFL file (Write_CFL)";
constexpr std::string_view Cell_Comment =
    "!         a               b               c            alpha           beta            gamma";
constexpr std::string_view Atom_Columns =
    "Atom  Type     x/a           y/b           z/c           Biso          Occ           Spin    Charge    Info";
constexpr std::string_view No_Atoms = "!  No atoms ...";
constexpr std::string_view Position_Comment =
    "!    Xc         Yc          Zc        Phi        Theta      Chi     TypeAngles TypeThermal";
constexpr std::string_view Codes_Comment = " ! Refinemencodes";

// The atom comment of a molecule by its coordinate kind: C, F, S, Z (either case), any other.
constexpr std::array<std::string_view, 5> Molecule_Atom_Comments = {
    "!Atom   Type        XC          YC          ZC    N1  N2  N3      Biso        Occ ",
    "!Atom   Type        X           Y           Z     N1  N2  N3      Biso        Occ ",
    "!Atom   Type    distance      Theta       Phi     N1  N2  N3      Biso        Occ ",
    "!Atom   Type    distance  Bond-Angle Torsion-Ang  N1  N2  N3      Biso        Occ ",
    "!Atom   Type      Coor1       Coor2       Coor3   N1  N2  N3      Biso        Occ ",
};

constexpr std::size_t Cell_Field = 16;
constexpr std::size_t Value_Field = 14;
// Upper bound on the caller's information lines that Write_CFL copies into one file.
constexpr int Info_Line_Limit = 201;

// Controls are blanked at this last step, in the caller's buffer, so a line break inside a title
// or label cannot split one record into two lines.
void emit(int unit, std::string& line) {
    writer_lines::blank_controls(line);
    base::write_line(unit, line);
}

// The first character of a one-letter field, a blank for an empty or control character.
char letter_of(std::string_view s) {
    // The empty test must come first, since front() of an empty view is undefined.
    return s.empty() || writer_lines::is_control(s.front()) ? ' ' : s.front();
}

// Writes the part both Write_CFL forms share: title, cell and space group. line is a work buffer
// passed in so that its storage is reused; whatever it held is overwritten.
void write_header(int unit, const Cell_Type& cell, const SpaceGroup_Tools::SpaceGroup_Record& group,
                  std::optional<std::string_view> title, std::string& line) {
    // Without a title no TITLE line is written; an empty title still gives the keyword alone.
    if (title) {
        line = "TITLE ";
        line += writer_lines::cleaned(*title);
        emit(unit, line);
    }
    line = Generated_Comment;
    emit(unit, line);
    line = Cell_Comment;
    emit(unit, line);
    line = "Cell ";
    // Lengths first, then angles, each with its deviation: the order in which Read_Cfl_Cell takes
    // its six values.
    for (std::size_t i = 0; i < 3; ++i) put_left(line, Text_Tools::SetNum_Std(cell.cell[i], cell.cell_std[i]), Cell_Field);
    for (std::size_t i = 0; i < 3; ++i) put_left(line, Text_Tools::SetNum_Std(cell.ang[i], cell.ang_std[i]), Cell_Field);
    emit(unit, line);
    // The group number goes on a comment line. What Scan_Cfl_Spg reads back is the symbol on the
    // Spgr line below.
    line = "!     Space Group # ";
    base::append_I(line, group.SG_NUMBER, 3);
    emit(unit, line);
    line = "Spgr  ";
    line += base::pad(group.HM_SYMBOL, 20);
    emit(unit, line);
}

// The keyword brings its own spacing and, for the converted form, a leading "!" that turns the
// whole line into a comment.
void write_displacements(int unit, std::string_view keyword, const Adp6& u, const Adp6& u_std, std::string& line) {
    line = keyword;
    for (std::size_t i = 0; i < 6; ++i) put_left(line, Text_Tools::SetNum_Std(u[i], u_std[i]), Value_Field);
    emit(unit, line);
}

// The atom section of both forms: the atoms, the species column (chemical or scattering
// symbol) and the cell of the converted comment lines (none: no such line).
void write_atom_section(int unit, std::span<const Atom_Record> atoms, const Cell_Type* cell, bool sfac_symbols) {
    std::string line;
    line.reserve(256);
    // Returns before the column titles, so an empty list leaves a single comment line.
    if (atoms.empty()) {
        line = No_Atoms;
        emit(unit, line);
        return;
    }
    // The label column is as wide as the longest label, but at least 4. Labels are cut to
    // Label_Length here and again when written, so both passes measure the same text.
    std::size_t d = 4;
    for (const Atom_Record& a : atoms)
        d = std::max(d, static_cast<std::size_t>(base::len_trim(base::cut(a.LABEL, Atom_Tools::Label_Length))));
    line = "!";
    // The titles move with the label column: d 4 gives 6 blanks, d 7 gives 9. With d at least 4
    // the unsigned sum cannot drop below zero.
    line.append(5 + d - 3, ' ');
    line += Atom_Columns;
    emit(unit, line);

    const std::size_t species_width = sfac_symbols ? Atom_Tools::Scat_Symbol_Length : Atom_Tools::Chem_Symbol_Length;
    for (const Atom_Record& a : atoms) {
        line = "Atom   ";
        // trim_view looks into the temporary string that cut returns, which lives only until the
        // end of this statement, so the view must not be kept in a variable.
        line += base::fmt_A(base::trim_view(base::cut(a.LABEL, Atom_Tools::Label_Length)), static_cast<int>(d + 1));
        line += "  ";
        line += base::pad(sfac_symbols ? a.SCAT_SYMBOL : a.CHEM_SYMBOL, species_width);
        line += "   ";
        // From here the values follow the order Read_Cfl_Atom_Line expects: x, y, z, Biso,
        // occupancy, moment, charge. Changing the order here would make files read back wrongly.
        for (std::size_t i = 0; i < 3; ++i) put_left(line, Text_Tools::SetNum_Std(a.X[i], a.X_STD[i]), Value_Field);
        put_left(line, Text_Tools::SetNum_Std(a.BISO, a.BISO_STD), Value_Field);
        put_left(line, Text_Tools::SetNum_Std(a.OCC, a.OCC_STD), Value_Field);
        put_left(line, base::fmt_F(a.MOMENT, 8, 2), 8);
        base::append_F(line, a.CHARGE, 8, 2);
        // Everything after the "#" is taken as the atom's info when the line is read, so nothing
        // else may follow it.
        line += "   # ";
        line += base::pad(a.INFO, Atom_Tools::Info_Length);
        emit(unit, line);

        if (!base::equal_trim(a.ADP_KIND, "aniso")) continue;
        if (base::equal_trim(a.U_KIND, "beta")) {
            // The real displacement line must stand directly below its Atom line, because
            // Read_Cfl_Atoms looks at that one line only. The converted comment therefore comes
            // after it.
            write_displacements(unit, "Beta   ", a.U, a.U_STD, line);
            // The conversion needs the cell; with a null pointer the commented line is left out
            // and the data line stands alone.
            if (cell != nullptr)
                write_displacements(unit, "!U_ij  ", CellMetrics_Tools::Beta_To_U(a.U, *cell),
                                    CellMetrics_Tools::Beta_To_U(a.U_STD, *cell), line);
        } else if (base::equal_trim(a.U_KIND, "u_ij")) {
            write_displacements(unit, "U_ij  ", a.U, a.U_STD, line);
            if (cell != nullptr)
                write_displacements(unit, "!Beta  ", CellMetrics_Tools::U_To_Beta(a.U, *cell),
                                    CellMetrics_Tools::U_To_Beta(a.U_STD, *cell), line);
        }
    }
}

// Atoms 1 to count of a list, never more than it holds.
std::span<const Atom_Record> first_atoms(const std::vector<Atom_Record>& atoms, int count) {
    // A count of zero or less gives an empty span, and the test also keeps a negative count from
    // becoming a huge unsigned one.
    const std::size_t n = count > 0 ? std::min(atoms.size(), static_cast<std::size_t>(count)) : 0;
    // The span points into the caller's vector, so it is valid only while that vector lives and is
    // not resized.
    return std::span<const Atom_Record>(atoms.data(), n);
}

std::string_view atom_comment(char kind) {
    switch (kind) {
        case 'C': case 'c': return Molecule_Atom_Comments[0];
        case 'F': case 'f': return Molecule_Atom_Comments[1];
        case 'S': case 's': return Molecule_Atom_Comments[2];
        case 'Z': case 'z': return Molecule_Atom_Comments[3];
        default: return Molecule_Atom_Comments[4];
    }
}

// Writes one molecule as a block: blank line, MOLEX line, position line, codes line, then the
// atoms. The position and codes lines are written even when the molecule has no atoms.
void write_molecule(int unit, const Molecule_Tools::Molecule_Record& m, std::string& line) {
    line.clear();
    emit(unit, line);
    const char kind = letter_of(m.COORD_KIND);
    line = "MOLEX  ";
    base::append_I(line, m.ATOM_COUNT, 3);
    line += "  ";
    line += writer_lines::cleaned(m.MOL_NAME);
    line += "  ";
    line += kind;
    emit(unit, line);
    line = Position_Comment;
    emit(unit, line);

    // The molecule reader wants eight words here: a blank angle letter is read as polar ("P"),
    // and each blank T/L/S position is written "-".
    line.clear();
    // The centre and the orientation make six words; the angle letter and the joined T/L/S flags
    // make the other two.
    for (std::size_t i = 0; i < 3; ++i) base::append_F(line, m.CENTRE[i], 11, 5);
    for (std::size_t i = 0; i < 3; ++i) base::append_F(line, m.ORIENT[i], 11, 5);
    line.append(6, ' ');
    const char angle = letter_of(m.ANGLE_KIND);
    line += angle == ' ' ? 'P' : angle;
    line.append(10, ' ');
    for (std::size_t i = 0; i < 3; ++i) {
        // The length is checked before substr, so a short flag text is filled up: "TL" is written
        // as "TL-", and "T S" as "T-S".
        const char t = i < m.TLS_FLAGS.size() ? letter_of(std::string_view(m.TLS_FLAGS).substr(i)) : ' ';
        line += t == ' ' ? '-' : t;
    }
    emit(unit, line);

    line.clear();
    // The codes stand in the same order as the position line: three for the centre, three for the
    // orientation.
    for (std::size_t i = 0; i < 3; ++i) base::append_I(line, m.CENTRE_ICODES[i], 10);
    for (std::size_t i = 0; i < 3; ++i) base::append_I(line, m.ORIENT_ICODES[i], 10);
    line += "  ";
    line += Codes_Comment;
    emit(unit, line);
    line = atom_comment(kind);
    emit(unit, line);

    std::size_t n = m.ATOM_COUNT > 0 ? static_cast<std::size_t>(m.ATOM_COUNT) : 0;
    // The molecule keeps its atoms in parallel lists, so the loop runs only as far as the shortest
    // of the six it reads; a count larger than the lists cannot index past them.
    for (std::size_t held : {m.ATNAME.size(), m.ATSYMB.size(), m.I_COOR.size(), m.CONN.size(), m.BISO.size(),
                             m.OCC.size()})
        n = std::min(n, held);
    for (std::size_t j = 0; j < n; ++j) {
        line = base::pad(m.ATNAME[j], Molecule_Tools::At_Name_Length);
        line += "  ";
        line += base::pad(m.ATSYMB[j], Molecule_Tools::At_Symb_Length);
        for (std::size_t i = 0; i < 3; ++i) base::append_F(line, m.I_COOR[j][i], 12, 5);
        for (std::size_t i = 0; i < 3; ++i) base::append_I(line, m.CONN[j][i], 4);
        base::append_F(line, m.BISO[j], 12, 5);
        base::append_F(line, m.OCC[j], 12, 5);
        emit(unit, line);
    }
}

}  // namespace

// Writes header, atoms and then the caller's information lines, in that order on the open unit.
// The cell is passed on to the atom section, so anisotropic atoms also get their converted comment
// line.
void Write_CFL(int Unit, const Cell_Type& Cell, const SpaceGroup_Tools::SpaceGroup_Record& Group,
               const Atom_Tools::Atom_Set& Atoms, std::optional<std::string_view> Title,
               std::optional<std::span<const std::string>> Info_Lines, bool Sfac_Symbols) {
    std::string line;
    write_header(Unit, Cell, Group, Title, line);
    Write_CFL_Atoms(Atoms, Unit, &Cell, Sfac_Symbols);
    // Without a list the file ends after the atoms. A list that is present but empty still adds
    // the lone "!" line.
    if (!Info_Lines) return;
    line.clear();
    line.push_back('!');
    emit(Unit, line);
    int written = 0;
    for (const std::string& info : *Info_Lines) {
        line = writer_lines::cleaned(info);
        emit(Unit, line);
        // Counted after writing, so the line that reaches the limit is still in the file.
        if (++written >= Info_Line_Limit) break;
        // The end mark is itself written before the loop stops. Its 14 characters are compared in
        // any case, and text after them does not matter.
        if (Text_Tools::To_Upper_Case(base::cut(info, 14)) == "END_INFO_LINES") break;
    }
}

void Write_CFL(int Unit, const Molecule_Tools::Mol_Crystal_Record& Crystal, std::optional<std::string_view> Title) {
    std::string line;
    write_header(Unit, Crystal.CELL_INFO, Crystal.GROUP_INFO, Title, line);
    Write_CFL_Molecular_Atoms(Crystal, Unit);
}

void Write_CFL_Atoms(const Atom_Tools::Atom_Set& Atoms, std::optional<int> Unit, const Cell_Type* Cell,
                     bool Sfac_Symbols) {
    // Unit 6 is used when the caller names none. The atom count is taken from N_ATOMS, because the
    // list may be longer than what is in use.
    write_atom_section(Unit.value_or(6), first_atoms(Atoms.ATOM, Atoms.N_ATOMS), Cell, Sfac_Symbols);
}

void Write_CFL_Atoms(const Molecule_Tools::Mol_Crystal_Record& Crystal, std::optional<int> Unit) {
    // The crystal's own cell serves the converted lines, and the species column holds the chemical
    // symbol.
    write_atom_section(Unit.value_or(6), first_atoms(Crystal.FREE_ATOMS, Crystal.FREE_COUNT), &Crystal.CELL_INFO,
                       false);
}

void Write_CFL_Molecular_Atoms(const Molecule_Tools::Mol_Crystal_Record& Crystal, std::optional<int> Unit) {
    const int unit = Unit.value_or(6);
    // Tested here so that a crystal made of molecules only does not get the comment saying there
    // are no atoms.
    if (Crystal.FREE_COUNT >= 1) Write_CFL_Atoms(Crystal, unit);
    std::string line;
    line.reserve(128);
    // The stored count is limited to the molecules held, and zero or less writes none.
    const std::size_t n = Crystal.MOL_COUNT > 0
                              ? std::min(Crystal.MOLECULES.size(), static_cast<std::size_t>(Crystal.MOL_COUNT))
                              : 0;
    for (std::size_t k = 0; k < n; ++k) write_molecule(unit, Crystal.MOLECULES[k], line);
}

}  // namespace StructureFile_Tools
