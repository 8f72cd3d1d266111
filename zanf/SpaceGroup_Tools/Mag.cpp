// The magnetic space-group record: its reset, its readable report and the text of one
// magnetic operator.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"
#include "base/Text.h"
#include "base/Units.h"
#include "zanf/SpaceGroup_Tools.h"
#include "zanf/SpaceGroup_Tools/Report_Lines.h"
#include "zanf/Text_Tools.h"
#include "zanf/Vector3D_Tools.h"

namespace SpaceGroup_Tools {

namespace {

using report_lines::put_at;
using report_lines::Two_Columns;

// Resets a magnetic group record, prints it as a readable report and writes single magnetic
// operators as text. Write_Mag_Group_Info prints the scalar fields, then the centring and
// anti-centring vectors, then one line per listed operator, with the text from Mag_SymOp_To_Text
// and a symbol that is primed for time reversal. Mag_SymOp_To_Text formats the position and moment
// matrices separately, fills the fields left empty by zero rows and derives the time sign by
// comparing the two matrices.
constexpr std::size_t Work_Text_Length = 40;  // each part of an operator text
constexpr std::size_t Symbol_Length = 100;

// Fills the fields that an all-zero row leaves empty ("x,,z", ",y,z", "x,y,") with 0.
std::string fill_empty_fields(std::string text) {
    // The two ends are filled before the middle, so that one search for ",," is enough at the end.
    // For three empty fields ",," becomes "0,,", then "0,,0" and finally "0,0,0".
    text = base::cut(text, Work_Text_Length);
    std::size_t first = text.find(',');
    if (first == 0) {
        std::string filled(1, '0');
        filled += base::trim_view(text);
        text = base::cut(filled, Work_Text_Length);
    }
    // The text may carry trailing blanks, so the last comma is compared with the last non-blank
    // position. That position counts from 1 and the found index from 0, hence the + 1.
    const int last_non_blank = base::len_trim(text);
    const std::size_t last = text.rfind(',');
    if (last != std::string::npos && static_cast<int>(last) + 1 == last_non_blank)
        text = base::cut(base::trim(text) + "0", Work_Text_Length);
    const std::size_t pair = text.find(",,");
    if (pair != std::string::npos) text = base::cut(text.substr(0, pair + 1) + "0" + text.substr(pair + 1), Work_Text_Length);
    return text;
}

std::string without_blanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// The head brings the opening bracket and this function closes it, so " => Latt(" with e = 1
// starts the entry " => Latt( 1): ".
std::string fraction_entry(std::string_view head, int e, const Vec3& v) {
    return std::string(head) + base::fmt_I(e, 2) + "): " +
           base::trim(base::cut(Text_Tools::Padded_Fraction_Vector(v), 40));
}

}  // namespace

// ---- Operator text ----------------------------------------------------------------------------

std::string Mag_SymOp_To_Text(const Rot3& rotation, const Rot3& moment_rotation, const Vec3& translation,
                              std::size_t length, bool Mxyz_Form, int* Time_Inversion) {
    std::string position = SymOp_To_Text(rotation, translation, Work_Text_Length);
    // A translation does not change a moment, so the null vector is passed. Renaming x, y, z to u,
    // v, w afterwards keeps the moment part distinct from the position part in the bracketed form.
    std::string moment = SymOp_To_Text(moment_rotation, Vec3{}, Work_Text_Length);
    for (char& c : moment) {
        if (c == 'x') c = 'u';
        else if (c == 'y') c = 'v';
        else if (c == 'z') c = 'w';
    }
    position = without_blanks(fill_empty_fields(position));
    moment = without_blanks(fill_empty_fields(moment));

    // An operator that acts on a moment as det(R) R (an axial vector) keeps time; any other
    // moment matrix means time reversal.
    const int d = Vector3D_Tools::Determinant_3x3(rotation);
    // All nine elements must match. For the mirror diag(1,1,-1) d is -1, so the moment matrix
    // diag(-1,-1,1) gives "+1", while diag(1,1,-1) gives "-1".
    bool axial = true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) axial = axial && moment_rotation[i][j] == d * rotation[i][j];
    const std::string sign = axial ? "+1" : "-1";

    std::string text;
    // The same mirror without time reversal reads "(x,y,-z;-u,-v,w)" in the first form and "x,y,-z
    // -mx,-my,mz +1" in the second. The bracketed form does not show the time sign; a caller gets
    // it there through Time_Inversion.
    if (!Mxyz_Form) {
        text = "(" + position + ";" + moment + ")";
    } else {
        std::string letters;
        for (char c : moment) {
            if (c == 'u') letters += "mx";
            else if (c == 'v') letters += "my";
            else if (c == 'w') letters += "mz";
            else letters += c;
        }
        text = position + " " + base::cut(letters, Work_Text_Length) + " " + sign;
    }
    if (Time_Inversion) *Time_Inversion = axial ? 1 : -1;
    return base::cut(text, length);
}

// ---- Reset ----------------------------------------------------------------------------------------

void Reset_Mag_Group(Mag_Group_Record& group) {
    group.Shubnikov_Number = 0;
    group.BNS_Label.clear();
    group.OG_Label.clear();
    group.BNS_Text.clear();
    group.OG_Text.clear();
    group.Unified_Text.clear();
    group.Parent_Symbol.clear();
    group.To_Parent_Text.clear();
    group.From_Parent_Text.clear();
    group.To_Standard_Text.clear();
    group.From_Standard_Text.clear();
    group.Laue_Text.clear();
    group.Mag_Kind = 0;
    group.Parent_Number = 0;
    group.Multiplicity = 0;
    group.Reserved_Count = 0;
    group.K_Count = 0;
    group.Is_Standard = false;
    group.Mxyz_Form = true;
    group.Cell_Given = false;
    group.Moment_Constraints = false;
}

// ---- Report ---------------------------------------------------------------------------------------

void Write_Mag_Group_Info(const Mag_Group_Record& group, int unit, std::optional<bool> Full) {
    auto out = [unit](std::string_view line) { base::write_line(unit, line); };
    auto trimmed = [](const std::string& s) { return base::trim(s); };
    out("");
    out("");
    out("        Information on Magnetic Space Group: ");
    out("        ------------------------------------ ");
    out("");
    out(" =>              Shubnikov Number: " + base::fmt_I(group.Shubnikov_Number, 4));
    out(" =>                    BNS Number: " + trimmed(group.BNS_Label));
    out(" =>                     OG Number: " + trimmed(group.OG_Label));
    out(" =>                    BNS Symbol: " + trimmed(group.BNS_Text));
    out(" =>                     OG Symbol: " + trimmed(group.OG_Text));
    out(" =>                UNIFIED Symbol: " + trimmed(group.Unified_Text));
    out(" =>        Type of Magnetic group: " + base::fmt_I(group.Mag_Kind, 3));
    out(" =>           Parent group number: " + base::fmt_I(group.Parent_Number, 3));
    out(" =>           Parent group Symbol: " + trimmed(group.Parent_Symbol));
    out(" =>   Magnetic point group Symbol: " + trimmed(group.Mag_Point_Group));
    out(" =>   Laue Class for Cell constr.: " + trimmed(group.Laue_Text));
    out(" =>    Transformation   to parent: " + trimmed(group.To_Parent_Text));
    out(" =>    Transformation from parent: " + trimmed(group.From_Parent_Text));
    out(" =>    Transformation to standard: " + trimmed(group.To_Standard_Text));
    out(" =>  Transformation from standard: " + trimmed(group.From_Standard_Text));
    out(" =>                Crystal system: " + base::pad(group.Crystal_System_Text, 12));
    out(" =>                  Lattice type: " + base::pad(group.Lattice_Type, 3));
    out(" =>           Lattice type Symbol: " + base::pad(group.Lattice_Label, 4));
    // Centring_Total includes the first entry of LATT_TRANS, which is not listed, so a total of 4
    // is reported as 3; max keeps an unset total of 0 from printing as -1. The anti-centring total
    // has no such extra entry and is printed as it stands.
    out(" =>    Number of centring vectors: " + base::fmt_I(std::max(group.Centring_Total - 1, 0), 3));
    out(" =>   Number of anti-translations: " + base::fmt_I(group.Anti_Centring_Total, 3));
    out(" => Number of reduced set of S.O.: " + base::fmt_I(group.Reduced_Count, 3));
    out(" =>         General Multiplicitiy: " + base::fmt_I(group.Multiplicity, 3));
    out(" =>                       Centred: " + base::fmt_I(group.Centric_Code, 3));
    if (group.Centric_Code == 0)
        out(" =>                     Centre at: " +
            base::trim(Text_Tools::Padded_Fraction_Vector(group.Centre_Position)));
    out(" =>                Centrosymmetry: " + base::pad(group.Centre_Text, 80));
    out(" =>        Generators (exc. -1&L): " + base::fmt_I(group.Generator_Total, 3));
    if (group.Mag_Kind == 2) {
        out("");
        out(" =>  This is a Paramagnetic Space Group: the number of cosets should be doubled with "
            "TimeReversal = +1");
    }

    // Only the vectors the record holds are listed, however many lines they need.
    if (group.Centring_Total >= 2) {
        out(" => Centring vectors:" + base::fmt_I(group.Centring_Total - 1, 3));
        Two_Columns block;
        // The bound protects the indexing when the total exceeds the stored vectors. Counting from
        // 2 skips the first entry, so Latt(1) shows the element at index 1.
        const int held = std::min(group.Centring_Total, static_cast<int>(group.LATT_TRANS.size()));
        for (int i = 2; i <= held; ++i)
            block.place(i - 1, fraction_entry(" => Latt(", i - 1, group.LATT_TRANS[static_cast<std::size_t>(i - 1)]));
        block.write(unit);
    }
    if (group.Anti_Centring_Total >= 1) {
        out("");
        out(" => Anti-Centring vectors:" + base::fmt_I(group.Anti_Centring_Total, 3));
        Two_Columns block;
        const int held = std::min(group.Anti_Centring_Total, static_cast<int>(group.Anti_Centrings.size()));
        for (int j = 1; j <= held; ++j)
            block.place(j, fraction_entry(" => aLatt(", j, group.Anti_Centrings[static_cast<std::size_t>(j - 1)]));
        block.write(unit);
    }

    // An absent Full counts as false and selects the reduced set.
    const int n = Full.value_or(false) ? group.Multiplicity : group.Reduced_Count;
    out("");
    // The title follows from the counts and not from Full: when the reduced set already has as
    // many operators as the multiplicity, it is announced as the full list.
    out(n != group.Multiplicity ? " => Reduced set (no centring) of Symmetry Operators and Symmetry Symbols"
                                : " => List of all Symmetry Operators and Symmetry Symbols");
    out("");
    // The loop reads three parallel lists at the same index, so the shortest one limits it; n
    // itself stays unchanged.
    const int held = std::min({n, static_cast<int>(group.SYMOPSYMB.size()), static_cast<int>(group.SYMOP.size()),
                               static_cast<int>(group.Moment_Ops.size())});
    for (int k = 1; k <= held; ++k) {
        const auto index = static_cast<std::size_t>(k - 1);
        std::string symbol = base::pad(Symbol_Of_Op_Text(group.SYMOPSYMB[index], Symbol_Length), Symbol_Length);
        const SymOp_Record& op = group.SYMOP[index];
        const MSymOp_Record& mop = group.Moment_Ops[index];
        // The report uses the mx,my,mz form whatever the record's Mxyz_Form says. The sign in this
        // text comes from the matrices, while the prime below comes from the stored Time_Sign, so
        // whoever fills the record must keep the two consistent.
        const std::string text = Mag_SymOp_To_Text(op.ROT_MATRIX, mop.Rotation, op.TRANS_VECTOR, 80, true);
        if (mop.Time_Sign < 0.0f) {
            // A time-reversed operator: the element (first word of the symbol) is primed.
            symbol = base::adjustl(symbol);
            // The position counts from 1, and 0 means that no blank was found. "m x,y,0" gives i =
            // 2 and becomes "m' x,y,0". Without the left adjustment a leading blank would give i =
            // 1 and put the prime before the element.
            const int i = base::index(symbol, " ");
            if (i > 0)
                symbol = base::pad(base::substr(symbol, 1, i - 1) + "' " + base::substr_from(symbol, i + 1), Symbol_Length);
        }
        std::string line = " => SYMM(" + base::fmt_I(k, 3) + "): " + base::trim(text);
        put_at(line, 60, "Symbol: " + base::trim(symbol));
        out(line);
    }
}

}  // namespace SpaceGroup_Tools
