// Molecule_Tools: the listings of free atoms, molecules and molecular crystals.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/CellMetrics_Tools.h"
#include "zanf/Molecule_Tools/Readers.h"
#include "zanf/SpaceGroup_Tools/Report.h"

namespace Molecule_Tools {

namespace {

// The orientation angles are held in degrees; this factor serves only to print them in radians as
// well, so 90 is listed as 1.57080.
constexpr double DEG_TO_RAD = 0.017453292519943295;
// A refinement code counts as set above this magnitude.
constexpr float CODE_SET = 0.00001f;

// A text as the listing shows it: the NUL characters of a record's zero state are blanks.
std::string shown(std::string_view s) {
    // The blanks go into a copy of the same length, so the record is left alone and column
    // positions counted from this text still hold.
    std::string t(s);
    std::replace(t.begin(), t.end(), '\0', ' ');
    return t;
}

// The NUL characters have to turn into blanks before the trim, otherwise they would stay at the
// ends of the text as characters that are not blanks.
std::string shown_trim(std::string_view s) { return base::trim(shown(s)); }

// A field of fixed length: cut or blank-padded.
std::string field(std::string_view s, std::size_t n) { return base::pad(shown(s), n); }

// Each number is written at width w with d decimals and no separator of its own, so the width has
// to leave room for the gap: three numbers at width 11 take 33 columns. v must point to at least n
// floats.
void append_F_row(std::string& out, const float* v, int n, int w, int d) {
    for (int k = 0; k < n; ++k) base::append_F(out, v[k], w, d);
}

// The texts of one coordinate kind. The views point to string literals, which live as long as the
// program, so a Kind can be returned and copied freely.
struct Kind {
    std::string_view description;
    std::string_view long_heading;
    std::string_view short_heading;
};

// The description line and the atom-table headings of a coordinate kind.
Kind kind_texts(char c) {
    // Both cases of a letter are taken, since a record need not come from the block reader, which
    // stores the letter in upper case. A blank, a NUL or any other character ends in the UNKNOWN
    // texts, so the listing is still printed.
    switch (c) {
        case 'C':
        case 'c':
            return {"            Type of Molecular description: CARTESIAN COORDINATES",
                    "Atom    Type        XC          YC          ZC    N1  N2  N3      Biso        Occ ",
                    "Atom    Type        XC          YC          ZC    N1  N2  N3 "};
        case 'F':
        case 'f':
            return {"            Type of Molecular description: FRACTIONAL COORDINATES",
                    "Atom    Type        X           Y           Z     N1  N2  N3      Biso        Occ ",
                    "Atom    Type        X           Y           Z     N1  N2  N3 "};
        case 'S':
        case 's':
            return {"            Type of Molecular description: SPHERICAL COORDINATES",
                    "Atom    Type    distance      Theta       Phi     N1  N2  N3      Biso        Occ ",
                    "Atom    Type    distance      Theta       Phi     N1  N2  N3 "};
        case 'Z':
        case 'z':
            return {"            Type of Molecular description: Z-MATRIX",
                    "Atom    Type    distance  Bond-Angle Torsion-Ang  N1  N2  N3      Biso        Occ ",
                    "Atom    Type    distance  Bond-Angle Torsion-Ang  N1  N2  N3 "};
        default:
            return {"            Type of Molecular description: UNKNOWN ",
                    "Atom    Type      Coor1       Coor2       Coor3   N1  N2  N3      Biso        Occ ",
                    "Atom    Type      Coor1       Coor2       Coor3   N1  N2  N3 "};
    }
}

// 28 blanks, so that what follows starts at column 29; the headings, the atom rows and the matrix
// rows share this margin.
const std::string COLUMN_29(28, ' ');
// 40 blanks, so that the codes start at column 41. An atom row puts 28 blanks, 6 characters of
// name, 2 blanks and the symbol before its numbers, so the codes stand under their values as long
// as At_Symb_Length is 4.
const std::string COLUMN_41(40, ' ');
constexpr std::string_view CODES_LABEL = "                         Refinement codes: ";

}  // namespace

// The heading shows count as it was passed, while the rows stop at the atoms the span really
// holds.
void Print_Free_Atoms(std::span<const Atom_Tools::Atom_Record> atoms, int count, int unit) {
    base::write_line(unit, " ");
    base::write_line(unit, " => Number of Free Atoms: " + base::fmt_I(count, 4));
    base::write_line(unit, " ");
    base::write_line(unit, "     Atom      Chem        x/a        y/b        z/c       Occ     Biso");
    base::write_line(unit, "    " + std::string(68, '='));
    // The limits are compared as long long, so a negative count becomes 0 instead of a huge
    // unsigned number, and a count above the size of the span is cut to it: count 8 with 5 atoms
    // lists 5.
    const auto n = static_cast<std::size_t>(std::clamp<long long>(count, 0, static_cast<long long>(atoms.size())));
    std::string line;
    for (std::size_t k = 0; k < n; ++k) {
        const Atom_Tools::Atom_Record& a = atoms[k];
        // The label from column 5 at its 20 characters; the symbol then goes back over
        // columns 16-17 and the numbers over everything from column 21.
        line.assign(4, ' ');
        // The line is now 4 + 20 = 24 characters long, so the replacement at index 15 below lies
        // inside it whatever the length of the label.
        line += field(a.LABEL, At_Name_Length);
        line.replace(15, 2, field(a.CHEM_SYMBOL, 2));
        // The cut from 24 to 20 characters drops the end of the label field, so the first number
        // takes columns 21 to 31 and stands under its heading.
        line.resize(20);
        append_F_row(line, a.X.data(), 3, 11, 4);
        base::append_F(line, a.OCC, 11, 4);
        base::append_F(line, a.BISO, 11, 4);
        base::write_line(unit, line);
    }
}

// The rows are built in one string that is reused for each line. IN_CRYSTAL decides the form: it
// adds the placement and TLS part, the Biso and Occ columns and the codes lines, and it also
// changes which symbol marks a dummy atom.
void Print_Molecule(const Molecule_Record& m, int unit) {
    const std::string name = shown_trim(m.MOL_NAME);
    // An empty COORD_KIND would have no first character to choose by; the blank put in its place
    // leads to the UNKNOWN texts and to no geometric centre.
    const char c = m.COORD_KIND.empty() ? ' ' : m.COORD_KIND[0];
    const Kind kind = kind_texts(c);
    std::string line;

    base::write_line(unit, "");
    base::write_line(unit, "");
    base::write_line(unit, " =>  MOLECULE of name :  " + name);
    base::write_line(unit, kind.description);
    base::write_line(unit, "                          Number of atoms: " + base::fmt_I(m.ATOM_COUNT, 3));

    // Writes a label and n numbers at width 11. The labels have one common width, so the
    // refinement codes stand under the values they belong to.
    auto row = [&](std::string_view label, const float* v, int n) {
        line.assign(label);
        append_F_row(line, v, n, 11, 5);
        base::write_line(unit, line);
    };
    if (m.IN_CRYSTAL) {
        row("         Fractional coordinates of centre: ", m.CENTRE.data(), 3);
        row(CODES_LABEL, m.CENTRE_CODES.data(), 3);
        // Only "E" is listed as Euler and any other kind as polar, the same split that
        // Rotation_ZYZ_Angles makes when it builds the matrix.
        line.assign(shown_trim(m.ANGLE_KIND) == "E" ? "   Orientation EULER angles (alp,bet,gam): "
                                                    : "   Orientation POLAR angles (PHI,THE,CHI): ");
        append_F_row(line, m.ORIENT.data(), 3, 11, 5);
        line += " (radians:";
        for (float a : m.ORIENT) base::append_F(line, static_cast<double>(a) * DEG_TO_RAD, 9, 5);
        line += ")";
        base::write_line(unit, line);
        row(CODES_LABEL, m.ORIENT_CODES.data(), 3);
        // The padding to 3 characters makes the three index tests below valid even for a shorter
        // text. Each flag counts only at its own place: T first, L second, S third.
        const std::string tls = field(m.TLS_FLAGS, 3);
        if (tls[0] == 'T') {
            row("       T-tensor (T11,T22,T33,T12,T13,T23): ", m.T_TENSOR.data(), 6);
            row(CODES_LABEL, m.T_CODES.data(), 6);
        }
        if (tls[1] == 'L') {
            row("       L-tensor (L11,L22,L33,L12,L13,L23): ", m.L_TENSOR.data(), 6);
            row(CODES_LABEL, m.L_CODES.data(), 6);
        }
        if (tls[2] == 'S') {
            constexpr std::string_view S_LABELS[3] = {"       S-tensor             (S11,S12,S13): ",
                                                      "     + Refinement codes     (S21,S22,S23): ",
                                                      "                            (S31,S32,S33): "};
            // Unlike T and L, the S tensor has its values and codes side by side, one matrix row
            // per line: three values, 5 blanks, three codes.
            for (std::size_t r = 0; r < 3; ++r) {
                line.assign(S_LABELS[r]);
                append_F_row(line, m.S_TENSOR[r].data(), 3, 11, 5);
                line.append(5, ' ');
                append_F_row(line, m.S_CODES[r].data(), 3, 11, 5);
                base::write_line(unit, line);
            }
        }
    }

    base::write_line(unit, COLUMN_29 + std::string(m.IN_CRYSTAL ? kind.long_heading : kind.short_heading));
    // Dummy atoms stay out of the geometric centre, which is the mean of the atoms summed.
    const std::string_view dummy = m.IN_CRYSTAL ? "ZE" : "DU";
    // Coordinates are summed while the rows are printed, so the centre comes from the same atoms
    // as the table, less the dummies.
    Vec3 sum{};
    int summed = 0;
    // The table goes by atoms_held and not by ATOM_COUNT, so that each index below exists in each
    // per-atom array.
    const int n = detail::atoms_held(m);
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::string symbol = field(m.ATSYMB[k], At_Symb_Length);
        line.assign(COLUMN_29);
        line += field(m.ATNAME[k], At_Name_Length).substr(0, 6);
        line += "  ";
        line += symbol;
        append_F_row(line, m.I_COOR[k].data(), 3, 12, 5);
        for (int r : m.CONN[k]) base::append_I(line, r, 4);
        if (m.IN_CRYSTAL) {
            base::append_F(line, m.BISO[k], 12, 5);
            base::append_F(line, m.OCC[k], 12, 5);
        }
        base::write_line(unit, line);
        if (m.IN_CRYSTAL) {
            const Vec3& xc = m.I_COOR_CODES[k];
            // The codes line appears when at least one of the five codes is set. The magnitude is
            // tested, so a negative code such as -1.0 counts too.
            const bool set = std::fabs(xc[0]) > CODE_SET || std::fabs(xc[1]) > CODE_SET ||
                             std::fabs(xc[2]) > CODE_SET || std::fabs(m.BISO_CODES[k]) > CODE_SET ||
                             std::fabs(m.OCC_CODES[k]) > CODE_SET;
            if (set) {
                line.assign(COLUMN_41);
                append_F_row(line, xc.data(), 3, 12, 5);
                // These 12 blanks stand for the three connectivity numbers of 4 columns each,
                // which brings the last two codes under Biso and Occ.
                line.append(12, ' ');
                base::append_F(line, m.BISO_CODES[k], 12, 5);
                base::append_F(line, m.OCC_CODES[k], 12, 5);
                base::write_line(unit, line);
            }
        }
        if (!base::equal_trim(symbol, dummy)) {
            for (std::size_t j = 0; j < 3; ++j) sum[j] += m.I_COOR[k][j];
            ++summed;
        }
    }

    // A mean of the three coordinates is a point only for Cartesian or fractional values;
    // distances and angles cannot be averaged this way, so the other kinds get no centre.
    if (c == 'C' || c == 'c' || c == 'F' || c == 'f') {
        Vec3 centre{};
        // With dummy atoms only, or no atoms, summed is 0; the division is then left out and the
        // centre is listed as zero.
        if (summed > 0)
            for (std::size_t j = 0; j < 3; ++j) centre[j] = sum[j] / static_cast<float>(summed);
        base::write_line(unit, "");
        base::write_line(unit, "");
        line = "  => Geometrical centre of molecule ( " + name + " ):";
        append_F_row(line, centre.data(), 3, 10, 5);
        base::write_line(unit, line);
    }

    base::write_line(unit, "");
    base::write_line(unit, "  => Euler Matrix of molecule ( " + name + " ):");
    for (const auto& r : m.EULER) {
        line.assign(COLUMN_29);
        append_F_row(line, r.data(), 3, 10, 5);
        base::write_line(unit, line);
    }
}

// Prints the cell, the space group, the free atoms and then the molecules, handing each part to
// its own listing on the same unit.
void Print_Mol_Crystal(const Mol_Crystal_Record& crystal, int unit) {
    base::write_line(unit, "");
    base::write_line(unit, "");
    base::write_line(unit, "      Molecular Crystal Information  ");
    base::write_line(unit, "      ----------------------------- ");
    base::write_line(unit, " ");
    CellMetrics_Tools::Print_Cell_Metrics(crystal.CELL_INFO, unit);
    base::write_line(unit, " ");
    base::write_line(unit, " ");
    SpaceGroup_Tools::Write_SpaceGroup_Info(crystal.GROUP_INFO, unit);
    base::write_line(unit, " ");
    // Without free atoms the whole section goes, its heading included.
    if (crystal.FREE_COUNT >= 1) {
        base::write_line(unit, " ");
        Print_Free_Atoms(crystal.FREE_ATOMS, crystal.FREE_COUNT, unit);
        base::write_line(unit, " ");
    }
    const auto molecules =
        static_cast<std::size_t>(std::clamp<long long>(crystal.MOL_COUNT, 0, static_cast<long long>(crystal.MOLECULES.size())));
    for (std::size_t k = 0; k < molecules; ++k) {
        base::write_line(unit, " ");
        Print_Molecule(crystal.MOLECULES[k], unit);
        base::write_line(unit, " ");
    }
}

}  // namespace Molecule_Tools
