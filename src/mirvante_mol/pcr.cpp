// The rigid-body Rietveld files of a converted molecule: one file per coordinate system, each
// a complete single-phase input for simulated annealing (fixed header, the molecule, fixed
// tail).
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/FileSys.h"
#include "base/Text.h"
#include "base/Units.h"
#include "src/IO_console.h"
#include "src/create_CFL.h"
#include "src/macros.h"
#include "src/mirvante_mod.h"
#include "src/mirvante_mol.h"

namespace {

using Molecule_Tools::Molecule_Record;

constexpr int kRigidBodyUnit = 28;

// One row of a fixed block: its text and the number of characters it fills.
struct Row {
    std::string_view text;
    std::size_t length;
};

// The length is a minimum: a shorter text is filled with blanks, a longer one is kept whole. "!
// Scale Factors" has 16 characters and a length of 68, so 52 blanks follow it. The blanks stay in
// the file, unlike those of add_line.
void add_row(std::string& out, std::string_view text, std::size_t length) {
    out += text;
    if (text.size() < length) out.append(length - text.size(), ' ');
    out += '\n';
}

// For the lines composed from the molecule: trailing blanks go, while the leading blanks that put
// the values under their headings stay.
void add_line(std::string& out, std::string_view line) {
    out += base::trim_view(line);
    out += '\n';
}

// The file is read in free format: a value wider than its field (the distances of a cell near
// flat) is written whole, apart from the one before it.
void add_F(std::string& s, float v, int w, int d) { base::append_F_free(s, v, w, d); }

void framed(const std::string& text) {
    IO_MODULE::WRITE_INFO("");
    IO_MODULE::WRITE_INFO(text);
    IO_MODULE::WRITE_INFO("");
}

// The text holds its lines each ended; the last end is the unit's own.
bool replace_file(const std::string& name, std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    // A result of 0 is success; any other value makes WRITE_PCR_FHZ report that the file could not
    // be written.
    return CREATE_CFL_MODULE::replace_whole_file(name, text, kRigidBodyUnit) == 0;
}

// Gives exactly w characters whatever the list holds: a long text is cut, a short one padded, and
// a place past the end gives w blanks. The columns that follow therefore never shift.
std::string text_field(const std::vector<std::string>& texts, std::size_t i, std::size_t w) {
    return base::pad(base::cut(i < texts.size() ? std::string_view(texts[i]) : std::string_view(), w), w);
}

// A place past the end gives a zero value instead of a read outside the list, so a record with
// short lists still yields complete lines.
template <class T>
T entry(const std::vector<T>& v, std::size_t i) {
    return i < v.size() ? v[i] : T{};
}

// The place in the fractional molecule of the atom of each line of the molecule written: the
// line's own place while the two keep one order (every name in its place); else, for a molecule
// whose atoms the connectivity search reordered, the atom of the line's name (of any name when
// none is left) that lies nearest to where the line's own coordinates place it back in the
// crystal. Every line then carries its own atom's fractional coordinates.
std::vector<std::size_t> own_places(const Molecule_Record& frac, const Molecule_Record& mol, std::size_t n) {
    // The result is a permutation of 0 to n-1: each atom of frac serves one line only. It starts
    // as the identity, which is returned as it stands when the names agree or when frac holds
    // fewer than n atoms.
    std::vector<std::size_t> place(n);
    bool same_order = true;
    for (std::size_t k = 0; k < n; ++k) {
        place[k] = k;
        same_order = same_order && base::equal_trim(text_field(mol.ATNAME, k, 20), text_field(frac.ATNAME, k, 20));
    }
    if (same_order || frac.ATOM_COUNT < static_cast<int>(n)) return place;
    // The molecule placed back in the crystal, the library's error state kept as it was.
    const bool err = Molecule_Tools::Err_Molec;
    const std::string err_text = Molecule_Tools::Err_Molec_Mess;
    // mol is const, so the conversion is given a copy. The coordinates wanted are those in back,
    // which keeps the line order of mol.
    Molecule_Record copy = mol, back;
    Molecule_Tools::Zmatrix_to_Fractional(copy, GLOBAL_VARIABLES::LIBRARY_CELL, &back);
    Molecule_Tools::Err_Molec = err;
    Molecule_Tools::Err_Molec_Mess = err_text;
    const Molecule_Tools::Mat3& orth = GLOBAL_VARIABLES::LIBRARY_CELL.Cr_Orth_cel;
    std::vector<char> taken(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        // The place computed for line k, compared below with the given coordinates of every atom
        // of frac not yet taken.
        const Molecule_Tools::Vec3 at = entry(back.I_COOR, k);
        const std::string name = text_field(mol.ATNAME, k, 20);
        std::size_t best = n;
        bool best_named = false;
        double best_d2 = 0.0;
        for (std::size_t j = 0; j < n; ++j) {
            if (taken[j]) continue;
            const bool named = base::equal_trim(name, text_field(frac.ATNAME, j, 20));
            const Molecule_Tools::Vec3 x = entry(frac.I_COOR, j);
            double d2 = 0.0;
            for (std::size_t r = 0; r < 3; ++r) {
                // The fractional difference goes through the cell matrix before it is squared,
                // because fractional steps along different axes are not comparable: with a = 10
                // and b = 5 at right angles, a step of 0.1 is 1.0 along a but 0.5 along b.
                double c = 0.0;
                for (std::size_t q = 0; q < 3; ++q) c += static_cast<double>(orth[r][q]) * (x[q] - at[q]);
                d2 += c * c;
            }
            // The first free atom is accepted unconditionally, so best is below n once the loop
            // ends: at line k only k of the n atoms are taken. After that a matching name beats
            // any distance, and distance decides only between two candidates that both match or
            // both do not. An atom of the same name 4.0 away wins over another name at 0.0; equal
            // distances keep the earlier atom.
            if (best == n || (named && !best_named) || (named == best_named && d2 < best_d2)) {
                best = j;
                best_named = named;
                best_d2 = d2;
            }
        }
        // Marked as used so that several atoms sharing one name are dealt out to different lines.
        taken[best] = 1;
        place[k] = best;
    }
    return place;
}

// Column titles of the first line of each atom. The field widths used in WRITE_PCR_FHZ follow
// these titles and those of the two headings below, so titles and widths have to change together.
const std::string_view kHeading1 =
    "!Atom Typ       x        y        z         B      Occ       P6     THETA     PHI  Spc";
const std::string_view kHeading2 =
    "!  r/xc/rho the/yc/phi phi/zc/z   X0       Y0       Z0      CHI    P16:SAT   DEG  KIND";
const std::string_view kHeading3 =
    "!   dist   Bond-ang  Torsion-ang  X0       Y0       Z0      CHI    Connectiv DEG  KIND";

}  // namespace

void HEADER_PCR(const Molecule_Record& molecule, std::string& text) {
    using GLOBAL_VARIABLES::SPG;
    static constexpr std::array<Row, 11> first = {{
        {"COMM  Automatically generated PCR file from MIRVANTE (TARNIVO routine) for Simulated Annealing", 95},
        {"! Files => DAT-file: *.int,  PCR-file: *.pcr", 52},
        {"!Job Npr Nph Nba Nex Nsc Nor Dum Iwg Ilo Ias Res Ste Nre Cry Uni Cor Opt Aut", 76},
        {"", 0},  // line 4, with the number of refined parameters
        {"!", 1},
        {"!Ipr Ppl Ioc Mat Pcr Ls1 Ls2 Ls3 NLI Prf Ins Rpa Sym Hkl Fou Sho Ana", 68},
        {"   0   0   1   0   1   0   4   0   0   1   0  -1   0   0   0   0   0", 69},
        {"!NCY  Eps  R_at  R_an  R_pr  R_gl     Thmin       Step       Thmax    PSD    Sent0", 82},
        {"  1  0.30  1.00  1.00  1.00  1.00      1.00      0.020     120.000   0.000   0.000", 82},
        {"!", 1},
        {"!", 1},
    }};
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Row 4 is only a placeholder in the table and is composed here: 52 characters, the count
        // in 4 and 20 more make 76. The count falls under Nre of the row above.
        if (i == 3) {
            add_row(text,
                    "   0   0   1   0   0   0   0   0   0   0   0   0   0" + base::fmt_I(6, 4) + "   3   0   0   0   1",
                    76);
        } else {
            add_row(text, first[i].text, first[i].length);
        }
    }
    // The same 6 as in row 4. It has to agree with the six codes 11 to 61 on the first atom's
    // lines and with the six limit rows of TAIL_PCR.
    add_row(text, base::fmt_I(6, 8) + base::pad("    !Number of refined parameters", 80), 88);
    const std::string rule(80, '-');
    const std::string dashes = "!" + rule.substr(1);
    add_row(text, dashes, 80);
    add_row(text, "!  Data for PHASE number:   1  ==> Current R_Bragg for Pattern#  1:     8.00", 80);
    add_row(text, dashes, 80);
    add_row(text, " Phase 1: Put here the name of the phase", 80);
    add_row(text, "!", 1);
    add_row(text, "!Nat Dis Ang Pr1 Pr2 Pr3 Jbt Irf Isy Str Furth       ATZ    Nvk Npr More", 80);
    // The atom count stands under Nat and must equal the number of four-line atom blocks that
    // WRITE_PCR_FHZ writes after this header.
    add_row(text,
            base::fmt_I(molecule.ATOM_COUNT, 4) + "   0   0 0.0 0.0 1.0   4   4   0   0   0         0.0     0   0   1",
            70);
    add_row(text, "!", 1);
    add_row(text, "!Jvi Jdi Hel Sol Mom Ter  Brind   RMua    RMub    RMuc   Jtyp  Nsp_Ref Ph_Shift N_Domains", 89);
    add_row(text, "   0   0   0   0   0   0  1.0000  1.0000  4.0000  0.0000    0      0      0      0", 82);
    add_row(text, "!", 1);
    add_row(text, "!", 1);
    // A model without a group is written in "P 1"; the model keeps its own symbol.
    const std::string symbol = SPG.SG_NUMBER == 0 ? std::string("P 1") : SPG.HM_SYMBOL;
    // The symbol is cut and padded to 20 characters, so the 21-character remark starts in the same
    // column for every group and the row is 41 long.
    add_row(text, base::pad(base::cut(symbol, 20), 20) + "<--Space group symbol", 41);
    add_row(text, "!", 1);
}

void TAIL_PCR(const Molecule_Record& molecule, std::string& text) {
    static constexpr std::array<Row, 10> first = {{
        {"!-------> Scale, Extinction and  Cell Parameters for Pattern #  1", 68},
        {"!  Scale Factors", 68},
        {"!   Sc1        Sc2         Sc3         Sc4         Sc5         Sc6", 68},
        {"  0.6165E-01   0.000       0.000       0.000       0.000       0.000", 68},
        {"       0 .00    0.00        0.00        0.00        0.00        0.00", 68},
        {"!  Extinction Parameters", 24},
        {"! Ext1       Ext2       Ext3       Ext4       Ext5       Ext6       Ext7   Ext-Model", 84},
        {"  0.000      0.000      0.000      0.000      0.000      0.000      0.000       0", 81},
        {"   0.00       0.00       0.00       0.00       0.00       0.00       0.00", 74},
        {"!     a          b         c        alpha      beta       gamma      #Cell", 74},
    }};
    for (const Row& r : first) add_row(text, r.text, r.length);
    std::string cell;
    // Fields of 11 characters fill the 66 of the row for the six values under the heading. A value
    // that needs more room makes the row longer, since add_row does not cut.
    for (const float p : GLOBAL_VARIABLES::UNIT_CELL.PARAM) add_F(cell, p, 11, 6);
    add_row(text, cell, 66);
    static constexpr std::array<Row, 5> middle = {{
        {"    0.00000    0.00000    0.00000    0.00000    0.00000    0.00000", 66},
        {"! x-Lambda/2  +          Not yet used parameters", 48},
        {"     0.00000     0.00000     0.00000     0.00000     0.00000", 60},
        {"        0.00        0.00        0.00        0.00        0.00", 60},
        {"! Limits for selected parameters (+ steps & BoundCond for SA):", 62},
    }};
    for (const Row& r : middle) add_row(text, r.text, r.length);
    // The name field is the first atom's whole 20-character name, blanks included.
    const std::string name = text_field(molecule.ATNAME, 0, 20);
    // The leading numbers 1 to 6 are the tens of the codes in WRITE_PCR_FHZ: code 11 belongs to
    // X_RGB_, 41 to ChRGB_ and 61 to PhRGB_. The ranges are one cell edge for the positions, a
    // full turn for two angles and 0 to 180 for the third. Each text has 52 characters, which with
    // the 20 of the name gives 72.
    static constexpr std::array<std::string_view, 6> limits = {
        "   1      0.0000      1.0000      0.0000   1  X_RGB_", "   2      0.0000      1.0000      0.0000   1  Y_RGB_",
        "   3      0.0000      1.0000      0.0000   1  Z_RGB_", "   4      0.0000    360.0000      0.0000   1  ChRGB_",
        "   5      0.0000    180.0000      0.0000   0  ThRGB_", "   6      0.0000    360.0000      0.0000   1  PhRGB_"};
    for (const std::string_view l : limits) add_row(text, std::string(l) + name, 72);
    static constexpr std::array<Row, 8> last = {{
        {"!  T_ini    Anneal   Accept  NumTemps NumThCyc InitConf", 55},
        {"100.00000   0.9400  0.00100      100        0        0", 55},
        {"! NCyclM   Nsolu Num_Ref Nscalef  NAlgor", 40},
        {"      70       1       0       1       0", 40},
        {"! ISwap     Var-Real/Imag", 25},
        {"       0       0", 16},
        {"!  2Th1/TOF1    2Th2/TOF2  Pattern to plot", 42},
        {"       0.000      0.000       1", 31},
    }};
    for (const Row& r : last) add_row(text, r.text, r.length);
}

// The records have separate roles: frac supplies the header, the tail and the crystal coordinates,
// while the record of the chosen kind supplies the internal ones. CREATE_FHZ_FILE calls this after
// each conversion, so during the "S" call cart and zmat still hold what an earlier run left, and
// during the "C" call zmat does. Keep each branch from reading a record that is not yet rebuilt.
void WRITE_PCR_FHZ(std::string_view FILE_IN, std::string_view COORD_TYPE, const Molecule_Record& frac,
                   const Molecule_Record& spher, const Molecule_Record& cart, const Molecule_Record& zmat) {
    // Only the first character counts, and in upper case. An empty argument becomes a blank, which
    // selects no record and ends in the refusal below.
    const char kind = COORD_TYPE.empty() ? ' ' : COORD_TYPE.front();
    const Molecule_Record* mol = kind == 'S' ? &spher : kind == 'C' ? &cart : kind == 'Z' ? &zmat : nullptr;
    if (mol == nullptr) {
        IO_MODULE::REFUSE_FRAMED("  !! No rigid-body file written: the coordinate kind is not S, C or Z !!");
        return;
    }
    // The count comes from spher for all three kinds, as that record is rebuilt before any of the
    // calls. It also guarantees that own[0] exists further down.
    const int n_atoms = spher.ATOM_COUNT;
    if (n_atoms < 1) {
        IO_MODULE::REFUSE_FRAMED("  !! No rigid-body file written: the molecule has no atom !!");
        return;
    }
    const std::string whole = base::trim(FILE_IN);
    const std::string folder = base::folder_part(whole);
    const std::string file = base::file_part(whole);
    // The dot is looked for in the file part only, so a dot in a folder name does no harm.
    // "data/glu.v2.cfl" with kind Z is cut at "glu" and becomes "glu_Zmatrix.pcr" in folder
    // "data".
    const std::size_t dot = file.find('.');
    const std::string suffix = kind == 'S' ? "_Spherical.pcr" : kind == 'C' ? "_Cartesian.pcr" : "_Zmatrix.pcr";
    const std::string stem = (dot == std::string::npos ? std::string() : file.substr(0, dot)) + suffix;
    const std::string name = folder.empty() ? stem : base::join_path(folder, stem);
    // Asked once the final name is known and before any text is composed; a true answer ends the
    // call with nothing written.
    if (MACROS_MODULE::OUTPUT_IS_A_FILE_READ(name)) return;

    std::string text;
    // Only an estimate to avoid regrowth: an atom's four lines take about 204 characters with
    // ordinary values. Longer text still fits.
    text.reserve(static_cast<std::size_t>(n_atoms) * 210 + 8192);
    HEADER_PCR(frac, text);
    if (kind == 'S') {
        add_line(text, "! => OPTION-1: Spherical internal coordinates r,the,phi");
        add_line(text, "!");
    } else {
        add_line(text, "!");
        add_line(text, kind == 'C' ? "! => OPTION-2: Cartesian internal coordinates xc,yc,zc"
                                   : "! => OPTION-3: Z-matrix type: distance - bond angle - torsion angle");
        add_line(text, "!");
    }
    add_line(text, kHeading1);
    add_line(text, kind == 'Z' ? kHeading3 : kHeading2);

    // The first atom carries the six rigid-body parameters.
    const Molecule_Record& named = kind == 'S' ? frac : *mol;
    // ORIENT holds PHI, THETA, CHI in that order, whereas the file wants THETA before PHI, hence
    // index 1 before index 0 below. CHI goes on the third line and is read from the chosen record.
    const Molecule_Record& angles = kind == 'Z' ? zmat : spher;
    // Each line's x, y, z, and the first line's B and occupancy, are those of the line's own atom
    // in the fractional molecule.
    const std::vector<std::size_t> own = own_places(frac, *mol, static_cast<std::size_t>(n_atoms));
    const Molecule_Tools::Vec3 x1 = entry(frac.I_COOR, own[0]);
    std::string s = text_field(named.ATNAME, 0, 4) + " " + text_field(named.ATSYMB, 0, 4) + "  ";
    for (const float v : x1) add_F(s, v, 9, 5);
    add_F(s, entry(frac.BISO, own[0]), 9, 5);
    add_F(s, entry(frac.OCC, own[0]), 9, 5);
    add_F(s, kind == 'Z' ? 4.0f : 1.0f, 9, 5);
    add_F(s, angles.ORIENT[1], 9, 3);
    add_F(s, angles.ORIENT[0], 9, 3);
    base::append_I(s, 0, 3);
    add_line(text, s);
    s.assign(11, ' ');
    // One code under each value of the line above. The two that are not zero fall under THETA and
    // PHI, and their tens, 5 and 6, are the rows ThRGB_ and PhRGB_ of the limits.
    for (const float code : {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 51.0f, 61.0f}) add_F(s, code, 9, 2);
    add_line(text, s);
    // Internal coordinates are read at the line's own place in the chosen record, not through own,
    // because they already follow its order.
    const Molecule_Tools::Vec3 c1 = entry(mol->I_COOR, 0);
    s.assign(2, ' ');
    add_F(s, c1[0], 9, 5);
    add_F(s, c1[1], 9, 3);
    add_F(s, c1[2], 9, 3);
    for (const float v : mol->CENTRE) add_F(s, v, 9, 5);
    add_F(s, mol->ORIENT[2], 9, 3);
    add_F(s, 0.0f, 9, 3);
    // The DEG column. The angles in ORIENT are in degrees.
    base::append_I(s, 1, 6);
    // The KIND column tells which system the three internal coordinates belong to: 0 spherical, 1
    // Cartesian, 3 Z-matrix.
    base::append_I(s, kind == 'S' ? 0 : kind == 'C' ? 1 : 3, 6);
    add_line(text, s);
    s.assign(2, ' ');
    // Zeros under the three internal coordinates, then 11, 21, 31 and 41 under X0, Y0, Z0 and CHI.
    // With 51 and 61 above they make up the six parameters counted in the header.
    for (const float code : {0.0f, 0.0f, 0.0f, 11.0f, 21.0f, 31.0f, 41.0f}) add_F(s, code, 9, 2);
    add_line(text, s);

    // The other atoms follow in the order of the chosen record. Their code lines are all zero,
    // since only the first atom's parameters move the molecule as a whole.
    for (int i = 2; i <= n_atoms; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        s = text_field(mol->ATNAME, k, 4) + " " + text_field(mol->ATSYMB, k, 4) + "  ";
        for (const float v : entry(frac.I_COOR, own[k])) add_F(s, v, 9, 5);
        add_F(s, entry(mol->BISO, k), 9, 5);
        add_F(s, entry(mol->OCC, k), 9, 5);
        if (kind == 'Z') {
            s.append(8, ' ');
            // CONN refers to atoms by their number in the Z-matrix molecule, so the lines must not
            // be sorted back into the order of frac. Both branches add 27 characters (8 + 12 + 7
            // here, 20 + 7 below), which keeps the last column in place.
            for (const int c : entry(zmat.CONN, k)) base::append_I(s, c, 4);
            s.append(7, ' ');
        } else {
            s.append(20, ' ');
            s += " 0 0 0 ";
        }
        base::append_I(s, 0, 3);
        add_line(text, s);
        s.assign(11, ' ');
        for (int j = 0; j < 5; ++j) add_F(s, 0.0f, 9, 2);
        add_line(text, s);
        const Molecule_Tools::Vec3 c = entry(mol->I_COOR, k);
        s.assign(2, ' ');
        add_F(s, c[0], 9, 5);
        add_F(s, c[1], 9, 3);
        add_F(s, c[2], 9, 3);
        add_line(text, s);
        s.assign(2, ' ');
        for (int j = 0; j < 3; ++j) add_F(s, 0.0f, 9, 2);
        add_line(text, s);
    }
    TAIL_PCR(frac, text);

    // The text is complete before the file is touched, so a failure is reported once and no
    // success message follows.
    if (!replace_file(name, text)) {
        IO_MODULE::REFUSE_FRAMED("  !! Unable to write " + name + " !!");
        return;
    }
    // This overwrites the shared MESSAGE_TEXT. The listing code that calls this function starts
    // each of its lines afresh, so nothing half composed is lost.
    GLOBAL_VARIABLES::MESSAGE_TEXT = "     >> " + name + " .PCR file for KESTRANE has been created.";
    framed(GLOBAL_VARIABLES::MESSAGE_TEXT);
}
