// The magnetic CIF reader: irreps, propagation vectors, atoms, moments and form factors.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "base/Text.h"
#include "zanf/ElementData_Tables.h"
#include "zanf/StructureFile_Tools.h"
#include "zanf/StructureFile_Tools/MCIF.h"
#include "zanf/Text_Tools.h"
#include "zanf/Text_Tools/CifTokens.h"

namespace StructureFile_Tools {

using namespace mcif_detail;
using SpaceGroup_Tools::Mag_Group_Record;
using SpaceGroup_Tools::Vec3;

namespace {

// 8 pi squared, the factor in B = 8 pi^2 U: a U of 0.01 is a B of about 0.79.
constexpr float Eight_Pi2 = 78.95683f;
// Stored in MOMENT when no size was read, or when the size read no longer applies.
constexpr float No_Moment_Size = 99.0f;

// Word c (1-based column) of a row, blank when the column is absent or the row is short.
std::string word(const std::vector<std::string>& w, int c) {
    // Column numbers in the scan record count from 1 and 0 means absent, so callers may pass an
    // absent column and get an empty string.
    return c >= 1 && c <= static_cast<int>(w.size()) ? w[static_cast<std::size_t>(c - 1)] : std::string();
}

// Reads one number with its standard deviation, in CIF notation 0.0123(4) for 0.0123 and 0.0004.
// Both arrays start at zero and the count is not examined, so a text from which nothing is stored
// yields 0 and 0.
void value(const std::string& text, float& v, float& s) {
    std::array<float, 1> a{}, b{};
    int count = 0;
    Text_Tools::Read_Values_With_Esd(text, a, b, count);
    v = a[0];
    s = b[0];
}

std::string cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(n, s.size()))); }

std::string no_blanks(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c != ' ') r += c;
    return r;
}

// The charge that a type symbol gives after its element: "Fe3+" 3, "O2-" -2, "Fe+3" 3, "Na+" 1;
// 0 for a symbol without one ("Ni", "Fe1").
float charge_after(std::string_view symbol, std::size_t element_length) {
    // The limit on the start matters because substr throws when it begins beyond the end of the
    // symbol.
    const std::string_view t = base::trim_view(symbol.substr(std::min(element_length, symbol.size())));
    if (t.empty()) return 0.0f;
    const bool sign_last = t.back() == '+' || t.back() == '-';
    const bool sign_first = t.front() == '+' || t.front() == '-';
    // A sign at both ends, or at neither, is no charge. A single character passes, since a lone
    // "+" is first and last at once; the "1" of "Fe1" passes too and is turned away by the sign
    // test below.
    if (sign_last == sign_first && t.size() > 1) return 0.0f;
    const char sign = sign_last ? t.back() : t.front();
    if (sign != '+' && sign != '-') return 0.0f;
    const std::string_view digits = sign_last ? t.substr(0, t.size() - 1) : t.substr(1);
    // At most one digit is accepted. "3+" leaves "3" and gives 3, "+" leaves nothing and counts as
    // 1, "12+" gives 0.
    if (digits.size() > 1 || (digits.size() == 1 && !std::isdigit(static_cast<unsigned char>(digits[0])))) return 0.0f;
    const int q = digits.empty() ? 1 : digits[0] - '0';
    return static_cast<float>(sign == '+' ? q : -q);
}

}  // namespace

// Fills irreps and propagation vectors, then the atoms, in an order that matters. The group's
// operators must be decoded first, because site multiplicities and occupancies use them. Sites
// create the atom list that later rows are matched against by label; constraints act on moments
// already read; form factors come last, since they look up the final scattering symbol.
void Load_MCIF_Content(const MCIF_Scan_Record& scan, Mag_Group_Record& group, Atom_Tools::Atom_Set& atoms) {
    // Irreducible representations.
    const auto ni = scan.Irrep_Rows.size();
    group.Irrep_Count = static_cast<int>(ni);
    if (ni > 0) {
        group.Irrep_Labels.assign(ni, std::string());
        group.Irrep_Dimensions.assign(ni, 0);
        group.Small_Irrep_Dimensions.assign(ni, 0);
        group.Irrep_Directions.assign(ni, std::string());
        group.Irrep_Actions.assign(ni, std::string());
        group.Irrep_Mode_Counts.assign(ni, 0);
        const auto& col = scan.Irrep_Col;
        for (std::size_t i = 0; i < ni; ++i) {
            std::vector<std::string> w = words(scan.Irrep_Rows[i]);
            group.Irrep_Labels[i] = cut(word(w, 1), 15);
            // An unknown label means that the file gives no irreps: the count goes back to 0 and
            // the remaining rows are skipped, though the arrays keep their length.
            if (group.Irrep_Labels[i] == "?") {
                group.Irrep_Count = 0;
                break;
            }
            auto integer = [&](int c, int& out) {
                // An absent column leaves the preset 0, and an unreadable word is stored as 0 as
                // well.
                if (c == 0) return;
                int v = 0;
                out = read_int(word(w, c), v) ? v : 0;
            };
            integer(col[1], group.Irrep_Dimensions[i]);
            integer(col[2], group.Small_Irrep_Dimensions[i]);
            integer(col[5], group.Irrep_Mode_Counts[i]);
            if (col[3] != 0) group.Irrep_Directions[i] = cut(word(w, col[3]), 20);
            if (col[4] != 0) group.Irrep_Actions[i] = cut(word(w, col[4]), 20);
        }
    }
    // Propagation vectors.
    if (scan.Kvec_Rows.empty()) {
        group.K_Count = 0;
    } else {
        // K_Vectors sets the capacity; rows beyond it are ignored.
        const std::size_t nk = std::min(scan.Kvec_Rows.size(), group.K_Vectors.size());
        for (std::size_t i = 0; i < nk; ++i) {
            // The row's values as CIF reads them: the vector of the kxkykz form is one value,
            // quoted or bare ("'1/2,1/2,1/2'" and "1/2,1/2,1/2" are the same), the other form
            // gives its three components as three values.
            std::vector<Text_Tools::Cif_Word> w;
            Text_Tools::Cif_Line_Words(scan.Kvec_Rows[i], w);
            group.K_Labels[i] = w.empty() ? std::string() : cut(w[0].text, 15);
            std::vector<std::string> part;
            if (scan.Kvec_Quoted) {
                std::string text;
                // A bare vector with blanks arrives as several words. Joining them makes "1/2, 0,
                // 1/2" the same text as the quoted form.
                for (std::size_t q = 1; q < w.size(); ++q) text += w[q].text;
                const std::vector<int> p = Text_Tools::Locate_Separators(text, ',');
                if (p.size() >= 2) {
                    // The separator positions count from 1. In "1/2,0,1/2" they are 4 and 6, so
                    // the parts are substr(0,3), substr(4,1) and substr(6).
                    const auto p1 = static_cast<std::size_t>(p[0]), p2 = static_cast<std::size_t>(p[1]);
                    part = {text.substr(0, p1 - 1), text.substr(p1, p2 - 1 - p1),
                            p2 < text.size() ? text.substr(p2) : std::string()};
                }
            } else if (w.size() >= 4) {
                part = {std::string(w[1].text), std::string(w[2].text), std::string(w[3].text)};
            }
            Vec3 k{};
            // A row that did not yield three parts keeps the zero vector.
            if (part.size() == 3) {
                SpaceGroup_Tools::Mat3 m{};
                // Each component gets its own letter so that the expression reader also handles
                // the fractions: 1/2, 0, 1/2 becomes "1/2a,0b,1/2c", and the coefficients wanted
                // are on the diagonal.
                Text_Tools::Read_Expression_Triplet(no_blanks(part[0] + "a," + part[1] + "b," + part[2] + "c"), m, "abc");
                k = {m[0][0], m[1][1], m[2][2]};
            }
            group.K_Vectors[i] = k;
        }
    }
    // Atom sites.
    if (scan.Site_Rows.empty()) {
        // Without sites there is nothing for the remaining rows to attach to, so the loading ends
        // here, after irreps and propagation vectors.
        atoms.ATOM.clear();
        atoms.N_ATOMS = 0;
        return;
    }
    Atom_Tools::Allocate_Atom_List(static_cast<int>(scan.Site_Rows.size()), atoms);
    const auto& sc = scan.Site_Col;
    for (int i = 0; i < atoms.N_ATOMS; ++i) {
        Atom_Tools::Atom_Record& a = atoms.ATOM[static_cast<std::size_t>(i)];
        std::vector<std::string> w = words(scan.Site_Rows[static_cast<std::size_t>(i)]);
        a.LABEL = cut(word(w, 1), 20);
        // Without a type column the label has to supply the element, as "Fe1" does for Fe.
        const std::string symbol = sc[1] != 0 ? word(w, sc[1]) : a.LABEL;
        a.CHEM_SYMBOL.clear();
        if (!symbol.empty()) {
            a.CHEM_SYMBOL = static_cast<char>(std::toupper(static_cast<unsigned char>(symbol[0])));
            // The second character belongs to the element unless it is a digit or a sign: "FE3+"
            // gives "Fe", "O2-" gives "O".
            if (symbol.size() > 1 && std::string_view("1234567890+-").find(symbol[1]) == std::string_view::npos)
                a.CHEM_SYMBOL += static_cast<char>(std::tolower(static_cast<unsigned char>(symbol[1])));
        }
        a.SCAT_SYMBOL = sc[1] != 0 ? cut(symbol, 4) : a.CHEM_SYMBOL;
        // The species is the element with the charge the type symbol gives: the scattering
        // symbol becomes the form-factor label below.
        if (sc[1] != 0) a.CHARGE = charge_after(symbol, a.CHEM_SYMBOL.size());
        for (int q = 0; q < 3; ++q) value(word(w, sc[2 + q]), a.X[q], a.X_STD[q]);
        float v = 0.0f, s = 0.0f;
        // U takes precedence over B when both columns exist. Either way UEQ and BISO are both
        // filled, so they agree.
        if (sc[5] != 0) {
            value(word(w, sc[5]), v, s);
            a.UEQ = v;
            a.BISO = Eight_Pi2 * v;
            a.BISO_STD = Eight_Pi2 * s;
        } else if (sc[9] != 0) {
            value(word(w, sc[9]), v, s);
            a.UEQ = v / Eight_Pi2;
            a.BISO = v;
            a.BISO_STD = s;
        } else {
            a.UEQ = a.BISO = a.BISO_STD = 0.0f;
        }
        a.U_KIND = "u_ij";
        if (sc[6] != 0) {
            value(word(w, sc[6]), a.OCC, a.OCC_STD);
        } else {
            a.OCC = 1.0f;
            a.OCC_STD = 0.0f;
        }
        int m = 0;
        if (sc[7] != 0) {
            read_int(word(w, sc[7]), m);
        } else {
            // Without a multiplicity column, m is obtained by generating the orbit of the
            // position. A general position fills as many places as the group has operators, and
            // the list has at least one.
            std::vector<Vec3> orbit(static_cast<std::size_t>(std::max(group.Multiplicity, 1)));
            SpaceGroup_Tools::Point_Orbit_Mag(a.X, group, m, orbit);
        }
        a.MULT = m;
        // Occupancy is stored relative to the general position: a full site of multiplicity 4 in a
        // group of 8 operators gets 4 * 1 / 8 = 0.5. The test avoids a division by zero when no
        // operators were read.
        if (group.Multiplicity != 0)
            a.OCC = static_cast<float>(m) * a.OCC / static_cast<float>(group.Multiplicity);
        if (sc[8] != 0) {
            std::string wy = word(w, sc[8]);
            if (!wy.empty()) a.WYCKOFF = wy.substr(0, 1);
        }
    }
    // Anisotropic displacement parameters.
    for (const std::string& row : scan.Aniso_Rows) {
        std::vector<std::string> w = words(row);
        const std::string label = word(w, 1);
        for (auto& a : atoms.ATOM) {
            // Atoms already marked are passed over, so the first row for a label counts and
            // repeated rows have no effect.
            if (a.ADP_KIND == "aniso" || a.LABEL != label) continue;
            for (int q = 0; q < 6; ++q) {
                a.U[q] = a.U_STD[q] = 0.0f;
                if (scan.Aniso_Col[1 + q] != 0) value(word(w, scan.Aniso_Col[1 + q]), a.U[q], a.U_STD[q]);
            }
            a.ADP_KIND = "aniso";
            // The tensor takes the place of the isotropic B, while UEQ keeps the value from the
            // site row.
            a.BISO = a.BISO_STD = 0.0f;
        }
    }
    // Magnetic moments: the whole label is compared, as the atom labels hold it.
    const auto& mc = scan.Moment_Col;
    for (std::size_t r = 0; r < scan.Moment_Rows.size(); ++r) {
        std::vector<std::string> w = words(scan.Moment_Rows[r]);
        // A missing or extra word would shift the columns and put wrong numbers into the
        // components. The return also skips constraints, atom types and form factors.
        if (static_cast<int>(w.size()) != scan.Moment_Items) {
            char number[16];
            std::snprintf(number, sizeof number, "%4d", static_cast<int>(r + 1));
            Set_StructureFile_Error(" Error reading magnetic moment #" + std::string(number) +
                                    " -> The number of itemes expected for this line is not correct!, read: " +
                                    rtrim(scan.Moment_Rows[r]));
            return;
        }
        // Cut to 20 like LABEL; a longer label would otherwise never match its atom.
        const std::string label = cut(word(w, 1), 20);
        for (auto& a : atoms.ATOM) {
            if (a.LABEL != label) continue;
            for (int q = 0; q < 3; ++q) value(word(w, mc[1 + q]), a.MOM_XYZ[q], a.MOM_XYZ_STD[q]);
            float s = 0.0f;
            if (mc[5] != 0)
                value(word(w, mc[5]), a.MOMENT, s);
            else
                a.MOMENT = No_Moment_Size;
        }
    }
    // Moment constraints.
    for (const std::string& row : scan.Constraint_Rows) {
        std::string line = rtrim(ltrim(row));
        std::size_t b = line.find(' ');
        const std::string label = cut(line.substr(0, b), 20);
        std::string text = b == std::string::npos ? std::string() : ltrim(line.substr(b));
        // The constraint may be written as "mx,my,mz" or as three words separated by blanks; the
        // second form is brought into the first.
        if (Text_Tools::Locate_Separators(text, ',').empty()) {
            std::vector<std::string> w = words(text);
            text = word(w, 1) + "," + word(w, 2) + "," + word(w, 3);
        }
        std::string t;
        // The expression reader is given x, y and z as its letters, so the "m" has to go:
        // "mx,2mx,0" becomes "x,2x,0".
        for (char c : text)
            if (c != 'm' && c != ' ') t += c;
        SpaceGroup_Tools::Mat3 A{};
        Text_Tools::Read_Expression_Triplet(t, A, "xyz");
        for (auto& a : atoms.ATOM) {
            if (a.LABEL != label) continue;
            // The rows of A need the moment as read, hence the copy. For "x,2x,0" a moment of
            // (1.5,0,0) becomes (1.5,3,0); multiplying in place would let new components enter the
            // later rows.
            Vec3 mo = a.MOM_XYZ;
            for (int q = 0; q < 3; ++q) a.MOM_XYZ[q] = A[q][0] * mo[0] + A[q][1] * mo[1] + A[q][2] * mo[2];
            a.INFO = cut(row, Atom_Tools::Info_Length);
            // INFO is kept at a fixed length, padded with blanks after the cut.
            a.INFO.resize(Atom_Tools::Info_Length, ' ');
            // A size read earlier need not fit the constrained components, so it is replaced by
            // the marker.
            a.MOMENT = No_Moment_Size;
            break;
        }
    }
    // Atom types.
    for (const std::string& row : scan.Type_Rows) {
        std::vector<std::string> w = words(row);
        for (auto& a : atoms.ATOM) {
            // The first word is compared with the element as built above, so the row applies to
            // all atoms of that element.
            if (a.CHEM_SYMBOL != word(w, 1)) continue;
            a.SCAT_SYMBOL = cut(word(w, 2), 4);
            // A symbol without a charge leaves the one taken from the site's type symbol in place.
            if (const float q = charge_after(word(w, 2), a.CHEM_SYMBOL.size()); q != 0.0f) a.CHARGE = q;
            if (word(w, 2) == ".") a.MOMENT = No_Moment_Size;
        }
    }
    // Magnetic form factors.
    ElementData_Tables::Fill_MagForm_Tables();
    // The row count is taken after the tables are filled and is limited to 119.
    const int rows = std::min(119, ElementData_Tables::MAG_FORM_J0.size());
    for (auto& a : atoms.ATOM) {
        std::string label = cut(ElementData_Tables::Magnetic_Form_Label(a.SCAT_SYMBOL), 4);
        for (int k = 1; k <= rows; ++k) {
            if (rtrim(ElementData_Tables::MAG_FORM_J0(k).SYMBOL) == rtrim(label)) {
                // INDICES[1] holds the table row, counted from 1, and the symbol becomes the
                // table's label. Without a match both remain as they were.
                a.INDICES[1] = k;
                a.SCAT_SYMBOL = rtrim(label);
                break;
            }
        }
    }
}

}  // namespace StructureFile_Tools
